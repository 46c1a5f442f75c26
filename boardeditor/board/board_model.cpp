/*
 * Holds the board being edited in global state and carries out the editing operations on it. Each
 * of the six lists ends in an end record. An add copies the staging record into the end record's
 * place and appends a fresh end record. Removing a record from a list keyed by hex clears that
 * hex's flag only when no other record still names the hex. Hex lines and hexsides are kept sorted
 * by hex, then by drawing priority, and sorting the hexsides rebuilds both of their flags on every
 * hex. HexNeighbours fills the shared neighbour_list that NeighbourSide and the hex-line code
 * read.
 */
#include "boardeditor/board/board_model.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <new>

#include "boardeditor/board/messages.h"
#include "game/data/model/color_palette.h"
#include "platform/base/file_stream.h"
#include "platform/base/system_path.h"
#include "platform/base/wfilepath.h"
#include "platform/gdi/bmp_file.h"
#include "platform/shell/list_files.h"
#include "platform/shell/program_folder.h"

namespace kvrmap {

// The one Board that every reference in the header names, so writing through an alias such as
// map_cols changes this object.
kvrgame::Board board;
int map_version = 0;
std::string board_set_name;
int overlay_shown = 0;
// When any of the three is nonzero, NewBoard starts the first field of every hex at no_hex instead
// of 0.
int digital_map_loaded[3] = {};

placename_struct staging_placename;
hexside_struct staging_hexside;
hexline_type_struct staging_line_type;
hex_attr_struct staging_attribute;
mapsheet_struct staging_mapsheet;
hexline_struct staging_hexline;

// HexNeighbours fills this list and NeighbourSide reads it. It has eight slots so the square grid
// fits; the hex grids use the first six.
int neighbour_list[8] = {};
std::string games_dir;
int map_changed = 0;
gdi::Bitmap palette_bitmap;

// Checks the vector's real size as well as hex_count, so a hex_count larger than the allocated
// records, as after a failed AllocHexes empties the list, never leads to an index past the vector.
bool OnBoard(int hex) {
  return hex >= 0 && hex < hex_count && hex < static_cast<int>(hex_array.size());
}

namespace {

// Hexes off the board, no_hex included, are ignored, so a staging record without a hex sets no
// flag.
void set_flag(int hex, std::uint8_t flag) {
  if (OnBoard(hex)) hex_array[static_cast<std::size_t>(hex)].feature_flags |= flag;
}

// Clears the flag of the hex unless another record of the list still names it.
template <class Record>
void clear_flag_unless_named(const std::vector<Record>& list, int hex, std::uint8_t flag) {
  if (!OnBoard(hex)) return;
  for (const auto& r : list)
    if (r.hex == hex) return;
  hex_array[static_cast<std::size_t>(hex)].feature_flags &= static_cast<std::uint8_t>(~flag);
}

// Clearing and shrinking first asks for the old storage to be released before the new records are
// requested, so old and new lists need not be held at once. A negative n gives an empty list. On
// failure the list is left empty and the warning is shown.
template <class Record>
bool alloc_list(std::vector<Record>& list, int n, const char* message) {
  try {
    list.clear();
    list.shrink_to_fit();
    list.assign(static_cast<std::size_t>(std::max(n, 0)), Record{});
    return true;
  } catch (const std::bad_alloc&) {
    list.clear();
    Warning(message);
    return false;
  }
}

// The add pattern of every list: the staging record takes the end record's place, a fresh end record
// follows. The list is left as it was when memory fails.
template <class Record>
bool append_before_end(std::vector<Record>& list, const Record& staged, const Record& end, const char* message) {
  // Reserving first does the allocation before anything changes, so a refused reservation leaves
  // the list as it was.
  try {
    list.reserve(list.size() + 1);
  } catch (const std::bad_alloc&) {
    Warning(message);
    return false;
  }
  // An empty list first gets an end record, so that back() has a record to overwrite.
  if (list.empty()) list.push_back(end);
  // The old end record becomes the staged one. For example, [A, end] with staged S becomes [A, S,
  // end] after the next line.
  list.back() = staged;
  list.push_back(end);
  return true;
}

// Hexside end records are recognised only by their hex being no_hex.
bool is_end(const hexside_struct& r) { return r.hex == no_hex; }

// Index of the first end record; the list's length when it has none.
template <class Record>
std::size_t end_index(const std::vector<Record>& list) {
  // For example, [hex 5, hex 9, end, hex 2] gives 2.
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].hex == no_hex) return i;
  return list.size();
}

