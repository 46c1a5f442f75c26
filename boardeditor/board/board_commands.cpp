/*
 * Runs the board editor's file and view commands on the editor's shared globals. Opening sets
 * board_path, board_folder and board_file_name, then runs RunFileJob twice with load_mode 1 and
 * then 2, loading the set from set_folder plus board_set_name, and ends with FinishOpen. Save As
 * calls AskSetGoesAlong to fill a SetCopies plan and then SaveBoardWithSetTo, which writes the
 * set's files before the board and writes them back when the board fails. The remaining functions
 * flip stored settings and mark map_changed, move the view on zoom-out, or build status texts for
 * one hex.
 */
#include "boardeditor/board/board_commands.h"

#include <algorithm>
#include <cstring>

#include "boardeditor/board/board_files.h"
#include "boardeditor/board/board_model.h"
#include "boardeditor/board/edit_modes.h"
#include "boardeditor/board/hex_location.h"
#include "boardeditor/board/messages.h"
#include "boardeditor/board/program_lists.h"
#include "game/data/files/base_map_list.h"
#include "game/data/files/digital_maps.h"
#include "platform/base/file_stream.h"
#include "platform/base/system_path.h"
#include "platform/base/wfilepath.h"
#include "platform/wfc/message_box.h"

namespace kvrmap {

std::string board_file_name;
gdi::Color table_rgb = 0xc0c0c0;
int board_ready = 0;
int new_board_unsaved = 0;

namespace {

// Every file of the set `base` (its folder and name) names, the set file first: the set, its order file, its
// strips and its digital maps.
std::vector<std::string> SetFileNames(const std::string& base) {
  // The list is always built in the same order, so two bases give lists that pair up index by
  // index and entry 0 is the set file. Each base gives 14 names: .set, .sdx, nine strips (t1 to
  // t3, u1 to u3, m1 to m3), then three digital maps.
  std::vector<std::string> files = {base + ".set", base + ".sdx"};
  for (char kind : {'t', 'u', 'm'})
    for (int z = 1; z <= 3; ++z) files.push_back(base + "-" + kind + std::to_string(z) + ".bmp");
  for (int z = 1; z <= 3; ++z) files.push_back(kvrgame::digital_map_path(base + ".set", z));
  return files;
}

}  // namespace

std::vector<std::string> OpenBoardFiles() {
  std::vector<std::string> files;
  // With no board loaded the list is empty.
  if (board_ready == 0) return files;
  // A new board has no board_path until it is saved, so only its base maps and set are listed.
  if (!board_path.empty()) {
    files.push_back(board_path);
    files.push_back(BaseMapListPath());
  }
  for (const kvrgame::base_maps_struct& m : base_maps) {
    // Entries with an empty name are skipped.
    if (m.name[0] == 0) continue;
    for (int z = 1; z <= 3; ++z) {
      // Where the list says, and beside the board, where the bitmaps are looked for too.
      const std::string name = kvrgame::base_map_bitmap_name(m.name, z);
      files.push_back(name);
      // Each zoom level adds two names, the listed path and the same file name in the board's
      // folder, so one base map gives six entries.
      files.push_back(board_folder + wfc::WFilePath(name).file_name());
    }
  }
  if (!board_set_name.empty()) {
    const std::vector<std::string> set = SetFileNames(set_folder + board_set_name);
    files.insert(files.end(), set.begin(), set.end());
  }
  return files;
}

OpenResult OpenBoardPath(const std::string& path) {
  // The path is split at its last '/': "maps/a.brd" gives folder "maps/" and name "a.brd"; a path
  // with no slash leaves the folder empty and uses the whole path as the name.
  board_path = path;
  auto slash = path.find_last_of('/');
  board_folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  board_file_name = slash == std::string::npos ? path : path.substr(slash + 1);
  // load_mode picks the job RunFileJob runs, and only a result of 1 counts as success.
  load_mode = 1;
  if (RunFileJob() != 1) return OpenResult::board_failed;
  // The set is looked for beside the board, so set_folder takes the board's folder before the
  // check.
  set_folder = board_folder;
  // On set_missing, FinishOpen has not run, so the caller must run it after loading the chosen
  // set.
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
  // The name and folder are taken from board_path as it stands after the job, not from `path`.
  auto slash = board_path.find_last_of('/');
  board_file_name = slash == std::string::npos ? board_path : board_path.substr(slash + 1);
  board_folder = slash == std::string::npos ? std::string() : board_path.substr(0, slash + 1);
  new_board_unsaved = 0;
  map_changed = 0;
  if (add_to_recent) AddRecentBoard(board_path);
  return true;
}

SetGoesAlong AskSetGoesAlong(const std::string& path, SetCopies& plan) {
  // The plan is cleared first, so every result but copy leaves it empty.
  plan = SetCopies{};
  if (board_set_name.empty()) return SetGoesAlong::not_needed;
  const std::string folder = wfc::WFilePath(path).folder();
  const std::vector<std::string> here = SetFileNames(set_folder + board_set_name);
  const std::vector<std::string> there = SetFileNames(folder + board_set_name);
  const std::string set_here = wfc::resolve_existing(here[0]);
  const std::string set_there = wfc::resolve_existing(there[0]);
  // A set that is not where the board looks has nothing to copy; one already beside the new board is its own.
  if (set_here.empty() || (!set_there.empty() && wfc::same_file(set_there, set_here)))
    return SetGoesAlong::not_needed;
  // alike starts true only when a set file exists there, and it stays true only if each of the
  // paired files is missing on both sides or matches byte for byte.
  bool alike = !set_there.empty();
  for (std::size_t i = 0; i < here.size(); ++i) {
    const std::string from = wfc::resolve_existing(here[i]);
    const std::string to = wfc::resolve_existing(there[i]);
    if (from.empty() != to.empty() || (!from.empty() && !wfc::same_bytes(from, to))) alike = false;
    // Each existing source goes onto its existing counterpart, or onto a new file of its name in
    // the new folder. A counterpart with no source is listed as stale.
    if (!from.empty())
      plan.copies.push_back({from, to.empty() ? folder + wfc::WFilePath(from).file_name() : to});
    else if (!to.empty())
      plan.stale.push_back(to);
  }
  // When the set there is the same as this one, nothing needs asking or copying.
  if (alike) {
    plan = SetCopies{};
    return SetGoesAlong::not_needed;
  }
  plan.folder = folder;
  const int answer = wfc::message_box(
      "Copy Symbol Set?",
      "The map/board's symbol set " + wfc::shown_path(board_set_name) + " lies in\n\r   " +
          wfc::shown_path(set_folder) +
          "\n\rA map/board finds its symbol set only in its own folder: saved in\n\r   " +
          wfc::shown_path(folder) + "\n\rwithout it, " +
          (set_there.empty() ? "it will not find its set when it is opened again, here or in a game."
                             : "it will open on the different set of that name there.") +
          "\n\r\n\rYes copies the symbol set with its strips beside the map/board" +
          (set_there.empty() ? "." : ", in place of the set there.") +
          "  \n\rNo saves the map/board alone; its symbol set stays where it is.  \n\rCancel saves nothing.",
      wfc::Icon::question, wfc::Buttons::yes_no_cancel);
  if (answer == wfc::id_yes) return SetGoesAlong::copy;
  plan = SetCopies{};
  return answer == wfc::id_no ? SetGoesAlong::stays : SetGoesAlong::cancelled;
}

bool SaveBoardWithSetTo(const std::string& path, const SetCopies& plan) {
  // With no copies this is a plain save that also updates the recent list.
  if (plan.copies.empty()) return SaveBoardTo(path, true);
  // The copies, and what puts the folder back as it was should the board fail.
  std::vector<wfc::FileToPut> group, undo;
  // undo records each target's present bytes. A target that does not exist is recorded with the
  // third field true, the same form group uses for stale files.
  auto keep_old = [&](const std::string& file) {
    wfc::ByteReader old;
    if (wfc::resolve_existing(file).empty()) {
      undo.push_back({file, {}, true});
      return true;
    }
    if (!old.open(file)) return false;
    undo.push_back({file, old.bytes()});
    return true;
  };
  std::string unreadable;
  // Reading stops at the first source or target that cannot be read. Nothing has been written at
  // that point.
  for (const SetCopies::Copy& c : plan.copies) {
    wfc::ByteReader in;
    if (!in.open(c.from))
      unreadable = c.from;
    else if (!keep_old(c.to))
      unreadable = c.to;
    if (!unreadable.empty()) break;
    group.push_back({c.to, in.bytes()});
  }
  for (const std::string& f : plan.stale) {
    // After the first failure keep_old is not called again, and the error below is still reported.
    if (unreadable.empty() && !keep_old(f)) unreadable = f;
    group.push_back({f, {}, true});
  }
  // Every read happens before any write, so on this path no file in either folder has changed.
  if (!unreadable.empty()) {
    MessageWithCaption("File Error", "Could not read the symbol set file:\n\r" + wfc::shown_path(unreadable) +
                                         "\n\rThe map/board was not saved, and no file was changed.");
    return false;
  }
  std::string failed;
  if (!wfc::write_files_together(group, failed)) {
    MessageWithCaption("File Error", "Could not copy the symbol set file:\n\r" + wfc::shown_path(failed) +
                                         wfc::write_failure_note("The map/board was not saved, and no file "
                                                                 "was changed."));
    return false;
  }
  // When the board fails, the saved bytes are written back and set_folder keeps its old value; the
  // result of the write-back is not checked.
  if (!SaveBoardTo(path, true)) {
    wfc::write_files_together(undo, failed);
    return false;
  }
  set_folder = plan.folder;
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
  // Only the low byte is kept: 300 becomes 44.
  table_color = index & 0xFF;
  table_rgb = PaletteColour(table_color);
  map_changed = 1;
}

void ChooseOverlaySymbol(int symbol) {
  map_changed = 1;
  // Both 0 and no_hex switch the overlay off, and the stored symbol becomes no_hex either way.
  if (symbol != 0 && symbol != no_hex) {
    grid_symbol = symbol;
    overlay_shown = 1;
  } else {
    grid_symbol = no_hex;
    overlay_shown = 0;
  }
}

void ToggleOverlayShown() {
  // Unlike the other toggles, this one does not set map_changed.
  overlay_shown = overlay_shown ? 0 : 1;
}

void ZoomOutView(int view_width, int view_height, const int x_step[3], const int y_step[3]) {
  // At zoom level 0 there is nothing to zoom out to, and with no columns there is no board.
  if (zoom_level == 0 || map_cols <= 0) return;
  int c = 0, r = 0;
  SplitUpperLeftHex(c, r);
  // half gives half the view's width or height in cells at a step, or 0 for a step of 0.
  auto half = [](int pixels, int step) { return step > 0 ? pixels / step / 2 : 0; };
  int z = zoom_level;
  // Adding half the view at the old level gives the centre cell, and subtracting half at the new
  // level gives the new corner. With an 800-pixel view and steps of 40 then 20, c goes up by 10
  // and then down by 20, so the corner moves 10 columns left.
  c += half(view_width, x_step[z]);
  r += half(view_height, y_step[z]);
  --zoom_level;
  z = zoom_level;
  c -= half(view_width, x_step[z]);
  r -= half(view_height, y_step[z]);
  // The corner is clamped so it never leaves the board before KeepViewOnBoard adjusts it further.
  c = std::clamp(c, 0, map_cols - 1);
  r = std::clamp(r, 0, map_rows - 1);
  upper_left_hex = r * map_cols + c;
  KeepViewOnBoard(x_step[z] > 0 ? view_width / x_step[z] : 0, y_step[z] > 0 ? view_height / y_step[z] : 0);
}

HexStatus HexStatusTexts(int hex) {
  HexStatus s;
  // A hex outside the board or beyond hex_array gets all-empty texts.
  if (hex < 0 || hex >= hex_count || hex >= static_cast<int>(hex_array.size())) return s;
  s.location = HexLocationText(hex);
  const hex_struct& h = hex_array[static_cast<std::size_t>(hex)];
  std::vector<std::string> lines;
  // Place names are searched only when the hex carries the flag. The search stops at the first
  // entry whose hex is no_hex and uses only the first match, even when its text is empty.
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
    // A symbol outside hex_sym_dat adds no line.
    if (symbol < 0 || symbol >= static_cast<int>(hex_sym_dat.size())) return std::string();
    const auto& d = hex_sym_dat[static_cast<std::size_t>(symbol)];
    return std::string(d.name, strnlen(d.name, sizeof d.name));
  };
  for (int symbol : {h.primary_symbol, h.secondary_symbol}) {
    std::string name = symbol_name(symbol);
    if (!name.empty()) lines.push_back(name);
  }
  for (std::size_t i = 0; i < lines.size() && i < 3; ++i) s.lines[i] = lines[i];
  // An elevation of no_hex or higher is shown as "---".
  s.elevation = h.elevation >= no_hex ? "---" : "Elv:" + std::to_string(h.elevation);
  return s;
}

void ResetBoardCommands() {
  // The four globals go back to their starting values.
  board_file_name.clear();
  table_rgb = 0xc0c0c0;
  board_ready = 0;
  new_board_unsaved = 0;
}

}  // namespace kvrmap
