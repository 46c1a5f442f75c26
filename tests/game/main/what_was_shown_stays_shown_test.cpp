// What a move has shown stays shown, and on record, however the move ends. A move whose hidden piece the
// enemy found on its way (at its first, a middle or its last step), or that revealed the enemy's hidden
// pieces, is ended by every way a player has: OK, the right button, Escape, Undo over its steps (then more
// steps), Undo after it, a card played from a hand's or a deck's window, a line-of-sight check, New > Pieces,
// Place Now, Move All, Log-In as Another Player, Clear Replay, Save then Exit. Each time the game is saved
// and opened again: every piece stands where it stood, as hidden as it was, and the replay that each
// watcher is shown ends there and shows him no step of the move before the enemy found it. A move that
// showed nothing is still taken back as before by the ways that take moves back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/data/files/auto_save.h"
#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/hand_over.h"
#include "game/main/main_form.h"
#include "game/pieces/rules/unit_table.h"
#include "game/play/board_moves.h"
#include "game/players/rules/player_table.h"
#include "game/pools/card_windows.h"
#include "game/replay/control_replay_form.h"
#include "game/replay/playback_notices.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "game/view/scrolling.h"
#include "game/view/view_state.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "platform/testing/start_recorder.h"
#include "platform/wfc/event_ids.h"
#include "platform/wfc/message_box.h"
#include "tests/support/demo_window.h"
#include "tests/support/pieces_by_name.h"
#include "tests/support/played_back.h"
#include "tests/support/sight.h"

namespace kvrgame::test {
namespace what_was_shown_case {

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
constexpr int cell(int col, int row) {
  return row * kvr_demo::demo_cols + col;
}

// Every piece alike in both, or the pieces that differ.
::testing::AssertionResult same_pieces(const std::vector<piece_state>& got,
                                       const std::vector<piece_state>& want) {
  if (got == want) return ::testing::AssertionSuccess();
  ::testing::AssertionResult r = ::testing::AssertionFailure();
  r << got.size() << " pieces for " << want.size();
  for (std::size_t p = 0; p < std::min(got.size(), want.size()); ++p)
    if (!(got[p] == want[p]))
      r << "; piece " << p << " {class " << got[p].class_index << ", at " << got[p].place << ", hidden "
        << got[p].hidden << "} for {class " << want[p].class_index << ", at " << want[p].place << ", hidden "
        << want[p].hidden << "}";
  return r;
}

// A move of one piece, as a case of the table: whose it is, where it goes, and what it shows.
struct Case {
  const char* what;
  int side;           // the player who moves it
  const char* mover;  // the piece
  bool open;          // the mover is open from the start (else hidden)
  bool by_range;      // else by line of sight
  std::vector<int> path;
  int found_at;          // the path entry where the enemy finds the mover; -1 never
  const char* revealed;  // an enemy piece the move reveals, or null
};

bool shows(const Case& c) {
  return c.found_at >= 0 || c.revealed != nullptr;
}

// Blue's gun hides at A 0407 (3, 6); Red's infantry at (18, 5) finds whatever comes within two columns of it.
// Blue's infantry, open at (8, 17), finds Red's hidden infantry at (19, 17) from (17, 17). Red's gun hides at
// (20, 18); Blue's armour at (18, 12) sees (21, 15) and (21, 13), not (20, 17).
// clang-format off
const Case cases[] = {
    {"Blue's gun found at the first step", blue, "Blue 2. Art", false, true,
     {cell(16, 5), cell(15, 5), cell(14, 5)}, 0, nullptr},
    {"Blue's gun found at a middle step", blue, "Blue 2. Art", false, true,
     {cell(4, 6), cell(16, 5), cell(15, 5)}, 1, nullptr},
    {"Blue's gun found at the last step", blue, "Blue 2. Art", false, true,
     {cell(4, 6), cell(5, 6), cell(16, 5)}, 2, nullptr},
    {"Red's gun found by sight at a middle step", red, "Red 2. Art", false, false,
     {cell(20, 17), cell(21, 15), cell(21, 13)}, 1, nullptr},
    {"Blue's open infantry reveals Red's", blue, "Blue 6. Inf", true, true,
     {cell(12, 17), cell(17, 17), cell(16, 17)}, -1, "Red 6. Inf"},
    {"Blue's gun shows nothing", blue, "Blue 2. Art", false, true,
     {cell(4, 6), cell(5, 6), cell(6, 6)}, -1, nullptr},
};
// clang-format on

// What a way of ending does with a move that showed nothing: takes it back, completes it where it ends, or
// leaves it under way (Escape then takes it back).
enum class Nothing { taken_back, completed, goes_on };

// The steps a way adds after its Undo: far from every enemy piece.
const std::vector<int> later_steps = {cell(3, 5), cell(2, 5)};
// Where a card played goes: clear of every piece and path.
constexpr int card_place = cell(10, 3);

class WhatWasShownStaysShown;
struct Way;
void PrintTo(const Way& way, std::ostream* os);

struct Way {
  const char* name;
  Nothing nothing;
  // Run before the move starts (a card window opened), and to end the move.
  std::function<void(WhatWasShownStaysShown&)> before, end;
  bool needs_hand = false;
};

class WhatWasShownStaysShown : public DemoWindow, public ::testing::WithParamInterface<Way> {
 public:
  void SetUp() override {
    parts.deck = true;
    parts.first_turn = false;
  }

