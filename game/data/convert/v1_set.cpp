/*
 * Converts a version-1 symbol set (a SET file of three cell sizes and a title, a terrain file and
 * a piece symbol file) into a new SET file and 8-bit strip bitmaps. All steps share v1_set_work,
 * and convert_v1_set runs them in a fixed order. First the user picks and names the set. Then
 * measure_v1_terrain and measure_v1_units read and parse the old files and fix each strip's size.
 * Only then do convert_v1_terrain and convert_v1_units lay the pixels into those strips and write
 * the bitmaps. Last come the SET file and the renaming of the old files, and any failure returns
 * through one path that puts the shared state back.
 */
#include "game/data/convert/v1_set.h"

#include <algorithm>
#include <cstring>

#include "game/data/convert/v1_files.h"
#include "game/data/files/symbol_set_file.h"
#include "game/data/forms/rename_version1_file_form.h"
#include "game/data/model/board.h"
#include "game/data/model/color_palette.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/message_boxes.h"
#include "game/data/model/program_services.h"
#include "platform/base/file_stream.h"
#include "platform/base/system_path.h"
#include "platform/base/wfilepath.h"

namespace kvrgame {

// The state every step here reads and fills: paths, old file bytes, parsed symbols, strip pixels
// and the new set's tables. reset_v1_set_work clears it.
V1SetWork v1_set_work;

namespace {

// Opens a symbol in both version-1 symbol files; the symbol's name runs from here to name_end.
constexpr std::uint8_t symbol_open = '{';
constexpr std::uint8_t name_end = ':';
// The bytes a piece symbol file should hold before its second and third zoom levels. A different
// byte is counted, not refused, and is skipped all the same.
constexpr std::uint8_t zoom2_mark = '[';
constexpr std::uint8_t zoom3_mark = '(';
// The size of a record's name field; copy_name's target has the same 25 bytes.
constexpr std::size_t symbol_name_chars = 25;
// Palette indices written into the mask strip: a version-1 terrain pixel of 0 gets mask_white, and
// any other value gets mask_black.
constexpr std::uint8_t mask_white = 14;
constexpr std::uint8_t mask_black = 0;
// 14 bytes of file header, 40 of info header and a 256-entry palette of 4 bytes each: 14 + 40 +
// 1024.
constexpr std::size_t bmp_header_size = 1078;

// Rounds up to a multiple of 4, the row length of an 8-bit bitmap: 30 gives 32, and 32 stays 32.
int round_up_4(long long w) {
  return static_cast<int>((w + 3) / 4 * 4);
}

// The title's bytes that a file name may hold.
bool title_char_kept(int c) {
  return c == 40 || c == 41 || c == 43 || c == 45 || (c >= 48 && c <= 57) || c == 61 ||
         (c >= 64 && c <= 91) || (c >= 93 && c <= 125);
}

// Little-endian: 0x1234 is stored as 0x34, then 0x12.
void put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  out[at] = static_cast<std::uint8_t>(v & 0xFF);
  out[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}
// The low half goes first, so a 32-bit value takes four bytes, least significant first.
void put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  put16(out, at, v & 0xFFFF);
  put16(out, at + 2, v >> 16);
}

// A name ends at its first 0 byte, as the new set's file keeps it: bytes behind it are no part of the name,
// and the tables kept for the load that follows hold what the file holds.
void copy_name(char (&to)[25], const std::string& name) {
  std::memset(to, 0, sizeof to);
  // find gives npos when there is no 0 byte, so the inner min falls back to the length. "Forest"
  // followed by a 0 and more bytes copies 6 bytes. A name of 25 bytes or more fills the field and
  // has no 0 behind it.
  std::memcpy(to, name.data(), std::min(std::min(name.find('\0'), name.size()), sizeof to));
}

// Leaves `out` untouched when the path is empty or cannot be opened.
bool read_whole(const std::string& path, std::vector<std::uint8_t>& out) {
  wfc::ByteReader in;
  if (path.empty() || !in.open(path)) return false;
  out = in.bytes();
  return true;
}

// The path with its extension replaced, in resolved form; when resolved() comes back empty, the
// plain path is used.
std::string beside(const std::string& path, const char* extension) {
  wfc::WFilePath p(path);
  p.set_extension(extension);
  std::string found = p.resolved();
  return found.empty() ? p.path() : found;
}

// Stops at the first zoom level wider than max_v1_strip_width, after a message naming the strip
// kind.
bool too_wide(const strip_sizes& s, const char* kind) {
  for (int z = 0; z < 3; ++z) {
    if (s.width[z] > max_v1_strip_width) {
      execution_message_box(std::string("The converted ") + kind +
                            " strip would be too wide for a bitmap.\n\rThe symbol set cannot be converted.");
      return true;
    }
  }
  return false;
}

}  // namespace

