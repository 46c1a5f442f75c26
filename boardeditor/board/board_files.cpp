#include "boardeditor/board/board_files.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <system_error>

#include "boardeditor/board/board_commands.h"
#include "boardeditor/board/messages.h"
#include "game/data/files/board_file.h"
#include "game/data/files/board_records.h"
#include "game/data/files/digital_maps.h"
#include "game/data/files/game_file.h"
#include "game/data/files/open_game.h"
#include "game/data/files/symbol_set_file.h"
#include "game/data/model/numbers.h"
#include "platform/base/file_stream.h"
#include "platform/base/system_path.h"
#include "platform/base/wfilepath.h"
#include "platform/gdi/bmp_file.h"
#include "platform/wfc/message_box.h"

namespace kvrmap {

int load_mode = 0;
std::string board_path;
std::string save_path;
std::string board_folder;
std::string set_folder;
int strips_missing = 0;
std::vector<int> symbol_order;
int terrain_cell_width[3] = {};
kvrgame::SymbolSet symbol_set;
gdi::Bitmap terrain_strips[3];
gdi::Bitmap mask_strips[3];
gdi::Bitmap digital_maps[3];
std::vector<kvrgame::base_maps_struct> base_maps;

namespace {

std::function<void()> base_map_bitmap_loader;
FileJobWindow file_job_window;

constexpr int section_end = 254;

// The system's limits are the only ones: a path it takes is a path the editor takes.
bool path_too_long(const std::string& path) {
  if (wfc::path_within_system_limits(path)) return false;
  Warning("This path is longer than the system takes " + wfc::system_path_limits_text() + ":\n\r" +
          wfc::shown_path(path));
  return true;
}

// A list cut after its first end record: nothing the editor does reads past it, and no writer keeps it.
template <class Record>
void keep_to_first_end(std::vector<Record>& list) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].hex == no_hex) {
      list.resize(i + 1);
      return;
    }
}

struct BoardDecoder {
  wfc::ByteReader& in;
  kvrgame::Board b;
  int version = 0;
  std::string set_name;
  int stored_mapsheet_count = 0;

  bool fits(std::size_t count, std::size_t record_size) const {
    return count <= in.remaining() / record_size;
  }

  bool read_header() {
    if (in.get() != 253) {
      MessageWithCaption("Information", "The selected file appears to be in KVR 1 format");
      return false;
    }
    int first = in.get();
    int second = in.get();
    version = first * 256 + second;
    for (int c = in.get(); c != 0; c = in.get()) {
      if (in.eof() || set_name.size() >= wfc::max_name_bytes) {
        Warning("Max Val Error.");
        return false;
      }
      set_name += static_cast<char>(c);
    }
    b.map_header_flag = static_cast<std::uint8_t>(in.get());
    b.map_cols = kvrgame::read_pair(in);
    b.map_rows = kvrgame::read_pair(in);
    int closing = in.get();
    if (in.eof() || closing != section_end || b.map_cols <= 0 || b.map_rows <= 0) {
      Warning("Max Val Error.");
      return false;
    }
    if (b.map_cols > max_board_hexes / b.map_rows) {
      Warning("This board has more than 63,000 hexes, more than a board may hold.");
      return false;
    }
    b.hex_count = b.map_cols * b.map_rows;
    return true;
  }

  bool read_hexes() {
    std::size_t n = static_cast<std::size_t>(b.hex_count);
    if (!fits(n, kvrgame::hex_record_size) || in.remaining() == n * kvrgame::hex_record_size) {
      Warning("Hex Routine Failure.");
      return false;
    }
    try {
      // The hexside and hex-line flags are set from the lists once they are read (see DecodeBoard).
      kvrgame::read_hex_records(in, n, b.hex_array,
                                static_cast<std::uint8_t>(~(flag_hexlines | flag_hexsides)));
    } catch (const std::bad_alloc&) {
      Warning("Hex Array Mem Allocation Error.");
      return false;
    }
    if (in.get() != section_end) {
      Warning("Hex Routine Failure.");
      return false;
    }
    return true;
  }

