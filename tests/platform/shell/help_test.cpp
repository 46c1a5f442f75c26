// The help window: pages standing for the programs' help files, and a missing one reported.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/shell/help.h"
#include "platform/shell/program_folder.h"
#include "platform/testing/script.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace shell {
namespace {

// Writes two help pages into a temporary folder and makes that folder the program folder while the
// object lives. The file names differ in case from the names asked for. The first page has a title
// and an "index" anchor; the second has neither. The destructor closes any help window first, so
// the next test starts with no page shown.
class HelpFolder {
 public:
  HelpFolder() {
    std::ofstream(dir_ / "kvr2.html") << "<html><head><title>KVR Help Topics</title></head><body>"
                                         "<h1>Contents</h1><p>...</p><a name=\"index\"></a><h1>Index</h1>"
                                         "</body></html>";
    std::ofstream(dir_ / "KVR2MAN.htm") << "<html><body><h1>Manual</h1></body></html>";
    wfc::set_program_folder(dir_.string());
  }
  ~HelpFolder() {
    close_help();
    wfc::set_program_folder("");
  }
  std::string operator/(const std::string& n) const { return (dir_ / n).string(); }

 private:
  kvr_test::TempFolder folder_;
  // Declared after folder_, so folder_ is built first; dir_ is the parent of its path.
  fs::path dir_ = fs::path(folder_.path()).parent_path();
};

TEST(Help, PagesStandForTheHelpFiles) {
  HelpFolder f;
  // A help name maps to the page in the program folder with the same base name, ignoring case and
  // extension. A full path or a bare name works too.
  EXPECT_EQ(help_page("KVR2.HLP"), f / "kvr2.html");
  EXPECT_EQ(help_page(f / "KVR2.HLP"), f / "kvr2.html");
  EXPECT_EQ(help_page("kvr2man.hlp"), f / "KVR2MAN.htm");
  EXPECT_EQ(help_page("KVR2MAN"), f / "KVR2MAN.htm");
  EXPECT_TRUE(help_available("KVR2.HLP"));
  EXPECT_FALSE(help_available("OTHER.HLP"));
  EXPECT_FALSE(help_available(""));
}

TEST(Help, OpensOneWindowAndReusesIt) {
  HelpFolder f;
  EXPECT_EQ(help_page_shown(), "");
  ASSERT_TRUE(open_help("KVR2.HLP", HelpCommand::finder));
  EXPECT_EQ(help_page_shown(), f / "kvr2.html");
  EXPECT_EQ(help_window_caption(), "KVR Help Topics");
  ASSERT_TRUE(open_help("KVR2MAN.HLP", HelpCommand::contents));
  EXPECT_EQ(help_page_shown(), f / "KVR2MAN.htm");
  // The caption comes from the page's title; the manual page has none and gets "Help".
  EXPECT_EQ(help_window_caption(), "Help");
  close_help();
  EXPECT_EQ(help_page_shown(), "");
}

// The programs share one help: each opens it at its own section when the page has one, else where the
// command asks (the index for the finder, the top for the contents).
TEST(Help, OpensAtTheAskingProgramsSection) {
  // Rewrites the manual with "play" and "mapedit" anchors. The section becomes the anchor only
  // when the page has it. Otherwise the finder goes to "index" where the page has one, and
  // contents goes to the top, shown as an empty anchor.
  HelpFolder f;
  std::ofstream(f / "KVR2MAN.htm") << "<html><body><h1>Manual</h1><a name=\"play\"></a><h1>Play</h1>"
                                      "<a name=\"mapedit\"></a><h1>Board editor</h1></body></html>";
  struct Case {
    const char* file;
    HelpCommand command;
    const char* section;
    const char* anchor;
  };
  const Case cases[] = {{"KVR2MAN.HLP", HelpCommand::contents, "mapedit", "mapedit"},
                        {"KVR2MAN.HLP", HelpCommand::finder, "play", "play"},
                        {"KVR2MAN.HLP", HelpCommand::contents, "panel", ""},
                        {"KVR2MAN.HLP", HelpCommand::contents, "", ""},
                        {"KVR2.HLP", HelpCommand::finder, "panel", "index"},
                        {"KVR2.HLP", HelpCommand::contents, "play", ""}};
  for (const Case& c : cases) {
    ASSERT_TRUE(open_help(c.file, c.command, c.section)) << c.file << " " << c.section;
    EXPECT_EQ(help_anchor_shown(), c.anchor) << c.file << " " << c.section;
  }
  close_help();
  EXPECT_EQ(help_anchor_shown(), "");
}

TEST(Help, AMissingHelpFileIsReported) {
  HelpFolder f;
  wfc::testing::Script s;
  // The expected error box is answered with OK; all_answers_used then proves it was shown.
  s.answer_box(wfc::id_ok, "Help", "The help file NOHELP.HLP could not be found.");
  EXPECT_FALSE(open_help("NOHELP.HLP"));
  EXPECT_TRUE(s.all_answers_used());
  EXPECT_EQ(help_page_shown(), "");
}

}  // namespace
}  // namespace shell
