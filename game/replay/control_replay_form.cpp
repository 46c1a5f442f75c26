#include "game/replay/control_replay_form.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/message_boxes.h"
#include "game/data/model/record_moves.h"
#include "game/pieces/rules/unit_table.h"
#include "game/players/rules/visibility.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/playback_cards.h"
#include "game/replay/playback_pieces.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "game/replay/record/turns.h"
#include "game/replay/replay_settings.h"
#include "game/replay/set_replay_delay_form.h"
#include "game/view/draw_board.h"
#include "game/view/info_boxes.h"
#include "game/view/scrolling.h"
#include "game/view/view_state.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

namespace {

constexpr int stop_picture = 137;
constexpr int no_location = 63000;

int stream_end() {
  return replay_stream_length();
}
int byte_at(int i) {
  return i >= 0 && i < stream_end() ? replay_array[static_cast<std::size_t>(i)] : replay_end_byte;
}

gdi::Color gdi_colour(wfc::Color c) {
  return gdi::rgb(c.r, c.g, c.b);
}

// What one byte of the stream did: where playback goes on, whether an action was played that ends the tick,
// and the tick's interval when the action's pause set none.
struct step_result {
  int next = 0;
  bool ends = false;
  int interval = 10;
};

// The result goes into the caller's record rather than back in registers: the fast-forward reads only
// where playback goes on, and a small record handed back costs it a stall on every action.
void dispatch_kind(replay_player& w, int at, step_result& r) {
  r.ends = false;
  r.interval = 10;
  const int kind = byte_at(at);
  switch (kind) {
    case replay_kind_move:
      r.ends = true;
      r.next = play_move_action(w, at);
      return;
    case replay_kind_combat:
      r.ends = true;
      r.next = play_combat(w, at);
      return;
    case replay_kind_v1_unit_removed:
    case replay_kind_unit_removed:
      r.ends = true;
      r.next = play_piece_placed_or_removed(w, at, true);
      return;
    case replay_kind_unit_placed:
      r.ends = true;
      r.next = play_piece_placed_or_removed(w, at, false);
      return;
    case replay_kind_class_change:
      r.ends = true;
      r.next = play_class_change(w, at);
      return;
    case replay_kind_value_change:
      r.ends = true;
      r.next = play_value_change(w, at);
      return;
    case replay_kind_die_roll:
      r.ends = true;
      r.next = play_die_roll(w, at);
      return;
    case replay_kind_comment:
      r.ends = true;
      r.next = play_comment(w, at);
      return;
    case replay_kind_multiple_combats:
      show_multiple_combats(w, at, 0);
      r.ends = true;
      r.next = std::min(at + 3, stream_end());
      return;
    case replay_kind_multiple_combats_end:
      show_multiple_combats(w, at, 1);
      r.ends = true;
      r.next = at + 1;
      return;
    case replay_kind_class_deleted:
      r.next = std::min(at + 5, stream_end());
      return;
    case replay_kind_move_reveal:
    case replay_kind_range_reveal_old:
      r.ends = true;
      r.next = play_move_reveal(w, at, kind);
      return;
    case replay_kind_hidden_change:
      r.ends = true;
      r.next = play_hidden_change(w, at);
      return;
    case replay_kind_pool_deleted: {
      // Shows nothing: playback names earlier pools by it.
      r.ends = true;
      const int end = replay_action_end(at - 1);
      r.next = end < 0 ? std::min(at + 5, stream_end()) : end;
      return;
    }
    case replay_kind_deck:
      r.ends = true;
      r.next = play_deck_action(w, at);
      return;
    case replay_kind_hand:
      r.ends = true;
      r.next = play_hand_action(w, at);
      return;
    case replay_kind_board_card:
      r.ends = true;
      r.next = play_board_card_action(w, at);
      return;
    case replay_kind_stack_order: {
      // A re-stack's records are played in turn, as one action.
      const std::vector<std::pair<int, int>> moves = replay_stack_moves_at(at - 1);
      if (moves.empty()) move_unit_in_array(replay_pair_at(at + 1), replay_pair_at(at + 3), false);
      for (const auto& [from, to] : moves) move_unit_in_array(from, to, false);
      const int end = replay_action_end(at - 1);
      r.next = end < 0 ? std::min(at + 5, stream_end()) : end;
      return;
    }
    case replay_kind_los_reveal:
      r.ends = true;
      r.next = play_auto_reveal(w, at, 'L');
      return;
    case replay_kind_range_reveal:
      r.ends = true;
      r.next = play_auto_reveal(w, at, 'R');
      return;
    case replay_kind_pool_pick:
      r.ends = true;
      r.next = play_pool_pick(w, at);
      return;
    case replay_kind_pool_return:
      r.ends = true;
      r.next = play_pool_return(w, at);
      return;
    case replay_kind_game_saved:
      if (!w.show) {
        r.next = at + 1;
        return;
      }
      // Drawn without a title: both lines in the smaller font.
      w.describe(
          {wfc::rgb(128, 0, 0), wfc::rgb(255, 255, 0), "", {"Game Saved", "The Game was Saved to File"}});
      w.pause();
      r.ends = true;
      r.next = at + 1;
      return;
    case replay_kind_multi_placed:
      r.ends = true;
      r.next = play_multi_placed(w, at);
      return;
    case replay_opener:
      if (!replay_action_hidden_from(at, logged_on_player)) ++replay_action_count;
      // An action that does not walk to its end within the stream cannot be played.
      if (replay_action_end(at) < 0) {
        w.damaged = true;
        r.ends = true;
        r.next = at + 1;
        return;
      }
      r.next = at + 1;
      return;
    default:
      r.next = at + 1;
      return;
  }
}

void dispatch(replay_player& w, int at, step_result& r) {
  // An action the watcher was shown nothing of is played as the fast-forward plays it, and takes no step of
  // the show: it is not counted either (its opener above), and the show goes on to the next action within
  // the same tick, so not even a pause tells of it.
  if (w.show && at > 0 && byte_at(at - 1) == replay_opener && byte_at(at) != replay_opener &&
      replay_action_hidden_from(at - 1, logged_on_player)) {
    w.show = false;
    dispatch_kind(w, at, r);
    w.show = true;
    r.ends = false;
    replay_cleanup_pending = 0;
    replay_redraw_list[0] = no_location;
    moving_piece_list[0] = -1;
    return;
  }
  dispatch_kind(w, at, r);
}

void tell_damaged() {
  wfc::message_box("Replay Damaged",
                   "Action " + std::to_string(replay_action_count) +
                       " of the replay is damaged and can not be shown.\n\rThe replay ends here.",
                   wfc::Icon::error);
}

// The marks of the last shown action are taken off the board.
void clean_up(replay_view_player& w) {
  clear_unit_info_box(gdi_colour(wfc::system_color(wfc::SystemColor::info_background)));
  if (click_mode != 5) click_mode = 0;
  moving_piece_list[0] = -1;
  int changed[replay_redraw_size];
  int n = 0;
  for (int i = 0; i < replay_redraw_size && replay_redraw_list[i] != no_location; ++i)
    if (on_board(replay_redraw_list[i])) changed[n++] = replay_redraw_list[i];
  w.locations_changed(changed, n);
  replay_cleanup_pending = 0;
  if (view_window) view_window->post_show_info_boxes();
}

// The real game while a replay runs: what the player keeps itself (pieces, classes, game_changed) aside.
struct kept_real_game {
  std::vector<std::int32_t> hex_counts = hex_piece_count;
  std::vector<std::int32_t> pool_counts;
  std::int32_t turn = game_turn;
  int mode = click_mode;
  std::vector<int> moving{moving_piece_list, moving_piece_list + max_moving_pieces};
  std::vector<int> path{move_path, move_path + max_move_path};
  std::vector<int> attackers{attacker_list, attacker_list + max_combat_list};
  std::vector<int> defenders{defender_list, defender_list + max_combat_list};
  // The lists of the real game stay as they are while the player moves the records of its own copy.
  records_borrowed borrowed;

