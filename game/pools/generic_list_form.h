#pragma once
// The one picker of the card functions: a hand, a deck, or a card inside a hand or deck, as card_action
// asks; the choice comes back in card_action (-1: cancelled), where it stood in card_pick_position.

#include <vector>

#include "platform/wfc/controls.h"
#include "platform/wfc/form.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_generic_list_form;

class generic_list_form : public wfc::Form {
 public:
  generic_list_form();
  wfc::ListBox lb;
  wfc::PushButton ok;
  wfc::PushButton cancel;
  wfc::PushButton random_button;
  wfc::PictureBox pictb_1;
  wfc::Label label_1;
  wfc::Frame frame_1;

 private:
  bool on_create();
  void pick(int line);
  void list_pools(bool hands);
  void list_cards(int pool);
  std::vector<int> line_data_;
  bool random_ = false;
};

void run_generic_list_form();

}  // namespace kvrgame
