#include "game/players/allies_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "demo/demo_game.h"
#include "game/data/files/game_file.h"
#include "game/data/files/open_game.h"
#include "game/data/model/game_model.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/preferences.h"
#include "game/main/main_form.h"
#include "game/main/program_state.h"
#include "game/players/rules/alliances.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/bmp_file.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_output.h"

namespace kvrgame {
namespace {

using wfc::testing::Script;

constexpr int gamemaster = 0, blue = 1, red = 2;
// Demo pieces: Blue's first infantry on the board, and the armour left in Blue's force pool (his turn in the
// replay brought the infantry beside it onto the board).
constexpr int blue_on_board = 0, blue_in_pool = 25;

std::vector<std::string> lines(const wfc::testing::Form& f, const char* list) {
  std::vector<std::string> out;
  for (int i = 0; i < f.count(list); ++i) out.push_back(f.item(list, i));
  return out;
}
using Lines = std::vector<std::string>;

// The main window over the demo game (Gamemaster, Blue, Red), opened for the Gamemaster, who may set every
// alliance, and nobody allied.
class AlliesForm : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_program_state();
    allies_form_player = 0;
    main_ = create_main_form();
    ASSERT_NE(main_, nullptr);
    ASSERT_TRUE(kvr_demo::write_demo_game(temp.path() + "game/", files));
    game_file_path = wfc::WFilePath(files.game_path);
    insert_game_menus(*main_);
    logged_on_player = gamemaster;
    game_changed = 0;
  }
  void TearDown() override {
    if (main_form_ptr) {
      main_form_ptr->destroy();
      delete_main_form();
    }
    close_game_to_nothing();
    logged_on_player = -2;
    game_changed = 0;
    allies_form_player = 0;
  }
  // Advanced > Set Player Alliances, as the menu bar runs it.
  void choose_alliances() { EXPECT_TRUE(main_->Mainmenu.choose(1129)); }
  static void expect_symmetric_counts() {
    for (std::size_t a = 0; a < alliance_array.size(); ++a) {
      int n = 0;
      for (std::size_t b = 0; b < alliance_array[a].allies.size(); ++b) {
        n += alliance_array[a].allies[b] != 0;
        if (b < alliance_array.size()) {
          EXPECT_EQ(alliance_array[a].allies[b], alliance_array[b].allies[a]);
        }
      }
      EXPECT_EQ(alliance_array[a].ally_count, n) << a;
      EXPECT_EQ(alliance_array[a].allies[a], 0) << a;
    }
  }

  kvr_test::TempFolder temp;
  kvr_demo::DemoFiles files;
  main_form* main_ = nullptr;
  Script script;
};

