/*
 * Turns a version-1 game file into the current game tables and replay, then saves it under a new
 * name and marks the old file converted. read_v1_game walks the file's sections in their fixed
 * order with one V1Reader, filling the global class, piece, player, pool and stack tables, each
 * closed by an end record. The version-1 replay is kept in v1_replay_copy and re-recorded by
 * convert_v1_replay through the replay writers; V1PieceTracker and the v1_replay_piece_* functions
 * work out a piece's class or location at a byte position of that copy. convert_v1_game holds a
 * V1JournalScope over the whole run, so any return before keep() undoes the files it created or
 * renamed.
 */
#include "game/data/convert/v1_game.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "game/data/convert/v1_files.h"
#include "game/data/convert/v1_reader.h"
#include "game/data/files/save_game.h"
#include "game/data/forms/rename_version1_file_form.h"
#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/message_boxes.h"
#include "game/data/model/numbers.h"
#include "game/data/model/preferences.h"
#include "game/data/model/sounds.h"
#include "game/pieces/tables/flip_defs.h"
#include "game/players/rules/alliances.h"
#include "game/players/rules/player_table.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/record/newly_named.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_recording.h"
#include "game/replay/record/replay_stream.h"
#include "game/replay/record/turns.h"
#include "platform/base/file_stream.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

// One piece count per class in each pool, pool by pool, closed by pool_walk_end; it is filled by
// read_units_in_pool and emptied again once create_v1_pool_pieces has made the pieces.
std::vector<std::uint8_t> v1_units_in_pool;
// The replay bytes up to the first end byte, with one end byte put behind them: `end` is that
// byte's index and `header` the length of the leading run of bytes of 20 or more, four bytes per
// piece.
V1ReplayCopy v1_replay_copy;

