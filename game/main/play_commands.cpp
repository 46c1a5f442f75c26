#include "game/main/play_commands.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "game/data/files/auto_save.h"
#include "game/data/files/game_file.h"
#include "game/data/files/map_file.h"
#include "game/data/files/program_lists.h"
#include "game/data/files/save_game.h"
#include "game/data/files/save_target.h"
#include "game/data/forms/status_line.h"
#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/message_boxes.h"
#include "game/data/model/preferences.h"
#include "game/data/model/sounds.h"
#include "game/data/model/symbol_tables.h"
#include "game/main/cycle_units.h"
#include "game/main/find_location_form.h"
#include "game/main/hover_info.h"
#include "game/main/main_form.h"
#include "game/main/main_links.h"
#include "game/main/menu_binding.h"
#include "game/pieces/edit_flip_def.h"
#include "game/pieces/rules/class_table.h"
#include "game/pieces/rules/keepers.h"
#include "game/pieces/rules/unit_table.h"
#include "game/play/board_moves.h"
#include "game/play/additional_instruction_form.h"
#include "game/play/los_checks.h"
#include "game/play/unit_actions_form.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/pools/card_windows.h"
#include "game/pools/cards.h"
#include "game/pools/edit_pool_form.h"
#include "game/pools/place_from_pools.h"
#include "game/pools/place_units.h"
#include "game/pools/tables/pool_pick_list.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/add_comment_form.h"
#include "game/replay/advance_turn_form.h"
#include "game/replay/edit_turn_names_form.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_card_actions.h"
#include "game/replay/record/replay_stream.h"
#include "game/replay/set_combat_sum_vals_form.h"
#include "game/replay/control_replay_form.h"
#include "game/replay/replay_settings.h"
#include "game/replay/undo_last_action.h"
#include "game/view/board_geometry.h"
#include "game/view/draw_board.h"
#include "game/view/scrolling.h"
#include "game/view/view_buffers.h"
#include "game/view/view_state.h"
#include "platform/base/file_stream.h"
#include "platform/base/system_path.h"
#include "platform/base/wfilepath.h"
#include "platform/gdi/bmp_file.h"
#include "platform/gdi/canvas.h"
#include "platform/wfc/cursor.h"
#include "platform/wfc/event_ids.h"
#include "platform/wfc/file_dialog.h"
#include "platform/wfc/final_name.h"
#include "platform/wfc/message_box.h"
#include "platform/wfc/timer.h"

