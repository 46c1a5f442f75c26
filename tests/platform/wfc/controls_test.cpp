// Each control kind as a form's handlers use it, driven the way a user drives it, and the gallery: one
// form holding every kind, saved as a picture in the build folder.
#include "platform/wfc/controls.h"

#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "platform/wfc/form.h"
#include "platform/wfc/resources.h"
#include "tests/support/test_output.h"

namespace wfc {
namespace {

using testing::Script;

// Resource id under which register_picture stores its bitmap; the picture button and both picture
// boxes in ID_gallery name it through picture(picture_id), so it has to be registered before a
// Gallery is created for those controls to have a picture.
constexpr int picture_id = 501;

// Builds a 16 by 12 checkerboard of two colours, row by row: the pixel at (x, y) sits at index y *
// 16 + x, so (3, 2) is element 35. A pixel where x + y is odd takes the first colour and an even
// one the second. The tests that check pictures call this before building a Gallery.
void register_picture() {
  std::vector<std::uint32_t> px(16 * 12);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 16; ++x) px[static_cast<size_t>(y * 16 + x)] = (x + y) % 2 ? 0xFF2060C0u : 0xFFF0E040u;
  register_bitmap(picture_id, 16, 12, px);
}

// One entry for every control kind, each giving id, name, kind, rectangle in dialog units, text
// and style flags. The gallery test requires every kind from 0 through Kind::clip to appear here,
// so a new kind needs an entry. It also checks that the saved picture is at least as wide as the
// 330 units given here. The OK button uses id 1.
const DialogTemplate ID_gallery{
    "ID_gallery", "Every Control", {20, 20, 330, 250}, modal_frame, "8.MS Sans Serif",
    {{101, "button_1", push_button, {4, 4, 50, 14}, "Push", {}},
     {102, "pbutton_1", picture_button, {58, 4, 24, 14}, "Picture tip", picture(picture_id)},
     {103, "label_1", label, {86, 4, 70, 10}, "A label that wraps onto a second line", word_wrap},
     {104, "textb_1", edit, {160, 4, 60, 12}, "edit", limit(8)},
     {105, "textb_2", edit, {224, 4, 50, 12}, "secret", password},
     {106, "multi_1", multi_edit, {4, 22, 80, 30}, "several words on a line that wraps", word_wrap},
     {107, "rich_1", rich_text, {88, 22, 100, 30}, "", read_only},
     {108, "check_1", check_box, {192, 22, 60, 10}, "Check", {}},
     {109, "radio_1", radio_button, {192, 34, 40, 10}, "One", group},
     {110, "radio_2", radio_button, {236, 34, 40, 10}, "Two", {}},
     {111, "group_1", group_box, {4, 56, 150, 40}, "Group", {}},
     {112, "frame_1", etched_frame, {160, 56, 40, 40}, "", {}},
     {113, "paint_1", paint_area, {10, 66, 60, 26}, "", border},
     {114, "scroll_1", scroll_bar, {204, 56, 10, 40}, "", vertical},
     {115, "split_1", split_bar, {220, 56, 4, 40}, "", vertical},
     {116, "textb_3", edit, {230, 56, 30, 12}, "5", digits_only},
     {117, "updown_1", up_down, {260, 56, 10, 12}, "", {}},
     {118, "track_1", track_bar, {230, 72, 90, 16}, "", tick_marks},
     {119, "progress_1", progress_bar, {4, 100, 150, 10}, "", {}},
     {120, "list_1", list_box, {4, 114, 70, 40}, "", sorted},
     {121, "combo_1", combo_box, {78, 114, 76, 60}, "", drop_down_list},
     {122, "view_1", list_view, {160, 100, 160, 40}, "", {}},
     {123, "grid_1", grid, {4, 158, 200, 60}, "", {}},
     {124, "picture_1", picture_box, {210, 146, 50, 40}, "", scaled | picture(picture_id)},
     {125, "picture_2", picture_box, {266, 146, 50, 40}, "", picture(picture_id)},
     {126, "clip_1", clip, {210, 190, 50, 30}, "", {}},
     {127, "status_1", status_bar, {0, 0, 0, 0}, "", {}},
     {1, "ok_button", push_button, {270, 222, 50, 14}, "OK", default_button}}};

// Wraps only the controls whose state or events the tests read. Each wrapper is bound to this form
// by the id it has in ID_gallery, and the member names match the template names used by the
// script. Members are built before the constructor body runs, so binding paint_1 there is in
// order.
class Gallery : public Form {
 public:
  Gallery() : Form(ID_gallery, FormKind::modal) {
    // Seeds the content that later tests take as their starting point: scroll bar at 10, up-down
    // at 5 in 0..10, progress at 40 of 100, two list-view rows, and a 3 by 3 grid whose cell (r,
    // c) holds r * 10 + c.
    bind(ev::create, [this](Event&) {
      // The colour table's entry 1 is what \cf1 selects. The control words and \par are read back
      // as the plain text "Plain bold red\nNext".
      rich_1.set_rtf("{\\rtf1{\\colortbl;\\red200\\green0\\blue0;}Plain \\b bold\\b0  \\cf1 red\\cf0\\par Next}");
      scroll_1.set_range(0, 50);
      scroll_1.set_position(10);
      updown_1.set_range(0, 10);
      updown_1.set_position(5);
      track_1.set_range(0, 20);
      track_1.set_position(5);
      progress_1.set_range(0, 100);
      progress_1.set_position(40);
      // Added out of order on purpose; the list box has the sorted style.
      for (const char* t : {"pear", "Apple", "fig"}) list_1.add(t);
      for (const char* t : {"Red", "Green"}) combo_1.add(t);
      combo_1.set_selected(0);
      view_1.add_column("Name", 80);
      view_1.add_column("Value", 60, ListView::Align::right);
      view_1.add_row({"Infantry", "4"});
      view_1.add_row({"Armour", "7"});
      grid_1.set_columns(3);
      grid_1.set_rows(3);
      for (int c = 0; c < 3; ++c) grid_1.set_header(c, "Col " + std::to_string(c));
      for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) grid_1.set_cell(r, c, std::to_string(r * 10 + c));
      status_1.set_panes({80, -1});
      status_1.set_pane_text(0, "Ready");
      status_1.set_pane_text(1, "Turn 1");
      check_1.set_checked(true);
      radio_2.set_checked(true);
      return false;
    });
    // Counts paints so that the gallery test can show the paint area was drawn at least once
    // before the form closed.
    paint_1.bind(ev::paint, [this](Event&) {
      paint_1.fill(rgb(30, 140, 60));
      ++paints;
      return true;
    });
  }
  RichText rich_1{*this, 107};
  CheckBox check_1{*this, 108};
  RadioButton radio_2{*this, 110};
  PaintArea paint_1{*this, 113};
  ScrollBar scroll_1{*this, 114};
  SplitBar split_1{*this, 115};
  UpDown updown_1{*this, 117};
  TrackBar track_1{*this, 118};
  ProgressBar progress_1{*this, 119};
  ListBox list_1{*this, 120};
  ComboBox combo_1{*this, 121};
  ListView view_1{*this, 122};
  Grid grid_1{*this, 123};
  PictureBox picture_1{*this, 124};
  PictureBox picture_2{*this, 125};
  StatusBar status_1{*this, 127};
  int paints = 0;
};

