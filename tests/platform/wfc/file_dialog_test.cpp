// The file dialog in scripted mode: answers, cancels, files in use, and what the program asked for.
#include "platform/wfc/file_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/open_document.h"
#include "platform/testing/script.h"
#include "tests/support/test_output.h"

namespace wfc {
namespace {

using testing::Script;

TEST(FileDialog, ScriptedAnswerIsReturnedWithSlashesAndTheRequestRecorded) {
  Script s;
  s.answer_file("C:\\games\\war.OPS").cancel_file();
  FileDialog d(FileDialog::Mode::open);
  d.set_title("Select a Game");
  d.set_filters({{"Saved Games (*.OPS)", "*.OPS"}, {"All Files (*.*)", "*.*"}});
  d.set_initial_folder("C:\\");
  d.set_initial_name("war.OPS");
  d.set_ok_text("OK");
  ASSERT_TRUE(d.run());
  EXPECT_EQ(d.path(), "C:/games/war.OPS");
  EXPECT_FALSE(d.run());
  EXPECT_EQ(d.path(), "");
  ASSERT_EQ(s.file_dialogs().size(), 2u);
  const auto& r = s.file_dialogs()[0];
  EXPECT_FALSE(r.save);
  EXPECT_EQ(r.title, "Select a Game");
  ASSERT_EQ(r.filters.size(), 2u);
  EXPECT_EQ(r.filters[1].first, "All Files (*.*)");
  EXPECT_EQ(r.folder, "C:\\");
  EXPECT_EQ(r.name, "war.OPS");
  EXPECT_EQ(r.ok_text, "OK");
  EXPECT_EQ(r.answer, "C:\\games\\war.OPS");
  EXPECT_EQ(s.file_dialogs()[1].answer, "");
  EXPECT_TRUE(s.all_answers_used());
}

TEST(FileDialog, FileInUseIsReportedAndTheDialogAsksAgain) {
  Script s;
  s.answer_file_in_use("/tmp/a.MAP").answer_file("/tmp/b.MAP");
  FileDialog d;
  FileDialog::Options o;
  o.share_aware = true;
  d.set_options(o);
  std::string reported;
  d.bind(ev::share_violation, [&](Event& e) {
    reported = *static_cast<std::string*>(e.data);
    return false;
  });
  ASSERT_TRUE(d.run());
  EXPECT_EQ(reported, "/tmp/a.MAP");
  EXPECT_EQ(d.path(), "/tmp/b.MAP");
}

// A folder chosen in a save dialog opens it and the question comes again there, as the dialog does; a
// dialog that asks for a folder takes it as the answer, with the preset name in it.
TEST(FileDialog, AFolderChosenInASaveDialogIsOpenedUnlessTheDialogAsksForAFolder) {
  const std::string folder = dialog_start_folder("/tmp");
  Script s;
  s.answer_file(folder).answer_file(folder + "/north-L1.BMP").answer_file(folder + "/");
  FileDialog plain(FileDialog::Mode::save);
  plain.set_initial_name("north-L1");
  ASSERT_TRUE(plain.run());
  EXPECT_EQ(plain.path(), folder + "/north-L1.BMP");
  ASSERT_EQ(s.file_dialogs().size(), 2u) << "asked twice";
  EXPECT_EQ(s.file_dialogs()[1].folder, folder);
  FileDialog folders(FileDialog::Mode::save);
  folders.set_initial_name("north-L1");
  FileDialog::Options o;
  o.folder_answers = true;
  folders.set_options(o);
  ASSERT_TRUE(folders.run());
  EXPECT_EQ(folders.path(), folder + "/north-L1");
  EXPECT_EQ(s.file_dialogs().size(), 3u) << "asked once";
  EXPECT_TRUE(s.all_answers_used());
}

// A name the dialog refuses (No to replacing the file there, a file of the open document) stays in it, as
// the system's dialog keeps what was typed: the question comes again at that folder and name.
TEST(FileDialog, ANameRefusedStaysInTheDialogForTheNextQuestion) {
  const std::string folder = (kvr_test::output_dir() / "refused_name").string() + "/";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  for (const char* name : {"taken.MAP", "open.MAP"}) std::ofstream(folder + name) << "x";
  set_open_document("the open board", [folder] { return std::vector<std::string>{folder + "open.MAP"}; });
  const struct {
    const char* typed;
    const char* box;
    int answer;
  } rows[] = {{"taken.MAP", "Save Board", id_no}, {"open.MAP", "File In Use", id_ok}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.typed);
    Script s;
    s.answer_file(folder + row.typed).answer_box(row.answer, row.box).cancel_file();
    FileDialog d(FileDialog::Mode::save);
    d.set_title("Save Board");
    d.set_initial_folder("/tmp");
    d.set_initial_name("NEW.MAP");
    FileDialog::Options o;
    o.overwrite_prompt = true;
    d.set_options(o);
    EXPECT_FALSE(d.run());
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    ASSERT_EQ(s.file_dialogs().size(), 2u);
    EXPECT_EQ(s.file_dialogs()[0].name, "NEW.MAP");
    EXPECT_EQ(s.file_dialogs()[1].folder, folder);
    EXPECT_EQ(s.file_dialogs()[1].name, row.typed);
  }
  set_open_document("the open board", nullptr);
}

// A folder dialog answers with a folder, its path ending in "/": a file named in the answer stands for
// the folder it is in. As the user sees it, it lists folders and its accept button chooses one.
TEST(FileDialog, AFolderDialogAnswersWithTheFolderChosen) {
  const std::string folder = dialog_start_folder("/tmp");
  const std::string picture = (kvr_test::output_dir() / "file_dialog_folder.png").string();
  Script s;
  s.answer_file(folder).answer_file(folder + "/north-L1.BMP");
  s.picture_next_file_dialog(picture);
  FileDialog d(FileDialog::Mode::folder);
  d.set_initial_folder(folder);
  ASSERT_TRUE(d.run());
  EXPECT_EQ(d.path(), folder + "/");
  ASSERT_TRUE(d.run());
  EXPECT_EQ(d.path(), folder + "/");
  ASSERT_EQ(s.file_dialogs().size(), 2u);
  const auto& r = s.file_dialogs()[0];
  EXPECT_TRUE(r.folder_dialog);
  EXPECT_FALSE(r.save);
  EXPECT_EQ(r.picture, picture);
  EXPECT_EQ(r.accept_text, "&Choose");
  EXPECT_TRUE(s.file_dialogs()[1].picture.empty());
  EXPECT_EQ(d.shown_title(), "Select Folder");
  EXPECT_TRUE(std::filesystem::exists(picture));
  EXPECT_TRUE(s.all_answers_used());
}

TEST(FileDialog, UnansweredDialogFailsAtOnceAsACancel) {
  std::vector<std::string> failures;
  testing::set_failure_reporter([&](const std::string& w) { failures.push_back(w); });
  {
    Script s;
    FileDialog d(FileDialog::Mode::save);
    d.set_title("Save As");
    EXPECT_FALSE(d.run());
  }
  testing::set_failure_reporter([](const std::string& w) { ADD_FAILURE() << w; });
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("Save As"), std::string::npos);
}

