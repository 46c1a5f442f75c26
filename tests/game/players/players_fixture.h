#pragma once
// The demo game (Gamemaster, password UMPIRE; Blue, BLUE; Red, RED) written into the test's own folder, and
// the main window to open it through File > Open.

#include <gtest/gtest.h>

#include <string>

#include "demo/demo_game.h"
#include "game/data/model/game_model.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/program_services.h"
#include "game/main/main_form.h"
#include "game/players/rules/player_table.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "platform/wfc/application.h"
#include "tests/support/main_fixture.h"

namespace kvrgame::test {

class DemoPlayers : public ::testing::Test {
 protected:
  // The demo without its deck and recorded turn, as the window's tests open it: the classes and actions
  // these tests count are the demo's own and their own.
  void SetUp() override {
    ASSERT_TRUE(kvr_demo::write_demo_game(dir.folder() + "game/", files, {.deck = false, .first_turn = false}));
  }
  void TearDown() override {
    if (main_form_ptr) {
      main_form_ptr->destroy();
      delete_main_form();
    }
    clear_small_game();
    install_services(nullptr);
    game_file_path = wfc::WFilePath();
    game_changed = 0;
  }
  main_form& window() {
    if (!main_form_ptr) {
      main_form* f = create_main_form();
      EXPECT_NE(f, nullptr);
      f->resize(900, 700);
      wfc::process_pending();
    }
    return *main_form_ptr;
  }
  // File > Open on the demo; the drivers and answers for what follows are queued by the caller.
  void open_demo(wfc::testing::Script& s) {
    s.answer_file(files.game_path);
    wfc::testing::Form(window()).pick_menu(1003);
  }
  ProgramFolder dir;
  kvr_demo::DemoFiles files;
};

}  // namespace kvrgame::test
