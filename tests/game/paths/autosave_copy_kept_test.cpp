// An auto-save copy belongs to the sitting that wrote it. It holds only play that was never saved: a save
// removes it, and so does No to the question before Exit; a tick with nothing unsaved writes nothing. A copy
// lies beside a game only after a run that ended without its player's word, and the next open offers it,
// after the log-on, to the player whose unsaved play it holds when it goes on from the very game file that
// was opened; nobody else is told of it, and a copy of another state of the game, or the game's own bytes,
// says nothing, whatever the files' times say.
// A copy this run did not write may hold the only record of some play: the run's first tick keeps it under a
// numbered backup name before it writes its own, and tells so once (on the status line alone when the copy
// holds another player's play); later ticks write over the run's own copy; a copy another run writes between
// two ticks is kept again; and a copy that cannot be kept is not written over. The file the game was read
// from is kept alike, and No to saving takes away only what the sitting wrote.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QWidget>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/files/auto_save.h"
#include "game/data/files/game_file.h"
#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/preferences.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "game/view/view_state.h"
#include "platform/base/codepage.h"
#include "platform/base/file_stream.h"
#include "platform/testing/caption_fit.h"
#include "platform/testing/start_recorder.h"
#include "tests/support/demo_window.h"
#include "tests/support/kvrfile_run.h"
#include "tests/support/pieces_by_name.h"
#include "tests/support/test_output.h"
#include "tests/support/write_targets.h"

namespace kvrgame::test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr int blue = 1, red = 2;

class AutoSaveCopy : public DemoWindow {
 public:
  using DemoWindow::files;
  using DemoWindow::open_demo;
  using DemoWindow::switch_player;
  using DemoWindow::window;

  // Each test opens the demo itself, as each run of it needs.
  void SetUp() override {}

  std::string copy() const { return files.folder + "DEMO-AUTOSAVE.OPS"; }
  std::string backup(const char* name) const { return files.folder + name; }
  static Bytes bytes_of(const std::string& path) {
    const std::string s = kvr_test::file_bytes(path);
    return Bytes(s.begin(), s.end());
  }
  void tick() { form->autosave_timer.raise(wfc::ev::timer); }
  // Every question `s` is not told of answered Yes, every other box OK: the player goes on with whatever he
  // is asked about.
  static void says_yes(wfc::testing::Script& s) {
    s.answer_unqueued([](const wfc::BoxRecord& b) {
      return b.buttons == wfc::Buttons::yes_no || b.buttons == wfc::Buttons::yes_no_cancel ? wfc::id_yes
                                                                                           : wfc::id_ok;
    });
  }

  // The logged-on player moves his piece `name` one location on, recorded as his.
  static void moves(const char* name) {
    const int p = kvr_test::piece_named(name);
    ASSERT_GE(p, 0) << name;
    const int pieces[] = {p, -1};
    const int path[] = {unit_info[static_cast<std::size_t>(p)].location + 1, unit_end_location};
    replay_record_move(0, pieces, path);
    unit_info[static_cast<std::size_t>(p)].location = path[0];
    rebuild_hex_piece_counts();
  }
  static int location_of(const char* name) {
    const int p = kvr_test::piece_named(name);
    return p < 0 ? -1 : unit_info[static_cast<std::size_t>(p)].location;
  }
  // The run ends without the player's word: the program is gone, whatever it had not saved.
  void run_ends() {
    reset_program_state();
    form = nullptr;
  }
  // Exit, answered `save` to the save question when the game is not saved.
  void exits(int save) {
    shell::testing::StartRecorder starts;
    starts.answer({true, -1});
    wfc::testing::Script s;
    if (game_changed) s.answer_box(save, "Current Game Not Saved!");
    s.answer_box(wfc::id_ok, "Confirmation");
    window().pick_menu(1008);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    form = nullptr;
    reset_program_state();
  }
  // File > Open of the game itself, No to saving the one open, `player` logged on.
  void opens_the_game_dropping_the_play(int player) {
    wfc::testing::Script s;
    s.answer_box(wfc::id_no, "Current Game Not Saved!");
    s.answer_file(files.game_path);
    log_in_as(s, player, demo_password(player));
    window().pick_menu(1003);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    ASSERT_EQ(game_file_path.path(), files.game_path);
  }
  // The next run, started with the game as its recent game, `player` logged on; `s` answers the open's boxes.
  void next_run_opens_the_game(wfc::testing::Script& s, int player) {
    log_in_as(s, player, demo_password(player));
    ASSERT_NO_FATAL_FAILURE(start_with_recent_game());
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  }
  // A run in which Blue moves Blue 4. Inf and does not save: its tick writes the copy, and the program
  // ends. The copy holds the move; the game file, saved before it, does not. Gives the copy's bytes.
  void run_that_ends_unsaved(Bytes& left) {
    ASSERT_NO_FATAL_FAILURE(open_demo());
    ASSERT_NO_FATAL_FAILURE(moves("Blue 4. Inf"));
    tick();
    ASSERT_TRUE(fs::exists(copy()));
    left = bytes_of(copy());
    fs::last_write_time(files.game_path, fs::last_write_time(copy()) - std::chrono::minutes(10));
    run_ends();
  }

  // Red moves Red 4. Inf, a tick writes the copy, and the run ends without his word.
  void red_crashes_after_a_tick() {
    moves("Red 4. Inf");
    tick();
    ASSERT_TRUE(fs::exists(copy()));
    run_ends();
  }
  // A row of a table begins: the demo written anew and opened as Red, `leaves` run, then File > Open of
  // `opened` (a name in the game's folder) with Red logged on. Gives where Red 4. Inf stood as the demo was
  // saved, and the bytes that open read.
  void red_opens_what_is_left(const std::function<void(AutoSaveCopy&)>& leaves, const std::string& opened,
                              int& saved_at, Bytes& read) {
    reset_program_state();
    form = nullptr;
    if (!files.folder.empty()) fs::remove_all(files.folder);
    ASSERT_NO_FATAL_FAILURE(open_demo({}, red));
    saved_at = location_of("Red 4. Inf");
    ASSERT_NO_FATAL_FAILURE(leaves(*this));
    read = bytes_of(files.folder + opened);
    ASSERT_FALSE(read.empty());
    wfc::testing::Script s;
    s.answer_file(files.folder + opened);
    log_in_as(s, red, demo_password(red));
    window().pick_menu(1003);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  }

  // The logged-on player rolls the dice and types `comment` under the roll, both recorded as his.
  void rolls_with_a_comment(const char* comment) {
    wfc::testing::Script s;
    s.on_open("ID_RollDiceForm", [comment](wfc::testing::Form& f) {
      f.click("roll_now_button").type("results_box", comment).click("done_button");
    });
    window().click("roll_die_button");
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  }
  static bool holds(const Bytes& bytes, std::string_view text) {
    return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
  }
  // What the open game's replay holds.
  static Bytes replay_now() { return Bytes(replay_array.get(), replay_array.get() + replay_stream_length()); }
  // The file in the game's folder that holds `bytes`, "" when none does.
  std::string file_holding(const Bytes& bytes) const {
    for (const auto& [path, there] : folder_now())
      if (there == bytes) return path;
    return "";
  }
  // What the main window shows: the board's picture and the status line.
  std::vector<std::string> window_shows() const {
    std::vector<std::string> shown;
    for (int pane = 0; pane < 3; ++pane) shown.push_back(form->status_bar.pane_text(pane).bytes());
    const gdi::Bitmap& view = map_view_bitmap;
    std::string pixels;
    for (int y = 0; y < view.height(); ++y)
      pixels.append(reinterpret_cast<const char*>(view.row(y)),
                    static_cast<std::size_t>(view.width()) * static_cast<std::size_t>(view.bits() / 8));
    shown.push_back(std::to_string(wfc::hash_of_bytes(pixels.data(), pixels.size())));
    return shown;
  }

  // A copy of the game beside it, LOST.OPS, whose board is nowhere to be found.
  std::string game_whose_board_is_gone() const {
    const std::string folder = files.folder;
    const Bytes game = bytes_of(files.game_path);
    // The game's board path, up to its 0 behind the header, names a board nowhere.
    Bytes lost(game.begin(), game.begin() + 3);
    const std::string gone = "/nowhere/GONE.MAP";
    lost.insert(lost.end(), gone.begin(), gone.end());
    lost.insert(lost.end(), std::find(game.begin() + 3, game.end(), 0), game.end());
    EXPECT_TRUE(kvr_test::write_behind(folder + "LOST.OPS", lost));
    return folder + "LOST.OPS";
  }

