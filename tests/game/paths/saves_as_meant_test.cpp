// A save writes over a file only if it is the file the game was read from or last wrote, as it was then:
// any other file of the game's name is asked about, No writes nothing and Yes keeps it under a numbered
// backup. And File > Open replaces the open game only with a game it has read whole and that the user took:
// every refusal and cancel leaves the game that was open as it was, in memory, on the screen and as saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/data/files/board_file.h"
#include "game/data/files/game_file.h"
#include "game/data/files/map_file.h"
#include "game/data/model/game_model.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/preferences.h"
#include "game/data/model/random.h"
#include "game/pools/tables/card_decks.h"
#include "game/replay/record/replay_stream.h"
#include "game/view/view_state.h"
#include "platform/base/file_stream.h"
#include "tests/support/demo_window.h"
#include "tests/support/menu_items.h"
#include "tests/support/write_targets.h"

namespace kvrgame::test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

class SavesAsMeant : public DemoWindow {
 protected:
  std::map<std::string, std::string> folder_files() const { return kvr_test::files_below({files.folder}); }
  static Bytes bytes_of(const std::string& path) {
    const std::string s = kvr_test::file_bytes(path);
    return Bytes(s.begin(), s.end());
  }
  // A file put in place as another program or the mail program would: a new file renamed over it.
  static void put_behind(const std::string& path, const Bytes& bytes) {
    ASSERT_TRUE(kvr_test::write_behind(path, bytes)) << path;
  }
  void save() { window().pick_menu(1005); }
  // File > Open of `path`; a changed game is not saved first.
  void open_through_menu(wfc::testing::Script& s, const std::string& path) {
    if (game_changed) s.answer_box(wfc::id_no, "Current Game Not Saved!");
    s.answer_file(path);
    window().pick_menu(1003);
  }
  // File > New Game named `name`, on the demo's board.
  void new_game_named(const std::string& name) {
    show_new_game_help = 0;
    wfc::testing::Script s;
    s.on_open("ID_edit_text_form", [name](wfc::testing::Form& f) {
      f.type("textbox", name);
      f.click("ok_button");
    });
    s.answer_file(files.board_path);
    window().pick_menu(1001);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    for (const wfc::BoxRecord& b : s.boxes()) ADD_FAILURE() << b.caption << ": " << b.text;
    ASSERT_EQ(unit_count, 0);
  }
  // A game of the demo's that is not the one on the disk: its passwords filled anew, one piece renamed.
  static Bytes another_game(const char* piece_name) {
    std::memset(unit_info[0].name, 0, sizeof unit_info[0].name);
    std::memcpy(unit_info[0].name, piece_name, std::strlen(piece_name));
    seed_random(77);
    return encode_game_file();
  }
  // The demo's game file cut short: in its first parts, or inside its alliances (a part behind the replay).
  Bytes demo_cut_in_first_parts() const { return cut(bytes_of(files.game_path), 200); }
  Bytes demo_cut_behind_replay() const {
    std::vector<std::size_t> ends;
    encode_game_file(&ends);
    return cut(bytes_of(files.game_path), ends.at(24) + 3);
  }
  static Bytes cut(Bytes b, std::size_t n) {
    b.resize(n);
    return b;
  }
  // A folder below the demo's holding the demo's files with `game` as its game, whose set DEMO.SET is missing
  // there while the same set lies beside them as OTHER.SET, with its display order and strips. Gives the
  // folder.
  std::string folder_with_set_to_pick(const std::string& name, const Bytes& game) const {
    const std::string folder = files.folder + name + "/";
    fs::create_directories(folder);
    for (const auto& e : fs::directory_iterator(files.folder))
      if (e.is_regular_file() && e.path().filename() != "DEMO.SET")
        put_behind(folder + e.path().filename().string(), bytes_of(e.path().string()));
    put_behind(folder + "DEMO.OPS", game);
    put_behind(folder + "OTHER.SET", bytes_of(files.set_path));
    put_behind(folder + "OTHER.SDX", bytes_of(files.folder + "DEMO.SDX"));
    for (const char* kind : {"T", "U", "M"})
      for (const char* z : {"1", "2", "3"})
        put_behind(folder + "OTHER-" + kind + z + ".BMP",
                   bytes_of(files.folder + "DEMO-" + kind + z + ".BMP"));
    return folder;
  }
  // The answers that pick OTHER.SET in `folder` for its board, once the game's file is chosen.
  static void pick_other_set(wfc::testing::Script& s, const std::string& folder) {
    s.answer_box(wfc::id_ok, "Could Not Find .SET File");
    s.answer_file(folder + "OTHER.SET");
  }
  // File > Open of DEMO.OPS in `folder`, OTHER.SET picked for its board and Blue logged on; a changed game
  // is not saved first.
  void open_picking_other_set(const std::string& folder) {
    wfc::testing::Script s;
    log_in_as(s, 1, demo_password(1));
    if (game_changed) s.answer_box(wfc::id_no, "Current Game Not Saved!");
    s.answer_file(folder + "DEMO.OPS");
    pick_other_set(s, folder);
    window().pick_menu(1003);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    EXPECT_EQ(game_file_path.path(), folder + "DEMO.OPS");
    EXPECT_EQ(sym_set_path.path(), folder + "OTHER.SET");
  }
  // The name of the set the board file at `path` links, read with the board reader.
  static std::string set_named_by_board(const std::string& path) {
    wfc::ByteReader in(bytes_of(path));
    Board b;
    BoardReadReport report;
    EXPECT_TRUE(read_board(in, b, report)) << path;
    return report.set_name;
  }
};

