// The symbol list driven through its buttons: which buttons each selection offers, creating, copying,
// renaming, removing and moving symbols, the order file written on every close, the main window's "New",
// and the set as the play program then loads it.
#include "symbols/forms/symbol_list.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "assets/program_pictures.h"
#include "platform/testing/script.h"
#include "platform/testing/vcl_driver.h"
#include "symbols/forms/main_form.h"
#include "symbols/forms/piece_size_form.h"
#include "symbols/forms/program_start.h"
#include "symbols/forms/prompts.h"
#include "symbols/set/set_change.h"
#include "tests/support/test_output.h"
#include "tests/symbols/forms/editor_fixture.h"
#include "tests/symbols/tools/tools_test_support.h"

namespace {

namespace fs = std::filesystem;
using namespace kvrsym;
using namespace kvrsym_test;
using wfc::testing::Script;
using wfc::testing::VclForm;

std::string name_of(int kind, int index) {
  const symbol_struct& s = SymTable(kind)[static_cast<std::size_t>(index - 1)];
  return std::string(s.name, strnlen(s.name, sizeof s.name));
}

// The set file and its order file as the play program reads them: the same records as the editor's
// tables (names, rectangles, values), and the order file naming every symbol once.
void expect_play_program_reads_the_tables(const std::string& set_path) {
  kvrgame::SymbolSet read;
  ASSERT_TRUE(loads_in_play_program(set_path, read)) << set_path;
  ASSERT_EQ(static_cast<int>(read.hex_sym_dat.size()), TerrainCount);
  ASSERT_EQ(static_cast<int>(read.unit_sym_dat.size()), UnitCount);
  ASSERT_EQ(static_cast<int>(read.mask_sym_dat.size()), MaskCount);
  for (int i = 0; i < TerrainCount; ++i)
    EXPECT_EQ(read.hex_sym_dat[i], TerrainSyms[i]) << "terrain " << i + 1;
  for (int i = 0; i < UnitCount; ++i) EXPECT_EQ(read.unit_sym_dat[i], UnitSyms[i]) << "piece " << i + 1;
  std::string text;
  for (std::uint8_t b : read_all(SetFileWithSuffix(".sdx"))) text += static_cast<char>(b);
  EXPECT_EQ(kvrgame::sdx_lines(text).size(), static_cast<std::size_t>(TerrainCount + UnitCount));
}

// The set's files but its order file, which every closing of the list writes again.
std::vector<std::pair<std::string, Bytes>> files_but_order(const std::string& folder) {
  std::vector<std::pair<std::string, Bytes>> out;
  for (auto& f : folder_files(folder))
    if (fs::path(f.first).extension() != ".sdx" && fs::path(f.first).extension() != ".SDX") out.push_back(f);
  return out;
}

// The display order in the ".sdx" file, terrain then pieces.
std::vector<int> sdx_numbers() {
  std::string text;
  for (std::uint8_t b : read_all(SetFileWithSuffix(".sdx"))) text += static_cast<char>(b);
  std::vector<int> out;
  for (const std::string& line : kvrgame::sdx_lines(text)) out.push_back(std::atoi(line.c_str()));
  return out;
}

class SymbolList : public ::testing::Test {
 protected:
  void SetUp() override {
    SetStartFolder();
    AllocSymTables();
    start_program();
    kvr_demo::DemoFiles files;
    ASSERT_TRUE(kvr_demo::write_demo_game(dir_.path(), files));
    set_ = files.set_path;
    ASSERT_EQ(OpenSetFile(set_), 1);
  }
  void TearDown() override { end_program(); }
  // Shows the list of a kind with `driver` acting on it; the list's modal result.
  int show(int kind, std::function<void(VclForm&)> driver) {
    SymKind = kind;
    wfc::testing::on_show(s_, "Symbols", std::move(driver));
    return Symbols->ShowModal();
  }
  // Answers the warning of a remove or a move.
  void answer_warning(int answer) { s_.answer_box(answer, "Warning"); }
  Script s_;
  kvr_test::TempFolder dir_;
  std::string set_;
};

// Which buttons a selection offers: no pieces at all, the row of terrain symbol 1 wherever it stands, the
// first and last rows, and a kind holding the most symbols a set can hold.
TEST_F(SymbolList, TheButtonsFollowTheSelection) {
  struct Case {
    const char* what;
    int kind;
    std::function<void()> setup;
    int row;  // row clicked, -1: none
    // NewSym, RenSym, CpySym, DelSym, SymUp, SymDn, OpenSym
    bool enabled[7];
    const char* counter;
  };
  const std::vector<Case> cases{
      {"no pieces",
       2,
       [] { UnitCount = 0; },
       -1,
       {true, false, false, false, false, false, false},
       " Game Piece 0000 of 0000"},
      {"terrain symbol 1 on row 2",
       1,
       [] {
         TerrainOrder[0] = 2;
         TerrainOrder[1] = 1;
       },
       1,
       {true, true, true, false, true, true, true},
       " Map/Brd Sym0002 of 0005"},
      {"another terrain symbol on row 1",
       1,
       [] {
         TerrainOrder[0] = 2;
         TerrainOrder[1] = 1;
       },
       0,
       {true, true, true, true, false, true, true},
       " Map/Brd Sym0001 of 0005"},
      {"the last piece",
       2,
       [] {},
       7,
       {true, true, true, true, true, false, true},
       " Game Piece 0008 of 0008"},
      {"5,000 pieces",
       2,
       [] {
         for (int i = UnitCount; i < MaxSymbols; ++i) {
           UnitSyms[static_cast<std::size_t>(i)] = UnitSyms[0];
           UnitOrder[static_cast<std::size_t>(i)] = i + 1;
         }
         UnitCount = MaxSymbols;
       },
       4999,
       {false, true, false, true, true, false, true},
       " Game Piece 5000 of 5000"},
  };
  const char* names[7] = {"NewSym", "RenSym", "CpySym", "DelSym", "SymUp", "SymDn", "OpenSym"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(OpenSetFile(set_), 1);
    c.setup();
    ListPos = 0;
    EXPECT_EQ(show(c.kind,
                   [&](VclForm& f) {
                     if (c.row >= 0) f.grid_click("SymList", c.row, 0);
                     for (int b = 0; b < 7; ++b) EXPECT_EQ(f.enabled(names[b]), c.enabled[b]) << names[b];
                     EXPECT_TRUE(f.enabled("CanSym"));
                     EXPECT_EQ(Symbols->Label1.Caption(), c.counter);
                     if (c.row < 0) {
                       EXPECT_EQ(Symbols->Image1.Picture().pixel(60, 60), gdi::rgb(192, 192, 192));
                     }
                     f.click("CanSym");
                   }),
              vcl::mrCancel);
  }
  EXPECT_TRUE(s_.all_answers_used());
}

// Remove asks first; the middle row then shows the next symbol at the same position, the last row moves
// the selection up; the symbol in edit below the removed one keeps being the one edited, under its new
// number, and the list answers OK so the main window loads it again.
TEST_F(SymbolList, RemovingRowsRenumbersTheSymbolInEdit) {
  const int pieces = UnitCount;
  std::vector<std::string> names;
  std::vector<symbol_struct> before(UnitSyms.begin(), UnitSyms.begin() + pieces);
  for (int i = 1; i <= pieces; ++i) names.push_back(name_of(2, i));
  SymIndex = 5;  // in edit
  ListPos = 0;
  answer_warning(wfc::id_cancel);
  answer_warning(wfc::id_ok);
  answer_warning(wfc::id_ok);
  EXPECT_EQ(show(2,
                 [&](VclForm& f) {
                   f.grid_click("SymList", 2, 0);
                   f.click("DelSym");  // cancelled: nothing happens
                   EXPECT_EQ(Symbols->SymCount(), pieces);
                   f.click("DelSym");
                   EXPECT_EQ(UnitCount, pieces - 1);
                   EXPECT_EQ(ListPos, 3);
                   EXPECT_EQ(Symbols->SymList.Cell(0, 2), names[3]);
                   EXPECT_EQ(Symbols->SymList.RowCount(), pieces - 1);
                   EXPECT_EQ(SymIndex, 4);
                   EXPECT_EQ(Symbols->Label1.Caption(), " Game Piece 0003 of 0007");
                   f.grid_click("SymList", pieces - 2, 0);
                   f.click("DelSym");
                   EXPECT_EQ(ListPos, pieces - 2);
                   EXPECT_FALSE(f.enabled("SymDn"));
                   EXPECT_EQ(Symbols->SymList.Cell(0, pieces - 3), names[pieces - 2]);
                   EXPECT_FALSE(Symbols->EditedRemoved());
                   f.click("CanSym");
                 }),
            vcl::mrOk);
  EXPECT_EQ(SymIndex, 4);
  EXPECT_EQ(name_of(2, SymIndex), names[4]);
  ASSERT_EQ(UnitCount, pieces - 2);
  // The others keep their cells; only their numbers closed up.
  for (int i = 1, old = 1; i <= UnitCount; ++i, ++old) {
    if (old == 3 || old == pieces) ++old;
    EXPECT_EQ(name_of(2, i), names[static_cast<std::size_t>(old - 1)]);
    for (int z = 0; z < 3; ++z) {
      EXPECT_EQ(UnitSyms[i - 1].left[z], before[old - 1].left[z]);
      EXPECT_EQ(UnitSyms[i - 1].top[z], before[old - 1].top[z]);
    }
  }
  EXPECT_EQ(sdx_numbers(), (std::vector<int>{1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 6}));
  expect_play_program_reads_the_tables(set_);
  EXPECT_TRUE(s_.all_answers_used());
}

// Exit answers OK after the symbol in edit was removed, so the main window stops editing it; removing
// others after it and leaving answers Cancel. A removal before it changes its number: the list then
// answers OK however it is closed, so the main window never keeps the old number.
TEST_F(SymbolList, ExitAnswersOkOnlyAfterTheSymbolInEditWasRemovedOrRenumbered) {
  struct Case {
    const char* what;
    int row;  // removed
    const char* leave;
    int result;
    int index_after;
  };
  for (const Case& c : {Case{"a symbol after the one in edit", 6, "CanSym", vcl::mrCancel, 3},
                        Case{"the symbol in edit", 2, "CanSym", vcl::mrOk, 0},
                        Case{"a symbol before it, then the close box", 0, "", vcl::mrOk, 2}}) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(OpenSetFile(set_), 1);
    SymKind = 2;
    SymIndex = 3;
    ASSERT_GE(LoadSymImages(), 0);
    ListPos = 0;
    answer_warning(wfc::id_ok);
    EXPECT_EQ(show(2,
                   [&](VclForm& f) {
                     f.grid_click("SymList", c.row, 0);
                     f.click("DelSym");
                     if (*c.leave)
                       f.click(c.leave);
                     else
                       f.close();
                   }),
              c.result);
    EXPECT_EQ(SymIndex, c.index_after);
    // The pictures of a removed symbol are gone: nothing is left to be stored into another's cells.
    EXPECT_EQ(SymImages[0].empty(), c.index_after == 0);
  }
  EXPECT_TRUE(s_.all_answers_used());
}

