// The symbol editor's main window driven as a user drives it: the set commands through their menu items
// and file dialogs, the kind chooser, the symbol list, the save question and the recent-sets list.
#include "symbols/forms/main_form.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "assets/program_pictures.h"
#include "demo/demo_game.h"
#include "platform/base/wfilepath.h"
#include "platform/gdi/bmp_file.h"
#include "platform/shell/help.h"
#include "platform/shell/program_folder.h"
#include "platform/testing/script.h"
#include "platform/testing/vcl_driver.h"
#include "symbols/forms/form_entries.h"
#include "symbols/forms/program_start.h"
#include "symbols/forms/prompts.h"
#include "symbols/forms/symbol_list.h"
#include "symbols/set/set_files.h"
#include "symbols/set/set_model.h"
#include "symbols/set/set_prefs.h"
#include "tests/support/symbol_editor_open.h"
#include "tests/support/test_output.h"
#include "tests/symbols/forms/editor_fixture.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using wfc::testing::Script;
using wfc::testing::VclForm;

Bytes read_all(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

void write_all(const std::string& path, const Bytes& bytes) {
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

using kvrsym_test::shot;

class KvrsymWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    kvrsym::SetStartFolder();
    home_ = kvrsym::StartFolder;
    // Sets in a folder of their own, removed after the test.
    char pattern[] = "/tmp/ks-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    short_ = std::string(pattern) + "/";
    kvr_demo::DemoFiles files;
    ASSERT_TRUE(kvr_demo::write_demo_game(short_ + "sets/", files));
    demo_ = files.set_path;
  }
  void TearDown() override {
    std::error_code ec;
    if (!short_.empty()) fs::remove_all(short_, ec);
  }
  // Runs the program; `body` drives the main window, which is then closed.
  void run(Script& s, std::function<void(VclForm&)> body) {
    wfc::testing::on_show(s, "Form1", [body](VclForm& f) {
      body(f);
      f.close();
    });
    char name[] = "kvrsym";
    char* argv[] = {name, nullptr};
    EXPECT_EQ(kvrsym::kvrsym_main(1, argv), 0);
  }
  // Opens the demo set through the menu and its file dialog; the kind chooser answers `kind` (0 cancels)
  // and the symbol list chooses its first symbol.
  void open_demo(Script& s, VclForm& f, int kind) {
    s.answer_file(demo_);
    wfc::testing::on_show(s, "GetChoice", [kind](VclForm& c) {
      c.click(kind == 1 ? "TerBtn" : kind == 2 ? "UnitBtn" : "CancelBtn");
    });
    if (kind > 0) wfc::testing::on_show(s, "Symbols", [](VclForm& l) { l.click("OpenSym"); });
    f.pick("Load");
  }
  std::string home_, short_, demo_;
};