  // The side's sitting opened, the case's options on, the right button's option Move Pieces.
  void open_for(const Case& c) {
    the_case = &c;
    ASSERT_NO_FATAL_FAILURE(reopen_as(c.side));
    // Blue's armour on the Red line, where its drive of the first turn ends.
    const int armour = piece_named("Blue 3. Arm");
    ASSERT_GE(armour, 0);
    piece(armour).location = cell(18, 12);
    replay_put_pair(4 + 5 * armour, cell(18, 12));
    rebuild_hex_piece_counts();
    mover = piece_named(c.mover);
    ASSERT_GE(mover, 0);
    start = piece(mover).location;
    if (c.open) {
      piece(mover).hidden = 0;
      replay_array[static_cast<std::size_t>(6 + 5 * mover)] = 0;
    }
    hidden_before = piece(mover).hidden;
    ASSERT_EQ(hidden_before == 0, c.open);
    revealed = c.revealed ? piece_named(c.revealed) : -1;
    if (c.revealed) {
      ASSERT_EQ(piece(revealed).hidden, 2);
    }
    auto_reveal_moving_range = c.by_range ? 1 : 0;
    auto_reveal_moving_los = c.by_range ? 0 : 1;
    game_changed = 0;
    window().pick_menu(1084);  // Game > Right Mouse Button Options > Move Pieces
  }

  // The mover picked by the right button, then each location of the path clicked.
  void start_move() {
    scroll_hex_into_view(start);
    right_click(start);
    ASSERT_EQ(click_mode, 2);
    for (int location : the_case->path) ASSERT_NO_FATAL_FAILURE(step(location));
    ASSERT_EQ(click_mode, 2);
    ASSERT_EQ(move_has_shown(), shows(*the_case));
  }
  void step(int location) {
    scroll_hex_into_view(location);
    ASSERT_NO_FATAL_FAILURE(left_click(location));
  }
  void click_at(int location) {
    scroll_hex_into_view(location);
    ASSERT_NO_FATAL_FAILURE(left_click(location));
    script.deliver_posted();
  }
  void right_click_at(int location) {
    scroll_hex_into_view(location);
    right_click(location);
  }
  void escape() {
    window().key(wfc::vk::escape, 0, "redraw_button");
    script.deliver_posted();
  }
  // The Undo button `times`, each refused while the path has shown something: in words that say what it
  // showed.
  void undo_steps(int times) {
    const char* why = the_case->revealed
                          ? "This movement path has revealed enemy pieces. None of the steps may be undone."
                          : "The enemy found a moving piece on this movement path. None of the steps may be "
                            "undone.";
    for (int i = 0; i < times; ++i) {
      if (shows(*the_case)) script.answer_box(wfc::id_ok, "Undo Command Error", why);
      window().click("undo_button");
    }
  }
  int other_side() const { return the_case->side == blue ? red : blue; }
  using DemoWindow::right_click;
  using DemoWindow::window;
  using DemoWindow::form;

  // Game > Log-In as Another Player (the visitor by the log-on's Visitor button).
  void switch_to(int player) { switch_player(script, player); }

