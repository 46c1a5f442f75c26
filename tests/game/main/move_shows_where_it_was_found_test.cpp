// What a move shows each watcher when the enemy finds its pieces on the way: Red's hidden guns, moved with
// "Auto-Reveal When Moving" on (by range or by line of sight), are found by Blue at one step of the path.
// Blue and the visitor, who could not see them before, are told first that hidden pieces moved, and then
// shown the move from the location where they were found, never a step before it; the gamemaster, who saw
// them all the way, is shown the whole move. So it stays after Red clears the replay (the move is his), and
// after the game is saved and opened again; a clear's new header holds the pieces as they stood. The move is
// recorded in parts, so that a reader that knows only the movement action's own bytes shows each watcher
// the same; a move that games saved before kept in one action is played as it was, and written in parts
// once the game is read again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/main/main_form.h"
#include "game/pieces/rules/unit_table.h"
#include "game/players/rules/player_table.h"
#include "game/replay/control_replay_form.h"
#include "game/replay/playback_notices.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "game/view/location_names.h"
#include "game/view/scrolling.h"
#include "game/view/view_state.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "tests/support/demo_window.h"
#include "tests/support/kvrfile_run.h"
#include "tests/support/older_reader_walk.h"
#include "tests/support/pieces_by_name.h"
#include "tests/support/played_back.h"
#include "tests/support/sight.h"

namespace kvrgame::test {
namespace found_on_the_way_case {

using kvr_test::piece_named;

using sight::blue;
using sight::gamemaster;
using sight::red;
using sight::visitor;
using wfc::testing::Form;
using wfc::testing::Script;

unit_info_struct& piece(int p) {
  return unit_info[static_cast<std::size_t>(p)];
}
// A location of the demo's board, which is the same before any game is open.
constexpr int cell(int col, int row) {
  return row * kvr_demo::demo_cols + col;
}

// The pieces as the replay's header holds them.
std::vector<piece_state> header_pieces() {
  std::vector<piece_state> out;
  const int records = replay_pair_at(0);
  for (int i = 0; i + 1 < records; ++i)
    out.push_back({replay_pair_at(2 + 5 * i), replay_pair_at(4 + 5 * i),
                   replay_array[static_cast<std::size_t>(6 + 5 * i)]});
  return out;
}

// The last movement action of the replay.
int last_move() {
  int found = -1;
  for (int opener : replay_action_openers())
    if (replay_array[static_cast<std::size_t>(opener) + 1] == replay_kind_move) found = opener;
  return found;
}

// The last movement rewritten as games saved before kept a move found on the way: one movement action
// whose hidden byte is that of its pieces when it ended, then 'F', the number of found pieces and, for
// each, its place in the list and its hidden state before + 3 x the path entry where it was found (each a
// number of two bytes from 26 on, base 226).
void write_last_move_in_older_form() {
  const int opener = last_move();
  replay_move m;
  ASSERT_TRUE(replay_move_at(opener, m));
  ASSERT_FALSE(m.found.empty());
  ASSERT_EQ(m.end, replay_stream_length());
  std::vector<std::uint8_t> bytes;
  auto pair = [&bytes](int v) {
    bytes.push_back(static_cast<std::uint8_t>(v / 250));
    bytes.push_back(static_cast<std::uint8_t>(v % 250));
  };
  auto number = [&bytes](int v) {
    bytes.push_back(static_cast<std::uint8_t>(26 + v / 226));
    bytes.push_back(static_cast<std::uint8_t>(26 + v % 226));
  };
  bytes.push_back(static_cast<std::uint8_t>(m.lowest_hidden));
  pair(static_cast<int>(m.pieces.size()));
  pair(static_cast<int>(m.path.size()));
  pair(m.start);
  for (const replay_move::moved& k : m.pieces) {
    pair(k.piece);
    pair(k.class_index);
    pair(k.symbol);
  }
  for (int location : m.path) pair(location);
  bytes.push_back('F');
  number(static_cast<int>(m.found.size()));
  for (const move_found_entry& e : m.found) {
    number(e.place);
    number(e.hidden_before + 3 * e.step);
  }
  replay_cut_at(opener);
  const std::int32_t at = replay_append(static_cast<int>(bytes.size()), replay_kind_move);
  ASSERT_GE(at, 0);
  std::memcpy(replay_array.get() + at, bytes.data(), bytes.size());
  replay_move older;
  ASSERT_TRUE(replay_move_at(last_move(), older));
  EXPECT_EQ(older.parts, 1);
  EXPECT_EQ(older.found.size(), m.found.size());
}

// What a reader that knows only the movement action's own bytes (hidden byte, piece count, path length,
// start, pieces, path) shows `watcher` of `pieces` moving, walking the stream as the replay player
// dispatches it: for each movement that holds one of them and whose first piece he may see as it lays it
// down (every piece as hidden as the action's hidden byte), the locations drawn (the start and each path
// entry) by piece; and where each piece ends, with its hidden state.
struct ReaderShows {
  std::vector<std::vector<int>> drawn;  // by piece of `pieces`: the locations, in order
  std::vector<int> ends, hidden;
};
ReaderShows shown_by_a_reader_of_moves(int watcher, const std::vector<int>& pieces) {
  const std::vector<std::uint8_t> stream(replay_array.get(), replay_array.get() + replay_stream_length() + 1);
  const kvr_test::OlderReaderWalk walk = kvr_test::walk_as_an_older_reader(stream);
  EXPECT_EQ(walk.misreads, std::vector<int>{});
  ReaderShows r{std::vector<std::vector<int>>(pieces.size()), std::vector<int>(pieces.size(), -1),
                std::vector<int>(pieces.size(), -1)};
  // Red's pieces: Red and the gamemaster see them however hidden, the others only open.
  const bool sees_hidden = watcher == red || watcher == gamemaster;
  for (const kvr_test::WalkedMove& m : walk.moves)
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      if (std::find(m.pieces.begin(), m.pieces.end(), pieces[i]) == m.pieces.end()) continue;
      if (m.hidden == 0 || sees_hidden) {
        r.drawn[i].push_back(m.start);
        r.drawn[i].insert(r.drawn[i].end(), m.path.begin(), m.path.end());
      }
      r.ends[i] = m.path.empty() ? m.start : m.path.back();
      r.hidden[i] = m.hidden;
    }
  return r;
}

// One part of a move as a watcher was shown it, at its pause: the description, the path drawn and the
// pieces marked.
struct Shown {
  std::string title;
  std::vector<std::string> lines;
  std::vector<int> path, marked;
};

class AMoveShowsWhereItWasFound : public DemoWindow {
 public:
  void SetUp() override {}