namespace {

// Bytes per record. A class is a symbol byte, 12 name bytes, six value pairs and an owner byte
// (1+12+12+1 = 26); a piece is 2+2+12+1+2+2+1 = 22; a pool is 12 name bytes and a count pair (14);
// a stack is a symbol byte, a class pair, three passed-over bytes and an owner pair (8).
constexpr int v1_class_record_size = 26, v1_piece_record_size = 22, v1_player_record_size = 12,
              v1_pool_record_size = 14, v1_stack_record_size = 8;
// Six value names of 8 bytes each, so a names section needs 49 bytes including its closing end
// byte.
constexpr int v1_value_names_bytes = 8;
constexpr int v1_max_players = 20;
// A class read with this symbol is given class_free_symbol.
constexpr int v1_deleted_symbol = 251;
// A stack whose required class is this becomes an owner_default_stack stack.
constexpr int v1_default_stack_class = 200;
// A piece read with either number has its record freed.
constexpr int v1_removed_a = 10000, v1_removed_b = 30001;
// Counts are clamped to 0..250 as they are read, so no count can be mistaken for this mark.
constexpr std::uint8_t pool_walk_end = 253;

// Replay bytes: codes and separators are below 20, numbers carry 20 more in each byte.
constexpr std::uint8_t move_end = 16;
// Closes the attacker list of a version-1 combat.
constexpr std::uint8_t attackers_end = 8;
// Closes a group of combats, and a single combat too.
constexpr std::uint8_t combat_group_end = 18;
constexpr int v1_offset = 20;

// Shows the section's error and returns false, so `ok || fail_section(...)` is the section's
// result in one expression.
bool fail_section(const char* section) {
  game_file_error_box(section);
  return false;
}

// Ordinal suffix from the last digit, with a leading space: 21 gives " st". With teens_exact only
// 11, 12 and 13 themselves take " th", so 12 gives " th" with it and " nd" without, while 111
// gives " st" either way.
std::string suffix_for(int number, bool teens_exact) {
  int last = number % 10;
  if (teens_exact ? (number == 11 || number == 12 || number == 13) : false) return " th";
  if (last == 1) return " st";
  if (last == 2) return " nd";
  if (last == 3) return " rd";
  return " th";
}

// Goes through the shared base250_digits buffer: split_long_to_bytes fills it and the four digits
// are copied straight after, before anything else can refill it.
void put_numeric(std::uint8_t (&slot)[4], int value) {
  split_long_to_bytes(value);
  for (int i = 0; i < 4; ++i) slot[i] = static_cast<std::uint8_t>(base250_digits[i]);
}

// The whole records of a list section; a remainder is reported and passed over.
std::size_t list_records(V1Reader& r, int record, const char* corruption) {
  // Counts the bytes before the next end byte; the records are then read from the same place.
  // Example: 57 bytes of 26-byte records give 2 records, a message, and 5 bytes that
  // pass_remainder skips.
  std::size_t bytes = r.count_to(v1_end_byte);
  if (bytes % static_cast<std::size_t>(record) != 0) execution_message_box(corruption);
  return bytes / static_cast<std::size_t>(record);
}

// Skips any unread bytes, such as a partial record or records beyond a limit, and the end byte
// itself.
void pass_remainder(V1Reader& r) {
  r.skip_past(v1_end_byte);
}

// `records` counts every record read, including the last one, which becomes the end record; later
// sections size their lists from this count.
bool read_classes(V1Reader& r, int& records) {
  std::size_t n = list_records(r, v1_class_record_size, "Corruption in class array.");
  // Records beyond max_classes are not read; pass_remainder skips them with the rest of the
  // section.
  if (n > static_cast<std::size_t>(max_classes)) n = max_classes;
  // At least one record is allocated so that the end record exists even for an empty section.
  if (!class_array.allocate(std::max<std::size_t>(n, 1))) {
    memory_error_box("CLASSES");
    return false;
  }
  for (std::size_t i = 0; i < n; ++i) {
    class_struct& c = class_array[i];
    int symbol = r.byte();
    c.symbol = symbol == v1_deleted_symbol ? class_free_symbol : symbol;
    for (int k = 0; k < 12; ++k) c.name[k] = static_cast<char>(r.byte());
    for (int v = 0; v < 6; ++v) put_numeric(c.values[v], r.pair200());
    c.owner = static_cast<std::uint8_t>(r.byte());
    // Only the six values a version-1 file carries are marked numeric; the others are left at 0.
    for (int v = 0; v < value_count; ++v) c.value_types[v] = v < 6 ? 1 : 0;
    c.hidden_symbol = player_default_symbol;
    c.facing_style = 0;
  }
  // The last record read is overwritten as the end mark, so n records give n-1 classes; with none
  // read the single allocated record is the end.
  class_array[std::max<std::size_t>(n, 1) - 1].symbol = class_end_symbol;
  records = static_cast<int>(n);
  pass_remainder(r);
  // Another section must follow: a file that ends here fails.
  return !r.at_end() || fail_section("CLASS DEFS");
}

bool read_value_names(V1Reader& r, char (&names)[value_count][value_name_size], const char* section) {
  std::memset(names, 0, sizeof names);
  // Six names and the closing end byte must all be present before anything is read.
  if (r.size() - r.pos() < 6 * v1_value_names_bytes + 1) return fail_section(section);
  for (int v = 0; v < 6; ++v)
    for (int k = 0; k < v1_value_names_bytes; ++k) names[v][k] = static_cast<char>(r.byte());
  // Version-1 files have six values, so the seventh and eighth get fixed names.
  std::strcpy(names[6], "VALUE #7");
  std::strcpy(names[7], "VALUE #8");
  // The byte after the names has to be the end byte or the section fails.
  return r.get() == v1_end_byte || fail_section(section);
}

bool read_pieces(V1Reader& r) {
  std::size_t n = list_records(r, v1_piece_record_size, "Corruption in unit_info array.");
  if (n > static_cast<std::size_t>(max_units)) n = max_units;
  if (!unit_info.allocate(std::max<std::size_t>(n, 1))) {
    memory_error_box("PIECES");
    return false;
  }
  for (std::size_t i = 0; i < n; ++i) {
    unit_info_struct& u = unit_info[i];
    // The piece number becomes its name through v1_piece_number_name, for example 21 gives "21 st"
    // and 0 an empty name.
    int number = r.pair200();
    std::string name = v1_piece_number_name(number);
    std::memcpy(u.name, name.data(), std::min(name.size(), sizeof u.name - 1));
    u.class_index = r.pair200();
    for (int v = 0; v < 6; ++v) put_numeric(u.values[v], r.pair200());
    for (int v = 0; v < value_count; ++v) u.value_types[v] = v < 6 ? 1 : 0;
    u.hidden = static_cast<std::uint8_t>(r.byte());
    u.home_deck = r.pair200();
    u.location = r.pair200();
    if (number == v1_removed_a || number == v1_removed_b) u.location = unit_free_location;
    // Only the last record ends the table.
    if (u.location == unit_end_location) u.location = unit_free_location;
    u.flags = static_cast<std::uint8_t>(r.byte());
    u.facing = 0;
  }
  // As with classes, the last record read is the table's end, so unit_count is one less than the
  // records read, and 0 when none were.
  unit_info[std::max<std::size_t>(n, 1) - 1].location = unit_end_location;
  unit_count = static_cast<int>(std::max<std::size_t>(n, 1) - 1);
  // Only reports a missing end byte; pass_remainder still skips to the next one.
  if (r.peek() != v1_end_byte) execution_message_box("File Error: end of unit info");
  pass_remainder(r);
  return !r.at_end() || fail_section("UNIT VALS");
}

// The player table ends at the first empty name, so a player the first generation kept without a name
// would end it there and drop every player behind him, leaving their classes with owners that no longer
// exist. Such a player is given a name of his own instead.
void name_unnamed_players(std::size_t players) {
  // Case-insensitive match of a whole name against the first `players` records, lengths taken with
  // strnlen because a 12-byte name need not be terminated.
  auto taken = [players](const std::string& name) {
    for (std::size_t i = 0; i < players; ++i) {
      const char* other = player_array[i].name;
      if (name.size() == strnlen(other, sizeof player_array[i].name) &&
          std::equal(name.begin(), name.end(), other, [](char a, char b) {
            return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
          }))
        return true;
    }
    return false;
  };
  for (std::size_t i = 0; i < players; ++i) {
    player_struct& p = player_array[i];
    if (p.name[0] != 0) continue;
    std::string name;
    // Tries "Player i+1" first and counts up while the name is taken: if the third player (index
    // 2) is unnamed and "Player 3" exists, he becomes "Player 4".
    for (std::size_t n = i + 1; name.empty() || taken(name); ++n) name = "Player " + std::to_string(n);
    // Clearing first and copying at most one byte less than the field keeps the name terminated
    // and drops any old bytes.
    std::memset(p.name, 0, sizeof p.name);
    std::memcpy(p.name, name.data(), std::min(name.size(), sizeof p.name - 1));
  }
}

// Player records are read until the end byte or until 20 have been read; the last record read is
// cleared as the end record, so 4 records give 3 players.
bool read_players(V1Reader& r) {
  if (!player_array.allocate(v1_max_players)) {
    memory_error_box("PLAYER DEFS");
    return false;
  }
  int read = 0;
  while (read < v1_max_players) {
    if (r.peek() == v1_end_byte) break;
    if (r.size() - r.pos() < static_cast<std::size_t>(v1_player_record_size))
      return fail_section("PLAYER DEFS");
    player_struct& p = player_array[static_cast<std::size_t>(read)];
    for (int k = 0; k < 12; ++k) p.name[k] = static_cast<char>(r.byte());
    p.default_hidden_symbol = no_symbol;
    p.replay_pause = 10;
    ++read;
  }
  // With no records read, record 0 is the cleared end record.
  std::size_t end = static_cast<std::size_t>(std::max(read, 1) - 1);
  std::memset(&player_array[end], 0, sizeof(player_struct));
  for (std::size_t i = end + 1; i < v1_max_players; ++i)
    std::memset(&player_array[i], 0, sizeof(player_struct));
  // Only the players before the end record are named; the records behind it stay zero.
  name_unnamed_players(end);
  // Sized from every record read, the end record included, and never below 1.
  new_alliance_matrix(std::max(read, 1));
  r.skip_past(v1_end_byte);
  return !r.at_end() || fail_section("PLAYER DEFS");
}

// The replay copy keeps its closing end byte, and the reader moves past it.
bool read_replay(V1Reader& r) {
  std::size_t n = r.count_to(v1_end_byte);
  // The end byte has to be in the file; without it the section fails.
  if (r.pos() + n >= r.size()) return fail_section("REPLAY");
  std::vector<std::uint8_t> bytes;
  bytes.reserve(n + 1);
  for (std::size_t i = 0; i <= n; ++i) bytes.push_back(static_cast<std::uint8_t>(r.byte()));
  set_v1_replay_copy(bytes);
  return true;
}

bool read_pools(V1Reader& r, int& records) {
  std::size_t n = list_records(r, v1_pool_record_size, "Corruption in pool array.");
  if (!pool_array.allocate(std::max<std::size_t>(n, 1))) {
    memory_error_box("POOLS");
    return false;
  }
  for (std::size_t i = 0; i < n; ++i) {
    pool_struct& p = pool_array[i];
    for (int k = 0; k < 12; ++k) p.name[k] = static_cast<char>(r.byte());
    // The count is made again from the pieces put into the pools; the one read may even be a table mark
    // (30000 ends the table, 30001 frees the record) and would lose the pool and every one behind it.
    r.pair200();
    p.count = 0;
    p.type = 1;
    // The pool belongs to every player until the file says otherwise.
    p.deck_flags = 63000;
    p.owner = owner_all_players;
  }
  // The last record ends the table and is no pool: it keeps nothing of a pool, as a saved game's does.
  pool_struct& end = pool_array[std::max<std::size_t>(n, 1) - 1];
  end = pool_struct{};
  end.count = pool_end_count;
  end.owner = owner_all_players;
  // Includes the end record, as read_classes does.
  records = static_cast<int>(n);
  pass_remainder(r);
  return !r.at_end() || fail_section("POOLS");
}

bool read_units_in_pool(V1Reader& r, int classes, int pools) {
  std::size_t bytes = r.count_to(v1_end_byte);
  if (r.pos() + bytes >= r.size()) return fail_section("UNITS IN POOL");
  v1_units_in_pool.clear();
  // `classes` counts the end record too, so class indices run 0..classes-2 and each pool has
  // classes-1 counts.
  if (classes >= 2) {
    const std::size_t n = static_cast<std::size_t>(classes - 2) * static_cast<std::size_t>(pools) + 1;
    v1_units_in_pool.assign(n, 0);
    std::size_t k = 0;
    // A lone byte before the 254 is no pair: the 254 stays to close the section.
    while (r.count_to(v1_end_byte) >= 2 && k < n) {
      int v = r.pair200();
      // A count outside 0..250 is read as 0.
      v1_units_in_pool[k++] = static_cast<std::uint8_t>(v < 0 || v > 250 ? 0 : v);
    }
    // The last entry is overwritten by the walk mark, which stops create_v1_pool_pieces there even
    // when fewer counts were read.
    v1_units_in_pool.back() = pool_walk_end;
  }
  r.skip_past(v1_end_byte);
  // Fewer than two class records: no class for a pool to hold.
  if (classes >= 2) create_v1_pool_pieces(classes - 2);
  v1_units_in_pool.clear();
  return true;
}

// Leaves a stack table of only the end record; if allocation fails the table is left as it was.
void single_stack_end() {
  if (stack_array.allocate(1)) stack_array[0].symbol = stack_end_symbol;
}

bool read_stacks(V1Reader& r) {
  std::size_t bytes = r.count_to(v1_end_byte);
  // A section that is not a whole number of records drops every stack, not just the remainder, and
  // the conversion still goes on.
  if (bytes % v1_stack_record_size != 0) {
    execution_message_box("Corruption in stack array.  Removing all stack definitions. Hit any.");
    single_stack_end();
    r.skip_past(v1_end_byte);
    return true;
  }
  std::size_t n = bytes / v1_stack_record_size;
  if (!stack_array.allocate(std::max<std::size_t>(n, 1))) {
    memory_error_box("STACKS");
    return false;
  }
  for (std::size_t i = 0; i < n; ++i) {
    stack_struct& s = stack_array[i];
    s.symbol = r.byte();
    int required = r.pair200();
    s.required_class = required == v1_default_stack_class ? owner_default_stack : required;
    // The three bytes are read and not kept.
    for (int k = 0; k < 3; ++k) r.byte();
    s.owner = r.pair200();
    s.min_pieces[0] = s.min_pieces[1] = s.min_pieces[2] = 1;
  }
  // As with the other tables, the last record read is the end record.
  stack_array[std::max<std::size_t>(n, 1) - 1].symbol = stack_end_symbol;
  // The n records use up every byte counted, so the next byte has to be the end byte.
  return r.get() == v1_end_byte || fail_section("STACK DEFS");
}

// Defaults to 4. The mode byte is kept only when it is 1 or 4 and at least one byte follows it, so
// a file ending right after that byte keeps 4.
void read_stack_display(V1Reader& r) {
  stack_display_mode = 4;
  if (r.at_end()) return;
  int mode = r.get();
  if (!r.at_end() && (mode == 1 || mode == 4)) stack_display_mode = static_cast<std::uint8_t>(mode);
}

void set_defaults() {
  combat_class_value_mask = 0;
  combat_flags = 1;
  fast_draw = 0;
  // Only the first of the two facing records is filled; the second stays as allocated.
  if (facing_array.allocate(2)) {
    facing_struct& f = facing_array[0];
    static const char style_name[] = "Main: Yellow w/Red Edge";
    std::memcpy(f.name, style_name, sizeof style_name);
    f.direction = 1;
    f.display = 1;
    f.fill_colour = 17;
    f.outline_colour = 16;
    f.size[0] = 0;
    f.size[1] = 4;
    f.size[2] = 8;
  }
}

// Runs only when the first piece value is named "FACING". That value, 0..9, becomes the piece's
// facing through facing_of (1 gives 14, 5 gives 0), codes 10..15 being the directions
// v1_hex_neighbour takes; every later value then moves down one slot, the last slot keeping its
// old contents, and the value names move the same way.
void convert_facing() {
  static const int facing_of[10] = {0, 14, 13, 12, 0, 0, 0, 15, 10, 11};
  for (int i = 0; i < unit_count; ++i) {
    unit_info_struct& u = unit_info[static_cast<std::size_t>(i)];
    if (u.location == unit_free_location) continue;
    // The four stored bytes read most significant first as one signed number; anything outside
    // 0..9 gives facing 0.
    std::int32_t v0 = static_cast<std::int32_t>((std::uint32_t{u.values[0][0]} << 24) |
                                                (std::uint32_t{u.values[0][1]} << 16) |
                                                (std::uint32_t{u.values[0][2]} << 8) | u.values[0][3]);
    u.facing = static_cast<std::uint8_t>(v0 >= 0 && v0 <= 9 ? facing_of[v0] : 0);
    for (int v = 0; v < value_count - 1; ++v) {
      std::memcpy(u.values[v], u.values[v + 1], 4);
      u.value_types[v] = u.value_types[v + 1];
    }
  }
  for (int v = 0; v < value_count - 1; ++v)
    std::memcpy(piece_value_names[v], piece_value_names[v + 1], value_name_size);
}

void set_later_defaults() {
  scroll_jump_size[0] = 10;
  scroll_jump_size[1] = 6;
  scroll_jump_size[2] = 2;
  zoom_level = 1;
  sound_on = 1;
  logged_on = 0;
  view_top_left_hex = 0;
  for (auto& d : status_dot_defs) d = status_dot_struct{};
  die_section_reserved = 0;
  dice_count = 1;
  die_sides = 6;
  auto_reveal_moving_range = 0;
  // Only the first of the two turn-name records gets a name.
  if (turn_name_array.allocate(2)) std::strcpy(turn_name_array[0].name, "Set-Up");
}

// ---- The replay.

int pair_at(std::size_t at) {
  // Two replay bytes as a base-200 number, 20 taken from each: bytes 21 and 45 give 1*200 + 25 =
  // 225. The caller has to make sure both bytes exist.
  const auto& b = v1_replay_copy.bytes;
  return (b[at] - v1_offset) * 200 + (b[at + 1] - v1_offset);
}

// The header entry of a piece: its location and class, or none.
bool header_entry(int piece, int& location, int& cls) {
  // The header holds header/4 whole entries, location pair first, then class pair; a piece beyond
  // them has no entry and its caller gets 0.
  if (piece < 0 || static_cast<std::size_t>(piece) >= v1_replay_copy.header / 4) return false;
  location = pair_at(static_cast<std::size_t>(piece) * 4);
  cls = pair_at(static_cast<std::size_t>(piece) * 4 + 2);
  return true;
}

int classes_before_end() {
  return static_cast<int>(class_end_index());
}

// An index outside the class table, or the end record itself, becomes class 0; checked_location
// does the same with hex_count for locations.
int checked_class(int c) {
  return c < 0 || c >= classes_before_end() ? 0 : c;
}
int checked_location(int l) {
  return l < 0 || l >= hex_count ? 0 : l;
}

// One step of the class scan at q: the piece and class it sets (piece -1 for none) and the next q.
std::size_t class_step(std::size_t q, int& piece, int& cls) {
  const auto& b = v1_replay_copy.bytes;
  const std::size_t e = v1_replay_copy.end;
  piece = -1;
  // Code 3 places a piece: code, piece pair, location pair, class pair, 7 bytes in all, so the
  // class is at q+5.
  if (b[q] == 3 && q + 7 <= e) {
    piece = pair_at(q + 1);
    cls = pair_at(q + 5);
    return q + 7;
  }
  // Code 4 changes a class: code, piece pair, new class pair.
  if (b[q] == 4 && q + 5 <= e) {
    piece = pair_at(q + 1);
    cls = pair_at(q + 3);
    return q + 5;
  }
  // Any other byte is passed over one at a time.
  return q + 1;
}

// One step of the location scan at q; a move sets every piece it names (`moved`).
std::size_t location_step(std::size_t q, std::vector<int>& moved, int& location) {
  const auto& b = v1_replay_copy.bytes;
  const std::size_t e = v1_replay_copy.end;
  moved.clear();
  if (b[q] == 3 && q + 7 <= e) {
    moved.push_back(pair_at(q + 1));
    location = pair_at(q + 3);
    return q + 7;
  }
  if (b[q] == 4 && q + 5 <= e) return q + 5;
  // Moves list their pieces in pairs up to a 16; code 9 is followed by one end location and code 0
  // by direction bytes. A move that runs into the end gives no pieces and returns `end`, which
  // stops the scan. Example with code 9 and one piece: piece at 1..2, the 16 at 3, start at 4..5,
  // one byte at 6, end location at 7..8, next action at 9.
  if (b[q] == 0 || b[q] == 9) {
    std::size_t j = q + 1;
    while (j + 1 < e && b[j] != move_end) {
      moved.push_back(pair_at(j));
      j += 2;
    }
    if (j >= e || b[j] != move_end) {
      moved.clear();
      return e;
    }
    if (b[q] == 9) {
      // The start location, one byte, then the end location.
      if (j + 5 >= e) {
        moved.clear();
        return e;
      }
      location = pair_at(j + 4);
      return j + 6;
    }
    // The start location, one byte, the direction bytes up to a 16, then the end location.
    std::size_t k = j + 4;
    while (k < e && b[k] != move_end) ++k;
    if (k + 2 >= e) {
      moved.clear();
      return e;
    }
    location = pair_at(k + 1);
    return k + 3;
  }
  return q + 1;
}

int header_class(int piece) {
  int l = 0, c = 0;
  return header_entry(piece, l, c) ? c : 0;
}
int header_location(int piece) {
  int l = 0, c = 0;
  return header_entry(piece, l, c) ? l : 0;
}

// Keeps every scan inside the copy, whatever position is asked for.
std::size_t scan_limit(std::size_t position) {
  return std::min(position, v1_replay_copy.end);
}

}  // namespace

