// An auto-save copy beside a game that this run did not write (one a run left that ended without saving,
// or one another run on the same game wrote) may hold the only record of some play. Opening the game says
// that the newer copy is there, naming it and its time; the first tick of the run keeps that copy under a
// numbered backup name before it writes its own, and tells so once; later ticks write over the run's own
// copy; a copy another run writes between two ticks is kept again; and a copy that cannot be kept is not
// written over.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "game/data/files/auto_save.h"
#include "game/data/model/game_model.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/preferences.h"
#include "platform/base/file_stream.h"
#include "tests/support/demo_window.h"
#include "tests/support/pieces_by_name.h"
#include "tests/support/write_targets.h"

namespace kvrgame::test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

class AutoSaveCopy : public DemoWindow {
 protected:
  // Each test opens the demo itself, once a run before has left its copy beside it.
  void SetUp() override {}

  std::string copy() const { return files.folder + "DEMO-AUTOSAVE.OPS"; }
  std::string backup(const char* name) const { return files.folder + name; }
  static Bytes bytes_of(const std::string& path) {
    const std::string s = kvr_test::file_bytes(path);
    return Bytes(s.begin(), s.end());
  }
  void tick() { form->autosave_timer.raise(wfc::ev::timer); }

  // A run in which Blue moves Blue 4. Inf and does not save: its tick writes the copy, and the program
  // ends. The copy holds the move; the game file, saved before it, does not. Gives the copy's bytes.
  void run_that_ends_unsaved(Bytes& left) {
    ASSERT_NO_FATAL_FAILURE(open_demo());
    const int inf = kvr_test::piece_named("Blue 4. Inf");
    ASSERT_GE(inf, 0);
    unit_info[static_cast<std::size_t>(inf)].location += 1;
    game_changed = 1;
    tick();
    ASSERT_TRUE(fs::exists(copy()));
    left = bytes_of(copy());
    fs::last_write_time(files.game_path, fs::last_write_time(copy()) - std::chrono::minutes(10));
    reset_program_state();
    form = nullptr;
  }
  // The next run, started with the game as its recent game, Blue logged on; `s` answers the open's boxes.
  void next_run_opens_the_game(wfc::testing::Script& s) {
    log_in_as(s, 1, demo_password(1));
    ASSERT_NO_FATAL_FAILURE(start_with_recent_game());
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  }
};

TEST_F(AutoSaveCopy, AnAutoSaveCopyOfAnotherRunIsKept) {
  Bytes left;
  ASSERT_NO_FATAL_FAILURE(run_that_ends_unsaved(left));
  const std::string when = file_time_text(copy());
  ASSERT_FALSE(when.empty());

  // The open says that the copy is there, newer than the game, and how to open it.
  {
    wfc::testing::Script s;
    s.answer_box(wfc::id_ok, "Newer Auto-Save Copy");
    ASSERT_NO_FATAL_FAILURE(next_run_opens_the_game(s));
    ASSERT_EQ(s.boxes().size(), 1u);
    const std::string& text = s.boxes()[0].text;
    EXPECT_NE(text.find("auto-save copy DEMO-AUTOSAVE.OPS of " + when), std::string::npos) << text;
    EXPECT_NE(text.find("open DEMO-AUTOSAVE.OPS with File > Open"), std::string::npos) << text;
    EXPECT_NE(text.find("keeps the copy under a backup name"), std::string::npos) << text;
  }
  EXPECT_EQ(game_file_path.path(), files.game_path);
  EXPECT_EQ(bytes_of(copy()), left) << "the open wrote nothing";

  // The first tick keeps the copy as it was under a numbered backup, writes its own, and says so.
  {
    wfc::testing::Script s;
    s.answer_box(wfc::id_ok, "Auto-Save Copy Kept");
    tick();
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    ASSERT_EQ(s.boxes().size(), 1u);
    const std::string& text = s.boxes()[0].text;
    EXPECT_NE(text.find("DEMO-AUTOSAVE.OPS of " + when), std::string::npos) << text;
    EXPECT_NE(text.find("kept as DEMO-AUTOSAVE(BACKUP).OPS"), std::string::npos) << text;
  }
  EXPECT_EQ(bytes_of(backup("DEMO-AUTOSAVE(BACKUP).OPS")), left);
  const Bytes first = bytes_of(copy());
  EXPECT_NE(first, left);

  // Later ticks write over the run's own copy: no box, no second backup.
  {
    wfc::testing::Script s;
    unit_info[0].location += 1;
    tick();
    EXPECT_TRUE(s.boxes().empty());
    EXPECT_NE(bytes_of(copy()), first);
    EXPECT_FALSE(fs::exists(backup("DEMO-AUTOSAVE(BACKUP 2).OPS")));
  }

  // Another run on the same game writes the copy between two ticks: kept again under the next number, told
  // on the status line, as the box has told of this game's copy once.
  const Bytes theirs = bytes_of(files.game_path);
  ASSERT_TRUE(kvr_test::write_behind(copy(), theirs));
  {
    wfc::testing::Script s;
    tick();
    EXPECT_TRUE(s.boxes().empty());
  }
  EXPECT_EQ(bytes_of(backup("DEMO-AUTOSAVE(BACKUP 2).OPS")), theirs);
  EXPECT_EQ(bytes_of(backup("DEMO-AUTOSAVE(BACKUP).OPS")), left);
  EXPECT_NE(bytes_of(copy()), theirs);
  EXPECT_EQ(form->status_bar.pane_text(2).bytes(),
            "Auto-save kept an earlier copy as DEMO-AUTOSAVE(BACKUP 2).OPS");

  // Saved, the game is newer than its copy: the next run opens it without a word.
  window().pick_menu(1005);
  ASSERT_GT(fs::last_write_time(files.game_path), fs::last_write_time(copy()));
  reset_program_state();
  form = nullptr;
  wfc::testing::Script s;
  ASSERT_NO_FATAL_FAILURE(next_run_opens_the_game(s));
  EXPECT_TRUE(s.boxes().empty());
}

