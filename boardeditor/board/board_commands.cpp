#include "boardeditor/board/board_commands.h"

#include <algorithm>
#include <cstring>

#include "boardeditor/board/board_files.h"
#include "boardeditor/board/board_model.h"
#include "boardeditor/board/edit_modes.h"
#include "boardeditor/board/hex_location.h"
#include "boardeditor/board/program_lists.h"
#include "game/data/files/base_map_list.h"
#include "game/data/files/digital_maps.h"
#include "platform/base/wfilepath.h"
#include "platform/base/system_path.h"
#include "platform/wfc/message_box.h"

namespace kvrmap {

std::string board_file_name;
gdi::Color table_rgb = 0xc0c0c0;
int board_ready = 0;
int new_board_unsaved = 0;

std::vector<std::string> OpenBoardFiles() {
  std::vector<std::string> files;
  if (board_ready == 0) return files;
  if (!board_path.empty()) {
    files.push_back(board_path);
    files.push_back(BaseMapListPath());
  }
  for (const kvrgame::base_maps_struct& m : base_maps) {
    if (m.name[0] == 0) continue;
    for (int z = 1; z <= 3; ++z) {
      // Where the list says, and beside the board, where the bitmaps are looked for too.
      const std::string name = kvrgame::base_map_bitmap_name(m.name, z);
      files.push_back(name);
      files.push_back(board_folder + wfc::WFilePath(name).file_name());
    }
  }
  if (!board_set_name.empty()) {
    const std::string base = set_folder + board_set_name;
    files.push_back(base + ".set");
    files.push_back(base + ".sdx");
    for (char kind : {'t', 'u', 'm'})
      for (int z = 1; z <= 3; ++z) files.push_back(base + "-" + kind + std::to_string(z) + ".bmp");
    for (int z = 1; z <= 3; ++z) files.push_back(kvrgame::digital_map_path(base + ".set", z));
  }
  return files;
}

OpenResult OpenBoardPath(const std::string& path) {
  board_path = path;
  auto slash = path.find_last_of('/');
  board_folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  board_file_name = slash == std::string::npos ? path : path.substr(slash + 1);
  load_mode = 1;
  if (RunFileJob() != 1) return OpenResult::board_failed;
  set_folder = board_folder;
  if (!FileCanOpen(set_folder + board_set_name + ".set")) return OpenResult::set_missing;
  load_mode = 2;
  if (RunFileJob() != 1) return OpenResult::set_failed;
  FinishOpen();
  return OpenResult::opened;
}

void FinishOpen() {
  CheckHexLineAngles();
  table_rgb = PaletteColour(table_color);
}

bool SaveBoardTo(const std::string& path, bool add_to_recent) {
  // The board file names its symbol set in the code page of the suite's texts: a set named in other
  // letters is not found when the board is opened again, and the user is told before anything is written.
  if (!board_set_name.empty() && !wfc::path_fits_code_page(board_set_name) &&
      wfc::message_box("Save Map/Board",
                       "The board file can name only symbol sets whose names are in the Windows-1252 code "
                       "page.  \n\rThe symbol set " +
                           wfc::shown_path(board_set_name) +
                           " is named in other letters: when the board is opened again, its set will not "
                           "be found.  \n\rSave the board all the same?",
                       wfc::Icon::exclamation, wfc::Buttons::yes_no, 1) != wfc::id_yes)
    return false;
  save_path = path;
  load_mode = 3;
  if (RunFileJob() != 1) return false;
  auto slash = board_path.find_last_of('/');
  board_file_name = slash == std::string::npos ? board_path : board_path.substr(slash + 1);
  board_folder = slash == std::string::npos ? std::string() : board_path.substr(0, slash + 1);
  new_board_unsaved = 0;
  map_changed = 0;
  if (add_to_recent) AddRecentBoard(board_path);
  return true;
}

void ToggleFastScroll() {
  fast_scroll = fast_scroll ? 0 : 1;
  map_changed = 1;
}

void ToggleSaveMapPosition() {
  save_map_position = save_map_position ? 0 : 1;
  map_changed = 1;
}

void TogglePre208Layout() {
  pre208_layout = pre208_layout ? 0 : 1;
  map_changed = 1;
}

void SetTableColour(int index) {
  table_color = index & 0xFF;
  table_rgb = PaletteColour(table_color);
  map_changed = 1;
}

void ChooseOverlaySymbol(int symbol) {
  map_changed = 1;
  if (symbol != 0 && symbol != no_hex) {
    grid_symbol = symbol;
    overlay_shown = 1;
  } else {
    grid_symbol = no_hex;
    overlay_shown = 0;
  }
}

void ToggleOverlayShown() {
  overlay_shown = overlay_shown ? 0 : 1;
}

void ZoomOutView(int view_width, int view_height, const int x_step[3], const int y_step[3]) {
  if (zoom_level == 0 || map_cols <= 0) return;
  int c = 0, r = 0;
  SplitUpperLeftHex(c, r);
  auto half = [](int pixels, int step) { return step > 0 ? pixels / step / 2 : 0; };
  int z = zoom_level;
  c += half(view_width, x_step[z]);
  r += half(view_height, y_step[z]);
  --zoom_level;
  z = zoom_level;
  c -= half(view_width, x_step[z]);
  r -= half(view_height, y_step[z]);
  c = std::clamp(c, 0, map_cols - 1);
  r = std::clamp(r, 0, map_rows - 1);
  upper_left_hex = r * map_cols + c;
  KeepViewOnBoard(x_step[z] > 0 ? view_width / x_step[z] : 0, y_step[z] > 0 ? view_height / y_step[z] : 0);
}

HexStatus HexStatusTexts(int hex) {
  HexStatus s;
  if (hex < 0 || hex >= hex_count || hex >= static_cast<int>(hex_array.size())) return s;
  s.location = HexLocationText(hex);
  const hex_struct& h = hex_array[static_cast<std::size_t>(hex)];
  std::vector<std::string> lines;
  if (h.feature_flags & flag_placename) {
    for (const auto& p : placename_array) {
      if (p.hex == no_hex) break;
      if (p.hex != hex) continue;
      std::string text(p.text, strnlen(p.text, sizeof p.text));
      if (!text.empty()) {
        lines.push_back(text);
        s.first_is_place_name = true;
      }
      break;
    }
  }
  auto symbol_name = [](int symbol) {
    if (symbol < 0 || symbol >= static_cast<int>(hex_sym_dat.size())) return std::string();
    const auto& d = hex_sym_dat[static_cast<std::size_t>(symbol)];
    return std::string(d.name, strnlen(d.name, sizeof d.name));
  };
  for (int symbol : {h.primary_symbol, h.secondary_symbol}) {
    std::string name = symbol_name(symbol);
    if (!name.empty()) lines.push_back(name);
  }
  for (std::size_t i = 0; i < lines.size() && i < 3; ++i) s.lines[i] = lines[i];
  s.elevation = h.elevation >= no_hex ? "---" : "Elv:" + std::to_string(h.elevation);
  return s;
}

void ResetBoardCommands() {
  board_file_name.clear();
  table_rgb = 0xc0c0c0;
  board_ready = 0;
  new_board_unsaved = 0;
}

}  // namespace kvrmap
