// The colour warning reads the screen's real depth; ReBuild Transparent Symbols makes masks for the
// symbols that draw with one of their own, never for terrain symbol 1, which draws the cell itself.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/testing/script.h"
#include "platform/testing/vcl_driver.h"
#include "platform/wfc/message_box.h"
#include "platform/wfc/screen.h"
#include "symbols/forms/main_form.h"
#include "symbols/forms/program_start.h"
#include "symbols/set/set_files.h"
#include "symbols/set/set_model.h"
#include "tests/symbols/forms/editor_fixture.h"

namespace kvrsym_test {
namespace {

constexpr const char* colour_warning =
    "KVR 2 should be run in at least 16 bit high color mode.\rFor best results, adjust your Windows color "
    "display setting\rto 16 bit high color.";

TEST(ScreenDepth, AScreenBelowSixteenBitsIsWarnedAboutAsTheWindowShows) {
  for (int bits : {15, 16, 24}) {
    SCOPED_TRACE(bits);
    wfc::set_screen_depth_override(bits);
    Script s;
    if (bits < 16) s.answer_box(wfc::id_ok, "Warning", colour_warning);
    wfc::testing::on_show(s, "Form1", [&](VclForm& f) {
      EXPECT_EQ(kvrsym::ScreenDepth, bits);
      f.close();
    });
    char name[] = "kvrsym";
    char* argv[] = {name, nullptr};
    EXPECT_EQ(kvrsym::kvrsym_main(1, argv), 0);
    EXPECT_TRUE(s.all_answers_used());
  }
  wfc::set_screen_depth_override(0);
}

using RebuildMasks = EditorWindow;

TEST_F(RebuildMasks, TerrainSymbolOneKeepsTheHexShapeAndEveryNewMaskIsUsed) {
  Script s;
  run(s, [&](VclForm& f) {
    open_set(s, f, demo_, 1, 0);
    ASSERT_EQ(kvrsym::HexSet, 1);
    ASSERT_GE(kvrsym::MaskCount, 2);
    // Terrain symbol 1 named a mask of its own, as a set made elsewhere may have it.
    kvrsym::TerrainSyms[0].value = 2;
    ASSERT_TRUE(kvrsym::WriteSet());
    wfc::testing::on_show(s, "ReMaskSet", [](VclForm& d) { d.click("OkBtn"); });
    f.pick("ReMaskSyms");
    EXPECT_EQ(kvrsym::TerrainSyms[0].value, 1) << "the hex shape";
    // Every mask but the hex shape is drawn by exactly one symbol.
    std::map<int, int> users;
    for (int kind = 1; kind <= 2; ++kind) {
      const auto& table = kind == 1 ? kvrsym::TerrainSyms : kvrsym::UnitSyms;
      const int count = kind == 1 ? kvrsym::TerrainCount : kvrsym::UnitCount;
      for (int i = (kind == 1 ? 2 : 1); i <= count; ++i) {
        const int v = table[static_cast<std::size_t>(i - 1)].value;
        if (v >= 2) ++users[v];
      }
    }
    for (int m = 2; m <= kvrsym::MaskCount; ++m) EXPECT_EQ(users[m], 1) << "mask " << m;
  });
  EXPECT_TRUE(s.all_answers_used());
}

}  // namespace
}  // namespace kvrsym_test
