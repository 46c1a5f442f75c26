/*
 * Builds a new board either on a symbol set the user picks or from a scanned map that the external
 * kvrbase program hands over through a file. The chosen set path lives in new_map_set_path, and
 * the form lives in new_map_form across showings. FormActivate resets the size and restores a
 * still-readable set. GetSetClick reads the set's header through CheckHeader into orientation_,
 * hex_set_ and converted_, and SetRadios turns those fields into the grid choice shown. OKClick
 * and DigitalClick both finish through CreateBoard, which fills the board globals and loads the
 * set; DigitalClick also takes the size and base maps from the hand-over and restores the open
 * board's maps and path if it fails.
 */
#include "boardeditor/dialogs/new_map.h"

#include <filesystem>
#include <memory>
#include <vector>

#include "boardeditor/board/board_files.h"
#include "boardeditor/board/board_model.h"
#include "boardeditor/board/hand_over.h"
#include "boardeditor/board/messages.h"
#include "boardeditor/dialogs/base_maps.h"
#include "boardeditor/render/board_render.h"
#include "platform/base/file_stream.h"
#include "platform/base/system_path.h"
#include "platform/base/wfilepath.h"
#include "platform/shell/process.h"
#include "platform/shell/program_folder.h"
#include "platform/wfc/file_dialog.h"
#include "platform/wfc/message_box.h"

