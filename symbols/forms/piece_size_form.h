#pragma once
// The name and the size at each zoom level of a new game piece (TGetSze), drawn against the board cell
// (terrain symbol 1) at the same scale.

#include "platform/vcl/controls.h"
#include "platform/vcl/forms.h"

namespace kvrsym {

extern const vcl::Layout GetSze_layout;
class TGetSze : public vcl::TForm {
 public:
  TGetSze();
  vcl::TImage Lv[3]{{*this, "Lv1"}, {*this, "Lv2"}, {*this, "Lv3"}};
  vcl::TSpinButton ZLHT[3]{{*this, "ZL1HT"}, {*this, "ZL2HT"}, {*this, "ZL3HT"}};
  vcl::TSpinButton ZLWD[3]{{*this, "ZL1WD"}, {*this, "ZL2WD"}, {*this, "ZL3WD"}};
  vcl::TEdit LHME[3]{{*this, "L1HME"}, {*this, "L2HME"}, {*this, "L3HME"}};
  vcl::TEdit LWME[3]{{*this, "L1WME"}, {*this, "L2WME"}, {*this, "L3WME"}};
  vcl::TEdit Edit1{*this, "Edit1"};
  vcl::TButton OKBtn{*this, "OKBtn"}, CanBtn{*this, "CanBtn"};
  int CellWidth[3] = {}, CellHeight[3] = {};

  void DispSym(int level);
  // which 1 width, 2 height.
  void EBoxExit(int level, int which);
  void Spin(int level, int which, int delta);
  void OKBtnClick();
  void CanBtnClick();

 protected:
  void FormActivate() override;
};

extern TGetSze* GetSze;

// Shown by the symbol list's "Create New" for game pieces: true on OK with NewSymName and NewSymSize
// holding the new piece; on Cancel NewSymName is empty.
bool RunGetSze();

void free_piece_size_form();

}  // namespace kvrsym