// Which items and buttons each state of the window offers.
TEST_F(KvrsymWindow, TheFourStatesEnableTheirItemsAndButtons) {
  struct Row {
    const char* what;
    std::function<bool()> enabled;
    bool in_state[4];  // no set, set open, symbol in edit, new set
  };
  auto* w = &kvrsym::Form1;
  std::vector<Row> rows{
      {"Load", [w] { return (*w)->Load.Enabled(); }, {true, true, true, true}},
      {"RemoveSymbolSet1", [w] { return (*w)->RemoveSymbolSet1.Enabled(); }, {true, true, true, true}},
      {"SaveSymbolSet1", [w] { return (*w)->SaveSymbolSet1.Enabled(); }, {false, true, true, false}},
      {"SaveSymbolSetAs1", [w] { return (*w)->SaveSymbolSetAs1.Enabled(); }, {false, true, true, true}},
      {"TerrainSymbols1", [w] { return (*w)->TerrainSymbols1.Enabled(); }, {false, true, true, true}},
      {"UnitSymbols1", [w] { return (*w)->UnitSymbols1.Enabled(); }, {false, true, true, true}},
      {"OptimizeSet (registered)", [w] { return (*w)->OptimizeSet.Enabled(); }, {false, true, true, true}},
      {"ReSizeSyms", [w] { return (*w)->ReSizeSyms.Enabled(); }, {false, true, true, true}},
      {"NxtSym", [w] { return (*w)->NxtSym.Enabled(); }, {false, false, true, false}},
      {"NewSym", [w] { return (*w)->NewSym.Enabled(); }, {false, false, true, false}},
      {"SaveImg", [w] { return (*w)->SaveImg.Enabled(); }, {false, false, false, false}},
      {"ZmLvPls", [w] { return (*w)->ZmLvPls.Enabled(); }, {false, false, true, false}},
      {"ZmLvMin", [w] { return (*w)->ZmLvMin.Enabled(); }, {false, false, false, false}},
      {"HelpIndex", [w] { return (*w)->HelpIndex.Enabled(); }, {true, true, true, true}},
      {"HorizFlip", [w] { return (*w)->HorizFlip.Enabled(); }, {false, false, true, false}},
      {"VertFlip", [w] { return (*w)->VertFlip.Enabled(); }, {false, false, true, false}},
      {"ScaleCopy32 (level 1)", [w] { return (*w)->ScaleCopy32.Enabled(); }, {false, false, false, false}},
      {"ScaleCopy21 (level 1)", [w] { return (*w)->ScaleCopy21.Enabled(); }, {false, false, false, false}},
      {"CellGridClick", [w] { return (*w)->CellGridClick.Enabled(); }, {true, true, true, true}},
      {"AdjABSet", [w] { return (*w)->AdjABSet.Enabled(); }, {true, true, true, true}},
      {"SetAutoX", [w] { return (*w)->SetAutoX.Enabled(); }, {true, true, true, true}},
      {"DrwHex (a piece in edit)", [w] { return (*w)->DrwHex.Enabled(); }, {false, false, false, false}},
      {"SetPasteMde (nothing to paste)", [w] { return (*w)->SetPasteMde.Enabled(); }, {false, false, false, false}},
  };
  // The tool buttons: on only while a symbol is in edit.
  for (const char* name : {"SetDrwMde", "SetGrbClr", "SldRct", "Ellipse", "SetLine", "FillReg", "SwitchClr",
                           "AirBrush", "SetGrbMde", "UndoBtn", "ClrImg", "SetTxtMde"})
    rows.push_back({name, [w, name] {
                      for (wfc::Control* b : std::initializer_list<wfc::Control*>{&(*w)->SetDrwMde, &(*w)->SetGrbClr, &(*w)->SldRct, &(*w)->Ellipse,
                                              &(*w)->SetLine, &(*w)->FillReg, &(*w)->SwitchClr, &(*w)->AirBrush,
                                              &(*w)->SetGrbMde, &(*w)->UndoBtn, &(*w)->ClrImg, &(*w)->SetTxtMde})
                        if (b->name() == name) return b->enabled();
                      ADD_FAILURE() << name;
                      return false;
                    }, {false, false, true, false}});
  // Stand-ins for the dialogs, put in once the program has started (its start clears them).
  auto stand_ins = [] {
    kvrsym::register_form_entry("DefragSet", [] { return 0; });
    kvrsym::register_form_entry("GetNewSet", [] {
      kvrsym::PromptMode = 1;
      return 1;
    });
    kvrsym::register_form_entry("NewImg", [] { return 1; });
  };
  Script s;
  auto check = [&](int state, const char* name) {
    SCOPED_TRACE(name);
    EXPECT_EQ(kvrsym::Form1->State(), state == 3 ? 1 : state);
    for (const Row& r : rows) EXPECT_EQ(r.enabled(), r.in_state[state]) << r.what;
    kvrsym::Form1->Screenshot(shot(std::string("state-") + name));
  };
  run(s, [&](VclForm& f) {
    stand_ins();
    check(0, "no-set");
    open_demo(s, f, 0);
    EXPECT_EQ(f.caption(), "Symbol Editor KVR 2:DEMO");
    check(1, "set-open");
    wfc::testing::on_show(s, "Symbols", [](VclForm& l) { l.click("OpenSym"); });
    f.pick("UnitSymbols1");
    check(2, "symbol-in-edit");
    // A new set: made by the registered dialogs, then the kind chooser cancelled.
    kvrsym::HexSet = 1;
    kvrsym::HexOrient = 1;
    wfc::testing::on_show(s, "GetChoice", [](VclForm& c) { c.click("CancelBtn"); });
    f.pick("NewSet");
    EXPECT_TRUE(kvrsym::IsNewSet);
    check(3, "new-set");
    // Closing with a new set always asks; No closes without saving.
    wfc::testing::on_show(s, "GetUsr", [](VclForm& q) {
      EXPECT_EQ(q.caption(), "Save NEW symbol set?");
      q.click("NoBtn");
    });
  });
  EXPECT_TRUE(s.all_answers_used());
}

// DECISIONS 2: Yes to the save question followed by a cancelled Save As is Cancel; the window stays open.
TEST_F(KvrsymWindow, AYesWhoseSaveAsIsCancelledKeepsTheWindowOpen) {
  Script s;
  int closes = 0;
  run(s, [&](VclForm& f) {
    kvr_test::make_new_set_from_menu(s, f);
    ASSERT_TRUE(kvrsym::IsNewSet);
    wfc::testing::on_show(s, "GetUsr", [](VclForm& q) {
      q.screenshot(shot("save-question"));
      q.click("YesBtn");
    });
    s.cancel_file();
    f.close();
    EXPECT_TRUE(kvrsym::Form1->Visible()) << "closed and lost the new set";
    ++closes;
    // The close box of the question is Cancel too, never No.
    wfc::testing::on_show(s, "GetUsr", [](VclForm& q) { q.close(); });
    f.close();
    EXPECT_TRUE(kvrsym::Form1->Visible());
    ++closes;
    // Now Yes and a name: the new set is saved under it and the window closes.
    wfc::testing::on_show(s, "GetUsr", [](VclForm& q) { q.click("YesBtn"); });
    s.answer_file(home_ + "Mine");
  });
  EXPECT_EQ(closes, 2);
  EXPECT_TRUE(fs::exists(home_ + "mine.set"));
  EXPECT_TRUE(fs::exists(home_ + "mine-t1.bmp"));
  EXPECT_TRUE(s.all_answers_used());
}

