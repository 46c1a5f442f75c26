// Regions and the text tool driven through the main window: the region buttons and mouse events on the
// grid, the "Image Regions" items with their file dialogs, the clipboard (item and Ctrl+V) and the text
// button with its dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/gdi/bmp_file.h"
#include "platform/gdi/canvas.h"
#include "symbols/forms/text_form.h"
#include "tests/symbols/forms/editor_fixture.h"

namespace {

using kvrsym_test::EditorWindow;
using wfc::testing::Script;
using wfc::testing::VclForm;
namespace fs = std::filesystem;

// A colour of its own for every pixel, none of them black.
gdi::Color Pattern(int x, int y) { return gdi::rgb(1 + x * 7 % 250, 1 + y * 11 % 250, 77); }

gdi::Bitmap PatternPicture(int w, int h, int bits = 24) {
  gdi::Bitmap b;
  b.create(w, h, 24);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.set_pixel(x, y, Pattern(x, y));
  return bits == 24 ? std::move(b) : b.converted(bits);
}

gdi::Bitmap Filled(int w, int h, gdi::Color c) {
  gdi::Bitmap b;
  b.create(w, h, 24);
  b.fill(c);
  return b;
}

gdi::Bitmap CopyOf(const gdi::Bitmap& b) { return b.clone(); }

class Regions : public EditorWindow {
 protected:
  // Imports a picture through "Import Image Region" and its file dialog.
  void import(Script& s, VclForm& f, const gdi::Bitmap& picture, const std::string& name = "region.bmp") {
    const std::string path = folder_ + name;
    ASSERT_TRUE(gdi::write_bmp_file(path, picture));
    s.answer_file(path);
    f.pick("OpenImgReg");
  }
  // Gives the symbol in edit the pattern in every pixel: an imported picture of its size pasted at (0, 0).
  void paint_pattern(Script& s, VclForm& f) {
    import(s, f, PatternPicture(kvrsym::ImgWidth, kvrsym::ImgHeight), "pattern.bmp");
    click(f, 0, 0);
  }
  // Each pixel of the working image: the picture's pixel where it was pasted at (px, py), `before` elsewhere.
  static void ExpectPasted(const gdi::Bitmap& before, const gdi::Bitmap& picture, int px, int py) {
    for (int y = 0; y < kvrsym::ImgHeight; ++y)
      for (int x = 0; x < kvrsym::ImgWidth; ++x) {
        const bool inside = x >= px && y >= py && x - px < picture.width() && y - py < picture.height();
        ASSERT_EQ(work(x, y), inside ? picture.pixel(x - px, y - py) : before.pixel(x, y)) << x << "," << y;
      }
  }
};

// A selection dragged either way takes the rectangle between its corner cells, both included, and the
// window moves on to pasting it.
TEST_F(Regions, ASelectionTakesTheCellsBetweenItsCornersAndTurnsToPasting) {
  struct Case {
    int x0, y0, x1, y1;
    int left, top, w, h;
  } cases[] = {{10, 10, 4, 6, 4, 6, 7, 5}, {4, 6, 10, 10, 4, 6, 7, 5}, {3, 3, 3, 3, 3, 3, 1, 1}, {0, 9, 2, 0, 0, 0, 3, 10}};
  Script s;
  run(s, [&](VclForm& f) {
    auto expect_region = [&](int left, int top, int w, int h) {
      ASSERT_EQ(kvrsym::RegionBmp.width(), w);
      ASSERT_EQ(kvrsym::RegionBmp.height(), h);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) ASSERT_EQ(kvrsym::RegionBmp.pixel(x, y), Pattern(left + x, top + y));
      // The rubber band is gone again.
      for (int y = 0; y < kvrsym::ImgHeight; ++y)
        for (int x = 0; x < kvrsym::ImgWidth; ++x) ASSERT_EQ(work(x, y), Pattern(x, y));
      EXPECT_EQ(kvrsym::DrawMode, 22);
      EXPECT_TRUE(f.enabled("SetPasteMde"));
      EXPECT_TRUE(kvrsym::Form1->SaveImgReg.Enabled());
    };
    open_set(s, f, demo_, 2, 0);
    ASSERT_GE(kvrsym::ImgWidth, 12);
    ASSERT_GE(kvrsym::ImgHeight, 12);
    EXPECT_FALSE(f.enabled("SetPasteMde"));
    EXPECT_FALSE(kvrsym::Form1->SaveImgReg.Enabled());
    paint_pattern(s, f);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1);
      f.click("SetGrbMde");
      EXPECT_EQ(kvrsym::DrawMode, 21);
      press(f, c.x0, c.y0);
      if (c.x0 != c.x1 || c.y0 != c.y1) drag_to(f, c.x1, c.y1);
      release(f, c.x1, c.y1);
      expect_region(c.left, c.top, c.w, c.h);
    }
    // Let go beyond the grid's right and bottom edges: the region ends at the image's.
    const int w = kvrsym::ImgWidth, h = kvrsym::ImgHeight, beyond = (std::max(w, h) + 2) * kvrsym::CellSize;
    f.click("SetGrbMde");
    press(f, w - 3, h - 2);
    f.mouse_move("DrwGrd", beyond, beyond);
    f.mouse_up("DrwGrd", beyond, beyond, wfc::button_left);
    expect_region(w - 3, h - 2, 3, 2);
  });
}

