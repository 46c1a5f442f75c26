/*
 * Builds a list of pieces on the board and steps through it. The cycle form rebuilds cycle_list
 * from its boxes and lists on every change and saves its options to the cycle_* globals when it
 * closes. OK sets cycle_position, while Cancel or the close box clears it. cycle_step walks
 * cycle_list from cycle_position, skips pieces not fully seen or no longer on a hex, then scrolls
 * to, describes and blinks the piece it lands on. A record follower rewrites the listed indices
 * whenever piece records move.
 */
#include "game/main/cycle_units.h"

#include <algorithm>
#include <string>

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/preferences.h"
#include "game/data/model/record_moves.h"
#include "game/main/hover_info.h"
#include "game/main/main_form.h"
#include "game/main/play_commands.h"
#include "game/pieces/rules/class_name_list.h"
#include "game/pieces/rules/unit_table.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/pools/pool_lines.h"
#include "game/view/draw_board.h"
#include "game/view/pieces_shown.h"
#include "game/view/scrolling.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

// Only the first entry starts at -1, and the rest start at 0. This is harmless because cycle_step
// does nothing while cycle_position is -1, and every rebuild or clear fills all entries with -1.
int cycle_list[cycle_list_room] = {-1};
int cycle_position = -1;

std::uint8_t cycle_not_moved = 0;
std::uint8_t cycle_not_combat = 0;
std::uint8_t cycle_only_player = 0;
std::uint8_t cycle_only_class = 0;
int cycle_player = 0;
int cycle_class_position = 0;

namespace {
// The cycle list names the pieces the player chose to step through, wherever their records move.
const follow_records cycle_list_follows(record_table::pieces, [](const record_map& where) {
  // Only entries before the first negative one are passed through where(), since that entry ends
  // the list.
  for (int i = 0; i < cycle_list_room && cycle_list[i] >= 0; ++i) cycle_list[i] = where(cycle_list[i]);
});

// The control ids count up from 101 and are matched by id to the template's entries below.
enum : int {
  id_unit_list = 101,
  id_not_moved,
  id_not_combat,
  id_only_player,
  id_player_list,
  id_ok,
  id_cancel,
  id_groupb_1,
  id_groupb_2,
  id_only_class,
  id_classbox,
};

// A piece can be brought into view only when its index is in range, it is not in a pool and its
// location is a board hex.
bool showable_spot(int p) {
  if (p < 0 || p >= unit_count) return false;
  const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
  return (u.flags & unit_in_pool) == 0 && u.location >= 0 && u.location < hex_count;
}

// Searches from the end for the last non-negative entry. It returns 0 for an empty list, so
// stepping back from entry 0 stays at 0.
int last_filled() {
  for (int i = cycle_list_room - 1; i >= 0; --i)
    if (cycle_list[i] >= 0) return i;
  return 0;
}
}  // namespace

const wfc::DialogTemplate ID_cycle_units_form{
    "ID_cycle_units_form",
    "Cycle Through On-Map Pieces",
    {0, 0, 260, 160},
    wfc::modal_frame,
    "12.MS Sans Serif.Bold",
    {{id_unit_list, "unit_list", wfc::combo_box, {14, 18, 232, 120}, "", wfc::drop_down_list},
     {id_not_moved, "not_moved", wfc::check_box, {14, 58, 200, 10}, "Limit to pieces which have not moved.", {}},
     {id_not_combat, "not_combat", wfc::check_box, {14, 72, 200, 10},
      "Limit to pieces that have not been in combat.", {}},
     {id_only_player, "only_player", wfc::check_box, {14, 88, 80, 10}, "Limit to player:", {}},
     {id_player_list, "player_list", wfc::combo_box, {100, 86, 146, 100}, "", wfc::drop_down_list},
     {id_ok, "ok", wfc::push_button, {60, 136, 60, 16}, "OK", wfc::default_button},
     {id_cancel, "cancel", wfc::push_button, {140, 136, 60, 16}, "Cancel", wfc::cancel_button},
     {id_groupb_1, "groupb_1", wfc::group_box, {6, 4, 248, 36}, " Pick Start Piece ", {}},
     {id_groupb_2, "groupb_2", wfc::group_box, {6, 44, 248, 84}, " Cycle Options ", {}},
     {id_only_class, "only_class", wfc::check_box, {14, 106, 80, 10}, "Limit to class:", {}},
     {id_classbox, "classbox", wfc::combo_box, {100, 104, 146, 100}, "", wfc::drop_down_list}}};

