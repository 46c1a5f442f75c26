// The editing grid of TForm1: the working image magnified in DrwGrd, the drawing modes and the mouse, the
// undo ring, the zoom levels, the edit commands and storing the symbol.
#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "symbols/forms/airbrush_form.h"
#include "symbols/forms/main_form.h"
#include "symbols/set/set_model.h"
#include "symbols/set/set_prefs.h"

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
gdi::Bitmap GridOverlay;
std::array<gdi::Bitmap, 5> UndoSlots;
std::array<int, 5> UndoOrder{};
std::array<int, 4> LastShape{INT_MIN, INT_MIN, INT_MIN, INT_MIN};

namespace {

constexpr int GridLimit = 360;  // the grid's side at most, but for symbols wider or higher than that
constexpr int CellLimit = 72;
// The part of the window the grid box and the preview box are centred in.
constexpr gdi::Rect GridArea{2, 2, 399, 372};
constexpr gdi::Rect PreviewArea{406, 222, 532, 348};
const gdi::Color GridGrey = gdi::rgb(192, 192, 192);

// The black runs of each overlay row, so that the grid refresh masks by whole runs.
struct OverlayRun {
  int x0, x1;  // x0 up to, not including, x1
  bool operator==(const OverlayRun&) const = default;
};
std::vector<std::vector<OverlayRun>> overlay_runs;
std::vector<char> overlay_as_above;  // per overlay row: its runs are the row above's

// The working image as the grid and the preview show it, with the cell size it was shown at, so that a
// drag step paints again only the cells whose pixels changed. Not valid until the grid is shown whole.
gdi::Bitmap GridShown;
int shown_cell = 0;
bool shown_valid = false;

struct ModeInfo {
  int mode;
  const char* label;
  vcl::TCursor cursor;
};
constexpr ModeInfo mode_table[] = {
    {1, "Draw", vcl::TCursor::crArrow},           {2, "Grab Color", vcl::TCursor::crArrow},
    {3, "Rectangle", vcl::TCursor::crCross},      {4, "Ellipse", vcl::TCursor::crCross},
    {5, "Line", vcl::TCursor::crArrow},           {6, "Region Fill", vcl::TCursor::crArrow},
    {7, "Switch Color", vcl::TCursor::crArrow},   {8, "AirBrush", vcl::TCursor::crArrow},
    {21, "Select Region", vcl::TCursor::crCross}, {22, "Paste Region", vcl::TCursor::crDrag},
};

// A copy of a bitmap as a 24-bit picture.
gdi::Bitmap As24(const gdi::Bitmap& b) {
  if (b.empty()) return gdi::Bitmap{};
  return b.bits() == 24 ? b.clone() : b.converted(24);
}

// Copies the pixels of `from` into `to` when both have the same size and depth (the usual case, a plain
// byte copy), else makes `to` a 24-bit copy.
void CopyPicture(gdi::Bitmap& to, const gdi::Bitmap& from) {
  if (!to.empty() && to.width() == from.width() && to.height() == from.height() && to.bits() == from.bits() &&
      to.size_bytes() == from.size_bytes()) {
    std::memcpy(to.data(), from.data(), from.size_bytes());
    return;
  }
  to = As24(from);
}

// `source` stretched over a picture of the given size (whole rows and columns kept or dropped).
gdi::Bitmap Stretched(const gdi::Bitmap& source, int width, int height) {
  gdi::Bitmap out;
  out.create(std::max(1, width), std::max(1, height), 24);
  if (source.empty()) return out;
  gdi::Canvas c(&out);
  c.stretch_blt(0, 0, out.width(), out.height(), source, 0, 0, source.width(), source.height(), gdi::srccopy);
  return out;
}

gdi::Color Taken(gdi::Color c) {
  return c == gdi::black ? gdi::rgb(16, 16, 16) : c;
}

// A cell number as three digits with leading zeros.
std::string PaddedNumber(int value, int width) {
  std::string text = std::to_string(value);
  if (value >= 0 && static_cast<int>(text.size()) < width)
    text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
  return text;
}

bool InImage(int x, int y) {
  return x >= 0 && y >= 0 && x < ImgWidth && y < ImgHeight;
}

// Outside the hex a terrain symbol of a hex set is black.
void MaskOutsideHex() {
  if (SymKind != 1 || HexSet != 1 || SymIndex < 1 || ZoomLevel < 1 || ZoomLevel > 3) return;
  const gdi::Bitmap& shape = HexShapes[ZoomLevel - 1];
  if (shape.empty()) return;
  for (int y = 0; y < ImgHeight; ++y)
    for (int x = 0; x < ImgWidth; ++x) {
      const gdi::Color s = shape.pixel(x, y);
      const gdi::Color c = WorkImage.pixel(x, y);
      WorkImage.set_pixel(x, y, c & (s == gdi::invalid_color ? gdi::black : s));
    }
}

// The cells of `cells` (image pixels) stretched into the grid, the cell lines with them: each image row
// becomes `cell` grid rows, each pixel `cell` grid pixels, and the overlay's black runs are cleared (an AND
// with a black and white mask). Grid rows whose overlay runs equal the row above's are copies of it.
void StretchCells(const gdi::Bitmap& image, gdi::Bitmap& grid, int cell, bool lines, const gdi::Rect& cells) {
  const int px0 = cells.left * cell, px1 = cells.right * cell;
  const std::size_t bytes = static_cast<std::size_t>(px1 - px0) * 3,
                    offset = static_cast<std::size_t>(px0) * 3;
  std::vector<std::uint8_t> stretched(bytes);
  for (int iy = cells.top; iy < cells.bottom; ++iy) {
    const std::uint8_t* src = image.row(iy) + static_cast<std::size_t>(cells.left) * 3;
    std::uint8_t* d = stretched.data();
    for (int ix = cells.left; ix < cells.right; ++ix, src += 3)
      for (int k = 0; k < cell; ++k, d += 3) {
        d[0] = src[0];
        d[1] = src[1];
        d[2] = src[2];
      }
    for (int k = 0; k < cell; ++k) {
      const int y = iy * cell + k;
      std::uint8_t* row = grid.row(y) + offset;
      if (k >= 2 && (!lines || overlay_as_above[static_cast<std::size_t>(y)])) {
        std::memcpy(row, grid.row(y - 1) + offset, bytes);
        continue;
      }
      std::memcpy(row, stretched.data(), bytes);
      if (!lines) continue;
      const std::vector<OverlayRun>& runs = overlay_runs[static_cast<std::size_t>(y)];
      // The runs lie left to right: skip those that end before the cells.
      auto r =
          std::partition_point(runs.begin(), runs.end(), [px0](const OverlayRun& o) { return o.x1 <= px0; });
      for (; r != runs.end() && r->x0 < px1; ++r) {
        const int x0 = std::max(r->x0, px0), x1 = std::min(r->x1, px1);
        std::uint8_t* p = grid.row(y) + static_cast<std::size_t>(x0) * 3;
        if (x1 - x0 == 1)
          p[0] = p[1] = p[2] = 0;
        else
          std::memset(p, 0, static_cast<std::size_t>(x1 - x0) * 3);
      }
    }
  }
}

// The parts of `now` whose pixels differ from `shown` (same size, 24 bits), as rectangles: the runs of
// changed pixels of each row, runs a few pixels apart taken as one, and rows with the same runs as the row
// above joined to its rectangles.
std::vector<gdi::Rect> ChangedParts(const gdi::Bitmap& now, const gdi::Bitmap& shown) {
  constexpr int gap = 4;  // unchanged pixels painted again rather than starting another part
  const int w = now.width();
  const std::size_t bytes = static_cast<std::size_t>(w) * 3;
  std::vector<gdi::Rect> parts;
  std::vector<std::pair<int, int>> runs, above;
  std::size_t above_from = 0;  // the first of the parts that the row above's runs made or extended
  for (int y = 0; y < now.height(); ++y) {
    runs.clear();
    const std::uint8_t* a = now.row(y);
    const std::uint8_t* b = shown.row(y);
    if (std::memcmp(a, b, bytes) != 0) {
      auto differs = [a, b](int x) {
        const std::size_t i = static_cast<std::size_t>(x) * 3;
        return a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
      };
      // The first changed pixel from x on (w when none), passing equal stretches 16 pixels at a time.
      auto next_change = [&](int x) {
        while (x < w) {
          if (x + 16 <= w && std::memcmp(a + 3 * static_cast<std::size_t>(x), b + 3 * static_cast<std::size_t>(x),
                                         48) == 0) {
            x += 16;
            continue;
          }
          for (const int end = std::min(w, x + 16); x < end; ++x)
            if (differs(x)) return x;
        }
        return w;
      };
      for (int x = next_change(0); x < w;) {
        const int start = x;
        int last = x;
        for (;;) {
          x = next_change(last + 1);
          if (x >= w || x - last > gap) break;
          last = x;
        }
        runs.emplace_back(start, last + 1);
      }
    }
    if (!runs.empty() && runs == above) {
      for (std::size_t i = 0; i < runs.size(); ++i) parts[above_from + i].bottom = y + 1;
    } else {
      above_from = parts.size();
      for (const auto& [x0, x1] : runs) parts.push_back({x0, y, x1, y + 1});
    }
    above.swap(runs);
  }
  return parts;
}

}  // namespace

