#include "platform/wfc/paint_area.h"

#include <gtest/gtest.h>

#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "platform/wfc/form.h"
#include "platform/wfc/resources.h"

namespace wfc {
namespace {

using testing::Script;

const DialogTemplate ID_paint_form{"ID_paint_form",
                                   "Paint",
                                   {0, 0, 120, 90},
                                   modal_frame,
                                   "8.MS Sans Serif",
                                   {{104, "paint_1", paint_area, {4, 4, 60, 40}, "", {}},
                                    {1, "ok_button", push_button, {60, 70, 50, 12}, "OK", default_button}}};

// A picture whose every pixel tells where it came from.
gdi::Bitmap numbered(int w, int h, int bits) {
  gdi::Bitmap b;
  b.create(w, h, bits);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.set_pixel(x, y, gdi::rgb(x * 7 % 256, y * 11 % 256, (x + y) % 256));
  return b;
}

// 24-bit pictures take a copy of their own; every other depth goes through the painter. Both must cut
// off what lies outside the picture or the area the same way, wherever the part and the target lie.
TEST(PaintArea, APartIsCopiedToItsPlaceAndCutAtThePictureAndTheArea) {
  struct Case {
    gdi::Rect part;
    int dx, dy;
  };
  const Case cases[] = {
      {{0, 0, 20, 10}, 3, 4},        // inside both
      {{-5, -3, 10, 8}, 0, 0},       // part starting before the picture
      {{15, 10, 60, 40}, 2, 2},      // part running past the picture
      {{0, 0, 30, 20}, -7, -4},      // target starting before the area
      {{0, 0, 30, 20}, 1000, 1000},  // target past the area: nothing
  };
  Script s;
  Form form(ID_paint_form, FormKind::modal);
  PaintArea paint_1(form, 104);
  s.on_open("ID_paint_form", [&](testing::Form& f) {
    const gdi::Color ground = gdi::rgb(1, 2, 3);
    for (int bits : {24, 32})
      for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(bits) + " bits, part at " + std::to_string(c.part.left) + "," +
                     std::to_string(c.part.top) + " to " + std::to_string(c.dx) + "," + std::to_string(c.dy));
        const gdi::Bitmap source = numbered(30, 20, bits);
        paint_1.fill(wfc::rgb(1, 2, 3));
        gdi::copy_to_paint_area(source, c.part, paint_1, c.dx, c.dy);
        const gdi::Bitmap screen = gdi::paint_area_pixels(paint_1);
        ASSERT_GT(screen.width(), 0);
        int wrong = 0;
        for (int y = 0; y < screen.height(); ++y)
          for (int x = 0; x < screen.width(); ++x) {
            const int sx = x - c.dx + c.part.left, sy = y - c.dy + c.part.top;
            const bool copied =
                c.part.contains(sx, sy) && sx >= 0 && sy >= 0 && sx < source.width() && sy < source.height();
            wrong += screen.pixel(x, y) != (copied ? source.pixel(sx, sy) : ground);
          }
        EXPECT_EQ(wrong, 0);
      }
    f.click("ok_button");
  });
  form.create();
}

}  // namespace
}  // namespace wfc