namespace kvrgame {

namespace {

// The mode a zoom pick returns to once the board was clicked (or Undo, Escape or OK ended the pick).
int zoom_pick_return_mode = 0;

// Starts a zoom pick. Started again while one is under way, it keeps the mode the first came from: the pick
// is never the mode it returns to, or every later board click would zoom and nothing would end it.
void begin_zoom_pick() {
  if (click_mode != 1) zoom_pick_return_mode = click_mode;
  click_mode = 1;
}

// The status line of a mode that the tool bar's update leaves as its starter wrote it, when a zoom pick
// returns to it.
void show_returned_mode_status(main_form& form) {
  if (click_mode == 4) show_status_line(form, status::placing);
  if (click_mode == 7 || click_mode == 8) show_status_line(form, status::los_spotter);
  if (click_mode == 9) show_status_line(form, status::los_target);
}

// The zoom pick ends: back in the mode it was started from, with the board's own cursor.
void end_zoom_pick(main_form& form) {
  if (click_mode != 1) return;
  click_mode = zoom_pick_return_mode == 1 ? 0 : zoom_pick_return_mode;
  zoom_pick_return_mode = 0;
  map_cursor = board_cursor;
  form.mapscreen_frame.set_cursor(map_cursor);
  show_returned_mode_status(form);
}

// The logged-on player finds his view again in his record.
void keep_player_view() {
  if (logged_on_player < 0 || static_cast<std::size_t>(logged_on_player) >= player_array.size()) return;
  player_struct& p = player_array[static_cast<std::size_t>(logged_on_player)];
  p.saved_view_hex = view_top_left_hex;
  p.saved_zoom = zoom_level;
}

// The pause the player watches his replays with goes with him, in his record.
void keep_player_replay_pause() {
  if (logged_on_player < 0 || static_cast<std::size_t>(logged_on_player) >= player_array.size()) return;
  player_array[static_cast<std::size_t>(logged_on_player)].replay_pause = replay_delay;
}

void focus_redraw_button(main_form& form) {
  form.redraw_button.focus();
}

// The game's file is its players': the Visitor, who changes nothing in a game with players, writes none of
// it either (each save also leaves its mark in the replay).
bool save_refused(const char* caption) {
  return !may_change_or_refuse(Thing::everybodys(), caption);
}

// A command whose window changes what the game keeps: a player who may not change it is refused before the
// window opens; in a game without a gamemaster the others' agreement is asked when the change is known.
bool refused_before_opening(Thing t, const char* caption) {
  if (may_change(t)) return false;
  may_change_or_refuse(t, caption);
  return true;
}

// The values the combat summary adds now, as its record names them, when they differ from `classes` and
// `pieces`: "Combat Summary Values set to Attack, Defence; Steps".
std::string summary_values_change(std::uint8_t classes, std::uint8_t pieces) {
  if (classes == combat_class_value_mask && pieces == combat_piece_value_mask) return {};
  auto names = [](std::uint8_t mask, const char (&named)[value_count][value_name_size]) {
    std::string s;
    for (int i = 0; i < value_count; ++i) {
      if (!(mask & (1 << i))) continue;
      const std::string name(named[i], strnlen(named[i], value_name_size));
      s += (s.empty() ? "" : ", ") + (name.empty() ? "(Not Named)" : name);
    }
    return s.empty() ? std::string("none") : s;
  };
  return "Combat Summary Values set to " + names(combat_class_value_mask, class_value_names) + "; " +
         names(combat_piece_value_mask, piece_value_names);
}

}  // namespace

bool save_as_menu(main_form& form) {
  end_move_that_showed(form);
  if (save_refused("Save Game As")) return false;
  keep_player_replay_pause();
  keep_player_view();
  // The file ends its replay with the save, as File > Save's does: undo in a later sitting stops there.
  const std::uint8_t was_changed = game_changed;
  replay_record_game_saved();
  const int saved_action = replay_last_action();
  if (!save_game_as()) {
    // Cancelled or failed: neither the game in memory nor any file holds a save that did not happen.
    if (saved_action >= 0) replay_cut_at(saved_action);
    game_changed = was_changed;
    return false;
  }
  write_last_games(true);
  game_changed = 0;
  show_game_saved(form);
  return true;
}

bool save_button_click(main_form& form) {
  end_move_that_showed(form);
  // A game made with New Game and never saved has a folder but no name to write under.
  if (game_file_path.name().empty()) return save_as_menu(form);
  if (save_refused("Save Game")) return false;
  wfc::WFilePath target = game_file_path;
  target.set_extension(".OPS");
  if (!game_save_may_replace(target.path(), "Save Game")) return false;
  if (!save_may_lose_paths(target, "Save Game")) return false;
  const SetLinkAnswer link = ask_set_link_with_save();
  keep_player_replay_pause();
  const std::uint8_t was_changed = game_changed;
  replay_record_game_saved();
  const int saved_action = replay_last_action();
  keep_player_view();
  if (!write_game_file()) {
    // The file says nothing of a save that did not happen, and neither does the game in memory.
    if (saved_action >= 0) replay_cut_at(saved_action);
    game_changed = was_changed;
    return false;
  }
  settle_set_link(link);
  write_last_games(true);
  game_changed = 0;
  if (opened_from_autosave_copy()) forget_autosave_copy();
  show_game_saved(form);
  focus_redraw_button(form);
  return true;
}

void save_menu(main_form& form) {
  if (form.save_button.enabled()) save_button_click(form);
}

void zoom_in_button_click(main_form& form) {
  begin_zoom_pick();
  map_cursor = zoom_cursor;
  form.mapscreen_frame.set_cursor(map_cursor);
  update_tool_buttons(form);
  focus_redraw_button(form);
}

void zoom_out_button_click(main_form& form) {
  map_paint_enabled = 0;
  hourglass_cursors(form);
  zoom_out();
  if (zoom_level == 0) {
    form.zoom_out_button.enable(false);
    focus_redraw_button(form);
  }
  form.zoom_in_button.enable(true);
  set_scroll_bars(form);
  normal_cursors(form);
  last_hover_hex = end_location;
  map_paint_enabled = 1;
}

namespace {

// The window showed what the game held before the undo: the boxes are filled again for the location they
// show, and a cycle through pieces listed by what they had done ends, so that nothing shown still tells of
// the action taken back.
void show_game_after_undo(main_form& form) {
  if (cycle_position >= 0) {
    clear_cycle_list();
    for (wfc::PictureButton* b : {&form.gen_1, &form.gen_2, &form.gen_3}) {
      b->hide();
      b->enable(false);
    }
  }
  refill_info_boxes(form);
}

// What a mode holds besides the play lists, given up when the mode ends without its own end: the group being
// placed (4), the pieces picked from the pools with the stop button (6), the line of sight being checked and
// its marks (7 to 9), the card waiting for its location, whose window shows it again where it lies (10, 11).
void give_up_mode(main_form& form, int mode) {
  switch (mode) {
    case 4:
      placement_list.clear();
      break;
    case 6:
      free_pool_pick_list();
      form.gen_3.hide();
      form.gen_3.enable(false);
      break;
    case 7:
    case 8:
    case 9: {
      if (los_check_mode > 0) los_check_mode = -los_check_mode;
      const int marked[] = {los_spotter_hex, los_target_hex};
      los_spotter_hex = los_target_hex = -1;
      for (int l : marked)
        if (on_board(l)) redraw_hex(l);
      break;
    }
    case 10:
    case 11: {
      card_pile_index = -1;
      form.card_to_place = -1;
      form.card_source_pool = -1;
      if (mode == 10 &&
          std::find(std::begin(deck_forms), std::end(deck_forms), active_deck_form) != std::end(deck_forms) &&
          active_deck_form)
        active_deck_form->post_message(1);
      if (mode == 11 &&
          std::find(std::begin(hand_forms), std::end(hand_forms), active_hand_form) != std::end(hand_forms) &&
          active_hand_form)
        active_hand_form->post_message(1);
      break;
    }
    default:
      break;
  }
}

}  // namespace

void end_board_mode(main_form& form) {
  end_zoom_pick(form);
  const int mode = click_mode;
  if (mode == 0) return;
  // No step of a path that showed a hidden piece is taken back (what it showed stays shown, and on record):
  // the move ends where the path reached, as OK ends it.
  if (mode == 2 && move_has_shown() && move_path[0] != end_location) {
    ok_button_click(form);
    return;
  }
  // The locations the move or the selection marked are drawn again without their marks.
  std::vector<int> marked(move_path, move_path + move_path_length());
  for (int i = 0; i < list_length(moving_piece_list, max_moving_pieces, -1); ++i)
    if (moving_piece_list[i] >= 0 && moving_piece_list[i] < unit_count)
      marked.push_back(unit_info[static_cast<std::size_t>(moving_piece_list[i])].location);
  give_up_mode(form, mode);
  click_mode = 0;
  clear_play_lists();
  combat_side = 0;
  current_piece = 0;
  for (int l : marked)
    if (on_board(l)) redraw_hex(l);
  form.ok_button.enable(false);
  map_cursor = board_cursor;
  form.mapscreen_frame.set_cursor(map_cursor);
  update_tool_buttons(form);
  show_status_line(form, status::normal);
  refill_info_boxes(form);
}

bool move_that_showed_under_way() {
  const bool moving = click_mode == 2 || (click_mode == 1 && zoom_pick_return_mode == 2);
  return moving && move_has_shown() && move_path[0] != end_location;
}

void end_move_that_showed(main_form& form) {
  if (move_that_showed_under_way()) end_board_mode(form);
}

void end_move_that_showed_before_items(main_form& form, wfc::Menu& menu, const std::vector<int>& left_alone) {
  for (int i = 0; i < menu.count(); ++i) {
    if (wfc::Menu* sub = menu.popup_at(i)) {
      end_move_that_showed_before_items(form, *sub, left_alone);
      continue;
    }
    wfc::MenuItem* item = menu.at(i);
    if (!item || item->is_separator() || item->id() == 0) continue;
    if (std::find(left_alone.begin(), left_alone.end(), item->id()) != left_alone.end()) continue;
    // Bound last, so run first: the item's command finds the move ended.
    item->bind(wfc::ev::click, [&form](wfc::Event&) {
      end_move_that_showed(form);
      return false;
    });
  }
}

void replace_board_mode(main_form& form, int before) {
  const int started = click_mode;
  if (before == 1) {
    // The zoom pick is over; what it was started from is what the new mode replaces.
    map_cursor = board_cursor;
    form.mapscreen_frame.set_cursor(map_cursor);
    before = zoom_pick_return_mode == 1 ? 0 : zoom_pick_return_mode;
    zoom_pick_return_mode = 0;
  }
  if (before == 0 || before == started) return;
  if (before == 2 || before == 3) {
    // The move or the selection, which the new mode does not use, is taken back (or ended where a path that
    // showed a hidden piece reached).
    click_mode = before;
    end_board_mode(form);
  } else {
    give_up_mode(form, before);
  }
  click_mode = started;
  update_tool_buttons(form);
  show_returned_mode_status(form);
}

void escape_key(main_form& form) {
  if (click_mode == 1) {
    end_zoom_pick(form);
    update_tool_buttons(form);
    return;
  }
  end_board_mode(form);
}

void undo_button_click(main_form& form) {
  switch (click_mode) {
    case 1:
      end_zoom_pick(form);
      break;
    case 2:
      // With no step left to take back, Undo takes back the move itself.
      if (move_path[0] == end_location) {
        end_board_mode(form);
        break;
      }
      play_delete_sound();
      undo_move_step();
      break;
    case 3:
      play_delete_sound();
      undo_combat_step();
      if (attacker_list[0] == -1 && defender_list[0] == -1) end_board_mode(form);
      break;
    case 4:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
      // The placing, the pick of a location or the card waiting ends; the next Undo undoes the last action.
      end_board_mode(form);
      break;
    default:
      play_delete_sound();
      if (undo_last_action()) show_game_after_undo(form);
      break;
  }
  focus_redraw_button(form);
  update_tool_buttons(form);
}

void ok_button_click(main_form& form) {
  // OK in a zoom pick ends the pick, then what was under way before it.
  end_zoom_pick(form);
  switch (click_mode) {
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
      end_board_mode(form);
      return;
    default:
      break;
  }
  if (click_mode == 2) {
    commit_move();
    game_changed = 1;
    paint_info_boxes(form);
  } else if (click_mode == 3) {
    commit_combat();
    game_changed = 1;
  } else if (click_mode == 4) {
    // The group is done: the next one is asked for.
    form.ok_button.enable(false);
    add_pieces_command(form);
    return;
  }
  click_mode = 0;
  clear_play_lists();
  form.ok_button.enable(false);
  update_tool_buttons(form);
  show_status_line(form, status::normal);
}

void add_pieces_command(main_form& form) {
  if (!class_array || class_end_index() == 0) {
    wfc::message_box("No Classes Defined",
                     "Before you can make/place pieces, you need to define some piece classes.",
                     wfc::Icon::exclamation);
    return;
  }
  const int before = click_mode;
  click_mode = 4;
  begin_group_placement();
  if (placement_list.empty()) {
    // No group chosen: the placing ends, and a mode it was started from goes on as it was.
    click_mode = before == 4 ? 0 : before;
    show_status_line(form, status::normal);
    update_tool_buttons(form);
    show_returned_mode_status(form);
  } else {
    // A group to place: whatever else was under way ends.
    replace_board_mode(form, before);
    form.ok_button.enable(true);
    show_status_line(form, status::placing);
  }
}

void add_pieces_at_selected(main_form& form) {
  dialog_param = place_class_index;
  add_units_at(selected_hex, 0);
  board_paint(form);
  redraw_hex(selected_hex);
}

void new_pool_command(main_form& form) {
  // New > Force Pool makes a pool of the logged-on player's: one who may make none (the Visitor in a game
  // with players) is told so before the pools' window opens.
  if (!may_change_or_refuse(Thing::owned_by(owner_of_new_pool()), "Make New Pool")) return;
  pool_form_command(form);
}

void pool_form_command(main_form& form) {
  const bool had_pool = pool_array && pool_array[0].count != pool_end_count;
  const int before = click_mode;
  {
    edit_pool_form dialog;
    dialog.create(&form);
  }
  // Its Place Now starts a placing of its own: whatever else was under way ends.
  if (click_mode == 6) replace_board_mode(form, before);
  if (had_pool && click_mode == 6) update_tool_buttons(form);
}

namespace {
// After a placement from a pool ends, the pool form comes back for the next pick; the tool bar then shows
// whether another placement is under way.
void reopen_pool_form(main_form& form) {
  {
    edit_pool_form dialog;
    dialog.create(&form);
  }
  update_tool_buttons(form);
}
}  // namespace

void stop_button_click(main_form& form) {
  if (click_mode == 6) {
    free_pool_pick_list();
    click_mode = 0;
    form.gen_3.hide();
    form.gen_3.enable(false);
    form.cycle_button.enable(true);
    form.new_button.enable(true);
    reopen_pool_form(form);
    return;
  }
  if (cycle_position >= 0) cycle_position = -1;
  for (wfc::PictureButton* b : {&form.gen_1, &form.gen_2, &form.gen_3}) {
    b->hide();
    b->enable(false);
  }
}

void cycle_button_click(main_form& form) {
  {
    cycle_units_form dialog;
    dialog.create(&form);
  }
  if (cycle_position < 0) return;
  for (wfc::PictureButton* b : {&form.gen_1, &form.gen_2, &form.gen_3}) {
    b->show();
    b->enable(true);
  }
  if (show_cycle_instructions) show_instructions(2, &form);
  cycle_step(form, 0);
}

namespace {

void closing_steps(main_form& form) {
  map_cursor = board_cursor;
  form.mapscreen_frame.set_cursor(map_cursor);
  window_cursor = wfc::Cursor::arrow();
  update_tool_buttons(form);
}

// Modes 10 and 11: the card a deck or hand window handed over goes onto the location, on top of its stack.
// A card that has left the deck or hand it was taken from in the meantime is not placed.
void place_card_at(main_form& form, int location) {
  int c = form.card_to_place;
  const int source = form.card_source_pool;
  const bool from_deck = click_mode == 10;
  click_mode = 0;
  show_status_line(form, status::normal);
  const bool still_there = c >= 0 && c < unit_count && source >= 0 &&
                           (unit_info[static_cast<std::size_t>(c)].flags & unit_in_pool) != 0 &&
                           unit_info[static_cast<std::size_t>(c)].location == source;
  form.card_to_place = -1;
  if (!still_there) {
    info_box("Card Not Placed", "The card is no longer where it was taken from, so it was not placed.");
    return;
  }
  unit_info_struct& u = unit_info[static_cast<std::size_t>(c)];
  if (pool_array && static_cast<std::size_t>(source) < pool_array.size()) {
    std::int32_t& held = pool_array[static_cast<std::size_t>(source)].count;
    if (held > 0 && held < 30000) --held;
  }
  u.location = location;
  if (static_cast<std::size_t>(location) < hex_piece_count.size())
    ++hex_piece_count[static_cast<std::size_t>(location)];
  play_card_sound();
  u.flags &= static_cast<std::uint8_t>(~unit_in_pool);
  mark_card_player(c);
  // A card no replay holds yet (a new deck's) joins the records every replay holds as its play names it:
  // `c` follows it.
  const int face_up = u.hidden != 2 ? 1 : 0;
  c = from_deck ? replay_record_deck_card_played(source, c, location, face_up)
                : replay_record_hand_card_played(source, c, location, face_up);
  // On top of the stack is last in the table. The move is on record even for a card that lay last already:
  // the watchers' action count must not tell where in the table the card lay.
  const int top = table_end_for_top(c, location) - 1;
  if (c == top)
    replay_record_stack_order(c, c);
  else
    move_unit_in_array(c, top, true);
  board_paint(form);
  redraw_hex(location);
  // The window that handed the card over is told only while it is still open.
  const bool deck_open =
      std::find(std::begin(deck_forms), std::end(deck_forms), active_deck_form) != std::end(deck_forms);
  const bool hand_open =
      std::find(std::begin(hand_forms), std::end(hand_forms), active_hand_form) != std::end(hand_forms);
  if (from_deck && !deck_open) active_deck_form = nullptr;
  if (!from_deck && !hand_open) active_hand_form = nullptr;
  wfc::Form* source_window = from_deck ? static_cast<wfc::Form*>(active_deck_form) : active_hand_form;
  if (source_window) {
    source_window->bring_to_top();
    source_window->post_message(1);
  }
}

// Modes 7 to 9: the spotter (7, 8) or the target (9) of a line-of-sight check is the location; the check
// runs once both are known (the area check at once), and the mode follows what the check leaves.
void los_click(main_form& form, int location) {
  const int mode = click_mode;
  if (mode == 9)
    los_target_hex = location;
  else
    los_spotter_hex = location;
  if (mode == 8) los_target_hex = -1;
  board_paint(form);
  redraw_hex(location);
  if (mode == 7 && los_target_hex == -1) {
    click_mode = 9;
    show_status_line(form, status::los_target);
    return;
  }
  if (mode == 8) {
    check_area_los();
    wfc::pause(500);
    if (wfc::message_box("Check Another LOS?", "Would you like to check another area LOS?",
                         wfc::Icon::question, wfc::Buttons::yes_no) != wfc::id_yes &&
        los_check_mode > 0)
      los_check_mode = -los_check_mode;
    click_mode = los_check_mode < 0 ? 0 : 8;
    show_status_line(form, los_check_mode < 0 ? status::normal : status::los_spotter);
    return;
  }
  check_single_los();
  if (los_check_mode < 0) {
    click_mode = 0;
    show_status_line(form, status::normal);
  } else if (los_spotter_hex == -1) {
    click_mode = 7;
    show_status_line(form, status::los_spotter);
  } else {
    click_mode = 9;
    show_status_line(form, status::los_target);
  }
}

// The screen rectangle of a location's cell. The window's outer rectangle is on the screen, its client
// area inside the frame's border under the caption and the menu bar.
wfc::Rect location_on_screen(main_form& form, int location) {
  hex_cell_origin(location);
  const int w = hex_width_by_zoom[zoom_level];
  const wfc::Rect outer = form.rect();
  const wfc::Size client = form.client_size();
  const int border = std::max(0, (outer.width - client.width) / 2);
  const int client_top = outer.y + outer.height - border - client.height;
  const wfc::Rect view = form.mapscreen_frame.rect();
  return {outer.x + border + view.x + hex_pixel_x, client_top + view.y + hex_pixel_y, w, w};
}

// Moves the mouse pointer onto the middle of a location's cell.
void point_at_location(main_form& form, int location) {
  const wfc::Rect cell = location_on_screen(form, location);
  for (int i = 0; i < 3; ++i) wfc::set_pointer_position(cell.x + cell.width / 2, cell.y + cell.height / 2);
}

// After a command chosen on the board: what stands at the location under the pointer may have changed (a
// piece flipped or removed, a card turned), and the boxes show it at once, not when the pointer next
// enters the location. A placement waiting for its next location keeps its prompt in the piece box.
void refill_info_boxes_after_command(main_form& form) {
  if (click_mode != 4) refill_info_boxes(form);
}

// Modes 0, 3 and 5: the cards' menu when cards lie there, else the pieces of the location, whose Move,
// Attack and Defend start or extend a move or a combat selection.
void normal_click(main_form& form, int x, int y) {
  if (unit_count <= 0) return;
  selected_hex = pixel_to_hex(x, y);
  if (!on_board(selected_hex)) return;
  if (count_cards_at_location(form, selected_hex) > 0) {
    form.card_menu.show_at_pointer(&form);
  } else {
    run_unitactions(&form, location_on_screen(form, selected_hex));
  }
  if (click_mode == 2 || click_mode == 3) {
    form.ok_button.enable(true);
    if (click_mode == 2) form.undo_button.enable(false);
    if (click_mode == 3) form.undo_button.enable(attacker_list[0] != -1 || defender_list[0] != -1);
    game_changed = 1;
  }
  blit_back_map();
  board_paint(form);
  redraw_hex(selected_hex);
  refill_info_boxes_after_command(form);
}

}  // namespace

void screenshot_button_click(main_form& form) {
  wfc::FileDialog& d = form.screenshot_dialog;
  d.set_filters({{"Windows Bitmap Files (*.BMP)", "*.BMP"}, {"All Files (*.*)", "*.*"}});
  d.set_initial_folder(game_file_path.folder());
  d.set_initial_name("Screenshot.BMP");
  std::string path;
  // The name is checked once it has its ".BMP": the dialog asked only about the name as typed.
  for (;;) {
    if (!d.run()) return;
    path = d.path();
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) path.erase(dot);
    path += ".BMP";
    const wfc::FinalName step = wfc::check_final_name(path);
    if (step == wfc::FinalName::write) break;
    if (step == wfc::FinalName::cancel) return;
    // The dialog comes back at the name refused, to be mended.
    d.start_at(path);
  }
  // A copy of the whole back buffer, larger than the view, written beside the target and renamed over it.
  bool ok = false, drawn = false;
  if (!back_map_bitmap.empty()) {
    gdi::Bitmap copy;
    if (copy.create(back_map_bitmap.width(), back_map_bitmap.height(), 16)) {
      gdi::Canvas canvas(&copy);
      drawn = canvas.bit_blt(0, 0, copy.width(), copy.height(), back_map_bitmap, 0, 0, gdi::srccopy);
      ok = drawn && gdi::write_bmp_file(path, copy);
    }
  }
  const std::string still_safe = "Any file of that name is as it was.";
  execution_message_box(ok ? "Picture file saved OK."
                           : "File Error: the picture could not be saved as " +
                                 wfc::shown_path(wfc::WFilePath(path).file_name()) + "." +
                                 (drawn
                                      ? wfc::write_failure_note(still_safe)
                                      : "\n\rThe picture of the board could not be made.\n\r" + still_safe));
  focus_redraw_button(form);
}

