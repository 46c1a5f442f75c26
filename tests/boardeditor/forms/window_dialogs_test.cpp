// The dialogs reached through the main window's own commands: the terrain picker and the elevation
// palette kept above the board beside the window, every other menu item, button and click that opens a
// dialog, and the place-name editor's font buttons following the fonts the screen offers.
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "boardeditor/board/board_commands.h"
#include "boardeditor/board/board_files.h"
#include "boardeditor/board/board_model.h"
#include "boardeditor/board/edit_modes.h"
#include "boardeditor/board/program_lists.h"
#include "boardeditor/dialogs/dialogs.h"
#include "boardeditor/dialogs/forms_access.h"
#include "boardeditor/forms/program_start.h"
#include "platform/shell/program_folder.h"
#include "platform/testing/script.h"
#include "platform/wfc/screen.h"
#include "tests/boardeditor/forms/window_fixture.h"
#include "tests/support/test_output.h"

namespace kvrmap::window_test {
namespace {

namespace fs = std::filesystem;

bool stays_on_top(vcl::TForm& f) {
  auto* w = static_cast<QWidget*>(f.wfc_form().native());
  return w && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) &&
         f.FormStyle() == vcl::TFormStyle::fsStayOnTop;
}

bool same_picture(const gdi::Bitmap& a, const gdi::Bitmap& b) {
  if (a.width() != b.width() || a.height() != b.height()) return false;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) return false;
  return true;
}

// A screen wide enough for the window and a palette beside it, for one test.
struct WideScreen {
  WideScreen() { wfc::set_screen_size_override({1400, 900}); }
  ~WideScreen() { wfc::set_screen_size_override({0, 0}); }
};

// The windows as they lie on the screen, in one picture.
bool grab_together(const std::vector<vcl::TForm*>& forms, const std::string& png,
                   const std::string& scratch) {
  int left = 1 << 20, top = 1 << 20, right = 0, bottom = 0;
  std::vector<QImage> images;
  for (std::size_t i = 0; i < forms.size(); ++i) {
    const std::string one = scratch + std::to_string(i) + ".png";
    if (!forms[i]->Screenshot(one)) return false;
    images.emplace_back(QString::fromStdString(one));
    const wfc::Rect r = forms[i]->BoundsRect();
    left = std::min(left, r.x);
    top = std::min(top, r.y);
    right = std::max(right, r.x + images.back().width());
    bottom = std::max(bottom, r.y + images.back().height());
  }
  QImage all(right - left, bottom - top, QImage::Format_RGB32);
  all.fill(QColor(96, 96, 96));
  QPainter p(&all);
  for (std::size_t i = 0; i < forms.size(); ++i) {
    const wfc::Rect r = forms[i]->BoundsRect();
    p.drawImage(r.x - left, r.y - top, images[i]);
  }
  p.end();
  return all.save(QString::fromStdString(png));
}

TEST(WindowPalettes, PickerAndElevationPaletteStayOnTopBesideTheMainWindow) {
  WideScreen screen;
  kvr_test::TempFolder dir;
  const std::string path = copy_demo(dir);
  const std::string shot = (kvr_test::output_dir() / "kvrmap_picker_beside_main_window.png").string();
  wfc::testing::Script s;
  on_show(s, "MainForm", [&](VclForm& f) {
    ASSERT_EQ(board_ready, 1);
    const wfc::Rect main = MainForm->BoundsRect();

    f.pick("PlaceLv1Ter");
    vcl::TForm* picker = SelectTerForm();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(picker->Visible());
    EXPECT_TRUE(stays_on_top(*picker));
    EXPECT_EQ(picker->Caption(), "Place Terrain as Primary");
    EXPECT_GE(picker->BoundsRect().x, main.right()) << "beside the window, not over the board";
    EXPECT_EQ(picker->BoundsRect().y, main.y);
    EXPECT_EQ(MainForm->StatusBar.SimpleText(), "Click Hex to Place Primary Terrain");

    // The picker's row chooses what the clicks on the board place.
    VclForm p(picker->wfc_form());
    p.grid_click("TerList", 1, 0);
    const int chosen = symbol_order[1] - 1;
    EXPECT_EQ(current_symbol, chosen);
    int c = 0, r = 0;
    SplitUpperLeftHex(c, r);
    const int h = hex_of(c + 1, r + 1);
    click(f, h);
    EXPECT_EQ(hex_array[h].primary_symbol, chosen);
    ASSERT_TRUE(grab_together({MainForm, picker}, shot, dir.file("grab")));

    p.click("Secondary");
    EXPECT_EQ(edit_mode, 2);
    EXPECT_EQ(MainForm->StatusBar.SimpleText(), "Click Hex to Place Secondary Terrain");
    click(f, h);
    EXPECT_EQ(hex_array[h].secondary_symbol, chosen);

    // The elevation palette takes the picker's place.
    f.pick("SetHexElv");
    EXPECT_FALSE(picker->Visible());
    vcl::TForm* elevation = SetHexElevForm();
    ASSERT_NE(elevation, nullptr);
    ASSERT_TRUE(elevation->Visible());
    EXPECT_TRUE(stays_on_top(*elevation));
    EXPECT_GE(elevation->BoundsRect().x, main.right());
    VclForm e(elevation->wfc_form());
    EXPECT_FALSE(e.visible("OKBtn"));
    e.type("Edit1", "42");
    click(f, h);
    EXPECT_EQ(hex_array[h].elevation, 42);
    f.pick("PlaceCity");
    EXPECT_FALSE(elevation->Visible()) << "another tool closes the palette";

    map_changed = 0;
    f.close();
  });
  start_program(path.c_str());
  vcl::Application().Run();
  end_program();
  QImage together(QString::fromStdString(shot));
  EXPECT_GT(together.width(), 900) << "the window and the picker side by side";
}

