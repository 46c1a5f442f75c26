// The colours of the symbol editor: the transparent-colour and swap-scope dialogs, and the palette, colour
// boxes, "Custom", "X-Image", "Set Transparent Color" and Switch Color of the main window, driven through
// their controls.
#include "symbols/forms/colours.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "assets/program_pictures.h"
#include "game/data/files/symbol_set.h"
#include "game/data/model/file_choices.h"
#include "game/data/model/symbol_tables.h"
#include "game/view/symbol_picture.h"
#include "platform/testing/script.h"
#include "platform/testing/vcl_driver.h"
#include "symbols/forms/colour_forms.h"
#include "symbols/forms/program_start.h"
#include "symbols/set/set_files.h"
#include "symbols/set/set_model.h"
#include "symbols/set/set_prefs.h"
#include "tests/support/test_output.h"
#include "tests/symbols/forms/editor_fixture.h"
#include "tests/symbols/set/set_test_support.h"

namespace {

using namespace kvrsym;
using wfc::testing::Script;
using wfc::testing::VclForm;

void screenshot(VclForm& f, const std::string& name) {
  const std::string png = (kvr_test::output_dir() / ("kvrsym-" + name + ".png")).string();
  EXPECT_TRUE(f.screenshot(png));
  EXPECT_GT(std::filesystem::file_size(png), 1000u) << png;
}

class ColourForms : public ::testing::Test {
 protected:
  void SetUp() override {
    SetStartFolder();
    start_program();
  }
  void TearDown() override { end_program(); }
};

TEST_F(ColourForms, EachPanelOfTheTransparentColourDialogTakesItsColourAtOnce) {
  const std::pair<const char*, gdi::Color> panels[] = {
      {"Panel4", gdi::rgb(255, 0, 0)},   {"Panel3", gdi::rgb(128, 128, 0)},
      {"Panel9", gdi::rgb(0, 0, 255)},   {"Panel5", gdi::rgb(192, 192, 192)},
      {"Panel6", gdi::rgb(128, 0, 0)},   {"Panel7", gdi::rgb(0, 255, 128)},
      {"Panel8", gdi::rgb(128, 0, 255)}, {"Panel2", gdi::rgb(255, 255, 128)}};
  TransColor = gdi::rgb(1, 2, 3);
  Script s;
  wfc::testing::on_show(s, "GetColor", [&](VclForm& f) {
    EXPECT_EQ(f.caption(), "Set X-Color");
    EXPECT_EQ(GetColor->CPanel.Color(), gdi::rgb(1, 2, 3));
    for (const auto& [name, colour] : panels) {
      f.click(name);
      EXPECT_EQ(TransColor, colour) << name;
      EXPECT_EQ(GetColor->CPanel.Color(), colour) << name;
    }
    f.click("Panel7");
    screenshot(f, "set-x-color");
    f.click("OKBtn");
  });
  EXPECT_EQ(RunGetColor(), 1);
  EXPECT_EQ(TransColor, gdi::rgb(0, 255, 128));
  // The close box is no "OK": the caller puts the old colour back.
  wfc::testing::on_show(s, "GetColor", [](VclForm& f) {
    f.click("Panel4");
    f.close();
  });
  EXPECT_NE(RunGetColor(), 1);
  EXPECT_TRUE(s.all_answers_used());
}

TEST_F(ColourForms, TheSwapScopeIsAnsweredByOkAndEveryOtherWayOutIsACancel) {
  Script s;
  wfc::testing::on_show(s, "GlobalSwap", [](VclForm& f) {
    EXPECT_EQ(f.caption(), "Global Swap");
    EXPECT_EQ(f.text("Title"), "Global Color Swap");
    EXPECT_TRUE(f.checked("SwapScope_0"));
    screenshot(f, "global-swap");
    f.click("OkBtn");
  });
  EXPECT_EQ(RunGlobalSwap(), SwapBoard);
  struct Case {
    const char* choice;
    const char* leave;  // "OkBtn", "CancelBtn", "" the close box, "esc"
    int answer;
  } cases[] = {{"SwapScope_1", "OkBtn", SwapPieces},
               {"SwapScope_2", "OkBtn", SwapBoth},
               {"SwapScope_2", "CancelBtn", SwapCancelled},
               {"SwapScope_1", "", SwapCancelled},
               {"SwapScope_0", "esc", SwapCancelled}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.choice) + " " + c.leave);
    wfc::testing::on_show(s, "GlobalSwap", [&](VclForm& f) {
      f.check(c.choice);
      if (std::string(c.leave) == "esc")
        f.press_escape();
      else if (*c.leave)
        f.click(c.leave);
      else
        f.close();
    });
    EXPECT_EQ(RunGlobalSwap(), c.answer);
  }
  EXPECT_TRUE(s.all_answers_used());
}

