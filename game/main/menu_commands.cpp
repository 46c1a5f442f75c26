#include "game/main/menu_commands.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/data/files/auto_save.h"
#include "game/data/files/info_page.h"
#include "game/data/files/map_file.h"
#include "game/data/files/new_game.h"
#include "game/data/files/open_game.h"
#include "game/data/files/program_lists.h"
#include "game/data/files/save_game.h"
#include "game/data/forms/info_page_form.h"
#include "game/data/forms/status_line.h"
#include "game/data/model/board.h"
#include "game/data/model/file_names.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/preferences.h"
#include "game/data/model/program_services.h"
#include "game/data/model/sounds.h"
#include "game/data/model/symbol_tables.h"
#include "game/main/edit_text_form.h"
#include "game/main/main_form.h"
#include "game/main/main_menus.h"
#include "game/main/menu_binding.h"
#include "game/main/new_game_help_form.h"
#include "game/main/play_commands.h"
#include "game/main/player_commands.h"
#include "game/pieces/rules/class_table.h"
#include "game/pieces/rules/flip_units.h"
#include "game/pieces/rules/keepers.h"
#include "game/pieces/rules/unit_table.h"
#include "game/play/board_moves.h"
#include "game/play/unit_actions_form.h"
#include "game/players/reveal_rules.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/pools/cards.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "game/view/draw_board.h"
#include "game/view/pieces_shown.h"
#include "game/view/view_state.h"
#include "platform/base/system_path.h"
#include "platform/shell/help.h"
#include "platform/wfc/event_ids.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