  // File > New Game with the name box answered by `typed` in turn, each refusal's box OK'd and the demo's
  // board picked: what the name box showed as each time it opened.
  std::vector<std::string> new_game_named(wfc::testing::Script& s, const std::vector<std::string>& typed) {
    std::vector<std::string> shown;
    for (const std::string& name : typed)
      s.on_open("ID_edit_text_form", [name, &shown](wfc::testing::Form& f) {
        const auto* box = static_cast<const QWidget*>(f.form().native())->findChild<QLineEdit*>();
        shown.push_back(box ? box->text().toStdString() : "(no box)");
        // Typed as the user types it: letters outside the code page as the field carries them.
        f.type("textbox", wfc::shown_text(QString::fromStdString(name)));
        f.click("ok_button");
      });
    for (std::size_t i = 1; i < typed.size(); ++i) s.answer_box(wfc::id_ok, "File Name Error");
    s.answer_file(files.board_path);
    window().pick_menu(1001);
    return shown;
  }

  // The game's folder as it lies, file by file, and put back so.
  std::map<std::string, Bytes> folder_now() const {
    std::map<std::string, Bytes> files_there;
    for (const auto& e : fs::directory_iterator(files.folder))
      if (e.is_regular_file()) files_there[e.path().string()] = bytes_of(e.path().string());
    return files_there;
  }
  void put_back(const std::map<std::string, Bytes>& was) const {
    for (const auto& e : fs::directory_iterator(files.folder))
      if (e.is_regular_file() && !was.count(e.path().string())) fs::remove(e.path());
    for (const auto& [path, bytes] : was) ASSERT_TRUE(kvr_test::write_behind(path, bytes));
  }
  // The folder as a player receives it: the copy's time later than the game's, or every file of one time
  // (attachments saved one by one keep none of theirs).
  void as_received(bool times_lost) const {
    const auto now = fs::file_time_type::clock::now();
    for (const auto& e : fs::directory_iterator(files.folder))
      if (e.is_regular_file()) fs::last_write_time(e.path(), now);
    if (!times_lost && fs::exists(copy())) fs::last_write_time(copy(), now + std::chrono::minutes(10));
  }
};

