// A name the program refuses after its save dialog (a file of the open game, or a file there that the user
// does not let it replace) is given back to be mended: the dialog comes again at the folder and name
// refused, not at the command's preset name or an empty one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/base/wfilepath.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "tests/support/demo_window.h"
#include "tests/support/write_targets.h"

namespace kvrgame::test {
namespace {

namespace fs = std::filesystem;
using wfc::testing::Script;

class RefusedNameComesBack : public DemoWindow {};

TEST_F(RefusedNameComesBack, ThePicturesAndListsSaveDialogsComeBackAtTheNameRefused) {
  const std::string out = dir.folder() + "out/";
  fs::create_directories(out);
  for (const char* name : {"old.BMP", "list.TXT"}) std::ofstream(out + name) << "old";
  const std::string strip = wfc::WFilePath(files.set_path).folder() + "DEMO-T1";
  ASSERT_TRUE(fs::exists(strip + ".BMP"));

  // The print dialog's "print to file", and the board settings accepted.
  const auto to_file = [](Script& s) {
    wfc::testing::PrintAnswer a;
    a.print_to_file = true;
    s.answer_print(a);
  };
  const auto with_settings = [to_file](Script& s) {
    s.on_open("ID_print_screen_attributes", [](wfc::testing::Form& f) { f.slide("scale", 15).click("ok"); });
    to_file(s);
  };
  struct Row {
    const char* what;
    std::function<void(Script&)> before;  // what the command asks before its save dialog
    std::function<void()> command;
    std::string typed;
    const char* box;  // the refusal
    int answer;
    const char* given_back;  // the name the dialog comes back at
  };
  const Row rows[] = {
      {"this screen, onto a file there", with_settings, [this] { window().pick_menu(1105); }, out + "old",
       "File Exists!", wfc::id_cancel, "old.BMP"},
      {"the entire board, onto a strip of the open game's set", with_settings,
       [this] { window().pick_menu(1106); }, strip, "File In Use", wfc::id_ok, "DEMO-T1.BMP"},
      {"the class list, onto a file there", to_file, [this] { window().pick_menu(1109); }, out + "list",
       "File Exists!", wfc::id_cancel, "list.TXT"},
      {"the class list, onto the open game", to_file, [this] { window().pick_menu(1109); }, files.game_path,
       "File In Use", wfc::id_ok, "DEMO.OPS"},
      {"the screenshot button, onto a file there", [](Script&) {}, [this] { window().click("ScreenShot"); },
       out + "old.png", "File Exists!", wfc::id_cancel, "old.BMP"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Script s;
    row.before(s);
    s.answer_file(row.typed).answer_box(row.answer, row.box).cancel_file();
    row.command();
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    ASSERT_EQ(s.file_dialogs().size(), 2u);
    EXPECT_EQ(s.file_dialogs()[1].folder, wfc::WFilePath(row.typed).folder());
    EXPECT_EQ(s.file_dialogs()[1].name, row.given_back);
  }
  for (const char* name : {"old.BMP", "list.TXT"}) EXPECT_EQ(kvr_test::file_bytes(out + name), "old") << name;
}

}  // namespace
}  // namespace kvrgame::test
