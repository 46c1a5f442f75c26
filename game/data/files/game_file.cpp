#include "game/data/files/game_file.h"

#include <algorithm>
#include <cctype>
#include <bit>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "game/data/files/auto_save.h"
#include "game/data/files/open_game.h"
#include "game/data/files/open_game_files.h"
#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/message_boxes.h"
#include "game/data/model/numbers.h"
#include "game/data/model/program_services.h"
#include "game/data/files/new_game.h"
#include "game/data/files/program_lists.h"
#include "game/data/files/save_target.h"
#include "game/data/model/sounds.h"
#include "game/data/files/symbol_set.h"
#include "game/data/files/symbol_set_file.h"
#include "game/pieces/tables/flip_defs.h"
#include "game/players/rules/alliances.h"
#include "game/players/rules/passwords.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/pools/tables/card_decks.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "game/replay/record/turns.h"
#include "platform/base/file_stream.h"
#include "platform/base/system_path.h"
#include "platform/base/wfilepath.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

int loaded_game_version = 0;
bool card_files_missing = false;

int saved_board_cols = -1;
int saved_board_rows = -1;
CutFileTaken taken_from_cut_file;

void reset_game_file_flags() {
  saved_board_cols = -1;
  saved_board_rows = -1;
  taken_from_cut_file = {};
  remembered_file_choices.clear();
  loaded_game_version = 0;
  card_files_missing = false;
}

namespace {

constexpr int section_end = 254;
constexpr int game_file_opener = 253;
constexpr char board_size_tag[] = "BOARD";
constexpr std::size_t board_size_tag_length = sizeof board_size_tag - 1;
constexpr char choices_tag[] = "CHOSE";
constexpr char sizes_tag[] = "SIZES";
constexpr char cut_file_tag[] = "SHORT";
// Only an auto-save copy holds it: the sitting that wrote the copy (see SittingMark).
constexpr char sitting_tag[] = "AUTOS";
// Every file this program writes says, behind the pools' owners (where a reader that knows only the 28
// sections passes over what no pool owns), that its own sections follow the 28th: only then is a file that
// ends there known to have lost them. A game of a writer that keeps only the 28 sections ends there whole.
constexpr char our_sections_follow_mark[] = "TAIL1";
constexpr std::size_t our_sections_follow_mark_length = sizeof our_sections_follow_mark - 1;
// The parts a cut can take, as the game file's sections are numbered: the last of the 28, the makers, and
// the sections of ours behind them.
constexpr int status_dots_copy_part = 28;
constexpr int makers_part = 29;
constexpr int tagged_parts = 30;
constexpr const char* makers_part_name = "REPLAY MAKERS";

// Players stop at 200: owner bytes from 200 up have fixed meanings.
constexpr int max_players = 200;
constexpr int max_pools = 30000;
constexpr int max_table_records = 63999;  // what a pair can count
constexpr int los_stored_none = 63001;    // -1 of spotter, target and range as stored
constexpr int los_read_none_from = 60000;
constexpr int password_size = 20;
constexpr int player_name_size = 25;
constexpr int picture_name_size = 50;
constexpr int unit_name_size = 25;

constexpr std::size_t choice_record_size = 2 + 16 + 16;
// The sitting's fixed part (the game file's hash, the time, the turn), each player's entry, and the count.
constexpr std::size_t sitting_fixed_size = 16 + 16 + 2;
constexpr std::size_t sitting_entry_size = 3;
constexpr std::size_t max_sitting_entries = 201;  // the players and 255
constexpr std::int32_t max_pair_value_of_file = 250 * 250 - 1;
constexpr std::size_t max_remembered_choices = 21;  // the board and twenty decks

void put_hash_text(std::vector<std::uint8_t>& out, std::uint64_t h) {
  static const char digits[] = "0123456789ABCDEF";
  for (int shift = 60; shift >= 0; shift -= 4)
    out.push_back(static_cast<std::uint8_t>(digits[(h >> shift) & 15]));
}

bool take_hash_text(const std::uint8_t* p, std::uint64_t& h) {
  h = 0;
  for (int i = 0; i < 16; ++i) {
    const int c = p[i];
    const int v = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (v < 0) return false;
    h = (h << 4) | static_cast<std::uint64_t>(v);
  }
  return true;
}

// The bytes of the choices section between its tag and its closing 254.
std::vector<std::uint8_t> choices_section_bytes() {
  std::vector<std::uint8_t> out;
  const std::size_t n = std::min(remembered_file_choices.size(), max_remembered_choices);
  for (std::size_t i = 0; i < n; ++i) {
    const RememberedFileChoice& c = remembered_file_choices[i];
    out.push_back(static_cast<std::uint8_t>(c.kind));
    out.push_back(c.named ? 1 : 2);
    put_hash_text(out, c.beside_hash);
    put_hash_text(out, c.named_hash);
  }
  out.push_back(static_cast<std::uint8_t>(n));
  return out;
}

// The choices of a section's bytes (between its tag and its 254); false, `out` untouched, when they are
// not that.
bool take_choices(const std::uint8_t* p, std::size_t n, std::vector<RememberedFileChoice>& out) {
  if (n < 1) return false;
  const std::size_t count = p[n - 1];
  if (count > max_remembered_choices || count * choice_record_size + 1 != n) return false;
  std::vector<RememberedFileChoice> read;
  for (std::size_t i = 0; i < count; ++i, p += choice_record_size) {
    RememberedFileChoice c;
    c.kind = p[0];
    if (c.kind > 20 || (p[1] != 1 && p[1] != 2)) return false;
    c.named = p[1] == 1;
    if (!take_hash_text(p + 2, c.beside_hash) || !take_hash_text(p + 18, c.named_hash)) return false;
    read.push_back(c);
  }
  out = std::move(read);
  return true;
}

// The bytes of the sitting section between its tag and its closing 254. Every byte but a player's is below
// 250, and a player's is one below 200 or 255, so no 254 stands inside.
std::vector<std::uint8_t> sitting_section_bytes(const SittingMark& mark) {
  std::vector<std::uint8_t> out;
  put_hash_text(out, mark.continues);
  put_hash_text(out, static_cast<std::uint64_t>(std::max<std::int64_t>(mark.written, 0)));
  const std::int32_t turn = std::clamp<std::int32_t>(mark.turn, 0, max_pair_value_of_file);
  out.push_back(static_cast<std::uint8_t>(turn / 250));
  out.push_back(static_cast<std::uint8_t>(turn % 250));
  const std::size_t n = std::min(mark.unsaved.size(), max_sitting_entries);
  for (std::size_t i = 0; i < n; ++i) {
    const auto& [player, actions] = mark.unsaved[i];
    const std::int32_t count = std::clamp<std::int32_t>(actions, 0, max_pair_value_of_file);
    out.push_back(static_cast<std::uint8_t>(player >= 0 && player < 200 ? player : 255));
    out.push_back(static_cast<std::uint8_t>(count / 250));
    out.push_back(static_cast<std::uint8_t>(count % 250));
  }
  out.push_back(static_cast<std::uint8_t>(n));
  return out;
}

// The mark of a sitting section's bytes (between its tag and its 254); false when they are not that.
bool take_sitting(const std::uint8_t* p, std::size_t n, SittingMark& mark) {
  if (n < sitting_fixed_size + 1) return false;
  const std::size_t count = p[n - 1];
  if (count > max_sitting_entries || sitting_fixed_size + count * sitting_entry_size + 1 != n) return false;
  SittingMark read;
  std::uint64_t written = 0;
  if (!take_hash_text(p, read.continues) || !take_hash_text(p + 16, written)) return false;
  if (written > static_cast<std::uint64_t>(INT64_MAX) || p[32] >= 250 || p[33] >= 250) return false;
  read.written = static_cast<std::int64_t>(written);
  read.turn = p[32] * 250 + p[33];
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* e = p + sitting_fixed_size + i * sitting_entry_size;
    if ((e[0] >= 200 && e[0] != 255) || e[1] >= 250 || e[2] >= 250) return false;
    read.unsaved.emplace_back(e[0] == 255 ? -1 : e[0], e[1] * 250 + e[2]);
  }
  mark = std::move(read);
  return true;
}

// ---------------------------------------------------------------------------------------------------
// Where the tables end

template <class Record, class IsEnd>
std::size_t end_index(const GameTable<Record>& table, IsEnd is_end) {
  for (std::size_t i = 0; i < table.size(); ++i)
    if (is_end(table[i])) return i;
  return table.size();
}

std::size_t player_end() {
  return end_index(player_array, [](const player_struct& p) { return p.name[0] == 0; });
}
std::size_t pool_end() {
  return end_index(pool_array, [](const pool_struct& p) { return p.count == pool_end_count; });
}
std::size_t stack_end() {
  return end_index(stack_array, [](const stack_struct& s) { return s.symbol == stack_end_symbol; });
}
std::size_t facing_end() {
  return end_index(facing_array, [](const facing_struct& f) { return f.direction == 0; });
}
std::size_t flip_end() {
  return end_index(flip_def_array, [](const flip_def_struct& f) { return f.parent_class == flip_end_class; });
}
std::size_t turn_name_end() {
  return end_index(turn_name_array, [](const turn_name_struct& t) { return t.name[0] == 0; });
}

// The records of a table and its end record; a table that lost its end record gets one written.
template <class Record, class Put>
void put_records(const GameTable<Record>& table, std::size_t end, const Record& end_record, Put put) {
  for (std::size_t i = 0; i < end; ++i) put(table[i]);
  put(end < table.size() ? table[end] : end_record);
}

// ---------------------------------------------------------------------------------------------------
// Writing

class GameWriter {
 public:
  explicit GameWriter(std::vector<std::uint8_t>& out) : out_(out) {}

  void put(int b) { out_.push_back(static_cast<std::uint8_t>(b)); }
  void pair(std::int32_t v) { put_pair(*this, v); }
  void value4(std::int32_t v) { put_long_bytes(*this, v); }
  void bytes(const void* p, std::size_t n) {
    const auto* b = static_cast<const std::uint8_t*>(p);
    out_.insert(out_.end(), b, b + n);
  }
  // Its characters and a 0, or exactly n characters when it is n long. Returns the characters written.
  int name(const char* s, int n) {
    int len = 0;
    while (len < n && s[len] != 0) ++len;
    bytes(s, static_cast<std::size_t>(len));
    if (len < n) put(0);
    return len;
  }
  void text(const std::string& s) {
    bytes(s.data(), s.size());
    put(0);
  }
  void end_section() {
    put(section_end);
    if (ends_) ends_->push_back(out_.size());
  }
  void record_section_ends(std::vector<std::size_t>* ends) { ends_ = ends; }

 private:
  std::vector<std::uint8_t>& out_;
  std::vector<std::size_t>* ends_ = nullptr;
};

// Pair fields that the program keeps negative while unset go into the file as 0, which reads back as unset
// too, rather than as the digits of a wrapped number.
std::int32_t pair_or_zero(std::int32_t v) { return v < 0 ? 0 : v; }

void write_header(GameWriter& w) {
  w.put(game_file_opener);
  w.put(game_file_version / 100);
  w.put(game_file_version % 100);
}

void write_map_name_section(GameWriter& w) {
  if (map_format == 1) map_file_path = game_map_link_path;
  w.text(wfc::stored_path(board_link_to_write().path()));
}

void write_game_turn_section(GameWriter& w) { w.pair(game_turn); }

void write_classes_section(GameWriter& w) {
  const std::size_t end = class_end_index();
  w.pair(static_cast<std::int32_t>(end + 1));
  class_struct end_record{};
  end_record.symbol = class_end_symbol;
  put_records(class_array, end, end_record, [&](const class_struct& c) {
    w.pair(c.symbol);
    w.name(c.name, unit_name_size);
    w.bytes(c.values, sizeof c.values);
    w.bytes(c.value_types, sizeof c.value_types);
    w.put(c.owner);
    w.pair(c.hidden_symbol);
    w.put(c.facing_style);
  });
}

void write_value_names(GameWriter& w, const char (&names)[value_count][value_name_size]) {
  for (const auto& n : names) w.name(n, value_name_size);
}

void write_pieces_section(GameWriter& w) {
  std::size_t end = static_cast<std::size_t>(std::max(unit_count, 0));
  if (end > unit_info.size()) end = unit_info.size();
  w.pair(static_cast<std::int32_t>(end + 1));
  unit_info_struct end_record{};
  end_record.location = unit_end_location;
  put_records(unit_info, end, end_record, [&](const unit_info_struct& u) {
    w.name(u.name, unit_name_size);
    w.pair(u.class_index);
    w.bytes(u.values, sizeof u.values);
    w.bytes(u.value_types, sizeof u.value_types);
    w.put(u.hidden);
    w.pair(u.home_deck);
    w.pair(u.location);
    w.put(u.flags);
    w.put(u.facing);
  });
}

