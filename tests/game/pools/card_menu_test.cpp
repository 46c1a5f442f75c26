// The card menu that a left click opens where cards lie on the board: its titles for one card and for
// several, and each of its items, chosen the way a player does.
#include "game/main/card_menu.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/data/forms/status_line.h"
#include "game/data/model/game_settings.h"
#include "game/play/additional_instruction_form.h"
#include "game/play/board_moves.h"
#include "game/pools/card_windows.h"
#include "game/replay/record/replay_card_actions.h"
#include "game/view/board_geometry.h"
#include "game/view/draw_pieces.h"
#include "game/view/info_boxes.h"
#include "platform/gdi/canvas.h"
#include "tests/game/pools/card_demo_fixture.h"
#include "tests/support/test_output.h"

namespace kvrgame::test {
namespace {

class CardMenu : public CardDemo {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CardDemo::SetUp());
    deck = make_deck(2);
    ASSERT_GE(deck, 0);
    alone = empty_location();
    pair = empty_location(1);
    // One card alone, two cards together.
    play_top_card(alone);
    play_top_card(pair);
    play_top_card(pair);
    // A placed card goes to the end of the piece table: the cards are found where they lie.
    ASSERT_EQ(cards_at(alone).size(), 1u);
    ASSERT_EQ(cards_at(pair).size(), 2u);
    first = cards_at(alone)[0];
    second = cards_at(pair)[0];
    third = cards_at(pair)[1];
  }

  static std::vector<int> cards_at(int location) {
    std::vector<int> c;
    for (int p = 0; p < unit_count; ++p)
      if (is_card_piece(p) && unit_info[static_cast<std::size_t>(p)].location == location &&
          (unit_info[static_cast<std::size_t>(p)].flags & unit_in_pool) == 0)
        c.push_back(p);
    return c;
  }

  // The deck's top card onto the location, as the deck window plays it; the card placed.
  int play_top_card(int location) {
    open_deck_window(deck_number_of_pool(deck));
    wfc::testing::Form dw(*deck_forms[deck_number_of_pool(deck)]);
    dw.click("play_top_card");
    script.deliver_posted();
    left_click(location);
    script.deliver_posted();
    return unit_count - 1;
  }
  // Chooses `id` in the card menu that a click on the location opens; the menu as it showed.
  wfc::PopupRecord choose(int location, int id) {
    script.answer_popup(id);
    left_click(location);
    EXPECT_FALSE(script.popups().empty());
    return script.popups().empty() ? wfc::PopupRecord{} : script.popups().back();
  }
  static std::string item_text(const wfc::PopupRecord& r, int id) {
    for (const auto& i : r.items)
      if (i.id == id) return i.text;
    return "?";
  }
  static int last_kind() {
    const std::vector<int> o = replay_action_openers();
    return o.empty() ? -1 : replay_array[static_cast<std::size_t>(o.back()) + 1];
  }
  static int hidden(int c) { return unit_info[static_cast<std::size_t>(c)].hidden; }

  int deck = -1, alone = -1, pair = -1, first = -1, second = -1, third = -1;
};

TEST_F(CardMenu, TitlesForOneCardAndForSeveral) {
  wfc::PopupRecord one = choose(alone, 0);
  EXPECT_EQ(item_text(one, 10000), "&Flip This Card");
  EXPECT_EQ(item_text(one, 10002), "Return This Card to &Deck");
  EXPECT_EQ(item_text(one, 10005), "&Move This Card on Board");
  EXPECT_EQ(item_text(one, 10007), "&Remove This Card From Game");
  EXPECT_EQ(item_text(one, 10003), "Put in &Hand");
  EXPECT_EQ(form->clicked_card, first);
  // The prompt names the card until the next status change.
  card_menu_init(*form);
  EXPECT_EQ(form->status_mode, status::card_menu);
  wfc::PopupRecord two = choose(pair, 0);
  EXPECT_EQ(item_text(two, 10000), "&Flip Top Card");
  EXPECT_EQ(item_text(two, 10002), "Return Top Card to &Deck");
  EXPECT_EQ(item_text(two, 10007), "&Remove Top Card From Game");
  EXPECT_EQ(item_text(two, 10009), "&Standard Piece Form");
  // The top card is the later one in the piece table.
  EXPECT_EQ(form->clicked_card, third);
  EXPECT_EQ(form->clicked_card_count, 2);
}

