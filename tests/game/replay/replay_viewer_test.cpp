// The replay viewer on the small replay game: its settings window, the playback of piece and card actions
// as the owner and as a watcher who may not see the pieces, damaged streams, and undo of each kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/data/files/game_file.h"
#include "game/data/model/board.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/symbol_tables.h"
#include "game/pieces/rules/unit_table.h"
#include "game/players/rules/visibility.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/control_replay_form.h"
#include "game/replay/playback_cards.h"
#include "game/replay/playback_pieces.h"
#include "game/replay/record/replay_card_actions.h"
#include "game/replay/replay_settings.h"
#include "game/replay/set_replay_delay_form.h"
#include "game/replay/undo_last_action.h"
#include "game/view/view_state.h"
#include "platform/wfc/controls.h"
#include "tests/game/replay/replay_forms_fixture.h"
#include "tests/support/game_state.h"
#include "tests/support/older_reader_walk.h"
#include "tests/support/played_back.h"

namespace kvrgame::test {
namespace {

using ReplayViewer = ReplayForms;
using Lines = std::vector<std::string>;

int slider_position(wfc::testing::Form& f, const char* name) {
  return static_cast<wfc::TrackBar*>(f.control(name))->position();
}

// The real game's state that watching and refused undos must leave as it was.
struct game_state : kvr_test::real_game_state {
  std::vector<int> stream;
  static game_state now() {
    game_state s{kvr_test::real_game_state::now(), {}};
    for (int i = 0; i <= replay_stream_length(); ++i)
      s.stream.push_back(replay_array[static_cast<std::size_t>(i)]);
    return s;
  }
  bool operator==(const game_state&) const = default;
};

// Settings open with the option the pause asks for.
// The whole replay from its header to its end passed over without display, as the viewer passes over what
// lies before the first action it shows.
void fast_forward_all(replay_player& w, int header) {
  w.show = false;
  replay_position = header;
  replay_start_point = replay_stream_length();
  replay_action_count = 0;
  replay_fast_forward = 1;
  fast_forward_replay(w);
  replay_fast_forward = 0;
}

TEST_F(ReplayViewer, TheSettingsOpenOnThePauseGiven) {
  replay_record_comment(comment_text_kind, "one");
  struct row {
    int delay;
    const char* selected;
    int slider;
  };
  for (const row& r : {row{0, "no_delay_button", 10}, row{7, "set_button", 7}, row{20, "stop_button", 10}}) {
    SCOPED_TRACE(r.delay);
    replay_delay = static_cast<std::uint8_t>(r.delay);
    replay_start_point = replay_header_end();
    script.on_open("ID_set_replay_delay_form", [&](wfc::testing::Form& f) {
      EXPECT_EQ(f.caption(), "Replay Settings ");
      for (const char* b : {"no_delay_button", "set_button", "stop_button"})
        EXPECT_EQ(f.checked(b), std::string(b) == r.selected) << b;
      EXPECT_EQ(slider_position(f, "slider"), r.slider);
      EXPECT_TRUE(f.checked("blink"));
      f.click("ok_button");
    });
    run_set_replay_delay_form(nullptr);
    EXPECT_EQ(replay_delay, r.delay);
    EXPECT_EQ(replay_start_point, replay_header_end());
  }
  EXPECT_TRUE(script.all_answers_used());
}

// The start-point slider counts actions: dragged to a number, or moved one action by each arrow key, it
// starts the show at that action, as "Current Start=" says; Cancel and the end show nothing.
TEST_F(ReplayViewer, TheStartPointSliderCountsWholeActions) {
  struct row {
    int actions;
    int dragged_to;
    int right_arrows;  // then pressed on the slider
    int left_arrows;
    bool cancel;
    const char* text_end;
    int start_action;  // -1: the stream's end
  };
  const row rows[] = {{40, 20, 0, 0, false, "20.", 20},  {40, 40, 0, 0, false, "40.", -1},
                      {40, 0, 0, 0, false, "0.", 0},     {3, 1, 0, 0, false, "1.", 1},
                      {3, 0, 0, 0, true, "0.", -1},      {40, 0, 3, 0, false, "3.", 3},
                      {40, 20, 1, 0, false, "21.", 21},  {40, 20, 0, 1, false, "19.", 19},
                      {250, 0, 7, 0, false, "7.", 7},    {3, 2, 5, 0, false, "3.", -1},
                      {3, 0, 0, 2, false, "0.", 0}};
  for (const row& r : rows) {
    SCOPED_TRACE(std::to_string(r.actions) + " at " + std::to_string(r.dragged_to) + ", " +
                 std::to_string(r.right_arrows) + " right, " + std::to_string(r.left_arrows) + " left");
    replay_cut_at(header);
    for (int i = 0; i < r.actions; ++i) replay_record_comment(comment_text_kind, "c");
    const std::vector<int> openers = replay_action_openers();
    replay_start_point = header;
    std::string text;
    script.on_open("ID_set_replay_delay_form", [&](wfc::testing::Form& f) {
      if (r.dragged_to) f.slide("portion_slide", r.dragged_to);
      for (int i = 0; i < r.right_arrows; ++i) f.key(wfc::vk::right, 0, "portion_slide");
      for (int i = 0; i < r.left_arrows; ++i) f.key(wfc::vk::left, 0, "portion_slide");
      text = f.text("label_12");
      f.click(r.cancel ? "cancel_button" : "ok_button");
    });
    run_set_replay_delay_form(nullptr);
    EXPECT_NE(text.find(std::to_string(r.actions) + "  Actions (Not all may be viewable)"),
              std::string::npos);
    EXPECT_EQ(text.substr(text.size() - std::strlen(r.text_end)), r.text_end);
    EXPECT_EQ(replay_start_point, r.start_action < 0 ? replay_stream_length()
                                                     : openers[static_cast<std::size_t>(r.start_action)]);
  }
}

// Texts of the piece actions for the pieces' owner, then for a watcher who may not see the hidden piece.
TEST_F(ReplayViewer, PieceActionsAreDescribedAsFarAsTheWatcherSees) {
  std::memcpy(piece_value_names[0], "Strength", 8);
  // Armour is Red's, who hides his pieces, when the actions are recorded.
  class_array[static_cast<std::size_t>(armour)].owner = static_cast<std::uint8_t>(red);
  player_array[static_cast<std::size_t>(red)].flags |= 1;
  const int path[] = {12, 13, 14, 63000};
  const int movers[] = {a, -1};
  replay_record_move(0, movers, path);
  const int move = last_kind_at();
  const int hidden_movers[] = {b, -1};
  replay_record_move(0, hidden_movers, path);
  const int hidden_move = last_kind_at();
  replay_record_unit_placed(pooled, armour, 2, pool, 20);
  const int placed = last_kind_at();
  replay_record_unit_removed(c, 47, 1, pool);
  const int removed = last_kind_at();
  replay_record_class_change(a, infantry, armour);
  const int flip = last_kind_at();
  replay_record_class_change(b, armour, armour);
  const int hidden_flip = last_kind_at();
  const std::uint8_t v300[4] = {0, 0, 1, 44}, v1000[4] = {0, 0, 3, 232};
  replay_record_value_change('U', 0, v300, 1, v1000, 1, a);
  const int value = last_kind_at();
  replay_record_value_change('U', 0, v300, 1, v1000, 1, b);
  const int hidden_value = last_kind_at();
  unit_sym_count = 50;
  ASSERT_EQ(unit_visibility(a), 3);
  ASSERT_EQ(unit_visibility(b), 0);

  replay_player w;
  EXPECT_EQ(play_move_action(w, move), hidden_move - 1);
  play_move_action(w, hidden_move);
  play_piece_placed_or_removed(w, placed, false);
  const std::int32_t pool_count = pool_array[static_cast<std::size_t>(pool)].count;
  play_piece_placed_or_removed(w, removed, true);
  EXPECT_EQ(unit_info[static_cast<std::size_t>(c)].location, pool);
  EXPECT_TRUE(unit_info[static_cast<std::size_t>(c)].flags & unit_in_pool);
  EXPECT_EQ(pool_array[static_cast<std::size_t>(pool)].count, pool_count + 1);
  play_class_change(w, flip);
  EXPECT_EQ(unit_info[static_cast<std::size_t>(a)].class_index, armour);
  play_class_change(w, hidden_flip);
  play_value_change(w, value);
  EXPECT_EQ(play_value_change(w, hidden_value), replay_stream_length());

  struct expected {
    const char* title;
    Lines lines;
  };
  const expected shown[] = {
      {"Movement Replay", {"1 piece moving from  [12]  to  [14]", "( 3 moves )"}},
      {"Hidden Pieces Moving", {"Movement path not shown."}},
      {" Piece Added To Board ", {" Armour  Added to  [20]", "From Pool (Random Pick):  Reserves"}},
      {" Piece Removed From Board ", {"3rd Bn Infantry  Removed from  [47]", "To pool:  Reserves"}},
      {" Piece Flipped or Class Changed ", {"1st Bn   At  [12]", "Changed from:  Infantry  To:  Armour"}},
      {" Piece Flipped or Class Changed ", {"Hidden/Unknown Piece"}},
      {"1st Bn Armour", {"Strength Value Changed:", "FROM:  300  (Numeric)", "TO:  1000  (Numeric)"}},
      {"Hidden/Unknown Piece", {"Strength Value Changed:", "FROM:  Hidden", "TO:  Hidden"}},
  };
  ASSERT_EQ(w.descriptions.size(), std::size(shown));
  for (std::size_t i = 0; i < std::size(shown); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(w.descriptions[i].title, shown[i].title);
    EXPECT_EQ(w.descriptions[i].lines, shown[i].lines);
  }
  EXPECT_EQ(w.pauses, 8);
}

// A piece in a pool whose keeper keeps his pool pieces from the others is out of their sight, however open
// its own state: a change of its values or of its hidden state is told to them as one of a piece they do
// not see, neither its name nor its class nor its values, as the pool's lists show them nothing of it. Its
// keeper is told it whole.
TEST_F(ReplayViewer, AChangeToAPieceInAPoolHiddenFromTheWatcherNamesNothingOfIt) {
  std::memcpy(piece_value_names[0], "Strength", 8);
  name_piece(pooled, "4th Tank");
  const std::uint8_t v300[4] = {0, 0, 1, 44}, v1000[4] = {0, 0, 3, 232};
  replay_record_value_change('U', 0, v300, 1, v1000, 1, pooled);
  const int value = last_kind_at();
  replay_record_hidden_change(red, pooled, 1, 0);
  const int hidden = last_kind_at();
  class_array[static_cast<std::size_t>(armour)].owner = static_cast<std::uint8_t>(red);
  player_array[static_cast<std::size_t>(red)].flags |= player_uses_hidden | player_pool_always_hidden;
  ASSERT_TRUE(unit_info[static_cast<std::size_t>(pooled)].flags & unit_in_pool);

  struct Row {
    int watcher;
    Lines value_lines, hidden_lines;
    std::string value_title;
  };
  const Row rows[] = {
      {blue,
       {"Strength Value Changed:", "FROM:  Hidden", "TO:  Hidden"},
       {"Player: Red changed a piece out of sight", "From: INFO Hidden  To:  NOT Hidden."},
       "Hidden/Unknown Piece"},
      {red,
       {"Strength Value Changed:", "FROM:  300  (Numeric)", "TO:  1000  (Numeric)"},
       {"Player: Red changed 4th Tank Armour", "From: INFO Hidden  To:  NOT Hidden."},
       "4th Tank Armour"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.watcher);
    logged_on_player = r.watcher;
    unit_info[static_cast<std::size_t>(pooled)].hidden = 1;
    replay_player w;
    play_value_change(w, value);
    play_hidden_change(w, hidden);
    ASSERT_EQ(w.descriptions.size(), 2u);
    EXPECT_EQ(w.descriptions[0].title, r.value_title);
    EXPECT_EQ(w.descriptions[0].lines, r.value_lines);
    EXPECT_EQ(w.descriptions[1].lines, r.hidden_lines);
  }
}

// A group placement plays its placements in the same step, and names the classes placed.
TEST_F(ReplayViewer, AGroupPlacementTakesItsPlacementsInOneStep) {
  std::vector<int> made;
  for (int i = 0; i < 3; ++i) made.push_back(place_piece(infantry, 30));
  replay_record_multi_placed(30, made[0], {{3, infantry}});
  for (int p : made) replay_record_unit_placed(p, infantry, 0, 0, 30);
  replay_record_comment(comment_text_kind, "after");
  const int group = replay_action_openers()[0] + 1;
  const int comment = last_kind_at();
  replay_player w;
  EXPECT_EQ(play_multi_placed(w, group), comment - 1);
  ASSERT_EQ(w.descriptions.size(), 1u);
  EXPECT_EQ(w.descriptions[0].title, "Player:  Blue Adds Multiple Units");
  EXPECT_EQ(w.descriptions[0].lines, (Lines{"3 Total Pieces Placed In Hex.", "3 x Infantry"}));
}

// Cards played, taken and flipped: the texts and where the cards end.
TEST_F(ReplayViewer, CardActionsMoveTheCardsAndDescribeThem) {
  const int deck = make_pool("Events", 2);
  pool_array[static_cast<std::size_t>(deck)].type = pool_type_deck;
  const int hand = make_pool("Blue Hand", 0);
  pool_array[static_cast<std::size_t>(hand)].type = pool_type_hand;
  const int card = piece_in_pool(armour, deck);
  const int other = piece_in_pool(armour, deck);
  unit_info[static_cast<std::size_t>(card)].value_types[0] = card_value_type;
  replay_record_deck_card_played(deck, card, 33, 0);
  const int played = last_kind_at();
  replay_record_card_taken_from_deck(hand, other, 3, 1, deck);
  const int taken = last_kind_at();
  replay_record_card_given_to_hand(hand, other, 0, 0, hand);
  const int given = last_kind_at();
  unit_info[static_cast<std::size_t>(card)].location = 33;
  replay_record_card_flipped(card, 1, 0);
  const int flipped = last_kind_at();
  replay_record_deck_added(deck, 52, 9);
  const int added = last_kind_at();

  replay_player w;
  EXPECT_EQ(play_deck_action(w, played), taken - 1);
  EXPECT_EQ(unit_info[static_cast<std::size_t>(card)].hidden, 1);
  EXPECT_EQ(unit_info[static_cast<std::size_t>(card)].location, 33);
  EXPECT_EQ(pool_array[static_cast<std::size_t>(deck)].count, 1);
  EXPECT_EQ(hex_piece_count[33], 1);
  play_hand_action(w, taken);
  EXPECT_EQ(unit_info[static_cast<std::size_t>(other)].location, hand);
  EXPECT_EQ(pool_array[static_cast<std::size_t>(hand)].count, 1);
  EXPECT_EQ(pool_array[static_cast<std::size_t>(deck)].count, 0);
  play_hand_action(w, given);
  play_board_card_action(w, flipped);
  EXPECT_EQ(unit_info[static_cast<std::size_t>(card)].hidden, 0);
  EXPECT_EQ(play_deck_action(w, added), replay_stream_length());
  ASSERT_EQ(w.descriptions.size(), 5u);
  EXPECT_EQ(w.descriptions[0].title, "Card Played From Deck");
  EXPECT_EQ(w.descriptions[0].lines,
            (Lines{"Blue plays from deck: Events", "Card Played to:  33", "Card was placed face-down."}));
  EXPECT_EQ(w.descriptions[1].lines,
            (Lines{"Blue takes card from deck: Events", "To hand:  Blue Hand", "Taken Randomly (Unknown)"}));
  EXPECT_EQ(w.descriptions[2].lines.back(), "Taken from Top. (Known)");
  EXPECT_EQ(w.descriptions[3].title, "Card Flipped On Board");
  EXPECT_EQ(w.descriptions[3].lines,
            (Lines{"Blue flips card. ", "Card was at:  33", "Card was face-down on the board."}));
  EXPECT_EQ(w.descriptions[4].lines[1], "52 cards added.");
}

// Fast-forwarding to a point leaves the pieces, classes and counts that watching every move up to it
// leaves: seeded histories of moves of one to three pieces (hidden, pooled, a card, a piece the table must
// grow for) between comments, one ending in a move that names a piece no table holds.
TEST_F(ReplayViewer, FastForwardLeavesWhatWatchingTheMovesLeaves) {
  const int events = make_class("Events", 11);
  class_array[static_cast<std::size_t>(events)].value_types[0] = card_value_type;
  const int card = place_piece(events, 40);
  const int grown = unit_count + 2;
  struct table_state {
    std::vector<std::uint8_t> pieces, classes;
    std::vector<std::int32_t> counts;
    bool operator==(const table_state&) const = default;
  };
  auto now = [] {
    auto bytes = [](const auto& table) {
      const auto* b = reinterpret_cast<const std::uint8_t*>(std::as_const(table).get());
      return std::vector<std::uint8_t>(b, b + table.size() * sizeof(table.get()[0]));
    };
    return table_state{bytes(unit_info), bytes(class_array), hex_piece_count};
  };
  for (const bool damaged_end : {false, true}) {
    SCOPED_TRACE(damaged_end ? "damaged last move" : "whole");
    replay_cut_at(header);
    unsigned seed = damaged_end ? 11 : 5;
    auto next = [&seed](int n) {
      seed = seed * 1103515245u + 12345u;
      return static_cast<int>((seed >> 16) % static_cast<unsigned>(n));
    };
    const int movable[] = {a, b, c, pooled, card};
    for (int i = 0; i < 40; ++i) {
      if (next(4) == 0) replay_record_comment(comment_text_kind, "between");
      std::vector<int> movers;
      for (int j = 0, n = 1 + next(3); j < n; ++j) movers.push_back(movable[next(5)]);
      if (i == 7) movers.push_back(grown);
      movers.push_back(-1);
      std::vector<int> path;
      for (int j = 0, n = 1 + next(4); j < n; ++j) path.push_back(next(hex_count));
      path.push_back(63000);
      replay_record_move(0, movers.data(), path.data());
    }
    if (damaged_end) {
      const std::int32_t at = replay_append(7 + 6 * 2 + 2, replay_kind_move);
      ASSERT_GE(at, 0);
      replay_put_pair(at + 1, 2);
      replay_put_pair(at + 3, 1);
      replay_put_pair(at + 5, 12);
      replay_put_pair(at + 7, a);
      replay_put_pair(at + 9, infantry);
      replay_put_pair(at + 13, max_units);
      replay_put_pair(at + 19, 20);
    }
    const std::vector<std::int32_t> counts_before = hex_piece_count;
    table_state watched, forwarded;
    int moves = 0;
    {
      replay_player w;
      for (int opener : replay_action_openers()) {
        if (replay_array[static_cast<std::size_t>(opener) + 1] != replay_kind_move) continue;
        ++moves;
        play_move_action(w, opener + 1);
        if (w.damaged) break;
      }
      EXPECT_EQ(w.damaged, damaged_end);
      watched = now();
    }
    hex_piece_count = counts_before;
    {
      replay_player w;
      fast_forward_all(w, header);
      EXPECT_EQ(w.damaged, damaged_end);
      EXPECT_EQ(replay_action_count, static_cast<int>(replay_action_openers().size()));
      EXPECT_EQ(moving_piece_list[0], -1);
      forwarded = now();
    }
    hex_piece_count = counts_before;
    replay_cleanup_pending = 0;
    EXPECT_EQ(moves, damaged_end ? 41 : 40);
    EXPECT_TRUE(watched == forwarded);
  }
}

// Damaged streams end the replay with a message and leave the game as it was; undo refuses them.
TEST_F(ReplayViewer, DamagedStreamsAreWatchedAndRefusedWithoutHarm) {
  replay_record_comment(comment_text_kind, "fine");
  const std::vector<int> good = ReplayFixture::bytes_from(0);
  struct row {
    const char* name;
    std::vector<int> tail;  // bytes put behind the good action
  };
  // Indices no table holds, a cut placement, a group whose placements are missing, and seeded noise.
  std::vector<int> noise;
  unsigned seed = 7;
  for (int i = 0; i < 300; ++i) {
    seed = seed * 1103515245u + 12345u;
    noise.push_back(static_cast<int>((seed >> 16) % 256));
  }
  const row rows[] = {
      {"piece past the tables", {253, 0, 0, 0, 1, 0, 1, 0, 12, 130, 0, 0, 0, 0, 0, 0, 13}},
      {"class past the tables", {253, 4, 0, 0, 1, 125, 0, 0, 0, 0, 0, 0, 0, 0, 12, 'x', 0, 'y', 0, 'z', 0}},
      {"value number past the values", {253, 5, 0, 'U', 9, 0, 0, 0, 1, 1, 0, 0, 0, 2, 1, 0, 0}},
      {"cut placement", {253, 3, 0, 0, 1, 0, 0}},
      {"group without its placements", {253, 24, 0, 3, 0, 30, 0, 0, 1, 0, 0, 0, 3, 0, 1}},
      {"seeded noise", noise},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    std::vector<std::uint8_t> bytes(good.begin(), good.end() - 1);
    for (int v : r.tail) bytes.push_back(static_cast<std::uint8_t>(v));
    ASSERT_TRUE(replay_set_bytes(bytes.data(), static_cast<int>(bytes.size())));
    const game_state before = game_state::now();
    wfc::testing::Script s;
    s.answer_unqueued([](const wfc::BoxRecord&) { return wfc::id_ok; });
    s.on_every_open("ID_set_replay_delay_form", [](wfc::testing::Form& f) {
      f.click("no_delay_button");
      f.click("ok_button");
    });
    s.on_every_open("ID_comment_text_form", [](wfc::testing::Form& f) { f.click("cb_1"); });
    s.on_every_open("ID_replay_paused_form", [](wfc::testing::Form& f) { f.click("cb_1"); });
    s.on_every_open("ID_control_replay_form", [&s](wfc::testing::Form& f) {
      for (int i = 0; i < 1000 && f.is_open(); ++i) s.advance(100);
    });
    EXPECT_EQ(view_replay(), 1);
    EXPECT_TRUE(game_state::now() == before);
    bool told = false;
    for (const wfc::BoxRecord& b : s.boxes()) told = told || b.caption == "Replay Damaged";
    // Noise may happen to walk as whole actions of kinds the player passes over; then nothing is damaged.
    if (std::string(r.name) != "seeded noise") {
      EXPECT_TRUE(told);
    }
    EXPECT_FALSE(undo_last_action());
    EXPECT_TRUE(game_state::now() == before);
  }
}

// A group placement followed by a single one: undo takes the single one, then the whole group.
TEST_F(ReplayViewer, UndoTakesASinglePlacementThenTheWholeGroup) {
  std::vector<int> made;
  for (int i = 0; i < 3; ++i) made.push_back(place_piece(infantry, 30));
  replay_record_multi_placed(30, made[0], {{3, infantry}});
  for (int p : made) replay_record_unit_placed(p, infantry, 0, 0, 30);
  const int single = place_piece(armour, 31);
  replay_record_unit_placed(single, armour, 0, 0, 31);
  const std::vector<int> kinds_before = kinds();
  ASSERT_EQ(kinds_before, (std::vector<int>{24, 3, 3, 3, 3}));
  script.answer_box(
      wfc::id_no, "Last Action Information",
      "The last action was an Add Piece command.\n\rDo you want to view this action before undoing "
      "it?\n\r\n\r(Select Yes to view the action first;  No to Undo now;  \n\ror Cancel to abort Undo)");
  EXPECT_TRUE(undo_last_action());
  EXPECT_EQ(unit_info[static_cast<std::size_t>(single)].location, unit_free_location);
  EXPECT_EQ(hex_piece_count[31], 0);
  EXPECT_EQ(kinds(), (std::vector<int>{24, 3, 3, 3}));
  script.answer_box(wfc::id_no, "Last Action Information");
  EXPECT_TRUE(undo_last_action());
  EXPECT_NE(script.boxes().back().text.find("an Add Multiple Pieces (all will be deleted) command"),
            std::string::npos);
  for (int p : made) EXPECT_EQ(unit_info[static_cast<std::size_t>(p)].location, unit_free_location);
  EXPECT_EQ(hex_piece_count[30], 0);
  EXPECT_TRUE(kinds().empty());
  EXPECT_EQ(game_changed, 1);
}

// A re-stack over pieces of other locations between its places is one action of the show: played from the
// replay's start, the show counts it once and ends where the game is. One Undo takes the whole of it back.
// A game saved before holds a re-stack as one action a piece: Undo takes back the run of them at the
// location, and stops at a re-stack made since.
TEST_F(ReplayViewer, ARestackPlaysAsOneActionAndOneUndoTakesItBackWhole) {
  const int d = place_piece(infantry, 12), e = place_piece(armour, 12);
  ASSERT_TRUE(replay_start_new());
  header = replay_stream_length();
  const std::vector<piece_state> before = live_pieces();
  replay_record_comment(comment_text_kind, "first");
  restack_units({a, b, d, e}, {e, a, d, b}, true);
  const std::vector<piece_state> restacked = live_pieces();
  ASSERT_NE(restacked, before);
  EXPECT_EQ(replay_actions_from(header), 2);
  EXPECT_EQ(played_back(), restacked);
  EXPECT_EQ(replay_action_count, 2);

  const std::string question = "The last action was a sort order change.  Click OK to undo it.";
  script.answer_box(wfc::id_ok, "Last Action Information", question);
  EXPECT_TRUE(undo_last_action());
  EXPECT_EQ(live_pieces(), before);
  EXPECT_EQ(kinds(), (std::vector<int>{7}));

  // A re-stack, then two more pieces put on top there as a game saved before records them.
  restack_units({a, b, d, e}, {e, a, d, b}, true);
  move_unit_in_array(e, a, true);
  move_unit_in_array(e, a, true);
  ASSERT_EQ(kinds(), (std::vector<int>{7, 18, 18, 18}));
  EXPECT_EQ(played_back(), live_pieces());
  EXPECT_EQ(replay_action_count, 4);
  script.answer_box(wfc::id_ok, "Last Action Information", question);
  EXPECT_TRUE(undo_last_action());
  EXPECT_EQ(live_pieces(), restacked);
  EXPECT_EQ(kinds(), (std::vector<int>{7, 18}));
  script.answer_box(wfc::id_ok, "Last Action Information", question);
  EXPECT_TRUE(undo_last_action());
  EXPECT_EQ(live_pieces(), before);
  EXPECT_EQ(kinds(), (std::vector<int>{7}));
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
}

// A piece made into a pool unrecorded lies in no replay's table until an action names it that playback lays
// down (a move, a combat, a placement on the board, a class or hidden-state change); its removal makes it
// exist in none. Named, it first joins the records every replay holds, ahead of a piece made unrecorded
// before it. The end of the table that re-stacks to the table's end go to is the end playback reaches.
TEST_F(ReplayViewer, TheReplaysTableEndsWherePlaybackMakesPiecesExist) {
  struct Row {
    const char* what;
    std::function<void(int)> names;
    bool made_to_exist;
  };
  const std::vector<Row> rows = {
      {"nothing names it", [](int) {}, false},
      {"a move",
       [](int m) {
         const int pieces[] = {m, -1};
         const int path[] = {20, unit_end_location};
         replay_record_move(0, pieces, path);
       },
       true},
      {"a combat",
       [this](int m) {
         const int attackers[] = {m, -1};
         const int defenders[] = {a, -1};
         replay_record_combat(attackers, defenders);
       },
       true},
      {"a placement on the board", [this](int m) { replay_record_unit_placed(m, armour, 1, pool, 20); }, true},
      {"a class change", [this](int m) { replay_record_class_change(m, armour, infantry); }, true},
      {"a hidden-state change", [](int m) { replay_record_hidden_change(1, m, 0, 2); }, true},
      {"its removal out of the game", [this](int m) { replay_record_unit_removed(m, pool, 0, pool); }, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    ASSERT_TRUE(replay_start_new());
    const int held = unit_count;
    piece_in_pool(armour, pool);
    const int named = piece_in_pool(armour, pool);
    unit_info[static_cast<std::size_t>(named)].name[0] = 'N';
    pool_array[static_cast<std::size_t>(pool)].count += 2;
    r.names(named);
    const bool joined = r.made_to_exist || std::string(r.what) == "its removal out of the game";
    EXPECT_EQ(unit_info[static_cast<std::size_t>(joined ? held : named)].name[0], 'N');
    int played = -1;
    played_back(&played);
    EXPECT_EQ(replay_table_end(), r.made_to_exist ? held + 1 : held);
    EXPECT_EQ(replay_table_end(), played);
  }
}

// A piece taken from a force pool goes back into it; into a pool that is no force pool any more, never.
TEST_F(ReplayViewer, UndoPutsAPieceBackOnlyIntoAForcePool) {
  unit_info_struct& u = unit_info[static_cast<std::size_t>(pooled)];
  u.flags &= static_cast<std::uint8_t>(~unit_in_pool);
  u.location = 20;
  ++hex_piece_count[20];
  pool_array[static_cast<std::size_t>(pool)].count = 0;
  replay_record_unit_placed(pooled, armour, 1, pool, 20);
  pool_array[static_cast<std::size_t>(pool)].type = pool_type_hand;
  script.answer_box(wfc::id_ok, "Last Action Information");
  const game_state before = game_state::now();
  EXPECT_FALSE(undo_last_action());
  EXPECT_TRUE(game_state::now() == before);
  pool_array[static_cast<std::size_t>(pool)].type = pool_type_force_pool;
  script.answer_box(wfc::id_no, "Last Action Information");
  EXPECT_TRUE(undo_last_action());
  EXPECT_EQ(u.location, pool);
  EXPECT_TRUE(u.flags & unit_in_pool);
  EXPECT_EQ(pool_array[static_cast<std::size_t>(pool)].count, 1);
  EXPECT_EQ(hex_piece_count[20], 0);
}

// Undoing a move or a combat leaves each flag that an earlier action still gives.
TEST_F(ReplayViewer, UndoRecomputesTheMovedAndCombatFlags) {
  const int path1[] = {12, 13, 63000};
  const int first[] = {a, -1};
  replay_record_move(0, first, path1);
  unit_info[static_cast<std::size_t>(a)].location = 13;
  unit_info[static_cast<std::size_t>(c)].location = 13;
  hex_piece_count[12] -= 1;
  hex_piece_count[47] -= 1;
  hex_piece_count[13] += 2;
  const int path2[] = {13, 14, 63000};
  const int both[] = {a, c, -1};
  replay_record_move(0, both, path2);
  for (int p : {a, c}) {
    unit_info[static_cast<std::size_t>(p)].location = 14;
    unit_info[static_cast<std::size_t>(p)].flags |= unit_moved;
  }
  hex_piece_count[13] -= 2;
  hex_piece_count[14] += 2;
  script.answer_box(wfc::id_no, "Last Action Information");
  EXPECT_TRUE(undo_last_action());
  EXPECT_EQ(unit_info[static_cast<std::size_t>(a)].location, 13);
  EXPECT_EQ(unit_info[static_cast<std::size_t>(c)].location, 13);
  EXPECT_EQ(hex_piece_count[13], 2);
  EXPECT_EQ(hex_piece_count[14], 0);
  EXPECT_TRUE(unit_info[static_cast<std::size_t>(a)].flags & unit_moved);
  EXPECT_FALSE(unit_info[static_cast<std::size_t>(c)].flags & unit_moved);

  const int att1[] = {a, -1}, def[] = {b, -1}, att2[] = {c, -1};
  replay_record_combat(att1, def);
  replay_record_combat(att2, def);
  for (int p : {a, c}) unit_info[static_cast<std::size_t>(p)].flags |= unit_attacked;
  unit_info[static_cast<std::size_t>(b)].flags |= unit_defended;
  script.answer_box(wfc::id_no, "Last Action Information");
  EXPECT_TRUE(undo_last_action());
  EXPECT_TRUE(unit_info[static_cast<std::size_t>(a)].flags & unit_attacked);
  EXPECT_FALSE(unit_info[static_cast<std::size_t>(c)].flags & unit_attacked);
  EXPECT_TRUE(unit_info[static_cast<std::size_t>(b)].flags & unit_defended);
}

// "Game Saved" is never undone; Cancel, and No after the preview, change nothing; the preview replays the
// action and gives everything back.
TEST_F(ReplayViewer, UndoRefusesASaveAndCancelNoAndThePreviewChangeNothing) {
  replay_record_game_saved();
  script.answer_box(wfc::id_ok, "Last Action Information",
                    "The last action was a Game Saved record. The action can not be un-done.");
  const game_state saved = game_state::now();
  EXPECT_FALSE(undo_last_action());
  EXPECT_TRUE(game_state::now() == saved);

  replay_record_class_change(a, infantry, armour);
  unit_info[static_cast<std::size_t>(a)].class_index = armour;
  click_mode = 0;
  replay_delay = 4;
  const game_state before = game_state::now();
  script.answer_box(wfc::id_cancel, "Last Action Information");
  EXPECT_FALSE(undo_last_action());
  EXPECT_TRUE(game_state::now() == before);

  const long long paused = script.paused_ms();
  script.answer_box(wfc::id_yes, "Last Action Information");
  script.answer_box(wfc::id_no, "Undo Last Action", "Do you still want to undo this action?");
  EXPECT_FALSE(undo_last_action());
  EXPECT_TRUE(game_state::now() == before);
  EXPECT_EQ(click_mode, 0);
  EXPECT_EQ(replay_delay, 4);
  EXPECT_GE(script.paused_ms() - paused, 18 * 200);

  script.answer_box(wfc::id_yes, "Last Action Information");
  script.answer_box(wfc::id_yes, "Undo Last Action");
  EXPECT_TRUE(undo_last_action());
  EXPECT_EQ(unit_info[static_cast<std::size_t>(a)].class_index, infantry);
  EXPECT_TRUE(script.all_answers_used());
}

// A piece removed out of the game comes back in its own record while that is free, else in a new one that
// carries the recorded name and class.
TEST_F(ReplayViewer, UndoOfARemovalBringsThePieceBack) {
  replay_record_unit_removed(c, 47, 0, 0);
  unit_info[static_cast<std::size_t>(c)].location = unit_free_location;
  --hex_piece_count[47];
  script.answer_box(wfc::id_no, "Last Action Information");
  EXPECT_TRUE(undo_last_action());
  EXPECT_EQ(unit_info[static_cast<std::size_t>(c)].location, 47);
  EXPECT_EQ(hex_piece_count[47], 1);

  replay_record_unit_removed(c, 47, 0, 0);
  unit_info[static_cast<std::size_t>(c)].location = 5;  // the slot was taken by another piece since
  --hex_piece_count[47];
  name_piece(c, "Another");
  script.answer_box(wfc::id_no, "Last Action Information");
  EXPECT_TRUE(undo_last_action());
  int back = -1;
  for (int p = 0; p < unit_count; ++p)
    if (p != c && unit_info[static_cast<std::size_t>(p)].location == 47) back = p;
  ASSERT_GE(back, 0);
  EXPECT_STREQ(unit_info[static_cast<std::size_t>(back)].name, "3rd Bn");
  EXPECT_EQ(unit_info[static_cast<std::size_t>(back)].class_index, infantry);
  EXPECT_EQ(hex_piece_count[47], 1);
}

// A game saved before a removal's record kept what each watcher saw, and before a pool's deletion or reorder
// kept its name or order, plays back as it did: a card that left Blue's hand is judged by the owner the
// record holds in its hidden byte, and a pool deleted or renumbered since is said to be so, not named.
TEST_F(ReplayViewer, AnOlderGamesRecordsPlayBackAsTheyDid) {
  const int hand = make_pool("Blue's Hand", 1);
  pool_array[static_cast<std::size_t>(hand)].type = pool_type_hand;
  pool_array[static_cast<std::size_t>(hand)].owner = static_cast<std::uint8_t>(blue);
  const int card = piece_in_pool(armour, hand);
  unit_info[static_cast<std::size_t>(card)].value_types[0] = card_value_type;
  name_piece(card, "Ambush");
  name_piece(pooled, "Reserve Tank");
  ASSERT_TRUE(replay_start_new());
  // The bytes an older game holds: the removal without what follows its names, the deletion and the
  // reorder in four bytes.
  auto older_removal = [](int piece, int pool, int hidden) {
    const unit_info_struct& u = unit_info[static_cast<std::size_t>(piece)];
    const class_struct& k = class_array[static_cast<std::size_t>(u.class_index)];
    const std::int32_t at =
        replay_append(12 + replay_name_size(u.name) + replay_name_size(k.name), replay_kind_unit_removed);
    replay_array[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(hidden);
    replay_put_pair(at + 1, piece);
    replay_put_pair(at + 3, u.class_index);
    replay_put_pair(at + 5, k.symbol);
    replay_put_pair(at + 7, in_pool_replay_location);
    replay_put_pair(at + 10, pool);
    replay_put_name(at + 12 + replay_put_name(at + 12, u.name), k.name);
  };
  auto older_renumbering = [](int pool, int form) {
    const std::int32_t at = replay_append(4, replay_kind_pool_deleted);
    replay_put_pair(at + 1, pool);
    replay_array[static_cast<std::size_t>(at) + 3] = static_cast<std::uint8_t>(form);
  };
  older_removal(card, hand, blue);
  older_removal(pooled, pool, 0);
  older_renumbering(hand, pool_deleted_form);
  older_renumbering(pool, pools_reordered_form);
  const std::vector<int> openers = replay_action_openers();
  ASSERT_EQ(openers.size(), 4u);
  const Lines tank = {"Reserve Tank Armour  Removed from the game", "From pool:  (a pool renumbered since)"};
  struct Row {
    int watcher;
    Lines card;
  };
  const Row rows[] = {
      {blue, {"Ambush Armour  Removed from the game", "From pool:  (a pool deleted since)"}},
      {red,
       {"Hidden/Unknown Piece ID  Unknown Class   Removed from the game",
        "From pool:  (a pool deleted since)"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.watcher);
    logged_on_player = r.watcher;
    replay_player w;
    for (int i = 0; i < 2; ++i)
      play_piece_placed_or_removed(w, openers[static_cast<std::size_t>(i)] + 1, true);
    ASSERT_EQ(w.descriptions.size(), 2u);
    EXPECT_EQ(w.descriptions[0].lines, r.card);
    EXPECT_EQ(w.descriptions[1].lines, tank);
    EXPECT_FALSE(w.damaged);
  }
}

// A game saved before the pools' records kept a deleted pool's name and the pools' former numbers where an
// older reader passes over them held them raw behind the four bytes, where such a reader takes a name's
// closing 0 or a number's high byte for an action. Read back from its REPLAY section, its actions walk and
// play as they did: the piece that left the pool is told as leaving it by its name, though the pool was
// renumbered and then deleted since, and the action behind the records is played.
TEST_F(ReplayViewer, RawPoolRecordsOfAnOlderGamePlayBackAsTheyDid) {
  name_piece(pooled, "Reserve Tank");
  make_pool("Second Line", 0);
  replay_record_taken_from_pool(pooled);
  auto raw = [](int form, const std::vector<std::uint8_t>& behind) {
    const std::int32_t at = replay_append(4 + static_cast<int>(behind.size()), replay_kind_pool_deleted);
    replay_array[static_cast<std::size_t>(at)] = 1;
    replay_array[static_cast<std::size_t>(at) + 3] = static_cast<std::uint8_t>(form);
    std::copy(behind.begin(), behind.end(), replay_array.get() + at + 4);
  };
  // Second Line moved up before Reserves, which went then as pool 1.
  raw(pools_reordered_listed_raw_form, {0, 2, 0, 1, 0, 0});
  raw(pool_deleted_named_raw_form, {'R', 'e', 's', 'e', 'r', 'v', 'e', 's', 0});
  replay_array[static_cast<std::size_t>(replay_last_action()) + 4] = 1;  // pool 1
  replay_record_stack_order(a, b);
  const std::vector<std::uint8_t> written(replay_array.get(),
                                          replay_array.get() + replay_stream_length() + 1);
  // An older reader's walk of it misreads the bytes behind the four.
  EXPECT_FALSE(kvr_test::walk_as_an_older_reader(written).misreads.empty());

  ByteBuffer file;
  write_replay_section(file);
  replay_cut_at(header);
  wfc::ByteReader in(file.bytes);
  int dropped = -1;
  ASSERT_EQ(read_replay_section(in, game_file_version, &dropped), ReplayReadResult::ok);
  EXPECT_EQ(dropped, 0);
  EXPECT_EQ(std::vector<std::uint8_t>(replay_array.get(), replay_array.get() + replay_stream_length() + 1),
            written);
  ASSERT_EQ(kinds(), (std::vector<int>{23, 14, 14, 18}));
  const std::vector<int> openers = replay_action_openers();
  replay_pool_renumbering r;
  ASSERT_TRUE(replay_pool_renumbering_at(openers[1], r));
  EXPECT_EQ(r.moved_from, (std::vector<int>{1, 0}));
  ASSERT_TRUE(replay_pool_renumbering_at(openers[2], r));
  EXPECT_EQ(r.name, "Reserves");

  {
    replay_player w;
    play_piece_placed_or_removed(w, openers[0] + 1, true);
    ASSERT_EQ(w.descriptions.size(), 1u);
    EXPECT_EQ(w.descriptions[0].lines,
              (Lines{"Reserve Tank Armour  Removed from the game", "From pool:  Reserves"}));
  }
  const int first_at_a = unit_info[static_cast<std::size_t>(a)].class_index;
  replay_player w;
  fast_forward_all(w, header);
  EXPECT_FALSE(w.damaged);
  EXPECT_EQ(replay_action_count, 4);
  // The stack order behind the records was played: the piece at a went to b's place.
  EXPECT_EQ(unit_info[static_cast<std::size_t>(b)].class_index, first_at_a);
}

}  // namespace
}  // namespace kvrgame::test