// The on_open callback runs while the modal form is showing. It marks each kind it sees in a
// vector indexed by kind, sized 32 so that any index up to 31 fits. It then saves a screenshot and
// clicks OK, which lets create() return.
TEST(Gallery, EveryControlKindBuildsAndTheFormSavesItsPicture) {
  register_picture();
  Script s;
  Gallery g;
  const auto png = kvr_test::output_dir() / "gallery.png";
  std::filesystem::remove(png);
  s.on_open("ID_gallery", [&](testing::Form& f) {
    std::vector<bool> seen(32, false);
    for (const auto& c : ID_gallery.controls) {
      EXPECT_TRUE(f.visible(c.name)) << c.name;
      seen[static_cast<size_t>(c.kind)] = true;
    }
    for (int k = 0; k <= static_cast<int>(Kind::clip); ++k) EXPECT_TRUE(seen[static_cast<size_t>(k)]) << kind_name(Kind(k));
    EXPECT_TRUE(f.screenshot(png.string()));
    f.click("ok_button");
  });
  g.create();
  // The width in pixels must be at least the template's 330 dialog units converted by dialog_x.
  QImage shot(QString::fromStdString(png.string()));
  ASSERT_FALSE(shot.isNull());
  EXPECT_GE(shot.width(), g.dialog_x(330));
  EXPECT_GT(g.paints, 0);
}

