#include "game/data/model/game_settings.h"

namespace kvrgame {

int current_piece = -1;
int selected_class = 0;
int hex_piece_list[max_hex_pieces + 1] = {-1};
int moving_piece_list[max_moving_pieces] = {-1};
int move_path[max_move_path] = {63000};
int attacker_list[max_combat_list] = {-1};
int defender_list[max_combat_list] = {-1};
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

}  // namespace kvrgame
