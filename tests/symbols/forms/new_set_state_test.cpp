// A new set stays new through the set-wide tools: after Optimize, ReSize or ReBuild "Save Symbol Set" stays
// disabled, and creating another set or leaving asks first, so the user's new set is never replaced unasked.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "demo/demo_game.h"
#include "platform/shell/program_folder.h"
#include "platform/testing/script.h"
#include "platform/testing/vcl_driver.h"
#include "platform/wfc/event_ids.h"
#include "symbols/forms/main_form.h"
#include "symbols/forms/program_start.h"
#include "symbols/set/set_model.h"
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
    // The program's own lists (its preferences, the recent sets) cannot be written there either, and say so.
    s.answer_unqueued([](const wfc::BoxRecord&) { return wfc::id_ok; });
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
      EXPECT_FALSE(kvrsym::IsNewSet);
      EXPECT_EQ(kvrsym::SetPath, saved);
      f.close();
    });
    char name[] = "kvrsym";
    char* argv[] = {name, nullptr};
    EXPECT_EQ(kvrsym::kvrsym_main(1, argv), 0);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    // No box but the lists': the new set was made and saved.
    for (const wfc::BoxRecord& b : s.boxes()) {
      const bool a_list =
          b.text.find("symedt.prf") != std::string::npos || b.text.find("sym.lst") != std::string::npos;
      EXPECT_TRUE(row.read_only && a_list && b.text.find("The folder is read-only.") != std::string::npos)
          << b.caption << ": " << b.text;
    }
    EXPECT_TRUE(fs::exists(saved));
    if (row.read_only) {
      EXPECT_EQ(kvr_test::files_below({program}), before);
    }
    fs::permissions(program, fs::perms(0755));
  }
}

}  // namespace
