// The log-on after File > Open on the demo game, and Game > Log-In as Another Player.
#include "game/players/log_on_form.h"

#include <gtest/gtest.h>

#include "game/data/model/board.h"
#include "game/players/password_form.h"
#include "game/players/player_pictures.h"
#include "game/view/view_state.h"
#include "tests/game/players/players_fixture.h"
#include "tests/support/test_output.h"

namespace kvrgame {
namespace {

using wfc::testing::Form;
using wfc::testing::Script;

// Each test runs on the demo-game fixture unchanged, opening the demo through open_demo and
// reaching the main window through window().
class LogOn : public test::DemoPlayers {};

TEST_F(LogOn, TheRightPasswordInSmallLettersLogsBlueOn) {
  Script s;
  test::log_in_as(s, 1, "blue");
  open_demo(s);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  // Blue's password is stored as "BLUE" (see the password tests), so typing it in small letters
  // still logs player 1 on.
  EXPECT_EQ(logged_on_player, 1);
  EXPECT_EQ(logged_on, 1);
  EXPECT_EQ(wfc::WFilePath(game_file_path).name(), "DEMO");
  // Logged on, the main window has twelve menus; with no game loaded it falls back to three, as
  // the refusal tests below check.
  EXPECT_EQ(window().Mainmenu.count(), 12);
  EXPECT_EQ(map_paint_enabled, 1);
}

TEST_F(LogOn, ThreeWrongPasswordsLogNobodyOnAndTheFirstGameIsGivenUp) {
  Script s;
  s.on_open("ID_log_on_form", [](Form& d) {
    // The players are listed Gamemaster, Blue, Red, so index 2 picks Red.
    d.select("playerbox", 2);
    d.click("log_in");
  });
  // One password dialog per try, each wrong for Red: "blue" and "umpire" are other players'
  // passwords, and "r e d" has spaces, so it does not match "RED".
  for (const char* typed : {"blue", "umpire", "r e d"})
    s.on_open("ID_password_form", [typed](Form& d) {
      EXPECT_EQ(d.caption(), "Password Verification: Red");
      d.type("textbox", typed);
      d.click("ok_button");
    });
  // The first two failures ask to retry and OK says yes; the third box only reports the refusal,
  // so it takes the last OK.
  s.answer_box(wfc::id_ok, "Verification Failure",
               "That was your first incorrect response!  \n\rDo you want to try again?  ");
  s.answer_box(wfc::id_ok, "Verification Failure",
               "That was your second incorrect response!  \n\rDo you want to try again?  ");
  s.answer_box(wfc::id_ok, "Verification Failure",
               "That was your third incorrect response!  \n\rAccess denied, operation aborted.");
  open_demo(s);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  // Exactly three boxes: with no earlier game there is no Log-In Cancellation Warning to show.
  EXPECT_EQ(s.boxes().size(), 3u);
  // -2 means nobody is logged on and no game is open; -1, as in the next test, is the visitor.
  EXPECT_EQ(logged_on_player, -2);
  EXPECT_EQ(logged_on, 0);
  // No game was loaded before: the refused game is freed, as the warning's No frees it.
  EXPECT_FALSE(unit_info);
  EXPECT_FALSE(player_array);
  EXPECT_TRUE(hex_array.empty());
  EXPECT_TRUE(game_file_path.empty());
  EXPECT_EQ(window().Mainmenu.count(), 3);
  EXPECT_EQ(window().status_mode, 0);
}

TEST_F(LogOn, CancelInThePasswordDialogKeepsTheLogOnOpen) {
  Script s;
  s.on_open("ID_log_on_form", [](Form& d) {
    d.select("playerbox", 0);
    d.click("log_in");
    // Cancelling the password dialog returns to the log-on form, which stays open, so the visitor
    // button can still be clicked.
    EXPECT_TRUE(d.is_open());
    d.click("visitor_b");
  });
  s.on_open("ID_password_form", [](Form& d) { d.click("cancel_button"); });
  open_demo(s);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  EXPECT_EQ(logged_on_player, -1);
  EXPECT_EQ(logged_on, 1);
}

// Each block has its own Script, so the answers queued for one opening cannot leak into the next.
TEST_F(LogOn, CancelWithAGameBeforeWarnsYesAsksAgainNoLeavesNoGame) {
  {
    Script s;
    // Capitals are accepted as well as small letters.
    test::log_in_as(s, 1, "BLUE");
    open_demo(s);
    ASSERT_EQ(logged_on_player, 1);
  }
  {
    Script s;
    s.on_open("ID_log_on_form", [](Form& d) { d.click("cancel"); });
    // Yes re-opens the log-on, and the second form is answered as a visitor, so the game stays
    // loaded.
    s.answer_box(wfc::id_yes, "Log-In Cancellation Warning");
    s.on_open("ID_log_on_form", [](Form& d) { d.click("visitor_b"); });
    open_demo(s);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    EXPECT_EQ(logged_on_player, -1);
    EXPECT_EQ(logged_on, 1);
    EXPECT_TRUE(unit_info);
  }
  {
    Script s;
    s.on_open("ID_log_on_form", [](Form& d) { d.click("cancel"); });
    // No clears the new game from memory, as the checked message says, leaving no game at all.
    s.answer_box(
        wfc::id_no, "Log-In Cancellation Warning",
        "Your original game has been replaced by the new game just loaded. \n\rIf you do not Log-In "
        "to the new game it will be cleared from memory. \n\rWould you like to try and log-in again?");
    open_demo(s);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    EXPECT_EQ(logged_on_player, -2);
    EXPECT_EQ(logged_on, 0);
    EXPECT_FALSE(unit_info);
    EXPECT_TRUE(hex_array.empty());
    EXPECT_TRUE(game_file_path.empty());
    EXPECT_EQ(window().Mainmenu.count(), 3);
  }
}

TEST_F(LogOn, NewPlayerLogsOnOnlyOnceSavedWithAName) {
  Script s;
  s.on_open("ID_log_on_form", [](Form& d) {
    // Cancelled: nobody logs on and the choice stays open.
    d.click("add_player");
    EXPECT_TRUE(d.is_open());
    // After the cancelled add there are still three players.
    EXPECT_EQ(d.count("playerbox"), 3);
    d.click("add_player");
  });
  s.on_open("ID_player_info_form", [](Form& d) {
    EXPECT_EQ(d.text("name"), "Unknown");
    d.click("cb_3");
  });
  s.on_open("ID_player_info_form", [](Form& d) {
    d.type("name", "Green");
    d.click("cb_2");
  });
  open_demo(s);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  EXPECT_EQ(logged_on_player, 3);
  EXPECT_EQ(logged_on, 1);
  EXPECT_STREQ(player_array[3].name, "Green");
  // The record after Green keeps an empty name, so the table still ends there.
  EXPECT_EQ(player_array[4].name[0], 0);
  EXPECT_EQ(game_changed, 1);
}

TEST_F(LogOn, DialogShowsTheWelcomeThePlayersAndTheBuiltInPicture) {
  Script s;
  s.on_open("ID_log_on_form", [](Form& d) {
    EXPECT_EQ(d.text("label_1"),
              "Welcome to the game: DEMO.  Please log-in as either one of the existing players, or as a new "
              "player.");
    EXPECT_EQ(d.count("playerbox"), 3);
    EXPECT_EQ(d.item("playerbox", 2), "Red");
    EXPECT_EQ(d.selected("playerbox"), 0);
    d.select("playerbox", 1);
    // The screenshot is written to the test output folder for a person to look at.
    EXPECT_TRUE(d.screenshot((kvr_test::output_dir() / "log_on_form.png").string()));
    d.click("visitor_b");
  });
  open_demo(s);
  EXPECT_EQ(logged_on_player, -1);
  // Without a picture file of his own a player is shown with the globe, fitted to the box.
  gdi::Bitmap b = player_picture_bitmap(1, 120, 120);
  EXPECT_EQ(b.width(), 120);
  EXPECT_EQ(b.height(), 90);
  // A visitor (-1) has no picture, so the bitmap is empty.
  EXPECT_TRUE(player_picture_bitmap(-1, 120, 120).empty());
}

TEST_F(LogOn, AnotherPlayerRedrawsTheSamePlayerKeepsTheView) {
  {
    Script s;
    test::log_in_as(s, 1, "blue");
    open_demo(s);
    ASSERT_EQ(logged_on_player, 1);
  }
  // A copy of the map view taken now, so a later log-on can be compared pixel by pixel.
  gdi::Bitmap before = map_view_bitmap.clone();
  ASSERT_FALSE(before.empty());
  {
    Script s;
    test::log_in_as(s, 1, "blue");
    // Menu command 1079 runs the log-on again on the open game.
    Form(window()).pick_menu(1079);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    EXPECT_EQ(logged_on_player, 1);
    EXPECT_TRUE(map_view_bitmap.same_pixels(before));
  }
  {
    Script s;
    test::log_in_as(s, 2, "red");
    // status_mode is cleared first, so reading 1 afterwards shows that the log-on itself set it.
    window().status_mode = 0;
    Form(window()).pick_menu(1079);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    EXPECT_EQ(logged_on_player, 2);
    EXPECT_EQ(window().status_mode, 1);
    // Drawn again for Red, not left blank by the log-on.
    const gdi::Color corner = map_view_bitmap.pixel(0, 0);
    bool varied = false;
    for (int y = 0; y < map_view_bitmap.height() && !varied; y += 7)
      for (int x = 0; x < map_view_bitmap.width() && !varied; x += 7)
        varied = map_view_bitmap.pixel(x, y) != corner;
    EXPECT_TRUE(varied);
  }
}

}  // namespace
}  // namespace kvrgame