  kept_real_game() {
    for (std::size_t i = 0; i < pool_array.size(); ++i) pool_counts.push_back(pool_array[i].count);
  }
  // Counts are put back as they were, never recounted: a recount would stop at a free pool slot.
  void put_back() const {
    hex_piece_count = hex_counts;
    for (std::size_t i = 0; i < pool_counts.size() && i < pool_array.size(); ++i)
      pool_array[i].count = pool_counts[i];
    game_turn = turn;
    click_mode = mode;
    std::copy(moving.begin(), moving.end(), moving_piece_list);
    std::copy(path.begin(), path.end(), move_path);
    std::copy(attackers.begin(), attackers.end(), attacker_list);
    std::copy(defenders.begin(), defenders.end(), defender_list);
  }
};

// The piece table of the replay's start, from its header. False when memory fails.
bool rebuild_pieces_from_header() {
  const int n = std::max(replay_pair_at(0), 0);
  const int classes = static_cast<int>(class_end_index());
  std::fill(hex_piece_count.begin(), hex_piece_count.end(), 0);
  if (!unit_info.allocate(static_cast<std::size_t>(std::max(n, 1)))) {
    execution_message_box("Can not allocate new units array!");
    return false;
  }
  for (int i = 0; i < n; ++i) {
    const int at = 2 + 5 * i;
    unit_info_struct& u = unit_info[static_cast<std::size_t>(i)];
    int c = replay_pair_at(at);
    if (c < 0 || c >= classes) c = 0;
    u.class_index = c;
    u.location = replay_pair_at(at + 2);
    u.hidden = replay_array[static_cast<std::size_t>(at) + 4];
    u.flags = 0;
    if (u.location >= in_pool_replay_location) {
      u.flags = unit_in_pool;
    } else if (on_board(u.location) && static_cast<std::size_t>(u.location) < hex_piece_count.size()) {
      ++hex_piece_count[static_cast<std::size_t>(u.location)];
    }
    const class_struct* k = class_at(c);
    u.value_types[0] = k && k->value_types[0] == card_value_type ? card_value_type : 0;
    u.name[0] = 0;
  }
  const int last = std::max(n - 1, 0);
  unit_info[static_cast<std::size_t>(last)].location = unit_end_location;
  unit_count = last;
  take_pieces_as_recorded();
  return true;
}

// Undo's preview: every action before the start point applied without display, then the rest shown, each
// with the pause it asks for.
void run_preview(replay_view_player& w) {
  w.delay = replay_delay;
  replay_position = replay_first_action;
  replay_action_count = 0;
  replay_quit = 0;
  w.show = false;
  replay_fast_forward = 1;
  fast_forward_replay(w);
  replay_fast_forward = 0;
  w.show = true;
  replay_cleanup_pending = 0;
  if (w.damaged) {
    tell_damaged();
    return;
  }
  redraw_board();
  int interval = 0;
  while (!replay_quit && replay_play_step(w, interval)) {
  }
}

// While the replay plays, the program's other windows take no input, however it is sent: a key or click
// that reached the main window between the replay's windows would act on the replay's pieces or on the
// history being shown (an undo, a comment, a roll, a command of its menu). They take it again when the
// replay ends.
class other_windows_stilled {
 public:
  other_windows_stilled() {
    for (wfc::Form* f : wfc::open_forms())
      if (f->enabled()) {
        f->enable(false);
        stilled_.push_back(f);
      }
  }
  ~other_windows_stilled() {
    const std::vector<wfc::Form*> open = wfc::open_forms();
    for (wfc::Form* f : stilled_)
      if (std::find(open.begin(), open.end(), f) != open.end()) f->enable(true);
  }
  other_windows_stilled(const other_windows_stilled&) = delete;
  other_windows_stilled& operator=(const other_windows_stilled&) = delete;

