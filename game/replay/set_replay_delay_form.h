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
// Where viewing starts when the first `skipped` actions from `from` that the logged-on player is told of pass
// unshown: `from` itself at 0, the opener of the next such action, or the closing 254 when none is left.
int replay_start_for_action(int from, int skipped);

class set_replay_delay_form : public wfc::Form {
 public:
  set_replay_delay_form();
  // Closed by Start Replay.
  bool started() const { return started_; }

 private:
  bool create_handler();
  void recolour_options();
  void show_start_text(int skipped);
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
  // The start-point slider's position: the actions before the start, which pass unshown.
  int skipped_ = 0;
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
