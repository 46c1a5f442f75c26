// The symbol editor's boxes and menus name files as the user typed them, in a folder "Ordner äé ж": letters
// of the code page and one outside it alike.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "demo/demo_game.h"
#include "platform/base/file_stream.h"
#include "platform/base/wfilepath.h"
#include "platform/testing/script.h"
#include "platform/testing/vcl_driver.h"
#include "symbols/forms/main_form.h"
#include "symbols/forms/program_start.h"
#include "symbols/set/set_model.h"
#include "symbols/set/set_prefs.h"
#include "tests/support/names_as_typed.h"
#include "tests/support/symbol_editor_open.h"
#include "tests/support/temp_folder.h"

namespace kvrsym_every_box {
namespace {

namespace fs = std::filesystem;
using wfc::testing::Script;
using wfc::testing::VclForm;

TEST(EveryBoxShowsNamesAsTyped, SymbolEditor) {
  kvrsym::SetStartFolder();
  kvr_test::TempFolder top;
  const std::string folder = top.path() + "Ordner \xC3\xA4\xC3\xA9 \xD0\xB6/";
  kvr_demo::DemoFiles files;
  ASSERT_TRUE(kvr_demo::write_demo_game(folder, files));
  // A damaged set beside it: too short to hold what its counts say.
  const std::string damaged = folder + "kaputt \xD0\xB6.set";
  {
    std::ifstream in(files.set_path, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::ofstream(damaged, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  }
  const std::string region = folder + "fehlt/bild \xC3\xA4 \xD0\xB6.bmp";  // in a folder that is not there
  Script s;
  wfc::testing::on_show(s, "Form1", [&](VclForm& f) {
    const auto open = [&](const std::string& path) { kvr_test::open_set_from_menu(s, f, path); };
    open(files.set_path);
    EXPECT_FALSE(kvr_test::where_shown(files.set_path).empty()) << "the recent sets name the set as typed";

    // A region read in from a strip, exported where it cannot be written: the box names the file.
    s.answer_file(wfc::resolve_existing(folder + "DEMO-T1.BMP"));
    f.pick("OpenImgReg");
    s.answer_file(region);
    s.answer_box(wfc::id_ok, "Error");
    f.pick("SaveImgReg");
    const wfc::BoxRecord* box = kvr_test::last_box_captioned(s.boxes(), "Error");
    ASSERT_NE(box, nullptr);
    EXPECT_NE(kvr_test::as_shown(box->text).find("\"" + region + "\" cannot be written"), std::string::npos)
        << kvr_test::as_shown(box->text);

    // Exported over a strip of the open set: refused, naming the strip.
    s.answer_file(folder + "DEMO-T1.BMP");
    s.answer_box(wfc::id_ok, "File In Use");
    s.cancel_file();
    f.pick("SaveImgReg");
    box = kvr_test::last_box_captioned(s.boxes(), "File In Use");
    ASSERT_NE(box, nullptr);
    EXPECT_NE(kvr_test::as_shown(box->text).find("DEMO-T1.BMP is a file of the open symbol set"),
              std::string::npos)
        << kvr_test::as_shown(box->text);

    // A save on a full disk: the box names the file that could not be written.
    wfc::fail_writes_for_tests(ENOSPC);
    s.answer_box(wfc::id_ok, "Error");
    f.pick("SaveSymbolSet1");
    wfc::fail_writes_for_tests(0);
    box = kvr_test::last_box_captioned(s.boxes(), "Error");
    ASSERT_NE(box, nullptr);
    EXPECT_NE(kvr_test::as_shown(box->text).find("The file " + folder), std::string::npos)
        << kvr_test::as_shown(box->text);

    // A set named in any letters, its symbol in edit changed, and another set opened: the question names it.
    const std::string named = folder + "Satz \xC3\xA4 \xD0\xB6";
    for (const auto& e : fs::directory_iterator(folder)) {
      const std::string name = e.path().filename().string();
      if (name.rfind("DEMO", 0) == 0 && name.rfind("DEMO-C", 0) != 0 && name.find('.') != std::string::npos)
        fs::copy_file(e.path(), named + name.substr(4));
    }
    open(named + ".SET");
    ASSERT_EQ(kvrsym::SetPath, named + ".SET");
    kvrsym::SymChanged[1] = 1;
    bool asked = false;
    wfc::testing::on_show(s, "GetUsr", [&asked](VclForm& q) {
      asked = true;
      EXPECT_TRUE(kvr_test::shown_exactly("Save changes to symbol set Satz \xC3\xA4 \xD0\xB6?"))
          << "the question does not name the set as typed";
      q.click("CancelBtn");
    });
    s.answer_file(files.set_path);
    f.pick("Load");
    EXPECT_TRUE(asked);
    kvrsym::SymChanged[1] = 0;

    // A damaged set: the box names its file.
    s.answer_file(damaged);
    s.answer_box(wfc::id_ok, "Error");
    f.pick("Load");
    box = kvr_test::last_box_captioned(s.boxes(), "Error");
    ASSERT_NE(box, nullptr);
    EXPECT_NE(kvr_test::as_shown(box->text).find("The symbol set file " + damaged), std::string::npos)
        << kvr_test::as_shown(box->text);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    f.close();
  });
  char name[] = "kvrsym";
  char* argv[] = {name, nullptr};
  EXPECT_EQ(kvrsym::kvrsym_main(1, argv), 0);
}

}  // namespace
}  // namespace kvrsym_every_box
