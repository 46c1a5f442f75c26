// A piece stays the piece the player chose: the lists that name pieces, cards and pools (the moving list,
// attackers, defenders, the cycle list, a card waiting for its board click, the rows of the pieces' form,
// undo's last action) against the operations that move records (Move to Top of Stack, Sort, placing a card,
// a transfer between pools, Remove Hands and Decks, Delete Pool), all through the commands a player uses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "game/data/model/game_settings.h"
#include "game/data/model/preferences.h"
#include "game/main/cycle_units.h"
#include "game/play/additional_instruction_form.h"
#include "game/pools/card_windows.h"
#include "game/pools/cards.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "platform/wfc/scripted_mode.h"
#include "tests/game/pools/card_demo_fixture.h"

namespace kvrgame::test {
namespace {

using wfc::testing::Form;

class FollowedSelections : public CardDemo {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CardDemo::SetUp());
    show_combat_instructions = show_cycle_instructions = show_move_instructions = 0;
    // No summary and no dice after a combat: the recorded action is what is looked at.
    combat_class_value_mask = combat_piece_value_mask = 0;
    combat_flags = static_cast<std::uint8_t>(combat_flags & ~2);
  }

  static int named(const std::string& name) {
    for (int p = 0; p < unit_count; ++p)
      if (name_of(p) == name && unit_info[static_cast<std::size_t>(p)].location != unit_free_location)
        return p;
    return -1;
  }
  static int count_named(const std::string& name) {
    int n = 0;
    for (int p = 0; p < unit_count; ++p)
      if (name_of(p) == name && unit_info[static_cast<std::size_t>(p)].location != unit_free_location) ++n;
    return n;
  }
  static std::string name_of(int p) {
    if (p < 0 || p >= unit_count) return "(none)";
    const char* n = unit_info[static_cast<std::size_t>(p)].name;
    return std::string(n, strnlen(n, sizeof unit_info[0].name));
  }
  static int location_of(const std::string& name) {
    return unit_info[static_cast<std::size_t>(named(name))].location;
  }
  static bool in_pool(const std::string& name, int pool) { return pool_holds(pool, named(name)); }
  static std::vector<std::string> names_in(const int* list, int room) {
    std::vector<std::string> out;
    for (int i = 0; i < room && list[i] != -1; ++i) out.push_back(name_of(list[i]));
    return out;
  }
  static int last_kind() {
    const std::vector<int> k = action_kinds();
    return k.empty() ? -1 : k.back();
  }
  // The attackers (side 0) or defenders (side 1) of the last combat action, by name.
  static std::vector<std::string> last_combat_side(int side) {
    const std::vector<int> openers = replay_action_openers();
    for (auto it = openers.rbegin(); it != openers.rend(); ++it) {
      if (replay_array[static_cast<std::size_t>(*it) + 1] != replay_kind_combat) continue;
      const int p = *it + 2;
      const int a = pair_at(p), d = pair_at(p + 2);
      std::vector<std::string> out;
      for (int j = side == 0 ? 0 : a; j < (side == 0 ? a : a + d); ++j)
        out.push_back(name_of(pair_at(p + 4 + 8 * j)));
      return out;
    }
    return {};
  }

  // A left click on a location and the pieces' form that opens for it, driven by `drive` once the form
  // takes clicks.
  void in_pieces_form(int location, const std::function<void(Form&)>& drive) {
    script.on_open("ID_unitactions", [this, drive](Form& f) {
      script.advance(500);
      drive(f);
    });
    left_click(location);
    ASSERT_TRUE(script.all_answers_used()) << script.unused_answers();
  }
  // The pieces' form row of a piece.
  static int row_of(int location, const std::string& name) {
    int row = 0;
    for (int p = 0; p < unit_count; ++p) {
      const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
      if (u.location != location || (u.flags & unit_in_pool)) continue;
      if (name_of(p) == name) return row;
      ++row;
    }
    return -1;
  }

