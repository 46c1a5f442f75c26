// The text tool's dialog driven through its own controls: the text typed, the arrows, the font button and
// OK / Cancel, on a copy of a small picture.
#include <gtest/gtest.h>

#include <QToolButton>

#include <string>

#include "platform/gdi/canvas.h"
#include "platform/testing/script.h"
#include "platform/testing/vcl_driver.h"
#include "symbols/forms/main_form.h"
#include "symbols/forms/program_start.h"
#include "symbols/forms/text_form.h"
#include "symbols/set/set_prefs.h"
#include "tests/support/test_output.h"

namespace {

using wfc::testing::Script;
using wfc::testing::VclForm;

const gdi::Color Backdrop = gdi::rgb(40, 120, 200);

// The glyph pixels of `text` in `font`, black on white, measured the way a reader of the picture would.
gdi::Bitmap Stencil(const std::string& text, const gdi::Font& font) {
  gdi::Size ext = gdi::text_extent(font, text);
  gdi::Bitmap b;
  b.create(ext.cx, ext.cy, 24);
  b.fill(gdi::white);
  gdi::Canvas c(&b);
  c.set_font(font);
  c.set_bk_mode(gdi::BkMode::transparent);
  c.set_text_color(gdi::black);
  c.text_out(0, 0, text);
  return b;
}

int FirstInkRow(const gdi::Bitmap& b) {
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x)
      if (b.pixel(x, y) == gdi::black) return y;
  return -1;
}

// Every pixel of `after` is the glyph colour where the stencil, moved so its first ink row lies at
// (x, y), has ink, and the backdrop elsewhere.
void ExpectTextAt(const gdi::Bitmap& after, const gdi::Bitmap& stencil, int x, int y, gdi::Color colour) {
  const int top = FirstInkRow(stencil);
  ASSERT_GE(top, 0);
  int inked = 0;
  for (int py = 0; py < after.height(); ++py)
    for (int px = 0; px < after.width(); ++px) {
      const int sx = px - x, sy = py - y + top;
      const bool ink = sx >= 0 && sy >= top && stencil.pixel(sx, sy) == gdi::black;
      inked += ink;
      ASSERT_EQ(after.pixel(px, py), ink ? colour : Backdrop) << "pixel " << px << "," << py;
    }
  EXPECT_GT(inked, 0);
}

class TextDialog : public ::testing::Test {
 protected:
  // The program folder is the test's own (KVR_HOME), so the preferences are written there.
  void SetUp() override {
    kvrsym::start_program();
    kvrsym::ScratchBmp.create(28, 20, 24);
    kvrsym::ScratchBmp.fill(Backdrop);
  }
  void TearDown() override { kvrsym::end_program(); }
  gdi::Font DrawnFont() const {
    gdi::Font f = kvrsym::ImgTxt->DialogFont();
    f.face = kvrsym::TextFont;
    return f;
  }
};

TEST_F(TextDialog, OkDrawsTheTextCutToItsInkRowsInTheFontColour) {
  Script s;
  wfc::testing::on_show(s, "ImgTxt", [](VclForm& f) {
    f.type("Edit1", "Hg");
    f.spin("XPos", +1).spin("XPos", +1).spin("YPos", -1);  // right twice, down once
    f.screenshot((kvr_test::output_dir() / "kvrsym-text-dialog.png").string());
    f.click("OKBtn");
  });
  ASSERT_EQ(kvrsym::ImgTxt->ShowModal(), vcl::mrOk);
  EXPECT_EQ(kvrsym::ImgTxt->TextX(), 2);
  EXPECT_EQ(kvrsym::ImgTxt->TextY(), 1);
  const gdi::Bitmap stencil = Stencil("Hg", DrawnFont());
  EXPECT_EQ(kvrsym::ImgTxt->TextWidth(), stencil.width());
  ExpectTextAt(kvrsym::ScratchBmp, stencil, 2, 1, gdi::rgb(16, 16, 16));
  EXPECT_TRUE(s.all_answers_used());
}

TEST_F(TextDialog, CancelAndAnEmptyTextLeaveThePictureAsItWas) {
  for (const char* button : {"CanBtn", "OKBtn"}) {
    SCOPED_TRACE(button);
    Script s;
    const bool cancel = std::string(button) == "CanBtn";
    wfc::testing::on_show(s, "ImgTxt", [&](VclForm& f) {
      if (cancel) f.type("Edit1", "Hg");
      f.click(button);
    });
    EXPECT_EQ(kvrsym::ImgTxt->ShowModal(), cancel ? vcl::mrCancel : vcl::mrOk);
    for (int y = 0; y < kvrsym::ScratchBmp.height(); ++y)
      for (int x = 0; x < kvrsym::ScratchBmp.width(); ++x) ASSERT_EQ(kvrsym::ScratchBmp.pixel(x, y), Backdrop);
  }
}