void comment_button_click(main_form& form) {
  end_move_that_showed(form);
  // A comment is recorded for every player to see: the Visitor writes none in a game with players.
  if (!may_change_or_refuse(Thing::everybodys(), "Add a Comment to Replay")) return;
  {
    add_comment_form dialog;
    dialog.create(&form);
  }
  game_changed = 1;
  focus_redraw_button(form);
}

void goto_button_click(main_form& form) {
  find_location_result = end_location;
  find_map_loc_form_create(&form);
  const int n = find_location_result;
  if (n >= 0 && n < hex_count) {
    scroll_hex_into_view(n);
    set_scroll_bars(form);
    board_paint(form);
    // The flashes are shown through the window's own pause, so they are seen while the program waits.
    flash_hex_repeatedly(n, 3, 200);
    board_paint(form);
    point_at_location(form, n);
  }
  focus_redraw_button(form);
}

void board_left_click(main_form& form, int x, int y) {
  click_x = x;
  click_y = y;
  switch (click_mode) {
    case 1:
      hourglass_cursors(form);
      end_zoom_pick(form);
      map_paint_enabled = 0;
      zoom_in_at();
      set_scroll_bars(form);
      update_zoom_buttons(form);
      map_paint_enabled = 1;
      last_hover_hex = end_location;
      normal_cursors(form);
      break;
    case 2:
      selected_hex = pixel_to_hex(x, y);
      if (!on_board(selected_hex)) break;
      // A second click on the location the path ends at is no step of its own.
      if (move_path_length() > 0 && move_path[move_path_length() - 1] == selected_hex) break;
      add_move_step(selected_hex);
      form.undo_button.enable(true);
      game_changed = 1;
      break;
    case 10:
    case 11:
      selected_hex = pixel_to_hex(x, y);
      if (!on_board(selected_hex)) break;
      place_card_at(form, selected_hex);
      game_changed = 1;
      break;
    case 4:
      selected_hex = pixel_to_hex(x, y);
      if (!on_board(selected_hex)) break;
      create_units_at(selected_hex, 0, 1);
      board_paint(form);
      redraw_hex(selected_hex);
      form.ok_button.enable(true);
      game_changed = 1;
      if (pool_place_option) ok_button_click(form);
      if (click_mode == 4) show_placement_prompt(2);
      break;
    case 6:
      selected_hex = pixel_to_hex(x, y);
      if (!on_board(selected_hex)) break;
      place_units_from_pools(selected_hex);
      board_paint(form);
      redraw_hex(selected_hex);
      form.cycle_button.enable(true);
      form.new_button.enable(true);
      form.gen_3.enable(false);
      form.gen_3.hide();
      game_changed = 1;
      click_mode = 0;
      wfc::pause(300);
      update_tool_buttons(form);
      reopen_pool_form(form);
      break;
    case 7:
    case 8:
    case 9:
      selected_hex = pixel_to_hex(x, y);
      if (!on_board(selected_hex)) break;
      los_click(form, selected_hex);
      break;
    default:
      normal_click(form, x, y);
      break;
  }
  closing_steps(form);
}

