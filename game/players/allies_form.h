#pragma once
// "Set Player Alliances": shows one player's allies and the players he may still ally with, and changes the
// alliance matrix at once on each double click that the logged-on player may make; there is nothing to
// cancel. Every change is recorded in the replay, marks the game as changed and redraws the board.

#include <vector>

#include "platform/wfc/controls.h"
#include "platform/wfc/dialog_template.h"
#include "platform/wfc/form.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_allies_form;

// The player whose alliances the dialog shows; kept for the whole run, across games. An index past the
// players of the game open shows player 0.
extern int allies_form_player;

// Allies players a and b, or ends their alliance; marks the game changed when the matrix changed. Nothing
// for a player with himself or an index outside the matrix.
void change_alliance(int a, int b, bool allied);

// Whether the logged-on player may ally a and b, or end their alliance: a gamemaster any two; a player only
// himself, a new ally agreeing with his password (each sees the other's hidden pieces); the visitor and
// nobody none. Refusals are told in a box.
bool alliance_change_allowed(int a, int b, bool allied);
// Records the change in the replay as a record of the game.
void record_alliance_change(int a, int b, bool allied);

// Builds the controls of the template and binds their events to the handlers.
class allies_form_Base : public wfc::Form {
 public:
  allies_form_Base();

 protected:
  virtual bool allies_form_create(wfc::Event&) { return false; }
  virtual bool allies_form_close(wfc::Event&) { return false; }
  virtual bool player_list_select_change(wfc::Event&) { return false; }
  virtual bool allies_list_double_click(wfc::Event&) { return false; }
  virtual bool allies_list_select_change(wfc::Event&) { return false; }
  virtual bool avail_list_double_click(wfc::Event&) { return false; }
  virtual bool avail_list_select_change(wfc::Event&) { return false; }
  virtual bool cb_4_click(wfc::Event&) { return false; }

  wfc::GroupBox groupb_1;
  wfc::ComboBox player_list;
  wfc::Frame frame_1;
  wfc::PictureBox pictb_1;
  wfc::Label label_3;
  wfc::ListBox allies_list;
  wfc::Label label_4;
  wfc::GroupBox groupb_2;
  wfc::Label label_1;
  wfc::ListBox avail_list;
  wfc::Frame frame_2;
  wfc::PictureBox pictb_2;
  wfc::PushButton cb_4;
};

class allies_form : public allies_form_Base {
 protected:
  bool allies_form_create(wfc::Event&) override;
  bool allies_form_close(wfc::Event&) override;
  bool player_list_select_change(wfc::Event&) override;
  bool allies_list_double_click(wfc::Event&) override;
  bool allies_list_select_change(wfc::Event&) override;
  bool avail_list_double_click(wfc::Event&) override;
  bool avail_list_select_change(wfc::Event&) override;
  bool cb_4_click(wfc::Event&) override;

 private:
  void show_player(int player);
  void fill_lists();
  void change_picked(const wfc::ListBox& list, const std::vector<int>& players, int index, bool allied);
  void show_picked(const std::vector<int>& players, int index);

  int players_ = 0;
  // The player behind each line of allies_list and of avail_list.
  std::vector<int> allies_players_;
  std::vector<int> avail_players_;
};

}  // namespace kvrgame
