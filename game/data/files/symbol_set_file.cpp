/*
 * Turns the bytes of a ".SET" file into a SymbolSet and back, and the text of a ".SDX" file into a
 * piece order and back. read_set takes the version byte, which sets the width of every record
 * value, then three header bytes, the three strip-size blocks and the three record tables, always
 * in the order terrain, units, masks. The encoders write that same layout in that same order, so a
 * set read and written again keeps its shape.
 */
#include "game/data/files/symbol_set_file.h"

#include <cstdlib>
#include <cstring>

#include "game/data/model/numbers.h"

namespace kvrgame {

namespace {

// Name NUL, a one-byte value and twelve four-byte rectangle values.
constexpr std::size_t min_record_size = 1 + 1 + 12 * 4;

// A rectangle edge no strip can have is damage; within these bounds every width and height the program
// works out from the edges stays far from the limits of an int.
bool in_any_strip(std::int32_t edge) {
  // The bound is 2^18 either way, so the difference of two edges is at most 2^19, well inside a
  // 32-bit int.
  return edge >= -max_strip_side && edge <= max_strip_side;
}

struct SetReader {
  wfc::ByteReader& in;
  SymbolSet& set;
  SetReadError& error;
  bool pair_values = true;

  bool fail(SetReadError e) {
    error = e;
    return false;
  }

  // The count and the six sizes are all taken before the end is checked once, so a file cut inside
  // the block fails as truncated before any range check looks at the values.
  bool read_sizes(strip_sizes& s) {
    s.count = read_pair(in);
    for (int z = 0; z < 3; ++z) {
      s.width[z] = read_long_bytes(in);
      s.height[z] = read_long_bytes(in);
    }
    if (in.eof()) return fail(SetReadError::truncated);
    if (s.count < 0 || s.count > max_symbols_per_kind) return fail(SetReadError::bad_count);
    for (int z = 0; z < 3; ++z)
      if (s.width[z] < 0 || s.width[z] > max_strip_side || s.height[z] < 0 || s.height[z] > max_strip_side)
        return fail(SetReadError::bad_count);
    return true;
  }