int GridCellSize(int width, int height) {
  if (width < 1 || height < 1) return 1;
  int cell = GridLimit / width;
  while (cell > 1 && (cell * height > GridLimit || cell * width > GridLimit)) --cell;
  return std::clamp(cell, 1, CellLimit);
}

void TForm1::SetImgSize() {
  const gdi::Bitmap& level = SymImages[std::clamp(ZoomLevel, 1, 3) - 1];
  ImgWidth = std::max(1, level.width());
  ImgHeight = std::max(1, level.height());
  if (ScratchBmp.width() != ImgWidth || ScratchBmp.height() != ImgHeight || ScratchBmp.bits() != 24) {
    ScratchBmp.create(ImgWidth, ImgHeight, 24);
    PicGrd.SetPicture(ScratchBmp);
  }
  if (WorkImage.width() != ImgWidth || WorkImage.height() != ImgHeight || WorkImage.bits() != 24) {
    WorkImage.create(ImgWidth, ImgHeight, 24);
    WorkCanvas.select(&WorkImage);
  }
  SetGrdMax();
  ZmLvBtns();
  ZmLv.SetCaption("Zoom Level: " + std::to_string(std::clamp(ZoomLevel, 0, 9)));
  BoxGuard = false;
  ColoursAfterSizing();
  BoxGuard = true;
  DrwHex.SetEnabled(SymKind == 1);
  // A scale copy starts from the level shown; a new symbol must not keep the items of the last one's level.
  ScaleCopy32.SetEnabled(ZoomLevel == 3);
  ScaleCopy21.SetEnabled(ZoomLevel == 2);
  if ((ZoomLevel == 2 || ZoomLevel == 3) && AutoExpand[static_cast<std::size_t>(ZoomLevel - 1)] &&
      SymKind == 2)
    Exp2Grid();
  else
    Pic2Grid();
  InitUndo();
}

