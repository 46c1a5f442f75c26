#pragma once
// Settings and play lists of the open game that a new game resets: display and play options kept in the
// saved game, the line-of-sight settings, and the lists of pieces being acted on.

#include <cstdint>

#include "platform/base/wfilepath.h"
#include "platform/base/wstring.h"

namespace kvrgame {

// The piece being acted on (-1 none).
extern int current_piece;
// The class last chosen in the class chooser.
extern int selected_class;

// The pieces of the location being acted on, -1 ending them.
constexpr int max_hex_pieces = 1000;
extern int hex_piece_list[max_hex_pieces + 1];
// The pieces being moved together, -1 ending them (the end mark included).
constexpr int max_moving_pieces = 1000;
extern int moving_piece_list[max_moving_pieces];
// The move path being built: entry 0 the start, 63000 ends it.
constexpr int max_move_path = 100;
extern int move_path[max_move_path];
// The pieces selected as attackers and defenders in the combat being built, -1 ending each.
constexpr int max_combat_list = 500;
extern int attacker_list[max_combat_list];
extern int defender_list[max_combat_list];

// One entry per piece of the location being drawn; a piece of -1 ends the list.
struct hex_draw_entry {
  int piece;
  int symbol;  // 30001 none
  int slot_code;
  int visibility;  // 1..3
};
constexpr int max_hex_draw_entries = 100;
extern hex_draw_entry hex_draw_list[max_hex_draw_entries + 1];

// A page step per zoom level.
extern std::uint8_t scroll_jump_size[3];
extern std::uint8_t stack_display_mode;
extern std::uint8_t stack_display_by_zoom[3];
extern std::uint8_t show_hexsides;
extern std::uint8_t show_hexlines;
extern std::uint8_t show_placenames;
// Bit 0 set: draw ordinary pieces; bit 1 set: do not draw markers.
extern std::uint8_t show_pieces_flags;

// Bit i set: value i is summed in the combat summary; both 0: no summary.
extern std::uint8_t combat_class_value_mask;
extern std::uint8_t combat_piece_value_mask;
// The location information box's size as the game last left it; -1 until a game sets it.
extern int info_box_height;
extern int info_box_width;

extern std::uint8_t dice_count;
extern std::uint8_t die_sides;
extern std::uint8_t auto_reveal_moving_range;
extern std::uint8_t die_section_reserved;
extern std::uint8_t auto_reveal_moving_los;
extern std::uint8_t combat_reveal;
// Not saved: an opened game takes elevations from its terrain when some terrain has a base elevation.
extern std::uint8_t use_terrain_elevations;

extern wfc::WFilePath info_page_index_path;

// Line of sight.
extern int los_check_mode;
extern int los_area_direction;
extern int los_spotter_hex;
extern int los_target_hex;
extern int los_area_radius;
extern int los_max_range;  // -1 unlimited
extern std::uint8_t los_degrade;
extern int los_points_to_block;
extern int los_spotter_agl;
extern int los_target_agl;
extern char los_elev_text[20];  // no terminator when 20 long
extern int los_cliff_elevation;
extern std::uint8_t los_smoothing;
extern int los_hex_size;
extern char los_hex_units[10];  // no terminator when 10 long

// Every setting and list of this file back as the program starts.
void reset_game_settings();
// The line-of-sight settings a new set of terrain values starts from.
void reset_los_settings();

}  // namespace kvrgame
