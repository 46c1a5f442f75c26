#pragma once
// "Select Pieces For Action": the pieces of the clicked location that the logged-on player may see, one
// grid row each, all marked when it opens. Flip, Move, Attack, Defend, Add, Remove and Sort act on the
// marked rows; the right button sets hidden states and puts a piece on top of the stack; double clicks open
// the piece, class and facing editors. Clicks are taken only once the form has been open for half a second,
// so the click that opened it cannot mark a row.

#include <cstdint>
#include <string>
#include <vector>

#include "game/data/model/record_moves.h"
#include "game/pieces/rules/keepers.h"
#include "game/view/pieces_shown.h"
#include "platform/wfc/controls.h"
#include "platform/wfc/dialog_template.h"
#include "platform/wfc/form.h"
#include "platform/wfc/menu.h"
#include "platform/wfc/timer.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_unitactions;
extern const wfc::MenuTemplate ID_unitactions_RMB;

// Limits of one action: Flip takes at most 100 pieces, Move and Remove at most 499.
constexpr int max_flip_pieces = 100;
constexpr int max_move_button_pieces = 499;

// Remembered for the rest of the run.
extern std::uint8_t unitactions_auto_close;
extern int facing_column_shown;
extern std::uint8_t change_for_all_pieces;
extern int unitactions_saved_rect[4];
extern int unitactions_column_widths[8];

// The Facing cell's text of a piece's facing code.
std::string facing_text(int facing);
// The M/C/H cell: moved, combat side and hidden state, of the marks (flag bits) and hidden state shown.
std::string state_letters(std::uint8_t flags, std::uint8_t hidden);
// The widths of the grid's columns for a grid width, from the remembered widths (which it may forget).
// `last_floor`: the narrowest the last column (Player) may be; the others give up what it lacks.
std::vector<int> piece_column_widths(int width, bool with_facing, int last_floor = 0);
// The cells of one row (without the mark) for a piece as the player is shown it.
std::vector<std::string> piece_row_cells(const shown_piece& piece, bool with_facing);

// Asks whether to define a permanent flip for the class; true for Yes.
bool ask_permanent_flip(int cls);
// The class chooser for a new class of the piece; a choice other than its class is taken and recorded, with
// the flip sound when `sound` is set. True when the piece took another class.
bool change_unit_class(int p, bool sound = true);
// Flips one piece: by its definition, else by one defined on the spot, else by a chosen class.
void flip_procedure(int p);

class unitactions : public wfc::Form {
 public:
  unitactions();
  // The screen rectangle of the clicked location's cell (empty when not known).
  wfc::Rect clicked_cell{};

 private:
  struct Row {
    int piece;
    int visibility;
  };
  bool on_create(wfc::Event&);
  bool on_close(wfc::Event&);
  void set_up_piece_grid();
  void layout_piece_columns(int width);
  void refill_piece_rows();
  // Refills the rows after their pieces changed places: the marks and the current row stay on their pieces.
  void refill_keeping_marks();
  void show_piece_row(int row);
  void update_action_buttons();
  void grid_click(int row, int column);
  bool grid_double_click(wfc::Event&);
  bool grid_right_click(wfc::Event&);
  void prepare_menu();
  void set_hidden(int state);
  void move_to_top();
  void mark(int row, bool on);
  bool marked(int row) const;
  // The marked rows' pieces in row order (with visibility at least min_visibility), at most `limit`;
  // `skipped` counts the marked ones left out by the limit.
  std::vector<int> marked_pieces(int limit, int min_visibility, int* skipped) const;
  // True when the player may not play with one of the pieces: the refusal has been told in a box.
  bool refused_any(const std::vector<int>& pieces, const char* caption, Change how = Change::play) const;
  void flip_click();
  void move_click();
  void combat_click(char side);
  void add_click();
  void remove_click();
  void sort_click();
  void close_after_action();

  wfc::Label label_1;
  wfc::Label label_2;
  wfc::PushButton flip_button;
  wfc::PushButton move_button;
  wfc::PushButton attack_button;
  wfc::PushButton defend_button;
  wfc::PushButton add_unit_button;
  wfc::PushButton ok_button;
  wfc::PushButton remove_unit_button;
  wfc::Grid grid;
  wfc::CheckBox auto_close;
  wfc::PushButton sel_all_button;
  wfc::Frame frame_1;
  wfc::Frame frame_3;
  wfc::PushButton sort_button;

  wfc::Menu rmb_menu;
  wfc::Timer open_timer;
  std::vector<Row> rows_;
  int piece_rows = 0;
  std::uint8_t fresh_selection = 1;
  std::uint8_t clicks_enabled = 0;
  int current_row = -1;
  int current_column = -1;
  int menu_piece = -1;
  bool set_up_ = false;
  void place_beside(const wfc::Rect& cell);
  // The rows name their pieces wherever the records move while the form is open.
  follow_records rows_follow_{record_table::pieces, [this](const record_map& where) {
    for (Row& r : rows_) r.piece = where(r.piece);
    if (menu_piece >= 0) menu_piece = where(menu_piece);
  }};
};

// Rebuilds hex_piece_list from the piece table: the pieces at selected_hex that are not in a pool.
void list_hex_pieces();
// Opens the form on `selected_hex`, modal over the parent.
// `clicked_cell`: the screen rectangle of the location's cell; the form's first opening is placed beside
// it, so that it does not cover the stack it lists.
void run_unitactions(wfc::Form* parent, const wfc::Rect& clicked_cell = {});
// The form's remembered state as the program starts.
void reset_unitactions_state();

}  // namespace kvrgame