  void clear_replay() {
    script.on_open("ID_advance_turn_form", [](Form& f) { f.click("ok"); });
    window().pick_menu(1030);
  }

  // Replay > Show All, stopping after each action: the moves' parts as shown.
  struct Shown {
    std::string title;
    std::vector<int> path, marked;
  };
  std::vector<Shown> watch_moves() {
    std::vector<Shown> shown;
    control_replay_form* player = nullptr;
    script.on_open("ID_set_replay_delay_form", [](Form& f) {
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
          Shown s{d.title, {}, {}};
          for (int i = 0; i < max_move_path && move_path[i] != end_location; ++i)
            s.path.push_back(move_path[i]);
          for (int i = 0; i < max_moving_pieces && moving_piece_list[i] != -1; ++i)
            s.marked.push_back(moving_piece_list[i]);
          shown.push_back(s);
        }
      }
      f.click("cb_1");
    });
    script.on_every_open("ID_combat_summary_form", [](Form& f) { f.click("cb_1"); });
    script.answer_box(wfc::id_no, "Further Actions");
    window().pick_menu(1028);
    script.on_every_open("ID_replay_paused_form", nullptr);
    script.on_every_open("ID_combat_summary_form", nullptr);
    EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
    return shown;
  }

  // The saved game opened as the gamemaster holds the pieces as they stood (`stood`), and every watcher's
  // replay ends there, showing a watcher who could not see the mover no step before the one where it was
  // found.
  void expect_record_holds(const std::vector<piece_state>& stood) {
    ASSERT_NO_FATAL_FAILURE(reopen_saved_as(gamemaster));
    EXPECT_TRUE(same_pieces(live_pieces(), stood));
    const Case& c = *the_case;
    if (c.found_at >= 0) {
      // The saved record keeps where the mover was found.
      int last = -1;
      for (int opener : replay_action_openers())
        if (replay_array[static_cast<std::size_t>(opener) + 1] == replay_kind_move) last = opener;
      const std::vector<move_found_entry> found = replay_move_found_at(last);
      ASSERT_EQ(found.size(), 1u);
      EXPECT_EQ(found[0].step, c.found_at);
      EXPECT_EQ(found[0].hidden_before, hidden_before);
    }
    const int place = stood[static_cast<std::size_t>(mover)].place;
    for (int watcher : {other_side(), visitor, gamemaster}) {
      SCOPED_TRACE(watcher == blue      ? "watched by Blue"
                   : watcher == red     ? "watched by Red"
                   : watcher == visitor ? "watched by the visitor"
                                        : "watched by the gamemaster");
      ASSERT_NO_FATAL_FAILURE(switch_to(watcher));
      EXPECT_TRUE(same_pieces(played_back(), stood));
      // Only a move found on its way has steps that a watcher may not be shown.
      if (c.found_at < 0) continue;
      const std::vector<Shown> shown = watch_moves();
      std::vector<const Shown*> of_mover;
      for (const Shown& s : shown)
        if (std::find(s.marked.begin(), s.marked.end(), mover) != s.marked.end()) of_mover.push_back(&s);
      if (place != start && (watcher == gamemaster || stood[static_cast<std::size_t>(mover)].hidden == 0)) {
        // The move is shown to everyone who sees the mover where it stands, and ends there.
        ASSERT_FALSE(of_mover.empty());
        ASSERT_FALSE(of_mover.back()->path.empty());
        EXPECT_EQ(of_mover.back()->path.back(), place);
      }
      if (watcher == gamemaster) continue;
      for (const Shown* s : of_mover)
        for (int k = 0; k < c.found_at; ++k)
          EXPECT_EQ(std::count(s->path.begin(), s->path.end(), c.path[static_cast<std::size_t>(k)]), 0)
              << "a step before the finding shown: path entry " << k;
      // Nor is the mover shown open where it hid before the move.
      const int records = replay_pair_at(0);
      ASSERT_LT(mover + 1, records);
      if (replay_pair_at(4 + 5 * mover) == start) {
        EXPECT_NE(replay_array[static_cast<std::size_t>(6 + 5 * mover)], 0) << "open where it hid";
      }
    }
  }

  Script script;
  const Case* the_case = nullptr;
  int mover = -1, start = -1, revealed = -1;
  int hidden_before = 0;
  // The pieces as a way that closes the window saved them.
  std::vector<piece_state> saved_state;
};

