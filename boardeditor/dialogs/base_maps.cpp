/*
 * Loads the three zoom-level bitmaps of each base map entry and offers a grid dialog for retyping
 * each entry's X and Y positions per zoom level. LoadBaseBitmaps walks base_maps up to the first
 * entry with an empty name. It looks in fallback folders, or asks the user, for each missing file,
 * and updates an optional progress form as it goes. An entry whose file turns up in another folder
 * is renamed there, and the base map list may then be written again. ShowLoadBaseBitmaps wraps the
 * load in a progress window. TAdjustBaseMapsForm fills its grid on FormShow and checks every cell
 * in OKClick before storing anything. ShowAdjustBaseMaps keeps one such form between showings and
 * reads its stored flag.
 */
#include "boardeditor/dialogs/base_maps.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "boardeditor/board/board_files.h"
#include "boardeditor/board/board_model.h"
#include "boardeditor/board/messages.h"
#include "game/data/files/base_map_list.h"
#include "platform/base/file_stream.h"
#include "platform/base/system_path.h"
#include "platform/base/wfilepath.h"
#include "platform/gdi/bmp_file.h"
#include "platform/wfc/file_dialog.h"

namespace kvrmap {

namespace {

// One positions form, kept between showings; reset_base_map_forms frees it, and the next
// ShowAdjustBaseMaps builds a new one.
std::unique_ptr<TAdjustBaseMapsForm> adjust_form;

// Folder part with its trailing slash, e.g. "maps/a.bmp" gives "maps/", and a bare name gives "".
// Only '/' counts, so callers normalize separators first.
std::string folder_of(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Name after the last '/', or the whole string when there is none.
std::string file_of(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A path counts as existing when the resolver finds a file for it, so the resolved spelling, not
// the given one, decides.
bool exists(const std::string& path) { return !wfc::resolve_existing(path).empty(); }

// A number as a cell may hold it: optional spaces around a decimal number, nothing else.
bool parse_position(const std::string& text, float& out) {
  // strtod skips leading whitespace itself, and only spaces may follow the number: " 12.5 " gives
  // 12.5, while "12x" and "" fail.
  const char* s = text.c_str();
  char* end = nullptr;
  // Cleared first so that ERANGE can only come from this call.
  errno = 0;
  const double v = std::strtod(s, &end);
  // Rejects text with no digits, overflow, and the infinity and NaN spellings that strtod accepts.
  if (end == s || errno == ERANGE || !std::isfinite(v)) return false;
  while (*end == ' ') ++end;
  if (*end != 0) return false;
  out = static_cast<float>(v);
  return true;
}

// %g keeps six significant digits: 150 gives "150" and 0.5 gives "0.5", but 1234567 gives
// "1.23457e+06". parse_position reads that form back.
std::string number_text(float v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

}  // namespace

// A small centred window holding only the progress bar.
const vcl::Layout KVRLdBaseBmps_layout{
    "KVRLdBaseBmps", "Loading Base Bitmaps", 420, 60, vcl::BorderStyle::bsDialog, vcl::Position::poScreenCenter,
    "8.MS Sans Serif", 0, 0, {{"pbar", vcl::Class::TProgressBar, "", {10, 18, 400, 20}, "", "", {}}}};

bool LoadBaseBitmaps(TKVRLdBaseBmps* progress, const std::string& written_to) {
  // The board file's folder, or "" for a board that has no path yet.
  const std::string board_dir = folder_of(wfc::normalize_separators(board_path));
  std::string first = wfc::normalize_separators(written_to);
  // A trailing slash is added so file names can be appended directly.
  if (!first.empty() && first.back() != '/') first += '/';
  // Folder where the last missing file was found; it is tried first for the files that follow.
  std::string remembered;
  bool moved = false;
  if (progress) {
    progress->pbar.SetRange(0, 100);
    progress->position = 0;
    progress->pbar.SetPosition(0);
  }
  for (auto& entry : base_maps) {
    // An empty name ends the used entries.
    if (entry.name[0] == 0) break;
    for (int z = 1; z <= 3; ++z) {
      std::string f = wfc::normalize_separators(kvrgame::base_map_bitmap_name(entry.name, z));
      bool elsewhere = false;
      // The copy in written_to wins when it exists and is not the entry's own path, and then it
      // counts as found elsewhere.
      if (!first.empty() && first + file_of(f) != f && exists(first + file_of(f))) {
        f = first + file_of(f);
        elsewhere = true;
      } else if (!exists(f)) {
        const std::string n = file_of(f);
        std::string current = std::filesystem::current_path().string() + "/";
        if (!remembered.empty() && exists(remembered + n)) {
          f = remembered + n;
        } else if (!board_dir.empty() && exists(board_dir + n)) {
          f = board_dir + n;
          remembered = board_dir;
        } else if (exists(current + n)) {
          f = current + n;
          remembered = current;
        } else {
          // The dialog starts in the board's folder, or in written_to for a board without one.
          // Cancel leaves f as the missing path.
          wfc::FileDialog dialog(wfc::FileDialog::Mode::open);
          if (progress) dialog.set_owner(&progress->wfc_form());
          dialog.set_filters({{"Windows Bitmap Files (*.BMP)", "*.BMP"}, {"All Files (*.*)", "*.*"}});
          dialog.set_initial_folder(board_dir.empty() ? first : board_dir);
          dialog.set_initial_name(n);
          if (dialog.run()) {
            f = dialog.path();
            remembered = folder_of(f);
          }
        }
        // Counts as elsewhere only when the final path exists, so a cancelled or wrong choice
        // renames nothing.
        elsewhere = exists(f);
      }
      // Later zoom levels, and later loads, look where this one was found.
      if (elsewhere && f.size() >= 7) {
        // Drops the last seven characters of the found path and appends ".BMP". The result must
        // fit with its terminating zero, or the entry keeps its old name.
        const std::string name = f.substr(0, f.size() - 7) + ".BMP";
        if (name.size() < sizeof entry.name) {
          // Zero-fills first, so no tail of a longer old name survives and the array stays
          // terminated.
          std::fill(std::begin(entry.name), std::end(entry.name), 0);
          std::copy(name.begin(), name.end(), entry.name);
          moved = true;
        }
      }
      // The old bitmap is dropped before reading, so a failed read leaves it empty and the message
      // below follows.
      entry.bitmaps[z - 1].reset();
      const std::string found = wfc::resolve_existing(f);
      if (!found.empty()) {
        if (progress) progress->SetCaption("Loading Base Bitmap: " + wfc::shown_path(found));
        if (!gdi::read_bmp_file(found, entry.bitmaps[z - 1])) entry.bitmaps[z - 1].reset();
      }
      // Reports both missing files and files that could not be read.
      if (entry.bitmaps[z - 1].empty()) MessageWithCaption("File Not Found:", wfc::shown_path(f));
      if (progress) {
        // The bar advances 15, 30 and 45 for zoom levels 1 to 3, capped at 100. The first entry
        // reaches 15, 45 and 90, and the second entry's first level reaches 100.
        progress->position = std::min(100, progress->position + 15 * z);
        progress->pbar.SetPosition(progress->position);
      }
    }
  }
  // A new board has no file yet: its list is written with its first save.
  if (moved && !remembered.empty() && !board_path.empty()) {
    // Written only when a folder was remembered and the board has a path. A failure returns false,
    // while the renamed entries stay in memory.
    const std::string list = BaseMapListPath();
    const wfc::OwnSave own({list});
    if (!wfc::write_file_safely(list, EncodeBaseMapList(base_maps))) {
      MessageWithCaption("File Error",
                         "The base mapsheet file " + wfc::shown_path(wfc::WFilePath(list).file_name()) +
                             " could not be written." + wfc::write_failure_note("It is as it was."));
      return false;
    }
  }
  return true;
}

bool ShowLoadBaseBitmaps(vcl::TForm* owner, const std::string& written_to) {
  TKVRLdBaseBmps form;
  // When the progress window cannot be created, the bitmaps still load without it.
  if (!form.Create(owner)) return LoadBaseBitmaps(nullptr, written_to);
  form.Show();
  const bool ok = LoadBaseBitmaps(&form, written_to);
  form.Hide();
  return ok;
}

// The results are paired opposite to the captions: OKClick closes with mrCancel and the Cancel
// button with mrOk. ShowAdjustBaseMaps returns the same pairing.
const vcl::Layout AdjustBaseMapsForm_layout{
    "AdjustBaseMapsForm", "Adjust Base Map Positions", 620, 300, vcl::BorderStyle::bsDialog,
    vcl::Position::poScreenCenter, "8.MS Sans Serif", 0, 0,
    {{"Label1", vcl::Class::TLabel, "", {10, 8, 600, 18},
      "Set the new X (width) and Y (height) values for each Zoom Level for the Base Maps ", "8.MS Sans Serif.Bold",
      {}},
     {"Grid", vcl::Class::TStringGrid, "", {10, 32, 600, 220}, "", "", {.columns = 7, .rows = 2, .col_width = 75}},
     {"OK", vcl::Class::TButton, "", {200, 262, 90, 28}, "OK", "", {.style = wfc::default_button}},
     {"Cancel", vcl::Class::TButton, "", {330, 262, 90, 28}, "Cancel", "",
      {.style = wfc::cancel_button, .modal_result = vcl::mrOk}}}};

// The grid's editing is set up in when_built, once the window exists.
TAdjustBaseMapsForm::TAdjustBaseMapsForm() : vcl::TForm(AdjustBaseMapsForm_layout) {
  OK.OnClick = [this] { OKClick(); };
  when_built([this] {
    Label1.SetFontColor(gdi::rgb(0, 0, 128));
    // The positions are typed into the cells; the names and the headings are not.
    Grid.SetEditing(true, 1, 1);
  });
}

void TAdjustBaseMapsForm::FormShow() {
  // Cleared for every showing, so an OK from an earlier showing does not count.
  stored = false;
  std::size_t n = 0;
  while (n < base_maps.size() && base_maps[n].name[0] != 0) ++n;
  // One heading row plus one row per used entry.
  Grid.SetRowCount(static_cast<int>(n) + 1);
  Grid.SetColWidth(0, 146);
  const char* heads[] = {"  X: Zoom 1", "  Y: Zoom 1", "  X: Zoom 2", "  Y: Zoom 2", "  X: Zoom 3", "  Y: Zoom 3"};
  for (int c = 1; c <= 6; ++c) Grid.SetCell(c, 0, heads[c - 1]);
  for (std::size_t r = 0; r < n; ++r) {
    const auto& e = base_maps[r];
    const int row = static_cast<int>(r) + 1;
    // Column 0 shows only the file name, not its folder.
    Grid.SetCell(0, row, wfc::shown_path(file_of(wfc::normalize_separators(e.name))));
    for (int z = 0; z < 3; ++z) {
      // Zoom level z+1 takes columns 2z+1 (X) and 2z+2 (Y), e.g. zoom 2 is columns 3 and 4.
      Grid.SetCell(2 * z + 1, row, number_text(e.x[z]));
      Grid.SetCell(2 * z + 2, row, number_text(e.y[z]));
    }
  }
}

void TAdjustBaseMapsForm::OKClick() {
  // Row 0 holds the headings, so n is the number of entries.
  const int n = Grid.RowCount() - 1;
  std::vector<float> values(static_cast<std::size_t>(n) * 6);
  // Every cell is checked before any position changes, so a typing slip loses nothing.
  for (int r = 1; r <= n; ++r)
    for (int c = 1; c <= 6; ++c) {
      const std::string text = Grid.Cell(c, r);
      float v = 0;
      // Negative values are refused along with text that is not a number. The dialog stays open
      // with all the typed cells.
      if (!parse_position(text, v) || v < 0) {
        MessageWithCaption("Error", "'" + text + "' is not a valid position (row " + std::to_string(r) +
                                        ", column " + std::to_string(c) + ").");
        return;
      }
      // Six values per row: row 2, column 3 lands at index 6 + 2 = 8.
      values[static_cast<std::size_t>((r - 1) * 6 + c - 1)] = v;
    }
  // Bounded by base_maps as well, so a grid row with no entry behind it is ignored.
  for (int r = 1; r <= n && static_cast<std::size_t>(r - 1) < base_maps.size(); ++r)
    for (int z = 0; z < 3; ++z) {
      // For zoom 2 (z=1), X is the row's value 2 and Y its value 3, matching grid columns 3 and 4.
      base_maps[r - 1].x[z] = values[static_cast<std::size_t>((r - 1) * 6 + 2 * z)];
      base_maps[r - 1].y[z] = values[static_cast<std::size_t>((r - 1) * 6 + 2 * z + 1)];
    }
  // The positions are part of the board: the next save writes them, and closing asks first.
  map_changed = 1;
  stored = true;
  // mrCancel marks a stored close in this form's pairing.
  SetModalResult(vcl::mrCancel);
}

int ShowAdjustBaseMaps() {
  // With no base maps, nothing is shown and the result is the same as Cancel.
  if (base_maps.empty() || base_maps[0].name[0] == 0) return vcl::mrOk;
  if (!adjust_form) {
    adjust_form = std::make_unique<TAdjustBaseMapsForm>();
    if (!adjust_form->Create()) {
      // A form that failed to build is dropped, so the next call tries again.
      adjust_form.reset();
      return vcl::mrOk;
    }
  }
  // Only a showing that stored the positions asks for the redraw; the close box stores nothing.
  adjust_form->ShowModal();
  return adjust_form->stored ? vcl::mrCancel : vcl::mrOk;
}

void reset_base_map_forms() { adjust_form.reset(); }

}  // namespace kvrmap
