#pragma once
// The combat summary: how many pieces attack and defend from how many locations, and the sums of the class
// and piece values the game's combat masks choose, for each side; "Show Pieces" lists them. The player
// watching learns only what he may: a piece he may fully see is named and its values added; one he may
// not see at all is neither counted nor listed; any other is counted and listed as "Unknown" with its
// owner's name. Sums are exact in 64 bits, and "-" means no numeric value was seen.

#include <array>
#include <string>
#include <vector>

#include "platform/wfc/controls.h"
#include "platform/wfc/dialog_template.h"
#include "platform/wfc/form.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_combat_summary_form;
extern const wfc::DialogTemplate ID_show_combat_units_form;

struct combat_summary_row {
  std::string value;
  std::string attacker;
  std::string defender;
};

struct combat_summary_lines {
  std::string a_text;
  std::string d_text;
  std::vector<combat_summary_row> rows;
};

// The summary of attacker_list against defender_list under the two masks, for the logged-in player.
combat_summary_lines combat_summary_text();

// The rows of "Show Pieces" for a list ended by -1: piece, class, class values, piece values; the pieces the
// player sees fully in the list's order, the others after them (order_as_shown).
std::vector<std::array<std::string, 4>> combat_unit_rows(const int* list);

class combat_summary_form : public wfc::Form {
 public:
  combat_summary_form();

  wfc::ListView list;
  wfc::PushButton cb_1;
  wfc::Label label_1;
  wfc::Label a_text;
  wfc::Label d_text;
  wfc::Frame frame_1;
  wfc::PushButton cb_2;
  wfc::Label label_2;
  wfc::Frame frame_2;
  wfc::Frame frame_3;

 private:
  bool combat_summary_form_create();
};

class show_combat_units_form : public wfc::Form {
 public:
  show_combat_units_form();

  wfc::ListView a_list;
  wfc::ListView d_list;
  wfc::PushButton cb_1;
  wfc::GroupBox groupb_1;
  wfc::GroupBox groupb_2;

 private:
  bool show_combat_units_form_create();
  void fit_to(int width, int height);
  int last_width_ = 0, last_height_ = 0;
};

// The summary when either mask is set (a combat committed, or one played back); else nothing.
void show_combat_summary();

}  // namespace kvrgame