std::string v1_piece_number_name(int number) {
  if (number == 0) return "";
  return std::to_string(number) + suffix_for(number, true);
}

std::string v1_index_name(int index) {
  return std::to_string(index) + suffix_for(index, false);
}

// Walks v1_units_in_pool entry by entry: each entry makes that many pieces of class `cls` in pool
// `pool`, then cls moves on and wraps to 0 after `a`, moving to the next pool. With a = 1 and
// counts 2, 0, 1: two pieces of class 0 in pool 0, none of class 1, then one of class 0 in pool 1.
void create_v1_pool_pieces(int a) {
  const int pools = pool_end_index();
  int pool = 0, cls = 0;
  for (std::size_t k = 0; k < v1_units_in_pool.size() && pool < pools; ++k) {
    if (v1_units_in_pool[k] == pool_walk_end) break;
    for (int made = 0; made < v1_units_in_pool[k]; ++made) {
      // Appended behind the last piece, never into a removed piece's slot: the replay names removed pieces
      // by their index.
      const int index = unit_count;
      // Grows the table to index+2 records so an end record fits behind the new piece; at
      // max_units or when growing fails, making pieces for the current entry stops there.
      if (index >= max_units || !unit_info.resize(unit_info.size(), static_cast<std::size_t>(index) + 2))
        break;
      unit_info_struct& u = unit_info[static_cast<std::size_t>(index)];
      std::memset(&u, 0, sizeof u);
      // Pool pieces are named by their index, for example index 12 gives "12 nd".
      std::string name = v1_index_name(index);
      std::memcpy(u.name, name.data(), std::min(name.size(), sizeof u.name - 1));
      u.class_index = cls;
      u.location = pool;
      u.flags = unit_in_pool;
      unit_info_struct& end = unit_info[static_cast<std::size_t>(index) + 1];
      std::memset(&end, 0, sizeof end);
      end.location = unit_end_location;
      unit_count = index + 1;
    }
    if (++cls > a) {
      cls = 0;
      ++pool;
    }
  }
  v1_units_in_pool.clear();
  // Pool counts are made again from every piece in the table flagged as in a pool whose location
  // is a pool index, not from the counts read.
  for (int p = 0; p < pools; ++p) pool_array[static_cast<std::size_t>(p)].count = 0;
  for (int i = 0; i < unit_count; ++i) {
    const unit_info_struct& u = unit_info[static_cast<std::size_t>(i)];
    if ((u.flags & unit_in_pool) && u.location >= 0 && u.location < pools)
      ++pool_array[static_cast<std::size_t>(u.location)].count;
  }
}

