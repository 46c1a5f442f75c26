#include "symbols/forms/symbol_list.h"

#include <cstring>

#include "symbols/set/set_files.h"
#include "symbols/set/set_model.h"
#include "symbols/set/set_prefs.h"

namespace kvrsym {

int ListPos = 0;
int ListKind = 0;
TSymbols* Symbols = nullptr;

namespace {

using vcl::Class;

const vcl::Layout Symbols_layout{
    "Symbols", "Symbols", 345, 281, vcl::BorderStyle::bsDialog, vcl::Position::poScreenCenter, "8.Arial", 0, 0,
    {{"SymList", Class::TStringGrid, "", {8, 8, 150, 245}, "", "", {.columns = 1, .rows = 0, .col_width = 148}},
     {"Panel3", Class::TPanel, "", {180, 8, 128, 128}, "", "", {}},
     {"Image1", Class::TImage, "Panel3", {4, 4, 120, 120}, "", "", {.style = wfc::scaled}},
     {"Panel2", Class::TPanel, "", {8, 256, 150, 20}, "", "", {.style = wfc::sunken}},
     {"Label1", Class::TLabel, "Panel2", {2, 2, 146, 16}, "Symbols:", "", {}},
     {"NewSym", Class::TButton, "", {170, 144, 80, 24}, "Create New", "", {}},
     {"RenSym", Class::TButton, "", {256, 144, 80, 24}, "Rename", "", {}},
     {"CpySym", Class::TButton, "", {170, 174, 80, 24}, "Copy ", "", {}},
     {"DelSym", Class::TButton, "", {256, 174, 80, 24}, "Remove", "", {}},
     {"SymUp", Class::TButton, "", {170, 204, 80, 24}, "Move Sym Up", "", {}},
     {"SymDn", Class::TButton, "", {256, 204, 80, 24}, "Move Sym Dn", "", {}},
     {"OpenSym", Class::TButton, "", {170, 248, 80, 26}, "Edit", "", {.style = wfc::default_button}},
     {"CanSym", Class::TButton, "", {256, 248, 80, 26}, "Exit", "", {.style = wfc::cancel_button}}}};

std::string SymbolName(int kind, int index) {
  const symbol_struct& s = SymTable(kind)[static_cast<std::size_t>(index - 1)];
  return std::string(s.name, strnlen(s.name, sizeof s.name));
}

}  // namespace

TSymbols::TSymbols() : vcl::TForm(Symbols_layout) {
  OpenSym.OnClick = [this] {
    SymIndex = GetImgDx(ListPos);
    SetModalResult(vcl::mrOk);
  };
  CanSym.OnClick = [this] { SetModalResult(vcl::mrCancel); };
  SymList.OnClick = [this] {
    const int top = SymList.Selection().Top + 1;
    if (top <= sym_count_) ListPos = top;
    SymSelect();
    UpdateCounter();
  };
  SymList.OnDblClick = [this] {
    const int previous = ListPos;
    ListPos = SymList.Selection().Top + 1;
    if (GetImgDx(ListPos) != 0) {
      SymIndex = GetImgDx(ListPos);
      SetModalResult(vcl::mrOk);
    } else {
      ListPos = previous;
      SymSelect();
    }
  };
}

int TSymbols::GetImgDx(int position) const {
  const std::vector<int>& order = SymKind == 1 ? TerrainOrder : UnitOrder;
  if (position < 1 || position > sym_count_ || position > static_cast<int>(order.size())) return 0;
  const int index = order[static_cast<std::size_t>(position - 1)];
  // An order entry naming no symbol of the kind chooses nothing.
  return index >= 1 && index <= SymCount(SymKind == 1 ? 1 : 2) ? index : 0;
}

void TSymbols::FormActivate() {
  if (SymKind != ListKind) SymList.SetRowCount(0);
  if (SymKind == 1) {
    SetCaption("Map/Board Symbols");
    sym_count_ = TerrainCount;
    ListKind = 1;
  } else {
    SetCaption("Game Pieces");
    sym_count_ = UnitCount;
    ListKind = 2;
  }
  SymList.SetRowCount(sym_count_);
  if (ListPos > sym_count_) ListPos = 0;
  if (sym_count_ >= 1 && ListPos < 1) ListPos = 1;
  SymSelect();
  FillGrid();
  UpdateCounter();
}

void TSymbols::FillGrid() {
  const int kind = SymKind == 1 ? 1 : 2;
  for (int p = 1; p <= sym_count_; ++p) {
    const int index = GetImgDx(p);
    SymList.SetCell(0, p - 1, index > 0 ? SymbolName(kind, index) : "");
  }
}

void TSymbols::SymSelect() {
  if (ListPos >= 1) SymList.SetRow(ListPos - 1);
  PreViewSym();
  OpenSym.SetEnabled(sym_count_ != 0);
  // Changing the set from the list comes with its other half.
  for (vcl::TButton* b : {&NewSym, &RenSym, &CpySym, &DelSym, &SymUp, &SymDn}) b->SetEnabled(false);
}

void TSymbols::UpdateCounter() {
  PadNumber(ListPos, 4);
  std::string text = (SymKind == 1 ? " Map/Brd Sym" : " Game Piece ") + WorkText + " of ";
  PadNumber(sym_count_, 4);
  Label1.SetCaption(text + WorkText);
}

void TSymbols::PreViewSym() {
  gdi::Bitmap preview;
  preview.create(120, 120, 24);
  preview.fill(gdi::rgb(192, 192, 192));
  const int kind = SymKind == 1 ? 1 : 2;
  const int index = GetImgDx(ListPos);
  if (index >= 1 && (LoadedStrip == kind * 3 || LoadStrip(kind, 3))) {
    GetSymRect(kind, 3, index);
    const int w = SymRect.right - SymRect.left + 1, h = SymRect.bottom - SymRect.top + 1;
    if (w >= 1 && h >= 1) {
      // Stretched onto the whole preview, nearest pixel.
      for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x) {
          const gdi::Color c = StripBmp.pixel(SymRect.left + x * w / 120, SymRect.top + y * h / 120);
          if (c != gdi::invalid_color) preview.set_pixel(x, y, c);
        }
    }
  }
  Image1.SetPicture(preview);
  Image1.Invalidate();
}

void TSymbols::FormClose() {
  // The display orders reach their file whenever the list closes.
  WriteSdx();
}

}  // namespace kvrsym