std::vector<int> cycle_candidates(const cycle_filter& filter) {
  std::vector<int> found;
  for (int p = 0; p < unit_count; ++p) {
    const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    if ((u.flags & unit_in_pool) != 0) continue;
    // The unsigned cast rejects negative locations and those at or past hex_count in one test: -1
    // becomes a huge value.
    if (static_cast<unsigned>(u.location) >= static_cast<unsigned>(hex_count)) continue;
    if (filter.cls >= 0 && u.class_index != filter.cls) continue;
    if (filter.player >= 0) {
      // Under an owner limit, a piece whose class cannot be found is dropped.
      const class_struct* k = class_at(u.class_index);
      if (k == nullptr || k->owner != filter.player) continue;
    }
    found.push_back(p);
  }
  // The cycle names each piece in its box: only those the player sees fully, in table order, as every
  // window lists them first, picked by the marks he is shown of them.
  std::vector<int> out;
  for (const shown_piece& s : order_as_shown(found)) {
    if (s.seen != 3) break;
    if (filter.not_moved && (s.marks & unit_moved)) continue;
    if (filter.not_combat && (s.marks & (unit_attacked | unit_defended))) continue;
    out.push_back(s.piece);
  }
  return out;
}

// An unknown class, such as position -1 from an empty box, passes, so couple never unchecks a
// limit it cannot test.
bool cycle_owner_matches(int class_position, int player) {
  const class_struct* k = class_at(class_at_list_position(class_position));
  if (k == nullptr) return true;
  return k->owner == player;
}

// Each control is tied to its template entry by id. The handlers bound here rebuild the list after
// every option change and decide on close whether the chosen list survives.
cycle_units_form::cycle_units_form()
    : wfc::Form(ID_cycle_units_form, wfc::FormKind::modal),
      unit_list(*this, id_unit_list),
      not_moved(*this, id_not_moved),
      not_combat(*this, id_not_combat),
      only_player(*this, id_only_player),
      player_list(*this, id_player_list),
      ok(*this, id_ok),
      cancel(*this, id_cancel),
      groupb_1(*this, id_groupb_1),
      groupb_2(*this, id_groupb_2),
      only_class(*this, id_only_class),
      classbox(*this, id_classbox) {
  bind(wfc::ev::create, [this](wfc::Event&) {
    set_background(wfc::rgb(dialog_back_color.red, dialog_back_color.green, dialog_back_color.blue));
    for (wfc::Control* c : std::initializer_list<wfc::Control*>{&unit_list, &not_moved, &not_combat, &only_player,
                                                                &only_class})
      c->set_font("8.MS Sans Serif.Bold");
    player_list.set_font("8.MS Sans Serif");
    classbox.set_font("8.MS Sans Serif");
    // Both lists are filled before restore_cycle_options runs, because it checks the remembered
    // selections against their counts.
    for (const std::string& name : build_class_name_list()) classbox.add(wfc::WString(name));
    for (int n = 0; n < player_count(); ++n) player_list.add(wfc::WString(player_name(n)));
    restore_cycle_options();
    return false;
  });
  // Every way out keeps the options; the close box is Cancel, so no cycling goes on with a list it did not
  // choose.
  bind(wfc::ev::close, [this](wfc::Event&) {
    save_cycle_options();
    if (!answered_) {
      cycle_position = -1;
      cycle_list[0] = -1;
    }
    return false;
  });
  for (wfc::CheckBox* box : {&not_moved, &not_combat})
    box->bind(wfc::ev::click, [this](wfc::Event&) {
      build_cycle_list();
      return false;
    });
  only_player.bind(wfc::ev::click, [this](wfc::Event&) {
    // Turning the player limit on may turn off a clashing class limit. Turning it off needs no
    // test.
    if (only_player.checked()) couple(true);
    build_cycle_list();
    return false;
  });
  player_list.bind(wfc::ev::select_change, [this](wfc::Event&) {
    // Picking a player turns the player limit on, then drops a class limit whose owner differs.
    only_player.set_checked(true);
    couple(true);
    build_cycle_list();
    return false;
  });
  only_class.bind(wfc::ev::click, [this](wfc::Event&) {
    if (only_class.checked()) couple(false);
    build_cycle_list();
    return false;
  });
  classbox.bind(wfc::ev::select_change, [this](wfc::Event&) {
    only_class.set_checked(true);
    couple(false);
    build_cycle_list();
    return false;
  });
  ok.bind(wfc::ev::click, [this](wfc::Event&) {
    const int chosen = unit_list.selected();
    // A line past the room of cycle_list has no entry to step from: the start stays on the last entry.
    cycle_position = chosen < 0 ? -1 : std::min(chosen, cycle_list_room - 1);
    // OK and Cancel are the only handlers that set answered_, so the close handler keeps what they
    // decided.
    answered_ = true;
    close(id_ok);
    return true;
  });
  cancel.bind(wfc::ev::click, [this](wfc::Event&) {
    cycle_position = -1;
    cycle_list[0] = -1;
    answered_ = true;
    close(id_cancel);
    return true;
  });
}

