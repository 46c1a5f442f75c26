// "Use Scanned Map" end to end: kvrbase runs in place of its started program with its windows driven as a
// user drives them, kvrstrip runs for real from the program folder, and the board comes back over its scans.
// The saved board is then read and drawn by kvrfile, a process of its own, with the play program's code and
// with the board editor's: both must draw the same picture.

#include "tests/support/build_paths.h"
#include <gtest/gtest.h>

#include <QImage>
#include <QStringList>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "basemaps/application.h"
#include "basemaps/form1.h"
#include "basemaps/new_board_run.h"
#include "boardeditor/board/board_commands.h"
#include "boardeditor/board/board_files.h"
#include "boardeditor/board/hand_over.h"
#include "boardeditor/dialogs/new_map.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "platform/testing/start_recorder.h"
#include "platform/testing/vcl_driver.h"
#include "platform/wfc/controls.h"
#include "tests/boardeditor/dialogs/dialogs_fixture.h"
#include "tests/support/kvrfile_run.h"
#include "tests/support/test_output.h"

namespace kvrmap {
namespace {

// The program folder as an installed one: the folder list naming the games folder, and kvrstrip beside the
// running program.
std::string set_up_program_folder() {
  const std::string games = test::games();
  std::ofstream(wfc::program_folder() + "KVR_DIRS.LST", std::ios::binary)
      << "pics;snds;" << games << ";pp;vid;";
  std::filesystem::copy_file(KVRSTRIP_PATH, wfc::program_folder() + "kvrstrip",
                             std::filesystem::copy_options::overwrite_existing);
  return games;
}

// kvrbase as kvrmap starts it: its main window opens and `user` acts on it; the exit code says whether the
// run ended the program (0) or left the window open (1).
void stand_in_for_kvrbase(shell::testing::StartRecorder& starts,
                          std::function<void(wfc::testing::Form&)> user) {
  starts.stand_in("kvrbase", [user = std::move(user)] {
    if (!kvrbase::create_main_window()) return -1;
    wfc::testing::Form form(*kvrbase::main_window);
    user(form);
    const bool finished = !kvrbase::main_window->created();
    kvrbase::delete_main_window();
    return finished ? 0 : 1;
  });
}

// kvrfile as a person runs it from a shell: its exit code and output.
struct ToolRun : kvr_test::KvrfileRun {
  bool has_line(const std::string& line) const { return out.find(line + "\n") != std::string::npos; }
};

ToolRun kvrfile(const QStringList& args) { return {kvr_test::run_kvrfile(args)}; }

// `kvrfile render-board` of `board` at `zoom` with the play program's code and with the board editor's; the
// picture when both drew the same, else an empty image (both are then kept in the test output to look at).
QImage same_render(const std::string& board, int zoom, const QStringList& size, const std::string& name) {
  const QString folder = QString::fromStdString(wfc::program_folder());
  const QString game_png = folder + "game.png", editor_png = folder + "editor.png";
  const QString z = QString::number(zoom), map = QString::fromStdString(board);
  const ToolRun game = kvrfile(QStringList{"render-board", map, z, game_png} + size);
  const ToolRun editor = kvrfile(QStringList{"--with", "kvrmap", "render-board", map, z, editor_png} + size);
  EXPECT_EQ(game.exit_code, 0) << game.describe();
  EXPECT_EQ(editor.exit_code, 0) << editor.describe();
  const QImage a(game_png), b(editor_png);
  const QString out = QString::fromStdString((kvr_test::output_dir() / name).string());
  if (a.isNull() || a != b) {
    a.save(out + "-kvrgame.png");
    b.save(out + "-kvrmap.png");
    ADD_FAILURE() << name << ": the two programs drew different pictures (" << a.width() << " x "
                  << a.height() << " and " << b.width() << " x " << b.height() << ")";
    return {};
  }
  a.save(out + ".png");
  return a;
}

// The colour the scans give board pixel (x, y) at zoom index z, as the editor holds them: the digital map's,
// else that of the last base map over it (a later one lies on top); none where no scan lies.
std::optional<QRgb> scan_colour(int z, int x, int y) {
  std::optional<gdi::Color> c;
  const gdi::Bitmap& d = digital_maps[z];
  if (!d.empty() && x < d.width() && y < d.height()) c = d.pixel(x, y);
  for (const auto& m : base_maps) {
    if (m.name[0] == 0) break;
    const gdi::Bitmap& b = m.bitmaps[z];
    const int bx = x - static_cast<int>(m.x[z]), by = y - static_cast<int>(m.y[z]);
    if (!b.empty() && bx >= 0 && by >= 0 && bx < b.width() && by < b.height()) c = b.pixel(bx, by);
  }
  if (!c) return std::nullopt;
  return qRgb(gdi::red(*c), gdi::green(*c), gdi::blue(*c));
}

// How many sampled pixels of the picture do not show the scan under them, through the board's see-through
// blank symbol; board pixel (0, 0) is at picture (dx, dy). `seen` counts the pixels that lie over a scan.
int pixels_hiding_the_scan(const QImage& picture, int z, int dx, int dy, int& seen) {
  int hidden = 0;
  seen = 0;
  for (int y = dy; y < picture.height(); y += 5)
    for (int x = dx; x < picture.width(); x += 7) {
      const auto want = scan_colour(z, x - dx, y - dy);
      if (!want) continue;
      ++seen;
      if ((picture.pixel(x, y) & 0xFFFFFF) != (*want & 0xFFFFFF)) ++hidden;
    }
  return hidden;
}

TEST(ScannedMapRun, SixSheetsFromOneScanBecomeABoardOverItsScansDrawnAlikeInBothPrograms) {
  const std::string games = set_up_program_folder();
  const auto sheets = kvr_test::write_scanned_map_sheets(games, 6000, 4000, 2000);
  ASSERT_EQ(sheets.size(), 6u);

  wfc::testing::Script script;
  for (const auto& s : sheets) script.answer_file(s.path);
  // The sheet bitmaps go beside the sheets, where the board editor looks for them.
  script.answer_file(games + "SCAN-R1C1-L1.BMP").answer_file(games + "SIX.SET");
  script.answer_box(wfc::id_ok, kvrbase::success_caption);
  script.on_open("ID_mapsheets", [&](wfc::testing::Form& f) {
    auto& grid = *static_cast<wfc::Grid*>(f.control("grid"));
    for (int k = 1; k < 6; ++k) f.click("cb_3");
    for (int k = 0; k < 6; ++k) {
      grid.set_cell(k, 0, wfc::WString(std::to_string(sheets[k].left)));
      grid.set_cell(k, 1, wfc::WString(std::to_string(sheets[k].top)));
    }
    f.type("textb_2", "172").type("textb_3", "115");
    f.click("cb_1");
  });
  shell::testing::StartRecorder starts(true);
  stand_in_for_kvrbase(starts, [](wfc::testing::Form& user) { user.click("ok"); });
  wfc::testing::on_show(script, "NewMap", [](wfc::testing::VclForm& f) { f.click("Digital"); });
  ASSERT_EQ(ShowNewMap(), vcl::mrOk);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  ASSERT_EQ(starts.starts().size(), 2u);
  EXPECT_EQ(starts.starts()[1].program, "kvrstrip");

  EXPECT_EQ(map_cols, 172);
  EXPECT_EQ(map_rows, 115);
  EXPECT_EQ(board_set_name, "SIX");
  EXPECT_FALSE(terrain_strips[0].empty()) << "the strips kvrstrip drew load with the set";
  EXPECT_FALSE(mask_strips[2].empty());
  ASSERT_EQ(base_maps.size(), 7u);
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(std::string(base_maps[k].name), sheets[k].path);
    EXPECT_EQ(base_maps[k].x[2], static_cast<float>(sheets[k].left));
    EXPECT_EQ(base_maps[k].bitmaps[0].width(), 285) << k;
    EXPECT_EQ(base_maps[k].bitmaps[2].width(), 2000) << k;
  }

