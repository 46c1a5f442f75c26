#include "game/main/new_game_help_form.h"

namespace kvrgame {

new_game_help_form* new_game_help_window = nullptr;

}  // namespace kvrgame