  // Red's sitting opened, his hidden gun (and, for a group, his other gun beside it, hidden unless
  // `one_open`) at the gun's place in the south, out of Blue's sight; the replay's header with them.
  void open_as_red(bool group, bool one_open) {
    ASSERT_NO_FATAL_FAILURE(reopen_as(red));
    movers = {piece_named("Red 2. Art")};
    if (group) movers.push_back(piece_named("Red 1. Art"));
    for (int p : movers) ASSERT_GE(p, 0);
    const int start = piece(movers[0]).location;
    ASSERT_EQ(start, cell(20, 18));
    // As the board takes them, in the table's order.
    std::sort(movers.begin(), movers.end());
    open_gun = one_open ? piece_named("Red 1. Art") : -1;
    for (int p : movers) {
      const std::uint8_t hidden = p == open_gun ? 0 : 2;
      piece(p).location = start;
      piece(p).hidden = hidden;
      replay_put_pair(4 + 5 * p, start);
      replay_array[static_cast<std::size_t>(6 + 5 * p)] = hidden;
    }
    rebuild_hex_piece_counts();
    game_changed = 0;
    stood = live_pieces();
  }

  // Game > Log-In as Another Player (the visitor by the log-on's Visitor button).
  void switch_to(int player) { switch_player(script, player); }

  // The pieces at `from` moved along `path` on the board: Move Pieces as the right button's option, a right
  // click on them, a left click on each location, OK.
  void move_on_the_board(int from, const std::vector<int>& path) {
    window().pick_menu(1084);  // Game > Right Mouse Button Options > Move Pieces
    scroll_hex_into_view(from);
    right_click(from);
    ASSERT_EQ(click_mode, 2);
    for (int location : path) {
      scroll_hex_into_view(location);
      ASSERT_NO_FATAL_FAILURE(left_click(location));
    }
    window().click("ok_button");
  }

  void clear_replay() {
    script.on_open("ID_advance_turn_form", [](Form& f) { f.click("ok"); });
    window().pick_menu(1030);
  }
  void save_and_reopen(int player) {
    window().pick_menu(1005);
    ASSERT_EQ(game_changed, 0);
    ASSERT_NO_FATAL_FAILURE(reopen_saved_as(player));
  }

