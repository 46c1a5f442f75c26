/*
 * Builds the main game window from a dialog template, attaches its controls by id, and binds the
 * menu bar, the popups, the tool buttons, the scroll bars, the splitters and the autosave timer.
 * The create event runs main_form_make_controls, which ends in main_form_startup; the destroy
 * event unbinds those handlers and, for the registered main form, posts quit. Opening a game runs
 * link_open_game and the log-on, then insert_game_menus and reset_view_after_load. Globals shared
 * with the rest of the program (main_form_ptr, parent_form, map_paint_enabled and the cursors)
 * gate scrolling, keys and drawing. Every reload of the menu bar binds all its commands again.
 */
#include "game/main/main_form.h"

#include <algorithm>
#include <vector>

#include "game/data/files/auto_save.h"
#include "game/data/files/new_game.h"
#include "game/data/model/board.h"
#include "game/data/model/color_palette.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/hand_over.h"
#include "game/data/forms/info_page_form.h"
#include "game/data/files/open_game.h"
#include "game/data/files/program_lists.h"
#include "game/data/model/random.h"
#include "game/data/model/sounds.h"
#include "game/data/forms/status_line.h"
#include "game/data/files/symbol_set.h"
#include "game/main/card_commands.h"
#include "game/main/card_count.h"
#include "game/main/command_line.h"
#include "game/main/hover_info.h"
#include "game/main/import_commands.h"
#include "game/main/print_commands.h"
#include "game/main/preference_commands.h"
#include "game/main/main_keys.h"
#include "game/main/main_layout.h"
#include "game/main/los_commands.h"
#include "game/main/main_links.h"
#include "game/main/main_menus.h"
#include "game/main/menu_commands.h"
#include "game/main/card_menu.h"
#include "game/main/main_pictures.h"
#include "game/main/main_services.h"
#include "game/main/play_commands.h"
#include "game/main/class_commands.h"
#include "game/main/display_commands.h"
#include "game/main/player_commands.h"
#include "game/main/set_autosave_timer_form.h"
#include "game/play/board_moves.h"
#include "game/play/rules/los_engine.h"
#include "game/play/unit_actions_form.h"
#include "game/players/allies_form.h"
#include "game/players/rules/alliances.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/pools/card_windows.h"
#include "game/pools/cards.h"
#include "game/replay/record/replay_stream.h"
#include "game/replay/replay_settings.h"
#include "game/view/draw_board.h"
#include "game/view/info_boxes.h"
#include "game/view/view_state.h"
#include "platform/base/system_path.h"
#include "platform/base/wfilepath.h"
#include "platform/shell/list_files.h"
#include "platform/shell/program_folder.h"
#include "platform/wfc/application.h"
#include "platform/wfc/cursor.h"
#include "platform/wfc/message_box.h"
#include "platform/wfc/paint_area.h"