  // The removal form's answer: into the pool on line `pool`.
  void remove_into(const std::string& name, int pool) {
    ask_remove_to_pool = 1;
    script.on_open("ID_remove_unit_to_form", [pool](Form& f) {
      f.select("pool_list", pool);
      f.click("cb_2");
    });
    const int at = location_of(name);
    in_pieces_form(at, [at, name](Form& f) {
      f.grid_click("grid", row_of(at, name), 1);
      f.click("remove_unit_button");
    });
    ask_remove_to_pool = 0;
  }
  // A new force pool through Edit > Pools; returns its number.
  int new_pool(const std::string& name) {
    script.on_open("ID_edit_text_form", [name](Form& f) {
      f.type("textbox", name);
      f.click("ok_button");
    });
    script.on_open("ID_edit_pool_form", [](Form& f) { f.click("newpool_button").click("cancel"); });
    window().pick_menu(1018);
    EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
    for (int p = 0; p < pool_end_index(); ++p)
      if (std::string(pool_array[static_cast<std::size_t>(p)].name) == name) return p;
    return -1;
  }
  // Edit > Pools: every piece of pool `from` transferred into pool `to`.
  void transfer_all(int from, int to) {
    script.on_open("ID_edit_pool_form", [from, to](Form& f) {
      f.select("pool_list", from).click("select_all_button").click("transfer_button");
      f.select("pool_list", to).click("cancel");
    });
    window().pick_menu(1018);
    EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  }
  void remove_hands_and_decks() {
    script.answer_box(wfc::id_ok, "Confirm Deletion");
    window().pick_menu(1134);
    EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  }
  // Edit > Pools: the pool deleted, whatever it holds.
  void delete_pool(int pool) {
    script.answer_unqueued(
        [](const wfc::BoxRecord& b) { return b.buttons == wfc::Buttons::yes_no ? wfc::id_yes : wfc::id_ok; });
    script.on_open("ID_edit_pool_form", [pool](Form& f) {
      f.select("pool_list", pool).click("delete_pool_button");
      f.click("cancel");
    });
    window().pick_menu(1018);
    EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  }
  // The undo button, its questions answered "undo now"; true when it ended in a refusal box.
  bool undo_refused() {
    script.answer_unqueued([](const wfc::BoxRecord& b) {
      return b.buttons == wfc::Buttons::yes_no_cancel ? wfc::id_no : wfc::id_ok;
    });
    const std::size_t before = script.boxes().size();
    window().click("undo_button");
    for (std::size_t i = before; i < script.boxes().size(); ++i)
      if (script.boxes()[i].icon == wfc::Icon::error) return true;
    return false;
  }
  bool refused_with(const std::string& caption) {
    if (script.boxes().empty()) return false;
    return script.boxes().back().caption == caption && script.boxes().back().icon == wfc::Icon::error;
  }
};

// Attack with Blue 3, then Move to Top of Stack on Blue 1. Arm (which moves the records of Blue 2 and Blue 3
// up one place), then OK: the combat is Blue 3's.
TEST_F(FollowedSelections, TheCombatIsRecordedOnTheAttackerChosenBeforeMoveToTop) {
  in_pieces_form(location_of("Blue 3. Inf"), [](Form& f) { f.click("attack_button"); });
  ASSERT_EQ(click_mode, 3);
  const int stack = location_of("Blue 2. Inf");
  ASSERT_EQ(location_of("Blue 1. Arm"), stack);
  script.answer_popup(10005);  // Move to Top of Stack
  in_pieces_form(stack, [stack](Form& f) {
    f.grid_right_click("grid", row_of(stack, "Blue 1. Arm"), 1);
    f.click("ok_button");
  });
  window().click("ok_button");
  EXPECT_EQ(last_kind(), replay_kind_combat);
  EXPECT_EQ(last_combat_side(0), std::vector<std::string>{"Blue 3. Inf"});
  EXPECT_TRUE(unit_info[static_cast<std::size_t>(named("Blue 3. Inf"))].flags & unit_attacked);
  EXPECT_FALSE(unit_info[static_cast<std::size_t>(named("Blue 2. Inf"))].flags & unit_attacked);
}

