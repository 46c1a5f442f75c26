// The dialogs of the new set, the new piece and the set-wide tools, driven as a user drives them through
// their entry functions.
#include "symbols/forms/tool_forms.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTableWidget>
#include <filesystem>

#include "platform/testing/caption_fit.h"
#include "platform/testing/script.h"
#include "platform/testing/vcl_driver.h"
#include "symbols/forms/main_form.h"
#include "symbols/forms/new_set_forms.h"
#include "symbols/forms/piece_size_form.h"
#include "symbols/forms/program_start.h"
#include "symbols/forms/symbol_list.h"
#include "symbols/set/set_tools.h"
#include "tests/support/test_output.h"
#include "tests/symbols/tools/tools_test_support.h"

namespace {

using namespace kvrsym;
using namespace kvrsym_test;
using wfc::testing::Script;
using wfc::testing::VclForm;

constexpr int enter = 0x0D;

std::string shot(const std::string& name) {
  return (kvr_test::output_dir() / ("kvrsym-" + name + ".png")).string();
}

void screenshot(VclForm& f, const std::string& name) {
  std::string png = shot(name);
  EXPECT_TRUE(f.screenshot(png));
  EXPECT_GT(std::filesystem::file_size(png), 1000u) << png;
}

class ToolForms : public ::testing::Test {
 protected:
  void SetUp() override {
    SetStartFolder();
    AllocSymTables();
    start_program();
  }
  void TearDown() override { end_program(); }
};

TEST_F(ToolForms, GetNewSetGivesTheChoiceAndCancelLeavesNothing) {
  Script s;
  wfc::testing::on_show(s, "GetNewSet", [](VclForm& f) {
    screenshot(f, "new-symbol-set");
    f.click("Button2");
  });
  EXPECT_EQ(RunGetNewSet(), 2);
  wfc::testing::on_show(s, "GetNewSet", [](VclForm& f) { f.click("Button3"); });
  EXPECT_EQ(RunCreateNewSet(), 0);
  EXPECT_FALSE(std::filesystem::exists(StartFolder + "new.set"));
}

TEST_F(ToolForms, NewImgFirstOpeningTypedSizesAndTheGridSpin) {
  HexSize[0] = 3;
  HexSize[1] = 15;
  HexSize[2] = 28;
  HexSet = 0;
  HexOrient = 0;
  Script s;
  wfc::testing::on_show(s, "NewImg", [](VclForm& f) {
    EXPECT_TRUE(f.checked("RlHxBtn"));
    EXPECT_TRUE(f.checked("VertBtn"));
    EXPECT_EQ(f.text("Z1EB"), "5");
    EXPECT_EQ(f.text("Z2EB"), "15");
    EXPECT_EQ(f.text("Z3EB"), "25");
    screenshot(f, "create-new-image-set");
    // Typed: 7 gives 5, 123 gives 120, letters 5.
    for (auto [typed, shown] : {std::pair{"7", "5"}, {"123", "120"}, {"ab", "5"}, {"", "5"}, {"40", "40"}}) {
      f.type("Z2EB", typed);
      f.key(enter, 0, "Z2EB");
      EXPECT_EQ(f.text("Z2EB"), shown) << typed;
    }
    EXPECT_EQ(f.text("Count2"), "015 x 008 Hexes per Screen");
    // Grid: the spin goes down to 2 and stops there.
    f.click("GrdBtn");
    EXPECT_FALSE(f.enabled("VertBtn"));
    for (int i = 0; i < 10; ++i) f.spin("SpinZ1", -1);
    EXPECT_EQ(f.text("Z1EB"), "2");
    EXPECT_EQ(f.text("Count1"), "317 x 175 Hexes per Screen");
    // 17 in a grid becomes 15 for real hexes and stays 15 back in a grid.
    f.type("Z3EB", "17");
    f.key(enter, 0, "Z3EB");
    EXPECT_EQ(f.text("Z3EB"), "17");
    f.click("RlHxBtn");
    EXPECT_EQ(f.text("Z3EB"), "15");
    EXPECT_TRUE(f.checked("VertBtn"));
    f.click("HorzBtn");
    screenshot(f, "create-new-image-set-horizontal");
    f.click("GrdBtn");
    EXPECT_EQ(f.text("Z3EB"), "15");
    f.click("CancelBtn");
  });
  EXPECT_FALSE(RunNewImg());
  EXPECT_EQ(HexSize[0], 5);  // the dialog changes the sizes as the user edits them
  EXPECT_TRUE(s.all_answers_used());
}

TEST_F(ToolForms, SpinsClampSoASizeTakenFromTheOpenSetNeverReachesZero) {
  HexSet = 0;
  HexOrient = 3;
  HexSize[0] = 1;
  HexSize[1] = 150;
  HexSize[2] = 119;
  Script s;
  wfc::testing::on_show(s, "NewImg", [](VclForm& f) {
    f.spin("SpinZ1", -1);
    f.spin("SpinZ2", 1);
    f.spin("SpinZ3", 1);
    f.spin("SpinZ3", 1);
    f.click("CancelBtn");
  });
  RunNewImg();
  EXPECT_EQ(HexSize[0], 1);
  EXPECT_EQ(HexSize[1], 150);
  EXPECT_EQ(HexSize[2], 120);
}

TEST_F(ToolForms, NewHexAndSquareSetsOpenInThePlayProgram) {
  for (bool hex : {true, false}) {
    SCOPED_TRACE(hex);
    HexSet = 0;
    HexOrient = 0;
    Script s;
    wfc::testing::on_show(s, "GetNewSet", [](VclForm& f) { f.click("Button1"); });
    wfc::testing::on_show(s, "NewImg", [hex](VclForm& f) {
      if (!hex) f.click("GrdBtn");
      f.type("Z3EB", "40");
      f.key(enter, 0, "Z3EB");
      f.click("OKBtn");
    });
    ASSERT_EQ(RunCreateNewSet(), 1);
    EXPECT_EQ(HexSet, hex ? 1 : 0);
    EXPECT_EQ(HexOrient, hex ? 1 : 3);
    kvrgame::SymbolSet read;
    ASSERT_TRUE(loads_in_play_program(StartFolder + "new.set", read));
    EXPECT_EQ(read.hex_sym_dat.size(), 1u);
    EXPECT_EQ(read.hex_sym_dat[0].right[2], 39);
    EXPECT_EQ(read.mask_sym_dat.size(), hex ? 1u : 0u);
  }
}

TEST_F(ToolForms, GetSzeStartsAtHalfTheCellClampsAndDrawsInOrder) {
  make_new_set(true, 1, 10, 20, 40);
  add_piece("Tank", 6, 8, 10);
  // The first piece starts at half the cell.
  SymKind = 2;
  UnitCount = 0;
  Script s;
  wfc::testing::on_show(s, "GetSze", [](VclForm& f) {
    EXPECT_EQ(f.caption(), "Create New Unit Symbol");
    EXPECT_EQ(f.text("L3WME"), "20");
    EXPECT_EQ(f.text("L3HME"), "20");
    EXPECT_EQ(f.text("L1WME"), "5");
    screenshot(f, "create-new-unit-symbol");
    for (auto [typed, shown] : {std::pair{"0", "2"}, {"ab", "2"}, {"999", "120"}, {"55", "55"}}) {
      f.type("L3WME", typed);
      f.key(enter, 0, "L3WME");
      EXPECT_EQ(f.text("L3WME"), shown) << typed;
    }
    // Larger than the cell both ways: white, then the green cell over it.
    f.type("L3HME", "60");
    f.key(enter, 0, "L3HME");
    gdi::Bitmap& pic = GetSze->Lv[2].Picture();
    EXPECT_EQ(pic.pixel(60, 60), gdi::rgb(0, 128, 0));
    EXPECT_EQ(pic.pixel(60 - 27, 60), gdi::white);
    // As tall as the cell but narrower: the green cell, the white piece over it.
    f.type("L3HME", "40");
    f.key(enter, 0, "L3HME");
    f.type("L3WME", "10");
    f.key(enter, 0, "L3WME");
    EXPECT_EQ(pic.pixel(60, 60), gdi::white);
    EXPECT_EQ(pic.pixel(60 - 15, 60), gdi::rgb(0, 128, 0));
    for (int i = 0; i < 5; ++i) f.spin("ZL1WD", -1);
    EXPECT_EQ(f.text("L1WME"), "2");
    f.type("Edit1", "tank");  // another letter case is no duplicate
    f.click("OKBtn");
  });
  UnitCount = 1;
  // The piece list has one piece: it starts at the last piece's size.
  wfc::testing::on_show(s, "GetSze", [&s](VclForm& f) {
    EXPECT_EQ(f.text("L3WME"), "10");
    // The same name asks the main window's question in its "name exists" mode.
    for (const char* answer : {"NoBtn", "CancelBtn"}) {
      wfc::testing::on_show(s, "GetUsr", [answer](VclForm& q) {
        EXPECT_EQ(q.caption(), "Symbol name already exists.");
        EXPECT_EQ(q.text("Label1"), "That symbol name already exists, use it anyway? ");
        q.click(answer);
      });
      f.type("Edit1", "Tank");
      f.click("OKBtn");  // anything but "Yes": stays open
      EXPECT_TRUE(GetSze->Visible()) << answer;
    }
    EXPECT_EQ(PromptMode, 3);
    f.type("Edit1", "");
    f.click("OKBtn");  // empty: stays open
    EXPECT_TRUE(GetSze->Visible());
    f.click("CanBtn");
  });
  UnitCount = 0;
  ASSERT_TRUE(RunGetSze());
  EXPECT_EQ(NewSymName, "tank");
  EXPECT_EQ(NewSymSize[2], (StripSize{10, 40}));
  EXPECT_EQ(NewSymSize[0].width, 2);
  UnitCount = 1;
  EXPECT_FALSE(RunGetSze());
  EXPECT_EQ(NewSymName, "");
  EXPECT_TRUE(s.all_answers_used());
}

TEST_F(ToolForms, OptimiseWindowShowsTheProjectionClampsItsInputAndRepacks) {
  ToolSets sets;
  ASSERT_EQ(OpenSetFile(sets.paths[1]), 1);
  RowChoice r = DefaultSymsPerRow();
  auto u = kind_pixels(2);
  bool asked = false;
  SetSaveEditHook([&] { return asked = true; });
  Script s;
  wfc::testing::on_show(s, "DefragSet", [&](VclForm& f) {
    EXPECT_EQ(f.text("MSPREB"), std::to_string(r.per_row));
    EXPECT_EQ(f.text("Label5"), "(Max:" + std::to_string(r.largest) + ")");
    EXPECT_EQ(f.text("Label11"), std::to_string(UnitCount));
    const std::string largest = std::to_string(r.largest);
    for (const auto& [typed, shown] : {std::pair<std::string, std::string>{"5", "10"},
                                       {"999", largest},
                                       {"xy", largest}}) {
      f.type("MSPREB", typed);
      f.key(enter, 0, "MSPREB");
      EXPECT_EQ(f.text("MSPREB"), shown) << typed;
    }
    f.type("MSPREB", "10");
    f.key(enter, 0, "MSPREB");
    Projection p = ProjectLayout(10);
    EXPECT_EQ(f.text("Label8"), std::to_string(p.size[1].height) + " x " + std::to_string(p.size[1].width));
    screenshot(f, "optimize-symbol-file-layout");
    f.click("Button1");
  });
  EXPECT_TRUE(RunDefragSet());
  EXPECT_TRUE(asked);
  EXPECT_EQ(kind_pixels(2), u);
  // Declining to save the symbol in edit runs nothing.
  SetSaveEditHook([] { return false; });
  EXPECT_FALSE(RunDefragSet());
}

TEST_F(ToolForms, ResizeWindowRunsTheOptimiserThenResizesOrRefuses) {
  make_new_set(true, 1, 20, 40, 45);
  Script s;
  // No operation chosen: cancelled without a message.
  wfc::testing::on_show(s, "ReSizeLv", [](VclForm& f) {
    EXPECT_TRUE(f.checked("AllSymsBtn"));
    EXPECT_TRUE(f.checked("Lv1Btn"));
    screenshot(f, "resize-utility");
    f.click("Button1");
  });
  EXPECT_FALSE(RunReSizeLv());
  // x 3.0 at zoom 3: 135 is above 120, code 3.
  wfc::testing::on_show(s, "ReSizeLv", [](VclForm& f) {
    f.click("Lv3Btn");
    f.click("Inc30Btn");
    f.click("Button1");
  });
  wfc::testing::on_show(s, "DefragSet", [](VclForm& f) { f.click("Button1"); });
  s.answer_box(wfc::id_ok, "Warning");
  EXPECT_FALSE(RunReSizeLv());
  // Zoom 2 decreased by 1.5: 40 becomes 25.
  wfc::testing::on_show(s, "ReSizeLv", [](VclForm& f) {
    f.click("Lv2Btn");
    f.click("Dec15Btn");
    f.click("Button1");
  });
  wfc::testing::on_show(s, "DefragSet", [](VclForm& f) { f.click("Button1"); });
  EXPECT_TRUE(RunReSizeLv());
  EXPECT_EQ(HexSize[1], 25);
  EXPECT_TRUE(s.all_answers_used());
  kvrgame::SymbolSet read;
  EXPECT_TRUE(loads_in_play_program(SetPath, read));
}

TEST_F(ToolForms, RebuildAndResetOrderWindows) {
  ToolSets sets;
  ASSERT_EQ(OpenSetFile(sets.paths[0]), 1);
  Script s;
  wfc::testing::on_show(s, "ReMaskSet", [](VclForm& f) {
    EXPECT_EQ(f.text("Label1"), "Click OK to Begin");
    screenshot(f, "rebuild-transparent-symbols");
    f.click("OkBtn");
  });
  EXPECT_TRUE(RunReMaskSet());
  kvrgame::SymbolSet read;
  EXPECT_TRUE(loads_in_play_program(SetPath, read));
  // The order reset is seen at the next reading of the order.
  UnitOrder[0] = 2;
  UnitOrder[1] = 1;
  ASSERT_TRUE(WriteSdx());
  wfc::testing::on_show(s, "ReOrder", [](VclForm& f) { f.click("Cancel"); });
  EXPECT_FALSE(RunReOrder());
  ReadSdx();
  EXPECT_EQ(UnitOrder[0], 2);
  wfc::testing::on_show(s, "ReOrder", [](VclForm& f) {
    screenshot(f, "reset-symbol-order");
    f.click("Ok");
  });
  EXPECT_TRUE(RunReOrder());
  UnitOrder[0] = 0;
  ReadSdx();
  EXPECT_EQ(UnitOrder[0], 1);
  EXPECT_EQ(UnitOrder[1], 2);
}

TEST_F(ToolForms, RemoveManyMarksByClickAndDragAndMarksFollowTheirSymbols) {
  make_new_set(false, 3, 10, 20, 30);
  for (const char* n : {"A", "B", "C", "D", "E", "F"}) add_piece(n, 6, 8, 10);
  SymKind = 1;
  NewSymName = "Hill";
  ASSERT_TRUE(AddSymbol());
  Script s;
  // Terrain: symbol 1's row is never marked, by click, drag or "Remove All".
  wfc::testing::on_show(s, "XSymbols", [](VclForm& f) {
    EXPECT_EQ(f.caption(), "Remove Map/Board Symbols");
    f.grid_click("SymList", 0, 0);
    EXPECT_EQ(XSymbols->SymList.Cell(1, 0), " ");
    f.select_rows("SymList", 1, 0);
    EXPECT_EQ(XSymbols->SymList.Cell(1, 0), " ");
    f.click("RemAll");
  });
  EXPECT_TRUE(RunXSymbols(1));
  EXPECT_EQ(TerrainCount, 1);
  wfc::testing::on_show(s, "XSymbols", [](VclForm& f) {
    EXPECT_EQ(f.caption(), "Remove Game Pieces");
    f.grid_click("SymList", 1, 0);  // mark B
    f.grid_click("SymList", 4, 0);  // mark E
    f.grid_click("SymList", 2, 0);  // mark C ...
    f.grid_click("SymList", 2, 0);  // ... and clear it again
    EXPECT_EQ(XSymbols->Label1.Caption(), " Game Piece 0003 of 0006");
    EXPECT_EQ(wfc::testing::cut_captions(f.form()), std::vector<std::string>{});
    EXPECT_EQ(XSymbols->SymList.Cell(1, 1), "X");
    EXPECT_EQ(XSymbols->SymList.Cell(1, 2), " ");
    screenshot(f, "remove-game-pieces");
    f.grid_click("SymList", 2, 0);  // C marked, then removed alone with "Remove"
    f.click("DelSym");
    EXPECT_EQ(XSymbols->SymList.Cell(0, 1), "B");
    EXPECT_EQ(XSymbols->SymList.Cell(1, 1), "X");
    EXPECT_EQ(XSymbols->SymList.Cell(0, 3), "E");
    EXPECT_EQ(XSymbols->SymList.Cell(1, 3), "X");
    EXPECT_EQ(XSymbols->SymList.Cell(1, 2), " ");
    f.click("DelAllSel");
    EXPECT_EQ(XSymbols->SymList.RowCount(), 3);
    // Nothing marked: nothing happens, the window stays open.
    f.click("DelAllSel");
    EXPECT_TRUE(f.is_open());
    f.click("CanSym");
  });
  EXPECT_TRUE(RunXSymbols(2));
  EXPECT_EQ(UnitCount, 3);
  EXPECT_EQ(std::string(UnitSyms[0].name), "A");
  EXPECT_EQ(std::string(UnitSyms[1].name), "D");
  EXPECT_EQ(std::string(UnitSyms[2].name), "F");
  // Dragging over rows marks them all; "Remove All" of pieces removes every piece and closes.
  wfc::testing::on_show(s, "XSymbols", [](VclForm& f) {
    EXPECT_EQ(XSymbols->SymList.Cell(1, 0), " ");  // no marks from the last opening
    f.select_rows("SymList", 0, 2);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(XSymbols->SymList.Cell(1, r), "X") << r;
    f.click("RemAll");
  });
  EXPECT_TRUE(RunXSymbols(2));
  EXPECT_EQ(UnitCount, 0);
  kvrgame::SymbolSet read;
  EXPECT_TRUE(loads_in_play_program(SetPath, read));
  EXPECT_TRUE(s.all_answers_used());
}

// The remove-many window previews a symbol as the symbol list does, stretched over the whole square, and
// its list of a few symbols has no scroll bar.
TEST_F(ToolForms, RemoveManyPreviewIsTheSymbolListsAndTheListHasNoStrayScrollBar) {
  make_new_set(false, 3, 10, 20, 30);
  for (const char* n : {"A", "B"}) add_piece(n, 6, 8, 10);
  // B: green inside a transparent black border, so it gets a mask of its own.
  SymKind = 2;
  SymIndex = 2;
  LoadSymImages();
  paint_images(gdi::rgb(0, 200, 0));
  SymTransparent = 1;
  ASSERT_TRUE(StoreSymImages());
  ASSERT_GE(UnitSyms[1].value, 1);
  Script s;
  wfc::testing::on_show(s, "XSymbols", [](VclForm& f) {
    f.grid_click("SymList", 1, 1);
    gdi::Bitmap listed;
    DrawSymbolPreview(2, XSymbols->GetImgDx(2), listed);
    const gdi::Bitmap& shown = XSymbols->Image1.Picture();
    ASSERT_EQ(shown.width(), 120);
    ASSERT_EQ(shown.height(), 120);
    // The 10 x 10 piece fills the square (12 pixels a source pixel), its border in the transparent colour.
    EXPECT_EQ(shown.pixel(1, 1), TransColor);
    EXPECT_EQ(shown.pixel(118, 118), TransColor);
    EXPECT_EQ(shown.pixel(20, 20), gdi::rgb(0, 200, 0));
    EXPECT_EQ(shown.pixel(100, 100), gdi::rgb(0, 200, 0));
    for (int y = 0; y < 120; y += 7)
      for (int x = 0; x < 120; x += 7) ASSERT_EQ(shown.pixel(x, y), listed.pixel(x, y)) << x << "," << y;
    auto* grid = static_cast<QTableWidget*>(XSymbols->SymList.native());
    EXPECT_EQ(grid->columnWidth(1), 10);  // the mark column
    EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(grid->verticalScrollBar()->isVisible());
    EXPECT_EQ(XSymbols->Label1.Caption(), " Game Piece 0002 of 0002");
    screenshot(f, "remove-game-pieces-preview");
    f.click("CanSym");
  });
  EXPECT_FALSE(RunXSymbols(2));  // nothing removed
  EXPECT_TRUE(s.all_answers_used());
}

}  // namespace
