/*
 * Runs the modal window where a board's map sheets are listed, positioned and made into bitmaps
 * for all three zoom levels. mapsheets_init fills the grid from the shared mapsheet_list, or asks
 * for a first sheet and cancels when none is picked. Add and Delete keep the grid rows and
 * mapsheet_list in step row for row. Continue checks the board size, the typed positions and every
 * sheet's bitmap sizes. write_mapsheet_bitmaps then makes three files per sheet in a staging
 * folder and puts them all in place together. Only after that are the other zoom levels' positions
 * and the board size stored.
 */
#include "basemaps/mapsheets.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "basemaps/base_state.h"
#include "basemaps/board_geometry.h"
#include "basemaps/default_dirs.h"
#include "basemaps/form1.h"
#include "basemaps/new_board_run.h"
#include "basemaps/scaled_bitmaps.h"
#include "basemaps/status_windows.h"
#include "platform/base/file_stream.h"
#include "platform/base/system_path.h"
#include "platform/base/wfilepath.h"
#include "platform/gdi/bmp_file.h"
#include "platform/wfc/file_dialog.h"
#include "platform/wfc/final_name.h"
#include "platform/wfc/message_box.h"

namespace kvrbase {

namespace {

const std::vector<wfc::FileFilter> bitmap_filters = {{"Windows Bitmap Files (*.BMP)", "*.BMP"},
                                                     {"All Files (*.*)", "*.*"}};

wfc::DialogTemplate make_mapsheets_template() {
  wfc::DialogTemplate t{"ID_mapsheets",    "Set Up Base Mapsheets Using Bitmap Files",
                        {0, 0, 384, 236},  wfc::modal_frame,
                        "8.MS Sans Serif", {}};
  auto add = [&t](int id, const char* name, wfc::Kind kind, wfc::Rect place, const char* text,
                  wfc::Style style = {}) {
    t.controls.push_back({id, name, kind, place, text, style});
  };
  add(101, "label_2", wfc::label, {8, 4, 368, 20},
      "Set the X (horiz) and Y (vert) positions for each mapsheet.  When sheets overlap, the last defined in "
      "the list will be drawn on top.  Positions can be adjusted in the Map Editor.",
      wfc::word_wrap);
  add(102, "frame_1", wfc::etched_frame, {8, 26, 368, 104}, "");
  add(103, "grid", wfc::grid, {10, 28, 364, 100}, "");
  add(104, "label_5", wfc::label, {8, 134, 368, 10}, "");
  add(105, "label_11", wfc::label, {8, 150, 190, 10},
      "Total Playing Area Dimensions (in Hexes):     Width (X)= ");
  add(106, "textb_2", wfc::edit, {198, 148, 32, 12}, "", wfc::limit(4));
  add(107, "updown_3", wfc::up_down, {230, 148, 10, 12}, "");
  add(108, "label_12", wfc::label, {250, 150, 44, 10}, "Height (Y)=");
  add(109, "textb_3", wfc::edit, {296, 148, 32, 12}, "", wfc::limit(4));
  add(110, "updown_4", wfc::up_down, {328, 148, 10, 12}, "");
  add(111, "label_1", wfc::label, {8, 168, 160, 10}, "The mapsheets/dimensions are for Zoom Level:");
  add(112, "label_3", wfc::label, {170, 168, 16, 10}, "");
  add(113, "label_4", wfc::label, {8, 180, 220, 10},
      "Bitmaps will be created automatically for the other levels.");
  add(114, "cb_4", wfc::push_button, {8, 210, 82, 18}, "Delete Mapsheet");
  add(115, "cb_3", wfc::push_button, {98, 210, 82, 18}, "Add Mapsheet");
  add(116, "cb_2", wfc::push_button, {210, 210, 76, 18}, "Cancel", wfc::cancel_button);
  add(117, "cb_1", wfc::push_button, {296, 210, 80, 18}, "Continue", wfc::default_button);
  return t;
}

std::string general_number(float v) {
  char text[32];
  // %g drops a trailing .0, so a whole position such as 120 shows as 120.
  std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
  return text;
}

std::string file_name_without_extension(const std::string& path) {
  // Separators are normalised before WFilePath splits the path.
  return wfc::WFilePath(wfc::normalize_separators(path)).name();
}

constexpr const char* folder_dialog_title = "Select Folder/Directory for Generated Mapsheets ";

// One bitmap the sheets' "Continue" writes: sheet `sheet` at zoom index `zi`, its final path.
struct SheetFile {
  std::size_t sheet;
  // The zoom index, 0 to 2.
  int zi;
  std::string path;
};

// Every final name checked before anything is written: a file the program has open is refused, two sheets
// that would be written under one name are refused (one would silently take the other's place), and the
// existing files are asked about in one question. A file there whose name differs only in letter case is
// replaced under its own name, so no old sheet stays beside the new one. False when nothing may be written.
bool sheet_names_free(std::vector<SheetFile>& files, const std::vector<std::string>& own) {
  // A name is refused when it, or the file it resolves to on disk, is one of the program's own
  // sources.
  for (const SheetFile& f : files) {
    const std::string there = wfc::resolve_existing(f.path);
    if (wfc::is_one_of(f.path, own) || (!there.empty() && wfc::is_one_of(there, own))) {
      wfc::message_box("File In Use",
                       wfc::shown_path(wfc::WFilePath(there.empty() ? f.path : there).file_name()) +
                           " is a bitmap the map sheets are made from and cannot be replaced.  \n\rPlease "
                           "choose another folder.",
                       wfc::Icon::exclamation);
      return false;
    }
  }
  // j < i tests each pair once. Worked: north.bmp picked from two folders gives north-L1.BMP
  // twice.
  for (std::size_t i = 0; i < files.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (wfc::same_name_ignoring_case(files[i].path, files[j].path)) {
        wfc::message_box("Mapsheet Names Clash",
                         "Two map sheets would both be written as " +
                             wfc::shown_path(wfc::WFilePath(files[i].path).file_name()) +
                             ": their bitmaps have the same name.  \n\rRename one of them and add it again.",
                         wfc::Icon::exclamation);
        return false;
      }
  std::vector<std::string> existing;
  for (SheetFile& f : files) {
    const std::string there = wfc::resolve_existing(f.path);
    std::error_code ec;
    if (!there.empty()) {
      f.path = there;
      existing.push_back(there);
    } else if (std::filesystem::exists(f.path, ec)) {
      existing.push_back(f.path);
    }
  }
  // One question for every existing file, so the answer covers the whole group.
  return wfc::confirm_replace(folder_dialog_title, existing,
                              "No writes no map sheet; Continue lets you choose the folder again.");
}

// The box of a group of sheets that could not be put in place.
void sheets_not_written_box(const std::string& failed, const std::string& folder) {
  wfc::message_box("Mapsheets Not Written",
                   "The map sheet " + wfc::shown_path(wfc::WFilePath(failed).file_name()) +
                       " could not be written." +
                       wfc::write_failure_note("No map sheet in " + wfc::shown_path(folder) +
                                               " was replaced: every file there is as it was.") +
                       "  \n\rOperation aborted.",
                   wfc::Icon::error);
}

}  // namespace

const wfc::DialogTemplate ID_mapsheets = make_mapsheets_template();

mapsheets::mapsheets()
    : wfc::Form(ID_mapsheets, wfc::FormKind::modal),
      grid(*this, 103),
      label_2(*this, 101),
      label_3(*this, 112),
      label_5(*this, 104),
      updown_3(*this, 107),
      updown_4(*this, 110),
      cb_1(*this, 117),
      cb_2(*this, 116),
      cb_3(*this, 115),
      cb_4(*this, 114) {
  bind(wfc::ev::create, [this](wfc::Event&) {
    mapsheets_init();
    return false;
  });
  // The close box is a Cancel: the run must not go on with sheets the user did not confirm.
  bind(wfc::ev::close, [this](wfc::Event&) {
    // finished_ is set before a successful close, so only other closes mark the window cancelled.
    if (!finished_) cancelled_ = true;
    return false;
  });
  grid.bind(wfc::ev::click, [this](wfc::Event& e) {
    // The event's param1 is taken as the clicked row.
    current_row = static_cast<int>(e.param1);
    return true;
  });
  grid.bind(wfc::ev::select_change, [this](wfc::Event& e) {
    if (e.param1 >= 0) current_row = static_cast<int>(e.param1);
    return false;
  });
  cb_4.bind(wfc::ev::click, [this](wfc::Event&) {
    delete_mapsheet();
    return true;
  });
  cb_3.bind(wfc::ev::click, [this](wfc::Event&) {
    add_mapsheet();
    return true;
  });
  cb_2.bind(wfc::ev::click, [this](wfc::Event&) {
    mapsheets_cancel();
    return true;
  });
  cb_1.bind(wfc::ev::click, [this](wfc::Event&) {
    mapsheets_continue();
    return true;
  });
}

void mapsheets::mapsheets_init() {
  cancelled_ = false;
  finished_ = false;
  label_2.set_font("8.MS Sans Serif.Bold");
  label_2.set_text_color(wfc::rgb(0, 0, 128));
  label_3.set_font("8.MS Sans Serif.Bold");
  label_3.set_text_color(wfc::rgb(255, 0, 0));
  label_5.set_text_color(wfc::rgb(255, 0, 0));
  grid.set_columns(3);
  grid.set_header(0, " X ");
  grid.set_header(1, " Y ");
  grid.set_header(2, "Bitmap File Name ");
  grid.set_column_width(0, 60);
  grid.set_column_width(1, 60);
  grid.set_column_width(2, 410);
  grid.set_editable(true);
  // With no list yet the picker opens at once. A cancelled first pick creates no list, so the
  // window closes as cancelled.
  if (!mapsheet_list) {
    add_mapsheet();
    if (!mapsheet_list) {
      cancelled_ = true;
      close(wfc::id_cancel);
      return;
    }
  }
  grid.set_rows(static_cast<int>(mapsheet_list->size()));
  for (int r = 0; r < static_cast<int>(mapsheet_list->size()); ++r) fill_row(r);
  // No row is highlighted when the list is empty. current_row is still 0, and delete_mapsheet
  // checks it against the list.
  grid.highlight_row(mapsheet_list->empty() ? -1 : 0);
  grid.focus();
  current_row = 0;
  label_3.set_text(wfc::WString(std::to_string(bitmap_zoom + 1)));
  for (wfc::UpDown* u : {&updown_3, &updown_4}) u->set_range(1, 5000);
  updown_3.set_position(map_cols);
  updown_4.set_position(map_rows);
  // The steps shown depend on Form1's layout flags and the hex_sizes its last recompute set.
  compute_hex_steps(hex_column_flag, hex_row_flag);
  label_5.set_text(wfc::WString(
      "Actual Hex/Grid Dimensions (in pixels) :    X = " + std::to_string(hex_x_step[bitmap_zoom]) +
      "    Y = " + std::to_string(hex_y_step[bitmap_zoom]) + " "));
}

namespace {

// A sheet's bitmap as the grid shows it: the name as the system has it, every letter kept, and its size.
wfc::WString sheet_label(const bmp_mapsheet_struct& s) {
  return wfc::WString(wfc::shown_path(s.name) + "  (" + std::to_string(s.bitmap.width()) + ", " +
                      std::to_string(s.bitmap.height()) + ")");
}

}  // namespace

void mapsheets::fill_row(int row) {
  const bmp_mapsheet_struct& s = (*mapsheet_list)[static_cast<std::size_t>(row)];
  // Positions are shown at bitmap_zoom, the level the sheets are positioned for.
  grid.set_cell(row, 0, wfc::WString(general_number(s.x[bitmap_zoom])));
  grid.set_cell(row, 1, wfc::WString(general_number(s.y[bitmap_zoom])));
  grid.set_cell(row, 2, sheet_label(s));
}

void mapsheets::add_mapsheet() {
  if (mapsheet_list && mapsheet_list->size() >= max_sheets) {
    wfc::message_box("Mapsheet Limit",
                     "A board can take at most 255 map sheets.  \n\rDelete a sheet before adding another.",
                     wfc::Icon::exclamation);
    return;
  }
  // A scan is picked to be read: the dialog opens a file that exists, with an Open button.
  wfc::FileDialog dialog(wfc::FileDialog::Mode::open);
  dialog.set_owner(this);
  dialog.set_filters(bitmap_filters);
  dialog.set_initial_folder(scan_picker_folder());
  dialog.set_title("Select Bitmap File For Mapsheet");
  wfc::FileDialog::Options must_exist;
  must_exist.must_exist = true;
  dialog.set_options(must_exist);
  if (!dialog.run()) return;
  const std::string path = dialog.path();
  // A picked path that does not resolve to an existing file is dropped without a message.
  if (wfc::resolve_existing(path).empty()) return;
  remember_scan_folder(path);
  // Checked before the bitmap is read, so an overlong path costs no load.
  if (path.size() > max_sheet_name_length) {
    wfc::message_box("Mapsheet Name Too Long",
                     "The path of this bitmap is " + std::to_string(path.size()) +
                         " bytes long; a map sheet's path can hold at most 199.  \n\rMove the file to a "
                         "shorter path and add it again:\n\r" +
                         wfc::shown_path(path),
                     wfc::Icon::exclamation);
    return;
  }
  bmp_mapsheet_struct sheet;
  sheet.name = path;
  // A sheet whose bitmap does not load would have no size to scale its positions by.
  std::string error;
  // Read through the name the file has on disk, while sheet.name keeps the path as picked.
  if (!gdi::read_bmp_file(wfc::resolve_existing(path), sheet.bitmap, &error)) {
    wfc::message_box("File Error", "Could not load bitmap:  \n\r" + wfc::shown_path(path),
                     wfc::Icon::information);
    return;
  }
  // The list is made only on the first sheet that loads, which mapsheets_init relies on to see a
  // cancelled first pick.
  if (!mapsheet_list) mapsheet_list.emplace();
  mapsheet_list->push_back(std::move(sheet));
  const int row = static_cast<int>(mapsheet_list->size()) - 1;
  // Typed positions of the other rows stay as typed.
  grid.set_rows(row + 1);
  fill_row(row);
}

void mapsheets::delete_mapsheet() {
  // Nothing happens without a valid selected row.
  if (!mapsheet_list || current_row < 0 || current_row >= static_cast<int>(mapsheet_list->size())) return;
  const std::string& name = (*mapsheet_list)[static_cast<std::size_t>(current_row)].name;
  if (wfc::message_box("Please confirm Deletion", "Are you sure you want to delete: " + wfc::shown_path(name),
                       wfc::Icon::exclamation, wfc::Buttons::ok_cancel) != wfc::id_ok)
    return;
  const int rows = static_cast<int>(mapsheet_list->size());
  // The positions move up as typed; the names as the list holds them, every letter kept.
  for (int r = current_row; r + 1 < rows; ++r) {
    for (int c = 0; c < 2; ++c) grid.set_cell(r, c, grid.cell(r + 1, c));
    grid.set_cell(r, 2, sheet_label((*mapsheet_list)[static_cast<std::size_t>(r + 1)]));
  }
  grid.set_rows(rows - 1);
  mapsheet_list->erase(mapsheet_list->begin() + current_row);
}

long mapsheets::cell_position(int row, int column) const {
  const std::string text = grid.cell(row, column).bytes();
  // Base 10 from the cell's start: "12abc" gives 12, text with no digits gives 0, and "-5" gives
  // -5.
  return std::strtol(text.c_str(), nullptr, 10);
}

bool mapsheets::positions_valid() const {
  // Stops at the first bad cell, with one message naming it.
  for (int r = 0; r < static_cast<int>(mapsheet_list->size()); ++r)
    for (int c = 0; c < 2; ++c) {
      const long v = cell_position(r, c);
      if (v >= 0 && v <= max_triple_position) continue;
      wfc::message_box("Mapsheet Position",
                       std::string("The ") + (c == 0 ? "X" : "Y") + " position of sheet " +
                           std::to_string(r + 1) + " is " + std::to_string(v) +
                           ".  \n\rPositions run from 0 to 9999999 pixels.",
                       wfc::Icon::exclamation);
      return false;
    }
  return true;
}

bool mapsheets::write_mapsheet_bitmaps() {
  please_wait wait;
  wait.open(this);
  wait.set_wait_caption("Working on Bitmap:");
  wait.set_wait_text("Initializing bitmap list.");
  wait.repaint();
  // Every name is known and checked before the first file is written, and the sheets go in place as one
  // group: a refusal, a No or a failure part way leaves every file in the folder as it was.
  std::string output_folder;
  std::vector<SheetFile> files;
  std::vector<std::array<int, 3>> widths, heights;
  for (std::size_t i = 0; i < mapsheet_list->size(); ++i) {
    bmp_mapsheet_struct& s = (*mapsheet_list)[i];
    const int w = s.bitmap.width(), h = s.bitmap.height();
    // Run per sheet because the call leaves this sheet's three sizes in zoom_bitmap_width and
    // zoom_bitmap_height. They are copied at once, before the next sheet overwrites them.
    if (check_zoom_bitmap_sizes(w, h, bitmap_zoom, hex_column_flag, hex_row_flag, true) != 0) return false;
    widths.push_back({zoom_bitmap_width[0], zoom_bitmap_width[1], zoom_bitmap_width[2]});
    heights.push_back({zoom_bitmap_height[0], zoom_bitmap_height[1], zoom_bitmap_height[2]});
    // Only the typed level's positions are stored here. The other levels are set after every file
    // is in place.
    s.x[bitmap_zoom] = static_cast<float>(cell_position(static_cast<int>(i), 0));
    s.y[bitmap_zoom] = static_cast<float>(cell_position(static_cast<int>(i), 1));
    const std::string base = file_name_without_extension(s.name);
    for (int z = 1; z <= 3; ++z) {
      // Worked: a sheet north.bmp gives north-L1.BMP, north-L2.BMP and north-L3.BMP in the chosen
      // folder.
      const std::string name = base + "-L" + std::to_string(z);
      // The folder is asked for once, when the first sheet's first name is built. Cancelling
      // returns before anything is written.
      if (i == 0 && z == 1) {
        // The title asks for a folder: a folder dialog, opened on the first sheet's own folder, where the
        // board editor looks for the sheets' bitmaps.
        wfc::FileDialog dialog(wfc::FileDialog::Mode::folder);
        dialog.set_owner(this);
        dialog.set_title(folder_dialog_title);
        dialog.set_initial_folder(wfc::WFilePath(wfc::normalize_separators(s.name)).folder());
        if (!dialog.run()) return false;
        output_folder = dialog.path();
        // The set's name dialog of the run starts here too.
        default_path_names.games_dir = output_folder;
      }
      files.push_back({i, z - 1, in_folder(output_folder, name + ".BMP")});
    }
  }
  // Empty only when the list holds no sheet.
  if (files.empty()) return true;
  // The program's own files are Form1's single bitmap, if any, and every sheet's source.
  std::vector<std::string> own = own_files;
  for (const bmp_mapsheet_struct& s : *mapsheet_list) own.push_back(s.name);
  if (!sheet_names_free(files, own)) return false;

  // Each bitmap is made in a folder of the run's own beside its final place, then all are put in place.
  SetStaging staging;
  // The staging folder is made beside the first final file.
  if (!staging.make(files.front().path)) {
    sheets_not_written_box(files.front().path, output_folder);
    return false;
  }
  std::vector<std::string> staged;
  std::vector<wfc::FileToPut> group;
  for (const SheetFile& f : files) {
    const bmp_mapsheet_struct& s = (*mapsheet_list)[f.sheet];
    const std::string file_name = wfc::WFilePath(f.path).file_name();
    const std::string made = staging.folder() + file_name;
    wait.set_wait_text(wfc::WFilePath(f.path).name());
    wait.repaint();
    // At its own zoom level the sheet is written at its loaded size. The other levels are
    // stretched to the sizes computed above.
    if (f.zi == bitmap_zoom) {
      if (!gdi::write_bmp_file(made, s.bitmap)) {
        sheets_not_written_box(f.path, output_folder);
        return false;
      }
    } else {
      const StretchedSave saved =
          save_stretched_checked(made, s.bitmap, widths[f.sheet][f.zi], heights[f.sheet][f.zi], false);
      if (saved == StretchedSave::not_made) {
        wfc::message_box(
            "Bitmap Creation Error",
            "The bitmap for zoom " + std::to_string(f.zi + 1) +
                " can not be created and/or fit in your available system resources. \n\rOperation "
                "aborted.",
            wfc::Icon::error);
        return false;
      }
      if (saved == StretchedSave::not_written) {
        sheets_not_written_box(f.path, output_folder);
        return false;
      }
    }
    staged.push_back(made);
    group.push_back({f.path, {}});
  }
  std::string failed;
  // Each staged file is renamed onto the temporary name write_files_together gives it. On failure,
  // failed names the file, and the box says no map sheet was replaced.
  if (!wfc::write_files_together(group, failed, [&](std::size_t i, const std::string& temp) {
        return std::rename(staged[i].c_str(), temp.c_str()) == 0;
      })) {
    sheets_not_written_box(failed, output_folder);
    return false;
  }
  // Positions at the other zoom levels follow the sheets that were written.
  for (const SheetFile& f : files) {
    if (f.zi == bitmap_zoom) continue;
    bmp_mapsheet_struct& s = (*mapsheet_list)[f.sheet];
    const int w = s.bitmap.width(), h = s.bitmap.height();
    s.x[f.zi] = static_cast<float>(widths[f.sheet][f.zi]) / static_cast<float>(w) * s.x[bitmap_zoom];
    s.y[f.zi] = static_cast<float>(heights[f.sheet][f.zi]) / static_cast<float>(h) * s.y[bitmap_zoom];
  }
  return true;
}

void mapsheets::mapsheets_continue() {
  // Everything that would stop the run is checked before the first file is written.
  const int cols = updown_3.position(), rows = updown_4.position();
  if (!board_fits(cols, rows)) {
    show_board_size_notice(cols, rows);
    return;
  }
  if (!positions_valid()) return;
  // Every sheet is checked before the folder dialog, so a run that cannot finish never asks for a
  // folder.
  for (const bmp_mapsheet_struct& s : *mapsheet_list)
    if (check_zoom_bitmap_sizes(s.bitmap.width(), s.bitmap.height(), bitmap_zoom, hex_column_flag,
                                hex_row_flag, true) != 0)
      return;
  if (!write_mapsheet_bitmaps()) return;
  // The board size is stored only after every sheet is in place.
  map_cols = cols;
  map_rows = rows;
  finished_ = true;
  cancelled_ = false;
  close(wfc::id_ok);
}

void mapsheets::mapsheets_cancel() {
  cancelled_ = true;
  close(wfc::id_cancel);
}

bool run_mapsheets(wfc::Form* owner) {
  mapsheets window;
  if (const auto* form = dynamic_cast<const Form1*>(owner); form && !form->bitmap_path.empty())
    window.own_files.push_back(form->bitmap_path);
  window.create(owner);
  // Read after create returns, once the modal window has closed.
  return !window.cancelled();
}

}  // namespace kvrbase