// ---- The main window ----------------------------------------------------------------------------------

using kvrsym_test::EditorWindow;

constexpr gdi::Color olive = gdi::rgb(128, 128, 0), teal = gdi::rgb(0, 128, 128);

// The middle pixel of palette cell k.
int pal_x(int k) {
  return (k % 16) * 8 + 4;
}
int pal_y(int k) {
  return (k / 16) * 8 + 4;
}

// A palette entry that is its own first index and is neither black nor `other`.
int usable_entry(int from, gdi::Color other = gdi::black) {
  for (int k = from; k < 256; ++k) {
    const auto c = static_cast<gdi::Color>(PalColors[k]);
    if (PalIndex(c) == k && c != gdi::black && c != other) return k;
  }
  return -1;
}

std::string index_text(gdi::Color c) {
  const int k = PalIndex(c);
  if (k < 0) return "---";
  char buf[16];
  std::snprintf(buf, sizeof buf, "%03d", k);
  return buf;
}

std::string strip_path(const std::string& set, const char* suffix) {
  return wfc::resolve_existing(set.substr(0, set.size() - 4) + suffix);
}

gdi::Bitmap read_strip(const std::string& set, const char* suffix) {
  gdi::Bitmap b;
  EXPECT_TRUE(gdi::read_bmp_file(strip_path(set, suffix), b)) << suffix;
  return b;
}

struct PixelChange {
  int x, y;
  gdi::Color was, now;
  bool operator==(const PixelChange&) const = default;
};

// The pixels in which two pictures of one size differ.
std::vector<PixelChange> changes(const gdi::Bitmap& was, const gdi::Bitmap& now) {
  std::vector<PixelChange> out;
  EXPECT_EQ(was.width(), now.width());
  EXPECT_EQ(was.height(), now.height());
  for (int y = 0; y < std::min(was.height(), now.height()); ++y)
    for (int x = 0; x < std::min(was.width(), now.width()); ++x)
      if (was.pixel(x, y) != now.pixel(x, y)) out.push_back({x, y, was.pixel(x, y), now.pixel(x, y)});
  return out;
}

const char* const picture_strips[] = {"-t1.bmp", "-t2.bmp", "-t3.bmp", "-u1.bmp", "-u2.bmp", "-u3.bmp"};
const char* const mask_strips[] = {"-m1.bmp", "-m2.bmp", "-m3.bmp"};

class ColourWindow : public EditorWindow {
 protected:
  void SetUp() override {
    EditorWindow::SetUp();
    // The palette picture the build puts beside the program.
    ASSERT_TRUE(gdi::write_bmp_file(StartFolder + "qtlpal.bmp", assets::palette_picture()));
  }
  // Picks symbol list row `row` of a kind through the "Symbols" menu.
  void edit(Script& s, VclForm& f, int kind, int row) {
    wfc::testing::on_show(s, "Symbols", [row](VclForm& l) {
      l.select_rows("SymList", row, row);
      l.click("OpenSym");
    });
    f.pick(kind == 1 ? "TerrainSymbols1" : "UnitSymbols1");
  }
  static void palette_click(VclForm& f, int k, int button = wfc::button_left) {
    f.mouse_down("ColorGrid", pal_x(k), pal_y(k), button);
    f.mouse_up("ColorGrid", pal_x(k), pal_y(k), button);
  }
  static void choose_custom(Script& s, VclForm& f, gdi::Color c) {
    s.answer_color(wfc::rgb(gdi::red(c), gdi::green(c), gdi::blue(c)));
    f.click("SpeedButton1");
  }
  static void box_click(VclForm& f, const char* box, int button) {
    f.mouse_down(box, 5, 5, button);
    f.mouse_up(box, 5, 5, button);
  }
  static std::string index_box() { return Form1->Panel3.Caption(); }
  // Ctrl+G, in Switch Color mode: every later switch asks for the scope.
  static void ask_scope_from_now_on(VclForm& f) {
    f.click("SwitchClr");
    f.key('G', wfc::mod_ctrl, "SwitchClr");
    ASSERT_TRUE(GlobalSwapPending);
  }
};

