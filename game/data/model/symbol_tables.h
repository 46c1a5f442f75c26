#pragma once
// The symbol set: terrain, piece and mask symbols, each a name, a value and a rectangle per zoom level in
// its kind's strip bitmap. One set is loaded at a time; the globals below name the parts of `current_set`,
// so a set can be read into a SymbolSet of its own and replace the loaded one only when all of it loaded.
// The records and the SymbolSet are shared with the programs that read the same ".SET" files; the loader,
// reader and writer are in game/data/files/symbol_set.h.

#include <cstdint>
#include <vector>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/canvas.h"

namespace kvrgame {

struct symbol_struct {
  char name[25] = {};  // NUL-terminated unless all 25 characters are used
  std::int32_t top[3] = {};
  std::int32_t bottom[3] = {};
  std::int32_t right[3] = {};
  std::int32_t left[3] = {};
  // For terrain and piece symbols: the mask drawn with the symbol.
  std::int32_t value = 0;
  bool operator==(const symbol_struct&) const = default;
};

// One kind's strip size per zoom level and its symbol count.
struct strip_sizes {
  std::int32_t width[3] = {};
  std::int32_t height[3] = {};
  std::int32_t count = 0;
  bool operator==(const strip_sizes&) const = default;
};

struct sym_set_sizes_struct {
  strip_sizes terrain;
  strip_sizes units;
  strip_sizes masks;
  // Cell size per zoom level: terrain symbol 0's width + 1.
  std::int32_t hex_width_by_zoom[3] = {};
  bool operator==(const sym_set_sizes_struct&) const = default;
};

struct SymbolSet {
  std::vector<symbol_struct> hex_sym_dat;
  std::vector<symbol_struct> unit_sym_dat;
  std::vector<symbol_struct> mask_sym_dat;
  sym_set_sizes_struct sym_set_sizes;
  // The header's second byte (the grid type its writer stored) and the two flag bytes, as read.
  std::uint8_t sym_set_grid_byte = 0;
  std::uint8_t sym_set_flag1 = 0;  // not 0: a set of hexagon cells
  std::uint8_t sym_set_flag2 = 0;  // not 0: no grid layer, masks numbered from 0, second hexside layout
  // The version byte read: 252 (two-byte values) or 253 (one-byte values).
  int sym_set_version = 253;
  int max_unit_sym_width[3] = {};
  int max_unit_sym_height[3] = {};
  bool same_records(const SymbolSet& o) const {
    return hex_sym_dat == o.hex_sym_dat && unit_sym_dat == o.unit_sym_dat && mask_sym_dat == o.mask_sym_dat &&
           sym_set_sizes == o.sym_set_sizes && sym_set_flag1 == o.sym_set_flag1 &&
           sym_set_flag2 == o.sym_set_flag2;
  }
};

// The loaded set.
extern SymbolSet current_set;

inline std::vector<symbol_struct>& hex_sym_dat = current_set.hex_sym_dat;
inline std::vector<symbol_struct>& unit_sym_dat = current_set.unit_sym_dat;
inline std::vector<symbol_struct>& mask_sym_dat = current_set.mask_sym_dat;
inline sym_set_sizes_struct& sym_set_sizes = current_set.sym_set_sizes;
inline std::int32_t& terrain_sym_count = current_set.sym_set_sizes.terrain.count;
inline std::int32_t& unit_sym_count = current_set.sym_set_sizes.units.count;
inline std::int32_t& mask_sym_count = current_set.sym_set_sizes.masks.count;
inline std::int32_t (&hex_width_by_zoom)[3] = current_set.sym_set_sizes.hex_width_by_zoom;
inline std::uint8_t& sym_set_flag1 = current_set.sym_set_flag1;
inline std::uint8_t& sym_set_flag2 = current_set.sym_set_flag2;
inline int (&max_unit_sym_width)[3] = current_set.max_unit_sym_width;
inline int (&max_unit_sym_height)[3] = current_set.max_unit_sym_height;

// The nine strip bitmaps as loaded, and the drawing surfaces (at the strip sizes) the board view draws from.
// Index 0 to 2 is zoom level 1 to 3.
struct SymbolStrips {
  gdi::Bitmap unit_strip_bitmaps[3];
  gdi::Bitmap terrain_strip_bitmaps[3];
  gdi::Bitmap mask_strip_bitmaps[3];
  gdi::Canvas unit_strip_canvases[3];
  gdi::Canvas terrain_strip_canvases[3];
  gdi::Canvas mask_strip_canvases[3];
};

extern SymbolStrips current_strips;

inline gdi::Bitmap (&unit_strip_bitmaps)[3] = current_strips.unit_strip_bitmaps;
inline gdi::Bitmap (&terrain_strip_bitmaps)[3] = current_strips.terrain_strip_bitmaps;
inline gdi::Bitmap (&mask_strip_bitmaps)[3] = current_strips.mask_strip_bitmaps;
inline gdi::Canvas (&unit_strip_canvases)[3] = current_strips.unit_strip_canvases;
inline gdi::Canvas (&terrain_strip_canvases)[3] = current_strips.terrain_strip_canvases;
inline gdi::Canvas (&mask_strip_canvases)[3] = current_strips.mask_strip_canvases;

// 2 for a set read in the current format, 1 for a set converted from version 1 during this load.
extern int sym_set_format;

// Empties the symbol tables and every strip size, count and cell size.
void free_symbol_set();
// No set and no strips at all, as the program starts.
void reset_symbol_set();

}  // namespace kvrgame
