/*
 * Drives the New Map dialog through scripted user actions and checks the board globals it leaves
 * behind. A symbol set is picked through a scripted file answer. Its header decides which grid
 * buttons are checked and enabled, and the row and column spins are held under a total-hex limit.
 * For "Use Scanned Map", the start of kvrbase is answered by a function that writes the hand-over
 * file, and the board is built from that file with its sheet bitmaps. Boards made either way are
 * saved and opened again to show their size and sheets are read back from the file.
 */
#include "boardeditor/dialogs/new_map.h"

#include <gtest/gtest.h>

#include "boardeditor/board/board_commands.h"
#include "boardeditor/board/board_files.h"
#include "boardeditor/board/hand_over.h"
#include "platform/testing/script.h"
#include "platform/testing/start_recorder.h"
#include "platform/testing/vcl_driver.h"
#include "tests/boardeditor/dialogs/dialogs_fixture.h"
#include "tests/support/test_output.h"

namespace kvrmap {
namespace {

// Gives the TNewMap behind the driven form so the tests can read its controls directly. It is only
// valid while the shown form is a NewMap.
TNewMap& form(wfc::testing::VclForm& f) { return *static_cast<TNewMap*>(f.vcl_form()); }

// Screenshots are written under the test output folder.
std::string shot(const std::string& name) { return (kvr_test::output_dir() / name).string(); }

// The dialog opens with no set and OK off, and after GetSet takes the scripted set only HHex is
// usable. Rows spin up to 969, where 969 * 65 = 62,985 hexes. One more row and one more column
// (969 * 66) are both refused, so the board comes out 65 x 969.
TEST(NewMap, FromASetUpTo969RowsAt65ColumnsSavedAndReopened) {
  const std::string set = test::write_set("Hexes.SET", 2, 1);
  games_dir = test::games();
  wfc::testing::Script s;
  s.answer_file(set);
  wfc::testing::on_show(s, "NewMap", [&](wfc::testing::VclForm& f) {
    TNewMap& d = form(f);
    EXPECT_EQ(d.SSet.Caption(), "(None Selected)");
    EXPECT_FALSE(d.OK.Enabled());
    EXPECT_EQ(d.TotHex.Caption(), "Total Hexes: 2275");
    f.click("GetSet");
    EXPECT_EQ(d.SSet.Caption(), set);
    EXPECT_TRUE(d.OK.Enabled());
    EXPECT_TRUE(d.HHex.Checked());
    EXPECT_TRUE(d.HHex.Enabled());
    EXPECT_FALSE(d.VHex.Enabled());
    for (int i = 0; i < 1000; ++i) f.spin("RowUpDn", 1);
    EXPECT_EQ(d.MpRw.Caption(), "Rows: 969");
    EXPECT_EQ(d.TotHex.Caption(), "Total Hexes: 62985");
    f.spin("ColUpDn", 1);
    EXPECT_EQ(d.MpCl.Caption(), "Cols: 65") << "970 x 65 would pass the limit";
    f.screenshot(shot("kvrmap_new_map.png"));
    f.click("OK");
  });
  ASSERT_EQ(ShowNewMap(), vcl::mrOk);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  EXPECT_EQ(map_cols, 65);
  EXPECT_EQ(map_rows, 969);
  EXPECT_EQ(grid_type, 2);
  EXPECT_EQ(map_changed, 1);
  EXPECT_EQ(board_set_name, "Hexes");
  EXPECT_EQ(set_folder, test::games());
  EXPECT_EQ(hex_sym_dat.size(), 1u);
  EXPECT_FALSE(terrain_strips[2].empty()) << "the strip builder's strips load with the set";

  // Saving, spoiling map_cols and opening again shows that the size comes back from the file.
  const std::string board = test::games() + "NEW.MAP";
  ASSERT_TRUE(SaveBoardTo(board, false));
  map_cols = 1;
  ASSERT_EQ(OpenBoardPath(board), OpenResult::opened);
  EXPECT_EQ(map_cols, 65);
  EXPECT_EQ(map_rows, 969);
}

// Each header is written as h.set and picked through GetSet. The case table gives the radio button
// expected checked and the buttons expected enabled; the case of another layout checks and enables
// none.
TEST(NewMap, RadioButtonsFollowTheSetHeaderAndVersionOneSetsAreRefused) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> header;
    const char* checked;  // "" none
    std::vector<std::string> enabled;
  };
  const Case cases[] = {
      {"converted", {252, 1, 1, 1}, "AHex", {"AHex"}},
      {"vertical hexes", {253, 1, 1, 0}, "VHex", {"VHex"}},
      {"horizontal hexes", {253, 2, 1, 0}, "HHex", {"HHex"}},
      {"square grid", {253, 3, 0, 0}, "GHex", {"GHex", "GHexC", "GHexR"}},
      {"square of another layout", {253, 1, 0, 0}, "", {}},
  };
  games_dir = test::games();
  for (const Case& c : cases) {
    const std::string path = test::games() + "h.set";
    ASSERT_TRUE(wfc::write_file_safely(path, c.header));
    wfc::testing::Script s;
    s.answer_file(path);
    wfc::testing::on_show(s, "NewMap", [&](wfc::testing::VclForm& f) {
      TNewMap& d = form(f);
      f.click("GetSet");
      const std::pair<const char*, vcl::TRadioButton*> radios[] = {{"VHex", &d.VHex},   {"HHex", &d.HHex},
                                                                   {"GHex", &d.GHex},   {"GHexC", &d.GHexC},
                                                                   {"GHexR", &d.GHexR}, {"AHex", &d.AHex}};
      for (const auto& [name, r] : radios) {
        EXPECT_EQ(r->Checked(), std::string(name) == c.checked) << c.what << " " << name;
        const bool on = std::find(c.enabled.begin(), c.enabled.end(), name) != c.enabled.end();
        EXPECT_EQ(r->Enabled(), on) << c.what << " " << name;
      }
      f.click("Cancel");
    });
    EXPECT_EQ(ShowNewMap(), vcl::mrCancel) << c.what;
  }
  // A set of the first generation is not taken.
  const std::string old = test::games() + "old.set";
  ASSERT_TRUE(wfc::write_file_safely(old, {200, 1, 1, 0}));
  // The path is cleared so the dialog starts with no set chosen. The refused set then leaves
  // "(None Selected)" and OK off.
  new_map_set_path.clear();
  wfc::testing::Script s;
  s.answer_file(old);
  s.answer_box(wfc::id_ok, "Warning", "Symbol Set is KVR 1 Format.");
  wfc::testing::on_show(s, "NewMap", [&](wfc::testing::VclForm& f) {
    f.click("GetSet");
    EXPECT_FALSE(form(f).OK.Enabled());
    EXPECT_EQ(form(f).SSet.Caption(), "(None Selected)");
    f.click("Cancel");
  });
  EXPECT_EQ(ShowNewMap(), vcl::mrCancel);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
}

