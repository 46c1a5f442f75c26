// The elevation value, the board's information, the drawing order of the layers and the about box.
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "boardeditor/board/board_files.h"
#include "boardeditor/board/board_model.h"
#include "boardeditor/board/edit_modes.h"
#include "boardeditor/dialogs/dialog_support.h"
#include "boardeditor/dialogs/dialogs.h"
#include "boardeditor/dialogs/forms_access.h"
#include "boardeditor/render/board_render.h"
#include "platform/base/system_path.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/forms.h"

namespace kvrmap {
namespace {

// ---- Elevation value ------------------------------------------------------------------------------

const vcl::Layout SetHexElev_layout{
    "SetHexElev", "Elevation", 200, 80, vcl::BorderStyle::bsDialog, vcl::Position::poDesigned, "8.MS Sans Serif",
    700, 400,
    {{"Panel1", vcl::Class::TPanel, "", {4, 4, 192, 40}, "", "", {}},
     {"ElvLbl", vcl::Class::TLabel, "Panel1", {8, 12, 60, 17}, "Elevation: ", "", {}},
     {"Edit1", vcl::Class::TEdit, "Panel1", {72, 8, 80, 21}, "", "", {.style = wfc::limit(6)}},
     {"UpDown1", vcl::Class::TSpinButton, "Panel1", {154, 8, 17, 21}, "", "", {}},
     {"OKBtn", vcl::Class::TButton, "", {62, 50, 75, 25}, "OK", "",
      {.style = wfc::default_button, .modal_result = vcl::mrOk}}}};

// Writes current_elevation as soon as the value is stepped or typed, without waiting for the
// window to close. purpose 1 shows OK for the modal fill value; 0 is the window beside the board.
class TSetHexElev : public vcl::TForm {
 public:
  TSetHexElev() : vcl::TForm(SetHexElev_layout) {
    UpDown1.OnUpClick = [this] { Step(1); };
    UpDown1.OnDownClick = [this] { Step(-1); };
    Edit1.OnChange = [this] { Edit1Change(); };
    SetFormStyle(vcl::TFormStyle::fsStayOnTop);
    // The start text goes in under setting_, so Edit1Change does not take it as typed input.
    when_built([this] {
      setting_ = true;
      Edit1.SetText("100");
      setting_ = false;
    });
  }
  vcl::TPanel Panel1{*this, "Panel1"};
  vcl::TLabel ElvLbl{*this, "ElvLbl"};
  vcl::TEdit Edit1{*this, "Edit1"};
  vcl::TSpinButton UpDown1{*this, "UpDown1"};
  vcl::TButton OKBtn{*this, "OKBtn"};
  int purpose = 0;

 protected:
  void FormActivate() override {
    OKBtn.SetVisible(purpose == 1);
    SetCaption(purpose == 1 ? "Fill Elevation" : "Elevation");
    // Each activation restarts stepping from current_elevation.
    stepped_ = current_elevation;
    // The box shows the value the clicks will write.
    setting_ = true;
    Edit1.SetText(std::to_string(current_elevation));
    setting_ = false;
  }