// No bounds check: callers test OnBoard first.
hex_struct& hex_at(int hex) { return hex_array[static_cast<std::size_t>(hex)]; }

}  // namespace

// Each Alloc replaces one list with n default records and reports a failure with its own message.
bool AllocHexes(int n) { return alloc_list(hex_array, n, "Hex Array Mem Allocation Error."); }
bool AllocPlaceNames(int n) { return alloc_list(placename_array, n, "PlaceName Mem Alloc Failure."); }
bool AllocHexSides(int n) { return alloc_list(hexside_array, n, "HexSides Mem Alloc Failure."); }
bool AllocLineTypes(int n) { return alloc_list(hexline_type_array, n, "Add Hex Line Type Mem Alloc Failure."); }
bool AllocAttributes(int n) { return alloc_list(hex_attribute_array, n, "Hex Attributes Mem Alloc Failure."); }
bool AllocMapSheets(int n) { return alloc_list(mapsheet_array, n, "MapSheets Mem Alloc Failure."); }
bool AllocHexLines(int n) { return alloc_list(hexline_array, n, "HexLines Mem Alloc Error."); }

bool NewBoard() {
  // The division keeps map_cols * map_rows within max_board_hexes without forming a product that
  // could overflow. For example, 300 x 210 passes because 63000 / 210 = 300, while 301 x 210 is
  // refused.
  if (map_cols <= 0 || map_rows <= 0 || map_cols > max_board_hexes / map_rows) {
    Warning("A board holds at most 63,000 hexes.");
    return false;
  }
  map_version = 201;
  grid_byte = 1;
  hex_count = map_cols * map_rows;
  if (!AllocHexes(hex_count)) return false;
  bool digital = digital_map_loaded[0] || digital_map_loaded[1] || digital_map_loaded[2];
  // Every hex's second field is no_hex. Its first field is no_hex when a digital map is loaded,
  // otherwise 0.
  for (auto& h : hex_array) h = hex_struct{digital ? no_hex : 0, no_hex, 0, 0};
  grid_symbol = no_hex;
  overlay_shown = 0;
  // Each list gets only its end record. The chain stops at the first failure, which leaves the
  // later lists untouched.
  if (!AllocPlaceNames(1) || !AllocHexSides(1) || !AllocLineTypes(1) || !AllocAttributes(1) ||
      !AllocMapSheets(1) || !AllocHexLines(1))
    return false;
  placename_array[0] = placename_struct{};
  placename_array[0].symbol = 0;
  hexside_array[0] = hexside_struct{};
  hexline_type_array[0] = hexline_type_struct{};
  hex_attribute_array[0] = hex_attr_struct{};
  mapsheet_array[0] = mapsheet_struct{};
  hexline_array[0] = hexline_struct{};
  mapsheets_exist = 0;
  // Every priority slot starts at 255, so DrawPriority gives -1 for any type other than 255.
  std::fill(std::begin(hexline_priorities), std::end(hexline_priorities), 255);
  std::fill(std::begin(hexside_priorities), std::end(hexside_priorities), 255);
  save_map_position = 0;
  upper_left_hex = 0;
  zoom_level = 0;
  elevations_last_byte = 0;
  return true;
}

bool AddPlaceName() {
  placename_struct end{};
  end.symbol = 0;
  // The placename flag is set only after the append succeeds, so a failure leaves both the list
  // and the hexes unchanged.
  if (!append_before_end(placename_array, staging_placename, end, "Add PlaceName Mem Alloc Failure."))
    return false;
  set_flag(staging_placename.hex, flag_placename);
  return true;
}

bool AddAttribute() {
  hex_attr_struct end{};
  if (!append_before_end(hex_attribute_array, staging_attribute, end, "Add Hex Attribute Mem Alloc Failure."))
    return false;
  set_flag(staging_attribute.hex, flag_attributes);
  return true;
}

bool AddHexLine() {
  if (!append_before_end(hexline_array, staging_hexline, hexline_struct{}, "Add Hex Line Mem Alloc Failure."))
    return false;
  set_flag(staging_hexline.hex, flag_hexlines);
  // The list is re-sorted after every append, so FindHexLine's binary search keeps working.
  SortHexLines();
  return true;
}

