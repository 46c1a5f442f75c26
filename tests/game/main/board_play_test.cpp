// Moves and combats on the board of the demo, played through the main window as a player plays them: the
// right button's Move Pieces, clicks on locations, OK, Undo and the right button to finish; the replay
// holds what was played, and the game saved and opened again holds it too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "demo/demo_game.h"
#include "game/data/files/open_game.h"
#include "game/data/files/program_lists.h"
#include "game/data/forms/status_line.h"
#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/preferences.h"
#include "game/data/model/random.h"
#include "game/data/model/symbol_tables.h"
#include "game/main/cycle_units.h"
#include "game/main/find_location_form.h"
#include "game/main/hover_info.h"
#include "game/main/main_form.h"
#include "game/main/play_commands.h"
#include "game/main/program_state.h"
#include "game/play/additional_instruction_form.h"
#include "game/play/board_moves.h"
#include "game/replay/combat_summary.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/pools/card_windows.h"
#include "game/pools/tables/pool_pick_list.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "game/replay/playback_notices.h"
#include "game/replay/undo_last_action.h"
#include "game/view/board_geometry.h"
#include "game/view/draw_board.h"
#include "game/view/draw_pieces.h"
#include "game/view/view_state.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/bmp_file.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "platform/wfc/application.h"
#include "platform/wfc/paint_area.h"
#include "tests/support/demo_window.h"
#include "tests/support/kvrfile_summary.h"
#include "tests/support/main_fixture.h"
#include "tests/support/recent_demo.h"
#include "tests/support/test_output.h"

namespace kvrgame {
namespace {

using wfc::testing::Script;

std::vector<int> action_kinds() {
  std::vector<int> kinds;
  for (int opener : replay_action_openers())
    kinds.push_back(replay_array[static_cast<std::size_t>(opener) + 1]);
  return kinds;
}

int last_kind() {
  const int opener = replay_last_action();
  return opener < 0 ? -1 : replay_array[static_cast<std::size_t>(opener) + 1];
}

int pair_at(int at) {
  return replay_array[static_cast<std::size_t>(at)] * 250 + replay_array[static_cast<std::size_t>(at) + 1];
}

// The path of the move action opened at `opener`.
std::vector<int> recorded_path(int opener) {
  const int at = opener + 2;
  const int pieces = pair_at(at + 1), steps = pair_at(at + 3);
  std::vector<int> path;
  for (int k = 0; k < steps; ++k) path.push_back(pair_at(at + 7 + 6 * pieces + 2 * k));
  return path;
}

int count_listed(const int* list, int capacity) {
  return list_length(list, capacity, -1);
}

class BoardPlay : public test::DemoWindow {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(open_demo([] {
      rmb_mode = 0;
      combat_flags = 0;
      // The first-time hints have their own tests; here they would only stand between the steps.
      show_combat_instructions = show_cycle_instructions = show_move_instructions = 0;
    }));
  }
  // A point of the view below the board's last row.
  std::pair<int, int> below_the_board() {
    hex_cell_origin((map_rows - 1) * map_cols);
    return {5, hex_pixel_y + 2 * hex_width_by_zoom[zoom_level]};
  }

  // The first location in view holding a piece of `owner`'s that the logged-on player sees, with room for
  // three steps to its right.
  int location_of(int owner) {
    for (int p = 0; p < unit_count; ++p) {
      const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
      if (u.location < 0 || u.location >= hex_count || (u.flags & unit_in_pool) || unit_visibility(p) == 0)
        continue;
      const class_struct* c = class_at(u.class_index);
      if (c == nullptr || c->owner != owner) continue;
      if (u.location % map_cols + 4 >= map_cols) continue;
      auto [x, y] = point_of(u.location);
      if (x >= map_view_width - 40 || y >= map_view_height - 40) continue;
      return u.location;
    }
    return -1;
  }
  std::vector<int> pieces_at(int location) {
    std::vector<int> found;
    for (int p = 0; p < unit_count; ++p) {
      const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
      if (u.location == location && !(u.flags & unit_in_pool) && unit_visibility(p) != 0) found.push_back(p);
    }
    return found;
  }
  void save_screen(const char* name) {
    wfc::process_pending();
    EXPECT_TRUE(form->screenshot((kvr_test::output_dir() / name).string()));
  }

