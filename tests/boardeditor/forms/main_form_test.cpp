/*
 * Drives the board editor's main window through scripted sessions, checking the board globals it
 * leaves behind and the files it writes. Each test queues dialog handlers, message-box answers and
 * file answers on a wfc::testing::Script, then registers a MainForm handler that clicks, picks
 * menu items and moves the mouse. It then runs start_program, vcl::Application().Run() until the
 * window closes, and end_program. Handlers for the same window are used in the order they are
 * queued, so that order must match the order in which the session raises those windows. The
 * helpers below turn hex numbers into view pixels through HexPixel and SplitUpperLeftHex, so they
 * depend on the current zoom_level and upper_left_hex.
 */
#include "tests/support/build_paths.h"
#include "boardeditor/forms/main_form.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "boardeditor/board/board_commands.h"
#include "boardeditor/board/board_files.h"
#include "boardeditor/board/board_model.h"
#include "boardeditor/board/edit_modes.h"
#include "boardeditor/board/program_lists.h"
#include "boardeditor/forms/form_entries.h"
#include "boardeditor/forms/msg_box.h"
#include "boardeditor/forms/program_start.h"
#include "boardeditor/render/board_render.h"
#include "game/data/files/board_file.h"
#include "platform/base/file_stream.h"
#include "platform/shell/help.h"
#include "platform/shell/program_folder.h"
#include "platform/testing/script.h"
#include "platform/testing/vcl_driver.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_output.h"