namespace {

// The pieces standing on the location (not in a pool), in piece-table order.
std::vector<int> pieces_on(int location) {
  std::vector<int> list;
  if (!on_board(location)) return list;
  for (int p = 0; p < unit_count; ++p) {
    const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    if (u.location == location && (u.flags & unit_in_pool) == 0) list.push_back(p);
  }
  return list;
}

std::uint8_t flipped(std::uint8_t v) {
  return v == 0 ? 1 : 0;
}

// The menus from the bar down to the item: each menu with the position taken in it.
bool path_to_item(wfc::Menu& m, int id, std::vector<std::pair<wfc::Menu*, int>>& path) {
  for (int i = 0; i < m.count(); ++i) {
    wfc::MenuItem* it = m.at(i);
    if (!it->popup() && !it->is_separator() && it->id() == id) {
      path.emplace_back(&m, i);
      return true;
    }
    if (wfc::Menu* sub = m.popup_at(i)) {
      path.emplace_back(&m, i);
      if (path_to_item(*sub, id, path)) return true;
      path.pop_back();
    }
  }
  return false;
}

// Retitles the popup entry `up` levels above the item `id` (1: the popup that holds the item).
void set_popup_title(wfc::Menu& bar, int id, int up, const std::string& text) {
  std::vector<std::pair<wfc::Menu*, int>> path;
  if (!path_to_item(bar, id, path) || static_cast<int>(path.size()) <= up) return;
  auto [menu, position] = path[path.size() - 1 - static_cast<std::size_t>(up)];
  menu->set_text_at(position, wfc::WString(text));
}

// The check mark of an item, or false when the bar does not hold it.
bool checked(wfc::Menu& m, int id) {
  return m.find(id) && m.checked(id);
}

void symbols_per_hex_command(main_form& form, int zoom, int item) {
  wfc::Menu& m = form.Mainmenu;
  const int first = 1038 + 6 * zoom;
  std::uint8_t& value = stack_display_by_zoom[zoom];
  value = symbols_per_hex_after(value, item, checked(m, first), checked(m, first + 1), checked(m, first + 2),
                                checked(m, first + 4));
  wait_cursor_redraw(form);
}

void toggle_and_redraw(main_form& form, std::uint8_t& setting) {
  setting = flipped(setting);
  wait_cursor_redraw(form);
}

bool any_player_uses_hidden_pieces() {
  const int n = player_count();
  for (int i = 0; i < n; ++i)
    if (player_array[static_cast<std::size_t>(i)].flags & 1) return true;
  return false;
}

void set_reveal_item(wfc::Menu& m, int id, const char* text, std::uint8_t on) {
  m.set_text(id, wfc::WString(std::string(text) + (on ? ": ON" : ": OFF")));
  m.check(id, on != 0);
}

std::string info_page_item_text(int n) {
  const std::string digit(1, static_cast<char>('0' + n));
  if (!ip_array[n].name.empty()) return digit + ": " + ip_array[n].name;
  if (info_page_forms[n]) return digit + ": * New - Editing *";
  return digit + ":  (Empty)";
}

// The bar's state that depends on the game (steps that apply only while a game is loaded and the board
// may paint).
void game_menu_state(main_form& form) {
  wfc::Menu& m = form.Mainmenu;
  // Revealing makes sense only when somebody hides pieces; the texts then say whether each option is on.
  // Running an auto-reveal rewrites every piece's hidden state: a player's command, never the visitor's.
  const bool may_run_reveal = logged_on_as_player();
  for (int id : {1117, 1119, 1121}) m.enable(id, false);
  if (any_player_uses_hidden_pieces()) {
    for (int id : {1117, 1119, 1121}) m.enable(id, true);
    m.enable(1117, may_run_reveal);
    set_reveal_item(m, 1119, "Auto-Reveal When &Moving (Range)", auto_reveal_moving_range);
    set_reveal_item(m, 1120, "Auto-Reveal When Moving (L&OS)", auto_reveal_moving_los);
    set_reveal_item(m, 1121, "Auto-Reveal &During Combat", combat_reveal);
  }

  std::string title = "Symbols per Hex: ";
  for (int z = 0; z < 3; ++z)
    title += std::string(z ? "/" : "") + symbols_per_hex_code(stack_display_by_zoom[z]);
  set_popup_title(m, 1038, 2, title);
  for (int z = 0; z < 3; ++z)
    for (int k = 0; k < 3; ++k) m.check(1038 + 6 * z + k, false);
  for (int z = 0; z < 3; ++z) {
    const int first = 1038 + 6 * z;
    int base = -1;
    bool overlay = false;
    switch (stack_display_by_zoom[z]) {
      case 1:
        base = 0;
        break;
      case 101:
        base = 0;
        overlay = true;
        break;
      case 200:
        base = 1;
        break;
      case 201:
        base = 1;
        overlay = true;
        break;
      case 4:
        base = 2;
        break;
      case 104:
        base = 2;
        overlay = true;
        break;
      default:
        break;
    }
    if (base < 0) continue;
    m.check(first + base, true);
    m.check(first + 4, overlay);
  }

  if (sym_set_flag2 != 0 || grid_symbol < 0 || grid_symbol >= terrain_sym_count) {
    m.enable(1056, false);
    grid_display = 0;
  } else {
    m.enable(1056, true);
    m.check(1056, grid_display == 1);
  }
  m.check(1067, sound_on != 0);
  m.check(1068, sound_on == 0);
  m.check(1070, fast_draw != 0);
  m.check(1071, fast_draw == 0);
  m.check(1073, autosave_on != 0);
  m.check(1075, combat_class_value_mask != 0 || combat_piece_value_mask != 0);
  m.check(1145, default_comment_text != 0);
  for (int id : {1126, 1127, 1118, 1120}) m.enable(id, use_elevations != 0);
  m.enable(1118, use_elevations != 0 && may_run_reveal);
  m.check(1124, use_elevations != 0);
  m.check(1058, show_hexsides != 0);
  m.check(1057, show_hexlines != 0);
  m.check(1059, show_placenames != 0);
  m.check(1060, (show_pieces_flags & 1) != 0);
  m.check(1061, (show_pieces_flags & 2) == 0);

  static const std::pair<int, const char*> rmb_titles[] = {
      {1082, "Right Mouse Button (Normal)"},       {1084, "Right Mouse Button: (Move)"},
      {1087, "Right Mouse Button: (Zoom)"},        {1090, "Right Mouse Button: (Single LOS)"},
      {1091, "Right Mouse Button: (Area LOS)"},    {1088, "Right Mouse Button: (Redraw)"},
      {1085, "Right Mouse Button: (Place Pieces)"}};
  for (const auto& [id, text] : rmb_titles) m.check(id, false);
  const int mode = rmb_mode <= 6 ? rmb_mode : 0;
  const auto& [rmb_item, rmb_title] = rmb_titles[mode];
  m.check(rmb_item, true);
  set_popup_title(m, 1082, 1, rmb_title);

  for (int n = 0; n < 10; ++n) m.set_text(1093 + n, wfc::WString(info_page_item_text(n)));
  m.check(1103, scale_info_bitmaps == 0);
  // A help file that appears later is offered at the next start.
  if (!shell::help_available(help_index_file)) m.enable(1153, false);
  if (!shell::help_available(help_manual_file)) m.enable(1154, false);
  m.check(1151, resizable_forms != 0);
}

void run_new_game_help() {
  if (show_new_game_help) open_new_game_help();
}

// A game with no usable board after a cancelled or failed board choice: with a board still loaded the
// empty game plays on it; without one nothing is left to play.
void new_game_without_board(main_form& form, const wfc::WFilePath& old_path) {
  if (!hex_array.empty() && hex_count > 0) {
    rebuild_hex_piece_counts();
    logged_on_player = -1;
    logged_on = 1;
    forget_previous_player(form);
    redraw_board();
  } else {
    free_game_data();
    game_file_path = old_path;
  }
  show_status_line(form, class_array ? status::normal : status::no_game);
}

}  // namespace

