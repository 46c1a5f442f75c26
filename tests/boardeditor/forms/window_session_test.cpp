// A session on a copy of the demo board driven through the main window's own menu items, buttons and
// clicks on the board, with the real dialogs: a place name, a new line type with a hex line, hexsides set
// in the hexside dialog, a map sheet and a new drawing order; saved through the File menu, opened again,
// and drawn by the play program's code through kvrfile, where each change shows at its place.
#include "tests/support/build_paths.h"
#include <QImage>
#include <filesystem>
#include <string>
#include <vector>

#include "boardeditor/board/board_commands.h"
#include "boardeditor/board/board_files.h"
#include "boardeditor/board/board_model.h"
#include "boardeditor/board/edit_modes.h"
#include "boardeditor/board/hex_location.h"
#include "boardeditor/dialogs/dialog_support.h"
#include "boardeditor/forms/program_start.h"
#include "platform/testing/script.h"
#include "tests/boardeditor/forms/window_fixture.h"
#include "tests/support/test_output.h"

namespace kvrmap::window_test {
namespace {

namespace fs = std::filesystem;

// A rectangle of the rendered picture, in pixels.
struct Box {
  int left, top, right, bottom;
  bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// The cell of a hex in a view drawn from the board's first hex, widened by `grow` steps on every side.
Box box_of(int hex, double grow) {
  HexPixel(hex, false);
  const int w = hex_x_step[zoom_level], h = hex_y_step[zoom_level];
  return {hex_pixel_x - static_cast<int>(grow * w), hex_pixel_y - static_cast<int>(grow * h),
          hex_pixel_x + w + static_cast<int>(grow * w), hex_pixel_y + h + static_cast<int>(grow * h)};
}

int differing_in(const QImage& a, const QImage& b, const Box& box) {
  int n = 0;
  for (int y = std::max(0, box.top); y < std::min(a.height(), box.bottom); ++y)
    for (int x = std::max(0, box.left); x < std::min(a.width(), box.right); ++x)
      n += a.pixel(x, y) != b.pixel(x, y);
  return n;
}

int differing_outside(const QImage& a, const QImage& b, const std::vector<Box>& boxes) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      bool inside = false;
      for (const Box& box : boxes) inside |= box.contains(x, y);
      n += !inside && a.pixel(x, y) != b.pixel(x, y);
    }
  return n;
}

constexpr int render_w = 640, render_h = 480;

// The board drawn by the play program's code at zoom level 3, from its first hex.
QImage render(const std::string& board, const std::string& png) {
  const KvrfileRun r = run_kvrfile(
      {"render-board", board, "3", png, "--size", std::to_string(render_w), std::to_string(render_h)});
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  QImage image(QString::fromStdString(png));
  EXPECT_EQ(image.size(), QSize(render_w, render_h)) << png;
  return image.convertToFormat(QImage::Format_RGB32);
}

TEST(WindowSession, DemoBoardEditedThroughTheWindowIsSavedReopenedAndDrawnByThePlayProgram) {
  kvr_test::TempFolder dir, before_order;
  const std::string path = copy_demo(dir);
  const std::string before_path = copy_demo(before_order);

  // Hexes in the part of the board that the view shows at the third zoom level, apart from one another
  // and from what the demo board has there.
  int name_hex = 0, line_from = 0, line_to = 0, side_hex = 0;
  int names_before = 0, types_before = 0, sheets_before = 0, lines_before = 0;
  int canal = -1;
  std::string location_text;

  wfc::testing::Script s;
  on_show(s, "AddLocation", [](VclForm& f) {
    EXPECT_TRUE(f.enabled("Font09")) << "the start-up found the font table's fonts on the screen";
    f.type("LocText", "Newtown");
    f.click("TxtBld");
    f.spin("UpDown3", 1);
    f.click("UpdteBtn");
  });
  on_show(s, "SelectColor", [](VclForm& f) {
    f.mouse_down("ColorGrid", 9 * 9 + 2, 2, wfc::button_left);  // palette index 9
    f.click("Button1");
  });
  on_show(s, "HexLines", [](VclForm& f) {
    EXPECT_EQ(f.caption(), "HexLines");
    f.click("NewBtn");
    f.type("LNam", "Canal");
    f.click("SetClrBtn");
    f.spin("Lv3S", 1);
    f.spin("DPUpDown", 1);
    f.click("CancelBtn");  // "Done" adds the new type and returns it
  });
  // The hexside dialog: the new type chosen through its "Add Hex Side" in the line-type dialog for
  // hexsides, then every side switched on.
  on_show(s, "HexSides", [](VclForm& f) {
    f.click("SetStyle");
    for (const char* b : {"Btn1", "Btn2", "Btn3", "Btn4", "Btn5", "Btn6"}) f.click(b);
    f.click("ExitBtn");
  });
  on_show(s, "HexLines", [&](VclForm& f) {
    EXPECT_EQ(f.caption(), "HexSides");
    f.grid_click("LinLst", canal, 0);
    f.click("CancelBtn");
  });
  s.answer_box(wfc::id_yes).answer_box(wfc::id_yes);
  on_show(s, "MpSheets", [](VclForm& f) {
    // The demo's own sheets A and B go first, so that North alone names the locations it holds.
    for (int i = 0; i < 2; ++i) {
      f.grid_click("ShtLst", 0, 0);
      f.click("RemBtn");
    }
    f.click("NewBtn");
    f.type("MSName", "North");
    f.type("HtL", "3");
    f.type("WdL", "3");
    f.click("AlCl");
    f.type("TLCV", "C");
    f.type("TLRV", "7");
    f.click("SaveBtn");
    f.click("ExitBtn");
  });
  on_show(s, "kvrSetDrawOrder", [](VclForm& f) {
    f.grid_click("ListBox", 4, 0);              // "Hexlines" in the board's order 0 to 7
    for (int i = 0; i < 4; ++i) f.click("Up");  // to the top: drawn last, over the place-name texts
    f.click("OK");
  });
  s.answer_file(path);  // File > Open: the saved board again

  on_show(s, "MainForm", [&](VclForm& f) {
    ASSERT_EQ(board_ready, 1);
    name_hex = hex_of(2, 1);
    line_from = hex_of(17, 2);
    line_to = hex_of(17, 3);
    side_hex = hex_of(1, 6);
    names_before = placename_count();
    types_before = line_type_count();
    sheets_before = mapsheet_count();
    lines_before = hexline_count();
    while (zoom_level < 2) {
      int c = 0, r = 0;
      SplitUpperLeftHex(c, r);
      f.click("ZoomIn");
      click(f, hex_of(c + 2, r + 2));
    }
    scroll_to_top_left(f);
    ASSERT_EQ(upper_left_hex, 0);

    f.pick("PlaceCity");
    click(f, name_hex);

    f.pick("PlaceHexLines");
    canal = current_line_type;
    ASSERT_EQ(canal, types_before - 1) << "the new type is the last of the list";
    click(f, line_from);
    click(f, line_to);

    EXPECT_EQ(hexline_count(), lines_before + 2) << "a segment is stored on both its hexes";

    if (hexside_mode != 1) f.pick("SetHxSdeMde");  // sides set in the dialog
    EXPECT_EQ(MainForm->SetHxSdeMde.Caption(), "Add HexSide Mode is Form");
    f.pick("PlaceHexSides");
    click(f, side_hex);

    f.pick("PlaceMapSheets");
    f.pick("SaveMapFile");
    EXPECT_EQ(map_changed, 0);
    fs::copy_file(path, before_path, fs::copy_options::overwrite_existing);

    f.pick("SetDrawingOrder");
    EXPECT_EQ(map_changed, 1) << "a new order is stored with the board";
    f.click("SavMap");
    EXPECT_EQ(map_changed, 0);

    // Opened again in the editor: the changes are there, and the status panel names the new sheet.
    f.pick("OpenMapFile1");
    ASSERT_EQ(board_ready, 1);
    EXPECT_EQ(placename_count(), names_before + 1);
    EXPECT_EQ(line_type_count(), types_before + 1);
    EXPECT_EQ(mapsheet_count(), sheets_before - 2 + 1);
    EXPECT_EQ(hexline_count(), lines_before + 2);
    EXPECT_EQ(LineTypeName(canal), "Canal");
    EXPECT_EQ(draw_order[7], 3);
    scroll_to_top_left(f);
    const ViewPoint p = centre_of(hex_of(0, 0));
    f.mouse_move("MapWin", p.x, p.y);
    location_text = MainForm->TrLbl1.Caption();
    f.close();
  });
  start_program(path.c_str());
  vcl::Application().Run();
  end_program();
  EXPECT_TRUE(s.all_answers_used());
  EXPECT_EQ(location_text, "North  C07") << "two-character labels: column C, row 7";
  ASSERT_GE(canal, 0);

  // Drawn by the play program: the original, the board before its new order and the final board.
  const QImage original = render(DEMO_GAME_DIR + "DEMO.MAP", dir.file("original.png"));
  const QImage changed = render(before_path, dir.file("changed.png"));
  const QImage reordered = render(path, dir.file("reordered.png"));
  fs::copy_file(dir.file("reordered.png"),
                kvr_test::output_dir() / "kvrmap_window_session_kvrgame_render.png",
                fs::copy_options::overwrite_existing);

  // Where each change lies, in the same view geometry as the renders.
  zoom_level = 2;
  upper_left_hex = 0;
  ComputeGeometry();
  SetViewSize(render_w, render_h);
  const Box name_box = box_of(name_hex, 1.5), side_box = box_of(side_hex, 0.6);
  Box line_box = box_of(line_from, 0.3);
  line_box.bottom = box_of(line_to, 0.3).bottom;
  EXPECT_GT(differing_in(original, changed, name_box), 20) << "the place name";
  EXPECT_GT(differing_in(original, changed, line_box), 20) << "the hex line";
  EXPECT_GT(differing_in(original, changed, side_box), 20) << "the hexsides";
  EXPECT_EQ(differing_outside(original, changed, {name_box, line_box, side_box}), 0)
      << "nothing else changed";

  // The new order draws the hex lines over the place names: it shows where a line crosses a name.
  std::vector<Box> crossings;
  for (int i = 0; i + 1 < placename_count(); ++i) crossings.push_back(box_of(placename_array[i].hex, 1.5));
  EXPECT_GT(differing_outside(changed, original, {}), 0);
  EXPECT_GT(differing_outside(changed, reordered, {}), 0) << "the order changes the picture";
  EXPECT_EQ(differing_outside(changed, reordered, crossings), 0) << "only where a name and a line meet";
}

}  // namespace
}  // namespace kvrmap::window_test
