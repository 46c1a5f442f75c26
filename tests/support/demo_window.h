#pragma once
// The demo game opened in the main window with a player or the visitor logged on, as the program starts it
// from the control panel: the common ground of the tests that play through menus, buttons and clicks on the
// board.
// Test programs that use it link the demo writer (demo/CMakeLists.txt).

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "demo/demo_game.h"
#include "game/data/model/board.h"
#include "game/data/model/symbol_tables.h"
#include "game/main/main_form.h"
#include "game/main/program_state.h"
#include "game/play/set_piece_order_form.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/pools/cards.h"
#include "game/view/board_geometry.h"
#include "game/view/location_names.h"
#include "game/view/pieces_shown.h"
#include "game/view/view_state.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "platform/wfc/application.h"
#include "tests/support/main_fixture.h"
#include "tests/support/recent_demo.h"

namespace kvrgame::test {

class DemoWindow : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(open_demo()); }
  void TearDown() override { reset_program_state(); }

  // Writes the demo, makes it the recent game, runs `before_log_on` (settings the opening must not
  // overwrite), logs `player` on and opens the main window at 900 x 700, as the control panel's "0" starts
  // the program. `player` -1 is the visitor (the log-on's Visitor button); an empty `password` is the
  // demo's own for the player.
  void open_demo(const std::function<void()>& before_log_on = {}, int player = 1,
                 const std::string& password = "") {
    ASSERT_NO_FATAL_FAILURE(make_demo_the_recent_game(dir.folder() + "game/", files, parts));
    if (before_log_on) before_log_on();
    ASSERT_NO_FATAL_FAILURE(open_recent_game(player, password));
  }
  // The program reset to its start and the demo opened anew with `player` logged on (-1 the visitor).
  void reopen_as(int player, const std::function<void()>& before_log_on = {}) {
    reset_program_state();
    form = nullptr;
    ASSERT_NO_FATAL_FAILURE(open_demo(before_log_on, player));
  }
  // The program reset to its start and the recent game opened as it was last saved, `player` logged on.
  void reopen_saved_as(int player) {
    reset_program_state();
    form = nullptr;
    ASSERT_NO_FATAL_FAILURE(open_recent_game(player, ""));
  }
  // The start with "0": the recent game opened, `player` logged on, the window at 900 x 700.
  void open_recent_game(int player, const std::string& password) {
    wfc::testing::Script log_on;
    if (player >= 0) {
      log_in_as(log_on, player, password.empty() ? demo_password(player) : password);
    } else {
      log_on.on_open("ID_log_on_form", [](wfc::testing::Form& f) { f.click("visitor_b"); });
    }
    ASSERT_NO_FATAL_FAILURE(start_with_recent_game());
    ASSERT_EQ(logged_on_player, player);
  }
  // The main window made as the start with "0" makes it, at 900 x 700: the log-on answered by the caller's
  // script.
  void start_with_recent_game() {
    wfc::set_command_line("0");
    form = create_main_form();
    wfc::set_command_line("");
    ASSERT_NE(form, nullptr);
    form->resize(900, 700);
    wfc::process_pending();
  }
  // The demo's passwords: the gamemaster's, Blue's and Red's.
  static std::string demo_password(int player) {
    static const char* const passwords[] = {kvr_demo::gamemaster_password, kvr_demo::blue_password,
                                            kvr_demo::red_password};
    return player >= 0 && player < 3 ? passwords[player] : "";
  }

  wfc::testing::Form window() { return wfc::testing::Form(*form); }

  // Game > Log-In as Another Player, the log-on and password windows answered through `script` (the visitor,
  // -1, by the log-on's Visitor button).
  void switch_player(wfc::testing::Script& script, int player) {
    script.on_open("ID_log_on_form", [player](wfc::testing::Form& d) {
      if (player < 0) {
        d.click("visitor_b");
        return;
      }
      d.select("playerbox", player);
      d.click("log_in");
    });
    if (player >= 0)
      script.on_open("ID_password_form", [player](wfc::testing::Form& d) {
        d.type("textbox", demo_password(player));
        d.click("ok_button");
      });
    window().pick_menu(1079);
    ASSERT_EQ(logged_on_player, player);
  }

  // A location as the find form takes it on the demo's map sheets: the sheet's line in its list and the
  // sheet's column and row ("B 1420" is line 1 and "1420").
  static std::pair<int, std::string> sheet_and_number(int location) {
    const std::string text = hex_location_text(location);
    return {text[0] - 'A', text.substr(2)};
  }

  // The middle of a location's cell in the view.
  std::pair<int, int> point_of(int location) {
    hex_cell_origin(location);
    const int w = hex_width_by_zoom[zoom_level];
    return {hex_pixel_x + w / 2, hex_pixel_y + w / 2};
  }
  void left_click(int location) {
    auto [x, y] = point_of(location);
    ASSERT_EQ(pixel_to_hex(x, y), location);
    window().mouse_click("mapscreen_frame", x, y);
  }
  void right_click(int location) {
    auto [x, y] = point_of(location);
    window().right_click("mapscreen_frame", x, y);
  }

  // The pieces' form at `location`, its windows answered through `script`: Sort with the pieces of `placed`
  // double-clicked in turn into the new order, and Save New Order.
  void sort_stack(wfc::testing::Script& script, int location, const std::vector<int>& placed) {
    script.on_open("ID_unitactions", [&script, location, placed](wfc::testing::Form& f) {
      script.advance(500);
      script.on_open("ID_set_piece_order_form", [location, placed](wfc::testing::Form& g) {
        std::vector<int> left = piece_order_pieces(location);
        for (int p : placed) {
          const auto at = std::find(left.begin(), left.end(), p);
          if (at == left.end()) {
            ADD_FAILURE() << unit_info[static_cast<std::size_t>(p)].name << " is not listed";
            continue;
          }
          g.double_click("oldlist", static_cast<int>(at - left.begin()));
          left.erase(at);
        }
        g.click("ok");
      });
      f.click("sort_button");
      f.click("ok_button");
    });
    left_click(location);
  }
  // The pieces' form at `location`: Move to Top of Stack on piece `p`'s row, counted in the order the form
  // lists the pieces (those the player sees fully first), not the table's.
  void put_on_top(wfc::testing::Script& script, int location, int p) {
    script.on_open("ID_unitactions", [&script, location, p](wfc::testing::Form& f) {
      script.advance(500);
      int row = 0;
      for (const shown_piece& s : pieces_shown_at(location)) {
        if (s.piece == p) break;
        if (!is_card_piece(s.piece)) ++row;
      }
      script.answer_popup(10005);
      f.grid_right_click("grid", row, 1);
      f.click("ok_button");
    });
    left_click(location);
  }

  ProgramFolder dir;
  // The demo without its deck and Blue's recorded turn: the tests that play through the window make their
  // own decks and count the replay's actions from an empty replay. A fixture that looks at the whole demo
  // sets them before SetUp.
  kvr_demo::DemoParts parts{.deck = false, .first_turn = false};
  kvr_demo::DemoFiles files;
  main_form* form = nullptr;
};

}  // namespace kvrgame::test
