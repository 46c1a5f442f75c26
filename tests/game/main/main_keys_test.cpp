/*
 * Checks board_key_action, which maps a key, its modifiers and a jump size to a command and a
 * scroll amount, with no window involved.
 */
#include "game/main/main_keys.h"

#include <gtest/gtest.h>

namespace kvrgame {
namespace {

// Keys 98, 100, 102 and 104 scroll down, left, right and up by 2. With Ctrl they scroll by the
// jump size given as the third argument. Shift still gives dice for D, and Ctrl+C still gives
// comment.
TEST(BoardKeys, LettersAndKeypadWithAndWithoutCtrl) {
  constexpr int ctrl = key_ctrl;
  struct Case {
    int key;
    int modifiers;
    key_command command;
    int amount;
  };
  const Case cases[] = {
      {'C', 0, key_command::comment, 0},
      {'D', 0, key_command::dice, 0},
      {'F', 0, key_command::find, 0},
      {'N', 0, key_command::build_menu, 0},
      {'O', 0, key_command::ok, 0},
      {'R', 0, key_command::redraw, 0},
      {'U', 0, key_command::undo, 0},
      {'Y', 0, key_command::cycle, 0},
      {27, 0, key_command::escape, 0},
      {'D', key_shift, key_command::dice, 0},
      {98, 0, key_command::scroll_down, 2},
      {100, 0, key_command::scroll_left, 2},
      {102, 0, key_command::scroll_right, 2},
      {104, 0, key_command::scroll_up, 2},
      {98, ctrl, key_command::scroll_down, 6},
      {100, ctrl, key_command::scroll_left, 6},
      {102, ctrl, key_command::scroll_right, 6},
      {104, ctrl, key_command::scroll_up, 6},
      // Keys of no meaning on the board are swallowed.
      {'Q', 0, key_command::swallow, 0},
      {39, 0, key_command::swallow, 0},
      {'C', ctrl, key_command::comment, 0},
      {9, 0, key_command::swallow, 0},
  };
  for (const Case& c : cases) {
    // Every case passes 6 as the jump size, so the Ctrl amounts of 6 come from this argument.
    key_action a = board_key_action(c.key, c.modifiers, 6);
    EXPECT_EQ(a.command, c.command) << "key " << c.key << " mods " << c.modifiers;
    EXPECT_EQ(a.amount, c.amount) << "key " << c.key << " mods " << c.modifiers;
  }
}

// Menu accelerators and mnemonics come back as pass_on, even Alt with the scroll key 104, as do
// keys 18 and 121, so the window leaves them to the menu.
TEST(BoardKeys, MenuAcceleratorsAndMnemonicsAreNotSwallowed) {
  for (int key : {'N', 'O', 'S', 'A', 'Q'})
    EXPECT_EQ(board_key_action(key, key_ctrl, 6).command, key_command::pass_on) << char(key);
  for (int key : {int{'F'}, int{'E'}, int{'N'}, int{'C'}, 104})
    EXPECT_EQ(board_key_action(key, key_alt, 6).command, key_command::pass_on) << key;
  EXPECT_EQ(board_key_action(18, 0, 6).command, key_command::pass_on);
  EXPECT_EQ(board_key_action(121, 0, 6).command, key_command::pass_on);
}

}  // namespace
}  // namespace kvrgame
