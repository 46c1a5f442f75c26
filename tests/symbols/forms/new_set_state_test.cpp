// A new set stays new through the set-wide tools: after Optimize, ReSize or ReBuild "Save Symbol Set" stays
// disabled, and creating another set or leaving asks first, so the user's new set is never replaced unasked.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "demo/demo_game.h"
#include "platform/base/system_path.h"
#include "platform/base/wfilepath.h"
#include "platform/shell/program_folder.h"
#include "platform/testing/script.h"
#include "platform/testing/vcl_driver.h"
#include "platform/wfc/event_ids.h"
#include "symbols/forms/main_form.h"
#include "symbols/forms/program_start.h"
#include "symbols/set/set_model.h"
#include "symbols/set/set_prefs.h"
#include "tests/support/symbol_editor_open.h"
#include "tests/support/temp_folder.h"
#include "tests/support/write_targets.h"

namespace {

using wfc::testing::Script;
using wfc::testing::VclForm;

struct ToolCase {
  const char* item;
  std::function<void(Script&)> answer;
};

// A new hex set made through File > Create New Symbol Set and its two dialogs, the kind chooser cancelled.
void create_new_set(Script& s, VclForm& f) {
  wfc::testing::on_show(s, "GetNewSet", [](VclForm& d) { d.click("Button1"); });
  wfc::testing::on_show(s, "NewImg", [](VclForm& d) { d.click("OKBtn"); });
  wfc::testing::on_show(s, "GetChoice", [](VclForm& c) { c.click("CancelBtn"); });
  f.pick("NewSet");
}

TEST(NewSetState, TheSetWideToolsLeaveANewSetNew) {
  const ToolCase cases[] = {
      {"OptimizeSet",
       [](Script& s) { wfc::testing::on_show(s, "DefragSet", [](VclForm& d) { d.click("Button1"); }); }},
      {"ReSizeSyms",
       [](Script& s) {
         wfc::testing::on_show(s, "ReSizeLv", [](VclForm& d) {
           d.click("Lv3Btn");
           d.click("Inc30Btn");
           d.click("Button1");
         });
         wfc::testing::on_show(s, "DefragSet", [](VclForm& d) { d.click("Button1"); });
       }},
      {"ReMaskSyms",
       [](Script& s) { wfc::testing::on_show(s, "ReMaskSet", [](VclForm& d) { d.click("OkBtn"); }); }},
  };
  for (const ToolCase& c : cases) {
    SCOPED_TRACE(c.item);
    Script s;
    wfc::testing::on_show(s, "Form1", [&](VclForm& f) {
      create_new_set(s, f);
      ASSERT_TRUE(kvrsym::IsNewSet);
      c.answer(s);
      f.pick(c.item);
      EXPECT_TRUE(kvrsym::IsNewSet);
      EXPECT_FALSE(kvrsym::Form1->SaveSymbolSet1.Enabled());
      EXPECT_TRUE(kvrsym::Form1->SaveSymbolSetAs1.Enabled());
      // Another new set asks about this one first; Cancel keeps it.
      bool asked = false;
      wfc::testing::on_show(s, "GetNewSet", [](VclForm& d) { d.click("Button1"); });
      wfc::testing::on_show(s, "GetUsr", [&](VclForm& q) {
        EXPECT_EQ(q.caption(), "Save NEW symbol set?");
        asked = true;
        q.click("CancelBtn");
      });
      f.pick("NewSet");
      EXPECT_TRUE(asked);
      EXPECT_TRUE(kvrsym::IsNewSet);
      // Leaving asks too; No leaves.
      wfc::testing::on_show(s, "GetUsr", [](VclForm& q) {
        EXPECT_EQ(q.caption(), "Save NEW symbol set?");
        q.click("NoBtn");
      });
      f.close();
    });
    char name[] = "kvrsym";
    char* argv[] = {name, nullptr};
    EXPECT_EQ(kvrsym::kvrsym_main(1, argv), 0);
    EXPECT_TRUE(s.all_answers_used());
  }
}

}  // namespace