 private:
  // The spin holds to 0..63000: up from 63000 stays there, and down from 0 stays at 0. setting_
  // keeps the text written here from coming back through Edit1Change.
  void Step(int step) {
    if (step > 0)
      stepped_ = std::min(stepped_ + 1, 63000);
    else if (stepped_ > 0)
      --stepped_;
    current_elevation = stepped_;
    setting_ = true;
    Edit1.SetText(std::to_string(stepped_));
    setting_ = false;
  }
  // Typed text is taken only when strtol reads all of it: empty text counts as 0, "12a" or "-5"
  // leave the last value, and "40000" is cut to 32000.
  void Edit1Change() {
    if (setting_) return;
    const std::string text = Edit1.Text();
    long value = 0;
    if (!text.empty()) {
      char* end = nullptr;
      value = std::strtol(text.c_str(), &end, 10);
      // Not a number, or below 0: the last value stays (elevations are never negative).
      if (*end != '\0' || value < 0) return;
    }
    value = std::min(value, 32000L);
    stepped_ = static_cast<int>(value);
    current_elevation = stepped_;
  }
  int stepped_ = 0;
  bool setting_ = false;
};

// Kept across shows, so its place and text stay until ResetSetHexElev.
std::unique_ptr<TSetHexElev> set_hex_elev;

// ---- Board information ----------------------------------------------------------------------------

// The first label holds the board's path, which takes a second line when it is long.
vcl::Item InfoLabel(int n) {
  if (n == 1) return {"Label1", vcl::Class::TLabel, "", {12, 8, 380, 34}, "", "", {}};
  // Labels after the first stand 20 pixels apart from y 45: label 2 at 45 and label 11 at 225,
  // above the OK button at 253.
  return {"Label" + std::to_string(n), vcl::Class::TLabel, "", {12, 25 + (n - 1) * 20, 380, 17}, "", "", {}};
}

const vcl::Layout MapInfo_layout{
    "MapInfo", "Map/Board Information", 400, 287, vcl::BorderStyle::bsDialog, vcl::Position::poScreenCenter,
    "8.MS Sans Serif", 0, 0,
    {InfoLabel(1), InfoLabel(2), InfoLabel(3), InfoLabel(4), InfoLabel(5), InfoLabel(6), InfoLabel(7), InfoLabel(8),
     InfoLabel(9), InfoLabel(10), InfoLabel(11),
     {"Button1", vcl::Class::TButton, "", {162, 253, 75, 25}, "OK", "",
      {.style = wfc::default_button, .modal_result = vcl::mrOk}}}};

class TMapInfo : public vcl::TForm {
 public:
  TMapInfo() : vcl::TForm(MapInfo_layout) {}
  vcl::TLabel Label[11]{{*this, "Label1"}, {*this, "Label2"}, {*this, "Label3"},  {*this, "Label4"},
                        {*this, "Label5"}, {*this, "Label6"}, {*this, "Label7"},  {*this, "Label8"},
                        {*this, "Label9"}, {*this, "Label10"}, {*this, "Label11"}};
  vcl::TButton Button1{*this, "Button1"};

 protected:
  void FormActivate() override {
    // The six list counts are each shown one less than their functions return.
    const std::string texts[11] = {"Map/Board: " + wfc::shown_path(board_path),
                                   "Set Name: " + wfc::shown_path(board_set_name),
                                   "Total Hexes: " + std::to_string(hex_count),
                                   "Max Rows: " + std::to_string(map_rows),
                                   "Max Cols: " + std::to_string(map_cols),
                                   "Hex Sides: " + std::to_string(hexside_count() - 1),
                                   "Hex Lines: " + std::to_string(hexline_count() - 1),
                                   "PlaceNames: " + std::to_string(placename_count() - 1),
                                   "Attributes: " + std::to_string(attribute_count() - 1),
                                   "Line Types: " + std::to_string(line_type_count() - 1),
                                   "Map Sheets: " + std::to_string(mapsheet_count() - 1)};
    for (int i = 0; i < 11; ++i) Label[i].SetCaption(texts[i]);
  }
};

// ---- Drawing order ----------------------------------------------------------------------------------

const char* const layer_names[8] = {"Primary Terrain Type",   "Secondary Terrain Type",
                                    "Hexsides",               "Hexlines",
                                    "Placename/City Symbols", "Attributes (in order entered)",
                                    "Grid Overlay",           "Placename/City Text"};

const vcl::Layout SetDrawOrder_layout{
    "kvrSetDrawOrder", "Set Drawing Order for Map Items", 330, 250, vcl::BorderStyle::bsDialog,
    vcl::Position::poScreenCenter, "8.MS Sans Serif", 0, 0,
    {{"Label1", vcl::Class::TLabel, "", {8, 8, 314, 34},
      "Use the arrows to move items within the list.  Items are drawn in order from top to bottom.",
      "8.MS Sans Serif.Bold", {}},
     {"ListBox", vcl::Class::TStringGrid, "", {8, 48, 230, 134}, "", "", {.columns = 1, .col_width = 210}},
     {"Up", vcl::Class::TButton, "", {250, 70, 60, 25}, "Up", "", {}},
     {"Down", vcl::Class::TButton, "", {250, 120, 60, 25}, "Down", "", {}},
     {"OK", vcl::Class::TButton, "", {8, 214, 90, 25}, "OK", "",
      {.style = wfc::default_button, .modal_result = vcl::mrOk}},
     {"Cancel", vcl::Class::TButton, "", {120, 214, 90, 25}, "Cancel", "",
      {.style = wfc::cancel_button, .modal_result = vcl::mrCancel}},
     {"Apply", vcl::Class::TButton, "", {232, 214, 90, 25}, "Apply", "", {}}}};

// The draw-order window's last screen position, kept across the forms made for each use; -1 means
// none yet, so the first show leaves the layout's position.
int remembered_left = -1, remembered_top = -1;

class TkvrSetDrawOrder : public vcl::TForm {
 public:
  TkvrSetDrawOrder() : vcl::TForm(SetDrawOrder_layout) {
    // Edits go to working_, a copy made when the form is built; draw_order changes only through
    // OK, or for the length of a redraw through Apply.
    std::copy_n(draw_order, 8, working_);
    Up.OnClick = [this] { Move(-1); };
    Down.OnClick = [this] { Move(1); };
    Apply.OnClick = [this] { ApplyClick(); };
    // Cancel copies nothing, so draw_order stays as it was.
    OK.OnClick = [this] { std::copy_n(working_, 8, draw_order); };
    when_built([this] { FillList(); });
  }
  vcl::TLabel Label1{*this, "Label1"};
  vcl::TStringGrid ListBox{*this, "ListBox"};
  vcl::TButton Up{*this, "Up"};
  vcl::TButton Down{*this, "Down"};
  vcl::TButton OK{*this, "OK"};
  vcl::TButton Cancel{*this, "Cancel"};
  vcl::TButton Apply{*this, "Apply"};

