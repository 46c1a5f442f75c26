/*
 * Wires the main window's colour controls and implements their handlers over shared editor state:
 * the primary, secondary and transparent colours and the symbol in edit. Picks from the palette
 * grid, the colour boxes, the transparent panel and the custom chooser all pass through
 * DrawingColour and end in SetColorInd, which repaints both boxes. Switch Color recolours the
 * working image, or, while a global swap is pending, asks for a scope, recolours the strips and
 * reloads the symbol in edit. BoxGuard keeps TransBox clicks from counting as user toggles while
 * ColoursAfterSizing sets the box.
 */
#include "symbols/forms/colours.h"

#include "platform/vcl/dialogs.h"
#include "symbols/forms/colour_forms.h"
#include "symbols/forms/main_form.h"
#include "symbols/set/colour_swap.h"
#include "symbols/set/set_model.h"
#include "symbols/set/set_prefs.h"

namespace kvrsym {

bool GlobalSwapPending = false;
bool BoxGuard = false;

namespace {

// Shows the hourglass for the object's lifetime, so the cursor is restored on every return path.
struct HourGlass {
  HourGlass() { vcl::SetScreenCursor(vcl::TCursor::crHourGlass); }
  ~HourGlass() { vcl::SetScreenCursor(vcl::TCursor::crDefault); }
};

bool Left(vcl::TMouseButton b) {
  return b == vcl::TMouseButton::mbLeft;
}

// The palette picture's colour of a cell; the colour table stands in when the picture could not be read.
gdi::Color PaletteCell(int column, int row) {
  const gdi::Color c = PalBmp.pixel(column, row);
  // The table index is masked to 0..255. For example, row 4, column 3 reads entry 67.
  return c != gdi::invalid_color ? c : static_cast<gdi::Color>(PalColors[(row * 16 + column) & 255]);
}

void ColorGridMouseDown(TForm1& f, vcl::TMouseButton button, int x, int y) {
  int column = 0, row = 0;
  if (!f.ColorGrid.MouseToCell(x, y, column, row)) return;
  const gdi::Color c = PaletteCell(column, row);
  // The left button sets the primary colour; any other button sets the secondary.
  if (Left(button))
    PrimaryColor = c;
  else
    SecondaryColor = c;
  if (DrawMode < 9) f.SetDrawStyle(1);
  PrimaryColor = DrawingColour(PrimaryColor);
  SecondaryColor = DrawingColour(SecondaryColor);
  f.SetColorInd();
}

void ColorGridMouseMove(TForm1& f, int x, int y) {
  int column = 0, row = 0;
  if (!f.ColorGrid.MouseToCell(x, y, column, row)) return;
  // PadNumber leaves its text in WorkText, which the next line shows. For example, row 2, column 5
  // shows index 37 as three digits.
  PadNumber(row * 16 + column, 3);
  f.Panel3.SetCaption(WorkText);
}

void ShowIndexOf(TForm1& f, gdi::Color c) {
  f.Panel3.SetCaption(ColourIndexText(c));
}

void PCBoxMouseDown(TForm1& f, vcl::TMouseButton button) {
  // A right click copies the primary colour into the secondary. Other buttons only refresh the
  // boxes.
  if (button == vcl::TMouseButton::mbRight) SecondaryColor = PrimaryColor;
  f.SetColorInd();
}

void SCBoxMouseDown(TForm1& f, vcl::TMouseButton button) {
  if (Left(button)) PrimaryColor = SecondaryColor;
  f.SetColorInd();
}

void XClrPanMouseDown(TForm1& f, vcl::TMouseButton button) {
  // The preferences file may hold any colour, black too.
  if (Left(button))
    PrimaryColor = DrawingColour(static_cast<gdi::Color>(TransColor));
  else if (button == vcl::TMouseButton::mbRight)
    SecondaryColor = DrawingColour(static_cast<gdi::Color>(TransColor));
  f.SetColorInd();
}

void SpeedButton1Click(TForm1& f) {
  wfc::ColorChoice choice;
  choice.color = wfc::rgb(gdi::red(PrimaryColor), gdi::green(PrimaryColor), gdi::blue(PrimaryColor));
  choice.full_open = true;
  if (!wfc::choose_color(choice, &f.wfc_form())) return;
  PrimaryColor = DrawingColour(gdi::rgb(choice.color.r, choice.color.g, choice.color.b));
  f.SetColorInd();
}

bool SymbolInEdit() {
  return SymIndex > 0 && (SymKind == 1 || SymKind == 2) && !WorkImage.empty();
}

void SetXColorClick(TForm1& f) {
  const unsigned old = TransColor;
  // The dialog writes TransColor as soon as a panel is clicked, so any result other than OK needs
  // the saved value put back.
  if (RunGetColor() != 1) {
    TransColor = old;
    return;
  }
  WritePrefs();
  f.XClrPan.SetColor(static_cast<gdi::Color>(TransColor));
  if (SymTransparent > 0 && SymbolInEdit()) {
    f.Pic2Master();
    // The edited picture is stored to the master before recolouring from the old colour and
    // reloaded into the grid afterwards. Undo then restarts.
    RecolorImages(4, old);
    f.Pic2Grid();
    f.BlastGrid();
    f.InitUndo();
  }
}

void TransBoxClick(TForm1& f) {
  // Ignored while BoxGuard is down, that is while ColoursAfterSizing sets the box, and when no
  // symbol is in edit.
  if (!BoxGuard || !SymbolInEdit()) return;
  // Toggles the setting. Turning transparency on enables the colour button and reloads the grid;
  // turning it off only disables the button.
  if (SymTransparent < 1) {
    SymTransparent = 1;
    f.SetXColor.SetEnabled(true);
    f.Pic2Master();
    f.Pic2Grid();
    f.BlastGrid();
  } else {
    SymTransparent = 0;
    f.SetXColor.SetEnabled(false);
  }
  f.SetSaveFlag();
}

}  // namespace

std::string ColourIndexText(gdi::Color c) {
  const int k = PalIndex(c);
  if (k < 0) return "---";
  PadNumber(k, 3);
  return WorkText;
}

void TForm1::SetColorInd() {
  PCBox.SetColor(PrimaryColor);
  SCBox.SetColor(SecondaryColor);
  if (DrawMode < 9) SetDrawStyle(1);
}

void TForm1::SwitchClrClick() {
  SetDrawMode(7);
}

void TForm1::SwitchColor(gdi::Color from, gdi::Color to) {
  // Without a pending global swap, only the working image is recoloured.
  if (!GlobalSwapPending) {
    SetSaveFlag();
    {
      HourGlass wait;
      ReplaceColour(WorkImage, from, to);
    }
    BlastGrid();
    return;
  }
  const int scope = RunGlobalSwap();
  // A cancelled scope dialog changes nothing, not even the save flag.
  if (scope == SwapCancelled) return;
  SetSaveFlag();
  HourGlass wait;
  // The strips change under the symbol in edit, which is read back from them afterwards: its changes are
  // stored first, or the reload would drop them.
  if (SymbolInEdit() && !SaveActiveImage()) return;
  // A failed save or swap returns before the symbol is reloaded.
  if (!SwapStripColours(scope, from, to)) return;
  if (!SymbolInEdit()) return;
  LoadSymImages();
  // Read back from the strips, a transparent symbol's transparent pixels are black again.
  if (SymTransparent > 0) RecolorImages(1, 0);
  Pic2Grid();
}

void TForm1::ColoursAfterSizing() {
  // Lowered while the box is set, so any click this raises is ignored by TransBoxClick.
  BoxGuard = false;
  // For ConvertedSet 1 both controls are disabled and the box is cleared; otherwise they follow
  // SymTransparent.
  if (ConvertedSet == 1) {
    TransBox.SetEnabled(false);
    TransBox.SetChecked(false);
    SetXColor.SetEnabled(false);
  } else {
    TransBox.SetEnabled(true);
    TransBox.SetChecked(SymTransparent > 0);
    SetXColor.SetEnabled(SymTransparent > 0);
  }
  BoxGuard = true;
}

void TForm1::WireColourControls() {
  ColorGrid.OnMouseDown = [this](vcl::TMouseButton b, int, int x, int y) {
    ColorGridMouseDown(*this, b, x, y);
  };
  ColorGrid.OnMouseMove = [this](int, int x, int y) { ColorGridMouseMove(*this, x, y); };
  PCBox.OnMouseDown = [this](vcl::TMouseButton b, int, int, int) { PCBoxMouseDown(*this, b); };
  PCBox.OnMouseMove = [this](int, int, int) { ShowIndexOf(*this, PrimaryColor); };
  SCBox.OnMouseDown = [this](vcl::TMouseButton b, int, int, int) { SCBoxMouseDown(*this, b); };
  SCBox.OnMouseMove = [this](int, int, int) { ShowIndexOf(*this, SecondaryColor); };
  XClrPan.OnMouseDown = [this](vcl::TMouseButton b, int, int, int) { XClrPanMouseDown(*this, b); };
  XClrPan.OnMouseMove = [this](int, int, int) { ShowIndexOf(*this, static_cast<gdi::Color>(TransColor)); };
  SpeedButton1.OnClick = [this] { SpeedButton1Click(*this); };
  SetXColor.OnClick = [this] { SetXColorClick(*this); };
  TransBox.OnClick = [this] { TransBoxClick(*this); };
  SwitchClr.OnClick = [this] { SwitchClrClick(); };
  // Hints and the button's first enabled state are applied once the form has been built.
  when_built([this] {
    SpeedButton1.SetHint("Create Custom Colors");
    PCBox.SetHint("Primary Color");
    SCBox.SetHint("Secondary Color");
    Panel3.SetHint("Color Index");
    TransBox.SetHint("Transparent Image");
    XClrPan.SetHint("Transparent Color");
    // Changing the transparent colour needs no symbol; once one is in edit, only a transparent one has it.
    SetXColor.SetEnabled(true);
  });
}

void reset_colour_state() {
  GlobalSwapPending = false;
  BoxGuard = false;
}

}  // namespace kvrsym
