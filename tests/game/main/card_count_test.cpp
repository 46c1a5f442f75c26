/*
 * Checks that count_cards_at_location counts only card pieces standing on the given board
 * location, sets its out-parameter to the highest such piece index, and sets it to -1 when none
 * are there, including after the game is cleared.
 */
#include "game/main/card_count.h"

#include <gtest/gtest.h>

#include "tests/support/main_fixture.h"

namespace kvrgame {
namespace {

TEST(CardCount, CountsCardsOnTheLocationOnlyAndNamesTheHighest) {
  test::make_small_game({"Alice"});
  int card = test::add_test_class("Card", true);
  int tank = test::add_test_class("Tank");
  test::add_test_piece(tank, 5);
  // Starting at -7 shows that an empty count writes -1 rather than leaving top untouched.
  int top = -7;
  EXPECT_EQ(count_cards_at_location(5, top), 0);
  EXPECT_EQ(top, -1);

  int first = test::add_test_piece(card, 5, true);
  test::add_test_piece(card, 5, true, true);  // in a deck whose index happens to be 5: not on the board
  test::add_test_piece(card, 6, true);
  int last = test::add_test_piece(card, 5, true);
  // Only first and last count; the Tank, the deck card and the card on 6 are skipped.
  EXPECT_EQ(count_cards_at_location(5, top), 2);
  EXPECT_EQ(top, last);
  EXPECT_GT(last, first);
  test::clear_small_game();
  EXPECT_EQ(count_cards_at_location(5, top), 0);
  EXPECT_EQ(top, -1);
}

}  // namespace
}  // namespace kvrgame
