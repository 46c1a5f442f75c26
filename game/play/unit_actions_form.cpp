/*
 * Lists the pieces shown at the selected board location in a grid, lets the player mark rows and
 * then act on the marked pieces with Flip, Move, Attack, Defend, Add, Remove and Sort. A
 * right-click menu sets hidden state or restacks a piece. Marks live only in grid column 0. Each
 * action asks the permission rules first and tells of pieces it refused or could not take. Window
 * rectangle, column widths, auto-close and the facing column live in namespace-level variables, so
 * they carry from one opening to the next until reset_unitactions_state. Clicks are ignored for
 * half a second after opening, and the first click replaces the initial all-rows mark.
 */
#include "game/play/unit_actions_form.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/preferences.h"
#include "game/data/model/program_services.h"
#include "game/data/model/sounds.h"
#include "game/pieces/rules/class_table.h"
#include "game/pieces/rules/flip_units.h"
#include "game/pieces/rules/keepers.h"
#include "game/pieces/rules/unit_table.h"
#include "game/pieces/rules/what_a_change_touches.h"
#include "game/pieces/tables/value_texts.h"
#include "game/play/additional_instruction_form.h"
#include "game/play/board_moves.h"
#include "game/play/set_piece_order_form.h"
#include "game/play/set_unit_facing_form.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/pools/tables/pool_pick_list.h"
#include "game/replay/record/replay_actions.h"
#include "game/view/draw_board.h"
#include "game/view/pieces_shown.h"
#include "game/view/view_state.h"
#include "platform/gdi/font.h"
#include "platform/wfc/message_box.h"
#include "platform/wfc/screen.h"