  Script script;
};

// The session of a player: Move Pieces on the right button, three locations, OK; the move stands, is in the
// replay with its path, and comes back with the saved game.
TEST_F(BoardPlay, AMoveAlongThreeClickedLocationsIsMadeRecordedSavedAndOpenedAgain) {
  const int origin = location_of(1);
  ASSERT_GE(origin, 0);
  const std::vector<int> moving = pieces_at(origin);
  ASSERT_FALSE(moving.empty());
  const int count_before = hex_piece_count[static_cast<std::size_t>(origin)];

  window().pick_menu(1084);  // Game > Right Mouse Button Options > Move Pieces
  EXPECT_EQ(rmb_mode, 1);
  right_click(origin);
  EXPECT_EQ(click_mode, 2);
  EXPECT_EQ(count_listed(moving_piece_list, max_moving_pieces), static_cast<int>(moving.size()));
  EXPECT_EQ(form->status_mode, status::moving);
  EXPECT_TRUE(form->ok_button.enabled());
  EXPECT_TRUE(form->undo_button.enabled());  // with no step yet, it takes back the move

  const std::vector<int> path = {origin + 1, origin + 2, origin + 3};
  for (int location : path) left_click(location);
  EXPECT_EQ(move_path_length(), 3);
  EXPECT_TRUE(form->undo_button.enabled());
  EXPECT_EQ(game_changed, 1);
  save_screen("board_play_three_step_path.png");

  window().click("ok_button");
  EXPECT_EQ(click_mode, 0);
  EXPECT_EQ(moving_piece_list[0], -1);
  EXPECT_EQ(move_path[0], end_location);
  EXPECT_FALSE(form->ok_button.enabled());
  for (int p : moving) {
    EXPECT_EQ(unit_info[static_cast<std::size_t>(p)].location, path.back());
    EXPECT_TRUE(unit_info[static_cast<std::size_t>(p)].flags & unit_moved);
  }
  EXPECT_EQ(hex_piece_count[static_cast<std::size_t>(origin)],
            count_before - static_cast<int>(moving.size()));
  ASSERT_EQ(action_kinds(), std::vector<int>{replay_kind_move});
  EXPECT_EQ(recorded_path(replay_last_action()), path);

  // Saved, then opened again: the move and the save stand at the end of the replay.
  window().click("save_button");
  EXPECT_EQ(game_changed, 0);
  const std::vector<std::string> saved = kvr_test::kvrfile_summary(files.game_path);
  script.answer_file(files.game_path);
  test::log_in_as(script, 1, "blue");
  window().pick_menu(1003);
  EXPECT_TRUE(script.all_answers_used());
  EXPECT_EQ(action_kinds(), (std::vector<int>{replay_kind_move, replay_kind_game_saved}));
  EXPECT_EQ(recorded_path(replay_action_openers()[0]), path);
  for (int p : moving) EXPECT_EQ(unit_info[static_cast<std::size_t>(p)].location, path.back());
  // The reloaded game written out again reads back the same.
  const std::string copy = dir.file("game/COPY.OPS");
  script.answer_file(copy);
  window().pick_menu(1006);
  EXPECT_TRUE(script.all_answers_used());
  // Save As ends its replay with its own "Game Saved".
  EXPECT_EQ(kvr_test::kvrfile_summary(copy), kvr_test::with_one_more_save(saved, "Blue (own password)"));
}

TEST_F(BoardPlay, AHundredthPathClickIsRefusedWithItsMessage) {
  const int origin = location_of(1);
  ASSERT_GE(origin, 0);
  window().pick_menu(1084);
  right_click(origin);
  ASSERT_EQ(click_mode, 2);
  for (int i = 0; i < max_path_steps; ++i) left_click(origin + 1 + i % 2);
  EXPECT_EQ(move_path_length(), max_path_steps);
  EXPECT_TRUE(script.boxes().empty());
  script.answer_box(wfc::id_ok, "Move Path Full");
  left_click(origin + 3);
  EXPECT_TRUE(script.all_answers_used());
  EXPECT_EQ(move_path_length(), max_path_steps);
  EXPECT_EQ(move_path[max_move_path - 1], end_location);
  // OK still completes the move at the last location that fitted.
  window().click("ok_button");
  EXPECT_EQ(unit_info[static_cast<std::size_t>(pieces_at(origin + 1 + (max_path_steps - 1) % 2)[0])].location,
            origin + 1 + (max_path_steps - 1) % 2);
  EXPECT_EQ(recorded_path(replay_last_action()).size(), static_cast<std::size_t>(max_path_steps));
}

// The click modes as a table: each row is one action on the window and what the play state is after it.
TEST_F(BoardPlay, TheClickModesFollowTheirTable) {
  const int blue = location_of(1);
  int red = -1;
  for (int p = 0; p < unit_count && red < 0; ++p) {
    const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    const class_struct* c = class_at(u.class_index);
    if (c && c->owner == 2 && u.location >= 0 && u.location < hex_count && !(u.flags & unit_in_pool) &&
        unit_visibility(p) != 0 && u.location != blue)
      red = u.location;
  }
  ASSERT_GE(blue, 0);
  ASSERT_GE(red, 0);
  ASSERT_TRUE(pieces_at(blue + 1).empty());
  ASSERT_TRUE(pieces_at(blue + 2).empty());
  const int blues = static_cast<int>(pieces_at(blue).size());
  const int reds = static_cast<int>(pieces_at(red).size());
  const auto [below_x, below_y] = below_the_board();

  struct Row {
    const char* action;
    std::function<void()> act;
    int mode, path, attackers, defenders, moving;
    bool ok, undo;
    int status;
  };
  // A left click on the location, and a button of the pieces' form that opens for it.
  auto in_pieces_form = [&](int location, const char* button) {
    script.on_open("ID_unitactions", [button](wfc::testing::Form& f) { f.click(button); });
    left_click(location);
  };
  auto attack = [&](int location, char side) {
    in_pieces_form(location, side == 'A' ? "attack_button" : "defend_button");
  };
  const std::vector<Row> rows = {
      {"Move Pieces: right click on Blue",
       [&] {
         window().pick_menu(1084);
         right_click(blue);
       },
       2, 0, 0, 0, blues, true, true, status::moving},
      {"left click a location", [&] { left_click(blue + 1); }, 2, 1, 0, 0, blues, true, true, status::moving},
      {"left click below the board", [&] { window().mouse_click("mapscreen_frame", below_x, below_y); }, 2, 1,
       0, 0, blues, true, true, status::moving},
      {"Undo", [&] { window().click("undo_button"); }, 2, 0, 0, 0, blues, true, true, status::moving},
      {"key U on an empty path takes back the move", [&] { window().key('U', 0, "redraw_button"); }, 0, 0, 0,
       0, 0, false, false, status::normal},
      {"Move Pieces again: right click on Blue", [&] { right_click(blue); }, 2, 0, 0, 0, blues, true, true,
       status::moving},
      {"right click with no step: the one step, completed", [&] { right_click(blue + 2); }, 0, 0, 0, 0, 0,
       false, true, status::normal},
      {"Attack at the Blue pieces", [&] { attack(blue + 2, 'A'); }, 3, 0, blues, 0, blues, true, true,
       status::combat},
      {"Defend at the Red pieces", [&] { attack(red, 'D'); }, 3, 0, blues, reds, blues + reds, true, true,
       status::combat},
      {"Undo takes the Defend step back", [&] { window().click("undo_button"); }, 3, 0, blues, 0, blues, true,
       true, status::combat},
      {"Undo again clears the selection", [&] { window().click("undo_button"); }, 0, 0, 0, 0, 0, false, true,
       status::normal},
      {"Attack again", [&] { attack(blue + 2, 'A'); }, 3, 0, blues, 0, blues, true, true, status::combat},
      {"Defend again", [&] { attack(red, 'D'); }, 3, 0, blues, reds, blues + reds, true, true,
       status::combat},
      {"right click below the board commits the combat",
       [&] { window().right_click("mapscreen_frame", below_x, below_y); }, 0, 0, 0, 0, 0, false, true,
       status::normal},
      {"Zoom In button", [&] { window().click("zoom_in_button"); }, 1, 0, 0, 0, 0, false, true,
       status::zoom_in},
      {"Undo ends the zoom pick", [&] { window().click("undo_button"); }, 0, 0, 0, 0, 0, false, true,
       status::normal},
      {"Move Pieces: right click below the last row",
       [&] { window().right_click("mapscreen_frame", below_x, below_y); }, 0, 0, 0, 0, 0, false, true,
       status::normal},
      {"left click on the Blue pieces, OK in their form", [&] { in_pieces_form(blue + 2, "ok_button"); }, 0, 0, 0, 0,
       0, false, true, status::normal},
      {"left click below the board opens nothing",
       [&] { window().mouse_click("mapscreen_frame", below_x, below_y); }, 0, 0, 0, 0, 0, false, true,
       status::normal},
      {"left click on the Blue pieces, Move in their form", [&] { in_pieces_form(blue + 2, "move_button"); },
       2, 0, 0, 0, blues, true, true, status::moving},
      {"then a location", [&] { left_click(blue + 1); }, 2, 1, 0, 0, blues, true, true, status::moving},
      {"OK completes the move", [&] { window().click("ok_button"); }, 0, 0, 0, 0, 0, false, true,
       status::normal},
      {"Single LOS: right click sets the spotter",
       [&] {
         use_elevations = 1;
         window().pick_menu(1090);
         right_click(blue);
       },
       9, 0, 0, 0, 0, true, true, status::los_target},
      {"left click sets the target and checks", [&] { left_click(red); }, 0, 0, 0, 0, 0, false, true,
       status::normal},
      {"Area LOS: right click checks around the spotter",
       [&] {
         window().pick_menu(1091);
         right_click(blue);
       },
       8, 0, 0, 0, 0, true, true, status::los_spotter},
      {"left click checks again, No ends the mode", [&] { left_click(red); }, 0, 0, 0, 0, 0, false, true,
       status::normal},
      {"Edit > Pools, Place Now",
       [&] {
         script.on_open("ID_edit_pool_form", [](wfc::testing::Form& f) {
           f.select("pool_list", 0).click("select_all_button").click("ok_button");
         });
         window().pick_menu(1018);
       },
       6, 0, 0, 0, 0, false, true, status::pool_placing},
      {"left click below the board places nothing",
       [&] { window().mouse_click("mapscreen_frame", below_x, below_y); }, 6, 0, 0, 0, 0, false, true,
       status::pool_placing},
      {"left click places the picked pieces, Done in the pool form",
       [&] {
         script.on_open("ID_edit_pool_form", [](wfc::testing::Form& f) { f.click("cancel"); });
         left_click(blue + 2);
       },
       0, 0, 0, 0, 0, false, true, status::normal},
  };
  script.answer_popup(0);  // the popup the last row opens is dismissed
  // The game rolls the dice after each combat.
  ASSERT_TRUE(combat_flags & 2);
  // And sums up attack and defence first.
  ASSERT_TRUE(combat_class_value_mask != 0);
  script.on_open("ID_combat_summary_form", [](wfc::testing::Form& f) { f.click("cb_1"); });
  script.on_open("ID_RollDiceForm", [](wfc::testing::Form& f) { f.click("roll_now_button").close(); });
  script.answer_box(wfc::id_yes, "Check Another LOS?");
  script.answer_box(wfc::id_no, "Check Another LOS?");
  // The single check shows its results; Done ends it.
  script.on_open("ID_show_los_xsection_form", [](wfc::testing::Form& f) { f.click("done"); });
  for (const Row& r : rows) {
    SCOPED_TRACE(r.action);
    r.act();
    EXPECT_EQ(click_mode, r.mode);
    EXPECT_EQ(move_path_length(), r.path);
    EXPECT_EQ(count_listed(attacker_list, max_combat_list), r.attackers);
    EXPECT_EQ(count_listed(defender_list, max_combat_list), r.defenders);
    EXPECT_EQ(count_listed(moving_piece_list, max_moving_pieces), r.moving);
    EXPECT_EQ(form->ok_button.enabled(), r.ok);
    EXPECT_EQ(form->undo_button.enabled(), r.undo);
    EXPECT_EQ(form->status_mode, r.status);
  }
  // What was played: the one-step move, then the combat, the move and the pool's pieces placed one by one;
  // the attackers and defenders are marked.
  std::vector<int> kinds = action_kinds();
  ASSERT_GT(kinds.size(), 4u);
  EXPECT_EQ(std::vector<int>(kinds.begin(), kinds.begin() + 4),
            (std::vector<int>{replay_kind_move, replay_kind_combat, replay_kind_die_roll, replay_kind_move}));
  for (std::size_t k = 4; k < kinds.size(); ++k) EXPECT_EQ(kinds[k], replay_kind_unit_placed);
  EXPECT_TRUE(script.all_answers_used());
  for (int p : pieces_at(blue + 1)) EXPECT_TRUE(unit_info[static_cast<std::size_t>(p)].flags & 1);
  for (int p : pieces_at(red)) EXPECT_TRUE(unit_info[static_cast<std::size_t>(p)].flags & 2);
}

TEST_F(BoardPlay, AttackerAndDefenderMarkersAreDrawn) {
  combat_flags &= ~2;  // no dice and no summary this time
  combat_class_value_mask = combat_piece_value_mask = 0;
  const int blue = location_of(1);
  ASSERT_GE(blue, 0);
  // The closest zoom that shows both sides, with the Blue pieces in view: markers drawn as boxes.
  int red = -1, best = 1 << 30;
  for (int p = 0; p < unit_count; ++p) {
    const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    const class_struct* c = class_at(u.class_index);
    if (!c || c->owner != 2 || u.location < 0 || u.location >= hex_count || (u.flags & unit_in_pool))
      continue;
    const int d =
        std::abs(u.location % map_cols - blue % map_cols) + std::abs(u.location / map_cols - blue / map_cols);
    if (d < best) best = d, red = u.location;
  }
  ASSERT_GE(red, 0);
  const auto [bx, by] = point_of(blue);
  const auto [rx, ry] = point_of(red);
  window().click("zoom_in_button").mouse_click("mapscreen_frame", (bx + rx) / 2, (by + ry) / 2);
  ASSERT_EQ(zoom_level, 1);
  combat_step_at(blue, 'A');
  combat_step_at(red, 'D');
  update_tool_buttons(*form);
  ASSERT_EQ(click_mode, 3);
  ASSERT_GT(count_listed(defender_list, max_combat_list), 0);
  save_screen("board_play_attacker_defender.png");
  window().click("ok_button");
  EXPECT_EQ(action_kinds(), std::vector<int>{replay_kind_combat});
}

// Reveals on a step, recorded by the check as it goes: two (by range and by sight) on one step of one
// piece.
int reveals_two(int piece, int location, int) {
  const std::uint8_t owner = 2;
  replay_record_move_reveal(replay_kind_move_reveal, 1, 1, &owner, &piece);
  replay_record_move_reveal(replay_kind_move_reveal, 1, 1, &owner, &piece);
  (void)location;
  return 1;
}

TEST_F(BoardPlay, UndoAfterARevealingStepIsRefusedAndOkPutsTheRevealsAfterTheMove) {
  const int origin = location_of(1);
  ASSERT_GE(origin, 0);
  player_array[0].flags |= 1;
  window().pick_menu(1084);
  right_click(origin);
  const int pieces = count_listed(moving_piece_list, max_moving_pieces);
  left_click(origin + 1);
  move_reveal_check = reveals_two;
  left_click(origin + 2);
  move_reveal_check = reveal_when_moving;
  EXPECT_EQ(move_reveal_count, pieces);
  EXPECT_EQ(move_reveal_flags & 1, 1);
  script.answer_box(wfc::id_ok, "Undo Command Error");
  window().click("undo_button");
  EXPECT_TRUE(script.all_answers_used());
  EXPECT_EQ(move_path_length(), 2);
  window().click("ok_button");
  std::vector<int> expected = {replay_kind_move};
  expected.insert(expected.end(), static_cast<std::size_t>(2 * pieces), replay_kind_move_reveal);
  EXPECT_EQ(action_kinds(), expected);
  EXPECT_EQ(recorded_path(replay_action_openers()[0]), (std::vector<int>{origin + 1, origin + 2}));
}

// A piece that left the origin before OK (into a pool) is neither moved nor recorded, and the counts of
// the locations never go below nothing.
TEST_F(BoardPlay, CommitMovesOnlyPiecesStillAtTheOriginOutsidePools) {
  const int origin = location_of(1);
  ASSERT_GE(origin, 0);
  window().pick_menu(1084);
  right_click(origin);
  const std::vector<int> moving = pieces_at(origin);
  left_click(origin + 1);
  for (int p : moving) unit_info[static_cast<std::size_t>(p)].flags |= unit_in_pool;
  window().click("ok_button");
  for (int p : moving) EXPECT_EQ(unit_info[static_cast<std::size_t>(p)].location, origin);
  EXPECT_TRUE(action_kinds().empty());
  EXPECT_EQ(click_mode, 0);

  for (int p : moving)
    unit_info[static_cast<std::size_t>(p)].flags &= static_cast<std::uint8_t>(~unit_in_pool);
  window().pick_menu(1084);
  right_click(origin);
  left_click(origin + 1);
  hex_piece_count[static_cast<std::size_t>(origin)] = 0;
  const int there = hex_piece_count[static_cast<std::size_t>(origin + 1)];
  window().click("ok_button");
  EXPECT_EQ(hex_piece_count[static_cast<std::size_t>(origin)], 0);
  EXPECT_EQ(hex_piece_count[static_cast<std::size_t>(origin + 1)], there + static_cast<int>(moving.size()));
  for (int p : moving) EXPECT_EQ(unit_info[static_cast<std::size_t>(p)].location, origin + 1);
  EXPECT_EQ(action_kinds(), std::vector<int>{replay_kind_move});
}

}  // namespace
}  // namespace kvrgame