  // Replay > Show All, stopping after each action (and each part of one): the moves' parts as shown.
  std::vector<Shown> watch_moves() {
    std::vector<Shown> shown;
    control_replay_form* player = nullptr;
    script.on_open("ID_set_replay_delay_form", [this](Form& f) {
      // "N  Actions (Not all may be viewable)": the actions the watcher is offered.
      const std::string text = f.text("label_12");
      std::size_t digits = text.find("  Actions");
      actions_offered = -1;
      if (digits != std::string::npos) {
        std::size_t first = digits;
        while (first > 0 && std::isdigit(static_cast<unsigned char>(text[first - 1]))) --first;
        actions_offered = std::stoi(text.substr(first, digits - first));
      }
      f.check("blink", false);
      f.click("stop_button");
      f.click("ok_button");
    });
    script.on_open("ID_control_replay_form", [&](Form& f) {
      player = dynamic_cast<control_replay_form*>(&f.form());
      for (int i = 0; i < 2000 && f.is_open(); ++i) script.advance(10);
      EXPECT_FALSE(f.is_open());
    });
    script.on_every_open("ID_replay_paused_form", [&](Form& f) {
      if (player && !player->descriptions.empty()) {
        const replay_description& d = player->descriptions.back();
        if (d.title == "Movement Replay" || d.title == "Hidden Pieces Moving") {
          Shown s{d.title, d.lines, {}, {}};
          for (int i = 0; i < max_move_path && move_path[i] != end_location; ++i)
            s.path.push_back(move_path[i]);
          for (int i = 0; i < max_moving_pieces && moving_piece_list[i] != -1; ++i)
            s.marked.push_back(moving_piece_list[i]);
          shown.push_back(s);
        }
      }
      f.click("cb_1");
    });
    // Blue's attack in his first turn, read with the game.
    script.on_every_open("ID_combat_summary_form", [](Form& f) { f.click("cb_1"); });
    script.answer_box(wfc::id_no, "Further Actions");
    window().pick_menu(1028);
    actions_counted = replay_action_count;
    script.on_every_open("ID_replay_paused_form", nullptr);
    script.on_every_open("ID_combat_summary_form", nullptr);
    EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
    return shown;
  }