// Pastes put the region's pixels unchanged with its top-left at the click, as far as the picture goes; a
// right click takes back the last paste only.
TEST_F(Regions, PastesClipAtTheEdgesAndARightClickTakesBackTheLastOne) {
  Script s;
  run(s, [&](VclForm& f) {
    open_set(s, f, demo_, 2, 0);
    const int w = kvrsym::ImgWidth, h = kvrsym::ImgHeight;
    const gdi::Bitmap small = PatternPicture(5, 4);
    import(s, f, small);
    EXPECT_EQ(kvrsym::DrawMode, 22);

    gdi::Bitmap before = CopyOf(kvrsym::WorkImage);
    click(f, 1, 2);
    ExpectPasted(before, small, 1, 2);
    gdi::Bitmap after_first = CopyOf(kvrsym::WorkImage);
    click(f, w - 2, h - 1);
    ExpectPasted(after_first, small, w - 2, h - 1);
    EXPECT_EQ(kvrsym::SymChanged[1], 1);
    kvrsym::Form1->Screenshot(shot("paste-mode"));

    press(f, 4, 4, wfc::button_right);
    release(f, 4, 4, wfc::button_right);
    ASSERT_TRUE(kvrsym::WorkImage.same_pixels(after_first));

    // A region larger than the picture fills from the click to the edges.
    const gdi::Bitmap large = PatternPicture(w + 10, h + 10);
    import(s, f, large, "large.bmp");
    click(f, 3, 2);
    ExpectPasted(after_first, large, 3, 2);
  });
  EXPECT_TRUE(s.all_answers_used());
}

// An imported file is made 24-bit and its pure black becomes (16, 16, 16), black being the transparent
// colour; a missing file is no error and changes nothing, a damaged one is reported.
TEST_F(Regions, AnImportedPictureLosesItsBlackAndAMissingFileDoesNothing) {
  Script s;
  run(s, [&](VclForm& f) {
    open_set(s, f, demo_, 2, 0);
    gdi::Bitmap picture = PatternPicture(4, 3);
    picture.set_pixel(1, 1, gdi::black);
    picture.set_pixel(3, 0, gdi::black);
    const gdi::Bitmap eight = picture.converted(8);
    ASSERT_EQ(eight.pixel(1, 1), gdi::black);
    import(s, f, eight, "eight.bmp");
    EXPECT_EQ(kvrsym::RegionBmp.bits(), 24);
    click(f, 2, 2);
    EXPECT_EQ(work(3, 3), gdi::rgb(16, 16, 16));
    EXPECT_EQ(work(5, 2), gdi::rgb(16, 16, 16));
    EXPECT_EQ(work(2, 2), eight.pixel(0, 0));

    gdi::Bitmap region = CopyOf(kvrsym::RegionBmp);
    s.answer_file(folder_ + "nothing-here");
    f.pick("OpenImgReg");
    EXPECT_TRUE(kvrsym::RegionBmp.same_pixels(region));
    s.cancel_file();
    f.pick("OpenImgReg");
    EXPECT_TRUE(kvrsym::RegionBmp.same_pixels(region));
    EXPECT_TRUE(s.boxes().empty());
    // A file that is no picture gets the error box and keeps the region.
    {
      std::ofstream bad(folder_ + "bad.bmp", std::ios::binary);
      bad << "BM not a picture";
    }
    s.answer_box(wfc::id_ok, "Error");
    s.answer_file(folder_ + "bad.bmp");
    f.pick("OpenImgReg");
    EXPECT_TRUE(kvrsym::RegionBmp.same_pixels(region));
  });
  EXPECT_TRUE(s.all_answers_used());
}

// The exported name is the chosen one in lower case, with ".bmp" added only when ".bmp" is nowhere in it.
TEST_F(Regions, AnExportedRegionIsWrittenUnderTheCheckedName) {
  struct Case {
    const char* chosen;
    const char* written;
  } cases[] = {{"Region", "region.bmp"}, {"Pic.BMP", "pic.bmp"}, {"Old.Bmp.Keep", "old.bmp.keep"}, {"a.png", "a.png.bmp"}};
  Script s;
  run(s, [&](VclForm& f) {
    open_set(s, f, demo_, 2, 0);
    import(s, f, PatternPicture(6, 5));
    for (const Case& c : cases) {
      SCOPED_TRACE(c.chosen);
      fs::create_directories(folder_ + "out/");
      s.answer_file(folder_ + "out/" + c.chosen);
      f.pick("SaveImgReg");
      EXPECT_EQ(fs::directory_iterator(folder_ + "out/")->path().filename().string(), c.written);
      gdi::Bitmap back;
      ASSERT_TRUE(gdi::read_bmp_file(folder_ + "out/" + c.written, back));
      EXPECT_TRUE(back.same_pixels(kvrsym::RegionBmp));
      fs::remove_all(folder_ + "out/");
    }
  });
  EXPECT_TRUE(s.all_answers_used());
}

