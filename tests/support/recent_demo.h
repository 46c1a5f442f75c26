#pragma once
// The demo game written into a folder and made the only recent game, with no game open: the state in which
// the program's start with "0" opens the demo, as the control panel starts it. Test programs that use it
// link the demo writer (demo/CMakeLists.txt).

#include <gtest/gtest.h>

#include <string>

#include "demo/demo_game.h"
#include "game/data/files/open_game.h"
#include "game/data/files/program_lists.h"
#include "game/data/model/game_model.h"
#include "game/data/model/hand_over.h"

namespace kvrgame::test {

inline void make_demo_the_recent_game(const std::string& folder, kvr_demo::DemoFiles& files,
                                      const kvr_demo::DemoParts& parts = {}) {
  ASSERT_TRUE(kvr_demo::write_demo_game(folder, files, parts));
  close_game_to_nothing();
  // Read first, as the program reads its list when it starts; then the demo is all it holds.
  read_last_games();
  for (auto& g : recent_games) g = wfc::WFilePath();
  recent_games[0] = wfc::WFilePath(files.game_path);
  game_file_path = wfc::WFilePath();
  write_last_games();
  game_changed = 0;
}

}  // namespace kvrgame::test
