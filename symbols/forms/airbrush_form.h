#pragma once
// The airbrush settings (TAirBrshSet): the spray's half-width and its flow, each 1 to 10.

#include <string>

#include "platform/vcl/controls.h"
#include "platform/vcl/forms.h"

namespace kvrsym {

extern const vcl::Layout AirBrshSet_layout;

class TAirBrshSet : public vcl::TForm {
 public:
  TAirBrshSet();
  vcl::TLabel SizeLbl{*this, "SizeLbl"};
  vcl::TSpinButton AirSize{*this, "AirSize"};
  vcl::TLabel FlowLbl{*this, "FlowLbl"};
  vcl::TSpinButton AirFlow{*this, "AirFlow"};
  vcl::TButton OKBtn{*this, "OKBtn"};
  vcl::TButton CanBtn{*this, "CanBtn"};

  // The values shown, stored by "OK".
  int Size = 5, Flow = 5;
  void AirSettings();
  void OKBtnClick();

 protected:
  void FormActivate() override;
};

extern TAirBrshSet* AirBrshSet;

void free_airbrush_form();

}  // namespace kvrsym