void TForm1::SetGrdMax() {
  ImgWidth = std::max(1, ImgWidth);
  ImgHeight = std::max(1, ImgHeight);
  CellSize = GridCellSize(ImgWidth, ImgHeight);
  const int gw = ImgWidth * CellSize, gh = ImgHeight * CellSize;
  gdi::Bitmap& grid = DrwGrd.Picture();
  if (grid.width() != gw || grid.height() != gh || grid.bits() != 24) {
    grid.create(gw, gh, 24);
    grid.fill(GridGrey);
    shown_valid = false;
    DrwGrd.PictureChanged();
  }
  // Symbols wider or higher than the grid's area are shown at one pixel a cell, cut at the box's edge.
  // Places are in the window's client area, the picture inside its box's 2-pixel border.
  const int box_w = std::min(gw + 4, GridArea.right - GridArea.left);
  const int box_h = std::min(gh + 4, GridArea.bottom - GridArea.top);
  const int box_x = GridArea.left + (GridArea.right - GridArea.left - box_w) / 2;
  const int box_y = GridArea.top + (GridArea.bottom - GridArea.top - box_h) / 2;
  GrdBox.SetBounds(box_x, box_y, box_w, box_h);
  DrwGrd.SetBounds(box_x + 2, box_y + 2, box_w - 4, box_h - 4);
  const int img_w = std::min(ImgWidth + 4, PreviewArea.right - PreviewArea.left);
  const int img_h = std::min(ImgHeight + 4, PreviewArea.bottom - PreviewArea.top);
  const int img_x = PreviewArea.left + (PreviewArea.right - PreviewArea.left - img_w) / 2;
  const int img_y = PreviewArea.top + (PreviewArea.bottom - PreviewArea.top - img_h) / 2;
  ImgBox.SetBounds(img_x, img_y, img_w, img_h);
  PicGrd.SetBounds(img_x + 2, img_y + 2, img_w - 4, img_h - 4);
  SetCellGrid();
  GrdBox.Invalidate();
  ImgBox.Invalidate();
}

