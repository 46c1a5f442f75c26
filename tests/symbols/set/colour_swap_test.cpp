#include "symbols/set/colour_swap.h"

#include <gtest/gtest.h>

#include "platform/testing/script.h"
#include "symbols/set/set_change.h"
#include "tests/symbols/set/set_test_support.h"

namespace {

using namespace kvrsym;
using namespace kvrsym_test;

constexpr gdi::Color olive = gdi::rgb(128, 128, 0), teal = gdi::rgb(0, 128, 128), red = gdi::rgb(255, 0, 0);

int count_colour(const gdi::Bitmap& b, gdi::Color c) {
  int n = 0;
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) n += b.pixel(x, y) == c;
  return n;
}

// A square set whose terrain symbol and two pieces all hold olive at every zoom level; the second piece is
// transparent, so the mask strips hold a mask of it.
void make_olive_set() {
  make_new_set(false);
  add_piece("A", 6, 8, 10);
  add_piece("B", 6, 8, 10);
  struct Edit {
    int kind, index, transparent;
  } edits[] = {{1, 1, 0}, {2, 1, 0}, {2, 2, 1}};
  for (const Edit& e : edits) {
    SymKind = e.kind;
    SymIndex = e.index;
    LoadSymImages();
    paint_images(olive);
    for (auto& img : SymImages) img.set_pixel(1, 1, red);
    SymTransparent = e.transparent;
    ASSERT_TRUE(StoreSymImages());
  }
  ASSERT_EQ(MaskCount, 1);
}

const char* const terrain_strips[] = {"new-t1.bmp", "new-t2.bmp", "new-t3.bmp"};
const char* const piece_strips[] = {"new-u1.bmp", "new-u2.bmp", "new-u3.bmp"};

TEST(ColourSwap, EachScopeRewritesItsStripsAndNoOther) {
  struct Case {
    int scope;
    bool terrain, pieces;
  } cases[] = {{1, true, false}, {2, false, true}, {3, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scope);
    make_olive_set();
    auto before = folder_files(StartFolder);
    ASSERT_TRUE(SwapStripColours(c.scope, olive, teal));
    auto after = folder_files(StartFolder);
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
      const std::string& name = before[i].first;
      bool terrain =
          std::find(std::begin(terrain_strips), std::end(terrain_strips), name) != std::end(terrain_strips);
      bool piece =
          std::find(std::begin(piece_strips), std::end(piece_strips), name) != std::end(piece_strips);
      bool swapped = (terrain && c.terrain) || (piece && c.pieces);
      if (!swapped) {
        // The masks, the set file, its order and the strips outside the scope stay byte for byte.
        EXPECT_EQ(after[i].second, before[i].second) << name;
        continue;
      }
      gdi::Bitmap was, now = strip(StartFolder + name);
      ASSERT_TRUE(gdi::read_bmp(before[i].second, was));
      ASSERT_EQ(was.width(), now.width());
      ASSERT_EQ(was.height(), now.height());
      EXPECT_GT(count_colour(was, olive), 0) << name;
      EXPECT_EQ(count_colour(now, olive), 0) << name;
      // Exactly the olive pixels turned teal; every other pixel kept its colour.
      int wrong = 0;
      for (int y = 0; y < was.height(); ++y)
        for (int x = 0; x < was.width(); ++x)
          wrong += now.pixel(x, y) != (was.pixel(x, y) == olive ? teal : was.pixel(x, y));
      EXPECT_EQ(wrong, 0) << name;
    }
  }
}

TEST(ColourSwap, AFailureLeavesEveryStripAsItWas) {
  make_olive_set();
  auto files = folder_files(StartFolder);
  // A rename failing as a full disk would: the first, one in the middle and the last of the six.
  for (int fault : {1, 4, 6}) {
    SCOPED_TRACE(fault);
    FailRenameForTests(fault);
    wfc::testing::Script s;
    s.answer_box(wfc::id_ok, "Error");
    EXPECT_FALSE(SwapStripColours(3, olive, teal));
    EXPECT_TRUE(s.all_answers_used());
    EXPECT_EQ(folder_files(StartFolder), files);
  }
  // A strip that cannot be read stops the swap before anything is written.
  write_all(StartFolder + "new-u3.bmp", Bytes{'B', 'M', 1, 2});
  files = folder_files(StartFolder);
  wfc::testing::Script s;
  s.answer_box(wfc::id_ok, "Error");
  EXPECT_FALSE(SwapStripColours(3, olive, teal));
  EXPECT_EQ(folder_files(StartFolder), files);
}

TEST(ColourSwap, ReplaceColourKeepsThePixelFormat) {
  gdi::Bitmap b;
  ASSERT_TRUE(b.create(5, 3, 8, gdi::Palette{gdi::black, olive, teal, red}));
  b.fill(olive);
  b.set_pixel(2, 1, red);
  EXPECT_EQ(ReplaceColour(b, olive, teal), 14);
  EXPECT_EQ(b.bits(), 8);
  EXPECT_EQ(b.pixel(0, 0), teal);
  EXPECT_EQ(b.pixel(2, 1), red);
  EXPECT_EQ(ReplaceColour(b, olive, red), 0);
  EXPECT_EQ(ReplaceColour(b, teal, teal), 0);
}

}  // namespace
