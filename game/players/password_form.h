#pragma once
// "Enter Password": a new password (mode 0, typed in the clear) or a password to verify (modes 1 and 2,
// shown as "*"), handed back in entered_text in capitals; empty when the dialog was left without OK. And
// the two operations built on it.

#include <string>

#include "platform/wfc/controls.h"
#include "platform/wfc/dialog_template.h"
#include "platform/wfc/form.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_password_form;

// The mode comes in dialog_param: 0 new password, 1 verification, 2 the old password before a change.
class password_form : public wfc::Form {
 public:
  password_form();
  wfc::Edit textbox;
  wfc::PushButton ok_button;
  wfc::PushButton cancel_button;
  wfc::Label label_1;

 private:
  void show_agreement();
};

// Runs the dialog over the window dialogs open over, with the mode in dialog_param.
void run_password_form();

// Asks for a new password (mode 0). For player -1 nothing is stored and the length of entered_text is
// returned; for a player the typed text, up to 20 characters, becomes his password (empty: none) and the
// number of characters stored is returned. The caption names the player (or, for player -1, the player
// `named`, when he has a name).
int enter_player_password(int player, int named = -1);

// Asks player n for his password, three tries at most: 1 verified (at once when he has none), 0 denied
// after the third wrong one, -1 cancelled. The mode in dialog_param (0 counts as 1). The caption names the
// player ("Password Verification: Red").
int verify_player_password(int player);

// Asks player n whether he agrees to a change another player makes to what the game keeps: as
// verify_player_password, in a box that names the player who asks, the change and its new value
// (`change`), and whose password it wants.
int agree_with_password(int player, const std::string& change);

}  // namespace kvrgame