TEST(Controls, RichTextShowsParagraphsAndStyles) {
  Script s;
  Gallery g;
  s.on_open("ID_gallery", [&](testing::Form& f) {
    // Bold and colour runs add no text, and \par turns into a single newline.
    EXPECT_EQ(g.rich_1.plain_text(), "Plain bold red\nNext");
    f.click("ok_button");
  });
  g.create();
  // \fs is in half points, so \fs32 should come out as 16pt. The \'e9 escape should come out as
  // the single byte 0xE9. The font table is expected to leave no trace in the HTML.
  const std::string html =
      rtf_to_html("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue255;}\\fs32 Big "
                  "\\i it\\i0 \\ul u\\ulnone \\cf1 blue\\'e9\\par}");
  EXPECT_EQ(html.find("Arial"), std::string::npos);  // font table skipped
  EXPECT_NE(html.find("font-size:16pt"), std::string::npos);
  EXPECT_NE(html.find("font-style:italic;font-size:16pt;\">it<"), std::string::npos);
  EXPECT_NE(html.find("text-decoration:underline"), std::string::npos);
  EXPECT_NE(html.find("color:#0000ff;\">blue\xe9<"), std::string::npos);
}

// A user scroll reports its code together with the bar's current position, followed by end_scroll,
// but the thumb stays where it is unless a handler moves it. Trace: line_down at 10 gives
// (line_down, 10), then end_scroll. page_down gives (page_down, 10), the handler sets 30, and
// end_scroll reports 30.
TEST(Controls, ScrollBarReportsCodesAndMovesOnlyWhenTheProgramSetsIt) {
  Script s;
  Gallery g;
  std::vector<std::pair<int, int>> got;
  g.scroll_1.bind(ev::scroll, [&](Event& e) {
    got.push_back({static_cast<int>(e.param1), static_cast<int>(e.param2)});
    if (e.param1 == sb::page_down) g.scroll_1.set_position(30);
    return true;
  });
  s.on_open("ID_gallery", [&](testing::Form& f) {
    f.scroll("scroll_1", sb::line_down);
    EXPECT_EQ(g.scroll_1.position(), 10);
    f.scroll("scroll_1", sb::page_down);
    EXPECT_EQ(g.scroll_1.position(), 30);
    // Shrinking the range clamps the position: 30 becomes the new maximum of 20.
    g.scroll_1.set_range(0, 20);
    EXPECT_EQ(g.scroll_1.position(), 20);
    f.click("ok_button");
  });
  g.create();
  ASSERT_GE(got.size(), 4u);
  EXPECT_EQ(got[0], std::make_pair(sb::line_down, 10));
  EXPECT_EQ(got[1].first, sb::end_scroll);
  EXPECT_EQ(got[2], std::make_pair(sb::page_down, 10));
  EXPECT_EQ(got[3], std::make_pair(sb::end_scroll, 30));
}

// Each drag reports the old and the new position, clamped between the left margin and the client
// width less the right margin and the bar's own width. Trace: start to 100, then 5 is raised to
// the 50 margin, then 100000 is cut to right_limit.
TEST(Controls, SplitBarReportsOldAndNewPositionsWithinItsMargins) {
  Script s;
  Gallery g;
  std::vector<std::pair<int, int>> moves;
  g.split_1.bind(ev::split_moved, [&](Event& e) {
    moves.push_back({static_cast<int>(e.param1), static_cast<int>(e.param2)});
    return true;
  });
  s.on_open("ID_gallery", [&](testing::Form& f) {
    EXPECT_TRUE(g.split_1.vertical());
    const int start = g.split_1.rect().x;
    g.split_1.set_margins(50, 60);
    f.drag_split("split_1", 100);
    f.drag_split("split_1", 5);
    f.drag_split("split_1", 100000);
    const int right_limit = g.client_size().width - 60 - g.split_1.rect().width;
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_EQ(moves[0], std::make_pair(start, 100));
    EXPECT_EQ(moves[1], std::make_pair(100, 50));
    EXPECT_EQ(moves[2], std::make_pair(50, right_limit));
    f.click("ok_button");
  });
  g.create();
}