namespace kvrgame {
namespace {

TEST_F(BoardPlay, TheScreenshotButtonWritesTheBackBufferAsABmpAndReportsAFolderItCannotWriteTo) {
  ASSERT_FALSE(back_map_bitmap.empty());
  script.answer_file(dir.file("game/shot.png"));
  script.answer_box(wfc::id_ok, "Execution message:");
  window().click("ScreenShot");
  EXPECT_TRUE(script.all_answers_used());
  ASSERT_EQ(script.boxes().size(), 1u);
  EXPECT_EQ(script.boxes()[0].text, "Picture file saved OK.");
  gdi::Bitmap read;
  ASSERT_TRUE(gdi::read_bmp_file(dir.file("game/shot.BMP"), read));
  EXPECT_EQ(read.width(), back_map_bitmap.width());
  EXPECT_EQ(read.height(), back_map_bitmap.height());
  EXPECT_EQ(read.bits(), 16);
  const auto [x, y] = point_of(location_of(1));
  EXPECT_EQ(read.pixel(x, y), back_map_bitmap.pixel(x, y));

  // A folder whose name a file holds cannot be written into (the tests run as a user who may write
  // anywhere else); the previous screenshot there stays as it was.
  dir.touch("game/blocked");
  script.answer_file(dir.file("game/blocked/shot.BMP"));
  script.answer_box(wfc::id_ok, "Execution message:");
  window().click("ScreenShot");
  EXPECT_TRUE(script.all_answers_used());
  ASSERT_EQ(script.boxes().size(), 2u);
  EXPECT_EQ(
      script.boxes()[1].text,
      "File Error: the picture could not be saved as shot.BMP.\n\rThe folder does not exist.\n\rAny file of "
      "that name is as it was.");
  // Cancelled: nothing.
  script.cancel_file();
  window().click("ScreenShot");
  EXPECT_EQ(script.boxes().size(), 2u);
}

}  // namespace
}  // namespace kvrgame

