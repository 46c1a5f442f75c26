#pragma once
// The list of the symbols of one kind of the open set, in display order: the symbol to edit is chosen
// here, and symbols are created, copied, renamed, removed and moved in the display order. Every change of
// the set is on disk when its button returns; the display orders reach their file whenever the list
// closes.

#include "platform/gdi/bitmap.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/forms.h"

namespace kvrsym {

// The 1-based display position selected last (0: none) and the kind listed last (0 none, 1, 2).
extern int ListPos;
extern int ListKind;

// The main window's "New" waits this long for the list to close after a cancelled new-symbol prompt.
constexpr int NewSymDelayMs = 250;

// The 120 x 120 preview of symbol `index` (1-based) of `kind`: stretched over the whole square, through
// its own mask where it has one; plain grey for no symbol.
void DrawSymbolPreview(int kind, int index, gdi::Bitmap& preview);

class TSymbols : public vcl::TForm {
 public:
  TSymbols();
  vcl::TStringGrid SymList{*this, "SymList"};
  vcl::TPanel Panel3{*this, "Panel3"};
  vcl::TImage Image1{*this, "Image1"};
  vcl::TPanel Panel2{*this, "Panel2"};
  vcl::TLabel Label1{*this, "Label1"};
  vcl::TButton NewSym{*this, "NewSym"};
  vcl::TButton RenSym{*this, "RenSym"};
  vcl::TButton CpySym{*this, "CpySym"};
  vcl::TButton DelSym{*this, "DelSym"};
  vcl::TButton SymUp{*this, "SymUp"};
  vcl::TButton SymDn{*this, "SymDn"};
  vcl::TButton OpenSym{*this, "OpenSym"};
  vcl::TButton CanSym{*this, "CanSym"};
  vcl::TTimer NewSymTimer{*this};

  // The symbol index at a display position of the listed kind; 0 for none.
  int GetImgDx(int position) const;
  void FillGrid();
  void SymSelect();
  void UpdateCounter();
  void PreViewSym();
  // Keeps the display order and the list in step with the table. Mode 1: the symbol just appended is
  // selected and is the one to edit. Mode 2: removes the symbol at `position` from the set (files, table,
  // display order, and the symbol in edit's number); false when the removal failed (files unchanged).
  bool SetSymIndex(int mode, int position);
  // Asks for a new symbol (its size too for a game piece) and appends it; true when it was made, and the
  // list then closes with OK so that the main window opens it.
  bool StartNewSym();
  int SymCount() const { return sym_count_; }
  // The symbol in edit was removed during this opening.
  bool EditedRemoved() const { return edited_removed_; }

  void NewSymClick() { StartNewSym(); }
  void RenSymClick();
  void CpySymClick();
  void DelSymClick();
  void SymUpClick() { MoveSym(-1); }
  void SymDnClick() { MoveSym(1); }
  void CancelSymClick();
  void NewSymTimerTimer();

 protected:
  void FormActivate() override;
  bool FormCloseQuery() override;
  void FormClose() override;

 private:
  void MoveSym(int step);
  // The main window must load its symbol again: it was removed, or removals below it changed its number.
  bool EditMoved() const;
  int sym_count_ = 0;
  bool edited_removed_ = false;
  int edit_index_at_open_ = 0;
};

extern TSymbols* Symbols;

}  // namespace kvrsym