// Anything behind the first end byte is dropped, and exactly one end byte is put back so that
// scans reading at `end` stay inside the vector.
void set_v1_replay_copy(const std::vector<std::uint8_t>& replay) {
  V1ReplayCopy& c = v1_replay_copy;
  c.bytes.clear();
  std::size_t i = 0;
  while (i < replay.size() && replay[i] != v1_end_byte) c.bytes.push_back(replay[i++]);
  c.end = c.bytes.size();
  c.bytes.push_back(v1_end_byte);
  // Header pieces are the leading bytes of 20 or more; the first code byte ends them. Eight such
  // bytes before a code 3 make a header of 8, two pieces.
  c.header = 0;
  while (c.header < c.end && c.bytes[c.header] >= v1_offset) ++c.header;
}

// The header value, then every class-setting step before `position`, the last one winning; each
// call scans again from the header.
int v1_replay_piece_class(int piece, std::size_t position) {
  int result = header_class(piece);
  const std::size_t limit = scan_limit(position);
  for (std::size_t q = v1_replay_copy.header; q < limit;) {
    int p = -1, c = 0;
    q = class_step(q, p, c);
    if (p == piece) result = c;
  }
  return checked_class(result);
}

int v1_replay_piece_location(int piece, std::size_t position) {
  int result = header_location(piece);
  const std::size_t limit = scan_limit(position);
  std::vector<int> moved;
  for (std::size_t q = v1_replay_copy.header; q < limit;) {
    int l = 0;
    q = location_step(q, moved, l);
    if (std::find(moved.begin(), moved.end(), piece) != moved.end()) result = l;
  }
  return checked_location(result);
}