namespace {

// The set-wide tools ask about the symbol in edit only when it has changes, and name it.
TEST(NewSetState, TheToolsAskOnlyAboutAChangedSymbolAndNameIt) {
  struct Tool {
    const char* item;
    const char* form;
    const char* cancel;
  };
  const Tool tools[] = {{"OptimizeSet", "DefragSet", "Button2"},
                        {"ReSizeSyms", "ReSizeLv", "Button2"},
                        {"ReMaskSyms", "ReMaskSet", "CancelBtn"},
                        {"XTerSyms", "XSymbols", "CanSym"}};
  Script s;
  wfc::testing::on_show(s, "Form1", [&](VclForm& f) {
    create_new_set(s, f);
    ASSERT_TRUE(kvrsym::IsNewSet);
    // Nothing in edit: each tool's own window comes at once.
    for (const Tool& t : tools) {
      SCOPED_TRACE(t.item);
      bool shown = false;
      wfc::testing::on_show(s, t.form, [&](VclForm& d) {
        shown = true;
        d.click(t.cancel);
      });
      f.pick(t.item);
      EXPECT_TRUE(shown);
    }
    // "Blank" in edit and changed: the question names it, and Cancel keeps the tool away.
    wfc::testing::on_show(s, "Symbols", [](VclForm& l) {
      l.select_rows("SymList", 0, 0);
      l.click("OpenSym");
    });
    f.pick("TerrainSymbols1");
    ASSERT_EQ(kvrsym::SymIndex, 1);
    const int cell = kvrsym::CellSize + kvrsym::CellSize / 2;
    f.mouse_down("DrwGrd", cell, cell, wfc::button_left);
    f.mouse_up("DrwGrd", cell, cell, wfc::button_left);
    ASSERT_TRUE(kvrsym::SymChanged[0]);
    wfc::testing::on_show(s, "GetUsr", [](VclForm& q) {
      EXPECT_EQ(q.caption(), "Save symbol?");
      EXPECT_EQ(q.text("Label1"), "Save changes to symbol Blank?");
      q.click("CancelBtn");
    });
    f.pick("OptimizeSet");
    wfc::testing::on_show(s, "GetUsr", [](VclForm& q) { q.click("NoBtn"); });
    f.close();
  });
  char name[] = "kvrsym";
  char* argv[] = {name, nullptr};
  EXPECT_EQ(kvrsym::kvrsym_main(1, argv), 0);
  EXPECT_TRUE(s.all_answers_used());
}

}  // namespace