// Each case through the way: the move, its end, what the game holds then, and the record it saved.
TEST_P(WhatWasShownStaysShown, HoweverTheMoveEnds) {
  const Way& way = GetParam();
  for (const Case& c : cases) {
    if (way.needs_hand && c.side != blue) continue;  // only Blue holds a hand
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(open_for(c));
    if (way.before) {
      ASSERT_NO_FATAL_FAILURE(way.before(*this));
    }
    ASSERT_NO_FATAL_FAILURE(start_move());
    ASSERT_NO_FATAL_FAILURE(way.end(*this));
    script.deliver_posted();
    if (way.nothing == Nothing::goes_on && !shows(c) && saved_state.empty()) {
      EXPECT_EQ(click_mode, 2);
      escape();
    }
    if (saved_state.empty()) {
      EXPECT_NE(click_mode, 2) << "the move is still under way";
    }

    // The game as the way left it (as it was saved, when the way closed the window).
    const bool exited = !saved_state.empty();
    const std::vector<piece_state> stood = exited ? saved_state : live_pieces();
    saved_state.clear();
    // Where the move was kept: the end of its path (with the way's own later steps).
    const bool more_steps = std::string(way.name).find("new path") != std::string::npos;
    const int reached = more_steps ? later_steps.back() : c.path.back();
    const bool kept = shows(c) || way.nothing == Nothing::completed;
    ASSERT_LT(static_cast<std::size_t>(mover), stood.size());
    EXPECT_EQ(stood[static_cast<std::size_t>(mover)].place, kept ? reached : start);
    EXPECT_EQ(stood[static_cast<std::size_t>(mover)].hidden, c.found_at >= 0 ? 0 : hidden_before);
    if (revealed >= 0) {
      EXPECT_EQ(stood[static_cast<std::size_t>(revealed)].hidden, 0);
    }
    if (!exited) {
      window().pick_menu(1005);  // File > Save
      EXPECT_EQ(game_changed, 0);
    }
    ASSERT_NO_FATAL_FAILURE(expect_record_holds(stood));
    EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  }
}

