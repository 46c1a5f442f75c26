#pragma once
// "Edit Piece Values": one piece's name, class, eight values with their types, hidden state and on-top flag,
// and the game-wide piece value names. It makes a new piece (dialog_param -1, the class in dialog_param2;
// OK hands the new index back in dialog_param with the piece at location 0 for the opener to place), edits
// a piece waiting in a pool, or edits a placed piece, recording each changed value and a confirmed hidden
// change in the replay. Cancel and the close box leave the piece as it was when the form opened.

#include <array>
#include <cstdint>
#include <string>

#include "game/pieces/value_slot_boxes.h"
#include "platform/wfc/controls.h"
#include "platform/wfc/dialog_template.h"
#include "platform/wfc/form.h"
#include "platform/wfc/paint_area.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_edit_unit_data_form;

// The warning before a hidden change is recorded, and the question whether to keep showing it.
extern std::uint8_t hidden_change_warning_on;
extern std::uint8_t ask_hidden_warning_again;

class edit_unit_data_form : public wfc::Form {
 public:
  edit_unit_data_form();

 private:
  bool setup();
  // The design's fonts and colours of the controls.
  void apply_fonts_and_colours();
  void set_hidden_label(bool lower_case);
  void cycle_unit_hidden_state();
  void type_button_click(int slot, int type);
  void value_box_click(int slot);
  void preview();
  bool ok_click();
  // Whether the logged-on player keeps what the form edits: the piece, or for a new piece its class.
  bool keeps_piece() const;
  // False, after a box, when the OK would change what the logged-on player may not change.
  bool save_allowed();
  bool store_unit_value_names();
  bool check_unit_type_changes();
  bool store_unit_values();
  void record_unit_value_changes();
  void confirm_hidden_change();
  void cancel();

  wfc::Edit namebox;
  wfc::ComboBox classbox;
  value_slot_row slots;
  wfc::PushButton ok_button;
  wfc::PushButton cancel_button;
  wfc::PushButton delete_button;
  wfc::Label label_7;
  wfc::Label label_8;
  wfc::CheckBox on_top;
  wfc::Label label_9;
  wfc::Label label_11;
  wfc::Frame frame_1;
  wfc::Frame frame_2;
  wfc::PaintArea frame_3;
  wfc::Frame frame_4;

  int edited_unit = -1;
  int old_unit_types[8] = {};
  int new_unit_types[8] = {};
  int old_hidden = 0;
  // The hidden state the piece had when the form opened, before a pooled or new piece's reset.
  int opened_hidden = 0;
  bool new_piece_ = false;
  bool card_piece_ = false;
  bool finished_ = false;
  std::array<bool, 8> yes_no_read_only_{};
  // What the set-up showed: an OK compares the entries with it, so that the player is refused only what he
  // changed.
  struct Entries {
    std::string name;
    int cls = -1;
    bool on_top = false;
    value_slot_view slots;
  };
  Entries entries() const;
  Entries shown_;
};

// Runs the editor for the piece in dialog_param over `parent`.
void run_edit_unit_data_form(wfc::Form* parent);
// Asks to clear the other on-top pieces of p's location when the logged-on player sees any fully (nothing for
// a pooled piece); only the pieces he keeps lose their flag.
void check_multiple_on_top(int p);
// The warning switches as the program starts.
void reset_piece_editor_state();

}  // namespace kvrgame