void write_player_defs_section(GameWriter& w) {
  const std::size_t end = player_end();
  w.pair(static_cast<std::int32_t>(end + 1));
  player_struct end_record{};
  put_records(player_array, end, end_record, [&](const player_struct& p) {
    int key = w.name(p.name, player_name_size);
    // Scrambled in a copy: the passwords in memory stay plain whatever happens to the write.
    char password[password_size];
    std::memcpy(password, p.password, password_size);
    scramble_password_bytes(password, key);
    w.bytes(password, password_size);
    std::memset(password, 0, password_size);
    w.put(p.saved_zoom);
    w.pair(p.saved_view_hex);
    w.pair(p.default_hidden_symbol);
    w.name(p.picture, picture_name_size);
    w.put(p.reveal_range);
    w.put(p.flags);
    w.put(p.replay_pause);
  });
}

void write_replay_section_of_game(GameWriter& w) { write_replay_section(w); }
void write_replay_makers_section_of_game(GameWriter& w) {
  write_replay_makers_section(w);
}

void write_pools_section(GameWriter& w) {
  const std::size_t end = pool_end();
  w.pair(static_cast<std::int32_t>(end + 1));
  pool_struct end_record{};
  end_record.count = pool_end_count;
  put_records(pool_array, end, end_record, [&](const pool_struct& p) {
    w.name(p.name, 25);
    w.put(p.type);
    w.pair(p.deck_flags);
    w.pair(p.count);
  });
}

void write_stacks_section(GameWriter& w) {
  const std::size_t end = stack_end();
  w.pair(static_cast<std::int32_t>(end + 1));
  stack_struct end_record{};
  end_record.symbol = stack_end_symbol;
  put_records(stack_array, end, end_record, [&](const stack_struct& s) {
    w.pair(s.symbol);
    w.pair(s.required_class);
    w.bytes(s.min_pieces, 3);
    w.pair(s.owner);
  });
}

void write_fast_zoom_section(GameWriter& w) {
  w.put(stack_display_mode);
  w.put(combat_class_value_mask);
  w.put(combat_piece_value_mask);
  w.put(fast_draw);
}

void write_facing_defs_section(GameWriter& w) {
  std::size_t end = std::min<std::size_t>(facing_end(), max_facing_styles);
  w.put(static_cast<int>(end + 1));
  facing_struct end_record{};
  put_records(facing_array, end, end_record, [&](const facing_struct& f) {
    w.name(f.name, 25);
    w.put(f.direction);
    w.put(f.display);
    w.put(f.fill_colour);
    w.put(f.outline_colour);
    w.bytes(f.size, 3);
  });
}

void write_sound_setting_section(GameWriter& w) {
  w.bytes(scroll_jump_size, 3);
  w.put(zoom_level);
  w.pair(view_top_left_hex);
  w.put(sound_on);
}

void write_flip_defs_section(GameWriter& w) {
  w.put(logged_on);
  const std::size_t end = flip_end();
  w.pair(static_cast<std::int32_t>(end + 1));
  flip_def_struct end_record{flip_end_class, 0};
  put_records(flip_def_array, end, end_record, [&](const flip_def_struct& f) {
    w.pair(f.parent_class);
    w.pair(f.flip_class);
  });
}

void write_status_dots(GameWriter& w) {
  for (const auto& d : status_dot_defs) {
    w.put(d.kind);
    w.pair(d.threshold);
    w.put(d.colour);
    w.put(d.position);
    w.bytes(d.size, 3);
  }
}

void write_die_sides_section(GameWriter& w) {
  w.put(auto_reveal_moving_range);
  w.put(die_section_reserved);
  w.put(dice_count);
  w.put(die_sides);
}

void write_turn_names_section(GameWriter& w) {
  const std::size_t end = turn_name_end();
  w.pair(static_cast<std::int32_t>(end + 1));
  turn_name_struct end_record{};
  put_records(turn_name_array, end, end_record,
              [&](const turn_name_struct& t) { w.name(t.name, turn_name_size); });
}

std::int32_t los_none_stored(std::int32_t v) { return v == -1 ? los_stored_none : v; }

void write_los_vals_section(GameWriter& w, LoaderProgress& progress) {
  w.put(los_check_mode >= 0 ? 1 : 0);
  w.put(std::abs(los_check_mode) & 0xFF);
  w.pair(los_area_direction);
  w.value4(los_none_stored(los_spotter_hex));
  w.value4(los_none_stored(los_target_hex));
  w.value4(los_area_radius);
  w.value4(los_none_stored(los_max_range));
  w.put(los_degrade);
  w.pair(los_points_to_block);
  w.name(los_elev_text, 20);
  w.put(los_smoothing);
  w.pair(los_cliff_elevation);
  w.pair(los_hex_size);
  w.bytes(los_hex_units, sizeof los_hex_units);
  const int terrains = std::max(terrain_sym_count, 0);
  w.pair(terrains);
  progress.set(95);
  for (int i = 0; i < terrains; ++i) {
    los_vals_struct v{0, 0, 0, 30, 60, {0, 0, 0}};
    if (static_cast<std::size_t>(i) < los_vals_array.size()) v = los_vals_array[static_cast<std::size_t>(i)];
    w.pair(v.block_points);
    w.pair(v.base_elevation);
    w.pair(v.height);
    w.pair(v.spot_percent);
    w.pair(v.target_percent);
    w.bytes(v.colour, 3);
  }
  progress.set(100);
}

void write_elevation_options_section(GameWriter& w) {
  w.put(use_elevations);
  w.put(rmb_mode);
}

void write_card_vals_section(GameWriter& w) {
  w.text(wfc::stored_path(card_set_path_to_write()));
}

void write_pool_player_defs_section(GameWriter& w) {
  const std::size_t end = pool_end();
  for (std::size_t i = 0; i < end; ++i) w.put(pool_array[i].owner);
  w.bytes(our_sections_follow_mark, our_sections_follow_mark_length);
}

void write_los_when_moving_section(GameWriter& w) { w.put(auto_reveal_moving_los); }
void write_combat_reveal_section(GameWriter& w) { w.put(combat_reveal); }

void write_infopage_name_section(GameWriter& w) {
  w.text(info_page_index_path.empty() ? std::string() : wfc::stored_path(info_page_index_path.name()));
}

void write_info_box_sizes_section(GameWriter& w) {
  w.pair(pair_or_zero(info_box_height));
  w.pair(pair_or_zero(info_box_width));
}

void write_alliance_array_section(GameWriter& w) {
  const std::size_t players = player_end();
  w.pair(static_cast<std::int32_t>(players));
  for (std::size_t r = 0; r < players; ++r) {
    const alliance_struct* row = r < alliance_array.size() ? &alliance_array[r] : nullptr;
    w.pair(row ? row->ally_count : 0);
    for (std::size_t o = 0; o < players; ++o)
      w.pair(row && o < row->allies.size() ? (row->allies[o] != 0 ? 1 : 0) : 0);
  }
}

void write_draw_options_section(GameWriter& w) {
  w.put(show_hexsides);
  w.put(show_hexlines);
  w.put(show_placenames);
  w.put(show_pieces_flags);
  w.bytes(stack_display_by_zoom, 3);
  w.put(grid_display);
}

// ---------------------------------------------------------------------------------------------------
// Reading

// The tag of ours that the five bytes at `p` are, or are but for one byte (the tags differ in three or more,
// so that one damaged byte there loses nothing behind it); null for none.
const char* our_tag_near(const std::uint8_t* p) {
  for (const char* tag : {sizes_tag, cut_file_tag, choices_tag, sitting_tag, board_size_tag}) {
    std::size_t differ = 0;
    for (std::size_t i = 0; i < board_size_tag_length; ++i) differ += p[i] != static_cast<std::uint8_t>(tag[i]);
    if (differ <= 1) return tag;
  }
  return nullptr;
}

class GameReader {
 public:
  explicit GameReader(wfc::ByteReader& in) : in_(in) {}

  int byte() { return in_.get(); }
  int pair() { return read_pair(in_); }
  std::int32_t quad() { return read_long_250(in_); }
  std::int32_t value4() { return read_long_bytes(in_); }
  void bytes(void* dst, std::size_t n) { in_.read(dst, n); }
  // Clears the n-byte field, then reads up to its 0 or n characters; returns the characters read.
  int name(char* dst, int n) {
    std::memset(dst, 0, static_cast<std::size_t>(n));
    int len = 0;
    while (len < n) {
      int c = in_.get();
      if (c <= 0) break;
      dst[len++] = static_cast<char>(c);
    }
    return len;
  }
  std::string text() {
    std::string s;
    int c;
    while ((c = in_.get()) > 0) s += static_cast<char>(c);
    return s;
  }
  bool section_closed() { return in_.get() == section_end; }
  wfc::ByteReader& input() { return in_; }
  const wfc::ByteReader& input() const { return in_; }
  // The file's buffer from where reading stands, and the bytes left there: records surely left whole are
  // taken straight from it without a test per byte, and skip() then passes over what they used.
  const std::uint8_t* here() const { return in_.bytes().data() + in_.pos(); }
  std::size_t left() const { return in_.remaining(); }
  void skip(std::size_t n) { in_.seek(in_.pos() + n); }
  bool met_end() const { return in_.eof(); }
  // Nothing of the file is left.
  bool at_end() const { return in_.pos() >= in_.size(); }
  // The optional sections stop once the file has ended, which is also when at most one byte is left.
  bool ended() const { return in_.eof() || in_.pos() + 1 >= in_.size(); }
  // Whether `count` records of at least `min_size` bytes can still be in the file.
  bool holds(std::size_t count, std::size_t min_size) const {
    const bool fits = count * min_size <= in_.remaining();
    if (!fits) short_of_bytes_ = true;
    return fits;
  }
  // Whether a read met the end of the file, or a count asked for more bytes than the file has left.
  bool ran_short() const { return in_.eof() || short_of_bytes_; }

 private:
  wfc::ByteReader& in_;
  mutable bool short_of_bytes_ = false;
};

bool ends_with_board_section(const std::vector<std::uint8_t>& file);

// While the end of a damaged replay is looked for, the sections behind it are read on trial: a failure
// there only says that the end is elsewhere, and shows nothing.
bool reading_on_trial = false;
// The reader of the file being read, so that a damage can be told apart from a file cut short.
const GameReader* reader_of_file = nullptr;

bool cut_short(const char* section) {
  game_file_error_box(
      std::string(section) +
      "\n\rThe game file ends inside this part: it was cut short (a copy or a mail attachment "
      "that lost its end).\n\rThe game was not opened, and its file is unchanged: ask for the "
      "whole file again.");
  return false;
}

// A section that does not read right: cut short when the file ended inside it, or when a count there asks
// for more than the file has left and the file does not end as every file of this program does.
bool damaged(const char* section) {
  if (reading_on_trial) return false;
  if (reader_of_file &&
      (reader_of_file->met_end() ||
       (reader_of_file->ran_short() && !ends_with_board_section(reader_of_file->input().bytes()))))
    return cut_short(section);
  game_file_error_box(section);
  return false;
}

bool out_of_memory(const char* section) {
  if (reading_on_trial) return false;
  memory_error_box(section);
  return false;
}

// A table count read from the file: at least the end record, within the table's limit, and no more records
// than the bytes left can hold.
bool count_fits(const GameReader& r, int count, int limit, std::size_t min_record) {
  return count >= 1 && count <= limit + 1 && r.holds(static_cast<std::size_t>(count), min_record);
}

bool read_map_name_section(GameReader& r) {
  r.text();
  return r.section_closed() || damaged("MAP NAME");
}

bool read_game_turn_section(GameReader& r) {
  game_turn = r.pair();
  return r.section_closed() || damaged("GAME TURN");
}