// Each symbol is '{', a name up to ':' (only its first 25 bytes are kept), then three square cells
// of cell[z]*cell[z] bytes with one unchecked byte between two levels. pixels[z] keeps the offset
// of each cell in `ter`. For cell sizes 16, 32 and 48, a symbol takes 256 + 1 + 1024 + 1 + 2304
// bytes after its ':'.
bool parse_v1_terrain(const std::vector<std::uint8_t>& ter, const int (&cell)[3],
                      std::vector<V1Symbol>& out) {
  out.clear();
  std::size_t pos = 0;
  const std::size_t n = ter.size();
  for (;;) {
    while (pos < n && ter[pos] != symbol_open) ++pos;
    // No further '{' ends the list with success, even when no symbol was found.
    if (pos >= n) return true;
    ++pos;
    V1Symbol s;
    while (pos < n && ter[pos] != name_end) {
      if (s.name.size() < symbol_name_chars) s.name += static_cast<char>(ter[pos]);
      ++pos;
    }
    if (pos >= n) return true;  // a name without its ':' holds no symbol
    ++pos;
    for (int z = 0; z < 3; ++z) {
      if (z > 0) ++pos;  // the byte between two zoom levels
      const std::size_t size = static_cast<std::size_t>(cell[z]) * static_cast<std::size_t>(cell[z]);
      s.width[z] = s.height[z] = cell[z];
      s.pixels[z] = pos;
      // After the separator byte pos can equal n + 1, so pos > n is tested first to keep n - pos
      // from wrapping.
      if (pos > n || n - pos < size) {
        symbol_file_error_box("The version-1 terrain file ends inside the symbol " + s.name + ".");
        return false;
      }
      pos += size;
    }
    out.push_back(std::move(s));
  }
}

// Framed like the terrain file, but each zoom level carries its own width and height bytes before
// width*height pixels. A zero size or a file ending inside a symbol fails after a message. A
// missing '[' or '(' only adds to missing_marks.
bool parse_v1_units(const std::vector<std::uint8_t>& sym, std::vector<V1Symbol>& out, int& missing_marks) {
  out.clear();
  missing_marks = 0;
  std::size_t pos = 0;
  const std::size_t n = sym.size();
  for (;;) {
    while (pos < n && sym[pos] != symbol_open) ++pos;
    if (pos >= n) return true;
    ++pos;
    V1Symbol s;
    while (pos < n && sym[pos] != name_end) {
      if (s.name.size() < symbol_name_chars) s.name += static_cast<char>(sym[pos]);
      ++pos;
    }
    if (pos >= n) return true;
    ++pos;
    bool whole = true;
    for (int z = 0; z < 3 && whole; ++z) {
      if (z > 0) {
        if (pos >= n) {
          whole = false;
          break;
        }
        if (sym[pos] != (z == 1 ? zoom2_mark : zoom3_mark)) ++missing_marks;
        ++pos;
      }
      // Both the width byte and the height byte must be there. pos is at most n here, so the
      // subtraction cannot wrap.
      if (n - pos < 2) {
        whole = false;
        break;
      }
      s.width[z] = sym[pos];
      s.height[z] = sym[pos + 1];
      pos += 2;
      // A symbol without pixels has no rectangle in a strip: the set is damaged, and nothing is converted.
      if (s.width[z] == 0 || s.height[z] == 0) {
        symbol_file_error_box("The version-1 piece symbol " + s.name + " has no pixels at zoom level " +
                              std::to_string(z + 1) + ".");
        return false;
      }
      const std::size_t size = static_cast<std::size_t>(s.width[z]) * static_cast<std::size_t>(s.height[z]);
      s.pixels[z] = pos;
      // The loop condition also tests `whole`, so a short pixel block ends the symbol and reaches
      // the error below.
      if (n - pos < size)
        whole = false;
      else
        pos += size;
    }
    if (!whole) {
      symbol_file_error_box("The version-1 piece symbol file ends inside the symbol " + s.name + ".");
      return false;
    }
    out.push_back(std::move(s));
  }
}