void TForm1::SetCellGrid() {
  const gdi::Bitmap& grid = DrwGrd.Picture();
  const int gw = std::max(1, grid.width()), gh = std::max(1, grid.height());
  GridOverlay.create(gw, gh, 1);
  GridOverlay.fill(gdi::white);
  // Cells of one or two pixels get no lines: they would leave little or nothing of the picture to see.
  if (CellGridOn && CellSize >= 3) {
    gdi::Canvas c(&GridOverlay);
    c.set_pen(gdi::solid_pen(gdi::black));
    for (int i = 0; i < ImgHeight; ++i) {
      c.move_to(0, i * CellSize);
      c.line_to(gw - 1, i * CellSize);
    }
    for (int j = 0; j < ImgWidth; ++j) {
      c.move_to(j * CellSize, 0);
      c.line_to(j * CellSize, gh - 1);
    }
  }
  shown_valid = false;
  overlay_runs.assign(static_cast<std::size_t>(gh), {});
  for (int y = 0; y < gh; ++y) {
    auto& runs = overlay_runs[static_cast<std::size_t>(y)];
    for (int x = 0; x < gw;) {
      if (GridOverlay.value(x, y) != 0) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < gw && GridOverlay.value(x, y) == 0) ++x;
      runs.push_back({start, x});
    }
  }
  overlay_as_above.assign(static_cast<std::size_t>(gh), 0);
  for (std::size_t y = 1; y < overlay_runs.size(); ++y)
    overlay_as_above[y] = overlay_runs[y] == overlay_runs[y - 1];
}

void TForm1::BlastGrid() {
  if (WorkImage.empty()) return;
  shown_valid = false;
  MaskOutsideHex();
  CopyPicture(ScratchBmp, WorkImage);
  CopyPicture(PicGrd.Picture(), ScratchBmp);
  PicGrd.Invalidate();
  gdi::Bitmap& grid = DrwGrd.Picture();
  const int cell = CellSize;
  if (grid.bits() != 24 || grid.width() < ImgWidth * cell || grid.height() < ImgHeight * cell ||
      ScratchBmp.bits() != 24)
    return;
  const bool lines = CellGridOn && overlay_runs.size() == static_cast<std::size_t>(grid.height());
  StretchCells(ScratchBmp, grid, cell, lines, gdi::Rect{0, 0, ImgWidth, ImgHeight});
  DrwGrd.Invalidate();
  CopyPicture(GridShown, ScratchBmp);
  shown_cell = cell;
  shown_valid = true;
}

void TForm1::BlastChanges() {
  const gdi::Bitmap& grid = DrwGrd.Picture();
  const int cell = CellSize;
  // Anything but the picture changed since the grid was shown whole: show it whole again.
  if (!shown_valid || WorkImage.empty() || WorkImage.bits() != 24 || shown_cell != cell ||
      GridShown.width() != WorkImage.width() || GridShown.height() != WorkImage.height() ||
      ScratchBmp.width() != WorkImage.width() || ScratchBmp.height() != WorkImage.height() ||
      ScratchBmp.bits() != 24 || PicGrd.Picture().width() != ScratchBmp.width() ||
      PicGrd.Picture().height() != ScratchBmp.height() || PicGrd.Picture().bits() != 24 ||
      grid.bits() != 24 || grid.width() != ImgWidth * cell || grid.height() != ImgHeight * cell) {
    BlastGrid();
    return;
  }
  MaskOutsideHex();
  CopyPicture(ScratchBmp, WorkImage);
  CopyPicture(PicGrd.Picture(), ScratchBmp);
  const std::vector<gdi::Rect> parts = ChangedParts(ScratchBmp, GridShown);
  if (parts.empty()) return;
  const bool lines = CellGridOn && overlay_runs.size() == static_cast<std::size_t>(grid.height());
  std::vector<gdi::Rect> grid_parts;
  grid_parts.reserve(parts.size());
  for (const gdi::Rect& p : parts) {
    StretchCells(ScratchBmp, DrwGrd.Picture(), cell, lines, p);
    grid_parts.push_back({p.left * cell, p.top * cell, p.right * cell, p.bottom * cell});
  }
  PicGrd.ShowParts(parts);
  DrwGrd.ShowParts(grid_parts);
  CopyPicture(GridShown, ScratchBmp);
}

void TForm1::Pic2Grid() {
  const gdi::Bitmap& level = SymImages[std::clamp(ZoomLevel, 1, 3) - 1];
  if (!level.empty()) {
    if (level.bits() == 24 && level.width() == WorkImage.width() && level.height() == WorkImage.height())
      CopyPicture(WorkImage, level);
    else
      CopyPicture(WorkImage, As24(level));
  }
  WorkCanvas.select(&WorkImage);
  BlastGrid();
  SetControls(true);
}

