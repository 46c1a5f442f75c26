#pragma once
// The main window of the play program: the tool bar, the board view with its scroll bars, the two
// information boxes with their split bars, the menu bar with its popups, and the status bar. It lives
// from the application's start to its end; every dialog of the program is opened over it.

#include <cstdint>

#include "game/data/model/record_moves.h"
#include "platform/wfc/controls.h"
#include "platform/wfc/cursor.h"
#include "platform/wfc/file_dialog.h"
#include "platform/wfc/form.h"
#include "platform/wfc/menu.h"
#include "platform/wfc/timer.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_main_form;

class main_form : public wfc::Form {
 public:
  main_form();
  ~main_form() override;

  wfc::Menu Mainmenu;
  wfc::Menu hammer_menu;
  wfc::Menu rmb_options;
  wfc::Menu card_menu;

  wfc::PictureButton open_button;
  wfc::PictureButton save_button;
  wfc::PictureButton zoom_in_button;
  wfc::PictureButton zoom_out_button;
  wfc::PictureButton redraw_button;
  wfc::PictureButton roll_die_button;
  wfc::PictureButton comment_button;
  wfc::PictureButton cycle_button;
  wfc::PictureButton new_button;
  wfc::PictureButton goto_button;
  wfc::PictureButton ScreenShot;
  wfc::PictureButton gen_1;
  wfc::PictureButton gen_2;
  wfc::PictureButton gen_3;
  wfc::PictureButton undo_button;
  wfc::PictureButton ok_button;
  wfc::ScrollBar vscroll_map;
  wfc::ScrollBar hscroll_map;
  wfc::PaintArea hex_info_box;
  wfc::PaintArea unit_info_box;
  wfc::Frame button_frame;
  wfc::PaintArea mapscreen_frame;
  wfc::Frame map_border_frame;
  wfc::SplitBar vsplit_1;
  wfc::SplitBar hsplit_1;
  wfc::StatusBar status_bar;

  wfc::Timer autosave_timer;
  wfc::FileDialog screenshot_dialog{wfc::FileDialog::Mode::save};

  int layout_changed = 0;
  std::uint8_t game_menus_shown = 1;  // the menu resource holds them until start-up takes them out
  int card_source_pool = -1;
  int card_to_place = -1;
  int clicked_card = -1;
  int clicked_card_count = 0;
  int status_mode = 0;
  // The client size of the last size event (0 before the first).
  int last_width = 0;
  int last_height = 0;
  // The width the menu bar needs with every menu of a game: the window starts at least this wide.
  int full_menu_bar_width = 0;

  // The card waiting for its board click and the card last clicked follow their records; the deck or hand
  // the card came from follows its pool (a pool taken out names none, and the click then places nothing).
  void follow_moved_pieces(const record_map& where);
  void follow_moved_pools(const record_map& where);
  follow_records pieces_followed{record_table::pieces,
                                 [this](const record_map& m) { follow_moved_pieces(m); }};
  follow_records pools_followed{record_table::pools, [this](const record_map& m) { follow_moved_pools(m); }};
};

extern main_form* main_form_ptr;
// The board view's cursor, the rest of the window's, the normal board cursor and the zoom pick's.
extern wfc::Cursor map_cursor;
extern wfc::Cursor window_cursor;
extern wfc::Cursor board_cursor;
extern wfc::Cursor zoom_cursor;
// The window every dialog opens over.
extern wfc::Form* parent_form;
// 1 while the board view may repaint and answer the pointer.
extern std::uint8_t map_paint_enabled;

// Makes and creates the main window; null (and main_form_ptr null) when that failed.
main_form* create_main_form();
void delete_main_form();
// No main window, and what it sets at start-up as before it opened.
void reset_main_form();

bool main_form_make_controls(main_form& form);
void main_form_connect_events(main_form& form, bool connect);
void main_form_tab_order(main_form& form);
bool main_form_startup(main_form& form);
bool main_form_close(main_form& form);
bool main_form_key_down(main_form& form, int key, int modifiers);
void main_form_user_message(main_form& form, int value);
void main_form_resize(main_form& form, int width, int height);
int count_cards_at_location(main_form& form, int location);

void show_status_line(main_form& form, int mode);
// The status line of the mode the window is in, telling that the game was saved and under which file name,
// until the line next changes.
void show_game_saved(main_form& form);
void start_autosave_timer(main_form& form);
void autosave_timer_tick(main_form& form);

// The game menus (Edit to Cards) go into or out of the menu bar with a game.
void insert_game_menus(main_form& form);
void remove_game_menus(main_form& form);
// The board view after a game was loaded: controls shown, drawn from zoom level 1 at location 0.
void reset_view_after_load(main_form& form);
void update_zoom_buttons(main_form& form);
// The wait cursor over the whole window while a command rebuilds the view, and the normal cursors after.
void hourglass_cursors(main_form& form);
void normal_cursors(main_form& form);
// Both scroll bars to the board's size and the view's first column and row.
void set_scroll_bars(main_form& form);
// The whole view drawn again under the wait cursor: the redraw button, the key R, the popup's Redraw.
void wait_cursor_redraw(main_form& form);
void update_tool_buttons(main_form& form);
// Copies the board view's picture to the window.
void board_paint(main_form& form);

// The Open command: loads a game (a recent one when recent_game_to_open is set) and sets the window up.
void open_game_command(main_form& form);

}  // namespace kvrgame
