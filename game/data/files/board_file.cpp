/*
 * Reads and writes the board file. read_board clears the report and the board, seeks to the start,
 * and steps a BoardReader through the sections in file order: header, HEXES, the list sections,
 * Elevations, then a tail in which missing data leaves defaults. Every check before the tail fails
 * through fail, which records the error and its section in the report; the tail itself cannot
 * fail. encode_board writes the same sections in the same order with version bytes 211, 0, giving
 * each list section an end record. board_set_name_for_link and name_set_in_board_bytes work on raw
 * bytes, reading or replacing only the header's set name.
 */
#include "game/data/files/board_file.h"

#include <algorithm>
#include <cstring>

#include "game/data/files/board_records.h"
#include "game/data/model/numbers.h"
#include "platform/base/system_path.h"

namespace kvrgame {

namespace {

// Closes each section; the reader compares closing bytes against it and the writer puts it after
// every section.
constexpr int section_end = 254;
// A set name longer than any file name is a damaged header.
constexpr std::size_t max_set_name = 255;

// Holds references for one read_board call. Its methods must run in file order, as each takes
// bytes from where the last stopped and later ones use hex_count and version set by earlier ones.
struct BoardReader {
  wfc::ByteReader& in;
  Board& b;
  BoardReadReport& report;
  const std::function<void(int)>& advance;

  void step(int n) {
    if (advance) advance(n);
  }
  // Returns false so a caller can write return fail(...); reading stops there, so only one error
  // is ever recorded.
  bool fail(BoardReadError e, BoardSection s) {
    report.error = e;
    report.error_section = s;
    return false;
  }
  // Dividing instead of multiplying keeps count × record_size from overflowing: with 10 bytes left
  // and records of 7, a count of 1 fits and 2 does not.
  bool fits(std::size_t count, std::size_t record_size) const {
    return count <= in.remaining() / record_size;
  }

  bool read_header() {
    // Any other first byte, as in a version-1 board, is not this format.
    if (in.get() != 253) return fail(BoardReadError::not_current_format, BoardSection::header);
    int first = in.get();
    int second = in.get();
    // Low byte first: 211, 0 gives 211; 0, 207 gives 52992, which is also flagged as the old play
    // writer.
    report.version = first + 256 * second;
    report.old_play_writer = first == 0 && second == 207;
    report.set_name.clear();
    // The eof check catches a file that ends inside the name; the length cap stops a missing NUL
    // from growing the name without bound.
    for (int c = in.get(); c != 0; c = in.get()) {
      if (in.eof()) return fail(BoardReadError::truncated, BoardSection::header);
      if (report.set_name.size() >= max_set_name) return fail(BoardReadError::bad_size, BoardSection::header);
      report.set_name += static_cast<char>(c);
    }
    report.set_name = wfc::path_from_stored(report.set_name);
    b.map_header_flag = static_cast<std::uint8_t>(in.get());
    b.map_cols = read_pair(in);
    b.map_rows = read_pair(in);
    int closing = in.get();
    if (in.eof()) return fail(BoardReadError::truncated, BoardSection::header);
    if (closing != section_end) return fail(BoardReadError::not_closed, BoardSection::header);
    // Zero or negative sizes are rejected before the division, and the division keeps cols × rows
    // from overflowing while capping it at max_board_locations.
    if (b.map_cols <= 0 || b.map_rows <= 0 || b.map_cols > max_board_locations / b.map_rows)
      return fail(BoardReadError::bad_size, BoardSection::header);
    b.hex_count = b.map_cols * b.map_rows;
    return true;
  }

  bool read_hexes() {
    std::size_t n = static_cast<std::size_t>(b.hex_count);
    // The whole section is checked before read_hex_records reserves, so a huge board size cannot
    // allocate memory the file does not back.
    if (!fits(n, hex_record_size)) return fail(BoardReadError::truncated, BoardSection::hexes);
    step(5);
    read_hex_records(in, n, b.hex_array);
    // Boards of version 204 or older take the first hex's elevation everywhere; hex_array is never
    // empty here, as hex_count is at least 1.
    if (report.version <= 204)
      for (auto& h : b.hex_array) h.elevation = b.hex_array[0].elevation;
    // Provisional: read_overlay always replaces grid_symbol later.
    b.grid_symbol = b.hex_array[0].elevation;
    int closing = in.get();
    if (in.eof()) return fail(BoardReadError::truncated, BoardSection::hexes);
    if (closing != section_end) return fail(BoardReadError::not_closed, BoardSection::hexes);
    step(30);
    return true;
  }

