/*
 * Defines the display, play, combat, dice and line-of-sight settings and the lists of pieces being
 * acted on, with their starting values. reset_game_settings writes the same values back when a new
 * game starts. reset_los_settings restores only the line-of-sight settings and is also called on
 * its own when new terrain values are made, which leaves los_hex_size and los_hex_units alone.
 */
#include "game/data/model/game_settings.h"

#include <algorithm>
#include <cstring>

namespace kvrgame {

int current_piece = -1;
int selected_class = 0;
// Only the first element gets -1 and the rest are zero, so the list starts empty.
int hex_piece_list[max_hex_pieces + 1] = {-1};
int moving_piece_list[max_moving_pieces] = {-1};
// Entry 0 holds the 63000 end mark, so no move path is being built at start.
int move_path[max_move_path] = {63000};
int attacker_list[max_combat_list] = {-1};
int defender_list[max_combat_list] = {-1};
// The first entry's piece of -1 ends the list at once; every other field is zero.
hex_draw_entry hex_draw_list[max_hex_draw_entries + 1] = {{-1, 0, 0, 0}};

std::uint8_t scroll_jump_size[3] = {10, 6, 2};
std::uint8_t stack_display_mode = 1;
std::uint8_t stack_display_by_zoom[3] = {1, 1, 1};
std::uint8_t show_hexsides = 1;
std::uint8_t show_hexlines = 1;
std::uint8_t show_placenames = 1;
std::uint8_t show_pieces_flags = 1;

std::uint8_t combat_class_value_mask = 0;
std::uint8_t combat_piece_value_mask = 0;
// -1 stands for a size no game has set yet.
int info_box_height = -1;
int info_box_width = -1;

std::uint8_t dice_count = 1;
std::uint8_t die_sides = 6;
std::uint8_t auto_reveal_moving_range = 0;
std::uint8_t die_section_reserved = 0;
std::uint8_t auto_reveal_moving_los = 0;
std::uint8_t combat_reveal = 0;
std::uint8_t use_terrain_elevations = 0;

wfc::WFilePath info_page_index_path;

int los_check_mode = 1;
int los_area_direction = 5;
int los_spotter_hex = -1;
int los_target_hex = -1;
int los_area_radius = 10;
int los_max_range = -1;
std::uint8_t los_degrade = 1;
int los_points_to_block = 100;
int los_spotter_agl = 0;
int los_target_agl = 0;
char los_elev_text[20] = "5 meters";
int los_cliff_elevation = 2;
std::uint8_t los_smoothing = 1;
int los_hex_size = 0;
char los_hex_units[10] = {};

void reset_los_settings() {
  los_check_mode = 1;
  los_area_direction = 5;
  los_spotter_hex = -1;
  los_target_hex = -1;
  los_area_radius = 10;
  los_max_range = -1;
  los_degrade = 1;
  los_points_to_block = 100;
  los_spotter_agl = 0;
  los_target_agl = 0;
  // Clearing all 20 bytes first means the 8 copied characters of "5 meters" are followed by NULs,
  // whatever longer text was there before.
  std::memset(los_elev_text, 0, sizeof los_elev_text);
  std::memcpy(los_elev_text, "5 meters", 8);
  los_cliff_elevation = 2;
  los_smoothing = 1;
}

void reset_game_settings() {
  current_piece = -1;
  selected_class = 0;
  // The whole list is zeroed, then -1 at the front marks it empty.
  std::fill(std::begin(hex_piece_list), std::end(hex_piece_list), 0);
  hex_piece_list[0] = -1;
  std::fill(std::begin(moving_piece_list), std::end(moving_piece_list), 0);
  moving_piece_list[0] = -1;
  // Value-initialised entries are all zero; piece -1 in entry 0 then ends the list.
  std::fill(std::begin(hex_draw_list), std::end(hex_draw_list), hex_draw_entry{});
  hex_draw_list[0].piece = -1;

  scroll_jump_size[0] = 10;
  scroll_jump_size[1] = 6;
  scroll_jump_size[2] = 2;
  stack_display_mode = 1;
  std::fill(std::begin(stack_display_by_zoom), std::end(stack_display_by_zoom), 1);
  show_hexsides = 1;
  show_hexlines = 1;
  show_placenames = 1;
  show_pieces_flags = 1;

  combat_class_value_mask = 0;
  combat_piece_value_mask = 0;
  info_box_height = -1;
  info_box_width = -1;

  dice_count = 1;
  die_sides = 6;
  auto_reveal_moving_range = 0;
  die_section_reserved = 0;
  auto_reveal_moving_los = 0;
  combat_reveal = 0;
  use_terrain_elevations = 0;

  info_page_index_path = wfc::WFilePath();

  // The hex size and its units are reset here rather than in reset_los_settings, so a new terrain
  // set keeps them.
  reset_los_settings();
  los_hex_size = 0;
  std::memset(los_hex_units, 0, sizeof los_hex_units);
}

}  // namespace kvrgame