TEST_F(AlliesForm, BlueAndRedAllyFromBluesSideAndEndFromRedsThroughTheMenu) {
  logged_on_player = red;
  // Blue keeps his pieces hidden: one on the board, and his force pool is closed to the others.
  player_array[blue].flags |= 4;
  unit_info[blue_on_board].hidden = 2;
  unit_info[blue_in_pool].hidden = 2;
  ASSERT_EQ(unit_visibility(blue_on_board), 1);
  ASSERT_EQ(pool_unit_visibility(blue_in_pool), 0);
  ASSERT_EQ(unit_visibility(blue_in_pool), 0);

  // Blue has a picture beside the game; the dialog shows it within the frame, keeping its proportions.
  gdi::Bitmap flag;
  ASSERT_TRUE(flag.create(240, 180, 24));
  flag.fill(gdi::rgb(30, 60, 200));
  for (int y = 60; y < 120; ++y)
    for (int x = 0; x < 240; ++x) flag.set_pixel(x, y, gdi::rgb(240, 240, 240));
  ASSERT_TRUE(gdi::write_bmp_file(temp.path() + "game/BLUEFLAG.BMP", flag));
  std::memcpy(player_array[blue].picture, "BLUEFLAG", 9);
  // Red's picture is damaged: the program's own picture stands in, and no message comes.
  temp.touch("game/REDFLAG.BMP");
  std::memcpy(player_array[red].picture, "C:\\Pictures\\REDFLAG.BMP", 24);

  script.on_open("ID_allies_form", [](wfc::testing::Form& f) {
    EXPECT_EQ(f.caption(), "Set Player Alliances");
    EXPECT_EQ(lines(f, "player_list"), (Lines{"Gamemaster", "Blue", "Red"}));
    EXPECT_EQ(f.selected("player_list"), gamemaster);
    EXPECT_EQ(lines(f, "allies_list"), Lines{});
    EXPECT_EQ(lines(f, "avail_list"), (Lines{"Blue", "Red"}));

    f.select("player_list", blue);
    EXPECT_EQ(lines(f, "allies_list"), Lines{});
    EXPECT_EQ(lines(f, "avail_list"), (Lines{"Gamemaster", "Red"}));
    auto* picture = dynamic_cast<wfc::PictureBox*>(f.control("pictb_1"));
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->has_picture());
    const wfc::Rect frame = f.control("frame_1")->rect();
    const wfc::Size shown = picture->picture_size();
    EXPECT_LE(shown.width, frame.width);
    EXPECT_LE(shown.height, frame.height);
    EXPECT_TRUE(shown.width == frame.width || shown.height == frame.height);
    EXPECT_NEAR(shown.width * 3, shown.height * 4, 4);

    f.double_click("avail_list", 1);  // Red, who agrees with his password
    EXPECT_EQ(game_changed, 1);
    EXPECT_EQ(lines(f, "allies_list"), (Lines{"Red"}));
    EXPECT_EQ(lines(f, "avail_list"), (Lines{"Gamemaster"}));
    f.screenshot((kvr_test::output_dir() / "allies_form.png").string());
    auto* picked = dynamic_cast<wfc::PictureBox*>(f.control("pictb_2"));
    ASSERT_NE(picked, nullptr);
    f.select("allies_list", 0);
    EXPECT_TRUE(picked->has_picture());
    EXPECT_NEAR(picked->picture_size().width * 3, picked->picture_size().height * 4, 4) << "the globe, 4:3";

    // Red's side shows the same alliance, and the picture of the ally picked there.
    f.select("player_list", red);
    EXPECT_TRUE(picture->has_picture());
    EXPECT_EQ(lines(f, "allies_list"), (Lines{"Blue"}));
    EXPECT_EQ(lines(f, "avail_list"), (Lines{"Gamemaster"}));
    f.select("allies_list", 0);
    EXPECT_TRUE(picked->has_picture());
    f.click("cb_4");
  });
  script.on_open("ID_password_form", [](wfc::testing::Form& f) {
    f.type("textbox", "red");
    f.click("ok_button");
  });
  // Blue, at the computer, offers the alliance.
  logged_on_player = blue;
  choose_alliances();
  logged_on_player = red;
  ASSERT_TRUE(script.all_answers_used());
  EXPECT_TRUE(players_allied(blue, red));
  EXPECT_TRUE(players_allied(red, blue));
  EXPECT_EQ(alliance_array[blue].ally_count, 1);
  EXPECT_EQ(alliance_array[red].ally_count, 1);
  EXPECT_EQ(alliance_array[gamemaster].ally_count, 0);
  expect_symmetric_counts();

  // Allied, Red sees Blue's hidden piece on the board as Blue does, but Blue's pool stays closed to him.
  EXPECT_EQ(unit_visibility(blue_on_board), 3);
  EXPECT_EQ(unit_display_symbol(blue_on_board), class_array[unit_info[blue_on_board].class_index].symbol);
  EXPECT_EQ(pool_unit_visibility(blue_in_pool), 0);
  EXPECT_EQ(unit_visibility(blue_in_pool), 0);

  // The dialog opens again on Red, the player shown when it closed; Red ends the alliance, which he may do
  // alone.
  game_changed = 0;
  script.on_open("ID_allies_form", [](wfc::testing::Form& f) {
    EXPECT_EQ(f.selected("player_list"), red);
    EXPECT_EQ(lines(f, "allies_list"), (Lines{"Blue"}));
    f.double_click("allies_list", 0);
    EXPECT_EQ(game_changed, 1);
    EXPECT_EQ(lines(f, "allies_list"), Lines{});
    EXPECT_EQ(lines(f, "avail_list"), (Lines{"Gamemaster", "Blue"}));
    f.select("player_list", blue);
    EXPECT_EQ(lines(f, "allies_list"), Lines{});
    EXPECT_EQ(lines(f, "avail_list"), (Lines{"Gamemaster", "Red"}));
    f.click("cb_4");
  });
  choose_alliances();
  ASSERT_TRUE(script.all_answers_used());
  EXPECT_FALSE(players_allied(blue, red));
  EXPECT_FALSE(players_allied(red, blue));
  for (auto& row : alliance_array) EXPECT_EQ(row.ally_count, 0);
  expect_symmetric_counts();
  EXPECT_EQ(unit_visibility(blue_on_board), 1);
}