void TForm1::Pic2Master() {
  if (ZoomLevel < 1 || ZoomLevel > 3 || WorkImage.empty()) return;
  SymImages[ZoomLevel - 1] = WorkImage.clone();
}

void TForm1::Exp2Grid() {
  if (ZoomLevel < 2 || ZoomLevel > 3) return;
  CopyPicture(WorkImage, Stretched(SymImages[ZoomLevel - 2], ImgWidth, ImgHeight));
  WorkCanvas.select(&WorkImage);
  AutoExpand[static_cast<std::size_t>(ZoomLevel - 1)] = false;
  BlastGrid();
  SetControls(true);
}

void TForm1::InitUndo() {
  for (gdi::Bitmap& slot : UndoSlots) slot.create(std::max(1, ImgWidth), std::max(1, ImgHeight), 24);
  UndoOrder = {};
  for (int i = 0; i < 5; ++i) PushUndo();
}

void TForm1::PushUndo() {
  const int next = UndoOrder[0] % 5 + 1;
  for (int i = 4; i > 0; --i)
    UndoOrder[static_cast<std::size_t>(i)] = UndoOrder[static_cast<std::size_t>(i - 1)];
  UndoOrder[0] = next;
  CopyPicture(UndoSlots[static_cast<std::size_t>(next - 1)], WorkImage);
}

void TForm1::PopUndo() {
  const int n = UndoOrder[0];
  if (n < 1 || n > 5) return;
  std::rotate(UndoOrder.begin(), UndoOrder.begin() + 1, UndoOrder.end());
  CopyPicture(WorkImage, UndoSlots[static_cast<std::size_t>(n - 1)]);
  WorkCanvas.select(&WorkImage);
  BlastGrid();
}

void TForm1::BlastUndo() {
  RestoreUndo();
  BlastGrid();
}

void TForm1::RestoreUndo() {
  const int n = UndoOrder[0];
  if (n < 1 || n > 5) return;
  CopyPicture(WorkImage, UndoSlots[static_cast<std::size_t>(n - 1)]);
  WorkCanvas.select(&WorkImage);
}

void TForm1::SetSaveFlag() {
  if (SymKind == 1 || SymKind == 2) SymChanged[SymKind - 1] = 1;
  SaveImg.SetEnabled(true);
  PushUndo();
}

void TForm1::SetControls(bool on) {
  for (vcl::TSpeedButton* b :
       {&SetDrwMde, &SetLine, &SldRct, &Ellipse, &FillReg, &SetGrbClr, &ClrImg, &SwitchClr, &SetTxtMde, &SetGrbMde,
        &AirBrush})
    b->SetEnabled(on);
  UndoBtn.SetEnabled(on);
  HorizFlip.SetEnabled(on);
  VertFlip.SetEnabled(on);
  DrwHex.SetEnabled(on && SymKind == 1);
  SetPasteMde.SetEnabled(on && PasteAvailable);
  if (ConvertedSet == 0) {
    BoxGuard = false;
    TransBox.SetEnabled(on);
    BoxGuard = true;
  }
}

void TForm1::ZmLvBtns() {
  ZmLvPls.SetEnabled(ZoomLevel >= 1 && ZoomLevel < 3);
  ZmLvMin.SetEnabled(ZoomLevel > 1);
}

void TForm1::SetDrawMode(int mode) {
  PrevMode = DrawMode;
  DrawMode = mode;
  SetDrawStyle(mode < 20 ? 1 : 3);
  for (const ModeInfo& m : mode_table)
    if (m.mode == mode) {
      DrwGrd.SetCursor(m.cursor);
      ModeLbl.SetCaption(m.label);
    }
  if (mode == 22) {
    PasteAvailable = true;
    SetPasteMde.SetEnabled(true);
  }
}

void TForm1::SetDrawStyle(int style) {
  switch (style) {
    case 2:
      WorkCanvas.set_brush(gdi::solid_brush(PrimaryColor));
      WorkCanvas.set_pen(gdi::solid_pen(SecondaryColor));
      WorkCanvas.set_mix(gdi::mix_copy_pen);
      LineColor = SecondaryColor;
      break;
    case 3:
      WorkCanvas.set_brush(gdi::null_brush());
      WorkCanvas.set_pen(gdi::solid_pen(gdi::white));
      WorkCanvas.set_mix(gdi::mix_xor_pen);
      LineColor = gdi::white;
      break;
    default:
      WorkCanvas.set_brush(gdi::solid_brush(SecondaryColor));
      WorkCanvas.set_pen(gdi::solid_pen(PrimaryColor));
      WorkCanvas.set_mix(gdi::mix_copy_pen);
      LineColor = PrimaryColor;
      break;
  }
}