TEST_F(KvrsymWindow, ARecentSetAsksAboutChangesAndRefusesAFirstGenerationSet) {
  // A first-generation set (first byte below 250) in the recent list beside the demo set.
  const std::string old_set = short_ + "old.set";
  write_all(old_set, Bytes{12, 0, 1, 2});
  write_all(home_ + "sym.lst", kvrsym::EncodeSymList({old_set, demo_, short_ + "gone.set"}));
  Script s;
  run(s, [&](VclForm& f) {
    // The vanished set is dropped.
    EXPECT_EQ(kvrsym::RecentCount, 2);
    EXPECT_TRUE(kvrsym::Form1->SetA.Visible());
    EXPECT_TRUE(kvrsym::Form1->SetB.Visible());
    EXPECT_FALSE(kvrsym::Form1->SetC.Visible());
    EXPECT_EQ(kvrsym::Form1->SetA.Caption(), old_set);
    wfc::testing::on_show(s, "SetCnv", [](VclForm& n) {
      n.screenshot(shot("set-conversion"));
      n.click("Button1");
    });
    f.pick("SetA");
    EXPECT_FALSE(kvrsym::SetLoaded);
    // The demo set from the list, then a change pending: the next recent item asks first.
    wfc::testing::on_show(s, "GetChoice", [](VclForm& c) { c.click("CancelBtn"); });
    f.pick("SetB");
    ASSERT_TRUE(kvrsym::SetLoaded);
    EXPECT_EQ(kvrsym::SetPath, demo_);
    kvrsym::SymChanged[1] = 1;
    wfc::testing::on_show(s, "GetUsr", [](VclForm& q) { q.click("CancelBtn"); });
    f.pick("SetA");
    EXPECT_EQ(kvrsym::SetPath, demo_);
    EXPECT_EQ(kvrsym::SymChanged[1], 1);
    // No drops the change; the notice still refuses the old set and the demo stays open.
    wfc::testing::on_show(s, "GetUsr", [](VclForm& q) { q.click("NoBtn"); });
    wfc::testing::on_show(s, "SetCnv", [](VclForm& n) { n.click("Button1"); });
    f.pick("SetA");
    EXPECT_EQ(kvrsym::SetPath, demo_);
    kvrsym::SymChanged[1] = 0;
  });
  EXPECT_TRUE(s.all_answers_used());
}

TEST_F(KvrsymWindow, RemoveRefusesTheOpenSetHoweverItIsSpeltAndRemovesAnother) {
  // A second set: the demo copied under another name in another folder.
  kvr_demo::DemoFiles other;
  ASSERT_TRUE(kvr_demo::write_demo_game(short_ + "other/", other));
  Script s;
  run(s, [&](VclForm& f) {
    open_demo(s, f, 0);
    std::string upper = demo_;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    ASSERT_NE(upper, demo_);
    s.answer_box(wfc::id_ok, "Warning", "This set is currently active and cannot be deleted.");
    s.answer_file(upper);
    f.pick("RemoveSymbolSet1");
    s.answer_box(wfc::id_ok, "Warning", "This set is currently active and cannot be deleted.");
    s.answer_file(short_ + "sets/./DEMO.SET");
    f.pick("RemoveSymbolSet1");
    EXPECT_TRUE(fs::exists(demo_));
    EXPECT_EQ(kvrsym::Form1->State(), 1);
    s.answer_file(other.set_path);
    f.pick("RemoveSymbolSet1");
  });
  EXPECT_TRUE(s.all_answers_used());
  EXPECT_FALSE(fs::exists(other.set_path));
  EXPECT_FALSE(fs::exists(short_ + "other/DEMO-T1.BMP"));
  EXPECT_FALSE(fs::exists(short_ + "other/DEMO.SDX"));
  EXPECT_TRUE(fs::exists(short_ + "other/DEMO.MAP")) << "only the set's own files go";
  EXPECT_TRUE(fs::exists(short_ + "sets/DEMO-T1.BMP"));
}

TEST_F(KvrsymWindow, ASymbolListClosedWithoutASymbolLoadsNothing) {
  Script s;
  run(s, [&](VclForm& f) {
    open_demo(s, f, 2);
    ASSERT_EQ(kvrsym::Form1->State(), 2);
    const int edited = kvrsym::SymIndex;
    for (int bad : {0, kvrsym::UnitCount + 1, 5000}) {
      SCOPED_TRACE(bad);
      wfc::testing::on_show(s, "Symbols", [bad](VclForm& l) {
        kvrsym::SymIndex = bad;
        l.vcl_form()->SetModalResult(vcl::mrOk);
      });
      f.pick("UnitSymbols1");
      EXPECT_EQ(kvrsym::Form1->State(), 1);
      EXPECT_EQ(kvrsym::SymIndex, 0);
      EXPECT_EQ(kvrsym::Form1->ZmLv.Caption(), "Zoom Level: -");
      EXPECT_FALSE(kvrsym::Form1->NxtSym.Enabled());
    }
    // Cancelling the list, also after choosing the other kind, returns to the symbol in edit.
    open_demo(s, f, 2);
    const int pos = kvrsym::ListPos;
    wfc::testing::on_show(s, "Symbols", [](VclForm& l) { l.click("CanSym"); });
    f.pick("TerrainSymbols1");
    EXPECT_EQ(kvrsym::SymKind, 2);
    EXPECT_EQ(kvrsym::SymIndex, edited);
    EXPECT_EQ(kvrsym::ListPos, pos);
    EXPECT_EQ(kvrsym::Form1->State(), 2);
  });
  EXPECT_TRUE(s.all_answers_used());
}