namespace kvrmap {

// The path outlives the form: FormActivate reuses it while the file still opens, and
// reset_new_map_state clears it.
std::string new_map_set_path;

namespace {

// Made by the first ShowNewMap and reused by later calls.
std::unique_ptr<TNewMap> new_map_form;

constexpr const char* none_selected = "(None Selected)";

}  // namespace

const vcl::Layout NewMap_layout{
    "NewMap", "Create a New Map/Board", 426, 300, vcl::BorderStyle::bsDialog, vcl::Position::poScreenCenter,
    "8.MS Sans Serif", 0, 0,
    {{"GroupBox1", vcl::Class::TGroupBox, "", {8, 8, 410, 130}, "Symbol Set  (Not Used for Scanned-Maps)", "", {}},
     {"SSet", vcl::Class::TLabel, "GroupBox1", {10, 20, 390, 16}, "(None Selected)", "", {}},
     {"OriLbl", vcl::Class::TLabel, "GroupBox1", {10, 44, 80, 16}, "Orientation:", "", {}},
     {"GetSet", vcl::Class::TButton, "GroupBox1", {280, 40, 120, 25}, "Select Symbol Set", "", {}},
     {"VHex", vcl::Class::TRadioButton, "GroupBox1", {10, 66, 120, 18}, "Vertical Hex", "", {.style = wfc::disabled}},
     {"HHex", vcl::Class::TRadioButton, "GroupBox1", {140, 66, 120, 18}, "Horizontal Hex", "", {.style = wfc::disabled}},
     {"GHex", vcl::Class::TRadioButton, "GroupBox1", {270, 66, 120, 18}, "Grid", "", {.style = wfc::disabled}},
     {"GHexC", vcl::Class::TRadioButton, "GroupBox1", {10, 90, 130, 18}, "Grid Offset Column", "", {.style = wfc::disabled}},
     {"GHexR", vcl::Class::TRadioButton, "GroupBox1", {140, 90, 120, 18}, "Grid Offset Row", "", {.style = wfc::disabled}},
     {"AHex", vcl::Class::TRadioButton, "GroupBox1", {270, 90, 120, 18}, "KVR 1 Hex", "", {.style = wfc::disabled}},
     {"GroupBox2", vcl::Class::TGroupBox, "", {8, 146, 410, 100}, "Map/Board Size", "", {}},
     {"MpRw", vcl::Class::TLabel, "GroupBox2", {10, 22, 120, 16}, "Rows: ", "", {}},
     {"RowUpDn", vcl::Class::TSpinButton, "GroupBox2", {130, 18, 17, 24}, "", "", {}},
     {"MpCl", vcl::Class::TLabel, "GroupBox2", {10, 50, 120, 16}, "Cols: ", "", {}},
     {"ColUpDn", vcl::Class::TSpinButton, "GroupBox2", {130, 46, 17, 24}, "", "", {}},
     {"TotHex", vcl::Class::TLabel, "GroupBox2", {180, 36, 200, 16}, "Total Hexes: ", "", {}},
     {"Cancel", vcl::Class::TButton, "", {16, 260, 100, 28}, "Cancel", "",
      {.style = wfc::cancel_button, .modal_result = vcl::mrCancel}},
     {"OK", vcl::Class::TButton, "", {163, 260, 100, 28}, "OK", "", {.style = wfc::disabled}},
     {"Digital", vcl::Class::TButton, "", {306, 260, 104, 28}, "Use Scanned Map", "", {}}}};

// Each spin button's up and down arrows share one handler, which is told the direction by its
// argument.
TNewMap::TNewMap() : vcl::TForm(NewMap_layout) {
  GetSet.OnClick = [this] { GetSetClick(); };
  RowUpDn.OnUpClick = [this] { RowUpDnClick(true); };
  RowUpDn.OnDownClick = [this] { RowUpDnClick(false); };
  ColUpDn.OnUpClick = [this] { ColUpDnClick(true); };
  ColUpDn.OnDownClick = [this] { ColUpDnClick(false); };
  OK.OnClick = [this] { OKClick(); };
  Digital.OnClick = [this] { DigitalClick(); };
}

// A remembered path is kept only while it can still be opened; otherwise it is cleared so OK stays
// disabled until a set is chosen. The three controls are re-enabled because DigitalClick disables
// them. Each activation resets the size to 35 rows by 65 columns, which is 2,275 hexes.
void TNewMap::FormActivate() {
  if (!new_map_set_path.empty() && FileCanOpen(new_map_set_path)) {
    SSet.SetCaption(wfc::shown_path(new_map_set_path));
    OK.SetEnabled(true);
  } else {
    new_map_set_path.clear();
    SSet.SetCaption(none_selected);
    OK.SetEnabled(false);
  }
  RowUpDn.SetEnabled(true);
  ColUpDn.SetEnabled(true);
  GetSet.SetEnabled(true);
  rows = 35;
  cols = 65;
  ShowSize();
}

void TNewMap::ShowSize() {
  MpRw.SetCaption("Rows: " + std::to_string(rows));
  MpCl.SetCaption("Cols: " + std::to_string(cols));
  TotHex.SetCaption("Total Hexes: " + std::to_string(rows * cols));
}

// Growth is refused once the new product would reach max_board_hexes: with 35 rows and 65 columns,
// an up click tests 36 * 65 = 2,340 against it. Shrinking stops at zero, and OKClick rejects a
// zero size.
void TNewMap::RowUpDnClick(bool up) {
  if (up) {
    if ((rows + 1) * cols < max_board_hexes) ++rows;
  } else if (rows > 0) {
    --rows;
  }
  ShowSize();
}

// Mirrors RowUpDnClick with the roles swapped: at 35 rows, an up click from 65 columns tests 66 *
// 35 = 2,310.
void TNewMap::ColUpDnClick(bool up) {
  if (up) {
    if ((cols + 1) * rows < max_board_hexes) ++cols;
  } else if (cols > 0) {
    --cols;
  }
  ShowSize();
}

// The first byte is the format version, and a negative value means the read failed. Versions 0 to
// 249 are warned about as the older format and rejected. The next three bytes give orientation,
// hex set and converted flag. The fields are stored only after the third read succeeds.
bool TNewMap::CheckHeader(const std::string& path) {
  wfc::ByteReader in;
  const std::string found = wfc::resolve_existing(path);
  if (found.empty() || !in.open(found)) return false;
  const int version = in.get();
  if (version < 0) return false;
  if (version <= 249) {
    Warning("Symbol Set is KVR 1 Format.");
    return false;
  }
  const int o = in.get(), h = in.get(), c = in.get();
  if (c < 0) return false;
  orientation_ = o;
  hex_set_ = h;
  converted_ = c;
  return true;
}

// Every radio is first cleared and disabled, so only the one matching the header ends up checked
// and enabled. A converted set takes precedence, then a hex set, which picks vertical for
// orientation 1 and horizontal otherwise. For a set picked by hand, orientation 3 checks Grid and
// also enables both offset choices so the user can switch. For a scan, the orientation decides
// directly: 3 gives Grid, 1 gives offset column, and any other value gives offset row.
void TNewMap::SetRadios(bool from_scan) {
  for (vcl::TRadioButton* r : {&VHex, &HHex, &GHex, &GHexC, &GHexR, &AHex}) {
    r->SetChecked(false);
    r->SetEnabled(false);
  }
  auto pick = [](vcl::TRadioButton& r) {
    r.SetChecked(true);
    r.SetEnabled(true);
  };
  if (converted_ > 0) {
    pick(AHex);
  } else if (hex_set_ == 1) {
    pick(orientation_ == 1 ? VHex : HHex);
  } else if (!from_scan) {
    if (orientation_ == 3) {
      pick(GHex);
      GHexC.SetEnabled(true);
      GHexR.SetEnabled(true);
    }
  } else if (orientation_ == 3) {
    pick(GHex);
  } else if (orientation_ == 1) {
    pick(GHexC);
  } else {
    pick(GHexR);
  }
}

// The chosen path is stored before the checks run, so a rejected file still replaces the previous
// path. The caption, OK button and radios change only when both checks pass.
void TNewMap::GetSetClick() {
  wfc::FileDialog dialog(wfc::FileDialog::Mode::open);
  dialog.set_owner(&wfc_form());
  dialog.set_title(wfc::WString("Select Symbol Set"));
  dialog.set_filters({{"KVR Symbol Sets", "*.set"}, {"All Files", "*.*"}});
  dialog.set_initial_folder(games_dir);
  if (!dialog.run()) return;
  new_map_set_path = dialog.path();
  if (!FileCanOpen(new_map_set_path) || !CheckHeader(new_map_set_path)) return;
  SSet.SetCaption(wfc::shown_path(new_map_set_path));
  OK.SetEnabled(true);
  SetRadios(false);
}

// Sets the board globals and then loads the set through RunFileJob in load mode 2, which must
// return 1. Geometry is computed before NewBoard. For grid sets, grid_type follows the radios:
// offset column gives 1, offset row gives 2, and plain grid gives 3.
bool TNewMap::CreateBoard() {
  for (int i = 0; i < 8; ++i) draw_order[i] = i;
  map_cols = cols;
  map_rows = rows;
  grid_byte = 1;
  elevations_first_byte = 1;
  pre208_layout = 0;
  if (converted_ > 0)
    grid_type = 1;
  else if (hex_set_ == 1)
    grid_type = static_cast<std::uint8_t>(orientation_);
  else
    grid_type = GHexC.Checked() ? 1 : GHexR.Checked() ? 2 : 3;
  // For example, "games/war/terrain.set" gives set_folder "games/war/" and a name cut from
  // "terrain.set". A path with no slash leaves the folder empty.
  const std::string path = wfc::normalize_separators(new_map_set_path);
  const auto slash = path.find_last_of('/');
  board_set_name = CutExtension(slash == std::string::npos ? path : path.substr(slash + 1));
  set_folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  load_mode = 2;
  if (RunFileJob() != 1) return false;
  ComputeGeometry();
  if (!NewBoard()) return false;
  map_changed = 1;
  return true;
}

void TNewMap::OKClick() {
  // A board of no rows or columns has nowhere to put a hex.
  if (rows <= 0 || cols <= 0) {
    Warning("A board needs at least one row and one column.");
    return;
  }
  // A failed creation sets no modal result, so the dialog stays open.
  if (!CreateBoard()) return;
  // A board made on a symbol set starts with no base maps and no file: nothing of the board that was
  // open (its scans, its list beside its file) comes with it.
  base_maps.clear();
  board_path.clear();
  SetModalResult(vcl::mrOk);
}

void TNewMap::DigitalClick() {
  // An earlier run's file must not be taken for this one's.
  const std::string hand_over = HandOverPath();
  // Each pass re-resolves the path and deletes whatever copy it finds, until none is found. A
  // single failed delete abandons the whole action.
  for (std::string old = wfc::resolve_existing(hand_over); !old.empty(); old = wfc::resolve_existing(hand_over)) {
    std::error_code ec;
    if (!std::filesystem::remove(old, ec)) {
      MessageWithCaption("File Error", "Could not delete the old file: " + wfc::shown_path(old));
      return;
    }
  }
  const std::string folder = wfc::program_folder();
  const shell::StartResult started = shell::start_program("kvrbase", {}, folder, true);
  if (!started.started) {
    MessageWithCaption(
        "Program Error",
        "The background board utility kvrbase could not be started from:  \n\r" + wfc::shown_path(folder));
    return;
  }
  // The hand-over is read as soon as start_program returns.
  wfc::ByteReader in;
  const std::string found = wfc::resolve_existing(hand_over);
  if (found.empty() || !in.open(found)) {
    MessageWithCaption("File Error", "Could not open file: " + wfc::shown_path(hand_over));
    return;
  }
  HandOver h;
  // Every failing result returns before the open board's maps or path are touched.
  switch (ReadHandOver(in.bytes(), h)) {
    case HandOverResult::too_large:
      Warning("The board handed over is empty or larger than a board may be: a board holds at most 63,000 hexes.");
      return;
    case HandOverResult::path_too_long:
      Warning("temp_sym.fil: Symname Error");
      return;
    case HandOverResult::sheets_damaged:
      if (h.set_name_closed == false) Warning("temp_sym.fil: Symname Error");
      Warning("temp_sym.fil: BMP Sheets Error");
      return;
    case HandOverResult::ok:
      break;
  }
  // On success, an unclosed set name is only warned about, and creation goes on.
  if (!h.set_name_closed) Warning("temp_sym.fil: Symname Error");
  cols = h.cols;
  rows = h.rows;
  map_cols = cols;
  map_rows = rows;
  new_map_set_path = h.set_path;
  // The scans belong to the new board, which has no file yet: loading them writes nothing beside the
  // board that is open, and that board keeps its own list until the new one is made.
  std::vector<kvrgame::base_maps_struct> open_boards_maps = std::move(base_maps);
  const std::string open_boards_path = board_path;
  board_path.clear();
  auto give_back = [&] {
    base_maps = std::move(open_boards_maps);
    board_path = open_boards_path;
  };
  base_maps = std::move(h.base_maps);
  // The hand-over names the scans, while the run wrote their bitmaps to the folder the user chose for
  // them, where it also proposed the set's name: the set's folder is looked in first.
  if (!base_maps.empty())
    ShowLoadBaseBitmaps(this, wfc::WFilePath(wfc::normalize_separators(h.set_path)).folder());
  // Size and set come from the scan, so their controls are locked. FormActivate unlocks them the
  // next time the form is shown.
  OK.SetEnabled(true);
  RowUpDn.SetEnabled(false);
  ColUpDn.SetEnabled(false);
  GetSet.SetEnabled(false);
  ShowSize();
  if (!CheckHeader(new_map_set_path)) {
    give_back();
    return;
  }
  SSet.SetCaption(wfc::shown_path(new_map_set_path));
  SetRadios(true);
  // The list and its bitmaps belong to the new board: loading the set leaves them alone.
  std::vector<kvrgame::base_maps_struct> scans = std::move(base_maps);
  const bool made = CreateBoard();
  base_maps = std::move(scans);
  if (!made) {
    give_back();
    return;
  }
  if (!symbol_order.empty()) symbol_order[0] = 1;
  SetModalResult(vcl::mrOk);
}

// The form is created once. If Create fails, it is discarded and cancel is returned, so a later
// call tries again.
int ShowNewMap() {
  if (!new_map_form) {
    new_map_form = std::make_unique<TNewMap>();
    if (!new_map_form->Create()) {
      new_map_form.reset();
      return vcl::mrCancel;
    }
  }
  return new_map_form->ShowModal();
}

// Null before the first successful ShowNewMap and after reset_new_map_state.
TNewMap* NewMapForm() { return new_map_form.get(); }

// Drops both the form and the path, so the next showing starts with no set selected.
void reset_new_map_state() {
  new_map_form.reset();
  new_map_set_path.clear();
}

}  // namespace kvrmap