TEST_F(ColourWindow, PaletteBoxesAndCustomSetTheColoursAndNeverBlack) {
  Script s;
  run(s, [&](VclForm& f) {
    // The transparent colour can be set before any symbol is in edit.
    EXPECT_TRUE(Form1->SetXColor.Enabled());
    open_set(s, f, demo_, 2, 0);
    // Hovering the palette names the cell's index.
    for (int k : {0, 7, 16, 255}) {
      f.mouse_move("ColorGrid", pal_x(k), pal_y(k));
      char want[16];
      std::snprintf(want, sizeof want, "%03d", k);
      EXPECT_EQ(index_box(), want);
    }
    // Left and right buttons on the palette.
    const int a = usable_entry(1), b = usable_entry(a + 1, static_cast<gdi::Color>(PalColors[a]));
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    palette_click(f, a);
    palette_click(f, b, wfc::button_right);
    EXPECT_EQ(PrimaryColor, static_cast<gdi::Color>(PalColors[a]));
    EXPECT_EQ(SecondaryColor, static_cast<gdi::Color>(PalColors[b]));
    EXPECT_EQ(Form1->PCBox.Color(), PrimaryColor);
    EXPECT_EQ(Form1->SCBox.Color(), SecondaryColor);
    f.mouse_move("PCBox", 5, 5);
    EXPECT_EQ(index_box(), index_text(PrimaryColor));
    // The boxes copy one colour to the other; the transparent-colour box gives either.
    box_click(f, "PCBox", wfc::button_right);
    EXPECT_EQ(SecondaryColor, static_cast<gdi::Color>(PalColors[a]));
    palette_click(f, b, wfc::button_right);
    box_click(f, "SCBox", wfc::button_left);
    EXPECT_EQ(PrimaryColor, static_cast<gdi::Color>(PalColors[b]));
    box_click(f, "XClrPan", wfc::button_right);
    EXPECT_EQ(SecondaryColor, static_cast<gdi::Color>(TransColor));
    palette_click(f, a);
    box_click(f, "XClrPan", wfc::button_left);
    EXPECT_EQ(PrimaryColor, static_cast<gdi::Color>(TransColor));
    f.mouse_move("XClrPan", 5, 5);
    EXPECT_EQ(index_box(), index_text(static_cast<gdi::Color>(TransColor)));
    // Black from the palette, from the colour dialog, and a colour the palette lacks.
    int black = -1;
    for (int k = 0; k < 256 && black < 0; ++k)
      if (PalColors[k] == 0) black = k;
    ASSERT_GE(black, 0) << "the palette has black";
    palette_click(f, black);
    palette_click(f, black, wfc::button_right);
    EXPECT_EQ(PrimaryColor, NotBlack);
    EXPECT_EQ(SecondaryColor, NotBlack);
    choose_custom(s, f, gdi::rgb(200, 201, 202));
    EXPECT_EQ(PrimaryColor, gdi::rgb(200, 201, 202));
    ASSERT_LT(PalIndex(PrimaryColor), 0);
    f.mouse_move("PCBox", 5, 5);
    EXPECT_EQ(index_box(), "---");
    choose_custom(s, f, gdi::black);
    EXPECT_EQ(PrimaryColor, NotBlack);
    EXPECT_EQ(Form1->PCBox.Color(), NotBlack);
    s.cancel_color();
    f.click("SpeedButton1");
    EXPECT_EQ(PrimaryColor, NotBlack);
  });
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
}

