/*
 * Asks for the name of a new unit symbol and for its size at each of the three zoom levels.
 * FormActivate starts each level from the last unit's size, or from half the cell when there are
 * no units, and DispSym draws the piece centred over that level's cell. The spin buttons and edit
 * boxes change NewSymSize in place, within 2..120, and each change redraws its level. OK keeps the
 * dialog open on an empty name and, when a unit already has the name, closes only after the main
 * window's question answers Yes; NewSymName carries the name to and from the caller.
 */
#include "symbols/forms/piece_size_form.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/canvas.h"
#include "symbols/forms/main_form.h"
#include "symbols/forms/prompts.h"
#include "symbols/set/set_model.h"

namespace kvrsym {

// Null until created elsewhere; while it is, RunGetSze reports a cancel.
TGetSze* GetSze = nullptr;

namespace {
using vcl::Class;

// Builds three identical columns, one per level, 150 pixels apart (x = 8, 158, 308), each control
// name carrying the level number, as in "ZL2HT" and "L2HME" for level 2.
std::vector<vcl::Item> level_rows() {
  std::vector<vcl::Item> rows;
  for (int l = 1; l <= 3; ++l) {
    std::string n = std::to_string(l), panel = "Zl" + n;
    int x = 8 + (l - 1) * 150;
    rows.push_back({panel, Class::TPanel, "", {x, 8, 142, 210}, "", "", {}});
    rows.push_back({"Head" + n, Class::TLabel, panel, {10, 4, 120, 16}, "Level " + n, "", {}});
    rows.push_back({"Lv" + n, Class::TImage, panel, {10, 22, 120, 120}, "", "", {}});
    rows.push_back({"HtLbl" + n, Class::TLabel, panel, {10, 150, 50, 16}, "Height", "", {}});
    rows.push_back({"ZL" + n + "HT", Class::TSpinButton, panel, {62, 148, 18, 24}, "", "", {}});
    rows.push_back(
        {"L" + n + "HME", Class::TEdit, panel, {84, 148, 46, 21}, "", "", {.style = wfc::limit(3)}});
    rows.push_back({"WdLbl" + n, Class::TLabel, panel, {10, 180, 50, 16}, "Width", "", {}});
    rows.push_back({"ZL" + n + "WD", Class::TSpinButton, panel, {62, 178, 18, 24}, "", "", {}});
    rows.push_back(
        {"L" + n + "WME", Class::TEdit, panel, {84, 178, 46, 21}, "", "", {.style = wfc::limit(3)}});
  }
  rows.push_back({"NameLbl", Class::TLabel, "", {8, 230, 40, 16}, "Name", "", {}});
  rows.push_back({"Edit1", Class::TEdit, "", {50, 228, 200, 21}, "", "", {.style = wfc::limit(24)}});
  rows.push_back({"OKBtn", Class::TButton, "", {280, 226, 75, 25}, "OK", "", {.style = wfc::default_button}});
  rows.push_back({"CanBtn",
                  Class::TButton,
                  "",
                  {364, 226, 75, 25},
                  "Cancel",
                  "",
                  {.style = wfc::cancel_button, .modal_result = vcl::mrCancel}});
  return rows;
}
}  // namespace

const vcl::Layout GetSze_layout{"GetSze",
                                "Create New Unit Symbol",
                                457,
                                279,
                                vcl::BorderStyle::bsDialog,
                                vcl::Position::poScreenCenter,
                                "8.Arial",
                                0,
                                0,
                                level_rows()};

TGetSze::TGetSze() : vcl::TForm(GetSze_layout) {
  for (int l = 0; l < 3; ++l) {
    // In Spin and EBoxExit, which is 1 for the width and 2 for the height.
    ZLWD[l].OnUpClick = [this, l] { Spin(l + 1, 1, 1); };
    ZLWD[l].OnDownClick = [this, l] { Spin(l + 1, 1, -1); };
    ZLHT[l].OnUpClick = [this, l] { Spin(l + 1, 2, 1); };
    ZLHT[l].OnDownClick = [this, l] { Spin(l + 1, 2, -1); };
    LWME[l].OnExit = [this, l] { EBoxExit(l + 1, 1); };
    LWME[l].OnEnter = [this, l] { EBoxExit(l + 1, 1); };
    LHME[l].OnExit = [this, l] { EBoxExit(l + 1, 2); };
    LHME[l].OnEnter = [this, l] { EBoxExit(l + 1, 2); };
  }
  OKBtn.OnClick = [this] { OKBtnClick(); };
  CanBtn.OnClick = [this] { CanBtnClick(); };
}

void TGetSze::FormActivate() {
  SetCaption("Create New Unit Symbol");
  Edit1.SetText(NewSymName.substr(0, 25));
  for (int z = 0; z < 3; ++z) {
    // Symbol rectangles are inclusive, so a rectangle from 0 to 39 gives a size of 40.
    GetSymRect(1, z + 1, 1);
    CellWidth[z] = SymRect.right - SymRect.left + 1;
    CellHeight[z] = SymRect.bottom - SymRect.top + 1;
    if (UnitCount > 0) {
      // With units present, the new piece starts at the last unit's size for that level.
      GetSymRect(2, z + 1, UnitCount);
      NewSymSize[z] = {SymRect.right - SymRect.left + 1, SymRect.bottom - SymRect.top + 1};
    } else {
      // With no unit yet, the piece starts at half the cell and at least 2, so a 45-pixel cell
      // gives 22.
      NewSymSize[z] = {std::max(2, CellWidth[z] / 2), std::max(2, CellHeight[z] / 2)};
    }
    // A piece of another program's set may lie outside the dialog's range; it starts inside it.
    NewSymSize[z].width = std::clamp(NewSymSize[z].width, 2, 120);
    NewSymSize[z].height = std::clamp(NewSymSize[z].height, 2, 120);
    LWME[z].SetText(std::to_string(NewSymSize[z].width));
    LHME[z].SetText(std::to_string(NewSymSize[z].height));
    DispSym(z + 1);
  }
  Edit1.SetFocus();
}

void TGetSze::DispSym(int level) {
  int z = level - 1;
  gdi::Bitmap& pic = Lv[z].Picture();
  pic.create(120, 120, 24);
  gdi::Canvas c(&pic);
  c.fill_rect(gdi::Rect{0, 0, 120, 120}, gdi::rgb(192, 192, 192));
  int cw = CellWidth[z], ch = CellHeight[z], w = NewSymSize[z].width, h = NewSymSize[z].height;
  gdi::Rect cell{(120 - cw) / 2, (120 - ch) / 2, (120 - cw) / 2 + cw, (120 - ch) / 2 + ch},
      piece{(120 - w) / 2, (120 - h) / 2, (120 - w) / 2 + w, (120 - h) / 2 + h};
  const gdi::Color green = gdi::rgb(0, 128, 0);
  // Whichever rectangle is drawn last stays visible. When the piece is no larger than the cell in
  // one direction, the white piece goes over the green cell; otherwise the cell goes over the
  // piece so it is not hidden. A 40 x 40 cell under a 20 x 60 piece shows green on either side of
  // a white strip.
  if (h <= ch || w <= cw) {
    c.fill_rect(cell, green);
    c.fill_rect(piece, gdi::white);
  } else {
    c.fill_rect(piece, gdi::white);
    c.fill_rect(cell, green);
  }
  Lv[z].PictureChanged();
}

void TGetSze::Spin(int level, int which, int delta) {
  int z = level - 1;
  int& v = which == 1 ? NewSymSize[z].width : NewSymSize[z].height;
  // A spin at either bound changes nothing and redraws nothing.
  int next = std::clamp(v + delta, 2, 120);
  if (next == v) return;
  v = next;
  (which == 1 ? LWME : LHME)[z].SetText(std::to_string(v));
  DispSym(level);
}

void TGetSze::EBoxExit(int level, int which) {
  int z = level - 1;
  vcl::TEdit& box = (which == 1 ? LWME : LHME)[z];
  std::string t = box.Text();
  bool digits = !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
  // Text that is empty or holds anything but digits counts as 0, and the box is corrected to "2".
  int v = digits ? std::stoi(t) : 0;
  int& size = which == 1 ? NewSymSize[z].width : NewSymSize[z].height;
  if (v < 2) {
    size = 2;
    box.SetText("2");
  } else if (v > 120) {
    size = 120;
    box.SetText("120");
  } else {
    // A value in range is kept without rewriting the box, so "007" stays as typed with a size of
    // 7.
    size = v;
  }
  DispSym(level);
}

void TGetSze::OKBtnClick() {
  NewSymName = Edit1.Text();
  // An empty name keeps the dialog open.
  if (NewSymName.empty()) return;
  for (int i = 1; i <= UnitCount; ++i) {
    const symbol_struct& s = UnitSyms[static_cast<std::size_t>(i - 1)];
    // Unit names are fixed arrays that may fill their whole length without a NUL, hence strnlen.
    if (std::string(s.name, strnlen(s.name, sizeof s.name)) == NewSymName) {
      // The main window's question, in its "name exists" mode; only its "Yes" goes on.
      PromptMode = 3;
      // With no question window the dialog stays open, as it does on No or Cancel.
      if (!GetUsr || GetUsr->Ask() != 1) return;
      break;
    }
  }
  SetModalResult(vcl::mrOk);
}

void TGetSze::CanBtnClick() {
  // The layout's mrCancel closes the dialog; the cleared name tells the caller nothing was named.
  NewSymName.clear();
}

bool RunGetSze() {
  // Cleared first, so FormActivate starts the name box empty.
  NewSymName.clear();
  return GetSze && GetSze->ShowModal() == vcl::mrOk;
}

void free_piece_size_form() {
  GetSze = nullptr;
}

}  // namespace kvrsym
