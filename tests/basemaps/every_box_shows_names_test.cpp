// kvrbase's fields and boxes name files as the user typed them, in a folder "Ordner äé ж": letters of the
// code page and one outside it alike.
#include <gtest/gtest.h>

#include <fstream>

#include "basemaps/mapsheets.h"
#include "tests/basemaps/base_fixture.h"
#include "tests/support/names_as_typed.h"

namespace kvrbase {
namespace {

class EveryBoxShowsNamesAsTyped : public test::BaseWindowTest {
 protected:
  void SetUp() override {
    test::BaseWindowTest::SetUp();
    folder = games + "Ordner \xC3\xA4\xC3\xA9 \xD0\xB6/";
    std::filesystem::create_directories(folder);
  }
  std::string folder;
};

TEST_F(EveryBoxShowsNamesAsTyped, BaseUtility) {
  // The scan chosen with Change: its field shows its path.
  const std::string scan = folder + "Karte \xC3\xA4 \xD0\xB6.bmp";
  ASSERT_TRUE(kvr_test::write_scanned_map(scan, 400, 300));
  wfc::testing::Script script;
  choose(script, scan);
  EXPECT_EQ(form().bitmap_path, scan);
  EXPECT_FALSE(kvr_test::where_shown(scan, false).empty()) << "the scan's field shows its path as typed";
}

TEST_F(EveryBoxShowsNamesAsTyped, BaseUtilityMapSheets) {
  const std::string a = folder + "Blatt \xC3\xA4 1.bmp", b = folder + "Blatt \xD0\xB6 2.bmp";
  const std::string not_a_bitmap = folder + "Notiz \xD0\xB6.bmp";
  ASSERT_TRUE(kvr_test::write_scanned_map(a, 300, 200));
  ASSERT_TRUE(kvr_test::write_scanned_map(b, 300, 200));
  std::ofstream(not_a_bitmap) << "no picture";
  wfc::testing::Script script;
  script.answer_file(a).answer_file(b).answer_file(not_a_bitmap);
  script.answer_box(wfc::id_ok, "File Error");
  script.answer_box(wfc::id_ok, "Please confirm Deletion");
  script.on_open("ID_mapsheets", [&](wfc::testing::Form& f) {
    // The window asks for the first sheet as it opens.
    f.click("cb_3").click("cb_3");
    // The grid names each sheet's bitmap as typed; after the first is deleted, the second moves up as it was.
    EXPECT_FALSE(kvr_test::where_shown(b, false).empty());
    f.grid_click("grid", 0, 2);
    f.click("cb_4");
    EXPECT_FALSE(kvr_test::where_shown(b, false).empty()) << "the sheet that moved up is named as typed";
    f.click("cb_2");
  });
  user->click("ok");
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  const wfc::BoxRecord* box = kvr_test::last_box_captioned(script.boxes(), "File Error");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(kvr_test::as_shown(box->text), "Could not load bitmap:  \n\r" + not_a_bitmap);
  box = kvr_test::last_box_captioned(script.boxes(), "Please confirm Deletion");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(kvr_test::as_shown(box->text), "Are you sure you want to delete: " + a);
}

}  // namespace
}  // namespace kvrbase
