// Placeholders for the colour tools until they are built: the window keeps building and behaving as
// before (the colours stay as start-up sets them).
#include "symbols/forms/main_form.h"

namespace kvrsym {

bool GlobalSwapPending = false;
bool BoxGuard = true;

void TForm1::SetColorInd() {}
void TForm1::SwitchColor(gdi::Color, gdi::Color) {}
void TForm1::SwitchClrClick() {}
void TForm1::WireColourControls() {}
void TForm1::ColoursAfterSizing() {}

void reset_colour_state() {
  GlobalSwapPending = false;
  BoxGuard = true;
}

}  // namespace kvrsym