// A name field of a class or piece record at `b`, with at least 32 bytes from there: its characters up to
// its 0 (all 25 when it has none) go into the 26-byte field at `dst` and the rest of those 26 bytes is 0;
// gives the bytes the field takes in the file (its 0 included, when it has one). Up to 6 further bytes
// behind the field may be written (as 0): the caller lays the record's later fields after it.
[[gnu::always_inline]] inline std::size_t take_name_field(const std::uint8_t* b, unsigned char* dst) {
#if defined(__SSE2__)
  // Both the search for the 0 and the clearing behind it in two 16-byte steps: the piece table of a large
  // game holds tens of thousands of names, and where each record starts waits on the name before it.
  alignas(16) static constexpr std::uint8_t keep[64] = {
      0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
      0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b));
  const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + 16));
  const __m128i zero = _mm_setzero_si128();
  // The 0 at 24 at the latest: a field of 25 bytes either way, whether its last byte is the 0 or the 25th
  // character.
  const auto zeros = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(low, zero))) |
                     (static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(high, zero))) << 16 |
                      std::uint32_t{1} << (unit_name_size - 1));
  const std::size_t bytes = static_cast<std::size_t>(std::countr_zero(zeros)) + 1;
  // Keeping the field's bytes keeps its characters and a 0.
  const std::uint8_t* const mask = keep + 32 - bytes;
  _mm_storeu_si128(reinterpret_cast<__m128i*>(dst),
                   _mm_and_si128(low, _mm_loadu_si128(reinterpret_cast<const __m128i*>(mask))));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 16),
                   _mm_and_si128(high, _mm_loadu_si128(reinterpret_cast<const __m128i*>(mask + 16))));
  return bytes;
#else
  const void* end = std::memchr(b, 0, unit_name_size);
  const std::size_t len =
      end ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(end) - b) : unit_name_size;
  std::memset(dst, 0, 32);
  std::memcpy(dst, b, len);
  return len < unit_name_size ? len + 1 : len;
#endif
}

// The longest stored records: a name of every character (no terminator then), the fixed fields after it.
constexpr std::size_t longest_class_record =
    2 + unit_name_size + sizeof(class_struct::values) + sizeof(class_struct::value_types) + 1 + 2 + 1;
constexpr std::size_t longest_piece_record = unit_name_size + 2 + sizeof(unit_info_struct::values) +
                                             sizeof(unit_info_struct::value_types) + 1 + 2 + 2 + 1 + 1;

// Every byte of a record taken from the buffer is written, its padding as 0, without clearing the whole
// record first (a memset of the record's size is a slow string store): the name field's 32 bytes clear the
// padding behind the name, the last 16 bytes are cleared for the padding between the fields there, and
// the fields are written over both. The layouts this holds for:
static_assert(offsetof(class_struct, name) == 4 && offsetof(class_struct, values) == 30 &&
              offsetof(class_struct, value_types) == 62 && offsetof(class_struct, owner) == 70 &&
              sizeof(class_struct) == 80);
static_assert(offsetof(unit_info_struct, name) == 0 && offsetof(unit_info_struct, values) == 32 &&
              offsetof(unit_info_struct, value_types) == 64 && offsetof(unit_info_struct, hidden) == 72 &&
              sizeof(unit_info_struct) == 88);

template <class Record>
void clear_record_tail(Record& record) {
  std::memset(reinterpret_cast<unsigned char*>(&record) + sizeof(Record) - 16, 0, 16);
}

// One class record from the bytes at `b`, which hold at least the longest record; gives the bytes behind it.
const std::uint8_t* take_class_record(const std::uint8_t* b, class_struct& c) {
  clear_record_tail(c);
  c.symbol = std::min(b[0] * 250 + b[1], class_free_symbol);
  b += 2;
  b += take_name_field(b, reinterpret_cast<unsigned char*>(&c) + offsetof(class_struct, name));
  std::memcpy(c.values, b, sizeof c.values);
  b += sizeof c.values;
  std::memcpy(c.value_types, b, sizeof c.value_types);
  b += sizeof c.value_types;
  c.owner = b[0];
  c.hidden_symbol = b[1] * 250 + b[2];
  c.facing_style = b[3];
  return b + 4;
}

// As take_class_record, for a piece record.
const std::uint8_t* take_piece_record(const std::uint8_t* b, unit_info_struct& u) {
  clear_record_tail(u);
  b += take_name_field(b, reinterpret_cast<unsigned char*>(&u) + offsetof(unit_info_struct, name));
  u.class_index = b[0] * 250 + b[1];
  b += 2;
  std::memcpy(u.values, b, sizeof u.values);
  b += sizeof u.values;
  std::memcpy(u.value_types, b, sizeof u.value_types);
  b += sizeof u.value_types;
  u.hidden = b[0];
  u.home_deck = b[1] * 250 + b[2];
  u.location = b[3] * 250 + b[4];
  u.flags = b[5];
  u.facing = b[6];
  return b + 7;
}

// The records of a table read from the file, `count` of them: while the longest record surely fits in the
// bytes left, a record is taken straight from the file's buffer (`take`); the last ones of a file cut short
// are read field by field (`read`, which has each byte past the end read as 0). The table is allocated
// without zeroing: both ways write every byte of a record. `check` sees each record with its index.
template <class Record, class Take, class Read, class Check>
void take_records(GameReader& r, GameTable<Record>& table, int count, std::size_t longest, Take take,
                  Read read, Check check) {
  Record* const out = table.get();
  const std::uint8_t* const start = r.here();
  const std::uint8_t* b = start;
  int i = 0;
  for (; i < count && r.left() - static_cast<std::size_t>(b - start) >= longest; ++i) {
    b = take(b, out[i]);
    check(out[i], i);
  }
  r.skip(static_cast<std::size_t>(b - start));
  for (; i < count; ++i) {
    std::memset(static_cast<void*>(&out[i]), 0, sizeof(Record));
    read(out[i]);
    check(out[i], i);
  }
}

// The class records of a CLASSES section (its count read) into `table`; `section` names it in the messages.
// False after the message when the count cannot be right or there is no memory.
bool read_class_records(GameReader& r, int n, GameTable<class_struct>& table, const char* section) {
  if (!count_fits(r, n, max_classes, 47)) return damaged(section);
  if (!table.allocate_for_overwrite(static_cast<std::size_t>(n))) return out_of_memory(section);
  take_records(
      r, table, n, longest_class_record, take_class_record,
      [&r](class_struct& c) {
        c.symbol = std::min(r.pair(), class_free_symbol);
        r.name(c.name, unit_name_size);
        r.bytes(c.values, sizeof c.values);
        r.bytes(c.value_types, sizeof c.value_types);
        c.owner = static_cast<std::uint8_t>(r.byte());
        c.hidden_symbol = r.pair();
        c.facing_style = static_cast<std::uint8_t>(r.byte());
      },
      [n](class_struct& c, int i) {
        // Only the last record ends the table; an end mark before it would hide every class behind it.
        if (i < n - 1 && c.symbol == class_end_symbol) c.symbol = class_free_symbol;
      });
  table[static_cast<std::size_t>(n - 1)].symbol = class_end_symbol;
  return true;
}

bool read_classes_section(GameReader& r) {
  if (!read_class_records(r, r.pair(), class_array, "CLASSES")) return false;
  return r.section_closed() || damaged("CLASSES");
}

bool read_class_vals_section(GameReader& r) {
  for (auto& n : class_value_names) r.name(n, value_name_size);
  int next = r.byte();
  if (next == section_end) return true;
  info_box("Next char/error=", std::to_string(next));
  return damaged("CLASS VALS");
}

// As read_class_records, for the piece records of a PIECES section. `holds_cards` is set when a piece is a
// card.
bool read_piece_records(GameReader& r, int m, GameTable<unit_info_struct>& table, const char* section,
                        bool& holds_cards) {
  holds_cards = false;
  if (!count_fits(r, m, max_units, 50)) return damaged(section);
  if (!table.allocate_for_overwrite(static_cast<std::size_t>(m))) return out_of_memory(section);
  take_records(
      r, table, m, longest_piece_record, take_piece_record,
      [&r](unit_info_struct& u) {
        r.name(u.name, unit_name_size);
        u.class_index = r.pair();
        r.bytes(u.values, sizeof u.values);
        r.bytes(u.value_types, sizeof u.value_types);
        u.hidden = static_cast<std::uint8_t>(r.byte());
        u.home_deck = r.pair();
        u.location = r.pair();
        u.flags = static_cast<std::uint8_t>(r.byte());
        u.facing = static_cast<std::uint8_t>(r.byte());
      },
      [m, &holds_cards](unit_info_struct& u, int i) {
        if (i < m - 1 && u.location == unit_end_location) u.location = unit_free_location;
        holds_cards = holds_cards || u.value_types[0] == card_value_type;
      });
  table[static_cast<std::size_t>(m - 1)].location = unit_end_location;
  return true;
}

bool read_pieces_section(GameReader& r, bool& holds_cards) {
  const int m = r.pair();
  if (!read_piece_records(r, m, unit_info, "PIECES", holds_cards)) return false;
  unit_count = m - 1;
  return r.section_closed() || damaged("PIECES");
}

// One player's record as stored, the password still scrambled; gives the key its name yields.
int read_player_record(GameReader& r, player_struct& pl) {
  const int key = r.name(pl.name, player_name_size);
  r.bytes(pl.password, password_size);
  pl.saved_zoom = static_cast<std::uint8_t>(r.byte());
  pl.saved_view_hex = r.pair();
  pl.default_hidden_symbol = r.pair();
  r.name(pl.picture, picture_name_size);
  pl.reveal_range = static_cast<std::uint8_t>(r.byte());
  pl.flags = static_cast<std::uint8_t>(r.byte());
  pl.replay_pause = static_cast<std::uint8_t>(r.byte());
  return key;
}

bool read_player_defs_section(GameReader& r, int version) {
  int p = r.pair();
  if (!count_fits(r, p, max_players, 30)) return damaged("PLAYER DEFS");
  if (!player_array.allocate(static_cast<std::size_t>(p))) return out_of_memory("PLAYER DEFS");
  for (int i = 0; i < p; ++i) {
    unscramble_player_password(i, read_player_record(r, player_array[static_cast<std::size_t>(i)]));
  }
  player_array[static_cast<std::size_t>(p - 1)].name[0] = 0;
  new_alliance_matrix(p);

  // Before 2.03 the gamemaster was known by name alone.
  if (version <= 202 && p > 1) {
    player_struct& first = player_array[0];
    std::string name(first.name, strnlen(first.name, player_name_size));
    for (auto& ch : name) ch = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 32 : ch);
    if (name == "GAMEMASTER" && !(first.flags & 8)) {
      info_box("Current Version Update Notice", "Updating Gamemaster Authorization Code.");
      first.flags |= 8;
    }
  }
  return r.section_closed() || damaged("PLAYER DEFS");
}

bool read_pools_section(GameReader& r) {
  int n = r.pair();
  if (!count_fits(r, n, max_pools, 6)) return damaged("POOLS");
  if (!pool_array.allocate(static_cast<std::size_t>(n))) return out_of_memory("POOLS");
  for (int i = 0; i < n; ++i) {
    pool_struct& p = pool_array[static_cast<std::size_t>(i)];
    r.name(p.name, 25);
    p.type = static_cast<std::uint8_t>(r.byte());
    p.deck_flags = r.pair();
    p.count = r.pair();
    p.owner = owner_all_players;
    if (i < n - 1 && p.count == pool_end_count) p.count = pool_free_count;
  }
  pool_array[static_cast<std::size_t>(n - 1)].count = pool_end_count;
  return r.section_closed() || damaged("POOLS");
}

bool read_stacks_section(GameReader& r) {
  int n = r.pair();
  if (!count_fits(r, n, max_table_records, 9)) return damaged("STACKS");
  if (!stack_array.allocate(static_cast<std::size_t>(n))) return out_of_memory("STACKS");
  for (int i = 0; i < n; ++i) {
    stack_struct& s = stack_array[static_cast<std::size_t>(i)];
    s.symbol = r.pair();
    s.required_class = r.pair();
    r.bytes(s.min_pieces, 3);
    s.owner = r.pair();
  }
  stack_array[static_cast<std::size_t>(n - 1)].symbol = stack_end_symbol;
  return r.section_closed() || damaged("STACKS");
}

bool read_fast_zoom_section(GameReader& r) {
  stack_display_mode = static_cast<std::uint8_t>(r.byte());
  for (auto& mode : stack_display_by_zoom) mode = stack_display_mode;
  combat_class_value_mask = static_cast<std::uint8_t>(r.byte());
  combat_piece_value_mask = static_cast<std::uint8_t>(r.byte());
  fast_draw = static_cast<std::uint8_t>(r.byte());
  return r.section_closed() || damaged("FAST ZOOM");
}

bool read_facing_defs_section(GameReader& r) {
  int n = r.byte();
  if (!count_fits(r, n, max_facing_styles, 8)) return damaged("FACING DATA");
  if (!facing_array.allocate(static_cast<std::size_t>(n))) return out_of_memory("FACING DEFS");
  for (int i = 0; i < n; ++i) {
    facing_struct& f = facing_array[static_cast<std::size_t>(i)];
    r.name(f.name, 25);
    f.direction = static_cast<std::uint8_t>(r.byte());
    f.display = static_cast<std::uint8_t>(r.byte());
    f.fill_colour = static_cast<std::uint8_t>(r.byte());
    f.outline_colour = static_cast<std::uint8_t>(r.byte());
    r.bytes(f.size, 3);
  }
  facing_array[static_cast<std::size_t>(n - 1)].direction = 0;
  return r.section_closed() || damaged("FACING DATA");
}