TEST_F(ColourWindow, SwitchColorReplacesExactMatchesInTheLevelInEditOnly) {
  Script s;
  run(s, [&](VclForm& f) {
    open_set(s, f, demo_, 2, 0);
    f.click("SwitchClr");
    EXPECT_EQ(DrawMode, 7);
    EXPECT_EQ(Form1->ModeLbl.Caption(), "Switch Color");
    const gdi::Color face = work(2, 2);
    // A pixel one step away from the face colour stays as it is.
    const gdi::Color near = gdi::rgb(gdi::red(face), gdi::green(face), gdi::blue(face) ^ 1);
    WorkImage.set_pixel(5, 5, near);
    gdi::Bitmap before = WorkImage.clone(), level2 = SymImages[1].clone(), level3 = SymImages[2].clone();
    choose_custom(s, f, olive);
    click(f, 2, 2);
    int switched = 0;
    for (int y = 0; y < before.height(); ++y)
      for (int x = 0; x < before.width(); ++x) {
        const gdi::Color was = before.pixel(x, y);
        EXPECT_EQ(work(x, y), was == face ? olive : was) << x << "," << y;
        switched += was == face;
      }
    EXPECT_GT(switched, 20);
    EXPECT_EQ(work(5, 5), near);
    EXPECT_TRUE(changes(level2, SymImages[1]).empty());
    EXPECT_TRUE(changes(level3, SymImages[2]).empty());
    EXPECT_TRUE(f.enabled("SaveImg"));
    // The right button takes the secondary colour.
    palette_click(f, usable_entry(1, olive), wfc::button_right);
    click(f, 2, 2, wfc::button_right);
    EXPECT_EQ(work(2, 2), SecondaryColor);
    EXPECT_EQ(work(5, 5), near);
  });
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
}

// Olive put into the strips of terrain symbol 1 and piece 1 at every level, in the middle of the terrain
// cell and at (2, 2) of the piece, so that one colour is found in all six picture strips.
void add_olive(const std::string& set) {
  const int cell[3] = {20, 30, 40};
  for (int z = 0; z < 3; ++z) {
    const char* t[] = {"-t1.bmp", "-t2.bmp", "-t3.bmp"};
    const char* u[] = {"-u1.bmp", "-u2.bmp", "-u3.bmp"};
    gdi::Bitmap b = read_strip(set, t[z]);
    b.set_pixel(cell[z] / 2, cell[z] / 2, olive);
    ASSERT_TRUE(gdi::write_bmp_file(strip_path(set, t[z]), b));
    b = read_strip(set, u[z]);
    b.set_pixel(2, 2, olive);
    ASSERT_TRUE(gdi::write_bmp_file(strip_path(set, u[z]), b));
  }
}

TEST_F(ColourWindow, AGlobalSwapOfBothKindsRewritesTheSixStripsAfterStoringTheSymbol) {
  add_olive(demo_);
  std::vector<gdi::Bitmap> before;
  for (const char* p : picture_strips) before.push_back(read_strip(demo_, p));
  std::vector<kvrsym_test::Bytes> masks;
  for (const char* p : mask_strips) masks.push_back(kvrsym_test::read_all(strip_path(demo_, p)));
  gdi::Color pen = 0;
  Script s;
  run(s, [&](VclForm& f) {
    open_set(s, f, demo_, 1, 0);
    // A change not yet stored: one pixel drawn with the pen.
    const int k = usable_entry(1, olive);
    palette_click(f, k);
    pen = PrimaryColor;
    f.click("SetDrwMde");
    click(f, 10, 5);
    ASSERT_EQ(work(10, 5), pen);
    ask_scope_from_now_on(f);
    choose_custom(s, f, teal);
    wfc::testing::on_show(s, "GlobalSwap", [](VclForm& g) {
      g.check("SwapScope_2");
      g.click("OkBtn");
    });
    click(f, 10, 10);
    // The symbol was read back from the strips: it shows the swap and keeps the pen's pixel.
    EXPECT_EQ(work(10, 10), teal);
    EXPECT_EQ(work(10, 5), pen);
    // The swap keeps asking for its scope; a cancel changes nothing.
    auto files = kvrsym_test::folder_files(folder_ + "demo/");
    wfc::testing::on_show(s, "GlobalSwap", [](VclForm& g) { g.click("CancelBtn"); });
    click(f, 10, 10);
    EXPECT_TRUE(GlobalSwapPending);
    EXPECT_EQ(kvrsym_test::folder_files(folder_ + "demo/"), files);
  });
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  const int cell[3] = {20, 30, 40};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(picture_strips[i]);
    const int z = i % 3;
    std::vector<PixelChange> want;
    if (i < 3) {
      // The terrain symbol was stored first, with its pen pixel, at level 1.
      if (z == 0) want.push_back({10, 5, before[0].pixel(10, 5), pen});
      want.push_back({cell[z] / 2, cell[z] / 2, olive, teal});
    } else {
      want.push_back({2, 2, olive, teal});
    }
    std::sort(want.begin(), want.end(), [](const PixelChange& a, const PixelChange& b) {
      return std::pair(a.y, a.x) < std::pair(b.y, b.x);
    });
    EXPECT_EQ(changes(before[static_cast<std::size_t>(i)], read_strip(demo_, picture_strips[i])), want);
  }
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(kvrsym_test::read_all(strip_path(demo_, mask_strips[i])), masks[static_cast<std::size_t>(i)])
        << mask_strips[i];
}