// The option touched last wins: a class its owner does not match drops the player limit, and the reverse.
void cycle_units_form::couple(bool player_touched) {
  // The limits can clash only while both are on. For example, with player 2 selected and a class
  // owned by player 0, whichever limit was not just touched is unchecked.
  if (!only_player.checked() || !only_class.checked()) return;
  if (cycle_owner_matches(classbox.selected(), player_list.selected())) return;
  (player_touched ? only_class : only_player).set_checked(false);
}

void cycle_units_form::restore_cycle_options() {
  not_moved.set_checked(cycle_not_moved != 0);
  not_combat.set_checked(cycle_not_combat != 0);
  // With no players, the player limit cannot be offered, so its box and list are disabled and left
  // unchecked. A remembered player out of range selects the first.
  if (player_list.count() > 0) {
    player_list.set_selected(cycle_player >= 0 && cycle_player < player_list.count() ? cycle_player : 0);
    only_player.set_checked(cycle_only_player != 0);
  } else {
    player_list.enable(false);
    only_player.set_checked(false);
    only_player.enable(false);
  }
  only_class.set_checked(cycle_only_class != 0);
  // A remembered position past the list (a class deleted since) selects the first entry.
  if (classbox.count() > 0)
    classbox.set_selected(cycle_class_position >= 0 && cycle_class_position < classbox.count() ? cycle_class_position
                                                                                               : 0);
  build_cycle_list();
}

void cycle_units_form::save_cycle_options() {
  // The check boxes are stored as 0 or 1. The selections are stored as given, so they are -1 when
  // nothing is selected, and restore maps such a value to the first entry.
  cycle_not_moved = not_moved.checked() ? 1 : 0;
  cycle_not_combat = not_combat.checked() ? 1 : 0;
  cycle_only_player = only_player.checked() ? 1 : 0;
  cycle_only_class = only_class.checked() ? 1 : 0;
  cycle_player = player_list.selected();
  cycle_class_position = classbox.selected();
}