void TForm1::SetPixels(int a, int b, int c, int d) {
  const std::array<int, 4> shape{a, b, c, d};
  if (shape == LastShape) return;
  LastShape = shape;
  WorkCanvas.select(&WorkImage);
  switch (DrawMode) {
    case 1:
      WorkCanvas.move_to(c, d);
      WorkCanvas.line_to(c + 1, d + 1);
      break;
    case 3:
    case 21:
      RestoreUndo();
      WorkCanvas.rectangle(std::min(a, c), std::min(b, d), std::max(a, c), std::max(b, d));
      break;
    case 4:
      RestoreUndo();
      WorkCanvas.ellipse(std::min(a, c), std::min(b, d), std::max(a, c), std::max(b, d));
      break;
    case 5:
      RestoreUndo();
      WorkCanvas.move_to(a, b);
      WorkCanvas.line_to(c, d);
      WorkCanvas.set_pixel(c, d, LineColor);
      break;
    default:
      break;
  }
  BlastChanges();
}

void TForm1::AirPixels(int x, int y) {
  const int s = AirbrushSize;
  for (int py = y - s; py <= y + s; ++py)
    for (int px = x - s; px <= x + s; ++px) {
      if (!InImage(px, py)) continue;
      if (RandRange(1, 500) < 10 * AirbrushFlow) WorkImage.set_pixel(px, py, LineColor);
    }
  BlastChanges();
}

void TForm1::DrwGrdMouseMove(int x, int y) {
  const int cell = std::max(1, CellSize);
  x /= cell;
  y /= cell;
  CoOrd.SetCaption("[" + PaddedNumber(y, 3) + "-" + PaddedNumber(x, 3) + "]");
  if (!MouseIsDown) return;
  switch (DrawMode) {
    case 1:
      SetPixels(x, y, x, y);
      break;
    case 3:
    case 4:
    case 21:
      SetPixels(DragStartX, DragStartY, x + 1, y + 1);
      break;
    case 5:
      SetPixels(DragStartX, DragStartY, x, y);
      break;
    case 8:
      AirPixels(x, y);
      break;
    default:
      break;
  }
}

void TForm1::DrwGrdMouseDown(vcl::TMouseButton button, int x, int y) {
  if (SymIndex == 0 || ZoomLevel < 1 || WorkImage.empty()) return;
  const int cell = std::max(1, CellSize);
  x /= cell;
  y /= cell;
  const bool left = button == vcl::TMouseButton::mbLeft;
  if (DrawMode == 22 && button == vcl::TMouseButton::mbRight) {
    BlastUndo();
    return;
  }
  // Picking a colour and grabbing a region only look at the picture: a set just saved stays saved. They
  // still take the undo snapshot (the grab's rubber band is drawn over it and wiped with it). Every other
  // mode draws; a colour switch flags its change itself, once it is not cancelled.
  if (DrawMode == 2 || DrawMode == 21)
    PushUndo();
  else if (DrawMode != 7)
    SetSaveFlag();
  switch (DrawMode) {
    case 2: {
      const gdi::Color c = WorkImage.pixel(x, y);
      if (c != gdi::invalid_color) (left ? PrimaryColor : SecondaryColor) = Taken(c);
      SetColorInd();
      if (PrevMode == 1 || (PrevMode >= 3 && PrevMode <= 8)) SetDrawMode(PrevMode);
      return;
    }
    case 6: {
      const gdi::Color c = WorkImage.pixel(x, y);
      WorkCanvas.set_brush(gdi::solid_brush(left ? PrimaryColor : SecondaryColor));
      if (c != gdi::invalid_color) WorkCanvas.flood_fill(x, y, c, gdi::FloodFill::surface);
      BlastGrid();
      return;
    }
    case 7: {
      const gdi::Color c = WorkImage.pixel(x, y);
      if (c != gdi::invalid_color) SwitchColor(c, left ? PrimaryColor : SecondaryColor);
      return;
    }
    default:
      break;
  }
  if (!MouseIsDown && DrawMode < 20) SetDrawStyle(left ? 1 : 2);
  MouseIsDown = true;
  DragStartX = x;
  DragStartY = y;
  WorkCanvas.move_to(x, y);
  if (DrawMode == 1)
    SetPixels(x, y, x, y);
  else if (DrawMode == 8)
    AirPixels(x, y);
  else if (DrawMode == 22)
    PaintPixels(x, y);
}