namespace kvrgame {
namespace {

TEST_F(BoardPlay, TheDiceButtonAndKeyDRollAndRecordAndKeyOCompletesAMove) {
  seed_random(7);
  script.on_open("ID_RollDiceForm", [](wfc::testing::Form& f) { f.click("roll_now_button").close(); });
  window().click("roll_die_button");
  script.on_open("ID_RollDiceForm", [](wfc::testing::Form& f) { f.click("roll_now_button").close(); });
  window().key('D', 0, "redraw_button");
  EXPECT_TRUE(script.all_answers_used());
  EXPECT_EQ(action_kinds(), (std::vector<int>{replay_kind_die_roll, replay_kind_die_roll}));

  const int origin = location_of(1);
  ASSERT_GE(origin, 0);
  window().pick_menu(1084);
  right_click(origin);
  left_click(origin + 1);
  window().key('O', 0, "redraw_button");
  EXPECT_EQ(click_mode, 0);
  EXPECT_EQ(last_kind(), replay_kind_move);
}

}  // namespace
}  // namespace kvrgame

namespace kvrgame {
namespace {

// Select All and Place Now in the pool form pick the pool's pieces; the next click on the board puts them there, each
// recorded as taken from its pool, and the form comes back. Stop instead drops the pick and reopens it.
TEST_F(BoardPlay, PiecesPickedFromAPoolArePlacedByTheNextClickOrDroppedByStop) {
  // A pool of its own, made before the end record.
  std::size_t end = 0;
  while (end < pool_array.size() && pool_array[end].count != pool_end_count) ++end;
  ASSERT_LT(end, pool_array.size());
  ASSERT_TRUE(pool_array.resize(pool_array.size(), std::max(pool_array.size(), end + 2)));
  pool_array[end + 1] = pool_array[end];
  const std::size_t pool = end + 1;  // the pool is at pool - 1
  pool_struct& made = pool_array[pool - 1];
  made = pool_struct{};
  std::strcpy(made.name, "Reserve");
  made.type = pool_type_force_pool;
  made.owner = static_cast<std::uint8_t>(logged_on_player);
  int piece = -1;
  for (int p = 0; p < unit_count && piece < 0; ++p)
    if (!(unit_info[static_cast<std::size_t>(p)].flags & unit_in_pool)) piece = p;
  ASSERT_GE(piece, 0);
  unit_info_struct& u = unit_info[static_cast<std::size_t>(piece)];
  const int from = u.location;
  --hex_piece_count[static_cast<std::size_t>(from)];
  u.flags |= unit_in_pool;
  u.location = static_cast<std::int32_t>(pool - 1);
  made.count = 1;
  const int target = location_of(1) + 1;
  const int count = hex_piece_count[static_cast<std::size_t>(target)];

  // Stop while placing: nothing placed, the pick gone, the form open again.
  int opened = 0;
  script.on_open("ID_edit_pool_form", [&opened](wfc::testing::Form& f) {
    ++opened;
    f.select_text("pool_list", "Reserve  (1 piece)").click("select_all_button").click("ok_button");
  });
  window().pick_menu(1018);
  ASSERT_EQ(click_mode, 6);
  ASSERT_TRUE(pool_pick_list);
  EXPECT_EQ(pool_pick_list[0].piece, piece);
  EXPECT_EQ(pool_pick_list[1].in_use, -1);
  EXPECT_TRUE(window().visible("gen_3"));
  script.on_open("ID_edit_pool_form", [&opened](wfc::testing::Form& f) {
    ++opened;
    f.click("cancel");
  });
  window().click("gen_3");
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(click_mode, 0);
  EXPECT_FALSE(pool_pick_list);
  EXPECT_TRUE(u.flags & unit_in_pool);

  // Picked again; the click places it.
  script.on_open("ID_edit_pool_form", [&opened](wfc::testing::Form& f) {
    ++opened;
    f.select_text("pool_list", "Reserve  (1 piece)").click("select_all_button").click("ok_button");
  });
  window().pick_menu(1018);
  ASSERT_EQ(click_mode, 6);
  const std::size_t actions = action_kinds().size();
  script.on_open("ID_edit_pool_form", [&opened](wfc::testing::Form& f) {
    ++opened;
    f.click("cancel");
  });
  // Its owner places pieces hidden: so it comes out of the pool, whatever it was in there.
  const std::uint8_t owner = class_array[static_cast<std::size_t>(u.class_index)].owner;
  ASSERT_LT(owner, player_array.size());
  player_array[owner].flags |= 2;
  u.hidden = 0;
  left_click(target);
  EXPECT_EQ(opened, 4);
  EXPECT_EQ(click_mode, 0);
  EXPECT_FALSE(pool_pick_list);
  EXPECT_EQ(u.location, target);
  EXPECT_FALSE(u.flags & unit_in_pool);
  EXPECT_EQ(made.count, 0);
  EXPECT_EQ(hex_piece_count[static_cast<std::size_t>(target)], count + 1);
  EXPECT_EQ(game_changed, 1);
  ASSERT_EQ(action_kinds().size(), actions + 1);
  const int opener = replay_last_action();
  ASSERT_EQ(last_kind(), replay_kind_unit_placed);
  EXPECT_EQ(pair_at(opener + 3), piece);
  EXPECT_EQ(pair_at(opener + 9), target);
  EXPECT_EQ(replay_array[static_cast<std::size_t>(opener) + 11], 1);  // taken from a pool, not at random
  EXPECT_EQ(replay_unit_placed_pool(opener), static_cast<int>(pool - 1));
  EXPECT_EQ(u.hidden, 2);
  EXPECT_EQ(replay_array[static_cast<std::size_t>(opener) + 2], 2);
}

// A deck's card handed over for placing goes on top of the clicked location's stack, once; a card that
// has left its pile before the click is not placed. A pool piece of the demo stands in for the card.
TEST_F(BoardPlay, ACardHandedOverIsPlacedOnlyIfStillWhereItWasTaken) {
  int card = -1;
  for (int p = 0; p < unit_count && card < 0; ++p)
    if (unit_info[static_cast<std::size_t>(p)].flags & unit_in_pool) card = p;
  ASSERT_GE(card, 0);
  const int pool = unit_info[static_cast<std::size_t>(card)].location;
  const int held = pool_array[static_cast<std::size_t>(pool)].count;
  const std::string name = unit_info[static_cast<std::size_t>(card)].name;
  const int target = location_of(1) + 1;
  const int count = hex_piece_count[static_cast<std::size_t>(target)];

  // Off the board the click does nothing: the card waits on.
  card_pile_index = card;
  main_form_user_message(*form, 1);
  click_mode = 10;
  update_tool_buttons(*form);
  EXPECT_EQ(form->status_mode, status::deck_card);
  EXPECT_FALSE(form->ok_button.enabled());
  const auto [below_x, below_y] = below_the_board();
  window().mouse_click("mapscreen_frame", below_x, below_y);
  EXPECT_EQ(click_mode, 10);
  left_click(target);
  EXPECT_EQ(click_mode, 0);
  const int top = unit_count - 1;
  EXPECT_EQ(std::string(unit_info[static_cast<std::size_t>(top)].name), name);
  EXPECT_EQ(unit_info[static_cast<std::size_t>(top)].location, target);
  EXPECT_FALSE(unit_info[static_cast<std::size_t>(top)].flags & unit_in_pool);
  EXPECT_EQ(pool_array[static_cast<std::size_t>(pool)].count, held - 1);
  EXPECT_EQ(hex_piece_count[static_cast<std::size_t>(target)], count + 1);
  const std::vector<int> kinds = action_kinds();
  EXPECT_NE(std::find(kinds.begin(), kinds.end(), replay_kind_deck), kinds.end());

  // Handed over again, then taken back into another pile before the click: not placed.
  int other = -1;
  for (int p = 0; p < unit_count && other < 0; ++p)
    if (unit_info[static_cast<std::size_t>(p)].flags & unit_in_pool) other = p;
  ASSERT_GE(other, 0);
  card_pile_index = other;
  main_form_user_message(*form, 1);
  click_mode = 11;
  unit_info[static_cast<std::size_t>(other)].location += 1;
  const std::size_t actions = action_kinds().size();
  script.answer_box(wfc::id_ok, "Card Not Placed");
  left_click(target);
  EXPECT_TRUE(script.all_answers_used());
  EXPECT_EQ(click_mode, 0);
  EXPECT_TRUE(unit_info[static_cast<std::size_t>(other)].flags & unit_in_pool);
  EXPECT_EQ(action_kinds().size(), actions);
}

}  // namespace
}  // namespace kvrgame