void board_right_click(main_form& form, int x, int y) {
  click_x = x;
  click_y = y;
  selected_hex = pixel_to_hex(x, y);
  if (click_mode == 2 || click_mode == 3) {
    // The move ends where the right button was clicked, as the status line says, whether or not a path
    // was started; a click on the location the path already ends at adds nothing.
    const int n = move_path_length();
    if (click_mode == 2 && on_board(selected_hex) && (n == 0 || move_path[n - 1] != selected_hex))
      add_move_step(selected_hex);
    ok_button_click(form);
    return;
  }
  switch (rmb_mode) {
    case 1:
      if (play_refused_at(selected_hex, "Move All Pieces")) return;
      // A move started here ends whatever else was under way.
      if (on_board(selected_hex) && click_mode != 0) end_board_mode(form);
      if (on_board(selected_hex) && move_all_pieces_at(selected_hex) > 0) {
        update_tool_buttons(form);
        return;
      }
      form.rmb_options.show_at_pointer(&form);
      refill_info_boxes_after_command(form);
      break;
    case 2:
      if (zoom_level >= 2) {
        zoom_out_button_click(form);
      } else {
        begin_zoom_pick();
        board_left_click(form, x, y);
      }
      break;
    case 3:
    case 4:
      if (use_elevations == 0) {
        form.rmb_options.show_at_pointer(&form);
        refill_info_boxes_after_command(form);
        break;
      }
      if (rmb_mode == 3 && click_mode == 9 && on_board(los_spotter_hex)) {
        const int old_spotter = los_spotter_hex;
        los_spotter_hex = -1;
        board_paint(form);
        redraw_hex(old_spotter);
      }
      if (!on_board(selected_hex)) break;
      // A check started here ends whatever else was under way but another check.
      if (click_mode < 7 || click_mode > 9) end_board_mode(form);
      click_mode = rmb_mode == 3 ? 7 : 8;
      los_check_mode = rmb_mode == 3 ? 1 : 2;
      board_left_click(form, x, y);
      break;
    case 5:
      wait_cursor_redraw(form);
      break;
    case 6:
      if (on_board(selected_hex)) add_pieces_at_selected(form);
      break;
    default:
      form.rmb_options.show_at_pointer(&form);
      refill_info_boxes_after_command(form);
      break;
  }
}