// The set path is given beforehand, so the test never clicks GetSet. Forty steps down take rows to
// 0, and OK then raises a warning and leaves the dialog open. One row is enough for OK to close it
// with a 1-row board.
TEST(NewMap, NoRowsOrColumnsAreRefusedAtOK) {
  new_map_set_path = test::write_set("Sq.SET", 3, 0);
  wfc::testing::Script s;
  s.answer_box(wfc::id_ok, "Warning");
  wfc::testing::on_show(s, "NewMap", [&](wfc::testing::VclForm& f) {
    for (int i = 0; i < 40; ++i) f.spin("RowUpDn", -1);
    EXPECT_EQ(form(f).TotHex.Caption(), "Total Hexes: 0");
    f.click("OK");
    EXPECT_TRUE(f.vcl_form()->Visible()) << "the dialog stays open";
    f.spin("RowUpDn", 1);
    f.click("OK");
  });
  EXPECT_EQ(ShowNewMap(), vcl::mrOk);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  EXPECT_EQ(map_rows, 1);
  EXPECT_EQ(grid_type, 3) << "a square set with no grid button checked";
}

// "Use Scanned Map" with kvrbase answered by a stand-in that writes what kvrbase hands over.
class ScannedMap : public ::testing::Test {
 protected:
  // Builds a square-grid set and a 300 x 240 sheet bitmap placed at 0, 0 on all three levels. It
  // also builds the bytes kvrbase would hand over for a 40 x 30 board with that set and sheet.
  void SetUp() override {
    set = test::write_set("Scan.SET", 3, 0);
    sheet = test::games() + "sheet.bmp";
    test::write_sheet_bitmaps(sheet, 300, 240);
    std::vector<kvrbase::bmp_mapsheet_struct> sheets(1);
    sheets[0].name = sheet;
    for (int z = 0; z < 3; ++z) sheets[0].x[z] = sheets[0].y[z] = 0;
    hand_over = kvrbase::encode_temp_sim(40, 30, set, &sheets);
  }
  std::string set, sheet;
  std::vector<std::uint8_t> hand_over;
};