// A move reaches the order file when the list closes, also by "Exit"; a rename is in the set file at
// once, and both are what the play program reads.
TEST_F(SymbolList, AMoveThenExitWritesTheOrderAndARenameIsKept) {
  ListPos = 0;
  answer_warning(wfc::id_ok);
  answer_warning(wfc::id_cancel);
  answer_warning(wfc::id_ok);
  const std::string first = name_of(2, 1), second = name_of(2, 2);
  EXPECT_EQ(show(2,
                 [&](VclForm& f) {
                   f.grid_click("SymList", 0, 0);
                   f.click("SymDn");
                   EXPECT_EQ(ListPos, 2);
                   EXPECT_EQ(Symbols->SymList.Cell(0, 0), second);
                   EXPECT_EQ(Symbols->SymList.Cell(0, 1), first);
                   f.click("SymUp");  // cancelled
                   EXPECT_EQ(ListPos, 2);
                   f.grid_click("SymList", 4, 0);
                   f.click("SymUp");
                   EXPECT_EQ(ListPos, 4);
                   wfc::testing::on_show(s_, "GetTxt", [&](VclForm& t) {
                     EXPECT_EQ(t.text("Edit1"), name_of(2, 5));
                     t.type("Edit1", "Renamed");
                     t.click("OKBtn");
                   });
                   f.click("RenSym");
                   EXPECT_EQ(Symbols->SymList.Cell(0, 3), "Renamed");
                   f.click("CanSym");
                 }),
            vcl::mrCancel);
  EXPECT_EQ(sdx_numbers(), (std::vector<int>{1, 2, 3, 4, 5, 2, 1, 3, 5, 4, 6, 7, 8}));
  ASSERT_EQ(OpenSetFile(set_), 1);
  EXPECT_EQ(name_of(2, 5), "Renamed");
  EXPECT_EQ(UnitOrder[3], 5);
  expect_play_program_reads_the_tables(set_);
  EXPECT_TRUE(s_.all_answers_used());
}