// Cycling, then Move to Top of Stack on a Red stack: every entry names the piece it named, and the next step
// goes on from where the cycling stood.
TEST_F(FollowedSelections, TheCycleListKeepsItsPiecesAcrossMoveToTopOnARedStack) {
  const int stack = location_of("Red 1. Arm");
  ASSERT_EQ(location_of("Red 4. Arm"), stack);
  const std::vector<int> candidates = cycle_candidates(cycle_filter{});
  // The line before the first piece whose record the move shifts.
  const int low = named("Red 1. Arm");
  const auto first_shifted =
      std::find_if(candidates.begin(), candidates.end(), [low](int p) { return p > low; });
  ASSERT_NE(first_shifted, candidates.end());
  ASSERT_NE(first_shifted, candidates.begin());
  const int line = static_cast<int>(first_shifted - candidates.begin()) - 1;
  script.on_open("ID_cycle_units_form", [line](Form& f) { f.select("unit_list", line).click("ok"); });
  window().click("cycle_button");
  ASSERT_TRUE(script.all_answers_used()) << script.unused_answers();
  std::vector<std::string> before;
  for (int i = 0; i < cycle_list_room && cycle_list[i] >= 0; ++i) before.push_back(name_of(cycle_list[i]));
  ASSERT_GE(cycle_position, 0);
  const std::string next = before[static_cast<std::size_t>(cycle_position) + 1];

  script.answer_popup(10005);
  in_pieces_form(stack, [stack](Form& f) {
    f.grid_right_click("grid", row_of(stack, "Red 4. Arm"), 1);
    f.click("ok_button");
  });
  ASSERT_EQ(named("Red 4. Arm"), low);
  std::vector<std::string> after;
  for (int i = 0; i < cycle_list_room && cycle_list[i] >= 0; ++i) after.push_back(name_of(cycle_list[i]));
  EXPECT_EQ(after, before);
  window().click("gen_2");
  EXPECT_EQ(name_of(cycle_list[cycle_position]), next);
}

// Pools Blue, Red, a hand, then "Late" and "Later". Remove Hands and Decks gives Late and Later lower
// numbers and records it; Undo of what was done with Late before is refused, and no piece appears twice or
// lands in Later.
TEST_F(FollowedSelections, RemoveHandsAndDecksRecordsTheRenumberingAndUndoRefusesWhatCameBefore) {
  struct Row {
    const char* what;
    bool place_from_late;
  };
  for (const Row& row : {Row{"a removal into Late", false}, Row{"a placement from Late", true}}) {
    SCOPED_TRACE(row.what);
    TearDown();
    ASSERT_NO_FATAL_FAILURE(SetUp());
    ASSERT_EQ(make_hand("Hand", 3), 2);
    const int late = new_pool("Late");
    ASSERT_EQ(late, 3);
    ASSERT_EQ(new_pool("Later"), 4);
    const int at = location_of("Blue 1. Inf");
    ASSERT_NO_FATAL_FAILURE(remove_into("Blue 1. Inf", late));
    ASSERT_TRUE(in_pool("Blue 1. Inf", late));
    int placed_at = -1;
    if (row.place_from_late) {
      script.on_open("ID_edit_pool_form", [late](Form& f) {
        f.select("pool_list", late).select("piece_list", 0).click("ok_button");
      });
      window().pick_menu(1018);
      ASSERT_EQ(click_mode, 6);
      placed_at = empty_location();
      script.on_open("ID_edit_pool_form", [](Form& f) { f.click("cancel"); });
      left_click(placed_at);
      ASSERT_TRUE(script.all_answers_used()) << script.unused_answers();
      ASSERT_EQ(location_of("Blue 1. Inf"), placed_at);
      ASSERT_EQ(last_kind(), replay_kind_unit_placed);
    }

    remove_hands_and_decks();
    EXPECT_EQ(std::string(pool_array[2].name), "Late");
    EXPECT_EQ(last_kind(), replay_kind_pool_deleted);
    script.answer_box(wfc::id_ok, "Last Action Deleted a Pool");
    window().click("undo_button");
    EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
    EXPECT_EQ(count_named("Blue 1. Inf"), 1);
    if (row.place_from_late)
      EXPECT_EQ(location_of("Blue 1. Inf"), placed_at);
    else
      EXPECT_TRUE(in_pool("Blue 1. Inf", 2));
    EXPECT_NE(location_of("Blue 1. Inf"), at);
  }
}

// The gamemaster, who may change every pool.
class GamemastersSelections : public FollowedSelections {
 protected:
  GamemastersSelections() { log_on_as = 0; }
};