  // A list section after its count, through the shared frame; a cut list fails the read.
  template <class Record, class Accept>
  bool read_list(std::vector<Record>& list, int count, BoardSection s, Accept accept) {
    ListRead r = read_list_section(in, list, count, accept);
    if (r == ListRead::cut) return fail(BoardReadError::truncated, s);
    // A resynced section is noted, but the read goes on.
    if (r == ListRead::resynced) report.resynced.push_back(s);
    return true;
  }
  template <class Record>
  bool read_list(std::vector<Record>& list, int count, BoardSection s) {
    return read_list(list, count, s, [](Record&, bool) { return true; });
  }

  bool read_placenames() {
    int count = read_pair(in);
    // A name for a location off the board is dropped, except the last, which ends the list.
    return read_list(b.placename_array, count, BoardSection::placenames,
                     [&](placename_struct& r, bool last) { return last || r.hex < b.hex_count; });
  }

  // A record at the end location before the last names no location, and the writer would end the list at
  // it, losing the records behind: it is dropped.
  template <class Record>
  static bool not_an_early_end(const Record& r, bool last) {
    return last || r.hex != end_location;
  }

  bool read_hexsides() {
    int count = read_pair(in);
    // Counted from the kept records, so the end record is included and dropped records are not.
    bool ok = read_list(b.hexside_array, count, BoardSection::hexsides, not_an_early_end<hexside_struct>);
    b.hexside_count = static_cast<int>(b.hexside_array.size());
    return ok;
  }

  bool read_hexline_types() {
    // The count is one byte, so at most 255 types, as encode_board writes it.
    int count = in.get();
    return read_list(b.hexline_type_array, count, BoardSection::hexline_types);
  }

  bool read_attributes() {
    int count = read_pair(in);
    return read_list(b.hex_attribute_array, count, BoardSection::attributes);
  }

  bool read_mapsheets() {
    int count = read_pair(in);
    // Kept as stored because Mapsheet long vals holds one pair per stored record, not per kept
    // one.
    report.mapsheet_count_read = count;
    if (!read_list(b.mapsheet_array, count, BoardSection::mapsheets)) return false;
    b.map_uses_mapsheets = sheets_name_locations(b.mapsheet_array);
    return true;
  }

  bool read_hexlines() {
    int count = read_pair(in);
    bool ok = read_list(b.hexline_array, count, BoardSection::hexlines, not_an_early_end<hexline_struct>);
    b.hexline_count = static_cast<int>(b.hexline_array.size());
    return ok;
  }

  // Elevations and the fast-draw byte of DISPLAY FLAGS; a file may not end before these.
  bool read_elevations() {
    // The fixed block is checked whole, so the reads below need no eof checks until the closing
    // byte.
    if (in.eof() || in.remaining() < elevations_size)
      return fail(BoardReadError::truncated, BoardSection::elevations);
    b.map_elevations_flag = static_cast<std::uint8_t>(in.get());
    step(15);
    for (auto& v : b.hexline_priorities) v = static_cast<std::uint8_t>(in.get());
    for (auto& v : b.hexside_priorities) v = static_cast<std::uint8_t>(in.get());
    b.grid_type = static_cast<std::uint8_t>(in.get());
    // 0 is how older boards say hex columns; other unknown grids are read the same way.
    if (b.grid_type == 0 || b.grid_type > 3) b.grid_type = 1;
    b.map_saves_view = static_cast<std::uint8_t>(in.get());
    b.view_top_left_hex = read_pair(in);
    // A view corner off the board falls back to hex 0.
    if (b.view_top_left_hex >= b.hex_count) b.view_top_left_hex = 0;
    int zoom = read_pair(in);
    // A zoom outside 0 to 2 becomes 0.
    b.zoom_level = static_cast<std::uint8_t>(zoom >= 0 && zoom <= 2 ? zoom : 0);
    b.use_elevations = static_cast<std::uint8_t>(in.get());
    step(5);
    int closing = in.get();
    if (in.eof()) return fail(BoardReadError::truncated, BoardSection::elevations);
    // Only a closed section is followed by the fast-draw byte; without 254 fast_draw keeps its
    // default and the read goes on.
    if (closing == section_end) {
      b.fast_draw = static_cast<std::uint8_t>(in.get());
      // A file that stops right after the closing 254 cannot be used.
      if (in.eof()) return fail(BoardReadError::truncated, BoardSection::display_flags);
    } else {
      report.resynced.push_back(BoardSection::elevations);
    }
    return true;
  }

