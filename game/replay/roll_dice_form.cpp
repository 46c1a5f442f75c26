/*
 * Runs the Roll Dice dialog, and supplies helpers that draw dice, format results and strip the
 * program's results out of a recorded comment. Which of two modes the dialog uses is decided once,
 * in create, by whether comment_text is empty. In rolling mode one roll is allowed and recorded
 * with replay_record_die_roll, and Done then records the results box's text as the comment. In
 * display mode the recorded text is shown read-only, the up-downs are pinned, and nothing is
 * recorded. The handlers check display_only_ and rolled_ to hold this apart. The window's position
 * is saved on close and restored on the next create unless either coordinate is -1000.
 */
#include "game/replay/roll_dice_form.h"

#include <algorithm>
#include <string>
#include <utility>

#include "game/data/model/game_settings.h"
#include "game/data/model/preferences.h"
#include "game/data/model/random.h"
#include "game/data/model/sounds.h"
#include "game/replay/add_comment_form.h"
#include "game/replay/comments.h"
#include "game/replay/record/replay_actions.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

namespace {
// Control ids run upward from 101 in this order, matching the template's entries by id.
enum : int {
  id_updown_sides = 101,
  id_updown_number,
  id_sides_per_die_text_box,
  id_number_to_roll_text_box,
  id_cancel_button,
  id_roll_now_button,
  id_results_box,
  id_done_button,
  id_gen_comment_button,
  id_frame_1,
  id_frame_2,
  id_label_1,
  id_label_2,
  id_label_3,
  id_label_4,
  id_comment_frame,
  id_comment_box,
};

// A count typed into one of the boxes: a whole number from 1 to 100, else -1. The up-downs would quietly
// take a word as some other number and roll dice the player never asked for.
int typed_count(const std::string& typed) {
  // Accepts one to three digits between outer spaces: "100" and " 007" pass, while "1 2", "0" and
  // "1000" give -1.
  const std::size_t first = typed.find_first_not_of(' '), last = typed.find_last_not_of(' ');
  if (first == std::string::npos || last - first >= 3) return -1;
  int n = 0;
  for (std::size_t i = first; i <= last; ++i) {
    if (typed[i] < '0' || typed[i] > '9') return -1;
    n = n * 10 + (typed[i] - '0');
  }
  return n >= 1 && n <= 100 ? n : -1;
}
}  // namespace

// The edits come before their up-downs, which take the control before them as their buddy.
const wfc::DialogTemplate ID_RollDiceForm{
    "ID_RollDiceForm",
    "Roll Dice",
    {0, 0, 236, 170},
    wfc::modal_frame,
    "8.MS Sans Serif.Bold",
    {{id_frame_1, "frame_1", wfc::group_box, {4, 2, 228, 46}, "Dice Info", {}},
     {id_label_3, "label_3", wfc::label, {10, 14, 90, 10}, "Sides per die (1-100):", {}},
     {id_sides_per_die_text_box, "sides_per_die_text_box", wfc::edit, {102, 12, 30, 12}, "",
      wfc::centered},
     {id_updown_sides, "updown_sides", wfc::up_down, {132, 12, 10, 12}, "", {}},
     {id_label_4, "label_4", wfc::label, {10, 30, 90, 10}, "Number to roll (1-100):", {}},
     {id_number_to_roll_text_box, "number_to_roll_text_box", wfc::edit, {102, 28, 30, 12}, "",
      wfc::centered},
     {id_updown_number, "updown_number", wfc::up_down, {132, 28, 10, 12}, "", {}},
     {id_roll_now_button, "roll_now_button", wfc::push_button, {160, 12, 66, 28}, "Roll Now!",
      wfc::default_button},
     {id_frame_2, "frame_2", wfc::group_box, {4, 52, 228, 92}, "Results", {}},
     {id_results_box, "results_box", wfc::multi_edit, {10, 64, 216, 74}, "",
      wfc::word_wrap | wfc::vertical_scroll},
     {id_cancel_button, "cancel_button", wfc::push_button, {6, 150, 50, 14}, "Cancel", wfc::cancel_button},
     {id_gen_comment_button, "gen_comment_button", wfc::push_button, {62, 150, 100, 14},
      "More Comment Types", {}},
     {id_done_button, "done_button", wfc::push_button, {168, 150, 62, 14}, "Done", {}},
     {id_label_1, "label_1", wfc::label, {0, 0, 0, 0}, "", wfc::hidden},
     {id_label_2, "label_2", wfc::label, {0, 0, 0, 0}, "", wfc::hidden},
     {id_comment_frame, "comment_frame", wfc::group_box, {4, 97, 228, 49}, "", wfc::hidden},
     {id_comment_box, "comment_box", wfc::multi_edit, {10, 108, 216, 34}, "",
      wfc::read_only | wfc::word_wrap | wfc::vertical_scroll | wfc::hidden}}};

