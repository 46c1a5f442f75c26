#pragma once
// The dialogs' windows for the main window (placing the modeless ones) and for tests.

#include "platform/gdi/bitmap.h"
#include "platform/vcl/forms.h"

namespace kvrmap {

vcl::TForm* SelectTerForm();
// The picker's preview picture (one zoom-3 cell).
const gdi::Bitmap& SelectTerPreview();
vcl::TForm* SetHexElevForm();

void ResetSelectTer();
void ResetSetHexElev();
void ResetAddLocation();
void ResetHexLines();
void ResetHexSides();
void ResetMapSheets();
void ResetHexInfo();

}  // namespace kvrmap