// The clipboard: its picture (any depth) becomes the region through the item or Ctrl+V, black lifted; an
// empty clipboard changes nothing; before a set is open neither is possible.
TEST_F(Regions, TheClipboardGivesARegionOnlyWhenItHoldsAPictureAndASetIsOpen) {
  Script s;
  run(s, [&](VclForm& f) {
    EXPECT_FALSE(kvrsym::Form1->GrabClipBoard1.Enabled());
    EXPECT_FALSE(kvrsym::Form1->OpenImgReg.Enabled());
    gdi::Bitmap clip = Filled(3, 2, gdi::rgb(200, 10, 10));
    clip.set_pixel(0, 0, gdi::black);
    s.set_clipboard(clip);
    f.key('V', wfc::mod_ctrl, "ColorGrid");  // the focus on the palette
    EXPECT_EQ(kvrsym::RegionBmp.width(), 1);
    EXPECT_FALSE(kvrsym::Form1->SaveImgReg.Enabled());

    open_set(s, f, demo_, 2, 0);
    EXPECT_TRUE(kvrsym::Form1->GrabClipBoard1.Enabled());
    f.key('V', wfc::mod_ctrl, "ColorGrid");
    ASSERT_EQ(kvrsym::RegionBmp.width(), 3);
    EXPECT_EQ(kvrsym::RegionBmp.pixel(0, 0), gdi::rgb(16, 16, 16));
    EXPECT_EQ(kvrsym::RegionBmp.pixel(1, 0), gdi::rgb(200, 10, 10));
    EXPECT_EQ(kvrsym::DrawMode, 22);
    EXPECT_TRUE(kvrsym::Form1->SaveImgReg.Enabled());

    // An indexed picture keeps its depth; its black is lifted in the palette.
    gdi::Bitmap indexed = Filled(2, 2, gdi::rgb(255, 255, 255)).converted(8);
    indexed.set_pixel(1, 1, gdi::black);
    s.set_clipboard(indexed);
    f.pick("GrabClipBoard1");
    ASSERT_EQ(kvrsym::RegionBmp.width(), 2);
    EXPECT_EQ(kvrsym::RegionBmp.pixel(1, 1), gdi::rgb(16, 16, 16));
    click(f, 0, 0);
    EXPECT_EQ(work(1, 1), gdi::rgb(16, 16, 16));

    s.set_clipboard(gdi::Bitmap{});
    f.click("SetDrwMde");
    f.pick("GrabClipBoard1");
    EXPECT_EQ(kvrsym::RegionBmp.width(), 2);
    EXPECT_EQ(kvrsym::DrawMode, 1);
  });
}

// The text button: OK takes the dialog's picture as one undoable change; Cancel changes nothing.
TEST_F(Regions, TheTextButtonWritesTheTextAsOneUndoableChange) {
  Script s;
  run(s, [&](VclForm& f) {
    open_set(s, f, demo_, 2, 0);
    EXPECT_TRUE(f.enabled("SetTxtMde"));
    const gdi::Bitmap before = CopyOf(kvrsym::WorkImage);
    wfc::testing::on_show(s, "ImgTxt", [&](VclForm& d) {
      d.type("Edit1", "Hi");
      d.spin("XPos", +1);
      d.click("CanBtn");
    });
    f.click("SetTxtMde");
    EXPECT_TRUE(kvrsym::WorkImage.same_pixels(before));
    EXPECT_EQ(kvrsym::SymChanged[1], 0);

    wfc::testing::on_show(s, "ImgTxt", [&](VclForm& d) {
      d.type("Edit1", "Hi");
      d.spin("XPos", +1);
      d.screenshot(shot("text-dialog-on-piece"));
      d.click("OKBtn");
    });
    f.click("SetTxtMde");
    EXPECT_FALSE(kvrsym::WorkImage.same_pixels(before));
    EXPECT_EQ(kvrsym::SymChanged[1], 1);
    // Column 0 is left of the text, moved one pixel right.
    for (int y = 0; y < kvrsym::ImgHeight; ++y) EXPECT_EQ(work(0, y), before.pixel(0, y));
    bool near_black = false;
    for (int y = 0; y < kvrsym::ImgHeight; ++y)
      for (int x = 0; x < kvrsym::ImgWidth; ++x) near_black |= work(x, y) == gdi::rgb(16, 16, 16);
    EXPECT_TRUE(near_black);
    f.click("UndoBtn");
    EXPECT_TRUE(kvrsym::WorkImage.same_pixels(before));
  });
  EXPECT_TRUE(s.all_answers_used());
}

}  // namespace
