// Decks and hands played the way a player does on the demo: the Cards menu, the deck and hand windows,
// their dialogs and the board clicks.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "game/data/files/save_game.h"
#include "game/data/model/random.h"
#include "game/pieces/rules/keepers.h"
#include "game/players/rules/player_table.h"
#include "game/pools/card_deck_form.h"
#include "game/pools/card_order_forms.h"
#include "game/replay/record/replay_card_actions.h"
#include "game/replay/record/replay_stream.h"
#include "tests/game/pools/card_demo_fixture.h"
#include "tests/support/kvrfile_summary.h"
#include "tests/support/played_back.h"

namespace kvrgame::test {
namespace {

// Adds nothing to CardDemo, so each test below starts from that fixture's demo game, its files,
// its dialog script and its helpers.
class Cards : public CardDemo {};

// The tests append file names straight onto this folder, as "DEMO-C1" is below, to reach the
// copies made beside the game.
std::string game_folder(const kvr_demo::DemoFiles& f) { return wfc::WFilePath(f.game_path).folder(); }

TEST_F(Cards, AddNewDeckCopiesTheFilesAndFillsTheDeck) {
  // make_deck(4) asks for four of each of the set's ten card types: 4 × 10 = 40 cards, hidden to
  // all, with the deck dialog's screenshot saved under the given name.
  const int deck = make_deck(4, "all_hidden", "card_deck_form.png");
  ASSERT_GE(deck, 0);
  // The five files beside the game, named after it, byte for byte the set's.
  const std::string g = game_folder(files) + "DEMO-C1";
  const std::string s = dir.folder() + "sets/CARDS";
  EXPECT_EQ(file_bytes(g + ".SET"), file_bytes(s + ".SET"));
  EXPECT_EQ(file_bytes(g + ".SDX"), file_bytes(s + ".SDX"));
  EXPECT_EQ(file_bytes(g + "1.BMP"), file_bytes(s + "-U1.BMP"));
  EXPECT_EQ(file_bytes(g + "2.BMP"), file_bytes(s + "-u2.bmp"));
  EXPECT_EQ(file_bytes(g + "3.BMP"), file_bytes(s + "-U3.BMP"));
  // The card base takes the game's name, and Save As later renames it along with the copies.
  EXPECT_EQ(card_set_path.name(), "DEMO");

  // Card classes are the used entries, those whose symbol is not class_free_symbol, whose first
  // value type is card_value_type: ten faces plus "Card Back" make 11.
  int classes = 0;
  for (std::size_t k = 0; k < class_end_index(); ++k)
    if (class_array[k].symbol != class_free_symbol && class_array[k].value_types[0] == card_value_type) ++classes;
  EXPECT_EQ(classes, 11);
  EXPECT_EQ(cards_of_pool(deck).size(), 40u);
  // Owner 201 goes with "Hidden to All" in the deck list line, as 200 goes with "Open to All" in
  // the custom test.
  EXPECT_EQ(pool_array[static_cast<std::size_t>(deck)].owner, 201);
  EXPECT_EQ(deck_list_line(deck), "CARDS (Hidden to All - 40 Cards)");
  EXPECT_STREQ(class_array[static_cast<std::size_t>(card_back_class[0])].name, "Card Back");
  // The entry after an action's opener holds its kind; payload(at, 3) holds the action and
  // payload_pair(at, 1) the new deck's pool index.
  const int at = replay_last_action();
  ASSERT_GE(at, 0);
  EXPECT_EQ(replay_array[static_cast<std::size_t>(at) + 1], replay_kind_deck);
  EXPECT_EQ(payload(at, 3), deck_added_action);
  EXPECT_EQ(payload_pair(at, 1), deck);

  // The deck window shows the count; its screenshot for people to look at.
  open_deck_window(0);
  // Index 0 is the first deck in the list, shown as "Deck 1" in the caption.
  ASSERT_NE(deck_forms[0], nullptr);
  wfc::testing::Form w(*deck_forms[0]);
  EXPECT_EQ(w.text("label_1"), "This deck currently contains 40 cards.");
  EXPECT_EQ(w.caption(), "Deck 1: CARDS  (Hidden to All)");
  shot(w, "deck_form.png");
  // Opening it again raises the same window.
  deck_form* first = deck_forms[0];
  open_deck_window(0);
  EXPECT_EQ(deck_forms[0], first);
}

TEST_F(Cards, CustomModeAddsPerCardAndOpenDeckIsOpenToAll) {
  // Clicking cb_2 and then cb_1 in the deck list leads to the file dialog, whose answer is the
  // set's path.
  script.on_open("ID_card_deck_form", [](wfc::testing::Form& f) {
    f.click("cb_2");
    f.click("cb_1");
  });
  script.answer_file(set_path);
  script.on_open("ID_set_num_cards_to_add_form", [](wfc::testing::Form& f) {
    // known_to_all with optb_1 leads to the per-card part of the dialog, which starts at "Card 1"
    // once mainok is pressed.
    f.check("known_to_all");
    f.check("optb_1");
    f.click("mainok");
    shot(f, "set_num_cards_to_add_form_custom.png");
    EXPECT_EQ(f.text("card_name"), "Card 1");
    // Each pass sets the quantity for the card now shown and adds it: 0, 1 and 2 for the first
    // three cards, then 1 each. The is_open check stops the clicks once the form has closed, so no
    // click goes to a closed dialog.
    for (int i = 0; i < 10; ++i) {
      if (!f.is_open()) break;
      static_cast<wfc::UpDown*>(f.control("qty_to_add"))->set_position(i < 3 ? i : 1);
      f.click("add_this_card");
    }
  });
  // Run as the gamemaster, because a deck of the game's is refused to a player when there is a
  // gamemaster, as the next test but one shows.
  as_gamemaster([this] { window().pick_menu(1131); });
  // Every scripted answer must have been taken; if not, the unused ones are printed.
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  const int deck = deck_pools().at(0);
  // 0 + 1 + 2, then one of each of the other seven.
  EXPECT_EQ(cards_of_pool(deck).size(), 10u);
  EXPECT_EQ(pool_array[static_cast<std::size_t>(deck)].owner, 200);
  // Open to all means no card is hidden: hidden is 0 for each of the ten.
  for (int c : cards_of_pool(deck)) EXPECT_EQ(unit_info[static_cast<std::size_t>(c)].hidden, 0);
  EXPECT_EQ(deck_list_line(deck), "CARDS (Open to All - 10 Cards)");
}

// The new deck is recorded as it is made (a deck hidden to all is the game's); the cancel adds nothing more.
TEST_F(Cards, CancelInTheUpperPartLeavesAHiddenDeckRecordedAsMadeOnly) {
  script.on_open("ID_card_deck_form", [](wfc::testing::Form& f) {
    f.click("cb_2");
    f.click("cb_1");
  });
  script.answer_file(set_path);
  script.on_open("ID_set_num_cards_to_add_form", [](wfc::testing::Form& f) {
    f.check("known_to_all");
    f.click("cancel");
  });
  // The count of action openers before the menu pick, so exactly one new action can be checked
  // once the dialog is cancelled.
  const std::size_t before = replay_action_openers().size();
  as_gamemaster([this] { window().pick_menu(1131); });
  const int deck = deck_pools().at(0);
  // The deck keeps owner 201 and holds no card, since the cancel came before any card was added.
  EXPECT_EQ(pool_array[static_cast<std::size_t>(deck)].owner, 201);
  EXPECT_EQ(cards_of_pool(deck).size(), 0u);
  ASSERT_EQ(replay_action_openers().size(), before + 1);
  EXPECT_TRUE(replay_action_is_rule_change(replay_last_action()));
}

// With a gamemaster a player makes no deck of the game's, but one known to himself only is his own: the
// deck list offers him the button, and the card dialog only that choice.
TEST_F(Cards, WithAGamemasterAPlayerMakesADeckKnownToHimselfOnly) {
  ASSERT_TRUE(game_has_gamemaster());
  // Player 2 is Red here. logged_on_player is set directly, so the menu pick below runs as that
  // player, not as the gamemaster.
  const int red = 2;
  logged_on_player = red;
  ASSERT_FALSE(logged_on_gamemaster());
  script.on_open("ID_card_deck_form", [](wfc::testing::Form& f) {
    // cb_2 stays enabled for a player, so he can still reach the file dialog.
    EXPECT_TRUE(f.enabled("cb_2"));
    f.click("cb_2");
    f.click("cb_1");
  });
  script.answer_file(set_path);
  script.on_open("ID_set_num_cards_to_add_form", [](wfc::testing::Form& f) {
    // For a player the card dialog starts on known_to_player and disables the other two choices,
    // so mainok can only make his own deck.
    EXPECT_TRUE(f.checked("known_to_player"));
    EXPECT_FALSE(f.enabled("all_hidden"));
    EXPECT_FALSE(f.enabled("known_to_all"));
    f.click("mainok");
  });
  window().pick_menu(1131);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  ASSERT_EQ(deck_pools().size(), 1u);
  const int deck = deck_pools().front();
  EXPECT_EQ(pool_array[static_cast<std::size_t>(deck)].owner, red);
  // The pool's keeper is Red as well as its owner field.
  EXPECT_EQ(keeper_of(Thing::pool_of(deck)), red);
  EXPECT_EQ(cards_of_pool(deck).size(), 10u);
  for (int c : cards_of_pool(deck)) {
    // Each card is hidden with 2, and its second value type holds the player it is known to: Red,
    // 2.
    EXPECT_EQ(unit_info[static_cast<std::size_t>(c)].hidden, 2);
    EXPECT_EQ(unit_info[static_cast<std::size_t>(c)].value_types[1], red);
  }
  // A deck known to one player shows his name where an open or hidden deck shows "Open to All" or
  // "Hidden to All".
  EXPECT_EQ(deck_list_line(deck), "CARDS (" + player_name(red) + " - 10 Cards)");
}

TEST_F(Cards, ShuffleKeepsTheTablePositionsAndRepeatsForASeed) {
  // make_deck(2) gives 20 cards, two of each type, so the shuffle compares class indices with
  // repeats.
  const int deck = make_deck(2);
  // positions are table indices and names_of gives each one's class index. The shuffle must keep
  // the first and change the second.
  const std::vector<int> positions = cards_of_pool(deck);
  const std::vector<int> before = names_of(positions);
  open_deck_window(0);
  wfc::testing::Form w(*deck_forms[0]);
  seed_random(1234);
  w.click("shuffle");
  const std::vector<int> first = names_of(cards_of_pool(deck));
  // The same table entries still form the deck; only what they hold has moved between them.
  EXPECT_EQ(cards_of_pool(deck), positions);
  EXPECT_NE(first, before);
  // Sorted copies compare the multisets of class indices: no card is lost or duplicated.
  std::vector<int> a = first, b = before;
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  EXPECT_EQ(a, b);
  const int at = replay_last_action();
  EXPECT_EQ(replay_array[static_cast<std::size_t>(at) + 1], replay_kind_deck);
  EXPECT_EQ(payload(at, 3), deck_shuffled_action);

  // The same seed from the same order gives the same order.
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const int card = positions[i];
    for (std::size_t j = i; j < positions.size(); ++j)
      if (unit_info[static_cast<std::size_t>(positions[j])].class_index == before[i]) {
        std::swap(unit_info[static_cast<std::size_t>(card)], unit_info[static_cast<std::size_t>(positions[j])]);
        break;
      }
  }
  ASSERT_EQ(names_of(cards_of_pool(deck)), before);
  // Reseeding with 1234 from the rebuilt order must give the first shuffle's order again. This
  // shows the result depends only on the seed and the starting order.
  seed_random(1234);
  w.click("shuffle");
  EXPECT_EQ(names_of(cards_of_pool(deck)), first);
}

// One deal scenario: the setup, the dialog choices, the box expected, and the counts that should
// follow.
struct DealCase {
  // How many hands are made before the deal.
  int hands;
  // True checks deal_all; false checks deal_some with per_hand.
  bool all;
  int per_hand;
  // A non-empty value is the title of the box the deal must raise, answered with OK.
  const char* question;  // "" for none
  // Cards expected in every hand afterwards.
  int each;
  // Cards expected to remain in the 40-card deck.
  int left;
  // The value expected in payload 6 of the deal's record: 1 for a deal-all case, 0 otherwise.
  int recorded_all;
};

TEST_F(Cards, DealingFollowsTheDeckAndTheChecks) {
  // Worked from 40 cards. Four hands, all: 10 each, 0 left. Three hands, all: 13 each is 39, so 1
  // card is left and "Widow Will Remain" is raised. Three hands asking 15 each needs 45, so "Not
  // Enough Cards in Deck" is raised and the deal falls back to 13 each, with 1 left. Four hands at
  // 3 each deal 12 and leave 28.
  const DealCase cases[] = {
      {4, true, 0, "", 10, 0, 1},
      {3, true, 0, "Widow Will Remain", 13, 1, 1},
      {3, false, 15, "Not Enough Cards in Deck", 13, 1, 0},
      {4, false, 3, "", 3, 28, 0},
  };
  std::vector<int> hands;
  for (int i = 0; i < 4; ++i) hands.push_back(make_hand("H" + std::to_string(i), 0));
  for (const DealCase& c : cases) {
    // Failures are labelled with the box title and hand count, so the failing case can be told
    // apart.
    SCOPED_TRACE(std::string(c.question) + " " + std::to_string(c.hands));
    // Every card back into one fresh deck.
    delete_all_cards();
    hands.clear();
    // Hands are made fresh each round, after the cards are cleared, so each case has exactly
    // c.hands hands.
    for (int i = 0; i < c.hands; ++i) hands.push_back(make_hand("H" + std::to_string(i), 0));
    const int deck = make_deck(4);
    open_deck_window(0);
    wfc::testing::Form w(*deck_forms[0]);
    script.on_open("ID_deal_cards_form", [c](wfc::testing::Form& f) {
      if (c.all) {
        f.check("deal_all");
      } else {
        static_cast<wfc::UpDown*>(f.control("num_to_deal"))->set_position(c.per_hand);
        f.check("deal_some");
      }
      // Only the cases with no box save the dialog screenshot; both write the same file.
      if (std::string(c.question).empty()) shot(f, "deal_cards_form.png");
      f.click("ok");
    });
    // The box is expected before the click, so the script has an answer waiting when the deal
    // raises it.
    if (*c.question) script.answer_box(wfc::id_ok, c.question);
    w.click("deal");
    EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
    for (int h : hands) EXPECT_EQ(cards_of_pool(h).size(), static_cast<std::size_t>(c.each));
    EXPECT_EQ(cards_of_pool(deck).size(), static_cast<std::size_t>(c.left));
    // The label turns to the singular for a lone card: "contains 1 card."
    EXPECT_EQ(w.text("label_1"), "This deck currently contains " + std::to_string(c.left) +
                                     (c.left == 1 ? " card." : " cards."));
    const int at = replay_last_action();
    EXPECT_EQ(payload(at, 3), cards_dealt_action);
    // The record holds the total dealt: 13 × 3 = 39 for the widow case, 3 × 4 = 12 for the last
    // one.
    EXPECT_EQ(payload_pair(at, 4), c.each * c.hands);
    EXPECT_EQ(payload(at, 6), c.recorded_all);
    EXPECT_EQ(payload(at, 7), c.hands);
  }
}

TEST_F(Cards, DealNowWithNoHandCheckedIsRefused) {
  make_hand("North", 0);
  const int deck = make_deck(1);
  open_deck_window(0);
  script.on_open("ID_deal_cards_form", [](wfc::testing::Form& f) {
    // Unchecking check_1 leaves no hand checked, so OK must raise "No Hand Checked" and keep the
    // dialog open. Cancel then closes it with nothing dealt.
    f.check("check_1", false);
    f.click("ok");
    EXPECT_TRUE(f.is_open());
    f.click("cancel");
  });
  script.answer_box(wfc::id_ok, "No Hand Checked");
  wfc::testing::Form(*deck_forms[0]).click("deal");
  EXPECT_TRUE(script.all_answers_used());
  // All ten cards stay in the deck.
  EXPECT_EQ(cards_of_pool(deck).size(), 10u);
}

TEST_F(Cards, TakeGiveAndReturnThroughThePicker) {
  const int north = make_hand("North", 0);
  const int south = make_hand("South", 0);
  const int deck = make_deck(1);
  open_hand_window(north, 0);
  ASSERT_NE(hand_forms[0], nullptr);
  wfc::testing::Form w(*hand_forms[0]);

  // Take the top, a middle and the bottom card of the deck, then one at random.
  const std::vector<int> cards = cards_of_pool(deck);
  const int lines[] = {0, 4, 7};
  const int positions[] = {0, 1, 2};
  for (int i = 0; i < 3; ++i) {
    // Each round's lambda captures its own line and round number, since a new handler is scripted
    // before each click.
    script.on_open("ID_generic_list_form", [line = lines[i], i](wfc::testing::Form& f) {
      EXPECT_EQ(f.caption(), "Select Card From Deck");  // the only deck is taken without asking
      if (i == 0) shot(f, "generic_list_form.png");
      f.double_click("lb", line);
    });
    // With one deck, the picker opens straight onto that deck's cards.
    w.click("take_card_from_deck");
    const int at = replay_last_action();
    EXPECT_EQ(replay_array[static_cast<std::size_t>(at) + 1], replay_kind_hand);
    EXPECT_EQ(payload(at, 3), card_taken_from_deck_action);
    EXPECT_EQ(payload(at, 6), positions[i]);
    EXPECT_EQ(payload_pair(at, 8), deck);
  }
  // random_button takes a card without choosing a line.
  script.on_open("ID_generic_list_form", [](wfc::testing::Form& f) { f.click("random_button"); });
  w.click("take_card_from_deck");
  EXPECT_EQ(payload(replay_last_action(), 6), 82);
  // Four cards were taken, so the deck holds 10 − 4 = 6 and the hand's list shows four lines.
  EXPECT_EQ(cards_of_pool(north).size(), 4u);
  EXPECT_EQ(cards_of_pool(deck).size(), 6u);
  EXPECT_EQ(w.count("cardlist"), 4);
  shot(w, "card_hand_form.png");

  // Give the last card of the hand to South: two hands, so the picker asks.
  w.select("cardlist", 3);
  // The card in the selected fourth line, saved before the give changes the hand.
  const int given = cards_of_pool(north)[3];
  script.on_open("ID_generic_list_form", [](wfc::testing::Form& f) {
    EXPECT_EQ(f.caption(), "Select Hand");
    f.double_click("lb", 1);
  });
  w.click("give_card_to_other_hand");
  int at = replay_last_action();
  EXPECT_EQ(payload(at, 3), card_given_to_hand_action);
  EXPECT_EQ(payload_pair(at, 4), given);
  EXPECT_EQ(payload(at, 6), 2);
  EXPECT_EQ(payload_pair(at, 8), south);
  EXPECT_EQ(unit_info[static_cast<std::size_t>(given)].location, south);

  // Return the first card of the hand: one deck, no picker.
  w.select("cardlist", 0);
  const int returned = cards_of_pool(north)[0];
  // The card is put back without a picker and lands in the deck, which goes from 6 to 7.
  w.click("return_card_to_deck");
  at = replay_last_action();
  EXPECT_EQ(payload(at, 3), card_returned_to_deck_action);
  EXPECT_EQ(payload(at, 6), 0);
  EXPECT_EQ(unit_info[static_cast<std::size_t>(returned)].location, deck);
  EXPECT_EQ(cards_of_pool(deck).size(), 7u);

  // Take it back from South.
  script.on_open("ID_generic_list_form", [](wfc::testing::Form& f) {
    // The same picker form serves both steps: after the hand is chosen, its caption and list turn
    // to that hand's cards.
    f.double_click("lb", 1);  // South
    EXPECT_EQ(f.caption(), "Select Card From Hand");
    f.double_click("lb", 0);
  });
  w.click("take_card_from_other_hand");
  at = replay_last_action();
  EXPECT_EQ(payload(at, 3), card_taken_from_hand_action);
  // The card given to South comes back to North, leaving South empty.
  EXPECT_EQ(unit_info[static_cast<std::size_t>(given)].location, north);
  EXPECT_EQ(cards_of_pool(south).size(), 0u);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();

  // Two cards and none selected: nothing moves.
  static_cast<wfc::ListBox*>(w.control("cardlist"))->set_selected(-1);
  script.answer_box(wfc::id_ok, "No Card Selected");
  w.click("give_card_to_other_hand");
  EXPECT_TRUE(script.all_answers_used());
}

TEST_F(Cards, ReturnWithNoDeckGivesANotice) {
  const int north = make_hand("North", 0);
  // A loose card class and one card placed straight into the hand, with no deck in the game.
  const int k = add_test_class("Loose", true);
  const int card = add_test_piece(k, north, true, true);
  // The hand's stored count is set to match its one card.
  pool_array[static_cast<std::size_t>(north)].count = 1;
  open_hand_window(north, 0);
  script.answer_box(wfc::id_ok, "No Deck");
  wfc::testing::Form(*hand_forms[0]).click("return_card_to_deck");
  EXPECT_TRUE(script.all_answers_used());
  // With no deck the return only raises its box; the card stays in North.
  EXPECT_EQ(unit_info[static_cast<std::size_t>(card)].location, north);
}

TEST_F(Cards, CardsPlayedFromDeckAndHandAndPickedUp) {
  const int north = make_hand("North", 0);
  const int deck = make_deck(1);
  open_deck_window(0);
  wfc::testing::Form dw(*deck_forms[0]);
  // The class of the top card, to recognise it on the board once placed.
  const int top_class = unit_info[static_cast<std::size_t>(cards_of_pool(deck)[0])].class_index;
  dw.check("faceup");
  dw.click("play_top_card");
  // play_top_card leaves click_mode at 10 until the board is clicked. deliver_posted then runs the
  // messages the window posted.
  EXPECT_EQ(click_mode, 10);
  script.deliver_posted();
  const int here = empty_location();
  left_click(here);
  EXPECT_EQ(click_mode, 0);
  // The card lies last in the table now: on top of the location.
  const int placed = unit_count - 1;
  EXPECT_EQ(unit_info[static_cast<std::size_t>(placed)].class_index, top_class);
  EXPECT_EQ(unit_info[static_cast<std::size_t>(placed)].location, here);
  EXPECT_EQ(unit_info[static_cast<std::size_t>(placed)].hidden, 0);
  const std::vector<int> openers = replay_action_openers();
  ASSERT_GE(openers.size(), 2u);
  // Placing records two actions: the deck play just before the last, then a stack-order action.
  // Its payload 8 is 1 because faceup was checked, and 0 for the face-down play from the hand
  // below.
  const int played = openers[openers.size() - 2];
  EXPECT_EQ(replay_array[static_cast<std::size_t>(played) + 1], replay_kind_deck);
  EXPECT_EQ(payload(played, 3), deck_card_played_action);
  EXPECT_EQ(payload(played, 8), 1);
  EXPECT_EQ(replay_array[static_cast<std::size_t>(openers.back()) + 1], replay_kind_stack_order);
  script.deliver_posted();
  // 10 − 1 = 9 once the posted refresh has run.
  EXPECT_EQ(dw.text("label_1"), "This deck currently contains 9 cards.");

  // From a hand, face down.
  transfer_card(cards_of_pool(deck)[0], deck, north);
  open_hand_window(north, 0);
  wfc::testing::Form hw(*hand_forms[0]);
  // Double-clicking a hand line starts a play from the hand: click_mode becomes 11 and the hand
  // window hides until the card is placed.
  hw.double_click("cardlist", 0);
  EXPECT_EQ(click_mode, 11);
  EXPECT_FALSE(hand_forms[0]->visible());
  script.deliver_posted();
  left_click(empty_location(1));
  const std::vector<int> after = replay_action_openers();
  EXPECT_EQ(payload(after[after.size() - 2], 3), hand_card_played_action);
  EXPECT_EQ(payload(after[after.size() - 2], 8), 0);
  script.deliver_posted();
  EXPECT_TRUE(hand_forms[0]->visible());

  // Pick up all: both cards come into the deck, each recorded.
  dw.click("pick_up_all");
  script.deliver_posted();
  EXPECT_EQ(cards_of_pool(deck).size(), 10u);
  const std::vector<int> last = replay_action_openers();
  EXPECT_EQ(replay_array[static_cast<std::size_t>(last[last.size() - 1]) + 1], replay_kind_board_card);
  EXPECT_EQ(replay_array[static_cast<std::size_t>(last[last.size() - 2]) + 1], replay_kind_board_card);
  EXPECT_EQ(hex_piece_count[static_cast<std::size_t>(here)], 0);
  script.deliver_posted();
  EXPECT_EQ(dw.text("label_1"), "This deck currently contains 10 cards.");
}

// A card played onto the board goes on top of the location: last of the records every replay holds. A piece
// made into a pool since the replay began, which no replay records, stays behind it, so that every replay
// plays the card's move to the same place and ends where the game is.
TEST_F(Cards, ACardPlayedAfterAPoolWasFilledPlaysInEveryReplay) {
  const int deck = make_deck(1);
  // A new replay begins here, so what follows is measured against its start.
  ASSERT_TRUE(replay_start_new());
  // Add New Pieces into Blue's pool, unrecorded.
  const int made = add_unit();
  ASSERT_GE(made, 0);
  unit_info[static_cast<std::size_t>(made)].class_index = unit_info[0].class_index;
  unit_info[static_cast<std::size_t>(made)].location = 0;
  unit_info[static_cast<std::size_t>(made)].flags = unit_in_pool;
  ++pool_array[0].count;
  // The replay's table ends at the new piece, so the piece lies past what the replay holds.
  ASSERT_EQ(replay_table_end(), made);
  const int card = cards_of_pool(deck)[0];
  open_deck_window(0);
  wfc::testing::Form dw(*deck_forms[0]);
  dw.check("faceup");
  dw.click("play_top_card");
  script.deliver_posted();
  const int here = empty_location();
  left_click(here);
  ASSERT_EQ(click_mode, 0);
  std::vector<int> at_here;
  for (int p = 0; p < unit_count; ++p)
    if (unit_info[static_cast<std::size_t>(p)].location == here) at_here.push_back(p);
  ASSERT_EQ(at_here.size(), 1u);
  // The card moves to made − 1, the last entry the replay holds, rather than past the unrecorded
  // piece.
  EXPECT_EQ(at_here[0], made - 1) << "the card, from " << card;
  EXPECT_EQ(unit_info[static_cast<std::size_t>(made)].location, 0) << "the new piece stays behind it";
  std::vector<piece_state> replayed = played_back();
  const std::vector<piece_state> game = live_pieces();
  ASSERT_GE(replayed.size(), static_cast<std::size_t>(made));
  // Only the first made entries are compared: those the replay holds, which must equal the live
  // game's.
  replayed.resize(static_cast<std::size_t>(made));
  EXPECT_EQ(replayed, std::vector<piece_state>(game.begin(), game.begin() + made));
  script.deliver_posted();
}

TEST_F(Cards, AWaitingCardIsNotPlacedAfterAShuffle) {
  const int deck = make_deck(1);
  open_deck_window(0);
  wfc::testing::Form dw(*deck_forms[0]);
  dw.click("play_top_card");
  script.deliver_posted();
  // The card is waiting for its board click when the shuffle is pressed.
  EXPECT_EQ(click_mode, 10);
  dw.click("shuffle");
  script.deliver_posted();
  // The shuffle ends the wait: click_mode goes back to 0, no card is held to place, and all ten
  // stay in the deck.
  EXPECT_EQ(click_mode, 0);
  EXPECT_EQ(form->card_to_place, -1);
  EXPECT_EQ(cards_of_pool(deck).size(), 10u);
}

TEST(CardOrder, DeckExampleOfFiveCards) {
  card_order o;
  o.current = {1, 2, 3, 4, 5};
  o.slots.assign(5, -1);
  // deck_place takes an index into the cards not yet placed. After card 3 is taken, {1, 2, 4, 5}
  // remain, so index 3 is card 5.
  o.deck_place(2, true);   // card 3 on top
  o.deck_place(3, true);   // card 5 (the fourth left) on top
  o.deck_place(0, false);  // card 1 at the bottom
  // The later top card lies above the earlier one, and the bottom card takes the last slot; the
  // two middle slots stay open as −1.
  EXPECT_EQ(o.slots, (std::vector<int>{5, 3, -1, -1, 1}));
  seed_random(5);
  // Only the open slots are filled, here with 2 and 4 in a seeded order, so the three placed cards
  // stay where they were put.
  shuffle_into_open_slots(o.slots, o.current);
  EXPECT_EQ(o.slots[0], 5);
  EXPECT_EQ(o.slots[1], 3);
  EXPECT_EQ(o.slots[4], 1);
  EXPECT_EQ((std::set<int>{o.slots[2], o.slots[3]}), (std::set<int>{2, 4}));
}

TEST(CardOrder, HandExampleOfFourCards) {
  card_order o;
  o.current = {1, 2, 3, 4};
  o.slots.assign(4, -1);
  // hand_place(2) takes card 3 out of current, closes the gap and pads the end with −1, putting
  // the card in the first open slot.
  o.hand_place(2);
  EXPECT_EQ(o.current, (std::vector<int>{1, 2, 4, -1}));
  EXPECT_EQ(o.slots, (std::vector<int>{3, -1, -1, -1}));
  o.hand_return(1);  // an open line: nothing
  EXPECT_EQ(o.slots, (std::vector<int>{3, -1, -1, -1}));
}

TEST_F(Cards, DeckOrderSavedAndCancelled) {
  const int deck = make_deck(1);
  open_deck_window(0);
  wfc::testing::Form dw(*deck_forms[0]);
  const std::vector<int> before = names_of(cards_of_pool(deck));
  seed_random(7);
  script.on_open("ID_set_card_order_in_deck_form", [](wfc::testing::Form& f) {
    f.double_click("oldlist", 2);
    f.double_click("oldlist", 3);
    f.check("bottom");
    f.double_click("oldlist", 0);
    shot(f, "set_card_order_in_deck_form.png");
    f.click("ok");
  });
  dw.click("sort_cards");
  const std::vector<int> after = names_of(cards_of_pool(deck));
  EXPECT_EQ(after[0], before[4]);
  EXPECT_EQ(after[1], before[2]);
  EXPECT_EQ(after.back(), before[0]);
  int at = replay_last_action();
  EXPECT_EQ(payload(at, 3), deck_sorted_action);
  // Three cards were placed by hand in a deck of ten, and the record carries 3 and 10. The
  // cancelled order below, where none was placed, carries 0.
  EXPECT_EQ(payload_pair(at, 4), 3);
  EXPECT_EQ(payload_pair(at, 6), 10);
  EXPECT_EQ(payload(at, 8), 3);

  // Cancelled: the notice, and the whole deck shuffled with one stack-order action per card.
  const std::size_t actions = replay_action_openers().size();
  script.on_open("ID_set_card_order_in_deck_form", [](wfc::testing::Form& f) { f.click("cancel"); });
  script.answer_box(wfc::id_ok, "Mandatory Deck Shuffle");
  // Seeded: a card drawn for the first slot that already lies last in the table does not move and so
  // records nothing; this seed moves every card.
  seed_random(11);
  // Cancel forces a shuffle after the "Mandatory Deck Shuffle" box.
  dw.click("sort_cards");
  EXPECT_TRUE(script.all_answers_used());
  // Eleven new actions: one stack-order action for each of the ten cards that moved, and the sort
  // record last.
  EXPECT_EQ(replay_action_openers().size(), actions + 11);
  at = replay_last_action();
  EXPECT_EQ(payload_pair(at, 4), 0);
  EXPECT_EQ(payload(at, 8), 0);
}

TEST_F(Cards, HandOrderSavedAndCancelled) {
  const int north = make_hand("North", 0);
  const int deck = make_deck(1);
  // Four top cards go into North, so the hand order dialog has four lines to work on.
  for (int i = 0; i < 4; ++i) transfer_card(cards_of_pool(deck)[0], deck, north);
  open_hand_window(north, 0);
  wfc::testing::Form hw(*hand_forms[0]);
  const std::vector<int> before = names_of(cards_of_pool(north));
  const std::size_t actions = replay_action_openers().size();
  script.on_open("ID_set_card_order_in_hand_form", [](wfc::testing::Form& f) { f.click("cancel"); });
  hw.click("sort_cards_in_hand");
  // A cancelled hand order changes nothing and records nothing.
  EXPECT_EQ(names_of(cards_of_pool(north)), before);
  EXPECT_EQ(replay_action_openers().size(), actions);
  script.on_open("ID_set_card_order_in_hand_form", [](wfc::testing::Form& f) {
    f.double_click("oldlist", 2);
    EXPECT_EQ(f.item("newlist", 1), "** PLACE CARD HERE **");
    shot(f, "set_card_order_in_hand_form.png");
    f.click("ok");
  });
  hw.click("sort_cards_in_hand");
  // OK fills the rest in their existing order, with no shuffle as the deck's dialog does:
  // before[2], then before[0], before[1] and before[3].
  EXPECT_EQ(names_of(cards_of_pool(north)), (std::vector<int>{before[2], before[0], before[1], before[3]}));
}

TEST_F(Cards, DeletingAHandRestartsTheReplayClosesWindowsAndRenumbers) {
  const int north = make_hand("North", 0);
  const int deck = make_deck(1);
  transfer_card(cards_of_pool(deck)[0], deck, north);
  open_deck_window(0);
  open_hand_window(north, 0);
  // The deck's pool comes after the hand's, so deleting the hand moves the deck down by one.
  ASSERT_GT(deck, north);
  const int kept = cards_of_pool(deck)[0];
  // Deleting asks twice, and both boxes are answered OK.
  script.answer_box(wfc::id_ok, "Confirm Deletion");
  script.answer_box(wfc::id_ok, "Confirm Deletion Again");
  wfc::testing::Form(*hand_forms[0]).click("delete_hand");
  EXPECT_TRUE(script.all_answers_used());
  // The windows close only once the posted messages run; both form slots are then empty.
  script.deliver_posted();
  EXPECT_EQ(deck_forms[0], nullptr);
  EXPECT_EQ(hand_forms[0], nullptr);
  EXPECT_TRUE(hand_pools().empty());
  EXPECT_EQ(deck_pools().at(0), deck - 1);
  // The card left in the deck follows its pool to the new number.
  EXPECT_EQ(unit_info[static_cast<std::size_t>(kept)].location, deck - 1);
  // The history restarts, keeping only what the player who deleted the hand did himself since the game was
  // opened and what the gamemaster did (the deck was made as the gamemaster), and tells that the pools took
  // new numbers, so that no undo reaches behind it.
  const std::vector<int> openers = replay_action_openers();
  ASSERT_FALSE(openers.empty());
  // Every action kept was recorded either by the logged-on player or by a player flagged as
  // gamemaster.
  for (int opener : openers) {
    const int by = replay_action_recorder(opener);
    EXPECT_TRUE(by == logged_on_player ||
                (by >= 0 && (player_array[static_cast<std::size_t>(by)].flags & player_is_gamemaster)))
        << by;
  }
  EXPECT_EQ(replay_array[static_cast<std::size_t>(openers.back()) + 1], replay_kind_pool_deleted);
}

TEST_F(Cards, OwnerDialogCancelledLeavesNoSlot) {
  script.on_open("ID_hands_form", [](wfc::testing::Form& f) {
    // cb_2 in the hands dialog, with no hand listed yet, leads to the owner dialog once cb_1 is
    // clicked.
    f.click("cb_2");
    EXPECT_EQ(f.count("handlist"), 0);
    shot(f, "hands_form.png");
    f.click("cb_1");
  });
  script.on_open("ID_set_hand_owning_player_form", [](wfc::testing::Form& f) {
    shot(f, "set_hand_owning_player_form.png");
    f.click("cancel");
  });
  // The pool table's end before the pick. Cancelling the owner dialog must leave it as it was,
  // with no empty slot left behind.
  const int pools = pool_end_index();
  window().pick_menu(1132);
  EXPECT_TRUE(hand_pools().empty());
  EXPECT_EQ(pool_end_index(), pools);
}

TEST_F(Cards, ManyHandsAreOfferedUpToTwenty) {
  // Twenty-one hand slots with owner 200 are made directly, one more than the dialog lists.
  for (int i = 0; i < 21; ++i) {
    const int s = add_pool_slot();
    pool_array[static_cast<std::size_t>(s)].type = pool_type_hand;
    pool_array[static_cast<std::size_t>(s)].owner = 200;
  }
  script.on_open("ID_hands_form", [](wfc::testing::Form& f) {
    // The list stops at twenty and cb_2 is disabled. The "Too Many Hands" box is expected while
    // the dialog is up.
    EXPECT_EQ(f.count("handlist"), 20);
    EXPECT_FALSE(f.enabled("cb_2"));
    f.click("cb_1");
  });
  script.answer_box(wfc::id_ok, "Too Many Hands");
  window().pick_menu(1132);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
}

TEST_F(Cards, TheTwentiethDeckIsMadeTheTwentyFirstRefused) {
  // Nineteen deck-typed slots, so make_deck makes the twentieth.
  for (int i = 0; i < 19; ++i) {
    const int s = add_pool_slot();
    pool_array[static_cast<std::size_t>(s)].type = pool_type_deck;
  }
  const int twentieth = make_deck(1);
  EXPECT_GE(twentieth, 0);
  // The deck number runs straight into the strip number: deck 20's third strip is "DEMO-C203.BMP".
  EXPECT_TRUE(std::filesystem::exists(game_folder(files) + "DEMO-C20.SET"));
  EXPECT_TRUE(std::filesystem::exists(game_folder(files) + "DEMO-C203.BMP"));
  // The list has no add button to offer; the function refuses before any dialog.
  script.answer_box(wfc::id_ok, "Creation Error");
  // create_card_deck returns −1 after its box, with no dialog of its own.
  as_gamemaster([] { EXPECT_EQ(create_card_deck(), -1); });
  EXPECT_TRUE(script.all_answers_used());
  // The refused deck adds no file dialog, so the count stays at one.
  EXPECT_TRUE(script.file_dialogs().size() == 1u);
}

TEST_F(Cards, ABrokenStripLeavesNoDeck) {
  // With the set's third strip gone, the copy of the group must fail.
  std::filesystem::remove(dir.folder() + "sets/CARDS-U3.BMP");
  script.on_open("ID_card_deck_form", [](wfc::testing::Form& f) {
    f.click("cb_2");
    // No deck is listed yet; cb_2 then cb_1 lead to the file dialog as before.
    EXPECT_EQ(f.count("decklist"), 0);
    f.click("cb_1");
  });
  script.answer_file(set_path);
  // The deck's files are copied as one group: a missing one stops the deck before any file is written.
  script.answer_box(wfc::id_ok, "File Copy Error");
  const int pools = pool_end_index();
  as_gamemaster([this] { window().pick_menu(1131); });
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  // The copy error's text names the missing strip.
  EXPECT_NE(script.boxes().back().text.find("CARDS-U3.BMP"), std::string::npos) << script.boxes().back().text;
  EXPECT_TRUE(deck_pools().empty());
  EXPECT_EQ(pool_end_index(), pools);
  // Nothing is left behind: no deck pool, no new slot, no card base path, and no copied .SET file.
  EXPECT_TRUE(card_set_path.empty());
  EXPECT_FALSE(std::filesystem::exists(game_folder(files) + "DEMO-C1.SET"));
}

TEST_F(Cards, VisibilityDecidesTheNamesShown) {
  // The second argument 3 makes the hand Blue's, player 1.
  const int blue_hand = make_hand("Blue Hand", 3);  // player 1, Blue
  const int deck = make_deck(1);
  for (int i = 0; i < 3; ++i) transfer_card(cards_of_pool(deck)[0], deck, blue_hand);
  const int viewers[] = {0, 1, 2, -1};
  for (int viewer : viewers) {
    SCOPED_TRACE(viewer);
    logged_on_player = viewer;
    // Windows are closed each round, so the hand window is filled afresh for the viewer now logged
    // on.
    close_card_windows();
    open_hand_window(blue_hand, 0);
    wfc::testing::Form hw(*hand_forms[0]);
    const std::vector<int> cards = cards_of_pool(blue_hand);
    // Red and the visitor see the hand's name, owner and count only: no card line, no button to use.
    if (viewer == 2 || viewer == -1) {
      EXPECT_EQ(hw.count("cardlist"), 0);
      EXPECT_FALSE(hw.enabled("take_card_from_deck"));
      continue;
    }
    for (std::size_t i = 0; i < cards.size(); ++i) {
      // A line shows its class name when the card's visibility for the viewer is at least 2, and
      // "Card Back" otherwise.
      const bool sees = unit_visibility(cards[i]) >= 2;
      const class_struct& own = class_array[static_cast<std::size_t>(unit_info[static_cast<std::size_t>(cards[i])].class_index)];
      EXPECT_EQ(hw.item("cardlist", static_cast<int>(i)), sees ? std::string(own.name) : std::string("Card Back"));
    }
    // The deck is hidden to all: nobody sees its cards in the picker.
    script.on_open("ID_generic_list_form", [](wfc::testing::Form& f) {
      for (int i = 0; i < f.count("lb"); ++i) EXPECT_EQ(f.item("lb", i), "Card Back");
      f.click("cancel");
    });
    hw.click("take_card_from_deck");
  }
  // Player 1 is logged on again once the viewer loop ends.
  logged_on_player = 1;
}

TEST_F(Cards, SavedGameReloadsDecksAndSaveAsCopiesThem) {
  const int deck = make_deck(4);
  ASSERT_GE(deck, 0);
  // Saving clears game_changed. The summary of the saved file then lists one deck of 40 cards and
  // 11 card symbols.
  window().click("save_button");
  ASSERT_EQ(game_changed, 0);
  const std::vector<std::string> saved = kvr_test::kvrfile_summary(files.game_path);
  EXPECT_NE(std::find(saved.begin(), saved.end(), "card decks: 1 (40 cards, 11 card symbols)"), saved.end());

  // Reopened: the deck reloads with its count and card faces.
  script.answer_file(files.game_path);
  // The file is reopened as Blue with his own password, and must restore the deck, the eleven
  // symbols, and the third strip's bitmap for deck 0.
  log_in_as(script, 1, "blue");
  window().pick_menu(1003);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_EQ(card_symbol_count(0), 11);
  EXPECT_EQ(cards_of_pool(deck_pools().at(0)).size(), 40u);
  EXPECT_FALSE(card_strip_bitmaps[0][2].empty());

  // Save As to another folder: every file copied, the card base moved.
  const std::string other = dir.folder() + "other/";
  std::filesystem::create_directories(other);
  script.answer_file(other + "MOVED.OPS");
  // Save As asks about copying the card symbol files, answered OK, then a second box, answered No.
  script.answer_box(wfc::id_ok, "Copying Card Symbol Files");
  script.answer_box(wfc::id_no);
  window().pick_menu(1006);
  const std::string from = game_folder(files) + "DEMO-C1";
  EXPECT_EQ(file_bytes(other + "MOVED-C1.SET"), file_bytes(from + ".SET"));
  EXPECT_EQ(file_bytes(other + "MOVED-C1.SDX"), file_bytes(from + ".SDX"));
  for (int z = 1; z <= 3; ++z)
    EXPECT_EQ(file_bytes(other + "MOVED-C1" + std::to_string(z) + ".BMP"), file_bytes(from + std::to_string(z) + ".BMP"));
  // The copies take the new game's name, and the card base follows them to "MOVED".
  EXPECT_EQ(card_set_path.name(), "MOVED");
  // Reloaded from there, the game reads as the one saved before.
  // The copy is the game as saved, its replay ended by Save As's own "Game Saved".
  EXPECT_EQ(kvr_test::kvrfile_summary(other + "MOVED.OPS"),
            kvr_test::with_one_more_save(saved, "Blue (own password)"));
}

}  // namespace
}  // namespace kvrgame::test