void clear_replay_menu(main_form& form) {
  dialog_param = 1;
  advance_turn_form dialog;
  dialog.create(&form);
  show_status_line(form, status::normal);
  redraw_board();
  update_tool_buttons(form);
}

void show_all_menu(main_form& form) {
  const wfc::Rect r = form.rect();
  dialog_pos_x = r.x;
  replay_window_right = r.x + r.width;
  dialog_pos_y = r.y;
  replay_window_bottom = r.y + r.height;
  wfc::PictureButton* const buttons[] = {&form.open_button,     &form.save_button,    &form.zoom_in_button,
                                         &form.zoom_out_button, &form.redraw_button,  &form.roll_die_button,
                                         &form.comment_button,  &form.cycle_button,   &form.undo_button,
                                         &form.new_button,      &form.goto_button,    &form.ScreenShot};
  for (wfc::PictureButton* b : buttons) b->enable(false);
  replay_showing_all = 1;
  // Replay Settings left without Start Replay cancel the whole command.
  const bool cancelled = view_replay() == 2;
  dialog_pos_x = dialog_pos_y = 0;
  if (!cancelled &&
      wfc::message_box(
          "Further Actions",
          "Do you want to clear the replay and/or reset \n\rpiece flags, or adjust the current turn?",
          wfc::Icon::question, wfc::Buttons::yes_no) == wfc::id_yes) {
    dialog_param = 1;
    advance_turn_form dialog;
    dialog.create(&form);
  }
  show_status_line(form, status::normal);
  replay_showing_all = 0;
  for (wfc::PictureButton* b : buttons) b->enable(true);
  form.ok_button.enable(true);
  update_tool_buttons(form);
}