  // Everything from the table colour on may be missing: a board then takes the defaults.
  void read_tail() {
    // Set once the data runs out; each later tail reader then keeps its defaults.
    bool at_end = false;
    // The colour used when the file ends before it.
    b.table_color = 13;
    int colour = in.get();
    if (in.eof()) {
      at_end = true;
    } else {
      b.table_color = colour;
      int closing = in.get();
      if (in.eof()) {
        at_end = true;
      } else if (closing != section_end) {
        // An unclosed DISPLAY FLAGS ends the reading, though overlay, layout and draw order still
        // set their defaults.
        report.display_flags_not_closed = true;
        at_end = true;
      } else {
        read_long_vals(at_end);
      }
    }
    read_overlay(at_end);
    read_layout(at_end);
    read_draw_sequence(at_end);
  }

  void read_long_vals(bool& at_end) {
    // Labels are all or none; on failure the reader sits at the end.
    if (!read_mapsheet_labels(in, report.mapsheet_count_read, b.mapsheet_array)) at_end = true;
  }

  void read_overlay(bool& at_end) {
    // Versions up to 206 have no overlay section: the overlay symbol is the first hex's elevation,
    // and hex elevations are cleared.
    if (report.version <= 206) {
      b.grid_symbol = b.hex_array[0].elevation;
      for (auto& h : b.hex_array) h.elevation = 0;
      return;
    }
    // The default when the overlay bytes are missing.
    b.grid_symbol = end_location;
    if (at_end) return;
    // Skips the byte that closes Mapsheet long vals.
    in.get();  // closes the previous section
    int hi = in.get();
    int lo = in.get();
    if (in.eof()) {
      at_end = true;
      return;
    }
    // Bytes 3, 10 give 610 from the old play writer (base 200) and 760 otherwise (base 250).
    b.grid_symbol = report.old_play_writer ? hi * 200 + lo : hi * 250 + lo;
  }

  void read_layout(bool& at_end) {
    b.pre208_hexes = 1;
    if (report.version <= 206 || at_end) return;
    if (!read_layout_section(in, b.pre208_hexes)) at_end = true;
  }

