/*
 * Draws the control panel's main picture and the introduction slides on 24-bit canvases, then
 * writes each one as a BMP file. blank gives every picture its sky background, the shape helpers
 * draw hexes, counters and a terrain board, and title and paragraph place the text.
 * write_panel_pictures makes the folders and sends each picture through write_if_different, which
 * compares the encoded bytes with the file on disk and skips identical files; the first failure
 * ends the run.
 */
#include "assets/panel_pictures.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "platform/gdi/bmp_file.h"
#include "platform/gdi/canvas.h"

namespace assets {

namespace fs = std::filesystem;

namespace {

constexpr gdi::Color sky = gdi::rgb(76, 181, 232);
constexpr gdi::Color ink = gdi::rgb(20, 30, 60);
constexpr gdi::Color field = gdi::rgb(110, 170, 80);
constexpr gdi::Color water = gdi::rgb(90, 150, 210);
constexpr gdi::Color sand = gdi::rgb(200, 190, 120);
constexpr gdi::Color woods = gdi::rgb(50, 110, 50);

void hexagon(gdi::Canvas& c, int x, int y, int r, gdi::Color fill) {
  c.set_pen(gdi::solid_pen(gdi::rgb(40, 40, 40)));
  c.set_brush(gdi::solid_brush(fill));
  // Half the hex height is r times 0.87, about r·√3/2; for r = 26 it is 22, so the six corners
  // span 52 by 44 pixels.
  const int h = r * 87 / 100;
  c.polygon({{x - r, y},
             {x - r / 2, y - h},
             {x + r / 2, y - h},
             {x + r, y},
             {x + r / 2, y + h},
             {x - r / 2, y + h}});
}

void counter(gdi::Canvas& c, int x, int y, int size, gdi::Color face) {
  c.set_pen(gdi::solid_pen(gdi::rgb(20, 20, 20)));
  c.set_brush(gdi::solid_brush(face));
  c.rectangle(x, y, x + size, y + size);
  c.set_pen(gdi::solid_pen(gdi::rgb(255, 255, 255)));
  // The margin m places the white inner box and its crossing diagonals; for size 30, m = 6, the
  // box runs from (x+6, y+12) to (x+24, y+19) and the lines join its corners at y+12 and y+18.
  const int m = size / 5;
  c.rectangle(x + m, y + 2 * m, x + size - m, y + size - 2 * m + 1);
  c.move_to(x + m, y + 2 * m);
  c.line_to(x + size - m, y + size - 2 * m);
  c.move_to(x + m, y + size - 2 * m);
  c.line_to(x + size - m, y + 2 * m);
}

// A hex board of flat-topped hexes whose odd columns sit half a hex lower, its terrain by a fixed rule.
void board(gdi::Canvas& c, const gdi::Rect& area, int r) {
  // Columns are 1.5 r apart and rows about r·√3 apart, so neighbouring hexes touch; r = 26 gives
  // steps of 39 and 44.
  const int col_step = r * 3 / 2, row_step = r * 173 / 100;
  // A hex is drawn while its centre stays inside `area`, so hexes on the edges overhang it.
  for (int col = 0; area.left + col * col_step <= area.right; ++col)
    for (int row = 0; area.top + row * row_step <= area.bottom; ++row) {
      const int x = area.left + col * col_step;
      const int y = area.top + row * row_step + (col % 2 ? row_step / 2 : 0);
      // Kinds 0, 1 and 2 give water, woods and sand, and 3 to 5 give field; col 1, row 0 gives 7 %
      // 6 = 1, woods.
      const int kind = (col * 7 + row * 3 + col * row) % 6;
      hexagon(c, x, y, r, kind == 0 ? water : kind == 1 ? woods : kind == 2 ? sand : field);
    }
}

void title(gdi::Canvas& c, const char* text, int top) {
  c.set_font("18.Arial.Bold");
  c.set_text_color(ink);
  gdi::Rect r{0, top, panel_picture_width, top + 34};
  c.draw_text(text, r, gdi::dt_center | gdi::dt_singleline | gdi::dt_vcenter);
}

void paragraph(gdi::Canvas& c, const char* text, gdi::Rect box) {
  c.set_font("10.Arial");
  c.set_text_color(ink);
  c.draw_text(text, box, gdi::dt_wordbreak | gdi::dt_left);
}

gdi::Canvas blank() {
  gdi::Canvas c;
  c.create(panel_picture_width, panel_picture_height, 24);
  c.fill_rect({0, 0, panel_picture_width, panel_picture_height}, sky);
  // Transparent background mode leaves the pixels behind the letters as they were drawn.
  c.set_bk_mode(gdi::BkMode::transparent);
  return c;
}

gdi::Bitmap taken(gdi::Canvas& c) {
  // A copy of the canvas's bitmap is returned, since the canvas itself is local to the caller.
  return c.bitmap()->clone();
}

std::vector<std::uint8_t> file_bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool write_if_different(const fs::path& target, const gdi::Bitmap& picture, std::string& error) {
  const std::vector<std::uint8_t> bytes = gdi::write_bmp(picture);
  std::error_code ec;
  // Errors from exists land in ec and count as no file, so the write is attempted.
  if (fs::exists(target, ec) && file_bytes(target) == bytes) return true;
  std::string why;
  if (!gdi::write_bmp_file(target.string(), picture, &why)) {
    error = "cannot write " + target.string() + (why.empty() ? "" : ": " + why);
    return false;
  }
  return true;
}

}  // namespace

gdi::Bitmap control_panel_picture() {
  gdi::Canvas c = blank();
  // The board area starts 10 pixels outside each side so its edge hexes are cut off; its r = 26
  // hexes fill y 96 to 394.
  board(c, {-10, 96, panel_picture_width + 10, panel_picture_height - 70}, 26);
  counter(c, 150, 180, 30, gdi::rgb(40, 70, 170));
  counter(c, 228, 224, 30, gdi::rgb(40, 70, 170));
  counter(c, 306, 180, 30, gdi::rgb(190, 40, 40));
  // The top 92 and bottom 66 rows are repainted sky after the board, which clears the hexes that
  // overhang into the title and text bands.
  c.fill_rect({0, 0, panel_picture_width, 92}, sky);
  c.fill_rect({0, panel_picture_height - 66, panel_picture_width, panel_picture_height}, sky);
  title(c, "KVR 2", 14);
  c.set_font("12.Arial.Bold");
  gdi::Rect sub{0, 52, panel_picture_width, 76};
  c.draw_text("Board wargames on the computer", sub, gdi::dt_center | gdi::dt_singleline | gdi::dt_vcenter);
  paragraph(c,
            "Play a game, make a board, or draw the symbols of a set: choose a program on the right. "
            "The File menu reopens the games and boards used last.",
            {24, panel_picture_height - 58, panel_picture_width - 24, panel_picture_height - 6});
  return taken(c);
}

gdi::Bitmap introduction_slide(int n) {
  struct Slide {
    const char* heading;
    const char* text;
  };
  static const Slide slides[introduction_slide_count] = {
      {"Welcome",
       "This short introduction shows the programs of the suite and what each one is for. Step through it "
       "with the arrows below the buttons; the square ends the show. Every program's Help menu opens the "
       "manual of the whole suite at its own section."},
      {"Symbol Editor",
       "A game starts with a symbol set: the pictures of the terrain and of the playing pieces, each at "
       "three zoom levels. The symbol editor draws them pixel by pixel and keeps them in a set file."},
      {"Map/Board Editor",
       "With a symbol set, the board editor lays out the board hex by hex: terrain, roads and rivers, "
       "hexsides, place names, map sheets and elevations. A board can also start from scanned maps, which "
       "the background board utility turns into base maps. Boards are kept in map files."},
      {"Play Game",
       "The play program puts the pieces on a board and moves them, keeps hidden pieces and cards from the "
       "other players, and records every action: the next player watches it in the replay, then moves."},
  };
  // An n outside 1 to 4 shows the first slide's text, but the number label and the n == 2 and n ==
  // 4 checks still use n as given.
  const Slide& s = slides[(n >= 1 && n <= introduction_slide_count) ? n - 1 : 0];
  gdi::Canvas c = blank();
  c.set_font("10.Arial.Bold");
  c.set_text_color(ink);
  const std::string number = std::to_string(n) + " / " + std::to_string(introduction_slide_count);
  c.text_out(panel_picture_width - 60, 12, number);
  title(c, s.heading, 24);
  if (n == 2) {
    // A set's symbols as the editor shows them: a row of terrain, a row of pieces.
    const gdi::Color terrain[] = {field, woods, water, sand, field};
    // Five cells 70 pixels apart, x from 70 to 350; each gets a grey square with a hex above and a
    // counter below, odd i red and even i blue.
    for (int i = 0; i < 5; ++i) {
      const int x = 70 + i * 70;
      c.fill_rect({x, 110, x + 56, 166}, gdi::rgb(235, 235, 235));
      hexagon(c, x + 28, 138, 24, terrain[i]);
      c.fill_rect({x, 200, x + 56, 256}, gdi::rgb(235, 235, 235));
      counter(c, x + 8, 208, 40, i % 2 ? gdi::rgb(190, 40, 40) : gdi::rgb(40, 70, 170));
    }
  } else {
    // Every slide but the second shows a board in the middle band; slide 4 adds two counters on
    // it.
    board(c, {60, 110, panel_picture_width - 60, 300}, 20);
  }
  if (n == 4) {
    counter(c, 170, 170, 24, gdi::rgb(40, 70, 170));
    counter(c, 262, 200, 24, gdi::rgb(190, 40, 40));
  }
  paragraph(c, s.text, {30, 330, panel_picture_width - 30, panel_picture_height - 10});
  return taken(c);
}

bool write_panel_pictures(const std::string& program_folder, std::string& error) {
  std::error_code ec;
  const fs::path folder = fs::path(program_folder).lexically_normal();
  fs::create_directories(folder, ec);
  if (ec) {
    error = "cannot make the folder " + folder.string() + ": " + ec.message();
    return false;
  }
  // The first file that fails stops the run, with write_if_different's message in `error`.
  if (!write_if_different(folder / "cp_main.bmp", control_panel_picture(), error)) return false;
  // The slides sit beside the program folder, as an installation keeps them.
  fs::path above = folder.has_filename() ? folder.parent_path() : folder.parent_path().parent_path();
  // For "out/bin" the parent is "out". For "out/bin/", whose normal form still ends in a separator
  // and has no filename, two parent steps also reach "out". Either way the slides go to
  // "out/First_Timer".
  const fs::path slides = above / "First_Timer";
  fs::create_directories(slides, ec);
  if (ec) {
    error = "cannot make the folder " + slides.string() + ": " + ec.message();
    return false;
  }
  for (int n = 1; n <= introduction_slide_count; ++n)
    if (!write_if_different(slides / ("Intro" + std::to_string(n) + ".bmp"), introduction_slide(n), error))
      return false;
  return true;
}

}  // namespace assets
