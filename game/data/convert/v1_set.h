#pragma once
// Converting a version-1 symbol set (".SET" with its ".TER" terrain and ".SYM" piece files, pixels in the 16
// version-1 colours) into a current set: nine strip bitmaps, the three symbol tables and a current ".SET".

#include <cstdint>
#include <string>
#include <vector>

#include "game/data/model/symbol_tables.h"

namespace kvrgame {

// One version-1 symbol as the conversion reads it: its name and, per zoom level, its size and where its
// pixels start in the file.
struct V1Symbol {
  std::string name;
  int width[3] = {};
  int height[3] = {};
  std::size_t pixels[3] = {};
};

// The conversion under way.
struct V1SetWork {
  std::string set_path, ter_path, sym_path;  // the version-1 files
  std::string new_set_path;                  // the new ".SET" (named from v1_entered_name)
  std::vector<std::uint8_t> set_bytes, ter_bytes, sym_bytes;
  int cell_size[3] = {};  // the terrain cell side per zoom level
  std::vector<V1Symbol> terrain, units;
  SymbolSet set;  // the converted tables and sizes
  // Colour numbers, row after row, per zoom level.
  std::vector<std::uint8_t> terrain_pixels[3], mask_pixels[3], unit_pixels[3];
};
extern V1SetWork v1_set_work;

// The widest strip a bitmap's two-byte width field can describe.
constexpr int max_v1_strip_width = 65535;

// Converts the set at sym_set_path (or one the user picks when file_resolved is 0). True when the new set
// and its strips are written and sym_set_path names the new ".SET"; on false sym_set_path is as it was and
// every file is as it was.
bool convert_v1_set();

// The symbols of the ".TER" and ".SYM" bytes, walked record by record; false (after a message) when a
// symbol runs past the end of its file. Each fills v1_set_work's symbols and strip sizes.
bool measure_v1_terrain();
bool measure_v1_units();
// The symbols' pixels into the strips, their records into the tables, and the strips written.
bool convert_v1_terrain();
bool convert_v1_units();
// The strip bitmap of a kind ('T', 'U' or 'M') at zoom index 0 to 2, written beside the version-1 files
// under the new set's name; false after a message when it cannot be written.
bool write_v1_strip_bitmap(char kind, int zoom);
// The bytes of an 8-bit strip bitmap of `width` x `height` colour numbers (width a multiple of 4), bottom
// row first, with the program's palette.
std::vector<std::uint8_t> encode_v1_strip_bitmap(const std::vector<std::uint8_t>& pixels, int width,
                                                 int height);

// Parsers shared by the measuring and the converting steps: symbols walked record by record.
bool parse_v1_terrain(const std::vector<std::uint8_t>& ter, const int (&cell)[3], std::vector<V1Symbol>& out);
bool parse_v1_units(const std::vector<std::uint8_t>& sym, std::vector<V1Symbol>& out, int& missing_marks);

void reset_v1_set_work();

}  // namespace kvrgame