// Each way a save met a file it did not mean: asked, naming the file and the backup; No leaves every file
// as it was (the folder compared byte for byte) and the game unsaved; Yes keeps the file as it was under the
// numbered backup name the question gave, and the game's next save asks nothing.
TEST_F(SavesAsMeant, NoSaveReplacesWhatTheUserDidNotMean) {
  struct Case {
    const char* what;
    // Brings the game to its save; gives the bytes of the file the save meets.
    std::function<Bytes()> stage;
    const char* caption;
    const char* says;      // a part of the question
    const char* after_no;  // the box that follows No, if any
  };
  const Case cases[] = {
      {"a new game named as the game in the board's folder",
       [&] {
         Bytes theirs = bytes_of(files.game_path);
         new_game_named("DEMO");
         return theirs;
       },
       "Save Game", "DEMO.OPS already holds a game saved ", nullptr},
      {"a new game named so in other letters",
       [&] {
         Bytes theirs = bytes_of(files.game_path);
         new_game_named("demo");
         return theirs;
       },
       "Save Game", "DEMO.OPS already holds a game saved ", nullptr},
      {"a game opened from its auto-save copy in a new run, after another run saved the game",
       [&] {
         // This run's auto-save copy, then another run's save of the game; by the files' times the copy is
         // the later.
         const std::string copy = files.folder + "DEMO-AUTOSAVE.OPS";
         game_changed = 1;
         form->autosave_timer.raise(wfc::ev::timer);
         EXPECT_TRUE(fs::exists(copy));
         Bytes theirs = another_game("Red's turn");
         put_behind(files.game_path, theirs);
         fs::last_write_time(files.game_path, fs::last_write_time(copy) - std::chrono::minutes(5));
         // A new run of the program, the copy opened with File > Open.
         reset_program_state();
         form = create_main_form();
         EXPECT_NE(form, nullptr);
         form->resize(900, 700);
         wfc::process_pending();
         wfc::testing::Script s;
         log_in_as(s, 1, demo_password(1));
         open_through_menu(s, copy);
         EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
         EXPECT_EQ(game_file_path.path(), files.game_path);
         return theirs;
       },
       "Save Game", "This game was opened from its auto-save copy DEMO-AUTOSAVE.OPS of ", nullptr},
      {"a refused open of a received game put over the game's own file",
       [&] {
         Bytes theirs = demo_cut_in_first_parts();
         put_behind(files.game_path, theirs);
         wfc::testing::Script s;
         s.answer_box(wfc::id_ok, "Game File Error");
         open_through_menu(s, files.game_path);
         EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
         return theirs;
       },
       "File Changed", "DEMO.OPS was changed on disk since the open game was read or saved",
       "Game File Error"},
      {"No to a received game cut short, put over the game's own file",
       [&] {
         Bytes theirs = demo_cut_behind_replay();
         put_behind(files.game_path, theirs);
         wfc::testing::Script s;
         s.answer_box(wfc::id_no, "Game File Cut Short");
         open_through_menu(s, files.game_path);
         EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
         return theirs;
       },
       "File Changed", "DEMO.OPS was changed on disk since the open game was read or saved",
       "Game File Error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(reopen_as(1));
    // The backups of the case before go: each case names the first.
    for (const auto& e : fs::directory_iterator(files.folder))
      if (e.path().filename().string().find("(BACKUP") != std::string::npos) fs::remove(e.path());
    const Bytes theirs = c.stage();
    ASSERT_EQ(bytes_of(files.game_path), theirs);
    const auto before = folder_files();
    {
      wfc::testing::Script s;
      s.answer_box(wfc::id_no, c.caption);
      if (c.after_no) s.answer_box(wfc::id_ok, c.after_no);
      game_changed = 1;
      save();
      EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
      ASSERT_FALSE(s.boxes().empty());
      const std::string& question = s.boxes().front().text;
      EXPECT_NE(question.find(c.says), std::string::npos) << question;
      EXPECT_NE(question.find("kept as DEMO(BACKUP).OPS"), std::string::npos) << question;
    }
    EXPECT_EQ(folder_files(), before);
    EXPECT_EQ(game_changed, 1);
    {
      wfc::testing::Script s;
      s.answer_box(wfc::id_yes, c.caption);
      save();
      EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    }
    EXPECT_EQ(game_changed, 0);
    EXPECT_EQ(bytes_of(files.folder + "DEMO(BACKUP).OPS"), theirs);
    EXPECT_NE(bytes_of(files.game_path), theirs);
    // The game is written over the file there, under its name as it is spelt there: no second file.
    for (const auto& e : fs::directory_iterator(files.folder))
      EXPECT_NE(e.path().filename().string(), "demo.OPS");
    // Its own file now: the next save asks nothing.
    {
      wfc::testing::Script s;
      game_changed = 1;
      save();
      for (const wfc::BoxRecord& b : s.boxes()) ADD_FAILURE() << b.caption << ": " << b.text;
    }
    EXPECT_EQ(game_changed, 0);
  }

  // Resize Board writes the game too: a new game's first resize, over the game of its name in the board's
  // folder, asks as its save does, naming the backup the resize keeps.
  ASSERT_NO_FATAL_FAILURE(reopen_as(1));
  for (const auto& e : fs::directory_iterator(files.folder))
    if (e.path().filename().string().find("(BACKUP") != std::string::npos) fs::remove(e.path());
  const Bytes theirs = bytes_of(files.game_path);
  ASSERT_NO_FATAL_FAILURE(new_game_named("DEMO"));
  const int cols = map_cols;
  const auto resize = [&](wfc::testing::Script& s) {
    s.on_open("ID_adjust_map_size_form", [](wfc::testing::Form& f) {
      f.spin("updown_4", 1);
      f.click("ok_button");
    });
    window().pick_menu(1115);
  };
  const auto before = folder_files();
  {
    wfc::testing::Script s;
    s.answer_box(wfc::id_ok, "Utility Warning");
    s.answer_box(wfc::id_no, "Adjust Board/Playing Area Size");
    s.answer_box(wfc::id_ok, "Board Not Resized");
    resize(s);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    ASSERT_GE(s.boxes().size(), 2u);
    EXPECT_NE(s.boxes()[1].text.find("kept as DEMO(BACKUP).OPS"), std::string::npos) << s.boxes()[1].text;
  }
  EXPECT_EQ(folder_files(), before);
  EXPECT_EQ(map_cols, cols);
  {
    wfc::testing::Script s;
    s.answer_box(wfc::id_ok, "Utility Warning");
    s.answer_box(wfc::id_yes, "Adjust Board/Playing Area Size");
    resize(s);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  }
  EXPECT_EQ(map_cols, cols + 2);
  EXPECT_EQ(bytes_of(files.folder + "DEMO(BACKUP).OPS"), theirs);
  EXPECT_NE(bytes_of(files.game_path), theirs);
}

// What the open game is, as File > Open may not change it: its bytes as they would be saved (the password
// fillers drawn alike), whether it counts as changed, the window's caption, status line and menus, and the
// board drawn anew from it.
struct OpenGameSeen {
  Bytes game;
  // What the file does not hold: the cards of the deck's set, the pieces counted per location, and whether
  // the logged-on player's password proves him in this sitting.
  int deck_cards = 0;
  std::vector<std::int32_t> piece_counts;
  bool player_proves = false;
  std::uint8_t changed = 0;
  std::string caption;
  std::vector<std::string> status;
  std::vector<int> menu_items;
  gdi::Bitmap board;
};

// Every refusal and cancel of File > Open, with the whole demo open (its deck, Blue's hand and turn) and a
// change not yet saved ("No" to the save question): the game in memory, on the screen and as Ctrl+S then
// saves it is the one before, byte for byte the file the same game saves without the open.
TEST_F(SavesAsMeant, ARefusedOpenKeepsTheOpenGame) {
  parts = kvr_demo::DemoParts{};
  const auto change_the_game = [] {
    std::memcpy(unit_info[3].name, "Kept 4. Inf", 12);
    game_changed = 1;
  };
  const auto save_with_ctrl_s = [&] {
    wfc::testing::Script s;
    seed_random(9);
    window().key('S', wfc::mod_ctrl, "redraw_button");
    for (const wfc::BoxRecord& b : s.boxes()) ADD_FAILURE() << b.caption << ": " << b.text;
    return bytes_of(files.game_path);
  };
  const auto seen = [&] {
    OpenGameSeen v;
    seed_random(5);
    v.game = encode_game_file();
    v.deck_cards = card_symbol_count(0);
    v.piece_counts = hex_piece_count;
    v.player_proves = replay_player_proves_himself(logged_on_player);
    v.changed = game_changed;
    v.caption = form->caption().bytes();
    for (int pane = 0; pane < 4; ++pane) v.status.push_back(form->status_bar.pane_text(pane).bytes());
    form->Mainmenu.raise(wfc::ev::menu_init);
    kvr_test::add_enabled_items(form->Mainmenu, v.menu_items);
    window().click("redraw_button");
    wfc::process_pending();
    v.board = screen_save_bitmap.clone();
    return v;
  };
  // The same game saved without any open.
  ASSERT_NO_FATAL_FAILURE(reopen_as(1));
  change_the_game();
  const Bytes saved_without_open = save_with_ctrl_s();

  // Received games, beside the demo and in folders of their own.
  const std::string received = files.folder + "RECEIVED.OPS";
  // The demo's game file as each case starts with it.
  Bytes demo;
  struct Refusal {
    const char* what;
    std::function<std::string()> stage;  // gives the file File > Open is given
    std::function<void(wfc::testing::Script&)> answers;
  };
  const Refusal refusals[] = {
      {"the file dialog cancelled", [] { return std::string(); }, [](wfc::testing::Script&) {}},
      {"a game cut in its first parts",
       [&] {
         put_behind(received, demo_cut_in_first_parts());
         return received;
       },
       [](wfc::testing::Script& s) { s.answer_box(wfc::id_ok, "Game File Error"); }},
      {"No to a game cut short",
       [&] {
         put_behind(received, demo_cut_behind_replay());
         return received;
       },
       [](wfc::testing::Script& s) { s.answer_box(wfc::id_no, "Game File Cut Short"); }},
      {"a game with a damaged part",
       [&] {
         std::vector<std::size_t> ends;
         encode_game_file(&ends);
         Bytes damaged = demo;
         damaged.at(ends.at(9) - 1) = 7;  // the STACKS section's closing byte
         put_behind(received, damaged);
         return received;
       },
       [](wfc::testing::Script& s) { s.answer_box(wfc::id_ok, "Game File Error"); }},
      {"the choice of a board for a game whose board is gone, cancelled",
       [&] {
         const std::string folder = files.folder + "lost/";
         fs::create_directories(folder);
         // The game's board path, up to its 0 behind the header, names a board nowhere.
         Bytes lost(demo.begin(), demo.begin() + 3);
         const std::string gone = "/nowhere/GONE.MAP";
         lost.insert(lost.end(), gone.begin(), gone.end());
         lost.insert(lost.end(), std::find(demo.begin() + 3, demo.end(), 0), demo.end());
         put_behind(folder + "LOST.OPS", lost);
         return folder + "LOST.OPS";
       },
       [](wfc::testing::Script& s) {
         s.answer_box(wfc::id_ok, "Could Not Find Map File");
         s.cancel_file();
         s.answer_box(wfc::id_yes, "Confirmation");
       }},
      {"No to a game cut short, whose board's set was picked",
       [&] { return folder_with_set_to_pick("picked", demo_cut_behind_replay()) + "DEMO.OPS"; },
       [&](wfc::testing::Script& s) {
         pick_other_set(s, files.folder + "picked/");
         s.answer_box(wfc::id_no, "Game File Cut Short");
       }},
      {"a game with a damaged part, whose board's set was picked",
       [&] {
         std::vector<std::size_t> ends;
         encode_game_file(&ends);
         Bytes damaged = demo;
         damaged.at(ends.at(9) - 1) = 7;
         return folder_with_set_to_pick("damaged", damaged) + "DEMO.OPS";
       },
       [&](wfc::testing::Script& s) {
         pick_other_set(s, files.folder + "damaged/");
         s.answer_box(wfc::id_ok, "Game File Error");
       }},
      {"a symbol set that fails to load",
       [&] {
         const std::string folder = files.folder + "sent/";
         fs::create_directories(folder);
         put_behind(folder + "DEMO.OPS", demo);
         put_behind(folder + "DEMO.MAP", bytes_of(files.board_path));
         put_behind(folder + "DEMO.SET", cut(bytes_of(files.set_path), 40));
         return folder + "DEMO.OPS";
       },
       [](wfc::testing::Script& s) {
         s.answer_box(wfc::id_ok, "Symbol File Error");
         s.answer_box(wfc::id_ok, "Execution message:");
       }},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.what);
    ASSERT_NO_FATAL_FAILURE(reopen_as(1));
    demo = bytes_of(files.game_path);
    change_the_game();
    const OpenGameSeen before = seen();
    const std::string chosen = r.stage();
    const auto files_before = folder_files();
    {
      wfc::testing::Script s;
      s.answer_box(wfc::id_no, "Current Game Not Saved!");
      if (chosen.empty())
        s.cancel_file();
      else
        s.answer_file(chosen);
      r.answers(s);
      window().pick_menu(1003);
      EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
      for (const wfc::BoxRecord& b : s.boxes())
        EXPECT_NE(b.caption, "Select a KVR Saved Game to Load") << "asked again";
    }
    EXPECT_EQ(folder_files(), files_before) << "the open wrote a file";
    EXPECT_EQ(game_file_path.path(), files.game_path);
    const OpenGameSeen after = seen();
    EXPECT_TRUE(after.game == before.game) << "the game in memory changed";
    EXPECT_EQ(after.deck_cards, before.deck_cards);
    EXPECT_GT(after.deck_cards, 0);
    EXPECT_EQ(after.piece_counts, before.piece_counts);
    EXPECT_TRUE(after.player_proves);
    EXPECT_EQ(after.changed, 1);
    EXPECT_EQ(after.caption, before.caption);
    EXPECT_EQ(after.status, before.status);
    EXPECT_EQ(after.menu_items, before.menu_items);
    EXPECT_TRUE(after.board.same_pixels(before.board)) << "the board drawn anew differs";
    EXPECT_TRUE(save_with_ctrl_s() == saved_without_open) << "the game saved differs";
  }
}