// Create New and Copy close the list with OK on the new symbol, which is in the order file at the end of
// the display order; a cancelled prompt leaves the list open and the set as it was.
TEST_F(SymbolList, CreateAndCopyAppendASymbolAndCloseOnIt) {
  kvr_test::TempFolder hex_dir;
  const std::string hex_set = kvr_test::write_fixture(hex_dir.path()).set_path;
  for (const std::string& path : {set_, hex_set}) {
    SCOPED_TRACE(path);
    ASSERT_EQ(OpenSetFile(path), 1);
    const auto files_before = files_but_order(SetFolder);
    const int terrain = TerrainCount, pieces = UnitCount;
    // A cancelled name prompt changes nothing and the list stays.
    ListPos = 1;
    EXPECT_EQ(show(1,
                   [&](VclForm& f) {
                     wfc::testing::on_show(s_, "GetTxt", [](VclForm& t) { t.click("CancelBtn"); });
                     f.click("NewSym");
                     EXPECT_TRUE(Symbols->Visible());
                     f.click("CanSym");
                   }),
              vcl::mrCancel);
    EXPECT_EQ(files_but_order(SetFolder), files_before);
    // A terrain symbol named only; it takes the cell of terrain symbol 1.
    EXPECT_EQ(show(1,
                   [&](VclForm& f) {
                     wfc::testing::on_show(s_, "GetTxt", [](VclForm& t) {
                       t.type("Edit1", "Marsh");
                       t.click("OKBtn");
                     });
                     f.click("NewSym");
                   }),
              vcl::mrOk);
    EXPECT_EQ(TerrainCount, terrain + 1);
    EXPECT_EQ(SymIndex, TerrainCount);
    EXPECT_EQ(ListPos, TerrainCount);
    EXPECT_EQ(name_of(1, TerrainCount), "Marsh");
    EXPECT_EQ(TerrainSyms[TerrainCount - 1].value, HexSet);
    for (int z = 0; z < 3; ++z) {
      EXPECT_EQ(TerrainSyms[TerrainCount - 1].right[z] - TerrainSyms[TerrainCount - 1].left[z],
                TerrainSyms[0].right[z] - TerrainSyms[0].left[z]);
    }
    // A game piece with its sizes.
    EXPECT_EQ(show(2,
                   [&](VclForm& f) {
                     wfc::testing::on_show(s_, "GetSze", [](VclForm& z) {
                       z.screenshot(shot("symbol-list-new-piece"));
                       for (auto [box, size] : {std::pair{"L1WME", "7"},
                                                {"L1HME", "9"},
                                                {"L2WME", "14"},
                                                {"L2HME", "18"},
                                                {"L3WME", "21"},
                                                {"L3HME", "27"}}) {
                         z.type(box, size);
                         z.key(0x0D, 0, box);
                       }
                       z.type("Edit1", "Scout");
                       z.click("OKBtn");
                     });
                     f.click("NewSym");
                   }),
              vcl::mrOk);
    ASSERT_EQ(UnitCount, pieces + 1);
    EXPECT_EQ(SymIndex, UnitCount);
    EXPECT_EQ(UnitOrder[UnitCount - 1], UnitCount);
    const symbol_struct& scout = UnitSyms[UnitCount - 1];
    EXPECT_EQ(scout.right[2] - scout.left[2] + 1, 21);
    EXPECT_EQ(scout.bottom[2] - scout.top[2] + 1, 27);
    EXPECT_EQ(scout.right[0] - scout.left[0] + 1, 7);
    // A copy of piece 1, named in the prompt, with piece 1's pixels.
    const std::vector<gdi::Color> source = symbol_pixels(2, 1, 3);
    ListPos = 1;
    EXPECT_EQ(show(2,
                   [&](VclForm& f) {
                     wfc::testing::on_show(s_, "GetTxt", [&](VclForm& t) {
                       EXPECT_EQ(t.text("Edit1"), name_of(2, 1));
                       t.type("Edit1", "Copy of one");
                       t.click("OKBtn");
                     });
                     f.click("CpySym");
                   }),
              vcl::mrOk);
    ASSERT_EQ(UnitCount, pieces + 2);
    EXPECT_EQ(SymIndex, UnitCount);
    EXPECT_EQ(ListPos, UnitCount);
    EXPECT_EQ(name_of(2, UnitCount), "Copy of one");
    EXPECT_EQ(symbol_pixels(2, UnitCount, 3), source);
    std::vector<int> order = sdx_numbers();
    ASSERT_EQ(order.size(), static_cast<std::size_t>(TerrainCount + UnitCount));
    EXPECT_EQ(order[static_cast<std::size_t>(TerrainCount - 1)], TerrainCount);
    EXPECT_EQ(order.back(), UnitCount);
    EXPECT_EQ(order[order.size() - 2], UnitCount - 1);
    expect_play_program_reads_the_tables(path);
  }
  EXPECT_TRUE(s_.all_answers_used());
}