// A set refused by Open (its strips incomplete, or its file damaged) leaves what was open exactly as it was,
// records and orders included, whether a set was open or none; the set that was open then opens again whole.
TEST_F(KvrsymWindow, ARefusedSetLeavesTheOpenSetWholeAndItOpensAgain) {
  const std::string folder = fs::path(demo_).parent_path().string() + "/";
  // A copy of the demo set named `name`, without the strip of suffix `missing`, its bytes damaged by
  // `damage`.
  auto copy_demo = [&](const std::string& name, const std::string& missing,
                       std::function<void(Bytes&)> damage) {
    for (const auto& e : fs::directory_iterator(folder)) {
      const std::string file = e.path().filename().string();
      if (file.rfind("DEMO", 0) != 0 || (!missing.empty() && file == "DEMO" + missing)) continue;
      fs::copy_file(e.path(), folder + name + file.substr(4), fs::copy_options::overwrite_existing);
    }
    Bytes set = read_all(folder + name + ".SET");
    damage(set);
    write_all(folder + name + ".SET", set);
    return folder + name + ".SET";
  };
  // Its records differ from the demo set's: the last symbol's bottom edge a pixel higher.
  const std::string incomplete =
      copy_demo("PART", "-U2.BMP", [](Bytes& b) { b.back() = b.back() ? b.back() - 1 : 1; });
  const std::string damaged = copy_demo("BAD", "", [](Bytes& b) { b[4] = 20, b[5] = 1; });  // 5001 terrain
  struct Row {
    bool demo_open;
    std::string path, box;
  } rows[] = {
      {true, incomplete, "does not appear\rto be complete"},
      {true, damaged, "ends before all its symbols"},
      {false, incomplete, "does not appear\rto be complete"},
      {false, damaged, "ends before all its symbols"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path + (row.demo_open ? " over the demo set" : " with no set open"));
    Script s;
    run(s, [&](VclForm& f) {
      if (row.demo_open) open_demo(s, f, 0);
      const kvrsym::SetTables before = kvrsym::SetData;
      s.answer_file(row.path);
      s.answer_box(wfc::id_ok, "Error");
      f.pick("Load");
      ASSERT_EQ(s.boxes().size(), 1u);
      EXPECT_NE(s.boxes()[0].text.find(row.box), std::string::npos) << s.boxes()[0].text;
      EXPECT_EQ(kvrsym::SetLoaded, row.demo_open);
      EXPECT_EQ(kvrsym::SetPath, before.SetPath);
      EXPECT_EQ(kvrsym::TerrainCount, before.TerrainCount);
      EXPECT_EQ(kvrsym::UnitCount, before.UnitCount);
      EXPECT_TRUE(kvrsym::TerrainSyms == before.TerrainSyms);
      EXPECT_TRUE(kvrsym::UnitSyms == before.UnitSyms);
      EXPECT_TRUE(kvrsym::MaskSyms == before.MaskSyms);
      EXPECT_EQ(kvrsym::TerrainOrder, before.TerrainOrder);
      EXPECT_EQ(kvrsym::UnitOrder, before.UnitOrder);
      if (!row.demo_open) return;
      open_demo(s, f, 0);
      EXPECT_TRUE(kvrsym::TerrainSyms == before.TerrainSyms);
      EXPECT_TRUE(kvrsym::UnitSyms == before.UnitSyms);
      EXPECT_TRUE(kvrsym::MaskSyms == before.MaskSyms);
      EXPECT_EQ(kvrsym::UnitOrder, before.UnitOrder);
    });
    EXPECT_TRUE(s.all_answers_used());
  }
}

