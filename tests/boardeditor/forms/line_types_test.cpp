// Hexsides clicked on the board take the line type chosen in the line-type dialog: without a chosen type
// the tool does not start and nothing is stored. Line types have one limit, with one message, wherever a
// type is added.
#include <gtest/gtest.h>

#include <string>

#include "boardeditor/board/board_commands.h"
#include "boardeditor/board/board_files.h"
#include "boardeditor/board/board_model.h"
#include "boardeditor/board/edit_modes.h"
#include "boardeditor/forms/main_form.h"
#include "boardeditor/forms/program_start.h"
#include "boardeditor/render/board_render.h"
#include "platform/testing/script.h"
#include "platform/wfc/message_box.h"
#include "tests/boardeditor/forms/window_fixture.h"

namespace kvrmap::window_test {
namespace {

// A new board on the demo set, made through File > Create New Map/Board: it has no line types.
void make_new_board(wfc::testing::Script& s, VclForm& f, const kvr_test::TempFolder& dir) {
  s.answer_file(dir.file("DEMO.SET"));
  on_show(s, "NewMap", [](VclForm& d) {
    d.click("GetSet");
    d.click("OK");
  });
  f.pick("CreateNewMap1");
}

TEST(LineTypes, WithoutAChosenTypeNoHexsideIsPlacedOnTheBoard) {
  kvr_test::TempFolder dir;
  copy_demo(dir);
  wfc::testing::Script s;
  on_show(s, "MainForm", [&](VclForm& f) {
    make_new_board(s, f, dir);
    ASSERT_EQ(board_ready, 1);
    ASSERT_EQ(line_type_count(), 1) << "a new board has no line types";
    // Cells big enough to point at a side.
    while (terrain_cell_width[zoom_level] < 15 && zoom_level < 2) {
      f.click("ZoomIn");
      click(f, hex_of(2, 2));
    }
    ASSERT_GE(terrain_cell_width[zoom_level], 15);
    ASSERT_EQ(hexside_mode, 2);
    on_show(s, "HexLines", [](VclForm& d) {
      EXPECT_EQ(d.caption(), "HexSides");
      d.click("CancelBtn");  // "Done" with no type chosen
    });
    f.pick("PlaceHexSides");
    EXPECT_NE(edit_mode, 8) << "the hexside tool started without a line type";
    HexPixel(hex_of(2, 2), false);
    const int x = hex_pixel_x + hex_x_step[zoom_level] / 2, y = hex_pixel_y + 2;
    f.mouse_move("MapWin", x, y);
    f.mouse_down("MapWin", x, y, wfc::button_left);
    f.mouse_up("MapWin", x, y, wfc::button_left);
    EXPECT_EQ(hexside_count(), 1) << "a hexside of no line type was stored";
    on_show(s, "KVRMsgBox", [](VclForm& q) { q.click("Button2"); });
    f.close();
  });
  start_program(nullptr);
  vcl::Application().Run();
  end_program();
  EXPECT_TRUE(s.all_answers_used());
}

TEST(LineTypes, TheDialogRefusesTheSameTypeTheBoardCannotHold) {
  kvr_test::TempFolder dir;
  copy_demo(dir);
  wfc::testing::Script s;
  on_show(s, "MainForm", [&](VclForm& f) {
    make_new_board(s, f, dir);
    ASSERT_EQ(board_ready, 1);
    // One type short of the limit: the dialog adds it, the next is refused with the model's message.
    hexline_type_struct t{};
    t.pen_style = 1;
    t.width[0] = t.width[1] = t.width[2] = 1;
    hexline_type_array.assign(static_cast<std::size_t>(max_line_types - 1), t);
    hexline_type_array.push_back(hexline_type_struct{});
    on_show(s, "HexLines", [&](VclForm& d) {
      d.click("NewBtn");
      d.type("LNam", "Last");
      d.click("CancelBtn");
    });
    f.pick("PlaceHexLines");
    EXPECT_EQ(line_type_count() - 1, max_line_types);
    s.answer_box(wfc::id_ok, "Warning", "No more line types can be added: a board holds at most 254.");
    on_show(s, "HexLines", [](VclForm& d) {
      d.click("NewBtn");
      d.click("CancelBtn");
    });
    f.pick("PlaceHexLines");
    EXPECT_EQ(line_type_count() - 1, max_line_types);
    on_show(s, "KVRMsgBox", [](VclForm& q) { q.click("Button2"); });
    f.close();
  });
  start_program(nullptr);
  vcl::Application().Run();
  end_program();
  EXPECT_TRUE(s.all_answers_used());
}

}  // namespace
}  // namespace kvrmap::window_test
