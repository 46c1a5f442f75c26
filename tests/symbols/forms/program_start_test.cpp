// The symbol editor starts from its program folder, creates its forms in their order, shows its main
// window and ends, freeing every form, when that window closes.
#include "symbols/forms/program_start.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/shell/program_folder.h"
#include "platform/testing/script.h"
#include "platform/testing/vcl_driver.h"
#include "platform/vcl/forms.h"
#include "symbols/forms/main_form.h"
#include "symbols/set/set_files.h"
#include "symbols/set/set_model.h"

namespace {

using wfc::testing::Script;
using wfc::testing::VclForm;

TEST(KvrsymStart, CreatesItsFormsShowsTheMainWindowAndEndsWhenItCloses) {
  // The test stops here unless KVR_HOME is set in the environment, before any part of the program
  // starts.
  ASSERT_TRUE(std::getenv("KVR_HOME"));
  Script s;
  bool checked = false;
  // This handler runs inside kvrsym_main as the main window first shows; closing the window at its
  // end is what lets kvrsym_main return, so every check on the running program sits in here.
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
  // Only Form1 is shown during the run; the other forms in the table are built but never opened.
  EXPECT_EQ(s.opened_forms(), (std::vector<std::string>{"Form1"}));
  // Ending the program frees each form and clears the Form1 pointer, so nothing is left for a
  // later test to find.
  EXPECT_EQ(kvrsym::Form1, nullptr);
  EXPECT_TRUE(vcl::Application().Forms().empty());
  EXPECT_TRUE(s.all_answers_used());
}

TEST(KvrsymStart, TheFormTableKeepsTheStartUpOrder) {
  const char* names[] = {"Form1",     "NewImg", "XSymbols", "GetSze",  "GetTxt",   "GetNewSet", "GetUsr",
                         "AirBrshSet", "SetCnv", "AboutKVR", "GetChoice", "GetColor", "DefragSet", "ImgTxt",
                         "ReSizeLv",  "ReMaskSet", "ReOrder", "Symbols", "GlobalSwap"};
  // Asserting the size first keeps the loop below from indexing past either array when the table
  // and the list differ in length.
  ASSERT_EQ(kvrsym::form_table.size(), std::size(names));
  for (std::size_t i = 0; i < std::size(names); ++i) {
    EXPECT_STREQ(kvrsym::form_table[i].name, names[i]);
    // Each class name is the form name with a T in front, for example GetUsr pairs with TGetUsr.
    EXPECT_EQ(std::string(kvrsym::form_table[i].cls), std::string("T") + names[i]);
  }
  // Only the first row must have a builder; later rows may have none, which the next test allows
  // for when counting forms.
  ASSERT_NE(kvrsym::form_table[0].create, nullptr);
}

TEST(KvrsymStart, StartAndEndLeaveNoFormBehind) {
  // Starting without kvrsym_main builds the forms but shows none, so Form1 exists and stays
  // hidden.
  kvrsym::start_program();
  ASSERT_NE(kvrsym::Form1, nullptr);
  EXPECT_FALSE(kvrsym::Form1->Visible());
  // One form for each row of the table that is built.
  std::size_t built = 0;
  // A row whose create is null builds no form, so only rows that have one are counted.
  for (const kvrsym::FormEntry& f : kvrsym::form_table) built += f.create ? 1 : 0;
  EXPECT_EQ(vcl::Application().Forms().size(), built);
  kvrsym::end_program();
  EXPECT_EQ(kvrsym::Form1, nullptr);
  EXPECT_TRUE(vcl::Application().Forms().empty());
}

// What the main window finds as it first shows.
struct SymStartValues {
  int image_depth, converted, hex_set, orient, terrain, units, masks, kind, index, changed0, changed1,
      version;
  unsigned trans;
  std::vector<int> hex_size;
  std::string set_path, work_text, file_text, caption;
  bool loaded, is_new, request, symbols_item, save_item;
  // The defaulted comparison checks every field in turn, so a start value that is not tested one
  // by one still makes the final check fail.
  bool operator==(const SymStartValues&) const = default;
};

// HexSize is copied into a vector so that the comparison looks at its elements one by one.
SymStartValues sym_start_values(VclForm& f) {
  using namespace kvrsym;
  return {ImageDepth,
          ConvertedSet,
          HexSet,
          HexOrient,
          TerrainCount,
          UnitCount,
          MaskCount,
          SymKind,
          SymIndex,
          SymChanged[0],
          SymChanged[1],
          SetVersion,
          TransColor,
          std::vector<int>(std::begin(HexSize), std::end(HexSize)),
          SetPath,
          WorkText,
          FileText,
          f.caption(),
          SetLoaded,
          IsNewSet,
          NewSymRequest,
          Form1->TerrainSymbols1.Enabled(),
          Form1->SaveSymbolSet1.Enabled()};
}

SymStartValues run_kvrsym_main() {
  Script s;
  // seen stays value-initialised if Form1 never shows, and the comparison then reports a
  // difference.
  SymStartValues seen{};
  wfc::testing::on_show(s, "Form1", [&](VclForm& f) {
    seen = sym_start_values(f);
    f.close();
  });
  char name[] = "kvrsym";
  char* argv[] = {name, nullptr};
  EXPECT_EQ(kvrsym::kvrsym_main(1, argv), 0);
  return seen;
}

// The first run gives the start values; the globals are then overwritten with leftovers from an
// earlier set, and a second run must start from the same values rather than from what the globals
// held.
TEST(KvrsymStart, TheEntryStartsFromTheTestsStartWhateverTheGlobalsHeld) {
  const SymStartValues tests = run_kvrsym_main();
  EXPECT_EQ(tests.trans, 12632256u);
  EXPECT_EQ(tests.hex_size, (std::vector<int>{3, 15, 28}));
  // What an earlier set and edit leave behind.
  kvrsym::ImageDepth = 8;
  kvrsym::ConvertedSet = 1;
  kvrsym::TerrainCount = 7;
  kvrsym::UnitCount = 3;
  kvrsym::MaskCount = 2;
  kvrsym::SetVersion = 253;
  kvrsym::SetPath = "/elsewhere/old.set";
  kvrsym::WorkText = "/elsewhere/old-t1.bmp";
  kvrsym::FileText = "old.set";
  kvrsym::TransColor = 255;
  const SymStartValues started = run_kvrsym_main();
  EXPECT_EQ(started.image_depth, tests.image_depth);
  EXPECT_EQ(started.converted, tests.converted);
  EXPECT_EQ(started.terrain, tests.terrain);
  EXPECT_EQ(started.set_path, tests.set_path);
  EXPECT_TRUE(started == tests) << "another start value differs";
}

}  // namespace
