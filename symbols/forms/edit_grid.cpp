// The editing grid of TForm1: the working image magnified in DrwGrd, the drawing modes and the mouse, the
// undo ring, the zoom levels, the edit commands and storing the symbol.
#include "symbols/forms/main_form.h"

namespace kvrsym {

gdi::Bitmap WorkImage;
int ImgWidth = 120, ImgHeight = 120;
int DrawMode = 1, PrevMode = 1;
gdi::Color LineColor = gdi::rgb(16, 16, 16);
bool MouseIsDown = false;
int DragStartX = 0, DragStartY = 0;
bool CellGridOn = true;
std::array<bool, 3> AutoExpand{};
int AirbrushSize = 5, AirbrushFlow = 5;
gdi::Canvas WorkCanvas{&WorkImage};

void TForm1::SetImgSize() {}
void TForm1::SetGrdMax() {}
void TForm1::SetCellGrid() {}
void TForm1::BlastGrid() {}
void TForm1::Pic2Grid() {}
void TForm1::Pic2Master() {}
void TForm1::Exp2Grid() {}
void TForm1::InitUndo() {}
void TForm1::PushUndo() {}
void TForm1::PopUndo() {}
void TForm1::BlastUndo() {}
void TForm1::SetSaveFlag() {}
void TForm1::SetControls(bool) {}
void TForm1::ZmLvBtns() {}
void TForm1::SetDrawMode(int) {}
void TForm1::SetDrawStyle(int) {}
void TForm1::SetPixels(int, int, int, int) {}
void TForm1::AirPixels(int, int) {}
void TForm1::DrwGrdMouseDown(vcl::TMouseButton, int, int) {}
void TForm1::DrwGrdMouseMove(int, int) {}
void TForm1::DrwGrdMouseUp(vcl::TMouseButton, int, int) {}
bool TForm1::FormKeyPress(char&) {
  return false;
}
void TForm1::ZmLvPlsClick() {}
void TForm1::ZmLvMinClick() {}
void TForm1::SaveImgClick() {}
void TForm1::UndoWrkClick() {}
void TForm1::ClrClick() {}
void TForm1::DrwHexClick() {}
void TForm1::HorizFlipClick() {}
void TForm1::VertFlipClick() {}
void TForm1::ScaleCopy32Click() {}
void TForm1::ScaleCopy21Click() {}
void TForm1::CellGridToggle() {}
void TForm1::SetAutoXClick() {}
void TForm1::AdjABSetClick() {}
void TForm1::SetDrwMdeClick() {}
void TForm1::SetGrbClrClick() {}
void TForm1::SldRctClick() {}
void TForm1::EllipseClick() {}
void TForm1::SetLineClick() {}
void TForm1::FillRegClick() {}
void TForm1::AirBrushClick() {}

void reset_edit_grid_state() {
  WorkImage.reset();
  WorkCanvas = gdi::Canvas(&WorkImage);
  ImgWidth = ImgHeight = 120;
  DrawMode = PrevMode = 1;
  LineColor = gdi::rgb(16, 16, 16);
  MouseIsDown = false;
  DragStartX = DragStartY = 0;
  CellGridOn = true;
  AutoExpand = {};
  AirbrushSize = AirbrushFlow = 5;
}

}  // namespace kvrsym