namespace kvrgame::test {
namespace {

TEST_F(Cards, ShuffleGoesByTheCardsFoundNotTheStoredCount) {
  const int deck = make_deck(1);
  // A stored count of 3 against the ten cards the deck really holds.
  pool_array[static_cast<std::size_t>(deck)].count = 3;  // stale
  const std::vector<int> positions = cards_of_pool(deck);
  std::vector<int> before = names_of(positions);
  seed_random(99);
  shuffle_deck(deck);
  std::vector<int> after = names_of(cards_of_pool(deck));
  // All ten found cards take part: the same table entries, holding the same multiset of classes.
  EXPECT_EQ(cards_of_pool(deck), positions);
  std::sort(before.begin(), before.end());
  std::sort(after.begin(), after.end());
  EXPECT_EQ(after, before);
}

TEST_F(Cards, ADeckWindowWithNoDeckIsNotKept) {
  // Index 5 has no deck, so no form is kept for it.
  open_deck_window(5);
  EXPECT_EQ(deck_forms[5], nullptr);
}

TEST_F(Cards, DeletingAHandMovesPiecesOfPoolsPastTwoHundredAndFifty) {
  const int hand = make_hand("Gone", 0);
  // Force-pool slots are added until the table ends at 262, so pool 260 exists past 250.
  while (pool_end_index() < 262) {
    const int s = add_pool_slot();
    pool_array[static_cast<std::size_t>(s)].type = pool_type_force_pool;
  }
  const int k = add_test_class("Far");
  const int far = add_test_piece(k, 260, false, true);
  delete_card_hand(hand);
  // Deleting the lower-numbered hand moves the piece in pool 260 down to 259.
  EXPECT_EQ(unit_info[static_cast<std::size_t>(far)].location, 259);
}

// Listing a hand's cards turns none of them: the card waiting to be played keeps the face it is to be played
// with, and the others the face they came into the hand with.
TEST_F(Cards, AHandRefreshLeavesEveryCardsFace) {
  // The 3 makes the hand Blue's.
  const int north = make_hand("North", 3);  // Blue's
  const int deck = make_deck(1);
  transfer_card(cards_of_pool(deck)[0], deck, north);
  transfer_card(cards_of_pool(deck)[0], deck, north);
  const int kept = cards_of_pool(north)[1];
  // The face the second card came in with, to compare after the window opens and after the
  // refresh.
  const int kept_face = unit_info[static_cast<std::size_t>(kept)].hidden;
  open_hand_window(north, 0);
  wfc::testing::Form hw(*hand_forms[0]);
  EXPECT_EQ(unit_info[static_cast<std::size_t>(kept)].hidden, kept_face);
  hw.check("faceup");
  hw.double_click("cardlist", 0);
  const int waiting = card_pile_index;
  EXPECT_EQ(unit_info[static_cast<std::size_t>(waiting)].hidden, 0);
  // fill_list relists the hand and must change neither the waiting card's face nor the other
  // card's.
  hand_forms[0]->fill_list();
  EXPECT_EQ(unit_info[static_cast<std::size_t>(waiting)].hidden, 0);
  EXPECT_EQ(unit_info[static_cast<std::size_t>(kept)].hidden, kept_face);
}

TEST_F(Cards, OrderDialogsAndDeckListShowOnlyWhatTheViewerMaySee) {
  // known_to_player makes a deck of Blue's: its list line shows his name.
  const int deck = make_deck(1, "known_to_player");  // Blue's deck
  EXPECT_EQ(deck_list_line(deck), "CARDS (Blue - 10 Cards)");
  for (int viewer : {0, 1, 2, -1}) {
    SCOPED_TRACE(viewer);
    logged_on_player = viewer;
    // Only Blue, viewer 1, sees the cards: his visibility is at least 2.
    const bool sees = unit_visibility(cards_of_pool(deck)[0]) >= 2;
    EXPECT_EQ(sees, viewer == 1);
    open_deck_window(0);
    // The deck is Blue's: Red and the visitor are refused its buttons (the window was opened for the
    // gamemaster, whose buttons it still shows).
    const bool user = viewer == 0 || viewer == 1;
    bool ordered = false;
    if (user) {
      script.on_open("ID_set_card_order_in_deck_form", [sees, &ordered](wfc::testing::Form& f) {
        ordered = true;
        // Each line reads "Card Back" exactly when the viewer may not see the cards.
        for (int i = 0; i < f.count("oldlist"); ++i) EXPECT_EQ(f.item("oldlist", i) == "Card Back", !sees);
        f.click("ok");
      });
    } else {
      script.answer_box(wfc::id_ok, "Not Your Deck");
    }
    wfc::testing::Form(*deck_forms[0]).click("sort_cards");
    EXPECT_EQ(ordered, user);
    EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  }
  logged_on_player = 1;
}

}  // namespace
}  // namespace kvrgame::test