// A set picked while opening for a board whose own is missing plays at once and is written nowhere: the
// board keeps its bytes while the game is open (a refused open in between included), and the game counts as
// changed. File > Save asks, naming the board and both sets: No saves the game and leaves the board; Yes
// makes the board name the set and changes nothing else of it. A game opened over it takes nothing of it.
TEST_F(SavesAsMeant, ASetPickedWhileOpeningGoesIntoTheBoardOnlyWithTheSave) {
  const Bytes demo = bytes_of(files.game_path);
  const std::string folder = folder_with_set_to_pick("picked", demo);
  const std::string board = folder + "DEMO.MAP";
  const std::string game = folder + "DEMO.OPS";
  const Bytes board_as_it_was = bytes_of(board);
  const auto save_answering_link = [&](int answer) {
    wfc::testing::Script s;
    s.answer_box(answer, set_link_caption);
    save();
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    for (const wfc::BoxRecord& b : s.boxes())
      if (b.caption != set_link_caption) ADD_FAILURE() << b.caption << ": " << b.text;
    ASSERT_FALSE(s.boxes().empty());
    const std::string& question = s.boxes().front().text;
    for (const std::string& named : {board, std::string("DEMO.SET"), folder + "OTHER.SET"})
      EXPECT_NE(question.find(named), std::string::npos) << named << " in " << question;
  };

  // The open writes nothing, and a refused open keeps the link waiting with the game.
  {
    const auto before = folder_files();
    ASSERT_NO_FATAL_FAILURE(open_picking_other_set(folder));
    EXPECT_EQ(folder_files(), before) << "the open wrote a file";
    EXPECT_EQ(game_changed, 1);
  }
  {
    put_behind(files.folder + "RECEIVED.OPS", demo_cut_behind_replay());
    wfc::testing::Script s;
    s.answer_box(wfc::id_no, "Current Game Not Saved!");
    s.answer_file(files.folder + "RECEIVED.OPS");
    s.answer_box(wfc::id_no, "Game File Cut Short");
    window().pick_menu(1003);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    EXPECT_EQ(game_file_path.path(), game);
    EXPECT_EQ(game_changed, 1);
  }
  EXPECT_EQ(bytes_of(board), board_as_it_was);

  // No: the game is saved, the board left as it was, and the next save asks nothing.
  ASSERT_NO_FATAL_FAILURE(save_answering_link(wfc::id_no));
  EXPECT_EQ(game_changed, 0);
  EXPECT_NE(bytes_of(game), demo);
  EXPECT_EQ(bytes_of(board), board_as_it_was);
  {
    wfc::testing::Script s;
    game_changed = 1;
    save();
    for (const wfc::BoxRecord& b : s.boxes()) ADD_FAILURE() << b.caption << ": " << b.text;
  }
  EXPECT_EQ(bytes_of(board), board_as_it_was);

  // Another game opened over one whose link waits does not take it.
  ASSERT_NO_FATAL_FAILURE(open_picking_other_set(folder));
  {
    wfc::testing::Script s;
    log_in_as(s, 1, demo_password(1));
    open_through_menu(s, files.game_path);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    game_changed = 1;
    save();
    for (const wfc::BoxRecord& b : s.boxes())
      EXPECT_NE(b.caption, set_link_caption) << "the game opened asked of the board of the one before";
  }
  EXPECT_EQ(bytes_of(board), board_as_it_was);

  // Yes: the board names the set picked, and is otherwise the board it was; the game opens on it again
  // without a question.
  ASSERT_NO_FATAL_FAILURE(open_picking_other_set(folder));
  ASSERT_NO_FATAL_FAILURE(save_answering_link(wfc::id_yes));
  EXPECT_EQ(game_changed, 0);
  EXPECT_EQ(set_named_by_board(board), "OTHER");
  Bytes relinked = board_as_it_was;
  ASSERT_TRUE(name_set_in_board_bytes(relinked, "OTHER"));
  EXPECT_EQ(bytes_of(board), relinked);
  {
    wfc::testing::Script s;
    log_in_as(s, 1, demo_password(1));
    // The game names the demo's board, which now differs from the one beside it: it plays on that one.
    s.answer_box(wfc::id_yes, "Two Files of One Name");
    open_through_menu(s, game);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    for (const wfc::BoxRecord& b : s.boxes())
      if (b.caption != "Two Files of One Name") ADD_FAILURE() << b.caption << ": " << b.text;
    EXPECT_EQ(map_file_path.path(), board);
    EXPECT_EQ(sym_set_path.path(), folder + "OTHER.SET");
    EXPECT_EQ(game_changed, 0);
  }
}

