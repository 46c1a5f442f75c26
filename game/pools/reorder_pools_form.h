#pragma once
// "Adjust Force Pool Display Order": moves a pool of the pool table one place up or down per step; a held
// button repeats the step. The pieces follow their pools.

#include <cstdint>
#include <vector>

#include "platform/wfc/controls.h"
#include "platform/wfc/dialog_template.h"
#include "platform/wfc/form.h"
#include "platform/wfc/timer.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_reorder_pools_form;

// Why pools a and b (neighbours) may not change places, or "" when they may: two decks or two hands would
// take each other's numbers, which name their card files, card classes and windows.
const char* pool_swap_refusal(int a, int b);

class reorder_pools_form : public wfc::Form {
 public:
  reorder_pools_form();
  // The lowest pool index whose record changed while the dialog was open, -1 when none did.
  int lowest_moved() const { return lowest_moved_; }
  // For each pool's place once the dialog closed, the number it had when the dialog opened.
  const std::vector<int>& moved_from() const { return moved_from_; }

 private:
  bool on_create();
  void move(int direction);
  void scroll();
  void stop_repeat();

  wfc::ListBox symlist;
  wfc::Label label_1;
  wfc::PictureButton move_up_button;
  wfc::PictureButton move_down_button;
  wfc::Label label_2;
  wfc::PushButton done_button;
  wfc::Frame frame_1;
  wfc::Timer delay_timer;
  wfc::Timer repeat_timer;

  std::uint8_t direction_ = 1;  // 1 up, 255 down
  int lowest_moved_ = -1;
  std::vector<int> moved_from_;
  bool refused_ = false;  // a refused step ends the repeat's notices
};

}  // namespace kvrgame
