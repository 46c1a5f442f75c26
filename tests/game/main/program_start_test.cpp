// kvrgame's entry starts from the state every test starts from, whatever the globals held before: its main
// window opens on the same values as after the tests' start.
#include <gtest/gtest.h>

#include <vector>

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/main/application.h"
#include "game/main/main_form.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"

namespace kvrgame {
namespace {

struct GameStartValues {
  int changed, piece, selected, format, stack_mode;
  std::vector<int> jumps;
  bool operator==(const GameStartValues&) const = default;
};

GameStartValues game_start_values() {
  return {game_changed,       current_piece,
          selected_class,     map_format,
          stack_display_mode, std::vector<int>(std::begin(scroll_jump_size), std::end(scroll_jump_size))};
}

TEST(KvrgameStart, TheEntryStartsFromTheTestsStartWhateverTheGlobalsHeld) {
  const GameStartValues tests = game_start_values();
  // What a game played before leaves behind.
  game_changed = 1;
  current_piece = 12;
  selected_class = 4;
  map_format = 1;
  stack_display_mode = 3;
  scroll_jump_size[0] = 99;
  wfc::testing::Script script;
  GameStartValues seen{};
  bool opened = false;
  // The window is taken away as it opens: the program then ends at once.
  script.on_open("ID_main_form", [&](wfc::testing::Form& f) {
    seen = game_start_values();
    opened = true;
    f.form().destroy();
  });
  char arg0[] = "kvrgame";
  char* argv[] = {arg0, nullptr};
  EXPECT_EQ(kvrgame_main(1, argv), -1);
  ASSERT_TRUE(opened);
  EXPECT_TRUE(seen == tests);
  EXPECT_EQ(seen.changed, 0);
  EXPECT_EQ(seen.piece, tests.piece);
  EXPECT_EQ(seen.jumps, tests.jumps);
  EXPECT_TRUE(script.all_answers_used());
}

}  // namespace
}  // namespace kvrgame