// Save As into another folder carrying the board and its set along: a board whose set was picked while
// opening is copied naming the set copied with it, the question says so, and the board the game left is
// not touched.
TEST_F(SavesAsMeant, ABoardCopiedWithAPickedSetNamesTheCopiedSet) {
  const std::string folder = folder_with_set_to_pick("picked", bytes_of(files.game_path));
  const Bytes board_as_it_was = bytes_of(folder + "DEMO.MAP");
  ASSERT_NO_FATAL_FAILURE(open_picking_other_set(folder));
  const std::string copies = files.folder + "copies/";
  fs::create_directories(copies);
  {
    wfc::testing::Script s;
    s.answer_file(copies + "DEMO.OPS");
    s.answer_box(wfc::id_yes, "Copy Map and Symbol Files?");
    window().pick_menu(1006);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    for (const wfc::BoxRecord& b : s.boxes()) {
      EXPECT_NE(b.caption, set_link_caption);
      if (b.caption == "Copy Map and Symbol Files?") {
        EXPECT_NE(b.text.find("will name the symbol set OTHER.SET"), std::string::npos) << b.text;
      }
    }
  }
  EXPECT_EQ(game_file_path.path(), copies + "DEMO.OPS");
  EXPECT_EQ(set_named_by_board(copies + "DEMO.MAP"), "OTHER");
  EXPECT_TRUE(fs::exists(copies + "OTHER.SET"));
  EXPECT_EQ(bytes_of(folder + "DEMO.MAP"), board_as_it_was);
  // The game names the copy, which names its set: nothing waits for the board left behind.
  {
    wfc::testing::Script s;
    game_changed = 1;
    save();
    for (const wfc::BoxRecord& b : s.boxes()) ADD_FAILURE() << b.caption << ": " << b.text;
  }
  EXPECT_EQ(bytes_of(folder + "DEMO.MAP"), board_as_it_was);
}