// A piece removed into Blue's pool and then moved to another pool of Blue's by the pool editor (a move
// between one keeper's pools, which records nothing): Undo of the removal refuses instead of making a second
// piece. Moved into another's pool it is a gift, recorded piece by piece, and Undo stops at that record.
TEST_F(GamemastersSelections, UndoOfARemovalRefusesWhenThePoolEditorMovedThePiece) {
  ASSERT_NO_FATAL_FAILURE(remove_into("Blue 1. Inf", 0));
  ASSERT_TRUE(in_pool("Blue 1. Inf", 0));
  ASSERT_EQ(last_kind(), replay_kind_unit_removed);
  const int second = add_pool_slot();
  ASSERT_GE(second, 0);
  pool_array[static_cast<std::size_t>(second)] =
      pool_struct{"Blue Second", pool_type_force_pool, 63000, 0, pool_array[0].owner};
  transfer_all(0, second);
  ASSERT_TRUE(in_pool("Blue 1. Inf", second));
  ASSERT_EQ(last_kind(), replay_kind_unit_removed);
  EXPECT_TRUE(undo_refused());
  EXPECT_TRUE(refused_with("Last Action Information"));
  EXPECT_NE(script.boxes().back().text.find("no longer where the action left it"), std::string::npos);
  EXPECT_EQ(count_named("Blue 1. Inf"), 1);
  EXPECT_TRUE(in_pool("Blue 1. Inf", second));
  EXPECT_EQ(last_kind(), replay_kind_unit_removed);

  transfer_all(second, 1);
  ASSERT_TRUE(in_pool("Blue 1. Inf", 1));
  EXPECT_EQ(last_kind(), replay_kind_unit_removed);
  EXPECT_TRUE(replay_action_gave_from_pool(replay_action_openers().back()));
  EXPECT_TRUE(undo_refused());
  EXPECT_TRUE(refused_with("Last Action Gave a Piece Away"));
  EXPECT_EQ(count_named("Blue 1. Inf"), 1);
  EXPECT_TRUE(in_pool("Blue 1. Inf", 1));
}

// What a deck or hand still holds when it goes leaves the game with it: Remove Hands and Decks, and a game
// opened whose first pool is a deck while it has no card class.
TEST_F(FollowedSelections, PiecesLeftInARemovedHandOrDeckLeaveTheGame) {
  const int hand = make_hand("Hand", 3);
  ASSERT_EQ(hand, 2);
  const int late = new_pool("Late");
  ASSERT_NO_FATAL_FAILURE(remove_into("Blue 1. Inf", late));
  // Nothing a player does puts a piece into a hand; an older game may hold one there.
  const int stray = named("Blue 7. Inf");
  ASSERT_TRUE(pool_holds(0, stray));
  unit_info[static_cast<std::size_t>(stray)].location = hand;
  --pool_array[0].count;
  ++pool_array[static_cast<std::size_t>(hand)].count;
  remove_hands_and_decks();
  EXPECT_EQ(unit_info[static_cast<std::size_t>(stray)].location, unit_free_location);
  EXPECT_TRUE(in_pool("Blue 1. Inf", 2));
  int held = 0;
  for (int p = 0; p < unit_count; ++p) held += pool_holds(2, p) ? 1 : 0;
  EXPECT_EQ(held, 1);

  // The demo with Blue's pool marked a deck: Red's pool takes number 0, and Blue's two pieces leave.
  std::vector<std::uint8_t> bytes = file_bytes(files.game_path);
  const std::string marker = std::string("Blue Reinforcements") + '\0' + '\1';
  auto it = std::search(bytes.begin(), bytes.end(), marker.begin(), marker.end());
  ASSERT_NE(it, bytes.end());
  *(it + static_cast<std::ptrdiff_t>(marker.size()) - 1) = pool_type_deck;
  const std::string copy = dir.folder() + "game/NOCARDS.OPS";
  write_file(copy, bytes);
  game_changed = 0;
  script.answer_file(copy);
  log_in_as(script, 1, "blue");
  window().pick_menu(1003);
  ASSERT_TRUE(script.all_answers_used()) << script.unused_answers();
  ASSERT_EQ(std::string(pool_array[0].name), "Red Reinforcements");
  std::vector<std::string> reds;
  for (int p = 0; p < unit_count; ++p)
    if (pool_holds(0, p)) reds.push_back(name_of(p));
  EXPECT_EQ(reds.size(), 3u);
  for (const std::string& n : reds) EXPECT_EQ(n.rfind("Red", 0), 0u) << n;
  EXPECT_EQ(count_named("Blue 7. Inf"), 0);
  EXPECT_EQ(last_kind(), replay_kind_pool_deleted);
}