// One entry per table record, pool pieces and end record included, started from the header values;
// pieces beyond the header start at 0.
V1PieceTracker::V1PieceTracker() {
  const int pieces = unit_info ? static_cast<int>(unit_info.size()) : 0;
  classes_.resize(static_cast<std::size_t>(pieces));
  locations_.resize(static_cast<std::size_t>(pieces));
  for (int p = 0; p < pieces; ++p) {
    classes_[static_cast<std::size_t>(p)] = header_class(p);
    locations_[static_cast<std::size_t>(p)] = header_location(p);
  }
  // Each scan keeps its own position, so asking for an earlier position than before gives the
  // state already reached, not that of the earlier position.
  class_at_ = location_at_ = v1_replay_copy.header;
}

void V1PieceTracker::advance_classes(std::size_t position) {
  const std::size_t limit = scan_limit(position);
  // Scans only forward from where the last call stopped, so asking for increasing positions costs
  // one pass over the replay.
  while (class_at_ < limit) {
    int p = -1, c = 0;
    class_at_ = class_step(class_at_, p, c);
    if (p >= 0 && static_cast<std::size_t>(p) < classes_.size()) classes_[static_cast<std::size_t>(p)] = c;
  }
}

void V1PieceTracker::advance_locations(std::size_t position) {
  const std::size_t limit = scan_limit(position);
  std::vector<int> moved;
  while (location_at_ < limit) {
    int l = 0;
    location_at_ = location_step(location_at_, moved, l);
    for (int p : moved)
      if (p >= 0 && static_cast<std::size_t>(p) < locations_.size())
        locations_[static_cast<std::size_t>(p)] = l;
  }
}

int V1PieceTracker::piece_class(int piece, std::size_t position) {
  advance_classes(position);
  if (piece < 0 || static_cast<std::size_t>(piece) >= classes_.size()) return 0;
  return checked_class(classes_[static_cast<std::size_t>(piece)]);
}

int V1PieceTracker::piece_location(int piece, std::size_t position) {
  advance_locations(position);
  if (piece < 0 || static_cast<std::size_t>(piece) >= locations_.size()) return 0;
  return checked_location(locations_[static_cast<std::size_t>(piece)]);
}

// Neighbour of cell a in a grid of map_cols columns by map_rows rows, cells numbered row by row.
// Directions 10 and 13 go one row up and down, 11 and 12 to the next cell number, 14 and 15 to the
// previous one, and which row they reach depends on whether a itself is odd. A step off the map,
// an unknown direction or an empty map gives a. Example with 10 columns: from 13, 11 gives 14 and
// 12 gives 24; from 14, 11 gives 5 and 12 gives 15.
int v1_hex_neighbour(int a, int direction) {
  const int w = map_cols, h = map_rows;
  if (w <= 0 || h <= 0) return a;
  const int col = a % w, row = a / w;
  const bool odd = a % 2 != 0;
  const bool last_col = col == w - 1, last_row = row == h - 1;
  switch (direction) {
    case 10:
      return row == 0 ? a : a - w;
    case 11:
      if (last_col || (!odd && row == 0)) return a;
      return odd ? a + 1 : a - w + 1;
    case 12:
      if (last_col || last_row) return a;
      return odd ? a + w + 1 : a + 1;
    case 13:
      return last_row ? a : a + w;
    case 14:
      if (col == 0 || (odd && last_row)) return a;
      return odd ? a + w - 1 : a - 1;
    case 15:
      if (col == 0 || (!odd && row == 0)) return a;
      return odd ? a - 1 : a - w - 1;
    default:
      return a;
  }
}

namespace {

// The converted actions written through the replay writers, which take a piece's class, location and
// hidden byte from the piece table: each piece named is set to what the version-1 replay says there, and
// the table is put back once the walk is done.
class ReplayWalk {
 public:
  // A copy of every record, so that staging pieces for the writers leaves no trace in the
  // converted table.
  ReplayWalk() {
    const std::size_t n = unit_info ? unit_info.size() : 0;
    saved_.resize(n);
    for (std::size_t i = 0; i < n; ++i) saved_[i] = unit_info[i];
  }
  ~ReplayWalk() {
    for (std::size_t i = 0; i < saved_.size() && i < unit_info.size(); ++i) unit_info[i] = saved_[i];
  }
  // Copies would each put the table back when they end.
  ReplayWalk(const ReplayWalk&) = delete;
  ReplayWalk& operator=(const ReplayWalk&) = delete;