TEST_F(ColourWindow, AGlobalSwapShowsATransparentPieceInTheTransparentColourAgain) {
  Script s;
  run(s, [&](VclForm& f) {
    open_set(s, f, demo_, 2, 0);
    ASSERT_GT(SymTransparent, 0);
    ASSERT_EQ(work(0, 0), static_cast<gdi::Color>(TransColor));
    ask_scope_from_now_on(f);
    choose_custom(s, f, teal);
    wfc::testing::on_show(s, "GlobalSwap", [](VclForm& g) {
      g.check("SwapScope_1");
      g.click("OkBtn");
    });
    click(f, 2, 2);
    EXPECT_EQ(work(2, 2), teal);
    // The border is black in the strips and shows in the transparent colour at every level.
    for (const gdi::Bitmap& img : SymImages) EXPECT_EQ(img.pixel(0, 0), static_cast<gdi::Color>(TransColor));
    EXPECT_EQ(work(0, 0), static_cast<gdi::Color>(TransColor));
    EXPECT_EQ(read_strip(demo_, "-u1.bmp").pixel(0, 0), gdi::black);
    EXPECT_EQ(read_strip(demo_, "-u1.bmp").pixel(2, 2), teal);
  });
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
}

using kvrsym_test::FileSizeLimit;

TEST_F(ColourWindow, AGlobalSwapThatCannotWriteAStripLeavesEveryStripAsItWas) {
  // Olive in all six strips: the swap has all six to write, the largest terrain strip among them.
  add_olive(demo_);
  std::vector<kvrsym_test::Bytes> before;
  for (const char* p : picture_strips) before.push_back(kvrsym_test::read_all(strip_path(demo_, p)));
  // Room for the piece's own files (stored first) but not for the largest terrain strip.
  const auto largest_piece_strip = std::filesystem::file_size(strip_path(demo_, "-u3.bmp"));
  ASSERT_LT(largest_piece_strip + 1000, std::filesystem::file_size(strip_path(demo_, "-t3.bmp")));
  Script s;
  run(s, [&](VclForm& f) {
    open_set(s, f, demo_, 2, 0);
    const gdi::Bitmap shown = WorkImage.clone();
    ask_scope_from_now_on(f);
    choose_custom(s, f, teal);
    wfc::testing::on_show(s, "GlobalSwap", [](VclForm& g) {
      g.check("SwapScope_2");
      g.click("OkBtn");
    });
    s.answer_box(wfc::id_ok, "Error");
    {
      FileSizeLimit limit(static_cast<rlim_t>(largest_piece_strip + 1000));
      click(f, 2, 2);
    }
    EXPECT_TRUE(changes(shown, WorkImage).empty());
  });
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(kvrsym_test::read_all(strip_path(demo_, picture_strips[i])),
              before[static_cast<std::size_t>(i)])
        << picture_strips[i];
}

// The mask rectangle of a symbol at a level: true where the mask is white (the board shows through).
std::vector<bool> mask_white(const std::string& set, int mask, int z) {
  const symbol_struct& m = MaskSyms[static_cast<std::size_t>(mask - 1)];
  const char* names[] = {"-m1.bmp", "-m2.bmp", "-m3.bmp"};
  gdi::Bitmap strip = read_strip(set, names[z]);
  std::vector<bool> out;
  for (int y = m.top[z]; y <= m.bottom[z]; ++y)
    for (int x = m.left[z]; x <= m.right[z]; ++x) out.push_back(strip.pixel(x, y) == gdi::white);
  return out;
}