// Each cell side is twice the SET file's byte for that level, so a byte of 8 gives 16; a SET file
// shorter than three bytes leaves the missing levels at 0.
bool measure_v1_terrain() {
  V1SetWork& w = v1_set_work;
  if (!read_whole(w.set_path, w.set_bytes)) {
    symbol_file_error_box("Could not open V1 set file!");
    return false;
  }
  for (int z = 0; z < 3; ++z)
    w.cell_size[z] = z < static_cast<int>(w.set_bytes.size()) ? 2 * w.set_bytes[z] : 0;
  if (!read_whole(w.ter_path, w.ter_bytes)) {
    symbol_file_error_box("Could not open V1 terrain symbol file!");
    return false;
  }
  if (!parse_v1_terrain(w.ter_bytes, w.cell_size, w.terrain)) return false;
  // A zero cell size is refused only when there are terrain symbols; an empty terrain file passes.
  for (int z = 0; z < 3 && !w.terrain.empty(); ++z) {
    // Terrain cells without a side have no rectangle in a strip: the set is damaged.
    if (w.cell_size[z] == 0) {
      symbol_file_error_box("The version-1 SET file gives no cell size for zoom level " + std::to_string(z + 1) +
                            ".");
      return false;
    }
  }
  strip_sizes& t = w.set.sym_set_sizes.terrain;
  t.count = static_cast<std::int32_t>(w.terrain.size());
  for (int z = 0; z < 3; ++z) {
    t.height[z] = w.cell_size[z];
    // All cells sit side by side in one row. Seven cells of 18 give 126, which is padded to 128.
    t.width[z] = round_up_4(static_cast<long long>(w.cell_size[z]) * t.count);
  }
  // Each mask cell lies at the same place as its terrain cell, so both strips have the same sizes.
  w.set.sym_set_sizes.masks = t;
  return !too_wide(t, "terrain");
}

bool measure_v1_units() {
  V1SetWork& w = v1_set_work;
  if (!read_whole(w.sym_path, w.sym_bytes)) {
    symbol_file_error_box("Could not open V1 unit symbol file!");
    return false;
  }
  int missing = 0;
  if (!parse_v1_units(w.sym_bytes, w.units, missing)) return false;
  strip_sizes& u = w.set.sym_set_sizes.units;
  u = strip_sizes{};
  u.count = static_cast<std::int32_t>(w.units.size());
  // Summed in long long so the widths cannot overflow before too_wide sees them.
  long long width[3] = {};
  for (const V1Symbol& s : w.units) {
    for (int z = 0; z < 3; ++z) {
      width[z] += s.width[z];
      u.height[z] = std::max(u.height[z], s.height[z]);
    }
  }
  // Pieces sit side by side with the tallest one setting the height: widths 10 and 13 give 23,
  // padded to 24.
  for (int z = 0; z < 3; ++z) u.width[z] = round_up_4(width[z]);
  return !too_wide(u, "piece");
}

