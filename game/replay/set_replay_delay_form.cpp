/*
 * Builds the two replay windows from their templates. The settings window loads replay_delay,
 * replay_blink and replay_start_point into its controls when created, and on Start Replay writes
 * the player's choices back to them. The helpers count the actions the logged-on player may see
 * and turn a count of skipped actions into a stream offset. filling_ keeps the change handlers
 * quiet while the create handler positions the sliders. Closing the window any way but Start
 * Replay moves the start to end_.
 */
#include "game/replay/set_replay_delay_form.h"

#include <algorithm>
#include <vector>

#include "game/data/model/preferences.h"
#include "game/players/rules/player_table.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "game/replay/replay_settings.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

namespace {

// The ids count up from 101. Each must match its entry in the template below and the control bound
// to it in the constructor.
enum : int {
  id_ok_button = 101,
  id_cancel_button,
  id_no_delay_button,
  id_stop_button,
  id_set_button,
  id_slider,
  id_portion_slide,
  id_blink,
  id_label_1,
  id_label_2,
  id_label_3,
  id_label_4,
  id_label_5,
  id_label_6,
  id_label_7,
  id_frame_2,
  id_groupb_1,
  id_frame_1,
  id_label_8,
  id_label_9,
  id_label_10,
  id_label_11,
  id_groupb_2,
  id_label_12,
};

constexpr const char* bold12 = "12.MS Sans Serif.Bold";
constexpr const char* bold10 = "10.MS Sans Serif.Bold";

// The system's colour of tool-tip backgrounds, which marks the scale of the slider that has the focus.
wfc::Color tool_tip_back() {
  return wfc::system_color(wfc::SystemColor::info_background);
}

// Turns the shared dialog_back_color into a wfc colour for the window's background.
wfc::Color dialog_colour() {
  return wfc::rgb(dialog_back_color.red, dialog_back_color.green, dialog_back_color.blue);
}

}  // namespace

const wfc::DialogTemplate ID_set_replay_delay_form{
    "ID_set_replay_delay_form",
    "Replay Settings ",
    {0, 0, 261, 273},
    wfc::modal_frame,
    "8.MS Sans Serif",
    {{id_ok_button, "ok_button", wfc::push_button, {180, 250, 76, 19}, "Start Replay", wfc::default_button},
     {id_cancel_button, "cancel_button", wfc::push_button, {105, 250, 70, 19}, "Cancel", wfc::cancel_button},
     {id_no_delay_button,
      "no_delay_button",
      wfc::radio_button,
      {15, 46, 198, 10},
      "NO DELAY (except after comments).",
      wfc::group},
     {id_stop_button,
      "stop_button",
      wfc::radio_button,
      {15, 56, 210, 16},
      "STOP after each move - click to continue.",
      {}},
     {id_set_button, "set_button", wfc::radio_button, {15, 72, 201, 12}, "SET Pause duration:", {}},
     {id_slider, "slider", wfc::track_bar, {49, 100, 170, 21}, "", wfc::horizontal | wfc::tick_marks},
     {id_portion_slide,
      "portion_slide",
      wfc::track_bar,
      {30, 201, 200, 20},
      "",
      wfc::horizontal | wfc::tick_marks},
     {id_blink,
      "blink",
      wfc::check_box,
      {10, 250, 85, 20},
      // Two lines, as the box's narrow width wraps them.
      "Blink pieces for Add,\nRemove, and Change.",
      wfc::word_wrap},
     {id_label_1,
      "label_1",
      wfc::label,
      {25, 25, 215, 18},
      "The replay pauses after each move or action.  The length of the pause can be set as desired.  ",
      wfc::word_wrap},
     {id_label_2, "label_2", wfc::label, {55, 128, 160, 8}, "Approximate Pause (in seconds)", {}},
     {id_label_3, "label_3", wfc::label, {203, 121, 8, 8}, "4", {}},
     {id_label_4, "label_4", wfc::label, {127, 120, 8, 8}, "2", {}},
     {id_label_5, "label_5", wfc::label, {51, 121, 8, 8}, "0", {}},
     {id_label_6, "label_6", wfc::label, {88, 121, 8, 8}, "1", {}},
     {id_label_7, "label_7", wfc::label, {162, 121, 8, 8}, "3", {}},
     {id_frame_2, "frame_2", wfc::etched_frame, {45, 89, 180, 51}, "", {}},
     {id_groupb_1, "groupb_1", wfc::group_box, {5, 6, 250, 138}, " Delay Amount ", {}},
     {id_frame_1, "frame_1", wfc::etched_frame, {20, 195, 220, 45}, "", {}},
     {id_label_8, "label_8", wfc::label, {30, 221, 20, 8}, "Full", {}},
     {id_label_9, "label_9", wfc::label, {120, 221, 20, 8}, "Half", {}},
     {id_label_10, "label_10", wfc::label, {215, 221, 22, 8}, "None", {}},
     {id_label_11,
      "label_11",
      wfc::label,
      {21, 228, 215, 10},
      "Approximate amount of the replay file which will be shown",
      {}},
     {id_groupb_2, "groupb_2", wfc::group_box, {5, 151, 250, 96}, " Start Point ", {}},
     {id_label_12, "label_12", wfc::label, {10, 170, 239, 20}, "", wfc::word_wrap}}};