// ---- The table: each kind of selection against each operation that moves records.

enum class chosen { moving, attackers, defenders, cycle, card_wait, form_rows, last_action };
enum class moves { move_to_top, sort, place_card, pool_transfer, remove_hands_and_decks, delete_pool };

struct follow_case {
  chosen selection;
  moves operation;
};

std::string case_name(const ::testing::TestParamInfo<follow_case>& info) {
  static const char* const selections[] = {"Moving",      "Attackers", "Defenders",     "CycleList",
                                           "CardWaiting", "FormRows",  "UndoLastAction"};
  static const char* const operations[] = {"MoveToTop",           "Sort",      "PlaceCard", "PoolTransfer",
                                           "RemoveHandsAndDecks", "DeletePool"};
  return std::string(selections[static_cast<int>(info.param.selection)]) + "_" +
         operations[static_cast<int>(info.param.operation)];
}

// Every pairing a player can reach: while pieces are being moved or a card waits for its click a left click
// on the board is a move step or the card's place, so the pieces' form (Move to Top, Sort) cannot open;
// playing a card ends a move or a combat selection; the pieces' form is modal, so only its own re-stacking
// happens while its rows are shown.
std::vector<follow_case> reachable_cases() {
  std::vector<follow_case> out;
  for (chosen s : {chosen::moving, chosen::attackers, chosen::defenders, chosen::cycle, chosen::card_wait,
                   chosen::form_rows, chosen::last_action})
    for (moves m : {moves::move_to_top, moves::sort, moves::place_card, moves::pool_transfer,
                    moves::remove_hands_and_decks, moves::delete_pool}) {
      const bool restacks = m == moves::move_to_top || m == moves::sort;
      if ((s == chosen::moving || s == chosen::card_wait) && (restacks || m == moves::place_card)) continue;
      if ((s == chosen::attackers || s == chosen::defenders) && m == moves::place_card) continue;
      if (s == chosen::form_rows && !restacks) continue;
      out.push_back({s, m});
    }
  return out;
}