// Needs the measure steps first: the strip sizes, cell sizes and pixel offsets all come from them.
// Indexing into ter_bytes relies on parse_v1_terrain having checked every cell's range.
bool convert_v1_terrain() {
  V1SetWork& w = v1_set_work;
  const strip_sizes& t = w.set.sym_set_sizes.terrain;
  for (int z = 0; z < 3; ++z) {
    const std::size_t size = static_cast<std::size_t>(t.width[z]) * static_cast<std::size_t>(t.height[z]);
    w.terrain_pixels[z].assign(size, 0);
    w.mask_pixels[z].assign(size, 0);
  }
  w.set.hex_sym_dat.assign(w.terrain.size(), symbol_struct{});
  w.set.mask_sym_dat.assign(w.terrain.size(), symbol_struct{});
  for (std::size_t i = 0; i < w.terrain.size(); ++i) {
    const V1Symbol& s = w.terrain[i];
    symbol_struct& rec = w.set.hex_sym_dat[i];
    copy_name(rec.name, s.name);
    rec.value = static_cast<std::int32_t>(i);
    for (int z = 0; z < 3; ++z) {
      const int c = w.cell_size[z];
      // Symbol i's cell starts at i * c; with c = 16, symbol 2 covers columns 32 to 47 and rows 0
      // to 15, both bounds inclusive.
      const int left = static_cast<int>(i) * c;
      rec.left[z] = left;
      rec.top[z] = 0;
      rec.right[z] = left + c - 1;
      rec.bottom[z] = c - 1;
      for (int y = 0; y < c; ++y) {
        for (int x = 0; x < c; ++x) {
          const std::uint8_t v1 = w.ter_bytes[s.pixels[z] + static_cast<std::size_t>(y) * c + x];
          const std::size_t at = static_cast<std::size_t>(y) * t.width[z] + left + x;
          w.terrain_pixels[z][at] = static_cast<std::uint8_t>(v1_colour_to_index(v1));
          w.mask_pixels[z][at] = v1 == 0 ? mask_white : mask_black;
        }
      }
    }
    // The mask record takes only the rectangle; its name and value stay zero.
    symbol_struct& mask = w.set.mask_sym_dat[i];
    std::memcpy(mask.left, rec.left, sizeof mask.left);
    std::memcpy(mask.top, rec.top, sizeof mask.top);
    std::memcpy(mask.right, rec.right, sizeof mask.right);
    std::memcpy(mask.bottom, rec.bottom, sizeof mask.bottom);
  }
  // The three terrain strips are written before the three mask strips, and the first failed write
  // stops the conversion.
  for (int z = 0; z < 3; ++z)
    if (!write_v1_strip_bitmap('T', z)) return false;
  for (int z = 0; z < 3; ++z)
    if (!write_v1_strip_bitmap('M', z)) return false;
  return true;
}

bool convert_v1_units() {
  V1SetWork& w = v1_set_work;
  const strip_sizes& u = w.set.sym_set_sizes.units;
  for (int z = 0; z < 3; ++z)
    w.unit_pixels[z].assign(static_cast<std::size_t>(u.width[z]) * static_cast<std::size_t>(u.height[z]), 0);
  // Parses the same bytes measure_v1_units accepted and replaces w.units with the result; only the
  // marker count from this pass decides the message.
  int missing = 0;
  parse_v1_units(w.sym_bytes, w.units, missing);
  if (missing > 0) info_box("Error loading file", "[ not found");
  w.set.unit_sym_dat.assign(w.units.size(), symbol_struct{});
  // The next free column per zoom level: widths 10 then 13 put the second piece at columns 10 to
  // 22. A shorter piece leaves the rows below it at 0.
  int column[3] = {};
  for (std::size_t i = 0; i < w.units.size(); ++i) {
    const V1Symbol& s = w.units[i];
    symbol_struct& rec = w.set.unit_sym_dat[i];
    copy_name(rec.name, s.name);
    for (int z = 0; z < 3; ++z) {
      rec.left[z] = column[z];
      rec.top[z] = 0;
      rec.right[z] = column[z] + s.width[z] - 1;
      rec.bottom[z] = s.height[z] - 1;
      for (int y = 0; y < s.height[z]; ++y) {
        for (int x = 0; x < s.width[z]; ++x) {
          const std::uint8_t v1 = w.sym_bytes[s.pixels[z] + static_cast<std::size_t>(y) * s.width[z] + x];
          const std::size_t at = static_cast<std::size_t>(y) * u.width[z] + column[z] + x;
          w.unit_pixels[z][at] = static_cast<std::uint8_t>(v1_colour_to_index(v1));
        }
      }
      column[z] += s.width[z];
    }
  }
  for (int z = 0; z < 3; ++z)
    if (!write_v1_strip_bitmap('U', z)) return false;
  return true;
}

