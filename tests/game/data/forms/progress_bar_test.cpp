/*
 * Tests prog_bar, the progress window. The ID_prog_bar template is compared field by field with a
 * hand-written copy. A created window is checked for its settings, its dialog-unit placement, the
 * clamping of the bar position, and closing on destruction. The progress_window_open, set, text
 * and close functions are checked to drive a single window and to do nothing when none is open.
 * Each test makes a Script so that any message box is recorded rather than shown.
 */
#include "game/data/forms/progress_bar.h"

#include <gtest/gtest.h>

#include "game/data/files/program_lists.h"
#include "platform/testing/script.h"

namespace kvrgame {
namespace {

using wfc::testing::Script;

// The window and its two controls as the progress window must look, written out here rather than taken
// from the template, so that a slip in the template shows.
struct ExpectedControl {
  // The control id, which attached_control is looked up by in the placement test.
  int id;
  const char* name;
  wfc::Kind kind;
  wfc::Rect units;  // x, y, width, height in dialog units
  const char* text;
};
// The order must match the template's controls, because the two are compared by index.
const ExpectedControl expected_controls[] = {
    {101, "bar", wfc::Kind::progress_bar, {5, 5, 145, 10}, ""},
    {102,
     "label_1",
     wfc::Kind::label,
     {5, 20, 146, 10},
     "Converting KVR version 1 symbol files, please wait..."},
};
// The window's own x, y, width and height in dialog units.
constexpr wfc::Rect expected_form_units{176, 76, 158, 43};

// Rectangles are compared as text so that a failure prints all four values. For example, {5, 5,
// 145, 10} becomes "5,5 145x10".
std::string text(const wfc::Rect& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
         std::to_string(r.height);
}

TEST(ProgBar, TheTemplateHoldsTheWindowAndItsTwoControls) {
  EXPECT_EQ(ID_prog_bar.resource, "ID_prog_bar");
  EXPECT_EQ(ID_prog_bar.caption, "Progress of Current Operation");
  EXPECT_EQ(text(ID_prog_bar.place), text(expected_form_units));
  EXPECT_EQ(ID_prog_bar.font, "12.Times New Roman.Bold");
  // The loop indexes controls[i], so a size mismatch must stop the test first.
  ASSERT_EQ(ID_prog_bar.controls.size(), std::size(expected_controls));
  for (std::size_t i = 0; i < std::size(expected_controls); ++i) {
    const wfc::ControlTemplate& c = ID_prog_bar.controls[i];
    const ExpectedControl& e = expected_controls[i];
    EXPECT_EQ(c.id, e.id) << e.name;
    EXPECT_EQ(c.name, e.name);
    EXPECT_EQ(c.kind, e.kind) << e.name;
    EXPECT_EQ(text(c.place), text(e.units)) << e.name;
    EXPECT_EQ(c.text, e.text) << e.name;
  }
  // Index 1 is label_1, whose text is centred.
  EXPECT_TRUE(ID_prog_bar.controls[1].style.has(wfc::centered));
}

TEST(ProgBar, CreatedWindowHasTheTemplateSettingsAndTheUsersBackground) {
  Script s;
  // The global colour is saved and restored at the end so other tests see the original.
  const colour_rgb saved = dialog_back_color;
  dialog_back_color = {10, 20, 30};
  prog_bar p;
  // bar and label_1 stay empty until prog_bar_create fills them, and close empties them again.
  EXPECT_FALSE(p.bar);
  EXPECT_FALSE(p.label_1);
  ASSERT_TRUE(prog_bar_create(p, nullptr));
  EXPECT_TRUE(p.visible());
  EXPECT_EQ(p.caption(), "Progress of Current Operation");
  EXPECT_EQ(p.name(), "prog_bar");
  EXPECT_EQ(p.font(), "12.Times New Roman.Bold");
  EXPECT_EQ(p.background(), wfc::rgb(10, 20, 30));
  ASSERT_TRUE(p.bar && p.label_1);
  EXPECT_EQ(p.bar->range_min(), 0);
  EXPECT_EQ(p.bar->range_max(), 160);
  // A newly created window has range 0 to 160 and position 50. The progress_window_open path sets
  // 0 to 100 and 0 instead.
  EXPECT_EQ(p.bar->position(), 50);
  EXPECT_EQ(p.label_1->text(), "Converting KVR version 1 symbol files, please wait...");
  dialog_back_color = saved;
  p.close();
  EXPECT_FALSE(p.bar);
  EXPECT_FALSE(p.label_1);
}

// Dialog units are a quarter of the font's average character width and an eighth of its height; the
// window's font is the 12-point one, so the window is larger than the same units in the default font.
TEST(ProgBar, TheWindowAndItsControlsStandWhereTheirDialogUnitsPutThem) {
  Script s;
  prog_bar p;
  ASSERT_TRUE(prog_bar_create(p, nullptr));
  // These give the pixels for one average character width (4 units) and height (8 units). The
  // lambda multiplies before dividing so integer rounding happens once. For example, if base_x
  // were 8, x = 176 would map to 176 * 8 / 4 = 352.
  const int base_x = p.dialog_x(4);
  const int base_y = p.dialog_y(8);
  auto pixels = [&](const wfc::Rect& u) {
    return wfc::Rect{u.x * base_x / 4, u.y * base_y / 8, u.width * base_x / 4, u.height * base_y / 8};
  };

  // A probe form in the 8-point font shows that the 12-point font yields larger units.
  const wfc::DialogTemplate small_font{"ID_units_probe",  "", {0, 0, 10, 10}, wfc::modal_frame,
                                       "8.MS Sans Serif", {}};
  wfc::Form probe(small_font, wfc::FormKind::plain);
  probe.create(nullptr);
  EXPECT_GT(base_x, probe.dialog_x(4));
  EXPECT_GT(base_y, probe.dialog_y(8));
  probe.close();

  // Width and height are checked against the client area, and x and y against the window's outer
  // rectangle.
  const wfc::Rect form_px = pixels(expected_form_units);
  EXPECT_EQ(p.client_size().width, form_px.width);
  EXPECT_EQ(p.client_size().height, form_px.height);
  EXPECT_EQ(p.rect().x, form_px.x);
  EXPECT_EQ(p.rect().y, form_px.y);

  for (const ExpectedControl& e : expected_controls) {
    wfc::Control* c = p.attached_control(e.id);
    ASSERT_NE(c, nullptr) << e.name;
    EXPECT_EQ(c->kind(), e.kind) << e.name;
    EXPECT_EQ(c->template_name(), e.name);
    EXPECT_EQ(c->text(), e.text) << e.name;
    EXPECT_EQ(text(c->rect()), text(pixels(e.units))) << e.name;
    EXPECT_TRUE(c->visible()) << e.name;
  }
  // The held pointers are the same controls that are registered under ids 101 and 102.
  EXPECT_EQ(p.attached_control(101), p.bar.get());
  EXPECT_EQ(p.attached_control(102), p.label_1.get());
  // The text sits below the bar, and both fit in the window.
  EXPECT_GE(p.label_1->rect().y, p.bar->rect().bottom());
  EXPECT_LE(p.label_1->rect().right(), p.client_size().width);
  EXPECT_LE(p.label_1->rect().bottom(), p.client_size().height);
}

TEST(ProgBar, PositionsOutsideTheRangeAreHeldToIt) {
  Script s;
  prog_bar p;
  ASSERT_TRUE(prog_bar_create(p, nullptr));
  // With range 0 to 100, a position of −5 is shown as 0 and 130 as 100. Values inside the range
  // are kept.
  p.bar->set_range(0, 100);
  for (auto [set, shown] : {std::pair{-5, 0}, {45, 45}, {100, 100}, {130, 100}}) {
    p.bar->set_position(set);
    EXPECT_EQ(p.bar->position(), shown);
  }
  p.set_caption("Saving File to Disk");
  p.label_1->set_text("Saving game file.  Please wait...");
  EXPECT_EQ(p.caption(), "Saving File to Disk");
  EXPECT_EQ(p.label_1->text(), "Saving game file.  Please wait...");
}

TEST(ProgBar, DestroyingTheObjectClosesTheWindow) {
  Script s;
  // Held by unique_ptr so that reset destroys the object while the test can still inspect
  // open_forms.
  auto p = std::make_unique<prog_bar>();
  ASSERT_TRUE(prog_bar_create(*p, nullptr));
  EXPECT_EQ(wfc::open_forms().size(), 1u);
  p.reset();
  EXPECT_TRUE(wfc::open_forms().empty());
}

TEST(ProgBar, TheProgressWindowOpensMovesAndCloses) {
  Script s;
  {
    // An empty caption keeps the template caption.
    progress_window_open("", "Loading KVR symbol files, please wait...");
    auto forms = wfc::open_forms();
    ASSERT_EQ(forms.size(), 1u);
    // The dynamic_cast confirms that the single open form is a prog_bar, so its controls can be
    // reached.
    auto* p = dynamic_cast<prog_bar*>(forms[0]);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->caption(), "Progress of Current Operation");
    EXPECT_EQ(p->label_1->text(), "Loading KVR symbol files, please wait...");
    EXPECT_EQ(p->bar->range_max(), 100);
    EXPECT_EQ(p->bar->position(), 0);
    progress_window_set(25);
    EXPECT_EQ(p->bar->position(), 25);
    progress_window_text("Reading the board...");
    EXPECT_EQ(p->label_1->text(), "Reading the board...");
    progress_window_close();
  }
  EXPECT_TRUE(wfc::open_forms().empty());
  // Without a window nothing happens.
  progress_window_set(50);
  progress_window_text("Nothing shows this");
  progress_window_close();
  EXPECT_TRUE(wfc::open_forms().empty());
  // A non-empty caption replaces the template one.
  progress_window_open("Saving File to Disk", "Saving game file.  Please wait...");
  EXPECT_EQ(wfc::open_forms()[0]->caption(), "Saving File to Disk");
  progress_window_close();
}

}  // namespace
}  // namespace kvrgame
