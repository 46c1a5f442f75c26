// A question whose answer empties the replay or moves the turn takes only what the user does once it shows:
// Red watches Blue's turn with Replay > Show All, paused after each action, timed or without a delay, holding
// Return, Space, Escape or Alt+Y (the shortcut of the box's Yes) down from the start with auto-repeat on.
// The held key steps or ends the show as it would, but neither "Further Actions" nor "Advance Turn / Clear
// Replay Options" takes it; a key he presses and lets go once each question shows, or a click, answers it.
// Replay > Clear Replay's window, opened with a key held down, takes it no more.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/data/model/game_model.h"
#include "game/main/main_form.h"
#include "game/replay/record/replay_stream.h"
#include "game/replay/record/turns.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "platform/wfc/event_ids.h"
#include "platform/wfc/message_box.h"
#include "tests/support/demo_window.h"

namespace kvrgame::test {
namespace {

using wfc::KeyAct;
using wfc::testing::Form;
using wfc::testing::Script;
namespace vk = wfc::vk;

enum class Show { paused, timed, no_delay };

const char* show_name(Show s) {
  return s == Show::paused ? "paused" : s == Show::timed ? "timed" : "no delay";
}
const char* key_name(int key) {
  if (key == vk::with_alt('Y')) return "Alt+Y";
  return key == vk::enter ? "Return" : key == vk::space ? "Space" : "Escape";
}

class NoHeldKeyAnswersAQuestionThatClears : public DemoWindow {
 protected:
  void SetUp() override {
    parts.first_turn = true;
    DemoWindow::SetUp();
  }
};

// The forms of a show that do not ask anything: each is driven as the user would if the held key left it
// open (the player window runs on the clock; a pause or a combat summary is closed with OK).
void drive_the_show(Script& s) {
  s.on_every_open("ID_control_replay_form", [&s](Form& f) {
    for (int i = 0; i < 3000 && f.is_open(); ++i) s.advance(10);
  });
  s.on_every_open("ID_replay_paused_form", [](Form& f) { f.click("cb_1"); });
  s.on_every_open("ID_combat_summary_form", [](Form& f) { f.click("cb_1"); });
}

TEST_F(NoHeldKeyAnswersAQuestionThatClears, OnEveryRouteOfAShow) {
  struct Row {
    Show show;
    int held;
    // What Red does once "Further Actions" shows: a fresh key, or a click on Yes or No.
    KeyAct further;
    bool yes;
    // Then, once "Advance Turn / Clear Replay Options" shows: a fresh key, OK clearing the watched turn.
    int advance;
    bool cleared;
  };
  const KeyAct tap_return{KeyAct::tap, vk::enter}, tap_escape{KeyAct::tap, vk::escape};
  const KeyAct click_yes{KeyAct::click, wfc::id_yes};
  std::vector<Row> rows;
  for (Show show : {Show::paused, Show::timed, Show::no_delay}) {
    // Held Return would answer Yes and OK: the fresh answers are Yes (by Return, or a click) and Cancel.
    rows.push_back({show, vk::enter, tap_return, true, vk::escape, false});
    rows.push_back({show, vk::enter, click_yes, true, vk::escape, false});
    // Held Escape would answer No: the fresh answers are Yes and OK.
    rows.push_back({show, vk::escape, tap_return, true, vk::enter, true});
    // Held Space would answer the focused button, Yes: the fresh answer is No.
    rows.push_back({show, vk::space, tap_escape, false, 0, false});
    rows.push_back({show, vk::space, tap_return, true, vk::enter, true});
    // Held Alt+Y would answer Yes by the button's shortcut: the fresh answer is No.
    rows.push_back({show, vk::with_alt('Y'), tap_escape, false, 0, false});
    // Alt+Y pressed afresh answers Yes, as it did before it showed.
    rows.push_back({show, vk::escape, {KeyAct::tap, vk::with_alt('Y')}, true, vk::enter, true});
  }
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(show_name(row.show)) + ", " + key_name(row.held) + " held; " +
                 (row.further.kind == KeyAct::click ? "a click" : key_name(row.further.value)) +
                 " at the question");
    ASSERT_NO_FATAL_FAILURE(reopen_as(2));
    const int turn = game_turn;
    const std::size_t actions = replay_action_openers().size();
    ASSERT_GT(actions, 0u);
    Script s;
    s.on_open("ID_set_replay_delay_form", [&s, &row](Form& f) {
      if (row.show == Show::paused)
        f.click("stop_button");
      else if (row.show == Show::timed)
        f.slide("slider", 10);
      else
        f.click("no_delay_button");
      f.check("blink", false);
      // Return starts the replay as it goes down, and stays down; the others are pressed as it starts.
      if (row.held == vk::enter) {
        f.hold(vk::enter);
      } else {
        f.click("ok_button");
        s.hold_key(row.held);
      }
    });
    drive_the_show(s);
    s.answer_box_by({row.further}, "Further Actions");
    if (row.yes)
      s.on_open("ID_advance_turn_form", [&row](Form& f) {
        EXPECT_TRUE(f.checked("clear_replay"));
        f.tap(row.advance);
      });
    window().pick_menu(1028);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();

    const auto further = std::find_if(s.boxes().begin(), s.boxes().end(),
                                      [](const wfc::BoxRecord& b) { return b.caption == "Further Actions"; });
    ASSERT_NE(further, s.boxes().end());
    EXPECT_FALSE(further->answered_by_held_key);
    EXPECT_EQ(further->answer, row.yes ? wfc::id_yes : wfc::id_no);
    const std::vector<std::string>& closed = s.closed_by_held_keys();
    EXPECT_EQ(std::count(closed.begin(), closed.end(), "ID_advance_turn_form"), 0);
    EXPECT_EQ(replay_action_openers().size(), row.cleared ? 0u : actions);
    EXPECT_EQ(game_turn, turn);
  }
}

// Replay > Clear Replay with Return held down as its window shows: the window stays open; Escape pressed
// afresh leaves it, and the replay as it was.
TEST_F(NoHeldKeyAnswersAQuestionThatClears, NorTheClearReplayWindow) {
  ASSERT_NO_FATAL_FAILURE(reopen_as(2));
  const std::size_t actions = replay_action_openers().size();
  Script s;
  bool stayed_open = false;
  s.on_open("ID_advance_turn_form", [&stayed_open](Form& f) {
    stayed_open = f.is_open();
    f.tap(vk::escape);
  });
  s.hold_key(vk::enter);
  window().pick_menu(1030);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  EXPECT_TRUE(stayed_open);
  EXPECT_TRUE(s.closed_by_held_keys().empty());
  EXPECT_EQ(replay_action_openers().size(), actions);
}

}  // namespace
}  // namespace kvrgame::test