// The same for the piece's own picture: true where it is black.
std::vector<bool> picture_black(const std::string& set, int piece, int z) {
  const symbol_struct& p = UnitSyms[static_cast<std::size_t>(piece - 1)];
  const char* names[] = {"-u1.bmp", "-u2.bmp", "-u3.bmp"};
  gdi::Bitmap strip = read_strip(set, names[z]);
  std::vector<bool> out;
  for (int y = p.top[z]; y <= p.bottom[z]; ++y)
    for (int x = p.left[z]; x <= p.right[z]; ++x) out.push_back(strip.pixel(x, y) == gdi::black);
  return out;
}

// Piece `name` of the set as the play program draws it in a box of its level-1 size on `back`.
gdi::Bitmap drawn_by_play_program(const std::string& set, const std::string& name, gdi::Color back) {
  kvrgame::sym_set_path = wfc::WFilePath(set);
  kvrgame::file_resolved = 1;
  gdi::Bitmap b;
  EXPECT_TRUE(kvrgame::load_symbol_set());
  for (int i = 0; i < kvrgame::unit_sym_count; ++i) {
    const symbol_struct& u = kvrgame::unit_sym_dat[static_cast<std::size_t>(i)];
    if (std::string(u.name, strnlen(u.name, sizeof u.name)) != name) continue;
    EXPECT_TRUE(
        kvrgame::draw_symbol_picture(b, i, u.right[0] - u.left[0] + 1, u.bottom[0] - u.top[0] + 1, back));
  }
  EXPECT_FALSE(b.empty()) << name;
  return b;
}

TEST_F(ColourWindow, TheXImageBoxAddsAndRemovesThePiecesMaskAndThePlayProgramDrawsItSeeThrough) {
  Script s;
  run(s, [&](VclForm& f) {
    // The demo's pieces share one mask; stored with a change, each of the first two gets its own.
    open_set(s, f, demo_, 2, 0);
    ASSERT_TRUE(f.checked("TransBox"));
    ASSERT_TRUE(Form1->SetXColor.Enabled());
    f.click("SetDrwMde");
    click(f, 2, 2);
    f.click("SaveImg");
    edit(s, f, 2, 1);
    click(f, 2, 2);
    f.click("SaveImg");
    ASSERT_EQ(MaskCount, 4);
    ASSERT_EQ(UnitSyms[0].value, 3);
    ASSERT_EQ(UnitSyms[1].value, 4);
    // Unticked and stored: the first piece's mask goes and the second's takes its number.
    edit(s, f, 2, 0);
    f.check("TransBox", false);
    EXPECT_EQ(SymTransparent, 0);
    EXPECT_FALSE(Form1->SetXColor.Enabled());
    EXPECT_TRUE(f.enabled("SaveImg"));
    f.click("SaveImg");
    EXPECT_EQ(MaskCount, 3);
    EXPECT_EQ(UnitSyms[0].value, 0);
    EXPECT_EQ(UnitSyms[1].value, 3);
    for (int z = 0; z < 3; ++z) EXPECT_EQ(mask_white(demo_, 3, z), picture_black(demo_, 2, z)) << z;
    // The box recoloured nothing: the transparent border stays in the transparent colour, now opaque.
    EXPECT_EQ(read_strip(demo_, "-u1.bmp").pixel(0, 0), static_cast<gdi::Color>(TransColor));
    // Ticked again and stored: a mask of its own, white where the stored picture is black.
    f.check("TransBox", true);
    EXPECT_EQ(SymTransparent, 1);
    EXPECT_TRUE(Form1->SetXColor.Enabled());
    f.click("SaveImg");
    EXPECT_EQ(MaskCount, 4);
    EXPECT_EQ(UnitSyms[0].value, 4);
    for (int z = 0; z < 3; ++z) {
      EXPECT_EQ(mask_white(demo_, 4, z), picture_black(demo_, 1, z)) << z;
      EXPECT_TRUE(mask_white(demo_, 4, z).front()) << z;
    }
    f.screenshot(shot("main-transparent-piece"));
  });
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  EXPECT_GT(std::filesystem::file_size(shot("main-transparent-piece")), 1000u);
  const gdi::Color back = gdi::rgb(250, 240, 20);
  gdi::Bitmap drawn = drawn_by_play_program(demo_, "Blue Infantry", back);
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn.pixel(0, 0), back);
  EXPECT_EQ(drawn.pixel(13, 7), back);
  EXPECT_NE(drawn.pixel(2, 2), back);
  EXPECT_NE(drawn.pixel(7, 7), back);
}