  // A piece the converted table holds (before its end record).
  static bool known_piece(int p) { return p >= 0 && p < unit_count; }
  static bool known_class(int c) { return c >= 0 && c < classes_before_end(); }
  static bool known_location(int l) { return l >= 0 && l < hex_count; }

  // The hidden byte is cleared for every staged piece.
  void stage(int piece, int cls, int location) {
    unit_info_struct& u = unit_info[static_cast<std::size_t>(piece)];
    u.class_index = cls;
    u.location = location;
    u.hidden = 0;
  }

  // Shared by every action of one walk; actions are met in increasing position, which it needs.
  V1PieceTracker tracker;

 private:
  std::vector<unit_info_struct> saved_;
};

// An index without a class gives symbol 0 and an empty name.
std::int32_t symbol_of(int cls) {
  const class_struct* c = class_at(cls);
  return c ? c->symbol : 0;
}
std::string name_of_class(int cls) {
  const class_struct* c = class_at(cls);
  return c ? std::string(c->name, strnlen(c->name, sizeof c->name)) : std::string();
}
// No range check: callers pass only pieces known_piece accepts.
std::string name_of_piece(int p) {
  const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
  return std::string(u.name, strnlen(u.name, sizeof u.name));
}

// Pairs from `at` up to the byte `until`, never reaching `e`; false when the list runs into it.
bool read_pairs(std::size_t& at, std::uint8_t until, std::size_t e, std::vector<int>& out) {
  const auto& b = v1_replay_copy.bytes;
  out.clear();
  while (at < e && b[at] != until) {
    // A pair missing its second byte before `e` fails the list.
    if (at + 1 >= e) return false;
    out.push_back(pair_at(at));
    at += 2;
  }
  // On true, `at` is on the `until` byte. Example: 21 22 8 from at=1 gives one pair and leaves
  // at=3.
  return at < e;
}
// Pairs from `at` up to the first byte below 20, or up to the closing 254 for the last action.
bool read_pairs_to_code(std::size_t& at, std::size_t e, std::vector<int>& out) {
  const auto& b = v1_replay_copy.bytes;
  out.clear();
  while (at < e && b[at] >= v1_offset) {
    if (at + 1 >= e) return false;
    out.push_back(pair_at(at));
    at += 2;
  }
  // True even when the list reaches `e`: the last action of the replay has no code behind it.
  return true;
}

bool all_known(const std::vector<int>& pieces) {
  return std::all_of(pieces.begin(), pieces.end(), ReplayWalk::known_piece);
}

// Writes one move record of 7 + 6n + 2s bytes: a 0 byte, the piece count, the step count and the
// start, then piece, class and symbol for each piece, then the steps. Two pieces and three steps
// take 7 + 12 + 6 = 25 bytes.
void write_move(ReplayWalk& w, const std::vector<int>& pieces, int start, const std::vector<int>& steps,
                std::size_t behind) {
  // A move the writers cannot hold, an unknown piece or an unknown start is left out, not
  // shortened.
  if (pieces.empty() || pieces.size() > v1_max_move_pieces || steps.size() > v1_max_move_steps) return;
  if (!all_known(pieces) || !ReplayWalk::known_location(start)) return;
  const int n = static_cast<int>(pieces.size()), s = static_cast<int>(steps.size());
  std::int32_t at = replay_append(7 + 6 * n + 2 * s, replay_kind_move);
  if (at < 0) return;
  replay_array[static_cast<std::size_t>(at)] = 0;
  replay_put_pair(at + 1, n);
  replay_put_pair(at + 3, s);
  replay_put_pair(at + 5, start);
  for (int k = 0; k < n; ++k) {
    // The class a piece has just after the move, taken from the tracker at `behind`.
    int cls = w.tracker.piece_class(pieces[static_cast<std::size_t>(k)], behind);
    replay_put_pair(at + 7 + 6 * k, pieces[static_cast<std::size_t>(k)]);
    replay_put_pair(at + 9 + 6 * k, cls);
    replay_put_pair(at + 11 + 6 * k, symbol_of(cls));
  }
  for (int k = 0; k < s; ++k) replay_put_pair(at + 7 + 6 * n + 2 * k, steps[static_cast<std::size_t>(k)]);
}

// A code-1 action at k: a single combat, or a group of them up to the next 18. The position behind it, or
// 0 when the walk must end.
std::size_t convert_combat_or_group(ReplayWalk& w, std::size_t k) {
  const auto& b = v1_replay_copy.bytes;
  const std::size_t e = v1_replay_copy.end;
  std::size_t j = k + 1;
  int ones = 1;
  // Counts code-1 bytes up to the closing 18, a byte above 250 or the end; data bytes are 20 or
  // more, so only codes are counted.
  while (j < e && b[j] != combat_group_end && b[j] <= 250) {
    if (b[j] == 1) ++ones;
    ++j;
  }
  // A group is written as one record with its combat count; the combats inside it are not written
  // one by one.
  if (ones > 1) {
    if (j >= e || b[j] != combat_group_end) return 0;
    replay_record_multiple_combats(ones);
    return j + 1;
  }
  // convert_v1_combat
  std::size_t at = k + 1;
  std::vector<int> attackers, defenders;
  // Attackers end at the 8, which is then passed; defenders run up to the next code byte.
  if (!read_pairs(at, attackers_end, e, attackers)) return 0;
  ++at;
  if (!read_pairs_to_code(at, e, defenders)) return 0;
  // A combat closes with the 18 that closes groups of them; the walk goes on behind it.
  const std::size_t behind = b[at] == combat_group_end ? at + 1 : at;
  // A combat too large for the writers, naming an unknown piece or naming none is passed over.
  if (attackers.size() > v1_max_combat_side || defenders.size() > v1_max_combat_side) return behind;
  if (!all_known(attackers) || !all_known(defenders) || (attackers.empty() && defenders.empty()))
    return behind;
  std::vector<int> a_list(attackers), d_list(defenders);
  // Each piece is staged with the class and location it had before the combat, since the combat
  // writer reads them from the piece table.
  for (int p : attackers) w.stage(p, w.tracker.piece_class(p, k), w.tracker.piece_location(p, k));
  for (int p : defenders) w.stage(p, w.tracker.piece_class(p, k), w.tracker.piece_location(p, k));
  // The writer takes lists closed by -1.
  a_list.push_back(-1);
  d_list.push_back(-1);
  replay_record_combat(a_list.data(), d_list.data());
  return behind;
}

// The action at k written; the position behind it, or 0 when the walk ends.
std::size_t convert_action(ReplayWalk& w, std::size_t k) {
  const auto& b = v1_replay_copy.bytes;
  const std::size_t e = v1_replay_copy.end;
  const int code = b[k];
  std::vector<int> pieces;
  switch (code) {
    case 0:
    case 9: {
      std::size_t at = k + 1;
      if (!read_pairs(at, move_end, e, pieces)) return 0;
      // The 16 must be followed by the start pair and the byte after it.
      if (at + 3 >= e) return 0;
      const int start = pair_at(at + 1);
      at += 4;  // the 16, the start location and one byte
      std::vector<int> steps;
      if (code == 9) {
        // Code 9 has one step: the end location pair. An unknown end location drops the move but
        // the walk goes on behind it.
        if (at + 1 >= e) return 0;
        steps.push_back(pair_at(at));
        at += 2;
        if (!ReplayWalk::known_location(steps[0])) return at;
      } else {
        std::vector<std::uint8_t> directions;
        while (at < e && b[at] != move_end) directions.push_back(b[at++]);
        if (at + 2 >= e) return 0;
        at += 3;  // the 16 and the end location
        int location = start;
        // Steps are made from the start by following each direction through v1_hex_neighbour. When
        // that cannot be done, the filler only makes write_move write nothing: more steps than
        // allowed trip its step limit, and otherwise the unknown start trips its location check.
        if (ReplayWalk::known_location(start) && directions.size() <= v1_max_move_steps)
          for (std::uint8_t d : directions) steps.push_back(location = v1_hex_neighbour(location, d));
        else
          steps.assign(directions.size() > v1_max_move_steps ? v1_max_move_steps + 1 : 0, 0);
      }
      // The written classes are those after the move, taken at `at`.
      write_move(w, pieces, start, steps, at);
      return at;
    }
    case 1:
      return convert_combat_or_group(w, k);
    case 2: {
      if (k + 3 > e) return 0;
      const int piece = pair_at(k + 1);
      const std::size_t behind = k + 3;
      if (ReplayWalk::known_piece(piece)) {
        // Class and location from just after the removal.
        int cls = w.tracker.piece_class(piece, behind);
        int location = w.tracker.piece_location(piece, behind);
        replay_record_v1_piece_action(replay_kind_v1_unit_removed, piece, cls, symbol_of(cls), location,
                                      name_of_piece(piece), name_of_class(cls));
      }
      return behind;
    }
    case 3: {
      if (k + 7 > e) return 0;
      // A placement carries its own location and class, so the tracker is not asked.
      const int piece = pair_at(k + 1), location = pair_at(k + 3), cls = pair_at(k + 5);
      if (ReplayWalk::known_piece(piece) && ReplayWalk::known_class(cls) &&
          ReplayWalk::known_location(location))
        replay_record_v1_piece_action(replay_kind_unit_placed, piece, cls, symbol_of(cls), location,
                                      name_of_piece(piece), name_of_class(cls));
      return k + 7;
    }
    case 4: {
      if (k + 5 > e) return 0;
      const int piece = pair_at(k + 1), new_class = pair_at(k + 3);
      if (ReplayWalk::known_piece(piece) && ReplayWalk::known_class(new_class)) {
        // The old class is the one before this action; the piece is staged with its new class and
        // its location just after it.
        int old_class = w.tracker.piece_class(piece, k);
        w.stage(piece, new_class, w.tracker.piece_location(piece, k + 5));
        replay_record_class_change(piece, old_class, new_class);
      }
      return k + 5;
    }
    case 5: {
      if (k + 8 > e) return 0;
      // The value number is a single byte, less 20; old and new values are pairs.
      const int piece = pair_at(k + 1), number = b[k + 3] - v1_offset;
      const int old_value = pair_at(k + 4), new_value = pair_at(k + 6);
      if (ReplayWalk::known_piece(piece) && number >= 0 && number < value_count) {
        std::uint8_t before[4], after[4];
        put_numeric(before, old_value);
        put_numeric(after, new_value);
        // The piece is staged with its current table class and location, which also clears its
        // hidden byte for the writer.
        w.stage(piece, unit_info[static_cast<std::size_t>(piece)].class_index,
                unit_info[static_cast<std::size_t>(piece)].location);
        replay_record_value_change('U', number, before, 1, after, 1, piece);
      }
      return k + 8;
    }
    case 6: {
      std::size_t at = k + 1;
      std::vector<int> results;
      // The results run up to the next code, or up to the closing 254 when the roll is the last action.
      while (at < e && b[at] >= v1_offset) results.push_back(b[at++] - v1_offset);
      if (results.size() <= v1_max_dice) {
        // Dice have 6 sides unless a result is above 6, in which case they have 100.
        int sides = 6;
        for (int r : results)
          if (r > 6) sides = 100;
        replay_record_die_roll(static_cast<int>(results.size()), sides, results.data());
      }
      return at;
    }
    case 7: {
      std::size_t at = k + 1;
      std::string text;
      while (at < e && b[at] >= v1_offset && b[at] <= 250) text += static_cast<char>(b[at++]);
      // Text bytes are taken as they are, 20 not subtracted; an empty comment is not written.
      if (!text.empty()) replay_record_comment(comment_text_kind, text);
      return at;
    }
    // Any other code ends the walk.
    default:
      return 0;
  }
}

// Two bytes base 250: 600 gives 2 and 100.
void put_pair250(std::vector<std::uint8_t>& out, int v) {
  out.push_back(static_cast<std::uint8_t>(v / 250));
  out.push_back(static_cast<std::uint8_t>(v % 250));
}

}  // namespace