namespace {

namespace fs = std::filesystem;

// The user's data folder of the test, put back as it was when the test ends.
class UserDataFolder {
 public:
  UserDataFolder() {
    if (const char* was = std::getenv("XDG_DATA_HOME")) kept_ = was;
    setenv("XDG_DATA_HOME", folder_.path().c_str(), 1);
  }
  ~UserDataFolder() {
    if (kept_)
      setenv("XDG_DATA_HOME", kept_->c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
  }
  const kvr_test::TempFolder& folder() const { return folder_; }

 private:
  kvr_test::TempFolder folder_;
  std::optional<std::string> kept_;
};

// A program folder the user may not write (an install in a read-only folder): a new set, made or copied,
// goes to a folder of his own without a word, and is saved from there under a name of its own; the program
// folder stays as it was. Where he may write the program folder, the new set is made there as before.
TEST(NewSetState, ANewSetIsMadeWhereTheUserMayWrite) {
  UserDataFolder data;
  kvr_demo::DemoFiles demo;
  ASSERT_TRUE(kvr_demo::write_demo_game(data.folder().path() + "sets/", demo));
  const std::string program = wfc::program_folder();
  const std::string own = data.folder().path() + "kvr/";
  const std::string sets = data.folder().path() + "sets/";
  std::ofstream(program + "KVR_DIRS.LST", std::ios::binary) << "pics;snds;" << sets << ";pp;vid;";
  const struct {
    const char* what;
    bool read_only;
    bool copy;
    const char* saved_as;
  } rows[] = {{"made, read-only program folder", true, false, "made.set"},
              {"copied, read-only program folder", true, true, "copied.set"},
              {"made, program folder the user may write", false, false, "other.set"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    fs::remove_all(own);
    fs::permissions(program, fs::perms(row.read_only ? 0555 : 0755));
    const auto before = kvr_test::files_below({program});
    const std::string saved = data.folder().path() + row.saved_as;
    Script s;
    if (row.read_only) s.answer_box(wfc::id_ok, "Preferences and Lists");
    wfc::testing::on_show(s, "Form1", [&](VclForm& f) {
      if (row.copy) {
        wfc::testing::on_show(s, "GetNewSet", [](VclForm& d) { d.click("Button2"); });
        s.answer_file(demo.set_path);
        wfc::testing::on_show(s, "GetChoice", [](VclForm& c) { c.click("CancelBtn"); });
        f.pick("NewSet");
      } else {
        create_new_set(s, f);
      }
      ASSERT_TRUE(kvrsym::IsNewSet);
      const std::string folder = row.read_only ? own : program;
      EXPECT_EQ(kvrsym::SetPath, folder + "new.set");
      EXPECT_TRUE(fs::exists(folder + "new.set"));
      EXPECT_TRUE(fs::exists(folder + "new-t1.bmp"));
      s.answer_file(saved);
      f.pick("SaveSymbolSetAs1");
      // A new set is saved where the sets are kept, not where it waited for its name.
      EXPECT_EQ(s.file_dialogs().back().folder, sets);
      EXPECT_FALSE(kvrsym::IsNewSet);
      EXPECT_EQ(kvrsym::SetPath, saved);
      f.close();
    });
    char name[] = "kvrsym";
    char* argv[] = {name, nullptr};
    EXPECT_EQ(kvrsym::kvrsym_main(1, argv), 0);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    // No box but the one that says, once, where the editor's own lists went when the user may not write
    // the program folder: the new set was made and saved.
    EXPECT_LE(s.boxes().size(), row.read_only ? 1u : 0u);
    for (const wfc::BoxRecord& b : s.boxes())
      if (b.caption != "Preferences and Lists") ADD_FAILURE() << b.caption << ": " << b.text;
    EXPECT_TRUE(fs::exists(saved));
    if (row.read_only) {
      EXPECT_EQ(kvr_test::files_below({program}), before);
    }
    fs::permissions(program, fs::perms(0755));
  }
}

// Started twice from a program folder the user may not write: no box at either start, one in the first run
// saying where the lists went, the preferences and the recent sets kept in the user's own folder and read
// from there at the next start; the program folder as it was. Save As opens in the folder of the open set.
TEST(NewSetState, AReadOnlyProgramFolderKeepsTheListsInTheUsersFolder) {
  UserDataFolder data;
  kvr_demo::DemoFiles demo;
  const std::string sets = data.folder().path() + "sets/";
  ASSERT_TRUE(kvr_demo::write_demo_game(sets, demo));
  const std::string program = wfc::program_folder();
  const std::string own = data.folder().path() + "kvr/";
  const std::string saved = sets + "copy.set";
  fs::permissions(program, fs::perms(0555));
  const auto before = kvr_test::files_below({program});
  char name[] = "kvrsym";
  char* argv[] = {name, nullptr};
  {
    Script s;
    s.answer_box(wfc::id_ok, "Preferences and Lists");
    wfc::testing::on_show(s, "Form1", [&](VclForm& f) {
      kvr_test::open_set_from_menu(s, f, demo.set_path);
      s.answer_file(saved);
      f.pick("SaveSymbolSetAs1");
      EXPECT_EQ(kvrsym::SetPath, saved);
      f.close();
    });
    EXPECT_EQ(kvrsym::kvrsym_main(1, argv), 0);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    ASSERT_EQ(s.boxes().size(), 1u);
    EXPECT_EQ(s.boxes()[0].caption, "Preferences and Lists");
    EXPECT_NE(s.boxes()[0].text.find(wfc::shown_path(own)), std::string::npos) << s.boxes()[0].text;
    ASSERT_EQ(s.file_dialogs().size(), 2u);
    EXPECT_EQ(s.file_dialogs()[1].title, "Save Symbol Set As...");
    EXPECT_EQ(s.file_dialogs()[1].folder, wfc::WFilePath(demo.set_path).folder());
  }
  EXPECT_TRUE(fs::exists(own + "symedt.prf"));
  EXPECT_TRUE(fs::exists(own + "sym.lst"));
  // The user's own preferences are the ones read.
  std::ofstream(own + "symedt.prf", std::ios::binary) << "255\r\nCourier\r\n";
  {
    Script s;
    wfc::testing::on_show(s, "Form1", [&](VclForm& f) {
      EXPECT_EQ(kvrsym::TransColor, 255u);
      EXPECT_EQ(kvrsym::TextFont, "Courier");
      ASSERT_EQ(kvrsym::RecentCount, 2);
      EXPECT_EQ(kvrsym::RecentSets[0], saved);
      EXPECT_EQ(kvrsym::RecentSets[1], demo.set_path);
      EXPECT_TRUE(kvrsym::Form1->SetA.Visible());
      f.close();
    });
    EXPECT_EQ(kvrsym::kvrsym_main(1, argv), 0);
    for (const wfc::BoxRecord& b : s.boxes())
      ADD_FAILURE() << "second start: " << b.caption << ": " << b.text;
  }
  EXPECT_EQ(kvr_test::files_below({program}), before);
  fs::permissions(program, fs::perms(0755));
}
}  // namespace