// The row is the width padded to 4, and that padded value is also written as the bitmap's width.
// Width 23 and height 2 give rows of 24 and a file of 1078 + 48 bytes.
std::vector<std::uint8_t> encode_v1_strip_bitmap(const std::vector<std::uint8_t>& pixels, int width,
                                                 int height) {
  const int row = round_up_4(width);
  const std::size_t rows = static_cast<std::size_t>(row) * static_cast<std::size_t>(height);
  std::vector<std::uint8_t> out(bmp_header_size + rows, 0);
  out[0] = 'B';
  out[1] = 'M';
  put32(out, 2, static_cast<std::uint32_t>(rows + bmp_header_size));
  put32(out, 10, bmp_header_size);
  put32(out, 14, 40);
  // Width and height are written as 16 bits into 32-bit fields; their upper halves stay at the
  // buffer's zeros.
  put16(out, 18, static_cast<std::uint32_t>(row));
  put16(out, 22, static_cast<std::uint32_t>(height));
  put16(out, 26, 1);
  put16(out, 28, 8);
  // These fill the two resolution fields of the info header.
  put32(out, 38, 640);
  put32(out, 42, 480);
  init_colour_palette();
  // Palette entries are blue, green, red, then a zero byte, taken from color_table.
  for (int i = 0; i < 256; ++i) {
    out[54 + 4 * i] = color_table[i].blue;
    out[55 + 4 * i] = color_table[i].green;
    out[56 + 4 * i] = color_table[i].red;
  }
  // Bitmap rows run bottom-up, so source row 0 lands in the last row. A source row past the end of
  // `pixels` is left as zeros.
  for (int y = 0; y < height; ++y) {
    const std::size_t to = bmp_header_size + static_cast<std::size_t>(height - 1 - y) * row;
    const std::size_t from = static_cast<std::size_t>(y) * width;
    if (from + width <= pixels.size())
      std::copy(pixels.begin() + static_cast<std::ptrdiff_t>(from),
                pixels.begin() + static_cast<std::ptrdiff_t>(from + width),
                out.begin() + static_cast<std::ptrdiff_t>(to));
  }
  return out;
}

// 'U' uses the piece sizes and pixels. 'T' and 'M' share the terrain sizes and take the terrain or
// mask pixels.
bool write_v1_strip_bitmap(char kind, int zoom) {
  V1SetWork& w = v1_set_work;
  const strip_sizes& sizes = kind == 'U' ? w.set.sym_set_sizes.units : w.set.sym_set_sizes.terrain;
  const std::vector<std::uint8_t>& pixels = kind == 'U'   ? w.unit_pixels[zoom]
                                            : kind == 'M' ? w.mask_pixels[zoom]
                                                          : w.terrain_pixels[zoom];
  const wfc::WFilePath new_set(w.new_set_path);
  const wfc::WFilePath at(kind == 'U' ? w.sym_path : w.ter_path);
  // The bitmap goes into the folder of the old piece file ('U') or terrain file, named after the
  // new set's name, a dash, the kind and the level digit, as in "-M3.BMP" for masks at zoom 2.
  const std::string path = at.folder() + new_set.name() + "-" + kind + static_cast<char>('1' + zoom) + ".BMP";
  if (sizes.width[zoom] > max_v1_strip_width ||
      !v1_write_file(path, encode_v1_strip_bitmap(pixels, sizes.width[zoom], sizes.height[zoom]))) {
    execution_message_box("OUT error!\n\rThe strip bitmap " +
                          wfc::shown_path(wfc::WFilePath(path).file_name()) + " could not be written.");
    return false;
  }
  return true;
}