std::vector<int> draw_dice(int dice, int sides) {
  // A negative dice count gives an empty vector rather than a bad size.
  std::vector<int> results(static_cast<std::size_t>(std::max(dice, 0)));
  for (int& r : results) r = static_cast<int>(random_below(sides)) + 1;
  return results;
}

std::string roll_results_text(const std::string& typed, const std::vector<int>& results) {
  std::string t = typed;
  // Example: typed "hi" with results {3, 5} gives "hi  Roll Results:  3, 5  "; a one-character "x"
  // gets no spacer and gives "xRoll Results:  3, 5  ".
  if (t.size() > 1) t += "  ";
  t += "Roll Results:  ";
  for (std::size_t j = 0; j < results.size(); ++j) {
    if (j > 0) t += ", ";
    t += std::to_string(results[j]);
  }
  return t + "  ";
}

std::string typed_part_of_roll_comment(const std::string& comment, const std::vector<int>& results) {
  // The text the dialog wrote for these results, minus its two trailing spaces; for {3, 5} that is
  // "Roll Results:  3, 5".
  std::string own = roll_results_text("", results);
  own.erase(own.size() - 2);
  for (std::size_t at = comment.find(own); at != std::string::npos; at = comment.find(own, at + 1)) {
    std::size_t from = at, to = at + own.size();
    // "Roll Results:  1" is no part of a typed "Roll Results:  12" or "Roll Results:  1, 6".
    if (to < comment.size() && (comment[to] == ',' || (comment[to] >= '0' && comment[to] <= '9'))) continue;
    // Removes up to two spaces on each side, so "hi  Roll Results:  3, 5  ok" becomes "hiok". The
    // first match not followed by a comma or digit is the one removed.
    if (from >= 2 && comment.compare(from - 2, 2, "  ") == 0) from -= 2;
    for (int i = 0; i < 2 && to < comment.size() && comment[to] == ' '; ++i) ++to;
    return comment.substr(0, from) + comment.substr(to);
  }
  return comment;
}

RollDiceForm::RollDiceForm()
    : wfc::Form(ID_RollDiceForm, wfc::FormKind::modal),
      updown_sides(*this, id_updown_sides),
      updown_number(*this, id_updown_number),
      sides_per_die_text_box(*this, id_sides_per_die_text_box),
      number_to_roll_text_box(*this, id_number_to_roll_text_box),
      cancel_button(*this, id_cancel_button),
      roll_now_button(*this, id_roll_now_button),
      results_box(*this, id_results_box),
      done_button(*this, id_done_button),
      gen_comment_button(*this, id_gen_comment_button),
      frame_2(*this, id_frame_2),
      comment_frame(*this, id_comment_frame),
      comment_box(*this, id_comment_box) {
  bind(wfc::ev::create, [this](wfc::Event&) { return RollDiceForm_create(); });
  // Stores the window's corner on every close, whichever button closed it.
  bind(wfc::ev::close, [this](wfc::Event&) {
    const wfc::Rect r = rect();
    roll_dice_form_left = r.x;
    roll_dice_form_top = r.y;
    return false;
  });
  roll_now_button.bind(wfc::ev::click, [this](wfc::Event&) { return roll_now_button_click(); });
  done_button.bind(wfc::ev::click, [this](wfc::Event&) { return done_button_click(false); });
  gen_comment_button.bind(wfc::ev::click, [this](wfc::Event&) { return done_button_click(true); });
  cancel_button.bind(wfc::ev::click, [this](wfc::Event&) {
    close(id_cancel_button);
    return true;
  });
}