namespace kvrgame {
namespace {

// Undo in the normal mode is there exactly when the replay holds an action, whatever bytes the actions'
// payloads hold.
TEST_F(BoardPlay, UndoInTheNormalModeFollowsTheReplaysTrueLength) {
  update_tool_buttons(*form);
  EXPECT_FALSE(form->undo_button.enabled());
  replay_record_comment(comment_text_kind, std::string(1, static_cast<char>(254)));
  update_tool_buttons(*form);
  EXPECT_TRUE(form->undo_button.enabled());
}

// Undo in the normal mode takes back the replay's last action: a comment once the player agrees, a die
// roll never; an empty replay says so.
TEST_F(BoardPlay, UndoInTheNormalModeTakesBackACommentAndRefusesADieRoll) {
  replay_cut_at(replay_header_end());
  script.answer_box(wfc::id_ok, "Replay Empty");
  window().key('U', 0, "redraw_button");
  EXPECT_TRUE(script.all_answers_used());

  replay_record_comment(comment_text_kind, "hold");
  update_tool_buttons(*form);
  script.answer_box(wfc::id_cancel, "Last Action Information");
  window().click("undo_button");
  EXPECT_EQ(last_kind(), replay_kind_comment);
  game_changed = 0;
  script.answer_box(wfc::id_no, "Last Action Information");
  window().click("undo_button");
  EXPECT_EQ(replay_last_action(), -1);
  EXPECT_EQ(game_changed, 1);
  EXPECT_FALSE(form->undo_button.enabled());

  script.on_open("ID_RollDiceForm", [](wfc::testing::Form& f) { f.click("roll_now_button").close(); });
  window().key('D', 0, "redraw_button");
  const int kinds = static_cast<int>(action_kinds().size());
  script.answer_box(wfc::id_ok, "Last Action Is A Die Roll");
  window().key('U', 0, "redraw_button");
  EXPECT_EQ(static_cast<int>(action_kinds().size()), kinds);
  EXPECT_TRUE(script.all_answers_used());
}

// The stop button ends placing from a pool and gives the tool bar back.
TEST_F(BoardPlay, StopEndsPlacingFromAPool) {
  click_mode = 6;
  update_tool_buttons(*form);
  EXPECT_TRUE(window().visible("gen_3"));
  EXPECT_TRUE(form->undo_button.enabled());  // Undo too ends the placing
  EXPECT_EQ(form->status_mode, status::pool_placing);
  script.on_open("ID_edit_pool_form", [](wfc::testing::Form& f) { f.click("cancel"); });
  window().click("gen_3");
  EXPECT_EQ(click_mode, 0);
  EXPECT_FALSE(form->gen_3.visible());
  EXPECT_TRUE(form->cycle_button.enabled());
  EXPECT_EQ(form->status_mode, status::normal);
}

}  // namespace
}  // namespace kvrgame

namespace kvrgame {
namespace {

// The summary names and adds only what the logged-on player fully sees.
TEST_F(BoardPlay, TheCombatSummaryAddsOnlyPiecesThePlayerFullySees) {
  combat_class_value_mask = 1;  // Attack
  combat_piece_value_mask = 0;
  const int blue = location_of(1);
  int red = -1;
  for (int p = 0; p < unit_count && red < 0; ++p) {
    const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    const class_struct* c = class_at(u.class_index);
    if (c && c->owner == 2 && u.location >= 0 && u.location < hex_count && !(u.flags & unit_in_pool) &&
        unit_visibility(p) == 3)
      red = u.location;
  }
  ASSERT_GE(blue, 0);
  ASSERT_GE(red, 0);
  const std::vector<int> reds = pieces_at(red);
  combat_step_at(blue, 'A');
  combat_step_at(red, 'D');
  const std::string defenders =
      std::to_string(reds.size()) + " Defending Piece" + (reds.size() > 1 ? "s" : "") + " in 1 Hex";
  combat_summary_lines s = combat_summary_text();
  EXPECT_EQ(s.d_text, defenders);
  ASSERT_EQ(s.rows.size(), 2u);  // the value and the separator
  EXPECT_NE(s.rows[0].defender, "-");

  // Red keeps his pieces' values from Blue: still counted, but nothing of theirs is added or named.
  player_array[2].flags |= 1;
  for (int p : reds) unit_info[static_cast<std::size_t>(p)].hidden = 1;
  ASSERT_EQ(unit_visibility(reds[0]), 2);
  s = combat_summary_text();
  EXPECT_EQ(s.d_text, defenders);
  EXPECT_EQ(s.rows[0].defender, "-");
  EXPECT_EQ(combat_unit_rows(defender_list)[0][0], "Unknown");
  clear_play_lists();
}

}  // namespace
}  // namespace kvrgame