TEST(KvrsymRecentSets, TheListFileKeepsFiveWholeNames) {
  // Paths of any length the system takes, in letters of two bytes among them, are kept whole.
  std::string deep = "/";
  while (deep.size() + 12 < wfc::max_path_bytes) deep += "\xD0\xB6\xD0\xB6/";
  deep += "x.set";
  const std::string p81(81, 'a'), p80(80, 'b'), p500(500, 'c');
  Bytes bytes = kvrsym::EncodeSymList({"x.set", p80, p81, deep, p500, "z"});
  EXPECT_EQ(bytes[0], 5);
  // count, then each name and its NUL
  EXPECT_EQ(bytes.size(), 1u + 6 + 81 + 82 + deep.size() + 1 + 501);
  EXPECT_EQ(kvrsym::DecodeSymList(bytes), (std::vector<std::string>{"x.set", p80, p81, deep, p500}));
  // A name without a NUL within the system's limit ends there.
  Bytes endless{1};
  endless.insert(endless.end(), wfc::max_path_bytes + 10, 'q');
  EXPECT_EQ(kvrsym::DecodeSymList(endless),
            (std::vector<std::string>{std::string(wfc::max_path_bytes, 'q')}));
  // Cut files, a count above five and an empty file read what is there.
  EXPECT_EQ(kvrsym::DecodeSymList({9, 'a', 0, 'b'}), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(kvrsym::DecodeSymList({}).empty());
  EXPECT_TRUE(kvrsym::DecodeSymList({0, 'a', 0}).empty());
}

TEST_F(KvrsymWindow, TheRecentListHoldsFiveSetsAndReopeningOneDoesNotMoveIt) {
  std::vector<std::string> sets;
  for (int i = 0; i < 6; ++i) {
    kvr_demo::DemoFiles files;
    ASSERT_TRUE(kvr_demo::write_demo_game(short_ + "s" + std::to_string(i) + "/", files));
    sets.push_back(files.set_path);
  }
  Script s;
  run(s, [&](VclForm& f) {
    for (const std::string& p : sets) {
      s.answer_file(p);
      wfc::testing::on_show(s, "GetChoice", [](VclForm& c) { c.click("CancelBtn"); });
      f.pick("Load");
    }
    EXPECT_EQ(kvrsym::RecentCount, 5);
    EXPECT_EQ(kvrsym::Form1->SetA.Caption(), wfc::resolve_existing(sets[5]));
    EXPECT_EQ(kvrsym::Form1->SetE.Caption(), wfc::resolve_existing(sets[1]));
    s.answer_file(sets[3]);
    wfc::testing::on_show(s, "GetChoice", [](VclForm& c) { c.click("CancelBtn"); });
    f.pick("Load");
    EXPECT_EQ(kvrsym::Form1->SetA.Caption(), wfc::resolve_existing(sets[5]));
    kvrsym::Form1->Screenshot(shot("recent-sets"));
  });
  EXPECT_TRUE(s.all_answers_used());
}

TEST_F(KvrsymWindow, SaveAsToItsOwnNameSavesInPlaceAndToANewNameCopiesTheSet) {
  Script s;
  run(s, [&](VclForm& f) {
    open_demo(s, f, 0);
    const std::string opened = kvrsym::SetPath;
    // Its own name in other letter case and without ".set": saved in place, nothing copied.
    std::string other_case = opened.substr(0, opened.size() - 4);
    other_case.back() = static_cast<char>(std::tolower(static_cast<unsigned char>(other_case.back())));
    s.answer_file(other_case);
    f.pick("SaveSymbolSetAs1");
    EXPECT_EQ(kvrsym::SetPath, opened);
    EXPECT_FALSE(fs::exists(short_ + "sets/demo.set")) << "no second file beside DEMO.SET";
    // A new name: the eleven files copied as they are, the copy open.
    write_all(short_ + "copy.sdx", Bytes{'9', '\r', '\n'});
    fs::remove(short_ + "sets/DEMO.SDX");
    s.answer_file(short_ + "copy");
    // The order file of that name is replaced only when the user agrees.
    s.answer_box(wfc::id_yes, "Save Symbol Set As...", "copy.sdx already exists.\n\rDo you want to replace it?");
    f.pick("SaveSymbolSetAs1");
    EXPECT_EQ(kvrsym::SetPath, short_ + "copy.set");
    EXPECT_EQ(f.caption(), "Symbol Editor KVR 2:copy");
    EXPECT_TRUE(kvrsym::Form1->SaveSymbolSet1.Enabled());
  });
  EXPECT_TRUE(s.all_answers_used());
  for (const char* suffix : {"-t1.bmp", "-t2.bmp", "-t3.bmp", "-u1.bmp", "-u2.bmp", "-u3.bmp", "-m1.bmp", "-m2.bmp",
                             "-m3.bmp"}) {
    std::string upper = std::string("DEMO") + suffix;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(read_all(short_ + "copy" + suffix), read_all(short_ + "sets/" + upper)) << suffix;
  }
  EXPECT_EQ(read_all(short_ + "copy.set"), read_all(demo_));
  // The source had no order file: none of an earlier "copy" is left to mismatch the copied tables.
  EXPECT_FALSE(fs::exists(short_ + "copy.sdx"));
  // The copy is first in the recent list.
  EXPECT_EQ(kvrsym::DecodeSymList(read_all(home_ + "sym.lst")).at(0), short_ + "copy.set");
}

TEST_F(KvrsymWindow, AFailedCopyIsReportedAndTheOpenSetStays) {
  Script s;
  run(s, [&](VclForm& f) {
    open_demo(s, f, 0);
    const std::string opened = kvrsym::SetPath;
    // A folder where the copy's zoom-2 terrain strip must go.
    fs::create_directories(short_ + "bad-t2.bmp/inside");
    s.answer_file(short_ + "bad.set");
    s.answer_box(wfc::id_ok, "Error");
    f.pick("SaveSymbolSetAs1");
    EXPECT_EQ(kvrsym::SetPath, opened);
    EXPECT_EQ(f.caption(), "Symbol Editor KVR 2:DEMO");
    EXPECT_EQ(kvrsym::RecentCount, 1);
  });
  EXPECT_TRUE(s.all_answers_used());
}

TEST_F(KvrsymWindow, TheNameIsLookedForAmongTheSymbolsOfTheKindBeingNamed) {
  Script s;
  run(s, [&](VclForm& f) {
    open_demo(s, f, 0);
    const auto name = [](int kind, int i) {
      const auto& n = kvrsym::SymTable(kind)[static_cast<std::size_t>(i)].name;
      return std::string(n, strnlen(n, sizeof n));
    };
    ASSERT_GE(kvrsym::UnitCount, 1);
    const std::string piece = name(2, 0), terrain = name(1, 0);
    // Naming a piece with a piece's name asks; with a terrain name it does not.
    kvrsym::SymKind = 2;
    kvrsym::NewSymName = piece;
    wfc::testing::on_show(s, "GetTxt", [&](VclForm& t) {
      t.click("OKBtn");  // asks; No keeps the prompt open
      t.type("Edit1", terrain);
      t.screenshot(shot("symbol-name"));
      t.click("OKBtn");
    });
    wfc::testing::on_show(s, "GetUsr", [](VclForm& q) {
      EXPECT_EQ(q.caption(), "Symbol name already exists.");
      q.click("NoBtn");
    });
    EXPECT_EQ(kvrsym::GetTxt->ShowModal(), vcl::mrOk);
    EXPECT_EQ(kvrsym::NewSymName, terrain);
    // Cancel empties the name; an empty name does nothing.
    wfc::testing::on_show(s, "GetTxt", [](VclForm& t) {
      t.type("Edit1", "");
      t.click("OKBtn");
      EXPECT_TRUE(t.vcl_form()->Visible());
      t.click("CancelBtn");
    });
    EXPECT_NE(kvrsym::GetTxt->ShowModal(), vcl::mrOk);
    EXPECT_EQ(kvrsym::NewSymName, "");
    (void)f;
  });
  EXPECT_TRUE(s.all_answers_used());
}

TEST_F(KvrsymWindow, ToolsOpenFromTheirItemsAndOneWithoutItsFormSaysItIsNotAvailable) {
  Script s;
  run(s, [&](VclForm& f) {
    EXPECT_TRUE(kvrsym::Form1->NewSet.Enabled());
    open_demo(s, f, 0);
    bool shown = false;
    wfc::testing::on_show(s, "ReOrder", [&](VclForm& r) {
      shown = true;
      r.click("Cancel");
    });
    f.pick("ReSetSymOrder");
    EXPECT_TRUE(shown) << "the item opens the tool's own form";
    kvrsym::reset_form_entries();
    s.answer_box(wfc::id_ok, "Information", "This command is not available in this version.");
    EXPECT_EQ(kvrsym::run_form_entry("ReOrder"), 0);
    int runs = 0;
    kvrsym::register_form_entry("ReOrder", [&] { return ++runs; });
    open_demo(s, f, 0);
    EXPECT_TRUE(kvrsym::Form1->ReSetSymOrder.Enabled());
    EXPECT_FALSE(kvrsym::Form1->OptimizeSet.Enabled());
    f.pick("ReSetSymOrder");
    EXPECT_EQ(runs, 1);
  });
  EXPECT_TRUE(s.all_answers_used());
}

// The help covers the whole suite: Help Index and Complete Manual open it at the symbol editor's section.
TEST_F(KvrsymWindow, HelpIndexAndManualOpenAtTheSymbolEditorsSection) {
  const std::string sections = "<a name=\"index\"></a><a name=\"play\"></a><a name=\"mapedit\"></a>"
                               "<a name=\"symedit\"></a><a name=\"basemaps\"></a><a name=\"panel\"></a>";
  std::ofstream(wfc::program_folder() + "KVR2.html") << "<html>Index" << sections << "</html>";
  std::ofstream(wfc::program_folder() + "KVR2MAN.html") << "<html>Manual" << sections << "</html>";
  Script s;
  std::vector<std::string> shown;
  run(s, [&](VclForm& f) {
    f.pick("HelpIndex");
    shown.push_back(fs::path(shell::help_page_shown()).filename().string() + "#" + shell::help_anchor_shown());
    f.pick("HelpAll");
    shown.push_back(fs::path(shell::help_page_shown()).filename().string() + "#" + shell::help_anchor_shown());
  });
  shell::close_help();
  EXPECT_EQ(shown, (std::vector<std::string>{"KVR2.html#symedit", "KVR2MAN.html#symedit"}));
}

TEST_F(KvrsymWindow, ScriptedSessionOpensEditsAPieceAndSaves) {
  // The program folder as the build fills it: the palette and the start picture.
  std::string error;
  ASSERT_TRUE(assets::write_program_pictures(home_, error)) << error;
  Script s;
  run(s, [&](VclForm& f) {
    f.screenshot(shot("start"));
    s.answer_file(demo_);
    wfc::testing::on_show(s, "GetChoice", [](VclForm& c) {
      c.screenshot(shot("kind-chooser"));
      c.click("UnitBtn");
    });
    wfc::testing::on_show(s, "Symbols", [](VclForm& l) {
      EXPECT_EQ(l.caption(), "Game Pieces");
      l.screenshot(shot("symbol-list"));
      l.click("OpenSym");
    });
    f.pick("Load");
    ASSERT_EQ(kvrsym::Form1->State(), 2);
    EXPECT_EQ(kvrsym::SymKind, 2);
    EXPECT_EQ(kvrsym::Form1->ZmLv.Caption(), "Zoom Level: 1");
    EXPECT_FALSE(kvrsym::Form1->Panel4.Caption().empty());
    f.screenshot(shot("piece-in-edit"));
    // A change stored by "Save Symbol Set": the strip takes the picture in edit, nothing else changes.
    const std::string strip_path = kvrsym::SetFileWithSuffix("-u1.bmp");
    gdi::Bitmap before, after;
    ASSERT_TRUE(gdi::read_bmp_file(strip_path, before));
    kvrsym::GetSymRect(2, 1, kvrsym::SymIndex);
    const int left = kvrsym::SymRect.left, top = kvrsym::SymRect.top;
    // Zoom to level 2 and back, then paint by mouse: cell (1, 2) pressed, the mouse moved to cell (3, 2).
    f.click("ZmLvPls");
    EXPECT_EQ(kvrsym::Form1->ZmLv.Caption(), "Zoom Level: 2");
    EXPECT_TRUE(kvrsym::Form1->ZmLvMin.Enabled());
    f.click("ZmLvMin");
    EXPECT_EQ(kvrsym::Form1->ZmLv.Caption(), "Zoom Level: 1");
    const int cell = kvrsym::CellSize;
    ASSERT_GE(cell, 1);
    EXPECT_FALSE(kvrsym::Form1->SaveImg.Enabled());
    f.mouse_down("DrwGrd", 1 * cell + cell / 2, 2 * cell + cell / 2, wfc::button_left);
    f.mouse_move("DrwGrd", 3 * cell + cell / 2, 2 * cell + cell / 2);
    f.mouse_up("DrwGrd", 3 * cell + cell / 2, 2 * cell + cell / 2, wfc::button_left);
    // Moving with the button up paints nothing.
    f.mouse_move("DrwGrd", 5 * cell + cell / 2, 5 * cell + cell / 2);
    EXPECT_TRUE(kvrsym::Form1->SaveImg.Enabled());
    EXPECT_EQ(kvrsym::SymChanged[1], 1);
    f.screenshot(shot("piece-painted"));
    const gdi::Color painted = kvrsym::WorkImage.pixel(1, 2);
    EXPECT_EQ(kvrsym::WorkImage.pixel(3, 2), painted);
    f.pick("SaveSymbolSet1");
    EXPECT_EQ(kvrsym::SymChanged[1], 0);
    ASSERT_TRUE(gdi::read_bmp_file(strip_path, after));
    ASSERT_EQ(after.width(), before.width());
    ASSERT_EQ(after.height(), before.height());
    // Every piece's cells hold what they held, but for the one pixel painted.
    int differing = 0;
    for (int i = 1; i <= kvrsym::UnitCount; ++i) {
      kvrsym::GetSymRect(2, 1, i);
      for (int y = kvrsym::SymRect.top; y <= kvrsym::SymRect.bottom; ++y)
        for (int x = kvrsym::SymRect.left; x <= kvrsym::SymRect.right; ++x)
          if (after.pixel(x, y) != before.pixel(x, y)) {
            ++differing;
            EXPECT_TRUE((x == left + 1 || x == left + 3) && y == top + 2) << x << "," << y;
          }
    }
    EXPECT_EQ(after.pixel(left + 1, top + 2), painted);
    EXPECT_EQ(after.pixel(left + 3, top + 2), painted);
    EXPECT_EQ(differing, 2);
    wfc::testing::on_show(s, "AboutKVR", [](VclForm& a) {
      a.screenshot(shot("about"));
      a.click("OKBtn");
    });
    f.pick("AboutImageEdit1");
  });
  EXPECT_TRUE(s.all_answers_used());
  EXPECT_TRUE(fs::file_size(shot("piece-in-edit")) > 1000);
}

}  // namespace