void TForm1::DrwGrdMouseUp(vcl::TMouseButton, int x, int y) {
  MouseIsDown = false;
  const int cell = std::max(1, CellSize);
  if (DrawMode == 21) TakeRegion(x / cell, y / cell);
  DragStartX = 0;
  // The next gesture starts afresh even in the same cell: a click on the cell just drawn (after an undo, or
  // in another colour) draws again.
  LastShape = {INT_MIN, INT_MIN, INT_MIN, INT_MIN};
}

bool TForm1::FormKeyPress(char& key) {
  if (key == 7 && DrawMode == 7) {
    GlobalSwapPending = true;
    return true;
  }
  if (key == 22) {
    if (GrabClipBoard1.Enabled()) GrabClipBoard1Click();
    return true;
  }
  return false;
}

void TForm1::ChangeLevel(int level) {
  if (SymIndex < 1 || ZoomLevel < 1 || level < 1 || level > 3) return;
  Pic2Master();
  ZoomLevel = level;
  SetImgSize();
  ScaleCopy32.SetEnabled(ZoomLevel == 3);
  ScaleCopy21.SetEnabled(ZoomLevel == 2);
}

void TForm1::ZmLvPlsClick() {
  if (ZoomLevel < 3) ChangeLevel(ZoomLevel + 1);
}

void TForm1::ZmLvMinClick() {
  if (ZoomLevel > 1) ChangeLevel(ZoomLevel - 1);
}

void TForm1::ScaleCopy(int from) {
  if (SymIndex < 1 || ZoomLevel != from) return;
  Pic2Master();
  ZoomLevel = from - 1;
  SetImgSize();
  CopyPicture(WorkImage, Stretched(SymImages[from - 1], ImgWidth, ImgHeight));
  WorkCanvas.select(&WorkImage);
  BlastGrid();
  SetControls(true);
  ScaleCopy32.SetEnabled(false);
  ScaleCopy21.SetEnabled(from == 3);
  SetSaveFlag();
}

void TForm1::ScaleCopy32Click() {
  ScaleCopy(3);
}
void TForm1::ScaleCopy21Click() {
  ScaleCopy(2);
}

void TForm1::SaveImgClick() {
  SaveActiveImage();
}

void TForm1::UndoWrkClick() {
  if (SymIndex >= 1 && ZoomLevel >= 1) PopUndo();
}

void TForm1::ClrClick() {
  if (SymIndex < 1 || WorkImage.empty()) return;
  SetSaveFlag();
  WorkImage.fill(SecondaryColor);
  BlastGrid();
}

void TForm1::DrwHexClick() {
  if (SymIndex < 1 || SymKind != 1 || WorkImage.empty()) return;
  SetSaveFlag();
  const int orientation = HexOrient == 0 ? 1 : HexOrient;
  BuildHexOutline(ImgHeight, orientation);
  std::vector<HexSegment> segments;
  const int count = std::clamp(HexOutline.count, 0, 12);
  if (HexSet == 0 && orientation == 1) {
    // The top edge run out to the right border and the two left edges: only those the list holds (the
    // list of a 5-pixel symbol has four segments, none of them the left edges).
    if (count >= 1) {
      HexSegment top = HexOutline.seg[0];
      top.x2 = ImgHeight;
      segments.push_back(top);
    }
    if (count >= 6) {
      segments.push_back(HexOutline.seg[4]);
      segments.push_back(HexOutline.seg[5]);
    }
  } else {
    segments.assign(HexOutline.seg, HexOutline.seg + count);
  }
  SetDrawStyle(1);
  WorkCanvas.select(&WorkImage);
  for (const HexSegment& s : segments) {
    WorkCanvas.move_to(s.x1, s.y1);
    WorkCanvas.line_to(s.x2, s.y2);
    WorkCanvas.set_pixel(s.x2, s.y2, LineColor);
  }
  BlastGrid();
  if (DrawMode > 20) SetDrawStyle(3);
}