// The preview shows a masked symbol in the transparent colour where its mask is white.
TEST_F(SymbolList, ThePreviewDrawsAMaskedSymbolOverTheTransparentColour) {
  make_new_set(false);
  add_piece("Round", 10, 10, 20);
  SymKind = 2;
  SymIndex = 1;
  ASSERT_GE(LoadSymImages(), 0);
  paint_images(gdi::rgb(200, 20, 20));
  SymTransparent = 1;
  ASSERT_TRUE(StoreSymImages());
  ASSERT_EQ(UnitSyms[0].value, 1);
  ListPos = 1;
  for (int converted : {0, 1}) {
    ConvertedSet = converted;
    show(2, [&](VclForm& f) {
      const gdi::Bitmap& p = Symbols->Image1.Picture();
      EXPECT_EQ(p.pixel(60, 60), gdi::rgb(200, 20, 20));
      // The border pixel is black in the picture: the transparent colour through the mask, black without.
      EXPECT_EQ(p.pixel(2, 2), converted ? gdi::black : TransColor);
      if (!converted) f.screenshot(shot("symbol-list-masked-piece"));
      f.click("CanSym");
    });
  }
}

// The main window's "New": the list goes straight into the prompt; a cancelled prompt closes the list with
// OK a quarter second later on the virtual clock, a named piece closes it at once on the new piece.
TEST_F(SymbolList, NewFromTheMainWindowRunsThePromptAndClosesWithOk) {
  SymKind = 2;
  SymIndex = 2;
  ListPos = 2;
  NewSymRequest = true;
  wfc::testing::on_show(s_, "GetSze", [](VclForm& z) { z.click("CanBtn"); });
  EXPECT_EQ(show(2,
                 [&](VclForm&) {
                   EXPECT_TRUE(Symbols->NewSymTimer.Enabled());
                   s_.advance(NewSymDelayMs - 1);
                   EXPECT_TRUE(Symbols->Visible());
                   s_.advance(1);
                   EXPECT_FALSE(Symbols->Visible());
                 }),
            vcl::mrOk);
  EXPECT_FALSE(NewSymRequest);
  EXPECT_FALSE(Symbols->NewSymTimer.Enabled());
  EXPECT_EQ(SymIndex, 2);
  EXPECT_EQ(AutoExpand, (std::array<bool, 3>{}));
  const int pieces = UnitCount;
  NewSymRequest = true;
  // Level 1's auto expand on: the new piece switches levels 2 and 3 on again.
  AutoExpand = {true, false, false};
  wfc::testing::on_show(s_, "GetSze", [](VclForm& z) {
    z.type("Edit1", "Runner");
    z.click("OKBtn");
  });
  // No driver for the list: it closes before it shows.
  EXPECT_EQ(Symbols->ShowModal(), vcl::mrOk);
  EXPECT_EQ(UnitCount, pieces + 1);
  EXPECT_EQ(SymIndex, UnitCount);
  EXPECT_FALSE(NewSymRequest);
  EXPECT_EQ(AutoExpand, (std::array<bool, 3>{true, true, true}));
  EXPECT_EQ(sdx_numbers().back(), UnitCount);
  EXPECT_TRUE(s_.all_answers_used());
}

