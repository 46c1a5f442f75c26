/*
 * Runs the new-board steps behind "Continue" and puts their results in place. The board is first
 * checked: through the map-sheet window, or, for a single bitmap, by its layout and sizes. Then
 * the new set is named and written into a SetStaging folder, its strips and (for a single bitmap)
 * three digital maps are made there, and the staged files replace the set's files in one group
 * before the hand-over file is written. The status window ticks row 1 for the set, rows 2 to 4 for
 * the strips and rows 5 to 7 for the maps. The staging folder is removed when the handler returns,
 * whichever step ended it.
 */
#include "basemaps/new_board_run.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "basemaps/base_state.h"
#include "basemaps/board_geometry.h"
#include "basemaps/hand_over.h"
#include "basemaps/mapsheets.h"
#include "basemaps/new_symbol_set.h"
#include "basemaps/scaled_bitmaps.h"
#include "game/data/files/digital_maps.h"
#include "platform/base/file_stream.h"
#include "platform/base/system_path.h"
#include "platform/base/wfilepath.h"
#include "platform/gdi/bmp_file.h"
#include "platform/wfc/file_dialog.h"
#include "platform/wfc/message_box.h"

namespace kvrbase {

namespace {

// Copies the chosen layout into the form's grid type and hex grid and into the shared hex flags,
// which are 1 only for the matching hex layout and 0 otherwise; it is called before each step that
// reads them, so they follow the current choice.
void take_layout(Form1& form) {
  const Layout layout = form.selected_layout();
  form.grid_type = grid_type_of(layout);
  form.hex_grid = hex_grid_of(layout);
  hex_column_flag = layout == Layout::hex_column ? 1 : 0;
  hex_row_flag = layout == Layout::hex_row ? 1 : 0;
}

// A single bitmap that gives a board or a zoom-level bitmap too large to make is refused before the run
// writes anything.
bool single_bitmap_fits(Form1& form) {
  // An empty board bitmap is refused here without any message of its own.
  if (form.board_bitmap.empty()) return false;
  take_layout(form);
  // Any nonzero result from the size check refuses the bitmap.
  if (check_zoom_bitmap_sizes(form.board_bitmap.width(), form.board_bitmap.height(), bitmap_zoom,
                              hex_column_flag, hex_row_flag, true) != 0)
    return false;
  if (!board_fits(map_cols, map_rows)) {
    show_board_size_notice(map_cols, map_rows);
    return false;
  }
  return true;
}

}  // namespace

// An empty folder_ means make() never succeeded, so there is nothing to remove; the error_code
// overload keeps a failed removal from throwing out of the destructor.
SetStaging::~SetStaging() {
  if (folder_.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
}

// Tries numbered folder names beside the set, from "-0" to "-999", and takes the first one that
// create_directory makes new. A name that already exists returns false with no error and moves on
// to the next number. A real error stops the search at once.
bool SetStaging::make(const std::string& set_path) {
  const wfc::WFilePath target(set_path);
  for (int n = 0; n < 1000; ++n) {
    const std::string folder = target.folder() + ".kvrbase-" + target.name() + "-" + std::to_string(n) + "/";
    std::error_code ec;
    if (std::filesystem::create_directory(folder, ec)) {
      folder_ = folder;
      set_ = folder + target.file_name();
      return true;
    }
    if (ec) {
      wfc::note_write_failure(ec.value());
      return false;
    }
  }
  // All 1000 names were taken, so the failure is reported as "exists".
  wfc::note_write_failure(EEXIST);
  return false;
}

// Fourteen paths in a fixed order: the set, its .sdx, the strips -t1 to -t3, -u1 to -u3 and -m1 to
// -m3, then the digital maps for zooms 1 to 3.
std::vector<std::string> files_of_set(const std::string& set_path) {
  const wfc::WFilePath set(set_path);
  const std::string base = set.folder() + set.name();
  std::vector<std::string> files{set_path, base + ".sdx"};
  for (char kind : {'t', 'u', 'm'})
    for (int z = 1; z <= 3; ++z) files.push_back(base + "-" + kind + std::to_string(z) + ".bmp");
  for (int z = 1; z <= 3; ++z) files.push_back(kvrgame::digital_map_path(set_path, z));
  return files;
}

bool put_set_in_place(const SetStaging& staging, const std::string& set_path) {
  namespace fs = std::filesystem;
  const wfc::WFilePath target(set_path);
  // What the run made, in the order of the set's files: the set, its strips, its maps.
  const std::vector<std::string> order = files_of_set(staging.set());
  std::vector<std::string> staged;
  for (const std::string& f : order) {
    // Only files that exist inside the staging folder count as made by the run; a staged set lacks
    // its maps when sheets were used.
    const std::string there = wfc::resolve_existing(f);
    if (!there.empty() && wfc::WFilePath(there).folder() == staging.folder()) staged.push_back(there);
  }
  std::vector<wfc::FileToPut> group;
  std::vector<std::string> new_names;
  for (const std::string& f : staged) {
    const std::string name = wfc::WFilePath(f).file_name();
    // Each staged file goes to the set's folder under the same file name; its index in group
    // matches its index in staged, which the callback below relies on.
    group.push_back({target.folder() + name, {}});
    new_names.push_back(name);
  }
  // Every file of the set replaced, in whatever letter case it is spelt, goes in the same step: a reader
  // takes an exact name first, so an old "-T1.BMP" beside a new "-t1.bmp" would draw the old pictures.
  std::vector<std::string> of_set;
  for (const std::string& f : files_of_set(set_path)) of_set.push_back(wfc::WFilePath(f).file_name());
  std::error_code ec;
  std::vector<std::string> old_files;
  // An empty folder part means the set's path has no folder, so the current directory is scanned.
  for (const auto& e : fs::directory_iterator(target.folder().empty() ? "." : target.folder(), ec)) {
    const std::string name = e.path().filename().string();
    if (!e.is_regular_file(ec)) continue;
    if (std::none_of(of_set.begin(), of_set.end(),
                     [&name](const std::string& f) { return wfc::same_name_ignoring_case(f, name); }))
      continue;
    // A file whose exact name a staged file takes is already covered by that file's entry, so it
    // is not also listed for removal.
    if (std::find(new_names.begin(), new_names.end(), name) != new_names.end()) continue;
    old_files.push_back(target.folder() + name);
  }
  // Sorting gives the removals a fixed order, whatever order the directory listing returns.
  std::sort(old_files.begin(), old_files.end());
  for (const std::string& f : old_files) group.push_back({f, {}, true});
  std::string failed;
  // The callback fills the entry at index i by renaming the staged file onto the temporary path it
  // is given; this applies only to the first staged.size() entries.
  const bool ok = wfc::write_files_together(group, failed, [&](std::size_t i, const std::string& temp) {
    return i < staged.size() && std::rename(staged[i].c_str(), temp.c_str()) == 0;
  });
  if (ok) return true;
  const std::string why = wfc::last_write_failure_reason();
  wfc::message_box(
      "Symbol Set Not Written",
      "The new symbol set could not be put in place: " + wfc::shown_path(wfc::WFilePath(failed).file_name()) +
          (why.empty() ? "" : "\n\r" + why) + "\n\rThe symbol set " + wfc::shown_path(target.file_name()) +
          " and its files are as they were before this run: nothing of them was replaced or "
          "removed.  \n\rOperation aborted.",
      wfc::Icon::error);
  return false;
}

bool write_new_symbol_set(Form1& form, SetStaging& staging) {
  // A name refused below presets the next round, to be mended.
  form.set_path = in_folder(default_path_names.games_dir, "NewSet");
  // Each pass starts the dialog at the last path taken. Cancelling the dialog ends the run with
  // nothing written. A path too long for the system, or a refused overwrite, asks again.
  for (;;) {
    wfc::FileDialog dialog(wfc::FileDialog::Mode::save);
    dialog.set_owner(&form);
    dialog.set_filters({{"KVR Symbol Set Files (*.SET)", "*.SET"}, {"All Files (*.*)", "*.*"}});
    const wfc::WFilePath preset(form.set_path);
    dialog.set_initial_folder(preset.folder());
    dialog.set_initial_name(preset.file_name());
    dialog.set_title("Select Name for Symbol Files");
    if (!dialog.run()) return false;
    wfc::WFilePath chosen(dialog.path());
    // The extension is forced to .SET whatever the user typed.
    chosen.set_extension(".SET");
    form.set_path = chosen.path();
    if (!wfc::path_within_system_limits(form.set_path)) {
      wfc::message_box("Symbol Set Name Too Long",
                       "The path of the symbol set is longer than the system takes " +
                           wfc::system_path_limits_text() + ":  \n\r" + wfc::shown_path(form.set_path) +
                           "  \n\rPlease choose a shorter path.",
                       wfc::Icon::exclamation);
      continue;
    }
    const std::string existing = chosen.resolved();
    if (existing.empty()) break;
    if (wfc::message_box("Symbol Set File Exists!",
                         "A symbol set with this name already exists.  If you continue  \n\rthis set will be "
                         "overwritten and permanently lost.  \n\rDo you want to overwrite the file?",
                         wfc::Icon::exclamation, wfc::Buttons::ok_cancel) == wfc::id_ok) {
      // On OK the existing file's own spelling of the path is kept, so the later steps aim at that
      // file.
      form.set_path = existing;
      break;
    }
  }
  form.repaint();
  // The encoder reads grid_type and hex_grid, so the layout is taken just before it.
  take_layout(form);
  if (!staging.make(form.set_path) ||
      !wfc::write_file_safely(staging.set(),
                              encode_new_symbol_set(hex_sizes, form.grid_type, form.hex_grid))) {
    wfc::message_box("File Error",
                     "Could not create .SET file!  \n\rOperation aborted." +
                         wfc::write_failure_note("Any symbol set of that name is as it was."),
                     wfc::Icon::error);
    return false;
  }
  return true;
}

// Writes the map at the source bitmap's zoom unchanged and stretches the source for the other two
// zooms.
bool write_digital_maps(Form1& form, const std::string& staged_set, const std::string& set_path) {
  take_layout(form);
  const gdi::Bitmap& source = form.board_bitmap;
  if (check_zoom_bitmap_sizes(source.width(), source.height(), bitmap_zoom, hex_column_flag, hex_row_flag,
                              true) != 0)
    return false;
  for (int z = 1; z <= 3; ++z) {
    // bitmap_zoom is compared against this 0-based index: for example, with bitmap_zoom 1, z = 2
    // is written as it is, while z = 1 and z = 3 are stretched to zoom_bitmap_width[0] and [2].
    const int zi = z - 1;
    const std::string path = kvrgame::digital_map_path(staged_set, z);
    StretchedSave saved;
    if (zi == bitmap_zoom)
      saved = gdi::write_bmp_file(path, source) ? StretchedSave::saved : StretchedSave::not_written;
    else
      saved = save_stretched_checked(path, source, zoom_bitmap_width[zi], zoom_bitmap_height[zi], false);
    if (saved == StretchedSave::not_made) {
      wfc::message_box("Bitmap Creation Error",
                       "The bitmap for zoom " + std::to_string(z) +
                           " can not be created and/or fit in your available system resources.",
                       wfc::Icon::error);
      return false;
    }
    // The map is made in the run's work folder; the user knows it by the name it was to have beside the set.
    if (saved == StretchedSave::not_written) {
      wfc::message_box(
          "File Error",
          "The digital map " +
              wfc::shown_path(wfc::WFilePath(kvrgame::digital_map_path(set_path, z)).file_name()) +
              " could not be written." +
              wfc::write_failure_note("The symbol set " +
                                      wfc::shown_path(wfc::WFilePath(set_path).file_name()) +
                                      " and its files are as they were before this run."),
          wfc::Icon::error);
      return false;
    }
    // Zooms 1 to 3 tick status rows 5 to 7.
    form.status.mark_row_done(4 + z);
    form.status.repaint();
  }
  return true;
}

void Form1::continue_clicked() {
  recompute_board_size();
  const bool sheets = checkbox_1.checked();
  if (sheets) {
    // Every check here runs before staging exists, so a refusal writes nothing and leaves the
    // window open.
    if (!run_mapsheets(this)) return;
  } else if (!single_bitmap_fits(*this)) {
    return;
  }
  // Declared after the checks, so its destructor clears the work folder on every return below.
  SetStaging staging;
  if (!write_new_symbol_set(*this, staging)) return;

  status.open(this);
  status.mark_row_done(1);
  status.repaint();
  // Each failing step closes the status window and returns, leaving the main window open.
  auto stop = [this] { status.close(); };
  if (!write_symvals_and_run_strip(staging.set(), hex_grid, grid_type)) return stop();
  for (int row = 2; row <= 4; ++row) status.mark_row_done(row);
  status.repaint();
  // With map sheets there are no digital maps to write here.
  if (!sheets && !write_digital_maps(*this, staging.set(), set_path)) return stop();
  if (!put_set_in_place(staging, set_path)) return stop();
  // The hand-over file is written only after the set is in place, so it never names a set that
  // failed to be put in place.
  if (!write_temp_sim_file(set_path, sheets)) return stop();
  status.close();

  wfc::message_box(success_caption,
                   "A new symbol has been created for this map, which contains \n\ra single blank terrain "
                   "symbol.  You should save the map now  \n\rand return to the symbol editor module to edit "
                   "the symbol  \n\rset for the terrain types you plan to use with this map.",
                   wfc::Icon::information);
  close(wfc::id_ok);
}

}  // namespace kvrbase
