#pragma once
// "Replay Settings ": before a replay the player chooses the pause after each action, whether changed
// pieces blink and how far into the replay viewing begins. "Replay Info": the pause window that waits after
// each shown action when the replay stops after each.

#include <string>

#include "platform/wfc/controls.h"
#include "platform/wfc/dialog_template.h"
#include "platform/wfc/form.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_set_replay_delay_form;
extern const wfc::DialogTemplate ID_replay_paused_form;

// The actions of the replay from the offset `from` on that the logged-on player is told of; `end`, when
// given, gets the offset of the closing 254 (where a replay that shows nothing starts).
int replay_actions_from(int from, int* end = nullptr);
// Where viewing starts for the start-point slider at `portion` (0 to 100) of the `actions` actions from
// `from`: `from` itself at 0, the closing 254 at 100, else the opener of action portion x actions / 100
// (counted from 0, among those the logged-on player is told of).
int replay_start_for_portion(int from, int portion);

class set_replay_delay_form : public wfc::Form {
 public:
  set_replay_delay_form();
  // Closed by Start Replay.
  bool started() const { return started_; }

 private:
  bool create_handler();
  void recolour_options();
  void show_start_text(int portion);
  void start_replay();

  wfc::PushButton ok_button;
  wfc::PushButton cancel_button;
  wfc::RadioButton no_delay_button;
  wfc::RadioButton stop_button;
  wfc::RadioButton set_button;
  wfc::TrackBar slider;
  wfc::TrackBar portion_slide;
  wfc::CheckBox blink;
  wfc::Label label_2, label_3, label_4, label_5, label_6, label_7;
  wfc::Label label_8, label_9, label_10, label_11, label_12;
  int actions_ = 0;
  int end_ = 0;
  int portion_ = 0;
  std::string start_text_;
  bool filling_ = false;
  bool started_ = false;
};

class replay_paused_form : public wfc::Form {
 public:
  replay_paused_form();

 private:
  wfc::Label label_1;
  wfc::PushButton cb_1;
  wfc::PushButton cb_2;
};

// Runs the settings window modally; `parent` may be null.
// True when the player started the replay; Cancel, Escape and the close box leave nothing to show.
bool run_set_replay_delay_form(wfc::Form* parent);
// Runs the pause window modally with no parent.
void run_replay_paused_form();

}  // namespace kvrgame
