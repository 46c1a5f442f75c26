#pragma once
// The record layouts of the board file (".MAP"), for every reader of boards: each section's fields in file
// order, the list sections' frame (count, records, closing 254) and the map-sheet labels. What a reader
// accepts and what it says about a damaged file stays with the reader.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/data/model/board.h"
#include "platform/base/file_stream.h"

namespace kvrgame {

// Smallest size of one record in the file, for checking a count against the bytes left before anything is
// allocated.
inline constexpr std::size_t hex_record_size = 7;
inline constexpr std::size_t placename_min_size = 2 + 2 + 1 + 1 + 3 + 3 + 1;
inline constexpr std::size_t hexside_record_size = 4;
inline constexpr std::size_t hexline_type_min_size = 1 + 3 + 1 + 1;
inline constexpr std::size_t attribute_record_size = 4;
inline constexpr std::size_t mapsheet_record_size = 8 + 10 + 1 + 2 + 2;
inline constexpr std::size_t hexline_record_size = 5;
inline constexpr std::size_t elevations_size = 1 + 10 + 10 + 1 + 1 + 2 + 2 + 1;

// A capped name: up to and including its NUL, at most `n` bytes; the rest of `dst` is cleared.
void read_capped_name(wfc::ByteReader& in, char* dst, int n);

// `n` HEXES records into `out` (replacing its contents), straight from the bytes: the caller has checked
// that they are there. Each record's flags byte keeps the bits of `flag_mask`. Only the reservation of `n`
// records may throw.
void read_hex_records(wfc::ByteReader& in, std::size_t n, std::vector<hex_struct>& out,
                      std::uint8_t flag_mask = 0xFF);

// One record of a list section, field by field.
void read_record(wfc::ByteReader& in, placename_struct& r);
void read_record(wfc::ByteReader& in, hexside_struct& r);
void read_record(wfc::ByteReader& in, hexline_type_struct& r);
void read_record(wfc::ByteReader& in, hex_attr_struct& r);
void read_record(wfc::ByteReader& in, mapsheet_struct& r);
void read_record(wfc::ByteReader& in, hexline_struct& r);

// What marks a record as the one that ends its list.
void make_end_record(placename_struct& r);
void make_end_record(hexside_struct& r);
void make_end_record(hexline_type_struct& r);
void make_end_record(hex_attr_struct& r);
void make_end_record(mapsheet_struct& r);
void make_end_record(hexline_struct& r);

template <class Record> inline constexpr std::size_t min_record_size = 0;
template <> inline constexpr std::size_t min_record_size<placename_struct> = placename_min_size;
template <> inline constexpr std::size_t min_record_size<hexside_struct> = hexside_record_size;
template <> inline constexpr std::size_t min_record_size<hexline_type_struct> = hexline_type_min_size;
template <> inline constexpr std::size_t min_record_size<hex_attr_struct> = attribute_record_size;
template <> inline constexpr std::size_t min_record_size<mapsheet_struct> = mapsheet_record_size;
template <> inline constexpr std::size_t min_record_size<hexline_struct> = hexline_record_size;

enum class ListRead {
  read,      // every record and the closing 254
  resynced,  // every record, but not closed by 254: the bytes up to the next 254 were skipped
  cut,       // the count is beyond the bytes left, or the file ends inside a record; `list` is unspecified
};

// A list section after its count: `count` records, each shown to `accept` as read (with whether it is the
// last) which may adjust it and keeps it when it says true; the last record kept becomes the end record,
// and a list left with none gets one.
template <class Record, class Accept>
ListRead read_list_section(wfc::ByteReader& in, std::vector<Record>& list, int count, Accept accept) {
  if (in.eof() || static_cast<std::size_t>(count) > in.remaining() / min_record_size<Record>)
    return ListRead::cut;
  list.clear();
  list.reserve(static_cast<std::size_t>(count) + 1);
  for (int i = 0; i < count; ++i) {
    Record r{};
    read_record(in, r);
    if (in.eof()) return ListRead::cut;
    if (accept(r, i == count - 1)) list.push_back(r);
  }
  if (list.empty()) list.push_back(Record{});
  make_end_record(list.back());
  if (in.get() == 254) return ListRead::read;
  for (int c = 0; c != 254 && !in.eof();) c = in.get();
  return ListRead::resynced;
}

template <class Record>
ListRead read_list_section(wfc::ByteReader& in, std::vector<Record>& list, int count) {
  return read_list_section(in, list, count, [](Record&, bool) { return true; });
}

// Mapsheet long vals: `count` pairs of labels, as many as the MAPSHEETS section stored, given to the sheets
// read. All the labels or none: half a section would give sheets labels that were never stored, so when
// they are not all there nothing is read, the reader is left at the end and the result is false.
bool read_mapsheet_labels(wfc::ByteReader& in, int count, std::vector<mapsheet_struct>& sheets);

// Pre-v2.08 Hex Layout: the byte that closes the section before it, then the layout byte into
// `pre208_hexes`. False, with `pre208_hexes` as it was, when the file ends first.
bool read_layout_section(wfc::ByteReader& in, std::uint8_t& pre208_hexes);

// True when the stored drawing order names each of the eight layers once.
bool is_draw_order(const int (&order)[8]);

}  // namespace kvrgame