void TForm1::Flip(bool columns) {
  if (SymIndex < 1 || WorkImage.empty()) return;
  SetSaveFlag();
  vcl::SetScreenCursor(vcl::TCursor::crHourGlass);
  if (ScratchBmp.width() != ImgWidth || ScratchBmp.height() != ImgHeight || ScratchBmp.bits() != 24)
    ScratchBmp.create(ImgWidth, ImgHeight, 24);
  for (int y = 0; y < ImgHeight; ++y)
    for (int x = 0; x < ImgWidth; ++x) {
      const int sx = columns ? ImgWidth - 1 - x : x, sy = columns ? y : ImgHeight - 1 - y;
      ScratchBmp.set_pixel(sx, sy, WorkImage.pixel(x, y));
    }
  CopyPicture(WorkImage, ScratchBmp);
  WorkCanvas.select(&WorkImage);
  vcl::SetScreenCursor(vcl::TCursor::crDefault);
  BlastGrid();
}

void TForm1::HorizFlipClick() {
  Flip(true);
}
void TForm1::VertFlipClick() {
  Flip(false);
}

void TForm1::CellGridToggle() {
  CellGridOn = !CellGridOn;
  CellGridClick.SetCaption(CellGridOn ? "Turn Grid Off" : "Turn Grid On");
  SetCellGrid();
  BlastGrid();
}

void TForm1::SetAutoXClick() {
  const bool on = !AutoExpand[0];
  AutoExpand = {on, on, on};
  SetAutoX.SetCaption(on ? "Game Piece Auto Expand is On" : "Game Piece Auto Expand is Off");
}

void TForm1::AdjABSetClick() {
  if (AirBrshSet) AirBrshSet->ShowModal();
}

void TForm1::SetDrwMdeClick() {
  SetDrawMode(1);
}
void TForm1::SetGrbClrClick() {
  SetDrawMode(2);
}
void TForm1::SldRctClick() {
  SetDrawMode(3);
}
void TForm1::EllipseClick() {
  SetDrawMode(4);
}
void TForm1::SetLineClick() {
  SetDrawMode(5);
}
void TForm1::FillRegClick() {
  SetDrawMode(6);
}
void TForm1::AirBrushClick() {
  SetDrawMode(8);
}

void TForm1::WireGridControls() {
  DrwGrd.OnMouseDown = [this](vcl::TMouseButton b, int, int x, int y) { DrwGrdMouseDown(b, x, y); };
  DrwGrd.OnMouseMove = [this](int, int x, int y) { DrwGrdMouseMove(x, y); };
  DrwGrd.OnMouseUp = [this](vcl::TMouseButton b, int, int x, int y) { DrwGrdMouseUp(b, x, y); };
  ZmLvPls.OnClick = [this] { ZmLvPlsClick(); };
  ZmLvMin.OnClick = [this] { ZmLvMinClick(); };
  SaveImg.OnClick = [this] { SaveImgClick(); };
  UndoBtn.OnClick = [this] { UndoWrkClick(); };
  ClrImg.OnClick = [this] { ClrClick(); };
  DrwHex.OnClick = [this] { DrwHexClick(); };
  HorizFlip.OnClick = [this] { HorizFlipClick(); };
  VertFlip.OnClick = [this] { VertFlipClick(); };
  ScaleCopy32.OnClick = [this] { ScaleCopy32Click(); };
  ScaleCopy21.OnClick = [this] { ScaleCopy21Click(); };
  CellGridClick.OnClick = [this] { CellGridToggle(); };
  SetAutoX.OnClick = [this] { SetAutoXClick(); };
  AdjABSet.OnClick = [this] { AdjABSetClick(); };
  SetDrwMde.OnClick = [this] { SetDrwMdeClick(); };
  SetGrbClr.OnClick = [this] { SetGrbClrClick(); };
  SldRct.OnClick = [this] { SldRctClick(); };
  Ellipse.OnClick = [this] { EllipseClick(); };
  SetLine.OnClick = [this] { SetLineClick(); };
  FillReg.OnClick = [this] { FillRegClick(); };
  AirBrush.OnClick = [this] { AirBrushClick(); };
  SwitchClr.OnClick = [this] { SwitchClrClick(); };
  SetGrbMde.OnClick = [this] { SetGrbMdeClick(); };
  SetPasteMde.OnClick = [this] { SetPasteMdeClick(); };
  SetTxtMde.OnClick = [this] { SetTxtMdeClick(); };
}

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
  GridOverlay.reset();
  for (gdi::Bitmap& slot : UndoSlots) slot.reset();
  UndoOrder = {};
  LastShape = {INT_MIN, INT_MIN, INT_MIN, INT_MIN};
  overlay_runs.clear();
  overlay_as_above.clear();
  GridShown.reset();
  shown_cell = 0;
  shown_valid = false;
}

}  // namespace kvrsym
