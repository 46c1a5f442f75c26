/*
 * Tests the turn-names form by driving it with a script. Each test registers a handler for the
 * form's open, then run() creates the form and the handler edits grid cells and clicks a button.
 * Saving copies the grid back into the turn names and sets game_changed. Cancelling leaves both as
 * they were, with turn 0 still "Set-up".
 */
#include "game/replay/edit_turn_names_form.h"

#include <gtest/gtest.h>

#include <string>

#include "game/replay/record/turns.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "platform/wfc/controls.h"
#include "tests/support/replay_fixture.h"
#include "tests/support/test_output.h"

namespace kvrgame::test {
namespace {

using wfc::testing::Script;
using EditTurnNamesForm = ModelFixture;

wfc::Grid& grid_of(wfc::testing::Form& f) {
  auto* grid = dynamic_cast<wfc::Grid*>(f.control("grid_1"));
  EXPECT_NE(grid, nullptr);
  return *grid;
}

void run() {
  edit_turn_names_form form;
  form.create();
}

TEST_F(EditTurnNamesForm, ShowsTheNamesAndSavesWhatTheGridHolds) {
  // Turn 6000 lies past the grid's 5000 rows, so it shows whether a name the grid cannot hold
  // survives the save.
  advance_turn(6000, wfc::WString("Late"), {false, false, false});
  // Cleared so the final check sees only the change that the save makes.
  game_changed = 0;
  Script s;
  s.on_open("ID_edit_turn_names_form", [](wfc::testing::Form& f) {
    EXPECT_EQ(f.caption(), "Add or Edit Turn Names");
    EXPECT_EQ(f.text("ok"), "Save Changes");
    wfc::Grid& grid = grid_of(f);
    EXPECT_EQ(grid.rows(), 5000);
    EXPECT_EQ(grid.cell(0, 0).bytes(), "Set-up");
    EXPECT_TRUE(grid.cell(1, 0).empty());
    // Sixty characters are typed here, and only the first 50 are expected back after the save.
    grid.set_cell(2, 0, wfc::WString(std::string(60, 'L')));
    grid.set_cell(4, 0, wfc::WString("Dusk"));
    f.screenshot((kvr_test::output_dir() / "edit_turn_names_form.png").string());
    f.click("ok");
  });
  run();
  EXPECT_TRUE(s.all_answers_used());
  EXPECT_EQ(turn_name(0).bytes(), "Set-up");
  EXPECT_TRUE(turn_name(1).empty());
  EXPECT_EQ(turn_name(2).bytes(), std::string(50, 'L'));
  EXPECT_EQ(turn_name(4).bytes(), "Dusk");
  // A name the grid does not show is not lost.
  EXPECT_EQ(turn_name(6000).bytes(), "Late");
  EXPECT_EQ(game_changed, 1);
  game_turn = 0;
}

TEST_F(EditTurnNamesForm, CancelKeepsTheNames) {
  Script s;
  s.on_open("ID_edit_turn_names_form", [](wfc::testing::Form& f) {
    // Turn 0's name is emptied and then discarded by cancel.
    grid_of(f).set_cell(0, 0, wfc::WString());
    f.click("cancel");
  });
  run();
  EXPECT_EQ(turn_name(0).bytes(), "Set-up");
  EXPECT_EQ(game_changed, 0);
}

}  // namespace
}  // namespace kvrgame::test