bool read_sound_setting_section(GameReader& r) {
  r.bytes(scroll_jump_size, 3);
  zoom_level = static_cast<std::uint8_t>(std::min(r.byte(), 2));
  view_top_left_hex = r.pair();
  sound_on = static_cast<std::uint8_t>(r.byte());
  return r.section_closed() || damaged("SOUND SETTING");
}

bool read_flip_defs_section(GameReader& r) {
  logged_on = static_cast<std::uint8_t>(r.byte());
  int n = r.pair();
  if (!count_fits(r, n, max_table_records, 4)) return damaged("FLIP DEFS");
  if (!flip_def_array.allocate(static_cast<std::size_t>(n))) return out_of_memory("FLIP DEFS");
  for (int i = 0; i < n; ++i) {
    flip_def_struct& f = flip_def_array[static_cast<std::size_t>(i)];
    f.parent_class = r.pair();
    f.flip_class = r.pair();
  }
  flip_def_array[static_cast<std::size_t>(n - 1)].parent_class = flip_end_class;
  return r.section_closed() || damaged("FLIP DEFS");
}

void read_status_dots(GameReader& r, status_dot_struct (&dots)[status_dot_count]) {
  for (auto& d : dots) {
    d.kind = static_cast<std::uint8_t>(r.byte());
    d.threshold = r.pair();
    d.colour = static_cast<std::uint8_t>(r.byte());
    d.position = static_cast<std::uint8_t>(r.byte());
    r.bytes(d.size, 3);
  }
}

bool read_status_dots_section(GameReader& r) {
  status_dot_struct dots[status_dot_count];
  read_status_dots(r, dots);
  if (!r.section_closed()) return damaged("STATUS DOTS");
  std::copy(std::begin(dots), std::end(dots), status_dot_defs);
  return true;
}

bool read_die_sides_section(GameReader& r) {
  auto_reveal_moving_range = static_cast<std::uint8_t>(r.byte());
  die_section_reserved = static_cast<std::uint8_t>(r.byte());
  dice_count = static_cast<std::uint8_t>(r.byte());
  die_sides = static_cast<std::uint8_t>(r.byte());
  return r.section_closed() || damaged("DIE SIDES");
}

bool read_turn_names_section(GameReader& r) {
  int n = r.pair();
  if (!count_fits(r, n, max_turn_name_slots, 1)) return damaged("TURN NAMES");
  if (!turn_name_array.allocate(static_cast<std::size_t>(n))) return out_of_memory("TURN NAMES");
  for (int i = 0; i < n; ++i) r.name(turn_name_array[static_cast<std::size_t>(i)].name, turn_name_size);
  turn_name_array[static_cast<std::size_t>(n - 1)].name[0] = 0;
  return r.section_closed() || damaged("TURN NAMES");
}

std::int32_t los_none_read(std::int32_t v) { return v >= los_read_none_from ? -1 : v; }

// What the section holds before its terrain values; false when the file ended inside it.
bool read_los_settings(GameReader& r, int sign, int version) {
  int magnitude = r.byte();
  los_check_mode = sign == 0 ? -magnitude : magnitude;
  los_area_direction = r.pair();
  los_spotter_hex = los_none_read(r.value4());
  los_target_hex = los_none_read(r.value4());
  los_area_radius = r.value4();
  los_max_range = los_none_read(r.value4());
  los_degrade = static_cast<std::uint8_t>(r.byte());
  los_points_to_block = r.pair();
  r.name(los_elev_text, sizeof los_elev_text);
  los_smoothing = static_cast<std::uint8_t>(r.byte());
  los_cliff_elevation = r.pair();
  if (version >= 208) {
    los_hex_size = r.pair();
    r.bytes(los_hex_units, sizeof los_hex_units);
  } else {
    los_hex_size = 0;
    std::memset(los_hex_units, 0, sizeof los_hex_units);
  }
  return !r.met_end();
}

bool read_los_vals_section(GameReader& r, int sign, int version) {
  if (!read_los_settings(r, sign, version)) return damaged("LOS VALS");
  int stored = r.pair();
  // The writer stores a record per terrain symbol of the board's set: with that count, a file too short for
  // the records was cut inside them, and they are read up to its end, which tells so.
  if (stored < 0 || stored > max_symbols_per_kind ||
      (!r.holds(static_cast<std::size_t>(stored), 13) && stored != terrain_sym_count))
    return damaged("LOS VALS");
  const int terrains = std::max(terrain_sym_count, 0);
  if (!los_vals_array.allocate(static_cast<std::size_t>(std::max(stored, terrains))))
    return out_of_memory("LOS VALS");
  for (int i = 0; i < terrains; ++i) {
    los_vals_struct& v = los_vals_array[static_cast<std::size_t>(i)];
    v = los_vals_struct{0, 0, 0, 30, 60, {0, 0, 0}};
  }
  for (int i = 0; i < stored; ++i) {
    los_vals_struct& v = los_vals_array[static_cast<std::size_t>(i)];
    v.block_points = r.pair();
    v.base_elevation = r.pair();
    v.height = r.pair();
    v.spot_percent = r.pair();
    v.target_percent = r.pair();
    r.bytes(v.colour, 3);
  }
  return r.section_closed() || damaged("LOS VALS");
}

// What the reader found of the file as a whole: the parts it lacks, and the replay as it was read.
struct FileRead {
  int version = 0;
  bool pieces_hold_cards = true;
  // Actions read_replay_section dropped behind one running past the end.
  int dropped_by_read = 0;
  // How many bytes more (fewer, when negative) the stream holds than the REPLAY section's length said: its
  // end was found by the sections behind it. 0 when the length held.
  int replay_length_change = 0;
  // A file of version 209 or later that ends before a part this program writes in every file (the sections
  // from the 18th, the makers and ours behind them up to the BOARD section), or inside one: the first part
  // it lacks (tagged_parts for any of ours behind the makers), 0 when it lacks none; and where the cut
  // fell, as the box names it ("inside its part ...").
  int missing_from = 0;
  bool missing_inside = false;
  std::string cut_where;
  // The makers section: its entries, when it was there whole; whether it was there but damaged.
  bool makers_read = false;
  std::vector<std::uint8_t> makers;
  bool makers_damaged = false;
  // The sizes of the replay's actions, when the file holds them whole.
  bool sizes_read = false;
  std::vector<std::uint8_t> sizes;
  // What a cut took from the file this game was taken from, as its SHORT section says; whether the file
  // tells that (the section read, or one that comes behind it); whether the BOARD section was read whole.
  CutFileTaken cut_file_read;
  bool cut_file_known = false;
  bool board_read = false;
  // The file says that our sections follow the 28th (every file this program writes since it says so):
  // one that ends before them was cut short. Without it a file that ends with the 28th section is whole.
  bool our_sections_follow = false;
  // What the check of the replay against the rest of the file found.
  ReplayCheck replay;
};

// Whether the file's last bytes are a whole BOARD section, as every file this program writes ends.
bool ends_with_board_section(const std::vector<std::uint8_t>& file) {
  constexpr std::size_t size = 1 + board_size_tag_length + 4 + 1;
  if (file.size() < size) return false;
  const std::uint8_t* b = file.data() + file.size() - size;
  return b[0] == section_end && std::memcmp(b + 1, board_size_tag, board_size_tag_length) == 0 &&
         std::all_of(b + 1 + board_size_tag_length, b + size - 1, [](std::uint8_t c) { return c < 250; }) &&
         b[size - 1] == section_end;
}

// The name of a part of the game file, from the 18th on, as the boxes give it.
const char* section_name(int number) {
  switch (number) {
    case 18:
      return "LOS VALS";
    case 19:
      return "elevation and mouse options";
    case 20:
      return "CARD VALS";
    case 21:
      return "POOL PLAYER DEFS";
    case 22:
      return "LOS When Moving Flag";
    case 23:
      return "Combat reveal option flag";
    case 24:
      return "Infopage name";
    case 25:
      return "Info Box Sizes";
    case 26:
      return "Alliance Array";
    case 27:
      return "Draw Options";
    case makers_part:
      return makers_part_name;
    default:
      return "STATUS DOTS";
  }
}

// The file ends inside `section` or before it (`where` names the place, for the parts behind the makers);
// the first cut noted stands.
void note_cut(FileRead& file, int section, bool inside, const std::string& where = {}) {
  if (file.missing_from != 0) return;
  file.missing_from = section;
  file.missing_inside = inside;
  file.cut_where = where.empty() ? std::string(inside ? "inside" : "before") + " its part \"" +
                                       section_name(section) + "\""
                                 : where;
}

// The sections after the line of sight came one by one with later versions; a file of an older version
// stops after any of them. Each is read whole into locals and taken only when the file did not end inside
// it. Every writer of version 209 writes them all: a file of that version that ends before one, or inside
// one, was cut short, and a section it holds only in part is not taken at all.
class OptionalSections {
 public:
  OptionalSections(GameReader& r, FileRead& file) : r_(r), file_(file), version_(file.version) {}

  // False after a message when a section's leading separator is wrong; true when the file was read to its
  // end or to its last section.
  bool read() {
    // What only these sections set, as the empty game has it (a trial read for a damaged replay's end may
    // have set it).
    saved_board_cols = -1;
    saved_board_rows = -1;
    remembered_file_choices.clear();
    int elevations = r_.byte();
    int mouse = r_.byte();
    separator_ = r_.byte();
    card_set_path = wfc::WFilePath();
    card_set_path_stored.clear();
    // As the empty game has it (a trial read for a damaged replay's end may have set it).
    info_page_index_path = wfc::WFilePath();
    if (strict() && separator_ != section_end) {
      if (separator_ >= 0) return damaged_section("CARD VALS");
      // Ended at the line of sight's end, or inside these two bytes.
      cut(19, elevations >= 0);
      return true;
    }
    if (elevations >= 0 && mouse >= 0) {
      use_elevations = static_cast<std::uint8_t>(elevations);
      rmb_mode = static_cast<std::uint8_t>(mouse);
    }
    return card_vals() && pool_player_defs() && los_when_moving() && combat_reveal_option() &&
           infopage_name() && info_box_sizes() && alliance_array_section() && draw_options() &&
           status_dots_copy() && replay_makers() && our_tagged_sections();
  }

 private:
  bool strict() const { return version_ >= 209; }

  void cut(int section, bool inside, const std::string& where = {}) {
    note_cut(file_, section, inside, where);
    done_ = true;
  }

  bool damaged_section(const char* section) {
    if (!reading_on_trial) game_file_error_box(section);
    return false;
  }

  // 1: read the section; 0: the file has ended; -1: damaged, after the message.
  int next(const char* section, int number) {
    if (done_) return 0;
    if (strict() ? r_.at_end() : r_.ended()) {
      if (strict()) cut(number, false);
      done_ = true;
      return 0;
    }
    if (separator_ != section_end) {
      damaged_section(section);
      return -1;
    }
    return 1;
  }
  bool finished(int state) { return state == 0; }

  // Whether the section just read, its closing byte in separator_, may be taken: in a file of an older
  // version whenever its bytes were there, in a file of 209 only when it was closed.
  bool whole(int number, bool bytes_there) {
    if (!strict()) return bytes_there;
    if (separator_ == section_end) return true;
    if (separator_ < 0) cut(number, true);
    return false;
  }

  // Bytes up to the next 254, which becomes the separator.
  std::string up_to_separator() {
    std::string s;
    int c;
    while ((c = r_.byte()) >= 0 && c != section_end) s += static_cast<char>(c);
    separator_ = c;
    return s;
  }

  bool card_vals() {
    int state = next("CARD VALS", 20);
    if (state <= 0) return finished(state);
    std::string s = up_to_separator();
    if (!whole(20, true)) return true;
    s = wfc::path_from_stored(s.substr(0, s.find('\0')));
    if (!s.empty()) card_set_path = wfc::WFilePath(s);
    card_set_path_stored = s;
    return true;
  }

  bool pool_player_defs() {
    int state = next("POOL PLAYER DEFS", 21);
    if (state <= 0) return finished(state);
    std::string owners = up_to_separator();
    if (!whole(21, true)) return true;
    const std::size_t pools = pool_end();
    file_.our_sections_follow =
        owners.size() >= pools + our_sections_follow_mark_length &&
        owners.compare(pools, our_sections_follow_mark_length, our_sections_follow_mark) == 0;
    for (std::size_t i = 0; i < owners.size() && i < pools; ++i) {
      int b = static_cast<std::uint8_t>(owners[i]);
      pool_array[i].owner = static_cast<std::uint8_t>(b > owner_no_player ? owner_all_players : b);
    }
    return true;
  }