std::uint8_t symbols_per_hex_after(std::uint8_t value, int item, bool inside, bool centred, bool four,
                                   bool overlay) {
  switch (item) {
    case 0:
      return overlay ? 101 : 1;
    case 1:
      return overlay ? 201 : 200;
    case 2:
      return overlay ? 104 : 4;
    case 4: {
      const bool plain = value == 1 || value == 4 || value == 200;
      int base = -1;
      if (inside) base = 0;
      if (centred) base = 1;
      if (four) base = 2;
      if (base < 0) return value;
      static const std::uint8_t with_overlay[] = {101, 201, 104};
      static const std::uint8_t without[] = {1, 200, 4};
      return plain ? with_overlay[base] : without[base];
    }
    default:
      return value;
  }
}

const char* symbols_per_hex_code(std::uint8_t value) {
  switch (value) {
    case 1:
    case 101:
      return "1";
    case 4:
    case 104:
      return "4";
    case 200:
    case 201:
      return "1C";
    default:
      return "";
  }
}

void new_game_menu(main_form& form) {
  if (game_changed) {
    ask_save_game();
    if (dialog_param == 0) return;
  }
  show_status_line(form, status::new_game);
  const wfc::WFilePath old_path = game_file_path;
  // A name a file may hold, in any letters, as Save As takes it; asked again after the box that says which
  // characters are refused, or that an open would take a game of that name for an auto-save copy, with the
  // name refused to mend.
  std::string name;
  for (;;) {
    game_file_path.set_file_name("");
    entered_text = wfc::WString();
    entered_name.clear();
    {
      edit_text_form dialog;
      dialog.typed_name = name;
      dialog.create(&form);
    }
    name = entered_name;
    if (name.empty()) {
      // Nothing was made: the game in memory keeps its name.
      game_file_path = old_path;
      show_status_line(form, class_array ? status::normal : status::no_game);
      return;
    }
    if (!check_typed_file_name(name) && !autosave_copy_name_refused(name)) break;
  }
  game_file_path = default_path_names.games_dir;
  game_file_path.set_file_name(name);
  new_empty_game();
  // Nothing of the game before stays with the new one: no card file, info page or board link of it is
  // named by the new game's saves or copied by its Save As.
  forget_previous_game_files();
  file_resolved = 0;
  chosen_file_path = (!hex_array.empty() && hex_count > 0) ? map_file_path : default_path_names.games_dir;
  if (!load_map_file()) {
    new_game_without_board(form, old_path);
    return;
  }
  hex_piece_count.assign(static_cast<std::size_t>(hex_count), 0);
  new_empty_game();
  game_map_link_path = map_file_path;
  reset_los_values();
  view_top_left_hex = 0;
  zoom_level = 0;
  logged_on_player = -1;
  logged_on = 1;
  forget_previous_player(form);
  reset_view_after_load(form);
  show_status_line(form, status::normal);
  insert_game_menus(form);
  // A new game lives in its board's folder under the entered name.
  game_file_path.set_folder(map_file_path.folder());
  run_new_game_help();
}

