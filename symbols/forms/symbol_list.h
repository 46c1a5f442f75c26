#pragma once
// The list of the symbols of one kind of the open set, in display order, to choose the symbol to edit.
// This is its choosing half: the names, the selection with its preview and counter, "Edit", "Exit", and
// the display-order file written whenever the list closes. Creating, copying, renaming, removing and
// moving symbols are not built yet; their buttons stay disabled.

#include "platform/vcl/controls.h"
#include "platform/vcl/forms.h"

namespace kvrsym {

// The 1-based display position selected last (0: none) and the kind listed last (0 none, 1, 2).
extern int ListPos;
extern int ListKind;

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

  // The symbol index at a display position of the listed kind; 0 for none.
  int GetImgDx(int position) const;
  void FillGrid();
  void SymSelect();
  void UpdateCounter();
  void PreViewSym();

 protected:
  void FormActivate() override;
  void FormClose() override;

 private:
  int sym_count_ = 0;
};

extern TSymbols* Symbols;

}  // namespace kvrsym
