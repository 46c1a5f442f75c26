// A set whose strips are 8-bit keeps its transparency through an edit: a transparent piece opened in it and
// saved with File > Save Symbol Set comes back pixel for pixel, its black (see-through) pixels black and
// its mask unchanged at all three zoom levels, whatever the transparent colour it is shown in.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/gdi/bmp_file.h"
#include "platform/testing/script.h"
#include "platform/testing/vcl_driver.h"
#include "symbols/forms/main_form.h"
#include "symbols/set/set_model.h"
#include "symbols/set/set_prefs.h"
#include "tests/symbols/forms/editor_fixture.h"

namespace kvrsym_test {
namespace {

gdi::Bitmap read_strip_bitmap(const std::string& path) {
  gdi::Bitmap b;
  EXPECT_TRUE(gdi::read_bmp_file(path, b)) << path;
  return b;
}

std::vector<gdi::Color> strip_pixels(const gdi::Bitmap& b) {
  std::vector<gdi::Color> out;
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) out.push_back(b.pixel(x, y));
  return out;
}

std::string strip_file_name(const std::string& set, char kind, int zoom) {
  return set.substr(0, set.size() - 4) + "-" + kind + std::to_string(zoom) + ".bmp";
}

using EightBitStrips = EditorWindow;

TEST_F(EightBitStrips, SavingATransparentPieceChangesNoPixelAndKeepsItsMask) {
  // The picture and terrain strips saved again as 8-bit bitmaps with their own colours as the palette.
  for (char kind : {'t', 'u'})
    for (int zoom = 1; zoom <= 3; ++zoom) {
      const std::string path = wfc::resolve_existing(strip_file_name(demo_, kind, zoom));
      ASSERT_FALSE(path.empty());
      const gdi::Bitmap b = read_strip_bitmap(path);
      std::set<gdi::Color> colours;
      for (gdi::Color c : strip_pixels(b)) colours.insert(c);
      colours.insert(gdi::black);
      ASSERT_LE(colours.size(), 256u) << path;
      const gdi::Bitmap eight = b.converted(8, gdi::Palette(colours.begin(), colours.end()));
      ASSERT_EQ(eight.bits(), 8);
      ASSERT_TRUE(gdi::write_bmp_file(path, eight));
    }
  // A transparent colour that is none of the strips' colours.
  const gdi::Color shown_as = gdi::rgb(255, 255, 128);
  std::ofstream(wfc::program_folder() + "symedt.prf", std::ios::binary)
      << std::to_string(static_cast<unsigned>(shown_as)) << "\r\narial\r\n";

  auto strips_of = [&](char kind) {
    std::vector<gdi::Bitmap> all;
    for (int zoom = 1; zoom <= 3; ++zoom)
      all.push_back(read_strip_bitmap(wfc::resolve_existing(strip_file_name(demo_, kind, zoom))));
    return all;
  };
  const std::vector<gdi::Bitmap> pictures_before = strips_of('u'), masks_before = strips_of('m');
  kvrsym::symbol_struct mask_before{}, mask_after{};
  Script s;
  run(s, [&](VclForm& f) {
    ASSERT_EQ(kvrsym::TransColor, static_cast<unsigned>(shown_as));
    open_set(s, f, demo_, 2, 0);
    ASSERT_EQ(kvrsym::ImageDepth, 8);
    ASSERT_GT(kvrsym::SymTransparent, 0) << "the first piece draws with a mask";
    const int piece = kvrsym::SymIndex;
    mask_before = kvrsym::MaskSyms[static_cast<std::size_t>(kvrsym::UnitSyms[piece - 1].value - 1)];
    f.pick("SaveSymbolSet1");
    mask_after = kvrsym::MaskSyms[static_cast<std::size_t>(kvrsym::UnitSyms[piece - 1].value - 1)];
  });
  EXPECT_TRUE(s.all_answers_used());
  const std::vector<gdi::Bitmap> pictures_after = strips_of('u'), masks_after = strips_of('m');
  for (int z = 0; z < 3; ++z) {
    SCOPED_TRACE(z + 1);
    EXPECT_EQ(pictures_after[z].bits(), 8) << "the strips stay 8-bit";
    EXPECT_TRUE(strip_pixels(pictures_after[z]) == strip_pixels(pictures_before[z]))
        << "a picture pixel changed";
    // The piece's mask, wherever the save put it, is the mask it had.
    const int w = mask_before.right[z] - mask_before.left[z] + 1,
              h = mask_before.bottom[z] - mask_before.top[z] + 1;
    ASSERT_EQ(mask_after.right[z] - mask_after.left[z] + 1, w);
    ASSERT_EQ(mask_after.bottom[z] - mask_after.top[z] + 1, h);
    int differing = 0, see_through = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const gdi::Color was = masks_before[z].pixel(mask_before.left[z] + x, mask_before.top[z] + y);
        differing += masks_after[z].pixel(mask_after.left[z] + x, mask_after.top[z] + y) != was;
        see_through += was == gdi::white;
      }
    EXPECT_GT(see_through, 0);
    EXPECT_EQ(differing, 0);
  }
}

}  // namespace
}  // namespace kvrsym_test
