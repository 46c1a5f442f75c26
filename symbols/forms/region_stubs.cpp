// Placeholders for the image regions and symbol text until they are built: the window keeps building and
// behaving as before (nothing to select, nothing to paste).
#include "symbols/forms/main_form.h"

namespace kvrsym {

gdi::Bitmap RegionBmp;
bool PasteAvailable = false;

void TForm1::TakeRegion(int, int) {}
void TForm1::PaintPixels(int, int) {}
void TForm1::SetGrbMdeClick() {}
void TForm1::SetPasteMdeClick() {}
void TForm1::LoadBrushClick() {}
void TForm1::SaveBrushClick() {}
void TForm1::GrabClipBoard1Click() {}
void TForm1::SetTxtMdeClick() {}
void TForm1::WireRegionControls() {}

void reset_region_state() {
  RegionBmp.reset();
  PasteAvailable = false;
}

}  // namespace kvrsym
