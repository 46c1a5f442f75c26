// The hex contents dialog: its sections and the three clear buttons.
#include "tests/boardeditor/dialogs/opened_fixture.h"

namespace kvrmap_test {
namespace {

using namespace kvrmap;

// Failing the assert returns only from this helper.
void AddAttribute(int hex, int symbol) {
  staging_attribute = {};
  staging_attribute.hex = hex;
  staging_attribute.symbol = symbol;
  ASSERT_TRUE(kvrmap::AddAttribute());
}

TEST(HexInfo, ClearSectionOnAttributesLeavesNoAttributeOfTheHex) {
  OpenedFixture fx;
  const int h = 14;
  int next_before = 0;
  // Attributes already on h + 1 in the fixture board are counted, so the check after the dialog
  // can require exactly one more. Like the other counts, the loop stops before the last entry.
  for (int i = 0; i + 1 < attribute_count(); ++i) next_before += hex_attribute_array[i].hex == h + 1;
  AddAttribute(h, 1);
  AddAttribute(h + 1, 2);
  AddAttribute(h, 3);
  Script s;
  wfc::testing::on_show(s, "HexInfo", [](VclForm& f) {
    // Selecting a row enables Clear Section. Clearing removes both attributes of h, and with the
    // section empty its button and box are disabled.
    f.grid_click("AtrLst", 1, 0);
    EXPECT_TRUE(f.enabled("ClrSecBtn"));
    f.screenshot(Shot("boardeditor_hex_info.png"));
    f.click("ClrSecBtn");
    EXPECT_FALSE(f.enabled("ClrSecBtn"));
    EXPECT_FALSE(f.enabled("AtrBox"));
    f.click("ExitBtn");
  });
  ASSERT_TRUE(ShowHexInfo(h));
  int on_h = 0, on_next = 0;
  for (int i = 0; i + 1 < attribute_count(); ++i) {
    on_h += hex_attribute_array[i].hex == h;
    on_next += hex_attribute_array[i].hex == h + 1;
  }
  EXPECT_EQ(on_h, 0);
  // The attribute on h + 1 must survive, since the clear touches only h.
  EXPECT_EQ(on_next, next_before + 1);
  EXPECT_EQ(map_changed, 1);
}

TEST(HexInfo, ClearingHexsidesKeepsTheNeighboursOtherBits) {
  EmptyBoard(1, 6, 6);
  AddLineType("Wall");
  // Row 2, column 2 on a six-column board gives 2 x 6 + 2 = 14.
  const int h = 2 * 6 + 2;
  HexNeighbours(h, 1);
  const int ne = neighbour_list[1];
  // The neighbour's record holds h's NE side (bit 1) and two sides of its own (bits 2 and 4).
  AddSide(ne, 1 | 2 | 4, 0);
  hex_array[h].primary_symbol = no_hex;
  hex_array[h].secondary_symbol = no_hex;
  Script s;
  wfc::testing::on_show(s, "HexInfo", [](VclForm& f) {
    EXPECT_FALSE(f.enabled("ClrHexBtn")) << "only hexsides: Clear Hex waits for a click";
    f.grid_click("SdeLst", 0, 0);
    EXPECT_TRUE(f.enabled("ClrHexBtn"));
    // Clear Element takes only h's bit 1 out of the neighbour's record, leaving 2 | 4.
    f.click("ClrElmBtn");
    f.click("ExitBtn");
  });
  ASSERT_TRUE(ShowHexInfo(h));
  // 2 means the neighbour's single record plus the extra entry the count includes.
  ASSERT_EQ(hexside_count(), 2);
  EXPECT_EQ(hexside_array[0].hex, ne);
  EXPECT_EQ(hexside_array[0].sides, 2 | 4);
}

TEST(HexInfo, ClearHexEmptiesEverySection) {
  OpenedFixture fx;
  // The hex of the first place name is used, so the name section has content alongside the symbols
  // and attribute set here.
  const int h = placename_array[0].hex;
  hex_array[h].primary_symbol = 1;
  hex_array[h].secondary_symbol = 2;
  AddAttribute(h, 3);
  Script s;
  wfc::testing::on_show(s, "HexInfo", [&](VclForm& f) {
    EXPECT_TRUE(f.enabled("ClrHexBtn"));
    EXPECT_TRUE(f.enabled("LocBox"));
    f.click("ClrHexBtn");
    EXPECT_FALSE(f.enabled("ClrHexBtn"));
    f.click("ExitBtn");
  });
  ASSERT_TRUE(ShowHexInfo(h));
  EXPECT_EQ(hex_array[h].primary_symbol, no_hex);
  EXPECT_EQ(hex_array[h].secondary_symbol, no_hex);
  for (int i = 0; i + 1 < attribute_count(); ++i) EXPECT_NE(hex_attribute_array[i].hex, h);
  for (int i = 0; i + 1 < placename_count(); ++i) EXPECT_NE(placename_array[i].hex, h);
  for (int i = 0; i + 1 < hexline_count(); ++i) EXPECT_NE(hexline_array[i].hex, h);
}

}  // namespace
}  // namespace kvrmap_test