TEST_F(ScannedMap, TheBoardComesWithItsScansAndAnOldHandOverIsDeletedFirst) {
  // A hand-over file from an earlier run is written first. The function run in place of kvrbase
  // records whether that file was already gone when it started, then writes the fresh one.
  ASSERT_TRUE(wfc::write_file_safely(HandOverPath(), kvrbase::encode_temp_sim(7, 7, "/old.SET")));
  shell::testing::StartRecorder starts;
  bool old_gone = false;
  starts.stand_in("kvrbase", [&] {
    old_gone = !std::filesystem::exists(HandOverPath());
    EXPECT_TRUE(wfc::write_file_safely(HandOverPath(), hand_over));
    return 0;
  });
  wfc::testing::Script s;
  wfc::testing::on_show(s, "NewMap", [&](wfc::testing::VclForm& f) { f.click("Digital"); });
  ASSERT_EQ(ShowNewMap(), vcl::mrOk);
  EXPECT_TRUE(old_gone) << "an earlier run's file is never read";
  ASSERT_EQ(starts.starts().size(), 1u);
  EXPECT_EQ(starts.starts()[0].program, "kvrbase");
  EXPECT_TRUE(starts.starts()[0].wait);
  EXPECT_EQ(map_cols, 40);
  EXPECT_EQ(map_rows, 30);
  EXPECT_EQ(grid_type, 3);
  EXPECT_EQ(map_changed, 1);
  // base_maps holds two entries for the one sheet. Its level-2 bitmap keeps the full 300-pixel
  // width, and level 0 is 100, a third of it.
  ASSERT_EQ(base_maps.size(), 2u);
  EXPECT_EQ(base_maps[0].bitmaps[2].width(), 300);
  EXPECT_EQ(base_maps[0].bitmaps[0].width(), 100);

  // Saved with its list, and opened again over its scans.
  const std::string board = test::games() + "SCAN.MAP";
  // Clearing base_maps before reopening shows the sheet list and its bitmaps are read back from
  // the saved board.
  ASSERT_TRUE(SaveBoardTo(board, false));
  base_maps.clear();
  ASSERT_EQ(OpenBoardPath(board), OpenResult::opened);
  ASSERT_EQ(base_maps.size(), 2u);
  EXPECT_FALSE(base_maps[0].bitmaps[1].empty());
}

TEST_F(ScannedMap, AFailedStartAMissingFileAndADamagedListMakeNoBoard) {
  struct Case {
    const char* what;
    bool started;
    std::vector<std::uint8_t> bytes;  // none: no file written
    const char* caption;
    std::string text;
  };
  // The hand-over with its last byte dropped, the case named for its missing closing 254.
  std::vector<std::uint8_t> cut = hand_over;
  cut.pop_back();
  const Case cases[] = {
      {"kvrbase does not start", false, {}, "Program Error", ""},
      {"kvrbase cancelled", true, {}, "File Error", "Could not open file: " + HandOverPath()},
      {"no closing 254", true, cut, "Warning", "temp_sym.fil: BMP Sheets Error"},
      {"too large", true, kvrbase::encode_temp_sim(300, 300, set), "Warning", ""},
  };
  // In each case no board is made: the scripted box is answered, the dialog stays open until
  // Cancel, and no base map is loaded. The hand-over file is removed after each case so the next
  // case never reads it.
  for (const Case& c : cases) {
    shell::testing::StartRecorder starts;
    if (!c.started)
      starts.answer({false, 0});
    else
      starts.stand_in("kvrbase", [&] {
        // An empty byte list writes no file, which is how the cancelled run is shown to kvrmap.
        if (!c.bytes.empty()) {
          EXPECT_TRUE(wfc::write_file_safely(HandOverPath(), c.bytes));
        }
        return 0;
      });
    wfc::testing::Script s;
    if (c.text.empty())
      s.answer_box(wfc::id_ok, c.caption);
    else
      s.answer_box(wfc::id_ok, c.caption, c.text);
    wfc::testing::on_show(s, "NewMap", [&](wfc::testing::VclForm& f) {
      f.click("Digital");
      EXPECT_TRUE(f.vcl_form()->Visible()) << c.what;
      f.click("Cancel");
    });
    EXPECT_EQ(ShowNewMap(), vcl::mrCancel) << c.what;
    EXPECT_TRUE(s.all_answers_used()) << c.what << ": " << s.unused_answers();
    EXPECT_TRUE(base_maps.empty()) << c.what;
    std::filesystem::remove(HandOverPath());
  }
}

}  // namespace
}  // namespace kvrmap