// The ids 101 to 103 here are the literals the replay_paused_form constructor binds. They are
// separate from the enum above.
const wfc::DialogTemplate ID_replay_paused_form{
    "ID_replay_paused_form",
    "Replay Info",
    {0, 0, 111, 47},
    wfc::modal_frame,
    "8.MS Sans Serif",
    {{101, "label_1", wfc::label, {3, 5, 105, 22}, "Replay paused.  Click OK to continue...", wfc::word_wrap},
     {102, "cb_1", wfc::push_button, {5, 30, 45, 15}, "OK", wfc::default_button},
     {103, "cb_2", wfc::push_button, {65, 30, 40, 15}, "Quit", wfc::cancel_button}}};

// Counts only the openers at or after `from` that are not hidden from logged_on_player. For
// example, openers 10, 30, 50 and 70 with 30 hidden and from=20 give 2. `end` receives
// replay_stream_length().
int replay_actions_from(int from, int* end) {
  if (end) *end = replay_stream_length();
  int n = 0;
  for (int opener : replay_action_openers())
    if (opener >= from && !replay_action_hidden_from(opener, logged_on_player)) ++n;
  return n;
}

// `skipped` counts visible actions from zero. With visible openers 50, 70 and 90 after from=20,
// skipped=2 returns 90 and skipped=3 returns the stream length. A count of 0 or less returns
// `from` itself, not the first visible opener.
int replay_start_for_action(int from, int skipped) {
  if (skipped <= 0) return from;
  const int length = replay_stream_length();
  int n = 0;
  for (int opener : replay_action_openers()) {
    if (opener < from || replay_action_hidden_from(opener, logged_on_player)) continue;
    if (n == skipped) return opener;
    ++n;
  }
  return length;
}

