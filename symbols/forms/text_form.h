#pragma once
// The text tool's dialog, TImgTxt: one line of text placed on a copy of the symbol in edit (ScratchBmp),
// previewed enlarged, moved pixel by pixel with the arrows and drawn in the font's colour. OK leaves the
// composed picture in ScratchBmp; the window then takes it as the working image.

#include <string>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/font.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/forms.h"

namespace kvrsym {

extern const vcl::Layout ImgTxt_layout;

// The rows of a text bitmap (black text on white) that hold ink: the first and last row with a black
// pixel and the count between them; all 0 when there is none.
struct InkRows {
  int top = 0;
  int bottom = 0;
  int height = 0;
};
InkRows RealHeight(const gdi::Bitmap& text);

// Draws `text` into `picture` with its top ink row at (x, y): the pixels of the glyphs take `colour`, the
// pixels between them keep the picture. Returns the ink rows and sets `width` to the text's width.
InkRows ComposeText(gdi::Bitmap& picture, const std::string& text, const gdi::Font& font, gdi::Color colour,
                    int x, int y, int& width);

// The preview's scale: the largest whole factor that keeps the picture within 120 × 120 pixels; a
// picture larger than that is shown shrunk (factor 0 then, and the preview's size is cut to 120).
int PreviewScale(int width, int height);

class TImgTxt : public vcl::TForm {
 public:
  TImgTxt();

  vcl::TPanel Panel2{*this, "Panel2"};
  vcl::TImage PicGrd{*this, "PicGrd"};
  vcl::TSpinButton YPos{*this, "YPos"};
  vcl::TSpinButton XPos{*this, "XPos"};
  vcl::TEdit Edit1{*this, "Edit1"};
  vcl::TButton Button1{*this, "Button1"};
  vcl::TButton OKBtn{*this, "OKBtn"};
  vcl::TButton CanBtn{*this, "CanBtn"};

  void Edit1Change();
  // +1 the right (XPos) or up (YPos) arrow, -1 the other.
  void XPosClick(int direction);
  void YPosClick(int direction);
  void Button1Click();
  void OKBtnClick();
  void CanBtnClick();
  void PlaceText();
  void BlastPic();

  // What the dialog holds, for the window's tests.
  int TextX() const { return text_x_; }
  int TextY() const { return text_y_; }
  int TextWidth() const { return text_width_; }
  int InkHeight() const { return ink_.height; }
  const gdi::Font& DialogFont() const { return dialog_font_; }
  gdi::Color DialogColor() const { return dialog_color_; }
  const gdi::Bitmap& Composite() const { return composite_; }

 protected:
  void FormCreate() override;
  void FormActivate() override;

 private:
  int ImageWidth() const;
  int ImageHeight() const;
  void FreeBitmaps();

  bool active_ = false;
  std::string text_;
  int text_x_ = 0;
  int text_y_ = 0;
  int text_width_ = 0;
  InkRows ink_;
  gdi::Bitmap composite_;
  // The font of the font dialog, and the one the text is drawn in (the dialog's with the name TextFont).
  gdi::Font dialog_font_;
  gdi::Color dialog_color_ = 0;
  gdi::Font text_font_;
  gdi::Color text_color_ = 0;
};

extern TImgTxt* ImgTxt;

}  // namespace kvrsym