bool AddHexSide() {
  // A staged record with no_hex is refused because it would look like an end record and cut the
  // list short there.
  if (staging_hexside.hex == no_hex) return false;
  // Records behind the first end record are never read by anything: the count stops there.
  hexside_array.resize(std::min(hexside_array.size(), end_index(hexside_array) + 1));
  if (!append_before_end(hexside_array, staging_hexside, hexside_struct{}, "Add Hex Side Mem Alloc Failure."))
    return false;
  set_flag(staging_hexside.hex, flag_hexsides);
  return true;
}

bool LineTypesFull() {
  // The count includes the end record, so count - 1 is the number of real types. Adding is refused
  // once that number reaches max_line_types.
  if (line_type_count() - 1 < max_line_types) return false;
  Warning("No more line types can be added: a board holds at most " + std::to_string(max_line_types) + ".");
  return true;
}

bool AddLineType() {
  if (LineTypesFull()) return false;
  return append_before_end(hexline_type_array, staging_line_type, hexline_type_struct{},
                           "Add Line Type Mem Alloc Failure.");
}

bool AddMapSheet() {
  if (!append_before_end(mapsheet_array, staging_mapsheet, mapsheet_struct{}, "Map Sheet Mem Alloc Failure."))
    return false;
  // Bit 0 of every style is set, the new end record's included, and the next line clears the end
  // record's style back to 0. Every real sheet is therefore left with bit 0 set.
  for (auto& s : mapsheet_array) s.style |= 1;
  mapsheet_array.back().style = 0;
  mapsheets_exist = 1;
  return true;
}

void RemovePlaceName(int i) {
  // i must name a real record: index count - 1 is the end record and is refused.
  if (i < 0 || i >= placename_count() - 1) return;
  int hex = placename_array[static_cast<std::size_t>(i)].hex;
  placename_array.erase(placename_array.begin() + i);
  // After the erase, back() is the end record again. The fields reset below are zeroed and its hex
  // is kept.
  auto& end = placename_array.back();
  end.symbol = 0;
  std::memset(end.text, 0, sizeof end.text);
  end.text_colour = 0;
  std::memset(end.text_size, 0, sizeof end.text_size);
  std::memset(end.text_position, 0, sizeof end.text_position);
  end.font = 0;
  // The flag is cleared only when no remaining place name is on the same hex.
  clear_flag_unless_named(placename_array, hex, flag_placename);
}

void RemoveAttribute(int i) {
  if (i < 0 || i >= attribute_count() - 1) return;
  int hex = hex_attribute_array[static_cast<std::size_t>(i)].hex;
  hex_attribute_array.erase(hex_attribute_array.begin() + i);
  hex_attribute_array.back().symbol = 0;
  clear_flag_unless_named(hex_attribute_array, hex, flag_attributes);
}

void RemoveHexLine(int i) {
  if (i < 0 || i >= hexline_count() - 1) return;
  int hex = hexline_array[static_cast<std::size_t>(i)].hex;
  hexline_array.erase(hexline_array.begin() + i);
  hexline_array.back().line_type = 0;
  clear_flag_unless_named(hexline_array, hex, flag_hexlines);
}

bool RemoveHexSide(int i) {
  // The end record is recognised by its hex rather than by its position, because records can
  // follow the first end record.
  if (i < 0 || i >= hexside_count() || is_end(hexside_array[static_cast<std::size_t>(i)])) return false;
  int hex = hexside_array[static_cast<std::size_t>(i)].hex;
  hexside_array.erase(hexside_array.begin() + i);
  // The record has already been erased when an off-board hex returns false; false here only
  // reports that no flag was touched.
  if (!OnBoard(hex)) return false;
  clear_flag_unless_named(hexside_array, hex, flag_hexsides);
  return true;
}

void RemoveMapSheet(int i) {
  if (i < 0 || i >= mapsheet_count() - 1) return;
  mapsheet_array.erase(mapsheet_array.begin() + i);
  // 1 while at least one real sheet remains besides the end record.
  mapsheets_exist = mapsheet_count() >= 2 ? 1 : 0;
}

