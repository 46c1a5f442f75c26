// Cursors, the pointer, clips and tab order.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/testing/form_driver.h"
#include "platform/testing/media_recorder.h"
#include "platform/testing/script.h"
#include "platform/wfc/controls.h"
#include "platform/wfc/cursor.h"
#include "platform/wfc/form.h"
#include "platform/wfc/resources.h"
#include "tests/support/temp_folder.h"

namespace wfc {
namespace {

using testing::Script;

// textb_3 (id 103) comes first in the list, so the order of the list differs from the order of the
// ids; the tab-order test depends on that.
const DialogTemplate ID_board_form{"ID_board_form", "Board", {0, 0, 160, 100}, modal_frame, "8.MS Sans Serif",
                                   {{103, "textb_3", edit, {4, 4, 40, 12}, "", {}},
                                    {101, "textb_1", edit, {4, 20, 40, 12}, "", {}},
                                    {102, "textb_2", edit, {4, 36, 40, 12}, "", {}},
                                    {104, "paint_1", paint_area, {50, 4, 100, 60}, "", {}},
                                    {105, "clip_1", clip, {4, 52, 40, 30}, "", {}},
                                    {1, "ok_button", push_button, {100, 80, 50, 14}, "OK", default_button}}};

// Moving the mouse over the paint area asks its set_cursor handler for a cursor at least once.
// Setting an empty Cursor() clears the form's cursor. The wait cursor keeps a nesting count, so
// two begins need two ends before it is off.
TEST(Cursor, SetCursorEventLetsAHandlerChooseTheCursorOverAControl) {
  Script s;
  Form form(ID_board_form, FormKind::modal);
  PaintArea paint_1(form, 104);
  std::vector<std::uint32_t> px(16 * 16, 0xFF000000u);
  register_cursor(7, 16, 16, px, {8, 8});
  int asked = 0;
  paint_1.bind(ev::set_cursor, [&](Event&) {
    ++asked;
    paint_1.set_cursor(Cursor::resource(7));
    return true;
  });
  s.on_open("ID_board_form", [&](testing::Form& f) {
    f.mouse_move("paint_1", 10, 10);
    form.set_cursor(Cursor::wait());
    EXPECT_EQ(form.cursor(), Cursor::wait());
    form.set_cursor(Cursor());
    EXPECT_TRUE(form.cursor().empty());
    f.click("ok_button");
  });
  form.create();
  EXPECT_GE(asked, 1);
  // The wait cursor nests: it stays on until the outermost end.
  EXPECT_FALSE(wait_cursor_on());
  begin_wait_cursor();
  begin_wait_cursor();
  end_wait_cursor();
  EXPECT_TRUE(wait_cursor_on());
  end_wait_cursor();
  EXPECT_FALSE(wait_cursor_on());
  end_wait_cursor();  // one too many is harmless: the next begin still turns it on, and one end off
  begin_wait_cursor();
  EXPECT_TRUE(wait_cursor_on());
  end_wait_cursor();
  EXPECT_FALSE(wait_cursor_on());
}

// In scripted mode the pointer move is kept in the script's list and can also be read back through
// pointer_position.
TEST(Cursor, PointerMovesAreRecordedInScriptedMode) {
  Script s;
  set_pointer_position(120, 80);
  EXPECT_EQ(pointer_position(), (Point{120, 80}));
  ASSERT_EQ(s.pointer_moves().size(), 1u);
  EXPECT_EQ(s.pointer_moves()[0], (Point{120, 80}));
}

// The fixture holds only the four bytes "RIFF". open only accepts a path that exists, and a failed
// open leaves clip_path empty. The single play raises the first stop, and stop() on the play(true)
// run raises the second. The recorder sees both plays.
TEST(Clip, OpensOnlyExistingFilesPlaysAndReportsEachStop) {
  kvr_test::TempFolder folder;
  const std::filesystem::path avi = folder.file("clip_fixture.avi");
  std::ofstream(avi) << "RIFF";
  Script s;
  media::testing::MediaRecorder recorder;
  Form form(ID_board_form, FormKind::modal);
  ClipControl clip_1(form, 105);
  int stops = 0;
  // Counts the stop with the comma operator and returns true.
  clip_1.bind(ev::clip_stopped, [&](Event&) { return ++stops, true; });
  s.on_open("ID_board_form", [&](testing::Form& f) {
    EXPECT_FALSE(clip_1.open("/no/such/clip.avi"));
    EXPECT_EQ(clip_1.clip_path(), "");
    ASSERT_TRUE(clip_1.open(avi.string()));
    clip_1.play();  // once: in scripted mode it plays out at once
    EXPECT_FALSE(clip_1.playing());
    EXPECT_EQ(stops, 1);
    clip_1.play(true);
    EXPECT_TRUE(clip_1.playing());
    clip_1.stop();
    EXPECT_FALSE(clip_1.playing());
    clip_1.stop();  // stopping again reports nothing
    f.click("ok_button");
  });
  form.create();
  EXPECT_EQ(stops, 2);
  EXPECT_EQ(recorder.clips().size(), 2u);
}

// set_tab_order_by_id makes Tab go 101, 102, 103 even though textb_3 (103) is first in the
// template.
TEST(Form, TabOrderFollowsControlIds) {
  Script s;
  Form form(ID_board_form, FormKind::modal);
  Edit textb_1(form, 101), textb_3(form, 103);
  std::vector<int> order;
  s.on_open("ID_board_form", [&](testing::Form& f) {
    form.set_tab_order_by_id();
    textb_1.focus();
    for (int i = 0; i < 3; ++i) {
      order.push_back(form.focused_control());
      f.key(vk::tab);
    }
    f.click("ok_button");
  });
  form.create();
  EXPECT_EQ(order, (std::vector<int>{101, 102, 103}));
}

}  // namespace
}  // namespace wfc