  bool one_byte_section(const char* section, int number, std::uint8_t& target) {
    int state = next(section, number);
    if (state <= 0) return finished(state);
    int b = r_.byte();
    separator_ = r_.byte();
    if (whole(number, b >= 0)) target = static_cast<std::uint8_t>(b);
    return true;
  }

  bool los_when_moving() { return one_byte_section("LOS When Moving Flag", 22, auto_reveal_moving_los); }
  bool combat_reveal_option() { return one_byte_section("Combat reveal option flag", 23, combat_reveal); }

  bool infopage_name() {
    int state = next("Infopage name", 24);
    if (state <= 0) return finished(state);
    std::string name;
    int c;
    while ((c = r_.byte()) > 0 && c != section_end) name += static_cast<char>(c);
    separator_ = c == 0 ? r_.byte() : c;
    if (!whole(24, true)) return true;
    // Only a name: the index lies beside the game, whatever folder a damaged name might point at.
    name = wfc::WFilePath(wfc::normalize_separators(wfc::path_from_stored(name))).file_name();
    if (!name.empty()) {
      wfc::WFilePath index = game_file_path;
      index.set_file_name(name + ".IPX");
      // A name the code page could not hold came back with "?" for its letters: an index under the game's
      // own name is the game's.
      wfc::WFilePath own = game_file_path;
      own.set_extension(".IPX");
      if (name.find('?') != std::string::npos && index.resolved().empty() && !own.resolved().empty())
        index = own;
      info_page_index_path = index;
    }
    return true;
  }

  bool info_box_sizes() {
    int state = next("Info Box Sizes", 25);
    if (state <= 0) return finished(state);
    int height = r_.pair();
    int width = r_.pair();
    // Both sizes read are kept even when the file ends where the section's 254 should be.
    const bool there = !r_.met_end();
    separator_ = r_.byte();
    if (whole(25, there)) {
      info_box_height = height;
      info_box_width = width;
    }
    return true;
  }

  bool alliance_array_section() {
    int state = next("Alliance Array", 26);
    if (state <= 0) return finished(state);
    int a = r_.pair();
    // A matrix larger than the bytes left is a file cut short inside it: the game keeps the matrix made
    // for its players, and reading ends there.
    if (a < 0 || !r_.holds(static_cast<std::size_t>(a) * (static_cast<std::size_t>(a) + 1), 2)) {
      // In a file of 209 the matrix is one row and column per player: another count is a damage.
      if (strict() && !r_.met_end() && static_cast<std::size_t>(a) != player_end())
        return damaged_section("Alliance Array");
      if (strict()) cut(26, true);
      done_ = true;
      return true;
    }
    std::vector<std::uint8_t> entries;
    entries.reserve(static_cast<std::size_t>(a) * static_cast<std::size_t>(a));
    for (int row = 0; row < a; ++row) {
      r_.pair();  // the row's count follows from its entries
      for (int o = 0; o < a; ++o) entries.push_back(r_.pair() != 0 ? 1 : 0);
    }
    separator_ = r_.byte();
    if (!whole(26, true)) return true;
    // Only players ally: an entry naming the player table's end record (or beyond) is passed over, or it
    // would count in the row's allies and the next save would write a count its entries do not give.
    const std::size_t players = player_end();
    for (std::size_t row = 0; row < static_cast<std::size_t>(a); ++row)
      for (std::size_t o = 0; o < static_cast<std::size_t>(a); ++o)
        if (row < std::min(players, alliance_array.size()) &&
            o < std::min(players, alliance_array[row].allies.size()) && row != o)
          alliance_array[row].allies[o] = entries[row * static_cast<std::size_t>(a) + o];
    for (auto& row : alliance_array)
      row.ally_count = static_cast<int>(std::count(row.allies.begin(), row.allies.end(), 1));
    return true;
  }

  bool draw_options() {
    int state = next("Draw Options", 27);
    if (state <= 0) return finished(state);
    std::uint8_t b[8];
    const int n = version_ >= 208 ? 8 : 7;
    bool there = true;
    for (int i = 0; i < n; ++i) {
      int c = r_.byte();
      there = there && c >= 0;
      b[i] = static_cast<std::uint8_t>(c);
    }
    separator_ = r_.byte();
    if (!whole(27, there)) return true;
    show_hexsides = b[0];
    show_hexlines = b[1];
    show_placenames = b[2];
    show_pieces_flags = b[3];
    std::copy(b + 4, b + 7, stack_display_by_zoom);
    if (n == 8) grid_display = b[7];
    return true;
  }

  bool status_dots_copy() {
    if (version_ < 209) return true;
    int state = next("STATUS DOTS", 28);
    if (state <= 0) return finished(state);
    status_dot_struct dots[status_dot_count];
    read_status_dots(r_, dots);
    const bool there = !r_.met_end();
    separator_ = r_.byte();
    if (whole(28, there)) std::copy(std::begin(dots), std::end(dots), status_dot_defs);
    return true;
  }

  // Who recorded each action of the replay. A file without the section (cut short behind the status dots'
  // copy, or one of a program that does not keep it) knows no maker: its clears and undos go as for a
  // history read from a file that never stored them. Its entries are checked against the replay once the
  // whole file is read.
  bool replay_makers() {
    if (version_ < 209 || done_) return true;
    if (r_.at_end()) {
      if (file_.our_sections_follow)
        cut(makers_part, false);
      else
        done_ = true;
      return true;
    }
    if (separator_ != section_end) {
      file_.makers_damaged = true;
      done_ = true;
      return true;
    }
    if (!read_replay_makers_entries(r_.input(), file_.makers)) {
      // More entries than bytes left: a file cut inside them, or a count damaged in a file that ends as
      // every file of this program does.
      if (ends_with_board_section(r_.input().bytes())) {
        file_.makers_damaged = true;
        done_ = true;
      } else {
        cut(makers_part, true);
      }
      return true;
    }
    separator_ = r_.byte();
    if (separator_ == section_end) {
      file_.makers_read = true;
    } else if (separator_ < 0) {
      // The entries are whole: only the closing byte and what follows it were lost.
      file_.makers_read = true;
      cut(makers_part, true);
    } else {
      file_.makers_damaged = true;
      done_ = true;
    }
    return true;
  }

  // Our sections behind the makers, each opened by its tag, the BOARD section last: a file that says they
  // follow and ends before that was cut short. A tag one byte off is still its section's, so that a byte
  // damaged there loses nothing behind it; a section whose own length is known (the BOARD, SHORT and the
  // SIZES, one byte an action the makers count) ends there even when its closing byte is damaged. What one
  // of them holds that does not read right stays unknown, but for the record of a cut file, which is then
  // told as damaged. A part this program does not know is passed over with what follows it.
  bool our_tagged_sections() {
    std::string last = makers_part_name;
    const auto behind_last = [&last] { return "behind its part \"" + last + "\""; };
    wfc::ByteReader& in = r_.input();
    const std::vector<std::uint8_t>& bytes = in.bytes();
    while (!done_ && strict()) {
      if (r_.at_end()) {
        if (!file_.board_read && file_.our_sections_follow) cut(tagged_parts, false, behind_last());
        break;
      }
      const std::size_t tag_at = in.pos();
      if (tag_at + board_size_tag_length > bytes.size()) {
        cut(tagged_parts, true, behind_last());
        break;
      }
      const char* name = our_tag_near(bytes.data() + tag_at);
      if (name == nullptr) break;
      const std::size_t body = tag_at + board_size_tag_length;
      const SectionEnd end = end_of_section(bytes, body, length_of(name, bytes, body));
      if (end.at == no_end) {
        cut(tagged_parts, true, "inside its part \"" + std::string(name) + "\"");
        break;
      }
      take_tagged_section(name, bytes.data() + body, end.at - body, end.whole);
      in.seek(end.at + 1);
      separator_ = section_end;
      last = name;
    }
    done_ = true;
    return true;
  }

  static constexpr std::size_t no_end = static_cast<std::size_t>(-1);
  static constexpr std::size_t length_unknown = static_cast<std::size_t>(-1);

  // Whether a part of ours, or the file's end, starts at `at`: a file cut inside the tag of the next part
  // ends there with the first letters of one.
  static bool part_or_end_at(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    if (at + board_size_tag_length <= bytes.size()) return our_tag_near(bytes.data() + at) != nullptr;
    if (at > bytes.size()) return false;
    for (const char* tag : {sizes_tag, cut_file_tag, choices_tag, sitting_tag, board_size_tag})
      if (std::equal(bytes.begin() + static_cast<long>(at), bytes.end(), tag)) return true;
    return false;
  }
  static bool part_at(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return at < bytes.size() && part_or_end_at(bytes, at);
  }

  // The length of the body of section `name` as the file must hold it, when its own bytes or the makers tell.
  std::size_t length_of(const char* name, const std::vector<std::uint8_t>& bytes, std::size_t body) const {
    if (std::strcmp(name, board_size_tag) == 0) return 4;
    if (std::strcmp(name, cut_file_tag) == 0) return 2;
    if (std::strcmp(name, sizes_tag) == 0 && file_.makers_read) return file_.makers.size() / 3;
    if (std::strcmp(name, choices_tag) == 0)
      return counted_length(bytes, body, 0, choice_record_size, max_remembered_choices);
    if (std::strcmp(name, sitting_tag) == 0)
      return counted_length(bytes, body, sitting_fixed_size, sitting_entry_size, max_sitting_entries);
    return length_unknown;
  }

  // The length of a section whose last byte counts its records (`fixed` bytes, then `record` bytes each):
  // the first that its count byte gives with the next part, or the file's end, behind its closing byte,
  // whatever that byte is.
  static std::size_t counted_length(const std::vector<std::uint8_t>& bytes, std::size_t body, std::size_t fixed,
                                    std::size_t record, std::size_t most) {
    for (std::size_t n = 0; n <= most; ++n) {
      const std::size_t length = fixed + n * record + 1;
      if (body + length >= bytes.size()) break;
      if (bytes[body + length - 1] == n && part_or_end_at(bytes, body + length + 1)) return length;
    }
    return length_unknown;
  }

  // Where the section whose body starts at `body` ends (the place of its closing byte), and whether it was
  // whole there: closed by its 254 after the body of its length. Its closing byte is the 254 behind which
  // the next part or the file's end comes, or, when damaged, the byte behind its known length or the first
  // byte behind which the next part comes. `no_end` when the file ends inside it.
  struct SectionEnd {
    std::size_t at;
    bool whole;
  };
  static SectionEnd end_of_section(const std::vector<std::uint8_t>& bytes, std::size_t body, std::size_t length) {
    if (length != length_unknown && body + length < bytes.size()) {
      const std::size_t at = body + length;
      if (bytes[at] == section_end) return {at, true};
      // The closing byte damaged, or the file's last byte: a file cut inside the section ends before it.
      if (part_or_end_at(bytes, at + 1)) return {at, false};
    }
    // A damaged byte before the first 254 where the next part starts is the closing one; a 254 with no part
    // of ours behind it ends the section all the same, and the caller passes over what follows.
    const auto damaged_before = [&](std::size_t end) -> std::size_t {
      for (std::size_t at = body; at < end; ++at)
        if (part_at(bytes, at + 1)) return at;
      return no_end;
    };
    for (std::size_t at = body; at < bytes.size(); ++at) {
      if (bytes[at] != section_end) continue;
      if (part_or_end_at(bytes, at + 1)) return {at, length == length_unknown || at == body + length};
      // The body's last byte damaged into a 254 just before the closing one.
      if (at + 1 < bytes.size() && bytes[at + 1] == section_end && part_or_end_at(bytes, at + 2))
        return {at + 1, false};
      const std::size_t damaged = damaged_before(at);
      return {damaged == no_end ? at : damaged, false};
    }
    return {damaged_before(bytes.size()), false};
  }