using T = WhatWasShownStaysShown;
const Way ways[] = {
    {"OK", Nothing::completed, {}, [](T& t) { t.window().click("ok_button"); }},
    {"the right button on the path's end",
     Nothing::completed,
     {},
     [](T& t) { t.right_click_at(t.the_case->path.back()); }},
    {"Escape", Nothing::taken_back, {}, [](T& t) { t.escape(); }},
    // The auto-save's copy would hold what the path showed without the move that showed it: it waits.
    {"the auto-save timer, then OK",
     Nothing::completed,
     {},
     [](T& t) {
       const std::string copy = autosave_path_for(game_file_path.path());
       std::filesystem::remove(copy);
       autosave_timer_tick(*t.form);
       EXPECT_EQ(std::filesystem::exists(copy), !shows(*t.the_case));
       std::filesystem::remove(copy);
       t.window().click("ok_button");
     }},
    {"Undo over every step, then Escape",
     Nothing::taken_back,
     {},
     [](T& t) {
       t.undo_steps(static_cast<int>(t.the_case->path.size()) + 1);
       t.escape();
     }},
    {"Undo over every step, then a new path and OK",
     Nothing::completed,
     {},
     [](T& t) {
       t.undo_steps(static_cast<int>(t.the_case->path.size()));
       for (int location : later_steps) t.step(location);
       t.window().click("ok_button");
     }},
    {"OK, then Undo",
     Nothing::taken_back,
     {},
     [](T& t) {
       t.window().click("ok_button");
       if (shows(*t.the_case))
         t.script.answer_box(wfc::id_ok, "Last Action Revealed Hidden Pieces",
                             "Moves that reveal hidden pieces can not be undone.");
       else
         t.script.answer_box(wfc::id_no, "Last Action Information");
       t.window().click("undo_button");
     }},
    {"a card played from the hand's window", Nothing::taken_back,
     [](T& t) {
       t.script.on_open("ID_hands_form", [](Form& f) { f.double_click("handlist", 0); });
       t.window().pick_menu(1132);  // Cards > Hand
       ASSERT_NE(hand_forms[0], nullptr);
       Form(*hand_forms[0]).check("faceup", true);
     },
     [](T& t) {
       Form(*hand_forms[0]).click("play_card_to_board");
       t.script.deliver_posted();
       t.click_at(card_place);
     },
     true},
    {"the top card played from the deck's window", Nothing::taken_back,
     [](T& t) {
       t.script.on_open("ID_card_deck_form", [](Form& f) { f.double_click("decklist", 0); });
       t.window().pick_menu(1131);  // Cards > Decks
       ASSERT_NE(deck_forms[0], nullptr);
       Form(*deck_forms[0]).check("faceup", true);
     },
     [](T& t) {
       Form(*deck_forms[0]).click("play_top_card");
       t.script.deliver_posted();
       t.click_at(card_place);
     }},
    {"Advanced > Check Line Of Sight, then Escape",
     Nothing::taken_back,
     {},
     [](T& t) {
       t.script.on_open("ID_get_los_check_values_form", [](Form& f) {
         f.click("single_check");
         f.click("ok");
       });
       t.window().pick_menu(1127);
       EXPECT_EQ(click_mode, 7);
       t.escape();
     }},
    {"New > Pieces, then Escape",
     Nothing::taken_back,
     {},
     [](T& t) {
       t.script.on_open("ID_get_units_to_place_form", [&t](Form& f) {
         f.select("lb_1", t.the_case->side == blue ? 0 : 3);
         f.type("qty_to_place_box", "1");
         f.click("add_to_list_button");
         f.click("ok_button");
       });
       t.window().pick_menu(1024);
       EXPECT_EQ(click_mode, 4);
       t.escape();
     }},
    {"Edit > Pools, Place Now, then Escape",
     Nothing::taken_back,
     {},
     [](T& t) {
       const char* pool =
           t.the_case->side == blue ? "Blue Reinforcements  (2 pieces)" : "Red Reinforcements  (3 pieces)";
       t.script.on_open("ID_edit_pool_form", [pool](Form& f) {
         f.select_text("pool_list", pool).click("select_all_button").click("ok_button");
       });
       t.window().pick_menu(1018);
       EXPECT_EQ(click_mode, 6);
       t.escape();
     }},
    {"Move All Pieces from a zoom pick, then Escape",
     Nothing::taken_back,
     {},
     [](T& t) {
       t.window().click("zoom_in_button");
       ASSERT_EQ(click_mode, 1);
       // Another piece of the side, standing alone.
       const int other = piece_named(t.the_case->side == blue ? "Blue 1. Inf" : "Red 5. Inf");
       ASSERT_GE(other, 0);
       t.right_click_at(piece(other).location);
       ASSERT_EQ(click_mode, 2);
       EXPECT_EQ(moving_piece_list[0], other);
       t.escape();
     }},
    {"Game > Log-In as Another Player", Nothing::taken_back, {}, [](T& t) { t.switch_to(t.other_side()); }},
    {"Replay > Clear Replay", Nothing::goes_on, {}, [](T& t) { t.clear_replay(); }},
    {"the window's close box, then Cancel",
     Nothing::goes_on,
     {},
     [](T& t) {
       t.script.answer_box(wfc::id_no, "Current Game Not Saved!");
       t.script.answer_box(wfc::id_cancel, "Confirmation", "Really want to exit?");
       t.window().close();
     }},
    {"File > Save, then Exit",
     Nothing::goes_on,
     {},
     [](T& t) {
       t.window().pick_menu(1005);
       EXPECT_EQ(game_changed, 0);
       t.saved_state = live_pieces();
       shell::testing::StartRecorder starts;
       starts.answer({true, -1});
       t.script.answer_box(wfc::id_ok, "Confirmation", "Really want to exit?");
       t.window().pick_menu(1008);
       EXPECT_EQ(unit_info, nullptr);
     }},
};

void PrintTo(const Way& way, std::ostream* os) {
  *os << way.name;
}

std::string way_name(const ::testing::TestParamInfo<Way>& info) {
  std::string s;
  for (char ch : std::string(info.param.name))
    if (std::isalnum(static_cast<unsigned char>(ch))) s += ch;
  return s;
}

INSTANTIATE_TEST_SUITE_P(Ways, WhatWasShownStaysShown, ::testing::ValuesIn(ways), way_name);

}  // namespace what_was_shown_case
}  // namespace kvrgame::test