  Script script;
  std::vector<int> movers;
  int open_gun = -1;
  std::vector<piece_state> stood;
  // Of the last show: the actions its settings offered, and those it counted up to its end.
  int actions_offered = -1, actions_counted = -1;
};

std::string moving_text(int pieces, int from, int to) {
  return std::to_string(pieces) + (pieces == 1 ? " piece moving from  [" : " pieces moving from  [") +
         hex_location_text(from) + "]  to  [" + hex_location_text(to) + "]";
}
std::string moves_text(int steps) {
  return "( " + std::to_string(steps) + (steps < 2 ? " move )" : " moves )");
}

// Blue's armour stands at (18, 12) after his first turn's drive, his reveal range 2: its box reaches (19, 13)
// and (19, 14), not (20, 15) nor (20, 17). By line of sight Blue sees neither (20, 17) nor (20, 16), behind
// the southern woods, and sees (21, 16), (21, 15) and (21, 13) east of them. A gun Blue sees all the way,
// moved with one he finds, is shown to him moving from the start up to where the other is found, and from
// there the two of them.
TEST_F(AMoveShowsWhereItWasFound, NoWatcherIsShownAStepBeforeTheOneWhereHeFoundIt) {
  parts.first_turn = true;
  struct Row {
    const char* what;
    bool by_range;  // else by line of sight
    bool group;
    std::vector<int> path;
    int found_at;  // the path entry where Blue finds the guns
    bool cleared, reopened;
    bool one_open = false;  // the second gun open all the way
    bool older_form = false;  // rewritten as games saved before kept it
  };
  const Row rows[] = {
      // The case as it was found: 560 -> 530 -> 470 -> 409.
      {"range, one gun, found at the last step",
       true,
       false,
       {cell(20, 17), cell(20, 15), cell(19, 13)},
       2,
       false,
       false},
      {"range, one gun, found at a middle step, cleared, reopened",
       true,
       false,
       {cell(20, 17), cell(19, 14), cell(19, 13)},
       1,
       true,
       true},
      {"range, two guns, found at the first step, cleared",
       true,
       true,
       {cell(19, 14), cell(19, 13), cell(20, 13)},
       0,
       true,
       false},
      {"range, two guns, found at the last step, reopened",
       true,
       true,
       {cell(20, 17), cell(20, 15), cell(19, 14)},
       2,
       false,
       true},
      {"sight, one gun, found at the first step, reopened",
       false,
       false,
       {cell(21, 13), cell(21, 12)},
       0,
       false,
       true},
      {"sight, one gun, found at a middle step, cleared",
       false,
       false,
       {cell(20, 17), cell(21, 15), cell(21, 13)},
       1,
       true,
       false},
      {"range, an open gun beside one found at a middle step, cleared",
       true,
       true,
       {cell(20, 17), cell(19, 14), cell(19, 13)},
       1,
       true,
       false,
       true},
      {"sight, two guns, found at the last step, cleared, reopened",
       false,
       true,
       {cell(20, 17), cell(20, 16), cell(21, 16)},
       2,
       true,
       true},
      // Games saved before: read, played back as they were, and written in today's form.
      {"older form, one gun, found at a middle step, reopened",
       true,
       false,
       {cell(20, 17), cell(19, 14), cell(19, 13)},
       1,
       false,
       true,
       false,
       true},
      {"older form, an open gun beside one found at a middle step, cleared",
       true,
       true,
       {cell(20, 17), cell(19, 14), cell(19, 13)},
       1,
       true,
       false,
       true,
       true},
  };
  bool file_read = false;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ASSERT_NO_FATAL_FAILURE(open_as_red(row.group, row.one_open));
    auto_reveal_moving_range = row.by_range ? 1 : 0;
    auto_reveal_moving_los = row.by_range ? 0 : 1;
    const int start = piece(movers[0]).location;
    ASSERT_NO_FATAL_FAILURE(move_on_the_board(start, row.path));
    const int destination = row.path.back();
    for (int p : movers) {
      ASSERT_EQ(piece(p).location, destination);
      EXPECT_EQ(piece(p).hidden, 0);
    }
    // The record keeps where each gun was found, and is written in parts: a stretch hidden up to the
    // finding, then one open (with the open gun beside, a part for it and one for the hidden gun first).
    const std::vector<move_found_entry> found = replay_move_found_at(last_move());
    ASSERT_EQ(found.size(), movers.size() - (row.one_open ? 1 : 0));
    for (const move_found_entry& e : found) {
      EXPECT_EQ(e.step, row.found_at);
      EXPECT_EQ(e.hidden_before, 2);
    }
    const int parts = row.one_open ? 3 : 2;
    replay_move written;
    ASSERT_TRUE(replay_move_at(last_move(), written));
    EXPECT_EQ(written.parts, parts);
    EXPECT_EQ(written.path, row.path);
    EXPECT_EQ(written.start, start);
    if (row.older_form) {
      ASSERT_NO_FATAL_FAILURE(write_last_move_in_older_form());
    }
    const std::vector<piece_state> now = live_pieces();
    if (row.reopened) {
      ASSERT_NO_FATAL_FAILURE(save_and_reopen(red));
      // Read back in today's form.
      replay_move read_back;
      ASSERT_TRUE(replay_move_at(last_move(), read_back));
      EXPECT_EQ(read_back.parts, parts);
      EXPECT_EQ(read_back.found.size(), found.size());
      if (!file_read) {
        // The game's reader, outside this process, reads the record back as it was written.
        file_read = true;
        const kvr_test::KvrfileRun read =
            kvr_test::run_kvrfile(QStringList{"replay", QString::fromStdString(game_file_path.path())});
        ASSERT_EQ(read.exit_code, 0) << read.describe();
        const std::string line = "kind 0, piece " + std::to_string(movers[0]) + " found at path entry " +
                                 std::to_string(row.found_at) + ", hidden 2 before, in " +
                                 std::to_string(parts) + " parts";
        EXPECT_NE(read.out.find(line), std::string::npos) << line << "\n" << read.out;
        // The move is one action of the replay there too.
        const std::string count = "replay actions: " + std::to_string(replay_action_openers().size()) + "\n";
        EXPECT_NE(read.out.find(count), std::string::npos) << count << read.out;
      }
    }
    if (row.cleared) {
      clear_replay();
      // The clear keeps Red's move; its header holds the guns hidden where they stood.
      EXPECT_EQ(header_pieces(), stood);
    }
    EXPECT_EQ(live_pieces(), now);
    EXPECT_EQ(played_back(), now);

    const int count = static_cast<int>(movers.size());
    const std::vector<int> seen_path(row.path.begin() + row.found_at, row.path.end());
    // Where the guns stood before they were found: the start and the entries before the finding.
    std::vector<int> before_found{start};
    before_found.insert(before_found.end(), row.path.begin(), row.path.begin() + row.found_at);
    // A reader that knows only the movement's own bytes shows no watcher a found gun where he could not
    // see it (a record still in the older form, not yet saved, it shows from where the gun hid).
    auto holds = [](const std::vector<int>& v, int location) {
      return std::find(v.begin(), v.end(), location) != v.end();
    };
    for (int watcher : {blue, red, visitor, gamemaster}) {
      if (row.older_form && !row.reopened) break;
      SCOPED_TRACE(std::string("a reader of the movement's bytes, watched by ") +
                   (watcher == blue ? "Blue" : watcher == red ? "Red" : watcher == visitor ? "the visitor" : "the gamemaster"));
      const ReaderShows r = shown_by_a_reader_of_moves(watcher, movers);
      for (std::size_t i = 0; i < movers.size(); ++i) {
        EXPECT_EQ(r.ends[i], destination);
        EXPECT_EQ(r.hidden[i], 0);
        const bool seen_all_the_way = watcher == red || watcher == gamemaster || movers[i] == open_gun;
        for (int location : seen_all_the_way ? before_found : seen_path)
          EXPECT_TRUE(holds(r.drawn[i], location)) << "not shown at " << location;
        if (seen_all_the_way) continue;
        for (int location : r.drawn[i]) EXPECT_TRUE(holds(seen_path, location)) << "shown at " << location;
      }
    }
    for (int watcher : {blue, visitor, gamemaster}) {
      SCOPED_TRACE(watcher == blue ? "Blue" : watcher == visitor ? "the visitor" : "the gamemaster");
      ASSERT_NO_FATAL_FAILURE(switch_to(watcher));
      // Blue's first turn, read with the game, comes first unless the clear took it: Red's move is the last.
      const std::vector<Shown> all = watch_moves();
      // The move is one action to every watcher, however many parts record it.
      EXPECT_EQ(actions_offered, static_cast<int>(replay_action_openers().size()));
      EXPECT_EQ(actions_counted, actions_offered);
      const std::size_t parts_shown = watcher == gamemaster ? 1 : 2;
      ASSERT_EQ(all.size(), parts_shown + (row.cleared ? 0 : 2));
      const std::vector<Shown> shown(all.end() - static_cast<std::ptrdiff_t>(parts_shown), all.end());
      if (watcher == gamemaster) {
        // He saw the guns all the way.
        EXPECT_EQ(shown[0].title, "Movement Replay");
        EXPECT_EQ(shown[0].lines, (std::vector<std::string>{moving_text(count, start, destination),
                                                            moves_text(static_cast<int>(row.path.size()))}));
        EXPECT_EQ(shown[0].path, row.path);
        EXPECT_EQ(shown[0].marked, movers);
        continue;
      }
      const std::size_t f = static_cast<std::size_t>(row.found_at);
      if (row.one_open) {
        // The open gun from the start to where the other is found.
        EXPECT_EQ(shown[0].title, "Movement Replay");
        EXPECT_EQ(shown[0].lines, (std::vector<std::string>{moving_text(1, start, row.path[f]),
                                                            moves_text(row.found_at + 1)}));
        EXPECT_EQ(shown[0].path, std::vector<int>(row.path.begin(), row.path.begin() + row.found_at + 1));
        EXPECT_EQ(shown[0].marked, std::vector<int>{open_gun});
      } else {
        EXPECT_EQ(shown[0].title, "Hidden Pieces Moving");
        EXPECT_EQ(shown[0].lines, std::vector<std::string>{"Movement path not shown."});
        EXPECT_TRUE(shown[0].path.empty());
        EXPECT_TRUE(shown[0].marked.empty());
      }
      EXPECT_EQ(shown[1].title, "Movement Replay");
      EXPECT_EQ(shown[1].lines, (std::vector<std::string>{moving_text(count, row.path[f], destination),
                                                          moves_text(static_cast<int>(seen_path.size()))}));
      EXPECT_EQ(shown[1].path, seen_path);
      EXPECT_EQ(shown[1].marked, movers);
    }
    EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  }
  EXPECT_TRUE(file_read);
}

