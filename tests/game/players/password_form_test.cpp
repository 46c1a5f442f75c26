// The password dialog, its verification with three tries, and passwords kept through a save and a load.
#include "game/players/password_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "game/data/files/game_file.h"
#include "platform/base/file_stream.h"
#include "tests/game/players/players_fixture.h"
#include "tests/support/kvrfile_summary.h"
#include "tests/support/test_output.h"

namespace kvrgame {
namespace {

using wfc::testing::Form;
using wfc::testing::Script;

// Two players; only Bravo, player 1, gets a password, "ABC", so Alpha's index 0 is the player
// without one.
class Passwords : public ::testing::Test {
 protected:
  void SetUp() override {
    test::make_small_game({"Alpha", "Bravo"});
    std::memcpy(player_array[1].password, "ABC", 3);
  }
  void TearDown() override { test::clear_small_game(); }
};

TEST_F(Passwords, VerificationAnswersByWhatIsTyped) {
  struct Case {
    const char* typed;  // null: Cancel pressed
    int retry_answer;   // the first retry question's answer, 0 when none is asked
    int expected;
  };
  // Each case is checked with its own Script, so any answer left unused fails that case alone.
  const Case cases[] = {
      {"abc", 0, 1},  // not case-sensitive
      {"ABC", 0, 1},
      {nullptr, 0, -1},            // Cancel
      {"", 0, -1},                 // nothing typed
      {"abd", wfc::id_cancel, -1}  // a wrong one, then no retry
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed ? c.typed : "(cancel)");
    Script s;
    s.on_open("ID_password_form", [&](Form& d) {
      // The question names whose password it wants.
      EXPECT_EQ(d.caption(), "Password Verification: Bravo");
      EXPECT_EQ(d.text("label_1"), "Enter your password for verification:");
      if (!c.typed) {
        d.click("cancel_button");
        return;
      }
      d.type("textbox", c.typed);
      d.click("ok_button");
    });
    // The retry question is queued only for cases that reach it; otherwise an extra box would fail
    // the script.
    if (c.retry_answer) s.answer_box(c.retry_answer, "Verification Failure");
    // With dialog_param 0 the label asks for "your password"; the tests below set 2 and 1 before
    // verifying.
    dialog_param = 0;
    EXPECT_EQ(verify_player_password(1), c.expected);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  }
  // Without a password nothing is asked.
  Script s;
  // Player 0 has no password, so 1 comes back at once and no form opens.
  EXPECT_EQ(verify_player_password(0), 1);
  EXPECT_TRUE(s.opened_forms().empty());
}

TEST_F(Passwords, ModesAndTheMaskedScreenshot) {
  Script s;
  s.on_open("ID_password_form", [](Form& d) {
    EXPECT_EQ(d.caption(), "Enter Password");
    EXPECT_EQ(d.text("label_1"), "Enter your new password (Max 20).  Passwords are NOT case-sensitive.");
    d.type("textbox", "new one");
    d.click("ok_button");
  });
  s.on_open("ID_password_form", [](Form& d) {
    EXPECT_EQ(d.text("label_1"), "Enter your old password for verification:");
    d.type("textbox", "abc");
    EXPECT_TRUE(d.screenshot((kvr_test::output_dir() / "password_form.png").string()));
    d.click("ok_button");
  });
  // The return value is the typed length, 7 for "new one", and the entry is kept in capitals.
  EXPECT_EQ(enter_player_password(-1), 7);
  EXPECT_EQ(entered_text.bytes(), "NEW ONE");
  dialog_param = 2;
  // With dialog_param 2 the label asks for the old password; "abc" matches Bravo's "ABC".
  EXPECT_EQ(verify_player_password(1), 1);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
}

TEST_F(Passwords, TwentyCharactersFillTheFieldAndVerify) {
  Script s;
  const std::string twenty = "abcdefghij0123456789";
  s.on_open("ID_password_form", [&](Form& d) {
    d.type("textbox", twenty);
    d.click("ok_button");
  });
  s.on_open("ID_password_form", [&](Form& d) {
    d.type("textbox", twenty);
    d.click("ok_button");
  });
  // A marker in saved_zoom, checked after the 20-character password has been written.
  player_array[0].saved_zoom = 77;
  EXPECT_EQ(enter_player_password(0), 20);
  // Read as exactly 20 bytes.
  EXPECT_EQ(std::string(player_array[0].password, 20), "ABCDEFGHIJ0123456789");
  EXPECT_EQ(player_array[0].saved_zoom, 77);
  dialog_param = 1;
  EXPECT_EQ(verify_player_password(0), 1);
  // An empty entry leaves the player without a password.
  s.on_open("ID_password_form", [](Form& d) { d.click("ok_button"); });
  // An empty entry returns 0 and clears the first byte.
  EXPECT_EQ(enter_player_password(0), 0);
  EXPECT_EQ(player_array[0].password[0], 0);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
}

class PasswordsSaved : public test::DemoPlayers {};

TEST_F(PasswordsSaved, DigitsSpacesAndPunctuationSurviveASaveAndALoadAndNeverStandInTheFile) {
  {
    Script s;
    test::log_in_as(s, 1, "blue");
    open_demo(s);
    ASSERT_EQ(logged_on_player, 1);
  }
  const std::string typed = "9 lives, no? #1";
  {
    Script s;
    // Picks Blue, opens his player info with cb_1, and then closes the selection with cancel.
    s.on_open("ID_select_player_form", [](Form& d) {
      d.select("playerbox", 1);
      d.click("cb_1");
      d.click("cancel");
    });
    s.on_open("ID_player_info_form", [](Form& d) {
      // The new password is asked for first, then the old one, so the two password scripts are
      // queued in that order.
      d.click("change_pass");
      d.click("cb_2");
    });
    s.on_open("ID_password_form", [&](Form& d) {
      d.type("textbox", typed);
      d.click("ok_button");
    });
    s.on_open("ID_password_form", [](Form& d) {
      EXPECT_EQ(d.text("label_1"), "Enter your old password for verification:");
      d.type("textbox", "blue");
      d.click("ok_button");
    });
    game_changed = 0;
    // Menu 1016 opens the player selection that the scripts above answer.
    Form(window()).pick_menu(1016);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  }
  EXPECT_STREQ(player_array[1].password, "9 LIVES, NO? #1");
  EXPECT_EQ(game_changed, 1);
  ASSERT_TRUE(write_game_file());

  wfc::ByteReader file;
  ASSERT_TRUE(file.open(files.game_path));
  const std::string bytes(file.bytes().begin(), file.bytes().end());
  // No stored password, and not the typed mixed-case text either, appears as plain bytes in the
  // saved file.
  for (const char* secret : {"9 LIVES, NO? #1", "9 lives", "UMPIRE", "RED"})
    EXPECT_EQ(bytes.find(secret), std::string::npos) << secret;

  Script s;
  // After the reload, logging on with the mixed-case text matches the capitalised password.
  test::log_in_as(s, 1, typed);
  open_demo(s);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  EXPECT_EQ(logged_on_player, 1);
  EXPECT_STREQ(player_array[1].password, "9 LIVES, NO? #1");
  EXPECT_STREQ(player_array[0].password, "UMPIRE");
  EXPECT_STREQ(player_array[2].password, "RED");

  // Written again after the reload, the game reads back the same from outside.
  const std::vector<std::string> saved = kvr_test::kvrfile_summary(files.game_path);
  ASSERT_FALSE(saved.empty());
  ASSERT_TRUE(write_game_file());
  EXPECT_EQ(kvr_test::kvrfile_summary(files.game_path), saved);
}

}  // namespace
}  // namespace kvrgame