 private:
  std::vector<wfc::Form*> stilled_;
};

}  // namespace

const wfc::DialogTemplate ID_control_replay_form{
    "ID_control_replay_form",
    "",
    {0, 0, 130, 40},
    wfc::modal_frame | wfc::tool_window,
    "12.MS Sans Serif.Bold",
    {{101, "label_1", wfc::label, {4, 4, 80, 32}, "Click Stop to exit replay.", wfc::word_wrap},
     {102, "pictbttn_1", wfc::picture_button, {88, 4, 38, 32}, "", wfc::picture(stop_picture)}}};

void replay_view_player::describe(const replay_description& d) {
  replay_player::describe(d);
  clear_unit_info_box(gdi_colour(d.box));
  if (!unit_info_work_bitmap.empty()) {
    gdi::Canvas& c = unit_info_work_canvas;
    const int width = unit_info_rect[2];
    c.set_bk_mode(gdi::BkMode::transparent);
    c.set_text_color(gdi_colour(d.text));
    auto line = [&](const std::string& text, int y, const char* font) {
      c.set_font(font);
      gdi::Rect box{2, y, width - 2, y + 14};
      c.draw_text(text, box, gdi::dt_center | gdi::dt_singleline);
      unit_info_texts.push_back(text);
    };
    if (!d.title.empty()) line(d.title, 2, "10.MS Sans Serif.Bold.Underline");
    const int offsets[] = {16, 28, 43};
    for (std::size_t i = 0; i < d.lines.size() && i < 3; ++i)
      line(d.lines[i], 2 + offsets[i], "8.MS Sans Serif.Bold");
  }
  if (view_window) view_window->post_show_info_boxes();
}