void cycle_units_form::build_cycle_list() {
  unit_list.clear();
  // Every entry is cleared first, so entries past the new list's end read -1 and forward steps
  // wrap there.
  std::fill(cycle_list, cycle_list + cycle_list_room, -1);
  cycle_filter f;
  f.not_moved = not_moved.checked();
  f.not_combat = not_combat.checked();
  if (only_player.checked() && player_list.selected() >= 0) f.player = player_list.selected();
  if (only_class.checked()) {
    f.cls = class_at_list_position(classbox.selected());
    // A class position that names no class leaves nothing to list.
    if (f.cls < 0) f.cls = -2;
  }
  // -2 skips the search entirely, whereas -1 would mean any class and list everything.
  const std::vector<int> pieces = f.cls == -2 ? std::vector<int>{} : cycle_candidates(f);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    unit_list.add(wfc::WString(unit_list_line(pieces[i])));
    // The box lists every passing piece, but only the first cycle_list_room of them get an entry
    // to step through.
    if (i < static_cast<std::size_t>(cycle_list_room)) cycle_list[i] = pieces[i];
  }
  if (unit_list.count() > 0) unit_list.set_selected(0);
}

void reset_cycle_options() {
  // With every option zeroed, the next form opens without limits and selects the first player and
  // class.
  cycle_not_moved = cycle_not_combat = cycle_only_player = cycle_only_class = 0;
  cycle_player = cycle_class_position = 0;
  clear_cycle_list();
}

void clear_cycle_list() {
  cycle_position = -1;
  std::fill(cycle_list, cycle_list + cycle_list_room, -1);
}

void cycle_step(main_form& form, int direction) {
  // A cycle_position of -1 means no cycling is under way, so the step does nothing.
  if (cycle_position < 0) return;
  // first_unseen holds the first piece passed over for not being fully seen. Meeting it again
  // means a whole round found nothing to show.
  int first_unseen = -1;
  // Every entry is tried at most once a round, so a list whose pieces all left the board ends too.
  for (int tries = 0; tries <= cycle_list_room; ++tries) {
    if (direction > 0) {
      ++cycle_position;
      // A forward step wraps to entry 0 at the end of the room or at the first negative entry. For
      // example, with three pieces listed, position 2 steps to 3, finds -1 and goes to 0.
      if (cycle_position >= cycle_list_room || cycle_list[cycle_position] < 0) cycle_position = 0;
    } else if (direction < 0) {
      // A backward step wraps from entry 0 to the last filled entry.
      cycle_position = cycle_position == 0 ? last_filled() : cycle_position - 1;
    }
    const int p = cycle_list[cycle_position];
    // A negative entry here ends the loop with "No Units Found". Forward steps reach one only when
    // entry 0 itself is negative.
    if (p < 0) break;
    // The cycling box names the piece: one the player may not see fully is passed over like an unseen one.
    if (unit_visibility(p) < 3) {
      if (p == first_unseen) break;
      if (first_unseen < 0) first_unseen = p;
      // A step of 0 that lands on a piece it cannot show turns into forward steps, since otherwise
      // every try would test the same entry.
      if (direction == 0) direction = 1;
      continue;
    }
    // A piece no longer on a board hex, because it is in a pool or out of the game, is skipped.
    // Only the try count bounds these skips.
    if (!showable_spot(p)) {
      if (direction == 0) direction = 1;
      continue;
    }
    const int location = unit_info[static_cast<std::size_t>(p)].location;
    take_info_box_rects(form);
    show_cycling_piece_info(p);
    scroll_hex_into_view(location);
    set_scroll_bars(form);
    board_paint(form);
    // The piece itself blinks, so that a stack shows which of its pieces is meant.
    blink_piece(p, 3, 200, 500);
    board_paint(form);
    redraw_hex(location);
    return;
  }
  wfc::message_box(
      "No Units Found",
      "There were no known units found meeting the specifications. \n\rClick Ok to Cancel the cycle "
      "operation.",
      wfc::Icon::information);
  // The cycle ends through the stop button's handler, as when the player presses it.
  stop_button_click(form);
}

}  // namespace kvrgame
