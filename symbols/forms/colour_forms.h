#pragma once
// The two small colour dialogs of the main window: the transparent colour (TGetColor, eight fixed colours,
// each taken at once) and the scope of a set-wide colour swap (TGlobalSwap).

#include "platform/vcl/controls.h"
#include "platform/vcl/forms.h"

namespace kvrsym {

extern const vcl::Layout GetColor_layout;
// A click on a colour panel sets TransColor at once; "OK" closes with 1. The caller puts the old colour
// back on any other result.
class TGetColor : public vcl::TForm {
 public:
  TGetColor();
  vcl::TPanel Panel4{*this, "Panel4"}, Panel3{*this, "Panel3"}, Panel9{*this, "Panel9"},
      Panel5{*this, "Panel5"};
  vcl::TPanel Panel6{*this, "Panel6"}, Panel7{*this, "Panel7"}, Panel8{*this, "Panel8"},
      Panel2{*this, "Panel2"};
  vcl::TPanel CPanel{*this, "CPanel"};
  vcl::TButton OKBtn{*this, "OKBtn"};
  void PanelClick(const vcl::TPanel& panel);

 protected:
  void FormActivate() override;
};

// Scope answers of the swap dialog.
constexpr int SwapBoard = 1, SwapPieces = 2, SwapBoth = 3, SwapCancelled = 999;

extern const vcl::Layout GlobalSwap_layout;
class TGlobalSwap : public vcl::TForm {
 public:
  TGlobalSwap();
  vcl::TLabel Title{*this, "Title"};
  vcl::TRadioGroup SwapScope{*this, "SwapScope"};
  vcl::TButton OkBtn{*this, "OkBtn"}, CancelBtn{*this, "CancelBtn"};
  // 1 "Map/Board", 2 "Game Pieces", 3 "Both", 999 cancelled (also by the close box).
  int Answer = SwapCancelled;
  void OkBtnClick();

 protected:
  void FormCreate() override;
  void FormShow() override;
};

extern TGetColor* GetColor;
extern TGlobalSwap* GlobalSwap;

// Shows the transparent-colour dialog: 1 for "OK", anything else when it was closed otherwise.
int RunGetColor();
// Shows the scope dialog: 1, 2, 3 or 999.
int RunGlobalSwap();

void free_colour_forms();

}  // namespace kvrsym