namespace kvrgame {
namespace {

// "Combat: Set Summary Values" opens the masks dialog on the game; OK with a changed mask changes the game.
// What the summary adds is the game's: the gamemaster sets it, on record.
TEST_F(BoardPlay, TheSummaryValuesMenuSetsTheMasks) {
  logged_on_player = 0;
  combat_class_value_mask = 0;
  game_changed = 0;
  script.on_open("ID_set_combat_sum_vals_form", [](wfc::testing::Form& f) { f.check("c1").click("ok_button"); });
  window().pick_menu(1075);
  EXPECT_TRUE(script.all_answers_used());
  EXPECT_EQ(combat_class_value_mask, 1);
  EXPECT_EQ(game_changed, 1);
  EXPECT_TRUE(replay_action_is_rule_change(replay_last_action()));
}

bool item_enabled(const wfc::PopupRecord& popup, int id) {
  for (const auto& item : popup.items)
    if (item.id == id) return item.enabled;
  ADD_FAILURE() << "no item " << id;
  return false;
}

// The right button in its Normal option opens its popup: Move All Pieces starts a move from an occupied
// location and is disabled on an empty one; Zoom In zooms at the clicked point, Zoom Out and Redraw act
// as their buttons do.
// The line-of-sight modes: the right button starts them only on a board with elevations; the spotter and
// the target are the clicked locations until the check ends, and a right click in the target mode takes a
// new spotter.
TEST_F(BoardPlay, LineOfSightClicksSetTheSpotterAndTheTarget) {
  const int a = location_of(1);
  ASSERT_GE(a, 0);
  window().pick_menu(1090);
  EXPECT_EQ(rmb_mode, 3);
  use_elevations = 0;
  script.answer_popup(0);
  right_click(a);
  EXPECT_EQ(click_mode, 0);
  EXPECT_TRUE(script.all_answers_used());

  use_elevations = 1;
  right_click(a);
  EXPECT_EQ(click_mode, 9);
  EXPECT_EQ(los_check_mode, 1);
  EXPECT_EQ(los_spotter_hex, a);
  EXPECT_EQ(los_target_hex, -1);
  // A right click while the target is wanted drops the spotter and takes the new one.
  right_click(a + 1);
  EXPECT_EQ(click_mode, 9);
  EXPECT_EQ(los_spotter_hex, a + 1);
  // A click off the board sets nothing.
  auto [bx, by] = below_the_board();
  window().mouse_click("mapscreen_frame", bx, by);
  EXPECT_EQ(click_mode, 9);
  EXPECT_EQ(los_target_hex, -1);
  script.on_open("ID_show_los_xsection_form", [](wfc::testing::Form& f) { f.click("done"); });
  left_click(a + 2);
  EXPECT_EQ(click_mode, 0);
  EXPECT_LT(los_check_mode, 0);
  EXPECT_EQ(los_spotter_hex, -1);
  EXPECT_EQ(los_target_hex, -1);
  EXPECT_EQ(form->status_mode, status::normal);

  // Area: the left click in mode 8 is the spotter; Yes keeps the mode.
  window().pick_menu(1091);
  script.answer_box(wfc::id_yes, "Check Another LOS?");
  right_click(a);
  EXPECT_EQ(click_mode, 8);
  EXPECT_EQ(los_check_mode, 2);
  EXPECT_EQ(los_spotter_hex, -1);
  script.answer_box(wfc::id_no, "Check Another LOS?");
  left_click(a + 1);
  EXPECT_EQ(click_mode, 0);
  EXPECT_TRUE(script.all_answers_used());
}

// The pieces' form: every listed piece starts marked; a click keeps only the clicked one, and Move and
// Attack take just the marked pieces.
TEST_F(BoardPlay, ThePiecesFormTakesOnlyTheMarkedPieces) {
  int stack = -1;
  for (int n = 0; n < hex_count && stack < 0; ++n) {
    auto [x, y] = point_of(n);
    if (x < map_view_width - 20 && y < map_view_height - 20 && pieces_at(n).size() >= 2) stack = n;
  }
  ASSERT_GE(stack, 0);
  const std::vector<int> here = pieces_at(stack);
  script.on_open("ID_unitactions", [this](wfc::testing::Form& f) {
    script.advance(500);
    f.grid_click("grid", 1, 2).click("move_button");
  });
  left_click(stack);
  EXPECT_TRUE(script.all_answers_used());
  EXPECT_EQ(click_mode, 2);
  ASSERT_EQ(count_listed(moving_piece_list, max_moving_pieces), 1);
  EXPECT_EQ(moving_piece_list[0], here[1]);
  window().click("ok_button");

  script.on_open("ID_unitactions", [this](wfc::testing::Form& f) {
    script.advance(500);
    f.grid_click("grid", 0, 2).click("attack_button");
  });
  left_click(stack);
  EXPECT_EQ(click_mode, 3);
  ASSERT_EQ(count_listed(attacker_list, max_combat_list), 1);
  EXPECT_EQ(attacker_list[0], here[0]);
}

// The goto button and the key F: the location typed in the find form comes into view and is flashed
// three times through the window's pause; a number not on the board is refused and the form stays open;
// Cancel goes nowhere.
TEST_F(BoardPlay, GotoFindsALocationScrollsItIntoViewAndFlashesIt) {
  const int far = hex_count - 1;
  // Close enough that the board's last location lies outside the view.
  window().click("zoom_in_button").mouse_click("mapscreen_frame", 10, 10);
  window().click("zoom_in_button").mouse_click("mapscreen_frame", 10, 10);
  ASSERT_EQ(zoom_level, 2);
  const int before = view_top_left_hex;
  hex_cell_origin(far);
  ASSERT_TRUE(hex_pixel_x >= map_view_width || hex_pixel_y >= map_view_height);
  script.on_open("ID_find_map_loc_form", [](wfc::testing::Form& f) {
    f.type("hex_text", "99999").click("go");
    // The demo's last location, on its second map sheet.
    const auto [sheet, number] = sheet_and_number(hex_count - 1);
    f.select("mapsheet_cb", sheet).type("hex_text", number).click("go");
  });
  script.answer_box(wfc::id_ok, "Location Not Found!");
  const long long paused = script.paused_ms();
  window().click("goto_button");
  EXPECT_TRUE(script.all_answers_used());
  EXPECT_EQ(find_location_result, far);
  EXPECT_NE(view_top_left_hex, before);
  hex_cell_origin(far);
  EXPECT_GE(hex_pixel_x, 0);
  EXPECT_LT(hex_pixel_x, map_view_width);
  EXPECT_GE(hex_pixel_y, 0);
  EXPECT_LT(hex_pixel_y, map_view_height);
  EXPECT_EQ(script.paused_ms() - paused, 3 * 2 * 200);

  // The key F opens the same form; Cancel leaves the view where it is.
  const int top_left = view_top_left_hex;
  script.on_open("ID_find_map_loc_form", [](wfc::testing::Form& f) { f.click("cancel"); });
  window().key('F', 0, "redraw_button");
  EXPECT_TRUE(script.all_answers_used());
  EXPECT_EQ(find_location_result, 63000);
  EXPECT_EQ(view_top_left_hex, top_left);
}

// The comment button and the key C: Add records the typed text as a comment; Done adds nothing, though the
// game counts as changed either way.
TEST_F(BoardPlay, TheCommentButtonAndKeyCAddATextCommentToTheReplay) {
  const std::size_t before = action_kinds().size();
  script.on_open("ID_comment_text_form", [](wfc::testing::Form& f) {
    f.type("rtb_1", "Blue holds the ridge.").click("cb_1");
  });
  script.on_open("ID_add_comment_form", [](wfc::testing::Form& f) { f.click("add_text_button").click("done_button"); });
  window().click("comment_button");
  EXPECT_TRUE(script.all_answers_used());
  ASSERT_EQ(action_kinds().size(), before + 1);
  EXPECT_EQ(last_kind(), replay_kind_comment);
  const int opener = replay_last_action();
  std::string stream;
  for (std::size_t i = static_cast<std::size_t>(opener); i < replay_array.size(); ++i)
    stream += static_cast<char>(replay_array[i]);
  EXPECT_NE(stream.find("Blue holds the ridge."), std::string::npos);
  EXPECT_EQ(game_changed, 1);

  // The replay shows it with its writer's name and picture, and the game stays as it was.
  std::string label;
  bool picture = false;
  script.on_open("ID_comment_text_form", [&](wfc::testing::Form& f) {
    label = f.text("label");
    picture = f.visible("pictb_1");
    f.click("cb_1");
  });
  {
    replay_player watcher;
    play_comment(watcher, opener + 1);
  }
  EXPECT_EQ(label, "Comment from Blue player:");
  EXPECT_TRUE(picture);
  EXPECT_EQ(action_kinds().size(), before + 1);

  game_changed = 0;
  script.on_open("ID_add_comment_form", [](wfc::testing::Form& f) { f.click("done_button"); });
  window().key('C', 0, "redraw_button");
  EXPECT_TRUE(script.all_answers_used());
  EXPECT_EQ(action_kinds().size(), before + 1);
  EXPECT_EQ(game_changed, 1);
}

// Cycling: the cycle form picks the start, the cycle buttons step on and back around the list's ends,
// each piece pointed out by the window's pause; Stop ends it; a list of nothing showable ends with
// "No Units Found".
TEST_F(BoardPlay, TheCycleButtonsStepThroughThePiecesAndStopEndsTheCycling) {
  script.on_open("ID_cycle_units_form", [](wfc::testing::Form& f) { f.select("unit_list", 1).click("ok"); });
  long long paused = script.paused_ms();
  window().click("cycle_button");
  EXPECT_TRUE(script.all_answers_used());
  ASSERT_EQ(cycle_position, 1);
  EXPECT_TRUE(form->gen_1.visible() && form->gen_2.visible() && form->gen_3.visible());
  // Three blinks of the piece: 200 ms dark and 200 ms plain twice, then 500 ms after the last.
  EXPECT_EQ(script.paused_ms() - paused, 2 * 2 * 200 + 500);
  int last = 0;
  while (last + 1 < cycle_list_room && cycle_list[last + 1] >= 0) ++last;
  ASSERT_GT(last, 1);
  const int shown = cycle_list[1];
  hex_cell_origin(unit_info[static_cast<std::size_t>(shown)].location);
  EXPECT_LT(hex_pixel_x, map_view_width);
  EXPECT_LT(hex_pixel_y, map_view_height);

  window().click("gen_1");
  EXPECT_EQ(cycle_position, 0);
  window().click("gen_1");
  EXPECT_EQ(cycle_position, last);
  window().click("gen_2");
  EXPECT_EQ(cycle_position, 0);
  window().click("gen_2");
  EXPECT_EQ(cycle_position, 1);

  window().click("gen_3");
  EXPECT_EQ(cycle_position, -1);
  EXPECT_FALSE(form->gen_1.visible() || form->gen_2.visible() || form->gen_3.visible());

  // The key Y opens the same form; Cancel starts nothing.
  script.on_open("ID_cycle_units_form", [](wfc::testing::Form& f) { f.click("cancel"); });
  window().key('Y', 0, "redraw_button");
  EXPECT_TRUE(script.all_answers_used());
  EXPECT_EQ(cycle_position, -1);

  // Every listed piece gone into a pool since the list was made: the step ends the cycling.
  script.on_open("ID_cycle_units_form", [](wfc::testing::Form& f) { f.click("ok"); });
  window().click("cycle_button");
  ASSERT_EQ(cycle_position, 0);
  for (int i = 0; i <= last; ++i) unit_info[static_cast<std::size_t>(cycle_list[i])].flags |= unit_in_pool;
  script.answer_box(wfc::id_ok, "No Units Found");
  window().click("gen_2");
  EXPECT_TRUE(script.all_answers_used());
  EXPECT_EQ(cycle_position, -1);
  EXPECT_FALSE(form->gen_3.visible());
}

// The pointer over the board: the location box names the location under it and the piece box lists the
// pieces there the player sees; the boxes change only when the location does.
TEST_F(BoardPlay, HoverFillsTheInformationBoxesForTheLocationUnderThePointer) {
  const int blue = location_of(1);
  ASSERT_GE(blue, 0);
  const std::vector<int> here = pieces_at(blue);
  ASSERT_FALSE(here.empty());

  const gdi::Bitmap empty_box = gdi::paint_area_pixels(form->unit_info_box);
  auto [x, y] = point_of(blue);
  window().mouse_move("mapscreen_frame", x, y);
  EXPECT_EQ(last_hover_hex, blue);
  const gdi::Bitmap filled = gdi::paint_area_pixels(form->unit_info_box);
  ASSERT_EQ(filled.width(), empty_box.width());
  bool changed = false;
  for (int py = 0; py < filled.height() && !changed; ++py)
    for (int px = 0; px < filled.width() && !changed; ++px)
      changed = filled.pixel(px, py) != empty_box.pixel(px, py);
  EXPECT_TRUE(changed);
  // Off the board the boxes say so and list nothing.
  auto [bx, by] = below_the_board();
  window().mouse_move("mapscreen_frame", bx, by);
  EXPECT_EQ(last_hover_hex, pixel_to_hex(bx, by));
}

TEST_F(BoardPlay, TheRightButtonsPopupMovesZoomsAndRedraws) {
  const int blue = location_of(1);
  ASSERT_GE(blue, 0);
  ASSERT_TRUE(pieces_at(blue + 1).empty());
  window().pick_menu(1082);
  EXPECT_EQ(rmb_mode, 0);

  script.answer_popup(0);
  right_click(blue + 1);
  ASSERT_EQ(script.popups().size(), 1u);
  EXPECT_EQ(script.popups()[0].resource, "ID_main_form_rmb_options");
  EXPECT_FALSE(item_enabled(script.popups()[0], 10000));
  EXPECT_FALSE(item_enabled(script.popups()[0], 10006));  // zoom level 1: nothing to zoom out to
  EXPECT_EQ(click_mode, 0);

  script.answer_popup(10000);
  right_click(blue);
  EXPECT_TRUE(item_enabled(script.popups()[1], 10000));
  EXPECT_EQ(click_mode, 2);
  EXPECT_EQ(count_listed(moving_piece_list, max_moving_pieces), static_cast<int>(pieces_at(blue).size()));
  window().click("ok_button");
  EXPECT_EQ(click_mode, 0);
  EXPECT_TRUE(action_kinds().empty());  // no path: nothing moved

  script.answer_popup(10005);
  right_click(blue);
  EXPECT_EQ(zoom_level, 1);
  EXPECT_EQ(click_mode, 0);
  script.answer_popup(10006);
  right_click(blue);
  EXPECT_EQ(zoom_level, 0);
  script.answer_popup(10007);
  right_click(blue);
  EXPECT_EQ(map_paint_enabled, 1);
  EXPECT_TRUE(script.all_answers_used());

  // Zoom In/Out on the right button: in below the closest level, out at it.
  window().pick_menu(1087);
  right_click(blue);
  right_click(blue);
  EXPECT_EQ(zoom_level, 2);
  EXPECT_EQ(click_mode, 0);
  window().right_click("mapscreen_frame", 5, 5);
  EXPECT_EQ(zoom_level, 1);
}

}  // namespace
}  // namespace kvrgame