  // The `n` bytes of the body of a CHOSE, AUTOS, SIZES, SHORT or BOARD section; `whole` when it was closed
  // as written.
  void take_tagged_section(const char* name, const std::uint8_t* b, std::size_t n, bool whole) {
    if (std::strcmp(name, board_size_tag) == 0) {
      // There, whole or not: the file was not cut before it.
      file_.board_read = true;
      file_.cut_file_known = true;
      // 0 and 0: the game was written without a board and says nothing of one.
      if (whole && std::all_of(b, b + 4, [](std::uint8_t c) { return c < 250; })) {
        const int cols = b[0] * 250 + b[1];
        const int rows = b[2] * 250 + b[3];
        if (cols > 0 && rows > 0) {
          saved_board_cols = cols;
          saved_board_rows = rows;
        }
      }
      return;
    }
    if (std::strcmp(name, sizes_tag) == 0) {
      if (!whole) return;
      file_.sizes.assign(b, b + n);
      file_.sizes_read = true;
      return;
    }
    // These come behind where a SHORT section stands.
    file_.cut_file_known = true;
    // What an auto-save copy says of the sitting that wrote it is for the open of its game, not the model.
    if (std::strcmp(name, sitting_tag) == 0) return;
    if (std::strcmp(name, choices_tag) == 0) {
      // Its count and records check themselves: a damaged closing byte loses nothing.
      take_choices(b, n, remembered_file_choices);
    } else if (n == 2 && b[0] >= 18 && b[0] <= makers_part && b[1] <= 2) {
      file_.cut_file_read = {b[0], b[1] == 1, b[1] == 2};
    } else {
      file_.cut_file_read = {18, false, true};
    }
  }

  GameReader& r_;
  FileRead& file_;
  int version_;
  int separator_ = -1;
  bool done_ = false;
};

// What the stream's length says of the damage: bytes put into the replay or gone from it.
std::string length_change_text(int change) {
  const int n = std::abs(change);
  const std::string bytes = std::to_string(n) + (n == 1 ? " byte" : " bytes");
  return change > 0 ? bytes + (n == 1 ? " was" : " were") + " put into the replay"
                    : bytes + (n == 1 ? " is" : " are") + " missing from the replay";
}

// The replay as the check found it, told in one box: which action went wrong and how many went with it.
// `makers_known`: the makers of the actions kept were read; `makers_lost`: their record was damaged as well.
void report_replay_check(const ReplayCheck& check, bool makers_known, bool makers_lost) {
  if (!check.stream_damaged) return;
  std::string text;
  if (check.header_damaged) {
    text = "The start position of the replay is damaged, so none of its actions can be placed.\n\r";
    if (check.dropped > 0)
      text += "All " + std::to_string(check.dropped) +
              (check.dropped == 1 ? " action was" : " actions were") + " dropped; ";
    text += "the replay starts again from the game as it stands.";
  } else if (check.missing_unknown) {
    text = "The replay is damaged: " + length_change_text(check.length_change) + ".\n\rThe " +
           std::to_string(check.kept) + (check.kept == 1 ? " action" : " actions") +
           " found in it are kept; which of them the bytes belong to cannot be told.";
  } else if (check.behind_last) {
    text = "The replay is damaged behind its last action: " +
           (check.length_change != 0 ? length_change_text(check.length_change)
                                     : std::string("bytes there belong to no action")) +
           ".\n\rThey were dropped; all " + std::to_string(check.kept) +
           (check.kept == 1 ? " action is" : " actions are") +
           (makers_known ? " kept, with who made each." : " kept.");
  } else {
    const int number = check.kept + 1;
    const int behind = check.dropped - 1;
    text = "A replay action is damaged: ";
    text += check.opener_damaged ? "the byte that opens action " : "action ";
    text += std::to_string(number);
    if (check.recorded >= 0) text += " of the " + std::to_string(check.recorded) + " recorded";
    if (check.length_change != 0) text += ", where " + length_change_text(check.length_change);
    text += ".\n\r";
    if (behind <= 0)
      text += "It was the last one and was dropped.";
    else
      text += "It and the " + std::to_string(behind) + (behind == 1 ? " action" : " actions") +
              (check.opener_damaged ? " after it were dropped."
                                    : " after it could not be read whole and were dropped.");
    text += check.kept == 0 ? "\n\rNo action before it is kept."
                            : "\n\rThe " + std::to_string(check.kept) +
                                  (check.kept == 1 ? " action before it is" : " actions before it are") +
                                  (makers_known ? " kept, with who made each." : " kept.");
  }
  if (makers_lost)
    text +=
        "\n\rThe record of who made each action is damaged as well: the makers of the actions kept are "
        "unknown, and a player's Clear Replay takes them away, his own among them.";
  wfc::message_box("Replay Damaged", text, wfc::Icon::exclamation);
}

// The game opens as one saved without the record of who made each replay action: the user is told what
// that takes from him, and why.
void report_unread_replay_makers() {
  wfc::message_box(
      "Replay Makers Unknown",
      std::string("The record of who made each replay action is damaged and could not be read.") +
          "\n\rThe game opens with the makers of its replay actions unknown, as a game saved by "
          "an older version: a player's Clear Replay takes these actions away, his own among "
          "them, and only the gamemaster can undo one of them.",
      wfc::Icon::exclamation);
}

// What a cut that took the parts from `part` on means for the players, each a line of the boxes that tell
// of it, in the present or, for a game taken from a cut file and saved since, the past. `makers_lost`: the
// record of who made each replay action went with it (and some action read with the game is still of an
// unknown maker).
std::vector<std::string> what_a_cut_takes(int part, bool makers_lost, bool past) {
  std::vector<std::string> lines;
  if (part <= 21)
    lines.push_back(
        past ? "every force pool, card deck and hand it held was opened to all players: each player "
               "sees and plays the cards in the others' hands"
             : "every force pool, card deck and hand is open to all players: each player sees and "
               "plays the cards in the others' hands");
  if (part <= 26)
    lines.push_back(past ? "its alliances were lost: nobody was allied with anybody"
                         : "nobody is allied with anybody: the alliances are unknown");
  if (part <= 24)
    lines.push_back(past ? "its info pages were no longer linked to it"
                         : "the info pages are not linked to the game");
  if (part <= 20)
    lines.push_back(past ? "it no longer named its card files" : "the game no longer names its card files");
  if (makers_lost)
    lines.push_back(
        past ? "who made the replay actions recorded before it was taken is unknown: a player's Clear "
               "Replay takes them away, his own among them"
             : "who made each replay action is unknown: a player's Clear Replay takes them away, his "
               "own among them");
  if (part <= 18)
    lines.push_back(past ? "the line-of-sight, reveal and display settings took their defaults"
                         : "the line-of-sight, reveal and display settings take their defaults");
  else if (part < status_dots_copy_part)
    lines.push_back(past ? "the reveal and display settings it lost took their defaults"
                         : "the reveal and display settings it lost take their defaults");
  return lines;
}

std::string as_list(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i)
    text += "\n\r - " + lines[i] + (i + 1 < lines.size() ? ";" : ".");
  return text;
}

// What a save must do to end the record of a cut, as the boxes say it.
std::string how_the_cut_record_ends() {
  bool gamemaster = false;
  const int players = player_count();
  for (int p = 0; p < players; ++p)
    gamemaster = gamemaster || (player_array[static_cast<std::size_t>(p)].flags & player_is_gamemaster) != 0;
  return "Everyone who opens the game later is told what the cut took, until its gamemaster has set its "
         "pools, decks and hands again and saves the game, logged on with the password he had when he "
         "opened it" +
         std::string(gamemaster ? "." : ": this game has no gamemaster, so it is told every time.");
}

// Whether some action of the replay has a maker nobody knows.
bool replay_has_unknown_makers() {
  for (int opener : replay_action_openers())
    if (replay_action_maker(opener).standing == replay_standing::unknown) return true;
  return false;
}

// A file of 209 that lacks parts this program writes in every file was cut short: it opens only when the
// user, told what the lost parts mean for the players, wants it so. True for Yes.
bool accept_cut_file(const FileRead& file) {
  const int from = file.missing_from;
  std::vector<std::string> lines = what_a_cut_takes(from, !file.makers_read, false);
  if (!file.board_read)
    lines.push_back(
        "the size of the map/board it was saved on is unknown: a map/board changed since is "
        "not told of");
  if (!file.cut_file_known)
    lines.push_back("whether it was taken from a cut file before, and what that cut took, is unknown");
  std::string text = "The game file ends too early: it was cut short " + file.cut_where +
                     " (a copy or a mail attachment that lost its end). What it lost means for the players:" +
                     as_list(lines);
  if (!what_a_cut_takes(from, replay_has_unknown_makers(), true).empty())
    text += "\n\r" + how_the_cut_record_ends();
  text +=
      "\n\rNothing is written over the file until you save the game. Ask its sender for the whole file."
      "\n\r\n\rOpen the game all the same?";
  return wfc::message_box("Game File Cut Short", text, wfc::Icon::exclamation, wfc::Buttons::yes_no, 1) ==
         wfc::id_yes;
}

// The record of the cut the game was taken from, once it is read: what of it is still to be told. The cut
// that took the file just read (taken by the user's Yes) counts as well, the earlier of the two kept. Told
// when the file held it; nothing left to tell ends it.
void take_cut_file_record(const FileRead& file) {
  CutFileTaken record = file.cut_file_read;
  if (file.missing_from != 0 && file.missing_from <= makers_part &&
      (record.part == 0 || file.missing_from < record.part))
    record = {file.missing_from, file.missing_inside};
  taken_from_cut_file = {};
  if (record.part == 0) return;
  const std::vector<std::string> lines = what_a_cut_takes(record.part, replay_has_unknown_makers(), true);
  if (lines.empty()) return;
  taken_from_cut_file = record;
  if (file.cut_file_read.part == 0) return;
  wfc::message_box(
      "Game Taken From a Cut File",
      "This game was taken from a game file that was cut short " + cut_place(record) +
          " (a copy or a mail attachment that lost its end), and saved since. " +
          (record.place_unknown ? "All that such a cut can take:" : "What the cut took:") + as_list(lines) +
          "\n\r" + how_the_cut_record_ends(),
      wfc::Icon::exclamation);
}

// The on/off settings are tested as exactly 1 elsewhere; anything else read is off.
void make_flags_sound() {
  if (combat_reveal != 1) combat_reveal = 0;
  if (auto_reveal_moving_range != 1) auto_reveal_moving_range = 0;
  if (auto_reveal_moving_los != 1) auto_reveal_moving_los = 0;
  if (use_elevations != 1) {
    use_elevations = 0;
    auto_reveal_moving_los = 0;
  }
}

// The line of sight took its defaults: a file that ends before it, or one cut inside it.
void line_of_sight_defaults() {
  reset_los_values();
  use_elevations = 0;
  rmb_mode = 0;
}

// The sections behind the replay, to the file's end. On trial, true only when every one of them was read
// whole, as written.
bool read_after_replay(GameReader& r, FileRead& file, LoaderProgress* progress) {
  if (!read_pools_section(r) || !read_stacks_section(r) || !read_fast_zoom_section(r) ||
      !read_facing_defs_section(r) || !read_sound_setting_section(r) || !read_flip_defs_section(r) ||
      !read_status_dots_section(r) || !read_die_sides_section(r) || !read_turn_names_section(r))
    return false;
  if (progress) progress->set(90);

  const int version = file.version;
  const std::size_t los_at = r.input().pos();
  int sign = r.byte();
  auto_reveal_moving_los = 0;
  if (r.ended() && (version < 209 || r.at_end() || r.met_end())) {
    // A file of this age keeps no line-of-sight settings: the game starts from the defaults.
    line_of_sight_defaults();
    if (version < 209) return true;
    note_cut(file, 18, sign >= 0);
    return !reading_on_trial;
  }
  // A file of 209 cut inside the section lacks it and all behind it, and says so in its own box.
  const bool on_trial = reading_on_trial;
  reading_on_trial = on_trial || version >= 209;
  const bool los_read = read_los_vals_section(r, sign, version);
  reading_on_trial = on_trial;
  if (!los_read) {
    if (version < 209) return false;
    if (!r.met_end()) return damaged("LOS VALS");
    if (reading_on_trial) return false;
    line_of_sight_defaults();
    note_cut(file, 18, r.input().pos() > los_at);
    return true;
  }
  if (progress) progress->set(100);
  OptionalSections optional(r, file);
  if (!optional.read()) return false;
  if (!reading_on_trial) return true;
  // A file that ends behind the 28th section (one of a program that keeps no makers, or cut there) is read
  // whole as far as a trial needs: its end is told once the stream is found.
  return (file.missing_from == 0 || file.missing_from >= makers_part) && !file.makers_damaged;
}

