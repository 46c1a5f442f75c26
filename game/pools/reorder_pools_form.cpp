/*
 * Builds the modal dialog for changing the display order of the pool table by swapping adjacent
 * records. The selected row moves up or down one place per step. Holding a button steps again
 * after 200 ms and then every 100 ms, until a mouse button is released anywhere in the dialog.
 * Each swap changes the pool records themselves, the list lines, and a per-row map of where each
 * record started (moved_from_). lowest_moved_ keeps the lowest index that has been touched. A swap
 * is refused without the right to change what belongs to everybody, and it is also refused between
 * two hands or between two decks.
 */
#include "game/pools/reorder_pools_form.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/data/model/game_model.h"
#include "game/data/model/preferences.h"
#include "game/pieces/rules/keepers.h"
#include "game/players/rules/visibility.h"
#include "game/pools/card_windows.h"
#include "game/pools/tables/pool_table.h"
#include "game/view/view_state.h"
#include "platform/wfc/event_ids.h"
#include "platform/wfc/message_box.h"
#include "platform/wfc/resources.h"

namespace kvrgame {

namespace {
enum : int {
  id_symlist = 101,
  id_label_1,
  id_move_up_button,
  id_move_down_button,
  id_label_2,
  id_done_button,
  id_frame_1,
};
constexpr int first_step_ms = 200;
constexpr int move_up_bitmap = 7301;
constexpr int move_down_bitmap = 7302;

// A navy arrow pointing up or down on a clear ground, drawn once for the run.
void ensure_arrows() {
  // The arrows are registered once and reused on every later opening. Each 24×24 image is drawn by
  // rows of the arrow measured from its tip: rows 3 to 10 form the head, and rows 11 to 21 the
  // shaft.
  if (wfc::has_bitmap(move_up_bitmap)) return;
  constexpr int side = 24;
  for (int down = 0; down < 2; ++down) {
    std::vector<std::uint32_t> px(side * side, 0x00000000u);
    for (int y = 0; y < side; ++y) {
      const int row = down ? side - 1 - y : y;  // the arrow's own row, tip first
      // For example, row 3 fills x 9 to 14, row 10 fills x 2 to 21, and each shaft row fills x 9
      // to 14 again.
      const int half = row < 11 ? row : 3;      // the head widens, then the shaft
      if (row < 3 || row > 21) continue;
      for (int x = 12 - half; x <= 11 + half; ++x)
        if (x >= 0 && x < side) px[static_cast<std::size_t>(y * side + x)] = 0xFF000080u;
    }
    wfc::register_bitmap(down ? move_down_bitmap : move_up_bitmap, side, side, px);
  }
}
constexpr int repeat_ms = 100;

std::uint8_t type_of(int p) {
  return pool_array[static_cast<std::size_t>(p)].type;
}
bool is_card_type(std::uint8_t t) {
  return t == pool_type_hand || t == pool_type_deck;
}

// What the logged-in player may know of a force pool's pieces: how many it holds that he may see, and
// how many it holds that he may not.
struct pool_sight {
  int seen = 0;
  int hidden = 0;
};

// Makes one pass over the pieces and, for each pool index below `pools`, counts the pieces it
// holds that the player may see and those he may not.
std::vector<pool_sight> pools_in_sight(int pools) {
  std::vector<pool_sight> sight(static_cast<std::size_t>(pools));
  const PieceSight viewer;
  for (int p = 0; p < unit_count; ++p) {
    const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    if (!(u.flags & unit_in_pool) || u.location < 0 || u.location >= pools) continue;
    pool_sight& s = sight[static_cast<std::size_t>(u.location)];
    ++(viewer.where_it_lies(p) >= 1 ? s.seen : s.hidden);
  }
  return sight;
}

// A force pool's line gives its count only where the player may see every piece it holds; otherwise it
// counts the pieces he may see, so one whose pieces are all hidden from him reads as an empty one: the line
// cannot tell what the pool keeps from him.
std::string pool_order_line(int p, const pool_sight& sight) {
  const pool_struct& pool = pool_array[static_cast<std::size_t>(p)];
  std::string line = std::string(pool.name, strnlen(pool.name, sizeof pool.name)) + " ";
  if (pool.type == pool_type_hand) return line + "    [Card Hand]";
  if (pool.type == pool_type_deck) return line + "    [Card Deck]";
  // Example: a pool with count 5 that holds 2 pieces hidden from the player reads "(3  Pieces)".
  // Hands and decks show only their kind.
  return line + "(" + std::to_string(sight.hidden > 0 ? sight.seen : pool.count) + "  Pieces)";
}
}  // namespace

// Returns the text of the refusal, or an empty string when the two records may swap. Mixed kinds
// and force pools may swap.
const char* pool_swap_refusal(int a, int b) {
  const std::uint8_t ta = type_of(a), tb = type_of(b);
  if (ta == pool_type_deck && tb == pool_type_deck)
    return "Two decks can not change places: a deck's number names its card files and card classes.";
  if (ta == pool_type_hand && tb == pool_type_hand)
    return "Two hands can not change places: a hand's number names its window and its cards.";
  return "";
}

const wfc::DialogTemplate ID_reorder_pools_form{
    "ID_reorder_pools_form",
    "Adjust Force Pool Display Order",
    {0, 0, 250, 220},
    wfc::modal_frame,
    "8.MS Sans Serif.Bold",
    {{id_symlist, "symlist", wfc::list_box, {8, 24, 170, 188}, "", {}},
     {id_label_1, "label_1", wfc::label, {8, 8, 170, 12}, "Select pool to move:", {}},
     {id_move_up_button, "move_up_button", wfc::picture_button, {188, 40, 54, 24}, "Move UP", {}},
     {id_move_down_button, "move_down_button", wfc::picture_button, {188, 70, 54, 24}, "Move DOWN", {}},
     {id_label_2,
      "label_2",
      wfc::label,
      {186, 100, 60, 30},
      "Hold Buttons Down For Faster Scroll",
      wfc::word_wrap},
     {id_done_button, "done_button", wfc::push_button, {188, 190, 54, 18}, "Done", wfc::default_button},
     {id_frame_1, "frame_1", wfc::etched_frame, {184, 34, 62, 100}, "", {}}}};

reorder_pools_form::reorder_pools_form()
    : wfc::Form(ID_reorder_pools_form, wfc::FormKind::modal),
      symlist(*this, id_symlist),
      label_1(*this, id_label_1),
      move_up_button(*this, id_move_up_button),
      move_down_button(*this, id_move_down_button),
      label_2(*this, id_label_2),
      done_button(*this, id_done_button),
      frame_1(*this, id_frame_1) {
  bind(wfc::ev::create, [this](wfc::Event&) { return on_create(); });
  // Closing the dialog stops both timers, so a held step cannot fire into a closed form.
  bind(wfc::ev::close, [this](wfc::Event&) {
    stop_repeat();
    return false;
  });
  // A button let go anywhere ends the repeat.
  bind(wfc::ev::mouse_up, [this](wfc::Event&) {
    stop_repeat();
    return false;
  });
  // stack_order_selection is the row that move() acts on. Clicking a row changes it, and every
  // move keeps it on the moved row.
  symlist.bind(wfc::ev::select_change, [this](wfc::Event&) {
    stack_order_selection = symlist.selected();
    scroll();
    return true;
  });
  // The first step happens on the press itself. The delay timer then starts the repeat. refused_
  // is cleared so that each new press asks for permission again.
  move_up_button.bind(wfc::ev::mouse_down, [this](wfc::Event&) {
    direction_ = 1;
    refused_ = false;
    move(1);
    delay_timer.start(first_step_ms);
    return false;
  });
  move_down_button.bind(wfc::ev::mouse_down, [this](wfc::Event&) {
    // The value 255 is read back as a signed byte, giving -1 for down.
    direction_ = 255;
    refused_ = false;
    move(-1);
    delay_timer.start(first_step_ms);
    return false;
  });
  // The press begins over a child control, so that control receives the release rather than the
  // form, and each one must stop the repeat itself.
  for (wfc::Control* c : std::initializer_list<wfc::Control*>{&move_up_button, &move_down_button, &symlist,
                                                              &label_1, &label_2, &done_button, &frame_1})
    c->bind(wfc::ev::mouse_up, [this](wfc::Event&) {
      stop_repeat();
      return false;
    });
  // The delay fires only once: it hands over to the faster repeat timer.
  delay_timer.bind(wfc::ev::timer, [this](wfc::Event&) {
    delay_timer.stop();
    repeat_timer.start(repeat_ms);
    return true;
  });
  repeat_timer.bind(wfc::ev::timer, [this](wfc::Event&) {
    move(static_cast<std::int8_t>(direction_) < 0 ? -1 : 1);
    return true;
  });
  done_button.bind(wfc::ev::click, [this](wfc::Event&) {
    close(id_done_button);
    return true;
  });
}

bool reorder_pools_form::on_create() {
  set_background(wfc::rgb(dialog_back_color.red, dialog_back_color.green, dialog_back_color.blue));
  set_sizing_frame(resizable_forms != 0);
  label_1.set_font("10.MS Sans Serif.Bold");
  label_2.set_font("8.MS Sans Serif.Bold");
  ensure_arrows();
  move_up_button.set_picture(move_up_bitmap);
  move_down_button.set_picture(move_down_bitmap);
  move_up_button.set_tool_tip("Move UP");
  move_down_button.set_tool_tip("Move DOWN");
  stack_order_selection = 0;
  const int n = pool_end_index();
  // With no pool records there is nothing to order, so the dialog closes at once.
  if (n == 0) {
    close(id_done_button);
    return false;
  }
  // Starts as the identity: row p holds record p until a swap changes it.
  moved_from_.resize(static_cast<std::size_t>(n));
  for (int p = 0; p < n; ++p) moved_from_[static_cast<std::size_t>(p)] = p;
  const std::vector<pool_sight> sight = pools_in_sight(n);
  for (int p = 0; p < n; ++p)
    symlist.add(wfc::WString(pool_order_line(p, sight[static_cast<std::size_t>(p)])));
  symlist.set_selected(0);
  scroll();
  return false;
}

void reorder_pools_form::move(int direction) {
  const int from = stack_order_selection;
  // Up (+1) moves toward row 0. For example, row 4 moving up goes to row 3. A step past either end
  // does nothing.
  const int to = from - direction;
  if (from < 0 || to < 0 || to >= symlist.count() || from >= symlist.count()) return;
  // The pools' order is the same for every player: any player changes it, the visitor not in a game with
  // players. Asked once for a held button.
  if (refused_) return;
  if (!may_change(Thing::everybodys())) {
    stop_repeat();
    refused_ = true;
    may_change_or_refuse(Thing::everybodys(), "Pool Order");
    return;
  }
  const std::string refusal = pool_swap_refusal(from, to);
  if (!refusal.empty()) {
    stop_repeat();
    if (!refused_) wfc::message_box("Pool Order", refusal, wfc::Icon::exclamation);
    refused_ = true;
    return;
  }
  // A hand or deck that moves past a force pool changes its pool index, which its open window holds.
  if (is_card_type(type_of(from)) || is_card_type(type_of(to))) close_card_windows();
  swap_pool_records(from, to);
  if (static_cast<std::size_t>(std::max(from, to)) < moved_from_.size())
    std::swap(moved_from_[static_cast<std::size_t>(from)], moved_from_[static_cast<std::size_t>(to)]);
  // Both texts are read before either row is replaced. Each row is then removed and reinserted
  // with the other row's text.
  const wfc::WString a = symlist.item(from), b = symlist.item(to);
  symlist.remove(from);
  symlist.insert(from, b);
  symlist.remove(to);
  symlist.insert(to, a);
  stack_order_selection = to;
  const int low = from < to ? from : to;
  // lowest_moved_ keeps the smallest index touched so far; -1 means nothing has moved yet.
  if (lowest_moved_ < 0 || low < lowest_moved_) lowest_moved_ = low;
  scroll();
  symlist.set_selected(to);
}

void reorder_pools_form::scroll() {
  const int selection = stack_order_selection;
  const int top = symlist.top_index();
  int new_top = top;
  // Keeps the selection between 4 and 13 rows below the top row. For example, with top 10,
  // selection 12 scrolls to top 8 and selection 30 scrolls to top 17. The top never goes below 0.
  if (selection - top < 4) new_top = selection - 4;
  if (selection - top > 13) new_top = selection - 13;
  if (new_top < 0) new_top = 0;
  if (new_top != top) symlist.set_top_index(new_top);
}

void reorder_pools_form::stop_repeat() {
  delay_timer.stop();
  repeat_timer.stop();
}

}  // namespace kvrgame
