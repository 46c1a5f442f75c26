/*
 * Reads a version-1 board byte stream into a Board and drives the whole board conversion around
 * it. The reading runs through one V1Reader in a fixed order: title, size, set link, hexes,
 * cities, hexsides, line types, five attribute lists, map sheets with their label offsets, hex
 * lines and four settings. Each section ends at a 254 byte, and each table gets a closing end
 * record. A damaged section closing is reported and reading goes on, while a file that ends before
 * a later section makes the read fail. convert_v1_board wraps the read with the file dialogs, the
 * save of the new board, the renaming of the old file and the relinking of files that named it,
 * all inside one journal scope that is kept only on success.
 */
#include "game/data/convert/v1_board.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "game/data/convert/v1_files.h"
#include "game/data/convert/v1_reader.h"
#include "game/data/files/map_file.h"
#include "game/data/forms/rename_version1_file_form.h"
#include "game/data/model/color_palette.h"
#include "game/data/model/game_model.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/message_boxes.h"
#include "game/data/model/program_services.h"
#include "game/data/model/symbol_tables.h"
#include "platform/base/file_stream.h"
#include "platform/base/wfilepath.h"

namespace kvrgame {

namespace {

constexpr std::uint8_t title_end = '{';
constexpr std::uint8_t link_end = ':';
constexpr int v1_list_end = 30000;
constexpr int max_attribute_count = 31;
constexpr int hex_record = 3, city_record = 15, hexside_record = 3, line_type_record = 16, attr_record = 3,
              sheet_record = 8, hexline_record = 4;

// The title's bytes that a file name may hold.
bool title_char_kept(int c) {
  return c == 40 || c == 41 || c == 43 || c == 45 || (c >= 48 && c <= 57) || c == 61 ||
         (c >= 64 && c <= 91) || (c >= 93 && c <= 122) || c == 124 || c == 125;
}

// A byte of a record: a 254 inside a record is stored as 0.
int record_byte(V1Reader& r) {
  // Because records are counted only up to the next 254, a 254 reaches this mapping only when a
  // read runs past the counted bytes.
  int c = r.byte();
  return c == v1_end_byte ? 0 : c;
}
// Two record bytes as one number, high byte times 200 plus low byte: bytes 3 and 17 give 617.
int record_pair(V1Reader& r) {
  int hi = record_byte(r);
  return hi * 200 + record_byte(r);
}

// The closing 254 of a section; a missing one is shown and the reading goes on behind the next 254.
void close_section(V1Reader& r, const char* message) {
  if (r.peek() == v1_end_byte) {
    r.get();
    return;
  }
  map_file_error_box(message);
  r.skip_past(v1_end_byte);
}

// The bytes a section of `record` bytes could still hold, bounded by the section's closing 254.
std::size_t records_in_section(const V1Reader& r, int record) {
  return r.count_to(v1_end_byte) / static_cast<std::size_t>(record);
}

// Checked before each close_section, so a file cut short fails the read instead of skipping to a
// 254 that does not exist.
bool ended_early(const V1Reader& r, const char* section) {
  if (!r.at_end()) return false;
  map_file_error_box(std::string("The version-1 board ends before its ") + section + " section.");
  return true;
}

// Only version-1 bits 0x01, 0x02 and 0x80 survive, mapped into the low three bits: 0x83 gives
// 0x07. Bits 3 to 7 stay clear for the attribute count that read_attributes adds later.
std::uint8_t hex_flags(int v1) {
  std::uint8_t f = 0;
  if (v1 & 0x01) f |= 0x01;
  if (v1 & 0x02) f |= 0x02;
  if (v1 & 0x80) f |= 0x04;
  return f;
}

bool read_hexes(V1Reader& r, Board& b) {
  // One 3-byte record per location, read without a count from the section, so the section's length
  // is only checked by the closing 254.
  b.hex_array.assign(static_cast<std::size_t>(b.hex_count), hex_struct{});
  for (hex_struct& h : b.hex_array) {
    h.primary_symbol = record_byte(r);
    int second = record_byte(r);
    // A second symbol of 0 means none, and it is stored as end_location.
    h.secondary_symbol = second == 0 ? end_location : second;
    h.feature_flags = hex_flags(record_byte(r));
    h.elevation = end_location;
  }
  if (ended_early(r, "CITIES")) return false;
  close_section(r, "HEXES (Convert): Will try to correct the error...");
  return true;
}

// A name ends at its first NUL: the bytes behind it are shown nowhere and no board file keeps them, so they
// are cleared, and the converted board is the board its file reads back as.
template <std::size_t N>
void end_name_at_nul(char (&name)[N]) {
  const std::size_t length = strnlen(name, N);
  std::fill(name + length, name + N, '\0');
}

bool read_cities(V1Reader& r, Board& b, int terrain_count) {
  // Each record is 15 bytes: a location pair, a symbol byte and 12 name bytes.
  std::size_t n = records_in_section(r, city_record);
  b.placename_array.clear();
  for (std::size_t i = 0; i < n; ++i) {
    placename_struct p;
    p.hex = record_pair(r);
    int symbol = record_byte(r);
    // A symbol of 0, or one at or beyond the loaded set's terrain count, is turned into
    // end_location unless the location is the list end. For example, with 40 terrain symbols a
    // symbol 45 at location 120 becomes end_location.
    if (symbol == 0 || (symbol >= terrain_count && p.hex != v1_list_end)) symbol = end_location;
    p.symbol = symbol;
    for (int k = 0; k < 12; ++k) p.text[k] = static_cast<char>(record_byte(r));
    end_name_at_nul(p.text);
    // A name placed off the board is never drawn; it is dropped rather than kept as an index.
    if (i + 1 < n && (p.hex < 0 || p.hex >= b.hex_count)) continue;
    b.placename_array.push_back(p);
  }
  // The last record read, which is always kept, is overwritten here as the single end record. An
  // empty section still gets one, so the table never ends without it.
  if (b.placename_array.empty()) b.placename_array.push_back(placename_struct{});
  placename_struct& end = b.placename_array.back();
  end = placename_struct{};
  end.hex = end_location;
  end.symbol = 0;
  if (ended_early(r, "HEXSIDES")) return false;
  close_section(r, "CITIES (Convert): Will try to correct the error...");
  return true;
}

bool read_hexsides(V1Reader& r, Board& b) {
  std::size_t n = records_in_section(r, hexside_record);
  // At least one slot is allocated, and the last slot, the version-1 list's final record, is reset
  // to the default end record.
  b.hexside_array.assign(std::max<std::size_t>(n, 1), hexside_struct{});
  for (std::size_t i = 0; i < n; ++i) {
    hexside_struct& s = b.hexside_array[i];
    s.hex = record_pair(r);
    int v = record_byte(r);
    // The byte splits into a line type in the upper five bits and sides in the low three: 29 gives
    // type 3, sides 5.
    s.line_type = static_cast<std::uint8_t>(v / 8);
    s.sides = static_cast<std::uint8_t>(v & 7);
  }
  b.hexside_array.back() = hexside_struct{};
  if (ended_early(r, "HEXSIDE TYPES")) return false;
  close_section(r, "HEXSIDES (Convert): Will try to correct the error...");
  return true;
}

bool read_line_types(V1Reader& r, Board& b) {
  std::size_t n = records_in_section(r, line_type_record);
  // Records beyond max_hexline_types are still read so the reader passes the whole section, but
  // they are not kept. The last slot always becomes the default end entry.
  std::size_t kept = std::min<std::size_t>(n, max_hexline_types);
  b.hexline_type_array.assign(std::max<std::size_t>(kept, 1), hexline_type_struct{});
  for (std::size_t i = 0; i < n; ++i) {
    hexline_type_struct t;
    v1_line_colour(record_byte(r), t.pen_style, t.colour);
    for (auto& width : t.width) width = static_cast<std::uint8_t>(record_byte(r));
    for (int k = 0; k < 12; ++k) t.name[k] = static_cast<char>(record_byte(r));
    end_name_at_nul(t.name);
    if (i < kept) b.hexline_type_array[i] = t;
  }
  b.hexline_type_array.back() = hexline_type_struct{};
  if (ended_early(r, "HEX CHARS")) return false;
  close_section(r, "HEXSIDE TYPES (Convert): Will try to correct the error...");
  return true;
}

// Up to `n` records of a section, each read by `read_one(index)`; a 254 where a record would start closes
// the section early. True when it closed so.
template <class ReadOne>
bool read_records(V1Reader& r, std::size_t n, ReadOne read_one) {
  for (std::size_t i = 0; i < n; ++i) {
    if (r.peek() == v1_end_byte) {
      r.get();
      return true;
    }
    read_one(i);
  }
  return false;
}

bool read_attributes(V1Reader& r, Board& b) {
  b.hex_attribute_array.clear();
  for (int list = 0; list < 5; ++list) {
    // Each of the five lists is counted on its own, up to its own 254.
    std::size_t n = records_in_section(r, attr_record);
    const bool closed = read_records(r, n, [&](std::size_t i) {
      hex_attr_struct a;
      a.hex = record_pair(r);
      a.symbol = record_byte(r);
      // The record counted last ends the list.
      if (i + 1 < n) b.hex_attribute_array.push_back(a);
    });
    if (!closed) {
      if (list == 4) {
        if (ended_early(r, "map sheets")) return false;
        close_section(r, "HEX CHARS:  Will attempt to correct.. ");
      } else {
        // The list ran its full count without meeting a 254 at a record start, so the next byte,
        // which is the 254 that bounded the count, is consumed here.
        r.get();
      }
    }
  }
  hex_attr_struct end;
  end.hex = end_location;
  end.symbol = 0;
  b.hex_attribute_array.push_back(end);
  // Each attribute on a location adds 8 to its flags, counting in bits 3 to 7: a location with
  // flags 0x07 and two attributes ends with 0x17. Entries outside 0 to hex_count-1 are skipped.
  for (const hex_attr_struct& a : b.hex_attribute_array) {
    if (a.hex < 0 || a.hex >= b.hex_count) continue;
    std::uint8_t& flags = b.hex_array[static_cast<std::size_t>(a.hex)].feature_flags;
    // The count has five bits; a sixth entry past 31 would spill into the other flags.
    if ((flags >> 3) < max_attribute_count) flags = static_cast<std::uint8_t>(flags + 8);
  }
  return !ended_early(r, "map sheets");
}

bool read_sheets(V1Reader& r, Board& b) {
  // Each record is 8 bytes: two name bytes, then a column pair, a column count, a row pair and a
  // row count.
  std::size_t n = records_in_section(r, sheet_record);
  b.mapsheet_array.clear();
  const bool closed = read_records(r, n, [&](std::size_t i) {
    mapsheet_struct m;
    for (int k = 0; k < 2; ++k) {
      int c = record_byte(r);
      m.sheet_name[k] = static_cast<char>(c >= 32 && c <= 126 ? c : ' ');
    }
    int first_col = record_pair(r);
    int cols = record_byte(r);
    int first_row = record_pair(r);
    int rows = record_byte(r);
    // A first sheet with no columns stands for the whole board.
    if (i == 0 && cols == 0) {
      cols = b.map_cols;
      rows = b.map_rows;
    }
    m.first_col = first_col;
    m.first_row = first_row;
    // The last column and row are first set one past the count, then cut to the board's edge: on
    // 20 columns, a sheet from 15 with 10 columns ends at 19.
    m.last_col = first_col + cols;
    m.last_row = first_row + rows;
    m.style = 0x7E;
    // Three characters are used for labels of 100 or more columns or rows, two otherwise.
    m.col_chars = cols >= 100 ? 3 : 2;
    m.row_chars = rows >= 100 ? 3 : 2;
    // No sheet reaches past the board: one that starts off it is dropped, one that runs off it is cut. A
    // sheet without columns or rows covers no location; kept, its style 0 would end the list and hide the
    // sheets behind it, which no save would keep.
    if (m.first_col >= b.map_cols || m.first_row >= b.map_rows || cols == 0 || rows == 0) return;
    m.last_col = std::min(m.last_col, b.map_cols - 1);
    m.last_row = std::min(m.last_row, b.map_rows - 1);
    b.mapsheet_array.push_back(m);
  });
  if (!closed && r.peek() == v1_end_byte) r.get();
  // The default sheet with style 0 ends the list, and the label and numbering loops stop at it.
  b.mapsheet_array.push_back(mapsheet_struct{});
  // Every sheet kept is live: a board of one sheet names its locations by it, as it will once saved.
  b.map_uses_mapsheets = sheets_name_locations(b.mapsheet_array);
  if (ended_early(r, "offsets")) return false;
  // Two label offset bytes follow the sheets and are applied to every kept sheet alike.
  int col_label = r.byte();
  int row_label = r.byte();
  for (mapsheet_struct& m : b.mapsheet_array) {
    if (m.style == 0) break;
    m.first_col_label = col_label;
    m.first_row_label = row_label;
  }
  // A missing 254 after the offsets is only reported. The read still succeeds.
  if (r.peek() == v1_end_byte)
    r.get();
  else
    execution_message_box("Error: Offsets");
  return true;
}

void read_hexlines(V1Reader& r, Board& b) {
  std::size_t bytes = r.at_end() ? 0 : r.count_to(v1_end_byte);
  b.hexline_array.clear();
  // A hex line section shorter than one record gives an empty table with its end record. The
  // reader is moved to the end, so no bytes are left for the settings that follow.
  if (bytes < 3) {
    execution_message_box("Warning/Notice: No hexlines detected \n\rin version 1 map");
    b.hexline_array.push_back(hexline_struct{});
    r.seek(r.size());
    return;
  }
  std::size_t n = bytes / hexline_record;
  std::size_t counted = 0;
  while (counted < n && !r.at_end()) {
    if (r.peek() == v1_end_byte) break;
    hexline_struct l;
    int hex = record_pair(r);
    l.hex = hex == v1_list_end ? end_location : hex;
    l.line_type = static_cast<std::uint8_t>(record_byte(r));
    int f = record_byte(r);
    // Six version-1 direction bits spread over two bytes: f = 0x90 sets directions 0x01 and
    // directions_2 0x80.
    if (f & 0x80) l.directions |= 0x01;
    if (f & 0x40) l.directions |= 0x08;
    if (f & 0x20) l.directions |= 0x20;
    if (f & 0x10) l.directions_2 |= 0x80;
    if (f & 0x08) l.directions_2 |= 0x10;
    if (f & 0x04) l.directions_2 |= 0x04;
    ++counted;
    // The last counted record is not kept, and the default end record pushed after the loop takes
    // its place.
    if (counted < n) b.hexline_array.push_back(l);
  }
  b.hexline_array.push_back(hexline_struct{});
  if (r.peek() == v1_end_byte) r.get();
}

V1BoardSettings read_settings(V1Reader& r) {
  V1BoardSettings s;
  int c = r.get();
  // The 254 that closes the hex lines is skipped here when read_hexlines left it.
  if (c == v1_end_byte) c = r.get();
  // Each setting replaces its default only when it is in range: colour 0 to 15, style and
  // elevations above 0, numbering 1 to 4.
  if (c >= 0 && c <= 15) s.name_colour = c;
  c = r.get();
  if (c > 0) s.name_style = c;
  c = r.get();
  if (c > 0) s.elevations = c;
  c = r.get();
  if (c >= 1 && c <= 4) s.sheet_numbering = c;
  return s;
}

// Sizes are chosen by the name's case. With the default style 62 (0x3E), a name with a lower-case
// letter gets sizes 0, 8 and 10. An all-capitals name gets 8, 10 and 12 and font bit 0x10, so its
// font ends as 0x19.
void derive_place_names(Board& b, const V1BoardSettings& s) {
  for (placename_struct& p : b.placename_array) {
    if (p.hex == end_location) break;
    bool small = false;
    for (char c : p.text)
      if (c >= 'a' && c <= 'z') small = true;
    p.font = 0;
    for (auto& size : p.text_size) size = 0;
    if (small) {
      if (s.name_style & 0x01) p.text_size[0] = 6;
      if (s.name_style & 0x02) p.text_size[1] = 8;
      if (s.name_style & 0x04) p.text_size[2] = 10;
    } else {
      if (s.name_style & 0x08) p.text_size[0] = 8;
      if (s.name_style & 0x10) p.text_size[1] = 10;
      if (s.name_style & 0x20) p.text_size[2] = 12;
      p.font |= 0x10;
    }
    p.text_colour = static_cast<std::uint8_t>(v1_colour_to_index(s.name_colour));
    for (auto& pos : p.text_position) pos = 1;
    p.font = static_cast<std::uint8_t>(p.font + 9);
  }
}

void number_sheets(Board& b, int numbering) {
  // Numbering 2, 3 and 4 clear style bits 0x10, 0x20 or both. Numbering 1 clears nothing. With 4,
  // style 0x7E becomes 0x4E.
  std::uint8_t cleared = numbering == 2 ? 0x10 : numbering == 3 ? 0x20 : numbering == 4 ? 0x30 : 0;
  for (mapsheet_struct& m : b.mapsheet_array) {
    if (m.style == 0) break;
    m.style = static_cast<std::uint8_t>(m.style & ~cleared);
  }
}

}  // namespace

void v1_line_colour(int colour_byte, std::uint8_t& pen, std::uint8_t& colour) {
  int v1 = colour_byte;
  // The byte gives a pen style from its range and an offset colour: 47 falls in the third range,
  // so it is pen 3 with version-1 colour 7.
  if (colour_byte <= 15) {
    pen = 1;
  } else if (colour_byte <= 35) {
    pen = 2;
    v1 = colour_byte - 20;
  } else if (colour_byte <= 55) {
    pen = 3;
    v1 = colour_byte - 40;
  } else {
    pen = 4;
    v1 = colour_byte - 60;
  }
  colour = static_cast<std::uint8_t>(v1_colour_to_index(v1));
}

bool read_v1_board(const std::vector<std::uint8_t>& bytes, int terrain_count, Board& b,
                   V1BoardSettings& settings) {
  V1Reader r(bytes);
  // The title runs up to the first '{', and the size bytes follow it. The board is reset only
  // after this check, so a file without a title leaves `b` untouched.
  r.skip_past(title_end);
  if (r.at_end()) {
    map_file_error_box("The version-1 board ends before its size.");
    return false;
  }
  b = Board{};
  b.map_cols = r.byte();
  b.map_rows = r.byte();
  b.hex_count = b.map_cols * b.map_rows;
  if (b.map_cols <= 0 || b.map_rows <= 0 || b.hex_count > max_board_locations) {
    map_file_error_box("The version-1 board has " + std::to_string(b.map_cols) + " columns and " +
                       std::to_string(b.map_rows) +
                       " rows.\n\rA board needs at least one of each and at most 63000 locations.");
    return false;
  }
  // A missing 254 after the size is reported, but reading goes on.
  if (r.get() != v1_end_byte) execution_message_box("File Error #12! ");
  // The set link: the set is loaded already, by the name before the first "." or ":".
  r.skip_past(link_end);
  if (ended_early(r, "HEXES")) return false;
  // The section readers must run in file order, since each starts where the last left the reader.
  // They fail only when the file ends early.
  if (!read_hexes(r, b) || !read_cities(r, b, terrain_count) || !read_hexsides(r, b) ||
      !read_line_types(r, b) || !read_attributes(r, b) || !read_sheets(r, b))
    return false;
  read_hexlines(r, b);
  settings = read_settings(r);
  b.map_elevations_flag = static_cast<std::uint8_t>(settings.elevations);
  // This runs after read_settings because the name sizes and colour depend on the settings just
  // read.
  derive_place_names(b, settings);
  number_sheets(b, settings.sheet_numbering);
  b.grid_type = 1;
  b.table_color = 13;
  return true;
}

bool convert_v1_board() {
  // Saved so every failing path restores map_file_path. The journal scope is kept only at the end
  // of a successful run.
  const wfc::WFilePath at_entry = map_file_path;
  V1JournalScope journal;
  auto fail = [&] {
    map_file_path = at_entry;
    dialog_pos_x = dialog_pos_y = 0;
    return false;
  };
  dialog_pos_x = 250;
  dialog_pos_y = 100;
  if (game_changed) {
    ask_save_map();
    if (dialog_param == 0) return fail();
    game_changed = 0;
  }
  if (file_resolved == 0) {
    dialog_param = 0;
    services().choose_file(FileChoice::open_v1_board);
    if (dialog_param == 0 || file_resolved == 0) return fail();
  }
  std::string old_path = map_file_path.resolved();
  if (old_path.empty()) old_path = map_file_path.path();

  name_buffer.clear();
  std::vector<std::uint8_t> bytes;
  {
    wfc::ByteReader in;
    if (!in.open(old_path)) {
      map_file_error_box("Version 1: Could not open selected file!");
    } else {
      bytes = in.bytes();
      // Up to name_buffer_size of the title's kept bytes, before the first '{', are gathered in
      // name_buffer.
      for (std::size_t i = 0;
           i < bytes.size() && bytes[i] != title_end && name_buffer.size() < name_buffer_size; ++i)
        if (title_char_kept(bytes[i])) name_buffer += static_cast<char>(bytes[i]);
    }
  }
  std::string new_path;
  if (!ask_v1_new_name(2, wfc::WFilePath(old_path).folder(), ".MAP", new_path)) return fail();
  game_changed = 0;
  {
    wfc::ByteReader in;
    if (!in.open(old_path)) {
      map_file_error_box("Could not open file.");
      return fail();
    }
    // The file is read again after the new name is chosen, and these bytes are the ones converted
    // and later handed to mark_v1_files_converted.
    bytes = in.bytes();
  }
  // Checked before anything is written, so a taken "(Conv)" name stops the conversion with no file
  // changed.
  if (!v1_conv_names_free({old_path})) return fail();

  Board board;
  V1BoardSettings settings;
  if (!read_v1_board(bytes, terrain_sym_count, board, settings)) return fail();
  current_board = std::move(board);
  // The board tables are sorted and their counts set from the converted board before it is saved.
  sort_hexlines();
  sort_hexsides();
  hexside_count = static_cast<int>(hexside_array.size());
  hexline_count = static_cast<int>(hexline_array.size());

  game_changed = 1;
  v1_conversion_box("KVR version 1 Map/Board File successfully converted!\n\rWill now save file to disk.");
  map_file_path = wfc::WFilePath(new_path);
  dialog_param = 0;
  file_resolved = 0;
  services().choose_file(FileChoice::save_board);
  if (dialog_param == 0) {
    free_map_data();
    return fail();
  }
  // Noted before the write so the journal holds the file's previous bytes, or that it did not
  // exist, for undoing.
  v1_journal_note_write(map_file_path.path());
  if (!write_map_file()) {
    free_map_data();
    return fail();
  }
  game_changed = 0;
  v1_files_report.push_back("written: " + map_file_path.path());
  if (!mark_v1_files_converted({old_path}, {bytes}, map_file_path.path())) {
    execution_message_box("The version-1 board could not be renamed.");
    free_map_data();
    return fail();
  }
  // Kind 'O' makes relink_v1_files look for ".OPS" files naming the old board and point them at
  // the new ".MAP" name.
  relink_v1_files(old_path, map_file_path.path(), 'O');
  dialog_pos_x = dialog_pos_y = 0;
  table_color = 13;
  journal.keep();
  return true;
}

}  // namespace kvrgame
