// The scans are picked as files to open, with an Open button, and the map sheets' output folder with a
// folder dialog: each picker is left as a picture beside the manual's worked board size for hexes, whose
// figures are the ones the window computes.
#include "tests/support/build_paths.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "basemaps/base_state.h"
#include "basemaps/board_geometry.h"
#include "basemaps/new_board_run.h"
#include "platform/shell/help.h"
#include "tests/basemaps/base_fixture.h"

namespace kvrbase {
namespace {

class ScanPickers : public test::BaseWindowTest {};

TEST_F(ScanPickers, ScansOpenWithOpenAndTheirFolderIsChosenAsAFolder) {
  const std::string single = scan("board.bmp", 600, 400);
  const std::string a = scan("A.bmp", 600, 400);
  const std::string out = games + "out/";
  std::filesystem::create_directories(out);
  wfc::testing::Script script;
  shell::testing::StartRecorder starts;
  starts.answer({true, 0});

  // The single bitmap, through Change.
  script.picture_next_file_dialog(test::shot_path("kvrbase_picker_board_bitmap.png"));
  choose(script, single);
  // The map sheets, in hexes laid out as Hex Column: the sheet's picker, the window, the output folder.
  user->click("checkbox_1");
  user->click("optb_hexcol");
  script.picture_next_file_dialog(test::shot_path("kvrbase_picker_mapsheet.png"));
  script.answer_file(a);
  script.picture_next_file_dialog(test::shot_path("kvrbase_picker_output_folder.png"));
  script.answer_file(out).answer_file(out + "HEXES.SET");
  script.answer_box(wfc::id_ok, success_caption);
  std::string steps;
  script.on_open("ID_mapsheets", [&steps](wfc::testing::Form& f) {
    steps = f.text("label_5");
    f.click("cb_1");
  });
  user->click("ok");
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();

  const auto& dialogs = script.file_dialogs();
  ASSERT_EQ(dialogs.size(), 4u);
  struct Picker {
    const char* title;
    bool folder;
    const char* accept;
  };
  const Picker pickers[] = {{"Select Bitmap for Board/Map", false, "&Open"},
                            {"Select Bitmap File For Mapsheet", false, "&Open"},
                            {"Select Folder/Directory for Generated Mapsheets ", true, "&Choose"}};
  for (std::size_t i = 0; i < std::size(pickers); ++i) {
    SCOPED_TRACE(pickers[i].title);
    EXPECT_EQ(dialogs[i].title, pickers[i].title);
    EXPECT_FALSE(dialogs[i].save);
    EXPECT_EQ(dialogs[i].folder_dialog, pickers[i].folder);
    EXPECT_EQ(dialogs[i].accept_text, pickers[i].accept);
    EXPECT_TRUE(test::exists(dialogs[i].picture)) << dialogs[i].picture;
  }
  // The folder chosen is where the sheets went, and where the set's name is asked.
  EXPECT_TRUE(dialogs[3].save);
  EXPECT_EQ(dialogs[3].folder, out);
  EXPECT_TRUE(test::exists(out + "A-L1.BMP"));
  EXPECT_EQ(steps, "Actual Hex/Grid Dimensions (in pixels) :    X = 28    Y = 34 ");
}

// Each scan picker opens in the folder of the scan picked last in the run, where the next sheet most likely
// lies; before the first, in the games folder of the default folders. A cancelled pick changes nothing.
TEST_F(ScanPickers, EachPickerOpensWhereTheLastScanWasPicked) {
  std::filesystem::create_directories(games + "north/");
  std::filesystem::create_directories(games + "south/");
  const std::string single = scan("north/board.bmp", 600, 400);
  const std::string sheet = scan("south/A.bmp", 600, 400);
  wfc::testing::Script script;
  choose(script, single);
  user->click("checkbox_1");
  // The map sheets' window asks for its first sheet as it opens; Add Mapsheet asks again, cancelled here.
  script.answer_file(sheet);
  script.cancel_file();
  script.on_open("ID_mapsheets", [](wfc::testing::Form& f) {
    f.click("cb_3");
    f.click("cb_2");
  });
  user->click("ok");
  choose(script, single);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();

  const auto& dialogs = script.file_dialogs();
  const struct {
    const char* picker;
    std::string folder;
  } expected[] = {{"Change, the first pick", games},
                  {"the first sheet", games + "north/"},
                  {"Add Mapsheet", games + "south/"},
                  {"Change after a cancelled pick", games + "south/"}};
  ASSERT_EQ(dialogs.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(expected[i].picker);
    EXPECT_EQ(dialogs[i].folder, expected[i].folder);
  }
}

// The manual works the board size out for hexes as it does for squares; its figures are the window's.
TEST(ScanHelp, TheBoardSizeIsWorkedForHexesAsTheWindowComputesIt) {
  const std::filesystem::path page = std::filesystem::path(KVR_HELP_DIR) / "KVR2MAN.html";
  std::filesystem::copy_file(page, test::program_folder() + "KVR2MAN.html",
                             std::filesystem::copy_options::overwrite_existing);
  std::ifstream in(page, std::ios::binary);
  std::string manual((std::istreambuf_iterator<char>(in)), {});
  for (char& c : manual)
    if (c == '\n' || c == '\r') c = ' ';
  // Six sheets of 2,000 x 2,000 pixels, three across and two down, at zoom 3 with hexes of 35 pixels.
  hex_sizes[0] = 5;
  hex_sizes[1] = 15;
  hex_sizes[2] = 35;
  struct Layout {
    const char* name;
    int column_flag, row_flag;
  };
  for (const Layout& l : {Layout{"square", 0, 0}, Layout{"Hex Column", 1, 0}, Layout{"Hex Row", 0, 1}}) {
    SCOPED_TRACE(l.name);
    compute_board_geometry(6000, 4000, 2, l.column_flag, l.row_flag);
    EXPECT_NE(manual.find("a Width of " + std::to_string(map_cols)), std::string::npos) << map_cols;
    EXPECT_NE(manual.find("a Height of " + std::to_string(map_rows)), std::string::npos) << map_rows;
    EXPECT_NE(manual.find("X of " + std::to_string(hex_x_step[2])), std::string::npos) << hex_x_step[2];
    EXPECT_NE(manual.find("Y of " + std::to_string(hex_y_step[2])), std::string::npos) << hex_y_step[2];
  }
  ASSERT_TRUE(shell::open_help("KVR2MAN.HLP", shell::HelpCommand::contents, "scansize"));
  EXPECT_EQ(shell::help_anchor_shown(), "scansize");
  EXPECT_TRUE(shell::help_window_screenshot(test::shot_path("help_manual_kvrbase_board_size.png")));
  shell::close_help();
}

}  // namespace
}  // namespace kvrbase
