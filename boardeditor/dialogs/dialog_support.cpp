/*
 * Helpers the dialogs share. Status text goes to a handler the main window installs, and
 * BesidePlace places palettes beside the main window. The numbered yes/no and save questions are
 * built here, terrain symbol and line type names are read from fixed fields, and HexSidePairs
 * gives a hex's sides in hexside-record terms for the board's grid type.
 */
#include "boardeditor/dialogs/dialog_support.h"

#include <algorithm>
#include <cstring>

#include "boardeditor/board/board_files.h"
#include "boardeditor/board/board_model.h"
#include "boardeditor/board/program_lists.h"
#include "boardeditor/dialogs/dialogs.h"
#include "platform/vcl/forms.h"
#include "platform/wfc/message_box.h"

namespace kvrmap {

// Keeps the latest text, even when no handler is installed.
std::string last_status_line;
namespace {
std::function<void(const std::string&)> status_handler;
}

void SetDialogStatusHandler(std::function<void(const std::string&)> handler) {
  status_handler = std::move(handler);
}

void ShowStatusLine(const std::string& text) {
  last_status_line = text;
  if (status_handler) status_handler(text);
}

// Example: the main window's right edge is at 600, the form is 200 wide, and the screen is 1024
// wide, giving x 604. On a 700-wide screen 804 overflows, so left gives 100-4-200 = -104, and the
// form goes to 700-200 = 500.
wfc::Point BesidePlace(const wfc::Rect& main_window, int width, int height, wfc::ScreenSize screen) {
  constexpr int gap = 4;
  int x = main_window.right() + gap;
  if (x + width > screen.width) {
    x = main_window.x - gap - width;
    if (x < 0) x = screen.width - width;
  }
  // Keeps a form wider than the screen at the left edge.
  x = std::max(0, x);
  // The window's top, clamped so the form's bottom stays on the screen.
  const int y = std::max(0, std::min(main_window.y, screen.height - height));
  return {x, y};
}

void PlaceBesideMainWindow(vcl::TForm& form) {
  vcl::TForm* main = vcl::Application().MainForm();
  // Leaves the form where it is when there is no visible main window, when the form is the main
  // window, or when it is not yet created.
  if (!main || main == &form || !main->Visible() || !form.Created()) return;
  const wfc::Rect r = form.BoundsRect();
  const wfc::Point p = BesidePlace(main->BoundsRect(), r.width, r.height, wfc::screen_size());
  form.wfc_form().place_at(p.x, p.y);
}

// Ids 1 and unknown ids give empty text.
std::string QuestionText(int id) {
  switch (id) {
    case 2: return "Are you sure you want to remove the MapSheet?";
    case 3: return "Save changes to Line Definition?";
    case 4: return "Save changes to MapSheet?";
    case 5: return "Save changes to PlaceName?";
    case 6: return "Are you sure you want to remove the PlaceName?";
    case 7: return "Keep Terrain Fill Changes?";
    case 8: return "Save changes to HexSide?";
    case 9: return "Are you sure you want to remove the HexSide?";
    case 10: return "Keep Elevation Fill Changes?";
    default: return "";
  }
}

std::string QuestionCaption(int id) {
  switch (id) {
    case 2: return "Remove MapSheet?";
    case 6: return "Remove PlaceName?";
    case 7:
    case 10: return "Keep Changes?";
    case 9: return "Remove HexSide?";
    // Covers the save questions 3, 4, 5 and 8, and any other id.
    default: return "Save Changes?";
  }
}

bool ConfirmQuestion(int id) {
  return wfc::message_box(QuestionCaption(id), QuestionText(id), wfc::Icon::question,
                          wfc::Buttons::yes_no) == wfc::id_yes;
}

int SaveQuestion(int id) {
  switch (wfc::message_box(QuestionCaption(id), QuestionText(id), wfc::Icon::question,
                           wfc::Buttons::yes_no_cancel)) {
    case wfc::id_yes: return 1;
    case wfc::id_no: return 2;
    // The close box or any other result counts as Cancel.
    default: return 3;
  }
}

std::string FieldText(const char* field, std::size_t n) {
  // strnlen stops at n, so a field filled to its end without a zero is not read past.
  return std::string(field, strnlen(field, n));
}

std::string TerrainName(int symbol) {
  if (symbol < 0 || symbol >= static_cast<int>(hex_sym_dat.size())) return "";
  return FieldText(hex_sym_dat[symbol].name);
}

std::string LineTypeName(int type) {
  // The last slot that line_type_count counts gives "" too.
  if (type < 0 || type >= line_type_count() - 1) return "";
  return FieldText(hexline_type_array[type].name);
}

}  // namespace kvrmap

namespace kvrmap {

// Each pair names the hex whose record stores the side, and the bit it uses there. Grid 1 uses
// bits 1, 2 and 4, grid 2 uses 8, 16 and 32, and grid 3 uses 64 and 128. Sides on neighbours n[..]
// are stored on them.
int HexSidePairs(int h, SidePair out[6]) {
  if (h < 0 || h >= hex_count) return 0;
  // Fills the shared neighbour_list, which is read straight after.
  HexNeighbours(h, grid_type);
  const int* n = neighbour_list;
  switch (grid_type) {
    case 1:
      out[0] = {h, 4}, out[1] = {n[1], 1}, out[2] = {n[2], 2}, out[3] = {n[3], 4}, out[4] = {h, 1},
      out[5] = {h, 2};
      return 6;
    case 2:
      out[0] = {n[0], 8}, out[1] = {n[1], 16}, out[2] = {n[2], 32}, out[3] = {h, 8}, out[4] = {h, 16},
      out[5] = {h, 32};
      return 6;
    case 3:
      out[0] = {h, 128}, out[1] = {n[2], 64}, out[2] = {n[4], 128}, out[3] = {h, 64};
      return 4;
    default:
      return 0;
  }
}

}  // namespace kvrmap
