#pragma once
// The game that the play program holds: global tables of fixed-layout records that every part of the program
// reads and changes in place. A table has no count: its last record is an end record, recognised by a marker
// in one key field, and a deleted record stays in place as a free slot, so that a record's index is its
// identity everywhere (the replay stream, stack and flip definitions, pools, saved games).
//
// The records keep the field order and sizes of the saved game, whose readers and writers copy them field by
// field.

#include <cstddef>
#include <cstdint>

#include "game/data/model/game_table.h"

namespace kvrgame {

// Markers.
constexpr std::int32_t class_end_symbol = 30000;
constexpr std::int32_t class_free_symbol = 30001;
constexpr std::int32_t player_default_symbol = 30000;  // hidden symbol: the owner's default is shown
constexpr std::int32_t no_symbol = 30001;              // hidden symbol: "No Symbol"
constexpr std::int32_t stack_end_symbol = 30000;
constexpr std::int32_t owner_default_stack = 30000;  // stack required class
constexpr std::int32_t unit_end_location = 63000;
constexpr std::int32_t unit_free_location = 63001;
constexpr std::int32_t in_pool_replay_location = 63002;

// Owner bytes: below 200 a player index.
constexpr std::uint8_t owner_all_players = 200;
constexpr std::uint8_t owner_no_player = 201;

// A card class or card piece has this in its first value-type byte.
constexpr std::uint8_t card_value_type = 10;

// Piece flags.
constexpr std::uint8_t unit_attacked = 0x01;
constexpr std::uint8_t unit_defended = 0x02;
constexpr std::uint8_t unit_moved = 0x04;
constexpr std::uint8_t unit_in_pool = 0x08;
constexpr std::uint8_t unit_on_top = 0x10;

// Limits: the saved game and the replay stream store indices as base-250 pairs.
constexpr int max_classes = 30000;
constexpr int max_units = 32000;
constexpr int max_facing_styles = 250;  // the saved game stores their count in one byte
constexpr int status_dot_count = 6;
constexpr int value_count = 8;
constexpr int value_name_size = 15;

struct class_struct {
  std::int32_t symbol;  // 30000 end record, 30001 free slot
  char name[26];        // up to 25 characters and a NUL
  // By value type: Numeric, 32-bit signed most significant byte first; Alpha, up to four characters;
  // Yes/No, yes when the first byte is not 0.
  std::uint8_t values[value_count][4];
  // 0 Not Used, 1 Numeric, 2 Alpha, 3 Yes/No. A card class: 10, then its deck's index 0..19.
  std::uint8_t value_types[value_count];
  std::uint8_t owner;
  std::int32_t hidden_symbol;  // 30000 Player Default, 30001 No Symbol
  std::uint8_t facing_style;   // 0 none; n the facing style at index n - 1
};

struct unit_info_struct {
  char name[26];
  std::int32_t class_index;
  std::uint8_t values[value_count][4];
  // As for classes. A card: 10, then who may see its face (201 no player, 200 all, else a player).
  std::uint8_t value_types[value_count];
  std::uint8_t hidden;  // 0 NOT Hidden, 1 INFO Hidden, 2 HIDDEN; a card: not 0 is face down
  std::int32_t home_deck;
  // Location index on the board; the pool index while unit_in_pool is set; 63001 free; 63000 end record.
  std::int32_t location;
  std::uint8_t flags;
  std::uint8_t facing;
};

struct stack_struct {
  std::int32_t symbol;          // 30000 end record
  std::int32_t required_class;  // 30000 the owner's default stack
  std::uint8_t min_pieces[3];   // per zoom level
  std::int32_t owner;           // player index, 200 all players
};

struct facing_struct {
  char name[25];           // no terminator when 25 long
  std::uint8_t direction;  // 1 side, 2 vertex, 3 both; 0 end record
  std::uint8_t display;    // 0 none, 1 piece edge, 2 offset arrow, 3 overlay arrow, 4 hex edge
  std::uint8_t fill_colour;
  std::uint8_t outline_colour;
  std::uint8_t size[3];  // pixels per zoom level; 0 not drawn, at most 40
};

struct status_dot_struct {
  // Low four bits: 0 Not Used, 1 Moved, 2 In Combat, 3 Attacked, 4 Defended, 5 Class Value, 6 Piece Value;
  // high four bits: the value number for kinds 5 and 6.
  std::uint8_t kind;
  std::int32_t threshold;
  std::uint8_t colour;
  std::uint8_t position;  // 0 Do Not Draw, 1..9 Top - Left .. Bottom - Right
  std::uint8_t size[3];
};

struct los_vals_struct {
  std::int32_t block_points;
  std::int32_t base_elevation;
  std::int32_t height;  // above ground
  std::int32_t spot_percent;
  std::int32_t target_percent;
  std::uint8_t colour[3];
};

extern GameTable<class_struct> class_array;
extern GameTable<unit_info_struct> unit_info;
// The index of the piece table's end record: the records before it, free slots included.
extern int unit_count;
extern GameTable<stack_struct> stack_array;
extern GameTable<facing_struct> facing_array;
// One record per terrain symbol of the loaded set, no end record.
extern GameTable<los_vals_struct> los_vals_array;
// Six fixed definitions, all unused at program start.
extern status_dot_struct status_dot_defs[status_dot_count];
// Eight names of 15 characters each, no terminator when 15 long.
extern char class_value_names[value_count][value_name_size];
extern char piece_value_names[value_count][value_name_size];
// Scratch records of the moves of piece records.
extern unit_info_struct unit_swap_slots[2];

// 1 after any change of the game; cleared by loading and saving.
extern std::uint8_t game_changed;

// The piece p, or null when p names no record before the piece table's end record.
const unit_info_struct* piece_at(int p);
// The piece record at table place `from` moved to `to`, the records between closing up by one place, and
// every list that names pieces by their place told where each went (record_moves.h). Nothing is recorded: the
// commands that re-stack record their moves themselves, and a piece no replay holds yet moves so unrecorded
// into the records every replay holds. Places outside the table, or the same place twice, move nothing.
void move_unit_record(int from, int to);
// The class c, or null when c lies outside the class table.
const class_struct* class_at(int c);
// The index of the class table's end record; the table's size when it has none.
std::size_t class_end_index();

// The model's tables released, the status dots unused, no value names, nothing changed: as the program
// starts.
void reset_game_model();

// False when the table of terrain values could not be made (it is left empty).
bool reset_los_values();

}  // namespace kvrgame