// A face-down card flipped shows its face (0); flipped again it is face down (2), kept by the player who
// turned it; each flip recorded. The piece box, showing the location under the pointer, turns the card with it.
TEST_F(CardMenu, FlipGoesTwoZeroTwo) {
  unit_info[static_cast<std::size_t>(first)].hidden = 2;
  unit_info[static_cast<std::size_t>(first)].value_types[1] = owner_hidden_to_all;
  const std::string face(class_at(unit_info[static_cast<std::size_t>(first)].class_index)->name);
  auto box_shows = [](const std::string& text) {
    return std::find(unit_info_texts.begin(), unit_info_texts.end(), text) != unit_info_texts.end();
  };
  auto [x, y] = point_of(alone);
  window().mouse_move("mapscreen_frame", x, y);
  ASSERT_EQ(last_hover_hex, alone);
  EXPECT_TRUE(box_shows("Card (Face Down)"));
  choose(alone, 10000);
  EXPECT_EQ(hidden(first), 0);
  EXPECT_EQ(last_kind(), replay_kind_board_card);
  EXPECT_TRUE(box_shows(face));
  EXPECT_FALSE(box_shows("Card (Face Down)"));
  const std::vector<int> o = replay_action_openers();
  EXPECT_EQ(payload(o.back(), 3), card_flipped_action);
  choose(alone, 10000);
  EXPECT_EQ(hidden(first), 2);
  EXPECT_TRUE(box_shows("Card (Face Down)"));
  EXPECT_EQ(unit_info[static_cast<std::size_t>(first)].value_types[1], logged_on_player);
  // On the pair only the top card turns.
  const int under = hidden(second);
  choose(pair, 10000);
  EXPECT_EQ(hidden(second), under);
}

// Back to a deck whose window is open: the deck holds one more, its window shows it, the action recorded.
TEST_F(CardMenu, ReturnToTheDeckWithItsWindowOpen) {
  open_deck_window(deck_number_of_pool(deck));
  wfc::testing::Form dw(*deck_forms[deck_number_of_pool(deck)]);
  const int held = pool_array[static_cast<std::size_t>(deck)].count;
  const int count_there = hex_piece_count[static_cast<std::size_t>(pair)];
  choose(pair, 10002);
  EXPECT_EQ(unit_info[static_cast<std::size_t>(third)].location, deck);
  EXPECT_NE(unit_info[static_cast<std::size_t>(third)].flags & unit_in_pool, 0);
  EXPECT_EQ(pool_array[static_cast<std::size_t>(deck)].count, held + 1);
  EXPECT_EQ(hex_piece_count[static_cast<std::size_t>(pair)], count_there - 1);
  const std::vector<int> o = replay_action_openers();
  EXPECT_EQ(last_kind(), replay_kind_board_card);
  EXPECT_EQ(payload(o.back(), 3), card_removed_to_deck_action);
  script.deliver_posted();
  EXPECT_EQ(dw.text("label_1"), "This deck currently contains " + std::to_string(held + 1) + " cards.");
}

// With two decks the card goes to the one picked, and the window told is that deck's own, found by the
// deck's number; a window closed before the message comes gets nothing.
TEST_F(CardMenu, TheDeckPickedAndItsOwnWindow) {
  const int other = make_deck(1);
  ASSERT_GE(other, 0);
  ASSERT_EQ(deck_number_of_pool(other), 1);
  open_deck_window(0);
  open_deck_window(1);
  wfc::testing::Form w0(*deck_forms[0]), w1(*deck_forms[1]);
  script.deliver_posted();
  const std::string label0 = w0.text("label_1");
  const int held = pool_array[static_cast<std::size_t>(other)].count;
  script.on_open("ID_generic_list_form", [](wfc::testing::Form& f) {
    f.select("lb", 1);
    f.click("ok");
  });
  choose(alone, 10002);
  EXPECT_EQ(unit_info[static_cast<std::size_t>(first)].location, other);
  EXPECT_EQ(pool_array[static_cast<std::size_t>(other)].count, held + 1);
  script.deliver_posted();
  EXPECT_EQ(w1.text("label_1"), "This deck currently contains " + std::to_string(held + 1) + " cards.");
  EXPECT_EQ(w0.text("label_1"), label0);

  // The second deck's window goes before its message arrives.
  script.on_open("ID_generic_list_form", [](wfc::testing::Form& f) {
    f.select("lb", 1);
    f.click("ok");
  });
  choose(pair, 10002);
  delete deck_forms[1];
  deck_forms[1] = nullptr;
  script.deliver_posted();
  EXPECT_EQ(pool_array[static_cast<std::size_t>(other)].count, held + 2);
}

// Into a hand: the hand's sub-kind 2; a closed hand window gets nothing.
TEST_F(CardMenu, PutInAHand) {
  const int north = make_hand("North", 0);
  ASSERT_GE(north, 0);
  choose(alone, 10003);
  EXPECT_EQ(unit_info[static_cast<std::size_t>(first)].location, north);
  EXPECT_EQ(payload(replay_action_openers().back(), 3), card_removed_to_hand_action);
  script.deliver_posted();
}

// The picker cancelled: the card stays.
TEST_F(CardMenu, CancelledPickerLeavesTheCard) {
  make_hand("North", 0);
  make_hand("South", 0);
  script.on_open("ID_generic_list_form", [](wfc::testing::Form& f) { f.click("cancel"); });
  choose(alone, 10003);
  EXPECT_EQ(unit_info[static_cast<std::size_t>(first)].location, alone);
}