class SelectionsFollowTheirPieces : public FollowedSelections,
                                    public ::testing::WithParamInterface<follow_case> {
 protected:
  // The stage: a hand (pool 2) with two cards, one of them in the first record of the table (so that
  // playing it moves every piece's record), and a force pool "Late" (pool 3) after the hand holding one of
  // Blue's reinforcements.
  void stage() {
    const int first = 0;
    const int at = unit_info[first].location;
    unit_info[first].location = unit_free_location;
    --hex_piece_count[static_cast<std::size_t>(at)];
    hand = make_hand("Hand", 3);
    ASSERT_EQ(hand, 2);
    late = new_pool("Late");
    ASSERT_EQ(late, 3);
    const int reserve = named("Blue 7. Inf");
    unit_info[static_cast<std::size_t>(reserve)].location = late;
    --pool_array[0].count;
    ++pool_array[static_cast<std::size_t>(late)].count;
    // Blue's own deck: a deck no one player owns would be the game's to remove.
    const int deck = make_deck(1, "known_to_player");
    ASSERT_EQ(deck, 4);
    // A new deck's cards go to the table's end: the first of them takes the record freed above.
    const int made = cards_of_pool(deck).front();
    unit_info[static_cast<std::size_t>(first)] = unit_info[static_cast<std::size_t>(made)];
    unit_info[static_cast<std::size_t>(made)].location = unit_free_location;
    const std::vector<int> cards = cards_of_pool(deck);
    ASSERT_EQ(cards.front(), first);
    transfer_card(cards[0], deck, hand);
    transfer_card(cards[1], deck, hand);
    early_card = unit_info[static_cast<std::size_t>(cards[0])].class_index;
    late_card = unit_info[static_cast<std::size_t>(cards[1])].class_index;
  }
  static int card_of_class(int k) {
    for (int p = 0; p < unit_count; ++p)
      if (unit_info[static_cast<std::size_t>(p)].class_index == k &&
          unit_info[static_cast<std::size_t>(p)].location != unit_free_location)
        return p;
    return -1;
  }
  // Cards > Hand, the hand's window, and a double click on the card of class k.
  void take_card_from_hand(int k) {
    script.on_open("ID_hands_form", [](Form& f) { f.double_click("handlist", 0); });
    window().pick_menu(1132);
    ASSERT_NE(hand_forms[0], nullptr);
    const std::vector<int> held = cards_of_pool(2);
    const auto row = std::find(held.begin(), held.end(), card_of_class(k));
    ASSERT_NE(row, held.end());
    Form(*hand_forms[0]).double_click("cardlist", static_cast<int>(row - held.begin()));
    script.deliver_posted();
    ASSERT_EQ(click_mode, 11);
  }

  void choose(chosen s) {
    switch (s) {
      case chosen::moving:
        in_pieces_form(location_of("Blue 3. Inf"), [](Form& f) { f.click("move_button"); });
        ASSERT_EQ(click_mode, 2);
        expected = "Blue 3. Inf";
        break;
      case chosen::attackers:
        in_pieces_form(location_of("Blue 3. Inf"), [](Form& f) { f.click("attack_button"); });
        expected = "Blue 3. Inf";
        break;
      case chosen::defenders:
        in_pieces_form(location_of("Blue 4. Inf"), [](Form& f) { f.click("defend_button"); });
        expected = "Blue 4. Inf";
        break;
      case chosen::cycle: {
        const std::vector<int> listed = cycle_candidates(cycle_filter{});
        const auto at = std::find(listed.begin(), listed.end(), named("Blue 3. Inf"));
        ASSERT_NE(at, listed.end());
        ASSERT_NE(at, listed.begin());
        const int line = static_cast<int>(at - listed.begin()) - 1;
        script.on_open("ID_cycle_units_form", [line](Form& f) { f.select("unit_list", line).click("ok"); });
        window().click("cycle_button");
        ASSERT_TRUE(script.all_answers_used()) << script.unused_answers();
        expected = "Blue 3. Inf";
        break;
      }
      case chosen::card_wait:
        ASSERT_NO_FATAL_FAILURE(take_card_from_hand(late_card));
        break;
      case chosen::form_rows:
        expected = "Blue 1. Arm";
        break;
      case chosen::last_action:
        ASSERT_NO_FATAL_FAILURE(remove_into("Blue 3. Inf", late));
        ASSERT_EQ(last_kind(), replay_kind_unit_removed);
        expected = "Blue 3. Inf";
        break;
    }
  }

  // Move to Top of Stack and Sort on Blue 2 and Blue 1. Arm's location: the records of Blue 2, 3 and 4
  // move. Inside the pieces' form when `f` is given.
  void restack(moves m, Form& f) {
    const int stack = location_of("Blue 2. Inf");
    if (m == moves::move_to_top) {
      script.answer_popup(10005);
      f.grid_right_click("grid", row_of(stack, "Blue 1. Arm"), 1);
    } else {
      script.on_open("ID_set_piece_order_form", [](Form& g) {
        g.double_click("oldlist", 0);
        g.double_click("oldlist", 0);
        g.click("ok");
      });
      f.click("sort_button");
    }
  }
  void operate(moves m) {
    switch (m) {
      case moves::move_to_top:
      case moves::sort:
        in_pieces_form(location_of("Blue 2. Inf"), [this, m](Form& f) {
          restack(m, f);
          f.click("ok_button");
        });
        break;
      case moves::place_card:
        ASSERT_NO_FATAL_FAILURE(take_card_from_hand(early_card));
        left_click(empty_location(1));
        // Last of the records every replay holds, the deck's other cards, which none holds, behind it.
        ASSERT_EQ(card_of_class(early_card), replay_table_end() - 1);
        ASSERT_LT(card_of_class(early_card), unit_count - 1);
        break;
      case moves::pool_transfer:
        transfer_all(late, 0);
        break;
      case moves::remove_hands_and_decks:
        remove_hands_and_decks();
        break;
      case moves::delete_pool:
        delete_pool(0);
        break;
    }
  }

  void check(chosen s) {
    switch (s) {
      case chosen::moving: {
        const int to = empty_location();
        left_click(to);
        window().click("ok_button");
        EXPECT_EQ(location_of(expected), to);
        break;
      }
      case chosen::attackers:
      case chosen::defenders:
        window().click("ok_button");
        EXPECT_EQ(last_combat_side(s == chosen::attackers ? 0 : 1), std::vector<std::string>{expected});
        EXPECT_TRUE(unit_info[static_cast<std::size_t>(named(expected))].flags &
                    (s == chosen::attackers ? unit_attacked : unit_defended));
        break;
      case chosen::cycle:
        window().click("gen_2");
        ASSERT_GE(cycle_position, 0);
        EXPECT_EQ(name_of(cycle_list[cycle_position]), expected);
        break;
      case chosen::card_wait: {
        const int to = empty_location(2);
        const std::size_t boxes = script.boxes().size();
        script.answer_unqueued([](const wfc::BoxRecord&) { return wfc::id_ok; });
        left_click(to);
        const int card = card_of_class(late_card);
        const bool told = script.boxes().size() > boxes && script.boxes().back().caption == "Card Not Placed";
        if (operation != moves::remove_hands_and_decks) {
          // The card is still in its hand, whatever number the hand has now: it is placed.
          ASSERT_GE(card, 0);
          EXPECT_EQ(unit_info[static_cast<std::size_t>(card)].location, to);
          EXPECT_FALSE(told);
          for (int p = 0; p < unit_count; ++p)
            if (p != card && unit_info[static_cast<std::size_t>(p)].location == to)
              ADD_FAILURE() << name_of(p) << " placed as well";
        } else {
          EXPECT_TRUE(told) << "another card was placed, or none without a word";
          EXPECT_EQ(hex_piece_count[static_cast<std::size_t>(to)], 0);
        }
        break;
      }
      case chosen::form_rows:
        EXPECT_EQ(names_in(attacker_list, max_combat_list), std::vector<std::string>{expected});
        break;
      case chosen::last_action: {
        const int home = unit_info[static_cast<std::size_t>(named(expected))].location;
        bool refused = false;
        // A re-stacking after the removal is taken back first, then the removal.
        for (int i = 0; i < 3 && !refused && in_pool(expected, home); ++i) refused = undo_refused();
        EXPECT_EQ(count_named(expected), 1);
        // A re-stacking is taken back and then the removal; a card played, a transfer and a renumbering
        // of the pools stop Undo with their box.
        EXPECT_EQ(refused, operation != moves::move_to_top && operation != moves::sort);
        if (!refused) {
          EXPECT_EQ(location_of(expected), removed_from);
          EXPECT_FALSE(unit_info[static_cast<std::size_t>(named(expected))].flags & unit_in_pool);
        } else {
          EXPECT_TRUE(in_pool(expected, unit_info[static_cast<std::size_t>(named(expected))].location));
        }
        break;
      }
    }
  }

  int hand = -1, late = -1, early_card = -1, late_card = -1, removed_from = -1;
  moves operation = moves::move_to_top;
  std::string expected;
};

TEST_P(SelectionsFollowTheirPieces, TheCommandActsOnThePieceChosenOrSaysWhyNot) {
  const follow_case c = GetParam();
  operation = c.operation;
  ASSERT_NO_FATAL_FAILURE(stage());
  removed_from = location_of("Blue 3. Inf");
  if (c.selection == chosen::form_rows) {
    // The form's own re-stacking, then Attack with the row marked before it.
    expected = "Blue 1. Arm";
    const int stack = location_of("Blue 2. Inf");
    in_pieces_form(stack, [this, c, stack](Form& f) {
      if (c.operation == moves::sort) f.grid_click("grid", row_of(stack, "Blue 1. Arm"), 1);
      restack(c.operation, f);
      f.click("attack_button");
    });
    check(c.selection);
    return;
  }
  ASSERT_NO_FATAL_FAILURE(choose(c.selection));
  ASSERT_NO_FATAL_FAILURE(operate(c.operation));
  check(c.selection);
}

INSTANTIATE_TEST_SUITE_P(Table, SelectionsFollowTheirPieces, ::testing::ValuesIn(reachable_cases()),
                         case_name);

}  // namespace
}  // namespace kvrgame::test