// Trace of the position: 5, then 6, then 7. With step 5 the next spin would reach 12, which is
// held at the maximum 10. Once wrap is on, stepping past 10 gives 0.
TEST(Controls, UpDownStepsItsBuddyWithinTheRangeAndWraps) {
  Script s;
  Gallery g;
  int refused_at = -1;
  g.updown_1.bind(ev::delta_position, [&](Event& e) {
    // A handler may refuse a move.
    return e.param1 == refused_at;
  });
  s.on_open("ID_gallery", [&](testing::Form& f) {
    EXPECT_EQ(f.text("textb_3"), "5");
    f.spin("updown_1", +1).spin("updown_1", +1);
    EXPECT_EQ(f.text("textb_3"), "7");
    g.updown_1.set_step(5);
    f.spin("updown_1", +1);
    EXPECT_EQ(g.updown_1.position(), 10);  // held at the end
    g.updown_1.set_wrap(true);
    f.spin("updown_1", +1);
    EXPECT_EQ(g.updown_1.position(), 0);  // past the end comes the other end
    refused_at = 0;
    f.spin("updown_1", +1);
    EXPECT_EQ(g.updown_1.position(), 0);
    // A number typed into the buddy counts.
    f.type("textb_3", "3");
    EXPECT_EQ(g.updown_1.position(), 3);
    f.click("ok_button");
  });
  g.create();
}

// Only a user slide raises change, so the program's set_position(3) adds nothing and the log holds
// just 12. The progress bar steps from 40 by 30 to 70, and 500 is clamped to the range maximum of
// 100.
TEST(Controls, TrackBarAndProgressBar) {
  Script s;
  Gallery g;
  std::vector<int> changes;
  g.track_1.bind(ev::change, [&](Event& e) {
    changes.push_back(static_cast<int>(e.param1));
    return true;
  });
  s.on_open("ID_gallery", [&](testing::Form& f) {
    f.slide("track_1", 12);
    EXPECT_EQ(g.track_1.position(), 12);
    g.track_1.set_position(3);  // the program's own move raises nothing
    g.progress_1.set_step(30);
    g.progress_1.step_it();
    EXPECT_EQ(g.progress_1.position(), 70);
    g.progress_1.set_position(500);
    EXPECT_EQ(g.progress_1.position(), 100);
    f.click("ok_button");
  });
  g.create();
  EXPECT_EQ(changes, std::vector<int>{12});
}

// cell takes row, then column. select_change carries the row index. Removing row 0 moves "Armour"
// up to row 0.
TEST(Controls, ListViewRowsAndSelection) {
  Script s;
  Gallery g;
  int selected = -2;
  g.view_1.bind(ev::select_change, [&](Event& e) {
    selected = static_cast<int>(e.param1);
    return true;
  });
  s.on_open("ID_gallery", [&](testing::Form& f) {
    EXPECT_EQ(g.view_1.column_count(), 2);
    EXPECT_EQ(g.view_1.row_count(), 2);
    EXPECT_EQ(g.view_1.cell(1, 1), "7");
    g.view_1.set_cell(1, 1, "8");
    EXPECT_EQ(g.view_1.cell(1, 1), "8");
    f.select("view_1", 1);
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(g.view_1.selected(), 1);
    g.view_1.remove_row(0);
    EXPECT_EQ(g.view_1.cell(0, 0), "Armour");
    f.click("ok_button");
  });
  g.create();
}

// A grid click reports row and column. A double click is logged after its own single click, which
// gives the middle two log entries. A right click reports only x and y, which the handler turns
// back into a row and column with row_at and column_at.
TEST(Controls, GridClicksGiveRowAndColumnAndRightClickAPoint) {
  Script s;
  Gallery g;
  std::vector<std::string> log;
  g.grid_1.bind(ev::click, [&](Event& e) {
    log.push_back("click " + std::to_string(e.param1) + "," + std::to_string(e.param2));
    return true;
  });
  g.grid_1.bind(ev::double_click, [&](Event& e) {
    log.push_back("double " + std::to_string(e.param1) + "," + std::to_string(e.param2));
    return true;
  });
  g.grid_1.bind(ev::right_click, [&](Event& e) {
    const int x = static_cast<int>(e.param1), y = static_cast<int>(e.param2);
    log.push_back("right " + std::to_string(g.grid_1.row_at(y)) + "," + std::to_string(g.grid_1.column_at(x)));
    return true;
  });
  s.on_open("ID_gallery", [&](testing::Form& f) {
    // Thousands of rows, filled while the grid does not repaint.
    g.grid_1.suspend_redraw();
    g.grid_1.set_rows(5000);
    for (int r = 0; r < 5000; ++r) g.grid_1.set_cell(r, 0, std::to_string(r));
    g.grid_1.resume_redraw();
    EXPECT_EQ(g.grid_1.rows(), 5000);
    EXPECT_EQ(g.grid_1.cell(4999, 0), "4999");
    EXPECT_EQ(g.grid_1.header(2), "Col 2");
    g.grid_1.set_column_width(1, 77);
    EXPECT_EQ(g.grid_1.column_width(1), 77);
    f.grid_click("grid_1", 2, 1).grid_double_click("grid_1", 1, 2).grid_right_click("grid_1", 0, 1);
    g.grid_1.highlight_row(3);
    EXPECT_EQ(g.grid_1.highlighted_row(), 3);
    g.grid_1.set_top_row(4000);
    EXPECT_EQ(g.grid_1.top_row(), 4000);
    f.click("ok_button");
  });
  g.create();
  EXPECT_EQ(log, (std::vector<std::string>{"click 2,1", "click 1,2", "double 1,2", "right 0,1"}));
}