bool convert_v1_set() {
  V1SetWork& w = v1_set_work;
  // Kept so that a failed conversion leaves sym_set_path as it was.
  const wfc::WFilePath at_entry = sym_set_path;
  V1JournalScope journal;
  // Every failure returns through here: the path and dialog position are put back, the work is
  // cleared, and journal.keep() is never reached.
  auto fail = [&] {
    sym_set_path = at_entry;
    dialog_pos_x = dialog_pos_y = 0;
    reset_v1_set_work();
    return false;
  };
  dialog_pos_x = 250;
  dialog_pos_y = 100;
  // When no file is resolved yet, the user chooses one; a cancelled choice (dialog_param left 0)
  // or a still unresolved file ends the conversion.
  if (file_resolved == 0) {
    dialog_param = 0;
    services().choose_file(FileChoice::open_v1_set);
    if (dialog_param == 0 || file_resolved == 0) return fail();
  }
  reset_v1_set_work();
  {
    std::string found = sym_set_path.resolved();
    w.set_path = found.empty() ? sym_set_path.path() : found;
  }

  // The proposed name: the title behind the three cell sizes.
  name_buffer.clear();
  std::vector<std::uint8_t> title;
  // An unreadable SET file only shows a message here: the proposed name stays empty and the dialog
  // still opens.
  if (!read_whole(w.set_path, title)) {
    symbol_file_error_box("Version 1: Could not open selected SET file!");
  } else {
    // The title starts behind the three cell size bytes and ends at its first 0 byte or at
    // name_buffer_size kept characters; other bytes are dropped.
    for (std::size_t i = 3; i < title.size() && title[i] != 0 && name_buffer.size() < name_buffer_size; ++i)
      if (title_char_kept(title[i])) name_buffer += static_cast<char>(title[i]);
  }
  if (!ask_v1_new_name(3, wfc::WFilePath(w.set_path).folder(), ".SET", w.new_set_path)) return fail();
  // The terrain and piece files are taken from beside the SET file, with the same name and their
  // own extensions.
  w.sym_path = beside(w.set_path, ".SYM");
  w.ter_path = beside(w.set_path, ".TER");
  if (!v1_conv_names_free({w.set_path, w.ter_path, w.sym_path})) return fail();

  // The measure steps read the old files and fix the strip sizes that the conversions below lay
  // pixels into, so they must run first.
  if (!measure_v1_terrain() || !measure_v1_units()) return fail();
  {
    LoaderProgress progress("", "Converting KVR version 1 symbol files, please wait...");
    if (!convert_v1_terrain()) return fail();
    progress.set(40);
    if (!convert_v1_units()) return fail();
    progress.set(80);
    w.set.sym_set_flag1 = 0;
    w.set.sym_set_flag2 = 1;
    w.set.sym_set_version = 253;
    // Copied before anything is renamed; mark_v1_files_converted is given the old contents
    // together with the old paths.
    const std::vector<std::vector<std::uint8_t>> old_bytes{w.set_bytes, w.ter_bytes, w.sym_bytes};
    if (!v1_write_file(w.new_set_path, encode_set(w.set, 1))) {
      symbol_file_error_box("Could not write the new symbol SET file!");
      return fail();
    }
    // Runs only after the new SET file is written, so a failed write leaves the old files under
    // their names.
    if (!mark_v1_files_converted({w.set_path, w.ter_path, w.sym_path}, old_bytes, w.new_set_path)) {
      execution_message_box("The version-1 symbol files could not be renamed.");
      return fail();
    }
    progress.set(100);
  }
  grid_type = 1;
  v1_conversion_box("KVR version 1 Symbol Set successfully converted!\n\rKVR will now load the new symbols.");
  // On success sym_set_path names the new set, and journal.keep() is reached only on this path.
  relink_v1_files(w.set_path, w.new_set_path, 'M');
  sym_set_path = wfc::WFilePath(w.new_set_path);
  dialog_pos_x = dialog_pos_y = 0;
  journal.keep();
  // The tables and sizes stay for the load that follows; the pixels are no longer needed.
  for (int z = 0; z < 3; ++z) {
    w.terrain_pixels[z] = {};
    w.mask_pixels[z] = {};
    w.unit_pixels[z] = {};
  }
  return true;
}

// Replaces the whole work with defaults, dropping file bytes, parsed symbols, tables and pixels.
void reset_v1_set_work() {
  v1_set_work = V1SetWork{};
}

}  // namespace kvrgame
