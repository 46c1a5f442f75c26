/*
 * Draws the three program-folder pictures and writes them as BMP files: an 8-bit indexed palette
 * picture built from the game's colour table, and two 24-bit start pictures drawn with shapes and
 * text. write_program_pictures makes the folder, then writes each picture through
 * write_if_different, which skips a file whose bytes already match.
 */
#include "assets/program_pictures.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "game/data/model/color_palette.h"
#include "platform/gdi/bmp_file.h"
#include "platform/gdi/canvas.h"

namespace assets {

namespace fs = std::filesystem;

namespace {

constexpr gdi::Color ink = gdi::rgb(20, 30, 60);

bool write_if_different(const fs::path& target, const gdi::Bitmap& picture, std::string& error) {
  const std::vector<std::uint8_t> bytes = gdi::write_bmp(picture);
  std::error_code ec;
  // A file whose existence check fails counts as absent and is written; an unreadable one reads as
  // empty.
  if (fs::exists(target, ec)) {
    std::ifstream in(target, std::ios::binary);
    if (std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()) ==
        bytes)
      return true;
  }
  std::string why;
  if (!gdi::write_bmp_file(target.string(), picture, &why)) {
    error = "cannot write " + target.string() + (why.empty() ? "" : ": " + why);
    return false;
  }
  return true;
}

}  // namespace

gdi::Bitmap palette_picture() {
  // A 256-colour bitmap whose pixel k holds palette entry k, as the editors expect it.
  kvrgame::init_colour_palette();
  gdi::Palette palette;
  for (const auto& c : kvrgame::color_table) palette.push_back(gdi::rgb(c.red, c.green, c.blue));
  gdi::Bitmap b;
  // At 8 bits a pixel, each pixel stores a palette index, not a colour.
  b.create(16, 16, 8, palette);
  // Index k goes to column k mod 16, row k div 16; k = 17 lands at (1, 1) and k = 255 at (15, 15).
  for (int k = 0; k < 256; ++k) b.set_value(k % 16, k / 16, static_cast<std::uint32_t>(k));
  return b;
}

gdi::Bitmap start_picture() {
  const int w = 360, h = 220;
  gdi::Canvas c;
  c.create(w, h, 24);
  c.fill_rect({0, 0, w, h}, gdi::rgb(76, 181, 232));
  c.set_pen(gdi::solid_pen(gdi::rgb(40, 40, 40)));
  // A band of hexes across the middle.
  for (int col = 0; col < 14; ++col) {
    // The 27-pixel step is 1.5 times the 18-pixel radius and the 15-pixel drop is the half height,
    // so the columns fit together.
    const int x = 12 + col * 27, y = 120 + (col % 2) * 15;
    // (col × 5) mod 4 gives 0, 1, 2, 3 for columns 0 to 3: water, sand, then field for both 2 and
    // 3.
    const int kind = (col * 5) % 4;
    c.set_brush(gdi::solid_brush(kind == 0   ? gdi::rgb(90, 150, 210)
                                 : kind == 1 ? gdi::rgb(200, 190, 120)
                                             : gdi::rgb(110, 170, 80)));
    c.polygon({{x - 18, y}, {x - 9, y - 15}, {x + 9, y - 15}, {x + 18, y}, {x + 9, y + 15}, {x - 9, y + 15}});
  }
  c.set_bk_mode(gdi::BkMode::transparent);
  c.set_text_color(ink);
  c.set_font("20.Arial.Bold");
  gdi::Rect title{0, 24, w, 64};
  c.draw_text("KVR 2", title, gdi::dt_center | gdi::dt_singleline | gdi::dt_vcenter);
  c.set_font("10.Arial.Bold");
  gdi::Rect sub{0, 62, w, 84};
  c.draw_text("Board wargames on the computer", sub, gdi::dt_center | gdi::dt_singleline | gdi::dt_vcenter);
  // The play program and the board editor both show this picture, so its line fits either: each opens
  // its files and makes new ones from its File menu.
  c.set_font("10.Arial");
  gdi::Rect line{0, 170, w, 200};
  c.draw_text("Open a file or make a new one from the File menu.", line,
              gdi::dt_center | gdi::dt_singleline | gdi::dt_vcenter);
  return c.bitmap()->clone();
}

gdi::Bitmap symbol_editor_start_picture() {
  // A game piece on a hex, big enough to read at the grid's magnification.
  const int side = 120;
  gdi::Canvas c;
  c.create(side, side, 24);
  c.fill_rect({0, 0, side, side}, gdi::rgb(76, 181, 232));
  c.set_pen(gdi::solid_pen(gdi::rgb(40, 40, 40)));
  c.set_brush(gdi::solid_brush(gdi::rgb(110, 170, 80)));
  c.polygon({{8, 60}, {34, 15}, {86, 15}, {112, 60}, {86, 105}, {34, 105}});
  c.set_brush(gdi::solid_brush(gdi::rgb(200, 190, 120)));
  c.rectangle({38, 36, 82, 84});
  c.set_bk_mode(gdi::BkMode::transparent);
  c.set_text_color(ink);
  c.set_font("10.Arial.Bold");
  // The label rectangle is the sand square itself, so the text is centred on the piece.
  gdi::Rect label{38, 36, 82, 84};
  c.draw_text("KVR 2", label, gdi::dt_center | gdi::dt_singleline | gdi::dt_vcenter);
  return c.bitmap()->clone();
}

bool write_program_pictures(const std::string& program_folder, std::string& error) {
  std::error_code ec;
  const fs::path folder(program_folder);
  fs::create_directories(folder, ec);
  if (ec) {
    error = "cannot make the folder " + folder.string() + ": " + ec.message();
    return false;
  }
  // && stops at the first failed file, leaving its message in `error`; the later files are not
  // written.
  return write_if_different(folder / "qtlpal.bmp", palette_picture(), error) &&
         write_if_different(folder / "mainscrn.bmp", start_picture(), error) &&
         write_if_different(folder / "kvr2ie.bmp", symbol_editor_start_picture(), error);
}

}  // namespace assets