// The REPLAY section whose length does not hold (bytes cut out of it or put into it, or the length itself
// damaged): its end is where the sections behind it read whole to the end of the file. Each place where a
// 254 closes the stream and the section's 254 follows it is tried, nearest the length's end first. True,
// with the stream set, its length in `length` and `in` behind the section, when one was found.
bool find_replay_end(wfc::ByteReader& in, std::size_t stream_at, std::size_t said_end, FileRead& file,
                     int& length) {
  const std::vector<std::uint8_t>& bytes = in.bytes();
  std::vector<std::size_t> ends;  // where the sections behind the stream would start
  for (std::size_t q = stream_at + 2; q < bytes.size(); ++q)
    if (bytes[q - 1] == section_end && bytes[q - 2] == section_end) ends.push_back(q);
  std::sort(ends.begin(), ends.end(), [said_end](std::size_t x, std::size_t y) {
    const std::size_t dx = x > said_end ? x - said_end : said_end - x;
    const std::size_t dy = y > said_end ? y - said_end : said_end - y;
    return dx != dy ? dx < dy : x < y;
  });
  for (std::size_t q : ends) {
    // A start position that does not fit is told of once the rest is read.
    length = static_cast<int>(q - 2 - stream_at);
    FileRead trial;
    trial.version = file.version;
    in.seek(q);
    GameReader r(in);
    reading_on_trial = true;
    const bool whole = read_after_replay(r, trial, nullptr) && r.at_end();
    reading_on_trial = false;
    if (!whole) continue;
    if (!replay_set_bytes(bytes.data() + stream_at, length)) return false;
    in.seek(q);
    return true;
  }
  return false;
}

bool decode_sections(wfc::ByteReader& in, LoaderProgress& progress, FileRead& file) {
  GameReader r(in);
  reader_of_file = &r;
  struct Forget {
    ~Forget() {
      reader_of_file = nullptr;
      reading_on_trial = false;
    }
  } forget;
  if (r.byte() != game_file_opener) return false;
  int high = r.byte();
  int low = r.byte();
  if (high < 0 || low < 0) return damaged("MAP NAME");
  const int version = high * 100 + low;
  loaded_game_version = version;
  file.version = version;
  saved_board_cols = -1;
  saved_board_rows = -1;
  remembered_file_choices.clear();
  if (version > game_file_version) {
    info_box("File is A Later Version!",
             "The Game file you are loading appears to be saved with a version  \n\rof the KVR-2 program "
             "greater that the one you are running.  If you experience any \n\rproblems loading this set, "
             "you will need to get later version.  However,  \n\reven if this set loads, it's always a good "
             "idea to get the latest patch anyway.  \n\r\n\rThe latest version and its patches come from "
             "where you got this program,  \n\rand from the KVR-2 players' sites.");
  }

  if (!read_map_name_section(r) || !read_game_turn_section(r) || !read_classes_section(r)) return false;
  progress.set(20);
  if (!read_class_vals_section(r) || !read_pieces_section(r, file.pieces_hold_cards)) return false;
  for (auto& n : piece_value_names) r.name(n, value_name_size);
  if (!r.section_closed()) return damaged("PIECE VALS");
  progress.set(45);
  if (!read_player_defs_section(r, version)) return false;
  progress.set(50);

  const std::size_t replay_at = in.pos();
  const ReplayReadResult replay = read_replay_section(in, version, &file.dropped_by_read);
  if (replay == ReplayReadResult::no_memory) return out_of_memory("REPLAY");
  const bool length_holds = replay == ReplayReadResult::ok && r.section_closed() && !r.met_end();
  const std::size_t after_replay = in.pos();
  // The stream ends with its own 254 right before the section's: a byte put into it leaves that 254 where
  // the section's should stand, and the section's one further on, where no count of the pools starts.
  const bool last_byte_wrong = length_holds && in.bytes()[after_replay - 2] != section_end;
  const bool pools_misplaced =
      length_holds && after_replay < in.size() && in.bytes()[after_replay] == section_end;
  if (!length_holds || last_byte_wrong || pools_misplaced) {
    // Bytes cut out of the stream or put into it leave its length pointing elsewhere: the stream ends where
    // the rest of the file reads whole behind it.
    const std::size_t stream_at = replay_at + (version >= 204 ? 4 : 2);
    in.seek(replay_at);
    const std::int32_t said = version >= 204 ? read_long_250(in) : read_pair(in);
    const std::size_t said_end = stream_at + static_cast<std::size_t>(std::max(said, 0)) + 1;
    const int dropped_by_read = file.dropped_by_read;
    file.dropped_by_read = 0;
    int length = 0;
    if (in.size() > stream_at && find_replay_end(in, stream_at, said_end, file, length)) {
      file.replay_length_change = length - (said - 1);
    } else if (length_holds && !pools_misplaced) {
      // Only the stream's last byte is not its 254: read as the length says, that byte taken for it.
      in.seek(replay_at);
      if (read_replay_section(in, version, &file.dropped_by_read) != ReplayReadResult::ok) return false;
      in.seek(after_replay);
      file.dropped_by_read = dropped_by_read;
    } else {
      if (said_end >= in.size()) return cut_short("REPLAY");
      game_file_error_box(
          "REPLAY\n\rThe replay is damaged, and where it ends cannot be found, so nothing behind it in the "
          "file can be read.\n\rThe game was not opened, and its file is unchanged.");
      return false;
    }
  }
  progress.set(65);
  return read_after_replay(r, file, &progress);
}

// The six sections an import reads, in file order. A count of 0 is a source without that table.
bool read_import_classes(GameReader& r, ImportSource& source) {
  const int n = r.pair();
  if (n != 0 && !read_class_records(r, n, source.classes, "TEMP CLASSES")) return false;
  return r.section_closed() || damaged("TEMP CLASSES");
}

bool read_import_pieces(GameReader& r, ImportSource& source) {
  const int m = r.pair();
  bool holds_cards = false;
  if (m != 0 && !read_piece_records(r, m, source.pieces, "PIECES", holds_cards)) return false;
  return r.section_closed() || damaged("PIECES");
}

bool read_import_value_names(GameReader& r, char (&names)[value_count][value_name_size], const char* section) {
  for (auto& n : names) r.name(n, value_name_size);
  return r.section_closed() || damaged(section);
}

// The players of the source, without a message: a file that ends or is damaged here leaves none, and the
// importer is then judged as the visitor there. The passwords are not kept.
void read_import_players(GameReader& r, ImportSource& source) {
  source.players.release();
  if (r.ended()) return;
  const int p = r.pair();
  if (!count_fits(r, p, max_players, 30) || !source.players.allocate(static_cast<std::size_t>(p))) return;
  for (int i = 0; i < p; ++i) {
    player_struct& pl = source.players[static_cast<std::size_t>(i)];
    read_player_record(r, pl);
    std::memset(pl.password, 0, sizeof pl.password);
  }
  source.players[static_cast<std::size_t>(p - 1)].name[0] = 0;
  if (!r.section_closed() || r.met_end()) source.players.release();
}

void load_decks(bool pieces_may_be_cards);

}  // namespace

namespace {

// Our sections at the end of a game file, found from its end: the board size last, an auto-save copy's
// sitting before it, the choices before that.
struct GameFileTail {
  bool has_size = false;
  int cols = -1, rows = -1;
  std::vector<RememberedFileChoice> choices;
  bool has_sitting = false;
  SittingMark sitting;
};

// The body of the section of tag `tag` that ends at `end` (behind its 254), found from there: its last byte
// counts its records (`fixed` bytes, then `record` bytes each, at most `most`). `start` 0 for none.
struct CountedBody {
  std::size_t start = 0;  // behind the tag
  std::size_t length = 0;
};
CountedBody counted_section_before(const std::vector<std::uint8_t>& file, std::size_t end, std::size_t fixed,
                                   std::size_t record, std::size_t most, const char* tag) {
  if (end < 2 || file[end - 1] != section_end) return {};
  const std::size_t count = file[end - 2];
  const std::size_t length = fixed + count * record + 1;
  if (count > most || end < 1 + length + 5 + 1) return {};
  const std::size_t start = end - 1 - length;
  if (file[start - 6] != section_end || our_tag_near(&file[start - 5]) != tag) return {};
  return {start, length};
}

GameFileTail tail_of_game(const std::vector<std::uint8_t>& file) {
  GameFileTail tail;
  std::size_t end = file.size();  // behind the closing 254 of the section looked at
  constexpr std::size_t size_length = board_size_tag_length + 4 + 1;
  if (end >= size_length + 1) {
    const std::uint8_t* b = file.data() + end - size_length - 1;
    const std::uint8_t* p = b + 1 + board_size_tag_length;
    if (b[0] == section_end && file[end - 1] == section_end && our_tag_near(b + 1) == board_size_tag &&
        p[0] < 250 && p[1] < 250 && p[2] < 250 && p[3] < 250) {
      // 0 and 0: a game written without a board says nothing of one.
      tail.cols = p[0] * 250 + p[1];
      tail.rows = p[2] * 250 + p[3];
      tail.has_size = tail.cols > 0 && tail.rows > 0;
      end -= size_length;
    }
  }
  // The sitting and the choices: each one's count stands just before its 254, so the section's start
  // follows from it.
  const CountedBody sitting = counted_section_before(file, end, sitting_fixed_size, sitting_entry_size,
                                                     max_sitting_entries, sitting_tag);
  if (sitting.start != 0 && take_sitting(&file[sitting.start], sitting.length, tail.sitting)) {
    tail.has_sitting = true;
    end = sitting.start - 5;
  }
  const CountedBody choices =
      counted_section_before(file, end, 0, choice_record_size, max_remembered_choices, choices_tag);
  if (choices.start != 0) take_choices(&file[choices.start], choices.length, tail.choices);
  return tail;
}

}  // namespace

bool board_size_at_end_of_game(const std::vector<std::uint8_t>& tail, int& cols, int& rows) {
  const GameFileTail t = tail_of_game(tail);
  if (!t.has_size) return false;
  cols = t.cols;
  rows = t.rows;
  return true;
}

std::vector<RememberedFileChoice> file_choices_at_end_of_game(const std::vector<std::uint8_t>& file) {
  return tail_of_game(file).choices;
}

bool sitting_mark_at_end_of_game(const std::vector<std::uint8_t>& file, SittingMark& mark) {
  GameFileTail tail = tail_of_game(file);
  if (!tail.has_sitting) return false;
  mark = std::move(tail.sitting);
  return true;
}

bool read_import_sections(wfc::ByteReader& in, ImportSource& source) {
  if (in.get() != game_file_opener) {
    game_file_error_box("Can not import from KVR-1 files!");
    return false;
  }
  // Every current file has the same first six sections, whatever its version bytes say.
  in.get();
  in.get();
  source.classes.allocate(0);
  source.pieces.allocate(0);
  GameReader r(in);
  r.text();
  if (!r.section_closed()) return damaged("MAP NAME");
  r.pair();
  if (!r.section_closed()) return damaged("GAME TURN");
  source.players.release();
  if (!(read_import_classes(r, source) &&
        read_import_value_names(r, source.class_value_names, "TEMP CLASS VALS") &&
        read_import_pieces(r, source) && read_import_value_names(r, source.piece_value_names, "PIECE VALS")))
    return false;
  read_import_players(r, source);
  return true;
}

