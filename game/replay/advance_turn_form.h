#pragma once
// "Advance Turn / Clear Replay Options": moves the game to another turn and can at the same time clear the
// replay and the move and combat flags of every piece. The caller sets dialog_param first: 0 proposes the
// next turn, anything else the current one. Its effects are on the game model.

#include <string>

#include "platform/wfc/controls.h"
#include "platform/wfc/dialog_template.h"
#include "platform/wfc/form.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_advance_turn_form;

// The clear option's text while a player (not the gamemaster) is logged on: his clear keeps his own
// actions, so it does not clear all.
constexpr const char* player_clear_replay_label = "Clear REPLAY (keeps your own actions)";

// The note under the options while a player is logged on: what his clear takes, as a hand deletion's
// warning names it (replay_clear_words), on one line for the note to wrap.
std::string clear_replay_note();

// Builds the controls of the template and binds their events to the handlers.
class advance_turn_form_Base : public wfc::Form {
 public:
  advance_turn_form_Base();

 protected:
  virtual bool advance_turn_form_create(wfc::Event&) { return false; }
  virtual bool advance_turn_form_close(wfc::Event&) { return false; }
  virtual bool ok_click(wfc::Event&) { return false; }
  virtual bool cancel_click(wfc::Event&) { return false; }
  virtual bool updown_1_delta_position(wfc::Event&) { return false; }
  virtual bool textb_1_change(wfc::Event&) { return false; }

  wfc::PushButton ok;
  wfc::PushButton cancel;
  wfc::CheckBox clear_replay;
  wfc::CheckBox clear_move_flags;
  wfc::CheckBox clear_combat_flags;
  wfc::Label label_1;
  wfc::Label cur_turn;
  wfc::Label label_2;
  wfc::UpDown updown_1;
  wfc::Edit textb_1;
  wfc::Edit textb_2;
  wfc::Label label_3;
  wfc::Label label_4;
  // What a clear by the logged-on player takes: whose turn goes, watched or not, and what stays.
  wfc::Label clear_note;
};

class advance_turn_form : public advance_turn_form_Base {
 protected:
  bool advance_turn_form_create(wfc::Event&) override;
  bool advance_turn_form_close(wfc::Event&) override;
  bool ok_click(wfc::Event&) override;
  bool cancel_click(wfc::Event&) override;
  bool updown_1_delta_position(wfc::Event&) override;
  bool textb_1_change(wfc::Event&) override;

 private:
  void remember_options();
  void show_new_turn(int turn);

  int new_turn_ = 0;
  // While the form writes its own boxes, their change events are not the user's.
  bool filling_ = false;
};

}  // namespace kvrgame
