#pragma once
// The demo opened in the main window with Blue (or the player a fixture names) logged on, for the tests
// that place, pick and remove pieces the way a player does: menus, the right button and clicks on the board.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo/demo_game.h"
#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/preferences.h"
#include "game/data/model/symbol_tables.h"
#include "game/main/main_form.h"
#include "game/main/program_state.h"
#include "game/players/rules/visibility.h"
#include "game/replay/record/replay_stream.h"
#include "game/view/board_geometry.h"
#include "game/view/view_state.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "platform/wfc/application.h"
#include "tests/support/demo_window.h"
#include "tests/support/main_fixture.h"
#include "tests/support/recent_demo.h"
#include "tests/support/test_output.h"

namespace kvrgame::test {

class PoolDemo : public DemoWindow {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(open_demo([] { rmb_mode = 0; }, log_on_as));
    // The preferences as the tests expect them, whatever the program folder's list said.
    ask_place_from_pools = 0;
    auto_place_from_pool = 0;
    ask_remove_to_pool = 0;
    auto_remove_to_pool = 0;
    sort_classes = 0;
  }

  // An empty location well inside the view.
  int empty_location(int skip = 0) {
    for (int row = 2; row < map_rows - 2; ++row)
      for (int col = 2; col < map_cols - 2; ++col) {
        const int location = row * map_cols + col;
        if (hex_piece_count[static_cast<std::size_t>(location)] != 0) continue;
        auto [x, y] = point_of(location);
        if (x >= map_view_width - 40 || y >= map_view_height - 40 || pixel_to_hex(x, y) != location) continue;
        if (skip-- > 0) continue;
        return location;
      }
    return -1;
  }
  static std::vector<int> action_kinds() {
    std::vector<int> kinds;
    for (int opener : replay_action_openers())
      kinds.push_back(replay_array[static_cast<std::size_t>(opener) + 1]);
    return kinds;
  }
  static int pair_at(int at) {
    return replay_array[static_cast<std::size_t>(at)] * 250 + replay_array[static_cast<std::size_t>(at) + 1];
  }
  static std::vector<int> listed_at_selected() {
    std::vector<int> list;
    for (int i = 0; i < max_hex_pieces && hex_piece_list[i] != -1; ++i) list.push_back(hex_piece_list[i]);
    return list;
  }
  static void shot(wfc::testing::Form& f, const std::string& name) {
    wfc::process_pending();
    EXPECT_TRUE(f.screenshot((kvr_test::output_dir() / name).string()));
  }

  wfc::testing::Script script;
  // Who opens the demo: Blue, unless a fixture says otherwise.
  int log_on_as = 1;
};

}  // namespace kvrgame::test
