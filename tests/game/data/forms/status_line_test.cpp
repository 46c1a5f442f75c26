/*
 * Tests the status-line text. status_line_for_mode returns pane widths and texts for a program
 * mode and card index. status_player_text and status_card_name supply the player and card parts of
 * that text. SetUp builds a two-player game with Alice logged on, game path Battle.OPS, and turn 3
 * named "Spring 1944". It also adds a class "Ace of Spades" with one piece of it, whose index is
 * kept in card for the card modes.
 */
#include "game/data/forms/status_line.h"

#include <gtest/gtest.h>

#include "game/data/model/hand_over.h"
#include "game/main/program_state.h"
#include "game/pools/tables/card_decks.h"
#include "game/replay/record/turns.h"
#include "tests/support/main_fixture.h"

namespace kvrgame {
namespace {

class StatusLine : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_program_state();
    test::make_small_game({"Alice", "Bob"});
    // Player 0 is Alice, whose name appears in the mode texts below.
    logged_on_player = 0;
    game_file_path = wfc::WFilePath("D:\\Games\\Battle.OPS");
    game_turn = 3;
    // The array is grown so turn 3 can be named, which leaves turn 2 present but unnamed.
    grow_turn_name_array_to(3);
    put_turn_name(3, "Spring 1944");
    int k = test::add_test_class("Ace of Spades", true);
    card = test::add_test_piece(k, 2, true);
  }
  void TearDown() override { reset_program_state(); }
  int card = -1;
};

TEST_F(StatusLine, EveryModeHasItsTextInOnePaneExceptNormalPlay) {
  struct Case {
    int mode;
    const char* text;
  };
  // Modes 3 and 9 have an empty text.
  const Case cases[] = {
      {0, "No game loaded.  Click on the folder button or 'File' from the main menu."},
      {2, "Log-In as an existing player, a new player, or a 'visitor'."},
      {3, ""},
      {4, "Zoom IN: Click on map location to center new view."},
      {5, "Moving Pieces: (Alice)  Click on the next hex/location in path, or the OK button when done."},
      {6, "Select Pieces For Combat - click on hex/location, or OK button when done."},
      {7, "Placing Pieces From Pool: (Alice)  click on hex/location to place Pieces"},
      {8, "Placing Pieces: (Alice)  click on hex/location to place current 'stack', or OK button if done."},
      {9, ""},
      {10, "LOS check: (Alice)  click on spotting location, or OK button if done."},
      {11, "LOS check: (Alice)  click on target location, or OK button if done."},
      {12, "Setting up a new game.  Select the map to use, then create players, classes, and pieces."},
      {13, "Placing Card From Deck -> Click anywhere on the board to place the Ace of Spades"},
      {14, "Placing Card From Hand -> Click anywhere on the board to place the Ace of Spades"},
      {15, "Select the action for the top card (Ace of Spades)"},
  };
  for (const Case& c : cases) {
    status_line_panes p = status_line_for_mode(c.mode, card);
    ASSERT_EQ(p.texts.size(), 1u) << "mode " << c.mode;
    // A single pane has width −1.
    EXPECT_EQ(p.widths, std::vector<int>{-1}) << "mode " << c.mode;
    EXPECT_EQ(p.texts[0].bytes(), c.text) << "mode " << c.mode;
  }
}

TEST_F(StatusLine, NormalPlayShowsPlayerGameAndTurnInThreePanes) {
  status_line_panes p = status_line_for_mode(status::normal);
  // The first pane holds "Normal Mode  (Visitor/No Player)" whole in the screen's font.
  EXPECT_EQ(p.widths, (std::vector<int>{185, 275, -1}));
  ASSERT_EQ(p.texts.size(), 3u);
  EXPECT_EQ(p.texts[0].bytes(), "Normal Mode  (Alice)");
  // The game name is the file name without folder or extension, so "D:\Games\Battle.OPS" gives
  // "Battle".
  EXPECT_EQ(p.texts[1].bytes(), "Game:  Battle");
  EXPECT_EQ(p.texts[2].bytes(), "Turn:  3  Spring 1944");
}

TEST_F(StatusLine, PlayerTextForVisitorNobodyAndAnUnnamedTurn) {
  logged_on_player = -1;
  game_turn = 2;  // exists, has no name
  status_line_panes p = status_line_for_mode(status::normal);
  EXPECT_EQ(p.texts[0].bytes(), "Normal Mode  (Visitor/No Player)");
  EXPECT_EQ(p.texts[2].bytes(), "Turn:  2  ");  // the two spaces stay

  logged_on_player = -2;
  // −1 gives the visitor text, while −2 and an index past the players give "(Unknown)".
  EXPECT_EQ(status_player_text().bytes(), "(Unknown)");
  logged_on_player = 7;  // no such player
  EXPECT_EQ(status_player_text().bytes(), "(Unknown)");
}

TEST_F(StatusLine, PlayerNameOfFullLengthHasNoTerminator) {
  // The 25 bytes fill the name with no NUL after them, and the text still stops after exactly
  // those 25 characters.
  std::memcpy(player_array[1].name, "ABCDEFGHIJKLMNOPQRSTUVWXY", 25);
  logged_on_player = 1;
  EXPECT_EQ(status_player_text().bytes(), "(ABCDEFGHIJKLMNOPQRSTUVWXY)");
}

TEST_F(StatusLine, CardModesWithoutACardNameNothing) {
  EXPECT_EQ(status_line_for_mode(status::card_menu, -1).texts[0].bytes(),
            "Select the action for the top card ()");
  // A card index past the pieces gives an empty name.
  EXPECT_EQ(status_card_name(9999).bytes(), "");
}

// A face-down card is named by its deck's back, never by its face.
TEST_F(StatusLine, AFaceDownCardGoesByItsDecksBack) {
  int back = test::add_test_class("Card Back", true);
  // The test card's deck back is looked up in slot 0 of card_back_class.
  card_back_class[0] = back;
  unit_info[static_cast<std::size_t>(card)].hidden = 1;
  EXPECT_EQ(status_line_for_mode(status::card_menu, card).texts[0].bytes(),
            "Select the action for the top card (Card Back)");
  card_back_class[0] = 9999;  // a deck without a back: no name at all
  EXPECT_EQ(status_card_name(card).bytes(), "");
  unit_info[static_cast<std::size_t>(card)].hidden = 0;
  EXPECT_EQ(status_card_name(card).bytes(), "Ace of Spades");
}

}  // namespace
}  // namespace kvrgame
