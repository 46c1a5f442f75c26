#pragma once
// The replay viewer: view_replay keeps the real game aside, rebuilds the position the replay's header
// records, lets the player choose pace and start point, and runs the small player window, whose timer plays
// one action per tick and describes it in the piece information box. The actions before the start point
// are first applied without display. When the replay ends (its end, Stop, Quit in the pause window, or a
// damaged action) the real pieces, classes, counts, turn and game_changed are put back as they were.
//
// Undo's preview (click_mode 5) runs the same playback without the window: the window would stay hidden,
// so the last action is shown straight into the information box and the board, with its pause.

#include <string>
#include <vector>

#include "game/replay/playback_notices.h"
#include "platform/wfc/controls.h"
#include "platform/wfc/dialog_template.h"
#include "platform/wfc/form.h"
#include "platform/wfc/timer.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_control_replay_form;

// A player that draws what it plays: descriptions in the piece information box, marks and blinks on the
// board. Its pause waits (the undo preview's); the player window's re-arms its timer instead.
class replay_view_player : public replay_player {
 public:
  void describe(const replay_description& d) override;
  void board_changed() override;
  void location_changed(int location) override;
  void locations_changed(const int* locations, int count) override;
  void scroll_to(int location) override;
  bool scrolls_to(int location) const override;
  void blink(int location, const std::function<void()>& unmarked) override;
  void wait(int ms) override;
};

class control_replay_form : public wfc::Form, public replay_view_player {
 public:
  control_replay_form();

  void describe(const replay_description& d) override;
  void pause() override;
  void paused_window() override;

  // The window's caption when each description was drawn, in order.
  std::vector<std::string> captions;

  wfc::Label label_1;
  wfc::PictureButton pictbttn_1;
  wfc::Timer timer;
  // The interval the last shown action's pause asked for; -1 none.
  int next_interval = -1;
};

// 1 when it ran (the replay shown, or the empty replay told), 2 when the player left the replay settings
// without starting, 0 when memory failed.
int view_replay();
void control_replay_form_create(control_replay_form& form, wfc::Form* parent);
void start_replay_playback(control_replay_form& form);
// Applies without display every action from replay_position up to replay_start_point.
void fast_forward_replay(replay_player& w);
void replay_timer_tick(control_replay_form& form);
void replay_stop_click(control_replay_form& form);

// One tick's work: clears the last action's marks, or plays bytes up to and including the next action that
// is shown. False when the replay is over (its end, or a damaged action, told to the player); `interval` the
// timer's next interval otherwise.
bool replay_play_step(replay_view_player& w, int& interval);

}  // namespace kvrgame
