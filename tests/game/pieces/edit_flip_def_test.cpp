// "Edit Auto-Flip Definitions": what it lists and preselects, Save and Continue with and without the
// reciprocal definition, and Save refused when no class is listed.
#include "game/pieces/edit_flip_def.h"

#include <gtest/gtest.h>

#include <string>

#include "game/data/model/game_settings.h"
#include "game/data/model/preferences.h"
#include "game/pieces/rules/flip_units.h"
#include "game/pieces/tables/flip_defs.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "tests/support/main_fixture.h"
#include "tests/support/test_output.h"

namespace kvrgame::test {
namespace {

using wfc::testing::Form;
using wfc::testing::Script;

class FlipDefinitions : public ::testing::Test {
 protected:
  void SetUp() override {
    make_small_game({"Blue"});
    logged_on_player = 0;  // Blue keeps the classes
    sort_classes = 0;
    a = add_test_class("Alpha");
    gone = add_test_class("Gone");
    b = add_test_class("Bravo");
    class_array[static_cast<std::size_t>(gone)].symbol = class_free_symbol;
    game_changed = 0;
  }
  void TearDown() override { clear_small_game(); }
  Script s;
  int a = -1, gone = -1, b = -1;
};

TEST_F(FlipDefinitions, ListsLiveClassesAndSavesWithTheReciprocalDefinition) {
  s.on_open("ID_edit_flip_def", [](Form& f) {
    ASSERT_EQ(f.count("parent_box"), 2);  // the deleted class is not listed
    EXPECT_EQ(f.item("parent_box", 1), "Bravo");
    EXPECT_EQ(f.item("parent_box", f.selected("parent_box")), "Bravo");
    EXPECT_EQ(f.item("flip_box", f.selected("flip_box")), "Alpha");  // class 0 when none is defined
    f.check("checkbox_1");
    EXPECT_TRUE(f.screenshot((kvr_test::output_dir() / "edit_flip_def.png").string()));
    f.click("save");
    EXPECT_EQ(f.item("parent_box", 0), "Alpha (Flip Defined)");
    EXPECT_EQ(f.item("flip_box", 1), "Bravo (Flip Defined)");
    f.click("cancel_button");
  });
  edit_flip_definition_for(b);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  EXPECT_EQ(flip_class_for(b), a);
  EXPECT_EQ(flip_class_for(a), b);
  EXPECT_EQ(game_changed, 1);
  // Opened again for a class with a definition, its flip class is preselected.
  s.on_open("ID_edit_flip_def", [](Form& f) {
    EXPECT_EQ(f.item("parent_box", f.selected("parent_box")), "Alpha (Flip Defined)");
    EXPECT_EQ(f.item("flip_box", f.selected("flip_box")), "Bravo (Flip Defined)");
    f.click("cancel_button");
  });
  edit_flip_definition_for(a);
  EXPECT_TRUE(s.all_answers_used());
}

TEST_F(FlipDefinitions, SaveWithNoClassListedIsRefused) {
  for (int k : {a, b}) class_array[static_cast<std::size_t>(k)].symbol = class_free_symbol;
  s.on_open("ID_edit_flip_def", [](Form& f) {
    EXPECT_EQ(f.count("parent_box"), 0);
    EXPECT_FALSE(f.enabled("save"));
    EXPECT_FALSE(f.enabled("save_button"));
    f.click("cancel_button");
  });
  run_edit_flip_def();
  EXPECT_EQ(flip_definition_count(), 0);
  EXPECT_EQ(game_changed, 0);
}

}  // namespace
}  // namespace kvrgame::test