// Blue's hidden gun and infantry, moved together in his turn, are found by Red's infantry on the way and
// stand open where they stop; Red, opening Blue's turn, runs the range auto-reveal, which hides them again,
// and clears the replay. The clear keeps his reveal, not Blue's move: its header holds Blue's pieces open
// where they stood when the reveal began, as the game stood.
TEST_F(AMoveShowsWhereItWasFound, AClearFollowsAGroupFoundOnItsWay) {
  ASSERT_NO_FATAL_FAILURE(reopen_as(blue));
  const int inf = piece_named("Blue 6. Inf"), gun = piece_named("Blue 2. Art");
  ASSERT_GE(inf, 0);
  ASSERT_GE(gun, 0);
  ASSERT_EQ(piece(inf).hidden, 2);
  ASSERT_EQ(piece(gun).hidden, 2);
  piece(gun).location = piece(inf).location;
  replay_put_pair(4 + 5 * gun, piece(inf).location);
  rebuild_hex_piece_counts();
  game_changed = 0;
  auto_reveal_moving_range = 1;
  // Red's hidden infantry at (19, 17) finds them at (17, 19), where the grid keeps it out of their own
  // reach; they stop at (15, 19), out of its.
  ASSERT_NO_FATAL_FAILURE(move_on_the_board(piece(inf).location, {cell(15, 18), cell(17, 19), cell(15, 19)}));
  ASSERT_EQ(piece(gun).location, cell(15, 19));
  EXPECT_EQ(piece(inf).hidden, 0);
  EXPECT_EQ(piece(gun).hidden, 0);
  const std::vector<move_found_entry> found = replay_move_found_at(last_move());
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].step, 1);
  EXPECT_EQ(sight::replay_kinds(), std::vector<int>{replay_kind_move});
  auto_reveal_moving_range = 0;
  ASSERT_NO_FATAL_FAILURE(save_and_reopen(red));
  const std::vector<piece_state> before_the_reveal = live_pieces();
  window().pick_menu(1117);  // Run (Range) Auto-Reveal Now
  ASSERT_EQ(piece(inf).hidden, 2);
  ASSERT_EQ(piece(gun).hidden, 2);
  const std::vector<piece_state> now = live_pieces();
  clear_replay();
  EXPECT_EQ(sight::replay_kinds(), (std::vector<int>{replay_kind_range_reveal}));
  EXPECT_EQ(header_pieces(), before_the_reveal);
  EXPECT_EQ(played_back(), now);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
}

