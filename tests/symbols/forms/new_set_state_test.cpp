// A new set stays new through the set-wide tools: after Optimize, ReSize or ReBuild "Save Symbol Set" stays
// disabled, and creating another set or leaving asks first, so the user's new set is never replaced unasked.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/testing/script.h"
#include "platform/testing/vcl_driver.h"
#include "platform/wfc/event_ids.h"
#include "symbols/forms/main_form.h"
#include "symbols/forms/program_start.h"
#include "symbols/set/set_model.h"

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