 protected:
  void FormShow() override {
    // Both coordinates must be known; the window moves there and keeps its own size.
    if (remembered_left != -1 && remembered_top != -1) {
      const wfc::Rect r = BoundsRect();
      wfc_form().set_rect({remembered_left, remembered_top, r.width, r.height});
    }
  }
  // The place is stored on every close, whichever button closed the window, for the next form.
  void FormClose() override {
    const wfc::Rect r = BoundsRect();
    remembered_left = r.x;
    remembered_top = r.y;
  }

 private:
  // Rows list working_ from its last entry to its first, skipping any layer number outside 0..7:
  // with working_ {0,1,...,7}, row 0 reads "Placename/City Text" and row 7 "Primary Terrain Type".
  // With every entry valid, row r is working_[7 - r], which Move relies on.
  void FillList() {
    rows_ = 0;
    for (int e = 7; e >= 0; --e)
      if (working_[e] >= 0 && working_[e] <= 7) ++rows_;
    ListBox.SetRowCount(std::max(rows_, 1));
    int r = 0;
    for (int e = 7; e >= 0; --e)
      if (working_[e] >= 0 && working_[e] <= 7) ListBox.SetCell(0, r++, layer_names[working_[e]]);
  }
  void Move(int step) {
    // Moving row r by step swaps working_[7 - r] with working_[7 - r - step]: row 2 moved up swaps
    // entries 5 and 6 and selects row 1. A move past either end, or with no row selected, does
    // nothing.
    const int r = ListBox.Selection().Top;
    if (r < 0 || r + step < 0 || r + step >= rows_) return;
    std::swap(working_[7 - r], working_[7 - r - step]);
    FillList();
    ListBox.SetRow(r + step);
  }
  void ApplyClick() {
    // The board is redrawn with working_ put into draw_order only for the call, then the previous
    // order goes back. The window keeps showing the tried order until its next redraw, and the
    // stored order changes only on OK.
    int previous[8];
    std::copy_n(draw_order, 8, previous);
    std::copy_n(working_, 8, draw_order);
    // The window redraws at once, with the order being tried.
    RequestBoardRedraw();
    std::copy_n(previous, 8, draw_order);
  }
  int working_[8] = {};
  int rows_ = 0;
};

// ---- About box ------------------------------------------------------------------------------------

vcl::Item AboutLabel(int n, const char* text) {
  // Label n stands at y 104 + 18(n - 1): label 1 at 104 and label 10 at 266, inside the 296-pixel
  // panel.
  return {"Label" + std::to_string(n), vcl::Class::TLabel, "Panel2", {12, 104 + (n - 1) * 18, 300, 17}, text, "", {}};
}

const vcl::Layout AboutMBld_layout{
    "AboutMBld", "About", 340, 340, vcl::BorderStyle::bsNone, vcl::Position::poScreenCenter, "8.MS Sans Serif", 0, 0,
    {{"Panel2", vcl::Class::TPanel, "", {4, 4, 332, 296}, "", "",
      {.color = gdi::rgb(192, 192, 192), .has_color = true}},
     {"Image2", vcl::Class::TImage, "Panel2", {134, 10, 64, 64}, "", "", {}},
     {"TitleLbl", vcl::Class::TLabel, "Panel2", {12, 80, 300, 17}, "KVR 2 Map/Board Editor", "8.MS Sans Serif.Bold",
      {}},
     AboutLabel(1, ""), AboutLabel(2, ""), AboutLabel(3, ""), AboutLabel(4, ""), AboutLabel(5, ""),
     AboutLabel(6, ""), AboutLabel(7, ""), AboutLabel(8, ""), AboutLabel(9, ""), AboutLabel(10, ""),
     {"Button1", vcl::Class::TButton, "", {132, 308, 75, 25}, "OK", "",
      {.style = wfc::default_button, .modal_result = vcl::mrOk}}}};

class TAboutMBld : public vcl::TForm {
 public:
  TAboutMBld() : vcl::TForm(AboutMBld_layout) {}
  vcl::TPanel Panel2{*this, "Panel2"};
  vcl::TImage Image2{*this, "Image2"};
  vcl::TLabel TitleLbl{*this, "TitleLbl"};
  vcl::TLabel Label[10]{{*this, "Label1"}, {*this, "Label2"}, {*this, "Label3"}, {*this, "Label4"},
                        {*this, "Label5"}, {*this, "Label6"}, {*this, "Label7"}, {*this, "Label8"},
                        {*this, "Label9"}, {*this, "Label10"}};
  vcl::TButton Button1{*this, "Button1"};

