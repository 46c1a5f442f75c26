// The symbol editor starts from its program folder, creates its forms in their order, shows its main
// window and ends, freeing every form, when that window closes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/shell/program_folder.h"
#include "platform/testing/script.h"
#include "platform/testing/vcl_driver.h"
#include "platform/vcl/forms.h"
#include "symbols/forms/program_start.h"

namespace {

using wfc::testing::Script;
using wfc::testing::VclForm;

TEST(KvrsymStart, CreatesItsFormsShowsTheMainWindowAndEndsWhenItCloses) {
  ASSERT_TRUE(std::getenv("KVR_HOME"));
  Script s;
  bool checked = false;
  wfc::testing::on_show(s, "Form1", [&](VclForm& f) {
    ASSERT_NE(kvrsym::Form1, nullptr);
    EXPECT_EQ(f.vcl_form(), kvrsym::Form1);
    EXPECT_EQ(vcl::Application().Title(), "Symbol Editor KVR 2");
    EXPECT_EQ(vcl::Application().HelpFile(), "kvr2man.hlp");
    EXPECT_EQ(vcl::Application().MainForm(), kvrsym::Form1);
    EXPECT_EQ(f.caption(), "Symbol Editor KVR 2");
    EXPECT_EQ(kvrsym::Form1->wfc_form().client_size(), (wfc::Size{598, 423}));
    EXPECT_TRUE(kvrsym::Form1->KeyPreview());
    EXPECT_TRUE(kvrsym::Form1->Visible());
    checked = true;
    f.close();
  });
  char name[] = "kvrsym";
  char* argv[] = {name, nullptr};
  EXPECT_EQ(kvrsym::kvrsym_main(1, argv), 0);
  EXPECT_TRUE(checked);
  EXPECT_EQ(s.opened_forms(), (std::vector<std::string>{"Form1"}));
  EXPECT_EQ(kvrsym::Form1, nullptr);
  EXPECT_TRUE(vcl::Application().Forms().empty());
  EXPECT_TRUE(s.all_answers_used());
}

TEST(KvrsymStart, TheFormTableKeepsTheStartUpOrder) {
  const char* names[] = {"Form1",     "NewImg", "XSymbols", "GetSze",  "GetTxt",   "GetNewSet", "GetUsr",
                         "AirBrshSet", "SetCnv", "AboutKVR", "GetChoice", "GetColor", "DefragSet", "ImgTxt",
                         "ReSizeLv",  "ReMaskSet", "ReOrder", "Symbols", "GlobalSwap"};
  ASSERT_EQ(kvrsym::form_table.size(), std::size(names));
  for (std::size_t i = 0; i < std::size(names); ++i) {
    EXPECT_STREQ(kvrsym::form_table[i].name, names[i]);
    EXPECT_EQ(std::string(kvrsym::form_table[i].cls), std::string("T") + names[i]);
  }
  ASSERT_NE(kvrsym::form_table[0].create, nullptr);
}

TEST(KvrsymStart, StartAndEndLeaveNoFormBehind) {
  kvrsym::start_program();
  ASSERT_NE(kvrsym::Form1, nullptr);
  EXPECT_FALSE(kvrsym::Form1->Visible());
  // One form for each row of the table that is built.
  std::size_t built = 0;
  for (const kvrsym::FormEntry& f : kvrsym::form_table) built += f.create ? 1 : 0;
  EXPECT_EQ(vcl::Application().Forms().size(), built);
  kvrsym::end_program();
  EXPECT_EQ(kvrsym::Form1, nullptr);
  EXPECT_TRUE(vcl::Application().Forms().empty());
}

}  // namespace