namespace kvrgame {
namespace {

// The pixels of a location's path marker box in the view; `step` 0 is the origin's half-size box.
std::vector<gdi::Color> path_marker_pixels(int location, int step) {
  centre_marker_box(location);
  int x = hex_pixel_x, y = hex_pixel_y, z = hex_marker_size;
  if (step == 0 && z > 5) {
    x += z / 4;
    y += z / 4;
    z /= 2;
  }
  std::vector<gdi::Color> out;
  for (int j = y; j <= y + z; ++j)
    for (int i = x; i <= x + z; ++i) out.push_back(map_view_bitmap.pixel(i, j));
  return out;
}

// The view shows the path marker `step` at the location: drawing that marker again changes nothing.
bool view_shows_path_marker(int location, int step) {
  const std::vector<gdi::Color> shown = path_marker_pixels(location, step);
  draw_path_marker(step, location, map_view_canvas);
  return path_marker_pixels(location, step) == shown;
}

// The move path as it is clicked, at the closest zoom: the origin shows its "X" from the start, every step
// its number from 1, a location clicked twice in a row is one step, and the right button ends the move
// where it was clicked.
TEST_F(BoardPlay, ThePathShowsTheOriginAndEveryStepAndTheRightClickEndsItThere) {
  window().click("zoom_in_button").mouse_click("mapscreen_frame", 10, 10);
  window().click("zoom_in_button").mouse_click("mapscreen_frame", 10, 10);
  ASSERT_EQ(zoom_level, 2);
  const int origin = location_of(1);
  ASSERT_GE(origin, 0);
  const std::vector<int> moving = pieces_at(origin);
  window().pick_menu(1084);
  right_click(origin);
  ASSERT_EQ(click_mode, 2);
  EXPECT_TRUE(view_shows_path_marker(origin, 0));
  left_click(origin + 1);
  EXPECT_TRUE(view_shows_path_marker(origin + 1, 1));
  left_click(origin + 1);
  EXPECT_EQ(move_path_length(), 1);
  left_click(origin + 2);
  left_click(origin + 3);
  EXPECT_TRUE(view_shows_path_marker(origin, 0));
  EXPECT_TRUE(view_shows_path_marker(origin + 1, 1));
  EXPECT_TRUE(view_shows_path_marker(origin + 2, 2));
  EXPECT_TRUE(view_shows_path_marker(origin + 3, 3));
  EXPECT_FALSE(view_shows_path_marker(origin + 2, 3));
  save_screen("board_play_path_markers.png");

  // Ended by the right button over a location of the path: the move goes on to it.
  right_click(origin + 2);
  EXPECT_EQ(click_mode, 0);
  EXPECT_EQ(recorded_path(replay_last_action()),
            (std::vector<int>{origin + 1, origin + 2, origin + 3, origin + 2}));
  for (int p : moving) EXPECT_EQ(unit_info[static_cast<std::size_t>(p)].location, origin + 2);

  // Ended by the right button over the location the path ends at: no further step.
  right_click(origin + 2);
  ASSERT_EQ(click_mode, 2);
  left_click(origin + 3);
  right_click(origin + 3);
  EXPECT_EQ(recorded_path(replay_last_action()), std::vector<int>{origin + 3});
  for (int p : moving) EXPECT_EQ(unit_info[static_cast<std::size_t>(p)].location, origin + 3);
}

// The view window of the program with a look at the view image whenever it pauses.
class PauseWatcher : public ViewWindow {
 public:
  explicit PauseWatcher(std::function<void()> at_pause) : real_(view_window), at_pause_(std::move(at_pause)) {
    view_window = this;
  }
  ~PauseWatcher() override { view_window = real_; }
  void view_window_update(const gdi::Rect& changed) override { real_->view_window_update(changed); }
  void pause(int ms) override {
    at_pause_();
    real_->pause(ms);
  }
  void show_wait_cursor(bool on) override { real_->show_wait_cursor(on); }
  void clear_info_boxes() override { real_->clear_info_boxes(); }
  void show_info_boxes() override { real_->show_info_boxes(); }
  void post_show_info_boxes() override { real_->post_show_info_boxes(); }

