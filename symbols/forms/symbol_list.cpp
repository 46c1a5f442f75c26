#include "symbols/forms/symbol_list.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/gdi/canvas.h"
#include "platform/wfc/message_box.h"
#include "symbols/forms/main_form.h"
#include "symbols/forms/piece_size_form.h"
#include "symbols/forms/prompts.h"
#include "symbols/set/set_change.h"
#include "symbols/set/set_files.h"
#include "symbols/set/set_model.h"
#include "symbols/set/set_prefs.h"
#include "symbols/set/set_tools.h"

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
     {"Panel2", Class::TPanel, "", {8, 256, 158, 20}, "", "", {.style = wfc::sunken}},
     {"Label1", Class::TLabel, "Panel2", {2, 2, 154, 16}, "Symbols:", "", {}},
     {"NewSym", Class::TButton, "", {170, 144, 80, 24}, "Create New", "", {}},
     {"RenSym", Class::TButton, "", {256, 144, 80, 24}, "Rename", "", {}},
     {"CpySym", Class::TButton, "", {170, 174, 80, 24}, "Copy ", "", {}},
     {"DelSym", Class::TButton, "", {256, 174, 80, 24}, "Remove", "", {}},
     {"SymUp", Class::TButton, "", {170, 204, 80, 24}, "Move Sym Up", "", {}},
     {"SymDn", Class::TButton, "", {256, 204, 80, 24}, "Move Sym Dn", "", {}},
     {"OpenSym", Class::TButton, "", {170, 248, 80, 26}, "Edit", "", {.style = wfc::default_button}},
     {"CanSym", Class::TButton, "", {256, 248, 80, 26}, "Exit", "", {.style = wfc::cancel_button}}}};

const char* const RemoveWarning =
    "Removing a symbol will affect any game or map files that use\r"
    "the symbol set. If this symbol set is currently used by a game\r"
    "or map file, it is recommended that you cancel this operation.\r"
    " \r"
    "Continue Remove Symbol Operation?";

const char* const ReorderWarning =
    "ReOrdering a symbol will affect any game files that use\r"
    "the symbol set. If this symbol set is currently used by a game\r"
    "file, it is recommended that you cancel this operation.\r"
    " \r"
    "Continue ReOrder Symbol Operation?";

int ListedKind() {
  return SymKind == 1 ? 1 : 2;
}

std::vector<int>& ListedOrder() {
  return SymKind == 1 ? TerrainOrder : UnitOrder;
}

std::string SymbolName(int kind, int index) {
  const symbol_struct& s = SymTable(kind)[static_cast<std::size_t>(index - 1)];
  return std::string(s.name, strnlen(s.name, sizeof s.name));
}