bool ToggleHexSide(int hex, std::uint8_t side_bits, std::uint8_t line_type) {
  if (!OnBoard(hex)) return false;
  std::size_t end = end_index(hexside_array);
  for (std::size_t i = 0; i < end; ++i) {
    const auto& r = hexside_array[i];
    // A record with the same hex and type that shares any of the side bits is removed whole, even
    // when it holds other bits too. For example, sides 3 toggled with bits 2 removes the record
    // that holds side 1 as well.
    if (r.hex == hex && r.line_type == line_type && (r.sides & side_bits) != 0) {
      RemoveHexSide(static_cast<int>(i));
      return true;
    }
  }
  // No matching record was found, so a new one is added. Sorting then restores the order and
  // rebuilds the hexside and hex-line flags.
  staging_hexside = hexside_struct{hex, line_type, side_bits};
  if (!AddHexSide()) return false;
  SortHexSides();
  return true;
}

void DropEmptyHexSides() {
  // One pass that keeps the order; a flag is then cleared where no record is left naming the hex.
  const auto end = hexside_array.begin() + static_cast<std::ptrdiff_t>(end_index(hexside_array));
  std::vector<int> dropped;
  // Records with no sides are moved behind the kept ones, and their hexes are collected so their
  // flags can be checked afterwards.
  const auto kept = std::stable_partition(hexside_array.begin(), end, [&](const hexside_struct& r) {
    if (r.sides != 0) return true;
    dropped.push_back(r.hex);
    return false;
  });
  if (dropped.empty()) return;
  // Only the range before the first end record is compacted; records from the end record onward
  // stay.
  hexside_array.erase(kept, end);
  for (int hex : dropped) clear_flag_unless_named(hexside_array, hex, flag_hexsides);
}

