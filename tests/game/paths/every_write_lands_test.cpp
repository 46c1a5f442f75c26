// Every command of the play program that writes a game file, against targets that a plain rename would
// betray: a symbolic link into another folder (the link's target gets the new bytes, the link stays), a
// private file (it stays private), a write-protected file and a full disk (refused with a box that says why,
// every file as it was). Auto-save alone writes through no link: the game the link leads to is somebody's,
// so its tick keeps the link itself under the copy's backup name and writes a copy of its own.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/data/model/game_settings.h"
#include "game/players/rules/player_table.h"
#include "platform/base/file_stream.h"
#include "platform/base/system_path.h"
#include "platform/base/wfilepath.h"
#include "platform/gdi/bmp_file.h"
#include "tests/support/demo_window.h"
#include "tests/support/names_as_typed.h"
#include "tests/support/write_targets.h"

namespace kvrgame::test {
namespace {

namespace fs = std::filesystem;
using kvr_test::WriteTarget;
using kvr_test::WriteTargetRow;

class EveryWriteLandsWhereTheUserMeant : public DemoWindow {
 protected:
  void TearDown() override {
    kvr_test::end_write_target();
    DemoWindow::TearDown();
  }
  // Every file under the program folder's game folders.
  std::map<std::string, std::string> folder_files() const {
    return kvr_test::files_below({dir.folder() + "game", dir.folder() + "shared", dir.folder() + "far"});
  }
};

enum class Command { save, save_as, save_as_with_copies, autosave };

TEST_F(EveryWriteLandsWhereTheUserMeant, LinksPermissionsAndFullDisks) {
  struct CommandRow {
    const char* what;
    Command command;
    const char* target;  // under the program folder
  };
  const CommandRow commands[] = {
      {"File > Save", Command::save, "game/DEMO.OPS"},
      {"File > Save As, no copies", Command::save_as, "game/OTHER.OPS"},
      {"File > Save As into another folder, with copies", Command::save_as_with_copies, "far/OTHER.OPS"},
      {"auto-save", Command::autosave, "game/DEMO-AUTOSAVE.OPS"},
  };
  for (const CommandRow& c : commands) {
    for (const WriteTargetRow& t : kvr_test::write_target_rows) {
      SCOPED_TRACE(std::string(c.what) + ", " + t.what);
      reopen_as(1);
      game_changed = 1;
      const fs::path target = dir.folder() + c.target;
      fs::create_directories(target.parent_path());
      fs::create_directories(dir.folder() + "shared");
      // The target there before, as another copy of the game.
      const fs::path real =
          t.target == WriteTarget::link ? fs::path(dir.folder() + "shared/LINKED.OPS") : target;
      wfc::testing::Script s;
      kvr_test::answer_yes_to_every_question(s);
      kvr_test::stage_write_target(t, target, real, files.game_path);
      const auto before = folder_files();
      const std::string old_bytes = kvr_test::file_bytes(real);
      switch (c.command) {
        case Command::save:
          window().pick_menu(1005);
          break;
        case Command::save_as:
        case Command::save_as_with_copies:
          s.answer_file(target.string());
          window().pick_menu(1006);
          break;
        case Command::autosave:
          form->autosave_timer.raise(wfc::ev::timer);
          break;
      }
      kvr_test::end_write_target();
      if (c.command == Command::autosave && t.target == WriteTarget::link) {
        const std::string kept = dir.folder() + "game/DEMO-AUTOSAVE(BACKUP).OPS";
        EXPECT_EQ(kvr_test::file_bytes(real), old_bytes) << "the tick wrote through the link";
        EXPECT_FALSE(fs::is_symlink(target));
        EXPECT_NE(kvr_test::file_bytes(target), old_bytes);
        // Nothing else changed: the link lies under the backup name, leading where it led.
        std::map<std::string, std::string> after = folder_files();
        EXPECT_EQ(after.count(kept) ? after.at(kept) : "(none)", before.at(target.string()));
        after.erase(kept);
        after[target.string()] = before.at(target.string());
        EXPECT_EQ(after, before);
        fs::remove(kept);
      } else {
        // No file that was there changes but the target (a copy into the other folder may replace its own).
        kvr_test::expect_write_landed(
            t, target, real, old_bytes, before, folder_files(), s, 0, [&](const std::string& path) {
              return c.command == Command::save_as_with_copies && path.rfind(dir.folder() + "far/", 0) == 0;
            });
      }
      if (t.target == WriteTarget::write_protected) fs::permissions(real, fs::perms(0644));
      fs::remove_all(dir.folder() + "far");
      fs::remove_all(dir.folder() + "shared");
      fs::remove(target);
    }
  }
}

// A picture chosen for a player from another folder is copied into the game's folder under its own name:
// a name of one of the open game's files (its set, a strip, its order file, the game itself, a card file
// of a deck it may get), in any letter case, is refused with a box naming the game's file, and the player
// chooses another picture or none; every file stays byte for byte. A picture of another game's player
// whose name differs only in letter case is asked about and replaced under its own name, no second file
// beside it.
TEST_F(EveryWriteLandsWhereTheUserMeant, APlayerPictureKeepsOffTheOpenGamesFiles) {
  const std::string game = dir.folder() + "game/";
  const auto write_picture = [](const std::string& path, int shade) {
    fs::create_directories(fs::path(path).parent_path());
    gdi::Bitmap b;
    ASSERT_TRUE(b.create(40, 20, 24));
    b.fill(gdi::rgb(shade, 40, 200));
    ASSERT_TRUE(gdi::write_bmp_file(path, b));
  };
  // Edit > Players, Blue's record, Browse (.BMP) Files with the answers the script holds, then Cancel.
  const auto browse_for_blue = [&](wfc::testing::Script& s) {
    s.on_open("ID_select_player_form", [](wfc::testing::Form& d) {
      d.select("playerbox", 1);
      d.click("cb_1");
      d.click("cancel");
    });
    s.on_open("ID_player_info_form", [](wfc::testing::Form& d) {
      d.click("browse");
      d.click("cb_3");
    });
    window().pick_menu(1016);
  };
  const struct {
    const char* picture;  // its name in the third folder
    const char* named;    // the game's file the box names
  } refused[] = {{"DEMO-T1.BMP", "DEMO-T1.BMP"}, {"demo-t1.bmp", "DEMO-T1.BMP"},
                 {"DEMO.SET", "DEMO.SET"},       {"Demo.Sdx", "DEMO.SDX"},
                 {"DEMO.OPS", "DEMO.OPS"},       {"DEMO-C11.BMP", "DEMO-C11.BMP"}};
  for (const auto& row : refused) {
    SCOPED_TRACE(row.picture);
    const std::string chosen = dir.folder() + "third/" + row.picture;
    write_picture(chosen, 250);
    const auto before = folder_files();
    wfc::testing::Script s;
    s.answer_file(chosen);
    s.answer_box(wfc::id_ok, "File In Use",
                 std::string(row.named) +
                     " is a file of the open game and cannot be replaced.  \n\rPlease choose another name.");
    s.cancel_file();
    browse_for_blue(s);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    EXPECT_EQ(folder_files(), before);
    EXPECT_STREQ(player_array[1].picture, "");
    fs::remove(chosen);
  }

  const std::string chosen = dir.folder() + "third/face.bmp";
  write_picture(chosen, 250);
  write_picture(game + "FACE.BMP", 10);
  wfc::testing::Script s;
  s.answer_file(chosen);
  s.answer_box(wfc::id_yes, "Replace Picture File?");
  browse_for_blue(s);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  EXPECT_EQ(kvr_test::file_bytes(game + "FACE.BMP"), kvr_test::file_bytes(chosen));
  EXPECT_FALSE(fs::exists(game + "face.bmp"));
}

// The print dialog's own output file (its "Print to File (PDF)"), set on a file of the open game, through
// each Printouts command: the game, its board, its set's strip, and the game by a name of another letter
// case. Refused with the box naming the game's file before anything is asked or written, and the dialog
// comes back: the printout goes to the file chosen then, and every file of the game stays byte for byte as
// it was. A PDF beside them prints at once.
TEST_F(EveryWriteLandsWhereTheUserMeant, ThePrintDialogsOwnFileKeepsOffTheOpenGamesFiles) {
  const struct {
    const char* what;
    int menu;
    const char* options;  // the form before the print dialog
  } commands[] = {{"Pieces", 1108, "ID_print_pieces_options_form"},
                  {"This Screen", 1105, "ID_print_screen_attributes"},
                  {"Entire Game Board", 1106, "ID_print_screen_attributes"}};
  const std::string set_folder = wfc::WFilePath(files.set_path).folder();
  const struct {
    std::string output;
    const char* named;  // the game's file the box names
  } refused[] = {{files.game_path, "DEMO.OPS"},
                 {files.board_path, "DEMO.MAP"},
                 {set_folder + "DEMO-T1.BMP", "DEMO-T1.BMP"},
                 {wfc::WFilePath(files.game_path).folder() + "demo.ops", "DEMO.OPS"}};
  const auto options = [](wfc::testing::Script& s, const char* form) {
    s.on_open(form, [](wfc::testing::Form& f) { f.click("ok"); });
  };
  for (const auto& c : commands) {
    for (const auto& row : refused) {
      SCOPED_TRACE(std::string(c.what) + " to " + row.output);
      const auto before = folder_files();
      wfc::testing::Script s;
      options(s, c.options);
      wfc::testing::PrintAnswer to_pdf;
      to_pdf.pdf_path = row.output;
      s.answer_print(to_pdf);
      s.answer_box(
          wfc::id_ok, "File In Use",
          std::string(row.named) +
              " is a file of the open game and cannot be replaced.  \n\rPlease choose another name.");
      // The dialog again, with another file.
      wfc::testing::PrintAnswer elsewhere;
      elsewhere.pdf_path = dir.folder() + "far/printout.pdf";
      fs::create_directories(dir.folder() + "far");
      s.answer_print(elsewhere);
      window().pick_menu(c.menu);
      EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
      EXPECT_EQ(s.boxes().size(), 1u);
      EXPECT_EQ(s.print_dialogs().size(), 2u);
      EXPECT_EQ(kvr_test::file_bytes(elsewhere.pdf_path).substr(0, 4), "%PDF");
      fs::remove(elsewhere.pdf_path);
      EXPECT_EQ(folder_files(), before);
    }
    wfc::testing::Script s;
    options(s, c.options);
    wfc::testing::PrintAnswer to_pdf;
    to_pdf.pdf_path = dir.folder() + "game/printout.pdf";
    s.answer_print(to_pdf);
    window().pick_menu(c.menu);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    EXPECT_EQ(kvr_test::file_bytes(to_pdf.pdf_path).substr(0, 4), "%PDF") << c.what;
    fs::remove(to_pdf.pdf_path);
  }
}

// Save As asks only what is true. Onto a game opened earlier in the run and saved by another program since:
// the dialog's own question names it, and nothing takes it for the open game's file. Into a folder holding
// another map/board of the board's name, the board left where it is: the refusal says what the game would
// do there (ask which board it plays on; sent on without its board's folder, play on the other), and the
// dialog comes back.
TEST_F(EveryWriteLandsWhereTheUserMeant, SaveAsAsksOnlyWhatIsTrue) {
  const std::string other = wfc::WFilePath(files.game_path).folder() + "OTHER.OPS";
  fs::copy_file(files.game_path, other);
  for (const std::string& path : {other, files.game_path}) {
    wfc::testing::Script s;
    s.answer_file(path);
    log_in_as(s, 1, demo_password(1));
    window().pick_menu(1003);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    ASSERT_EQ(game_file_path.path(), path);
  }
  // Another copy of the program saves it: a new file put in its place.
  const std::string theirs = kvr_test::file_bytes(other) + "another copy's save";
  { std::ofstream(other + ".other", std::ios::binary) << theirs; }
  fs::rename(other + ".other", other);
  {
    wfc::testing::Script s;
    s.answer_file(other);
    s.answer_box(wfc::id_yes, "Save Game File As");
    game_changed = 1;
    window().pick_menu(1006);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    ASSERT_EQ(s.boxes().size(), 1u);
    EXPECT_NE(s.boxes()[0].text.find("OTHER.OPS"), std::string::npos) << s.boxes()[0].text;
    EXPECT_EQ(game_file_path.path(), other);
    EXPECT_EQ(game_changed, 0);
    EXPECT_NE(kvr_test::file_bytes(other), theirs);
  }

  const std::string far = dir.folder() + "far/";
  fs::create_directories(far);
  { std::ofstream(far + "DEMO.MAP", std::ios::binary) << "another board of that name"; }
  const auto before = folder_files();
  {
    wfc::testing::Script s;
    s.answer_file(far + "THIRD.OPS");
    s.answer_box(wfc::id_no, "Copy Map and Symbol Files?");
    s.answer_box(wfc::id_ok, "Save Game File As");
    s.cancel_file();
    game_changed = 1;
    window().pick_menu(1006);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    ASSERT_EQ(s.boxes().size(), 2u);
    const std::string& refusal = s.boxes()[1].text;
    EXPECT_NE(refusal.find("already holds another map/board named DEMO.MAP"), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("it would ask which of the two it plays on"), std::string::npos) << refusal;
    EXPECT_EQ(refusal.find("would open on the other"), std::string::npos) << refusal;
    EXPECT_EQ(s.file_dialogs().size(), 2u);
  }
  EXPECT_EQ(folder_files(), before);
  EXPECT_EQ(game_file_path.path(), other);
}

// A game file of another user, which only its owner may write, in a folder anyone may write: File > Save
// by a user who is neither its owner nor the administrator is refused with the reason, the file as it was.
TEST_F(EveryWriteLandsWhereTheUserMeant, AGameFileOfAnotherUserIsNotReplaced) {
  if (!kvr_test::can_act_as_another_user())
    GTEST_SKIP() << "only the administrator makes files of another user";
  const fs::path target = files.game_path;
  // The way to the game's folder is open to the other user, as a shared folder is.
  for (fs::path p = target.parent_path(); p.string().size() > 1 && p != fs::temp_directory_path();
       p = p.parent_path())
    fs::permissions(p, fs::perms(0755));
  kvr_test::give_to_user(target.parent_path(), 0, 0777);
  kvr_test::give_to_user(target, kvr_test::AsAnotherUser::owner, 0644);
  game_changed = 1;
  const auto before = folder_files();
  wfc::testing::Script s;
  s.answer_box(wfc::id_ok, "Game File Error");
  {
    kvr_test::AsAnotherUser as;
    window().pick_menu(1005);
  }
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  ASSERT_EQ(s.boxes().size(), 1u);
  EXPECT_EQ(
      s.boxes()[0].text,
      "Error Code: The game could not be saved as DEMO.OPS.\n\rThe file is write-protected.\n\rThe game "
      "file is unchanged.");
  EXPECT_EQ(folder_files(), before);
  EXPECT_EQ(game_changed, 1);
}

using EveryBoxShowsNamesAsTypedWhenSaving = DemoWindow;

// The boxes of the saves and their refusals name the file as the user typed it, in a folder whose name
// holds letters of the code page and one outside it, through the one conversion of names for shown text:
// a full disk under File > Save and a list saved to a file, the question before a screenshot replaces a
// file, a player picture named as the game's own file, and the status line of a good save.
TEST_F(EveryBoxShowsNamesAsTypedWhenSaving, TheSavesBoxesNameTheFileAsTyped) {
  const std::string folder = dir.folder() + "Ordner \xC3\xA4\xC3\xA9 \xD0\xB6/";
  const std::string game = "Spiel \xC3\xA4\xC3\xA9 \xD0\xB6.OPS";
  fs::create_directories(folder);
  {
    wfc::testing::Script s;
    kvr_test::answer_yes_to_every_question(s);
    s.answer_file(folder + game);
    window().pick_menu(1006);
  }
  ASSERT_EQ(game_file_path.path(), folder + game);
  const auto names = [](const std::string& text, const std::string& name) {
    return text.find(wfc::shown_path(name)) != std::string::npos;
  };
  // The status line as it shows, every letter of the name in it.
  EXPECT_FALSE(kvr_test::where_shown("Game saved:  " + game, false).empty())
      << form->status_bar.pane_text(1).bytes();

  wfc::testing::Script s;
  const auto last_text = [&] { return s.boxes().empty() ? std::string() : s.boxes().back().text; };
  // File > Save on a full disk.
  game_changed = 1;
  s.answer_box(wfc::id_ok, "Game File Error");
  wfc::fail_writes_for_tests(ENOSPC);
  window().pick_menu(1005);
  wfc::fail_writes_for_tests(0);
  EXPECT_TRUE(names(last_text(), game)) << last_text();

  // The class list saved to a file on a full disk.
  const std::string list = "Liste \xC3\xA4 \xD0\xB6.TXT";
  wfc::testing::PrintAnswer to_file;
  to_file.print_to_file = true;
  s.answer_print(to_file).answer_file(folder + list);
  s.answer_box(wfc::id_ok, "Execution message:");
  wfc::fail_writes_for_tests(ENOSPC);
  window().pick_menu(1109);
  wfc::fail_writes_for_tests(0);
  EXPECT_TRUE(names(last_text(), list)) << last_text();

  // A screenshot over a picture there: the question names it.
  const std::string picture = "Bild \xC3\xA9 \xD0\xB6.BMP";
  { std::ofstream(folder + picture) << "old"; }
  s.answer_file(folder + picture);
  s.answer_box(wfc::id_no, "File Exists!");
  window().click("ScreenShot");
  EXPECT_TRUE(names(last_text(), picture)) << last_text();

  // A player picture named as the game itself.
  {
    gdi::Bitmap b;
    ASSERT_TRUE(b.create(40, 20, 24));
    fs::create_directories(dir.folder() + "third");
    ASSERT_TRUE(gdi::write_bmp_file(dir.folder() + "third/" + game, b));
  }
  s.on_open("ID_select_player_form", [](wfc::testing::Form& d) {
    d.select("playerbox", 1);
    d.click("cb_1");
    d.click("cancel");
  });
  s.on_open("ID_player_info_form", [](wfc::testing::Form& d) {
    d.click("browse");
    d.click("cb_3");
  });
  s.answer_file(dir.folder() + "third/" + game);
  s.answer_box(wfc::id_ok, "File In Use");
  s.cancel_file();
  window().pick_menu(1016);
  EXPECT_TRUE(names(last_text(), game)) << last_text();
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
}

}  // namespace
}  // namespace kvrgame::test