set_replay_delay_form::set_replay_delay_form()
    : wfc::Form(ID_set_replay_delay_form, wfc::FormKind::modal),
      ok_button(*this, id_ok_button),
      cancel_button(*this, id_cancel_button),
      no_delay_button(*this, id_no_delay_button),
      stop_button(*this, id_stop_button),
      set_button(*this, id_set_button),
      slider(*this, id_slider),
      portion_slide(*this, id_portion_slide),
      blink(*this, id_blink),
      label_2(*this, id_label_2),
      label_3(*this, id_label_3),
      label_4(*this, id_label_4),
      label_5(*this, id_label_5),
      label_6(*this, id_label_6),
      label_7(*this, id_label_7),
      label_8(*this, id_label_8),
      label_9(*this, id_label_9),
      label_10(*this, id_label_10),
      label_11(*this, id_label_11),
      label_12(*this, id_label_12) {
  // create_handler fills the controls and may close the window at once when there is nothing to
  // replay.
  bind(wfc::ev::create, [this](wfc::Event&) { return create_handler(); });
  // These two options only recolour the labels. SET also moves focus to the slider so its scale
  // lights up.
  for (wfc::RadioButton* b : {&no_delay_button, &stop_button})
    b->bind(wfc::ev::click, [this](wfc::Event&) {
      recolour_options();
      return false;
    });
  set_button.bind(wfc::ev::click, [this](wfc::Event&) {
    recolour_options();
    slider.focus();
    return false;
  });
  // Moving the pause slider selects SET. Without the filling_ check, the create handler's
  // set_position would check SET over a loaded delay of 0 or 20.
  slider.bind(wfc::ev::change, [this](wfc::Event&) {
    if (filling_) return false;
    set_button.set_checked(true);
    recolour_options();
    return false;
  });
  portion_slide.bind(wfc::ev::change, [this](wfc::Event&) {
    if (filling_) return false;
    // The selection shades from the start to the end. For example, actions_=40 at position 12
    // shades 12..40.
    skipped_ = std::clamp(portion_slide.position(), 0, actions_);
    portion_slide.set_selection(skipped_, actions_);
    show_start_text(skipped_);
    return false;
  });
  auto scale_colour = [](std::initializer_list<wfc::Label*> labels, wfc::Color c) {
    for (wfc::Label* l : labels) l->set_text_color(c);
  };
  // The scale labels of the focused slider take the tool-tip colour, and the focus_out handler
  // returns them to black.
  slider.bind(wfc::ev::focus_in, [this, scale_colour](wfc::Event&) {
    scale_colour({&label_2, &label_3, &label_4, &label_5, &label_6, &label_7}, tool_tip_back());
    return false;
  });
  slider.bind(wfc::ev::focus_out, [this, scale_colour](wfc::Event&) {
    scale_colour({&label_2, &label_3, &label_4, &label_5, &label_6, &label_7}, wfc::rgb(0, 0, 0));
    return false;
  });
  portion_slide.bind(wfc::ev::focus_in, [this, scale_colour](wfc::Event&) {
    scale_colour({&label_8, &label_9, &label_10, &label_11}, tool_tip_back());
    return false;
  });
  portion_slide.bind(wfc::ev::focus_out, [this, scale_colour](wfc::Event&) {
    scale_colour({&label_8, &label_9, &label_10, &label_11}, wfc::rgb(0, 0, 0));
    return false;
  });
  // started_ must be set before close, or the close handler would move the start point to end_.
  ok_button.bind(wfc::ev::click, [this](wfc::Event&) {
    start_replay();
    started_ = true;
    close(wfc::id_ok);
    return true;
  });
  cancel_button.bind(wfc::ev::click, [this](wfc::Event&) {
    close(wfc::id_cancel);
    return true;
  });
  // Every way out but Start Replay (Cancel, Escape, the close box) leaves nothing to be shown.
  bind(wfc::ev::close, [this](wfc::Event&) {
    // With the start at end_, the replay shows nothing.
    if (!started_) replay_start_point = end_;
    return false;
  });
}