namespace {

TEST_F(KvrsymWindow, TheSaveQuestionFollowsItsModeAndTheAboutBoxSwapsItsPicture) {
  Script s;
  run(s, [&](VclForm& f) {
    open_demo(s, f, 2);
    struct Case {
      int mode;
      bool new_set;
      std::string caption, text;
    };
    const std::string piece = kvrsym::Form1->Panel4.Caption();
    const Case cases[] = {
        {1, false, "Save symbol set?", "Save changes to symbol set DEMO?"},
        {1, true, "Save NEW symbol set?", "Save NEW symbol set?"},
        {2, false, "Save symbol?", "Save changes to symbol " + piece + "?"},
        {3, false, "Symbol name already exists.", "That symbol name already exists, use it anyway? "},
    };
    for (const Case& c : cases) {
      kvrsym::PromptMode = c.mode;
      kvrsym::IsNewSet = c.new_set;
      wfc::testing::on_show(s, "GetUsr", [&](VclForm& q) {
        EXPECT_EQ(q.caption(), c.caption);
        EXPECT_EQ(kvrsym::GetUsr->Label1.Caption(), c.text);
        q.click("YesBtn");
      });
      EXPECT_EQ(kvrsym::GetUsr->Ask(), 1);
    }
    kvrsym::IsNewSet = false;
    wfc::testing::on_show(s, "AboutKVR", [](VclForm& a) {
      const int first = kvrsym::AboutKVR->Picture();
      EXPECT_EQ(kvrsym::AboutKVR->Label1.Caption(), "KVR 2 (Symbol Editor)");
      a.click("Image1");
      EXPECT_EQ(kvrsym::AboutKVR->Picture(), 1 - first);
      a.click("OKBtn");
    });
    f.pick("AboutImageEdit1");
  });
  EXPECT_TRUE(s.all_answers_used());
}

// Save As and the save question answered No, Yes or with the box's close: No and the close box leave every
// file as it was, Yes replaces the other set's files with the open set's.
class KvrsymSaveAs : public KvrsymWindow {
 protected:
  // Every file under the sets' folder, with its bytes.
  std::map<std::string, Bytes> files() const {
    std::map<std::string, Bytes> all;
    for (const auto& e : fs::recursive_directory_iterator(short_))
      if (e.is_regular_file()) all[e.path().string()] = read_all(e.path().string());
    return all;
  }
};

TEST_F(KvrsymSaveAs, SaveQuestionsLoseNothing) {
  // Another set of the demo's name in a folder of its own, one byte longer than the open set's file, and
  // a folder holding only one strip of a set of that name.
  fs::create_directories(short_ + "other");
  fs::create_directories(short_ + "lone");
  std::vector<std::string> other_files;
  for (const auto& e : fs::directory_iterator(short_ + "sets")) {
    const std::string name = e.path().filename().string();
    if (name.rfind("DEMO.S", 0) != 0 && name.rfind("DEMO-", 0) != 0) continue;
    if (name.rfind("DEMO-C", 0) == 0) continue;  // the game's card deck, no file of the set
    fs::copy_file(e.path(), short_ + "other/" + name);
    other_files.push_back(name);
  }
  ASSERT_EQ(other_files.size(), 11u);
  Bytes longer = read_all(short_ + "other/DEMO.SET");
  longer.push_back(0);
  write_all(short_ + "other/DEMO.SET", longer);
  write_all(short_ + "lone/demo-u1.bmp", read_all(short_ + "sets/DEMO-U1.BMP"));

  struct Row {
    const char* what;
    const char* typed;  // the name typed into the dialog
    int answer;         // to the replace question; the box's close answers No
    std::size_t named;  // files the question names
  };
  const Row rows[] = {{"No", "other/demo", wfc::id_no, 11},
                      {"close box", "other/DEMO.SET", wfc::id_no, 11},
                      {"only a strip there: No", "lone/demo", wfc::id_no, 1},
                      {"Yes", "other/demo", wfc::id_yes, 11}};
  Script s;
  run(s, [&](VclForm& f) {
    open_demo(s, f, 2);
    const std::string opened = kvrsym::SetPath;
    // A change to the symbol in edit.
    const int cell = kvrsym::CellSize;
    f.mouse_down("DrwGrd", cell / 2, cell / 2, wfc::button_left);
    f.mouse_up("DrwGrd", cell / 2, cell / 2, wfc::button_left);
    ASSERT_EQ(kvrsym::SymChanged[1], 1);
    const auto before = files();

    // The save question closed with its close box: Open ends there, the set stays open with its change.
    s.answer_file(short_ + "other/DEMO.SET");
    wfc::testing::on_show(s, "GetUsr", [](VclForm& q) { q.close(); });
    f.pick("Load");
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    EXPECT_EQ(kvrsym::SetPath, opened);
    EXPECT_EQ(kvrsym::SymChanged[1], 1);
    EXPECT_EQ(files(), before);

    for (const Row& row : rows) {
      SCOPED_TRACE(row.what);
      const std::size_t boxes = s.boxes().size();
      s.answer_file(short_ + row.typed);
      s.answer_box(row.answer, "Save Symbol Set As...");
      // No chooses again: the dialog comes back, and is cancelled.
      if (row.answer != wfc::id_yes) s.cancel_file();
      f.pick("SaveSymbolSetAs1");
      EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
      ASSERT_EQ(s.boxes().size(), boxes + 1);
      const std::string& text = s.boxes().back().text;
      if (row.named == 1) {
        EXPECT_EQ(text, "demo-u1.bmp already exists.\n\rDo you want to replace it?");
      } else {
        EXPECT_EQ(text.rfind("These files already exist:", 0), 0u) << text;
        for (const std::string& name : other_files) EXPECT_NE(text.find(name), std::string::npos) << name;
      }
      if (row.answer == wfc::id_yes) break;
      EXPECT_EQ(kvrsym::SetPath, opened);
      EXPECT_EQ(kvrsym::SymChanged[1], 1);
      EXPECT_EQ(files(), before);
    }
    // Yes: the other set is the open one now, its files replaced by the open set's, the change stored in
    // them.
    EXPECT_EQ(kvrsym::SetPath, short_ + "other/DEMO.SET");
    EXPECT_EQ(kvrsym::SymChanged[1], 0);
    EXPECT_NE(read_all(short_ + "other/DEMO.SET"), longer);
    EXPECT_NE(read_all(short_ + "other/DEMO-U1.BMP"), before.at(short_ + "sets/DEMO-U1.BMP"));
    // The open set's own files were not touched.
    for (const std::string& name : other_files)
      EXPECT_EQ(read_all(short_ + "sets/" + name), before.at(short_ + "sets/" + name)) << name;
  });
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
}


}  // namespace