  // A list section after its count: a cut list, or one not closed by 254 (whose bytes up to the next 254
  // are skipped), shows the section's message.
  template <class Record, class Accept>
  bool read_list(std::vector<Record>& list, int count, const char* message, Accept accept) {
    kvrgame::ListRead r = kvrgame::read_list_section(in, list, count, accept);
    if (r != kvrgame::ListRead::read) Warning(message);
    return r != kvrgame::ListRead::cut;
  }
  template <class Record>
  bool read_list(std::vector<Record>& list, int count, const char* message) {
    return read_list(list, count, message, [](Record&, bool) { return true; });
  }

  bool read_placenames() {
    int count = kvrgame::read_pair(in);
    return read_list(b.placename_array, count, "PlaceName Error.",
                     [&](placename_struct& r, bool last) { return last || r.hex < b.hex_count; });
  }

  bool read_hexsides() {
    int count = kvrgame::read_pair(in);
    return read_list(b.hexside_array, count, "HexSides Error.");
  }

  bool read_line_types() {
    int count = in.get();
    return read_list(b.hexline_type_array, count, "HexLine Types Error.", [](hexline_type_struct& r, bool) {
      // Control characters in a name are dropped: the list boxes cannot show them.
      char raw[sizeof r.name];
      std::memcpy(raw, r.name, sizeof raw);
      std::memset(r.name, 0, sizeof r.name);
      int k = 0;
      for (char c : raw)
        if (c == 0 || static_cast<unsigned char>(c) >= 32) r.name[k++] = c;
      return true;
    });
  }

  bool read_attributes() {
    int count = kvrgame::read_pair(in);
    return read_list(b.hex_attribute_array, count, "Additional Hex Attributes Error.");
  }

  bool read_mapsheets() {
    int count = kvrgame::read_pair(in);
    stored_mapsheet_count = count;
    bool ok = read_list(b.mapsheet_array, count, "MapSheets Error.");
    b.map_uses_mapsheets = b.mapsheet_array.size() > 1 ? 1 : 0;
    return ok;
  }

  bool read_hexlines() {
    int count = kvrgame::read_pair(in);
    return read_list(b.hexline_array, count, "HexLines General Error.");
  }

  bool read_elevations() {
    if (in.eof() || in.remaining() < kvrgame::elevations_size) {
      Warning("Elevations General Error.");
      return false;
    }
    b.map_elevations_flag = static_cast<std::uint8_t>(in.get());
    for (auto& v : b.hexline_priorities) v = static_cast<std::uint8_t>(in.get());
    for (auto& v : b.hexside_priorities) v = static_cast<std::uint8_t>(in.get());
    b.grid_type = static_cast<std::uint8_t>(in.get());
    if (b.grid_type == 0) b.grid_type = 1;
    b.map_saves_view = static_cast<std::uint8_t>(in.get());
    b.view_top_left_hex = kvrgame::read_pair(in);
    // The view is only a place to start from: one off the board starts at the top left.
    if (b.view_top_left_hex >= b.hex_count) b.view_top_left_hex = 0;
    in.get();
    int zoom = in.get();
    b.zoom_level = static_cast<std::uint8_t>(zoom <= 2 ? zoom : 0);
    b.use_elevations = static_cast<std::uint8_t>(in.get());
    return true;
  }

  // Everything after the Elevations section may be missing; what is missing keeps its default.
  void read_tail(int& overlay_shown_out) {
    bool at_end = false;
    int c = in.get();
    if (in.eof()) {
      at_end = true;
    } else {
      if (c == section_end) {
        int v = in.get();
        if (!in.eof()) b.fast_draw = static_cast<std::uint8_t>(v);
      } else {
        Warning("Elevations General Error.");
      }
      int colour = in.get();
      if (in.eof()) {
        at_end = true;
      } else {
        b.table_color = colour;
        int closing = in.get();
        if (in.eof()) {
          at_end = true;
        } else if (closing == section_end) {
          read_long_vals(at_end);
        }
      }
    }
    read_overlay(at_end, overlay_shown_out);
    read_layout(at_end);
    read_draw_sequence(at_end);
  }

  void read_long_vals(bool& at_end) {
    if (!kvrgame::read_mapsheet_labels(in, stored_mapsheet_count, b.mapsheet_array)) at_end = true;
  }