TEST_F(AlliesForm, AlliancesAreKeptWhenTheGameIsSavedAndOpenedAgain) {
  script.on_open("ID_allies_form", [](wfc::testing::Form& f) {
    f.select("player_list", blue).double_click("avail_list", 1);        // Blue with Red
    f.select("player_list", gamemaster).double_click("avail_list", 1);  // Gamemaster with Red
    f.click("cb_4");
  });
  choose_alliances();
  ASSERT_TRUE(script.all_answers_used());
  ASSERT_EQ(game_changed, 1);
  const std::vector<alliance_struct> saved = alliance_array;
  ASSERT_TRUE(write_game_file());
  game_changed = 0;

  reset_alliances();
  for (auto& g : recent_games) g = wfc::WFilePath();
  recent_games[0] = wfc::WFilePath(files.game_path);
  recent_game_to_open = 0;
  ASSERT_TRUE(open_game());
  recent_game_to_open = -1;

  ASSERT_EQ(alliance_array.size(), saved.size());
  for (std::size_t a = 0; a < saved.size(); ++a) {
    EXPECT_EQ(alliance_array[a].ally_count, saved[a].ally_count) << a;
    EXPECT_EQ(alliance_array[a].allies, saved[a].allies) << a;
  }
  EXPECT_TRUE(players_allied(blue, red));
  EXPECT_TRUE(players_allied(gamemaster, red));
  EXPECT_FALSE(players_allied(gamemaster, blue));

  // The reopened game's dialog shows them, and looking changes nothing.
  script.on_open("ID_allies_form", [](wfc::testing::Form& f) {
    EXPECT_EQ(f.selected("player_list"), gamemaster);
    EXPECT_EQ(lines(f, "allies_list"), (Lines{"Red"}));
    f.select("player_list", red);
    EXPECT_EQ(lines(f, "allies_list"), (Lines{"Gamemaster", "Blue"}));
    EXPECT_EQ(lines(f, "avail_list"), Lines{});
    f.click("cb_4");
  });
  choose_alliances();
  ASSERT_TRUE(script.all_answers_used());
  EXPECT_EQ(game_changed, 0);
}

TEST_F(AlliesForm, APlayerPastThePlayersShowsPlayerZeroAndANewPlayerIsOfferedToAll) {
  // A fourth player in a game whose matrix holds only the first three (record 3 of the demo's table is its
  // end record until it gets a name).
  new_alliance_matrix(3);
  allies_form_player = 7;
  std::memcpy(player_array[3].name, "Green", 6);
  ASSERT_EQ(player_count(), 4);
  script.on_open("ID_allies_form", [](wfc::testing::Form& f) {
    EXPECT_EQ(f.selected("player_list"), gamemaster);
    EXPECT_EQ(allies_form_player, gamemaster);
    for (int p = 0; p < 4; ++p) {
      f.select("player_list", p);
      const Lines avail = lines(f, "avail_list");
      EXPECT_EQ(avail.size(), 3u) << p;
      // Nobody is offered to himself.
      EXPECT_EQ(std::count(avail.begin(), avail.end(), f.item("player_list", p)), 0) << p;
      if (p != 3) {
        EXPECT_EQ(avail.back(), "Green") << p;
      }
    }
    f.double_click("avail_list", 0);  // Green with the Gamemaster
    f.click("cb_4");
  });
  choose_alliances();
  ASSERT_TRUE(script.all_answers_used());
  EXPECT_EQ(allies_form_player, 3);
  EXPECT_TRUE(players_allied(3, gamemaster));
  EXPECT_TRUE(players_allied(gamemaster, 3));
  expect_symmetric_counts();
}

TEST_F(AlliesForm, WithoutPlayersTheCommandDoesNothing) {
  player_array.allocate(1);
  reset_alliances();
  ASSERT_EQ(player_count(), 0);
  choose_alliances();  // a dialog opening here would fail the script at once
  EXPECT_EQ(std::count(script.opened_forms().begin(), script.opened_forms().end(), "ID_allies_form"), 0);
  EXPECT_TRUE(alliance_array.empty());
  EXPECT_EQ(game_changed, 0);

  // Opened all the same, the dialog names nobody and reads no row.
  script.on_open("ID_allies_form", [](wfc::testing::Form& f) {
    EXPECT_EQ(lines(f, "player_list"), (Lines{"No Players Defined"}));
    EXPECT_EQ(f.text("player_list"), "No Players Defined");
    EXPECT_EQ(f.count("allies_list"), 0);
    EXPECT_EQ(f.count("avail_list"), 0);
    f.select("player_list", 0);
    EXPECT_EQ(f.count("avail_list"), 0);
    f.click("cb_4");
  });
  allies_form dialog;
  dialog.create(main_);
  ASSERT_TRUE(script.all_answers_used());
  EXPECT_TRUE(alliance_array.empty());
  EXPECT_EQ(game_changed, 0);
}

}  // namespace
}  // namespace kvrgame