// Removed from the game for good, recorded as a piece taken off the board out of the game; Cancel keeps
// it.
TEST_F(CardMenu, RemoveFromGame) {
  script.answer_box(wfc::id_cancel, "Confirm Deletion", "Permanently remove this card from the game?");
  choose(alone, 10007);
  EXPECT_EQ(unit_info[static_cast<std::size_t>(first)].location, alone);
  const std::size_t actions = replay_action_openers().size();
  game_changed = 0;
  script.answer_box(wfc::id_ok, "Confirm Deletion");
  choose(alone, 10007);
  EXPECT_EQ(unit_info[static_cast<std::size_t>(first)].location, unit_free_location);
  EXPECT_EQ(hex_piece_count[static_cast<std::size_t>(alone)], 0);
  EXPECT_EQ(replay_action_openers().size(), actions + 1);
  EXPECT_EQ(last_kind(), replay_kind_unit_removed);
  EXPECT_EQ(pair_at(replay_action_openers().back() + 2 + 1), first);
  EXPECT_EQ(game_changed, 1);
}

// Move on Board starts a move of the card alone; Standard Piece Form opens the pieces' form.
TEST_F(CardMenu, MoveAndStandardForm) {
  choose(pair, 10005);
  EXPECT_EQ(click_mode, 2);
  EXPECT_EQ(moving_piece_list[0], third);
  EXPECT_EQ(moving_piece_list[1], -1);
  window().click("ok_button");
  EXPECT_EQ(click_mode, 0);
  script.on_open("ID_unitactions", [](wfc::testing::Form& f) { f.close(); });
  choose(alone, 10009);
  EXPECT_EQ(script.opened_forms().back(), "ID_unitactions");
}

// With the game's combat reveals on, a defence taken where a card lies face down (through the card menu's
// pieces' form) shows the location's pieces, never the card's face: only a recorded flip turns a card.
TEST_F(CardMenu, ACombatRevealLeavesACardFaceDown) {
  combat_reveal = 1;
  show_combat_instructions = 0;
  unit_info[static_cast<std::size_t>(first)].hidden = 2;
  bool defended = false;
  script.on_open("ID_unitactions", [&](wfc::testing::Form& f) {
    script.advance(500);
    f.grid_click("grid", 0, 1);
    defended = f.enabled("defend_button");
    if (defended) f.click("defend_button");
    if (f.is_open()) f.close();
  });
  choose(alone, 10009);
  ASSERT_TRUE(defended);
  EXPECT_EQ(defender_list[0], first);
  EXPECT_EQ(hidden(first), 2);
  EXPECT_NE(last_kind(), replay_kind_hidden_change);
}

// The board draws the cards a player sees face up over those face down, whatever their order in the piece
// table: a card played face up and then one face down on the same location leaves the face-up one on top.
// The menu's prompt names it, and the menu's commands act on it: moved away, it is drawn there as it was
// drawn over the other.
TEST_F(CardMenu, TheTopCardIsTheOneDrawnOnTop) {
  const auto drawn = [](int location) {
    gdi::Canvas cell;
    EXPECT_TRUE(cell.create(cell_width(), cell_width(), 24));
    cell.fill_rect(gdi::Rect{0, 0, cell.width(), cell.height()}, gdi::white);
    draw_hex_pieces(location, 0, 0, cell);
    return cell.bitmap()->clone();
  };
  const int here = empty_location(), there = empty_location(1);
  ASSERT_GE(there, 0);
  for (const bool face_up : {true, false}) {
    open_deck_window(deck_number_of_pool(deck));
    wfc::testing::Form(*deck_forms[deck_number_of_pool(deck)]).check("faceup", face_up);
    play_top_card(here);
  }
  const std::vector<int> cards = cards_at(here);
  ASSERT_EQ(cards.size(), 2u);
  const int face_up = cards[0], face_down = cards[1];
  ASSERT_EQ(hidden(face_up), 0);
  ASSERT_NE(hidden(face_down), 0);

  const gdi::Bitmap both = drawn(here);
  const wfc::PopupRecord menu = choose(here, 0);
  EXPECT_EQ(item_text(menu, 10005), "&Move Top Card on Board");
  EXPECT_EQ(form->clicked_card, face_up);
  // The prompt the menu showed, which names the card until the next status change.
  card_menu_init(*form);
  const std::string face(class_at(unit_info[static_cast<std::size_t>(face_up)].class_index)->name);
  EXPECT_EQ(form->status_bar.pane_text(0).bytes(), "Select the action for the top card (" + face + ")");

  choose(here, 10005);
  EXPECT_EQ(moving_piece_list[0], face_up);
  left_click(there);
  window().click("ok_button");
  EXPECT_EQ(unit_info[static_cast<std::size_t>(face_up)].location, there);
  EXPECT_EQ(unit_info[static_cast<std::size_t>(face_down)].location, here);
  EXPECT_TRUE(drawn(there).same_pixels(both));
  EXPECT_FALSE(drawn(here).same_pixels(both));
}

TEST_F(CardMenu, Screenshot) {
  selected_hex = pair;
  count_cards_at_location(*form, pair);
  EXPECT_TRUE(form->card_menu.screenshot((kvr_test::output_dir() / "popup_card_menu.png").string()));
}

}  // namespace
}  // namespace kvrgame::test
