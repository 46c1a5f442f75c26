// The terrain symbol picker: the row it starts on, Clear, the display order, the preview, placing mode.
#include "boardeditor/dialogs/forms_access.h"
#include "platform/gdi/canvas.h"
#include "tests/boardeditor/dialogs/opened_fixture.h"

namespace kvrmap_test {
namespace {

using namespace kvrmap;

TEST(SelectTer, StartsOnRowZeroForNoSymbolAndClearGivesNone) {
  OpenedFixture fx;
  // With no symbol chosen the picker starts on row 0, so the name panel shows TerrainName of the
  // first order entry minus one; the order's entries are one-based symbol numbers.
  current_symbol = no_hex;
  Script s;
  std::string start_name;
  wfc::testing::on_show(s, "SelectTer", [&](VclForm& f) {
    start_name = f.text("SymNamPan");
    EXPECT_FALSE(f.visible("Primary"));
    EXPECT_TRUE(f.visible("Button3"));
    f.screenshot(Shot("boardeditor_select_ter_choosing.png"));
    // A row is clicked before Clear (Button3) to show that Clear discards the clicked row:
    // current_symbol stays no_hex while ShowSelectTer still answers true.
    f.grid_click("TerList", 2, 0);
    f.click("Button3");
  });
  EXPECT_TRUE(ShowSelectTer(1));
  EXPECT_EQ(start_name, TerrainName(symbol_order[0] - 1)) << "row 0 is selected";
  EXPECT_EQ(current_symbol, no_hex);

  // OK keeps the clicked row's symbol; Cancel answers false.
  wfc::testing::on_show(s, "SelectTer", [](VclForm& f) {
    f.grid_click("TerList", 3, 0);
    f.click("Button1");
  });
  EXPECT_TRUE(ShowSelectTer(1));
  EXPECT_EQ(current_symbol, 3);
  wfc::testing::on_show(s, "SelectTer", [](VclForm& f) { f.click("Button2"); });
  EXPECT_FALSE(ShowSelectTer(1));
}

TEST(SelectTer, DisplayOrderGivesTheRowsAndAnEntryOutsideTheSetChoosesNothing) {
  OpenedFixture fx;
  // Row r shows symbol symbol_order[r] - 1, so row 0 holds 5 - 1 = 4, and symbol 1 (entry 2) sits
  // in row 2, where the picker opens.
  symbol_order = {5, 1, 2, 3, 4, 6};
  current_symbol = 1;  // listed in row 2
  Script s;
  std::string row0, selected_name;
  wfc::testing::on_show(s, "SelectTer", [&](VclForm& f) {
    selected_name = f.text("SymNamPan");
    f.grid_click("TerList", 0, 0);
    row0 = f.text("SymNamPan");
    f.click("Button1");
  });
  ASSERT_TRUE(ShowSelectTer(1));
  EXPECT_EQ(current_symbol, 4) << "row 0 holds the symbol the order lists first";
  EXPECT_EQ(row0, TerrainName(4));
  EXPECT_EQ(selected_name, TerrainName(1));

  // A damaged order naming symbol 99 of a 6-symbol set.
  symbol_order = {99, 1, 2, 3, 4, 6};
  // Symbol 2 is entry 3, in row 3, so only row 0 carries the bad entry.
  current_symbol = 2;
  wfc::testing::on_show(s, "SelectTer", [](VclForm& f) {
    f.grid_click("TerList", 0, 0);
    f.click("Button1");
  });
  // Entry 99 names no symbol of the 6-symbol set, so OK on row 0 stores no_hex rather than 99 - 1
  // = 98.
  ASSERT_TRUE(ShowSelectTer(1));
  EXPECT_EQ(current_symbol, no_hex);
}

TEST(SelectTer, ConvertedSetIsPreviewedWithoutItsMask) {
  OpenedFixture fx;
  // The preview is expected to be one zoom-index-2 cell wide, the same square the strip holds for
  // the symbol.
  const int w = terrain_cell_width[2];
  auto preview_of = [&](int symbol) {
    current_symbol = symbol;
    Script s;
    wfc::testing::on_show(s, "SelectTer", [](VclForm& f) { f.click("Button1"); });
    EXPECT_TRUE(ShowSelectTer(1));
    const gdi::Bitmap& p = SelectTerPreview();
    EXPECT_EQ(p.width(), w);
    std::vector<gdi::Color> px;
    // Canvas takes a mutable bitmap pointer; the loop below only reads pixels.
    gdi::Canvas c(const_cast<gdi::Bitmap*>(&p));
    // Every third pixel in each direction is sampled, so both sides compare ceil(w / 3) squared
    // colors taken at the same offsets.
    for (int y = 0; y < w; y += 3)
      for (int x = 0; x < w; x += 3) px.push_back(c.pixel(x, y));
    return px;
  };
  // The plain square of the symbol from the zoom-3 strip.
  const auto& sym = hex_sym_dat[2];
  gdi::Canvas strip(&terrain_strips[2]);
  std::vector<gdi::Color> plain;
  for (int y = 0; y < w; y += 3)
    for (int x = 0; x < w; x += 3) plain.push_back(strip.pixel(sym.left[2] + x, sym.top[2] + y));
  // The same symbol 2 is previewed under both settings, so only converted_set decides whether its
  // mask is applied.
  converted_set = 1;
  EXPECT_EQ(preview_of(2), plain);
  converted_set = 0;
  EXPECT_NE(preview_of(2), plain) << "a set made here draws the symbol through its mask";
}

TEST(SelectTer, PlacingShowsTheModeButtonsAndSwitchesTheMode) {
  OpenedFixture fx;
  edit_mode = 1;
  // Argument 0 opens the picker for placing and returns while it stays up, so the test drives the
  // open form after the call.
  ASSERT_TRUE(ShowSelectTer(0));
  vcl::TForm* form = SelectTerForm();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->Visible());
  EXPECT_EQ(form->Caption(), "Place Terrain as Primary");
  VclForm f(form->wfc_form());
  EXPECT_FALSE(f.visible("Button1"));
  EXPECT_TRUE(f.checked("Primary"));
  // Choosing Secondary sets edit_mode 2 and rewrites both the caption and the status line at once.
  f.click("Secondary");
  EXPECT_EQ(edit_mode, 2);
  EXPECT_EQ(form->Caption(), "Place Terrain as Secondary");
  EXPECT_EQ(last_status_line, "Click Hex to Place Secondary Terrain");
  // In placing mode a row click alone sets current_symbol, with no OK needed.
  f.grid_click("TerList", 1, 0);
  EXPECT_EQ(current_symbol, symbol_order[1] - 1);
  f.screenshot(Shot("boardeditor_select_ter_placing.png"));
  CloseSelectTer();
  EXPECT_FALSE(form->Visible());

  // A mode out of bounds is reported and falls back to primary terrain.
  edit_mode = 7;
  Script s;
  // Mode 7 is outside 1 and 2: the warning box is answered OK and edit_mode falls back to 1.
  s.answer_box(wfc::id_ok, "Warning: Flag out of bounds");
  ASSERT_TRUE(ShowSelectTer(0));
  EXPECT_EQ(edit_mode, 1);
  EXPECT_TRUE(s.all_answers_used());
  CloseSelectTer();
}

}  // namespace
}  // namespace kvrmap_test