// picture_size gives the bitmap's own size, 16 by 12, even for the scaled box. After clear,
// set_pixels sets a new 2 by 2 picture. Asking for a pane that does not exist gives an empty
// string rather than failing.
TEST(Controls, PictureBoxesScaledOrAtRealSizeAndStatusPanes) {
  register_picture();
  Script s;
  Gallery g;
  s.on_open("ID_gallery", [&](testing::Form& f) {
    EXPECT_EQ(g.picture_1.picture_size(), (Size{16, 12}));
    g.picture_2.clear();
    EXPECT_FALSE(g.picture_2.has_picture());
    g.picture_2.set_pixels(2, 2, {0xFF000000u, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFF000000u});
    EXPECT_EQ(g.picture_2.picture_size(), (Size{2, 2}));
    EXPECT_EQ(g.status_1.pane_text(1), "Turn 1");
    g.status_1.set_pane_text(1, "Turn 2");
    EXPECT_EQ(g.status_1.pane_text(1), "Turn 2");
    EXPECT_EQ(g.status_1.pane_text(5), "");
    f.click("ok_button");
  });
  g.create();
}

// The label is 80 by 10 dialog units; the key and mouse test expects a click on it to land at the
// centre of that rectangle in pixels.
const DialogTemplate ID_input_form{"ID_input_form", "Input", {0, 0, 160, 80}, modal_frame, "8.MS Sans Serif",
                                   {{101, "label_1", label, {4, 4, 80, 10}, "Click me", {}},
                                    {102, "textb_1", edit, {4, 20, 80, 12}, "", {}},
                                    {103, "multi_1", multi_edit, {4, 36, 40, 30}, "", word_wrap},
                                    {104, "paint_1", paint_area, {90, 4, 60, 60}, "", {}},
                                    {1, "ok_button", push_button, {100, 66, 50, 12}, "OK", default_button}}};

// Expected sequence: one key press with shift gives key_down, key_char and key_up, each with 65
// and modifier 1. A mouse click gives down and release at the same point. A right click gives
// down, right and release. A separate press and release keep their own points.
TEST(Controls, KeyAndMouseEventsComeInTheOrderAUserMakesThem) {
  Script s;
  Form form(ID_input_form, FormKind::modal);
  Label label_1(form, 101);
  Edit textb_1(form, 102);
  PaintArea paint_1(form, 104);
  std::vector<std::string> log;
  // what is copied into each handler because the handlers are kept after note returns; log is
  // captured by reference. Each handler returns false.
  auto note = [&](const char* what) {
    return [&, what](Event& e) {
      log.push_back(std::string(what) + " " + std::to_string(e.param1) + "," + std::to_string(e.param2));
      return false;
    };
  };
  label_1.bind(ev::click, note("label click"));
  textb_1.bind(ev::key_down, note("key"));
  textb_1.bind(ev::key_char, note("char"));
  textb_1.bind(ev::key_up, note("up"));
  paint_1.bind(ev::mouse_down, note("down"));
  paint_1.bind(ev::mouse_up, note("release"));
  paint_1.bind(ev::right_click, note("right"));
  paint_1.bind(ev::mouse_move, note("move"));
  s.on_open("ID_input_form", [&](testing::Form& f) {
    f.click("label_1");
    f.key('A', mod_shift, "textb_1");
    f.mouse_move("paint_1", 3, 4).mouse_click("paint_1", 5, 6).right_click("paint_1", 7, 8);
    // A button held down between its press and its release.
    f.mouse_press("paint_1", 9, 9).mouse_release("paint_1", 10, 10);
    f.click("ok_button");
  });
  form.create();
  // Centre of the label converted from dialog units: half of dialog_x(80) and half of
  // dialog_y(10).
  const int mid_x = form.dialog_x(80) / 2, mid_y = form.dialog_y(10) / 2;
  EXPECT_EQ(log, (std::vector<std::string>{"label click " + std::to_string(mid_x) + "," + std::to_string(mid_y),
                                           "key 65,1", "char 65,1", "up 65,1", "move 3,4", "down 5,6",
                                           "release 5,6", "down 7,8", "right 7,8", "release 7,8",
                                           "down 9,9", "release 10,10"}));
}

