/*
 * Builds the text tool's dialog and the drawing helpers behind it. Each change of text, font or
 * position calls PlaceText, which copies ScratchBmp into composite_, draws the text into that copy
 * with ComposeText and stretches the result into the preview through BlastPic, so earlier
 * placements never pile up. FormActivate must run first: it resets the text and its place and
 * sizes the preview from ScratchBmp. OK moves composite_ into ScratchBmp; Cancel leaves ScratchBmp
 * as it was.
 */
#include "symbols/forms/text_form.h"

#include <algorithm>
#include <utility>

#include "platform/gdi/canvas.h"
#include "platform/vcl/dialogs.h"
#include "symbols/forms/main_form.h"
#include "symbols/set/set_prefs.h"

namespace kvrsym {

TImgTxt* ImgTxt = nullptr;

using vcl::Class;

const vcl::Layout ImgTxt_layout{
    "ImgTxt", "Symbol Text", 296, 217, vcl::BorderStyle::bsDialog, vcl::Position::poScreenCenter, "8.Arial", 0, 0,
    {{"Panel2", Class::TPanel, "", {8, 8, 128, 128}, "", "",
      {.style = wfc::sunken, .color = gdi::rgb(192, 192, 192), .has_color = true}},
     {"PicGrd", Class::TImage, "Panel2", {4, 4, 120, 120}, "", "", {}},
     {"YPos", Class::TSpinButton, "", {142, 8, 17, 128}, "", "", {.hint = "Set Vertical Position"}},
     {"XPos", Class::TSpinButton, "", {8, 142, 128, 17}, "", "",
      {.style = wfc::horizontal, .hint = "Set Horizontal Position"}},
     {"Edit1", Class::TEdit, "", {168, 8, 120, 21}, "", "", {.style = wfc::limit(24), .hint = "Enter Symbol Text"}},
     {"Button1", Class::TButton, "", {168, 40, 120, 25}, "Set Font Attributes", "", {}},
     {"OKBtn", Class::TButton, "", {168, 150, 120, 25}, "OK", "",
      {.style = wfc::default_button, .modal_result = vcl::mrOk}},
     {"CanBtn", Class::TButton, "", {168, 182, 120, 25}, "Cancel", "",
      {.style = wfc::cancel_button, .modal_result = vcl::mrCancel}}}};

namespace {

// Edit1Change cuts the typed text to this many characters.
constexpr std::size_t MaxText = 24;
constexpr int PreviewSide = 120;
constexpr int PanelSide = 128;
// Shows only where the composite is empty, since BlastPic otherwise covers the whole preview.
const gdi::Color PreviewGrey = gdi::rgb(128, 128, 128);

// Black stays the transparent colour of the symbols, so a text is never drawn in it.
gdi::Color NotBlack(gdi::Color c) { return c == gdi::black ? gdi::rgb(16, 16, 16) : c; }

}  // namespace

// Scans down for the first row with a black pixel, then up from the last row for the last one.
// With ink in rows 3 to 12 of a 16-row bitmap: top 3, bottom 12, height 10. A bitmap with no black
// returns all zeros before the bottom is searched.
InkRows RealHeight(const gdi::Bitmap& text) {
  auto row_has_ink = [&](int y) {
    for (int x = 0; x < text.width(); ++x)
      if (text.pixel(x, y) == gdi::black) return true;
    return false;
  };
  InkRows ink;
  int top = 0;
  while (top < text.height() && !row_has_ink(top)) ++top;
  if (top == text.height()) return ink;
  int bottom = text.height() - 1;
  while (bottom > top && !row_has_ink(bottom)) --bottom;
  ink.top = top;
  ink.bottom = bottom;
  ink.height = bottom - top + 1;
  return ink;
}

InkRows ComposeText(gdi::Bitmap& picture, const std::string& text, const gdi::Font& font, gdi::Color colour,
                    int x, int y, int& width) {
  // Cleared first, so an empty text or picture reports width 0 along with empty ink rows.
  width = 0;
  if (text.empty() || picture.empty()) return {};
  const gdi::Size extent = gdi::text_extent(font, text);
  width = extent.cx;
  gdi::Bitmap glyphs;
  // At least 1 × 1, so creation never gets a zero side; a failed creation returns empty ink rows.
  if (!glyphs.create(std::max(1, extent.cx), std::max(1, extent.cy), 24)) return {};
  gdi::Canvas pen(&glyphs);
  pen.set_font(font);
  pen.set_bk_mode(gdi::BkMode::transparent);
  // First a stencil, black on white, that cuts holes in the picture; then the text in its colour on
  // black, which fills the holes and leaves every other pixel as it was.
  glyphs.fill(gdi::white);
  pen.set_text_color(gdi::black);
  pen.text_out(0, 0, text);
  const InkRows ink = RealHeight(glyphs);
  if (ink.height == 0) return ink;
  gdi::Canvas target(&picture);
  // srcand: black stencil pixels zero the picture, white ones keep it. The source starts at row
  // ink.top, so the top ink row lands on y and only ink.height rows are touched.
  target.bit_blt(x, y, width, ink.height, glyphs, 0, ink.top, gdi::srcand);
  glyphs.fill(gdi::black);
  pen.set_text_color(colour);
  pen.text_out(0, 0, text);
  // srcpaint ORs the coloured glyphs into the holes, and their black surround adds nothing. A
  // black colour would leave the holes black, which is why the dialog's colour always passes
  // through NotBlack or starts near-black.
  target.bit_blt(x, y, width, ink.height, glyphs, 0, ink.top, gdi::srcpaint);
  return ink;
}

// Starts from 120 / width and steps down until the height fits too. 40 × 30 gives 3 (120 × 90); 20
// × 50 starts at 6, which needs 300 rows, and ends at 2 (40 × 100). A side above 120 gives 0.
int PreviewScale(int width, int height) {
  if (width < 1 || height < 1) return 0;
  int k = PreviewSide / width;
  while (k > 0 && (k * height > PreviewSide || k * width > PreviewSide)) --k;
  return k;
}

TImgTxt::TImgTxt() : vcl::TForm(ImgTxt_layout) {
  Edit1.OnChange = [this] { Edit1Change(); };
  XPos.OnUpClick = [this] { XPosClick(+1); };
  XPos.OnDownClick = [this] { XPosClick(-1); };
  YPos.OnUpClick = [this] { YPosClick(+1); };
  YPos.OnDownClick = [this] { YPosClick(-1); };
  Button1.OnClick = [this] { Button1Click(); };
  OKBtn.OnClick = [this] { OKBtnClick(); };
  CanBtn.OnClick = [this] { CanBtnClick(); };
}

void TImgTxt::FormCreate() {
  dialog_font_ = gdi::Font::parse("8.Arial");
  // The same near-black NotBlack puts in place of black.
  dialog_color_ = gdi::rgb(16, 16, 16);
}

int TImgTxt::ImageWidth() const { return ScratchBmp.width(); }
int TImgTxt::ImageHeight() const { return ScratchBmp.height(); }

void TImgTxt::FormActivate() {
  // False until the end, so Edit1.SetText("") below does not reach Edit1Change.
  active_ = false;
  text_x_ = text_y_ = 0;
  text_width_ = 0;
  ink_ = {};
  text_.clear();
  Edit1.SetText("");
  text_font_ = dialog_font_;
  // The face comes from the TextFont preference; size and style from the dialog's font.
  text_font_.face = TextFont;
  text_color_ = dialog_color_;

  const int w = ImageWidth(), h = ImageHeight();
  int pw = PreviewSide, ph = PreviewSide;
  // 40 × 30 scales by 3 to 120 × 90. With factor 0, 240 × 60 shrinks to 120 × 30.
  if (const int k = PreviewScale(w, h); k > 0) {
    pw = w * k;
    ph = h * k;
  } else if (w > 0 && h > 0) {
    // Too large to enlarge: shrunk to fit, keeping its shape.
    if (w >= h)
      ph = std::max(1, h * PreviewSide / w);
    else
      pw = std::max(1, w * PreviewSide / h);
  }
  // Places are in the window: the panel's own corner comes first.
  PicGrd.SetBounds(Panel2.Left() + (PanelSide - pw) / 2, Panel2.Top() + (PanelSide - ph) / 2, pw, ph);
  PicGrd.Picture().create(pw, ph, 24);
  PicGrd.Picture().fill(PreviewGrey);
  PicGrd.PictureChanged();

  // With no text yet, the preview shows the symbol unchanged.
  PlaceText();
  Edit1.SetFocus();
  active_ = true;
}

void TImgTxt::Edit1Change() {
  if (!active_) return;
  text_ = Edit1.Text().substr(0, MaxText);
  PlaceText();
}

void TImgTxt::XPosClick(int direction) {
  if (text_.empty()) return;
  if (direction > 0) {
    // The right arrow stops once the text's right edge reaches the image's: a 30-wide text in a
    // 64-wide image stops at x = 34.
    if (text_x_ + text_width_ < ImageWidth()) ++text_x_;
  } else if (text_x_ > 0) {
    --text_x_;
  }
  PlaceText();
}

void TImgTxt::YPosClick(int direction) {
  if (text_.empty()) return;
  // The down arrow (-1) raises y, since rows count downward; it stops when the ink's last row
  // reaches the image's last row.
  if (direction < 0) {
    if (text_y_ + ink_.height < ImageHeight()) ++text_y_;
  } else if (text_y_ > 0) {
    --text_y_;
  }
  PlaceText();
}

void TImgTxt::PlaceText() {
  // Starting from ScratchBmp each time draws the text once, at its current place. With empty text,
  // ink_ and text_width_ keep their last values.
  composite_ = ScratchBmp.clone();
  if (!text_.empty()) {
    int width = 0;
    ink_ = ComposeText(composite_, text_, text_font_, text_color_, text_x_, text_y_, width);
    text_width_ = width;
  }
  BlastPic();
}

void TImgTxt::BlastPic() {
  gdi::Bitmap& preview = PicGrd.Picture();
  // Empty until FormActivate has created it.
  if (preview.empty()) return;
  if (!composite_.empty()) {
    gdi::Canvas c(&preview);
    // Fills the whole preview, so the composite is enlarged by the PreviewScale factor or shrunk
    // to fit.
    c.stretch_blt(0, 0, preview.width(), preview.height(), composite_, 0, 0, composite_.width(),
                  composite_.height(), gdi::srccopy);
  }
  PicGrd.PictureChanged();
}

void TImgTxt::Button1Click() {
  gdi::Font start = text_font_;
  start.face = TextFont;
  // The font dialog opens on the current font under the TextFont name and the current colour.
  wfc::FontChoice choice{start.name(),
                         wfc::rgb(gdi::red(text_color_), gdi::green(text_color_), gdi::blue(text_color_)), true};
  // A cancelled font dialog leaves font, colour and picture as they were.
  if (!wfc::choose_font(choice, &wfc_form())) return;
  gdi::Font chosen = gdi::Font::parse(choice.font);
  // The face is cut to MaxTextFont and saved as a preference, so the next FormActivate starts with
  // it.
  TextFont = chosen.face.substr(0, MaxTextFont);
  chosen.face = TextFont;
  WritePrefs();
  // The dialog remembers the colour as drawn, so that a later showing never starts in black.
  dialog_font_ = chosen;
  dialog_color_ = NotBlack(gdi::rgb(choice.color.r, choice.color.g, choice.color.b));
  text_font_ = chosen;
  text_color_ = dialog_color_;
  PlaceText();
}

void TImgTxt::FreeBitmaps() {
  composite_.reset();
  active_ = false;
}

void TImgTxt::OKBtnClick() {
  // FreeBitmaps then resets the moved-from composite and clears active_, so Edit1 changes are
  // ignored until the next activation.
  ScratchBmp = std::move(composite_);
  FreeBitmaps();
}

// Only the composite is dropped; ScratchBmp keeps the symbol as it was.
void TImgTxt::CanBtnClick() { FreeBitmaps(); }

}  // namespace kvrsym