void hide_all_but_top_menu(main_form& form) {
  if (!unit_info || hex_count <= 0) return;
  // A player hides and shows his own pieces only (a gamemaster everyone's), and his stacks are made of
  // those alone: which of his pieces stays in sight never depends on pieces he may not see. A card's hidden
  // state is its face, which only a recorded flip turns: cards take no part.
  std::vector<int> top(static_cast<std::size_t>(hex_count), -1);
  auto board_location = [](int p, const unit_info_struct& u) {
    return on_board(u.location) && (u.flags & unit_in_pool) == 0 && u.value_types[0] != card_value_type &&
                   may_change(Thing::piece_of(p))
               ? u.location
               : -1;
  };
  // With pieces on the board and none of them his, the player is told whose they are.
  int first_on_board = -1;
  bool any_kept = false;
  for (int p = 0; p < unit_count && !any_kept; ++p) {
    const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    if (!on_board(u.location) || (u.flags & unit_in_pool) != 0) continue;
    if (first_on_board < 0) first_on_board = p;
    any_kept = board_location(p, u) >= 0;
  }
  if (!any_kept && first_on_board >= 0 &&
      !may_change_or_refuse(Thing::piece_of(first_on_board), "Hide All But Top Pieces"))
    return;
  std::vector<std::uint8_t> before(static_cast<std::size_t>(unit_count));
  for (int p = 0; p < unit_count; ++p)
    before[static_cast<std::size_t>(p)] = unit_info[static_cast<std::size_t>(p)].hidden;
  for (int p = 0; p < unit_count; ++p) {
    unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    const int at = board_location(p, u);
    if (at < 0 || (u.flags & unit_on_top) == 0 || top[static_cast<std::size_t>(at)] >= 0) continue;
    u.hidden = 0;
    top[static_cast<std::size_t>(at)] = p;
  }
  for (int p = 0; p < unit_count; ++p) {
    unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    const int at = board_location(p, u);
    if (at < 0) continue;
    int& t = top[static_cast<std::size_t>(at)];
    if (t == p) continue;
    if (t >= 0) {
      u.hidden = 2;
    } else {
      t = p;
      u.hidden = 0;
    }
  }
  // Each piece whose hidden state changed is recorded as such a change, which also marks the game changed.
  for (int p = 0; p < unit_count; ++p) {
    const int old = before[static_cast<std::size_t>(p)], now = unit_info[static_cast<std::size_t>(p)].hidden;
    if (old != now) replay_record_hidden_change(logged_on_player, p, old, now);
  }
  wait_cursor_redraw(form);
}

void remove_all_pieces_at_selected(main_form& form) {
  if (!on_board(selected_hex) || !unit_info) return;
  const int location = selected_hex;
  if (play_refused_at(location, "Remove All Pieces")) return;
  // Each removal is recorded, so that the piece's keeper sees in the replay where it went. What stays (a card
  // another player played face down) is told once.
  // The one told is the first the pieces' window lists.
  int kept = -1;
  for (const shown_piece& s : pieces_shown_at(location))
    if (kept < 0 && !may_change(Thing::piece_of(s.piece), Change::remove)) kept = s.piece;
  for (int p : pieces_on(location)) {
    if (unit_visibility(p) == 0) continue;
    if (may_change(Thing::piece_of(p), Change::remove)) remove_unit_from_map(p);
  }
  if (kept >= 0)
    may_change_or_refuse(is_card_piece(kept) ? Thing::card_of(kept) : Thing::piece_of(kept), "Remove All Pieces",
                         Change::remove);
  board_paint(form);
  redraw_hex(location);
}

void flip_all_pieces_at_selected(main_form& form) {
  if (!on_board(selected_hex) || !unit_info) return;
  const int location = selected_hex;
  // A flip changes what hides a piece: only the player's own pieces flip (a gamemaster's: all). One sound
  // for the lot, so that the sounds do not count pieces.
  bool any_mine = false, flipped_any = false, flip_refused = false;
  // The piece a refusal names is the first the pieces' window lists.
  int refused = -1;
  for (const shown_piece& s : pieces_shown_at(location))
    if (refused < 0 && !may_change(Thing::piece_of(s.piece))) refused = s.piece;
  for (int p : pieces_on(location)) {
    if (!may_change(Thing::piece_of(p))) continue;
    any_mine = true;
    // A flip that would make the piece another's is told once; the other pieces it would reach stay.
    if (!may_flip(p)) {
      if (!flip_refused) may_flip_or_refuse(p, "Flip All Pieces");
      flip_refused = true;
      continue;
    }
    if (flip_unit(p)) {
      flipped_any = true;
      continue;
    }
    // A piece the player may not see fully flips only by a definition that exists: neither its class's
    // name nor the class chooser may show what it is.
    if (unit_visibility(p) != 3) continue;
    const int cls = unit_info[static_cast<std::size_t>(p)].class_index;
    if (ask_permanent_flip(cls)) {
      services().edit_flip_definition_for(cls);
      if (may_flip_or_refuse(p, "Flip All Pieces") && flip_unit(p)) flipped_any = true;
    } else if (change_unit_class(p, false)) {
      flipped_any = true;
    }
  }
  if (flipped_any) play_flip_sound();
  if (!any_mine && refused >= 0) may_change_or_refuse(Thing::piece_of(refused), "Flip All Pieces");
  board_paint(form);
  redraw_hex(location);
}