  void read_overlay(bool& at_end, int& shown) {
    if (version < 207) {
      // These boards kept the overlay symbol in the first hex's elevation and had no elevations.
      int v = b.hex_array[0].elevation;
      b.grid_symbol = v < no_hex ? v : no_hex;
      shown = v < no_hex ? 1 : 0;
      for (auto& h : b.hex_array) h.elevation = 0;
      return;
    }
    b.grid_symbol = no_hex;
    shown = 0;
    if (at_end) return;
    in.get();
    int hi = in.get();
    int lo = in.get();
    if (in.eof()) {
      at_end = true;
      return;
    }
    b.grid_symbol = hi * 250 + lo;
    shown = b.grid_symbol < no_hex ? 1 : 0;
  }

  void read_layout(bool& at_end) {
    b.pre208_hexes = 1;
    if (version < 208 || at_end) return;
    if (!kvrgame::read_layout_section(in, b.pre208_hexes)) at_end = true;
  }

  void read_draw_sequence(bool& at_end) {
    for (int i = 0; i < 8; ++i) b.draw_order[i] = i;
    if (version < 211 || at_end) return;
    in.get();
    if (in.eof()) return;
    int order[8];
    for (int& v : order) v = in.get();
    if (!kvrgame::is_draw_order(order)) {
      MessageWithCaption(" ", "Corruption in terrain item draw sequence.  Resetting to default values.");
      return;
    }
    std::copy(std::begin(order), std::end(order), b.draw_order);
  }
};

void load_bitmap_or_empty(const std::string& path, gdi::Bitmap& out) {
  out.reset();
  std::string found = wfc::resolve_existing(path);
  if (found.empty() || !gdi::read_bmp_file(found, out)) out.reset();
}

void job_caption(const std::string& text) {
  if (file_job_window.caption) file_job_window.caption(text);
}

void job_progress(int position) {
  if (file_job_window.progress) file_job_window.progress(position);
}

enum class BitmapLoad { missing, loaded, failed };

// A bitmap of the set: missing when there is no such file, failed when the file is there but no bitmap
// could be made of it.
BitmapLoad load_set_bitmap(const std::string& path, gdi::Bitmap& out) {
  out.reset();
  const std::string found = wfc::resolve_existing(path);
  if (found.empty()) return BitmapLoad::missing;
  if (gdi::read_bmp_file(found, out)) return BitmapLoad::loaded;
  out.reset();
  return BitmapLoad::failed;
}

// The bitmaps of each base map, from where the list's names say, else beside the board.
void load_base_map_bitmaps() {
  for (auto& m : base_maps) {
    if (m.name[0] == 0) continue;
    for (int z = 0; z < 3; ++z) {
      std::string name = kvrgame::base_map_bitmap_name(m.name, z + 1);
      load_bitmap_or_empty(name, m.bitmaps[z]);
      if (m.bitmaps[z].empty()) {
        auto slash = name.find_last_of('/');
        load_bitmap_or_empty(board_folder + (slash == std::string::npos ? name : name.substr(slash + 1)),
                             m.bitmaps[z]);
      }
    }
  }
}

void read_base_map_list_beside_board() {
  std::string path = wfc::resolve_existing(BaseMapListPath());
  if (path.empty()) return;
  wfc::ByteReader in;
  if (!in.open(path)) {
    MessageWithCaption("File Error", "Could not open base mapsheet file.");
    return;
  }
  std::vector<kvrgame::base_maps_struct> list;
  if (!ReadBaseMapList(in, list)) {
    MessageWithCaption("File Error", "The base mapsheet file is damaged: the board has no base maps.");
    return;
  }
  base_maps = std::move(list);
  if (base_map_bitmap_loader)
    base_map_bitmap_loader();
  else
    load_base_map_bitmaps();
}

}  // namespace

int RunFileJob() {
  int mode = load_mode;
  load_mode = 0;
  if (mode < 1 || mode > 3) return 2;
  static const char* const captions[] = {"Loading Map/Board File...", "Loading Symbol Set...",
                                         "Saving Map/Board File..."};
  const std::function<bool()> job = [mode] {
    job_progress(0);
    const bool ok = mode == 1 ? LoadBoard() : mode == 2 ? LoadSymbolSet() : SaveBoard();
    job_progress(100);
    return ok;
  };
  const bool ok = file_job_window.run ? file_job_window.run(captions[mode - 1], job) : job();
  return ok ? 1 : 2;
}