namespace {

std::vector<std::uint8_t> encode_game(std::vector<std::size_t>* section_ends, const SittingMark* sitting) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(4096 + static_cast<std::size_t>(std::max(unit_count, 0)) * 96 +
                class_array.size() * 80 + replay_array.size());
  GameWriter w(bytes);
  if (section_ends) section_ends->clear();
  w.record_section_ends(section_ends);
  LoaderProgress progress("Saving File to Disk", "Saving game file.  Please wait...");
  write_header(w);
  write_map_name_section(w);
  w.end_section();
  write_game_turn_section(w);
  w.end_section();
  write_classes_section(w);
  w.end_section();
  progress.set(20);
  write_value_names(w, class_value_names);
  w.end_section();
  write_pieces_section(w);
  w.end_section();
  progress.set(45);
  write_value_names(w, piece_value_names);
  w.end_section();
  write_player_defs_section(w);
  w.end_section();
  progress.set(50);
  write_replay_section_of_game(w);
  w.end_section();
  progress.set(65);
  write_pools_section(w);
  w.end_section();
  progress.set(70);
  write_stacks_section(w);
  w.end_section();
  progress.set(75);
  write_fast_zoom_section(w);
  w.end_section();
  write_facing_defs_section(w);
  progress.set(80);
  w.end_section();
  write_sound_setting_section(w);
  w.end_section();
  write_flip_defs_section(w);
  w.end_section();
  progress.set(85);
  write_status_dots(w);
  w.end_section();
  write_die_sides_section(w);
  w.end_section();
  progress.set(90);
  write_turn_names_section(w);
  w.end_section();
  write_los_vals_section(w, progress);
  w.end_section();
  write_elevation_options_section(w);
  w.end_section();
  write_card_vals_section(w);
  w.end_section();
  write_pool_player_defs_section(w);
  w.end_section();
  write_los_when_moving_section(w);
  w.end_section();
  write_combat_reveal_section(w);
  w.end_section();
  write_infopage_name_section(w);
  w.end_section();
  write_info_box_sizes_section(w);
  w.end_section();
  write_alliance_array_section(w);
  w.end_section();
  write_draw_options_section(w);
  w.end_section();
  write_status_dots(w);
  w.end_section();
  write_replay_makers_section_of_game(w);
  w.end_section();
  const std::vector<std::uint8_t> sizes = replay_sizes_bytes();
  w.bytes(sizes_tag, 5);
  w.bytes(sizes.data(), sizes.size());
  w.end_section();
  // The gamemaster's save says the pools, decks and hands are set again: the cut is not told any more (and
  // forgotten once the save is written).
  if (taken_from_cut_file.part != 0 && !save_vouches_for_cut_file()) {
    w.bytes(cut_file_tag, 5);
    w.put(taken_from_cut_file.part);
    w.put(taken_from_cut_file.place_unknown ? 2 : taken_from_cut_file.inside ? 1 : 0);
    w.end_section();
  }
  if (!remembered_file_choices.empty()) {
    const std::vector<std::uint8_t> choices = choices_section_bytes();
    w.bytes(choices_tag, 5);
    w.bytes(choices.data(), choices.size());
    w.end_section();
  }
  if (sitting) {
    const std::vector<std::uint8_t> mark = sitting_section_bytes(*sitting);
    w.bytes(sitting_tag, 5);
    w.bytes(mark.data(), mark.size());
    w.end_section();
  }
  // The board the game is saved on: a game opened on a board of another size (the board editor saved an
  // older copy over a resized one) is told so before play. Always the last section, so that a file that
  // ends before it is known to be cut short; a game written without a board (a tool's) stores 0 and 0.
  w.bytes(board_size_tag, board_size_tag_length);
  w.pair(map_cols > 0 && map_rows > 0 ? map_cols : 0);
  w.pair(map_cols > 0 && map_rows > 0 ? map_rows : 0);
  w.end_section();
  return bytes;
}

}  // namespace

std::vector<std::uint8_t> encode_game_file(std::vector<std::size_t>* section_ends) {
  return encode_game(section_ends, nullptr);
}

std::vector<std::uint8_t> encode_autosave_copy(const SittingMark& mark) {
  return encode_game(nullptr, &mark);
}

std::string cut_place(const CutFileTaken& cut) {
  if (cut.place_unknown) return "where the game's damaged record of the cut no longer tells";
  return std::string(cut.inside ? "inside" : "before") + " its part \"" + section_name(cut.part) + "\"";
}

bool save_vouches_for_cut_file() {
  const int p = logged_on_player;
  return p >= 0 && p < player_count() &&
         (player_array[static_cast<std::size_t>(p)].flags & player_is_gamemaster) != 0 &&
         replay_password_from_opening(p);
}

bool write_game_file() {
  game_file_path.set_extension(".OPS");
  std::vector<std::uint8_t> bytes = encode_game_file();
  const wfc::OwnSave own({game_file_path.path()}, open_game_owner);
  if (!wfc::write_file_safely(game_file_path.path(), bytes)) {
    game_file_error_box("The game could not be saved as " + wfc::shown_path(game_file_path.file_name()) +
                        "." + wfc::write_failure_note("The game file is unchanged."));
    return false;
  }
  note_game_saved(game_file_path.path(), bytes);
  game_changed = 0;
  return true;
}

void note_game_saved(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  const std::uint64_t hash = wfc::hash_of_bytes(bytes.data(), bytes.size());
  note_game_file_written(path, hash);
  replay_sitting_saved();
  autosave_game_saved(path, hash);
  // Written without the record of a cut file the gamemaster has vouched for: it is not told any more.
  if (save_vouches_for_cut_file()) taken_from_cut_file = {};
}

bool decode_game_file(wfc::ByteReader& in) {
  new_empty_game();
  // Nothing of the game open before comes with a file that does not set it (one cut short or written by a
  // program that keeps less): the empty game has no info pages, and the reader starts with no board size;
  // nor has it the card files or the info boxes' sizes of the game before.
  card_set_path = wfc::WFilePath();
  card_set_path_stored.clear();
  info_box_height = -1;
  info_box_width = -1;
  FileRead file;
  bool ok;
  {
    LoaderProgress progress("", "Loading KVR saved game file, please wait...");
    ok = decode_sections(in, progress, file);
    if (ok) {
      // Only now is all of the file known that tells what the replay should hold.
      file.replay =
          replay_check_read_stream(file.makers_read ? &file.makers : nullptr, file.dropped_by_read,
                                   file.replay_length_change, file.sizes_read ? &file.sizes : nullptr);
      ok = file.missing_from == 0 || accept_cut_file(file);
    }
  }
  if (!ok) {
    // Never half a game: what was read before the damage goes too.
    new_empty_game();
    new_alliance_matrix(1);
    return false;
  }
  take_in_stranded_pieces();
  load_decks(file.pieces_hold_cards);
  make_flags_sound();
  game_changed = 0;
  const bool makers_damaged = file.makers_damaged || file.replay.makers_damaged;
  report_replay_check(file.replay, file.makers_read && !file.replay.makers_damaged, makers_damaged);
  // A cut file was told of as a whole; a replay damaged says what it lost, its makers included. Only a
  // replay that kept every action is told of as one whose makers alone are unknown.
  if (!file.replay.stream_damaged && makers_damaged) report_unread_replay_makers();
  take_cut_file_record(file);
  return true;
}

bool read_game_file() {
  wfc::ByteReader in;
  const std::string path = game_file_path.resolved();
  if (path.empty() || !in.open(path)) {
    new_empty_game();
    game_file_error_box("Could not open selected file!");
    return false;
  }
  return decode_game_file(in);
}

void load_game_decks() {
  load_decks(true);
}

namespace {

// load_game_decks; `pieces_may_be_cards` false when the read found no piece that is a card, so that a game
// without card classes is not read through once more for card pieces to take out.
void load_decks(bool pieces_may_be_cards) {
  card_files_missing = false;
  card_files_read = CardFilesRead::beside_game;
  reloaded_decks.clear();
  // Nothing of a game opened before stays: a deck that does not load here has no card table and no back.
  forget_card_tables();
  bool any_card_class = false;
  const std::size_t classes = class_end_index();
  for (std::size_t k = 0; k < classes; ++k)
    if (class_array[k].symbol != class_free_symbol && class_array[k].value_types[0] == card_value_type)
      any_card_class = true;
  if (!any_card_class) {
    // The stored card base stays as read, so that the game is written back as it came; a first new deck
    // names its own base.
    const wfc::WFilePath stored = card_set_path;
    // Decks and hands without cards go, and the pools after them take lower numbers: the replay says so,
    // so that no earlier action is taken back into the pool that now has its number.
    replay_record_card_pools_deleted(logged_on_player);
    delete_all_cards(pieces_may_be_cards);
    card_set_path = stored;
    return;
  }

  // The card base as the game stored it: a pick cancelled below leaves it to be written back unchanged.
  const wfc::WFilePath stored_base = card_set_path;
  bool base_not_found = false;
  if (wfc::resolve_existing(card_deck_set_path(card_set_path, 1)).empty() || !card_set_path.is_absolute()) {
    wfc::WFilePath beside = game_file_path;
    beside.set_file_name(card_set_path.name());
    // A name the game file's code page could not hold came back with "?" for its letters, which no file
    // name has: the card files the game made under its own name are its own.
    wfc::WFilePath own = game_file_path;
    own.set_extension("");
    if (!card_set_path.name().empty() && !wfc::resolve_existing(card_deck_set_path(beside, 1)).empty()) {
      beside.set_extension("");
      card_set_path = beside;
    } else if (card_set_path.name().find('?') != std::string::npos &&
               !wfc::resolve_existing(card_deck_set_path(own, 1)).empty()) {
      card_set_path = own;
    } else {
      // Empty, so that the decks are looked for beside the game and a set the user picks makes the base.
      card_set_path = wfc::WFilePath();
      base_not_found = true;
    }
  }

  // Per deck, its first card class (its back); `classes` for a deck without card classes (emptied, or never
  // filled), which has nothing to load, while the decks after it do.
  std::size_t first_card_class[max_decks];
  std::vector<int> decks;
  for (int d = 0; d < max_decks; ++d) {
    first_card_class[d] = classes;
    for (std::size_t k = 0; k < classes; ++k) {
      const class_struct& c = class_array[k];
      if (c.symbol != class_free_symbol && c.value_types[0] == card_value_type && c.value_types[1] == d) {
        first_card_class[d] = k;
        decks.push_back(d + 1);
        break;
      }
    }
  }
  // Card files of the card base's name beside the game that differ from those the card base names: the user
  // chooses which the game reads.
  choose_card_files_read(decks);
  for (int deck : decks) {
    reload_card_decks(deck);
    card_back_class[deck - 1] = static_cast<std::int32_t>(first_card_class[deck - 1]);
  }
  if (!base_not_found) return;
  if (card_set_path.empty()) {
    // No set was picked: the decks stay unloaded, and the game keeps the link it has, so that its card
    // files are found again once they are back where it says.
    card_set_path = stored_base;
  } else {
    // A set the user picked made the new card base: the game is written back with it.
    card_files_missing = true;
  }
}

}  // namespace

namespace {

bool same_folder_as(const wfc::WFilePath& a, const wfc::WFilePath& b) {
  return wfc::normalize_separators(a.folder()) == wfc::normalize_separators(b.folder());
}

}  // namespace

std::vector<std::string> files_the_game_could_lose(const wfc::WFilePath& game) {
  std::vector<std::string> lost;
  wfc::WFilePath own = game;
  own.set_extension("");
  // A file is found again where its stored path says, or beside the game by its stored name.
  const auto check = [&](const wfc::WFilePath& file, const std::string& shown) {
    if (file.empty() || wfc::path_fits_code_page(file.path())) return;
    if (same_folder_as(file, game) && wfc::path_fits_code_page(file.file_name())) return;
    lost.push_back(shown);
  };
  check(map_file_path, map_file_path.path());
  if (!card_set_path.empty()) {
    wfc::WFilePath base = card_set_path;
    // The card files the game made under its own name are found beside it by that name too.
    if (!(same_folder_as(base, game) && base.name() == own.name())) check(base, card_deck_set_path(base, 1));
  }
  // Only the index's name is stored: it is always looked for beside the game, under the game's own name
  // too.
  if (!info_page_index_path.empty() && !wfc::path_fits_code_page(info_page_index_path.name()) &&
      info_page_index_path.name() != own.name())
    lost.push_back(info_page_index_path.path());
  return lost;
}

bool save_may_lose_paths(const wfc::WFilePath& game, const std::string& caption) {
  const std::vector<std::string> lost = files_the_game_could_lose(game);
  if (lost.empty()) return true;
  std::string text =
      "The game file can name only folders and files whose letters are in the Windows-1252 code page.  "
      "\n\rThese files of the game are named in other letters and are not beside the game:";
  for (const std::string& f : lost) text += "\n\r   " + wfc::shown_path(f);
  text +=
      "\n\rWhen the game is opened again, it will not find them and will ask for them.  "
      "\n\rSave the game all the same?";
  return wfc::message_box(caption, text, wfc::Icon::exclamation, wfc::Buttons::yes_no, 1) == wfc::id_yes;
}

// Here rather than beside the open command: the board editor reads which board a game names with the game
// file's reader alone.
std::string linked_board_path(const std::vector<std::uint8_t>& file, const wfc::WFilePath& game_path) {
  if (file.empty()) return "";
  if (file[0] == 253) {
    std::string path;
    for (std::size_t i = 3; i < file.size() && file[i] != 0 && path.size() < wfc::max_path_bytes; ++i)
      path += static_cast<char>(file[i]);
    if (path.empty()) return "";
    wfc::WFilePath board(wfc::normalize_separators(wfc::path_from_stored(path)));
    std::string extension = board.extension();
    for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (extension != ".MAP") board.set_extension(".MAP");
    return board.path();
  }
  // A version-1 game: the board's base name stands after the first 254, up to the next 254 or '.'.
  std::size_t i = 0;
  while (i < file.size() && file[i] != 254) ++i;
  std::string name;
  for (++i; i < file.size() && file[i] != 254 && file[i] != '.' && name.size() < wfc::max_path_bytes; ++i)
    name += static_cast<char>(file[i]);
  name = wfc::WFilePath(wfc::normalize_separators(wfc::path_from_stored(name))).file_name();
  if (name.empty()) return "";
  return game_path.folder() + name + ".MAP";
}

}  // namespace kvrgame