 protected:
  // Captions are set on each activation. The icon, a filled hexagon on grey, is drawn only while
  // the picture is not yet 64 pixels wide, so once per form.
  void FormActivate() override {
    const char* const texts[10] = {"KVR 2 (Map/Board Editor)",
                                   "Version 0.9",
                                   "The map/board editor of KVR 2, the suite",
                                   "for playing board wargames: it lays out",
                                   "a board hex by hex on a symbol set, with",
                                   "terrain, hex lines, hexsides, place names,",
                                   "map sheets, elevations and scanned maps,",
                                   "and the play program draws it the same.",
                                   "Help > Help Index and Complete Manual",
                                   "describe every command."};
    for (int i = 0; i < 10; ++i) Label[i].SetCaption(texts[i]);
    gdi::Bitmap& pic = Image2.Picture();
    if (pic.width() != 64) {
      pic.create(64, 64, 24);
      gdi::Canvas c(&pic);
      c.fill_rect(gdi::Rect{0, 0, 64, 64}, gdi::rgb(192, 192, 192));
      c.set_brush(gdi::solid_brush(gdi::rgb(128, 128, 0)));
      c.set_pen(gdi::solid_pen(gdi::black, 2));
      // Six corners clockwise on screen from the top left, each inside the 64-pixel square.
      const gdi::Point hex[6] = {{16, 4}, {48, 4}, {62, 32}, {48, 60}, {16, 60}, {2, 32}};
      c.polygon(hex, 6);
      Image2.PictureChanged();
    }
  }
};

}  // namespace

vcl::TForm* SetHexElevForm() { return set_hex_elev.get(); }

// Any purpose other than 1 is taken as 0, the window beside the board; purpose 1 blocks until the
// fill value is chosen.
void ShowSetHexElev(int purpose) {
  if (!set_hex_elev) set_hex_elev = std::make_unique<TSetHexElev>();
  // A shown window is hidden first, so either kind of show starts from hidden.
  if (set_hex_elev->Visible()) set_hex_elev->Hide();
  set_hex_elev->purpose = purpose == 1 ? 1 : 0;
  if (purpose == 1) {
    set_hex_elev->ShowModal();
  } else {
    // The non-modal window is placed beside the main window on every show in which Create
    // succeeds.
    if (set_hex_elev->Create()) PlaceBesideMainWindow(*set_hex_elev);
    set_hex_elev->Show();
  }
}

void CloseSetHexElev() {
  if (set_hex_elev && set_hex_elev->Visible()) set_hex_elev->Hide();
}

void ShowMapInfo() {
  // A new form for each show, so the labels read the board's current figures when it activates.
  TMapInfo form;
  form.ShowModal();
}

bool ShowSetDrawOrder() {
  // Made for each use: the working copy starts from the board's order every time.
  int before[8];
  std::copy_n(draw_order, 8, before);
  TkvrSetDrawOrder form;
  const bool ok = form.ShowModal() == vcl::mrOk;
  // Only OK with an order different from the one before the form marks the board changed; OK with
  // nothing moved leaves map_changed alone.
  if (ok && !std::equal(before, before + 8, draw_order)) {
    // The order is stored with the board: a new one must be saved.
    map_changed = 1;
    RequestBoardRedraw();
  }
  return ok;
}

void ShowAboutMBld() {
  TAboutMBld form;
  form.ShowModal();
}

void ResetSetHexElev() {
  // The draw-order position is forgotten too, so both start as on a fresh run.
  set_hex_elev.reset();
  remembered_left = remembered_top = -1;
}

}  // namespace kvrmap