bool DecodeBoard(wfc::ByteReader& in) {
  in.seek(0);
  BoardDecoder d{in, {}, 0, {}, 0};
  // Values a damaged section leaves alone keep the board's.
  d.b.fast_draw = fast_scroll;
  d.b.table_color = table_color;
  if (!d.read_header() || !d.read_hexes() || !d.read_placenames() || !d.read_hexsides() ||
      !d.read_line_types() || !d.read_attributes() || !d.read_mapsheets() || !d.read_hexlines() ||
      !d.read_elevations())
    return false;
  int shown = 0;
  d.read_tail(shown);

  board = std::move(d.b);
  map_version = d.version;
  // Stored in the code page of the suite's texts, as every program reads it; named on the disk as the
  // system names it.
  board_set_name = wfc::path_from_stored(d.set_name);
  overlay_shown = shown;
  keep_to_first_end(hexside_array);
  keep_to_first_end(hex_attribute_array);
  DropEmptyHexSides();
  SortHexLines();
  keep_to_first_end(hexline_array);
  SortHexSidesOfUnflaggedBoard();
  board.hexside_count = hexside_count();
  board.hexline_count = hexline_count();
  return true;
}

bool LoadBoard() {
  if (path_too_long(board_path)) return false;
  std::string path = wfc::resolve_existing(board_path);
  wfc::ByteReader in;
  if (path.empty() || !in.open(path)) {
    Warning("Could not open selected file.");
    return false;
  }
  if (!DecodeBoard(in)) return false;
  base_maps.clear();
  read_base_map_list_beside_board();
  return true;
}

std::vector<std::uint8_t> EncodeBoard() {
  // Without "save the position" the file starts every reader at the top left, zoomed out.
  int kept_hex = upper_left_hex;
  std::uint8_t kept_zoom = zoom_level;
  if (save_map_position == 0) {
    upper_left_hex = 0;
    zoom_level = 0;
  }
  auto bytes = kvrgame::encode_board(board, board_set_name);
  upper_left_hex = kept_hex;
  zoom_level = kept_zoom;
  return bytes;
}

// The list beside the saved board is the board's own: written when the board has base maps, and a list
// left there by another board is removed when it has none, so the board never opens over scans it never
// had. A board saved over its own file keeps a list it could not read when it was opened: that list is the
// user's to mend, not to lose.
namespace {

kvrgame::BaseMapListChange list_change_for(const std::string& path) {
  const bool has_list = !base_maps.empty() && base_maps[0].name[0] != 0;
  const bool over_itself = !board_path.empty() && wfc::same_file(board_path, path);
  return has_list      ? kvrgame::BaseMapListChange::write
         : over_itself ? kvrgame::BaseMapListChange::keep
                       : kvrgame::BaseMapListChange::remove;
}

}  // namespace

std::string BaseMapListReplacedBy(const std::string& path) {
  if (list_change_for(path) == kvrgame::BaseMapListChange::keep) return "";
  // Only a file: the save passes over anything else of that name (and fails if it must write there).
  const std::string list = wfc::resolve_existing(kvrgame::base_map_list_beside(path));
  std::error_code error;
  return std::filesystem::is_regular_file(list, error) ? list : "";
}

namespace {

// The size a board file gives in its header (253, two version bytes, the set's name up to its 0, a flag
// byte, then columns and rows as pairs).
bool board_size_in_file(const std::vector<std::uint8_t>& b, int& cols, int& rows) {
  if (b.size() < 4 || b[0] != 253) return false;
  std::size_t i = 3;
  while (i < b.size() && b[i] != 0) ++i;
  i += 2;  // the 0 and the flag byte
  if (i + 4 > b.size()) return false;
  for (std::size_t k = i; k < i + 4; ++k)
    if (b[k] >= 250) return false;
  cols = b[i] * 250 + b[i + 1];
  rows = b[i + 2] * 250 + b[i + 3];
  return true;
}

}  // namespace