// The script's own step runs between the press and the release, so "held" falls between down and
// up, and the up carries the release's x of 9.
TEST(Controls, AButtonPressedAndHeldIsLetGoLater) {
  Script s;
  Form form(ID_input_form, FormKind::modal);
  PaintArea paint_1(form, 104);
  std::vector<std::string> log;
  paint_1.bind(ev::mouse_down, [&](Event& e) {
    log.push_back("down " + std::to_string(e.param1));
    return false;
  });
  paint_1.bind(ev::mouse_up, [&](Event& e) {
    log.push_back("up " + std::to_string(e.param1));
    return false;
  });
  s.on_open("ID_input_form", [&](testing::Form& f) {
    f.mouse_press("paint_1", 3, 4);
    log.push_back("held");
    f.mouse_release("paint_1", 9, 4);
    f.click("ok_button");
  });
  form.create();
  EXPECT_EQ(log, (std::vector<std::string>{"down 3", "held", "up 9"}));
}

// The 40-unit-wide box wraps the long line. text() returns the text as typed, while
// text_with_soft_breaks marks each wrap with \r\r\n.
TEST(Controls, MultiLineEditMarksSoftBreaksWhenRead) {
  Script s;
  Form form(ID_input_form, FormKind::modal);
  MultiEdit multi_1(form, 103);
  s.on_open("ID_input_form", [&](testing::Form& f) {
    f.type("multi_1", "one two three four five six\r\nend");
    EXPECT_EQ(multi_1.text(), "one two three four five six\r\nend");
    const std::string soft = multi_1.text_with_soft_breaks().bytes();
    EXPECT_NE(soft.find("\r\r\n"), std::string::npos);
    std::string joined = soft;
    // Removing every soft-break marker must leave the typed hard break, so "\r\nend" (5 bytes)
    // ends the string.
    for (auto p = joined.find("\r\r\n"); p != std::string::npos; p = joined.find("\r\r\n")) joined.erase(p, 3);
    EXPECT_EQ(joined.find("\r\nend"), joined.size() - 5);
    EXPECT_GT(multi_1.line_count(), 2);
    multi_1.set_caret(0);
    multi_1.caret_to_end();
    EXPECT_EQ(multi_1.caret(), static_cast<int>(multi_1.text().length()));
    f.click("ok_button");
  });
  form.create();
}

// A limit of 4 cuts the typed "abcdef" to "abcd" and still sets modified. Clicking the OK button,
// id 1, makes create() return 1.
TEST(Controls, EditStylesAndRunTimeChanges) {
  Script s;
  Form form(ID_input_form, FormKind::modal);
  Edit textb_1(form, 102);
  PushButton ok(form, 1);
  s.on_open("ID_input_form", [&](testing::Form& f) {
    textb_1.set_limit(4);
    f.type("textb_1", "abcdef");
    EXPECT_EQ(textb_1.text(), "abcd");
    EXPECT_TRUE(textb_1.modified());
    textb_1.set_read_only(true);
    EXPECT_TRUE(textb_1.read_only());
    ok.set_text("Done");
    ok.set_tool_tip("Closes");
    ok.set_font("10.Arial.Bold");
    EXPECT_EQ(f.text("ok_button"), "Done");
    ok.enable(false);
    EXPECT_FALSE(f.enabled("ok_button"));
    ok.enable(true);
    f.click("ok_button");
  });
  EXPECT_EQ(form.create(), 1);
}

}  // namespace
}  // namespace wfc