// The new header first: the entry count, then class pair, location pair and a 0 byte for each
// header piece, then an end entry and the game turn. Answering Yes keeps only that header; No also
// converts every action.
void convert_v1_replay() {
  const V1ReplayCopy& c = v1_replay_copy;
  // Bytes beyond the last whole 4-byte entry are not used.
  const std::size_t d = c.header / 4;
  std::vector<std::uint8_t> header;
  // One more than the header pieces, for the end entry written behind them.
  put_pair250(header, static_cast<int>(d + 1));
  for (std::size_t i = 0; i < d; ++i) {
    // The class comes before the location here, the reverse of the version-1 header; negative
    // values become 0.
    put_pair250(header, std::max(0, pair_at(4 * i + 2)));
    put_pair250(header, std::max(0, pair_at(4 * i)));
    header.push_back(0);
  }
  put_pair250(header, 0);
  put_pair250(header, unit_end_location);
  header.push_back(0);
  put_pair250(header, std::max(0, game_turn));
  // When the header cannot be set, nothing more is done.
  if (!replay_set_bytes(header.data(), static_cast<int>(header.size()))) return;

  int answer = wfc::message_box(
      "Clear the KVR-1 Replay",
      "If you don't need the replay from your KVR-1 set, or if you have had  \n\ra problem converting this "
      "set "
      "before, you should select Yes to \n\rclear the replay file (stored moves will be lost).",
      wfc::Icon::question, wfc::Buttons::yes_no);
  if (answer == wfc::id_yes) return;

  const int logged_before = logged_on_player;
  logged_on_player = -2;  // comments of the first generation belong to no player
  {
    // The history names its pieces as the table read with it holds them: none moves as it is written.
    const replay_history_rewritten rewritten;
    // Ends at the close of this block, putting the piece table back before logged_on_player is
    // restored.
    ReplayWalk walk;
    std::size_t k = c.header;
    while (k < c.end) {
      const int code = c.bytes[k];
      if (code == 8 || code >= 10) break;  // a byte above 250 skips to the 254, which ends the walk too
      std::size_t next = convert_action(walk, k);
      // Also stops when an action would not move forward, so the walk cannot loop.
      if (next == 0 || next <= k) break;
      k = next;
    }
  }
  logged_on_player = logged_before;
  replay_recording.last_roll = -1;
  // The history was made by players nobody can name now, not by whoever converts it.
  replay_forget_makers();
}