// A change that cannot be written shows the error and leaves the list, the files and the tables as they
// were.
TEST_F(SymbolList, AFailedRemoveOrRenameLeavesEverything) {
  const auto files_before = files_but_order(SetFolder);
  const int pieces = UnitCount;
  const std::string first = name_of(2, 1);
  ListPos = 0;
  answer_warning(wfc::id_ok);
  s_.answer_box(wfc::id_ok, "Error");
  s_.answer_box(wfc::id_ok, "Error");
  EXPECT_EQ(show(2,
                 [&](VclForm& f) {
                   FailRenameForTests(1);
                   f.click("DelSym");
                   EXPECT_EQ(Symbols->SymCount(), pieces);
                   EXPECT_EQ(Symbols->SymList.RowCount(), pieces);
                   wfc::testing::on_show(s_, "GetTxt", [](VclForm& t) {
                     t.type("Edit1", "Lost");
                     t.click("OKBtn");
                   });
                   FailRenameForTests(1);
                   f.click("RenSym");
                   EXPECT_EQ(Symbols->SymList.Cell(0, 0), first);
                   f.click("CanSym");
                 }),
            vcl::mrCancel);
  EXPECT_EQ(UnitCount, pieces);
  EXPECT_EQ(name_of(2, 1), first);
  EXPECT_EQ(files_but_order(SetFolder), files_before);
  EXPECT_TRUE(s_.all_answers_used());
}

