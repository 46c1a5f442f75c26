/*
 * Tests the map-sheet run started by OK while the map-sheet option is ticked. In the
 * "ID_mapsheets" window sheets are picked and placed, and each is written at the three zoom levels
 * into a chosen output folder. Then the set is named, mapsheet_list and "temp_sim.fil" are filled
 * and the strip builder is started. The Script answers file dialogs and boxes in the order the
 * program asks for them, and its on_open handler drives the sheet window as the user. Further
 * tests cover cancelling, refused sheets, positions and board sizes, the sheet limit, deleting
 * sheets, a scan cut into six sheets, the replace question with its rollback, names that clash and
 * kvrbase started by another program.
 */
#include "basemaps/mapsheets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <map>

#include "basemaps/hand_over.h"
#include "basemaps/new_board_run.h"
#include "tests/basemaps/base_fixture.h"

namespace kvrbase {
namespace {

// The driver hands back the control untyped; "grid" must be a wfc::Grid for the cast to hold.
wfc::Grid& grid_of(wfc::testing::Form& f) {
  return *static_cast<wfc::Grid*>(f.control("grid"));
}

std::vector<std::string> files_in_folder(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class MapSheets : public test::BaseWindowTest {
 protected:
  void SetUp() override {
    test::BaseWindowTest::SetUp();
    out = games + "out/";
    std::filesystem::create_directories(out);
  }
  std::string out;
};

TEST_F(MapSheets, TwoSheetsAreWrittenAtEveryZoomLevelAndHandedOver) {
  const std::string a = scan("A.bmp", 1000, 1000), b = scan("B.bmp", 1000, 1000);
  wfc::testing::Script script;
  shell::testing::StartRecorder starts;
  starts.answer({true, 0});
  // The sheets are picked as files to open, their output folder as a folder.
  script.answer_file(a).answer_file(b).answer_file(out).answer_file(out + "SHEETS.SET");
  script.answer_box(wfc::id_ok, success_caption);
  script.on_open("ID_mapsheets", [&](wfc::testing::Form& f) {
    EXPECT_EQ(f.caption(), "Set Up Base Mapsheets Using Bitmap Files");
    EXPECT_EQ(f.text("label_3"), "3");
    // Square cells of 35 at zoom 3, the window's start values.
    EXPECT_EQ(f.text("label_5"), "Actual Hex/Grid Dimensions (in pixels) :    X = 35    Y = 35 ");
    EXPECT_EQ(f.text("textb_2"), "1");  // no single bitmap: the user sets the size here
    f.click("cb_3");
    ASSERT_EQ(grid_of(f).rows(), 2);
    EXPECT_EQ(grid_of(f).cell(1, 2).bytes(), b + "  (1000, 1000)");
    EXPECT_EQ(grid_of(f).cell(1, 0).bytes(), "0");
    // Sets the second sheet's x on zoom 3 to 1000, beside the first sheet, which stays at 0.
    grid_of(f).set_cell(1, 0, "1000");
    f.type("textb_2", "60").type("textb_3", "29");
    EXPECT_TRUE(f.screenshot(test::shot_path("kvrbase_mapsheets.png")));
    f.click("cb_1");
  });
  user->click("ok");
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();

  const auto& dialogs = script.file_dialogs();
  ASSERT_EQ(dialogs.size(), 4u);
  EXPECT_EQ(dialogs[0].title, "Select Bitmap File For Mapsheet");
  EXPECT_EQ(dialogs[0].folder, games);
  EXPECT_EQ(dialogs[0].filters[0].first, "Windows Bitmap Files (*.BMP)");
  for (int i : {0, 1}) {
    EXPECT_FALSE(dialogs[static_cast<std::size_t>(i)].save);
    EXPECT_FALSE(dialogs[static_cast<std::size_t>(i)].folder_dialog);
  }
  EXPECT_EQ(dialogs[2].title, "Select Folder/Directory for Generated Mapsheets ");
  EXPECT_TRUE(dialogs[2].folder_dialog);
  EXPECT_FALSE(dialogs[2].save);
  EXPECT_EQ(dialogs[2].folder, games);
  EXPECT_EQ(dialogs[3].folder, out);  // the set goes where the sheets went

  for (const char* sheet : {"A", "B"}) {
    const std::string base = out + sheet;
    // Lower levels scale each sheet by size over 35: 1000 * 5 / 35 = 142.8 truncates to 142, and
    // 1000 * 15 / 35 = 428.5 truncates to 428; level 3 is a byte-for-byte copy of the scan.
    EXPECT_EQ(test::read_bitmap(base + "-L1.BMP").width(), 142);
    EXPECT_EQ(test::read_bitmap(base + "-L2.BMP").width(), 428);
    EXPECT_EQ(test::read_all(base + "-L3.BMP"), test::read_all(games + sheet + ".bmp"));
  }
  ASSERT_TRUE(mapsheet_list);
  ASSERT_EQ(mapsheet_list->size(), 2u);
  const bmp_mapsheet_struct& second = (*mapsheet_list)[1];
  // Positions scale the same way: 1000 on zoom 3 is 142 on zoom 1 and 428 on zoom 2.
  EXPECT_EQ(second.x[0], 142.f);
  EXPECT_EQ(second.x[1], 428.f);
  EXPECT_EQ(second.x[2], 1000.f);
  EXPECT_EQ(map_cols, 60);
  EXPECT_EQ(map_rows, 29);
  // The hand-over names the set and lists the sheets in the order they were added.
  EXPECT_EQ(test::read_all(temp_sim_path()), encode_temp_sim(60, 29, out + "SHEETS.SET", &*mapsheet_list));
  // Rows 1 to 4 ticked; the digital-map rows stay unticked with the first of them current.
  for (int row = 1; row <= 4; ++row) EXPECT_TRUE(form().status.row_done(row));
  for (int row = 5; row <= 7; ++row) EXPECT_FALSE(form().status.row_done(row));
  EXPECT_EQ(form().status.current_row(), 5);
  EXPECT_FALSE(test::exists(out + "SHEETS-Z1.BMP"));
  // A finished run closes the main window.
  EXPECT_FALSE(form().created());
}

TEST_F(MapSheets, NoSheetChosenEndsTheRunWithNothingWritten) {
  wfc::testing::Script script;
  // Cancelling the dialog for the first sheet leaves mapsheet_list unset, writes nothing and keeps
  // the main window open.
  script.cancel_file();
  user->click("ok");
  EXPECT_FALSE(mapsheet_list);
  EXPECT_EQ(script.file_dialogs().size(), 1u);
  EXPECT_TRUE(form().created());
  EXPECT_TRUE(std::filesystem::is_empty(out));
  EXPECT_FALSE(test::exists(temp_sim_path()));
}

TEST_F(MapSheets, ClosingTheWindowCountsAsCancel) {
  const std::string a = scan("A.bmp", 500, 500);
  wfc::testing::Script script;
  script.answer_file(a);
  // Closing the sheet window works as Cancel: the sheets chosen stay in mapsheet_list, and no set
  // name is asked for.
  script.on_open("ID_mapsheets", [](wfc::testing::Form& f) { f.close(); });
  user->click("ok");
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_TRUE(form().created());
  EXPECT_EQ(script.file_dialogs().size(), 1u);  // no set name asked
  ASSERT_TRUE(mapsheet_list);
  EXPECT_EQ(mapsheet_list->size(), 1u);  // the sheets stay for the next Continue
  EXPECT_FALSE(test::exists(temp_sim_path()));
}

TEST_F(MapSheets, SheetsAndPositionsThatCannotBeHandedOverAreRefused) {
  const std::string a = scan("A.bmp", 500, 500);
  std::ofstream(games + "not a bitmap.bmp") << "text";
  const std::string long_dir = games + std::string(100, 'd') + "/";
  std::filesystem::create_directories(long_dir);
  const std::string long_name = long_dir + std::string(96, 'e') + ".bmp";  // 200 bytes and more
  ASSERT_GE(long_name.size(), 200u);
  ASSERT_TRUE(kvr_test::write_scanned_map(long_name, 20, 20));
  wfc::testing::Script script;
  script.answer_file(a).answer_file(games + "not a bitmap.bmp").answer_file(long_name);
  script.answer_box(wfc::id_ok, "File Error");
  script.answer_box(wfc::id_ok, "Mapsheet Name Too Long");
  script.answer_box(wfc::id_ok, "Mapsheet Position");
  script.answer_box(wfc::id_ok, "Board Size Notice");
  script.on_open("ID_mapsheets", [](wfc::testing::Form& f) {
    // The two adds fail, the text file with "File Error" and the path of 200 bytes or more with
    // "Mapsheet Name Too Long", so only A remains.
    f.click("cb_3").click("cb_3");
    EXPECT_EQ(grid_of(f).rows(), 1);
    // A negative position is refused with "Mapsheet Position", and Continue leaves the window
    // open.
    grid_of(f).set_cell(0, 1, "-5");
    f.click("cb_1");
    EXPECT_TRUE(f.is_open());
    grid_of(f).set_cell(0, 1, "12abc");  // the digits count
    // 300 x 300 is 90,000 locations, over the 63,000 a board may hold, so Continue gives "Board
    // Size Notice".
    f.type("textb_2", "300").type("textb_3", "300");
    f.click("cb_1");
    EXPECT_TRUE(f.is_open());
    // Closing after the refusals writes nothing: the output folder stays empty and no level 1
    // sheet is written beside A.
    f.click("cb_2");
  });
  user->click("ok");
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_EQ(mapsheet_list->size(), 1u);
  EXPECT_TRUE(std::filesystem::is_empty(out));
  EXPECT_FALSE(test::exists(games + "A-L1.BMP"));
}

TEST_F(MapSheets, A256thSheetIsRefusedBeforeItsDialog) {
  // With the list already full, the window asks for no first sheet as it opens, and Add is refused
  // with "Mapsheet Limit" before any file dialog.
  mapsheet_list.emplace(max_sheets);
  for (std::size_t i = 0; i < max_sheets; ++i)
    (*mapsheet_list)[i].name = "sheet" + std::to_string(i) + ".bmp";
  wfc::testing::Script script;
  script.answer_box(wfc::id_ok, "Mapsheet Limit");
  script.on_open("ID_mapsheets", [](wfc::testing::Form& f) {
    EXPECT_EQ(grid_of(f).rows(), 255);
    f.click("cb_3");
    f.click("cb_2");
  });
  user->click("ok");
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_TRUE(script.file_dialogs().empty());
  EXPECT_EQ(mapsheet_list->size(), max_sheets);
}

TEST_F(MapSheets, DeletingTheOnlySheetHandsOverABoardWithoutSheets) {
  const std::string a = scan("A.bmp", 500, 500);
  wfc::testing::Script script;
  shell::testing::StartRecorder starts;
  starts.answer({true, 0});
  script.answer_file(a).answer_file(games + "PLAIN.SET");
  // The first deletion is answered Cancel and keeps the sheet; the second is confirmed and removes
  // it.
  script.answer_box(wfc::id_cancel, "Please confirm Deletion", "Are you sure you want to delete: " + a);
  script.answer_box(wfc::id_ok, "Please confirm Deletion");
  script.answer_box(wfc::id_ok, success_caption);
  script.on_open("ID_mapsheets", [](wfc::testing::Form& f) {
    // Selects the sheet's row (row 0, column 2) for Delete (cb_4).
    f.grid_click("grid", 0, 2);
    f.click("cb_4");
    EXPECT_EQ(grid_of(f).rows(), 1);
    f.click("cb_4");
    EXPECT_EQ(grid_of(f).rows(), 0);
    f.type("textb_2", "10").type("textb_3", "8");
    f.click("cb_1");
  });
  user->click("ok");
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  ASSERT_TRUE(mapsheet_list);
  EXPECT_TRUE(mapsheet_list->empty());
  // A list emptied by deletion hands over the same bytes as a run with no sheets.
  EXPECT_EQ(test::read_all(temp_sim_path()), encode_temp_sim(10, 8, games + "PLAIN.SET"));
}

TEST_F(MapSheets, SixSheetsCutFromOneScannedMap) {
  // The 6000 x 4000 scan cut into 2000-pixel sheets gives three across and two down, in row order,
  // so sheet k lies in row k / 3 + 1 and column k % 3 + 1.
  const auto sheets = kvr_test::write_scanned_map_sheets(games, 6000, 4000, 2000);
  ASSERT_EQ(sheets.size(), 6u);
  wfc::testing::Script script;
  shell::testing::StartRecorder starts;
  starts.answer({true, 0});
  for (const auto& s : sheets) script.answer_file(s.path);
  // The output folder is picked through a name inside it.
  script.answer_file(out + "SCAN-R1C1-L1.BMP").answer_file(out + "SIX.SET");
  script.answer_box(wfc::id_ok, success_caption);
  script.on_open("ID_mapsheets", [&](wfc::testing::Form& f) {
    // Five adds plus the sheet asked for on opening make six.
    for (int k = 1; k < 6; ++k) f.click("cb_3");
    for (int k = 0; k < 6; ++k) {
      grid_of(f).set_cell(k, 0, wfc::WString(std::to_string(sheets[k].left)));
      grid_of(f).set_cell(k, 1, wfc::WString(std::to_string(sheets[k].top)));
    }
    // The board board_geometry derives for 6000 x 4000 in cells of 35: 6000 / 35 = 171 plus one,
    // and 4000 / 35 = 114 plus one.
    f.type("textb_2", "172").type("textb_3", "115");
    f.click("cb_1");
  });
  user->click("ok");
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  ASSERT_EQ(mapsheet_list->size(), 6u);
  for (int k = 0; k < 6; ++k) {
    const bmp_mapsheet_struct& s = (*mapsheet_list)[k];
    EXPECT_EQ(s.x[2], static_cast<float>(sheets[k].left));
    EXPECT_EQ(s.y[2], static_cast<float>(sheets[k].top));
    // Lower zooms place each sheet at its index across or down times the scaled sheet size: the
    // third column, at 4000, is 2 * 285 = 570 on zoom 1.
    EXPECT_EQ(static_cast<int>(s.x[0]), 285 * (sheets[k].left / 2000));
    EXPECT_EQ(static_cast<int>(s.x[1]), 857 * (sheets[k].left / 2000));
    EXPECT_EQ(static_cast<int>(s.y[1]), 857 * (sheets[k].top / 2000));
    const std::string base = out + "SCAN-R" + std::to_string(k / 3 + 1) + "C" + std::to_string(k % 3 + 1);
    EXPECT_EQ(test::read_bitmap(base + "-L1.BMP").width(), 285);
    EXPECT_EQ(test::read_bitmap(base + "-L2.BMP").height(), 857);
  }
  const std::vector<std::uint8_t> handed = test::read_all(temp_sim_path());
  EXPECT_EQ(handed, encode_temp_sim(172, 115, out + "SIX.SET", &*mapsheet_list));
  // The last sheet (row 2, column 3) lies at (4000, 2000) on zoom 3 and (570, 285) on zoom 1.
  const std::vector<std::uint8_t> last_entry = {0, 2, 170, 0, 1, 85, 0, 8, 114, 0, 4, 57, 0, 20, 0, 0, 10, 0};
  // The last sheet's 18 position bytes end 19 bytes before the final 254, the closing entry's zero
  // name and 18 zeros lying between; its zoom 2 x of 0, 8, 114 is 8 * 200 + 114 = 1714 = 2 * 857.
  const std::size_t end_of_last = handed.size() - 1 - 19;
  EXPECT_EQ(std::vector<std::uint8_t>(handed.begin() + static_cast<long>(end_of_last - 18),
                                      handed.begin() + static_cast<long>(end_of_last)),
            last_entry);
}

}  // namespace
}  // namespace kvrbase

namespace kvrbase {
namespace {

// The sheets' final names are checked before anything is written; an existing sheet is asked about in one
// question, and the sheets go in place together, so No or a failure part way leaves every file as it was and
// the window open for another folder.
struct ReplaceRow {
  // Used as the name of the row's generated test.
  const char* name;
  bool sheets_there;  // "A-L1.BMP" and, in other letters, "a-l2.bmp" in the output folder
  int answer;         // to the question; 0 when none is to come
  int rename_fault;   // the n-th sheet of the group fails as it is put in place
  int write_fault;    // every sheet fails as it is made (a system error)
};

// TearDown clears both fault hooks, so a row's faults never reach the tests run after it.
class MapSheetsAskBeforeTheyReplace : public MapSheets, public ::testing::WithParamInterface<ReplaceRow> {
 protected:
  void TearDown() override {
    wfc::fail_group_rename_for_tests(0);
    wfc::fail_writes_for_tests(0);
    MapSheets::TearDown();
  }
  // Maps each name to its bytes and a folder to "/", so comparing two maps shows any file that was
  // added, removed or changed, and any leftover folder.
  static std::map<std::string, std::vector<std::uint8_t>> files_in(const std::string& folder) {
    std::map<std::string, std::vector<std::uint8_t>> all;
    for (const auto& e : std::filesystem::directory_iterator(folder))
      all[e.path().filename().string()] =
          e.is_regular_file() ? test::read_all(e.path().string()) : std::vector<std::uint8_t>{'/'};
    return all;
  }
};

TEST_P(MapSheetsAskBeforeTheyReplace, ThroughContinue) {
  const ReplaceRow& row = GetParam();
  const std::string a = scan("A.bmp", 1000, 1000);
  if (row.sheets_there) {
    std::ofstream(out + "A-L1.BMP", std::ios::binary) << "old sheet 1";
    std::ofstream(out + "a-l2.bmp", std::ios::binary) << "old sheet 2";
  }
  const auto before = files_in(out);
  // Only a Yes, or no question at all, with no fault, puts the sheets in out on the first
  // Continue.
  const bool replaced = row.answer != wfc::id_no && !row.rename_fault && !row.write_fault;
  const std::string other = games + "other/";
  std::filesystem::create_directories(other);

  wfc::testing::Script script;
  shell::testing::StartRecorder starts;
  starts.answer({true, 0});
  // The second answer picks the output folder through a name inside out.
  script.answer_file(a).answer_file(out + "A-L1.BMP");
  // The replace question appears under the folder dialog's caption.
  if (row.answer) script.answer_box(row.answer, "Select Folder/Directory for Generated Mapsheets ");
  if (row.rename_fault || row.write_fault) script.answer_box(wfc::id_ok, "Mapsheets Not Written");
  // When the first Continue writes nothing, the second is answered with another folder.
  if (!replaced) script.answer_file(other + "A-L1.BMP");  // Continue again, into another folder
  script.answer_file(out + "BOARD.SET").answer_box(wfc::id_ok, success_caption);
  wfc::fail_group_rename_for_tests(row.rename_fault);
  wfc::fail_writes_for_tests(row.write_fault);
  script.on_open("ID_mapsheets", [&](wfc::testing::Form& f) {
    f.type("textb_2", "60").type("textb_3", "29");
    f.click("cb_1");
    // Rows that replace are done after one Continue; the others check that out is untouched, then
    // Continue again.
    if (replaced) return;
    EXPECT_TRUE(f.is_open());
    EXPECT_EQ(files_in(out), before) << "every file in the folder as it was, byte for byte";
    // Clears the write fault so that the second Continue, into the other folder, can write its
    // sheets.
    wfc::fail_writes_for_tests(0);
    f.click("cb_1");
  });
  user->click("ok");
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();

  std::vector<std::string> asked;
  for (const wfc::BoxRecord& box : script.boxes())
    if (box.caption == "Select Folder/Directory for Generated Mapsheets ") asked.push_back(box.text);
  if (row.answer) {
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(
        asked[0],
        "These files already exist:\n\r    A-L1.BMP\n\r    a-l2.bmp\n\rDo you want to replace them?\n\rNo "
        "writes no map sheet; Continue lets you choose the folder again.");
  } else {
    EXPECT_TRUE(asked.empty());
  }
  if (row.rename_fault || row.write_fault) {
    // The fault notice follows the replace question, so it sits at index asked.size().
    const wfc::BoxRecord& told = script.boxes()[asked.size()];
    EXPECT_EQ(told.caption, "Mapsheets Not Written");
    const char* file = row.rename_fault ? "a-l2.bmp" : "A-L1.BMP";
    EXPECT_NE(told.text.find(std::string("The map sheet ") + file + " could not be written."),
              std::string::npos)
        << told.text;
    EXPECT_NE(told.text.find("The disk is full."), std::string::npos) << told.text;
    EXPECT_NE(told.text.find("every file there is as it was"), std::string::npos) << told.text;
  }

  const std::string folder = replaced ? out : other;
  if (!replaced) {
    // out keeps the old sheets and gains only the set file.
    EXPECT_EQ(files_in(out).size(), before.size() + 1) << "the old sheets, and the set";
    for (const auto& [name, bytes] : before) EXPECT_EQ(test::read_all(out + name), bytes) << name;
  }
  // A sheet written over an existing file keeps that file's letters, so no second file differing
  // only in case appears.
  const std::string second = row.sheets_there && replaced ? "a-l2.bmp" : "A-L2.BMP";
  EXPECT_EQ(test::read_bitmap(folder + "A-L1.BMP").width(), 142);
  EXPECT_EQ(test::read_bitmap(folder + second).width(), 428);
  EXPECT_EQ(test::read_all(folder + "A-L3.BMP"), test::read_all(a));
  std::vector<std::string> names;
  for (const auto& [name, bytes] : files_in(folder)) names.push_back(name);
  std::vector<std::string> expected{"A-L1.BMP", "A-L3.BMP", second};
  if (replaced) expected.push_back("BOARD.SET");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected) << "no sheet beside its old one in other letters, no work folder";
  ASSERT_TRUE(mapsheet_list);
  // Every row hands over the set named in out, with the sheet list as it ended.
  EXPECT_EQ(test::read_all(temp_sim_path()), encode_temp_sim(60, 29, out + "BOARD.SET", &*mapsheet_list));
  EXPECT_FALSE(form().created());
}

// The ENOSPC row makes every sheet write fail with a disk-full error.
INSTANTIATE_TEST_SUITE_P(Rows, MapSheetsAskBeforeTheyReplace,
                         ::testing::Values(ReplaceRow{"NoFileThere", false, 0, 0, 0},
                                           ReplaceRow{"AnsweredNo", true, wfc::id_no, 0, 0},
                                           ReplaceRow{"AnsweredYes", true, wfc::id_yes, 0, 0},
                                           ReplaceRow{"RenameFailsPartWay", true, wfc::id_yes, 2, 0},
                                           ReplaceRow{"DiskFullWhileMade", true, wfc::id_yes, 0, ENOSPC}),
                         [](const ::testing::TestParamInfo<ReplaceRow>& info) {
                           return std::string(info.param.name);
                         });

// The map-sheet window: a second sheet added, Continue refused (the window stays open), then closed.
void add_sheet_then_continue_refused(wfc::testing::Script& script) {
  script.on_open("ID_mapsheets", [](wfc::testing::Form& f) {
    // Adds the second sheet, the first having been asked for as the window opened; Continue is
    // then refused and Cancel (cb_2) closes the window.
    f.click("cb_3");
    f.click("cb_1");
    EXPECT_TRUE(f.is_open());
    f.click("cb_2");
  });
}

// A sheet's own bitmap in the output folder under a name a sheet is written as: refused by name, nothing
// written, the window open.
TEST_F(MapSheets, NoSheetIsWrittenOverTheBitmapOfASheet) {
  const std::string a = scan("A.bmp", 200, 200);
  ASSERT_TRUE(kvr_test::write_scanned_map(out + "A-L1.BMP", 200, 200));
  const auto before = test::read_all(out + "A-L1.BMP");
  wfc::testing::Script script;
  // The second sheet is out/A-L1.BMP itself, and out is chosen as the output folder, where sheet
  // A's level 1 would overwrite it.
  script.answer_file(a).answer_file(out + "A-L1.BMP").answer_file(out + "A-L1.BMP");
  script.answer_box(wfc::id_ok, "File In Use",
                    "A-L1.BMP is a bitmap the map sheets are made from and cannot be replaced.  \n\rPlease "
                    "choose another folder.");
  add_sheet_then_continue_refused(script);
  user->click("ok");
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_EQ(test::read_all(out + "A-L1.BMP"), before);
  EXPECT_FALSE(test::exists(out + "A-L2.BMP"));
  // The second sheet's own level 1 name, A-L1-L1.BMP, is not written either.
  EXPECT_FALSE(test::exists(out + "A-L1-L1.BMP"));
}

// Two sheets of one file name from two folders would be written under the same names, one sheet lost.
TEST_F(MapSheets, TwoSheetsOfOneNameAreRefused) {
  const std::string a = scan("B.BMP", 200, 200);
  ASSERT_TRUE(kvr_test::write_scanned_map(out + "b.bmp", 200, 200));
  wfc::testing::Script script;
  // B.BMP and b.bmp differ only in letter case, so their sheets would share names such as
  // B-L1.BMP; Continue is refused with "Mapsheet Names Clash".
  script.answer_file(a).answer_file(out + "b.bmp").answer_file(out + "B-L1.BMP");
  script.answer_box(wfc::id_ok, "Mapsheet Names Clash");
  add_sheet_then_continue_refused(script);
  user->click("ok");
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  // Nothing is written: out holds only the second sheet's own bitmap.
  EXPECT_EQ(files_in_folder(out), std::vector<std::string>{"b.bmp"});
}

TEST(KvrbaseStartedByAnotherProgram, RunsInPlaceAndLeavesTheHandOverFile) {
  // What the board editor's "Use Scanned Map" does: start kvrbase, wait, read "temp_sim.fil". Here the
  // program runs in this process as a stand-in, its windows driven by form drivers.
  const std::string games = test::program_folder() + "games/";
  test::write_dirs_list(games);
  const std::string a = games + "A.bmp";
  ASSERT_TRUE(kvr_test::write_scanned_map(a, 700, 700));
  wfc::testing::Script script;
  // The sheets go into the games folder itself.
  script.answer_file(a).answer_file(games + "A-L1.BMP").answer_file(games + "BOARD.SET");
  script.answer_box(wfc::id_ok, success_caption);
  script.on_open("ID_mapsheets", [](wfc::testing::Form& f) {
    f.type("textb_2", "21").type("textb_3", "20");
    f.click("cb_1");
  });
  shell::testing::StartRecorder starts;
  starts.answer({true, 0});  // kvrstrip
  // The function given for "kvrbase" opens the main window, clicks OK and returns 0 only if the
  // run closed the window.
  starts.stand_in("kvrbase", [] {
    if (!create_main_window()) return -1;
    wfc::testing::Form(*main_window).click("ok");
    const bool finished = !main_window->created();
    delete_main_window();
    return finished ? 0 : 1;
  });
  // The waited start runs that function, which makes the whole sheet run, and that run starts
  // kvrstrip as the second recorded start.
  const shell::StartResult r = shell::start_program("kvrbase.exe", {}, {}, true);
  EXPECT_TRUE(r.started);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  ASSERT_EQ(starts.starts().size(), 2u);
  EXPECT_EQ(starts.starts()[1].program, "kvrstrip");
  ASSERT_TRUE(mapsheet_list);
  EXPECT_EQ(test::read_all(test::program_folder() + "temp_sim.fil"),
            encode_temp_sim(21, 20, games + "BOARD.SET", &*mapsheet_list));
}

}  // namespace
}  // namespace kvrbase
