// The turn routine that the README, the manual and the new-game tips give, followed word for word by Blue
// and Red by mail for two rounds on the demo: each opens the game the other saved, logs on, watches with
// Replay > Show All (choosing "STOP after each move" the first time, as it comes after), answers Yes,
// clicks the up arrow beside New Turn: once so that it reads one more than Current Turn:, sees the three
// ticks, presses OK, plays (a comment) and saves. Every mail moves the turn on by one, clears the turn it
// watched and hands over his own.
#include "tests/support/build_paths.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "game/replay/record/turns.h"
#include "game/replay/set_replay_delay_form.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "platform/wfc/message_box.h"
#include "tests/support/demo_window.h"
#include "tests/support/sight.h"

namespace kvrgame::test {
namespace {

using wfc::testing::Form;
using wfc::testing::Script;

// A document read as one line of words: line breaks, the pages' and the tips' bold marks and quotes
// dropped, runs of blanks one space.
std::string words_of(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  for (const char* mark : {"<b>", "</b>", "{\\b ", "\""}) {
    const std::string m = mark;
    for (std::size_t at = text.find(m); at != std::string::npos; at = text.find(m, at))
      text.erase(at, m.size());
  }
  std::string out;
  for (char c : text) {
    if (c == '}') continue;
    const bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\t';
    if (blank && (out.empty() || out.back() == ' ')) continue;
    out += blank ? ' ' : c;
  }
  return out;
}

// What the routine tells the player in the window that moves the turn on: which number to enter.
constexpr const char* opens_on = "opens on the turn you watched";
constexpr const char* one_up =
    "the up arrow beside New Turn: once, so that it reads one more than Current Turn:";

class TheTurnRoutineAsWrittenMovesTheTurnOn : public DemoWindow {
 protected:
  void SetUp() override {
    parts.first_turn = true;
    DemoWindow::SetUp();
  }

  // One mail: `player` opens the saved game and follows the routine; returns the turn the window showed as
  // its Current Turn:.
  void one_mail(int player) {
    ASSERT_NO_FATAL_FAILURE(reopen_saved_as(player));
    const int watched_turn = game_turn;
    ASSERT_GT(replay_action_openers().size(), 0u) << "the other player's turn waits to be watched";
    Script s;
    // 2. Replay > Show All; "STOP after each move" the first time, as the game keeps it after.
    s.on_open("ID_set_replay_delay_form", [](Form& f) {
      if (!f.checked("stop_button")) f.click("stop_button");
      f.click("ok_button");
    });
    s.on_every_open("ID_control_replay_form", [&s](Form& f) {
      for (int i = 0; i < 3000 && f.is_open(); ++i) s.advance(10);
    });
    s.on_every_open("ID_replay_paused_form", [](Form& f) { f.click("cb_1"); });
    s.on_every_open("ID_combat_summary_form", [](Form& f) { f.click("cb_1"); });
    s.on_every_open("ID_comment_text_form", [](Form& f) { f.click("cb_1"); });
    // 3. Yes; the window opens on the watched turn; one click up; the ticks seen; OK.
    s.answer_box(wfc::id_yes, "Further Actions");
    s.on_open("ID_advance_turn_form", [watched_turn](Form& f) {
      EXPECT_EQ(f.text("cur_turn").substr(0, std::to_string(watched_turn).size()),
                std::to_string(watched_turn));
      EXPECT_EQ(f.text("textb_1"), std::to_string(watched_turn));
      f.spin("updown_1", +1);
      EXPECT_EQ(f.text("textb_1"), std::to_string(watched_turn + 1));
      for (const char* tick : {"clear_replay", "clear_move_flags", "clear_combat_flags"})
        EXPECT_TRUE(f.checked(tick)) << tick;
      f.click("ok");
    });
    window().pick_menu(1028);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    EXPECT_EQ(game_turn, watched_turn + 1);
    EXPECT_TRUE(replay_action_openers().empty()) << "the watched turn is cleared";
    // 4. His turn: a comment, recorded for the other player.
    s.on_open("ID_add_comment_form", [](Form& f) { f.click("add_text_button").click("done_button"); });
    s.on_open("ID_comment_text_form", [player](Form& f) {
      f.type("rtb_1", "Turn played by player " + std::to_string(player));
      f.click("cb_1");
    });
    window().click("comment_button");
    // 5. Save.
    window().pick_menu(1005);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    EXPECT_EQ(sight::replay_kinds(), (std::vector<int>{replay_kind_comment, replay_kind_game_saved}))
        << "his comment and his save";
  }
};

TEST_F(TheTurnRoutineAsWrittenMovesTheTurnOn, TwoPlayersTwoRounds) {
  // The README's step 3, the manual's routine and the tips say which number to enter, and the same.
  const std::filesystem::path source(KVR_SOURCE_DIR);
  for (const auto& doc : {source / "README.md", source / "assets/help/KVR2MAN.html",
                          std::filesystem::path(KVR_FIRST_TIME_HELP)}) {
    SCOPED_TRACE(doc.string());
    const std::string words = words_of(doc);
    EXPECT_NE(words.find(opens_on), std::string::npos);
    EXPECT_NE(words.find(one_up), std::string::npos);
    EXPECT_EQ(words.find("leave the number as it comes"), std::string::npos);
    EXPECT_EQ(words.find("leave its number as it comes"), std::string::npos);
  }
  // The demo as Blue left it after his first turn, saved: Red's mail first.
  window().pick_menu(1005);
  const int start = game_turn;
  const int players[] = {2, 1, 2, 1};
  for (int mail = 0; mail < 4; ++mail) {
    SCOPED_TRACE("mail " + std::to_string(mail + 1));
    ASSERT_NO_FATAL_FAILURE(one_mail(players[mail]));
    EXPECT_EQ(game_turn, start + mail + 1);
  }
}

}  // namespace
}  // namespace kvrgame::test