void replay_view_player::board_changed() {
  redraw_board();
}

void replay_view_player::location_changed(int location) {
  if (on_board(location)) redraw_hex(location);
}

void replay_view_player::locations_changed(const int* locations, int count) {
  // One pass for locations close together draws the same pixels as one redraw each.
  redraw_nearby_hexes(locations, count);
}

void replay_view_player::scroll_to(int location) {
  if (on_board(location)) scroll_hex_into_view(location);
}

bool replay_view_player::scrolls_to(int location) const {
  return on_board(location) && hex_into_view_scrolls(location);
}

void replay_view_player::blink(int location, const std::function<void()>& unmarked) {
  replay_player::blink(location, unmarked);
  if (!replay_blink || !on_board(location)) return;
  // A second on, by the clock read in whole seconds (rounded), from the start of the blink.
  const long long now = wfc::tick_count();
  const long long due = ((now + 500) / 1000 + 1) * 1000 - 500;
  if (due > now) wfc::pause(static_cast<int>(due - now));
  for (int i = 0; i < 2; ++i) {
    unmarked();
    redraw_hex(location);
  }
}

void replay_view_player::wait(int ms) {
  wfc::pause(ms);
}

control_replay_form::control_replay_form()
    : wfc::Form(ID_control_replay_form, wfc::FormKind::modal), label_1(*this, 101), pictbttn_1(*this, 102) {
  bind(wfc::ev::create, [this](wfc::Event&) {
    start_replay_playback(*this);
    return false;
  });
  pictbttn_1.bind(wfc::ev::click, [this](wfc::Event&) {
    replay_stop_click(*this);
    return true;
  });
  timer.bind(wfc::ev::timer, [this](wfc::Event&) {
    replay_timer_tick(*this);
    return true;
  });
}

void control_replay_form::describe(const replay_description& d) {
  replay_view_player::describe(d);
  captions.push_back(caption().bytes());
}

void control_replay_form::pause() {
  ++pauses;
  if (!replay_player::show || replay_fast_forward) return;
  if (delay < 20) {
    next_interval = delay * 200;
    return;
  }
  paused_window();
}

void control_replay_form::paused_window() {
  ++paused_windows;
  hide();
  run_replay_paused_form();
  if (delay < 20 && click_mode != 5 && !replay_quit) wfc::Form::show();
  next_interval = 1;
}

void fast_forward_replay(replay_player& w) {
  const int length = stream_end();
  const int end = std::min(replay_start_point, length);
  while (replay_position < end && !w.damaged) {
    if (replay_cleanup_pending) {
      replay_redraw_list[0] = no_location;
      replay_cleanup_pending = 0;
      moving_piece_list[0] = -1;
      continue;
    }
    // Every position before `end` lies inside the stream. Half the bytes met here open an action: they are
    // counted and walked as dispatch does, without its round trip.
    const int at = replay_position;
    const std::uint8_t* a = std::as_const(replay_array).get();
    if (a[at] == replay_opener) {
      // An action the watcher is not told of is not one of those he is shown.
      if (!replay_action_hidden_from(at, logged_on_player)) ++replay_action_count;
      // A move (most of a history) is played straight away when it walks to its end: its counts and start
      // are read here once for the walk, the rest by the move itself.
      if (at + 1 < end && a[at + 1] == replay_kind_move) {
        const int p = at + 2;
        if (p + 5 <= length &&
            p + 7 + 6L * (a[p + 1] * 250 + a[p + 2]) + 2L * (a[p + 3] * 250 + a[p + 4]) <= length) {
          replay_position = play_move_action(w, at + 1);
          continue;
        }
        w.damaged = true;
        replay_position = at + 1;
        continue;
      }
      if (replay_action_end(at) < 0) w.damaged = true;
      replay_position = at + 1;
      continue;
    }
    step_result r;
    dispatch(w, at, r);
    replay_position = r.next;
  }
}