// New Game under the game's name in its folder, in the run after: the first tick keeps the copy there.
TEST_F(AutoSaveCopy, NewGameOfItsNameKeepsTheCopyOfAnotherRun) {
  Bytes left;
  ASSERT_NO_FATAL_FAILURE(run_that_ends_unsaved(left));
  // The next run, started with no game.
  form = create_main_form();
  ASSERT_NE(form, nullptr);
  form->resize(900, 700);
  wfc::process_pending();
  show_new_game_help = 0;
  {
    wfc::testing::Script s;
    s.on_open("ID_edit_text_form", [](wfc::testing::Form& f) {
      f.type("textbox", "DEMO");
      f.click("ok_button");
    });
    s.answer_file(files.board_path);
    window().pick_menu(1001);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    EXPECT_TRUE(s.boxes().empty());
  }
  ASSERT_EQ(game_file_path.path(), files.folder + "DEMO");
  wfc::testing::Script s;
  s.answer_box(wfc::id_ok, "Auto-Save Copy Kept");
  tick();
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  EXPECT_EQ(bytes_of(backup("DEMO-AUTOSAVE(BACKUP).OPS")), left);
  EXPECT_NE(bytes_of(copy()), left);
}

// A game opened from its copy holds all the copy held: the open says nothing of it, and its ticks write
// over it as over their own.
TEST_F(AutoSaveCopy, AGameOpenedFromItsCopyWritesOverIt) {
  Bytes left;
  ASSERT_NO_FATAL_FAILURE(run_that_ends_unsaved(left));
  {
    wfc::testing::Script s;
    s.answer_box(wfc::id_ok, "Newer Auto-Save Copy");
    ASSERT_NO_FATAL_FAILURE(next_run_opens_the_game(s));
  }
  wfc::testing::Script s;
  s.answer_file(copy());
  log_in_as(s, 1, demo_password(1));
  window().pick_menu(1003);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  EXPECT_EQ(game_file_path.path(), files.game_path);
  tick();
  EXPECT_TRUE(s.boxes().empty());
  EXPECT_FALSE(fs::exists(backup("DEMO-AUTOSAVE(BACKUP).OPS")));
  ASSERT_TRUE(fs::exists(copy()));
}

// A copy that cannot be kept (its folder read-only, the disk full) is not written over: the tick fails,
// told once however many ticks fail, and no backup is left. Once the disk takes files again, the next tick
// keeps it.
TEST_F(AutoSaveCopy, ACopyThatCannotBeKeptIsLeftAsItIs) {
  const struct {
    const char* what;
    bool read_only_folder;
    const char* says;
  } rows[] = {
      {"a read-only folder", true, "The folder is read-only."},
      {"a full disk", false, "could not be kept as DEMO-AUTOSAVE(BACKUP).OPS first.  It is left as it is."},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    reset_program_state();
    form = nullptr;
    if (!files.folder.empty()) fs::remove_all(files.folder);
    Bytes left;
    ASSERT_NO_FATAL_FAILURE(run_that_ends_unsaved(left));
    {
      wfc::testing::Script s;
      s.answer_box(wfc::id_ok, "Newer Auto-Save Copy");
      ASSERT_NO_FATAL_FAILURE(next_run_opens_the_game(s));
    }
    if (row.read_only_folder)
      fs::permissions(files.folder, fs::perms(0555));
    else
      wfc::fail_writes_for_tests(ENOSPC);
    {
      wfc::testing::Script s;
      s.answer_box(wfc::id_ok, "Auto-Save Failed");
      tick();
      tick();
      EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
      ASSERT_EQ(s.boxes().size(), 1u);
      const std::string& text = s.boxes()[0].text;
      EXPECT_NE(text.find("DEMO-AUTOSAVE.OPS could not be written"), std::string::npos) << text;
      EXPECT_NE(text.find(row.says), std::string::npos) << text;
    }
    fs::permissions(files.folder, fs::perms(0755));
    wfc::fail_writes_for_tests(0);
    EXPECT_EQ(bytes_of(copy()), left);
    EXPECT_FALSE(fs::exists(backup("DEMO-AUTOSAVE(BACKUP).OPS")));

    wfc::testing::Script s;
    s.answer_box(wfc::id_ok, "Auto-Save Copy Kept");
    tick();
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    EXPECT_EQ(bytes_of(backup("DEMO-AUTOSAVE(BACKUP).OPS")), left);
  }
}

}  // namespace
}  // namespace kvrgame::test
