// The dice dialog: even dice from the one generator, exact payloads and texts for a seed, and the modes.
#include "game/replay/roll_dice_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/model/game_settings.h"
#include "game/data/model/random.h"
#include "game/replay/comments.h"
#include "tests/game/replay/replay_forms_fixture.h"

namespace kvrgame::test {
namespace {

using RollDice = ReplayForms;

// The C standard's reference generator, written out here so the test does not lean on the code it checks.
struct reference_generator {
  std::uint32_t state;
  int below(int n) {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state / 65536u) % 32768u) % n;
  }
};

// Chi-square of the faces of many rolls made by the dialog's own roll code, at the 0.1 % level.
TEST(RollDiceCode, TheDiceAreEven) {
  struct row {
    int sides, dice, rolls;
    double critical;  // chi-square at 0.1 % for sides - 1 degrees of freedom
  };
  const row rows[] = {{6, 1, 30000, 20.515}, {6, 9, 4000, 20.515}, {100, 1, 60000, 148.23}, {100, 5, 12000, 148.23}};
  seed_random(20261212);
  for (const row& r : rows) {
    SCOPED_TRACE(std::to_string(r.sides) + " sides, " + std::to_string(r.dice) + " dice");
    std::vector<long long> faces(static_cast<std::size_t>(r.sides));
    long long n = 0;
    for (int i = 0; i < r.rolls; ++i)
      for (int face : draw_dice(r.dice, r.sides)) {
        ASSERT_GE(face, 1);
        ASSERT_LE(face, r.sides);
        ++faces[static_cast<std::size_t>(face - 1)];
        ++n;
      }
    const double expected = static_cast<double>(n) / r.sides;
    double chi = 0;
    for (long long f : faces) chi += (f - expected) * (f - expected) / expected;
    EXPECT_LT(chi, r.critical);
  }
}

// With an explicit seed a roll's payload and text are exact: no comment, one character, a longer one.
TEST_F(RollDice, ASeededRollRecordsExactPayloadAndText) {
  struct row {
    const char* typed;
    int sides, dice;
    const char* before_results;
  };
  const row rows[] = {{"", 6, 3, ""}, {"x", 10, 4, "x"}, {"Hold the line", 100, 5, "Hold the line  "}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.typed);
    replay_cut_at(header);
    die_sides = static_cast<std::uint8_t>(r.sides);
    dice_count = static_cast<std::uint8_t>(r.dice);
    seed_random(99);
    reference_generator g{99};
    std::vector<int> expected;
    std::string text = std::string(r.before_results) + "Roll Results:  ";
    for (int j = 0; j < r.dice; ++j) {
      expected.push_back(g.below(r.sides) + 1);
      text += (j ? ", " : "") + std::to_string(expected.back());
    }
    text += "  ";
    std::string shown;
    script.on_open("ID_RollDiceForm", [&](wfc::testing::Form& f) {
      f.type("results_box", r.typed).click("roll_now_button");
      shown = f.text("results_box");
      EXPECT_FALSE(f.enabled("roll_now_button"));
      EXPECT_FALSE(f.enabled("cancel_button"));
      f.click("done_button");
    });
    run_roll_dice_form();
    EXPECT_EQ(shown, text);
    ASSERT_EQ(kinds(), (std::vector<int>{replay_kind_die_roll, replay_kind_comment}));
    const int roll = replay_action_openers()[0] + 2;
    EXPECT_EQ(replay_pair_at(roll), r.dice);
    EXPECT_EQ(replay_pair_at(roll + 2), r.sides);
    for (int j = 0; j < r.dice; ++j) EXPECT_EQ(replay_pair_at(roll + 4 + 2 * j), expected[static_cast<std::size_t>(j)]);
    EXPECT_EQ(replay_array[static_cast<std::size_t>(roll + 4 + 2 * r.dice)], 1);  // a comment follows
    const int comment = replay_action_openers()[1] + 2;
    EXPECT_EQ(replay_array[static_cast<std::size_t>(comment)], blue);
    EXPECT_EQ(replay_array[static_cast<std::size_t>(comment) + 1], comment_text_kind);
    EXPECT_EQ(replay_pair_at(comment + 2), static_cast<int>(text.size()));
  }
}

// 100 dice of 100 sides: a 205-byte payload.
TEST_F(RollDice, AHundredDiceMakeA205BytePayload) {
  script.on_open("ID_RollDiceForm", [](wfc::testing::Form& f) {
    f.type("sides_per_die_text_box", "100").type("number_to_roll_text_box", "100").click("roll_now_button").close();
  });
  run_roll_dice_form();
  ASSERT_EQ(kinds(), std::vector<int>{replay_kind_die_roll});
  const int opener = replay_action_openers()[0];
  EXPECT_EQ(replay_action_end(opener) - opener - 2, 205);
  // Closed by its close box after the roll: the flag stays 0 and no comment follows.
  EXPECT_EQ(replay_array[static_cast<std::size_t>(replay_action_end(opener)) - 1], 0);
  EXPECT_EQ(die_sides, 100);
  EXPECT_EQ(dice_count, 100);
}