// Sections are read in the file's order, each starting where the previous one ended, so none can
// be skipped or reordered. The replay is converted last because it checks pieces, classes and
// locations against the tables read before it.
bool read_v1_game(const std::vector<std::uint8_t>& bytes) {
  V1Reader r(bytes);
  // The first two sections are passed over without being read.
  r.skip_past(v1_end_byte);
  r.skip_past(v1_end_byte);
  if (r.at_end()) return fail_section("GAME TURN");
  game_turn = r.pair200();
  int classes = 0, pools = 0;
  // `classes` and `pools` count record totals, end records included, for read_units_in_pool.
  if (!read_classes(r, classes) || !read_value_names(r, class_value_names, "CLASS VALS") || !read_pieces(r))
    return false;
  if (!read_value_names(r, piece_value_names, "UNIT VALS")) return false;
  // Only the first six characters are compared, so any name beginning "FACING" turns on the facing
  // conversion.
  const bool facing = std::strncmp(piece_value_names[0], "FACING", 6) == 0;
  if (facing) {
    std::memset(piece_value_names[0], 0, value_name_size);
    std::strcpy(piece_value_names[0], "FACING");
  }
  if (!read_players(r) || !read_replay(r) || !read_pools(r, pools) ||
      !read_units_in_pool(r, classes, pools) || !read_stacks(r))
    return false;
  read_stack_display(r);
  set_defaults();
  if (facing) convert_facing();
  set_later_defaults();
  if (!flip_def_array.allocate(1)) {
    memory_error_box("AUTO FLIP");
    return false;
  }
  // An auto-flip table with only its end record.
  flip_def_array[0].parent_class = flip_end_class;
  convert_v1_replay();
  reset_los_values();
  return true;
}

bool convert_v1_game() {
  // Nothing is done unless a game file was resolved.
  if (file_resolved == 0) return false;
  // Any return before keep() undoes every file action the conversion noted.
  V1JournalScope journal;
  const int pos_x = dialog_pos_x, pos_y = dialog_pos_y;
  auto put_positions_back = [&] {
    dialog_pos_x = pos_x;
    dialog_pos_y = pos_y;
  };
  // The name form opens offset from the usual position; the old position comes back as soon as the
  // question is over.
  if (dialog_pos_x) dialog_pos_x += 50;
  if (dialog_pos_y) dialog_pos_y += 25;

  // The resolved path when there is one, else the path as given.
  const std::string old_path = [] {
    std::string found = game_file_path.resolved();
    return found.empty() ? game_file_path.path() : found;
  }();
  std::vector<std::uint8_t> bytes;
  name_buffer.clear();
  {
    wfc::ByteReader in;
    if (!in.open(old_path)) {
      game_file_error_box("Version 1: Could not open selected file!");
    } else {
      // name_buffer gets only the printable bytes of the first section, up to name_buffer_size
      // characters.
      for (std::size_t i = 0;
           i < in.size() && in.bytes()[i] != v1_end_byte && name_buffer.size() < name_buffer_size; ++i) {
        std::uint8_t ch = in.bytes()[i];
        if (ch >= 32 && ch <= 126) name_buffer += static_cast<char>(ch);
      }
    }
  }
  std::string new_path;
  // Asks for the new name in the old file's folder, with the ".OPS" extension.
  const bool named = ask_v1_new_name(1, wfc::WFilePath(old_path).folder(), ".OPS", new_path);
  put_positions_back();
  if (!named) return false;
  if (game_changed) {
    ask_save_game();
    // An unsaved game is offered for saving first; leaving dialog_param at 0 ends the conversion
    // with no file touched.
    if (dialog_param == 0) return false;
  }
  game_changed = 0;
  {
    // The file is read again whole after the questions.
    wfc::ByteReader in;
    if (!in.open(old_path)) {
      game_file_error_box("Version 1: Could not open selected file!");
      return false;
    }
    bytes = in.bytes();
  }
  // Checked before any table is changed, so a taken "(Conv)" name stops the conversion early.
  if (!v1_conv_names_free({old_path})) return false;
  if (!read_v1_game(bytes)) return false;

  game_file_path = wfc::WFilePath(new_path);
  // Noted before saving, so an undo puts back whatever was at the new path, possibly the old file
  // itself when the user gave its name.
  v1_journal_note_write(new_path);
  if (!save_game_as()) return false;
  v1_files_report.push_back("written: " + game_file_path.path());
  // The old bytes go along so that an old file the save replaced can be written again under its
  // marked name.
  if (!mark_v1_files_converted({old_path}, {bytes}, game_file_path.path())) {
    execution_message_box("The version-1 game could not be renamed.");
    return false;
  }
  show_hexsides = show_hexlines = show_placenames = show_pieces_flags = 1;
  for (auto& mode : stack_display_by_zoom) mode = 4;
  v1_conversion_box("KVR version 1 Game File successfully converted!");
  // Only a fully converted and renamed game keeps its files.
  journal.keep();
  return true;
}

// Clears what the conversion shares between calls, leaving both as they are at program start.
void reset_v1_game_work() {
  v1_units_in_pool.clear();
  v1_replay_copy = V1ReplayCopy{};
}

}  // namespace kvrgame
