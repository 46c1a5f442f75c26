// A new set made over an old one of the same name, from the user's "Continue": the set read back is the new
// one whole (every file of the old one in whatever letter case replaced or gone), or, when the run fails
// part way, the old one whole with a message.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "basemaps/hand_over.h"
#include "basemaps/new_board_run.h"
#include "basemaps/new_symbol_set.h"
#include "game/data/files/digital_maps.h"
#include "platform/base/wfilepath.h"
#include "strip/strip_builder.h"
#include "tests/basemaps/base_fixture.h"

namespace kvrbase {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

class ANewSetFromScansReplacesTheOldSetWhole : public test::BaseWindowTest {
 protected:
  void TearDown() override {
    wfc::fail_group_rename_for_tests(0);
    test::BaseWindowTest::TearDown();
  }
  // The old set: its file, display order, strips in capitals as another program spelt them, digital maps.
  void write_old_set() {
    auto put = [&](const std::string& name, const std::string& text) {
      std::ofstream(games + name, std::ios::binary) << text;
    };
    put("OLD.SET", "old set");
    put("OLD.SDX", "1\r\n");
    for (const char* kind : {"T", "U", "M"})
      for (int z = 1; z <= 3; ++z) put(std::string("OLD-") + kind + std::to_string(z) + ".BMP", "old strip");
    for (int z = 1; z <= 3; ++z) put("OLD-Z" + std::to_string(z) + ".BMP", "old map");
    put("OTHER.BMP", "not of the set");
  }
  std::map<std::string, Bytes> games_files() const {
    std::map<std::string, Bytes> all;
    for (const auto& e : fs::directory_iterator(games)) {
      const std::string name = e.path().filename().string();
      all[name] = e.is_regular_file() ? test::read_all(e.path().string()) : Bytes{'/'};
    }
    return all;
  }
  // "Continue" over the old set, kvrstrip run in this process.
  void run_over_old_set(wfc::testing::Script& script, const std::string& scan_path, const std::string& then) {
    choose(script, scan_path);
    script.answer_file(games + "OLD.SET");
    script.answer_box(wfc::id_ok, "Symbol Set File Exists!");
    script.answer_box(wfc::id_ok, then);
    shell::testing::StartRecorder starts;
    starts.stand_in("kvrstrip", [] {
      std::string error;
      return kvrstrip::run_strip_builder(default_path_names.program_dir, error) ? 0 : 1;
    });
    user->click("ok");
    EXPECT_EQ(starts.starts().size(), 1u);
  }
};

TEST_F(ANewSetFromScansReplacesTheOldSetWhole, OverUpperCaseStripsAndWithTheDiskFillingPartWay) {
  write_old_set();
  const std::string source = scan("board.bmp", 600, 450);

  // The disk fills at the third digital map: the old set stays whole and the user is told.
  {
    const auto before = games_files();
    wfc::testing::Script script;
    wfc::fail_group_rename_for_tests(13);  // the set, nine strips, then the maps
    run_over_old_set(script, source, "Symbol Set Not Written");
    EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
    ASSERT_FALSE(script.boxes().empty());
    const wfc::BoxRecord& told = script.boxes().back();
    EXPECT_EQ(told.caption, "Symbol Set Not Written");
    EXPECT_NE(told.text.find("OLD-Z3.BMP"), std::string::npos) << told.text;
    EXPECT_NE(told.text.find("as they were"), std::string::npos) << told.text;
    EXPECT_EQ(games_files(), before) << "every file of the old set, and nothing beside it";
    EXPECT_FALSE(test::exists(temp_sim_path()));
    EXPECT_TRUE(form().created());
  }
  wfc::fail_group_rename_for_tests(0);

  // The whole run: the new set, its strips under the builder's names and its maps, the old capitals gone.
  wfc::testing::Script script;
  run_over_old_set(script, source, success_caption);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  const int sizes[3] = {hex_sizes[0], hex_sizes[1], hex_sizes[2]};
  EXPECT_EQ(test::read_all(games + "OLD.SET"), encode_new_symbol_set(sizes, 3, 0));
  std::vector<std::string> names;
  for (const auto& [name, bytes] : games_files()) names.push_back(name);
  const std::vector<std::string> expected{"OLD-Z1.BMP", "OLD-Z2.BMP", "OLD-Z3.BMP", "OLD-m1.bmp",
                                          "OLD-m2.bmp", "OLD-m3.bmp", "OLD-t1.bmp", "OLD-t2.bmp",
                                          "OLD-t3.bmp", "OLD-u1.bmp", "OLD-u2.bmp", "OLD-u3.bmp",
                                          "OLD.SET",    "OTHER.BMP",  "board.bmp"};
  EXPECT_EQ(names, expected) << "no old strip, display order or work folder is left";
  // Every reader that asks for the capitals finds the new strip.
  const std::string t1 = wfc::resolve_existing(games + "OLD-T1.BMP");
  ASSERT_EQ(t1, games + "OLD-t1.bmp");
  EXPECT_EQ(test::read_bitmap(t1).width(), hex_sizes[0]);
  EXPECT_EQ(test::read_bitmap(games + "OLD-Z3.BMP").width(), 600);
  EXPECT_EQ(test::read_all(games + "OTHER.BMP"),
            (Bytes{'n', 'o', 't', ' ', 'o', 'f', ' ', 't', 'h', 'e', ' ', 's', 'e', 't'}));
  EXPECT_EQ(test::read_all(temp_sim_path()), encode_temp_sim(map_cols, map_rows, games + "OLD.SET"));
}

}  // namespace
}  // namespace kvrbase