void next_turn_menu(main_form& form) {
  // The window opens on the current turn, as it does after Show All: the routine the players follow (one
  // click on the up arrow) moves the turn on by one, whichever way they came to the window.
  dialog_param = 1;
  advance_turn_form dialog;
  dialog.create(&form);
  show_status_line(form, status::normal);
}

void edit_turn_names_menu(main_form& form) {
  // The turn names are the game's, shown to every player alike: a player who may not change them is told so
  // before the form opens (without a gamemaster the others agree when the names are saved).
  if (refused_before_opening(Thing::game_settings(), "Edit Turn Names")) return;
  edit_turn_names_form dialog;
  dialog.create(&form);
  show_status_line(form, status::normal);
}

void bind_play_menu_items(main_form& form) {
  auto bind = [&form](int id, void (*command)(main_form&)) {
    bind_menu_click(form.Mainmenu, id, [&form, command] { command(form); });
  };
  bind(1005, save_menu);
  bind(1006, [](main_form& f) { save_as_menu(f); });
  bind(1018, pool_form_command);
  bind(1019, [](main_form&) { run_edit_flip_def(); });
  bind(1025, new_pool_command);
  bind(1028, show_all_menu);
  bind(1030, clear_replay_menu);
  bind(1032, next_turn_menu);
  bind(1033, edit_turn_names_menu);
  bind(1075, [](main_form& f) {
    if (hex_count <= 0) return;
    // What the combat summary adds up is the game's, shown to every player alike: agreed when it is chosen.
    static const char caption[] = "Combat: Set Summary Values";
    if (refused_before_opening(Thing::game_settings(), caption)) return;
    const std::uint8_t classes = combat_class_value_mask, pieces = combat_piece_value_mask;
    {
      set_combat_sum_vals_form dialog;
      dialog.create(&f);
    }
    keep_game_change(caption, summary_values_change(classes, pieces), [classes, pieces] {
      combat_class_value_mask = classes;
      combat_piece_value_mask = pieces;
    });
  });
  // Game > Right Mouse Button Options.
  const std::pair<int, std::uint8_t> rmb_items[] = {{1082, 0}, {1084, 1}, {1085, 6}, {1087, 2},
                                                    {1088, 5}, {1090, 3}, {1091, 4}};
  for (auto [id, mode] : rmb_items) bind_menu_click(form.Mainmenu, id, [mode = mode] { rmb_mode = mode; });
}