// The arrows stop where the text would leave the picture (right and down) or cross its edge (left and
// up), and do nothing at all while there is no text.
TEST_F(TextDialog, TheArrowsStopAtTheEdgesAndWaitForAText) {
  Script s;
  wfc::testing::on_show(s, "ImgTxt", [&](VclForm& f) {
    auto* d = kvrsym::ImgTxt;
    // The 28 x 20 picture enlarged 4 times, centred in its 128 x 128 panel.
    EXPECT_EQ(d->PicGrd.Width(), 112);
    EXPECT_EQ(d->PicGrd.Left() - d->Panel2.Left(), 8);
    EXPECT_EQ(d->PicGrd.Top() - d->Panel2.Top(), 24);
    // The arrow pointing right stands right of the one pointing left.
    auto* across = static_cast<QWidget*>(d->XPos.native());
    ASSERT_NE(across, nullptr);
    auto* right = across->findChild<QToolButton*>("up");
    auto* left = across->findChild<QToolButton*>("down");
    ASSERT_TRUE(right && left);
    EXPECT_EQ(right->arrowType(), Qt::RightArrow);
    EXPECT_GT(right->x(), left->x());
    f.spin("XPos", +1).spin("YPos", -1);
    EXPECT_EQ(d->TextX(), 0);
    EXPECT_EQ(d->TextY(), 0);
    f.type("Edit1", "i");
    const int w = d->TextWidth(), h = d->InkHeight();
    ASSERT_GT(w, 0);
    ASSERT_GT(h, 0);
    for (int i = 0; i < 40; ++i) f.spin("XPos", +1).spin("YPos", -1);
    EXPECT_EQ(d->TextX(), 28 - w);
    EXPECT_EQ(d->TextY(), 20 - h);
    for (int i = 0; i < 40; ++i) f.spin("XPos", -1).spin("YPos", +1);
    EXPECT_EQ(d->TextX(), 0);
    EXPECT_EQ(d->TextY(), 0);
    // A text wider than the picture cannot go right at all.
    f.type("Edit1", "WWWWWWWW");
    ASSERT_GT(d->TextWidth(), 28);
    f.spin("XPos", +1);
    EXPECT_EQ(d->TextX(), 0);
    f.click("CanBtn");
  });
  kvrsym::ImgTxt->ShowModal();
  // Every showing starts afresh.
  wfc::testing::on_show(s, "ImgTxt", [&](VclForm& f) {
    EXPECT_EQ(f.text("Edit1"), "");
    EXPECT_EQ(kvrsym::ImgTxt->TextX(), 0);
    f.click("CanBtn");
  });
  kvrsym::ImgTxt->ShowModal();
}

// The font button: the face is kept in the preferences, and black chosen as the colour draws in
// (16, 16, 16), also on the next showing.
TEST_F(TextDialog, TheChosenFontIsKeptAndBlackIsDrawnNearBlack) {
  Script s;
  s.answer_font("12.Courier New.Bold", wfc::rgb(0, 0, 0));
  wfc::testing::on_show(s, "ImgTxt", [](VclForm& f) {
    f.type("Edit1", "Ab");
    f.click("Button1");
    f.click("OKBtn");
  });
  ASSERT_EQ(kvrsym::ImgTxt->ShowModal(), vcl::mrOk);
  EXPECT_EQ(kvrsym::TextFont, "Courier New");
  EXPECT_EQ(kvrsym::ImgTxt->DialogColor(), gdi::rgb(16, 16, 16));
  const gdi::Font font = gdi::Font::parse("12.Courier New.Bold");
  ExpectTextAt(kvrsym::ScratchBmp, Stencil("Ab", font), 0, 0, gdi::rgb(16, 16, 16));
  // Read back as the program reads it at start-up.
  kvrsym::TextFont = "arial";
  ASSERT_TRUE(kvrsym::ReadPrefs());
  EXPECT_EQ(kvrsym::TextFont, "Courier New");

  kvrsym::ScratchBmp.fill(Backdrop);
  wfc::testing::on_show(s, "ImgTxt", [](VclForm& f) {
    f.type("Edit1", "Ab");
    f.click("OKBtn");
  });
  ASSERT_EQ(kvrsym::ImgTxt->ShowModal(), vcl::mrOk);
  ExpectTextAt(kvrsym::ScratchBmp, Stencil("Ab", font), 0, 0, gdi::rgb(16, 16, 16));
  EXPECT_TRUE(s.all_answers_used());
}

TEST(TextPreview, TheScaleIsTheLargestWholeFactorWithin120) {
  struct Case {
    int w, h, k;
  } cases[] = {{28, 28, 4}, {28, 14, 4}, {14, 28, 4}, {120, 120, 1}, {40, 61, 1}, {7, 5, 17}, {121, 10, 0}};
  for (const Case& c : cases) EXPECT_EQ(kvrsym::PreviewScale(c.w, c.h), c.k) << c.w << "x" << c.h;
}

}  // namespace