namespace kvrgame {

// A value of -1 in the saved rectangle or in a column width means nothing is remembered yet.
std::uint8_t unitactions_auto_close = 1;
int facing_column_shown = 0;
std::uint8_t change_for_all_pieces = 0;
int unitactions_saved_rect[4] = {-1, -1, -1, -1};
int unitactions_column_widths[8] = {-1, -1, -1, -1, -1, -1, -1, -1};

namespace {

// Control ids count up from 102 in declaration order; frame_3 and the sort button are set to 116
// and 117. The template below and the constructor both use these names.
enum : int {
  id_label_1 = 102,
  id_label_2,
  id_flip_button,
  id_move_button,
  id_attack_button,
  id_defend_button,
  id_add_unit_button,
  id_ok_button,
  id_remove_unit_button,
  id_grid,
  id_auto_close,
  id_sel_all_button,
  id_frame_1,
  id_frame_3 = 116,
  id_sort_button,
};

// Command ids of the right-click menu, numbered well above the control ids.
enum : int {
  id_not_hidden = 10000,
  id_info_hidden = 10001,
  id_fully_hidden = 10002,
  id_change_for_all = 10003,
  id_move_to_top = 10005,
};

// The mark of a marked row: the right guillemet of the Windows code page.
const char mark_char[2] = {static_cast<char>(187), 0};

// Column proportions out of 621 (each row sums to 621), with column 0 the mark column. The last
// entry is never read, because the last column takes whatever width remains.
const float fractions_without[7] = {15, 113, 123, 45, 123, 123, 79};
const float fractions_with[8] = {15, 43, 103, 118, 45, 113, 113, 71};
const char* const headers_without[7] = {
    "", "Piece ID", "Class Type", "M/C/H", "Piece Values", "Class Values", "Player"};
const char* const headers_with[8] = {"",      "Facing",       "Piece ID",     "Class Type",
                                     "M/C/H", "Piece Values", "Class Values", "Player"};

// Copies at most size characters and stops at the first NUL, so a fixed name field with no
// terminator is still read within bounds.
std::string field(const char* f, std::size_t size) {
  return std::string(f, strnlen(f, size));
}

int count_players_to(int most) {
  return std::min(player_count(), most);
}

// The notice after an action that could not take every marked piece.
void taken_notice(const char* action, int taken, int skipped) {
  // No notice when every marked piece was taken.
  if (skipped <= 0) return;
  wfc::message_box("Too Many Pieces Marked",
                   std::string(action) + " took the first " + std::to_string(taken) + " marked pieces; " +
                       std::to_string(skipped) + " more were left as they were.",
                   wfc::Icon::information);
}

wfc::MenuItemTemplate menu_item(int id, const char* text) {
  wfc::MenuItemTemplate t;
  t.id = id;
  t.text = text;
  return t;
}

// A piece counts as a card when its first value type is the card value type.
bool is_card(const unit_info_struct& u) {
  return u.value_types[0] == card_value_type;
}

}  // namespace

// Codes 1 to 4, 10 to 19 and 30 to 39 get a two-space prefix; any other code gets " *". The
// compass letters follow. For example, 11 gives "  NE ", 5 gives " *NE " and 0 gives "None". A
// code found in no direction list, such as 16, gives only its prefix.
std::string facing_text(int f) {
  if (f == 0) return "None";
  const bool plain = (f >= 1 && f <= 4) || (f >= 10 && f <= 19) || (f >= 30 && f <= 39);
  std::string t = plain ? "  " : " *";
  struct Dir {
    const char* letters;
    std::initializer_list<int> codes;
  };
  static const Dir dirs[] = {
      {"N ", {1, 10, 40}}, {"NE ", {5, 11, 20, 30, 41}}, {"E ", {2, 21, 31}}, {"SE ", {6, 12, 22, 32, 42}},
      {"S ", {3, 13, 43}}, {"SW ", {7, 14, 23, 33, 44}}, {"W ", {4, 24, 34}}, {"NW ", {8, 15, 25, 35, 45}}};
  for (const Dir& d : dirs)
    if (std::find(d.codes.begin(), d.codes.end(), f) != d.codes.end()) return t + d.letters;
  return t;
}

// A moved piece shows "M" followed by "A" and/or "D". A piece that fought without moving shows "
// D" if it defended, even if it also attacked, else "  A". Then "h" is added for hidden state 1
// and "H" for any other non-zero state. For example, moved and attacked with hidden state 2 gives
// "MAH".
std::string state_letters(std::uint8_t flags, std::uint8_t hidden) {
  std::string t;
  if (flags & (unit_attacked | unit_defended | unit_moved)) {
    if (flags & unit_moved) {
      t = "M";
      if (flags & unit_attacked) t += "A";
      if (flags & unit_defended) t += "D";
    } else {
      t = (flags & unit_defended) ? "  D" : "  A";
    }
  }
  if (hidden == 1)
    t += "h";
  else if (hidden != 0)
    t += "H";
  return t;
}

// Remembered widths each get their fraction of the spare width; unremembered columns get their
// fraction of the full width. The last column takes width - 18 minus the others. For example,
// width 621 with nothing remembered and no facing column gives 15, 113, 123, 45, 123, 123 and 61
// for the last. With a floor of 79, 18 is lacking against a room of 477. Columns 1 to 5 give 3, 4,
// 1, 4 and 4, and the remaining 2 come one each from columns 1 and 2, so the last column ends at
// 79.
std::vector<int> piece_column_widths(int width, bool with_facing, int last_floor) {
  int sum = 0;
  for (int w : unitactions_column_widths)
    if (w != -1) sum += w;
  int spare = width - sum;
  // Remembered widths wider in sum than the grid are all forgotten and the fractions start again,
  // with nothing spare.
  if (sum > width) {
    std::fill(std::begin(unitactions_column_widths), std::end(unitactions_column_widths), -1);
    spare = 0;
  }
  const int n = with_facing ? 8 : 7;
  const float* fractions = with_facing ? fractions_with : fractions_without;
  std::vector<int> widths(static_cast<std::size_t>(n));
  int others = 0;
  for (int c = 0; c + 1 < n; ++c) {
    const float f = fractions[c] / 621.0f;
    const int remembered = unitactions_column_widths[c];
    widths[static_cast<std::size_t>(c)] =
        remembered != -1 ? static_cast<int>(static_cast<float>(remembered) + static_cast<float>(spare) * f)
                         : static_cast<int>(static_cast<float>(width) * f);
    others += widths[static_cast<std::size_t>(c)];
  }
  widths[static_cast<std::size_t>(n - 1)] = (width - 18) - others;
  // The remembered widths take the spare width each time the form opens, and the last column pays for
  // it: without a floor it would narrow at every opening until no player's name could be read.
  int lacking = last_floor - widths[static_cast<std::size_t>(n - 1)];
  constexpr int narrowest = 10;
  int room = 0;
  for (int c = 1; c + 1 < n; ++c) room += std::max(0, widths[static_cast<std::size_t>(c)] - narrowest);
  // Capping by room means no middle column is pushed below 10. A floor already met leaves lacking
  // at zero or below, and nothing changes.
  lacking = std::min(lacking, room);
  if (lacking > 0) {
    int taken = 0;
    // Column 0, the mark column, never gives width; columns 1 to n-2 give in proportion to their
    // width above 10.
    for (int c = 1; c + 1 < n; ++c) {
      int& w = widths[static_cast<std::size_t>(c)];
      // The product is formed in 64 bits. Rounding down can leave a few pixels short, and the next
      // loop takes those one at a time.
      const int give = static_cast<int>(static_cast<long long>(std::max(0, w - narrowest)) * lacking / room);
      w -= give;
      taken += give;
    }
    for (int c = 1; c + 1 < n && taken < lacking; ++c) {
      int& w = widths[static_cast<std::size_t>(c)];
      if (w > narrowest) {
        --w;
        ++taken;
      }
    }
    widths[static_cast<std::size_t>(n - 1)] += taken;
  }
  return widths;
}

namespace {

// The width at which the Player column shows its header and the longest player name in the grid's font.
int player_column_floor(const std::string& font) {
  const gdi::Font f = gdi::Font::parse(font);
  int widest = gdi::text_extent(f, "Player").cx;
  for (int i = 0; i < player_count(); ++i) widest = std::max(widest, gdi::text_extent(f, player_name(i)).cx);
  // "All" is included because rows whose class has no valid owner show it in this column.
  widest = std::max(widest, gdi::text_extent(f, "All").cx);
  // The cell's own margins and the grid line.
  return widest + 12;
}

}  // namespace

// Seen level 3 shows everything. Level 2 shows the class name and class values, but hides the
// name, facing and piece values. Lower levels hide the class too. The cells start at grid column
// 1, since column 0 holds the mark. A piece that no longer exists yields no cells.
std::vector<std::string> piece_row_cells(const shown_piece& s, bool with_facing) {
  std::vector<std::string> cells;
  const unit_info_struct* u = piece_at(s.piece);
  if (u == nullptr) return cells;
  const int v = s.seen;
  const class_struct* k = class_at(u->class_index);
  if (with_facing) cells.push_back(v == 3 ? facing_text(u->facing) : "");
  cells.push_back(v == 3 ? field(u->name, 25) : "Unknown");
  cells.push_back(v >= 2 && k ? field(k->name, 25) : "Unknown/Hidden");
  cells.push_back(state_letters(s.marks, s.hidden));
  cells.push_back(v == 3 ? unit_values_text(s.piece) : "");
  cells.push_back(v >= 2 && k ? class_values_text(u->class_index) : "");
  const int owner = k ? k->owner : owner_no_player;
  cells.push_back(owner < count_players_to(255) ? player_name(owner) : "All");
  return cells;
}

// Only Yes returns true; No and Cancel both return false.
bool ask_permanent_flip(int cls) {
  const class_struct* k = class_at(cls);
  const std::string name = k ? field(k->name, 25) : std::string();
  return wfc::message_box(name,
                          "Would you like to add a permanent flip definition for:\n\r" + name +
                              "\n\r(Selecting 'No' changes the class as a one-time event)",
                          wfc::Icon::question, wfc::Buttons::yes_no_cancel) == wfc::id_yes;
}

// The current class goes to the class picker through dialog_param, with dialog_param2 set to 2,
// and the picker's choice is read back from dialog_param. A choice of -1, the same class or a
// class that does not exist changes nothing and returns false. A real change passes the permission
// check, is written and is recorded for replay.
bool change_unit_class(int p, bool sound) {
  const unit_info_struct* u = piece_at(p);
  if (u == nullptr) return false;
  const int old_class = u->class_index;
  dialog_param = old_class;
  dialog_param2 = 2;
  services().get_unit_class();
  const int chosen = dialog_param;
  if (chosen == -1 || chosen == old_class || class_at(chosen) == nullptr) return false;
  if (!may_make_change_or_refuse({PlannedChange::change_piece_class, p, chosen}, "Flip Pieces")) return false;
  unit_info[static_cast<std::size_t>(p)].class_index = chosen;
  replay_record_class_change(p, old_class, chosen);
  if (sound) play_flip_sound();
  return true;
}

// flip_unit returning false leads to the question. Yes opens the flip definition editor and then
// flips. No makes a one-time class change through the class picker.
void flip_procedure(int p) {
  if (!may_flip_or_refuse(p, "Flip Pieces")) return;
  if (flip_unit(p)) {
    play_flip_sound();
    return;
  }
  const unit_info_struct* u = piece_at(p);
  if (u == nullptr) return;
  if (ask_permanent_flip(u->class_index)) {
    services().edit_flip_definition_for(u->class_index);
    // Permission is checked again after the definition is edited and before the flip it now
    // defines is made.
    if (!may_flip_or_refuse(p, "Flip Pieces")) return;
    flip_unit(p);
    play_flip_sound();
  } else {
    change_unit_class(p);
  }
}

// Collects, in piece index order, the pieces at the selected location that are not in a pool, up
// to max_hex_pieces, and ends the list with -1. A selected location outside the board leaves the
// list empty.
void list_hex_pieces() {
  int n = 0;
  if (selected_hex >= 0 && selected_hex < hex_count)
    for (int p = 0; p < unit_count && n < max_hex_pieces; ++p) {
      const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
      if (u.location == selected_hex && (u.flags & unit_in_pool) == 0) hex_piece_list[n++] = p;
    }
  hex_piece_list[n] = -1;
}

const wfc::MenuTemplate ID_unitactions_RMB{
    "ID_unitactions_RMB",
    {menu_item(id_not_hidden, "Not Hidden"), menu_item(id_info_hidden, "Unit Info Hidden"),
     menu_item(id_fully_hidden, "Piece Fully Hidden"), menu_item(id_change_for_all, "Change For All Pieces"),
     wfc::separator(), menu_item(id_move_to_top, "Move to Top of Stack")}};

const wfc::DialogTemplate ID_unitactions{
    "ID_unitactions",
    "Select Pieces For Action",
    {0, 0, 437, 206},
    wfc::modal_frame,
    "8.MS Sans Serif",
    {{id_label_1,
      "label_1",
      wfc::label,
      {81, 3, 276, 15},
      "To select pieces: Click on piece row or All ",
      wfc::centered},
     {id_label_2,
      "label_2",
      wfc::label,
      {81, 18, 276, 12},
      "Double click to edit a piece's information field.",
      wfc::centered},
     {id_flip_button, "flip_button", wfc::push_button, {312, 156, 58, 31}, "Flip", {}},
     {id_move_button, "move_button", wfc::push_button, {3, 156, 58, 31}, "Move", {}},
     {id_attack_button, "attack_button", wfc::push_button, {67, 156, 58, 31}, "Attack", {}},
     {id_defend_button, "defend_button", wfc::push_button, {127, 156, 58, 31}, "Defend", {}},
     {id_add_unit_button, "add_unit_button", wfc::push_button, {189, 156, 58, 31}, "Add", {}},
     {id_ok_button,
      "ok_button",
      wfc::push_button,
      {363, 3, 66, 27},
      "OK",
      wfc::default_button | wfc::cancel_button},
     {id_remove_unit_button, "remove_unit_button", wfc::push_button, {249, 156, 58, 31}, "Remove", {}},
     {id_grid, "grid", wfc::grid, {3, 42, 430, 105}, "", {}},
     {id_auto_close,
      "auto_close",
      wfc::check_box,
      {36, 192, 387, 10},
      "Automatically Close Window After Add, Remove, or Flip Action (without clicking the OK button)",
      {}},
     {id_sel_all_button, "sel_all_button", wfc::push_button, {375, 156, 58, 31}, "All", {}},
     {id_frame_1, "frame_1", wfc::etched_frame, {81, 3, 276, 27}, "", {}},
     {id_frame_3, "frame_3", wfc::etched_frame, {2, 41, 432, 107}, "", {}},
     {id_sort_button, "sort_button", wfc::push_button, {9, 3, 66, 27}, "Sort", {}}}};

// The constructor only attaches controls and binds handlers; layout and contents are set in
// on_create.
unitactions::unitactions()
    : wfc::Form(ID_unitactions, wfc::FormKind::modal),
      label_1(*this, id_label_1),
      label_2(*this, id_label_2),
      flip_button(*this, id_flip_button),
      move_button(*this, id_move_button),
      attack_button(*this, id_attack_button),
      defend_button(*this, id_defend_button),
      add_unit_button(*this, id_add_unit_button),
      ok_button(*this, id_ok_button),
      remove_unit_button(*this, id_remove_unit_button),
      grid(*this, id_grid),
      auto_close(*this, id_auto_close),
      sel_all_button(*this, id_sel_all_button),
      frame_1(*this, id_frame_1),
      frame_3(*this, id_frame_3),
      sort_button(*this, id_sort_button) {
  rmb_menu.load(ID_unitactions_RMB);
  bind(wfc::ev::create, [this](wfc::Event& e) { return on_create(e); });
  bind(wfc::ev::close, [this](wfc::Event& e) { return on_close(e); });
  // A resized window stretches the grid across it and lays its columns out again for the new width.
  bind(wfc::ev::size, [this](wfc::Event&) {
    // Size events before on_create has finished, or with resizable forms turned off, are ignored.
    if (!set_up_ || resizable_forms == 0) return false;
    const wfc::Rect g = grid.rect();
    // The grid keeps its left margin on both sides and never gets narrower than 40.
    const int width = std::max(client_size().width - 2 * g.x, 40);
    grid.set_rect({g.x, g.y, width, g.height});
    frame_3.set_rect({g.x - 1, g.y - 1, width + 2, g.height + 2});
    grid.suspend_redraw();
    layout_piece_columns(width);
    grid.resume_redraw();
    return false;
  });
  // The timer started in on_create turns clicks on after half a second and stops itself, so it
  // fires only once per opening.
  open_timer.bind(wfc::ev::timer, [this](wfc::Event&) {
    clicks_enabled = 1;
    open_timer.stop();
    return true;
  });
  grid.bind(wfc::ev::click, [this](wfc::Event& e) {
    grid_click(static_cast<int>(e.param1), static_cast<int>(e.param2));
    return true;
  });
  grid.bind(wfc::ev::double_click, [this](wfc::Event& e) { return grid_double_click(e); });
  grid.bind(wfc::ev::right_click, [this](wfc::Event& e) { return grid_right_click(e); });
  flip_button.bind(wfc::ev::click, [this](wfc::Event&) {
    flip_click();
    return true;
  });
  move_button.bind(wfc::ev::click, [this](wfc::Event&) {
    move_click();
    return true;
  });
  attack_button.bind(wfc::ev::click, [this](wfc::Event&) {
    combat_click('A');
    return true;
  });
  defend_button.bind(wfc::ev::click, [this](wfc::Event&) {
    combat_click('D');
    return true;
  });
  add_unit_button.bind(wfc::ev::click, [this](wfc::Event&) {
    add_click();
    return true;
  });
  remove_unit_button.bind(wfc::ev::click, [this](wfc::Event&) {
    remove_click();
    return true;
  });
  sort_button.bind(wfc::ev::click, [this](wfc::Event&) {
    sort_click();
    return true;
  });
  ok_button.bind(wfc::ev::click, [this](wfc::Event&) {
    close(id_ok_button);
    return true;
  });
  // fresh_selection is not touched, so the first row click after opening still replaces every mark
  // with that row.
  sel_all_button.bind(wfc::ev::click, [this](wfc::Event&) {
    for (int r = 0; r < piece_rows; ++r) mark(r, true);
    update_action_buttons();
    return true;
  });
  auto_close.bind(wfc::ev::click, [](wfc::Event&) {
    // The stored setting is toggled, not read from the box, and on_create shows it on the next
    // opening.
    unitactions_auto_close = unitactions_auto_close ? 0 : 1;
    return false;
  });
  rmb_menu.bind(wfc::ev::popup_init, [this](wfc::Event&) {
    prepare_menu();
    return false;
  });
  rmb_menu.item(id_not_hidden).bind(wfc::ev::click, [this](wfc::Event&) {
    set_hidden(0);
    return true;
  });
  rmb_menu.item(id_info_hidden).bind(wfc::ev::click, [this](wfc::Event&) {
    set_hidden(1);
    return true;
  });
  rmb_menu.item(id_fully_hidden).bind(wfc::ev::click, [this](wfc::Event&) {
    set_hidden(2);
    return true;
  });
  rmb_menu.item(id_change_for_all).bind(wfc::ev::click, [this](wfc::Event&) {
    change_for_all_pieces = change_for_all_pieces ? 0 : 1;
    // Opened again at once, so that the player picks the state next.
    prepare_menu();
    rmb_menu.show_at_pointer(this);
    return true;
  });
  rmb_menu.item(id_move_to_top).bind(wfc::ev::click, [this](wfc::Event&) {
    move_to_top();
    return true;
  });
}

// A remembered rectangle wins. Without one, the form goes beside the clicked cell when that cell
// has a width; otherwise the template's place is kept.
bool unitactions::on_create(wfc::Event&) {
  set_sizing_frame(resizable_forms != 0);
  if (unitactions_saved_rect[0] != -1)
    set_rect({unitactions_saved_rect[0], unitactions_saved_rect[1], unitactions_saved_rect[2],
              unitactions_saved_rect[3]});
  else if (clicked_cell.width > 0)
    place_beside(clicked_cell);
  set_background(wfc::rgb(dialog_back_color.red, dialog_back_color.green, dialog_back_color.blue));
  label_1.set_font("14.MS Sans Serif.Bold");
  label_2.set_font("12.MS Sans Serif.Bold");
  auto_close.set_font("8.MS Sans Serif.Bold");
  const wfc::Rect g = grid.rect();
  frame_3.set_rect({g.x - 1, g.y - 1, g.width + 2, g.height + 2});
  flip_button.set_tool_tip(wfc::WString("Flip piece(s).  [Only if flip sides are defined]"));
  move_button.set_tool_tip(wfc::WString("Move piece(s)."));
  attack_button.set_tool_tip(wfc::WString("Attack with piece(s)."));
  defend_button.set_tool_tip(wfc::WString("Defend with piece(s)."));
  add_unit_button.set_tool_tip(wfc::WString("Add new piece(s)."));
  ok_button.set_tool_tip(wfc::WString("Return to main screen."));
  remove_unit_button.set_tool_tip(wfc::WString("Remove piece(s)."));
  sort_button.set_tool_tip(wfc::WString("Sort the pieces at this location."));
  // The piece list is built before the grid is filled, because update_action_buttons tests its
  // first entry.
  list_hex_pieces();
  auto_close.set_checked(unitactions_auto_close != 0);
  // All rows start marked; fresh_selection makes the first click replace that with the clicked row
  // alone.
  fresh_selection = 1;
  clicks_enabled = 0;
  open_timer.start(500);
  set_up_piece_grid();
  // The Visitor only looks at the pieces of a game with players: the form says so where it would tell how
  // to act on them.
  if (!logged_on_as_player() && !may_change(Thing::everybodys())) {
    label_1.set_text(wfc::WString("The Visitor only looks on."));
    label_2.set_text(wfc::WString("Log on as a player to act on pieces."));
  }
  set_up_ = true;
  return false;
}

// The rectangle and up to eight column widths are stored for the next opening, where
// piece_column_widths reads the widths.
bool unitactions::on_close(wfc::Event&) {
  open_timer.stop();
  const wfc::Rect r = rect();
  unitactions_saved_rect[0] = r.x;
  unitactions_saved_rect[1] = r.y;
  unitactions_saved_rect[2] = r.width;
  unitactions_saved_rect[3] = r.height;
  for (int c = 0; c < grid.columns() && c < 8; ++c) unitactions_column_widths[c] = grid.column_width(c);
  return false;
}

// The facing column is shown when any class has a facing style. When that differs from the last
// opening, the remembered widths belong to a different column count and are all forgotten.
void unitactions::set_up_piece_grid() {
  int shown = 0;
  const std::size_t classes = class_end_index();
  for (std::size_t c = 0; c < classes && !shown; ++c)
    if (class_array[c].facing_style != 0) shown = 1;
  if (shown != facing_column_shown)
    std::fill(std::begin(unitactions_column_widths), std::end(unitactions_column_widths), -1);
  facing_column_shown = shown;
  grid.suspend_redraw();
  layout_piece_columns(grid.rect().width);
  grid.resume_redraw();
  refill_piece_rows();
  if (piece_rows > 0)
    for (int r = 0; r < piece_rows; ++r) mark(r, true);
  update_action_buttons();
}

void unitactions::layout_piece_columns(int width) {
  const bool with = facing_column_shown != 0;
  const std::vector<int> widths = piece_column_widths(width, with, player_column_floor(font()));
  grid.set_columns(static_cast<int>(widths.size()));
  for (std::size_t c = 0; c < widths.size(); ++c) {
    grid.set_column_width(static_cast<int>(c), widths[c]);
    grid.set_header(static_cast<int>(c), wfc::WString(with ? headers_with[c] : headers_without[c]));
  }
}

// Rows are capped at max_hex_pieces. set_rows(0) clears every old cell, marks included, so every
// row is unmarked after a refill.
void unitactions::refill_piece_rows() {
  rows_.clear();
  for (const shown_piece& s : pieces_shown_at(selected_hex))
    if (rows_.size() < static_cast<std::size_t>(max_hex_pieces)) rows_.push_back({s.piece, s.seen});
  piece_rows = static_cast<int>(rows_.size());
  grid.suspend_redraw();
  grid.set_rows(0);
  grid.set_rows(piece_rows);
  for (int r = 0; r < piece_rows; ++r) show_piece_row(r);
  grid.highlight_row(-1);
  grid.resume_redraw();
  update_action_buttons();
}

// Marks and the current row are remembered by piece, not by row, because the refill may reorder
// rows. Pieces gone from the list lose their mark, and current_row becomes -1 if its piece is
// gone.
void unitactions::refill_keeping_marks() {
  std::vector<int> marked_before;
  for (int r = 0; r < piece_rows; ++r)
    if (marked(r)) marked_before.push_back(rows_[static_cast<std::size_t>(r)].piece);
  const int current =
      current_row >= 0 && current_row < piece_rows ? rows_[static_cast<std::size_t>(current_row)].piece : -1;
  refill_piece_rows();
  current_row = -1;
  for (int r = 0; r < piece_rows; ++r) {
    const int p = rows_[static_cast<std::size_t>(r)].piece;
    if (std::find(marked_before.begin(), marked_before.end(), p) != marked_before.end()) mark(r, true);
    if (p == current) current_row = r;
  }
  update_action_buttons();
}

void unitactions::show_piece_row(int row) {
  if (row < 0 || row >= piece_rows) return;
  const Row& r = rows_[static_cast<std::size_t>(row)];
  // Its marks and hidden letter as they stand now: a change of its hidden state shows at once.
  const std::vector<std::string> cells =
      piece_row_cells(shown_as(r.piece, r.visibility), facing_column_shown != 0);
  for (std::size_t c = 0; c < cells.size(); ++c)
    grid.set_cell(row, static_cast<int>(c) + 1, wfc::WString(cells[c]));
}

// Marks have no store of their own: a row is marked exactly when its column-0 cell has text.
bool unitactions::marked(int row) const {
  return row >= 0 && row < piece_rows && !grid.cell(row, 0).bytes().empty();
}

void unitactions::mark(int row, bool on) {
  if (row < 0 || row >= piece_rows) return;
  grid.set_cell(row, 0, wfc::WString(on ? mark_char : ""));
}

// All action buttons start hidden and disabled, and only those enabled at the end are shown. Flip
// and play permissions are looked at only in the first max_flip_pieces rows. Click mode 2 disables
// everything, Add included; mode 3 disables Flip and Move. With no row marked, nothing but Add
// stays enabled. Sort is shown whenever there is more than one row.
void unitactions::update_action_buttons() {
  for (wfc::PushButton* b :
       {&flip_button, &remove_unit_button, &move_button, &attack_button, &defend_button}) {
    b->enable(false);
    b->hide();
  }
  add_unit_button.hide();
  sort_button.hide();
  add_unit_button.enable(logged_on_as_player() || may_change(Thing::everybodys()));
  if (hex_piece_list[0] != -1 && piece_rows > 0) {
    if (piece_rows > 1) sort_button.show();
    bool any_marked = false;
    // Flip changes what hides a piece: its keeper's. Moves, combats and removals are play with what the
    // player sees, and nothing for the Visitor in a game with players.
    for (int r = 0; r < piece_rows && r < max_flip_pieces; ++r) {
      const Row& row = rows_[static_cast<std::size_t>(r)];
      if (row.visibility >= 2 && may_change(Thing::piece_of(row.piece))) flip_button.enable(true);
      if (may_change(Thing::piece_of(row.piece), Change::play))
        for (wfc::PushButton* b : {&remove_unit_button, &move_button, &attack_button, &defend_button})
          b->enable(true);
    }
    for (int r = 0; r < piece_rows && !any_marked; ++r) any_marked = marked(r);
    if (click_mode == 2) {
      for (wfc::PushButton* b : {&flip_button, &remove_unit_button, &move_button, &attack_button,
                                 &defend_button, &add_unit_button})
        b->enable(false);
    } else if (click_mode == 3) {
      flip_button.enable(false);
      move_button.enable(false);
    }
    if (!any_marked)
      for (wfc::PushButton* b :
           {&flip_button, &remove_unit_button, &move_button, &attack_button, &defend_button})
        b->enable(false);
  }
  for (wfc::PushButton* b :
       {&flip_button, &remove_unit_button, &move_button, &attack_button, &defend_button, &add_unit_button})
    if (b->enabled()) b->show();
}

// current_column counts from the first data column, since grid column 0 is the mark. After the
// first click, each click toggles its row, and the highlight follows the mark.
void unitactions::grid_click(int row, int column) {
  if (!clicks_enabled || row < 0 || row >= piece_rows) return;
  current_row = row;
  current_column = column - 1;
  if (fresh_selection) {
    for (int r = 0; r < piece_rows; ++r) mark(r, false);
    grid.highlight_row(row);
    mark(row, true);
    fresh_selection = 0;
  } else {
    const bool on = !marked(row);
    mark(row, on);
    grid.highlight_row(on ? row : -1);
  }
  update_action_buttons();
}

// Works on the row and column of the click that preceded the double-click. With the facing column,
// current_column 0 is Facing, 5 is Class Values and 6 is Player; without it, 4 is Class Values and
// 5 is Player. Those last two columns open the class editor for a piece whose class is seen, and
// any other column opens the piece editor for a fully seen piece.
bool unitactions::grid_double_click(wfc::Event&) {
  if (!clicks_enabled || current_row < 0 || current_row >= piece_rows) return true;
  const Row r = rows_[static_cast<std::size_t>(current_row)];
  const unit_info_struct* u = piece_at(r.piece);
  if (u == nullptr) return true;
  const int cls = u->class_index;
  const bool with = facing_column_shown != 0;
  const int class_values_column = with ? 5 : 4;
  if (with && current_column == 0) {
    // A piece's facing is its keeper's: another player is told so before the compass opens.
    if (r.visibility == 3 && may_change_or_refuse(Thing::piece_of(r.piece), "Set Piece Facing"))
      run_set_unit_facing_form(r.piece, this);
  } else if ((current_column == class_values_column || current_column == class_values_column + 1) &&
             r.visibility >= 2) {
    edit_class_data(cls);
    const class_struct* k = class_at(cls);
    const bool faced = k != nullptr && k->facing_style != 0;
    // A class edit that gives or removes a facing style changes the column set, so the grid is
    // built again.
    if (faced != with) {
      grid.set_rows(0);
      set_up_piece_grid();
    }
  } else if (r.visibility == 3) {
    edit_unit_data(r.piece);
    list_hex_pieces();
  }
  refill_piece_rows();
  return true;
}

bool unitactions::grid_right_click(wfc::Event& e) {
  if (piece_rows == 0 || !clicks_enabled) return true;
  const int row = grid.row_at(static_cast<int>(e.param2));
  if (row < 0 || row >= piece_rows) return true;
  // The first call may toggle the row off; the second then marks it again, so the row under the
  // pointer is always marked when the menu opens.
  grid_click(row, current_column + 1);
  if (!marked(row)) grid_click(row, current_column + 1);
  prepare_menu();
  rmb_menu.show_at_pointer(this);
  return true;
}

// The menu acts on the current row's piece. The hidden-state items are enabled only when that
// piece's hidden state may be changed, and any state above 1 checks "Piece Fully Hidden". Move to
// Top needs at least two rows.
void unitactions::prepare_menu() {
  menu_piece =
      current_row >= 0 && current_row < piece_rows ? rows_[static_cast<std::size_t>(current_row)].piece : -1;
  const bool may = may_change_hidden_state(menu_piece);
  for (int id : {id_not_hidden, id_info_hidden, id_fully_hidden, id_change_for_all}) {
    rmb_menu.enable(id, may);
    rmb_menu.check(id, false);
  }
  if (may) {
    const int h = unit_info[static_cast<std::size_t>(menu_piece)].hidden;
    rmb_menu.check(h == 0 ? id_not_hidden : h == 1 ? id_info_hidden : id_fully_hidden, true);
    rmb_menu.check(id_change_for_all, change_for_all_pieces != 0);
  }
  rmb_menu.enable(id_move_to_top, piece_rows > 1);
}

void unitactions::set_hidden(int state) {
  static const char caption[] = "Hidden Status";
  // Every change is recorded for replay with the player, the piece, and the old and new states.
  auto apply = [state](int p) {
    unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    const int old = u.hidden;
    u.hidden = static_cast<std::uint8_t>(state);
    replay_record_hidden_change(logged_on_player, p, old, state);
  };
  if (change_for_all_pieces) {
    // Each row answers for itself: a row whose piece the player may not change stays as it was.
    bool any = false;
    for (int r = 0; r < piece_rows; ++r) {
      const int p = rows_[static_cast<std::size_t>(r)].piece;
      if (!may_change_hidden_state(p)) continue;
      apply(p);
      show_piece_row(r);
      any = true;
    }
    // When no row could be changed, the refusal is shown once, for the first row's piece.
    if (!any && piece_rows > 0) may_change_or_refuse(Thing::piece_of(rows_[0].piece), caption);
  } else if (may_change_hidden_state(menu_piece)) {
    apply(menu_piece);
    show_piece_row(current_row);
  } else if (piece_at(menu_piece)) {
    may_change_or_refuse(Thing::piece_of(menu_piece), caption);
  }
}

void unitactions::move_to_top() {
  if (current_row < 0 || current_row >= piece_rows) return;
  const int p = rows_[static_cast<std::size_t>(current_row)].piece;
  const unit_info_struct* u = piece_at(p);
  if (u == nullptr || (u->flags & unit_in_pool)) return;
  // Restacking moves the piece within its location: play with a piece the player sees.
  if (!may_change_or_refuse(Thing::piece_of(p), "Move to Top of Stack", Change::play)) return;
  // The piece goes on top of the pieces there that the player sees, those above it moving down one each
  // (restack_units decides their places): a piece he does not see keeps its order. One action whether or not
  // the piece stands on top already, so that no other watcher's count of actions tells what lay above it.
  std::vector<int> seen;
  for (int q = 0; q < unit_count; ++q) {
    const unit_info_struct& o = unit_info[static_cast<std::size_t>(q)];
    if (o.location == u->location && (q == p || !is_card(o)) && (o.flags & unit_in_pool) == 0 &&
        unit_visibility(q) > 0)
      seen.push_back(q);
  }
  // A piece the player does not see is not restacked.
  if (std::find(seen.begin(), seen.end(), p) == seen.end()) return;
  std::vector<int> order{p};
  for (int q : seen)
    if (q != p) order.push_back(q);
  restack_units(seen, order, true);
  // Rebuilt here without cards, unlike list_hex_pieces, before the rows are refilled with their
  // marks kept.
  int n = 0;
  for (int q = 0; q < unit_count && n < max_hex_pieces; ++q) {
    const unit_info_struct& o = unit_info[static_cast<std::size_t>(q)];
    if (o.location == selected_hex && !is_card(o) && (o.flags & unit_in_pool) == 0) hex_piece_list[n++] = q;
  }
  hex_piece_list[n] = -1;
  refill_keeping_marks();
}

// Marked rows with at least min_visibility are taken in row order up to limit. Those beyond the
// limit are counted into skipped when it is given.
std::vector<int> unitactions::marked_pieces(int limit, int min_visibility, int* skipped) const {
  std::vector<int> out;
  int left = 0;
  for (int r = 0; r < piece_rows; ++r) {
    const Row& row = rows_[static_cast<std::size_t>(r)];
    if (!marked(r) || row.visibility < min_visibility) continue;
    if (static_cast<int>(out.size()) < limit)
      out.push_back(row.piece);
    else
      ++left;
  }
  if (skipped) *skipped = left;
  return out;
}

// At the first piece the player may not change, the refusal is shown and its answer, negated, is
// returned. When every piece is allowed, nothing is shown and the result is false.
bool unitactions::refused_any(const std::vector<int>& pieces, const char* caption, Change how) const {
  for (int p : pieces)
    if (!may_change(Thing::piece_of(p), how)) return !may_change_or_refuse(Thing::piece_of(p), caption, how);
  return false;
}

void unitactions::close_after_action() {
  if (unitactions_auto_close) close(id_ok_button);
}

void unitactions::flip_click() {
  int skipped = 0;
  // Flipping needs at least class visibility, level 2.
  std::vector<int> pieces = marked_pieces(max_flip_pieces, 2, &skipped);
  // A flip changes what hides a piece: only the player's own pieces flip (a gamemaster's: all).
  if (!pieces.empty() &&
      std::none_of(pieces.begin(), pieces.end(), [](int p) { return may_change(Thing::piece_of(p)); })) {
    may_change_or_refuse(Thing::piece_of(pieces.front()), "Flip Pieces");
    return;
  }
  std::erase_if(pieces, [](int p) { return !may_change(Thing::piece_of(p)); });
  // Nor does a flip make a piece another's: the first such flip is told, the others stay as they are.
  const auto gives_away = std::find_if(pieces.begin(), pieces.end(), [](int p) { return !may_flip(p); });
  if (gives_away != pieces.end()) {
    may_flip_or_refuse(*gives_away, "Flip Pieces");
    std::erase_if(pieces, [](int p) { return !may_flip(p); });
  }
  taken_notice("Flip", static_cast<int>(pieces.size()), skipped);
  for (int p : pieces) flip_procedure(p);
  // After the flips the rows are rebuilt, and the pieces that were flipped are marked again.
  refill_piece_rows();
  for (int r = 0; r < piece_rows && r < max_flip_pieces; ++r)
    if (std::find(pieces.begin(), pieces.end(), rows_[static_cast<std::size_t>(r)].piece) != pieces.end())
      mark(r, true);
  update_action_buttons();
  close_after_action();
}

void unitactions::move_click() {
  int skipped = 0;
  // Moving needs only visibility level 1.
  const std::vector<int> pieces = marked_pieces(max_move_button_pieces, 1, &skipped);
  if (refused_any(pieces, "Move Pieces")) return;
  // The moving list is cleared to -1 before the pieces are copied in, so entries left from an
  // earlier move never follow them.
  std::fill(moving_piece_list, moving_piece_list + max_moving_pieces, -1);
  std::copy(pieces.begin(), pieces.end(), moving_piece_list);
  taken_notice("Move", static_cast<int>(pieces.size()), skipped);
  if (show_move_instructions) show_instructions(3, this);
  close(id_move_button);
  batch_drawing = 0;
  // Only a non-empty move puts the board into click mode 2, awaiting the route, starting from
  // end_location.
  if (!pieces.empty()) {
    click_mode = 2;
    move_path[0] = end_location;
    redraw_hex(selected_hex);
  }
}

void unitactions::combat_click(char side) {
  int skipped = 0;
  // One slot is kept free for the -1 pushed below, which ends the list passed to combat_step_at.
  std::vector<int> picked = marked_pieces(max_combat_list - 1, 1, &skipped);
  if (refused_any(picked, side == 'A' ? "Attack" : "Defend")) return;
  batch_drawing = 0;
  const int before_mode = click_mode;
  picked.push_back(-1);
  const int* list = side == 'A' ? attacker_list : defender_list;
  // The list's length before the step. Attackers appended by this step then sit from start to
  // start + appended, which the reveal below walks. Defence reveals every piece in the location's
  // list instead.
  const int start = list_length(list, max_combat_list, -1);
  taken_notice(side == 'A' ? "Attack" : "Defend", static_cast<int>(picked.size()) - 1, skipped);
  const int appended = combat_step_at(selected_hex, side, picked.data());
  // The game's rule shows the pieces of a combat to everybody. A reveal once shown cannot be taken back: it
  // is recorded as a change of hidden state, so that the owner sees in the replay that his pieces were
  // shown, and no undo of the step or of the combat takes it back. A step that took no piece reveals
  // nothing (the Visitor's steps take none). A card's hidden state is its face, which only a recorded flip
  // turns.
  if (combat_reveal && appended > 0) {
    auto reveal = [](int p) {
      if (!piece_at(p) || is_card(unit_info[static_cast<std::size_t>(p)])) return;
      std::uint8_t& hidden = unit_info[static_cast<std::size_t>(p)].hidden;
      if (hidden == 0) return;
      const int old = hidden;
      hidden = 0;
      replay_record_hidden_change(logged_on_player, p, old, 0);
    };
    if (side == 'A') {
      for (int i = start; i < start + appended; ++i) reveal(attacker_list[i]);
    } else {
      for (int i = 0; i < max_hex_pieces && hex_piece_list[i] != -1; ++i) reveal(hex_piece_list[i]);
    }
  }
  if (before_mode != 3 && show_combat_instructions) show_instructions(1, this);
  close(side == 'A' ? id_attack_button : id_defend_button);
}

void unitactions::add_click() {
  // The class to place goes to the add service through dialog_param.
  dialog_param = place_class_index;
  services().add_units_at(selected_hex, 0);
  list_hex_pieces();
  refill_piece_rows();
  close_after_action();
}

void unitactions::remove_click() {
  int skipped = 0;
  const std::vector<int> pieces = marked_pieces(max_move_button_pieces, 1, &skipped);
  if (refused_any(pieces, "Remove Pieces", Change::remove)) return;
  taken_notice("Remove", static_cast<int>(pieces.size()), skipped);
  // The removed pieces sit in moving_piece_list while they are taken off the board, and the list
  // is cleared to -1 again afterwards.
  std::fill(moving_piece_list, moving_piece_list + max_moving_pieces, -1);
  std::copy(pieces.begin(), pieces.end(), moving_piece_list);
  for (int p : pieces) {
    remove_unit_from_map(p);
    play_delete_sound();
  }
  std::fill(moving_piece_list, moving_piece_list + max_moving_pieces, -1);
  list_hex_pieces();
  refill_piece_rows();
  close_after_action();
}

void unitactions::sort_click() {
  run_set_piece_order_form(this);
  list_hex_pieces();
  // The order form may restack the location, so rows are rebuilt with their marks kept by piece.
  refill_keeping_marks();
}

// For example, with a cell at x 900 and width 40, a form 300 wide and a screen 1024 wide: x
// becomes 948. Since 948 + 300 exceeds 1024 and 900 - 8 - 300 = 592 is on screen, the form goes to
// x 592. y is clamped so the whole form fits vertically.
void unitactions::place_beside(const wfc::Rect& cell) {
  constexpr int gap = 8;
  const wfc::Rect r = rect();
  const wfc::ScreenSize screen = wfc::screen_size();
  int x = cell.x + cell.width + gap;
  if (x + r.width > screen.width && cell.x - gap - r.width >= 0) x = cell.x - gap - r.width;
  const int y = std::max(0, std::min(cell.y, screen.height - r.height));
  place_at(x, y);
}

void run_unitactions(wfc::Form* parent, const wfc::Rect& clicked_cell) {
  unitactions form;
  // The cell is set before create, because on_create reads it to place the form.
  form.clicked_cell = clicked_cell;
  form.create(parent);
}

// Restores every setting that otherwise carries over between openings to its starting value.
void reset_unitactions_state() {
  unitactions_auto_close = 1;
  facing_column_shown = 0;
  change_for_all_pieces = 0;
  std::fill(std::begin(unitactions_saved_rect), std::end(unitactions_saved_rect), -1);
  std::fill(std::begin(unitactions_column_widths), std::end(unitactions_column_widths), -1);
}

}  // namespace kvrgame
