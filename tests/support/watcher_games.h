#pragma once
// The games the watcher tests play on the demo, each opened by Red with Blue's pieces hidden when placed and
// his pools always hidden, the replay starting where a row's staging leaves the table: the places the rows
// play at, Red's ordinary play beside Blue's pieces, the gamemaster's re-stack, and the games kept aside to
// be opened by each watcher in turn and their views compared. Test programs that use it link the demo writer
// (demo/CMakeLists.txt).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/players/rules/player_table.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/record/replay_stream.h"
#include "game/view/location_names.h"
#include "tests/support/pieces_by_name.h"
#include "tests/support/test_output.h"
#include "tests/support/watcher_views.h"

namespace kvrgame::test {

class WatcherViews : public WatcherWindow {
 public:
  static constexpr int blue_pool = 0, red_pool = 1;
  static constexpr int red_infantry = 3;

  static int named(const char* name) {
    const int p = kvr_test::piece_named(name);
    EXPECT_GE(p, 0) << name;
    return p;
  }
  // The pool named `name`, wherever the pools' order has put it.
  static int pool_named(const char* name) {
    for (int pool = 0; pool < pool_end_index(); ++pool)
      if (pool_exists(pool) && std::string(pool_array[static_cast<std::size_t>(pool)].name) == name)
        return pool;
    ADD_FAILURE() << "no pool " << name;
    return -1;
  }

  // The places the rows play at, the same in every game: Red's armour stands at B 0711; B 0811 beside it
  // is free; A 1104 and B 0807 are free, away from both sides.
  int here = -1, beside = -1, a1104 = -1, b0807 = -1;
  // Whether a game whose gamemaster re-stacks in the sitting has the re-stack.
  bool with_restack = false;

  // Every game starts as the demo opened by Red, Blue's pieces hidden when placed and his pools always
  // hidden, `stage` run on the table as the game stands before anyone plays, the replay starting there;
  // saved.
  void start(const std::function<void(WatcherViews&)>& stage) {
    ASSERT_NO_FATAL_FAILURE(open_fresh_demo_as(red));
    here = sheet_location_to_hex(1, "0711");
    beside = sheet_location_to_hex(1, "0811");
    a1104 = sheet_location_to_hex(0, "1104");
    b0807 = sheet_location_to_hex(1, "0807");
    ASSERT_EQ(piece(named("Red 1. Arm")).location, here);
    player_array[blue].flags |= player_hides_when_placed | player_pool_always_hidden;
    if (stage) stage(*this);
    rebuild_hex_piece_counts();
    ASSERT_TRUE(replay_start_new());
    ASSERT_NO_FATAL_FAILURE(save());
  }
  // A piece of Blue's put at `location` before play, hidden from the others (one from his pool leaves it).
  static void stage_hidden(const char* name, int location) {
    unit_info_struct& u = piece(named(name));
    if (u.flags & unit_in_pool) --pool_array[static_cast<std::size_t>(u.location)].count;
    u.location = location;
    u.flags = 0;
    u.hidden = 2;
  }

  // Red's ordinary play: a new Red Infantry made in his pool (Edit > Pools, Add New Pieces), placed (Place
  // Now) on the free location above `to`, and moved onto `to`.
  void reds_new_piece_to(int to) {
    const int above = neighbour_hex(to, 8);
    for (int p = 0; p < unit_count; ++p)
      ASSERT_FALSE(live(p) && !(piece(p).flags & unit_in_pool) && piece(p).location == above)
          << "the location above is not free";
    int r = -1;
    ASSERT_NO_FATAL_FAILURE(r = add_new_piece(pool_named("Red Reinforcements"), "Red Infantry"));
    ASSERT_GE(r, 0);
    ASSERT_NO_FATAL_FAILURE(place_from_pool(r, above));
    ASSERT_NO_FATAL_FAILURE(move_piece(r, {to}));
  }
  // The gamemaster's Move to Top of Stack on the piece `which` finds at `location`, where both sides stand:
  // in the sitting, he logs on, in a game that has it; after the play, he opens the game saved, the game
  // without it kept first (restack_after_play).
  void restack(int location, const std::function<int()>& which, bool in_the_sitting = false) {
    if (!in_the_sitting) {
      restack_after = {location, which};
      return;
    }
    if (!with_restack) return;
    ASSERT_NO_FATAL_FAILURE(log_on(gamemaster));
    ASSERT_NO_FATAL_FAILURE(move_to_top_of(location, which));
  }
  struct Restack {
    int location = -1;
    std::function<int()> which;
  } restack_after;
  void restack_after_play() {
    ASSERT_TRUE(restack_after.which) << "the row names no re-stack";
    ASSERT_NO_FATAL_FAILURE(hand_over(gamemaster));
    ASSERT_NO_FATAL_FAILURE(move_to_top_of(restack_after.location, restack_after.which));
  }
  void move_to_top_of(int location, const std::function<int()>& which) {
    const int p = which();
    ASSERT_GE(p, 0);
    ASSERT_EQ(piece(p).location, location);
    ASSERT_NO_FATAL_FAILURE(move_to_top(location, p));
  }

  // The game saved, and its folder kept aside under `name`.
  void keep(const std::string& name) {
    ASSERT_NO_FATAL_FAILURE(save());
    const std::filesystem::path folder = std::filesystem::path(files.game_path).parent_path();
    const std::filesystem::path kept = folder.parent_path() / ("kept " + name);
    std::filesystem::remove_all(kept);
    std::filesystem::copy(folder, kept);
  }
  // The game kept under `name` opened by `watcher`.
  void open_kept(const std::string& name, int watcher) {
    const std::filesystem::path folder = std::filesystem::path(files.game_path).parent_path();
    std::filesystem::remove_all(folder);
    std::filesystem::copy(folder.parent_path() / ("kept " + name), folder);
    ASSERT_NO_FATAL_FAILURE(reopen_saved_as(watcher));
    quiet_settings();
  }

  // A failure naming where the views of the one game and the other first differ, both views left whole in
  // the test output's folder `folder` under names led by `file`, for a person to read; nothing when they are
  // alike.
  static void expect_views_alike(const std::string (&views)[2], const char* const (&games)[2],
                                 const std::string& folder, const std::string& file) {
    const std::string difference = first_difference(views[0], views[1], games[0], games[1]);
    if (difference.empty()) return;
    const std::filesystem::path out = kvr_test::output_dir() / folder;
    std::filesystem::create_directories(out);
    for (int g = 0; g < 2; ++g) std::ofstream(out / (file + games[g] + ".txt")) << views[g];
    ADD_FAILURE() << difference << "(both views whole in " << (out / file).string() << "...)";
  }
};

}  // namespace kvrgame::test
