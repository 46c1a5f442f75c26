#pragma once
// The set-wide tools of the main window's "System Utilities" menu: optimise the layout (TDefragSet),
// resize a zoom level (TReSizeLv), rebuild the transparent symbols (TReMaskSet), reset the symbol order
// (TReOrder) and remove many symbols (TXSymbols). Each has one entry function for the main window.

#include <vector>

#include "platform/vcl/controls.h"
#include "platform/vcl/forms.h"

namespace kvrsym {

extern const vcl::Layout DefragSet_layout;
class TDefragSet : public vcl::TForm {
 public:
  TDefragSet();
  vcl::TLabel Label10{*this, "Label10"}, Label11{*this, "Label11"}, Label12{*this, "Label12"};
  vcl::TLabel Label7{*this, "Label7"}, Label8{*this, "Label8"}, Label9{*this, "Label9"};
  vcl::TLabel Label5{*this, "Label5"}, Label1{*this, "Label1"};
  vcl::TEdit MSPREB{*this, "MSPREB"};
  vcl::TProgressBar ProgressBar1{*this, "ProgressBar1"};
  vcl::TButton Button1{*this, "Button1"}, Button2{*this, "Button2"};
  int Largest = 999;
  void Button1Click();
  void MSPREBExit();
  void ShowProjection();

 protected:
  void FormActivate() override;
};

extern const vcl::Layout ReSizeLv_layout;
class TReSizeLv : public vcl::TForm {
 public:
  TReSizeLv();
  vcl::TRadioButton Lv1Btn{*this, "Lv1Btn"}, Lv2Btn{*this, "Lv2Btn"}, Lv3Btn{*this, "Lv3Btn"};
  vcl::TRadioButton BrdSymBtn{*this, "BrdSymBtn"}, GmeSymBtn{*this, "GmeSymBtn"},
      AllSymsBtn{*this, "AllSymsBtn"};
  vcl::TRadioButton Inc15Btn{*this, "Inc15Btn"}, Inc20Btn{*this, "Inc20Btn"}, Inc30Btn{*this, "Inc30Btn"};
  vcl::TRadioButton Dec15Btn{*this, "Dec15Btn"}, Dec20Btn{*this, "Dec20Btn"}, Dec30Btn{*this, "Dec30Btn"};
  vcl::TProgressBar ProgressBar1{*this, "ProgressBar1"};
  vcl::TButton Button1{*this, "Button1"}, Button2{*this, "Button2"};
  void Button1Click();

 protected:
  void FormActivate() override;
};

extern const vcl::Layout ReMaskSet_layout;
class TReMaskSet : public vcl::TForm {
 public:
  TReMaskSet();
  vcl::TProgressBar PrgBar{*this, "PrgBar"};
  vcl::TLabel Label1{*this, "Label1"};
  vcl::TButton OkBtn{*this, "OkBtn"}, CancelBtn{*this, "CancelBtn"};
  void OkBtnClick();

 protected:
  void FormActivate() override;
};

extern const vcl::Layout ReOrder_layout;
class TReOrder : public vcl::TForm {
 public:
  TReOrder();
  vcl::TButton Ok{*this, "Ok"}, Cancel{*this, "Cancel"};
  void OkClick();
};

extern const vcl::Layout XSymbols_layout;
class TXSymbols : public vcl::TForm {
 public:
  TXSymbols();
  vcl::TStringGrid SymList{*this, "SymList"};
  vcl::TPanel Panel3{*this, "Panel3"};
  vcl::TImage Image1{*this, "Image1"};
  vcl::TLabel Label1{*this, "Label1"};
  vcl::TButton DelSym{*this, "DelSym"}, DelAllSel{*this, "DelAllSel"}, RemAll{*this, "RemAll"},
      CanSym{*this, "CanSym"};
  std::vector<char> Marks;  // by position, 1-based
  int Count = 0;            // symbols of the kind
  int ListPos = 0;
  bool SettingUp = false;
  int LastClickRow = -1;  // the row of the last single-row click

  void SymListClick();
  void DelSymClick();
  void DelAllSelClick();
  void RemAllClick();
  void FillGrid();
  void SymSelect(bool toggle);
  void UpdateCounter();
  void PreViewSym();
  int GetImgDx(int position) const;
  int GetNxtSym() const;
  void RemovePositions(const std::vector<int>& positions);

 protected:
  void FormActivate() override;
  void FormClose() override;
};

extern TDefragSet* DefragSet;
extern TReSizeLv* ReSizeLv;
extern TReMaskSet* ReMaskSet;
extern TReOrder* ReOrder;
extern TXSymbols* XSymbols;

// Entry functions for the main window. Each first asks to save the symbol in edit (AskToSaveEdit) and
// returns true when the set was changed (the main window then reopens it).
bool RunDefragSet();
bool RunReSizeLv();
bool RunReMaskSet();
bool RunReOrder();
// `kind` 1 terrain, 2 game pieces; true when something was removed.
bool RunXSymbols(int kind);

void free_tool_forms();

}  // namespace kvrsym
