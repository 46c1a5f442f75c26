// The symbol editor with a set open while another program saves the set: the editor's Save replaces the
// set file only when asked, No leaves every file of the set as it was, Yes keeps the other program's file
// under the backup name first.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "demo/demo_game.h"
#include "platform/base/file_stream.h"
#include "platform/testing/script.h"
#include "platform/testing/vcl_driver.h"
#include "symbols/forms/main_form.h"
#include "symbols/forms/program_start.h"
#include "symbols/set/set_model.h"
#include "symbols/set/set_prefs.h"
#include "tests/support/symbol_editor_open.h"
#include "tests/support/write_targets.h"

namespace kvrsym_two_programs {
namespace {

namespace fs = std::filesystem;
using wfc::testing::Script;
using wfc::testing::VclForm;

void saved_by_another_program(const std::string& path, const std::string& bytes) {
  const std::string beside = path + ".other";
  { std::ofstream(beside, std::ios::binary) << bytes; }
  fs::rename(beside, path);
}

// Save after the set file was saved by another program since the editor read it: asked, naming the set
// file; No writes none of the set's files and the failure box says why; Yes keeps the other program's set
// as DEMO(BACKUP).SET and writes the editor's.
TEST(TwoProgramsOneFile, SymbolEditorSaveAsksBeforeReplacingASetAnotherProgramSaved) {
  kvrsym::SetStartFolder();
  char pattern[] = "/tmp/ks-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string top = std::string(pattern) + "/";
  kvr_demo::DemoFiles files;
  ASSERT_TRUE(kvr_demo::write_demo_game(top + "sets/", files));
  Script s;
  wfc::testing::on_show(s, "Form1", [&](VclForm& f) {
    kvr_test::open_set_from_menu(s, f, files.set_path);
    const std::string theirs = kvr_test::file_bytes(files.set_path) + "saved by another program";
    saved_by_another_program(files.set_path, theirs);
    const auto before = kvr_test::files_below({top});
    const std::size_t boxes = s.boxes().size();
    s.answer_box(wfc::id_no, "File Changed");
    s.answer_box(wfc::id_ok);
    f.pick("SaveSymbolSet1");
    ASSERT_EQ(s.boxes().size(), boxes + 2);
    EXPECT_NE(s.boxes()[boxes].text.find("DEMO.SET was changed on disk"), std::string::npos)
        << s.boxes()[boxes].text;
    EXPECT_NE(
        s.boxes()[boxes + 1].text.find("DEMO.SET was changed on disk since the open symbol set was read or "
                                       "saved (perhaps by another Symbol Editor or the Play Game "
                                       "Module) and was left as it is."),
        std::string::npos)
        << s.boxes()[boxes + 1].text;
    EXPECT_EQ(kvr_test::files_below({top}), before);

    s.answer_box(wfc::id_yes, "File Changed");
    f.pick("SaveSymbolSet1");
    EXPECT_TRUE(kvr_test::file_bytes(top + "sets/DEMO(BACKUP).SET") == theirs);
    EXPECT_TRUE(kvr_test::file_bytes(files.set_path) != theirs);
    const std::size_t after = s.boxes().size();
    f.pick("SaveSymbolSet1");
    EXPECT_EQ(s.boxes().size(), after);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    f.close();
  });
  char name[] = "kvrsym";
  char* argv[] = {name, nullptr};
  EXPECT_EQ(kvrsym::kvrsym_main(1, argv), 0);
  std::error_code ec;
  fs::remove_all(top, ec);
}

// Two symbol editors on one set, the same symbol in edit in both: the other editor saved first, writing the
// symbol's strip. This editor's save asks before it replaces the strip, as it asks for the set file: No
// writes nothing of the set; Yes keeps the other editor's strip under a backup name of its own (an earlier
// backup of that name stays) and writes this editor's.
TEST(TwoProgramsOneFile, TwoSymbolEditorsOnOneStripAskBeforeTheSecondSaveReplacesIt) {
  kvrsym::SetStartFolder();
  char pattern[] = "/tmp/ks-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string top = std::string(pattern) + "/";
  kvr_demo::DemoFiles files;
  ASSERT_TRUE(kvr_demo::write_demo_game(top + "sets/", files));
  const std::string strip = top + "sets/DEMO-T1.BMP";
  Script s;
  wfc::testing::on_show(s, "Form1", [&](VclForm& f) {
    // The first terrain symbol in edit, a few cells drawn on it.
    s.answer_file(files.set_path);
    wfc::testing::on_show(s, "GetChoice", [](VclForm& c) { c.click("TerBtn"); });
    wfc::testing::on_show(s, "Symbols", [](VclForm& l) {
      l.select_rows("SymList", 1, 1);
      l.click("OpenSym");
    });
    f.pick("Load");
    ASSERT_EQ(kvrsym::SymKind, 1);
    f.click("SetDrwMde");
    const auto at = [](int cell) { return cell * kvrsym::CellSize + kvrsym::CellSize / 2; };
    for (int cell : {4, 5}) {
      f.mouse_down("DrwGrd", at(cell), at(cell), wfc::button_left);
      f.mouse_up("DrwGrd", at(cell), at(cell), wfc::button_left);
    }
    ASSERT_EQ(kvrsym::SymChanged[0], 1);
    // The other editor's save of the same symbol: its strip in place of the one this editor opened with.
    const std::string theirs = kvr_test::file_bytes(strip) + std::string(2, '\0');
    saved_by_another_program(strip, theirs);
    { std::ofstream(top + "sets/DEMO-T1(BACKUP).BMP", std::ios::binary) << "an earlier backup"; }
    const auto before = kvr_test::files_below({top});
    const std::size_t boxes = s.boxes().size();
    s.answer_box(wfc::id_no, "File Changed");
    s.answer_box(wfc::id_ok);
    f.pick("SaveSymbolSet1");
    ASSERT_EQ(s.boxes().size(), boxes + 2);
    EXPECT_NE(s.boxes()[boxes].text.find("DEMO-T1.BMP was changed on disk"), std::string::npos)
        << s.boxes()[boxes].text;
    EXPECT_NE(s.boxes()[boxes].text.find("kept as DEMO-T1(BACKUP 2).BMP"), std::string::npos)
        << s.boxes()[boxes].text;
    EXPECT_EQ(kvr_test::files_below({top}), before);

    s.answer_box(wfc::id_yes, "File Changed");
    f.pick("SaveSymbolSet1");
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    EXPECT_TRUE(kvr_test::file_bytes(top + "sets/DEMO-T1(BACKUP 2).BMP") == theirs);
    EXPECT_EQ(kvr_test::file_bytes(top + "sets/DEMO-T1(BACKUP).BMP"), "an earlier backup");
    EXPECT_TRUE(kvr_test::file_bytes(strip) != theirs);
    EXPECT_EQ(kvrsym::SymChanged[0], 0);
    f.close();
  });
  char name[] = "kvrsym";
  char* argv[] = {name, nullptr};
  EXPECT_EQ(kvrsym::kvrsym_main(1, argv), 0);
  std::error_code ec;
  fs::remove_all(top, ec);
}

}  // namespace
}  // namespace kvrsym_two_programs