  void read_draw_sequence(bool& at_end) {
    // The identity order stays when the file is older than 211, ends early, or stores an order
    // that is not a permutation.
    for (int i = 0; i < 8; ++i) b.draw_order[i] = i;
    if (report.version < 211 || at_end) return;
    // Skips the byte that closes the layout section.
    in.get();
    int order[8];
    for (int& v : order) v = in.get();
    if (in.eof()) return;
    if (!is_draw_order(order)) {
      report.draw_order_reset = true;
      return;
    }
    std::copy(std::begin(order), std::end(order), b.draw_order);
  }
};

std::string link_name(std::string name) {
  // Drops any folder and everything from the first dot: "maps/set.v2.sym" becomes "set".
  auto slash = name.find_last_of("/\\:");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  auto dot = name.find('.');
  if (dot != std::string::npos) name.erase(dot);
  return name;
}

void put_name(ByteBuffer& out, const char* text, int n) {
  // strnlen stops at n, so text need not end in NUL; a 25-character name takes 25 bytes with no
  // NUL, which read_capped_name reads back by stopping at 25.
  int len = static_cast<int>(strnlen(text, n));
  for (int i = 0; i < len; ++i) out.put(static_cast<unsigned char>(text[i]));
  if (len < n) out.put(0);
}

// Records up to and including the first end record; a list without one gets an end record appended.
template <class Record, class IsEnd>
std::vector<Record> records_to_write(const std::vector<Record>& list, IsEnd is_end,
                                     std::size_t max_before_end) {
  // Records after the first end record are dropped; reaching max_before_end first also ends the
  // list with an appended end record.
  std::vector<Record> out;
  for (const auto& r : list) {
    if (is_end(r)) {
      out.push_back(r);
      return out;
    }
    if (out.size() == max_before_end) break;
    out.push_back(r);
  }
  Record end{};
  // Only record types with a pen_style member set it here.
  if constexpr (requires { end.pen_style; }) end.pen_style = 0;
  out.push_back(end);
  return out;
}

constexpr std::size_t no_limit = static_cast<std::size_t>(-1);

// For the lists whose records are named by their place (line types) or read by count to the end (map
// sheets): records up to and including the list's last end record. A record before it that looks like an
// end (a type without a pen, a sheet of style 0, as a damaged file may hold) is written as it is, so that
// the records behind it are kept and the list reads back as it was. Beyond the limit, or without an end
// record, as records_to_write.
template <class Record, class IsEnd>
std::vector<Record> records_through_last_end(const std::vector<Record>& list, IsEnd is_end,
                                             std::size_t max_before_end) {
  // Walks back to the last end record; n then counts the records through it.
  std::size_t n = list.size();
  while (n > 0 && !is_end(list[n - 1])) --n;
  // No end record, or too many before it, falls back to records_to_write.
  if (n == 0 || n - 1 > max_before_end) return records_to_write(list, is_end, max_before_end);
  return std::vector<Record>(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(n));
}

}  // namespace

bool read_board(wfc::ByteReader& in, Board& b, BoardReadReport& report,
                const std::function<void(int)>& advance) {
  // Both are reset so that no field of an earlier board or report survives, and reading starts at
  // byte 0 wherever `in` was left.
  report = BoardReadReport{};
  b = Board{};
  in.seek(0);
  BoardReader r{in, b, report, advance};
  if (!r.read_header() || !r.read_hexes()) return false;
  if (!r.read_placenames()) return false;
  // The read steps add up to 100: 5 and 30 in HEXES, 10, 10, 15, 10 here, then 15 and 5 in
  // Elevations.
  r.step(10);
  if (!r.read_hexsides() || !r.read_hexline_types()) return false;
  r.step(10);
  if (!r.read_attributes()) return false;
  r.step(15);
  if (!r.read_mapsheets()) return false;
  r.step(10);
  if (!r.read_hexlines() || !r.read_elevations()) return false;
  r.read_tail();
  return true;
}

std::string board_set_name_for_link(const std::vector<std::uint8_t>& bytes) {
  std::string name;
  std::size_t i = 0;
  // The name starts after the marker and the two version bytes, and runs to a NUL, the end or the
  // cap.
  if (!bytes.empty() && bytes[0] == 253) {
    for (i = 3; i < bytes.size() && bytes[i] != 0 && name.size() < max_set_name; ++i)
      name += static_cast<char>(bytes[i]);
    return link_name(wfc::path_from_stored(name));
  }
  while (i < bytes.size() && bytes[i] != 254) ++i;
  for (++i; i < bytes.size() && bytes[i] != ':' && bytes[i] != '.' && name.size() < max_set_name; ++i)
    name += static_cast<char>(bytes[i]);
  return link_name(wfc::path_from_stored(name));
}

bool name_set_in_board_bytes(std::vector<std::uint8_t>& bytes, std::string_view set_name) {
  // Needs the marker, the version bytes and a NUL-ended name.
  if (bytes.size() < 4 || bytes[0] != 253) return false;
  const auto name_end = std::find(bytes.begin() + 3, bytes.end(), std::uint8_t{0});
  if (name_end == bytes.end()) return false;
  const std::string stored = wfc::stored_path(std::string(set_name));
  const std::size_t end = static_cast<std::size_t>(name_end - bytes.begin());
  // Rebuilt as the first three bytes, the new stored name, then everything from the old NUL on, so
  // the NUL and the rest are unchanged.
  std::vector<std::uint8_t> named(bytes.begin(), bytes.begin() + 3);
  named.insert(named.end(), stored.begin(), stored.end());
  named.insert(named.end(), bytes.begin() + static_cast<std::ptrdiff_t>(end), bytes.end());
  bytes = std::move(named);
  return true;
}

std::vector<std::uint8_t> encode_board(const Board& b, std::string_view set_name,
                                       const std::function<void(int)>& advance) {
  auto step = [&](int n) {
    if (advance) advance(n);
  };
  ByteBuffer out;
  // Room for HEXES plus slack for the smaller sections.
  out.bytes.reserve(b.hex_array.size() * hex_record_size + 4096);

  // header
  out.put(253);
  // Version 211 makes read_board expect the overlay, layout and draw-order sections.
  out.put(211);
  out.put(0);
  for (char c : wfc::stored_path(std::string(set_name))) out.put(static_cast<unsigned char>(c));
  out.put(0);
  out.put(b.map_header_flag);
  put_pair(out, b.map_cols);
  put_pair(out, b.map_rows);
  out.put(section_end);

  // HEXES
  for (const auto& h : b.hex_array) {
    put_pair(out, h.primary_symbol);
    put_pair(out, h.secondary_symbol);
    put_pair(out, h.elevation);
    out.put(h.feature_flags);
  }
  out.put(section_end);
  // The write steps also add up to 100: 20, 5, 10, 10, 20, 5, 20, 5, 5.
  step(20);

  // PLACENAMES
  auto names = records_to_write(
      b.placename_array, [](const placename_struct& r) { return r.hex == end_location; }, no_limit);
  // The count includes the end record.
  put_pair(out, static_cast<int>(names.size()));
  for (const auto& r : names) {
    put_pair(out, r.hex);
    put_pair(out, r.symbol);
    put_name(out, r.text, 25);
    out.put(r.text_colour);
    for (auto v : r.text_size) out.put(v);
    for (auto v : r.text_position) out.put(v);
    out.put(r.font);
  }
  out.put(section_end);
  step(5);

  // HEXSIDES
  auto sides = records_to_write(
      b.hexside_array, [](const hexside_struct& r) { return r.hex == end_location; }, no_limit);
  put_pair(out, static_cast<int>(sides.size()));
  for (const auto& r : sides) {
    put_pair(out, r.hex);
    out.put(r.line_type);
    out.put(r.sides);
  }
  out.put(section_end);
  step(10);

  // HEXLINE TYPES: the count is one byte
  auto types = records_through_last_end(
      b.hexline_type_array, [](const hexline_type_struct& r) { return r.pen_style == 0; }, max_hexline_types);
  // Written as one byte, so max_hexline_types keeps the count in range.
  out.put(static_cast<int>(types.size()));
  for (const auto& r : types) {
    out.put(r.colour);
    for (auto v : r.width) out.put(v);
    put_name(out, r.name, 25);
    out.put(r.pen_style);
  }
  out.put(section_end);
  step(10);

  // ADDITIONAL HEX ATTRIBUTES
  auto attrs = records_to_write(
      b.hex_attribute_array, [](const hex_attr_struct& r) { return r.hex == end_location; }, no_limit);
  put_pair(out, static_cast<int>(attrs.size()));
  for (const auto& r : attrs) {
    put_pair(out, r.hex);
    put_pair(out, r.symbol);
  }
  out.put(section_end);
  step(20);

  // MAPSHEETS
  auto sheets = records_through_last_end(
      b.mapsheet_array, [](const mapsheet_struct& r) { return r.style == 0; }, no_limit);
  put_pair(out, static_cast<int>(sheets.size()));
  for (const auto& r : sheets) {
    put_pair(out, r.first_col);
    put_pair(out, r.first_row);
    put_pair(out, r.last_col);
    put_pair(out, r.last_row);
    // Every byte of the fixed-length name is written, as read_record reads it back.
    for (char c : r.sheet_name) out.put(static_cast<unsigned char>(c));
    out.put(r.style);
    // Label bytes in short form; the full labels follow in Mapsheet long vals.
    out.put(r.label_bytes[0]);
    out.put(r.label_bytes[1]);
    out.put(r.col_chars);
    out.put(r.row_chars);
  }
  out.put(section_end);
  step(5);

  // HEXLINES
  auto lines = records_to_write(
      b.hexline_array, [](const hexline_struct& r) { return r.hex == end_location; }, no_limit);
  put_pair(out, static_cast<int>(lines.size()));
  for (const auto& r : lines) {
    put_pair(out, r.hex);
    out.put(r.line_type);
    out.put(r.directions);
    out.put(r.directions_2);
  }
  out.put(section_end);
  step(20);

  // Elevations
  out.put(b.map_elevations_flag);
  for (auto v : b.hexline_priorities) out.put(v);
  for (auto v : b.hexside_priorities) out.put(v);
  out.put(b.grid_type);
  out.put(b.map_saves_view);
  put_pair(out, b.view_top_left_hex);
  // One byte in the board, written as a pair as read_elevations reads it.
  put_pair(out, b.zoom_level);
  out.put(b.use_elevations);
  out.put(section_end);
  step(5);

  // DISPLAY FLAGS
  out.put(b.fast_draw);
  // Masked to a byte, as the section holds only one.
  out.put(b.table_color & 0xFF);
  out.put(section_end);

  // Mapsheet long vals: one pair of labels per map-sheet record written above
  for (const auto& r : sheets) {
    put_long_bytes(out, r.first_col_label);
    put_long_bytes(out, r.first_row_label);
  }
  out.put(section_end);

  // OVERLAY SYMBOL
  put_pair(out, b.grid_symbol);
  out.put(section_end);
  step(5);

  // Pre-v2.08 Hex Layout
  out.put(b.pre208_hexes);
  out.put(section_end);

  // DRAW SEQUENCE, then the pair of 0 and the closing byte the board editor ends its files with
  for (int v : b.draw_order) out.put(v);
  put_pair(out, 0);
  out.put(section_end);
  return std::move(out.bytes);
}

}  // namespace kvrgame