bool replay_play_step(replay_view_player& w, int& interval) {
  for (;;) {
    if (replay_position >= stream_end()) return false;
    if (replay_cleanup_pending) {
      clean_up(w);
      interval = 100;
      return true;
    }
    step_result r;
    dispatch(w, replay_position, r);
    replay_position = r.next;
    if (w.damaged) {
      tell_damaged();
      return false;
    }
    if (r.ends) {
      interval = r.interval;
      return true;
    }
  }
}

void start_replay_playback(control_replay_form& form) {
  form.set_background(wfc::rgb(255, 255, 128));
  form.players = player_count();
  form.delay = replay_delay;
  form.hide();
  replay_position = replay_first_action;
  replay_action_count = 0;
  replay_quit = 0;
  form.replay_player::show = false;
  replay_fast_forward = 1;
  fast_forward_replay(form);
  form.timer.stop();
  replay_fast_forward = 0;
  form.replay_player::show = true;
  replay_cleanup_pending = 0;
  if (form.damaged) {
    tell_damaged();
    form.close(wfc::id_cancel);
    return;
  }
  redraw_board();
  const wfc::Rect r = form.rect();
  form.move(replay_window_right - r.width - 5, replay_window_bottom - r.height - 5);
  if (replay_delay != 20 && click_mode != 5) form.wfc::Form::show();
  form.timer.start(100);
}

void replay_timer_tick(control_replay_form& form) {
  form.timer.stop();
  if (replay_fast_forward) return;
  replay_action_number = replay_action_count + 1;
  form.set_caption(wfc::WString(" Replay Action: " + std::to_string(replay_action_number)));
  form.next_interval = -1;
  int interval = 10;
  if (!replay_play_step(form, interval)) {
    form.close(wfc::id_ok);
    return;
  }
  if (replay_quit) {
    form.close(wfc::id_ok);
    return;
  }
  form.timer.start(form.next_interval >= 0 ? form.next_interval : interval);
}

void replay_stop_click(control_replay_form& form) {
  replay_quit = 1;
  form.timer.stop();
  form.close(wfc::id_cancel);
}

void control_replay_form_create(control_replay_form& form, wfc::Form* parent) {
  form.create(parent);
}

int view_replay() {
  const int length = stream_end();
  const int first = replay_header_end();
  if (length == 0 || byte_at(0) == replay_end_byte) {
    wfc::message_box("Replay is Empty", "There are no actions stored in the replay file.",
                     wfc::Icon::information);
    return 1;
  }
  if (first < 0 || replay_pair_at(0) > max_units + 1) {
    wfc::message_box("Replay Damaged", "The start position of the replay is damaged; it can not be shown.",
                     wfc::Icon::error);
    return 1;
  }
  kept_real_game kept;
  const other_windows_stilled stilled;
  int result = 1;
  // The boxes take their present size: the descriptions are drawn at it.
  if (view_window) view_window->clear_info_boxes();
  {
    // The player keeps the real pieces, classes and game_changed, and puts them back when it goes.
    const bool preview = click_mode == 5;
    std::unique_ptr<control_replay_form> form;
    std::unique_ptr<replay_view_player> previewer;
    if (preview)
      previewer = std::make_unique<replay_view_player>();
    else
      form = std::make_unique<control_replay_form>();
    if (!rebuild_pieces_from_header()) {
      result = 0;
    } else {
      game_turn = replay_pair_at(first - 2);
      if (first >= length) {
        wfc::message_box("Replay is Empty", "There are no actions stored in the replay file.",
                         wfc::Icon::information);
      } else {
        if (!preview) {
          replay_start_point = first;
          if (!run_set_replay_delay_form(nullptr)) result = 2;
        }
        replay_first_action = first;
        if (replay_start_point < length) {
          if (preview)
            run_preview(*previewer);
          else
            control_replay_form_create(*form, nullptr);
        }
      }
    }
    replay_cleanup_pending = 0;
  }
  kept.put_back();
  redraw_board();
  if (view_window) view_window->clear_info_boxes();
  return result;
}

}  // namespace kvrgame