std::string BoardReplaceConsequence(const std::string& path) {
  std::string ext = wfc::WFilePath(path).extension();
  for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (ext != ".MAP") return "";
  // Read as it is, without noting it: the question is about a file the editor did not take in.
  std::vector<std::uint8_t> bytes;
  int cols = 0, rows = 0;
  if (!wfc::read_whole_file(path, bytes) || !board_size_in_file(bytes, cols, rows)) return "";
  if (cols == map_cols && rows == map_rows) return "";
  const std::string name = wfc::WFilePath(path).file_name();
  // The games beside the board that play on a board of its name and were saved for the size it has there.
  std::vector<std::string> games;
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  for (std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    std::string game_ext = it->path().extension().string();
    for (char& c : game_ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (game_ext != ".OPS" || !it->is_regular_file(ec)) continue;
    std::vector<std::uint8_t> game;
    if (!wfc::read_whole_file(it->path().string(), game)) continue;
    const wfc::WFilePath linked(kvrgame::linked_board_path(game, wfc::WFilePath(it->path().string())));
    int game_cols = 0, game_rows = 0;
    if (wfc::same_name_ignoring_case(linked.file_name(), name) &&
        kvrgame::board_size_at_end_of_game(game, game_cols, game_rows) && game_cols == cols &&
        game_rows == rows)
      games.push_back(wfc::shown_path(it->path().filename().string()));
  }
  std::sort(games.begin(), games.end());
  const std::string there = std::to_string(cols) + " x " + std::to_string(rows);
  const std::string here = std::to_string(map_cols) + " x " + std::to_string(map_rows);
  std::string text = "On the disk " + wfc::shown_path(name) + " is a map/board of " + there +
                     " locations; the open map/board is " + here + ".  \n\r";
  if (games.empty()) {
    return text + "A game saved for the " + there +
           " map/board (Resize Board in the Play Game Module saves one) would open on the " + here +
           " one with its pieces on other locations.";
  }
  std::string list;
  for (std::size_t k = 0; k < games.size(); ++k)
    list += (k == 0 ? "" : k + 1 == games.size() ? " and " : ", ") + games[k];
  return text + (games.size() == 1 ? "The game " + list + " was" : "The games " + list + " were") +
         " saved for the " + there + " map/board: after Yes " +
         (games.size() == 1 ? "it opens" : "they open") + " on the " + here + " one with " +
         (games.size() == 1 ? "its" : "their") +
         " pieces on other locations, and only the backup keeps the board " +
         (games.size() == 1 ? "it was" : "they were") + " saved for.";
}

bool SaveBoard() {
  if (path_too_long(save_path) || path_too_long(board_set_name)) return false;
  // The board's own save writes its board file and list as what they are; any other file of the board (its
  // set, a strip) under a name typed for the board stays refused.
  const wfc::OwnSave own({board_path, BaseMapListPath()}, open_board_owner);
  const kvrgame::BoardSaveResult result =
      kvrgame::save_board_with_list(save_path, EncodeBoard(), list_change_for(save_path), base_maps);
  // A list that fails fails the save whole: the board file is left as it was, and the message says so.
  switch (result.failure) {
    case kvrgame::BoardSaveFailure::none:
      break;
    case kvrgame::BoardSaveFailure::board:
      Warning("The map/board could not be saved as " +
              wfc::shown_path(wfc::WFilePath(save_path).file_name()) + "." +
              wfc::write_failure_note("The map/board file is unchanged."));
      return false;
    case kvrgame::BoardSaveFailure::list_not_written:
      MessageWithCaption("File Error", "Could not write the base mapsheet file:\n\r" +
                                           wfc::shown_path(result.list_path) +
                                           wfc::write_failure_note("The map/board was not saved."));
      return false;
    case kvrgame::BoardSaveFailure::list_not_removed:
      MessageWithCaption("File Error", "Could not remove the old base mapsheet file:\n\r" +
                                           wfc::shown_path(result.list_path) +
                                           "\n\rThe map/board was not saved.");
      return false;
  }
  // Only a board that was written takes the new path, so a later Save never aims at a file that failed.
  board_path = save_path;
  return true;
}

void SetFileJobWindow(FileJobWindow window) {
  file_job_window = std::move(window);
}

const FileJobWindow& InstalledFileJobWindow() {
  return file_job_window;
}

void SetBaseMapBitmapLoader(std::function<void()> loader) {
  base_map_bitmap_loader = std::move(loader);
}

std::string BaseMapListPath() {
  return kvrgame::base_map_list_beside(board_path);
}

bool ReadBaseMapList(wfc::ByteReader& in, std::vector<kvrgame::base_maps_struct>& out) {
  out.clear();
  int count = kvrgame::read_pair(in);
  // A name's NUL and six quads at the least per entry, the closing entry included.
  constexpr std::size_t min_entry_size = 1 + 6 * 4;
  if (in.eof() || static_cast<std::size_t>(count) + 1 > in.remaining() / min_entry_size) return false;
  std::vector<kvrgame::base_maps_struct> list(static_cast<std::size_t>(count) + 1);
  std::size_t kept = 0;
  for (int i = 0; i <= count; ++i) {
    auto& m = list[kept];
    kvrgame::read_base_map_entry(in, m);
    if (in.eof()) return false;
    // An entry without a name before the closing one would end the list for the drawing and the writer,
    // hiding the entries behind it: it is passed over.
    if (m.name[0] != 0 || i == count) ++kept;
  }
  list.resize(kept);
  std::memset(list.back().name, 0, sizeof list.back().name);
  out = std::move(list);
  return true;
}

std::vector<std::uint8_t> EncodeBaseMapList(const std::vector<kvrgame::base_maps_struct>& list) {
  return kvrgame::encode_base_map_list(list);
}

std::vector<int> ParseSymbolOrder(const std::string& text, int terrain_count) {
  std::vector<int> order(static_cast<std::size_t>(std::max(terrain_count, 0)));
  for (int i = 0; i < terrain_count; ++i) order[static_cast<std::size_t>(i)] = i + 1;
  std::vector<std::string> lines = kvrgame::sdx_lines(text);
  if (lines.size() < order.size()) return order;
  std::vector<int> read(order.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    long k = std::strtol(lines[i].c_str(), nullptr, 10);
    if (k < 1 || k > terrain_count) return order;
    read[i] = static_cast<int>(k);
  }
  return read;
}

bool LoadSymbolSet() {
  std::string name = set_folder + board_set_name + ".set";
  if (path_too_long(name)) return false;
  std::string path = wfc::resolve_existing(name);
  wfc::ByteReader in;
  if (path.empty() || !in.open(path)) {
    Warning("Cannot open the symbol SET file.");
    Warning("SYM File Load Error.");
    return false;
  }
  kvrgame::SymbolSet set;
  kvrgame::SetReadError error;
  if (!kvrgame::read_set(in, set, error, kvrgame::SetVersions::board_editor)) {
    Warning(error == kvrgame::SetReadError::version1 ? "This Symbol Set appears to be in KVR-1 Format."
                                                     : "The symbol SET file is damaged.");
    Warning("SYM File Load Error.");
    return false;
  }
  int terrain = static_cast<int>(set.hex_sym_dat.size());
  if (terrain > max_terrain_symbols) {
    Warning("This symbol set holds more than 5,000 terrain symbols.");
    Warning("SYM File Load Error.");
    return false;
  }
  int widths[3] = {};
  if (terrain > 0) {
    for (int z = 0; z < 3; ++z) {
      widths[z] = set.hex_sym_dat[0].right[z] - set.hex_sym_dat[0].left[z] + 1;
      // Every hex step of the board comes from this width.
      if (widths[z] < 1) {
        Warning("The symbol SET file is damaged: its cells have no width.");
        Warning("SYM File Load Error.");
        return false;
      }
    }
  }
  symbol_set = std::move(set);
  if (converted_set != 0) overlay_shown = 0;
  std::copy(std::begin(widths), std::end(widths), terrain_cell_width);

  std::string base = set_folder + board_set_name;
  strips_missing = 0;
  for (int z = 0; z < 3; ++z) {
    std::string digit(1, static_cast<char>('1' + z));
    terrain_strips[z].reset();
    mask_strips[z].reset();
    if (terrain > 0) {
      const BitmapLoad r = load_set_bitmap(base + "-t" + digit + ".bmp", terrain_strips[z]);
      if (r == BitmapLoad::failed) {
        Warning("Ter Sym Mem Allocation Error.");
        Warning("Terrain File Load Error.");
        return false;
      }
      if (r == BitmapLoad::missing) strips_missing = 1;
    }
    if (!mask_sym_dat.empty()) {
      const BitmapLoad r = load_set_bitmap(base + "-m" + digit + ".bmp", mask_strips[z]);
      if (r == BitmapLoad::failed) {
        Warning("Ter Msk Mem Allocation Error.");
        Warning("Mask File Load Error.");
        return false;
      }
      if (r == BitmapLoad::missing) strips_missing = 1;
    }
    job_progress(10 + 20 * z);
  }
  bool digital_captioned = false, digital_failed = false;
  for (int z = 0; z < 3; ++z) {
    digital_maps[z].reset();
    digital_map_loaded[z] = 0;
    if (digital_failed) continue;
    const std::string name = base + "-z" + std::string(1, static_cast<char>('1' + z)) + ".bmp";
    if (!digital_captioned && !wfc::resolve_existing(name).empty()) {
      job_caption("Loading Digital Maps...");
      digital_captioned = true;
    }
    // A digital map that cannot be made ends the digital maps; the set is used without the rest.
    if (load_set_bitmap(name, digital_maps[z]) == BitmapLoad::failed) {
      Warning("Digital Map Buffer Allocation Error.");
      digital_failed = true;
      continue;
    }
    digital_map_loaded[z] = digital_maps[z].empty() ? 0 : 1;
  }
  std::string sdx_text;
  std::string sdx = wfc::resolve_existing(base + ".sdx");
  wfc::ByteReader sdx_in;
  if (terrain > 0 && !sdx.empty() && sdx_in.open(sdx))
    sdx_text.assign(sdx_in.bytes().begin(), sdx_in.bytes().end());
  symbol_order = ParseSymbolOrder(sdx_text, terrain);
  return true;
}

bool HasConvertedHexLineAngles() {
  for (const auto& r : hexline_array) {
    if (r.hex == no_hex) break;
    if ((r.directions & (8 | 0x20)) || (r.directions_2 & (4 | 0x10))) return true;
  }
  return false;
}

void AdjustHexLineAngles() {
  auto move = [](std::uint8_t& v, std::uint8_t from, std::uint8_t to) {
    if (v & from) v = static_cast<std::uint8_t>((v & ~from) | to);
  };
  for (auto& r : hexline_array) {
    if (r.hex == no_hex) break;
    move(r.directions, 8, 4);
    move(r.directions, 0x20, 0x40);
    move(r.directions_2, 4, 2);
    move(r.directions_2, 0x10, 0x20);
  }
}

void CheckHexLineAngles() {
  if (hex_set == 0 || !HasConvertedHexLineAngles()) return;
  const char* text =
      "Special Condition Found\r"
      "A check of this map's hexlines has determined that at least\r"
      "some of them are not at the standard 'connecting' angle. This\r"
      "may be intended. However, this is also caused by linking a\r"
      "converted KVR-1 map/board with a new KVR-2 symbol set.  If you have\r"
      "done this, or if you are not sure, you should probably select OK,\r"
      "below to adjust the hexline angles.\r"
      " \r"
      "Would you like to adjust the hexline angles to 'normal'?\r";
  if (wfc::message_box("Warning", text, wfc::Icon::exclamation, wfc::Buttons::ok_cancel) != wfc::id_ok) return;
  AdjustHexLineAngles();
  map_changed = 1;
}

void ResetBoardFiles() {
  load_mode = 0;
  board_path.clear();
  save_path.clear();
  board_folder.clear();
  set_folder.clear();
  strips_missing = 0;
  symbol_order.clear();
  std::fill(std::begin(terrain_cell_width), std::end(terrain_cell_width), 0);
  symbol_set = kvrgame::SymbolSet{};
  for (auto& b : terrain_strips) b.reset();
  for (auto& b : mask_strips) b.reset();
  for (auto& b : digital_maps) b.reset();
  base_maps.clear();
  base_map_bitmap_loader = nullptr;
  file_job_window = FileJobWindow{};
}

}  // namespace kvrmap
