#pragma once
// The small replay game with two players, Blue and Red, and Blue logged in: what the dice, comment,
// playback and combat-summary tests share.

#include <cstring>
#include <string>

#include "game/data/model/game_model.h"
#include "game/players/player_records.h"
#include "game/players/rules/player_table.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "tests/support/replay_fixture.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_output.h"

namespace kvrgame::test {

class ReplayForms : public ReplayFixture {
 protected:
  void SetUp() override {
    ReplayFixture::SetUp();
    blue = add_player("Blue");
    red = add_player("Red");
    logged_on_player = blue;
    logged_on = 1;
    game_changed = 0;
  }

  static int add_player(const char* name) {
    const int p = add_player_record();
    EXPECT_GE(p, 0);
    player_struct& r = player_array[static_cast<std::size_t>(p)];
    std::memset(r.name, 0, sizeof r.name);
    std::memcpy(r.name, name, std::strlen(name));
    return p;
  }

  // The offset of the kind byte of the last action.
  static int last_kind_at() { return replay_last_action() + 1; }

  static std::string shot(const std::string& name) { return (kvr_test::output_dir() / (name + ".png")).string(); }

  wfc::testing::Script script;
  kvr_test::TempFolder dir;
  int blue = -1, red = -1;
};

}  // namespace kvrgame::test
