#include "tests/support/build_paths.h"
#include "basemaps/new_board_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>

#include "basemaps/hand_over.h"
#include "basemaps/new_symbol_set.h"
#include "game/data/files/digital_maps.h"
#include "platform/base/file_stream.h"
#include "tests/basemaps/base_fixture.h"

namespace kvrbase {
namespace {

class NewBoardRun : public test::BaseWindowTest {
 protected:
  // Everything but the chosen bitmap: the sizes, the games folder.
  std::vector<std::string> games_files() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(games))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  void expect_no_hand_over() {
    EXPECT_FALSE(test::exists(temp_sim_path()));
    EXPECT_TRUE(form().created()) << "the main window stays open for another try";
  }
  void expect_set(const std::string& path, int grid_type, int hex_grid) {
    const int sizes[3] = {hex_sizes[0], hex_sizes[1], hex_sizes[2]};
    EXPECT_EQ(test::read_all(path), encode_new_symbol_set(sizes, grid_type, hex_grid));
  }
};

TEST_F(NewBoardRun, SingleBitmapWritesTheSetItsStripsTheDigitalMapsAndTheHandOver) {
  const std::string source = scan("board.bmp", 2000, 1500);
  wfc::testing::Script script;
  choose(script, source);
  script.answer_file(games + "MyBoard.set");
  script.answer_box(wfc::id_ok, success_caption);
  shell::testing::StartRecorder starts;
  starts.answer({true, 0});
  user->click("ok");
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();

  const std::string set = games + "MyBoard.SET";
  expect_set(set, 3, 0);
  EXPECT_EQ(test::read_all(set).size(), 191u);
  const auto& dialog = script.file_dialogs().back();
  EXPECT_TRUE(dialog.save);
  EXPECT_EQ(dialog.title, "Select Name for Symbol Files");
  EXPECT_EQ(dialog.folder, games);
  EXPECT_EQ(dialog.name, "NewSet");
  EXPECT_EQ(dialog.filters[0].first, "KVR Symbol Set Files (*.SET)");

  // kvrstrip ran once the set and its list were complete, on the set as it was made in the run's work
  // folder beside it.
  ASSERT_EQ(starts.starts().size(), 1u);
  EXPECT_TRUE(starts.starts()[0].wait);
  const int sizes[3] = {5, 15, 35};
  EXPECT_EQ(test::read_all(symvals_path()),
            encode_symvals(games + ".kvrbase-MyBoard-0/MyBoard.SET", sizes, 0, 3));
  EXPECT_FALSE(test::exists(games + ".kvrbase-MyBoard-0")) << "the work folder is gone";

  // The digital maps: the two stretched levels and the scan itself.
  const gdi::Bitmap z1 = test::read_bitmap(games + "MyBoard-Z1.BMP");
  const gdi::Bitmap z2 = test::read_bitmap(games + "MyBoard-Z2.BMP");
  const gdi::Bitmap z3 = test::read_bitmap(games + "MyBoard-Z3.BMP");
  EXPECT_EQ(z1.width(), 285);
  EXPECT_EQ(z1.height(), 214);
  EXPECT_EQ(z2.width(), 857);
  EXPECT_EQ(z2.height(), 642);
  EXPECT_EQ(test::read_all(games + "MyBoard-Z3.BMP"), test::read_all(source));
  // Nearest pixels: the stretched corner pixels are the scan's.
  EXPECT_EQ(z1.pixel(0, 0), z3.pixel(3, 3));
  EXPECT_EQ(z2.pixel(856, 641), z3.pixel(1998, 1498));

  EXPECT_EQ(test::read_all(temp_sim_path()), encode_temp_sim(58, 43, set));
  // The play program finds and loads them beside the set.
  kvrgame::DigitalMaps maps;
  kvrgame::load_digital_maps_into(set, maps);
  EXPECT_TRUE(maps.maps[0].same_pixels(z1));
  EXPECT_TRUE(maps.maps[1].same_pixels(z2));
  EXPECT_TRUE(maps.maps[2].same_pixels(z3));
  for (int row = 1; row <= 7; ++row) EXPECT_TRUE(form().status.row_done(row)) << row;
  EXPECT_EQ(script.boxes().back().icon, wfc::Icon::information);
  EXPECT_FALSE(form().created());
}

TEST_F(NewBoardRun, ScanAtTheLimitGivesThreeDigitalMapsInHexRows) {
  wfc::testing::Script script;
  choose(script, scan("limit.bmp", 2730, 1500));
  user->click("optb_hexrow");
  script.answer_file(games + "LIMIT.SET");
  script.answer_box(wfc::id_ok, success_caption);
  shell::testing::StartRecorder starts;
  starts.answer({true, 0});
  user->click("ok");
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  expect_set(games + "LIMIT.SET", 2, 1);
  EXPECT_EQ(test::read_all(games + "LIMIT.SET").size(), 245u);
  // Hex rows of 35: steps 35 and 27; the stretched levels keep the number of steps.
  EXPECT_EQ(test::read_bitmap(games + "LIMIT-Z1.BMP").width(), 390);
  EXPECT_EQ(test::read_bitmap(games + "LIMIT-Z2.BMP").width(), 1170);
  EXPECT_EQ(test::read_bitmap(games + "LIMIT-Z3.BMP").width(), 2730);
  EXPECT_EQ(map_cols, 79);
  EXPECT_EQ(map_rows, 56);
}

TEST_F(NewBoardRun, WholeScanAsOneBitmapIsRefusedBeforeAnythingIsWritten) {
  wfc::testing::Script script;
  choose(script, scan("whole.bmp", 6000, 4000));
  for (int k = 0; k < 4; ++k) script.answer_box(wfc::id_ok, "Bitmap Size Notice");
  user->click("ok");
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_NE(script.boxes()[0].text.find("for zoom 2 will be over 4.176 MB"), std::string::npos);
  EXPECT_EQ(games_files(), std::vector<std::string>{"whole.bmp"});
  EXPECT_FALSE(test::exists(symvals_path()));
  expect_no_hand_over();
}

TEST_F(NewBoardRun, BoardOverTheLocationLimitIsRefused) {
  // Hexes of 5 pixels at every zoom level: a 2000-pixel scan makes 401 × 401 hexes.
  user->spin("z2_size", -1).spin("z2_size", -1);
  for (int k = 0; k < 6; ++k) user->spin("z3_size", -1);
  EXPECT_EQ(user->text("z3_text"), "5");
  wfc::testing::Script script;
  choose(script, scan("dense.bmp", 2000, 2000));
  script.answer_box(wfc::id_ok, "Board Size Notice");
  user->click("ok");
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_NE(script.boxes().back().text.find("160801 locations"), std::string::npos);
  EXPECT_EQ(games_files(), std::vector<std::string>{"dense.bmp"});
  expect_no_hand_over();
}

TEST_F(NewBoardRun, CancelledSetNameWritesNothing) {
  wfc::testing::Script script;
  choose(script, scan("b.bmp", 400, 300));
  script.cancel_file();
  user->click("ok");
  EXPECT_TRUE(script.all_answers_used());
  EXPECT_EQ(games_files(), std::vector<std::string>{"b.bmp"});
  EXPECT_TRUE(script.opened_forms().size() == 1u);  // the wait window only: no status window
  expect_no_hand_over();
}

TEST_F(NewBoardRun, ExistingSetAskedBeforeItIsReplaced) {
  std::ofstream(games + "OLD.SET") << "old";
  wfc::testing::Script script;
  choose(script, scan("b.bmp", 400, 300));
  // Cancel reopens the dialog at the name refused, to be mended; then the user cancels the run.
  script.answer_file(games + "old.set");  // found whatever its letter case
  script.answer_box(wfc::id_cancel, "Symbol Set File Exists!");
  script.cancel_file();
  user->click("ok");
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  const auto& dialogs = script.file_dialogs();
  ASSERT_EQ(dialogs.size(), 3u);
  EXPECT_EQ(dialogs[2].name, "old.SET");
  EXPECT_EQ(dialogs[2].folder, games);
  EXPECT_EQ(test::read_all(games + "OLD.SET").size(), 3u);

  // OK replaces the file that is there.
  script.answer_file(games + "old.set");
  script.answer_box(wfc::id_ok, "Symbol Set File Exists!");
  script.answer_box(wfc::id_ok, success_caption);
  shell::testing::StartRecorder starts;
  starts.answer({true, 0});
  user->click("ok");
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  expect_set(games + "OLD.SET", 3, 0);
  EXPECT_FALSE(test::exists(games + "old.SET"));
}

// A path longer than the system takes is refused, and the dialog comes back at it to be shortened; the next
// run starts at "NewSet" again.
TEST_F(NewBoardRun, ASetPathTooLongComesBackToBeShortened) {
  const std::string long_name(300, 'x');
  wfc::testing::Script script;
  choose(script, scan("b.bmp", 400, 300));
  script.answer_file(games + long_name);
  script.answer_box(wfc::id_ok, "Symbol Set Name Too Long");
  script.cancel_file();
  user->click("ok");
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  ASSERT_EQ(script.file_dialogs().size(), 3u);
  EXPECT_EQ(script.file_dialogs()[2].folder, games);
  EXPECT_EQ(script.file_dialogs()[2].name, long_name + ".SET");
  EXPECT_EQ(games_files(), std::vector<std::string>{"b.bmp"});
  expect_no_hand_over();

  script.cancel_file();
  user->click("ok");
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_EQ(script.file_dialogs().back().name, "NewSet");
}

TEST_F(NewBoardRun, SetThatCannotBeWrittenStopsTheRun) {
  wfc::testing::Script script;
  choose(script, scan("b.bmp", 400, 300));
  script.answer_file(games + "no such folder/NEW.SET");
  script.answer_box(wfc::id_ok, "File Error",
                    "Could not create .SET file!  \n\rOperation aborted.\n\rThe folder does not "
                    "exist.\n\rAny symbol set of that name is as it was.");
  shell::testing::StartRecorder starts;
  starts.answer({true, 0});
  user->click("ok");
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_TRUE(starts.starts().empty());
  expect_no_hand_over();
}

TEST_F(NewBoardRun, MissingOrFailingStripBuilderEndsWithoutSuccess) {
  for (shell::StartResult answer : {shell::StartResult{false, -1}, shell::StartResult{true, 1}}) {
    wfc::testing::Script script;
    choose(script, scan("b.bmp", 400, 300));
    script.answer_file(games + "NEW.SET");
    script.answer_box(wfc::id_ok, "Program Error");
    shell::testing::StartRecorder starts;
    starts.answer(answer);
    user->click("ok");
    EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
    EXPECT_TRUE(form().status.row_done(1));
    for (int row = 2; row <= 7; ++row) EXPECT_FALSE(form().status.row_done(row)) << row;
    EXPECT_FALSE(form().status.created());
    EXPECT_FALSE(test::exists(games + "NEW-Z1.BMP"));
    expect_no_hand_over();
    std::filesystem::remove(games + "NEW.SET");
  }
}

// The set and its maps go in place as one: a map that cannot take its place leaves none of them there.
TEST_F(NewBoardRun, DigitalMapThatCannotBePutInPlaceLeavesNoSetAndSaysSo) {
  std::filesystem::create_directory(games + "NEW-Z2.BMP");
  wfc::testing::Script script;
  choose(script, scan("b.bmp", 400, 300));
  script.answer_file(games + "NEW.SET");
  script.answer_box(wfc::id_ok, "Symbol Set Not Written");
  shell::testing::StartRecorder starts;
  starts.answer({true, 0});
  user->click("ok");
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_NE(script.boxes().back().text.find("NEW-Z2.BMP"), std::string::npos) << script.boxes().back().text;
  EXPECT_FALSE(test::exists(games + "NEW.SET"));
  EXPECT_FALSE(test::exists(games + "NEW-Z1.BMP"));
  EXPECT_FALSE(test::exists(games + "NEW-Z3.BMP"));
  for (int row = 5; row <= 7; ++row) EXPECT_TRUE(form().status.row_done(row)) << row;
  expect_no_hand_over();
}

// A digital map that cannot be written (a disk that fills up once the strips are made) is named as the user
// knows it, beside the set, not by the run's work folder; the box says why and that the set of that name is
// as it was.
TEST_F(NewBoardRun, ADigitalMapThatCannotBeWrittenIsNamedAsItWasToStand) {
  wfc::testing::Script script;
  choose(script, scan("b.bmp", 400, 300));
  script.answer_file(games + "NEW.SET");
  script.answer_box(wfc::id_ok, "File Error",
                    "The digital map NEW-Z1.BMP could not be written.\n\rThe disk is full.\n\rThe symbol set "
                    "NEW.SET and its files are as they were before this run.");
  shell::testing::StartRecorder starts;
  starts.stand_in("kvrstrip", [] {
    wfc::fail_writes_for_tests(ENOSPC);
    return 0;
  });
  user->click("ok");
  wfc::fail_writes_for_tests(0);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_EQ(games_files(), std::vector<std::string>{"b.bmp"});
  expect_no_hand_over();
}

TEST_F(NewBoardRun, HandOverThatCannotBeWrittenEndsWithoutSuccess) {
  std::filesystem::create_directory(temp_sim_path());
  wfc::testing::Script script;
  choose(script, scan("b.bmp", 400, 300));
  script.answer_file(games + "NEW.SET");
  script.answer_box(
      wfc::id_ok, "File Error",
      "Could not create file: TEMP_SIM.FIL!  \n\rOperation aborted.\n\rA folder has that name.");
  shell::testing::StartRecorder starts;
  starts.answer({true, 0});
  user->click("ok");
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  for (int row = 1; row <= 7; ++row) EXPECT_TRUE(form().status.row_done(row)) << row;
  EXPECT_TRUE(form().created());
}

TEST_F(NewBoardRun, ANewUserTakesTheDefaultsForOneScan) {
  // Change, the scan, Continue, and the name the dialog offers.
  wfc::testing::Script script;
  choose(script, scan("My Map.bmp", 1200, 900));
  script.answer_file(games + "NewSet");
  script.answer_box(wfc::id_ok, success_caption);
  shell::testing::StartRecorder starts;
  starts.answer({true, 0});
  user->click("ok");
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  expect_set(games + "NewSet.SET", 3, 0);
  for (int z = 1; z <= 3; ++z) EXPECT_TRUE(test::exists(games + "NewSet-Z" + std::to_string(z) + ".BMP"));
  EXPECT_EQ(test::read_all(temp_sim_path()), encode_temp_sim(35, 26, games + "NewSet.SET"));
}

// The strip builder run for real from beside kvrbase: the set's nine strips appear with its sizes, and the
// run ends with the success box.
TEST_F(NewBoardRun, TheRealStripBuilderDrawsTheStripsOfTheNewSet) {
  std::filesystem::copy_file(KVRSTRIP_PATH, test::program_folder() + "kvrstrip",
                             std::filesystem::copy_options::overwrite_existing);
  wfc::testing::Script script;
  choose(script, scan("real.bmp", 600, 450));
  script.answer_file(games + "Real");
  script.answer_box(wfc::id_ok, success_caption);
  shell::testing::StartRecorder starts(true);
  user->click("ok");
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  ASSERT_EQ(starts.starts().size(), 1u);
  for (char kind : {'t', 'u', 'm'})
    for (int z = 1; z <= 3; ++z) {
      const gdi::Bitmap b = test::read_bitmap(games + "Real-" + kind + std::to_string(z) + ".bmp");
      const int side = kind == 'u' ? 1 : hex_sizes[z - 1];
      EXPECT_EQ(b.width(), side) << kind << z;
      EXPECT_EQ(b.height(), side) << kind << z;
      EXPECT_EQ(b.bits(), kind == 'm' ? 1 : 24) << kind << z;
    }
  EXPECT_TRUE(test::exists(temp_sim_path()));
}

}  // namespace
}  // namespace kvrbase
