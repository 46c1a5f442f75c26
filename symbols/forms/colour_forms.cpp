/*
 * Builds the transparent-colour dialog and the swap-scope dialog from fixed layouts and provides
 * their run helpers. In TGetColor, each of the eight colour panels writes its colour straight into
 * TransColor and the preview panel. TGlobalSwap turns the radio choice into a scope answer, and
 * RunGlobalSwap maps any closing other than OK to SwapCancelled.
 */
#include "symbols/forms/colour_forms.h"

#include "symbols/set/set_model.h"

namespace kvrsym {

TGetColor* GetColor = nullptr;
TGlobalSwap* GlobalSwap = nullptr;

namespace {

using vcl::Class;

// Each colour panel is a 28-pixel sunken square carrying its own colour, which PanelClick reads
// back.
vcl::Item ColourPanel(const char* name, int x, int y, gdi::Color c) {
  return {
      name, Class::TPanel, "", {x, y, 28, 28}, "", "", {.style = wfc::sunken, .color = c, .has_color = true}};
}

}  // namespace

const vcl::Layout GetColor_layout{
    "GetColor",
    "Set X-Color",
    137,
    129,
    vcl::BorderStyle::bsDialog,
    vcl::Position::poScreenCenter,
    "8.Arial",
    0,
    0,
    {ColourPanel("Panel4", 6, 6, gdi::rgb(255, 0, 0)),
     ColourPanel("Panel3", 38, 6, gdi::rgb(128, 128, 0)),
     ColourPanel("Panel9", 70, 6, gdi::rgb(0, 0, 255)),
     ColourPanel("Panel5", 102, 6, gdi::rgb(192, 192, 192)),
     ColourPanel("Panel6", 6, 38, gdi::rgb(128, 0, 0)),
     ColourPanel("Panel7", 38, 38, gdi::rgb(0, 255, 128)),
     ColourPanel("Panel8", 70, 38, gdi::rgb(128, 0, 255)),
     ColourPanel("Panel2", 102, 38, gdi::rgb(255, 255, 128)),
     {"CPanel", Class::TPanel, "", {6, 72, 124, 16}, "", "", {.style = wfc::sunken}},
     {"OKBtn",
      Class::TButton,
      "",
      {31, 96, 75, 25},
      "OK",
      "",
      {.style = wfc::default_button, .modal_result = 1}}}};

TGetColor::TGetColor() : vcl::TForm(GetColor_layout) {
  for (vcl::TPanel* p : {&Panel4, &Panel3, &Panel9, &Panel5, &Panel6, &Panel7, &Panel8, &Panel2})
    p->OnClick = [this, p] { PanelClick(*p); };
}

void TGetColor::FormActivate() {
  // Shows the current transparent colour each time the dialog comes up.
  CPanel.SetColor(static_cast<gdi::Color>(TransColor));
}

void TGetColor::PanelClick(const vcl::TPanel& panel) {
  TransColor = panel.Color();
  CPanel.SetColor(panel.Color());
}

const vcl::Layout GlobalSwap_layout{
    "GlobalSwap",
    "Global Swap",
    200,
    150,
    vcl::BorderStyle::bsDialog,
    vcl::Position::poOwnerFormCenter,
    "8.Arial",
    0,
    0,
    {{"Title", Class::TLabel, "", {10, 8, 180, 18}, "Global Color Swap", "10.Arial.Bold", {}},
     {"SwapScope",
      Class::TRadioGroup,
      "",
      {10, 30, 180, 78},
      "",
      "",
      {.items = {"Map/Board", "Game Pieces", "Both"}}},
     {"OkBtn", Class::TButton, "", {18, 116, 75, 25}, "Ok", "", {.style = wfc::default_button}},
     {"CancelBtn",
      Class::TButton,
      "",
      {107, 116, 75, 25},
      "Cancel",
      "",
      {.style = wfc::cancel_button, .modal_result = vcl::mrCancel}}}};

TGlobalSwap::TGlobalSwap() : vcl::TForm(GlobalSwap_layout) {
  OkBtn.OnClick = [this] { OkBtnClick(); };
}

void TGlobalSwap::FormCreate() {
  SwapScope.SetItemIndex(0);
}

void TGlobalSwap::FormShow() {
  // Resetting on every show means a close without OK reports cancelled, not the previous answer.
  Answer = SwapCancelled;
}

void TGlobalSwap::OkBtnClick() {
  const int i = SwapScope.ItemIndex();
  // Item index 0, 1 or 2 maps to SwapBoard, SwapPieces or SwapBoth. No selection (-1) falls back
  // to SwapBoard.
  Answer = i >= 0 && i <= 2 ? i + 1 : SwapBoard;
  SetModalResult(vcl::mrOk);
}

int RunGetColor() {
  // Returns 0 when the dialog was never created.
  return GetColor ? GetColor->ShowModal() : 0;
}

int RunGlobalSwap() {
  if (!GlobalSwap || GlobalSwap->ShowModal() != vcl::mrOk) return SwapCancelled;
  return GlobalSwap->Answer;
}

void free_colour_forms() {
  GetColor = nullptr;
  GlobalSwap = nullptr;
}

}  // namespace kvrsym