void bind_play_buttons(main_form& form) {
  // The right button's popup (loaded once, unlike the menu bar): the location is the one right-clicked.
  wfc::Menu& r = form.rmb_options;
  auto bind_popup = [&r, &form](int id, void (*command)(main_form&)) {
    if (!r.find(id)) return;
    r.item(id).bind(wfc::ev::click, [&form, command](wfc::Event&) {
      command(form);
      return false;
    });
  };
  // Its items as the right-clicked location and the zoom level allow: Move All and Remove All while a piece
  // drawn there is one the player may play with, Flip All while one is his to flip.
  r.bind(wfc::ev::popup_init, [&r](wfc::Event&) {
    bool playable = false, flippable = false;
    if (on_board(selected_hex))
      for (int p = 0; p < unit_count && !(playable && flippable); ++p) {
        const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
        if (u.location != selected_hex || (u.flags & unit_in_pool) != 0 || unit_visibility(p) == 0) continue;
        playable = playable || may_change(Thing::piece_of(p), Change::play);
        flippable = flippable || may_change(Thing::piece_of(p));
      }
    for (int id : {10000, 10001})
      if (r.find(id)) r.enable(id, playable);
    if (r.find(10003)) r.enable(10003, flippable);
    for (int id : {10009, 10010})
      if (r.find(id)) r.enable(id, use_elevations != 0);
    if (r.find(10005)) r.enable(10005, zoom_level < 2);
    if (r.find(10006)) r.enable(10006, zoom_level > 0);
    return false;
  });
  bind_popup(10000, [](main_form& f) {
    if (play_refused_at(selected_hex, "Move All Pieces")) return;
    if (on_board(selected_hex)) end_board_mode(f);
    if (move_all_pieces_at(selected_hex) > 0) update_tool_buttons(f);
  });
  // The hammer menu's pool and placing items.
  wfc::Menu& h = form.hammer_menu;
  const std::pair<int, void (*)(main_form&)> hammer_items[] = {
      {10001, pool_form_command}, {10005, pool_form_command}, {10007, add_pieces_command}};
  for (auto [id, command] : hammer_items) {
    if (!h.find(id)) continue;
    h.item(id).bind(wfc::ev::click, [&form, command](wfc::Event&) {
      command(form);
      return false;
    });
  }
  bind_popup(10002, [](main_form& f) {
    if (on_board(selected_hex)) add_pieces_at_selected(f);
  });
  bind_popup(10005, [](main_form& f) {
    begin_zoom_pick();
    board_left_click(f, click_x, click_y);
  });
  bind_popup(10006, zoom_out_button_click);
  bind_popup(10007, wait_cursor_redraw);

  form.save_button.bind(wfc::ev::click, [&form](wfc::Event&) {
    save_button_click(form);
    return false;
  });
  form.zoom_in_button.bind(wfc::ev::click, [&form](wfc::Event&) {
    zoom_in_button_click(form);
    return false;
  });
  form.zoom_out_button.bind(wfc::ev::click, [&form](wfc::Event&) {
    zoom_out_button_click(form);
    return false;
  });
  form.undo_button.bind(wfc::ev::click, [&form](wfc::Event&) {
    undo_button_click(form);
    return false;
  });
  form.ok_button.bind(wfc::ev::click, [&form](wfc::Event&) {
    ok_button_click(form);
    return false;
  });
  form.roll_die_button.bind(wfc::ev::click, [&form](wfc::Event&) {
    end_move_that_showed(form);
    roll_dice();
    focus_redraw_button(form);
    return false;
  });
  form.cycle_button.bind(wfc::ev::click, [&form](wfc::Event&) {
    cycle_button_click(form);
    return false;
  });
  form.gen_1.bind(wfc::ev::click, [&form](wfc::Event&) {
    cycle_step(form, -1);
    return false;
  });
  form.gen_2.bind(wfc::ev::click, [&form](wfc::Event&) {
    cycle_step(form, 1);
    return false;
  });
  form.comment_button.bind(wfc::ev::click, [&form](wfc::Event&) {
    comment_button_click(form);
    return false;
  });
  form.goto_button.bind(wfc::ev::click, [&form](wfc::Event&) {
    goto_button_click(form);
    return false;
  });
  form.ScreenShot.bind(wfc::ev::click, [&form](wfc::Event&) {
    screenshot_button_click(form);
    return false;
  });
  form.gen_3.bind(wfc::ev::click, [&form](wfc::Event&) {
    stop_button_click(form);
    return false;
  });
  form.mapscreen_frame.bind(wfc::ev::click, [&form](wfc::Event& e) {
    if (hex_array.empty() || hex_count <= 0) return false;
    board_left_click(form, static_cast<int>(e.param1), static_cast<int>(e.param2));
    return false;
  });
  // The pointer over the board fills the information boxes for the location under it.
  form.mapscreen_frame.bind(wfc::ev::mouse_move, [&form](wfc::Event& e) {
    click_x = static_cast<int>(e.param1);
    click_y = static_cast<int>(e.param2);
    if (hex_array.empty() || hex_count <= 0 || map_paint_enabled == 0) return false;
    show_hover_info(form, click_x, click_y);
    return false;
  });
  form.mapscreen_frame.bind(wfc::ev::right_click, [&form](wfc::Event& e) {
    if (hex_array.empty() || hex_count <= 0) return false;
    board_right_click(form, static_cast<int>(e.param1), static_cast<int>(e.param2));
    return false;
  });
}

}  // namespace kvrgame
