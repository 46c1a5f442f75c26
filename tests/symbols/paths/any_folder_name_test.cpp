// Folders and names with letters outside ASCII, and spaces, through the symbol editor's own file dialogs:
// Save As, Open of the result, and the folder copied elsewhere and opened there. The recent list names the
// set as the disk does; the caption shows the name.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "demo/demo_game.h"
#include "platform/base/system_path.h"
#include "platform/testing/script.h"
#include "platform/testing/vcl_driver.h"
#include "symbols/forms/main_form.h"
#include "symbols/forms/program_start.h"
#include "symbols/set/set_model.h"
#include "symbols/set/set_prefs.h"
#include "tests/support/long_paths.h"
#include "tests/support/symbol_editor_open.h"
#include "tests/support/temp_folder.h"

namespace kvrsym_any_folder {
namespace {

namespace fs = std::filesystem;
using wfc::testing::Script;
using wfc::testing::VclForm;

TEST(AnyFolderNameRoundTrips, SymbolEditor) {
  kvrsym::SetStartFolder();
  const std::string home = kvrsym::StartFolder;
  // A folder of the test's own, removed after it.
  char pattern[] = "/tmp/ks-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string top = std::string(pattern) + "/";
  kvr_demo::DemoFiles files;
  ASSERT_TRUE(kvr_demo::write_demo_game(top + "sets/", files));
  struct Row {
    const char* folder;
    const char* name;
  };
  // The editor writes set names in small letters.
  const Row rows[] = {{"Sätze", "satz ä"}, {"Jeux é", "jeu é"}, {"Наборы ж", "набор ж"}};
  Script s;
  wfc::testing::on_show(s, "Form1", [&](VclForm& f) {
    const auto open = [&](const std::string& path) { kvr_test::open_set_from_menu(s, f, path); };
    open(files.set_path);
    for (const Row& row : rows) {
      SCOPED_TRACE(row.folder);
      const std::string folder = top + row.folder + "/";
      fs::create_directories(folder);
      const std::string set = folder + row.name + ".set";
      s.answer_file(folder + row.name);
      f.pick("SaveSymbolSetAs1");
      EXPECT_EQ(kvrsym::SetPath, set);
      EXPECT_TRUE(fs::exists(set));
      EXPECT_TRUE(fs::exists(folder + row.name + "-t1.bmp"));
      EXPECT_EQ(f.caption(), "Symbol Editor KVR 2:" + wfc::shown_path(row.name));

      open(files.set_path);
      open(set);
      EXPECT_EQ(kvrsym::SetPath, set);

      const std::string copied = top + "copy " + row.folder + "/";
      fs::copy(folder, copied, fs::copy_options::recursive);
      open(copied + row.name + ".set");
      EXPECT_EQ(kvrsym::SetPath, copied + row.name + ".set");
      std::ifstream list(home + "sym.lst", std::ios::binary);
      const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(list),
                                            std::istreambuf_iterator<char>()};
      EXPECT_EQ(kvrsym::DecodeSymList(bytes).at(0), copied + row.name + ".set");
      EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    }
    for (const wfc::BoxRecord& b : s.boxes()) ADD_FAILURE() << b.caption << ": " << b.text;
    f.close();
  });
  char name[] = "kvrsym";
  char* argv[] = {name, nullptr};
  EXPECT_EQ(kvrsym::kvrsym_main(1, argv), 0);
  std::error_code ec;
  fs::remove_all(top, ec);
}

// A set in a folder of 250 characters, most of them Cyrillic (well over 255 bytes): saved there, and opened
// again from the recent sets, whose file keeps the path whole.
TEST(AnyFolderNameRoundTrips, SymbolEditorTakesAPathAsLongAsTheSystemDoes) {
  kvrsym::SetStartFolder();
  const std::string home = kvrsym::StartFolder;
  kvr_test::TempFolder top;
  kvr_demo::DemoFiles files;
  ASSERT_TRUE(kvr_demo::write_demo_game(top.path() + "sets/", files));
  const std::string folder = kvr_test::long_cyrillic_folder(top.path(), 250, "demo.set");
  const std::string set = folder + "demo.set";
  ASSERT_GT(set.size(), 300u);
  Script s;
  wfc::testing::on_show(s, "Form1", [&](VclForm& f) {
    const auto open = [&](const std::string& path) { kvr_test::open_set_from_menu(s, f, path); };
    open(files.set_path);
    s.answer_file(folder + "demo");
    f.pick("SaveSymbolSetAs1");
    EXPECT_EQ(kvrsym::SetPath, set);
    EXPECT_TRUE(fs::exists(set));
    EXPECT_TRUE(fs::exists(folder + "demo-t1.bmp"));
    open(files.set_path);
    std::ifstream list(home + "sym.lst", std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(list),
                                          std::istreambuf_iterator<char>()};
    // A set already listed keeps its place: the saved set stays first.
    ASSERT_GE(kvrsym::DecodeSymList(bytes).size(), 2u);
    EXPECT_EQ(kvrsym::DecodeSymList(bytes)[0], set);
    EXPECT_EQ(kvrsym::SetPath, files.set_path);
    wfc::testing::on_show(s, "GetChoice", [](VclForm& c) { c.click("CancelBtn"); });
    f.pick("SetA");
    EXPECT_EQ(kvrsym::SetPath, set);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    for (const wfc::BoxRecord& b : s.boxes()) ADD_FAILURE() << b.caption << ": " << b.text;
    f.close();
  });
  char name[] = "kvrsym";
  char* argv[] = {name, nullptr};
  EXPECT_EQ(kvrsym::kvrsym_main(1, argv), 0);
}

}  // namespace
}  // namespace kvrsym_any_folder
