// The control panel's pictures the build writes: the main picture and the slides, the size of the
// panel's picture area, the same bytes on every run, and a rewrite only of what differs.
#include "assets/panel_pictures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "assets/program_pictures.h"
#include "game/data/model/color_palette.h"
#include "platform/gdi/bmp_file.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> bytes_of(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PanelPictures, AreWrittenWhereThePanelLooksAndTheSameEachTime) {
  kvr_test::TempFolder t;
  std::string error;
  ASSERT_TRUE(assets::write_panel_pictures(t.path() + "programs", error)) << error;
  std::vector<fs::path> files{fs::path(t.path()) / "programs" / "cp_main.bmp"};
  for (int n = 1; n <= assets::introduction_slide_count; ++n)
    files.push_back(fs::path(t.path()) / "First_Timer" / ("Intro" + std::to_string(n) + ".bmp"));
  std::vector<std::vector<std::uint8_t>> first;
  for (const fs::path& f : files) {
    gdi::Bitmap b;
    ASSERT_TRUE(gdi::read_bmp_file(f.string(), b)) << f;
    EXPECT_EQ(b.width(), assets::panel_picture_width);
    EXPECT_EQ(b.height(), assets::panel_picture_height);
    first.push_back(bytes_of(f));
  }
  // Each slide is a picture of its own.
  for (std::size_t i = 1; i < first.size(); ++i) EXPECT_NE(first[i], first[i - 1]);

  const auto stamp = fs::last_write_time(files[0]);
  fs::resize_file(files[2], 10);
  ASSERT_TRUE(assets::write_panel_pictures(t.path() + "programs/", error)) << error;
  for (std::size_t i = 0; i < files.size(); ++i) EXPECT_EQ(bytes_of(files[i]), first[i]) << files[i];
  EXPECT_EQ(fs::last_write_time(files[0]), stamp);
}

TEST(PanelPictures, AFolderThatCannotBeMadeIsReported) {
  kvr_test::TempFolder t;
  t.touch("blocked");
  std::string error;
  EXPECT_FALSE(assets::write_panel_pictures(t.path() + "blocked/programs", error));
  EXPECT_FALSE(error.empty());
}

// The board editor reads board colour numbers through the palette picture, the play program through its
// colour table: the picture written must give every number the table's colour.
TEST(ProgramPictures, ThePalettePictureHoldsThePlayProgramsColours) {
  kvr_test::TempFolder t;
  std::string error;
  ASSERT_TRUE(assets::write_program_pictures(t.path(), error)) << error;
  gdi::Bitmap palette, start;
  ASSERT_TRUE(gdi::read_bmp_file(t.file("qtlpal.bmp"), palette));
  ASSERT_EQ(palette.width(), 16);
  ASSERT_EQ(palette.height(), 16);
  kvrgame::init_colour_palette();
  for (int i = 0; i < 256; ++i) {
    const kvrgame::colour_rgb& c = kvrgame::color_table[i];
    EXPECT_EQ(palette.pixel(i % 16, i / 16), gdi::rgb(c.red, c.green, c.blue)) << i;
  }
  ASSERT_TRUE(gdi::read_bmp_file(t.file("mainscrn.bmp"), start));
  EXPECT_GT(start.width(), 100);
}

}  // namespace