TEST(FileDialog, ForeignOrMissingStartFoldersFallBackToHome) {
  const std::string home = dialog_start_folder("");
  EXPECT_FALSE(home.empty());
  EXPECT_EQ(dialog_start_folder("C:\\"), home);
  EXPECT_EQ(dialog_start_folder("/no/such/folder/here"), home);
  EXPECT_EQ(dialog_start_folder("/tmp"), "/tmp");
}

// A filter names its pattern once: a description that names it already is not followed by it again.
TEST(FileDialog, FiltersShowTheirPatternOnce) {
  const std::pair<FileFilter, const char*> cases[] = {
      {{"KVR Map/Board Files (*.map)", "*.map"}, "KVR Map/Board Files (*.map)"},
      {{"Bitmap Files (*.BMP)", "*.bmp"}, "Bitmap Files (*.bmp)"},
      {{"KVR Symbol Sets", "*.set"}, "KVR Symbol Sets (*.set)"},
      {{"Help Files (*.html)", "*.html;*.htm;*.HLP"}, "Help Files (*.html *.htm *.HLP)"},
      {{"Card Set Files (1-9)", "*-C?.SET"}, "Card Set Files (1-9) (*-C?.SET)"},
      {{"All Files (*.*)", "*.*"}, "All Files (*.*)"}};
  for (const auto& [filter, shown] : cases) EXPECT_EQ(shown_filter(filter), shown) << filter.description;
}

// Without a title the dialog is captioned as the system's own dialogs are, never by the program's name.
TEST(FileDialog, AnUntitledDialogIsCaptionedOpenOrSaveAs) {
  FileDialog d(FileDialog::Mode::open);
  EXPECT_EQ(d.shown_title(), "Open");
  d.set_mode(FileDialog::Mode::save);
  EXPECT_EQ(d.shown_title(), "Save As");
  d.set_title("Save Map File");
  EXPECT_EQ(d.shown_title(), "Save Map File");
}

}  // namespace
}  // namespace wfc