  bool read_records(std::vector<symbol_struct>& table, int count, bool pieces) {
    std::size_t n = static_cast<std::size_t>(count);
    // Every record takes at least min_record_size (50) bytes, so a count the rest of the file
    // cannot hold fails before the table is allocated: with 1000 bytes left, 20 records pass and
    // 21 fail as truncated.
    if (n > in.remaining() / min_record_size) return fail(SetReadError::truncated);
    table.assign(n, symbol_struct{});
    for (auto& s : table) {
      // A name is at most 25 bytes and ends at the first byte that get gives as zero or less; a
      // full-length name has no terminator in the file, which matches how put_records writes it.
      for (int i = 0; i < 25; ++i) {
        int c = in.get();
        if (c <= 0) break;
        s.name[i] = static_cast<char>(c);
      }
      s.value = pair_values ? read_pair(in) : in.get();
      for (int z = 0; z < 3; ++z) {
        s.left[z] = read_long_bytes(in);
        s.top[z] = read_long_bytes(in);
        s.right[z] = read_long_bytes(in);
        s.bottom[z] = read_long_bytes(in);
      }
      if (in.eof()) return fail(SetReadError::truncated);
      for (int z = 0; z < 3; ++z)
        if (!in_any_strip(s.left[z]) || !in_any_strip(s.top[z]) || !in_any_strip(s.right[z]) ||
            !in_any_strip(s.bottom[z]))
          return fail(SetReadError::bad_count);
      // Only the piece table feeds the largest symbol size per zoom, starting from what
      // SymbolSet{} holds. Example: left 10 and right 42 give width 32, which replaces any smaller
      // maximum.
      if (pieces) {
        for (int z = 0; z < 3; ++z) {
          std::int64_t width = std::int64_t{s.right[z]} - s.left[z];
          std::int64_t height = std::int64_t{s.bottom[z]} - s.top[z];
          if (width > set.max_unit_sym_width[z]) set.max_unit_sym_width[z] = static_cast<std::int32_t>(width);
          if (height > set.max_unit_sym_height[z])
            set.max_unit_sym_height[z] = static_cast<std::int32_t>(height);
        }
      }
    }
    return true;
  }
};

// The count written is the table's own size, not the held count. An empty unit table held with
// width 64 writes width 0 by default, and 64 when sizes_of_empty_kinds is set.
void put_sizes(ByteBuffer& out, const strip_sizes& s, int count, bool sizes_of_empty_kinds = false) {
  put_pair(out, count);
  bool keep = count || sizes_of_empty_kinds;
  for (int z = 0; z < 3; ++z) {
    put_long_bytes(out, keep ? s.width[z] : 0);
    put_long_bytes(out, keep ? s.height[z] : 0);
  }
}

void put_records(ByteBuffer& out, const std::vector<symbol_struct>& table, bool pair_values) {
  for (const auto& s : table) {
    int len = static_cast<int>(strnlen(s.name, 25));
    for (int i = 0; i < len; ++i) out.put(static_cast<unsigned char>(s.name[i]));
    if (len < 25) out.put(0);
    if (pair_values)
      put_pair(out, s.value);
    else
      out.put(s.value);
    for (int z = 0; z < 3; ++z) {
      put_long_bytes(out, s.left[z]);
      put_long_bytes(out, s.top[z]);
      put_long_bytes(out, s.right[z]);
      put_long_bytes(out, s.bottom[z]);
    }
  }
}

// An empty table fits, so a set with no records at all is written as version 253 unless it was
// read as 252.
bool fits_one_byte(const std::vector<symbol_struct>& table) {
  for (const auto& s : table)
    if (s.value < 0 || s.value > 255) return false;
  return true;
}

}  // namespace

bool read_set(wfc::ByteReader& in, SymbolSet& set, SetReadError& error) {
  return read_set(in, set, error, SetVersions::play_program);
}

bool read_set(wfc::ByteReader& in, SymbolSet& set, SetReadError& error, SetVersions versions) {
  error = SetReadError::none;
  // The set is reset first, so after a failure it holds only what was read before the error, never
  // what the caller passed in.
  set = SymbolSet{};
  in.seek(0);
  SetReader r{in, set, error};
  int version = in.get();
  if (versions == SetVersions::play_program && version != 252 && version != 253)
    return r.fail(SetReadError::version1);
  if (versions != SetVersions::play_program && version < 250)
    return r.fail(in.eof() ? SetReadError::truncated : SetReadError::version1);
  // The editors take the versions before 252 as well, and read their values as each always did.
  r.pair_values = versions == SetVersions::symbol_editor ? version != 253 : version == 252;
  set.sym_set_version = version;
  set.sym_set_grid_byte = static_cast<std::uint8_t>(in.get());
  set.sym_set_flag1 = static_cast<std::uint8_t>(in.get());
  set.sym_set_flag2 = static_cast<std::uint8_t>(in.get());
  auto& sizes = set.sym_set_sizes;
  // All three size blocks come before any record; the record tables follow in the same order, and
  // && stops at the first failure. Only the unit table counts as pieces.
  if (!r.read_sizes(sizes.terrain) || !r.read_sizes(sizes.units) || !r.read_sizes(sizes.masks)) return false;
  return r.read_records(set.hex_sym_dat, sizes.terrain.count, false) &&
         r.read_records(set.unit_sym_dat, sizes.units.count, true) &&
         r.read_records(set.mask_sym_dat, sizes.masks.count, false);
}

std::vector<std::uint8_t> encode_set(const SymbolSet& set, int grid_byte, EmptyKindSizes empty_kinds) {
  // A set read as version 252 stays 252, so that it is written back as it was read.
  bool one_byte = set.sym_set_version != 252 && fits_one_byte(set.hex_sym_dat) &&
                  fits_one_byte(set.unit_sym_dat) && fits_one_byte(set.mask_sym_dat);
  ByteBuffer out;
  // The version byte and the value width below follow the same flag, so a play-program read gets
  // the values back at the width they were written in.
  out.put(one_byte ? 253 : 252);
  out.put(grid_byte);
  out.put(set.sym_set_flag1);
  out.put(set.sym_set_flag2);
  const bool keep = empty_kinds == EmptyKindSizes::as_held;
  put_sizes(out, set.sym_set_sizes.terrain, static_cast<int>(set.hex_sym_dat.size()), keep);
  put_sizes(out, set.sym_set_sizes.units, static_cast<int>(set.unit_sym_dat.size()), keep);
  put_sizes(out, set.sym_set_sizes.masks, static_cast<int>(set.mask_sym_dat.size()), keep);
  put_records(out, set.hex_sym_dat, !one_byte);
  put_records(out, set.unit_sym_dat, !one_byte);
  put_records(out, set.mask_sym_dat, !one_byte);
  return std::move(out.bytes);
}

std::vector<std::uint8_t> encode_set_252(const SymbolSet& set, int grid_byte) {
  ByteBuffer out;
  out.put(252);
  out.put(grid_byte);
  out.put(set.sym_set_flag1);
  out.put(set.sym_set_flag2);
  put_sizes(out, set.sym_set_sizes.terrain, static_cast<int>(set.hex_sym_dat.size()), true);
  put_sizes(out, set.sym_set_sizes.units, static_cast<int>(set.unit_sym_dat.size()), true);
  put_sizes(out, set.sym_set_sizes.masks, static_cast<int>(set.mask_sym_dat.size()), true);
  put_records(out, set.hex_sym_dat, true);
  put_records(out, set.unit_sym_dat, true);
  put_records(out, set.mask_sym_dat, true);
  return std::move(out.bytes);
}

// Splits on LF and drops one CR before it, so CR LF and LF files read alike. A final line end adds
// no empty line, and empty text gives none: "3\r\n1\r\n" gives {"3", "1"}.
std::vector<std::string> sdx_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > 19) line.resize(19);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

bool parse_sdx_piece_order(const std::string& text, int terrain_count, int unit_count,
                           std::vector<int>& order) {
  std::vector<std::string> lines = sdx_lines(text);
  order.assign(static_cast<std::size_t>(unit_count), 0);
  for (int p = 0; p < unit_count; ++p) {
    std::size_t line = static_cast<std::size_t>(terrain_count) + static_cast<std::size_t>(p);
    long k = line < lines.size() ? std::strtol(lines[line].c_str(), nullptr, 10) : 0;
    if (k - 1 < 0 || k - 1 >= unit_count) return false;
    order[static_cast<std::size_t>(p)] = static_cast<int>(k - 1);
  }
  return true;
}

std::string encode_sdx(const std::vector<int>& terrain_order, const std::vector<int>& unit_order) {
  std::string text;
  for (int v : terrain_order) text += std::to_string(v) + "\r\n";
  for (int v : unit_order) text += std::to_string(v) + "\r\n";
  return text;
}

}  // namespace kvrgame
