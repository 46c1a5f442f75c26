#include "game/data/files/board_records.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "game/data/model/numbers.h"

namespace kvrgame {

void read_capped_name(wfc::ByteReader& in, char* dst, int n) {
  std::memset(dst, 0, static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    int c = in.get();
    if (c <= 0) break;
    dst[i] = static_cast<char>(c);
  }
}

namespace {

hex_struct one_hex_record(const std::uint8_t* p, std::uint8_t flag_mask) {
  hex_struct h;
  h.primary_symbol = p[0] * 250 + p[1];
  h.secondary_symbol = p[2] * 250 + p[3];
  h.elevation = p[4] * 250 + p[5];
  h.feature_flags = static_cast<std::uint8_t>(p[6] & flag_mask);
  return h;
}

#if defined(__SSE2__)
// The table's record as the bytes hold it, padding included: four 32-bit values.
static_assert(sizeof(hex_struct) == 16 && offsetof(hex_struct, primary_symbol) == 0 &&
              offsetof(hex_struct, secondary_symbol) == 4 && offsetof(hex_struct, elevation) == 8 &&
              offsetof(hex_struct, feature_flags) == 12);

// Each pair of bytes widened to 16 bits and joined as first * 250 + second gives the three numbers, and the
// seventh byte alone the flags (keeping the mask's bits), as the four 32-bit values of the table's record:
// one load, three steps and one 16-byte store a record. The records are made a block at a time in plain
// bytes and copied into the table whole (records made in the table itself would be set to their defaults
// first, three stores each).
// The last record is read the plain way, as its eighth byte is not the section's.
void decode_hex_records(const std::uint8_t* p, std::size_t n, std::vector<hex_struct>& out,
                        std::uint8_t flag_mask) {
  constexpr std::size_t block = 256;
  alignas(hex_struct) unsigned char made[block * sizeof(hex_struct)];
  const __m128i weights = _mm_setr_epi16(250, 1, 250, 1, 250, 1, 1, 0);
  const __m128i mask = _mm_setr_epi32(-1, -1, -1, flag_mask);
  for (std::size_t done = 0; done + 1 < n;) {
    const std::size_t k = std::min(block, n - 1 - done);
    for (std::size_t i = 0; i < k; ++i, p += hex_record_size) {
      const __m128i bytes =
          _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), _mm_setzero_si128());
      _mm_storeu_si128(reinterpret_cast<__m128i*>(made + i * sizeof(hex_struct)),
                       _mm_and_si128(_mm_madd_epi16(bytes, weights), mask));
    }
    const hex_struct* records = std::launder(reinterpret_cast<const hex_struct*>(made));
    out.insert(out.end(), records, records + k);
    done += k;
  }
  if (n > 0) out.push_back(one_hex_record(p, flag_mask));
}
#else
void decode_hex_records(const std::uint8_t* p, std::size_t n, std::vector<hex_struct>& out,
                        std::uint8_t flag_mask) {
  for (std::size_t i = 0; i < n; ++i, p += hex_record_size) out.push_back(one_hex_record(p, flag_mask));
}
#endif

}  // namespace

void read_hex_records(wfc::ByteReader& in, std::size_t n, std::vector<hex_struct>& out,
                      std::uint8_t flag_mask) {
  // The largest section by far: each record is written once, straight from the bytes.
  out.clear();
  out.reserve(n);
  decode_hex_records(in.bytes().data() + in.pos(), n, out, flag_mask);
  in.seek(in.pos() + n * hex_record_size);
}

void read_record(wfc::ByteReader& in, placename_struct& r) {
  r.hex = read_pair(in);
  r.symbol = read_pair(in);
  read_capped_name(in, r.text, 25);
  r.text_colour = static_cast<std::uint8_t>(in.get());
  for (auto& v : r.text_size) v = static_cast<std::uint8_t>(in.get());
  for (auto& v : r.text_position) v = static_cast<std::uint8_t>(in.get());
  r.font = static_cast<std::uint8_t>(in.get());
}

void read_record(wfc::ByteReader& in, hexside_struct& r) {
  r.hex = read_pair(in);
  r.line_type = static_cast<std::uint8_t>(in.get());
  r.sides = static_cast<std::uint8_t>(in.get());
}

void read_record(wfc::ByteReader& in, hexline_type_struct& r) {
  r.colour = static_cast<std::uint8_t>(in.get());
  for (auto& v : r.width) v = static_cast<std::uint8_t>(in.get());
  read_capped_name(in, r.name, 25);
  r.pen_style = static_cast<std::uint8_t>(in.get());
}

void read_record(wfc::ByteReader& in, hex_attr_struct& r) {
  r.hex = read_pair(in);
  r.symbol = read_pair(in);
}

void read_record(wfc::ByteReader& in, mapsheet_struct& r) {
  r.first_col = read_pair(in);
  r.first_row = read_pair(in);
  r.last_col = read_pair(in);
  r.last_row = read_pair(in);
  for (char& c : r.sheet_name) c = static_cast<char>(in.get());
  r.style = static_cast<std::uint8_t>(in.get());
  r.label_bytes[0] = static_cast<std::uint8_t>(in.get());
  r.label_bytes[1] = static_cast<std::uint8_t>(in.get());
  // Mapsheet long vals replace these when the file holds them.
  r.first_col_label = r.label_bytes[0];
  r.first_row_label = r.label_bytes[1];
  r.col_chars = static_cast<std::uint8_t>(in.get());
  r.row_chars = static_cast<std::uint8_t>(in.get());
}

void read_record(wfc::ByteReader& in, hexline_struct& r) {
  r.hex = read_pair(in);
  r.line_type = static_cast<std::uint8_t>(in.get());
  r.directions = static_cast<std::uint8_t>(in.get());
  r.directions_2 = static_cast<std::uint8_t>(in.get());
}

void make_end_record(placename_struct& r) { r.hex = end_location; }
void make_end_record(hexside_struct& r) { r.hex = end_location; }
void make_end_record(hexline_type_struct& r) { r.pen_style = 0; }
void make_end_record(hex_attr_struct& r) { r.hex = end_location; }
void make_end_record(mapsheet_struct& r) { r.style = 0; }
void make_end_record(hexline_struct& r) { r.hex = end_location; }

bool read_mapsheet_labels(wfc::ByteReader& in, int count, std::vector<mapsheet_struct>& sheets) {
  std::size_t n = static_cast<std::size_t>(count);
  if (n > in.remaining() / 8) {
    in.seek(in.size());
    return false;
  }
  for (std::size_t i = 0; i < n; ++i) {
    std::int32_t col = read_long_bytes(in);
    std::int32_t row = read_long_bytes(in);
    if (i < sheets.size()) {
      sheets[i].first_col_label = col;
      sheets[i].first_row_label = row;
    }
  }
  return true;
}

bool read_layout_section(wfc::ByteReader& in, std::uint8_t& pre208_hexes) {
  in.get();
  int v = in.get();
  if (in.eof()) return false;
  pre208_hexes = static_cast<std::uint8_t>(v);
  return true;
}

bool is_draw_order(const int (&order)[8]) {
  bool seen[8] = {};
  for (int v : order) {
    if (v < 0 || v > 7 || seen[v]) return false;
    seen[v] = true;
  }
  return true;
}

}  // namespace kvrgame