namespace {

// Sorts the hexsides before the first end record by hex, then by their type's position in the drawing
// priorities (a type missing from them, -1, compares as the largest, so it is drawn last).
void sort_hexsides() {
  std::size_t end = end_index(hexside_array);
  auto before = [](const hexside_struct& a, const hexside_struct& b) {
    if (a.hex != b.hex) return a.hex < b.hex;
    return static_cast<unsigned>(DrawPriority(a.line_type, 2)) <
           static_cast<unsigned>(DrawPriority(b.line_type, 2));
  };
  auto first = hexside_array.begin(), last = hexside_array.begin() + static_cast<std::ptrdiff_t>(end);
  // A list kept in order (every list the editor writes) is left as it is: the stable sort would not move it.
  if (!std::is_sorted(first, last, before)) std::stable_sort(first, last, before);
}

// Sets the hexside and hex-line flags from the two lists; records for hexes off the board are dropped here,
// so no flag is ever set outside the board.
void flag_listed_hexes() {
  // An off-board record is erased in place. i is not advanced, so the record that slides into
  // position i is checked next.
  auto rebuild = [](auto& list, std::uint8_t flag) {
    std::size_t i = 0;
    while (i < list.size() && list[i].hex != no_hex) {
      if (OnBoard(list[i].hex)) {
        hex_at(list[i].hex).feature_flags |= flag;
        ++i;
      } else {
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
  };
  rebuild(hexside_array, flag_hexsides);
  rebuild(hexline_array, flag_hexlines);
}

}  // namespace

void SortHexSides() {
  sort_hexsides();
  // Both flags are cleared on every hex first, so a hex whose last hexside or hex line has gone
  // loses its flag. Place-name and attribute flags are untouched.
  for (auto& h : hex_array) h.feature_flags &= static_cast<std::uint8_t>(~(flag_hexlines | flag_hexsides));
  flag_listed_hexes();
}

void SortHexSidesOfUnflaggedBoard() {
  sort_hexsides();
  flag_listed_hexes();
}

void SortHexLines() {
  // Here a type missing from the priorities sorts first among the lines of its hex.
  auto before = [](const hexline_struct& a, const hexline_struct& b) {
    if (a.hex != b.hex) return a.hex < b.hex;
    return DrawPriority(a.line_type, 1) < DrawPriority(b.line_type, 1);
  };
  // Sorts the whole list, end record included. Without the cast used for hexsides, -1 compares as
  // smaller than every listed priority from 1 to 10.
  if (!std::is_sorted(hexline_array.begin(), hexline_array.end(), before))
    std::stable_sort(hexline_array.begin(), hexline_array.end(), before);
}

// A linear scan up to the first end record. Because the list is sorted by hex, the index found is
// the hex's first record.
int FindHexSide(int hex) {
  if (hex < 0 || hex >= hex_count) return no_hex;
  std::size_t end = end_index(hexside_array);
  for (std::size_t i = 0; i < end; ++i)
    if (hexside_array[i].hex == hex) return static_cast<int>(i);
  return no_hex;
}

int FindHexLine(int hex) {
  // A binary search, which needs hexline_array sorted by hex. It returns the hex's first record,
  // and no_hex for a missing hex or for no_hex itself.
  auto it = std::lower_bound(hexline_array.begin(), hexline_array.end(), hex,
                             [](const hexline_struct& r, int h) { return r.hex < h; });
  if (it == hexline_array.end() || it->hex != hex || hex == no_hex) return no_hex;
  return static_cast<int>(it - hexline_array.begin());
}

namespace {

// A column and row offset from a hex to one of its neighbours.
struct Step {
  int dc;
  int dr;
};

// The neighbours in the order the hex-line bearings and the hexside dialog count them.
constexpr Step cols_even[6] = {{0, -1}, {1, -1}, {1, 0}, {0, 1}, {-1, 0}, {-1, -1}};
// Alternate columns (or rows) are shifted by half a hex, so the offsets depend on parity. For
// example, neighbour 2 of column 4, row 3 is (5, 2), while neighbour 2 of column 5, row 3 is (6,
// 3).
constexpr Step cols_odd[6] = {{0, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}};
constexpr Step rows_even[6] = {{0, -1}, {1, 0}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
constexpr Step rows_odd[6] = {{1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 0}, {0, -1}};
constexpr Step squares[8] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};

}  // namespace

void HexNeighbours(int hex, int grid) {
  std::fill(std::begin(neighbour_list), std::end(neighbour_list), no_hex);
  if (map_cols <= 0 || hex < 0 || hex >= hex_count) return;
  // For example, with map_cols 10, hex 23 is row 2, column 3, and its odd column selects cols_odd.
  int row = hex / map_cols;
  int col = hex - row * map_cols;
  const Step* steps = nullptr;
  int n = 6;
  if (grid == 1)
    steps = col % 2 == 0 ? cols_even : cols_odd;
  else if (grid == 2)
    steps = row % 2 == 0 ? rows_even : rows_odd;
  else if (grid == 3) {
    steps = squares;
    n = 8;
  } else
    return;
  // Neighbours off any edge stay no_hex, so there is no wrap to the opposite side of the board.
  for (int i = 0; i < n; ++i) {
    int c = col + steps[i].dc;
    int r = row + steps[i].dr;
    if (c >= 0 && c < map_cols && r >= 0 && r < map_rows) neighbour_list[i] = r * map_cols + c;
  }
}

int NeighbourSide(int hex, int other, int grid) {
  // Checked before the list is filled, because empty slots hold no_hex and would otherwise match.
  if (other == no_hex) return 0;
  HexNeighbours(hex, grid);
  int n = grid == 3 ? 8 : 6;
  for (int i = 0; i < n; ++i)
    if (neighbour_list[i] == other) return i + 1;
  return 0;
}

int DrawPriority(int line_type, int list) {
  const std::uint8_t* p = list == 1 ? hexline_priorities : hexside_priorities;
  // Returns the first matching slot. A type listed twice takes the earlier priority.
  for (int i = 0; i < 10; ++i)
    if (p[i] == line_type) return i + 1;
  return -1;
}

std::string NumberToLetters(int n) {
  std::string s;
  if (n < 0) return s;
  // Letters form a base-26 numbering with no zero digit. For example, 27 becomes v = 28; v - 1 =
  // 27 gives B and leaves v = 1; v - 1 = 0 gives A, so the result is "AB". long long keeps n + 1
  // from overflowing.
  long long v = static_cast<long long>(n) + 1;
  while (v > 0) {
    --v;
    s.insert(s.begin(), static_cast<char>('A' + v % 26));
    v /= 26;
  }
  return s;
}

int LettersToNumber(const std::string& letters) {
  long long v = 0;
  for (char c : letters) {
    // Each character counts as its code minus 64, so "AB" gives 1 * 26 + 2 = 28 and "A" gives 1,
    // one more than the n that NumberToLetters turns into "A". An empty string gives 0, and other
    // characters are not checked.
    v = v * 26 + (static_cast<unsigned char>(c) - 64);
    // Longer texts than any label are no number a sheet can hold.
    if (v > 1000000000LL || v < -1000000000LL) return 0;
  }
  return static_cast<int>(v);
}

void SplitQuad(std::int32_t value, std::uint8_t bytes[4]) {
  std::uint32_t u = static_cast<std::uint32_t>(value);
  // Most significant byte first: 0x01020304 gives {1, 2, 3, 4}.
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(u >> (24 - 8 * i));
}

std::int32_t JoinQuad(const std::uint8_t bytes[4]) {
  std::uint32_t u = 0;
  // Joins the bytes in unsigned arithmetic, the inverse of SplitQuad.
  for (int i = 0; i < 4; ++i) u = (u << 8) | bytes[i];
  return static_cast<std::int32_t>(u);
}

gdi::Color PaletteColour(int index) {
  // Only the low byte counts. Index 37 reads pixel (5, 2) of a palette picture of at least 16 x
  // 16; without one, the colour comes from the built-in table after it has been initialised.
  index &= 0xFF;
  if (!palette_bitmap.empty() && palette_bitmap.width() >= 16 && palette_bitmap.height() >= 16)
    return palette_bitmap.pixel(index % 16, index / 16);
  kvrgame::init_colour_palette();
  const auto& c = kvrgame::color_table[index];
  return gdi::rgb(c.red, c.green, c.blue);
}

void LoadPaletteBitmap() {
  // Resetting first means that a missing, unreadable or too-small picture leaves the built-in
  // colours in use.
  palette_bitmap.reset();
  std::string path = wfc::resolve_existing(wfc::program_folder() + "qtlpal.bmp");
  if (path.empty() || !gdi::read_bmp_file(path, palette_bitmap) || palette_bitmap.width() < 16 ||
      palette_bitmap.height() < 16)
    palette_bitmap.reset();
}

void SplitUpperLeftHex(int& column, int& row) {
  if (map_cols <= 0) {
    column = row = 0;
    return;
  }
  // For example, upper_left_hex 125 with 40 columns gives row 3, column 5.
  row = upper_left_hex / map_cols;
  column = upper_left_hex - row * map_cols;
}

int FileCanOpen(const std::string& path) {
  if (path.empty()) return 0;
  std::string found = wfc::resolve_existing(path);
  if (found.empty()) return 0;
  std::ifstream f(found, std::ios::binary);
  return f.is_open() ? 1 : 0;
}

std::string CutExtension(const std::string& name) {
  // Cuts at the first dot, so "a.b.map" gives "a"; a name without a dot is returned whole.
  return name.substr(0, name.find('.'));
}

void ReadGamesDir() {
  games_dir.clear();
  wfc::ByteReader in;
  std::string path = wfc::list_to_read("KVR_DIRS.LST");
  if (path.empty() || !in.open(path)) return;
  int separators = 0;
  // The text between the second and third ';' becomes games_dir, so "a;b;games;c" gives "games".
  // Reading stops at the third ';'. A missing list file leaves games_dir empty.
  for (int c = in.get(); c >= 0; c = in.get()) {
    if (c == ';') {
      if (++separators == 3) break;
      continue;
    }
    if (separators == 2) games_dir += static_cast<char>(c);
  }
  // A folder the system could not take is no folder the other programs could have written.
  if (!wfc::path_within_system_limits(games_dir)) games_dir.clear();
}

void ResetBoardModel() {
  // Every global of this file is restored to its starting value, including the board fields set
  // below.
  board = kvrgame::Board{};
  board.table_color = 15;
  board.map_elevations_flag = 0;
  board.map_header_flag = 1;
  board.fast_draw = 0;
  board.map_saves_view = 1;
  board.pre208_hexes = 0;
  map_version = 0;
  board_set_name.clear();
  overlay_shown = 0;
  std::fill(std::begin(digital_map_loaded), std::end(digital_map_loaded), 0);
  staging_placename = placename_struct{};
  staging_hexside = hexside_struct{};
  staging_line_type = hexline_type_struct{};
  staging_attribute = hex_attr_struct{};
  staging_mapsheet = mapsheet_struct{};
  staging_hexline = hexline_struct{};
  std::fill(std::begin(neighbour_list), std::end(neighbour_list), no_hex);
  games_dir.clear();
  map_changed = 0;
  palette_bitmap.reset();
}

}  // namespace kvrmap
