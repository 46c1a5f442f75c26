// Every window of the board editor shows its captions whole: the main window on the demo board and every
// form its menu items open.
#include "tests/support/caption_fit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "boardeditor/board/board_files.h"
#include "boardeditor/board/board_model.h"
#include "boardeditor/board/edit_modes.h"
#include "boardeditor/forms/main_form.h"
#include "boardeditor/forms/program_start.h"
#include "boardeditor/render/board_render.h"
#include "fixtures/scanned_map.h"
#include "platform/base/file_stream.h"
#include "platform/testing/script.h"
#include "platform/testing/vcl_driver.h"
#include "tests/boardeditor/forms/window_fixture.h"

namespace kvrmap::caption_fit_test {
namespace {

TEST(EveryCaptionFits, BoardEditor) {
  kvr_test::TempFolder dir;
  const std::string path = window_test::copy_demo(dir);
  {
    // One base map under the board, its third zoom level missing: loading the board shows its progress
    // window, which stays up while the missing level is reported; "Adjust Base Maps" has a row to show.
    for (int z = 1; z <= 2; ++z)
      ASSERT_TRUE(kvr_test::write_scanned_map(dir.file("scan-L" + std::to_string(z) + ".BMP"), 60 * z, 40 * z));
    std::vector<kvrgame::base_maps_struct> list(2);
    std::strcpy(list[0].name, dir.file("scan.BMP").c_str());
    board_path = path;
    ASSERT_TRUE(wfc::write_file_safely(BaseMapListPath(), EncodeBaseMapList(list)));
    board_path.clear();
  }
  kvr_test::CaptionCheck check{"kvrmap"};
  wfc::testing::Script s;
  s.answer_unqueued([&check](const wfc::BoxRecord& box) {
    if (box.caption == "File Not Found:") check.measure_open_windows();
    return 0;
  });
  // Windows that buttons of other windows open, reached as the walk opens those.
  check.press_in("AddLocation", {"GetSymbol"});
  check.press_in("HexSides", {"SetStyle"});
  check.press_in("HexLines", {"SetClrBtn"});
  check.press_in("MpSheets", {"ViewBtn"});
  check.measure_and_close_whatever_opens(s);
  on_show(s, "MainForm", [&](wfc::testing::VclForm& f) {
    check.measure(f.form());
    EXPECT_EQ(kvr_test::picture_button_faults(*f.vcl_form()), std::vector<std::string>{});
    check.walk_menu(f, {"Exit1", "HelpIndex", "HelpAll"});
    // The windows clicks on the board open: a location's information (the right button), its place name
    // and its sides (the left button in those tools).
    const auto click_cell = [&](int button) {
      int column = 0, row = 0;
      SplitUpperLeftHex(column, row);
      HexPixel((row + 2) * map_cols + column + 2, false);
      const int x = hex_pixel_x + hex_x_step[zoom_level] / 2, y = hex_pixel_y + hex_y_step[zoom_level] / 2;
      f.mouse_move("MapWin", x, y);
      f.mouse_down("MapWin", x, y, button);
      f.mouse_up("MapWin", x, y, button);
    };
    click_cell(wfc::button_right);
    f.pick("PlaceCity");
    click_cell(wfc::button_left);
    hexside_mode = 1;
    f.pick("PlaceHexSides");
    click_cell(wfc::button_left);
    // The walk's commands leave the board changed; its close box would keep the window open.
    on_show(s, "KVRMsgBox", [&](wfc::testing::VclForm& q) {
      check.measure(q.form());
      q.click("Button2");
    });
    f.close();
  });
  start_program(path.c_str());
  vcl::Application().Run();
  end_program();
  EXPECT_GE(check.measured().size(), 10u);
  for (const char* reached : {"HexInfo", "AddLocation", "HexSides", "SelectTer", "SelectColor", "ViewSheet", "KVRLdBaseBmps",
                               "AdjustBaseMapsForm"})
    EXPECT_EQ(check.measured().count(reached), 1u) << reached;
  EXPECT_EQ(check.cuts(), std::vector<std::string>{});
}

}  // namespace
}  // namespace kvrmap::caption_fit_test