// The whole program: the symbol in edit is removed from the list opened by "Next", and pieces are made by
// the main window's "New"; the picture in edit lands only in its own symbol's cells.
class SymbolListInWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    SetStartFolder();
    char pattern[] = "/tmp/ksl-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    short_ = std::string(pattern) + "/";
    kvr_demo::DemoFiles files;
    ASSERT_TRUE(kvr_demo::write_demo_game(short_ + "sets/", files));
    demo_ = files.set_path;
    std::string error;
    ASSERT_TRUE(assets::write_program_pictures(StartFolder, error)) << error;
  }
  void TearDown() override {
    std::error_code ec;
    if (!short_.empty()) fs::remove_all(short_, ec);
  }
  void run(Script& s, std::function<void(VclForm&)> body) {
    wfc::testing::on_show(s, "Form1", [body](VclForm& f) {
      body(f);
      f.close();
    });
    char name[] = "kvrsym";
    char* argv[] = {name, nullptr};
    EXPECT_EQ(kvrsym_main(1, argv), 0);
  }
  std::string short_, demo_;
};

TEST_F(SymbolListInWindow, TheSymbolInEditFollowsRemovalsAndNewMakesAPiece) {
  Script s;
  run(s, [&](VclForm& f) {
    s.answer_file(demo_);
    wfc::testing::on_show(s, "GetChoice", [](VclForm& c) { c.click("UnitBtn"); });
    wfc::testing::on_show(s, "Symbols", [](VclForm& l) {
      l.grid_click("SymList", 4, 0);
      l.click("OpenSym");
    });
    f.pick("Load");
    ASSERT_EQ(Form1->State(), 2);
    ASSERT_EQ(SymIndex, 5);
    const std::string edited = name_of(2, 5);
    // "Next": piece 2 removed below the one in edit; "Exit" reloads the same piece under its new number.
    s.answer_box(wfc::id_ok, "Warning");
    wfc::testing::on_show(s, "Symbols", [](VclForm& l) {
      l.screenshot(shot("symbol-list-pieces"));
      l.grid_click("SymList", 1, 0);
      l.click("DelSym");
      l.click("CanSym");
    });
    f.click("NxtSym");
    ASSERT_EQ(Form1->State(), 2);
    EXPECT_EQ(SymIndex, 4);
    EXPECT_EQ(Form1->Panel4.Caption(), edited);
    // Painted and saved: the strip changes in the cells of that piece only.
    const std::string strip_path = SetFileWithSuffix("-u1.bmp");
    const gdi::Bitmap before = strip(strip_path);
    const int cell = CellSize;
    f.mouse_down("DrwGrd", cell + cell / 2, cell + cell / 2, wfc::button_left);
    f.mouse_up("DrwGrd", cell + cell / 2, cell + cell / 2, wfc::button_left);
    f.pick("SaveSymbolSet1");
    const gdi::Bitmap after = strip(strip_path);
    GetSymRect(2, 1, 4);
    int differing = 0;
    for (int y = 0; y < after.height(); ++y)
      for (int x = 0; x < after.width(); ++x)
        if (after.pixel(x, y) != before.pixel(x, y)) {
          ++differing;
          EXPECT_TRUE(x == SymRect.left + 1 && y == SymRect.top + 1) << x << "," << y;
        }
    EXPECT_EQ(differing, 1);
    // "Next" again: the piece in edit removed; "Exit" answers OK and the window edits nothing.
    s.answer_box(wfc::id_ok, "Warning");
    wfc::testing::on_show(s, "Symbols", [](VclForm& l) {
      l.grid_click("SymList", 3, 0);
      l.click("DelSym");
      l.click("CanSym");
    });
    f.click("NxtSym");
    EXPECT_EQ(Form1->State(), 1);
    EXPECT_EQ(SymIndex, 0);
    // "New" from the symbol chosen again: a cancelled prompt closes the list with OK 250 ms later.
    wfc::testing::on_show(s, "Symbols", [](VclForm& l) { l.click("OpenSym"); });
    f.pick("UnitSymbols1");
    ASSERT_EQ(Form1->State(), 2);
    const int in_edit = SymIndex, pieces = UnitCount;
    wfc::testing::on_show(s, "GetSze", [](VclForm& z) { z.click("CanBtn"); });
    wfc::testing::on_show(s, "Symbols", [&s](VclForm&) {
      s.advance(NewSymDelayMs - 1);
      EXPECT_TRUE(Symbols->Visible());
      s.advance(1);
      EXPECT_FALSE(Symbols->Visible());
    });
    f.click("NewSym");
    EXPECT_EQ(Form1->State(), 2);
    EXPECT_EQ(SymIndex, in_edit);
    EXPECT_EQ(UnitCount, pieces);
    // "New" named: the new piece is in edit.
    wfc::testing::on_show(s, "GetSze", [](VclForm& z) {
      z.type("Edit1", "Scout");
      z.click("OKBtn");
    });
    f.click("NewSym");
    EXPECT_EQ(UnitCount, pieces + 1);
    EXPECT_EQ(SymIndex, UnitCount);
    EXPECT_EQ(Form1->Panel4.Caption(), "Scout");
    expect_play_program_reads_the_tables(demo_);
  });
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
}

}  // namespace