// Folders as a player receives them, each left by Red's runs; Blue opens the game, then Red, with the copy's
// time later than the game's and with the times lost. Only Red, whose unsaved play a copy holds, is offered
// it. Blue plays on from the game as Red saved it, and his first tick keeps Red's copy under a backup name
// without a box that would send him to it.
TEST_F(AutoSaveCopy, AnAutoSaveCopyIsOfferedOnlyForWhatItHolds) {
  struct Row {
    const char* what;
    std::function<void(AutoSaveCopy&)> left_by_red;
    bool copy_left;
    // The file Red is offered, as it then lies; none where he is offered nothing.
    const char* offered_to_red;
  };
  const auto red_opens = [](AutoSaveCopy& t) { ASSERT_NO_FATAL_FAILURE(t.open_demo({}, red)); };
  const auto red_moves_and_a_tick_writes_his_copy = [&](AutoSaveCopy& t) {
    red_opens(t);
    t.moves("Red 4. Inf");
    t.tick();
    ASSERT_TRUE(fs::exists(t.copy()));
  };
  // Exit with No to saving, and `confirmed` to "Really want to exit?", with a tick coming while it is open.
  const auto red_exits_unsaved = [](AutoSaveCopy& t, int confirmed, bool tick_meanwhile) {
    shell::testing::StartRecorder starts;
    starts.answer({true, -1});
    wfc::testing::Script s;
    s.answer_box(wfc::id_no, "Current Game Not Saved!");
    s.answer_box_after(
        [&t, tick_meanwhile] {
          if (tick_meanwhile) t.tick();
        },
        confirmed, "Confirmation");
    t.window().pick_menu(1008);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  };
  const Row rows[] = {
      {"Red saves his turn, tries one more move, and the run ends after a tick",
       [&](AutoSaveCopy& t) {
         red_opens(t);
         t.moves("Red 4. Inf");
         t.window().pick_menu(1005);
         t.moves("Red 4. Inf");
         t.tick();
         ASSERT_TRUE(fs::exists(t.copy()));
         t.run_ends();
       },
       true, "DEMO-AUTOSAVE.OPS"},
      {"a copy of an older state of the game: Red's copy of two saves before",
       [&](AutoSaveCopy& t) {
         red_opens(t);
         t.moves("Red 4. Inf");
         t.tick();
         const Bytes older = bytes_of(t.copy());
         t.window().pick_menu(1005);
         t.moves("Red 4. Inf");
         t.window().pick_menu(1005);
         t.exits(wfc::id_ok);
         ASSERT_TRUE(kvr_test::write_behind(t.copy(), older));
       },
       true, nullptr},
      {"a copy byte for byte the game",
       [&](AutoSaveCopy& t) {
         red_opens(t);
         t.moves("Red 4. Inf");
         t.window().pick_menu(1005);
         t.exits(wfc::id_ok);
         ASSERT_TRUE(kvr_test::write_behind(t.copy(), bytes_of(t.files.game_path)));
       },
       true, nullptr},
      {"Red saves after a tick, a tick finds nothing unsaved, and he exits",
       [&](AutoSaveCopy& t) {
         ASSERT_NO_FATAL_FAILURE(red_moves_and_a_tick_writes_his_copy(t));
         t.window().pick_menu(1005);
         EXPECT_FALSE(fs::exists(t.copy())) << "the save keeps no copy of what it saved";
         t.tick();
         EXPECT_FALSE(fs::exists(t.copy())) << "nothing unsaved";
         t.exits(wfc::id_ok);
       },
       false, nullptr},
      {"Red exits after a tick and answers No to saving",
       [&](AutoSaveCopy& t) {
         ASSERT_NO_FATAL_FAILURE(red_moves_and_a_tick_writes_his_copy(t));
         t.exits(wfc::id_no);
       },
       false, nullptr},
      {"Red answers No at Exit, a tick comes while \"Really want to exit?\" is open, and he answers OK",
       [&](AutoSaveCopy& t) {
         ASSERT_NO_FATAL_FAILURE(red_moves_and_a_tick_writes_his_copy(t));
         red_exits_unsaved(t, wfc::id_ok, true);
         form = nullptr;
         reset_program_state();
       },
       false, nullptr},
      {"Red answers No at Exit and cancels it: his play stays with its copy, and the run ends after a tick",
       [&](AutoSaveCopy& t) {
         ASSERT_NO_FATAL_FAILURE(red_moves_and_a_tick_writes_his_copy(t));
         red_exits_unsaved(t, wfc::id_cancel, false);
         ASSERT_TRUE(form != nullptr && game_changed);
         EXPECT_TRUE(fs::exists(t.copy())) << "the play he went on with lost its copy";
         t.tick();
         t.run_ends();
       },
       true, "DEMO-AUTOSAVE.OPS"},
      {"Red opens another game whose board is gone after No to saving, a tick coming under the open's "
       "\"Could Not Find Map File\"",
       [&](AutoSaveCopy& t) {
         ASSERT_NO_FATAL_FAILURE(red_moves_and_a_tick_writes_his_copy(t));
         const std::string lost = t.game_whose_board_is_gone();
         wfc::testing::Script s;
         s.answer_box(wfc::id_no, "Current Game Not Saved!");
         s.answer_file(lost);
         s.answer_box_after([&t] { t.tick(); }, wfc::id_ok, "Could Not Find Map File");
         s.answer_file(t.files.board_path);
         s.answer_box(wfc::id_ok, "Updating New Links");
         log_in_as(s, red, demo_password(red));
         t.window().pick_menu(1003);
         EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
         ASSERT_EQ(game_file_path.path(), lost);
         EXPECT_FALSE(fs::exists(autosave_path_for(lost))) << "the game before written as the new one's copy";
         EXPECT_FALSE(fs::exists(t.copy())) << "the play Red would not save kept its copy";
         // He goes back to the game, whose next run opens it as the recent game, and the run ends.
         ASSERT_NO_FATAL_FAILURE(t.opens_the_game_dropping_the_play(red));
         fs::remove(lost);
         t.run_ends();
       },
       false, nullptr},
      {"Red's run ends after a tick; at the same computer Blue plays, his tick keeps Red's copy aside, and "
       "he exits with No",
       [&](AutoSaveCopy& t) {
         ASSERT_NO_FATAL_FAILURE(red_moves_and_a_tick_writes_his_copy(t));
         const Bytes reds = bytes_of(t.copy());
         t.run_ends();
         wfc::testing::Script s;
         ASSERT_NO_FATAL_FAILURE(t.next_run_opens_the_game(s, blue));
         EXPECT_TRUE(s.boxes().empty());
         t.moves("Blue 4. Inf");
         t.tick();
         EXPECT_TRUE(s.boxes().empty());
         EXPECT_EQ(bytes_of(t.backup("DEMO-AUTOSAVE(BACKUP).OPS")), reds);
         // Red logs on in Blue's run: the box names the backup that holds his play, never the copy that
         // holds Blue's.
         {
           wfc::testing::Script again;
           again.answer_box(wfc::id_ok, "Newer Auto-Save Copy");
           t.switch_player(again, red);
           ASSERT_EQ(again.boxes().size(), 1u);
           const std::string& text = again.boxes()[0].text;
           EXPECT_NE(text.find("open DEMO-AUTOSAVE(BACKUP).OPS with File > Open"), std::string::npos) << text;
           EXPECT_EQ(text.find("DEMO-AUTOSAVE.OPS"), std::string::npos) << text;
           t.switch_player(again, blue);
         }
         t.exits(wfc::id_no);
       },
       false, "DEMO-AUTOSAVE(BACKUP).OPS"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    reset_program_state();
    form = nullptr;
    if (!files.folder.empty()) fs::remove_all(files.folder);
    ASSERT_NO_FATAL_FAILURE(row.left_by_red(*this));
    EXPECT_EQ(fs::exists(copy()), row.copy_left);
    const std::map<std::string, Bytes> left = folder_now();
    // Where Red's infantry stands in the game Red saved.
    int saved_at = -1;
    {
      wfc::testing::Script s;
      ASSERT_NO_FATAL_FAILURE(next_run_opens_the_game(s, blue));
      saved_at = location_of("Red 4. Inf");
      run_ends();
    }
    for (bool times_lost : {false, true}) {
      SCOPED_TRACE(times_lost ? "the files' times lost" : "the copy's time later than the game's");
      // Blue: offered nothing. He plays and saves: his game holds Red's turn as Red saved it, and his first
      // tick keeps any copy there under a backup name, on the status line alone.
      ASSERT_NO_FATAL_FAILURE(put_back(left));
      as_received(times_lost);
      {
        wfc::testing::Script s;
        ASSERT_NO_FATAL_FAILURE(next_run_opens_the_game(s, blue));
        EXPECT_TRUE(s.boxes().empty()) << s.boxes().front().caption << ": " << s.boxes().front().text;
        ASSERT_NO_FATAL_FAILURE(moves("Blue 4. Inf"));
        tick();
        EXPECT_TRUE(s.boxes().empty()) << s.boxes().front().caption << ": " << s.boxes().front().text;
        if (left.count(copy())) {
          EXPECT_EQ(bytes_of(backup("DEMO-AUTOSAVE(BACKUP).OPS")), left.at(copy()));
          EXPECT_EQ(form->status_bar.pane_text(2).bytes(),
                    "Auto-save kept an earlier copy as DEMO-AUTOSAVE(BACKUP).OPS");
        }
        window().pick_menu(1005);
        EXPECT_FALSE(fs::exists(copy()));
        run_ends();
        wfc::testing::Script reds;
        ASSERT_NO_FATAL_FAILURE(next_run_opens_the_game(reds, red));
        EXPECT_EQ(location_of("Red 4. Inf"), saved_at) << "Blue's save holds only what Red saved";
        EXPECT_TRUE(reds.boxes().empty()) << "the copy went on from the game Blue replaced";
        run_ends();
      }
      // Red: offered the copy that holds his unsaved move, naming it, its time and turn.
      ASSERT_NO_FATAL_FAILURE(put_back(left));
      as_received(times_lost);
      wfc::testing::Script s;
      if (row.offered_to_red) s.answer_box(wfc::id_ok, "Newer Auto-Save Copy");
      ASSERT_NO_FATAL_FAILURE(next_run_opens_the_game(s, red));
      if (row.offered_to_red) {
        const std::string offered = row.offered_to_red;
        ASSERT_EQ(s.boxes().size(), 1u);
        const std::string& text = s.boxes()[0].text;
        EXPECT_NE(text.find("auto-save copy " + offered + ", written "), std::string::npos) << text;
        EXPECT_NE(text.find("at turn 1"), std::string::npos) << text;
        EXPECT_NE(text.find("with 1 action of yours that was never saved."), std::string::npos) << text;
        EXPECT_NE(text.find("open " + offered + " with File > Open"), std::string::npos) << text;
        // Logging on again, or Blue at the same computer, tells nothing more.
        wfc::testing::Script again;
        switch_player(again, blue);
        switch_player(again, red);
        EXPECT_TRUE(again.boxes().empty());
        // Following the box: the game takes its own name, with Red's move that was never saved.
        wfc::testing::Script follows;
        follows.answer_file(files.folder + offered);
        log_in_as(follows, red, demo_password(red));
        window().pick_menu(1003);
        EXPECT_TRUE(follows.all_answers_used()) << follows.unused_answers();
        EXPECT_TRUE(follows.boxes().empty()) << follows.boxes().front().caption;
        EXPECT_EQ(game_file_path.path(), files.game_path);
        EXPECT_EQ(location_of("Red 4. Inf"), saved_at + 1);
      } else {
        EXPECT_TRUE(s.boxes().empty()) << s.boxes().front().caption << ": " << s.boxes().front().text;
      }
      run_ends();
    }
  }
}

TEST_F(AutoSaveCopy, AnAutoSaveCopyOfAnotherRunIsKept) {
  Bytes left;
  ASSERT_NO_FATAL_FAILURE(run_that_ends_unsaved(left));

  // The open offers Blue the copy of his own unsaved move, and how to open it.
  {
    wfc::testing::Script s;
    s.answer_box(wfc::id_ok, "Newer Auto-Save Copy");
    ASSERT_NO_FATAL_FAILURE(next_run_opens_the_game(s, blue));
    ASSERT_EQ(s.boxes().size(), 1u);
    const std::string& text = s.boxes()[0].text;
    EXPECT_NE(text.find("auto-save copy DEMO-AUTOSAVE.OPS, written "), std::string::npos) << text;
    EXPECT_NE(text.find("open DEMO-AUTOSAVE.OPS with File > Open"), std::string::npos) << text;
    EXPECT_NE(text.find("keeps the copy under a backup name"), std::string::npos) << text;
  }
  EXPECT_EQ(game_file_path.path(), files.game_path);
  EXPECT_EQ(bytes_of(copy()), left) << "the open wrote nothing";
  const std::string when = file_time_text(copy());

  // Nothing unsaved yet: the tick writes nothing and keeps nothing.
  tick();
  EXPECT_EQ(bytes_of(copy()), left);
  EXPECT_FALSE(fs::exists(backup("DEMO-AUTOSAVE(BACKUP).OPS")));

  // Blue plays on from the game instead: the first tick keeps the copy as it was under a numbered backup,
  // writes its own, and says so.
  {
    wfc::testing::Script s;
    s.answer_box(wfc::id_ok, "Auto-Save Copy Kept");
    ASSERT_NO_FATAL_FAILURE(moves("Blue 4. Inf"));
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
    ASSERT_NO_FATAL_FAILURE(moves("Blue 4. Inf"));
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

  // Saved, the game holds what the run's copy held: the copy goes, and the next run opens without a word.
  window().pick_menu(1005);
  EXPECT_FALSE(fs::exists(copy()));
  run_ends();
  wfc::testing::Script s;
  ASSERT_NO_FATAL_FAILURE(next_run_opens_the_game(s, blue));
  EXPECT_TRUE(s.boxes().empty());
}

// New Game under the game's name in its folder, in the run after: the first tick keeps the copy there, told
// on the status line (it holds play of another game).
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
  game_changed = 1;
  wfc::testing::Script s;
  tick();
  EXPECT_TRUE(s.boxes().empty());
  EXPECT_EQ(bytes_of(backup("DEMO-AUTOSAVE(BACKUP).OPS")), left);
  EXPECT_NE(bytes_of(copy()), left);
  EXPECT_EQ(form->status_bar.pane_text(2).bytes(),
            "Auto-save kept an earlier copy as DEMO-AUTOSAVE(BACKUP).OPS");
}

// A game opened from its copy holds all the copy held: the open says nothing of it, and its first tick keeps
// the copy under a backup name, on the status line alone, before it writes its own. Its copy still names the
// game file the play goes on from and the play the first copy held: a third run is offered it as before,
// and the backup beside it.
TEST_F(AutoSaveCopy, AGameOpenedFromItsCopyKeepsItBeforeWritingItsOwn) {
  Bytes left;
  ASSERT_NO_FATAL_FAILURE(run_that_ends_unsaved(left));
  {
    wfc::testing::Script s;
    s.answer_box(wfc::id_ok, "Newer Auto-Save Copy");
    ASSERT_NO_FATAL_FAILURE(next_run_opens_the_game(s, blue));
  }
  const Bytes game = bytes_of(files.game_path);
  wfc::testing::Script s;
  s.answer_file(copy());
  log_in_as(s, blue, demo_password(blue));
  window().pick_menu(1003);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  EXPECT_EQ(game_file_path.path(), files.game_path);
  EXPECT_TRUE(s.boxes().empty());
  ASSERT_NO_FATAL_FAILURE(moves("Blue 4. Inf"));
  tick();
  EXPECT_TRUE(s.boxes().empty());
  EXPECT_EQ(bytes_of(backup("DEMO-AUTOSAVE(BACKUP).OPS")), left);
  EXPECT_EQ(form->status_bar.pane_text(2).bytes(),
            "Auto-save kept the file this game was read from as DEMO-AUTOSAVE(BACKUP).OPS");
  ASSERT_TRUE(fs::exists(copy()));
  SittingMark mark;
  ASSERT_TRUE(sitting_mark_at_end_of_game(bytes_of(copy()), mark));
  EXPECT_EQ(mark.continues, wfc::hash_of_bytes(game.data(), game.size()));
  EXPECT_EQ(mark.unsaved, (std::vector<std::pair<int, int>>{{blue, 2}}));
  // Read outside the program, the copy says the same.
  const kvr_test::KvrfileRun read = kvr_test::run_kvrfile(std::vector<std::string>{"game", copy()});
  EXPECT_NE(read.out.find("auto-save of: the game file of hash "), std::string::npos) << read.describe();
  EXPECT_NE(read.out.find(", turn 1, unsaved play: player 1 2\n"), std::string::npos) << read.describe();
  run_ends();
  wfc::testing::Script third;
  third.answer_box(wfc::id_ok, "Newer Auto-Save Copy");
  ASSERT_NO_FATAL_FAILURE(next_run_opens_the_game(third, blue));
  ASSERT_EQ(third.boxes().size(), 1u);
  const std::string& offered = third.boxes()[0].text;
  EXPECT_NE(offered.find("auto-save copy DEMO-AUTOSAVE.OPS, written "), std::string::npos) << offered;
  EXPECT_NE(offered.find("with 2 actions of yours that were never saved."), std::string::npos) << offered;
  EXPECT_NE(offered.find("Earlier copies with play of yours lie beside it too: DEMO-AUTOSAVE(BACKUP).OPS."),
            std::string::npos)
      << offered;
  // Blue follows it again and saves the game after a tick: the save holds all the copy held, so neither the
  // copy nor the backup this run kept of it stays; the backup another run kept is none of this run's.
  wfc::testing::Script follows;
  follows.answer_file(copy());
  log_in_as(follows, blue, demo_password(blue));
  window().pick_menu(1003);
  ASSERT_NO_FATAL_FAILURE(moves("Blue 4. Inf"));
  tick();
  ASSERT_TRUE(fs::exists(backup("DEMO-AUTOSAVE(BACKUP 2).OPS")));
  follows.answer_box(wfc::id_yes, "Save Game");
  window().pick_menu(1005);
  EXPECT_TRUE(follows.all_answers_used()) << follows.unused_answers();
  EXPECT_EQ(game_changed, 0);
  EXPECT_FALSE(fs::exists(copy()));
  EXPECT_FALSE(fs::exists(backup("DEMO-AUTOSAVE(BACKUP 2).OPS")));
  EXPECT_EQ(bytes_of(backup("DEMO-AUTOSAVE(BACKUP).OPS")), left);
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
      ASSERT_NO_FATAL_FAILURE(next_run_opens_the_game(s, blue));
    }
    game_changed = 1;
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

// No to saving drops the play of the sitting and nothing else: the file the game was read from (a game a
// player named like an auto-save copy, a copy he followed after its offer, that copy under a backup name)
// keeps every byte it held. A tick that would write over it keeps it under a numbered backup first, told on
// the status line, and the play of a run that ended is offered to its player again at his next log-on. A
// symbolic link named like a copy is kept so, the link itself: neither the tick nor the No changes the game
// it leads to.
TEST_F(AutoSaveCopy, NoToSavingKeepsWhatTheSittingDidNotWrite) {
  struct Row {
    const char* what;
    // Leaves the file that Red then opens with File > Open, the game open.
    std::function<void(AutoSaveCopy&)> leaves;
    const char* opened;
    // Where the bytes read lie once Red has left with No.
    const char* kept_as;
    // It holds Red's move that a run ended without saving: offered at his next log-on, and followed.
    bool crashed_play;
    // How Red leaves the game after his move and the tick; none for Exit, No to saving.
    std::function<void(AutoSaveCopy&)> leaves_the_game = nullptr;
    // The game elsewhere that the file opened, a symbolic link, leads to (in the game's folder).
    const char* linked = nullptr;
  };
  const auto red_crashes_after_a_tick = [](AutoSaveCopy& t) { t.red_crashes_after_a_tick(); };
  const auto red_is_offered = [](AutoSaveCopy& t, const char* name) {
    wfc::testing::Script s;
    s.answer_box(wfc::id_ok, "Newer Auto-Save Copy");
    ASSERT_NO_FATAL_FAILURE(t.next_run_opens_the_game(s, red));
    ASSERT_EQ(s.boxes().size(), 1u);
    EXPECT_NE(s.boxes()[0].text.find(std::string("open ") + name + " with File > Open"), std::string::npos)
        << s.boxes()[0].text;
  };
  const Row rows[] = {
      {"a game saved by hand as NIGHT-AUTOSAVE.OPS",
       [](AutoSaveCopy& t) {
         ASSERT_TRUE(kvr_test::write_behind(t.backup("NIGHT-AUTOSAVE.OPS"), bytes_of(t.files.game_path)));
       },
       "NIGHT-AUTOSAVE.OPS", "NIGHT-AUTOSAVE(BACKUP).OPS", false},
      {"a game saved by hand as NIGHT-AUTOSAVE.OPS, left for DEMO.OPS with No, which Red then plays and "
       "saves",
       [](AutoSaveCopy& t) {
         ASSERT_TRUE(kvr_test::write_behind(t.backup("NIGHT-AUTOSAVE.OPS"), bytes_of(t.files.game_path)));
       },
       "NIGHT-AUTOSAVE.OPS", "NIGHT-AUTOSAVE(BACKUP).OPS", false,
       [](AutoSaveCopy& t) {
         ASSERT_NO_FATAL_FAILURE(t.opens_the_game_dropping_the_play(red));
         t.moves("Red 4. Inf");
         t.window().pick_menu(1005);
         ASSERT_FALSE(game_changed);
         t.exits(wfc::id_ok);
       }},
      {"Red's copy of a run that ended, followed after its offer",
       [&](AutoSaveCopy& t) {
         ASSERT_NO_FATAL_FAILURE(red_crashes_after_a_tick(t));
         ASSERT_NO_FATAL_FAILURE(red_is_offered(t, "DEMO-AUTOSAVE.OPS"));
       },
       "DEMO-AUTOSAVE.OPS", "DEMO-AUTOSAVE(BACKUP).OPS", true},
      {"Red's copy of a run that ended, kept under a backup name by Blue's tick, followed after its offer",
       [&](AutoSaveCopy& t) {
         ASSERT_NO_FATAL_FAILURE(red_crashes_after_a_tick(t));
         wfc::testing::Script s;
         ASSERT_NO_FATAL_FAILURE(t.next_run_opens_the_game(s, blue));
         t.moves("Blue 4. Inf");
         t.tick();
         ASSERT_TRUE(fs::exists(t.backup("DEMO-AUTOSAVE(BACKUP).OPS")));
         t.exits(wfc::id_no);
         ASSERT_NO_FATAL_FAILURE(red_is_offered(t, "DEMO-AUTOSAVE(BACKUP).OPS"));
       },
       "DEMO-AUTOSAVE(BACKUP).OPS", "DEMO-AUTOSAVE(BACKUP).OPS", true},
      {"NIGHT-AUTOSAVE.OPS, a symbolic link to a game in another folder",
       [](AutoSaveCopy& t) {
         fs::create_directory(t.backup("away"));
         ASSERT_TRUE(kvr_test::write_behind(t.backup("away/NIGHT.OPS"), bytes_of(t.files.game_path)));
         fs::create_symlink("away/NIGHT.OPS", t.backup("NIGHT-AUTOSAVE.OPS"));
       },
       "NIGHT-AUTOSAVE.OPS", "NIGHT-AUTOSAVE(BACKUP).OPS", false, nullptr, "away/NIGHT.OPS"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    int saved_at = 0;
    Bytes read;
    ASSERT_NO_FATAL_FAILURE(red_opens_what_is_left(row.leaves, row.opened, saved_at, read));
    const std::string game = game_file_path.path();
    {
      wfc::testing::Script s;
      ASSERT_NO_FATAL_FAILURE(moves("Red 4. Inf"));
      tick();
      EXPECT_TRUE(s.boxes().empty()) << s.boxes().front().caption << ": " << s.boxes().front().text;
      if (std::string(row.kept_as) != row.opened) {
        EXPECT_EQ(form->status_bar.pane_text(2).bytes(),
                  std::string("Auto-save kept the file this game was read from as ") + row.kept_as);
      }
    }
    if (row.linked) {
      EXPECT_TRUE(bytes_of(files.folder + row.linked) == read) << "the tick wrote through the link";
      EXPECT_FALSE(fs::is_symlink(autosave_path_for(game))) << "the copy is the link";
    }
    if (row.leaves_the_game) {
      ASSERT_NO_FATAL_FAILURE(row.leaves_the_game(*this));
    } else {
      ASSERT_NO_FATAL_FAILURE(exits(wfc::id_no));
    }
    EXPECT_EQ(bytes_of(files.folder + row.kept_as), read) << "the file read lost what it held";
    EXPECT_FALSE(fs::exists(autosave_path_for(game))) << "the play of the sitting kept its copy";
    if (row.linked) {
      // The link itself is what the tick kept, leading where it led; the game there is as it was.
      EXPECT_TRUE(bytes_of(files.folder + row.linked) == read) << "the No left the play in the linked game";
      std::error_code not_a_link;
      EXPECT_EQ(fs::read_symlink(files.folder + row.kept_as, not_a_link), fs::path(row.linked));
    }
    if (!row.crashed_play) continue;
    ASSERT_NO_FATAL_FAILURE(red_is_offered(*this, row.kept_as));
    wfc::testing::Script follows;
    follows.answer_file(files.folder + row.kept_as);
    log_in_as(follows, red, demo_password(red));
    window().pick_menu(1003);
    EXPECT_TRUE(follows.all_answers_used()) << follows.unused_answers();
    EXPECT_EQ(location_of("Red 4. Inf"), saved_at + 1) << "the move of the run that ended";
    run_ends();
  }
}

// What a No to saving drops is gone for good. After File > Open and No, the name the game was read from
// opens as it was read, from the backup a tick kept of it, and never with the play declined, nor does a
// save then hold it; a copy that held only the play declined is not read at all, and no later log-on is
// offered it. A No followed by Cancel keeps the play.
TEST_F(AutoSaveCopy, ADeclinedPlayNeverComesBack) {
  struct Row {
    const char* what;
    // Leaves the file Red opens with File > Open, the game open: its name in the folder.
    std::function<void(AutoSaveCopy&)> leaves;
    const char* opened;
    // What Red picks after File > Open and No, once he has moved and a tick has written ("" for Cancel).
    const char* picked;
  };
  const auto red_crashes_after_a_tick = [](AutoSaveCopy& t) {
    ASSERT_NO_FATAL_FAILURE(t.red_crashes_after_a_tick());
    wfc::testing::Script s;
    s.answer_box(wfc::id_ok, "Newer Auto-Save Copy");
    ASSERT_NO_FATAL_FAILURE(t.next_run_opens_the_game(s, red));
  };
  const auto night = [](AutoSaveCopy& t) {
    t.moves("Red 4. Inf");
    t.window().pick_menu(1005);
    ASSERT_TRUE(kvr_test::write_behind(t.backup("NIGHT-AUTOSAVE.OPS"), bytes_of(t.files.game_path)));
  };
  const Row rows[] = {
      {"Red's crashed copy, followed after its offer, picked again", red_crashes_after_a_tick,
       "DEMO-AUTOSAVE.OPS", "DEMO-AUTOSAVE.OPS"},
      {"a game saved by hand as NIGHT-AUTOSAVE.OPS, picked again", night, "NIGHT-AUTOSAVE.OPS",
       "NIGHT-AUTOSAVE.OPS"},
      {"the plain game, its own copy picked", [](AutoSaveCopy&) {}, "DEMO.OPS", "DEMO-AUTOSAVE.OPS"},
      {"the plain game, the open cancelled", [](AutoSaveCopy&) {}, "DEMO.OPS", ""},
      {"Red's crashed copy followed, the open cancelled", red_crashes_after_a_tick, "DEMO-AUTOSAVE.OPS", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    int saved_at = 0;
    Bytes read;
    ASSERT_NO_FATAL_FAILURE(red_opens_what_is_left(row.leaves, row.opened, saved_at, read));
    const std::string opened = files.folder + row.opened;
    const std::string game = game_file_path.path();
    const int read_at = location_of("Red 4. Inf");
    // Written an hour ago, as far as the disk tells.
    const auto read_written = fs::last_write_time(opened) - std::chrono::hours(1);
    fs::last_write_time(opened, read_written);
    ASSERT_NO_FATAL_FAILURE(moves("Red 4. Inf"));
    tick();
    ASSERT_TRUE(fs::exists(copy()) || fs::exists(autosave_path_for(game)));
    wfc::testing::Script s;
    s.answer_box(wfc::id_no, "Current Game Not Saved!");
    if (*row.picked == 0) {
      s.cancel_file();
      window().pick_menu(1003);
      EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
      // Cancelled: the game is as it was, its play and its copy with it.
      EXPECT_EQ(location_of("Red 4. Inf"), read_at + 1);
      EXPECT_TRUE(game_changed);
      EXPECT_TRUE(fs::exists(autosave_path_for(game)));
      EXPECT_EQ(game_file_path.path(), game);
      run_ends();
      continue;
    }
    const bool gone = std::string(row.picked) != row.opened;
    s.answer_file(files.folder + row.picked);
    if (gone) {
      s.answer_box(wfc::id_ok, "Play Not Saved");
    } else {
      log_in_as(s, red, demo_password(red));
    }
    window().pick_menu(1003);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    if (gone) {
      // Nothing was read: the game stays as it was, and the copy of the play declined is gone.
      EXPECT_NE(s.boxes().back().text.find("held only play of this game that you chose not to save"),
                std::string::npos)
          << s.boxes().back().text;
      EXPECT_FALSE(fs::exists(files.folder + row.picked));
      EXPECT_EQ(location_of("Red 4. Inf"), read_at + 1);
      EXPECT_TRUE(game_changed);
      // Left with No, it is offered to nobody at the next log-on.
      wfc::testing::Script next;
      next.answer_box(wfc::id_no, "Current Game Not Saved!");
      next.answer_file(files.game_path);
      log_in_as(next, red, demo_password(red));
      window().pick_menu(1003);
      EXPECT_TRUE(next.all_answers_used()) << next.unused_answers();
      ASSERT_EQ(next.boxes().size(), 1u) << next.boxes().back().caption;
      EXPECT_FALSE(fs::exists(copy()));
      run_ends();
      continue;
    }
    // Opened as it was read, with the move of the run that ended: what the game holds, and what a save of it
    // holds.
    EXPECT_EQ(location_of("Red 4. Inf"), saved_at + 1) << "the play declined came back";
    EXPECT_EQ(game_file_path.path(), game);
    EXPECT_FALSE(fs::exists(files.folder + row.picked)) << "the sitting's copy was kept";
    const std::string backup = files.folder + wfc::WFilePath(opened).name() + "(BACKUP).OPS";
    EXPECT_EQ(bytes_of(backup), read);
    // The game read from it says when its bytes were written, not when the tick kept them.
    EXPECT_EQ(fs::last_write_time(backup), read_written);
    const std::string note = autosave_copy_note(game);
    EXPECT_NE(note.find(" of " + file_time_text(backup) + "."), std::string::npos) << note;
    wfc::testing::Script saves;
    says_yes(saves);
    window().pick_menu(1005);
    EXPECT_EQ(game_changed, 0);
    run_ends();
    wfc::testing::Script again;
    ASSERT_NO_FATAL_FAILURE(next_run_opens_the_game(again, red));
    EXPECT_TRUE(again.boxes().empty()) << again.boxes().front().caption;
    EXPECT_EQ(location_of("Red 4. Inf"), saved_at + 1) << "the save holds the play declined";
    run_ends();
  }
}

// Two runs of the program open on the game at once, Red's and Blue's, each with play not saved: each run's
// tick keeps the copy the other wrote under the next backup name. Red's No (at Exit, Open or New Game)
// drops his play wherever its copies lie: the backups Blue's run kept of them go with his own copy, and one
// Blue's run keeps after the No is never offered nor opened. Red is offered nothing again, in that run or
// the next, and the game holds his turn as he saved it; Blue's copies, his play and the game file stay as
// they were, and Blue is still offered his copy, follows it and saves.
TEST_F(AutoSaveCopy, ADeclinedPlayIsNotOfferedFromAnotherRunsBackup) {
  enum class Command { exit, open, new_game };
  struct Row {
    const char* what;
    Command command;
    // Red's tick is the last before the No, and Blue's comes while the command is under way (with the
    // Exit's last question open; as Red logs on after the open, having read Red's copy just before the open
    // took it away). Else Blue's tick is the last before the No.
    bool red_ticks_last;
  };
  const Row rows[] = {
      {"Exit, Blue's tick last", Command::exit, false},
      {"Exit, Blue's tick while \"Really want to exit?\" is open", Command::exit, true},
      {"File > Open of DEMO.OPS, Blue's tick last", Command::open, false},
      {"File > Open of DEMO.OPS, Blue's tick keeping Red's copy as he logs on", Command::open, true},
      {"New Game, Blue's tick last", Command::new_game, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    reset_program_state();
    form = nullptr;
    if (!files.folder.empty()) fs::remove_all(files.folder);
    // Blue's run: three moves of his, each followed by a tick. Its copies are what Blue's run writes while
    // Red plays; the game file stays as it was.
    ASSERT_NO_FATAL_FAILURE(open_demo({}, blue));
    const Bytes game = bytes_of(files.game_path);
    const int blue_at = location_of("Blue 4. Inf");
    const int red_at = location_of("Red 4. Inf");
    std::vector<Bytes> blues;
    for (int i = 0; i < 3; ++i) {
      ASSERT_NO_FATAL_FAILURE(moves("Blue 4. Inf"));
      tick();
      blues.push_back(bytes_of(copy()));
    }
    run_ends();
    fs::remove(copy());
    // A tick of Blue's run, as it keeps what it found under the copy's name and not written by it (`found`)
    // under the next backup name, byte for byte, then writes its copy.
    Bytes blue_wrote;
    const auto blue_ticks = [&](const Bytes& found, const Bytes& his) {
      if (!found.empty() && found != blue_wrote) {
        ASSERT_TRUE(kvr_test::write_behind(wfc::backup_name_of(copy()), found));
      }
      ASSERT_TRUE(kvr_test::write_behind(copy(), his));
      blue_wrote = his;
    };

    // Red's run, at the same time: his moves and ticks alternate with Blue's.
    {
      wfc::testing::Script s;
      ASSERT_NO_FATAL_FAILURE(next_run_opens_the_game(s, red));
      EXPECT_TRUE(s.boxes().empty());
    }
    std::vector<Bytes> reds;
    for (int i = 0; i < 3; ++i) {
      wfc::testing::Script s;
      ASSERT_NO_FATAL_FAILURE(moves("Red 4. Inf"));
      tick();
      EXPECT_TRUE(s.boxes().empty()) << s.boxes().front().caption << ": " << s.boxes().front().text;
      reds.push_back(bytes_of(copy()));
      if (i < 2 || !row.red_ticks_last) {
        ASSERT_NO_FATAL_FAILURE(blue_ticks(bytes_of(copy()), blues[i]));
      }
    }
    EXPECT_TRUE(fs::exists(
        backup(row.red_ticks_last ? "DEMO-AUTOSAVE(BACKUP 4).OPS" : "DEMO-AUTOSAVE(BACKUP 5).OPS")));
    const auto blue_meanwhile = [&] {
      if (row.red_ticks_last) blue_ticks(reds.back(), blues.back());
    };

    // Red will not save.
    if (row.command == Command::exit) {
      shell::testing::StartRecorder starts;
      starts.answer({true, -1});
      wfc::testing::Script s;
      s.answer_box(wfc::id_no, "Current Game Not Saved!");
      s.answer_box_after(blue_meanwhile, wfc::id_ok, "Confirmation");
      window().pick_menu(1008);
      EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
      form = nullptr;
      reset_program_state();
    } else {
      wfc::testing::Script s;
      s.answer_box(wfc::id_no, "Current Game Not Saved!");
      if (row.command == Command::open) {
        s.answer_file(files.game_path);
      } else {
        show_new_game_help = 0;
        s.on_open("ID_edit_text_form", [](wfc::testing::Form& f) {
          f.type("textbox", "WAR");
          f.click("ok_button");
        });
        s.answer_file(files.board_path);
      }
      s.on_open("ID_log_on_form", [&](wfc::testing::Form& d) {
        blue_meanwhile();
        d.select("playerbox", red);
        d.click("log_in");
      });
      s.on_open("ID_password_form", [](wfc::testing::Form& d) {
        d.type("textbox", demo_password(red));
        d.click("ok_button");
      });
      window().pick_menu(row.command == Command::open ? 1003 : 1001);
      if (row.command == Command::new_game) {
        // In the same run, the game opened again.
        ASSERT_EQ(game_file_path.name(), "WAR");
        if (game_changed) s.answer_box(wfc::id_no, "Current Game Not Saved!");
        s.answer_file(files.game_path);
        window().pick_menu(1003);
      }
      EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
      ASSERT_EQ(game_file_path.path(), files.game_path);
      for (const wfc::BoxRecord& b : s.boxes()) EXPECT_EQ(b.caption, "Current Game Not Saved!") << b.text;
      EXPECT_EQ(location_of("Red 4. Inf"), red_at) << "the play declined came back";
      // Blue at this computer is offered his copy; Red, logging on again, still nothing.
      wfc::testing::Script again;
      again.answer_box(wfc::id_ok, "Newer Auto-Save Copy");
      switch_player(again, blue);
      switch_player(again, red);
      ASSERT_EQ(again.boxes().size(), 1u);
      EXPECT_NE(again.boxes()[0].text.find("with 3 actions of yours"), std::string::npos)
          << again.boxes()[0].text;
      // A copy of the play declined that Blue's run keeps now, having read it before the No: no open
      // reads it, and it goes.
      const std::string late = wfc::backup_name_of(copy());
      ASSERT_TRUE(kvr_test::write_behind(late, reds.back()));
      wfc::testing::Script opens;
      opens.answer_file(late);
      opens.answer_box(wfc::id_ok, "Play Not Saved");
      window().pick_menu(1003);
      EXPECT_TRUE(opens.all_answers_used()) << opens.unused_answers();
      EXPECT_FALSE(fs::exists(late));
      EXPECT_EQ(game_file_path.path(), files.game_path);
      EXPECT_EQ(location_of("Red 4. Inf"), red_at);
      run_ends();
    }

    // Nothing of Red's play is left; all of Blue's is, and the game file as it was.
    std::vector<Bytes> left;
    for (const auto& e : fs::directory_iterator(files.folder))
      if (e.is_regular_file()) left.push_back(bytes_of(e.path().string()));
    for (std::size_t i = 0; i < reds.size(); ++i)
      EXPECT_EQ(std::count(left.begin(), left.end(), reds[i]), 0) << "Red's copy " << i + 1 << " is left";
    for (std::size_t i = 0; i < blues.size(); ++i)
      EXPECT_EQ(std::count(left.begin(), left.end(), blues[i]), 1) << "Blue's copy " << i + 1 << " went";
    EXPECT_EQ(bytes_of(files.game_path), game);
    EXPECT_EQ(bytes_of(copy()), blues.back());

    // Red's next run: offered nothing.
    {
      wfc::testing::Script s;
      ASSERT_NO_FATAL_FAILURE(next_run_opens_the_game(s, red));
      EXPECT_TRUE(s.boxes().empty()) << s.boxes().front().caption << ": " << s.boxes().front().text;
      EXPECT_EQ(location_of("Red 4. Inf"), red_at);
      run_ends();
    }
    // Blue's run ended without saving: his next is offered his copy, follows it and saves.
    {
      wfc::testing::Script s;
      s.answer_box(wfc::id_ok, "Newer Auto-Save Copy");
      ASSERT_NO_FATAL_FAILURE(next_run_opens_the_game(s, blue));
      ASSERT_EQ(s.boxes().size(), 1u);
      const std::string& text = s.boxes()[0].text;
      EXPECT_NE(text.find("open DEMO-AUTOSAVE.OPS with File > Open"), std::string::npos) << text;
      EXPECT_NE(text.find("with 3 actions of yours that were never saved."), std::string::npos) << text;
      EXPECT_EQ(text.find("of other players"), std::string::npos) << text;
      wfc::testing::Script follows;
      follows.answer_file(copy());
      log_in_as(follows, blue, demo_password(blue));
      window().pick_menu(1003);
      EXPECT_EQ(location_of("Blue 4. Inf"), blue_at + 3);
      EXPECT_EQ(location_of("Red 4. Inf"), red_at);
      follows.answer_box(wfc::id_yes, "Save Game");
      window().pick_menu(1005);
      EXPECT_TRUE(follows.all_answers_used()) << follows.unused_answers();
      EXPECT_EQ(game_changed, 0);
      run_ends();
    }
    wfc::testing::Script s;
    ASSERT_NO_FATAL_FAILURE(next_run_opens_the_game(s, red));
    EXPECT_TRUE(s.boxes().empty()) << s.boxes().front().caption << ": " << s.boxes().front().text;
    EXPECT_EQ(location_of("Red 4. Inf"), red_at) << "Blue's save holds Red's play declined";
    EXPECT_EQ(location_of("Blue 4. Inf"), blue_at + 3);
    run_ends();
  }
}

// Two runs of the program open on the game at once, Red's and Blue's, each with a roll and a comment not
// saved. A copy holding Red's unsaved play opens for Red alone, by whatever name and route: Blue's File >
// Open of the copy, or of the backup his tick kept of it, logged on as Blue, as the gamemaster, as the
// Visitor or as a new player, is refused at the log-on by a box that names whose play it holds, and Blue's
// game stays as it was, in memory, on the disk and on the screen; so is a run started with the copy, under a
// name Red gave it, as its recent game. No save of Blue's holds Red's roll; when Red declines it, no file
// keeps it and no offer names it, whether Blue's run then saves or ends without his word (its copy holds his
// play alone); when Red's run ended without his word instead, his copy is his to open.
TEST_F(AutoSaveCopy, ACopyOfAnotherPlayersPlayOpensOnlyForHim) {
  constexpr int gamemaster = 0;
  constexpr const char* red_comment = "Red crosses the ford at dawn";
  constexpr const char* blue_comment = "Blue holds the bridge";
  enum class RedLeaves {
    // Red answers No at Exit and his run removes every copy of his play it finds (each byte for byte his):
    // while Blue opens (the exit's last question open), or once Blue's next tick has come.
    declining_as_blue_opens,
    declining_after_blues_tick,
    // His run ends without his word: his copy is his to open.
    without_a_word,
  };
  struct Row {
    const char* what;
    // Red's tick is the last before Blue's open, which reads the copy itself; else Blue's tick is, and he
    // picks the backup it kept of Red's copy.
    bool red_ticks_last;
    // Who logs on at Blue's computer to what the open read.
    std::function<void(wfc::testing::Script&)> logs_on;
    RedLeaves red;
    // Blue's run ends without his word after a tick; else he saves.
    bool blue_run_ends;
  };
  const auto as_blue = [](wfc::testing::Script& s) { log_in_as(s, blue, demo_password(blue)); };
  const auto as_gamemaster = [](wfc::testing::Script& s) {
    log_in_as(s, gamemaster, demo_password(gamemaster));
  };
  const auto as_visitor = [](wfc::testing::Script& s) {
    s.on_open("ID_log_on_form", [](wfc::testing::Form& f) { f.click("visitor_b"); });
  };
  const auto as_a_new_player = [](wfc::testing::Script& s) {
    s.on_open("ID_log_on_form", [](wfc::testing::Form& f) { f.click("add_player"); });
    s.on_open("ID_player_info_form", [](wfc::testing::Form& f) {
      f.type("name", "Green");
      f.click("cb_2");
    });
  };
  const Row rows[] = {
      {"Red's tick last, Blue opens DEMO-AUTOSAVE.OPS; Red declines as Blue opens; Blue saves", true, as_blue,
       RedLeaves::declining_as_blue_opens, false},
      {"Blue's tick last, Blue opens the backup it kept of Red's copy; Red declines after Blue's next tick; "
       "Blue saves",
       false, as_blue, RedLeaves::declining_after_blues_tick, false},
      {"Red's tick last, Blue opens the copy; Red declines after Blue's next tick; Blue's run ends", true,
       as_blue, RedLeaves::declining_after_blues_tick, true},
      {"Blue's tick last, the gamemaster logs on to the backup; Red declines as he opens; Blue's run ends",
       false, as_gamemaster, RedLeaves::declining_as_blue_opens, true},
      {"Red's tick last, the Visitor logs on to the copy; Red's run ends; Blue saves", true, as_visitor,
       RedLeaves::without_a_word, false},
      {"Blue's tick last, a new player logs on to the backup; Red's run ends, and so does Blue's", false,
       as_a_new_player, RedLeaves::without_a_word, true},
  };
  bool box_shown = false;
  // One row, played through; a failed assertion ends the row, not the test.
  const auto play = [&](const Row& row) {
    reset_program_state();
    form = nullptr;
    if (!files.folder.empty()) fs::remove_all(files.folder);
    // Red's run: a roll with a comment, and a tick writes his copy. What his run does later, the files it
    // writes and removes, is played here as it does it.
    ASSERT_NO_FATAL_FAILURE(open_demo({}, red));
    ASSERT_NO_FATAL_FAILURE(rolls_with_a_comment(red_comment));
    tick();
    const Bytes reds = bytes_of(copy());
    ASSERT_TRUE(holds(reds, red_comment));
    run_ends();
    fs::remove(copy());
    // A tick of Red's run: what lies under the copy's name, not written by it, is kept under the next
    // backup name, and his copy written.
    const auto red_ticks = [&] {
      if (fs::exists(copy()) && bytes_of(copy()) != reds) {
        ASSERT_TRUE(kvr_test::write_behind(wfc::backup_name_of(copy()), bytes_of(copy())));
      }
      ASSERT_TRUE(kvr_test::write_behind(copy(), reds));
    };
    const auto red_declines = [&] {
      for (std::string there = file_holding(reds); !there.empty(); there = file_holding(reds))
        fs::remove(there);
    };

    // Blue's run on the same game, at the same time: a roll with a comment, and the runs' ticks.
    {
      wfc::testing::Script s;
      ASSERT_NO_FATAL_FAILURE(next_run_opens_the_game(s, blue));
      ASSERT_NO_FATAL_FAILURE(rolls_with_a_comment(blue_comment));
      tick();
      ASSERT_NO_FATAL_FAILURE(red_ticks());
      if (!row.red_ticks_last) tick();
      EXPECT_TRUE(s.boxes().empty()) << s.boxes().front().caption << ": " << s.boxes().front().text;
    }
    const std::string picked = file_holding(reds);
    ASSERT_FALSE(picked.empty());
    EXPECT_EQ(picked == copy(), row.red_ticks_last) << picked;
    const std::map<std::string, Bytes> folder = folder_now();
    const Bytes blues_replay = replay_now();
    const std::vector<std::string> shown = window_shows();

    // Blue's File > Open, No to saving his roll, Red's copy picked, and the log-on.
    {
      wfc::testing::Script s;
      s.answer_box(wfc::id_no, "Current Game Not Saved!");
      s.answer_file(picked);
      row.logs_on(s);
      s.answer_box_after(
          [&] {
            if (row.red == RedLeaves::declining_as_blue_opens) red_declines();
          },
          wfc::id_ok, "Another Player's Auto-Save Copy");
      window().pick_menu(1003);
      EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
      EXPECT_EQ(s.boxes().size(), 2u);
      const wfc::BoxRecord told = s.boxes().size() == 2 ? s.boxes()[1] : wfc::BoxRecord{};
      const std::string name = wfc::WFilePath(picked).file_name();
      EXPECT_EQ(told.text,
                "The auto-save copy " + name +
                    "\n\rholds play of Red that was never saved.  \n\rIt opens only for Red, whose "
                    "play it is  \n\rto go on with or to drop.\n\r\n\rIt was not opened.  Your "
                    "game, DEMO.OPS,  \n\ris still open as it was.");
      if (!box_shown && s.boxes().size() == 2) {
        box_shown = true;
        const std::vector<std::string> cut = wfc::testing::rebroken_box_lines(
            told, (kvr_test::output_dir() / "box_another_players_auto_save_copy.png").string());
        EXPECT_TRUE(cut.empty()) << cut.front();
      }
    }
    // His game as it was: his roll, not Red's, his name, his turn, the window and the folder.
    EXPECT_EQ(logged_on_player, blue);
    EXPECT_EQ(game_file_path.path(), files.game_path);
    EXPECT_TRUE(game_changed);
    EXPECT_TRUE(replay_now() == blues_replay);
    EXPECT_FALSE(holds(replay_now(), red_comment));
    EXPECT_EQ(window_shows(), shown);
    if (row.red != RedLeaves::declining_as_blue_opens) {
      EXPECT_TRUE(folder_now() == folder) << "the refused open wrote or removed a file";
    }

    // Blue plays on, a tick comes, and he saves or his run ends.
    ASSERT_NO_FATAL_FAILURE(rolls_with_a_comment("Blue rolls again"));
    tick();
    if (row.red == RedLeaves::declining_after_blues_tick) red_declines();
    if (row.blue_run_ends) {
      run_ends();
    } else {
      wfc::testing::Script saves;
      says_yes(saves);
      window().pick_menu(1005);
      EXPECT_EQ(game_changed, 0);
      EXPECT_TRUE(saves.boxes().empty())
          << saves.boxes().front().caption << ": " << saves.boxes().front().text;
      run_ends();
    }
    EXPECT_FALSE(holds(bytes_of(files.game_path), red_comment)) << "a save holds Red's roll";
    for (const auto& [path, there] : folder_now()) {
      if (holds(there, red_comment)) {
        EXPECT_TRUE(row.red == RedLeaves::without_a_word && there == reds) << path << " holds Red's roll";
      }
    }

    // Red's next run: offered his copy only when his run ended without his word, and the game file is
    // still the one it goes on from; he opens it by its name either way.
    {
      const std::string his = file_holding(reds);
      wfc::testing::Script s;
      const bool offered = row.red == RedLeaves::without_a_word && row.blue_run_ends;
      if (offered) s.answer_box(wfc::id_ok, "Newer Auto-Save Copy");
      ASSERT_NO_FATAL_FAILURE(next_run_opens_the_game(s, red));
      EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
      EXPECT_EQ(s.boxes().size(), offered ? 1u : 0u);
      EXPECT_FALSE(holds(replay_now(), red_comment));
      if (row.red == RedLeaves::without_a_word) {
        ASSERT_FALSE(his.empty());
        const std::string name = wfc::WFilePath(his).file_name();
        if (offered) {
          EXPECT_NE(s.boxes()[0].text.find("open " + name + " with File > Open"), std::string::npos)
              << s.boxes()[0].text;
        }
        wfc::testing::Script follows;
        follows.answer_file(his);
        log_in_as(follows, red, demo_password(red));
        window().pick_menu(1003);
        EXPECT_TRUE(follows.all_answers_used()) << follows.unused_answers();
        EXPECT_TRUE(follows.boxes().empty()) << follows.boxes().front().caption;
        EXPECT_EQ(game_file_path.path(), files.game_path);
        EXPECT_TRUE(holds(replay_now(), red_comment)) << "Red's own copy did not open";
        // Its first save asks before it replaces the game file, saying whose play goes into it.
        const std::string asked = autosave_copy_note(files.game_path);
        EXPECT_NE(asked.find(" of " + file_time_text(his) + ".  It holds play of Red that was never saved.\n\r"),
                  std::string::npos)
            << asked;
      }
      run_ends();
    }
    if (!row.blue_run_ends) return;
    // Blue's next run: offered his own copy, which holds his play alone; he follows it and saves.
    wfc::testing::Script s;
    s.answer_box(wfc::id_ok, "Newer Auto-Save Copy");
    ASSERT_NO_FATAL_FAILURE(next_run_opens_the_game(s, blue));
    ASSERT_EQ(s.boxes().size(), 1u);
    const std::string& text = s.boxes()[0].text;
    EXPECT_EQ(text.find("of other players"), std::string::npos) << text;
    const std::string his =
        files.folder +
        text.substr(text.find("open ") + 5, text.find(" with File > Open") - text.find("open ") - 5);
    wfc::testing::Script follows;
    says_yes(follows);
    follows.answer_file(his);
    log_in_as(follows, blue, demo_password(blue));
    window().pick_menu(1003);
    EXPECT_TRUE(holds(replay_now(), blue_comment));
    EXPECT_FALSE(holds(replay_now(), red_comment));
    window().pick_menu(1005);
    EXPECT_EQ(game_changed, 0);
    EXPECT_FALSE(holds(bytes_of(files.game_path), red_comment)) << "Blue's save holds Red's roll";
    run_ends();
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    play(row);
  }

  // Changes that no action records are the play of whoever sat at the keyboard while they were unsaved: a
  // copy of Red's (a piece's name changed in the tables stands for one) opens for him alone too.
  {
    SCOPED_TRACE("a copy of Red's changes that no action records");
    reset_program_state();
    form = nullptr;
    fs::remove_all(files.folder);
    ASSERT_NO_FATAL_FAILURE(open_demo({}, red));
    const int p = kvr_test::piece_named("Red 4. Inf");
    ASSERT_GE(p, 0);
    std::snprintf(unit_info[static_cast<std::size_t>(p)].name, sizeof unit_info[0].name, "%s", "Red Scout");
    game_changed = 1;
    tick();
    ASSERT_TRUE(holds(bytes_of(copy()), "Red Scout"));
    run_ends();
    wfc::testing::Script s;
    ASSERT_NO_FATAL_FAILURE(next_run_opens_the_game(s, blue));
    s.answer_file(copy());
    as_blue(s);
    s.answer_box(wfc::id_ok, "Another Player's Auto-Save Copy");
    window().pick_menu(1003);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    EXPECT_EQ(kvr_test::piece_named("Red Scout"), -1);
    EXPECT_EQ(logged_on_player, blue);
    wfc::testing::Script follows;
    follows.answer_file(copy());
    log_in_as(follows, red, demo_password(red));
    window().pick_menu(1003);
    EXPECT_TRUE(follows.all_answers_used()) << follows.unused_answers();
    EXPECT_EQ(kvr_test::piece_named("Red Scout"), p) << "Red's own copy did not open";
  }

  // The recent games (a start with a digit, the control panel's reopen): Red's copy of a run that ended, to
  // which he gave a plain name and which he opened as his own, heads the list when Blue's run starts with
  // it. Blue is refused at the log-on, and his window is left with no game; he then opens the game itself.
  SCOPED_TRACE("a run started with Red's copy as its recent game");
  reset_program_state();
  form = nullptr;
  fs::remove_all(files.folder);
  ASSERT_NO_FATAL_FAILURE(open_demo({}, red));
  ASSERT_NO_FATAL_FAILURE(rolls_with_a_comment(red_comment));
  tick();
  run_ends();
  const std::string kept = files.folder + "DEMO RED.OPS";
  fs::rename(copy(), kept);
  {
    wfc::testing::Script s;
    ASSERT_NO_FATAL_FAILURE(next_run_opens_the_game(s, red));
    wfc::testing::Script follows;
    follows.answer_file(kept);
    log_in_as(follows, red, demo_password(red));
    window().pick_menu(1003);
    EXPECT_TRUE(follows.all_answers_used()) << follows.unused_answers();
    EXPECT_TRUE(holds(replay_now(), red_comment)) << "Red's own copy did not open";
    EXPECT_EQ(game_file_path.path(), kept);
    run_ends();
  }
  wfc::testing::Script s;
  s.answer_box(wfc::id_ok, "Another Player's Auto-Save Copy");
  ASSERT_NO_FATAL_FAILURE(next_run_opens_the_game(s, blue));
  ASSERT_EQ(s.boxes().size(), 1u);
  EXPECT_EQ(
      s.boxes()[0].text,
      "The auto-save copy DEMO RED.OPS\n\rholds play of Red that was never saved.  \n\rIt opens only for "
      "Red, whose play it is  \n\rto go on with or to drop.\n\r\n\rIt was not opened.");
  EXPECT_FALSE(game_is_loaded());
  EXPECT_TRUE(game_file_path.empty());
  EXPECT_EQ(form->status_bar.pane_text(0).bytes(),
            "No game loaded.  Click on the folder button or 'File' from the main menu.");
  wfc::testing::Script opens;
  opens.answer_file(files.game_path);
  as_blue(opens);
  window().pick_menu(1003);
  EXPECT_TRUE(opens.all_answers_used()) << opens.unused_answers();
  EXPECT_TRUE(opens.boxes().empty()) << opens.boxes().front().caption;
  EXPECT_EQ(logged_on_player, blue);
  EXPECT_FALSE(holds(replay_now(), red_comment));
}

// A game is never given a name that an open takes for an auto-save copy: Save As brings its dialog back
// starting at the name refused, New Game its name box, each after a box that says why, and nothing is
// written under that name; the good name chosen next is taken.
TEST_F(AutoSaveCopy, AGameNamedLikeAnAutoSaveCopyIsRefused) {
  const char* const names[] = {"NIGHT-AUTOSAVE", "night-autosave.ops", "Night-AutoSave(BACKUP 2)"};
  const auto no_copy_named = [](const std::string& folder) {
    for (const auto& e : fs::directory_iterator(folder))
      if (!game_name_of_autosave_copy(wfc::WFilePath(e.path().filename().string()).name()).empty())
        return e.path().filename().string();
    return std::string();
  };
  for (const char* name : names) {
    SCOPED_TRACE(name);
    reset_program_state();
    form = nullptr;
    if (!files.folder.empty()) fs::remove_all(files.folder);
    ASSERT_NO_FATAL_FAILURE(open_demo());
    const std::string refused = wfc::WFilePath(name).name();
    {
      SCOPED_TRACE("Save As");
      wfc::testing::Script s;
      s.answer_file(files.folder + name);
      s.answer_box(wfc::id_ok, "File Name Error");
      s.answer_file(files.folder + "NIGHT");
      window().pick_menu(1006);
      EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
      ASSERT_EQ(s.boxes().size(), 1u);
      EXPECT_NE(s.boxes()[0].text.find("The name " + refused + " ends in \"-AUTOSAVE\""), std::string::npos)
          << s.boxes()[0].text;
      ASSERT_EQ(s.file_dialogs().size(), 2u);
      EXPECT_EQ(wfc::WFilePath(s.file_dialogs()[1].name).name(), refused) << "the dialog starts elsewhere";
      EXPECT_EQ(game_file_path.path(), files.folder + "NIGHT.OPS");
      EXPECT_TRUE(fs::exists(files.folder + "NIGHT.OPS"));
      EXPECT_EQ(no_copy_named(files.folder), "");
    }
    {
      SCOPED_TRACE("New Game");
      show_new_game_help = 0;
      game_changed = 0;
      const std::map<std::string, Bytes> before = folder_now();
      wfc::testing::Script s;
      const std::vector<std::string> shown = new_game_named(s, {name, "WAR"});
      EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
      ASSERT_EQ(s.boxes().size(), 1u);
      EXPECT_NE(s.boxes()[0].text.find("The name " + refused + " ends in \"-AUTOSAVE\""), std::string::npos)
          << s.boxes()[0].text;
      EXPECT_EQ(shown, (std::vector<std::string>{"", name})) << "the name box comes back without the name";
      EXPECT_EQ(game_file_path.name(), "WAR");
      EXPECT_EQ(folder_now(), before);
    }
  }
  // A name with characters no file name takes comes back as typed too, letters outside the code page and all.
  SCOPED_TRACE("New Game, a name with a folder's separator");
  reset_program_state();
  form = nullptr;
  fs::remove_all(files.folder);
  ASSERT_NO_FATAL_FAILURE(open_demo());
  show_new_game_help = 0;
  game_changed = 0;
  wfc::testing::Script s;
  const std::vector<std::string> shown = new_game_named(s, {"\u03a9mega/Nacht", "WAR"});
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  ASSERT_EQ(s.boxes().size(), 1u);
  EXPECT_EQ(s.boxes()[0].caption, "File Name Error");
  EXPECT_EQ(shown, (std::vector<std::string>{"", "\u03a9mega/Nacht"}));
  EXPECT_EQ(game_file_path.name(), "WAR");
}

}  // namespace
}  // namespace kvrgame::test