// Every command of the main window that opens a dialog, with the real dialog answering.
TEST(WindowDialogs, EachCommandOpensItsDialogAndTakesItsAnswer) {
  kvr_test::TempFolder dir;
  const std::string path = copy_demo(dir);
  std::vector<std::string> shown;
  auto seen = [&](const char* name) { shown.push_back(name); };
  wfc::testing::Script s;

  // Map Board Symbols > Fill Primary: the picker chooses modally, then the fill's question.
  on_show(s, "SelectTer", [&](VclForm& d) {
    seen("SelectTer fill");
    EXPECT_TRUE(d.visible("Button1"));
    EXPECT_FALSE(d.visible("Primary"));
    d.grid_click("TerList", 2, 0);
    d.click("Button1");
  });
  on_show(s, "KVRMsgBox", [](VclForm& d) { d.click("Button1"); });
  // Elevations > Fill: the value asked modally, then the fill's question.
  on_show(s, "SetHexElev", [&](VclForm& d) {
    seen("SetHexElev fill");
    EXPECT_EQ(d.caption(), "Fill Elevation");
    d.type("Edit1", "5");
    d.click("OKBtn");
  });
  on_show(s, "KVRMsgBox", [](VclForm& d) { d.click("Button1"); });
  // Preferences > overlay symbol: chosen (a row whose symbol is not the first, which stands for none
  // here), then Clear.
  on_show(s, "SelectTer", [&](VclForm& d) {
    seen("SelectTer overlay");
    int row = 0;
    while (symbol_order[row] == 1) ++row;
    d.grid_click("TerList", row, 0);
    d.click("Button1");
  });
  on_show(s, "SelectTer", [&](VclForm& d) {
    seen("SelectTer overlay clear");
    d.click("Button3");
  });
  // Preferences > table and hot-hex colours.
  on_show(s, "SelectColor", [&](VclForm& d) {
    seen("SelectColor table");
    d.mouse_down("ColorGrid", 20, 30, wfc::button_left);  // index 50
    d.click("Button1");
  });
  on_show(s, "SelectColor", [&](VclForm& d) {
    seen("SelectColor hot hex");
    d.mouse_down("ColorGrid", 2, 2, wfc::button_left);  // index 0
    d.click("Button1");
  });
  // HexSides in map mode: the line type first.
  on_show(s, "HexLines", [&](VclForm& d) {
    seen("HexLines hexsides");
    EXPECT_EQ(d.caption(), "HexSides");
    d.grid_click("LinLst", 1, 0);
    d.click("CancelBtn");
  });
  // A right click: what lies on the hex, its primary terrain cleared.
  on_show(s, "HexInfo", [&](VclForm& d) {
    seen("HexInfo");
    d.grid_click("Ter1Lst", 0, 0);
    d.click("ClrElmBtn");
    d.click("ExitBtn");
  });
  // PlaceNames: the symbol chosen through the picker from the editor.
  on_show(s, "AddLocation", [&](VclForm& d) {
    seen("AddLocation");
    d.click("GetSymbol");
    d.type("LocText", "Mill");
    d.click("UpdteBtn");
  });
  on_show(s, "SelectTer", [&](VclForm& d) {
    seen("SelectTer place name");
    d.grid_click("TerList", 3, 0);
    d.click("Button1");
  });
  // MapSheets: a sheet placed on the miniature.
  on_show(s, "MpSheets", [&](VclForm& d) {
    seen("MpSheets");
    d.click("NewBtn");
    d.type("HtL", "4");
    d.type("WdL", "5");
    d.click("ViewBtn");
    d.click("SaveBtn");
    d.click("ExitBtn");
  });
  on_show(s, "ViewSheet", [&](VclForm& d) {
    seen("ViewSheet");
    d.spin("PlayRw", 1);
    d.spin("PlayCl", 1);
    d.click("ExitBtn");
  });
  // The drawing order tried with Apply, then dropped.
  on_show(s, "kvrSetDrawOrder", [&](VclForm& d) {
    seen("kvrSetDrawOrder");
    d.grid_click("ListBox", 4, 0);  // "Hexlines"
    for (int i = 0; i < 4; ++i) d.click("Up");
    d.click("Apply");
    d.click("Cancel");
  });
  on_show(s, "MapInfo", [&](VclForm& d) {
    seen("MapInfo");
    d.click("Button1");
  });
  on_show(s, "AboutMBld", [&](VclForm& d) {
    seen("AboutMBld");
    d.click("Button1");
  });
  on_show(s, "KVRMsgBox", [](VclForm& d) { d.click("Button2"); });  // closing: the changes dropped

  int fill_hex = 0, info_hex = 0, name_hex = 0, terrain_symbol = 0, name_symbol = 0;
  on_show(s, "MainForm", [&](VclForm& f) {
    ASSERT_EQ(board_ready, 1);
    int c = 0, r = 0;
    SplitUpperLeftHex(c, r);
    fill_hex = hex_of(c + 1, r + 1);
    info_hex = hex_of(c + 3, r + 2);
    name_hex = hex_of(c + 5, r + 1);
    terrain_symbol = symbol_order[2] - 1;
    name_symbol = symbol_order[3] - 1;

    f.pick("FillPrime");
    EXPECT_EQ(current_symbol, terrain_symbol);
    click(f, fill_hex);
    EXPECT_EQ(hex_array[fill_hex].primary_symbol, terrain_symbol);

    f.pick("FloodElv");
    EXPECT_EQ(current_elevation, 5);
    click(f, fill_hex);
    EXPECT_EQ(hex_array[fill_hex].elevation, 5);

    f.pick("SelOvrSym");
    EXPECT_EQ(overlay_shown, 1);
    EXPECT_TRUE(MainForm->MapOverlay.Enabled());
    f.pick("SelOvrSym");
    EXPECT_EQ(overlay_shown, 0);

    f.pick("SetTableColor1");
    EXPECT_EQ(table_rgb, PaletteColour(50));
    f.pick("SetHotHexColor1");
    EXPECT_EQ(hot_hex_rgb, PaletteColour(0));

    if (hexside_mode != 2) f.pick("SetHxSdeMde");
    f.pick("PlaceHexSides");
    EXPECT_EQ(current_line_type, 1);

    ASSERT_NE(hex_array[info_hex].primary_symbol, no_hex);
    click(f, info_hex, wfc::button_right);
    EXPECT_EQ(hex_array[info_hex].primary_symbol, no_hex);

    f.pick("PlaceCity");
    click(f, name_hex);

    f.pick("PlaceMapSheets");
    // The new sheet beside the demo's two, moved by a row and a column on the miniature.
    ASSERT_EQ(mapsheet_count(), 4);
    EXPECT_EQ(mapsheet_array[2].first_row, 1);
    EXPECT_EQ(mapsheet_array[2].first_col, 1);

    // The order tried shows in the view (hex lines over the place names) until the next full redraw,
    // and the board keeps its own.
    map_changed = 0;
    const gdi::Bitmap before = MainForm->MapWin.Picture().clone();
    f.pick("SetDrawingOrder");
    EXPECT_FALSE(same_picture(before, MainForm->MapWin.Picture()));
    for (int i = 0; i < 8; ++i) EXPECT_EQ(draw_order[i], i);
    EXPECT_EQ(map_changed, 0);
    f.click("ReDrwMap");
    EXPECT_TRUE(same_picture(before, MainForm->MapWin.Picture()));
    map_changed = 1;

    f.pick("Information");
    f.pick("AboutKVRIIMapBuilder1");
    f.close();
  });
  start_program(path.c_str());
  vcl::Application().Run();
  end_program();
  EXPECT_TRUE(s.all_answers_used());
  EXPECT_EQ(shown,
            (std::vector<std::string>{"SelectTer fill", "SetHexElev fill", "SelectTer overlay",
                                      "SelectTer overlay clear", "SelectColor table", "SelectColor hot hex",
                                      "HexLines hexsides", "HexInfo", "AddLocation", "SelectTer place name",
                                      "MpSheets", "ViewSheet", "kvrSetDrawOrder", "MapInfo", "AboutMBld"}));
  bool named = false;
  for (int i = 0; i + 1 < placename_count(); ++i)
    named |= placename_array[i].hex == name_hex && placename_array[i].symbol == name_symbol;
  EXPECT_TRUE(named) << "the place name with the symbol chosen in the picker";
}

