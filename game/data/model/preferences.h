#pragma once
// What carries over from one run to the next: the default folders, the recent games and the preferences.
// The program-folder lists (game/data/files/program_lists.h) read and write them; the rest of the program
// only reads them, or changes them through the Options menu.

#include <cstdint>

#include "game/data/model/color_palette.h"
#include "platform/base/wfilepath.h"

namespace kvrgame {

struct default_path_names_struct {
  wfc::WFilePath program_dir;
  wfc::WFilePath pictures_dir;
  wfc::WFilePath sounds_dir;
  wfc::WFilePath games_dir;
  wfc::WFilePath player_pictures_dir;
  wfc::WFilePath video_dir;
};

extern default_path_names_struct default_path_names;

// Slot 0 is the most recent game; an empty path is a free slot and ends the list.
constexpr int recent_game_slots = 5;
extern wfc::WFilePath recent_games[recent_game_slots];

// Preferences.
extern std::int32_t print_scale;
extern std::int32_t print_aspect_x;
extern std::int32_t print_aspect_y;
extern std::int32_t print_scale_factor;
extern std::int32_t print_option5;
extern std::uint8_t ask_place_from_pools;
extern std::uint8_t ask_remove_to_pool;
extern std::uint8_t auto_place_from_pool;
extern std::uint8_t auto_remove_to_pool;
extern std::uint8_t sort_classes;
// Bit value 2: roll the dice automatically.
extern std::uint8_t combat_flags;
// Right-button mode of the board, 0..6; also kept with each game.
extern std::uint8_t rmb_mode;
extern colour_rgb dialog_back_color;
extern std::uint8_t show_new_game_help;
// Left, top, width, height of the main window in pixels.
extern std::int32_t main_window_rect[4];
// The main window's first width: the whole menu bar shows in it in the screen's menu font.
constexpr std::int32_t default_main_window_width = 630;
extern std::uint8_t default_comment_text;
// Auto-save interval in minutes; 0 is off.
extern std::uint8_t autosave_on;
extern std::uint8_t resizable_forms;

}  // namespace kvrgame
