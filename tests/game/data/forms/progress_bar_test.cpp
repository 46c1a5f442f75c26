#include "game/data/forms/progress_bar.h"

#include <gtest/gtest.h>

#include "game/data/files/program_lists.h"
#include "platform/testing/script.h"

namespace kvrgame {
namespace {

using wfc::testing::Script;

TEST(ProgBar, CreatedWindowHasTheTemplateSettingsAndTheUsersBackground) {
  Script s;
  const colour_rgb saved = dialog_back_color;
  dialog_back_color = {10, 20, 30};
  prog_bar p;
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
  EXPECT_EQ(p.bar->position(), 50);
  EXPECT_EQ(p.label_1->text(), "Converting KVR version 1 symbol files, please wait...");
  // The form's place and size come from the template, in dialog units of its font.
  EXPECT_EQ(p.bar->rect(), p.dialog_rect({5, 5, 145, 10}));
  EXPECT_EQ(p.client_size().width, p.dialog_x(158));
  dialog_back_color = saved;
  p.close();
  EXPECT_FALSE(p.bar);
  EXPECT_FALSE(p.label_1);
}

TEST(ProgBar, PositionsOutsideTheRangeAreHeldToIt) {
  Script s;
  prog_bar p;
  ASSERT_TRUE(prog_bar_create(p, nullptr));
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
  auto p = std::make_unique<prog_bar>();
  ASSERT_TRUE(prog_bar_create(*p, nullptr));
  EXPECT_EQ(wfc::open_forms().size(), 1u);
  p.reset();
  EXPECT_TRUE(wfc::open_forms().empty());
}

TEST(ProgBar, TheProgressWindowOpensMovesAndCloses) {
  Script s;
  {
    progress_window_open("", "Loading KVR symbol files, please wait...");
    auto forms = wfc::open_forms();
    ASSERT_EQ(forms.size(), 1u);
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
  progress_window_open("Saving File to Disk", "Saving game file.  Please wait...");
  EXPECT_EQ(wfc::open_forms()[0]->caption(), "Saving File to Disk");
  progress_window_close();
}

}  // namespace
}  // namespace kvrgame
