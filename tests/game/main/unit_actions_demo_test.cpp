// The pieces of a location on the demo, through the main window as Blue plays it: the left click's actions
// form and its half second, a move, a flip defined on the spot and one given up for the class chooser, a
// hidden change made in the piece editor, the Flip Definitions menu item, and cycling with its first hint.
#include <gtest/gtest.h>

#include <QFont>
#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/symbol_tables.h"
#include "game/main/cycle_units.h"
#include "game/main/main_form.h"
#include "game/main/program_state.h"
#include "game/pieces/rules/flip_units.h"
#include "game/play/additional_instruction_form.h"
#include "game/play/unit_actions_form.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "game/view/board_geometry.h"
#include "game/view/info_boxes.h"
#include "game/view/view_state.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/font.h"
#include "platform/testing/caption_fit.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "platform/wfc/application.h"
#include "platform/wfc/paint_area.h"
#include "tests/support/demo_window.h"
#include "tests/support/main_fixture.h"
#include "tests/support/recent_demo.h"
#include "tests/support/test_output.h"

namespace kvrgame {
namespace {

using wfc::testing::Form;
using wfc::testing::Script;

std::vector<int> kinds() {
  std::vector<int> k;
  for (int opener : replay_action_openers()) k.push_back(replay_array[static_cast<std::size_t>(opener) + 1]);
  return k;
}

int column_of(Form& f, const char* header) {
  auto* g = static_cast<wfc::Grid*>(f.control("grid"));
  for (int c = 0; c < g->columns(); ++c)
    if (g->header(c).bytes() == header) return c;
  return -1;
}

class UnitActionsDemo : public test::DemoWindow {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(open_demo());
    show_move_instructions = show_combat_instructions = 0;
    // A location in view holding at least two of Blue's pieces.
    for (int n = 0; n < hex_count && stack < 0; ++n) {
      hex_cell_origin(n);
      if (hex_pixel_x >= map_view_width - 40 || hex_pixel_y >= map_view_height - 40) continue;
      if (blue_pieces_at(n).size() >= 2 && everything_at(n) == blue_pieces_at(n).size()) stack = n;
    }
    ASSERT_GE(stack, 0);
    game_changed = 0;
  }
  Form window() { return Form(*form); }
  void left_click(int location) {
    hex_cell_origin(location);
    const int w = hex_width_by_zoom[zoom_level];
    window().mouse_click("mapscreen_frame", hex_pixel_x + w / 2, hex_pixel_y + w / 2);
  }
  static std::vector<int> blue_pieces_at(int n) {
    std::vector<int> out;
    for (int p = 0; p < unit_count; ++p) {
      const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
      if (u.location == n && !(u.flags & unit_in_pool) && unit_visibility(p) == 3 &&
          class_array[static_cast<std::size_t>(u.class_index)].owner == 1)
        out.push_back(p);
    }
    return out;
  }
  static std::size_t everything_at(int n) {
    std::size_t c = 0;
    for (int p = 0; p < unit_count; ++p)
      if (unit_info[static_cast<std::size_t>(p)].location == n &&
          !(unit_info[static_cast<std::size_t>(p)].flags & unit_in_pool))
        ++c;
    return c;
  }
  Script script;
  int stack = -1;
};

TEST_F(UnitActionsDemo, ALeftClickListsThePiecesWaitsHalfASecondThenMovesTheMarkedOne) {
  const std::vector<int> here = blue_pieces_at(stack);
  script.on_open("ID_unitactions", [&](Form& f) {
    ASSERT_EQ(f.count("grid"), static_cast<int>(here.size()));
    auto* g = static_cast<wfc::Grid*>(f.control("grid"));
    const int name = column_of(f, "Piece ID");
    EXPECT_EQ(g->cell(0, name).bytes(), std::string(unit_info[static_cast<std::size_t>(here[0])].name));
    f.grid_click("grid", 1, name);  // within the half second: nothing
    for (int r = 0; r < f.count("grid"); ++r) EXPECT_EQ(g->cell(r, 0).bytes(), "\xbb");
    script.advance(500);
    f.grid_click("grid", 0, name);
    f.grid_click("grid", 1, name);
    f.grid_click("grid", 0, name);  // toggled off again: only row 1 stays
    EXPECT_EQ(g->cell(0, 0).bytes(), "");
    EXPECT_EQ(g->cell(1, 0).bytes(), "\xbb");
    f.click("move_button");
  });
  left_click(stack);
  ASSERT_TRUE(script.all_answers_used()) << script.unused_answers();
  ASSERT_EQ(click_mode, 2);
  const int target = stack + 1;
  left_click(target);
  left_click(target + 1);
  window().click("ok_button");
  EXPECT_EQ(unit_info[static_cast<std::size_t>(here[1])].location, target + 1);
  EXPECT_EQ(unit_info[static_cast<std::size_t>(here[0])].location, stack);
}

// The two instruction lines and the close box carry their own fonts, larger than the form's, and still
// show whole.
TEST_F(UnitActionsDemo, TheInstructionLinesShowInTheirFontsAndWhole) {
  struct Want {
    const char* name;
    int points;
  };
  bool seen = false;
  script.on_open("ID_unitactions", [&](Form& f) {
    seen = true;
    for (const Want& w : {Want{"label_1", 14}, Want{"label_2", 12}, Want{"auto_close", 8}}) {
      SCOPED_TRACE(w.name);
      const QFont font = static_cast<QWidget*>(f.control(w.name)->native())->font();
      EXPECT_EQ(font.pixelSize(), (w.points * 96 + 36) / 72);  // points on a 96-dot screen
      EXPECT_TRUE(font.bold());
    }
    EXPECT_EQ(wfc::testing::cut_captions(f.form()), std::vector<std::string>{});
    f.click("ok_button");
  });
  left_click(stack);
  EXPECT_TRUE(seen);
}

// The stack holds infantry, whose class has no flip yet, and armour, which the demo flips to infantry.
TEST_F(UnitActionsDemo, FlipDefinedOnTheSpotFlipsAndCancelGivesTheClassChooser) {
  const std::vector<int> here = blue_pieces_at(stack);
  const int infantry = here[0], armour = here[1];
  const int infantry_class = unit_info[static_cast<std::size_t>(infantry)].class_index;
  const int armour_class = unit_info[static_cast<std::size_t>(armour)].class_index;
  ASSERT_LT(flip_class_for(infantry_class), 0);
  ASSERT_EQ(flip_class_for(armour_class), infantry_class);
  const std::string name(class_array[static_cast<std::size_t>(infantry_class)].name);
  const std::size_t before = kinds().size();
  auto flip_row = [&](int row) {
    script.on_open("ID_unitactions", [&, row](Form& f) {
      script.advance(500);
      f.grid_click("grid", row, 1);
      f.click("flip_button");
    });
  };

  // A class without a definition, Cancel: the class chooser, which changes nothing when it is left.
  flip_row(0);
  script.answer_box(wfc::id_cancel, name);
  script.on_open("ID_get_unit_class", [](Form& f) { f.click("cancel_button"); });
  left_click(stack);
  ASSERT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_EQ(unit_info[static_cast<std::size_t>(infantry)].class_index, infantry_class);
  EXPECT_EQ(kinds().size(), before);

  // Yes: the definition made on the spot, and the piece flipped by it.
  const int target = 2;
  flip_row(0);
  script.answer_box(wfc::id_yes, name);
  script.on_open("ID_edit_flip_def", [&](Form& f) {
    f.select_text("flip_box", std::string(class_array[static_cast<std::size_t>(target)].name));
    f.click("save_button");
  });
  left_click(stack);
  ASSERT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_EQ(unit_info[static_cast<std::size_t>(infantry)].class_index, target);
  EXPECT_EQ(flip_class_for(infantry_class), target);
  std::vector<int> k = kinds();
  ASSERT_EQ(k.size(), before + 1);
  EXPECT_EQ(k.back(), replay_kind_class_change);

  // The demo's own definition flips the armour without a question; the piece box, showing the location
  // under the pointer, shows the flipped piece at once.
  auto box_names = [](const std::string& name) {
    return std::count(unit_info_texts.begin(), unit_info_texts.end(), name);
  };
  const std::string armour_name(class_array[static_cast<std::size_t>(armour_class)].name);
  const std::string infantry_name(class_array[static_cast<std::size_t>(infantry_class)].name);
  auto [x, y] = point_of(stack);
  last_hover_hex = end_location;
  window().mouse_move("mapscreen_frame", x, y);
  ASSERT_EQ(box_names(armour_name), 1);
  const auto infantry_before = box_names(infantry_name);
  flip_row(1);
  left_click(stack);
  ASSERT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_EQ(unit_info[static_cast<std::size_t>(armour)].class_index, infantry_class);
  k = kinds();
  ASSERT_EQ(k.size(), before + 2);
  EXPECT_EQ(k.back(), replay_kind_class_change);
  EXPECT_EQ(last_hover_hex, stack);
  EXPECT_EQ(box_names(armour_name), 0);
  EXPECT_EQ(box_names(infantry_name), infantry_before + 1);
  // On the screen too: the box as the pointer's next entry into the location fills it.
  const gdi::Bitmap shown = gdi::paint_area_pixels(form->unit_info_box);
  last_hover_hex = end_location;
  window().mouse_move("mapscreen_frame", x, y);
  EXPECT_TRUE(shown.same_pixels(gdi::paint_area_pixels(form->unit_info_box)));
}

TEST_F(UnitActionsDemo, AHiddenChangeInThePieceEditorIsRecordedWhenConfirmedOnly) {
  const int piece = blue_pieces_at(stack)[0];
  const std::size_t before = kinds().size();
  auto open_editor = [&] {
    script.on_open("ID_unitactions", [&](Form& f) {
      script.advance(500);
      f.grid_double_click("grid", 0, column_of(f, "Piece ID"));
      EXPECT_EQ(static_cast<wfc::Grid*>(f.control("grid"))->cell(0, 0).bytes(), "");  // refilled unmarked
      f.click("ok_button");
    });
  };
  open_editor();
  script.on_open("ID_edit_unit_data_form", [](Form& f) {
    EXPECT_EQ(f.caption(), "Edit Existing Piece Values and Information");
    f.click("label_9");
    f.click("ok_button");
  });
  script.answer_box(wfc::id_cancel, "Special Condition Warning")
      .answer_box(wfc::id_yes, "Show Previous Message Again?");
  left_click(stack);
  ASSERT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_EQ(unit_info[static_cast<std::size_t>(piece)].hidden, 0);
  EXPECT_EQ(kinds().size(), before);

  open_editor();
  script.on_open("ID_edit_unit_data_form", [](Form& f) {
    f.click("label_9");
    f.click("ok_button");
  });
  script.answer_box(wfc::id_ok, "Special Condition Warning");
  left_click(stack);
  ASSERT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_EQ(unit_info[static_cast<std::size_t>(piece)].hidden, 1);
  std::vector<int> k = kinds();
  ASSERT_EQ(k.size(), before + 1);
  EXPECT_EQ(k.back(), replay_kind_hidden_change);
}

// Opened again and again, the pieces' form keeps its size and its place, the first time beside the clicked
// location rather than over it, and its Player column stays wide enough for every player's name.
TEST_F(UnitActionsDemo, ThePiecesFormKeepsItsSizePlaceAndPlayerColumn) {
  ASSERT_EQ(zoom_level, 0);
  int widest = 0;
  const gdi::Font font = gdi::Font::parse("8.MS Sans Serif");
  for (int i = 0; i < player_count(); ++i)
    widest = std::max(widest, gdi::text_extent(font, player_name(i)).cx);
  std::vector<wfc::Rect> places;
  std::vector<int> player_widths;
  for (int k = 0; k < 8; ++k) {
    script.on_open("ID_unitactions", [&](Form& f) {
      wfc::process_pending();
      places.push_back(f.form().rect());
      auto* g = static_cast<wfc::Grid*>(f.control("grid"));
      player_widths.push_back(g->column_width(column_of(f, "Player")));
      f.click("ok_button");
    });
    left_click(stack);
    ASSERT_TRUE(script.all_answers_used()) << script.unused_answers();
  }
  // The clicked cell on the screen.
  hex_cell_origin(stack);
  const int w = hex_width_by_zoom[zoom_level];
  const wfc::Rect outer = form->rect();
  const wfc::Size client = form->client_size();
  const int border = (outer.width - client.width) / 2;
  const wfc::Rect view = form->mapscreen_frame.rect();
  const int cell_x = outer.x + border + view.x + hex_pixel_x;
  const int cell_y = outer.y + outer.height - border - client.height + view.y + hex_pixel_y;
  const wfc::Rect& first = places[0];
  EXPECT_TRUE(first.x >= cell_x + w || first.x + first.width <= cell_x || first.y >= cell_y + w ||
              first.y + first.height <= cell_y)
      << first.x << "," << first.y << " " << first.width << "x" << first.height << " over " << cell_x << ","
      << cell_y;
  for (std::size_t k = 1; k < places.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(places[k].x, first.x);
    EXPECT_EQ(places[k].y, first.y);
    EXPECT_EQ(places[k].width, first.width);
    EXPECT_EQ(places[k].height, first.height);
  }
  for (int width : player_widths) EXPECT_GT(width, widest);
}

// The piece editor compares only value names that were typed: two used slots left unnamed are no duplicate,
// two used slots with the same name still are.
TEST_F(UnitActionsDemo, ThePieceEditorTakesUnnamedSlotsForNoDuplicate) {
  // The value names are the game's: the gamemaster names them.
  logged_on_player = 0;
  const int piece = blue_pieces_at(stack)[0];
  unit_info_struct& u = unit_info[static_cast<std::size_t>(piece)];
  u.value_types[0] = u.value_types[1] = u.value_types[2] = 1;
  struct row {
    const char *first, *second;
    bool asked;
  };
  for (const row& r : {row{"", "", false}, row{"Attack", "Attack", true}, row{"Attack", "attack", false}}) {
    SCOPED_TRACE(std::string(r.first) + "/" + r.second);
    script.on_open("ID_unitactions", [&](Form& f) {
      script.advance(500);
      f.grid_double_click("grid", 0, column_of(f, "Piece ID"));
      f.click("ok_button");
    });
    script.on_open("ID_edit_unit_data_form", [&r](Form& f) {
      f.type("name1", r.first).type("name2", r.second).type("name3", "Range").click("ok_button");
      if (r.asked) {
        EXPECT_TRUE(f.is_open());
        f.type("name2", "Defence").click("ok_button");
      }
      EXPECT_FALSE(f.is_open());
    });
    if (r.asked) script.answer_box(wfc::id_cancel, "Duplicate Value Name Found!");
    left_click(stack);
    ASSERT_TRUE(script.all_answers_used()) << script.unused_answers();
    EXPECT_EQ(std::string(piece_value_names[0]), r.first);
  }
}

// The demo's two definitions are listed; a third is added beside them.
TEST_F(UnitActionsDemo, FlipDefinitionsMenuItemOpensTheForm) {
  ASSERT_EQ(flip_definition_count(), 2);
  ASSERT_LT(flip_class_for(2), 0);
  script.on_open("ID_edit_flip_def", [](Form& f) {
    f.select_text("parent_box", std::string(class_array[2].name))
        .select_text("flip_box", std::string(class_array[0].name))
        .click("save_button");
  });
  window().pick_menu(1019);
  ASSERT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_EQ(flip_definition_count(), 3);
  EXPECT_EQ(flip_class_for(2), 0);
  EXPECT_EQ(game_changed, 1);
}

TEST_F(UnitActionsDemo, TheCycleButtonShowsItsHintUntilItsBoxIsLeftOn) {
  script.on_open("ID_cycle_units_form", [](Form& f) {
    EXPECT_TRUE(f.screenshot((kvr_test::output_dir() / "cycle_units_form.png").string()));
    f.click("ok");
  });
  script.on_open("ID_additional_instruction_form", [](Form& f) {
    EXPECT_EQ(f.text("label"), instruction_text(2));
    EXPECT_TRUE(f.screenshot((kvr_test::output_dir() / "additional_instruction_form.png").string()));
    f.check("checkbox_1", false).click("cb_1");  // the box cleared: shown again next time
  });
  window().click("cycle_button");
  ASSERT_EQ(cycle_position, 0);
  EXPECT_EQ(show_cycle_instructions, 1);
  window().click("gen_3");
  script.on_open("ID_cycle_units_form", [](Form& f) { f.click("ok"); });
  script.on_open("ID_additional_instruction_form", [](Form& f) { f.click("cb_1"); });
  window().click("cycle_button");
  EXPECT_EQ(show_cycle_instructions, 0);
  window().click("gen_3");
  script.on_open("ID_cycle_units_form", [](Form& f) { f.click("ok"); });
  window().click("cycle_button");  // no hint this time
  ASSERT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_EQ(cycle_position, 0);
}

}  // namespace
}  // namespace kvrgame
