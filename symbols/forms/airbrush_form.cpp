/*
 * The airbrush settings dialog. The spin buttons step a working size and flow within 1 to 10 and
 * refresh their labels, activation loads both from the shared airbrush values, and OK writes them
 * back. Cancel has no handler, so the shared values change only through OKBtnClick.
 */
#include "symbols/forms/airbrush_form.h"

#include <algorithm>
#include <cstdio>

#include "symbols/forms/main_form.h"

namespace kvrsym {

TAirBrshSet* AirBrshSet = nullptr;

using vcl::Class;

const vcl::Layout AirBrshSet_layout{
    "AirBrshSet",
    "Airbrush Settings",
    190,
    110,
    vcl::BorderStyle::bsDialog,
    vcl::Position::poScreenCenter,
    "8.Arial",
    0,
    0,
    {{"SizeLbl", Class::TLabel, "", {16, 14, 80, 16}, "Size: 05", "", {}},
     {"AirSize", Class::TSpinButton, "", {100, 8, 20, 28}, "", "", {.hint = "Spray Size"}},
     {"FlowLbl", Class::TLabel, "", {16, 46, 80, 16}, "Flow: 05", "", {}},
     {"AirFlow", Class::TSpinButton, "", {100, 40, 20, 28}, "", "", {.hint = "Spray Flow"}},
     {"OKBtn",
      Class::TButton,
      "",
      {14, 78, 75, 25},
      "OK",
      "",
      {.style = wfc::default_button, .modal_result = vcl::mrOk}},
     {"CanBtn",
      Class::TButton,
      "",
      {100, 78, 75, 25},
      "Cancel",
      "",
      {.style = wfc::cancel_button, .modal_result = vcl::mrCancel}}}};

namespace {
// Pads to two digits, so 5 shows as "05" and 10 as "10".
std::string TwoDigits(int v) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", v);
  return text;
}
}  // namespace

TAirBrshSet::TAirBrshSet() : vcl::TForm(AirBrshSet_layout) {
  // Each click clamps before relabelling, so pressing up at 10 leaves the value at 10.
  AirSize.OnUpClick = [this] {
    Size = std::min(Size + 1, 10);
    AirSettings();
  };
  AirSize.OnDownClick = [this] {
    Size = std::max(Size - 1, 1);
    AirSettings();
  };
  AirFlow.OnUpClick = [this] {
    Flow = std::min(Flow + 1, 10);
    AirSettings();
  };
  AirFlow.OnDownClick = [this] {
    Flow = std::max(Flow - 1, 1);
    AirSettings();
  };
  OKBtn.OnClick = [this] { OKBtnClick(); };
}

void TAirBrshSet::FormActivate() {
  // Clamping keeps shared values from outside the range in bounds: a stored 0 shows as 1, a stored
  // 12 as 10.
  Size = std::clamp(AirbrushSize, 1, 10);
  Flow = std::clamp(AirbrushFlow, 1, 10);
  AirSettings();
}

void TAirBrshSet::AirSettings() {
  SizeLbl.SetCaption("Size: " + TwoDigits(Size));
  FlowLbl.SetCaption("Flow: " + TwoDigits(Flow));
}

void TAirBrshSet::OKBtnClick() {
  AirbrushSize = Size;
  AirbrushFlow = Flow;
}

void free_airbrush_form() {
  // Only clears the pointer; no form is deleted here.
  AirBrshSet = nullptr;
}

}  // namespace kvrsym