namespace kvrmap {
namespace {

namespace fs = std::filesystem;
using wfc::testing::VclForm;

// Reads the whole file in binary; a file that cannot be opened gives an empty vector, not an
// error.
std::vector<std::uint8_t> read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The demo board with its set, strips and base maps, copied into `dir`; returns the board's path.
std::string copy_demo(const kvr_test::TempFolder& dir) {
  // Every file of the demo folder except .OPS and .IPX files is copied. copy_file with default
  // options throws if the target already exists, so each call needs a fresh folder. dir.path() is
  // joined to the name by plain concatenation, so it must end with a separator.
  for (const auto& e : fs::directory_iterator(DEMO_GAME_DIR)) {
    const std::string ext = e.path().extension().string();
    if (ext == ".OPS" || ext == ".IPX") continue;
    fs::copy_file(e.path(), dir.path() + e.path().filename().string());
  }
  return dir.file("DEMO.MAP");
}

// The middle of a hex's cell in the board view.
struct Point {
  int x, y;
};
// HexPixel leaves the cell's corner in hex_pixel_x and hex_pixel_y, and half a step is added to
// reach the middle. For example, with steps of 20 by 18 at the current zoom, a corner at (40, 36)
// gives (50, 45).
Point centre_of(int hex) {
  HexPixel(hex, false);
  const int z = zoom_level;
  return {hex_pixel_x + hex_x_step[z] / 2, hex_pixel_y + hex_y_step[z] / 2};
}
// Counts the offset from the hex at the view's upper left, in row-major order. For example, with
// the upper left at column 4, row 6 and map_cols 30, hex_at(2, 2) is 8 * 30 + 6 = 246. There is no
// bounds check, so a column offset past the board's edge runs into the next row.
int hex_at(int col_offset, int row_offset) {
  int c = 0, r = 0;
  SplitUpperLeftHex(c, r);
  return (r + row_offset) * map_cols + c + col_offset;
}

// The dialogs other parts of the editor build, standing in as a user who picks what the test set.
void register_accepting_dialogs() {
  // Each entry answers mrOk to a modal call, so the dialog never shows and the value the test put
  // in the globals counts as the user's choice.
  for (const char* name : {"SelectTer", "HexLines", "SetHexElev"})
    register_form_entry(name, [](FormCall call) { return call == FormCall::modal ? vcl::mrOk : 0; });
}

// The move comes before the press so that the hover state the window tracks, such as the hot side
// and the status texts, is set as it would be for a real pointer.
void click(VclForm& f, int hex, int button = wfc::button_left) {
  const Point p = centre_of(hex);
  f.mouse_move("MapWin", p.x, p.y);
  f.mouse_down("MapWin", p.x, p.y, button);
  f.mouse_up("MapWin", p.x, p.y, button);
}

// The point of a cell where the grid puts one of its sides: the top side of squares and column hexes,
// the left side of row hexes.
Point side_point(int hex) {
  // The point is 2 pixels inside the edge, halfway along it. With steps of 20 by 18 and a corner
  // at (40, 36), column hexes and squares give (50, 38) and grid_type 2 gives (42, 45).
  HexPixel(hex, false);
  const int W = hex_x_step[zoom_level], H = hex_y_step[zoom_level];
  if (grid_type == 2) return {hex_pixel_x + 2, hex_pixel_y + H / 2};
  return {hex_pixel_x + W / 2, hex_pixel_y + 2};
}

// One session makes every kind of edit through the window and saves. The same edits are then
// replayed through the model on a second untouched copy, and the two must encode to identical
// bytes.
TEST(MainForm, ScriptedSessionEditsACopyOfTheDemoBoardAndSavesJustThoseChanges) {
  kvr_test::TempFolder dir, ref;
  const std::string path = copy_demo(dir);
  const std::string ref_path = copy_demo(ref);
  register_accepting_dialogs();

  // Records the hexes and view state chosen during the session so that the model replay after Run
  // can repeat them exactly.
  struct Edits {
    int primary_hex, secondary_hex, fill_hex, elevation_hex;
    int line[3];
    HexSide sides[2];
    int zoom, upper_left;
    std::uint8_t side_type;
  } e{};

  wfc::testing::Script s;
  // These two boxes are used in order by the two fill clicks below: the first is declined and the
  // second is kept.
  on_show(s, "KVRMsgBox", [](VclForm& f) { f.click("Button2"); });  // the fill: No
  on_show(s, "KVRMsgBox", [](VclForm& f) { f.click("Button1"); });  // the fill: Yes
  on_show(s, "MainForm", [&](VclForm& f) {
    ASSERT_EQ(board_ready, 1) << "the board named on the command line opens as the window shows";
    EXPECT_EQ(f.vcl_form()->Caption(), "KVR 2 Map/Board Editor: DEMO.MAP");
    EXPECT_EQ(edit_mode, 6);
    // Cells big enough to point at a side: zoom in at a hex.
    while (terrain_cell_width[zoom_level] < 15 && zoom_level < 2) {
      f.click("ZoomIn");
      EXPECT_EQ(edit_mode, 9);
      click(f, hex_at(2, 2));
      EXPECT_EQ(edit_mode, 6);
    }
    ASSERT_GE(terrain_cell_width[zoom_level], 15);
    e.zoom = zoom_level;
    e.upper_left = upper_left_hex;

    f.pick("PlaceLv1Ter");
    // The accepting SelectTer entry leaves the symbol choice to the test, which sets it directly
    // before clicking.
    current_symbol = 1;
    e.primary_hex = hex_at(1, 1);
    click(f, e.primary_hex);
    f.pick("PlaceLv2Ter");
    current_symbol = 2;
    e.secondary_hex = hex_at(2, 1);
    click(f, e.secondary_hex);

    f.pick("FillPrime");
    current_symbol = 3;
    e.fill_hex = hex_at(1, 3);
    click(f, e.fill_hex);  // No: undone
    click(f, e.fill_hex);  // Yes: kept

    f.pick("PlaceHexLines");
    current_line_type = 1;
    for (int i = 0; i < 3; ++i) {
      e.line[i] = hex_at(1 + i, 2);
      click(f, e.line[i]);
      // After each click of a hex line, the highlight frame must sit on the hex just clicked.
      EXPECT_EQ(hot_hex_shown, 1);
      EXPECT_EQ(hot_hex, e.line[i]) << "the frame follows the source";
    }

    // Mode 2 is the mode in which a click on a side places a hexside directly, instead of opening
    // a dialog.
    hexside_mode = 2;
    f.pick("PlaceHexSides");
    // The board's last line type: a hexside takes a type the board has.
    ASSERT_GE(line_type_count(), 2);
    // line_type_count() counts one entry past the types, so the last type has index count - 2. For
    // example, a count of 5 gives type 3.
    current_line_type = static_cast<std::uint8_t>(line_type_count() - 2);
    e.side_type = current_line_type;
    for (int i = 0; i < 2; ++i) {
      const int h = hex_at(1 + i, 1);
      const Point p = side_point(h);
      f.mouse_move("MapWin", p.x, p.y);
      // The side is read after the move and before the press, because the press places exactly the
      // side that the hover highlighted.
      e.sides[i] = HexSide{hot_side_hex, hot_side_bits};
      ASSERT_NE(e.sides[i].hex, no_hex) << "pointing at a side highlights it";
      ASSERT_NE(e.sides[i].bits, 0);
      f.mouse_down("MapWin", p.x, p.y, wfc::button_left);
      f.mouse_up("MapWin", p.x, p.y, wfc::button_left);
    }

    f.pick("SetHexElv");
    current_elevation = 7;
    e.elevation_hex = hex_at(3, 3);
    click(f, e.elevation_hex);
    EXPECT_EQ(map_changed, 1);

    f.pick("SaveMapFile");
    // Saving clears the change mark, so the close below raises no question and no KVRMsgBox
    // handler is queued for it.
    EXPECT_EQ(map_changed, 0);
    f.close();  // nothing changed since the save: no question
  });
  start_program(path.c_str());
  vcl::Application().Run();
  end_program();
  // After the window closes, the model globals still hold the session's board. The next call
  // replaces them with the reference copy.
  ASSERT_EQ(board_ready, 1);

  // The same edits on the untouched copy, through the model alone, give the bytes the window saved.
  ASSERT_EQ(OpenBoardPath(ref_path), OpenResult::opened);
  // Puts back the zoom and view position the window had while editing, so the model replays the
  // edits under the same view.
  zoom_level = static_cast<std::uint8_t>(e.zoom);
  upper_left_hex = e.upper_left;
  current_symbol = 1;
  PlacePrimarySymbol(e.primary_hex);
  current_symbol = 2;
  PlaceSecondarySymbol(e.secondary_hex);
  current_symbol = 3;
  FillHexes(FillKind::primary, e.fill_hex);
  // The hex-line and hexside tools switch fast scrolling off at the first zoom level.
  if (e.zoom == 0) fast_scroll = 0;
  current_line_type = 1;
  // The hex-line tool is started as picking it in the window would, and then each source hex is
  // clicked in the same order.
  StartHexLines();
  for (int h : e.line) HexLineClick(h);
  for (const HexSide& side : e.sides) ASSERT_TRUE(ToggleHexSide(side.hex, side.bits, e.side_type));
  current_elevation = 7;
  SetHexElevation(e.elevation_hex);
  const auto saved = read_bytes(path);
  // The file the window saved must equal the replayed model's encoding byte for byte. The check
  // below confirms the save actually changed the file compared with the pristine demo.
  EXPECT_EQ(saved, EncodeBoard());
  EXPECT_NE(saved, read_bytes(DEMO_GAME_DIR + "DEMO.MAP"));

  // kvrgame reads the saved board with the same edits.
  wfc::ByteReader in;
  ASSERT_TRUE(in.open(path));
  kvrgame::Board played;
  kvrgame::BoardReadReport report;
  // The game's own reader must accept the file; on failure, its error code is printed.
  ASSERT_TRUE(kvrgame::read_board(in, played, report)) << static_cast<int>(report.error);
  ASSERT_EQ(played.hex_array.size(), hex_array.size());
  // Only the edited hexes are compared, with the middle hex line standing for the line, plus the
  // counts of lines and sides.
  for (int h : {e.primary_hex, e.secondary_hex, e.fill_hex, e.elevation_hex, e.line[1]}) {
    const auto& a = played.hex_array[static_cast<std::size_t>(h)];
    const auto& b = hex_array[static_cast<std::size_t>(h)];
    EXPECT_EQ(a.primary_symbol, b.primary_symbol);
    EXPECT_EQ(a.secondary_symbol, b.secondary_symbol);
    EXPECT_EQ(a.elevation, b.elevation);
    EXPECT_EQ(a.feature_flags, b.feature_flags);
  }
  EXPECT_EQ(played.hexline_array.size(), hexline_array.size());
  EXPECT_EQ(played.hexside_array.size(), hexside_array.size());
}

// The queued steps are: Yes to "Save Map?", a cancelled file dialog, then No at the second close.
TEST(MainForm, ClosingAChangedNewBoardAsksAndYesWithACancelledSaveAsKeepsTheWindowOpen) {
  wfc::testing::Script s;
  on_show(s, "KVRMsgBox", [](VclForm& f) {
    EXPECT_EQ(f.vcl_form()->Caption(), "Save Map?");
    f.click("Button1");
  });
  s.cancel_file();
  on_show(s, "KVRMsgBox", [](VclForm& f) { f.click("Button2"); });
  on_show(s, "MainForm", [](VclForm& f) {
    // Builds a 10 by 10 board straight through the model and sets the flags a changed, never-saved
    // new board carries, without any menu command.
    map_cols = map_rows = 10;
    ASSERT_TRUE(NewBoard());
    board_ready = 1;
    new_board_unsaved = 1;
    map_changed = 1;
    f.close();
    EXPECT_TRUE(f.vcl_form()->Visible()) << "Yes, then no file: the window stays";
    EXPECT_EQ(map_changed, 1);
    f.close();  // No: closes, the changes dropped
  });
  start_program(nullptr);
  vcl::Application().Run();
  // MainForm is still valid between Run and end_program, so its visibility can be checked here.
  EXPECT_FALSE(MainForm->Visible());
  end_program();
}

TEST(MainForm, SavePromptYesSavesToTheBoardWithoutTouchingTheRecentList) {
  kvr_test::TempFolder dir;
  const std::string path = copy_demo(dir);
  register_accepting_dialogs();
  wfc::testing::Script s;
  on_show(s, "KVRMsgBox", [](VclForm& f) {
    std::string label, caption;
    // Question kind 1 is the save question, and its label names the open board's file.
    QuestionTexts(1, label, caption);
    EXPECT_EQ(label, "Save changes to DEMO.MAP?");
    EXPECT_EQ(caption, "Save Changes?");
    f.screenshot((kvr_test::output_dir() / "kvrmap_question_box.png").string());
    f.click("Button1");
  });
  on_show(s, "MainForm", [&](VclForm& f) {
    ASSERT_EQ(board_ready, 1);
    f.pick("SetHexElv");
    current_elevation = 9;
    click(f, hex_at(1, 1));
    f.close();
  });
  start_program(path.c_str());
  vcl::Application().Run();
  end_program();
  EXPECT_EQ(map_changed, 0);
  // The recent list is filled only by the open commands, so a save from the question leaves it
  // empty.
  EXPECT_TRUE(recent_boards.empty()) << "the question's save does not enter the recent list";
  EXPECT_NE(read_bytes(path), read_bytes(DEMO_GAME_DIR + "DEMO.MAP"));
  EXPECT_GT(fs::file_size(kvr_test::output_dir() / "kvrmap_question_box.png"), 1000u);
}

// Each No answer is queued for a question the session raises: two before opening the second and
// third boards, one before the recent item, and one at closing.
TEST(MainForm, OpeningThroughTheMenuEntersTheRecentListAndNoIsAskedAgainLater) {
  kvr_test::TempFolder a, b, c;
  const std::string pa = copy_demo(a), pb = copy_demo(b), pc = copy_demo(c);
  register_accepting_dialogs();
  wfc::testing::Script s;
  s.answer_file(pa);
  s.answer_file(pb);
  s.answer_file(pc);
  on_show(s, "KVRMsgBox", [](VclForm& f) { f.click("Button2"); });  // before the second board
  on_show(s, "KVRMsgBox", [](VclForm& f) { f.click("Button2"); });  // before the third: asked again
  on_show(s, "KVRMsgBox", [](VclForm& f) { f.click("Button2"); });  // the recent item
  on_show(s, "KVRMsgBox", [](VclForm& f) { f.click("Button2"); });  // closing
  on_show(s, "MainForm", [&](VclForm& f) {
    f.click("OpnMap");
    ASSERT_EQ(board_ready, 1);
    f.pick("SetHexElv");
    click(f, hex_at(0, 0));
    f.pick("OpenMapFile1");
    EXPECT_EQ(map_changed, 1) << "No leaves the change mark; opening does not clear it";
    f.pick("OpenMapFile1");
    EXPECT_EQ(board_file_name, "DEMO.MAP");
    // After three opens, the newest board is first, so the third menu item holds the first board
    // and there is no fourth item.
    ASSERT_EQ(recent_boards.size(), 3u);
    EXPECT_EQ(recent_boards[0], pc);
    EXPECT_EQ(MainForm->MapA1.Caption(), pc);
    EXPECT_TRUE(MainForm->MapC1.Visible());
    EXPECT_FALSE(MainForm->MapD1.Visible());
    f.pick("MapC1");  // the first board again, by its recent item: the list stays
    // Opening through a recent item loads that board but does not move it to the front of the
    // list.
    EXPECT_EQ(board_path, pa);
    EXPECT_EQ(recent_boards[0], pc);
    f.close();
  });
  start_program(nullptr);
  vcl::Application().Run();
  end_program();
}

// Open starts in the folder of the board opened last, where its neighbours lie; before any, in the games
// folder of the default folders.
TEST(MainForm, OpenStartsInTheFolderOfTheLastBoardElseTheGamesFolder) {
  kvr_test::TempFolder games, a, b;
  // The list is semicolon-separated, and its third field is the games folder that the first Open
  // must start in.
  std::ofstream(wfc::program_folder() + "KVR_DIRS.LST", std::ios::binary)
      << "p;s;" << games.path() << ";pp;v;";
  const std::string pa = copy_demo(a), pb = copy_demo(b);
  register_accepting_dialogs();
  wfc::testing::Script s;
  s.answer_file(pa);
  s.answer_file(pb);
  // The third Open is cancelled; only the folder it started in is checked.
  s.cancel_file();
  on_show(s, "MainForm", [&](VclForm& f) {
    f.pick("OpenMapFile1");
    ASSERT_EQ(board_path, pa);
    f.click("OpnMap");
    ASSERT_EQ(board_path, pb);
    f.pick("OpenMapFile1");
    f.close();
  });
  start_program(nullptr);
  vcl::Application().Run();
  end_program();
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  const auto& dialogs = s.file_dialogs();
  ASSERT_EQ(dialogs.size(), 3u);
  EXPECT_EQ(dialogs[0].folder, games.path());
  EXPECT_EQ(dialogs[1].folder, a.path());
  EXPECT_EQ(dialogs[2].folder, b.path());
}

TEST(MainForm, TitleScreenWithoutABoardAndAMissingCommandLineBoard) {
  kvr_test::TempFolder dir;
  // The title bitmap is put in the program folder, and the command-line board does not exist, so
  // the window starts with no board.
  fs::copy_file(KVR_PROGRAM_DIR + "mainscrn.bmp", wfc::program_folder() + "mainscrn.bmp");
  wfc::testing::Script s;
  on_show(s, "MainForm", [](VclForm& f) {
    EXPECT_EQ(board_ready, 0);
    EXPECT_FALSE(MainForm->SaveMapFile.Enabled());
    EXPECT_FALSE(MainForm->PlaceLv1Ter.Enabled());
    EXPECT_EQ(f.vcl_form()->Caption(), "KVR 2 Map/Board Editor");
    // The title picture stands in the black view.
    const gdi::Bitmap& pic = MainForm->MapWin.Picture();
    int lit = 0;
    // Samples every fourth pixel in each direction: the picture must light more than 100 samples
    // while its corner stays black.
    for (int y = 0; y < pic.height(); y += 4)
      for (int x = 0; x < pic.width(); x += 4) lit += pic.pixel(x, y) != gdi::black;
    EXPECT_GT(lit, 100);
    EXPECT_EQ(pic.pixel(0, 0), gdi::black);
    f.screenshot((kvr_test::output_dir() / "kvrmap_title_screen.png").string());
    f.close();
  });
  start_program(dir.file("NONE.MAP").c_str());
  vcl::Application().Run();
  end_program();
  EXPECT_GT(fs::file_size(kvr_test::output_dir() / "kvrmap_title_screen.png"), 1000u);
}

TEST(MainForm, MainWindowAtEachZoomAndZoomOutStaysOnTheBoard) {
  kvr_test::TempFolder dir;
  const std::string path = copy_demo(dir);
  wfc::testing::Script s;
  on_show(s, "MainForm", [&](VclForm& f) {
    ASSERT_EQ(board_ready, 1);
    while (zoom_level > 0) f.click("ZoomOut");
    for (int z = 0; z < 3; ++z) {
      EXPECT_EQ(MainForm->ZmLv.Caption(), "Zoom Level:" + std::to_string(z + 1));
      f.screenshot((kvr_test::output_dir() / ("kvrmap_main_zoom" + std::to_string(z + 1) + ".png")).string());
      if (z < 2) {
        f.click("ZoomIn");
        click(f, hex_at(1, 1));
        EXPECT_EQ(zoom_level, z + 1);
      }
    }
    EXPECT_FALSE(MainForm->ZoomIn.Enabled());
    f.click("ZoomOut");
    int c = 0, r = 0;
    SplitUpperLeftHex(c, r);
    // After zooming out, the view's upper-left column and row are even, and the view does not run
    // past the right edge. The max() keeps the bound valid when the board is narrower than the
    // view.
    EXPECT_EQ(c % 2, 0);
    EXPECT_EQ(r % 2, 0);
    EXPECT_LE(c + view_cols, std::max(map_cols, view_cols));
    f.close();
  });
  start_program(path.c_str());
  vcl::Application().Run();
  end_program();
}

// The user drags the window's frame: the view, its scroll bars and the panels follow the new client area,
// the board is drawn over the larger view, and the window is never smaller than 275 x 275.
TEST(MainForm, DraggingTheFrameResizesTheViewAndStopsAtTheSmallestWindow) {
  kvr_test::TempFolder dir;
  const std::string path = copy_demo(dir);
  wfc::testing::Script s;
  on_show(s, "MainForm", [&](VclForm& f) {
    ASSERT_EQ(board_ready, 1);
    wfc::Form& w = f.vcl_form()->wfc_form();
    const int start_cols = view_cols;
    const wfc::Rect start = w.rect();
    w.resize(start.width + 200, start.height + 150);
    const wfc::Size grown = w.client_size();
    EXPECT_EQ(grown.width, MainForm->ClientWidth() + 200);
    // The view fills the client width except for 18 pixels, and the vertical scroll bar starts one
    // pixel past it.
    EXPECT_EQ(view_width, grown.width - 18);
    EXPECT_EQ(MainForm->MapWin.Picture().width(), view_width);
    EXPECT_EQ(MainForm->MapWin.Picture().height(), view_height);
    EXPECT_GT(view_cols, start_cols);
    EXPECT_EQ(MainForm->ScrollVert.rect().x, view_width + 1);
    EXPECT_EQ(MainForm->StatusBar.rect().y + MainForm->StatusBar.rect().height, grown.height);
    EXPECT_EQ(MainForm->IPanel.rect().x, grown.width - 264);
    EXPECT_EQ(MainForm->IPanel.rect().y, MainForm->MPanel.rect().y + 2);
    EXPECT_EQ(MainForm->TrLbl2.rect().x, MainForm->IPanel.rect().x + 4);
    EXPECT_EQ(MainForm->TrLbl2.rect().y, MainForm->IPanel.rect().y + 15);
    EXPECT_EQ(MainForm->ZmLv.rect().x, MainForm->ZLPanel.rect().x + 2);
    f.screenshot((kvr_test::output_dir() / "kvrmap_main_resized.png").string());
    // A resize below the smallest size is clamped to 275 by 275.
    w.resize(120, 90);
    EXPECT_EQ(w.rect().width, 275);
    EXPECT_EQ(w.rect().height, 275);
    f.screenshot((kvr_test::output_dir() / "kvrmap_main_smallest.png").string());
    f.close();
  });
  start_program(path.c_str());
  vcl::Application().Run();
  end_program();
}

// The help covers the whole suite: Help Index and Complete Manual open it at the board editor's section.
TEST(MainForm, HelpIndexAndManualOpenAtTheBoardEditorsSection) {
  kvr_test::TempFolder dir;
  const std::string sections = "<a name=\"index\"></a><a name=\"play\"></a><a name=\"mapedit\"></a>"
                               "<a name=\"symedit\"></a><a name=\"basemaps\"></a><a name=\"panel\"></a>";
  // Both help pages get the same anchors, so the check shows which anchor is chosen, not merely
  // which one exists.
  std::ofstream(wfc::program_folder() + "KVR2.html") << "<html>Index" << sections << "</html>";
  std::ofstream(wfc::program_folder() + "KVR2MAN.html") << "<html>Manual" << sections << "</html>";
  wfc::testing::Script s;
  std::vector<std::string> shown;
  on_show(s, "MainForm", [&](VclForm& f) {
    f.pick("HelpIndex");
    shown.push_back(fs::path(shell::help_page_shown()).filename().string() + "#" + shell::help_anchor_shown());
    f.pick("HelpAll");
    shown.push_back(fs::path(shell::help_page_shown()).filename().string() + "#" + shell::help_anchor_shown());
    f.close();
  });
  start_program(dir.file("NONE.MAP").c_str());
  vcl::Application().Run();
  end_program();
  shell::close_help();
  EXPECT_EQ(shown, (std::vector<std::string>{"KVR2.html#mapedit", "KVR2MAN.html#mapedit"}));
}

TEST(MainForm, MenuCommandsOpenTheirDialogsAndOneWithoutItsDialogSaysItIsNotAvailable) {
  kvr_test::TempFolder dir;
  const std::string path = copy_demo(dir);
  wfc::testing::Script s;
  std::vector<std::string> shown;
  on_show(s, "MapInfo", [&](VclForm& f) {
    shown.push_back("MapInfo");
    f.click("Button1");
  });
  on_show(s, "AboutMBld", [&](VclForm& f) {
    shown.push_back("AboutMBld");
    f.click("Button1");
  });
  // Answers the box shown by the third Information pick, made after the entries are cleared.
  s.answer_box(wfc::id_ok, "Not Available");
  on_show(s, "MainForm", [&](VclForm& f) {
    f.pick("Information");
    f.pick("AboutKVRIIMapBuilder1");
    EXPECT_EQ(shown, (std::vector<std::string>{"MapInfo", "AboutMBld"}));
    int stand_in = 0;
    // A registered entry is called in place of the dialog, and no MapInfo handler runs for this
    // pick.
    register_form_entry("MapInfo", [&](FormCall) { return ++stand_in; });
    f.pick("Information");
    EXPECT_EQ(stand_in, 1) << "a registered entry replaces the dialog";
    // With the entries cleared, Information has no dialog and falls back to the "Not Available"
    // box.
    reset_form_entries();
    f.pick("Information");  // no entry: the box
    // The dialogs ask the window for a redraw through the drawing interface.
    RequestBoardRedraw();
    f.close();
  });
  start_program(path.c_str());
  vcl::Application().Run();
  end_program();
  EXPECT_TRUE(s.all_answers_used());
}

TEST(MainForm, FillQuestionTextsAndThePre208ToggleMarksTheBoardChanged) {
  std::string label, caption;
  // Kinds 7 and 10 are the fill questions. Kind 1 reads "Save NEW Map?" once new_board_unsaved is
  // set.
  QuestionTexts(7, label, caption);
  EXPECT_EQ(label, "Keep Terrain Fill Changes?");
  EXPECT_EQ(caption, "Keep Changes?");
  QuestionTexts(10, label, caption);
  EXPECT_EQ(label, "Keep Elevation Fill Changes?");
  new_board_unsaved = 1;
  QuestionTexts(1, label, caption);
  EXPECT_EQ(label, "Save NEW Map?");

  kvr_test::TempFolder dir;
  const std::string path = copy_demo(dir);
  wfc::testing::Script s;
  on_show(s, "KVRMsgBox", [](VclForm& f) { f.click("Button2"); });
  on_show(s, "MainForm", [&](VclForm& f) {
    ASSERT_EQ(map_changed, 0);
    const int before = pre208_layout;
    EXPECT_EQ(MainForm->Pre208Hexes.Checked(), before != 0);
    // Toggling the layout marks the board changed, which is why the close below asks and the
    // queued No answers it.
    f.pick("Pre208Hexes");
    EXPECT_EQ(map_changed, 1);
    EXPECT_NE(pre208_layout, before);
    EXPECT_EQ(MainForm->Pre208Hexes.Checked(), pre208_layout != 0);
    f.close();  // asks: No
  });
  start_program(path.c_str());
  vcl::Application().Run();
  end_program();
}

TEST(MainForm, StatusPanelRightClickAndHexsideClicksOnSmallCellsOpenTheirDialogs) {
  kvr_test::TempFolder dir;
  const std::string path = copy_demo(dir);
  register_accepting_dialogs();
  std::vector<int> info_hexes, side_hexes;
  // Records the hex selected when the info dialog is called; the right click below must call it
  // once for that hex.
  register_form_entry("HexInfo", [&](FormCall) {
    info_hexes.push_back(selected_hex);
    return 0;
  });
  // The side dialog must be opened for its side-editing purpose. Returning mrCancel lets the test
  // check that a cancelled dialog leaves the board unchanged.
  register_form_entry("HexSides", [&](FormCall) {
    EXPECT_EQ(dialog_purpose, 2);
    side_hexes.push_back(selected_hex);
    return vcl::mrCancel;
  });
  wfc::testing::Script s;
  on_show(s, "MainForm", [&](VclForm& f) {
    ASSERT_EQ(board_ready, 1);
    const int h = hex_at(2, 2);
    const Point p = centre_of(h);
    f.mouse_move("MapWin", p.x, p.y);
    const HexStatus st = HexStatusTexts(h);
    EXPECT_EQ(MainForm->TrLbl1.Caption(), st.location);
    EXPECT_EQ(MainForm->MapElv.Caption(), st.elevation);
    EXPECT_EQ(MainForm->TrLbl2.Caption(), st.lines[0].empty() ? " " : st.lines[0]);

    click(f, h, wfc::button_right);
    EXPECT_EQ(info_hexes, std::vector<int>{h});

    // Cells too small to point at a side: every hexside click opens the dialog, even in map mode.
    hexside_mode = 2;
    f.pick("PlaceHexSides");
    // Forces the cell width below the 15 pixels needed to point at a side, so even in direct mode
    // the click opens the dialog.
    terrain_cell_width[zoom_level] = 10;
    click(f, h);
    EXPECT_EQ(side_hexes, std::vector<int>{h});
    EXPECT_EQ(map_changed, 0) << "a cancelled hexside dialog changes nothing";
    f.close();
  });
  start_program(path.c_str());
  vcl::Application().Run();
  end_program();
}

}  // namespace
}  // namespace kvrmap
