// vcl controls through the scripted mode: grids and their range selection, mouse events with each button
// on an image, canvases drawing by gdi's rules, menus, pictures, the clipboard, the help, and a gallery
// form holding every kind of control.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/gdi/bmp_file.h"
#include "platform/shell/help.h"
#include "platform/testing/script.h"
#include "platform/testing/vcl_driver.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/graphics.h"
#include "platform/vcl/menus.h"
#include "platform/wfc/event_ids.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_output.h"

namespace {

using wfc::testing::Script;
using wfc::testing::VclForm;

// The gallery form's layout has one row per control: name, class, parent name (empty for the
// form), bounds, caption, a second string, and options. Each control member of TGallery is found
// by the name in its row.
const vcl::Layout gallery_layout{
    "Gallery", "Every control", 420, 330, vcl::BorderStyle::bsSingle, vcl::Position::poScreenCenter,
    "8.Arial", 0, 0,
    {{"Label1", vcl::Class::TLabel, "", {8, 8, 120, 16}, "A label", "", {}},
     {"Edit1", vcl::Class::TEdit, "", {8, 28, 120, 21}, "typed", "", {}},
     {"Button1", vcl::Class::TButton, "", {8, 56, 75, 25}, "Button", "", {.hint = "a hint"}},
     {"Speed1", vcl::Class::TSpeedButton, "", {90, 56, 38, 25}, "Spd", "", {}},
     {"Check1", vcl::Class::TCheckBox, "", {8, 88, 120, 17}, "Check box", "", {}},
     {"Radio1", vcl::Class::TRadioButton, "", {8, 108, 120, 17}, "Radio button", "", {}},
     {"Group1", vcl::Class::TGroupBox, "", {8, 130, 120, 50}, "Group box", "", {}},
     {"InGroup", vcl::Class::TLabel, "Group1", {10, 20, 100, 16}, "inside", "", {}},
     {"Choice", vcl::Class::TRadioGroup, "", {8, 186, 120, 76}, "Radio group", "",
      {.items = {"One", "Two", "Three"}}},
     {"Panel1", vcl::Class::TPanel, "", {140, 8, 120, 30}, "Panel", "", {.color = gdi::rgb(255, 255, 160), .has_color = true}},
     {"Image1", vcl::Class::TImage, "", {140, 46, 60, 60}, "", "", {}},
     {"Image2", vcl::Class::TImage, "", {206, 46, 60, 60}, "", "", {.style = wfc::scaled}},
     {"Paint1", vcl::Class::TPaintBox, "", {140, 112, 60, 40}, "", "", {}},
     {"Draw1", vcl::Class::TDrawGrid, "", {206, 112, 64, 40}, "", "", {}},
     {"Grid1", vcl::Class::TStringGrid, "", {280, 8, 130, 120}, "", "",
      {.columns = 2, .rows = 6, .col_width = 60}},
     {"Scroll1", vcl::Class::TScrollBar, "", {280, 136, 130, 17}, "", "", {.style = wfc::horizontal}},
     {"Num", vcl::Class::TEdit, "", {280, 160, 40, 21}, "3", "", {}},
     {"Up1", vcl::Class::TUpDown, "", {320, 160, 17, 21}, "", "", {.buddy = "Num"}},
     {"Spin1", vcl::Class::TSpinButton, "", {350, 160, 17, 21}, "", "", {}},
     {"Progress1", vcl::Class::TProgressBar, "", {140, 160, 130, 16}, "", "", {}},
     {"Status1", vcl::Class::TStatusBar, "", {0, 0, 0, 0}, "", "", {}}}};

// In each menu row the first number is the nesting level: 0 is a top menu, and 1 is an item under
// the last top menu. Next come the name, the caption and the shortcut. The flags that follow are
// enabled, visible and checked, as the menu test reads them for Off1, Hidden1 and About1.
const std::vector<vcl::MenuRow> gallery_menu{
    {0, "FileMenu", "File", "Ctrl+F"},
    {1, "Open1", "Open"},
    {1, "N1", "-"},
    {1, "Hidden1", "Hidden", "", true, false},
    {1, "Off1", "Disabled", "", false},
    {0, "HelpMenu", "Help", "Ctrl+H"},
    {1, "About1", "About", "", true, true, true},
};

// A form holding one control of each kind. Its handlers append text to log, so tests compare the
// events raised with an expected list.
class TGallery : public vcl::TForm {
 public:
  TGallery() : vcl::TForm(gallery_layout) {
    SetMenu(&MainMenu1);
    Open1.OnClick = [this] { log.push_back("Open1Click"); };
    // Logs the selection's top and bottom rows, so a click on row 2 alone gives Grid1Click 2-2.
    Grid1.OnClick = [this] {
      log.push_back("Grid1Click " + std::to_string(Grid1.Selection().Top) + "-" +
                    std::to_string(Grid1.Selection().Bottom));
    };
    Image1.OnMouseDown = [this](vcl::TMouseButton b, int shift, int x, int y) { mouse("down", b, shift, x, y); };
    Image1.OnMouseUp = [this](vcl::TMouseButton b, int shift, int x, int y) { mouse("up", b, shift, x, y); };
    Image1.OnMouseMove = [this](int shift, int x, int y) {
      log.push_back("move " + std::to_string(shift) + " " + std::to_string(x) + "," + std::to_string(y));
    };
    Spin1.OnUpClick = [this] { log.push_back("up"); };
    Spin1.OnDownClick = [this] { log.push_back("down"); };
    Choice.OnClick = [this] { log.push_back("Choice " + std::to_string(Choice.ItemIndex())); };
    // Fills each cell with a colour taken from its column and row; for example, column 2, row 1
    // gets rgb(120, 60, 200).
    Draw1.OnDrawCell = [this](int c, int r, gdi::Rect cell) {
      Draw1.Canvas().fill_rect(cell, gdi::rgb(c * 60, r * 60, 200));
    };
    Paint1.OnPaint = [this] {
      Paint1.Canvas().set_brush(gdi::hatch_brush(gdi::Hatch::fdiagonal, gdi::black));
      Paint1.Canvas().rectangle(2, 2, 58, 38);
    };
  }
  // MainMenu1 is declared before the items, so it is built first. Each TMenuItem then looks up its
  // row by name in it.
  vcl::TMainMenu MainMenu1{gallery_menu};
  vcl::TMenuItem Open1{MainMenu1, "Open1"};
  vcl::TMenuItem Hidden1{MainMenu1, "Hidden1"};
  vcl::TMenuItem Off1{MainMenu1, "Off1"};
  vcl::TMenuItem About1{MainMenu1, "About1"};
  vcl::TLabel Label1{*this, "Label1"};
  vcl::TEdit Edit1{*this, "Edit1"};
  vcl::TButton Button1{*this, "Button1"};
  vcl::TSpeedButton Speed1{*this, "Speed1"};
  vcl::TCheckBox Check1{*this, "Check1"};
  vcl::TRadioButton Radio1{*this, "Radio1"};
  vcl::TGroupBox Group1{*this, "Group1"};
  vcl::TRadioGroup Choice{*this, "Choice"};
  vcl::TPanel Panel1{*this, "Panel1"};
  vcl::TImage Image1{*this, "Image1"};
  vcl::TImage Image2{*this, "Image2"};
  vcl::TPaintBox Paint1{*this, "Paint1"};
  vcl::TDrawGrid Draw1{*this, "Draw1"};
  vcl::TStringGrid Grid1{*this, "Grid1"};
  vcl::TScrollBar Scroll1{*this, "Scroll1"};
  vcl::TUpDown Up1{*this, "Up1"};
  vcl::TSpinButton Spin1{*this, "Spin1"};
  vcl::TProgressBar Progress1{*this, "Progress1"};
  vcl::TStatusBar Status1{*this, "Status1"};
  std::vector<std::string> log;