namespace kvrgame::test {
namespace {

TEST_F(Cards, AClassTableThatCannotGrowStopsTheNewDeckAndRecordsWhatWasMade) {
  while (class_array.capacity() - (class_end_index() + 1) != 4) add_test_class("Filler");
  // The hook refuses any allocation of sizeof(class_struct) size, so the class table cannot grow
  // once those entries are used.
  table_allocation_hook = [](std::size_t, std::size_t size) { return size != sizeof(class_struct); };
  script.answer_box(wfc::id_ok, "Memory allocation error");
  const int deck = make_deck(2);
  // The hook is cleared, so later allocations in the test go through.
  table_allocation_hook = nullptr;
  int classes = 0;
  for (std::size_t k = 0; k < class_end_index(); ++k)
    if (class_array[k].symbol != class_free_symbol && class_array[k].value_types[0] == card_value_type) ++classes;
  // Only four card classes fit. The deck still holds six cards, two per type as make_deck(2) asks,
  // so three types, and the added record states 6.
  EXPECT_EQ(classes, 4);
  EXPECT_EQ(cards_of_pool(deck).size(), 6u);
  const int at = replay_last_action();
  EXPECT_EQ(payload(at, 3), deck_added_action);
  EXPECT_EQ(payload_pair(at, 4), 6);
}

}  // namespace
}  // namespace kvrgame::test

