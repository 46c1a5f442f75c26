#include "basemaps/new_board_run.h"

#include "basemaps/base_state.h"
#include "basemaps/board_geometry.h"
#include "basemaps/hand_over.h"
#include "basemaps/mapsheets.h"
#include "basemaps/new_symbol_set.h"
#include "basemaps/scaled_bitmaps.h"
#include "game/data/files/digital_maps.h"
#include "platform/base/file_stream.h"
#include "platform/base/wfilepath.h"
#include "platform/wfc/file_dialog.h"
#include "platform/wfc/message_box.h"

namespace kvrbase {

namespace {

// The board editor reads the set's path from the hand-over file into 256 bytes with its NUL.
constexpr std::size_t max_set_path_length = 255;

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
  if (form.board_bitmap.empty()) return false;
  take_layout(form);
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

bool write_new_symbol_set(Form1& form) {
  for (;;) {
    form.set_path = in_folder(default_path_names.games_dir, "NewSet");
    wfc::FileDialog dialog(wfc::FileDialog::Mode::save);
    dialog.set_owner(&form);
    dialog.set_filters({{"KVR Symbol Set Files (*.SET)", "*.SET"}, {"All Files (*.*)", "*.*"}});
    const wfc::WFilePath preset(form.set_path);
    dialog.set_initial_folder(preset.folder());
    dialog.set_initial_name(preset.file_name());
    dialog.set_title("Select Name for Symbol Files");
    if (!dialog.run()) return false;
    wfc::WFilePath chosen(dialog.path());
    chosen.set_extension(".SET");
    form.set_path = chosen.path();
    if (form.set_path.size() > max_set_path_length) {
      wfc::message_box("Symbol Set Name Too Long",
                       "The path of the symbol set can hold at most 255 characters; this one has " +
                           std::to_string(form.set_path.size()) + ".  \n\rPlease choose a shorter path.",
                       wfc::Icon::exclamation);
      continue;
    }
    const std::string existing = chosen.resolved();
    if (existing.empty()) break;
    if (wfc::message_box("Symbol Set File Exists!",
                         "A symbol set with this name already exists.  If you continue  \n\rthis set will be "
                         "overwritten and permanently lost.  \n\rDo you want to overwrite the file?",
                         wfc::Icon::exclamation, wfc::Buttons::ok_cancel) == wfc::id_ok) {
      form.set_path = existing;
      break;
    }
  }
  form.repaint();
  take_layout(form);
  if (!wfc::write_file_safely(form.set_path,
                              encode_new_symbol_set(hex_sizes, form.grid_type, form.hex_grid))) {
    wfc::message_box("File Error",
                     "Could not create .SET file!  \n\rOperation aborted." +
                         wfc::write_failure_note("Any symbol set of that name is as it was."),
                     wfc::Icon::error);
    return false;
  }
  return true;
}

bool write_digital_maps(Form1& form) {
  take_layout(form);
  const gdi::Bitmap& source = form.board_bitmap;
  if (check_zoom_bitmap_sizes(source.width(), source.height(), bitmap_zoom, hex_column_flag, hex_row_flag,
                              true) != 0)
    return false;
  bool all = true;
  for (int z = 1; z <= 3; ++z) {
    const int zi = z - 1;
    const std::string path = kvrgame::digital_map_path(form.set_path, z);
    bool written = false;
    if (zi == bitmap_zoom) {
      written = save_bitmap_checked(path, source);
    } else {
      const StretchedSave saved =
          save_stretched_checked(path, source, zoom_bitmap_width[zi], zoom_bitmap_height[zi]);
      written = saved == StretchedSave::saved;
      if (saved == StretchedSave::not_made)
        wfc::message_box("Bitmap Creation Error",
                         "The bitmap for zoom " + std::to_string(z) +
                             " can not be created and/or fit in your available system resources.",
                         wfc::Icon::error);
    }
    if (written) form.status.mark_row_done(4 + z);
    all = all && written;
    form.status.repaint();
  }
  return all;
}

void Form1::continue_clicked() {
  recompute_board_size();
  const bool sheets = checkbox_1.checked();
  if (sheets) {
    if (!run_mapsheets(this)) return;
  } else if (!single_bitmap_fits(*this)) {
    return;
  }
  if (!write_new_symbol_set(*this)) return;

  status.open(this);
  status.mark_row_done(1);
  status.repaint();
  auto stop = [this] { status.close(); };
  if (!write_symvals_and_run_strip(set_path, hex_grid, grid_type)) return stop();
  for (int row = 2; row <= 4; ++row) status.mark_row_done(row);
  status.repaint();
  if (!sheets && !write_digital_maps(*this)) return stop();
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