bool RollDiceForm::RollDiceForm_create() {
  if (roll_dice_form_left != -1000 && roll_dice_form_top != -1000)
    move(roll_dice_form_left, roll_dice_form_top);
  set_background(wfc::rgb(dialog_back_color.red, dialog_back_color.green, dialog_back_color.blue));
  updown_sides.set_buddy(id_sides_per_die_text_box);
  updown_number.set_buddy(id_number_to_roll_text_box);
  // Both up-downs start on the 1 to 100 range, and the stored counts are clamped into it before
  // being shown.
  updown_sides.set_range(1, 100);
  updown_number.set_range(1, 100);
  updown_sides.set_position(std::clamp<int>(die_sides, 1, 100));
  updown_number.set_position(std::clamp<int>(dice_count, 1, 100));
  cancel_button.set_tool_tip("Close window and return");
  roll_now_button.set_tool_tip("Roll the die/dice now.");
  results_box.set_tool_tip("When rolling, comments may be added here. ");
  // Rolling mode: only Roll Now and Cancel work until a roll is made.
  if (comment_text.empty()) {
    done_button.enable(false);
    gen_comment_button.enable(false);
    roll_now_button.enable(true);
    cancel_button.enable(true);
    roll_now_button.set_default(true);
    return false;
  }
  roll_now_button.enable(false);
  cancel_button.enable(false);
  gen_comment_button.enable(false);
  done_button.enable(true);
  // Pinning each range to its current position keeps the arrows from changing a recorded roll's
  // numbers.
  updown_sides.set_range(updown_sides.position(), updown_sides.position());
  updown_number.set_range(updown_number.position(), updown_number.position());
  sides_per_die_text_box.set_read_only(true);
  number_to_roll_text_box.set_read_only(true);
  // The box holds the program's words only, the roll as it was rolled. What the roller typed is his, in
  // a frame named after him below it, so that no line he typed stands where the program writes.
  results_box.set_text(wfc::WString(comment_text));
  results_box.set_read_only(true);
  // The roller's comment gets its own frame only when there is a writer and the comment holds
  // something besides whitespace. The results frame and box shrink to make room for the comment
  // frame, which starts at y 97.
  if (!roll_comment_writer.empty() && roll_comment.find_first_not_of(" \t\r\n") != std::string::npos) {
    frame_2.set_rect(dialog_rect({4, 52, 228, 43}));
    results_box.set_rect(dialog_rect({10, 63, 216, 28}));
    comment_frame.set_text(wfc::WString("Comment from " + roll_comment_writer + ":"));
    comment_box.set_text(wfc::WString(roll_comment));
    comment_box.set_back_color(wfc::rgb(255, 255, 225));
    comment_frame.show();
    comment_box.show();
  }
  roll_now_button.set_default(false);
  done_button.set_default(true);
  done_button.focus();
  display_only_ = true;
  play_dice_sound();
  return false;
}

bool RollDiceForm::roll_now_button_click() {
  // Guards against a second roll and against rolling in display mode, even if the button is
  // reached some other way.
  if (display_only_ || rolled_) return true;
  // Both boxes are checked as typed before the up-down positions are read, so a word in a box
  // stops the roll instead of being taken as some number.
  for (auto [box, what] : {std::pair<wfc::Edit*, const char*>{&sides_per_die_text_box, "Sides per die"},
                           std::pair<wfc::Edit*, const char*>{&number_to_roll_text_box, "Number to roll"}})
    if (typed_count(box->text().bytes()) < 0) {
      wfc::message_box("Roll Dice", std::string(what) + " must be a whole number from 1 to 100.",
                       wfc::Icon::error);
      box->focus();
      return true;
    }
  play_dice_sound();
  // Positions are clamped into 1 to 100 again before narrowing, so the uint8_t stores always fit.
  die_sides = static_cast<std::uint8_t>(std::clamp(updown_sides.position(), 1, 100));
  dice_count = static_cast<std::uint8_t>(std::clamp(updown_number.position(), 1, 100));
  const std::vector<int> results = draw_dice(dice_count, die_sides);
  // The roll is recorded before the box changes, and rolled_ then locks the button.
  replay_record_die_roll(dice_count, die_sides, results.data());
  rolled_ = true;
  // The results go after whatever the player typed into the box beforehand.
  results_box.set_text(wfc::WString(roll_results_text(results_box.text().bytes(), results)));
  roll_now_button.enable(false);
  cancel_button.enable(false);
  done_button.enable(true);
  gen_comment_button.enable(true);
  roll_now_button.set_default(false);
  done_button.set_default(true);
  results_box.focus();
  results_box.caret_to_end();
  results_box.scroll_to_caret();
  return true;
}

bool RollDiceForm::done_button_click(bool more_comments) {
  // The text as typed: the box's automatic wraps are no part of it.
  if (!display_only_ && rolled_) replay_record_roll_comment(results_box.text().bytes());
  if (more_comments && !display_only_) {
    // The extra comment dialog opens with this one as its parent, before this one closes.
    add_comment_form dialog;
    dialog.create(this);
  }
  close(id_done_button);
  return true;
}

void run_roll_dice_form() {
  // An empty comment_text makes create choose rolling mode.
  comment_text.clear();
  RollDiceForm dialog;
  dialog.create(nullptr);
}

}  // namespace kvrgame