  const std::string board = games + "SIX.MAP";
  ASSERT_TRUE(SaveBoardTo(board, false));
  base_maps.clear();
  ASSERT_EQ(OpenBoardPath(board), OpenResult::opened);
  EXPECT_EQ(map_cols, 172);
  ASSERT_EQ(base_maps.size(), 7u);
  EXPECT_EQ(base_maps[5].y[2], 2000.0f);
  EXPECT_EQ(base_maps[5].bitmaps[1].width(), 857);

  // The play program opens it with its set and all eighteen sheet bitmaps.
  const ToolRun played = kvrfile({"board", QString::fromStdString(board)});
  ASSERT_EQ(played.exit_code, 0) << played.describe();
  for (const char* line : {"set: SIX.SET", "columns: 172", "rows: 115", "grid type: 3 (squares)",
                           "base maps: 6 (18 of 18 bitmaps loaded)"})
    EXPECT_TRUE(played.has_line(line)) << line << "\n" << played.describe();
  EXPECT_EQ(played.out.find("box: "), std::string::npos) << played.describe();

  // Both programs draw the same picture: the whole board at zoom 1, and at zooms 2 and 3 a view over the
  // corner where four sheets meet. The scan shows through the blank symbol at every level.
  const QImage z1 = same_render(board, 1, {"--whole"}, "scanned-six-sheets-zoom1");
  const QImage z2 = same_render(board, 2, {"--size", "1000", "1000"}, "scanned-six-sheets-zoom2");
  const QImage z3 = same_render(board, 3, {"--size", "2200", "2200"}, "scanned-six-sheets-zoom3");
  ASSERT_FALSE(z1.isNull() || z2.isNull() || z3.isNull());
  EXPECT_EQ(z1.width(), 174 * 5);
  const QImage* pictures[3] = {&z1, &z2, &z3};
  for (int z = 0; z < 3; ++z) {
    int seen = 0;
    EXPECT_EQ(pixels_hiding_the_scan(*pictures[z], z, 0, 0, seen), 0) << "zoom " << z + 1;
    EXPECT_GT(seen, 2000) << "zoom " << z + 1;
  }
}

TEST(ScannedMapRun, OneScanAtTheLimitGivesThreeDigitalMapsDrawnAlikeInBothPrograms) {
  const std::string games = set_up_program_folder();
  const std::string scan = games + "LIMIT.BMP";
  ASSERT_TRUE(kvr_test::write_scanned_map(scan, 2730, 1500));

  wfc::testing::Script script;
  script.answer_file(scan).answer_file(games + "ONE.SET");
  script.answer_box(wfc::id_ok, kvrbase::success_caption);
  shell::testing::StartRecorder starts(true);
  stand_in_for_kvrbase(starts, [](wfc::testing::Form& user) {
    user.click("cb_1");  // "Change": the scan as one bitmap, at zoom 3 and square hexes of 5, 15, 35
    user.click("ok");
  });
  wfc::testing::on_show(script, "NewMap", [](wfc::testing::VclForm& f) { f.click("Digital"); });
  ASSERT_EQ(ShowNewMap(), vcl::mrOk);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();

  // 2,730 / 35 = 78 steps across, 1,500 / 35 = 42.9 down; every level keeps the steps.
  EXPECT_EQ(map_cols, 79);
  EXPECT_EQ(map_rows, 43);
  EXPECT_TRUE(base_maps.empty() || base_maps[0].name[0] == 0);
  const int widths[3] = {390, 1170, 2730}, heights[3] = {214, 642, 1500};
  for (int z = 0; z < 3; ++z) {
    EXPECT_EQ(digital_maps[z].width(), widths[z]) << z;
    EXPECT_EQ(digital_maps[z].height(), heights[z]) << z;
  }
  const std::string board = games + "ONE.MAP";
  ASSERT_TRUE(SaveBoardTo(board, false));

  const ToolRun played = kvrfile({"board", QString::fromStdString(board)});
  ASSERT_EQ(played.exit_code, 0) << played.describe();
  EXPECT_TRUE(played.has_line("digital maps: 390 x 214, 1170 x 642, 2730 x 1500")) << played.describe();
  EXPECT_TRUE(played.has_line("columns: 79")) << played.describe();

  const QImage z1 = same_render(board, 1, {"--whole"}, "scanned-one-bitmap-zoom1");
  const QImage z2 = same_render(board, 2, {"--whole"}, "scanned-one-bitmap-zoom2");
  const QImage z3 = same_render(board, 3, {"--size", "1400", "900"}, "scanned-one-bitmap-zoom3");
  ASSERT_FALSE(z1.isNull() || z2.isNull() || z3.isNull());
  EXPECT_EQ(z1.width(), 81 * 5);
  const QImage* pictures[3] = {&z1, &z2, &z3};
  for (int z = 0; z < 3; ++z) {
    int seen = 0;
    EXPECT_EQ(pixels_hiding_the_scan(*pictures[z], z, 0, 0, seen), 0) << "zoom " << z + 1;
    EXPECT_GT(seen, 2000) << "zoom " << z + 1;
  }
}

TEST(ScannedMapRun, ScanOverTheLimitAsOneBitmapIsRefusedAndNothingIsWritten) {
  const std::string games = set_up_program_folder();
  const std::string scan = games + "WIDE.BMP";
  ASSERT_TRUE(kvr_test::write_scanned_map(scan, 2731, 1500));

  wfc::testing::Script script;
  script.answer_file(scan);
  script.answer_box(wfc::id_ok, "Bitmap Size Notice");
  script.answer_box(wfc::id_ok, "File Error");
  shell::testing::StartRecorder starts(true);
  stand_in_for_kvrbase(starts, [](wfc::testing::Form& user) {
    user.click("cb_1");
    user.click("ok");
    EXPECT_TRUE(kvrbase::main_window->created()) << "the window stays open for other sizes";
    user.click("cancel");  // the user gives up
  });
  wfc::testing::on_show(script, "NewMap", [](wfc::testing::VclForm& f) {
    f.click("Digital");
    f.click("Cancel");
  });
  EXPECT_NE(ShowNewMap(), vcl::mrOk);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  ASSERT_EQ(script.boxes().size(), 2u);
  EXPECT_NE(script.boxes()[0].text.find("width (x) for zoom 3 will be over 2730 pixels"), std::string::npos);
  EXPECT_EQ(script.boxes()[1].text, "Could not open file: " + HandOverPath());
  EXPECT_EQ(starts.starts().size(), 1u) << "kvrstrip was never started";
  std::vector<std::string> written;
  for (const auto& e : std::filesystem::directory_iterator(games))
    written.push_back(e.path().filename().string());
  EXPECT_EQ(written, std::vector<std::string>{"WIDE.BMP"});
  EXPECT_FALSE(std::filesystem::exists(HandOverPath()));
}

}  // namespace
}  // namespace kvrmap