// File > Save As into the folder of the open game after that folder was moved: the board and set are not
// where the game names them, so they cannot be copied. The user is told so before anything is written: Yes
// saves the game under the name chosen without them (and no box calls that cancelled), No writes nothing and
// brings the file dialog back.
TEST_F(SavesAsMeant, SaveAsIntoAMovedGameFolderSaysWhatItWrites) {
  struct Case {
    const char* what;
    int answer;  // to "Map and Symbol Files Not Copied"
    bool written;
  };
  const Case cases[] = {
      {"Yes: saved without the copies", wfc::id_yes, true},
      {"No: nothing saved, the name chosen again", wfc::id_no, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(reopen_as(1));
    const std::string was = files.folder + "was/";
    const std::string moved = files.folder + std::string("moved-") + (c.written ? "yes" : "no") + "/";
    fs::create_directories(was);
    for (const auto& e : fs::directory_iterator(files.folder))
      if (e.is_regular_file()) fs::copy_file(e.path(), was + e.path().filename().string());
    {
      wfc::testing::Script s;
      log_in_as(s, 1, demo_password(1));
      open_through_menu(s, was + "DEMO.OPS");
      EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    }
    ASSERT_EQ(game_file_path.path(), was + "DEMO.OPS");
    fs::rename(was, moved);
    const auto before = folder_files();
    std::vector<wfc::BoxRecord> boxes;
    {
      wfc::testing::Script s;
      s.answer_file(moved + "DEMO.OPS");
      s.answer_box(wfc::id_yes, "Save Game File As");  // the dialog's own "already exists"
      s.answer_box(wfc::id_yes, "Copy Map and Symbol Files?");
      s.answer_box(c.answer, "Map and Symbol Files Not Copied");
      if (!c.written) s.cancel_file();
      game_changed = 1;
      window().pick_menu(1006);
      EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
      boxes = s.boxes();
    }
    const auto told = std::find_if(boxes.begin(), boxes.end(), [](const wfc::BoxRecord& b) {
      return b.caption == "Map and Symbol Files Not Copied";
    });
    ASSERT_NE(told, boxes.end());
    for (const char* says : {"Error: Original Map not found!", "cannot be copied",
                             "Yes saves the game as DEMO.OPS without them", "No saves nothing"})
      EXPECT_NE(told->text.find(says), std::string::npos) << says << " in " << told->text;
    for (const wfc::BoxRecord& b : boxes) {
      std::string text = b.caption + b.text;
      for (auto& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      EXPECT_EQ(text.find("cancel"), std::string::npos) << b.caption << ": " << b.text;
    }
    auto after = folder_files();
    if (c.written) {
      EXPECT_EQ(game_file_path.path(), moved + "DEMO.OPS");
      EXPECT_EQ(game_changed, 0);
      EXPECT_TRUE(after[moved + "DEMO.OPS"] != before.at(moved + "DEMO.OPS")) << "the game was not written";
      // Only the game was written: every other file is as it was.
      after[moved + "DEMO.OPS"] = before.at(moved + "DEMO.OPS");
    } else {
      EXPECT_EQ(game_file_path.path(), was + "DEMO.OPS");
      EXPECT_EQ(game_changed, 1);
    }
    EXPECT_EQ(after, before);
  }
}

}  // namespace
}  // namespace kvrgame::test
