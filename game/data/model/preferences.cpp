/*
 * Defines the folders, recent-game slots and preferences carried between runs, with the values
 * they hold before anything is read. Folders and recent games start empty, and every other setting
 * starts as given here.
 */
#include "game/data/model/preferences.h"

namespace kvrgame {

default_path_names_struct default_path_names;
wfc::WFilePath recent_games[recent_game_slots];

std::int32_t print_scale = 300;
std::int32_t print_aspect_x = 10;
std::int32_t print_aspect_y = 10;
std::int32_t print_scale_factor = 7;
std::int32_t print_option5 = 2;
std::uint8_t ask_place_from_pools = 1;
std::uint8_t ask_remove_to_pool = 1;
std::uint8_t auto_place_from_pool = 0;
std::uint8_t auto_remove_to_pool = 0;
std::uint8_t sort_classes = 1;
std::uint8_t combat_flags = 0;
std::uint8_t rmb_mode = 0;
colour_rgb dialog_back_color = {76, 181, 232};
std::uint8_t show_new_game_help = 1;
// The main window starts at the screen's top-left corner, default_main_window_width wide and 440
// high.
std::int32_t main_window_rect[4] = {0, 0, default_main_window_width, 440};
std::uint8_t default_comment_text = 0;
std::uint8_t autosave_on = 0;
std::uint8_t resizable_forms = 0;

}  // namespace kvrgame
