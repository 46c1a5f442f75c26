#pragma once
// "Set Terrain LOS Values": per terrain symbol, its ground level, its height above the ground, its block
// points, the shares of them that count at the spotter's and the target's own location, and its colour in
// the cross-section. The dialog works on a copy and writes it back on OK.

#include <vector>

#include "game/data/model/game_model.h"
#include "platform/wfc/controls.h"
#include "platform/wfc/dialog_template.h"
#include "platform/wfc/form.h"
#include "platform/wfc/timer.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_los_terrain_vals_form;

class los_terrain_vals_form : public wfc::Form {
 public:
  los_terrain_vals_form();

  wfc::GroupBox groupb_1;
  wfc::ComboBox terrain_box;
  wfc::PaintArea sym_frame;
  wfc::PushButton last;
  wfc::PushButton next;
  wfc::PushButton ok;
  wfc::PushButton cancel;
  wfc::PushButton reset;
  wfc::PushButton reset_all;
  wfc::PushButton edit_los;
  wfc::GroupBox groupb_2;
  wfc::Edit gl_text;
  wfc::UpDown gl_ud;
  wfc::Label label_1;
  wfc::Label label_5;
  wfc::GroupBox groupb_3;
  wfc::Edit agl_text;
  wfc::UpDown agl_ud;
  wfc::Label label_2;
  wfc::Edit blockpts_text;
  wfc::UpDown blockpts_ud;
  wfc::Label block_label;
  wfc::Edit spot_percent_text;
  wfc::UpDown spot_percent_ud;
  wfc::Label label_3;
  wfc::Edit tgt_percent_text;
  wfc::UpDown tgt_percent_ud;
  wfc::Label label_4;
  wfc::GroupBox groupb_4;
  wfc::PushButton change_color;
  wfc::PaintArea color_frame;

  // The working copy and the edited marks, for the tests.
  const std::vector<los_vals_struct>& working() const { return work_; }

 private:
  bool create_form();
  int shown() const;
  void store();
  void show_values();
  void set_buttons();
  void edited();
  void go_to(int index);
  void paint_preview();
  void paint_swatch();
  bool ok_click();
  void fill_labels();

  std::vector<los_vals_struct> work_;
  std::vector<std::uint8_t> marks_;
  bool ready_ = false;
  int showing_ = -1;
  wfc::Timer ready_timer_;
};

}  // namespace kvrgame