namespace kvrgame::test {
namespace {

TEST_F(Cards, AddNewCardsToAnExistingDeckMakesNoClass) {
  const int deck = make_deck(1);
  const std::size_t classes = class_end_index();
  // What a deck hidden to all holds is the game's: the gamemaster adds to it.
  logged_on_player = 0;
  open_deck_window(0);
  wfc::testing::Form dw(*deck_forms[0]);
  script.on_open("ID_set_num_cards_to_add_form", [](wfc::testing::Form& f) {
    // Adding to a deck lists its existing ten types and back, so it needs no new class.
    EXPECT_EQ(f.text("label_1"), "(10 card types + card back)");
    f.click("mainok");
  });
  dw.click("add_new_cards");
  EXPECT_EQ(class_end_index(), classes);
  // Each type is added once more, so 10 becomes 20 and the label follows.
  EXPECT_EQ(cards_of_pool(deck).size(), 20u);
  EXPECT_EQ(dw.text("label_1"), "This deck currently contains 20 cards.");
}

}  // namespace
}  // namespace kvrgame::test

namespace kvrgame::test {
namespace {

TEST_F(Cards, TheDealStartsAtTheFirstHandAndRemembersTheNumber) {
  const int first = make_hand("First", 0);
  make_hand("Second", 0);
  const int deck = make_deck(1);
  const int top = cards_of_pool(deck)[0];
  open_deck_window(0);
  wfc::testing::Form dw(*deck_forms[0]);
  script.on_open("ID_deal_cards_form", [](wfc::testing::Form& f) {
    // The first deal opens on deal_all; this one deals 3 to each of the two hands.
    EXPECT_TRUE(f.checked("deal_all"));
    static_cast<wfc::UpDown*>(f.control("num_to_deal"))->set_position(3);
    f.check("deal_some");
    f.click("ok");
  });
  dw.click("deal");
  // The deck's top card goes to the first hand.
  EXPECT_EQ(unit_info[static_cast<std::size_t>(top)].location, first);
  script.on_open("ID_deal_cards_form", [](wfc::testing::Form& f) {
    // The second dialog remembers deal_some and 3; cancel deals nothing more.
    EXPECT_TRUE(f.checked("deal_some"));
    EXPECT_EQ(f.text("num_text"), "3");
    f.click("cancel");
  });
  dw.click("deal");
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
}

}  // namespace
}  // namespace kvrgame::test