namespace kvrgame {

// Set by create_main_form. Only the window it points to posts quit when it is destroyed.
main_form* main_form_ptr = nullptr;
// Set by main_form_startup. It is cleared by this form's destructor and by reset_main_form.
wfc::Form* parent_form = nullptr;
// Stays 0 until a game's view has been reset, and is set back to 0 during a full redraw or an
// open. Scroll and key handlers do nothing while it is 0.
std::uint8_t map_paint_enabled = 0;

// map_cursor is what the board view shows: board_cursor normally, the wait cursor while busy.
// window_cursor is for the rest of the window.
wfc::Cursor map_cursor;
wfc::Cursor window_cursor;
wfc::Cursor zoom_cursor;
wfc::Cursor board_cursor;

namespace {

using wfc::Kind;

// Lies outside the template's ids 105 to 129, so the status bar cannot clash with a template
// control.
constexpr int status_bar_id = 130;
// The panes of the status bar sit under the client area; the boxes keep this much off its bottom.
constexpr int bottom_margin = 4;
constexpr wfc::Color main_back_color = wfc::rgb(193, 193, 200);

wfc::Style pic(int resource) {
  return wfc::picture(resource);
}

}  // namespace

// Control ids run from 105 to 129 in array order, so controls[id - 105] finds any control's entry;
// template_tool_buttons and main_form_make_controls depend on this. Places are in dialog units.
const wfc::DialogTemplate ID_main_form{
    "ID_main_form",
    "Play Game  KVR 2",
    {0, 0, 492, 291},
    wfc::overlapped_window,
    "8.MS Sans Serif",
    {
        {105, "open_button", Kind::picture_button, {3, 2, 18, 17}, "", pic(picture::open)},
        {106, "save_button", Kind::picture_button, {21, 2, 18, 17}, "", pic(picture::save)},
        {107, "zoom_in_button", Kind::picture_button, {45, 2, 18, 17}, "", pic(picture::zoom_in)},
        {108, "zoom_out_button", Kind::picture_button, {63, 2, 18, 17}, "", pic(picture::zoom_out)},
        {109,
         "redraw_button",
         Kind::picture_button,
         {81, 2, 18, 17},
         "",
         pic(picture::redraw) | wfc::disabled},
        {110, "roll_die_button", Kind::picture_button, {105, 2, 18, 17}, "", pic(picture::dice)},
        {111, "comment_button", Kind::picture_button, {123, 2, 18, 17}, "", pic(picture::comment)},
        {112, "cycle_button", Kind::picture_button, {141, 2, 18, 17}, "", pic(picture::cycle)},
        {113, "new_button", Kind::picture_button, {159, 2, 18, 17}, "", pic(picture::build)},
        {114, "goto_button", Kind::picture_button, {177, 2, 18, 17}, "", pic(picture::find)},
        {115,
         "ScreenShot",
         Kind::picture_button,
         {207, 2, 18, 17},
         "",
         pic(picture::screenshot) | wfc::centered_picture},
        {116, "gen_1", Kind::picture_button, {297, 2, 18, 17}, "", pic(picture::cycle_back)},
        {117, "gen_2", Kind::picture_button, {315, 2, 18, 17}, "", pic(picture::cycle_next)},
        {118, "gen_3", Kind::picture_button, {333, 2, 18, 17}, "", pic(picture::stop)},
        {119, "undo_button", Kind::picture_button, {369, 2, 18, 17}, "", pic(picture::undo)},
        {120, "ok_button", Kind::picture_button, {390, 2, 18, 17}, "", pic(picture::ok)},
        {121, "vscroll_map", Kind::scroll_bar, {304, 20, 10, 156}, "", wfc::vertical},
        {122, "hscroll_map", Kind::scroll_bar, {0, 173, 311, 9}, "", wfc::horizontal},
        {123, "hex_info_box", Kind::paint_area, {257, 183, 56, 29}, "", {}},
        {124, "unit_info_box", Kind::paint_area, {0, 183, 248, 29}, "", {}},
        {125, "button_frame", Kind::etched_frame, {0, 0, 417, 21}, "", {}},
        {126, "mapscreen_frame", Kind::paint_area, {0, 24, 300, 144}, "", {}},
        {127, "map_border_frame", Kind::etched_frame, {77, 95, 27, 22}, "", {}},
        {128, "vsplit_1", Kind::split_bar, {318, 186, 5, 26}, "", wfc::vertical},
        {129, "hsplit_1", Kind::split_bar, {133, 217, 60, 3}, "", wfc::horizontal},
    }};

main_form::main_form() : wfc::Form(ID_main_form, wfc::FormKind::plain) {
  // The buttons take their pictures when the window is built, before its create event.
  register_main_form_pictures();
  bind(wfc::ev::create, [this](wfc::Event&) { return main_form_make_controls(*this); });
  // The window's end is the program's end: the message loop stops once it is gone.
  bind(wfc::ev::destroy, [this](wfc::Event&) {
    // The handlers bound by main_form_connect_events are removed before the controls go, so none
    // of them runs on a window that is being torn down.
    main_form_connect_events(*this, false);
    autosave_timer.stop();
    link_view_window(nullptr);
    if (main_form_ptr == this) wfc::post_quit(0);
    return false;
  });
}

// The view link is dropped here too, for a form deleted without going through its destroy event.
main_form::~main_form() {
  if (parent_form == this) parent_form = nullptr;
  link_view_window(nullptr);
}

namespace {

// Holds a pointer to a button member, its template id and its tooltip, so one table can drive
// attaching, pictures, tips, key forwarding and layout.
struct tool_button {
  wfc::PictureButton main_form::*member;
  int id;
  const char* tip;
};

// The order must match ids 105 to 120. main_form_resize gives the i-th layout rectangle to the
// i-th entry.
const tool_button tool_buttons[] = {
    {&main_form::open_button, 105, "Load a saved game"},
    {&main_form::save_button, 106, "Save this game"},
    {&main_form::zoom_in_button, 107, "Zoom in"},
    {&main_form::zoom_out_button, 108, "Zoom out."},
    {&main_form::redraw_button, 109, "Redraw the map"},
    {&main_form::roll_die_button, 110, "Roll the dice"},
    {&main_form::comment_button, 111, "Add a comment to replay"},
    {&main_form::cycle_button, 112, "Cycle sequentially through units."},
    {&main_form::new_button, 113, "Build Class, Piece, or Pool"},
    {&main_form::goto_button, 114, "Find a location"},
    {&main_form::ScreenShot, 115, "Save Screen as Bitmap"},
    {&main_form::gen_1, 116, "Cycle back to last piece"},
    {&main_form::gen_2, 117, "Cycle to next piece"},
    {&main_form::gen_3, 118, "Stop current operation"},
    {&main_form::undo_button, 119, "Undo last move or entry"},
    {&main_form::ok_button, 120, "End this action/selection"},
};

// Checks both that the hex table is non-empty and that hex_count is positive. Scrolling, keys,
// painting and tool button updates test this first.
bool board_loaded() {
  return !hex_array.empty() && hex_count > 0;
}

}  // namespace

// The wait cursor is also stored in the globals, so the board's set_cursor handler keeps showing
// it rather than the board cursor.
void hourglass_cursors(main_form& form) {
  form.set_cursor(wfc::Cursor::wait());
  map_cursor = wfc::Cursor::wait();
  window_cursor = wfc::Cursor::wait();
  form.mapscreen_frame.set_cursor(map_cursor);
}

// map_cursor always goes back to board_cursor, so any other board cursor set before the wait is
// not restored.
void normal_cursors(main_form& form) {
  window_cursor = wfc::Cursor::arrow();
  form.set_cursor(window_cursor);
  map_cursor = board_cursor;
  form.mapscreen_frame.set_cursor(map_cursor);
}

// Ranges run from 0 to count minus 1; for example map_cols 40 gives 0 to 39. max(0, ...) keeps an
// empty board at 0 to 0. Positions come from the view, so the scroll bars follow the view and
// never the other way.
void set_scroll_bars(main_form& form) {
  int column = 0, row = 0;
  view_scroll_positions(column, row);
  form.hscroll_map.set_range(0, std::max(0, map_cols - 1));
  form.hscroll_map.set_position(column, true);
  form.vscroll_map.set_range(0, std::max(0, map_rows - 1));
  form.vscroll_map.set_position(row, true);
}

// Painting is off for the whole redraw, so scroll and key events are ignored meanwhile. The scroll
// bars are set after the redraw because the board may have changed size.
void wait_cursor_redraw(main_form& form) {
  map_paint_enabled = 0;
  hourglass_cursors(form);
  view_redraw_all();
  set_scroll_bars(form);
  normal_cursors(form);
  map_paint_enabled = 1;
}

namespace {

void clear_info_boxes(main_form& form) {
  clear_and_paint_info_boxes(form);
}

// Keys that reach a tool button, a scroll bar or the board view go to the window's key handler; the
// control then treats them as it would anyway.
void forward_keys(main_form& form, wfc::Control& c) {
  // Returns false, so the control still handles the key itself after the window's handler has seen
  // it.
  c.bind(wfc::ev::key_down, [&form](wfc::Event& e) {
    main_form_key_down(form, static_cast<int>(e.param1), static_cast<int>(e.param2));
    return false;
  });
}

// Each slot is set to null after the delete, so is_open_deck no longer matches the freed window.
void close_deck_windows() {
  for (auto& d : deck_forms) {
    delete d;
    d = nullptr;
  }
}

void close_info_page_windows() {
  for (auto& p : info_page_forms) {
    delete p;
    p = nullptr;
  }
}

// Compares pointers only and never dereferences them; a null pointer is never counted as open.
bool is_open_deck(const deck_form* f) {
  return f && std::find(std::begin(deck_forms), std::end(deck_forms), f) != std::end(deck_forms);
}
bool is_open_hand(const card_hand_form* f) {
  return f && std::find(std::begin(hand_forms), std::end(hand_forms), f) != std::end(hand_forms);
}

void repaint_window(main_form& form) {
  form.invalidate();
  form.repaint();
}

void autosave_menu(main_form& form);

// The commands of the menu bar that this window carries out itself; the others come with their dialogs.
void bind_menu_commands(main_form& form) {
  wfc::Menu& m = form.Mainmenu;
  m.item(1003).bind(wfc::ev::click, [&form](wfc::Event&) {
    open_game_command(form);
    return false;
  });
  m.item(1008).bind(wfc::ev::click, [&form](wfc::Event&) {
    form.close();
    return false;
  });
  bind_player_menu_items(form);
  bind_class_menu_items(form);
  bind_display_menu_items(form);
  bind_print_menu_items(form);
  bind_import_menu_items(form);
  bind_preference_menu_items(form);
  bind_card_menu_items(form);
  m.item(1067).bind(wfc::ev::click, [](wfc::Event&) {
    sound_on = 1;
    return false;
  });
  m.item(1068).bind(wfc::ev::click, [](wfc::Event&) {
    sound_on = 0;
    return false;
  });
  m.item(1073).bind(wfc::ev::click, [&form](wfc::Event&) {
    autosave_menu(form);
    return false;
  });
  m.item(1129).bind(wfc::ev::click, [&form](wfc::Event&) {
    // A game without players has nobody to ally.
    if (player_count() == 0) return false;
    // Alliances are copied before the dialog so the board is redrawn only on a real change. Only
    // the allies field is compared, and arrays of different lengths count as changed.
    std::vector<alliance_struct> before = alliance_array;
    allies_form dialog;
    dialog.create(&form);
    auto same = [](const alliance_struct& x, const alliance_struct& y) { return x.allies == y.allies; };
    // The board shows at once what the new alliances let the player see.
    if (!std::equal(before.begin(), before.end(), alliance_array.begin(), alliance_array.end(), same)) {
      redraw_board();
      board_paint(form);
    }
    return false;
  });
  // Items 1093 to 1102 open info pages 0 to 9.
  for (int n = 0; n < 10; ++n)
    m.item(1093 + n).bind(wfc::ev::click, [n](wfc::Event&) {
      show_info_page(n);
      return false;
    });
  // Runs before the bar's menus drop down, so their checks and enabled states reflect the current
  // game.
  m.bind(wfc::ev::menu_init, [&form](wfc::Event&) {
    menu_bar_init(form);
    return false;
  });
  bind_play_menu_items(form);
  bind_los_menu_items(form);
  bind_menu_command_items(form);
  m.set_help_text(1042, "Draw stack symbol on top of pieces");
  m.set_help_text(1048, "Draw stack symbol on top of pieces");
  m.set_help_text(1054, "Draw stack symbol on top of pieces");
  // Greyed until the board has a grid symbol: the tip tells the way to one (a board made from scans has
  // none).
  m.set_help_text(
      1056,
      "The grid symbol is set in the Map/Board Editor: Preferences > Select Map/Board OverLay "
      "Symbol.\nA board made from scans has none until a hex symbol is drawn for it in the Symbol "
      "Editor\n(Symbols > Map/Board Symbols, Create New, the Hex button at each zoom level, "
      "X-Image ticked, Save).");
  m.set_help_text(1060, "Pieces are owned by a player");
  m.set_help_text(1061, "Markers are owned by either ALL or NO players.");
}

// A fresh template copy is loaded each time, so the new items carry no bindings and all commands
// are bound again. Without a game, the menus from first_game_menu onwards, game_menu_count of
// them, are cut out.
void load_menu_bar(main_form& form, bool with_game_menus) {
  wfc::MenuTemplate t = ID_main_form_Mainmenu;
  if (!with_game_menus)
    t.items.erase(t.items.begin() + first_game_menu, t.items.begin() + first_game_menu + game_menu_count);
  form.Mainmenu.load(t);
  bind_menu_commands(form);
  // Runs after every binding so that it covers all the items, as for the popups in
  // main_form_make_controls.
  end_move_that_showed_before_items(form, form.Mainmenu);
  form.set_menu(&form.Mainmenu);
  form.set_accelerators(ID_main_form_Mainmenu_keys);
}

// A line scrolls by 2 rows or columns and a page by view_jump_size. A thumb drag turns the
// absolute position into a step: at row 10, thumb 25 scrolls by 15. Top and bottom map to edge
// codes 2 and 3 when vertical, 0 and 1 when horizontal. Any other code returns without touching
// the bars.
void board_scroll(main_form& form, int code, int position, bool vertical) {
  if (!map_paint_enabled || !board_loaded()) return;
  int column = 0, row = 0;
  view_scroll_positions(column, row);
  const int jump = view_jump_size();
  auto by = [&](int d) { vertical ? view_scroll_rows(d) : view_scroll_columns(d); };
  switch (code) {
    case wfc::sb::line_up:
      by(-2);
      break;
    case wfc::sb::line_down:
      by(2);
      break;
    case wfc::sb::page_up:
      by(-jump);
      break;
    case wfc::sb::page_down:
      by(jump);
      break;
    case wfc::sb::thumb_position:
      by(position - (vertical ? row : column));
      break;
    case wfc::sb::top:
      view_scroll_to_edge(vertical ? 2 : 0);
      break;
    case wfc::sb::bottom:
      view_scroll_to_edge(vertical ? 3 : 1);
      break;
    default:
      return;
  }
  set_scroll_bars(form);
}

// The tool buttons' places in the template, in pixels, in the order of tool_buttons.
std::vector<wfc::Rect> template_tool_buttons(const main_form& form) {
  // Each template place is turned into pixels by dialog_rect; the lookup relies on the tool button
  // ids being consecutive from 105.
  std::vector<wfc::Rect> at;
  for (const tool_button& b : tool_buttons)
    at.push_back(
        form.dialog_rect(form.dialog_template().controls[static_cast<std::size_t>(b.id - 105)].place));
  return at;
}

// A window too narrow for its whole menu bar hides the last menus behind a button: the window starts
// at least as wide as the bar with every menu of a game. Before the window shows its frame is not known,
// so the width is checked again once it shows.
void widen_for_menu_bar(main_form& form) {
  // Example: with a full bar of 600 and a client area of 520, the window grows by 80. Nothing
  // happens when the client area is already wide enough.
  const int missing = form.full_menu_bar_width - form.client_size().width;
  if (missing > 0) form.set_width(form.rect().width + missing);
}

// Moving the divider by d gives d to the unit box and takes d from the hex box, each floored at 0.
// The hex box is then placed 9 past the unit box's right edge. For example, with d = 20, widths
// 248 and 56 become 268 and 36. The width is kept in info_box_width so later resizes keep it.
void vsplit_moved(main_form& form, int old_pos, int new_pos) {
  const int d = new_pos - old_pos;
  wfc::Rect u = form.unit_info_box.rect(), h = form.hex_info_box.rect();
  u.width = std::max(0, u.width + d);
  h.width = std::max(0, h.width - d);
  h.x = u.x + u.width + 9;
  form.unit_info_box.set_rect(u);
  form.hex_info_box.set_rect(h);
  info_box_width = h.width;
  clear_info_boxes(form);
}

// Dragging the splitter down shrinks the boxes: the height minus d, clamped to 0 through 10000, is
// stored in info_box_height. main_form_resize reads that value and lays the window out again at
// its present client size.
void hsplit_moved(main_form& form, int old_pos, int new_pos) {
  const int d = new_pos - old_pos;
  wfc::Rect h = form.hex_info_box.rect();
  int height = std::clamp(h.height - d, 0, 10000);
  info_box_height = height;
  // The layout does the rest as for a size change, keeping the new height.
  main_form_resize(form, form.client_size().width, form.client_size().height);
  (void)height;
}

}  // namespace

// Order matters: the menus are loaded and their items bound, the controls are attached to their
// template ids, then pictures, tips and names are set, then events, the move-ending wrappers and
// the tab order. Startup comes last, and its result is the create handler's result.
bool main_form_make_controls(main_form& form) {
  register_main_form_pictures();
  form.status_bar.create(form, status_bar_id, true);
  form.set_icon(window_icon_resource);
  form.set_font("8.MS Sans Serif");
  form.set_background(main_back_color);
  form.set_name("main_form");

  load_menu_bar(form, true);
  form.hammer_menu.load(ID_main_form_hammer_menu);
  bind_player_hammer_items(form);
  bind_class_hammer_items(form);
  form.rmb_options.load(ID_main_form_rmb_options);
  bind_los_popup_items(form);
  form.card_menu.load(ID_main_form_card_menu);
  bind_menu_popup_items(form);
  bind_card_menu(form);

  // Each button takes the template control with its own id.
  for (const tool_button& b : tool_buttons) (form.*b.member).attach(form, b.id);
  form.vscroll_map.attach(form, 121);
  form.hscroll_map.attach(form, 122);
  form.hex_info_box.attach(form, 123);
  form.unit_info_box.attach(form, 124);
  form.button_frame.attach(form, 125);
  form.mapscreen_frame.attach(form, 126);
  form.map_border_frame.attach(form, 127);
  form.vsplit_1.attach(form, 128);
  form.hsplit_1.attach(form, 129);

  for (const tool_button& b : tool_buttons) {
    wfc::PictureButton& button = form.*b.member;
    // The picture comes from the template entry at id - 105, the same one the button was attached
    // from.
    button.set_picture(form.dialog_template().controls[static_cast<std::size_t>(b.id - 105)].style.picture);
    button.set_pushed(false);
    button.set_tool_tip(b.tip);
    button.set_name(form.control_name(b.id));
  }
  for (wfc::Control* c : std::initializer_list<wfc::Control*>{
           &form.vscroll_map, &form.hscroll_map, &form.hex_info_box, &form.unit_info_box, &form.button_frame,
           &form.mapscreen_frame, &form.map_border_frame, &form.vsplit_1, &form.hsplit_1})
    c->set_name(form.control_name(c->id()));
  // A placeholder range until a loaded board sets real ranges in set_scroll_bars.
  form.vscroll_map.set_range(0, 2);
  form.hscroll_map.set_range(0, 2);
  form.vsplit_1.set_margins(split_margin, split_margin);
  form.hsplit_1.set_margins(split_margin, split_margin);
  // The minimum client width is the larger of the fixed minimum and the width the tool bar needs
  // at its template places.
  form.set_min_client_size(std::max(main_window_min_width, tool_bar_min_width(template_tool_buttons(form))),
                           0);

  form.screenshot_dialog.set_owner(&form);
  wfc::FileDialog::Options o;
  // The button asks about the name once it has its ".BMP", which the dialog cannot see.
  o.overwrite_prompt = false;
  o.hide_read_only = true;
  form.screenshot_dialog.set_options(o);
  form.screenshot_dialog.set_ok_text("Save");
  form.screenshot_dialog.set_initial_folder("C:\\");
  form.screenshot_dialog.set_title("Save Current Screen As");

  main_form_connect_events(form, true);
  // After every binding of the popups' items. The right button's zoom and redraw only change the view:
  // a move goes on through them, as through the zoom and redraw buttons.
  end_move_that_showed_before_items(form, form.hammer_menu);
  end_move_that_showed_before_items(form, form.rmb_options, {10005, 10006, 10007});
  end_move_that_showed_before_items(form, form.card_menu);
  main_form_tab_order(form);
  return main_form_startup(form);
}

// With connect false, every handler of the listed event kinds is removed from the form, the timer,
// the tool buttons and the frames, so the destroy handler can run without them. The menus and
// map_border_frame are not among the targets. With connect true, the handlers are bound.
void main_form_connect_events(main_form& form, bool connect) {
  std::vector<wfc::EventTarget*> targets = {&form, &form.autosave_timer};
  for (const tool_button& b : tool_buttons) targets.push_back(&(form.*b.member));
  for (wfc::Control* c : std::initializer_list<wfc::Control*>{
           &form.vscroll_map, &form.hscroll_map, &form.hex_info_box, &form.unit_info_box, &form.button_frame,
           &form.mapscreen_frame, &form.vsplit_1, &form.hsplit_1})
    targets.push_back(c);
  if (!connect) {
    for (int id : {wfc::ev::close, wfc::ev::key_down, wfc::ev::size, wfc::ev::user_message, wfc::ev::key_char,
                   wfc::ev::paint, wfc::ev::click, wfc::ev::scroll, wfc::ev::split_moved, wfc::ev::timer})
      for (wfc::EventTarget* t : targets)
        if (t != &form || (id != wfc::ev::create && id != wfc::ev::destroy)) t->unbind_all(id);
    return;
  }

  form.bind(wfc::ev::close, [&form](wfc::Event&) { return main_form_close(form); });
  form.bind(wfc::ev::key_down, [&form](wfc::Event& e) {
    return main_form_key_down(form, static_cast<int>(e.param1), static_cast<int>(e.param2));
  });
  form.bind(wfc::ev::size, [&form](wfc::Event& e) {
    main_form_resize(form, static_cast<int>(e.param1), static_cast<int>(e.param2));
    return false;
  });
  form.bind(wfc::ev::user_message, [&form](wfc::Event& e) {
    main_form_user_message(form, static_cast<int>(e.param1));
    return false;
  });

  for (const tool_button& b : tool_buttons) forward_keys(form, form.*b.member);
  forward_keys(form, form.mapscreen_frame);
  forward_keys(form, form.vscroll_map);
  forward_keys(form, form.hscroll_map);
  form.open_button.bind(wfc::ev::click, [&form](wfc::Event&) {
    open_game_command(form);
    return false;
  });
  bind_play_buttons(form);
  form.redraw_button.bind(wfc::ev::click, [&form](wfc::Event&) {
    wait_cursor_redraw(form);
    return false;
  });
  form.new_button.bind(wfc::ev::click, [&form](wfc::Event&) {
    form.hammer_menu.show_at_pointer(&form);
    return false;
  });

  form.mapscreen_frame.bind(wfc::ev::paint, [&form](wfc::Event&) {
    // Without a board the view is drawn each time: it shows the start picture.
    const bool redraw = form.layout_changed || !board_loaded();
    form.layout_changed = 0;
    view_paint(form, redraw);
    return true;
  });
  form.mapscreen_frame.bind(wfc::ev::set_cursor, [&form](wfc::Event&) {
    // The board cursor is used only once a piece table exists; before that the board shows the
    // window's cursor.
    form.mapscreen_frame.set_cursor(unit_info ? map_cursor : window_cursor);
    return false;
  });
  form.vscroll_map.bind(wfc::ev::scroll, [&form](wfc::Event& e) {
    // Returning false leaves the scroll to the control's default handling while painting is off or
    // no board is loaded.
    if (!map_paint_enabled || !board_loaded()) return false;
    board_scroll(form, static_cast<int>(e.param1), static_cast<int>(e.param2), true);
    return true;
  });
  form.hscroll_map.bind(wfc::ev::scroll, [&form](wfc::Event& e) {
    if (!map_paint_enabled || !board_loaded()) return false;
    board_scroll(form, static_cast<int>(e.param1), static_cast<int>(e.param2), false);
    return true;
  });
  form.vsplit_1.bind(wfc::ev::split_moved, [&form](wfc::Event& e) {
    vsplit_moved(form, static_cast<int>(e.param1), static_cast<int>(e.param2));
    return false;
  });
  form.hsplit_1.bind(wfc::ev::split_moved, [&form](wfc::Event& e) {
    hsplit_moved(form, static_cast<int>(e.param1), static_cast<int>(e.param2));
    return false;
  });

  form.autosave_timer.bind(wfc::ev::timer, [&form](wfc::Event&) {
    autosave_timer_tick(form);
    return false;
  });
}

void main_form_tab_order(main_form& form) {
  form.set_tab_order_by_id();
}

// Reads the directories and preferences with list messages silenced, then places and sizes the
// window from the saved rect. The width is never less than the full menu bar, which is measured
// before remove_game_menus takes the game menus off. The buttons are disabled or hidden until a
// game loads.
bool main_form_startup(main_form& form) {
  parent_form = &form;
  // A start says nothing about where the preferences and lists are kept: the first save that makes one does.
  const wfc::QuietLists quiet;
  read_default_dirs();
  read_preferences();
  // -1 means no recent game is chosen. It is set to an index only around the open started from the
  // command line, then set back.
  recent_game_to_open = -1;
  form.set_left(main_window_rect[0]);
  form.set_top(main_window_rect[1]);
  // The menus a game adds are on the bar until the start-up takes them off.
  form.full_menu_bar_width = form.menu_bar_width();
  form.set_width(std::max(main_window_rect[2], form.full_menu_bar_width));
  form.set_height(main_window_rect[3]);
  form.layout_changed = 0;
  init_colour_palette();
  link_view_window(&form);
  // The lower layers reach the forms, the windows and the board view through the program's services.
  install_main_services();

  board_cursor = wfc::Cursor::resource(board_cursor_resource);
  zoom_cursor = wfc::Cursor::resource(zoom_cursor_resource);
  map_cursor = board_cursor;
  window_cursor = wfc::Cursor::arrow();
  form.set_cursor(window_cursor);

  for (wfc::PictureButton* b : {&form.ok_button, &form.save_button, &form.undo_button, &form.zoom_in_button,
                                &form.zoom_out_button, &form.redraw_button})
    b->enable(false);
  for (wfc::PictureButton* b : {&form.roll_die_button, &form.comment_button, &form.cycle_button,
                                &form.new_button, &form.goto_button, &form.ScreenShot})
    b->hide();
  for (wfc::PictureButton* b : {&form.gen_1, &form.gen_2, &form.gen_3}) {
    b->hide();
    b->enable(false);
  }

  // Deck slots start empty so close_deck_windows and is_open_deck see no windows.
  for (auto& d : deck_forms) d = nullptr;
  for (auto& g : recent_games) g = wfc::WFilePath();
  seed_random_at_startup();
  remove_game_menus(form);
  unitactions_auto_close = 1;
  show_status_line(form, status::no_game);
  clear_info_boxes(form);

  start_autosave_timer(form);

  // The recent games are read whatever the command line: a game opened later puts itself in front of them
  // rather than in place of them.
  read_last_games();
  const std::string& args = wfc::command_line();
  if (!args.empty()) {
    // A negative result means the command line names no recent game and nothing is opened.
    int d = recent_game_from_command_line(args);
    if (d >= 0) {
      recent_game_to_open = d;
      open_game_command(form);
      recent_game_to_open = -1;
    }
  }
  return false;
}

// Returning true keeps the window open. A changed game first offers a save, and a cancel there
// stops the close. Cancelling the exit question also closes the info pages and decks while the
// window stays. On OK, the game data is freed, the window's place is saved, the control panel
// starts, and false lets the close go on.
bool main_form_close(main_form& form) {
  end_move_that_showed(form);
  if (game_changed && link_ask_save_game_cancelled()) return true;
  int answer =
      wfc::message_box("Confirmation", "Really want to exit?", wfc::Icon::question, wfc::Buttons::ok_cancel);
  if (answer != wfc::id_ok) {
    close_info_page_windows();
    close_deck_windows();
    return true;
  }
  // Play the player would not save goes with its auto-save copy now that he leaves.
  autosave_program_left();
  free_symbol_set();
  free_map_data();
  free_game_data();
  wfc::Rect r = form.rect();
  main_window_rect[0] = r.x;
  main_window_rect[1] = r.y;
  main_window_rect[2] = r.width;
  main_window_rect[3] = r.height;
  {
    // Nor does the closing: the window's place is all it writes.
    const wfc::QuietLists quiet;
    write_preferences();
  }
  start_control_panel();
  return false;
}

// Keys are ignored without a board or while painting is off. board_key_action maps the key, with
// view_jump_size for paging, to a command and an amount. pass_on returns false so the control
// handles the key itself; every other result is consumed.
bool main_form_key_down(main_form& form, int key, int modifiers) {
  if (!board_loaded() || map_paint_enabled == 0) return false;
  key_action a = board_key_action(key, modifiers, view_jump_size());
  switch (a.command) {
    case key_command::pass_on:
      return false;
    case key_command::redraw:
      wait_cursor_redraw(form);
      break;
    case key_command::build_menu:
      form.hammer_menu.show_at_pointer(&form);
      break;
    case key_command::undo:
      undo_button_click(form);
      break;
    case key_command::ok:
      ok_button_click(form);
      break;
    case key_command::escape:
      escape_key(form);
      break;
    case key_command::dice:
      // A move that showed a hidden piece is ended before the dice are rolled.
      end_move_that_showed(form);
      roll_dice();
      break;
    case key_command::comment:
      comment_button_click(form);
      break;
    case key_command::cycle:
      cycle_button_click(form);
      break;
    case key_command::find:
      goto_button_click(form);
      break;
    case key_command::scroll_down:
      view_scroll_rows(a.amount);
      set_scroll_bars(form);
      break;
    case key_command::scroll_up:
      view_scroll_rows(-a.amount);
      set_scroll_bars(form);
      break;
    case key_command::scroll_right:
      view_scroll_columns(a.amount);
      set_scroll_bars(form);
      break;
    case key_command::scroll_left:
      view_scroll_columns(-a.amount);
      set_scroll_bars(form);
      break;
    default:
      // The commands of the other letter keys come with their tool buttons.
      break;
  }
  return true;
}

// Values posted to the window: 1 picks a card to place, 3 repaints, 4 repaints the info boxes, 5
// closes the card windows, 10 and 11 collect cards from the map for a deck or a hand window. Other
// values do nothing.
void main_form_user_message(main_form& form, int value) {
  switch (value) {
    case 1:
      form.card_to_place = card_pile_index;
      // Where the card was taken from: the board click places it only if it is still there.
      form.card_source_pool = -1;
      // The source pool is recorded only when the index is a valid piece flagged unit_in_pool; its
      // location is then the pool.
      if (card_pile_index >= 0 && card_pile_index < unit_count && unit_info &&
          (unit_info[static_cast<std::size_t>(card_pile_index)].flags & unit_in_pool))
        form.card_source_pool = unit_info[static_cast<std::size_t>(card_pile_index)].location;
      update_tool_buttons(form);
      repaint_window(form);
      break;
    case 3:
      repaint_window(form);
      break;
    case 4:
      paint_info_boxes(form);
      break;
    case 5:
      close_card_windows();
      break;
    case 10:
    case 11:
      repaint_window(form);
      collect_cards_from_map(card_pile_index);
      // A deck or hand window that closed in the meantime gets nothing.
      if (value == 10 && !is_open_deck(active_deck_form)) active_deck_form = nullptr;
      if (value == 11 && !is_open_hand(active_hand_form)) active_hand_form = nullptr;
      if (value == 10 && active_deck_form) {
        active_deck_form->bring_to_top();
        active_deck_form->post_message(1);
      }
      if (value == 11 && active_hand_form) {
        active_hand_form->bring_to_top();
        active_hand_form->post_message(1);
      }
      break;
    default:
      break;
  }
}

// The current rects, the stored box size and the template tool button places go to
// layout_main_window, which returns every new rect. last_width is stored from the layout's width,
// which can differ from the width passed in, and last_height from the raw height. bottom sits 4
// above the client bottom.
void main_form_resize(main_form& form, int width, int height) {
  main_layout_input in;
  in.width = width;
  in.height = height;
  in.old_width = form.last_width;
  in.old_height = form.last_height;
  in.bottom = height - bottom_margin;
  in.unit_box = form.unit_info_box.rect();
  in.hex_box = form.hex_info_box.rect();
  in.map_view = form.mapscreen_frame.rect();
  in.hscroll = form.hscroll_map.rect();
  in.vscroll = form.vscroll_map.rect();
  in.button_frame = form.button_frame.rect();
  in.info_box_height = info_box_height;
  in.info_box_width = info_box_width;
  in.tool_buttons = template_tool_buttons(form);
  main_layout l = layout_main_window(in);
  form.last_width = l.width;
  form.last_height = height;

  form.unit_info_box.set_rect(l.unit_box);
  form.hex_info_box.set_rect(l.hex_box);
  info_box_height = l.info_box_height;
  info_box_width = l.info_box_width;
  form.vsplit_1.set_rect(l.vsplit);
  // The boxes are cleared after their rects change, so nothing is left from the old size.
  clear_info_boxes(form);
  form.hsplit_1.set_rect(l.hsplit);
  form.hscroll_map.set_rect(l.hscroll);
  form.vscroll_map.set_rect(l.vscroll);
  form.mapscreen_frame.set_rect(l.map_view);
  form.button_frame.set_rect(l.button_frame);
  form.map_border_frame.set_rect(l.map_border);
  for (std::size_t i = 0; i < l.tool_buttons.size(); ++i)
    (form.*tool_buttons[i].member).set_rect(l.tool_buttons[i]);
  // The view learns its new size before the next paint.
  view_resized(l.map_view.width, l.map_view.height);
  // layout_changed is set only with a loaded board and an enabled redraw button, so the next paint
  // redraws instead of copying.
  if (form.redraw_button.enabled() && board_loaded()) form.layout_changed = 1;
}

// The found card goes into form.clicked_card and the count is stored too, for the card menu and
// the status line.
int count_cards_at_location(main_form& form, int location) {
  form.clicked_card_count = count_cards_at_location(location, form.clicked_card);
  return form.clicked_card_count;
}

// status_mode is kept so show_game_saved and the autosave note can rebuild the same line. The card
// menu mode shows the clicked card; every other mode shows card_to_place.
void show_status_line(main_form& form, int mode) {
  form.status_mode = mode;
  int card = mode == status::card_menu ? form.clicked_card : form.card_to_place;
  status_line_panes p = status_line_for_mode(mode, card);
  form.status_bar.set_panes(p.widths);
  for (std::size_t i = 0; i < p.texts.size(); ++i)
    form.status_bar.set_pane_text(static_cast<int>(i), p.texts[i]);
}

// The line is rebuilt first, then the note goes to pane 1 in normal mode or pane 0 otherwise. It
// names the game file with the .OPS extension.
void show_game_saved(main_form& form) {
  show_status_line(form, form.status_mode);
  wfc::WFilePath saved = game_file_path;
  saved.set_extension(".OPS");
  const int pane = form.status_mode == status::normal ? 1 : 0;
  form.status_bar.set_pane_text(pane, wfc::WString("Game saved:  " + wfc::shown_path(saved.file_name())));
}

// The timer starts only when autosave is on, with the period that autosave_period_ms gives for the
// setting's value.
void start_autosave_timer(main_form& form) {
  if (autosave_on != 0) form.autosave_timer.start(autosave_period_ms(autosave_on));
}

void autosave_timer_tick(main_form& form) {
  // A move whose path has shown someone a hidden piece is not on record until it ends: a copy written now
  // would hold what it showed without the move that showed it. The copy waits for the next tick.
  if (!move_that_showed_under_way() && autosave_game() == autosave_outcome::written &&
      !autosave_status_note().empty()) {
    // An earlier copy kept without a box (kept again, or none of the player's): said in the pane that
    // reaches to the end of the bar, which the backup's name needs, until the status line is next written.
    show_status_line(form, form.status_mode);
    form.status_bar.set_pane_text(form.status_mode == status::normal ? 2 : 0,
                                  wfc::WString(autosave_status_note()));
  }
  // Restarted each tick with the current setting, so a new period takes effect; if autosave was
  // turned off meanwhile, the timer stops.
  if (autosave_on != 0)
    start_autosave_timer(form);
  else
    form.autosave_timer.stop();
}

// Returns at once when the game menus are already shown, since a reload would bind everything
// again. Item 1056 is enabled only with a grid display.
void insert_game_menus(main_form& form) {
  if (form.game_menus_shown == 1) return;
  load_menu_bar(form, true);
  form.Mainmenu.enable(1005, true);
  form.Mainmenu.enable(1006, true);
  form.Mainmenu.enable(1075, true);
  form.Mainmenu.enable(1056, grid_display != 0);
  form.game_menus_shown = 1;
}

// Always reloads, so it also serves at startup when the flag has not been set.
void remove_game_menus(main_form& form) {
  load_menu_bar(form, false);
  form.Mainmenu.enable(1005, false);
  form.Mainmenu.enable(1006, false);
  form.Mainmenu.enable(1075, false);
  form.game_menus_shown = 0;
}

// zoom_level ranges from 0 to 2: zooming in is allowed at 0 and 1, zooming out at 1 and 2.
void update_zoom_buttons(main_form& form) {
  form.zoom_in_button.enable(zoom_level < 2);
  form.zoom_out_button.enable(zoom_level > 0);
}

// Does nothing without a board or a piece table. Otherwise it enables all the play buttons, then
// disables some according to click_mode and writes the matching status line. Modes other than
// those listed keep all the buttons enabled and leave the status line as it is.
void update_tool_buttons(main_form& form) {
  if (!board_loaded() || !unit_info) return;
  form.open_button.enable(true);
  form.save_button.enable(true);
  update_zoom_buttons(form);
  for (wfc::PictureButton* b : {&form.roll_die_button, &form.comment_button, &form.cycle_button,
                                &form.new_button, &form.goto_button, &form.ScreenShot, &form.undo_button,
                                &form.ok_button})
    b->enable(true);
  switch (click_mode) {
    case 0:
      form.ok_button.enable(false);
      // The replay's own length says whether it holds an action, whatever bytes its payloads hold.
      form.undo_button.enable(replay_last_action() >= 0);
      show_status_line(form, status::normal);
      break;
    case 1:
      form.ok_button.enable(false);
      show_status_line(form, status::zoom_in);
      break;
    case 2:
      // Undo takes back a step, or with none the move itself.
      show_status_line(form, status::moving);
      break;
    case 3:
      // Undo is enabled in combat only while the first slot of moving_piece_list holds a piece.
      form.undo_button.enable(moving_piece_list[0] != -1);
      show_status_line(form, status::combat);
      break;
    case 6:
      form.gen_1.hide();
      form.gen_2.hide();
      form.gen_3.enable(true);
      form.gen_3.show();
      // Undo, as the stop button, ends the placing.
      for (wfc::PictureButton* b : {&form.cycle_button, &form.new_button, &form.ok_button}) b->enable(false);
      show_status_line(form, status::pool_placing);
      break;
    case 10:
    case 11:
      // Undo gives the card back to where it lies.
      for (wfc::PictureButton* b :
           {&form.ok_button, &form.zoom_in_button, &form.cycle_button, &form.new_button})
        b->enable(false);
      show_status_line(form, click_mode == 10 ? status::deck_card : status::hand_card);
      break;
    default:
      break;
  }
}

// Order matters: the controls are shown, the zoom and top-left hex are reset, the view is redrawn
// under the wait cursor, the scroll bars follow, and the play state is cleared. Painting is
// enabled only after the LOS path is sized for the new board. last_hover_hex = end_location makes
// the info boxes fill again on the next pointer move.
void reset_view_after_load(main_form& form) {
  for (wfc::Control* c : std::initializer_list<wfc::Control*>{
           &form.roll_die_button, &form.comment_button, &form.cycle_button, &form.new_button,
           &form.goto_button, &form.ScreenShot, &form.mapscreen_frame})
    c->show();
  zoom_level = 0;
  view_top_left_hex = 0;
  last_hover_hex = end_location;
  hourglass_cursors(form);
  view_redraw_all();
  set_scroll_bars(form);
  normal_cursors(form);
  form.zoom_out_button.enable(false);
  form.zoom_in_button.enable(true);
  form.save_button.enable(true);
  form.redraw_button.enable(true);
  show_status_line(form, status::normal);
  click_mode = 0;
  clear_play_lists();
  los_size_path_for_board();
  map_paint_enabled = 1;
  form.ok_button.enable(false);
  for (wfc::PictureButton* b : {&form.gen_1, &form.gen_2, &form.gen_3}) {
    b->hide();
    b->enable(false);
  }
  form.layout_changed = 0;
}

// Paints as the paint handler does, then invalidates the frame so the window shows the result.
void board_paint(main_form& form) {
  const bool redraw = form.layout_changed || !board_loaded();
  form.layout_changed = 0;
  view_paint(form, redraw);
  form.mapscreen_frame.invalidate();
}

// Dialogs open at 100,100 during the open and go back to 0,0 after. When the open succeeds, the
// shown view, status mode and pane texts are saved and the view cleared. shown_again puts them
// back if the log-on refuses. Only after a log-on do the game menus, the player's replay pause and
// the view reset follow.
void open_game_command(main_form& form) {
  end_move_that_showed(form);
  const bool board_before = board_loaded();
  dialog_pos_x = dialog_pos_y = 100;
  hourglass_cursors(form);
  bool opened = link_open_game();
  if (!opened) {
    dialog_pos_x = dialog_pos_y = 0;
    normal_cursors(form);
    return;
  }
  // What the window showed of the game before, for an open that the log-on refuses.
  const std::uint8_t paint_before = map_paint_enabled;
  const int status_before = form.status_mode;
  std::vector<wfc::WString> status_texts;
  // The pane count comes from the mode shown before, so every saved text has a pane to go back to.
  const std::size_t panes = status_line_for_mode(status_before, form.card_to_place).texts.size();
  for (std::size_t i = 0; i < panes; ++i)
    status_texts.push_back(form.status_bar.pane_text(static_cast<int>(i)));
  gdi::Bitmap view_before = map_view_bitmap.clone();
  map_paint_enabled = 0;
  view_clear();
  logged_on_player = -1;
  const auto shown_again = [&] {
    map_paint_enabled = paint_before;
    // The saved picture is reused only when it matches the current bitmap's size; otherwise the
    // board is painted afresh.
    if (!view_before.empty() && !map_view_bitmap.empty() && view_before.width() == map_view_bitmap.width() &&
        view_before.height() == map_view_bitmap.height()) {
      map_view_bitmap = std::move(view_before);
      gdi::copy_to_paint_area(map_view_bitmap, map_view_bitmap.bounds(), form.mapscreen_frame, 0, 0, true);
    } else {
      board_paint(form);
    }
    // The information boxes fill again at the pointer's next move.
    last_hover_hex = end_location;
    show_status_line(form, status_before);
    for (std::size_t i = 0; i < status_texts.size(); ++i)
      form.status_bar.set_pane_text(static_cast<int>(i), status_texts[i]);
    normal_cursors(form);
  };
  const bool logged_in = log_on_after_open(form, board_before, shown_again);
  dialog_pos_x = dialog_pos_y = 0;
  if (!logged_in) {
    normal_cursors(form);
    return;
  }
  insert_game_menus(form);
  // The player who logs on to this game finds his own replay pause again, "stop after each action" (20)
  // included; a larger stored value is no pause setting and leaves the current one.
  if (logged_on_player >= 0 && static_cast<std::size_t>(logged_on_player) < player_array.size() &&
      player_array[static_cast<std::size_t>(logged_on_player)].replay_pause <= 20) {
    replay_delay = player_array[static_cast<std::size_t>(logged_on_player)].replay_pause;
  }
  reset_view_after_load(form);
  chosen_file_path = game_file_path;
  // Clearing the file name leaves only the game's folder, for the file dialogs that come later.
  chosen_file_path.set_file_name("");
  form.redraw_button.focus();
  offer_autosave_copy();
}

namespace {

// With autosave off, the dialog chooses a setting and the timer starts if it is now non-zero. With
// it on, a confirmed answer turns it off and stops the timer. Either way the check mark follows
// the setting.
void autosave_menu(main_form& form) {
  if (autosave_on == 0) {
    set_autosave_timer_form dialog;
    dialog.create(&form);
    start_autosave_timer(form);
  } else {
    int answer = wfc::message_box("Auto-Save Change", "Do you really want to turn off the Auto-Save feature?",
                                  wfc::Icon::question, wfc::Buttons::ok_cancel);
    if (answer == wfc::id_ok) {
      autosave_on = 0;
      form.autosave_timer.stop();
    }
  }
  form.Mainmenu.check(1073, autosave_on != 0);
}

}  // namespace

// where maps old piece indexes to new ones after pieces move in the table; negative values mean no
// card and are left as they are.
void main_form::follow_moved_pieces(const record_map& where) {
  if (card_to_place >= 0) card_to_place = where(card_to_place);
  if (clicked_card >= 0) clicked_card = where(clicked_card);
}

void main_form::follow_moved_pools(const record_map& where) {
  if (card_source_pool >= 0) card_source_pool = where(card_source_pool);
}

// main_form_ptr is set before create, since the create event runs startup while it is in progress.
// On failure the form is deleted and the pointer cleared. Widening waits until after create, when
// the frame's size is known.
main_form* create_main_form() {
  auto* form = new main_form();
  main_form_ptr = form;
  bool ok = form->create(nullptr) >= 0 && form->created();
  if (!ok) {
    delete form;
    main_form_ptr = nullptr;
    return nullptr;
  }
  widen_for_menu_bar(*form);
  return form;
}

// The pointer is cleared before the delete, so a destroy event during deletion does not find this
// form registered and posts no quit.
void delete_main_form() {
  if (main_form_ptr) {
    main_form* f = main_form_ptr;
    main_form_ptr = nullptr;
    delete f;
  }
}

// Returns the window globals and cursors to their empty start values after deleting the form.
void reset_main_form() {
  delete_main_form();
  parent_form = nullptr;
  map_paint_enabled = 0;
  unitactions_auto_close = 0;
  map_cursor = wfc::Cursor();
  window_cursor = wfc::Cursor();
  zoom_cursor = wfc::Cursor();
  board_cursor = wfc::Cursor();
}

}  // namespace kvrgame