 protected:
  // Runs once when the form is created, before any showing. It fills the grid, draws on Image1 and
  // sets the starting values the tests check.
  void FormCreate() override {
    for (int r = 0; r < 6; ++r) {
      // Column 0 holds the row's heading and column 1 holds r*10, so column 1, row 3 reads 30.
      Grid1.SetCell(0, r, "Row " + std::to_string(r));
      Grid1.SetCell(1, r, std::to_string(r * 10));
    }
    gdi::Canvas& c = Image1.Canvas();
    c.set_pen(gdi::solid_pen(gdi::rgb(200, 0, 0)));
    c.move_to(0, 0);
    // By the gdi rule, line_to leaves out its end pixel, so the line ends at (58,58).
    c.line_to(59, 59);
    gdi::Bitmap small;
    small.create(6, 6, 24);
    small.fill(gdi::rgb(0, 120, 0));
    small.set_pixel(0, 0, gdi::white);
    Image2.SetPicture(small);
    Draw1.SetGrid(4, 2, 16, 20);
    Choice.SetItemIndex(1);
    Up1.SetRange(0, 10);
    // Starts at 3, the text of the buddy edit Num. One spin up later makes it 4.
    Up1.SetPosition(3);
    Scroll1.SetRange(0, 20);
    Progress1.SetRange(0, 10);
    Progress1.SetPosition(6);
    Status1.SetSimpleText("status text");
  }

