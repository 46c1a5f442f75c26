// The main window at the sizes a player gives it, with a game open: at its narrowest every tool button
// stays on the bar and can be pressed; the board view and the boxes fill the window to its edges.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/data/model/game_model.h"
#include "game/main/main_form.h"
#include "game/main/main_layout.h"
#include "game/play/board_moves.h"
#include "game/view/view_state.h"
#include "platform/testing/form_driver.h"
#include "platform/wfc/application.h"
#include "tests/support/demo_window.h"
#include "tests/support/test_output.h"

namespace kvrgame {
namespace {

class MainWindowSize : public test::DemoWindow {
 protected:
  // A location in the narrow view holding a piece of Blue's, with room for two steps to its right.
  int blue_location_with_room() {
    for (int p = 0; p < unit_count; ++p) {
      const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
      if (u.location < 0 || u.location >= hex_count || (u.flags & unit_in_pool)) continue;
      const class_struct* c = class_at(u.class_index);
      if (c == nullptr || c->owner != 1 || u.location % map_cols + 3 >= map_cols) continue;
      auto [x, y] = point_of(u.location + 2);
      if (x < map_view_width - 20 && y < map_view_height - 20) return u.location;
    }
    return -1;
  }
};

TEST_F(MainWindowSize, AtItsNarrowestEveryToolButtonStaysOnTheBar) {
  form->resize(400, 500);
  wfc::process_pending();
  const wfc::Size c = form->client_size();
  EXPECT_EQ(c.width, main_window_min_width);

  // Left to right as the template orders them, none on another, the last inside the window.
  const wfc::PictureButton* buttons[] = {
      &form->open_button,   &form->save_button,     &form->zoom_in_button, &form->zoom_out_button,
      &form->redraw_button, &form->roll_die_button, &form->comment_button, &form->cycle_button,
      &form->new_button,    &form->goto_button,     &form->ScreenShot,     &form->gen_1,
      &form->gen_2,         &form->gen_3,           &form->undo_button,    &form->ok_button};
  int right = 0;
  for (const wfc::PictureButton* b : buttons) {
    const wfc::Rect r = b->rect();
    SCOPED_TRACE(b->name());
    EXPECT_GE(r.x, right);
    EXPECT_GT(r.width, 0);
    right = r.right();
  }
  EXPECT_LE(right, c.width - 2);
  EXPECT_EQ(form->vscroll_map.rect().right(), c.width - 1);
  EXPECT_EQ(form->hex_info_box.rect().right(), c.width - 2);
  EXPECT_TRUE(form->screenshot((kvr_test::output_dir() / "main_form_narrow.png").string()));

  // The buttons at the right end work there: a move's step is taken back with Undo and the move committed
  // with OK.
  const int origin = blue_location_with_room();
  ASSERT_GE(origin, 0);
  window().pick_menu(1084);  // Game > Right Mouse Button Options > Move Pieces
  right_click(origin);
  ASSERT_EQ(click_mode, 2);
  left_click(origin + 1);
  left_click(origin + 2);
  window().click("undo_button");
  EXPECT_EQ(move_path_length(), 1);
  window().click("ok_button");
  EXPECT_EQ(click_mode, 0);
  EXPECT_GT(hex_piece_count[static_cast<std::size_t>(origin + 1)], 0);

  // Back to a wide window: the buttons return to their places with the gaps between the groups.
  form->resize(1000, 700);
  wfc::process_pending();
  EXPECT_GT(form->ok_button.rect().x - form->gen_3.rect().right(), form->ok_button.rect().width);
}

}  // namespace
}  // namespace kvrgame
