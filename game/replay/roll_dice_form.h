#pragma once
// "Roll Dice": the player picks the sides per die and the number of dice, may type a comment, and rolls
// once; the roll is recorded, and Done records the whole text of the results box as its comment. With
// comment_text set on opening the dialog only shows a recorded roll and records nothing: the roll as rolled
// in the results box, and the roller's comment (roll_comment) in a frame of its own named after him.

#include <string>
#include <vector>

#include "platform/wfc/controls.h"
#include "platform/wfc/dialog_template.h"
#include "platform/wfc/form.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_RollDiceForm;

// The results of one roll: `dice` draws from the program's one generator, each 1 to `sides`. Nothing
// reseeds the generator, so seeded runs repeat and the dice stay even.
std::vector<int> draw_dice(int dice, int sides);

// The results box after a roll: what was typed, two spaces when that is longer than one character,
// "Roll Results:  ", the results joined by ", ", and two spaces.
std::string roll_results_text(const std::string& typed, const std::vector<int>& results);

// What the roller typed, out of a recorded roll's comment: the comment without the results the dialog
// wrote into its box for these results (with the two spaces it put on either side). Results changed in
// the box are no longer the dialog's: they stay, as the roller's words.
std::string typed_part_of_roll_comment(const std::string& comment, const std::vector<int>& results);

class RollDiceForm : public wfc::Form {
 public:
  RollDiceForm();

  // True once this dialog recorded its roll.
  bool rolled() const { return rolled_; }

 private:
  bool RollDiceForm_create();
  bool roll_now_button_click();
  bool done_button_click(bool more_comments);

  wfc::UpDown updown_sides;
  wfc::UpDown updown_number;
  wfc::Edit sides_per_die_text_box;
  wfc::Edit number_to_roll_text_box;
  wfc::PushButton cancel_button;
  wfc::PushButton roll_now_button;
  wfc::MultiEdit results_box;
  wfc::PushButton done_button;
  wfc::PushButton gen_comment_button;
  wfc::GroupBox frame_2;
  wfc::GroupBox comment_frame;
  wfc::MultiEdit comment_box;
  bool display_only_ = false;
  bool rolled_ = false;
};

// Empties comment_text and runs the dialog modally with no parent, as the roll-dice commands do.
void run_roll_dice_form();

}  // namespace kvrgame