// The font table's names are looked for among the screen's fonts exactly as written, letter case
// included; a missing one cannot be chosen in the place-name editor.
TEST(WindowFonts, FontButtonsOfFontsTheScreenLacksAreDisabled) {
  struct Case {
    const char* name;
    bool available;
  };
  const Case cases[] = {{"System", true},           {"system", false},       {"Times New Roman", true},
                        {"TIMES NEW ROMAN", false}, {"No Such Face", false}, {"Courier New", true}};
  const std::string cfont = wfc::program_folder() + "cfont.txt";
  for (const Case& c : cases) {
    std::ofstream(cfont, std::ios::binary) << c.name << "\r\n";
    ReadFontTable();
    CheckFontTable();
    EXPECT_EQ(font_table[7], c.name);
    EXPECT_EQ(font_available[7] != 0, c.available) << c.name;
    for (int n : {1, 2, 3, 4, 5, 6, 8, 9}) EXPECT_EQ(font_available[n], 1) << n << " with " << c.name;
  }

  // Through the window's start-up: the missing font's button is disabled, the others are not.
  std::ofstream(cfont, std::ios::binary) << "Nowhere Sans\r\n";
  kvr_test::TempFolder dir;
  const std::string path = copy_demo(dir);
  wfc::testing::Script s;
  on_show(s, "AddLocation", [](VclForm& d) {
    EXPECT_EQ(d.text("Font07"), "Nowhere Sans");
    EXPECT_FALSE(d.enabled("Font07"));
    for (const char* b : {"Font01", "Font03", "Font06", "Font09"}) EXPECT_TRUE(d.enabled(b)) << b;
    d.click("CancelBtn");
  });
  on_show(s, "MainForm", [&](VclForm& f) {
    ASSERT_EQ(board_ready, 1);
    f.pick("PlaceCity");
    int c = 0, r = 0;
    SplitUpperLeftHex(c, r);
    click(f, hex_of(c + 1, r + 1));
    f.close();
  });
  start_program(path.c_str());
  vcl::Application().Run();
  end_program();
}

