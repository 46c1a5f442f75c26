#pragma once
// "Create New Symbol Set": the choice between a new set and a copy (TGetNewSet), and the shape of a new
// set (TNewImg): real hexes or a grid, the hex orientation and the cell size at each zoom level.

#include "platform/vcl/controls.h"
#include "platform/vcl/forms.h"

namespace kvrsym {

extern const vcl::Layout GetNewSet_layout;
class TGetNewSet : public vcl::TForm {
 public:
  TGetNewSet();
  vcl::TButton Button1{*this, "Button1"}, Button2{*this, "Button2"}, Button3{*this, "Button3"};
  int Choice = 0;  // 1 create a new set, 2 copy an existing set, 0 cancelled
};

extern const vcl::Layout NewImg_layout;
class TNewImg : public vcl::TForm {
 public:
  TNewImg();
  vcl::TRadioButton RlHxBtn{*this, "RlHxBtn"}, GrdBtn{*this, "GrdBtn"};
  vcl::TRadioButton VertBtn{*this, "VertBtn"}, HorzBtn{*this, "HorzBtn"};
  vcl::TSpinButton SpinZ[3]{{*this, "SpinZ1"}, {*this, "SpinZ2"}, {*this, "SpinZ3"}};
  vcl::TEdit ZEB[3]{{*this, "Z1EB"}, {*this, "Z2EB"}, {*this, "Z3EB"}};
  vcl::TLabel Count[3]{{*this, "Count1"}, {*this, "Count2"}, {*this, "Count3"}};
  vcl::TPanel VwZm[3]{{*this, "VwZm1"}, {*this, "VwZm2"}, {*this, "VwZm3"}};
  vcl::TImage Image[3]{{*this, "Image1"}, {*this, "Image2"}, {*this, "Image3"}};
  vcl::TButton OKBtn{*this, "OKBtn"}, CancelBtn{*this, "CancelBtn"};

  int Step = 1, Largest = 120, Smallest = 2, ScreenWidth = 635, ScreenHeight = 350;
  int Orientation = 0, HexFlag = 0;
  bool SettingUp = false;

  std::string BuildHexesPerScreen(int level) const;
  void BuildView(int level);
  void Refresh(int level);
  void SpinUp(int level);
  void SpinDown(int level);
  void ZEBExit(int level);
  void RlHxBtnClick();
  void GrdBtnClick();
  void VertBtnClick();
  void HorzBtnClick();
  void OKBtnClick();

 protected:
  void FormActivate() override;
};

extern TGetNewSet* GetNewSet;
extern TNewImg* NewImg;

// The choice of TGetNewSet: 1 new set, 2 copy an existing set, 0 cancelled.
int RunGetNewSet();
// TNewImg; true on OK with HexSet, HexOrient and HexSize holding the new set's shape.
bool RunNewImg();
// Both, then NewSet for a new set: 1 a new set was made (the caller opens it), 2 the user chose to copy
// a set, 0 nothing happened.
int RunCreateNewSet();

void free_new_set_forms();

}  // namespace kvrsym