void menu_bar_init(main_form& form) {
  read_last_games();
  wfc::Menu* file = form.Mainmenu.popup_at(0);
  if (file) {
    for (int id = 1010; id <= 1014; ++id) file->remove_item(id);
    for (int n = 0; n < recent_game_slots && !recent_games[n].empty(); ++n)
      file->insert_item(-1, 1010 + n, wfc::shown_menu_path(recent_games[n].path()));
    for (int n = 0; n < recent_game_slots && !recent_games[n].empty(); ++n)
      form.Mainmenu.item(1010 + n).bind(wfc::ev::click, [&form, n](wfc::Event&) {
        recent_game_to_open = n;
        open_game_command(form);
        recent_game_to_open = -1;
        return false;
      });
  }
  form.Mainmenu.check(1136, ask_place_from_pools != 0);
  form.Mainmenu.check(1137, ask_remove_to_pool != 0);
  form.Mainmenu.check(1138, auto_place_from_pool != 0);
  form.Mainmenu.check(1139, auto_remove_to_pool != 0);
  form.Mainmenu.check(1141, sort_classes != 0);
  form.Mainmenu.check(1143, (combat_flags & 2) != 0);
  if (!unit_info || !class_array || map_paint_enabled == 0) return;
  game_menu_state(form);
}

void bind_menu_command_items(main_form& form) {
  wfc::Menu& m = form.Mainmenu;
  bind_menu_click(m, 1001, [&form] { new_game_menu(form); });
  bind_menu_click(m, 1024, [&form] { add_pieces_command(form); });
  for (int z = 0; z < 3; ++z)
    for (int item : {0, 1, 2, 4})
      bind_menu_click(m, 1038 + 6 * z + item, [&form, z, item] { symbols_per_hex_command(form, z, item); });
  bind_menu_click(m, 1056, [&form] {
    grid_display = grid_display == 1 ? 2 : 1;
    redraw_board();
    board_paint(form);
  });
  bind_menu_click(m, 1057, [&form] { toggle_and_redraw(form, show_hexlines); });
  bind_menu_click(m, 1058, [&form] { toggle_and_redraw(form, show_hexsides); });
  bind_menu_click(m, 1059, [&form] { toggle_and_redraw(form, show_placenames); });
  bind_menu_click(m, 1060, [&form] {
    show_pieces_flags ^= 1;
    wait_cursor_redraw(form);
  });
  bind_menu_click(m, 1061, [&form] {
    show_pieces_flags ^= 2;
    wait_cursor_redraw(form);
  });
  bind_menu_click(m, 1063, [] { put_class_on_top(); });
  bind_menu_click(m, 1070, [] { fast_draw = 1; });
  bind_menu_click(m, 1071, [] { fast_draw = 0; });
  bind_menu_click(m, 1103, [] { scale_info_bitmaps = scale_info_bitmaps == 0 ? 1 : 0; });
  bind_menu_click(m, 1121, [] { switch_reveal_rule(combat_reveal, "Reveal Pieces During Combat"); });
  bind_menu_click(m, 1122, [&form] { hide_all_but_top_menu(form); });
  // The placing and dice preferences go to the preferences file at once.
  for (auto [id, setting] : {std::pair<int, std::uint8_t*>{1136, &ask_place_from_pools},
                             {1137, &ask_remove_to_pool},
                             {1138, &auto_place_from_pool},
                             {1139, &auto_remove_to_pool}})
    bind_menu_click(m, id, [setting] {
      *setting = flipped(*setting);
      write_preferences();
    });
  bind_menu_click(m, 1143, [] {
    combat_flags ^= 2;
    write_preferences();
  });
  bind_menu_click(m, 1145, [] { default_comment_text = flipped(default_comment_text); });
  bind_menu_click(m, 1151, [] { resizable_forms = flipped(resizable_forms); });
  bind_menu_click(m, 1153, [] { shell::open_help(help_index_file, shell::HelpCommand::finder, help_section); });
  bind_menu_click(m, 1154, [] { shell::open_help(help_manual_file, shell::HelpCommand::contents, help_section); });
}

void bind_menu_popup_items(main_form& form) {
  wfc::Menu& r = form.rmb_options;
  bind_menu_click(r, 10001, [&form] { remove_all_pieces_at_selected(form); });
  bind_menu_click(r, 10003, [&form] { flip_all_pieces_at_selected(form); });
  // The form library's item event 41 of these items: nothing is done with it.
  for (int id : {10000, 10001, 10005, 10006, 10007, 10009, 10010})
    if (r.find(id)) r.item(id).bind(wfc::ev::menu_select, [](wfc::Event&) { return false; });
}

}  // namespace kvrgame