// The cursor shown while the set's files are rewritten, put back however the work ends.
class BusyCursor {
 public:
  BusyCursor() { vcl::SetScreenCursor(vcl::TCursor::crHourGlass); }
  ~BusyCursor() { vcl::SetScreenCursor(vcl::TCursor::crDefault); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace

TSymbols::TSymbols() : vcl::TForm(Symbols_layout) {
  OpenSym.OnClick = [this] {
    SymIndex = GetImgDx(ListPos);
    SetModalResult(vcl::mrOk);
  };
  CanSym.OnClick = [this] { CancelSymClick(); };
  NewSym.OnClick = [this] { NewSymClick(); };
  RenSym.OnClick = [this] { RenSymClick(); };
  CpySym.OnClick = [this] { CpySymClick(); };
  DelSym.OnClick = [this] { DelSymClick(); };
  SymUp.OnClick = [this] { SymUpClick(); };
  SymDn.OnClick = [this] { SymDnClick(); };
  NewSymTimer.SetInterval(NewSymDelayMs);
  NewSymTimer.SetEnabled(false);
  NewSymTimer.OnTimer = [this] { NewSymTimerTimer(); };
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
  return index >= 1 && index <= kvrsym::SymCount(ListedKind()) ? index : 0;
}

void TSymbols::FormActivate() {
  edited_removed_ = false;
  edit_index_at_open_ = SymIndex;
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
  if (NewSymRequest) {
    // "New" of the main window goes straight into the prompt. A symbol made closes the list at once (the
    // result settles before it shows); after a cancelled prompt it closes a moment later.
    if (StartNewSym()) {
      NewSymRequest = false;
    } else {
      NewSymTimer.SetEnabled(true);
    }
  }
}

void TSymbols::NewSymTimerTimer() {
  NewSymRequest = false;
  NewSymTimer.SetEnabled(false);
  SetModalResult(vcl::mrOk);
}

void TSymbols::FillGrid() {
  const int kind = ListedKind();
  for (int p = 1; p <= sym_count_; ++p) {
    const int index = GetImgDx(p);
    SymList.SetCell(0, p - 1, index > 0 ? SymbolName(kind, index) : "");
  }
  // The row a removal freed.
  if (sym_count_ < SymList.RowCount()) SymList.SetCell(0, sym_count_, "");
}

void TSymbols::SymSelect() {
  if (ListPos >= 1) SymList.SetRow(ListPos - 1);
  PreViewSym();
  // Terrain symbol 1 is the board cell every other terrain symbol takes its size from: never removed.
  DelSym.SetEnabled(SymKind == 1 ? GetImgDx(ListPos) != 1 : sym_count_ >= 1);
  CpySym.SetEnabled(sym_count_ != 0 && sym_count_ != MaxSymbols);
  NewSym.SetEnabled(sym_count_ != MaxSymbols);
  OpenSym.SetEnabled(sym_count_ != 0);
  RenSym.SetEnabled(sym_count_ != 0);
  SymUp.SetEnabled(ListPos >= 2);
  SymDn.SetEnabled(ListPos != sym_count_);
}

void TSymbols::UpdateCounter() {
  PadNumber(ListPos, 4);
  std::string text = (SymKind == 1 ? " Map/Brd Sym" : " Game Piece ") + WorkText + " of ";
  PadNumber(sym_count_, 4);
  Label1.SetCaption(text + WorkText);
  Panel2.Invalidate();
}

void DrawSymbolPreview(int kind, int index, gdi::Bitmap& preview) {
  preview.create(120, 120, 24);
  preview.fill(gdi::rgb(192, 192, 192));
  if (index < 1) return;
  BusyCursor busy;
  GetSymRect(kind, 3, index);
  const SymRectangle r = SymRect;
  const int w = r.right - r.left + 1, h = r.bottom - r.top + 1;
  gdi::Bitmap work;
  if (w < 1 || h < 1 || !work.create(w, h, 24)) return;
  work.fill(TransColor);
  gdi::Canvas c(&work);
  // A mask leaves TransColor where it is white (transparent) and clears the rest for the picture.
  const int m = ConvertedSet == 1 ? 0 : SymTable(kind)[static_cast<std::size_t>(index - 1)].value;
  bool masked = false;
  if (m >= 1 && m <= MaskCount && LoadMaskStrip(3)) {
    GetSymRect(3, 3, m);
    c.bit_blt(0, 0, w, h, MaskStripBmp, SymRect.left, SymRect.top, gdi::srcand);
    masked = true;
  }
  // Read afresh: a strip held from before the last change of the set may show old pictures.
  if (LoadStrip(kind, 3))
    c.bit_blt(0, 0, w, h, StripBmp, r.left, r.top, masked ? gdi::srcpaint : gdi::srccopy);
  gdi::Canvas p(&preview);
  p.stretch_blt(0, 0, 120, 120, work, 0, 0, w, h, gdi::srccopy);
}

void TSymbols::PreViewSym() {
  gdi::Bitmap preview;
  DrawSymbolPreview(ListedKind(), GetImgDx(ListPos), preview);
  Image1.SetPicture(preview);
  Image1.Invalidate();
}

bool TSymbols::SetSymIndex(int mode, int position) {
  const int kind = ListedKind();
  bool done = true;
  if (mode == 1) {
    sym_count_ = kvrsym::SymCount(kind);
    SymIndex = sym_count_;
    std::vector<int>& order = ListedOrder();
    if (sym_count_ >= 1 && sym_count_ <= static_cast<int>(order.size()))
      order[static_cast<std::size_t>(sym_count_ - 1)] = sym_count_;
    ListPos = sym_count_;
  } else if (mode == 2) {
    // The model's removal closes up the order and renumbers the symbol in edit with the records.
    const int r = GetImgDx(position);
    done = r >= 1 && RemoveSymbols(kind, {r});
    sym_count_ = kvrsym::SymCount(kind);
  }
  UpdateCounter();
  return done;
}

bool TSymbols::StartNewSym() {
  NewSymName.clear();
  const int kind = ListedKind();
  // Terrain symbols take the cell size of terrain symbol 1; a game piece needs its sizes.
  const bool named = kind == 2 ? RunGetSze() : GetTxt && GetTxt->ShowModal() == vcl::mrOk;
  if (!named) return false;
  {
    BusyCursor busy;
    SymKind = kind;
    if (!AddSymbol()) return false;
    SetSymIndex(1, 0);
    // The new symbol's levels 2 and 3 are blank: with auto expand on, what is drawn at level 1 fills them.
    if (AutoExpand[0]) AutoExpand[1] = AutoExpand[2] = true;
  }
  SetModalResult(vcl::mrOk);
  return true;
}

void TSymbols::CpySymClick() {
  const int s = GetImgDx(ListPos);
  if (s < 1 || !GetTxt) return;
  NewSymName = SymbolName(ListedKind(), s);
  if (GetTxt->ShowModal() != vcl::mrOk) return;
  {
    BusyCursor busy;
    if (!CopySymbol(s)) return;
    SetSymIndex(1, 0);
  }
  SetModalResult(vcl::mrOk);
}

void TSymbols::RenSymClick() {
  const int kind = ListedKind();
  const int s = GetImgDx(ListPos);
  if (s < 1 || !GetTxt) return;
  NewSymName = SymbolName(kind, s);
  if (GetTxt->ShowModal() != vcl::mrOk) return;
  {
    // One change: a set file that cannot be written leaves the old name in the table too.
    ChangeScope change;
    symbol_struct& rec = SymTable(kind)[static_cast<std::size_t>(s - 1)];
    std::memset(rec.name, 0, sizeof rec.name);
    std::memcpy(rec.name, NewSymName.data(), std::min(NewSymName.size(), sizeof rec.name));
    WriteSet();
    change.end();
  }
  FillGrid();
}

void TSymbols::DelSymClick() {
  DelIndex = GetImgDx(ListPos);
  if (DelIndex < 1 || !DelSym.Enabled()) return;
  if (wfc::message_box("Warning", RemoveWarning, wfc::Icon::exclamation, wfc::Buttons::ok_cancel) !=
      wfc::id_ok)
    return;
  BusyCursor busy;
  const bool was_edited = DelIndex == SymIndex;
  if (!SetSymIndex(2, ListPos)) return;
  if (was_edited) edited_removed_ = true;
  SymList.SetRowCount(sym_count_);
  FillGrid();
  if (ListPos > sym_count_) --ListPos;
  SymSelect();
  UpdateCounter();
}

void TSymbols::MoveSym(int step) {
  const int other = ListPos + step;
  if (ListPos < 1 || other < 1 || other > sym_count_) return;
  if (wfc::message_box("Warning", ReorderWarning, wfc::Icon::exclamation, wfc::Buttons::ok_cancel) !=
      wfc::id_ok)
    return;
  std::vector<int>& order = ListedOrder();
  if (std::max(ListPos, other) > static_cast<int>(order.size())) return;
  std::swap(order[static_cast<std::size_t>(ListPos - 1)], order[static_cast<std::size_t>(other - 1)]);
  FillGrid();
  ListPos = other;
  SymSelect();
  UpdateCounter();
}

bool TSymbols::EditMoved() const {
  return edited_removed_ || SymIndex != edit_index_at_open_;
}

void TSymbols::CancelSymClick() {
  SetModalResult(EditMoved() ? vcl::mrOk : vcl::mrCancel);
}

bool TSymbols::FormCloseQuery() {
  // However the list is closed, a symbol in edit that was removed or renumbered makes it answer OK: the
  // main window then loads what it edits again instead of keeping a number that now names another
  // symbol.
  if (ModalResult() != vcl::mrOk && EditMoved()) {
    SetModalResult(vcl::mrOk);
    return false;
  }
  return true;
}

void TSymbols::FormClose() {
  NewSymTimer.SetEnabled(false);
  NewSymRequest = false;
  // The display orders reach their file whenever the list closes and they changed.
  WriteChangedSdx();
}

}  // namespace kvrsym