 private:
  // Formats one mouse event as its kind, the button, the shift state and the pixel. Any button
  // other than left or right is named middle.
  void mouse(const char* what, vcl::TMouseButton b, int shift, int x, int y) {
    const char* name = b == vcl::TMouseButton::mbLeft ? "left" : b == vcl::TMouseButton::mbRight ? "right" : "middle";
    log.push_back(std::string(what) + " " + name + " " + std::to_string(shift) + " " + std::to_string(x) + "," +
                  std::to_string(y));
  }
};

TEST(VclControls, GalleryHoldsEveryKindAndItsScreenshotIsWritten) {
  TGallery* g = nullptr;
  vcl::Application().CreateForm(g);
  Script s;
  const std::string png = (kvr_test::output_dir() / "vcl-gallery.png").string();
  // Deletes an old screenshot so that the exists check below cannot pass on a stale file.
  std::filesystem::remove(png);
  // Runs once Gallery shows. It asks Paint1 and Image1 to repaint, captures the form, then closes
  // it so ShowModal returns.
  wfc::testing::on_show(s, "Gallery", [&](VclForm& f) {
    g->Paint1.Invalidate();
    g->Image1.Invalidate();
    EXPECT_TRUE(f.screenshot(png));
    f.close();
  });
  g->ShowModal();
  ASSERT_TRUE(std::filesystem::exists(png));
  // More than 2000 bytes shows that a real image was written.
  EXPECT_GT(std::filesystem::file_size(png), 2000u);
}

TEST(VclControls, StringGridSelectsARowOrARangeAndClicks) {
  TGallery* g = nullptr;
  vcl::Application().CreateForm(g);
  Script s;
  wfc::testing::on_show(s, "Gallery", [&](VclForm& f) {
    // The arguments are grid, row and column, so this clicks row 2 and logs Grid1Click 2-2.
    f.grid_click("Grid1", 2, 0);
    // Clicks row 4 and then extends to row 1. The selection is kept ordered, so it logs 1-4 with
    // Top 1 and Bottom 4.
    f.select_rows("Grid1", 4, 1);
    f.close();
  });
  g->ShowModal();
  EXPECT_EQ(g->log, (std::vector<std::string>{"Grid1Click 2-2", "Grid1Click 4-4", "Grid1Click 1-4"}));
  EXPECT_EQ(g->Grid1.Selection().Top, 1);
  EXPECT_EQ(g->Grid1.Selection().Bottom, 4);
  // Cell takes the column first, then the row: column 1, row 3 holds 3*10.
  EXPECT_EQ(g->Grid1.Cell(1, 3), "30");
  // Code selects without a click.
  g->Grid1.SetRow(5);
  EXPECT_EQ(g->Grid1.Row(), 5);
  EXPECT_EQ(g->log.size(), 3u);
}

TEST(VclControls, AnEditedStringGridTakesTypingIntoTheChosenCell) {
  TGallery* g = nullptr;
  vcl::Application().CreateForm(g);
  Script s;
  wfc::testing::on_show(s, "Gallery", [&](VclForm& f) {
    // Until the form says so, typing changes no cell.
    f.type_in_cell("Grid1", 2, 1, "5");
    EXPECT_EQ(g->Grid1.Cell(1, 2), "20");

    g->Grid1.SetEditing(true, 1, 0);
    // Typing replaces what the cell held, and the cell holds it while it is still being edited.
    f.type_in_cell("Grid1", 2, 1, "42");
    EXPECT_EQ(g->Grid1.Cell(1, 2), "42");
    // Esc puts back what the cell held.
    f.press_escape();
    EXPECT_EQ(g->Grid1.Cell(1, 2), "20");
    EXPECT_TRUE(f.is_open()) << "Esc ended the typing, not the form";
    // Another cell chosen ends the typing in the first, which keeps it.
    f.type_in_cell("Grid1", 4, 1, "7");
    // Choosing row 5 ends the typing in row 4, which keeps its 7.
    f.type_in_cell("Grid1", 5, 1, "130");
    EXPECT_EQ(g->Grid1.Cell(1, 4), "7");
    EXPECT_EQ(g->Grid1.Cell(1, 5), "130");
    // The heading column takes no typing.
    f.type_in_cell("Grid1", 3, 0, "9");
    EXPECT_EQ(g->Grid1.Cell(0, 3), "Row 3");
    f.close();
  });
  g->ShowModal();
  EXPECT_EQ(g->Grid1.Cell(1, 5), "130");
  // Row 2 was put back by Esc and still reads 20 after the form closed.
  EXPECT_EQ(g->Grid1.Cell(1, 2), "20");
}

TEST(VclControls, MouseEventsOnAnImageCarryButtonShiftAndPixel) {
  TGallery* g = nullptr;
  vcl::Application().CreateForm(g);
  Script s;
  wfc::testing::on_show(s, "Gallery", [&](VclForm& f) {
    g->log.clear();
    // While a button is down, the shift state carries it: 8 for left, 16 for right, 32 for middle.
    // On release it is 0.
    f.mouse_down("Image1", 5, 6, wfc::button_left);
    f.mouse_move("Image1", 7, 8);
    f.mouse_up("Image1", 9, 10, wfc::button_left);
    f.mouse_down("Image1", 1, 2, wfc::button_right);
    f.mouse_up("Image1", 1, 2, wfc::button_right);
    f.mouse_down("Image1", 3, 4, wfc::button_middle);
    f.mouse_up("Image1", 3, 4, wfc::button_middle);
    f.close();
  });
  g->ShowModal();
  // The move happens while the left button is still down, so it also reports shift 8.
  const std::vector<std::string> expected{
      "down left 8 5,6",  "move 8 7,8",       "up left 0 9,10",  "down right 16 1,2",
      "up right 0 1,2",   "down middle 32 3,4", "up middle 0 3,4"};
  EXPECT_EQ(g->log, expected);
}

TEST(VclControls, SpinsRadioGroupsUpDownsAndScrollBars) {
  TGallery* g = nullptr;
  vcl::Application().CreateForm(g);
  Script s;
  wfc::testing::on_show(s, "Gallery", [&](VclForm& f) {
    g->log.clear();
    f.spin("Spin1", 1);
    f.spin("Spin1", -1);
    // Spinning Up1 up once moves it from 3 to 4. Up1 has no handler, so nothing is logged.
    f.spin("Up1", 1);
    // Choice_2 is the radio button for item index 2 of Choice, so its OnClick logs Choice 2.
    f.click("Choice_2");
    // One line down moves the scroll bar's position to 1 without logging anything.
    f.scroll("Scroll1", wfc::sb::line_down);
    f.close();
  });
  EXPECT_EQ(g->Choice.ItemIndex(), 1);  // set by code, no click
  g->ShowModal();
  EXPECT_EQ(g->log, (std::vector<std::string>{"up", "down", "Choice 2"}));
  EXPECT_EQ(g->Up1.Position(), 4);
  EXPECT_EQ(g->Scroll1.Position(), 1);
}

TEST(VclControls, MenuItemsPickEnableHideAndCheck) {
  TGallery* g = nullptr;
  vcl::Application().CreateForm(g);
  EXPECT_FALSE(g->Hidden1.Visible());
  EXPECT_FALSE(g->Off1.Enabled());
  EXPECT_TRUE(g->About1.Checked());
  EXPECT_EQ(vcl::TMenuItem(g->MainMenu1, "FileMenu").ShortCut(), "Ctrl+F");
  g->Open1.SetCaption("Open Symbol Set");
  EXPECT_EQ(g->Open1.Caption(), "Open Symbol Set");
  std::vector<std::string> failures;
  Script s;
  wfc::testing::on_show(s, "Gallery", [&](VclForm& f) {
    f.pick("Open1");
    // Picking a disabled item or a hidden item is reported as a failure and raises no OnClick.
    // Both failures are collected here.
    wfc::testing::set_failure_reporter([&](const std::string& w) { failures.push_back(w); });
    f.pick("Off1");
    f.pick("Hidden1");
    // Restores the gtest reporter before the form closes.
    wfc::testing::set_failure_reporter([](const std::string& w) { ADD_FAILURE() << w; });
    f.close();
  });
  g->ShowModal();
  EXPECT_EQ(g->log, (std::vector<std::string>{"Open1Click"}));
  EXPECT_EQ(failures.size(), 2u);
}

// A canvas of this layer draws as gdi does: lines leave out their end pixel, rectangles their right and
// bottom edge, an xor rectangle drawn twice gives the picture back, a surface fill spreads 4-connected.
TEST(VclControls, AnImageCanvasDrawsByGdiRules) {
  TGallery* g = nullptr;
  vcl::Application().CreateForm(g);
  gdi::Bitmap pic;
  pic.create(20, 20, 24);
  pic.fill(gdi::white);
  // A 20x20 white picture, so every pixel checked below starts white.
  g->Image1.SetPicture(pic);
  vcl::TCanvas& c = g->Image1.Canvas();
  const gdi::Color red = gdi::rgb(255, 0, 0);
  c.set_pen(gdi::solid_pen(red));
  c.move_to(0, 0);
  // From (0,0) to (5,0), pixels 0 to 4 are drawn and pixel 5 is not.
  c.line_to(5, 0);
  EXPECT_EQ(c.pixel(4, 0), red);
  EXPECT_EQ(c.pixel(5, 0), gdi::white);

  // A null brush leaves the inside unfilled, so only the outline is checked.
  c.set_brush(gdi::null_brush());
  // The outline covers columns and rows 2 to 5. Column 6 and row 6 stay white.
  c.rectangle(2, 2, 6, 6);
  EXPECT_EQ(c.pixel(5, 2), red);
  EXPECT_EQ(c.pixel(6, 2), gdi::white);
  EXPECT_EQ(c.pixel(2, 5), red);
  EXPECT_EQ(c.pixel(2, 6), gdi::white);

  // Takes a copy, because Picture() gives the bitmap the canvas draws into, as the reference bound
  // below shows.
  gdi::Bitmap before = g->Image1.Picture().clone();
  c.set_mix(gdi::mix_xor_pen);
  c.set_pen(gdi::solid_pen(gdi::rgb(0, 255, 255)));
  c.rectangle(1, 1, 15, 15);
  EXPECT_FALSE(g->Image1.Picture().same_pixels(before));
  c.rectangle(1, 1, 15, 15);
  EXPECT_TRUE(g->Image1.Picture().same_pixels(before));
  // Back to copy mixing so that the fill below paints plainly.
  c.set_mix(gdi::mix_copy_pen);

  // A diagonal gap: the surface fill does not pass a corner.
  gdi::Bitmap& p = g->Image1.Picture();
  p.fill(gdi::white);
  // A black line from (0,19) to (19,0). Its pixels touch only at corners, which splits the picture
  // in two.
  for (int i = 0; i < 20; ++i) p.set_pixel(i, 19 - i, gdi::black);
  c.set_brush(gdi::solid_brush(gdi::rgb(0, 0, 255)));
  // Fills the white region around (0,0) with the blue brush. Spreading only up, down, left and
  // right, it cannot cross the diagonal, so (18,18) stays white.
  c.flood_fill(0, 0, gdi::white, gdi::FloodFill::surface);
  EXPECT_EQ(c.pixel(0, 0), gdi::rgb(0, 0, 255));
  EXPECT_EQ(c.pixel(18, 18), gdi::white);
}

TEST(VclControls, PicturesLoadOfEveryKindAndADamagedOneGivesABox) {
  kvr_test::TempFolder dir;
  gdi::Bitmap src;
  src.create(3, 2, 24);
  src.fill(gdi::rgb(10, 20, 30));
  src.set_pixel(2, 0, gdi::rgb(200, 100, 50));
  for (int bits : {1, 8, 24}) {
    // Each depth's file must read back to the converted bitmap, not to src.
    gdi::Bitmap b = src.converted(bits);
    const std::string path = dir.file("p" + std::to_string(bits) + ".bmp");
    ASSERT_TRUE(vcl::SavePicture(path, b));
    vcl::TBitmap back;
    EXPECT_TRUE(vcl::LoadPicture(path, back)) << bits;
    EXPECT_TRUE(back.same_pixels(b)) << bits;
  }
  // Top-down rows (a negative height) read the same picture.
  std::vector<std::uint8_t> bytes = gdi::write_bmp(src);
  // The number of bytes in one pixel row, used to swap the two rows below.
  const int stride = gdi::Bitmap::stride_for(3, 24);
  std::vector<std::uint8_t> flipped = bytes;
  const std::int32_t h = -2;
  // In a BMP, the 14-byte file header is followed by the info header, whose height field is at
  // byte 22. A negative height means the rows are stored top-down.
  std::memcpy(&flipped[22], &h, 4);
  // Pixel data starts at byte 54 (14 plus 40 header bytes). Swapping the two rows keeps the
  // picture the same for a top-down reader.
  for (int r = 0; r < 2; ++r)
    std::memcpy(&flipped[54 + r * stride], &bytes[54 + (1 - r) * stride], static_cast<std::size_t>(stride));
  {
    // The temporary stream is closed at the end of this statement, before LoadPicture reads the
    // file.
    std::ofstream(dir.file("td.bmp"), std::ios::binary).write(reinterpret_cast<const char*>(flipped.data()),
                                                              static_cast<std::streamsize>(flipped.size()));
  }
  vcl::TBitmap td;
  EXPECT_TRUE(vcl::LoadPicture(dir.file("td.bmp"), td));
  EXPECT_TRUE(td.same_pixels(src));

  // Cut short: a box, and the bitmap as it was.
  {
    // Only 40 bytes are written, fewer than the 54 header bytes, so the load must fail.
    std::ofstream(dir.file("bad.bmp"), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 40);
  }
  Script s;
  // The failed load shows a Warning box. Answering it here keeps it from being reported as
  // unanswered.
  s.answer_box(wfc::id_ok, "Warning");
  vcl::TBitmap kept = src.clone();
  EXPECT_FALSE(vcl::LoadPicture(dir.file("bad.bmp"), kept));
  EXPECT_TRUE(kept.same_pixels(src));
  ASSERT_EQ(s.boxes().size(), 1u);
  // The warning's text names the file that failed.
  EXPECT_NE(s.boxes()[0].text.find("bad.bmp"), std::string::npos);
}

TEST(VclControls, ClipboardPictureComesFromTheScript) {
  Script s;
  vcl::TBitmap out;
  // Nothing has been set in the script yet, so the clipboard gives no bitmap.
  EXPECT_FALSE(vcl::ClipboardBitmap(out));
  gdi::Bitmap b;
  b.create(4, 3, 24);
  b.fill(gdi::rgb(1, 2, 3));
  s.set_clipboard(b);
  ASSERT_TRUE(vcl::ClipboardBitmap(out));
  EXPECT_TRUE(out.same_pixels(b));
}

TEST(VclControls, MessageDlgGoesThroughTheOneBoxFunction) {
  Script s;
  s.answer_box(wfc::id_yes, "Warning", "Sure?");
  // The box's id_yes comes back from MessageDlg as mrYes.
  EXPECT_EQ(vcl::MessageDlg("Warning", "Sure?", wfc::Icon::question, wfc::Buttons::yes_no), vcl::mrYes);
  ASSERT_EQ(s.boxes().size(), 1u);
}

TEST(VclControls, HelpOpensTheManualAtItsFinderOrContents) {
  // The manual page is written into the folder named by KVR_HOME, so the variable must be set.
  const char* home = std::getenv("KVR_HOME");
  ASSERT_TRUE(home);
  { std::ofstream(std::string(home) + "/KVR2MAN.html") << "<html><body><a name=\"index\"></a>Manual</body></html>"; }
  // Given as kvr2man.hlp, the help opens the KVR2MAN.html page written above, as the
  // help_page_shown check bears out.
  vcl::Application().SetHelpFile("kvr2man.hlp");
  Script s;
  EXPECT_TRUE(vcl::Application().HelpFinder());
  EXPECT_NE(shell::help_page_shown().find("KVR2MAN.html"), std::string::npos);
  EXPECT_TRUE(vcl::Application().HelpContents());
}

}  // namespace