bool set_replay_delay_form::create_handler() {
  set_background(dialog_colour());
  for (wfc::Control* c : {static_cast<wfc::Control*>(&ok_button), static_cast<wfc::Control*>(&cancel_button)})
    c->set_font(bold12);
  for (wfc::Control* c : {static_cast<wfc::Control*>(&no_delay_button),
                          static_cast<wfc::Control*>(&stop_button), static_cast<wfc::Control*>(&set_button)})
    c->set_font(bold10);
  // Guards the change handler while the slider is positioned from code.
  filling_ = true;
  slider.set_range(1, 19);
  slider.set_page_size(1);
  slider.set_tick_frequency(1);
  // Sets the default of 10 used when the saved delay is not 1..19.
  slider.set_position(10);
  // Delay encoding: 0 means no delay, 1 to 19 is the slider's pause, and any other value stops
  // after each move.
  if (replay_delay >= 1 && replay_delay <= 19) {
    slider.set_position(replay_delay);
    set_button.set_checked(true);
  } else if (replay_delay == 0) {
    no_delay_button.set_checked(true);
  } else {
    stop_button.set_checked(true);
  }
  filling_ = false;
  recolour_options();
  // Counts from the start point already set, so skipped_ is relative to it.
  actions_ = replay_actions_from(replay_start_point, &end_);
  // With nothing visible to show, the window closes at once with the start at the end, so the
  // caller's started() stays false.
  if (actions_ == 0) {
    wfc::message_box("Replay Empty", "There are no actions stored in the replay file.",
                     wfc::Icon::information);
    replay_start_point = end_;
    close(wfc::id_cancel);
    return true;
  }
  // The slider counts actions, so that an arrow key moves the start by one and the start a player noted
  // ("Current Start=") is reached exactly; a page is a tenth of the replay, as the ticks are.
  filling_ = true;
  // For example, 45 actions give a tenth of 4 and 7 actions give 1, so the tick and page sizes are
  // never zero.
  const int tenth = std::max(1, actions_ / 10);
  portion_slide.set_range(0, actions_);
  portion_slide.set_page_size(tenth);
  portion_slide.set_line_size(1);
  portion_slide.set_tick_frequency(tenth);
  portion_slide.set_selection(0, actions_);
  portion_slide.set_position(0);
  filling_ = false;
  // show_start_text appends the skipped count and a full stop after "Current Start=".
  start_text_ = "'Fast forward' to set where replay viewing begins. \n\r" + std::to_string(actions_) +
                "  Actions (Not all may be viewable)  Current Start=";
  show_start_text(0);
  blink.set_checked(replay_blink != 0);
  return false;
}

// The checked option is drawn yellow and the others black. Every click handler calls this after
// the check state changes.
void set_replay_delay_form::recolour_options() {
  for (wfc::RadioButton* b : {&no_delay_button, &stop_button, &set_button})
    b->set_text_color(b->checked() ? wfc::rgb(255, 255, 0) : wfc::rgb(0, 0, 0));
}

void set_replay_delay_form::show_start_text(int skipped) {
  label_12.set_text(wfc::WString(start_text_ + std::to_string(skipped) + "."));
}

void set_replay_delay_form::start_replay() {
  replay_blink = blink.checked() ? 1 : 0;
  // Stop is written as 20, which is outside the slider's 1..19 range, so create_handler reads it
  // back as Stop.
  replay_delay = set_button.checked()        ? static_cast<std::uint8_t>(slider.position())
                 : no_delay_button.checked() ? 0
                                             : 20;
  // A skipped_ of 0 leaves the start point as it was. Skipping every action jumps straight to end_
  // instead of walking the openers.
  if (skipped_ != 0)
    replay_start_point = skipped_ >= actions_ ? end_ : replay_start_for_action(replay_start_point, skipped_);
}

replay_paused_form::replay_paused_form()
    : wfc::Form(ID_replay_paused_form, wfc::FormKind::modal),
      label_1(*this, 101),
      cb_1(*this, 102),
      cb_2(*this, 103) {
  bind(wfc::ev::create, [this](wfc::Event&) {
    set_background(wfc::rgb(255, 0, 0));
    label_1.set_font(bold10);
    label_1.set_text_color(wfc::rgb(255, 255, 0));
    cb_1.set_font(bold10);
    cb_2.set_font(bold10);
    const wfc::Rect r = rect();
    // Places the window at the replay window's bottom-right corner, 10 units in from the right and
    // 2 up from the bottom.
    move(replay_window_right - 10 - r.width, replay_window_bottom - 2 - r.height);
    // The caption names replay_action_number.
    set_caption(wfc::WString("Action: " + std::to_string(replay_action_number)));
    return false;
  });
  cb_1.bind(wfc::ev::click, [this](wfc::Event&) {
    close(wfc::id_ok);
    return true;
  });
  cb_2.bind(wfc::ev::click, [this](wfc::Event&) {
    // Quit sets replay_quit to 1 before closing with id_cancel.
    replay_quit = 1;
    close(wfc::id_cancel);
    return true;
  });
}

// The form lives on the stack, and started() is read once create returns.
bool run_set_replay_delay_form(wfc::Form* parent) {
  set_replay_delay_form form;
  form.create(parent);
  return form.started();
}

void run_replay_paused_form() {
  replay_paused_form form;
  form.create(nullptr);
}

}  // namespace kvrgame
