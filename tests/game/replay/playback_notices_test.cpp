// Playback of dice, comments, reveals and notices: each operation read straight from a recorded stream,
// as the replay's player window calls it, the real game left as it was.
#include "game/replay/playback_notices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/data/model/game_settings.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/preferences.h"
#include "game/data/model/sounds.h"
#include "game/players/rules/visibility.h"
#include "game/replay/comments.h"
#include "game/replay/roll_dice_form.h"
#include "game/replay/undo_last_action.h"
#include "game/view/view_state.h"
#include "platform/media/sound.h"
#include "platform/testing/caption_fit.h"
#include "platform/testing/media_recorder.h"
#include "tests/game/replay/replay_forms_fixture.h"

namespace kvrgame::test {
namespace {

using PlaybackNotices = ReplayForms;

void put_byte(int at, int value) { replay_array[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(value); }

// A roll with its comment shows once, with both: the roll as recorded in the results box, the comment in
// its writer's frame without the results the dialog wrote into it; the comment is taken with it, so playback
// goes on behind the comment. The dice settings and the texts shown are the game's own again afterwards.
TEST_F(PlaybackNotices, ARollIsShownOnceWithItsComment) {
  const int results[] = {4, 1, 6};
  replay_record_die_roll(3, 6, results);
  const int roll = last_kind_at();
  replay_record_roll_comment("Hold the line  Roll Results:  4, 1, 6  ");
  ASSERT_EQ(kinds().back(), replay_kind_comment);
  die_sides = 20;
  dice_count = 2;
  std::string shown, frame, typed;
  script.on_open("ID_RollDiceForm", [&](wfc::testing::Form& f) {
    shown = f.text("results_box");
    EXPECT_TRUE(f.visible("comment_frame"));
    frame = f.text("comment_frame");
    typed = f.text("comment_box");
    EXPECT_FALSE(f.enabled("roll_now_button"));
    EXPECT_EQ(f.text("sides_per_die_text_box"), "6");
    EXPECT_EQ(f.text("number_to_roll_text_box"), "3");
    f.click("done_button");
  });
  replay_player w;
  EXPECT_EQ(play_die_roll(w, roll), replay_stream_length());
  EXPECT_EQ(shown, "[Original Roll:  4, 1, 6]  ");
  EXPECT_EQ(frame, "Comment from Blue:");
  EXPECT_EQ(typed, "Hold the line");
  EXPECT_EQ(script.opened_forms(), std::vector<std::string>{"ID_RollDiceForm"});
  EXPECT_EQ(die_sides, 20);
  EXPECT_EQ(dice_count, 2);
  EXPECT_TRUE(comment_text.empty());
  EXPECT_TRUE(roll_comment_writer.empty());
  EXPECT_TRUE(roll_comment.empty());
}

// Out of a roll's comment only the results the dialog wrote for that very roll are the program's: typed
// text on either side stays, and results that differ from the roll, or run on past it, are the roller's.
TEST_F(PlaybackNotices, OnlyTheRollsOwnResultsLeaveItsComment) {
  const std::vector<int> roll = {1, 5};
  struct Row {
    const char* comment;
    const char* typed;
  };
  const Row rows[] = {
      {"Roll Results:  1, 5  ", ""},
      {"Bridge  Roll Results:  1, 5  ", "Bridge"},
      {"Bridge  Roll Results:  1, 5  \r\nComment from Blue:  Agreed", "Bridge\r\nComment from Blue:  Agreed"},
      {"Roll Results:  6, 6", "Roll Results:  6, 6"},
      {"Roll Results:  1, 56", "Roll Results:  1, 56"},
      {"Roll Results:  1, 5, 6", "Roll Results:  1, 5, 6"},
      {"Roll Results:  1, 56  Roll Results:  1, 5  ", "Roll Results:  1, 56"},
  };
  for (const Row& row : rows)
    EXPECT_EQ(typed_part_of_roll_comment(row.comment, roll), row.typed) << row.comment;
}

// In the undo preview the roll leaves its comment to the comment's own action; before the start point it
// shows nothing and changes none of the game's settings.
TEST_F(PlaybackNotices, TheUndoPreviewAndTheFastForwardLeaveTheCommentAlone) {
  const int results[] = {2};
  replay_record_die_roll(1, 6, results);
  const int roll = last_kind_at();
  replay_record_roll_comment("fine");
  const int comment = last_kind_at();
  click_mode = 5;
  replay_player w;
  w.show = false;
  comment_text = "typed";
  die_sides = 8;
  EXPECT_EQ(play_die_roll(w, roll), comment - 1);
  EXPECT_EQ(die_sides, 8);
  click_mode = 0;
  EXPECT_EQ(play_die_roll(w, roll), replay_stream_length());
  EXPECT_TRUE(script.opened_forms().empty());
  EXPECT_EQ(die_sides, 8);
}

// A comment flag with nothing behind it says so and counts as no comment.
TEST_F(PlaybackNotices, AFlagWithoutItsCommentCountsAsNone) {
  const int results[] = {5, 5};
  replay_record_die_roll(2, 6, results);
  const int roll = last_kind_at();
  put_byte(replay_stream_length() - 1, 1);
  script.answer_box(wfc::id_ok, "Execution message:", "Die roll 253 flag error for comment");
  replay_player w;
  w.show = false;
  EXPECT_EQ(play_die_roll(w, roll), replay_stream_length());
  EXPECT_TRUE(script.all_answers_used());
}

// A comment is read by its recorded length: 253 and 254 inside it are text. Shown, it names its writer and
// shows his picture; the visitor's and an unknown writer's show no picture.
TEST_F(PlaybackNotices, ACommentIsReadByItsLengthAndShownWithItsWriter) {
  const std::string text = std::string("over ") + char(253) + char(254) + " there";
  replay_record_comment(comment_text_kind, text);
  const int at = last_kind_at();
  replay_record_game_saved();
  std::string label, body;
  bool picture = false;
  script.on_open("ID_comment_text_form", [&](wfc::testing::Form& f) {
    label = f.text("label");
    body = f.text("rtb_1");
    picture = f.visible("pictb_1");
    EXPECT_FALSE(f.visible("cb_2"));
    f.screenshot(shot("comment_text_form_replay"));
    f.click("cb_1");
  });
  replay_player w;
  const int next = play_comment(w, at);
  EXPECT_EQ(next, at + 5 + static_cast<int>(text.size()));
  EXPECT_EQ(replay_array[static_cast<std::size_t>(next)], replay_opener);
  EXPECT_EQ(label, "Comment from Blue player:");
  EXPECT_EQ(body, text);
  EXPECT_TRUE(picture);
  const int kinds_before = static_cast<int>(kinds().size());
  EXPECT_EQ(kinds_before, 2);  // display records nothing

  logged_on_player = -1;
  replay_record_comment(comment_text_kind, "from the gallery");
  EXPECT_EQ(replay_array[static_cast<std::size_t>(last_kind_at()) + 1], 250);
  script.on_open("ID_comment_text_form", [&](wfc::testing::Form& f) {
    EXPECT_EQ(f.text("label"), "Comment from Unknown player:");
    EXPECT_FALSE(f.visible("pictb_1"));
    f.click("cb_1");
  });
  play_comment(w, last_kind_at());
  EXPECT_TRUE(script.all_answers_used());
}

// A long comment shows whole: its lines wrap at the box's edge, each fitting its width, and the box scrolls
// down for the rest. The longest rule change names a player's reveal range with a name of 25 characters.
TEST_F(PlaybackNotices, ALongCommentWrapsToShowWhole) {
  const std::string rule = "Rule changed: Search/Reveal Range of Commander of North Armies set to 50.";
  const std::string text =
      rule + "  " + rule + "  The watcher reads it without scrolling sideways, however long the line.";
  replay_record_comment(comment_text_kind, text);
  std::vector<std::string> cut;
  std::string shown;
  script.on_open("ID_comment_text_form", [&](wfc::testing::Form& f) {
    shown = f.text("rtb_1");
    cut = wfc::testing::cut_captions(f.form());
    f.screenshot(shot("comment_text_form_long"));
    f.click("cb_1");
  });
  replay_player w;
  play_comment(w, last_kind_at());
  EXPECT_EQ(shown, text);
  EXPECT_EQ(cut, std::vector<std::string>{});
}

// Media names lose any folder part; missing files open the search dialogs, which may be cancelled.
TEST_F(PlaybackNotices, MissingMediaOpenTheirSearchDialogs) {
  sound_on = 1;
  default_path_names.pictures_dir = wfc::WFilePath(dir.path());
  replay_record_comment(comment_picture_kind, "..\\..\\secret\\a.BMP");
  replay_record_comment(comment_sound_kind, "C:\\x\\boom.wav");
  replay_record_comment(comment_video_kind, "clip.avi");
  const std::vector<int> openers = replay_action_openers();
  script.cancel_file().cancel_file().cancel_file();
  script.on_open("ID_comment_video_form", [](wfc::testing::Form& f) {
    EXPECT_EQ(f.text("ok_button"), "Stop");
    EXPECT_FALSE(f.visible("repick_button"));
    f.click("ok_button");
  });
  replay_player w;
  for (int opener : openers) play_comment(w, opener + 1);
  ASSERT_EQ(script.file_dialogs().size(), 3u);
  EXPECT_EQ(script.file_dialogs()[0].title, "a.BMP Not Found.  You may search or Cancel.");
  EXPECT_EQ(script.file_dialogs()[1].title, "boom.wav Not Found!  You may search or cancel now.");
  EXPECT_EQ(script.file_dialogs()[2].title, "clip Not Found!  You may search or cancel now.");
  EXPECT_EQ(script.file_dialogs()[2].ok_text, "Select");
  EXPECT_TRUE(script.all_answers_used());
}

TEST_F(PlaybackNotices, MultipleCombatNoticesShowTheirBoxes) {
  const int at = replay_append(2, replay_kind_multiple_combats) - 1;
  replay_put_pair(at + 1, 3);
  script.answer_box(wfc::id_ok, "Begin Multiple Combats",
                    "The following 3 combats were identified\n\ras a group before being resolved.");
  script.answer_box(wfc::id_ok, "End Multiple Combats", "This batch of multiple combats is concluded.");
  replay_player w;
  show_multiple_combats(w, at, 0);
  show_multiple_combats(w, at, 1);
  w.show = false;
  show_multiple_combats(w, at, 0);
  EXPECT_TRUE(script.all_answers_used());
}

// Reveals clear the hidden bytes of the pieces they list; a kind-11 of count 0 shows nothing. Whatever
// playback changed goes back when the player is done, and the game does not count as changed.
TEST_F(PlaybackNotices, MoveRevealsDescribeAndTheRealGameIsKept) {
  const std::uint8_t owners[] = {static_cast<std::uint8_t>(red)};
  const int pieces[] = {b};
  replay_record_move_reveal(replay_kind_move_reveal, blue, 0, owners, pieces);
  const int empty = last_kind_at();
  replay_record_move_reveal(replay_kind_move_reveal, blue, 1, owners, pieces);
  const int one = last_kind_at();
  game_changed = 0;
  {
    replay_player w;
    EXPECT_EQ(play_move_reveal(w, empty, 11), empty + 3);
    EXPECT_TRUE(w.descriptions.empty());
    EXPECT_EQ(w.pauses, 0);
    EXPECT_EQ(play_move_reveal(w, one, 11), one + 6);
    EXPECT_EQ(unit_info[static_cast<std::size_t>(b)].hidden, 0);
    ASSERT_EQ(w.descriptions.size(), 1u);
    const replay_description& d = w.descriptions[0];
    EXPECT_EQ(d.title, "Moving Piece Reveals Hidden Enemy");
    EXPECT_EQ(d.lines, (std::vector<std::string>{"Blue piece(s) move to reveal: ", "1 Red piece."}));
    EXPECT_EQ(w.pauses, 1);
  }
  EXPECT_EQ(unit_info[static_cast<std::size_t>(b)].hidden, 2);
  EXPECT_EQ(game_changed, 0);
}

// A hidden-status change names the piece only to a watcher who may fully see it after the change: Red's
// tank, open until Red hides it, goes unnamed.
TEST_F(PlaybackNotices, AHiddenChangeNamesOnlyAPieceTheWatcherSeesAfterIt) {
  replay_record_hidden_change(blue, a, 0, 1);
  const int seen = last_kind_at();
  replay_record_hidden_change(red, b, 0, 2);
  const int unseen = last_kind_at();
  class_array[static_cast<std::size_t>(armour)].owner = static_cast<std::uint8_t>(red);
  player_array[static_cast<std::size_t>(red)].flags |= 1;
  unit_info[static_cast<std::size_t>(b)].hidden = 0;
  ASSERT_EQ(unit_visibility(a), 3);
  ASSERT_EQ(unit_visibility(b), 3);
  replay_player w;
  EXPECT_EQ(play_hidden_change(w, seen), seen + 6);
  EXPECT_EQ(play_hidden_change(w, unseen), unseen + 6);
  ASSERT_EQ(w.descriptions.size(), 2u);
  EXPECT_EQ(w.descriptions[0].title, "Piece Hidden Status Changed");
  EXPECT_EQ(w.descriptions[0].lines,
            (std::vector<std::string>{"Player: Blue changed 1st Bn Infantry", "From: NOT Hidden  To:  INFO Hidden."}));
  EXPECT_EQ(w.descriptions[1].lines[0], "Player: Red changed a piece out of sight");
  EXPECT_EQ(w.descriptions[1].lines[1], "From: NOT Hidden  To:  HIDDEN.");
  EXPECT_EQ(unit_info[static_cast<std::size_t>(a)].hidden, 1);
  EXPECT_EQ(unit_info[static_cast<std::size_t>(b)].hidden, 2);
}

// A shown auto-reveal always waits in the pause window; before the start point it only sets the bytes.
TEST_F(PlaybackNotices, AShownAutoRevealWaitsInThePauseWindow) {
  unit_info[static_cast<std::size_t>(b)].hidden = 0;
  replay_record_range_reveal();
  const int at = last_kind_at();
  unit_info[static_cast<std::size_t>(b)].hidden = 2;
  replay_player w;
  w.delay = 0;
  w.show = false;
  EXPECT_EQ(play_auto_reveal(w, at, 'R'), replay_stream_length());
  EXPECT_EQ(unit_info[static_cast<std::size_t>(b)].hidden, 0);
  EXPECT_EQ(w.paused_windows, 0);
  w.show = true;
  play_auto_reveal(w, at, 'R');
  EXPECT_EQ(w.paused_windows, 1);
  ASSERT_EQ(w.descriptions.size(), 1u);
  EXPECT_EQ(w.descriptions[0].title, "Auto-Reveal Using Range Executed");
  EXPECT_EQ(w.descriptions[0].lines[0], "By: Blue Player");
}

// The pool notices, which this program never records, as an older one wrote them.
TEST_F(PlaybackNotices, PoolNoticesDescribeThePickAndTheReturn) {
  for (int kind : {replay_kind_pool_pick, replay_kind_pool_return}) {
    const int at = replay_append(6, kind) - 1;
    put_byte(at + 1, red);
    put_byte(at + 4, kind == replay_kind_pool_pick ? 2 : 1);
    put_byte(at + 5, kind == replay_kind_pool_pick ? 1 : 0);
    put_byte(at + 6, pool);
  }
  const std::vector<int> openers = replay_action_openers();
  replay_player w;
  EXPECT_EQ(play_pool_pick(w, openers[0] + 1), openers[1]);
  EXPECT_EQ(play_pool_return(w, openers[1] + 1), replay_stream_length());
  ASSERT_EQ(w.descriptions.size(), 2u);
  EXPECT_EQ(w.descriptions[0].title, "Piece Picked from Pool: Reserves");
  EXPECT_EQ(w.descriptions[0].lines, (std::vector<std::string>{"By Player: Red", "Piece was Fully hidden.",
                                                                "Selected Randomly"}));
  EXPECT_EQ(w.descriptions[1].title, "Piece Returned to Pool: Reserves");
  EXPECT_EQ(w.descriptions[1].lines, (std::vector<std::string>{"By Player: Red", "Piece was Partially hidden.",
                                                                "Originally selected Normally"}));
  EXPECT_EQ(w.pauses, 2);
}

// Undo's question offers to show a comment first: Yes shows it by its own action, then asks again.
TEST_F(PlaybackNotices, TheUndoPreviewShowsTheCommentByItself) {
  replay_record_comment(comment_text_kind, "take it back");
  std::string body;
  script.answer_box(wfc::id_yes, "Last Action Information");
  script.on_open("ID_comment_text_form", [&](wfc::testing::Form& f) {
    body = f.text("rtb_1");
    f.click("cb_1");
  });
  script.answer_box(wfc::id_no, "Undo Last Action", "Do you still want to undo this action?");
  EXPECT_FALSE(undo_last_action());
  EXPECT_EQ(body, "take it back");
  EXPECT_EQ(kinds().back(), replay_kind_comment);
  EXPECT_EQ(click_mode, 0);

  script.answer_box(wfc::id_yes, "Last Action Information");
  script.on_open("ID_comment_text_form", [](wfc::testing::Form& f) { f.click("cb_1"); });
  script.answer_box(wfc::id_yes, "Undo Last Action");
  EXPECT_TRUE(undo_last_action());
  EXPECT_TRUE(kinds().empty());
  EXPECT_TRUE(script.all_answers_used());
}

}  // namespace
}  // namespace kvrgame::test

namespace kvrgame::test {
namespace {

// A sound comment waits for the sound before it to end; one that never ends is given up after a bounded
// wait instead of holding the replay for ever.
TEST_F(PlaybackNotices, ASoundCommentWaitsForTheSoundBeforeItForABoundedTime) {
  std::filesystem::create_directories(dir.file("Sounds"));
  {
    // 0.1 s of silence: a mono 8-bit WAV of 800 samples.
    std::ofstream out(dir.file("Sounds/horn.wav"), std::ios::binary);
    const unsigned char header[44] = {'R', 'I', 'F', 'F', 0x44, 0x03, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
                                      16,  0,   0,   0,   1,    0,    1, 0, 0x40, 0x1F, 0, 0, 0x40, 0x1F, 0, 0,
                                      1,   0,   8,   0,   'd', 'a', 't', 'a', 0x20, 0x03, 0, 0};
    out.write(reinterpret_cast<const char*>(header), sizeof header);
    out.write(std::string(800, char(128)).data(), 800);
  }
  sound_on = 1;
  default_path_names.sounds_dir = wfc::WFilePath(dir.file("Sounds/"));
  replay_record_comment(comment_sound_kind, "horn.wav");
  media::testing::MediaRecorder media;
  replay_player w;

  const long long start = script.now();
  media::set_playing_probe([&] { return script.now() < start + 700; });
  play_comment(w, last_kind_at());
  EXPECT_EQ(media.sounds().size(), 1u);
  EXPECT_GE(script.now(), start + 700);

  media::set_playing_probe([] { return true; });
  const long long again = script.now();
  play_comment(w, last_kind_at());
  EXPECT_EQ(media.sounds().size(), 1u);  // skipped
  EXPECT_GE(script.now() - again, sound_comment_wait_ms);
  media::set_playing_probe(nullptr);
}

}  // namespace
}  // namespace kvrgame::test