// Red's two guns, one open and one hidden, moved together and the hidden one found on the way: the move is
// recorded in parts, the open gun in one and the hidden gun in another. Moved on together, openly, then that
// move taken back with Undo: both guns go back to where the found move left them, and both keep the mark
// that they moved, for the found move moved both, though each of its first parts lists only one. One Undo
// takes one action back, and the found move stays whole.
TEST_F(AMoveShowsWhereItWasFound, UndoOfALaterMoveKnowsEveryGunOfAMoveInParts) {
  // Blue's armour where his first turn left it, which finds the hidden gun at the path's middle entry.
  parts.first_turn = true;
  ASSERT_NO_FATAL_FAILURE(open_as_red(true, true));
  auto_reveal_moving_range = 1;
  const int start = piece(movers[0]).location;
  const std::vector<int> path{cell(20, 17), cell(19, 14), cell(19, 13)};
  ASSERT_NO_FATAL_FAILURE(move_on_the_board(start, path));
  const int found_move = last_move();
  replay_move m;
  ASSERT_TRUE(replay_move_at(found_move, m));
  ASSERT_EQ(m.parts, 3);
  // The first part lists one gun only.
  ASSERT_EQ(replay_pair_at(found_move + 3), 1);
  for (int p : movers) {
    EXPECT_EQ(piece(p).location, path.back());
    EXPECT_NE(piece(p).flags & unit_moved, 0);
  }
  const std::size_t actions = replay_action_openers().size();

  auto_reveal_moving_range = 0;
  ASSERT_NO_FATAL_FAILURE(move_on_the_board(path.back(), {cell(19, 12)}));
  ASSERT_EQ(replay_action_openers().size(), actions + 1);
  ASSERT_EQ(piece(movers[1]).location, cell(19, 12));
  script.answer_box(wfc::id_no, "Last Action Information");
  window().click("undo_button");
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_EQ(replay_action_openers().size(), actions);
  EXPECT_EQ(last_move(), found_move);
  ASSERT_TRUE(replay_move_at(found_move, m));
  EXPECT_EQ(m.parts, 3);
  EXPECT_EQ(m.end, replay_stream_length());
  for (int p : movers) {
    EXPECT_EQ(piece(p).location, path.back());
    EXPECT_NE(piece(p).flags & unit_moved, 0) << p;
  }
  EXPECT_EQ(played_back(), live_pieces());
}

}  // namespace found_on_the_way_case
}  // namespace kvrgame::test
