// kvrbase with a set and a scan in a folder of 250 characters, most of them Cyrillic (well over 255 bytes):
// the run writes the set there, and the board editor takes the path it hands over whole.
#include <gtest/gtest.h>

#include "basemaps/hand_over.h"
#include "basemaps/new_board_run.h"
#include "boardeditor/board/hand_over.h"
#include "tests/basemaps/base_fixture.h"
#include "tests/support/long_paths.h"

namespace kvrbase {
namespace {

class AnyFolderNameRoundTrips : public test::BaseWindowTest {};

TEST_F(AnyFolderNameRoundTrips, BaseUtilityTakesAPathAsLongAsTheSystemDoes) {
  const std::string folder = kvr_test::long_cyrillic_folder(games, 250, "Karte.SET");
  const std::string set = folder + "Karte.SET";
  ASSERT_EQ(kvr_test::characters_of(set), 250u);
  ASSERT_GT(set.size(), 300u);
  const std::string source = folder + "Karte.bmp";
  ASSERT_TRUE(kvr_test::write_scanned_map(source, 400, 300));
  wfc::testing::Script script;
  choose(script, source);
  script.answer_file(set);
  script.answer_box(wfc::id_ok, success_caption);
  shell::testing::StartRecorder starts;
  starts.answer({true, 0});
  user->click("ok");
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_EQ(script.boxes().size(), 1u);
  EXPECT_TRUE(test::exists(set));
  EXPECT_TRUE(test::exists(folder + "Karte-Z1.BMP"));
  kvrmap::HandOver h;
  ASSERT_EQ(kvrmap::ReadHandOver(test::read_all(temp_sim_path()), h), kvrmap::HandOverResult::ok);
  EXPECT_EQ(h.set_path, set);
}

}  // namespace
}  // namespace kvrbase