namespace kvrgame::test {
namespace {

// What a deck hidden to all holds, and whom it is known to, are the game's: a player adds no cards to it
// (its button refuses, with its box); the gamemaster adds them and makes it known to all, on record.
TEST_F(Cards, AddingCardsOpensAHiddenDeckOnlyForTheGamemaster) {
  const int deck = make_deck(1);
  const std::size_t cards = cards_of_pool(deck).size();
  ASSERT_GT(cards, 0u);
  open_deck_window(0);
  wfc::testing::Form dw(*deck_forms[0]);
  // The button is disabled in the window as opened.
  EXPECT_FALSE(dw.enabled("add_new_cards"));
  for (int player : {1, 2}) {
    logged_on_player = player;
    script.answer_box(wfc::id_ok, "Not Your Deck");
    // The click is raised on the button itself, disabled as it is, so the handler's own refusal
    // and box are reached. The owner and card count stay unchanged for both players.
    deck_forms[0]->add_new_cards.raise(wfc::ev::click);
    EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
    EXPECT_EQ(pool_array[static_cast<std::size_t>(deck)].owner, 201);
    EXPECT_EQ(cards_of_pool(deck).size(), cards);
  }

  logged_on_player = 0;
  script.on_open("ID_set_num_cards_to_add_form", [](wfc::testing::Form& f) {
    f.check("known_to_all");
    f.click("mainok");
  });
  const std::size_t actions = replay_action_openers().size();
  deck_forms[0]->add_new_cards.raise(wfc::ev::click);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  // The gamemaster's add with known_to_all turns owner 201 into 200 and doubles the cards.
  EXPECT_EQ(pool_array[static_cast<std::size_t>(deck)].owner, 200);
  EXPECT_EQ(cards_of_pool(deck).size(), 2 * cards);
  const std::vector<int> openers = replay_action_openers();
  // Among the actions since, at least one is a rule change.
  EXPECT_TRUE(std::any_of(openers.begin() + static_cast<std::ptrdiff_t>(actions), openers.end(),
                          [](int o) { return replay_action_is_rule_change(o); }));
  logged_on_player = 2;
  // Red now sees every card at visibility 3.
  for (int card : cards_of_pool(deck)) EXPECT_EQ(unit_visibility(card), 3) << card;
}

}  // namespace
}  // namespace kvrgame::test