TEST_F(ColourWindow, ANewTransparentColourRecoloursAllThreeLevelsAndRestartsUndo) {
  Script s;
  run(s, [&](VclForm& f) {
    // A terrain symbol of a hex set is not transparent: the item stays off.
    open_set(s, f, demo_, 1, 0);
    EXPECT_TRUE(f.enabled("TransBox"));
    EXPECT_FALSE(f.checked("TransBox"));
    EXPECT_FALSE(Form1->SetXColor.Enabled());
    edit(s, f, 2, 2);
    ASSERT_GT(SymTransparent, 0);
    const auto old = static_cast<gdi::Color>(TransColor);
    f.click("SetDrwMde");
    click(f, 3, 3);
    std::vector<gdi::Bitmap> before;
    before.push_back(WorkImage.clone());
    before.push_back(SymImages[1].clone());
    before.push_back(SymImages[2].clone());
    // Closed without "OK": the old colour stays and nothing changes.
    wfc::testing::on_show(s, "GetColor", [](VclForm& g) {
      g.click("Panel9");
      g.close();
    });
    f.pick("SetXColor");
    EXPECT_EQ(static_cast<gdi::Color>(TransColor), old);
    EXPECT_TRUE(changes(before[0], WorkImage).empty());
    const gdi::Color red = gdi::rgb(255, 0, 0);
    wfc::testing::on_show(s, "GetColor", [](VclForm& g) {
      g.click("Panel4");
      g.click("OKBtn");
    });
    f.pick("SetXColor");
    EXPECT_EQ(static_cast<gdi::Color>(TransColor), red);
    EXPECT_EQ(Form1->XClrPan.Color(), red);
    const gdi::Bitmap* now[] = {&WorkImage, &SymImages[1], &SymImages[2]};
    for (int z = 0; z < 3; ++z) {
      SCOPED_TRACE(z);
      const auto c = changes(before[static_cast<std::size_t>(z)], *now[z]);
      EXPECT_GT(c.size(), 20u);
      for (const PixelChange& p : c) EXPECT_TRUE(p.was == old && p.now == red) << p.x << "," << p.y;
      int left = 0;
      for (int y = 0; y < now[z]->height(); ++y)
        for (int x = 0; x < now[z]->width(); ++x) left += now[z]->pixel(x, y) == old;
      EXPECT_EQ(left, 0);
    }
    EXPECT_EQ(SymImages[0].pixel(3, 3), work(3, 3));
    // The undo ring starts afresh: the pen's pixel is not undone.
    const gdi::Bitmap shown = WorkImage.clone();
    f.click("UndoBtn");
    EXPECT_TRUE(changes(shown, WorkImage).empty());
  });
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  // The preferences keep the new colour.
  auto prefs = kvrsym_test::read_all(StartFolder + "symedt.prf");
  EXPECT_EQ(std::string(prefs.begin(), prefs.end()).rfind(std::to_string(gdi::rgb(255, 0, 0)) + "\r\n", 0),
            0u);
}

TEST_F(ColourWindow, AConvertedSetKeepsTheXImageBoxDisabledAndCleared) {
  ASSERT_EQ(OpenSetFile(demo_), 1);
  ConvertedSet = 1;
  ASSERT_TRUE(WriteSet());
  Script s;
  run(s, [&](VclForm& f) {
    open_set(s, f, demo_, 2, 0);
    for (int step = 0; step < 2; ++step) {
      EXPECT_FALSE(f.enabled("TransBox")) << step;
      EXPECT_FALSE(f.checked("TransBox")) << step;
      EXPECT_FALSE(Form1->SetXColor.Enabled()) << step;
      f.click("ZmLvPls");
    }
    // Nothing is recoloured: the transparent border shows black.
    EXPECT_EQ(work(0, 0), gdi::black);
  });
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
}

}  // namespace
