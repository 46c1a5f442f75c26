#pragma once
// "Create or Edit Force Pools": players make, rename, delete and order force pools, pick pieces out of
// them into the pick list, and place the listed pieces on the board (Place Now, then a click on the board),
// move them to another pool, delete them or edit them; and make new pieces straight into a pool.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/pools/pool_lines.h"
#include "platform/wfc/controls.h"
#include "platform/wfc/dialog_template.h"
#include "platform/wfc/form.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_edit_pool_form;

// 1 while the dialog waits for the destination pool of a transfer.
extern std::uint8_t pool_transfer_mode;
// The pool selected when Place Now closed the dialog; selected again at the next opening.
extern int pool_form_return_pool;
// The pool the player last selected, for the rest of the run.
extern int pool_form_last_pool;
// Left, top, width and height when the dialog last closed; -1 each before.
extern int pool_form_rect[4];

// The run's choices of the pool dialogs forgotten, as the program starts.
void reset_pool_form_state();

class edit_pool_form : public wfc::Form {
 public:
  edit_pool_form();

 private:
  bool on_create();
  void fill_pool_list(const pool_listing* listing = nullptr);
  void fill_piece_list(int line, const pool_listing* listing = nullptr);
  void update_buttons();
  void refill_selected();
  void refill_all();
  bool refill_after_pick(std::vector<int> picked);
  void write_pool_line(int line);
  bool special(int line) const;
  void enter_transfer_mode();
  void leave_transfer_mode();
  void transfer_to(int pool);
  void take_back_unused_pools(bool refill);

  void make_new_pool();
  void rename_pool();
  void delete_pool();
  void pick_selected_rows();
  void drop_selected_entries();
  void random_pick();
  void select_all();
  void clear_list();
  void add_new_pieces();
  void delete_pieces();
  void edit_piece_info();
  void place_now();
  void set_display_order();
  void done_cancel();

  wfc::PushButton ok_button;
  wfc::PushButton newpool_button;
  wfc::PushButton clear_all_button;
  wfc::PushButton delete_pool_button;
  wfc::PushButton random_button;
  wfc::PushButton select_all_button;
  wfc::PushButton transfer_button;
  wfc::PushButton add_new_pieces_button;
  wfc::PushButton delete_selected_pieces_button;
  wfc::PushButton edit_piece_info_button;
  wfc::ListBox pool_list;
  wfc::ListBox piece_list;
  wfc::ListBox selected_list;
  wfc::GroupBox groupb_1;
  wfc::GroupBox groupb_2;
  wfc::GroupBox groupb_3;
  wfc::Label label_1;
  wfc::Edit pool_name;
  wfc::Label label_2;
  wfc::Label label_3;
  wfc::Label label_4;
  wfc::Label label_5;
  wfc::PushButton cancel;
  wfc::Label label_6;
  wfc::PushButton cb_1;
  wfc::MultiEdit card_piece_list;

  std::vector<int> rows_;                // the piece of each row of the piece list
  int rows_pool_ = -1;                   // the pool they are of
  std::vector<std::string> pool_lines_;  // the pool list's lines as shown
  // The lists of the last walk over the pieces (the rows of listing_pool_), kept up to date by the picks
  // made since; listing_current_ turns false at anything else that may change what they hold.
  pool_listing listing_;
  int listing_pool_ = -1;
  bool listing_current_ = false;
  int listed_ = 0;
  bool special_ = false;
  bool filling_ = false;
  // The pools made for the keepers of pieces that could only be given back to them when the transfer began,
  // each with the pool table's end before it: one the transfer did not use goes again.
  std::vector<std::pair<int, int>> made_pools_;
};

}  // namespace kvrgame
