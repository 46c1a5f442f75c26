/*
 * Reads a symbol SET file and the bitmap strips beside it, and installs them as the game's
 * symbols. stage_symbol_set does every read into a StagedSymbolSet and changes only sym_set_path
 * and file_resolved, putting sym_set_path back on failure. install_symbol_set then frees the map
 * and game data and moves the staged set, strips and maps into the current ones.
 * remap_old_game_symbols and write_set_file work on the installed set: the first renumbers piece
 * symbols by the SDX display order, the second writes current_set back to sym_set_path.
 */
#include "game/data/files/symbol_set.h"

#include <map>

#include "game/data/files/new_game.h"
#include "game/data/files/open_game_files.h"
#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/program_services.h"
#include "game/data/model/message_boxes.h"
#include "game/data/files/symbol_set_file.h"
#include "game/players/rules/player_table.h"
#include "platform/gdi/bmp_file.h"
#include "platform/base/file_stream.h"
#include "platform/base/wfilepath.h"

namespace kvrgame {

// The strip is named from the set's folder and name, a dash, the kind letter and the zoom digit.
// For example, set C:\x\ABC.SET with kind U and zoom 2 gives C:\x\ABC-U2.BMP. When resolved()
// finds no file, the built path is returned, so the bitmap read that follows fails and leaves a
// blank surface.
std::string strip_path(const std::string& set_path, char kind, int zoom) {
  wfc::WFilePath p(set_path);
  wfc::WFilePath strip(p.folder() + p.name() + "-" + kind + static_cast<char>('0' + zoom) + ".BMP");
  std::string found = strip.resolved();
  return found.empty() ? strip.path() : found;
}

// May return an empty string; every caller then skips the display order.
std::string sdx_path(const std::string& set_path) {
  wfc::WFilePath p(set_path);
  p.set_extension(".SDX");
  return p.resolved();
}

namespace {

const char* const size_out_of_range = "The symbol SET file holds a count or size out of range.";

// Reads the set file with the reader's messages; `set` is only written.
bool read_set_into(const std::string& path, SymbolSet& set) {
  wfc::ByteReader in;
  if (path.empty() || !in.open(path)) {
    error_box("Fatal File Error", "Can not open the symbol SET file.\n\rOperation Cancelled.");
    return false;
  }
  SetReadError error;
  if (read_set(in, set, error)) return true;
  switch (error) {
    case SetReadError::version1:
      error_box("File Error", "The symbol SET file is from KVR Version 1.\n\rOperation Cancelled.");
      break;
    case SetReadError::bad_count:
      symbol_file_error_box(size_out_of_range);
      break;
    default:
      symbol_file_error_box("The symbol SET file ends before all its symbols.");
      break;
  }
  return false;
}

// One kind's three strips: each loaded and copied, from its top-left corner, into a drawing surface of the
// strip size. A strip file that cannot be read leaves its surface blank.
void load_strips_into(const std::string& set_path, char kind, const strip_sizes& sizes,
                      gdi::Bitmap (&bitmaps)[3], gdi::Canvas (&canvases)[3], LoaderProgress* progress) {
  // Zooms are numbered 1 to 3 in file names and 0 to 2 in the arrays. Progress reports 5, 10 and
  // 15 for the three strips.
  for (int z = 0; z < 3; ++z) {
    bitmaps[z].reset();
    // A failed read may leave the bitmap partly filled, so it is reset again; otherwise bit_blt
    // would copy it.
    if (!gdi::read_bmp_file(strip_path(set_path, kind, z + 1), bitmaps[z])) bitmaps[z].reset();
    canvases[z] = gdi::Canvas();
    if (canvases[z].create(sizes.width[z], sizes.height[z], 24) && !bitmaps[z].empty())
      canvases[z].bit_blt(0, 0, sizes.width[z], sizes.height[z], bitmaps[z], 0, 0, gdi::srccopy);
    if (progress) progress->set(5 * (z + 1));
  }
}

bool load_unit_strips_into(const std::string& path, SymbolSet& set, SymbolStrips& strips,
                           LoaderProgress* progress) {
  if (set.unit_sym_dat.empty()) return true;
  load_strips_into(path, 'U', set.sym_set_sizes.units, strips.unit_strip_bitmaps, strips.unit_strip_canvases,
                   progress);
  return true;
}

bool load_terrain_strips_into(const std::string& path, SymbolSet& set, SymbolStrips& strips,
                              LoaderProgress* progress) {
  // Every board cell is drawn from terrain symbols, and take_cell_widths reads terrain symbol 0.
  // Refusing an empty table here is what makes that read valid.
  if (set.hex_sym_dat.empty()) {
    error_box("Terrain/Board Symbols Not Found",
              "There are no terrain/board symbols defined.\n\rOperation cancelled.");
    return false;
  }
  auto& sizes = set.sym_set_sizes.terrain;
  // Each positive terrain size is lowered by one before the canvases are made, so 40 by 35 gives a
  // 39 by 34 surface. The set's own sizes are changed in place, so this runs once per read of the
  // set.
  for (int z = 0; z < 3; ++z) {
    if (sizes.width[z] > 0) --sizes.width[z];
    if (sizes.height[z] > 0) --sizes.height[z];
  }
  load_strips_into(path, 'T', sizes, strips.terrain_strip_bitmaps, strips.terrain_strip_canvases, progress);
  return true;
}

bool load_mask_strips_into(const std::string& path, SymbolSet& set, SymbolStrips& strips,
                           LoaderProgress* progress) {
  if (set.mask_sym_dat.empty()) return true;
  load_strips_into(path, 'M', set.sym_set_sizes.masks, strips.mask_strip_bitmaps, strips.mask_strip_canvases,
                   progress);
  return true;
}

// The cell of every zoom level is as wide as terrain symbol 0; a set whose symbol 0 has no width could
// never draw its board, so it is refused as damaged.
bool take_cell_widths(SymbolSet& set) {
  const symbol_struct& cell = set.hex_sym_dat[0];
  for (int z = 0; z < 3; ++z) {
    // The sum is done in 64 bits so that extreme right and left values cannot overflow. For
    // example, left 0 and right 39 give a cell width of 40.
    std::int64_t width = std::int64_t{cell.right[z]} - cell.left[z] + 1;
    if (width < 1 || width > max_strip_side) {
      symbol_file_error_box(size_out_of_range);
      return false;
    }
    set.sym_set_sizes.hex_width_by_zoom[z] = static_cast<std::int32_t>(width);
  }
  return true;
}

// Reads the display-order file into its text; false when it exists but cannot be read.
bool read_sdx_text(const std::string& path, std::string& text) {
  wfc::ByteReader in;
  if (!in.open(path)) return false;
  text.assign(in.bytes().begin(), in.bytes().end());
  return true;
}

// Puts the piece symbols in the order of the display-order file; the set order stays when the file cannot
// be read or names a symbol the set does not have.
void reorder_pieces_by_sdx(const std::string& set_path, SymbolSet& set) {
  std::string path = sdx_path(set_path);
  if (path.empty()) return;
  std::string text;
  if (!read_sdx_text(path, text)) {
    execution_message_box("Warning: Could not open SDX file.");
    return;
  }
  std::vector<int> order;
  if (!parse_sdx_piece_order(text, static_cast<int>(set.hex_sym_dat.size()),
                             static_cast<int>(set.unit_sym_dat.size()), order)) {
    symbol_file_error_box(
        "SDX index out of bounds.  The SDX file is probably corrupted.  Aborting operation!");
    return;
  }
  // The p-th piece in the new table is the order[p]-th piece of the set. Terrain symbols keep
  // their places.
  std::vector<symbol_struct> reordered(set.unit_sym_dat.size());
  for (std::size_t p = 0; p < order.size(); ++p)
    reordered[p] = set.unit_sym_dat[static_cast<std::size_t>(order[p])];
  set.unit_sym_dat = std::move(reordered);
}

}  // namespace

bool read_set_file() {
  SymbolSet staged;
  // The read goes into a local set, so current_set is replaced only when the whole read succeeds.
  if (!read_set_into(wfc::resolve_existing(sym_set_path.path()), staged)) return false;
  current_set = std::move(staged);
  return true;
}

bool load_unit_strips() {
  return load_unit_strips_into(sym_set_path.path(), current_set, current_strips, nullptr);
}
bool load_terrain_strips() {
  return load_terrain_strips_into(sym_set_path.path(), current_set, current_strips, nullptr);
}
bool load_mask_strips() {
  return load_mask_strips_into(sym_set_path.path(), current_set, current_strips, nullptr);
}

bool stage_symbol_set(StagedSymbolSet& out) {
  const wfc::WFilePath at_entry = sym_set_path;
  auto cancelled = [&] {
    sym_set_path = at_entry;
    return false;
  };
  auto failed = [&] {
    execution_message_box("Symbol loading failed");
    sym_set_path = at_entry;
    return false;
  };

  // A path the game already resolved is tried first. The file dialog opens only when there is no
  // such path, or after that file fails to open.
  bool choose = file_resolved == 0;
  for (;;) {
    if (choose) {
      services().choose_file(FileChoice::open_set);
      if (dialog_param == 0 || file_resolved == 0) return cancelled();
    }
    std::string path = wfc::resolve_existing(sym_set_path.path());
    wfc::ByteReader probe;
    if (path.empty() || !probe.open(path)) {
      symbol_file_error_box("Could not open selected file!");
      // A game with no resolved set file ends here. One whose linked file failed to open is asked
      // for another, and the loop runs again.
      if (file_resolved == 0) return cancelled();
      error_box("LINKED SYM FILE ERROR",
                "Could not open the .SET file specified\n\rfor this game.  Please select another.");
      choose = true;
      continue;
    }
    sym_set_path = path;
    file_resolved = 1;
    int version = probe.get();
    // The first byte tells the format. 252 or 253 means format 2; any other value goes through the
    // version 1 conversion first and is marked format 1.
    if (version == 252 || version == 253) {
      out.format = 2;
    } else {
      if (!services().convert_v1_set()) {
        execution_message_box("Ver 1 Symbol Conversion FAILED.");
        return failed();
      }
      out.format = 1;
    }
    break;
  }

  // The path is resolved again from sym_set_path after the conversion call.
  const std::string path = wfc::resolve_existing(sym_set_path.path());
  {
    LoaderProgress progress("", "Loading KVR symbol files, please wait...");
    if (!read_set_into(path, out.set)) return failed();
    progress.set(10);
    // The terrain strips must load before take_cell_widths, because their check ensures that
    // terrain symbol 0 exists.
    if (!load_unit_strips_into(path, out.set, out.strips, &progress) ||
        !load_terrain_strips_into(path, out.set, out.strips, &progress) ||
        !load_mask_strips_into(path, out.set, out.strips, &progress))
      return failed();
    if (!take_cell_widths(out.set)) return failed();
  }
  // Only format 2 sets are reordered by their SDX file.
  if (out.format == 2) reorder_pieces_by_sdx(path, out.set);
  load_digital_maps_into(path, out.maps);
  return true;
}

void install_symbol_set(StagedSymbolSet&& staged) {
  // The old board and game data are freed before the new set replaces the one they were drawn
  // with.
  free_map_data();
  free_game_data();
  current_set = std::move(staged.set);
  current_strips = std::move(staged.strips);
  install_digital_maps(std::move(staged.maps));
  sym_set_format = staged.format;
  // A freshly installed set leaves no unsaved change to ask about.
  game_changed = 0;
}

bool load_symbol_set() {
  StagedSymbolSet staged;
  // A failed stage leaves the current set, strips, maps and data as they were.
  if (!stage_symbol_set(staged)) return false;
  install_symbol_set(std::move(staged));
  return true;
}

void remap_old_game_symbols() {
  std::string path = sdx_path(sym_set_path.path());
  if (path.empty()) return;
  std::string text;
  if (!read_sdx_text(path, text)) {
    execution_message_box("Warning: Could not open SDX file.");
    return;
  }
  std::vector<std::string> lines = sdx_lines(text);
  std::map<std::int32_t, std::int32_t> new_index;
  for (int p = 0; p < unit_sym_count; ++p) {
    std::size_t line = static_cast<std::size_t>(terrain_sym_count) + static_cast<std::size_t>(p);
    if (line >= lines.size()) break;
    long k = std::strtol(lines[line].c_str(), nullptr, 10);
    if (k >= 1 && k <= unit_sym_count) new_index[static_cast<std::int32_t>(k - 1)] = p;
  }
  auto remap = [&](std::int32_t& symbol) {
    // Values at or above class_end_symbol, and symbols the SDX does not name, are left as they
    // are.
    if (symbol >= class_end_symbol) return;
    auto it = new_index.find(symbol);
    if (it != new_index.end()) symbol = it->second;
  };
  if (class_array) {
    for (std::size_t i = 0, end = class_end_index(); i < end; ++i) {
      auto& c = class_array[i];
      // Classes whose first value type is card_value_type are skipped, and their symbols are not
      // renumbered.
      if (c.value_types[0] == card_value_type) continue;
      remap(c.symbol);
      remap(c.hidden_symbol);
    }
  }
  if (player_array) {
    // The player table ends at the first empty name, and the stack table at stack_end_symbol.
    for (std::size_t i = 0; i < player_array.size() && player_array[i].name[0] != 0; ++i)
      remap(player_array[i].default_hidden_symbol);
  }
  if (stack_array) {
    for (std::size_t i = 0; i < stack_array.size() && stack_array[i].symbol != stack_end_symbol; ++i)
      remap(stack_array[i].symbol);
  }
}

bool write_set_file() {
  // The OwnSave is held for the length of the write, naming the set file and open_game_owner.
  const wfc::OwnSave own({sym_set_path.path()}, open_game_owner);
  if (!wfc::write_file_safely(sym_set_path.path(), encode_set(current_set, grid_type))) {
    symbol_file_error_box("Could not create .SET file!");
    return false;
  }
  return true;
}

}  // namespace kvrgame