// File > Create New Map/Board: the new-board dialog on the demo set makes a board that the window shows,
// and Save asks for a name first.
TEST(WindowDialogs, CreateNewMapMakesABoardFromTheChosenSet) {
  kvr_test::TempFolder dir;
  copy_demo(dir);
  wfc::testing::Script s;
  s.answer_file(dir.file("DEMO.SET"));
  on_show(s, "NewMap", [](VclForm& d) {
    d.click("GetSet");
    d.click("OK");
  });
  s.cancel_file();  // Save of the new board: its name is asked for, then not given
  on_show(s, "KVRMsgBox", [](VclForm& d) { d.click("Button2"); });  // closing: not saved
  on_show(s, "MainForm", [&](VclForm& f) {
    EXPECT_EQ(board_ready, 0);
    f.pick("CreateNewMap1");
    ASSERT_EQ(board_ready, 1);
    EXPECT_EQ(new_board_unsaved, 1);
    EXPECT_EQ(board_set_name, "DEMO");
    EXPECT_GT(hex_count, 0);
    EXPECT_TRUE(MainForm->PlaceLv1Ter.Enabled());
    f.pick("SaveMapAs");
    EXPECT_EQ(map_changed, 1);
    f.close();
  });
  start_program(nullptr);
  vcl::Application().Run();
  end_program();
  EXPECT_TRUE(s.all_answers_used());
}

}  // namespace
}  // namespace kvrmap::window_test