// Cancel keeps the sides and the count, records nothing, and the next opening shows the old values where
// the first one was closed.
TEST_F(RollDice, CancelKeepsSidesAndCount) {
  die_sides = 6;
  dice_count = 2;
  wfc::Rect first{};
  script.on_open("ID_RollDiceForm", [&](wfc::testing::Form& f) {
    f.spin("updown_sides", 1).spin("updown_number", 1);
    EXPECT_EQ(f.text("sides_per_die_text_box"), "7");
    EXPECT_FALSE(f.enabled("done_button"));
    EXPECT_FALSE(f.enabled("gen_comment_button"));
    f.form().move(40, 30);
    first = f.form().rect();
    f.screenshot(shot("roll_dice_form"));
    f.click("cancel_button");
  });
  run_roll_dice_form();
  EXPECT_EQ(die_sides, 6);
  EXPECT_EQ(dice_count, 2);
  EXPECT_TRUE(kinds().empty());
  script.on_open("ID_RollDiceForm", [&](wfc::testing::Form& f) {
    EXPECT_EQ(f.text("sides_per_die_text_box"), "6");
    EXPECT_EQ(f.text("number_to_roll_text_box"), "2");
    EXPECT_EQ(f.form().rect().x, first.x);
    EXPECT_EQ(f.form().rect().y, first.y);
    f.click("cancel_button");
  });
  run_roll_dice_form();
  EXPECT_TRUE(script.all_answers_used());
}

// Display mode shows a recorded roll and records nothing; the up-downs cannot move. The roller's comment,
// when there is one, stands in a frame named after him below the roll.
TEST_F(RollDice, DisplayModeRecordsNothing) {
  for (const bool with_comment : {false, true}) {
    SCOPED_TRACE(with_comment ? "with a comment" : "without");
    comment_text = "[Original Roll:  3]  ";
    roll_comment_writer = with_comment ? "Red" : "";
    roll_comment = with_comment ? "For the bridge\r\nComment from Blue:  Agreed" : "";
    die_sides = 6;
    dice_count = 1;
    script.on_open("ID_RollDiceForm", [with_comment](wfc::testing::Form& f) {
      EXPECT_FALSE(f.enabled("roll_now_button"));
      EXPECT_FALSE(f.enabled("cancel_button"));
      EXPECT_FALSE(f.enabled("gen_comment_button"));
      EXPECT_EQ(f.text("results_box"), "[Original Roll:  3]  ");
      EXPECT_EQ(f.visible("comment_frame"), with_comment);
      EXPECT_EQ(f.visible("comment_box"), with_comment);
      if (with_comment) {
        EXPECT_EQ(f.text("comment_frame"), "Comment from Red:");
        EXPECT_EQ(f.text("comment_box"), "For the bridge\r\nComment from Blue:  Agreed");
      }
      f.spin("updown_sides", 1);
      EXPECT_EQ(f.text("sides_per_die_text_box"), "6");
      f.screenshot(shot(with_comment ? "roll_dice_form_display_comment" : "roll_dice_form_display"));
      f.click("done_button");
    });
    RollDiceForm form;
    form.create(nullptr);
    EXPECT_TRUE(kinds().empty());
    EXPECT_EQ(die_sides, 6);
  }
  roll_comment_writer.clear();
  roll_comment.clear();
}

// The visitor's comment carries the player byte 250; More Comment Types records the comment first, then
// offers the other kinds.
TEST_F(RollDice, TheVisitorsCommentCarries250AndMoreCommentTypesFollows) {
  logged_on_player = -1;
  script.on_open("ID_RollDiceForm", [](wfc::testing::Form& f) { f.click("roll_now_button").click("gen_comment_button"); });
  script.on_open("ID_add_comment_form", [&](wfc::testing::Form& f) {
    EXPECT_EQ(kinds(), (std::vector<int>{replay_kind_die_roll, replay_kind_comment}));
    f.click("done_button");
  });
  run_roll_dice_form();
  EXPECT_TRUE(script.all_answers_used());
  ASSERT_EQ(kinds().size(), 2u);
  EXPECT_EQ(replay_array[static_cast<std::size_t>(replay_action_openers()[1]) + 2], 250);
}

// Emptying the results box before Done leaves the flag 0 and records no comment.
TEST_F(RollDice, AnEmptiedBoxRecordsNoComment) {
  script.on_open("ID_RollDiceForm", [](wfc::testing::Form& f) {
    f.click("roll_now_button").type("results_box", "").click("done_button");
  });
  run_roll_dice_form();
  EXPECT_EQ(kinds(), std::vector<int>{replay_kind_die_roll});
}

}  // namespace
}  // namespace kvrgame::test