 private:
  ViewWindow* real_;
  std::function<void()> at_pause_;
};

// Find puts the pointer on the location it found; cycling blinks the piece itself, inside its cell.
TEST_F(BoardPlay, FindPointsAtTheLocationAndCyclingBlinksThePiece) {
  const int target = location_of(2);
  ASSERT_GE(target, 0);
  script.on_open("ID_find_map_loc_form",
                 [target](wfc::testing::Form& f) {
                   const auto [sheet, number] = sheet_and_number(target);
                   f.select("mapsheet_cb", sheet).type("hex_text", number).click("go");
                 });
  window().key('F', 0, "redraw_button");
  ASSERT_EQ(find_location_result, target);
  ASSERT_FALSE(script.pointer_moves().empty());
  const wfc::Point at = script.pointer_moves().back();
  const wfc::Rect outer = form->rect();
  const wfc::Size client = form->client_size();
  const int border = (outer.width - client.width) / 2;
  const wfc::Rect view = form->mapscreen_frame.rect();
  EXPECT_EQ(pixel_to_hex(at.x - outer.x - border - view.x,
                         at.y - (outer.y + outer.height - border - client.height) - view.y),
            target);

  std::vector<std::uint8_t> blinking;
  auto image = [] {
    return std::vector<std::uint8_t>(map_view_bitmap.data(),
                                     map_view_bitmap.data() + map_view_bitmap.size_bytes());
  };
  PauseWatcher watcher([&] {
    if (blinking.empty()) blinking = image();
  });
  script.on_open("ID_cycle_units_form", [](wfc::testing::Form& f) { f.select("unit_list", 1).click("ok"); });
  window().click("cycle_button");
  ASSERT_EQ(cycle_position, 1);
  ASSERT_FALSE(blinking.empty());
  const std::vector<std::uint8_t> plain = image();
  const int location = unit_info[static_cast<std::size_t>(cycle_list[1])].location;
  hex_cell_origin(location);
  const int w = hex_width_by_zoom[zoom_level];
  int changed = 0, outside = 0;
  for (int y = 0; y < map_view_bitmap.height(); ++y)
    for (int x = 0; x < map_view_bitmap.width(); ++x) {
      const std::size_t at_byte =
          static_cast<std::size_t>(y) * static_cast<std::size_t>(map_view_bitmap.stride()) +
          static_cast<std::size_t>(x) * static_cast<std::size_t>(map_view_bitmap.bits() / 8);
      bool differs = false;
      for (int b = 0; b < map_view_bitmap.bits() / 8; ++b)
        differs = differs || blinking[at_byte + static_cast<std::size_t>(b)] !=
                                 plain[at_byte + static_cast<std::size_t>(b)];
      if (!differs) continue;
      ++changed;
      if (x < hex_pixel_x || x >= hex_pixel_x + w || y < hex_pixel_y || y >= hex_pixel_y + w) ++outside;
    }
  EXPECT_GT(changed, 0);
  EXPECT_EQ(outside, 0);
}

// A count that is not a whole number from 1 to 100 is refused with a box naming the range, and the dialog
// stays open to have it corrected; nothing is rolled until it is.
TEST_F(BoardPlay, TheDiceRefuseACountThatIsNotANumberInRange) {
  struct row {
    const char* box;
    const char* typed;
    const char* message;
  };
  const row rows[] = {
      {"sides_per_die_text_box", "abc", "Sides per die must be a whole number from 1 to 100."},
      {"sides_per_die_text_box", "0", "Sides per die must be a whole number from 1 to 100."},
      {"sides_per_die_text_box", "101", "Sides per die must be a whole number from 1 to 100."},
      {"sides_per_die_text_box", "", "Sides per die must be a whole number from 1 to 100."},
      {"number_to_roll_text_box", "2x", "Number to roll must be a whole number from 1 to 100."}};
  seed_random(5);
  for (const row& r : rows) {
    SCOPED_TRACE(r.typed);
    const std::size_t before = action_kinds().size();
    script.answer_box(wfc::id_ok, "Roll Dice", r.message);
    script.on_open("ID_RollDiceForm", [&r, before](wfc::testing::Form& f) {
      f.type("sides_per_die_text_box", "8").type("number_to_roll_text_box", "2");
      f.type(r.box, r.typed).click("roll_now_button");
      EXPECT_TRUE(f.enabled("roll_now_button"));
      EXPECT_EQ(action_kinds().size(), before);
      f.type(r.box, r.box == std::string("sides_per_die_text_box") ? " 8 " : "2").click("roll_now_button");
      EXPECT_EQ(action_kinds().size(), before + 1);
      f.close();
    });
    window().key('D', 0, "redraw_button");
    EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
    EXPECT_EQ(die_sides, 8);
    EXPECT_EQ(dice_count, 2);
  }
}

// A roll's comment taken back by Undo leaves the stream as if it had never been added: the roll says no
// comment follows, and a comment added afterwards is shown on its own when the replay is watched.
TEST_F(BoardPlay, UndoingARollsCommentLeavesTheRollWithoutOne) {
  seed_random(11);
  script.on_open("ID_RollDiceForm", [](wfc::testing::Form& f) {
    f.type("results_box", "Attack").click("roll_now_button").click("done_button");
  });
  window().key('D', 0, "redraw_button");
  ASSERT_EQ(action_kinds(), (std::vector<int>{replay_kind_die_roll, replay_kind_comment}));
  const int roll = replay_action_openers()[0];
  script.answer_box(wfc::id_no, "Last Action Information",
                    "The last action was an Add Comment command.\n\rDo you want to view this action before "
                    "undoing it?\n\r\n\r(Select Yes to view the action first;  No to Undo now;  \n\ror "
                    "Cancel to abort Undo)");
  window().key('U', 0, "redraw_button");
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  ASSERT_EQ(action_kinds(), std::vector<int>{replay_kind_die_roll});
  EXPECT_EQ(replay_array[static_cast<std::size_t>(replay_action_end(roll)) - 1], 0);

  script.on_open("ID_comment_text_form",
                 [](wfc::testing::Form& f) { f.type("rtb_1", "Later note").click("cb_1"); });
  script.on_open("ID_add_comment_form",
                 [](wfc::testing::Form& f) { f.click("add_text_button").click("done_button"); });
  window().click("comment_button");
  ASSERT_EQ(action_kinds(), (std::vector<int>{replay_kind_die_roll, replay_kind_comment}));

  // Watched: the roll alone in the dice window, the note in a comment window of its own, and no error box.
  script.on_open("ID_set_replay_delay_form", [](wfc::testing::Form& f) {
    f.click("no_delay_button").check("blink", false).click("ok_button");
  });
  std::string dice, note;
  script.on_open("ID_RollDiceForm", [&dice](wfc::testing::Form& f) {
    dice = f.text("results_box");
    f.click("done_button");
  });
  script.on_open("ID_comment_text_form", [&note](wfc::testing::Form& f) {
    note = f.text("rtb_1");
    f.click("cb_1");
  });
  script.on_open("ID_control_replay_form", [this](wfc::testing::Form& f) {
    for (int i = 0; i < 2000 && f.is_open(); ++i) script.advance(10);
    EXPECT_FALSE(f.is_open());
  });
  script.answer_box(wfc::id_no, "Further Actions");
  window().pick_menu(1028);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_EQ(dice.find("Later note"), std::string::npos) << dice;
  EXPECT_NE(dice.find("[Original Roll:"), std::string::npos) << dice;
  EXPECT_EQ(note, "Later note");
  for (const wfc::testing::BoxRecord& b : script.boxes())
    EXPECT_EQ(b.text.find("flag error"), std::string::npos);
}

}  // namespace
}  // namespace kvrgame
