#pragma once
// The first-time help window that New Game opens, kept for the next time until the game model is reset.
//
// Waiting for its form: until the window is built nothing creates one, and freeing the game only deletes
// what the slot holds.

namespace kvrgame {

class new_game_help_form {
 public:
  virtual ~new_game_help_form() = default;
};

extern new_game_help_form* new_game_help_window;

}  // namespace kvrgame
