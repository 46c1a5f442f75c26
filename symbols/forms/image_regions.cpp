#include "symbols/forms/image_regions.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/base/system_path.h"
#include "platform/base/wfilepath.h"
#include "platform/gdi/canvas.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/graphics.h"
#include "platform/wfc/file_dialog.h"
#include "platform/wfc/final_name.h"
#include "symbols/forms/main_form.h"
#include "symbols/forms/text_form.h"
#include "symbols/set/set_files.h"
#include "symbols/set/set_prefs.h"

namespace kvrsym {

gdi::Bitmap RegionBmp;
bool PasteAvailable = false;

namespace {

const gdi::Color NearBlack = gdi::rgb(16, 16, 16);

// The region's file dialogs are made for each use: they keep nothing between uses but their filter. A name
// refused comes back in the next one (its folder and name), to be mended.
bool ChooseRegionFile(TForm1& form, wfc::FileDialog::Mode mode, const std::string& title,
                      const std::string& refused = "") {
  vcl::TOpenDialog dialog{mode};
  dialog.set_filters({{"BMP", "*.bmp"}, {"All Files", "*.*"}});
  wfc::FileDialog::Options options;
  options.final_name = [](const std::string& chosen) { return FinalFileName(chosen, 2); };
  dialog.set_options(options);
  dialog.set_owner(&form.wfc_form());
  dialog.set_title(wfc::WString(title));
  if (!refused.empty()) dialog.start_at(refused);
  if (!dialog.run()) return false;
  FileText = dialog.path();
  return true;
}

// A picture just imported: it can be exported again, and with a symbol in edit it is ready to paste.
void RegionImported(TForm1& form) {
  form.SaveImgReg.SetEnabled(true);
  if (form.State() == 2) form.SetDrawMode(22);
}

}  // namespace

void LiftBlack(gdi::Bitmap& picture) {
  if (picture.empty()) return;
  if (picture.indexed()) {
    gdi::Palette palette = picture.palette();
    for (gdi::Color& c : palette)
      if (c == gdi::black) c = NearBlack;
    picture.set_palette(std::move(palette));
    return;
  }
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (picture.pixel(x, y) == gdi::black) picture.set_pixel(x, y, NearBlack);
}

gdi::Bitmap CutRegion(const gdi::Bitmap& image, int sx, int sy, int x, int y) {
  gdi::Bitmap region;
  const int w = std::abs(x - sx) + 1, h = std::abs(y - sy) + 1;
  if (image.empty() || !region.create(w, h, image.bits(), image.palette())) return region;
  gdi::Canvas c(&region);
  c.bit_blt(0, 0, w, h, image, std::min(sx, x), std::min(sy, y), gdi::srccopy);
  return region;
}

void PasteRegion(gdi::Bitmap& image, const gdi::Bitmap& region, int x, int y) {
  if (image.empty() || region.empty()) return;
  const int w = std::min(region.width(), image.width() - x), h = std::min(region.height(), image.height() - y);
  if (w <= 0 || h <= 0) return;
  gdi::Canvas c(&image);
  c.bit_blt(x, y, w, h, region, 0, 0, gdi::srccopy);
}

bool ReadRegionFile(const std::string& path, gdi::Bitmap& out) {
  gdi::Bitmap picture;
  if (!vcl::LoadPicture(path, picture, "Error")) return false;
  gdi::Bitmap full = picture.bits() == 24 ? std::move(picture) : picture.converted(24);
  if (full.empty()) return false;
  LiftBlack(full);
  out = std::move(full);
  return true;
}

bool TakeClipboardRegion(gdi::Bitmap& out) {
  gdi::Bitmap picture;
  if (!vcl::ClipboardBitmap(picture) || picture.empty()) return false;
  LiftBlack(picture);
  out = std::move(picture);
  return true;
}

void TForm1::SetGrbMdeClick() { SetDrawMode(21); }

void TForm1::SetPasteMdeClick() { SetDrawMode(22); }

void TForm1::TakeRegion(int x, int y) {
  // The rubber band goes before the pixels are taken.
  BlastUndo();
  // The button may come up beyond the grid's edge; the region ends at the image's edge then instead of
  // taking black (the transparent colour) from outside it.
  x = std::clamp(x, 0, std::max(0, WorkImage.width() - 1));
  y = std::clamp(y, 0, std::max(0, WorkImage.height() - 1));
  gdi::Bitmap region = CutRegion(WorkImage, DragStartX, DragStartY, x, y);
  if (region.empty()) return;
  RegionBmp = std::move(region);
  SaveImgReg.SetEnabled(true);
  SetDrawMode(22);
}

// The click's undo snapshot was taken by the mouse handler; one snapshot per paste keeps every "Undo"
// press a visible step back.
void TForm1::PaintPixels(int x, int y) {
  PasteRegion(WorkImage, RegionBmp, x, y);
  BlastGrid();
}

void TForm1::SaveBrushClick() {
  // The name is final only once ".bmp" is on it, so the question about a file that exists comes after
  // that, as the layer's save dialogs ask it: only Yes replaces; No chooses again.
  std::string refused;
  for (;;) {
    if (!ChooseRegionFile(*this, wfc::FileDialog::Mode::save, "Save Image Region", refused)) return;
    CheckFileName(2, 0);
    refused = FileText;
    // A strip of the open set written over by a picture of another size would break the set behind the
    // editor's back, and every board drawn with it.
    if (wfc::refuse_open_document_file(FileText)) continue;
    const std::string existing = wfc::resolve_existing(FileText);
    if (existing.empty() || wfc::confirm_replace("Save Image Region", {existing})) break;
  }
  vcl::SavePicture(FileText, RegionBmp);
}

void TForm1::LoadBrushClick() {
  if (!ChooseRegionFile(*this, wfc::FileDialog::Mode::open, "Open Image Region")) return;
  if (CheckFileName(2, 1) == -1) return;
  if (!ReadRegionFile(FileText, RegionBmp)) return;
  RegionImported(*this);
}

void TForm1::GrabClipBoard1Click() {
  if (!TakeClipboardRegion(RegionBmp)) return;
  RegionImported(*this);
}

void TForm1::SetTxtMdeClick() {
  if (!ImgTxt || WorkImage.empty()) return;
  ScratchBmp = WorkImage.clone();
  if (ImgTxt->ShowModal() != vcl::mrOk) return;
  SetSaveFlag();
  WorkImage = ScratchBmp.clone();
  BlastGrid();
}

void TForm1::WireRegionControls() {
  SetGrbMde.OnClick = [this] { SetGrbMdeClick(); };
  SetPasteMde.OnClick = [this] { SetPasteMdeClick(); };
  SetTxtMde.OnClick = [this] { SetTxtMdeClick(); };
  OpenImgReg.OnClick = [this] { LoadBrushClick(); };
  SaveImgReg.OnClick = [this] { SaveBrushClick(); };
  GrabClipBoard1.OnClick = [this] { GrabClipBoard1Click(); };
  // The imports wait for a set; the export for a region.
  OpenImgReg.SetEnabled(false);
  GrabClipBoard1.SetEnabled(false);
  SaveImgReg.SetEnabled(false);
}

void reset_region_state() {
  RegionBmp.reset();
  RegionBmp.create(1, 1, 1);
  PasteAvailable = false;
}

}  // namespace kvrsym
