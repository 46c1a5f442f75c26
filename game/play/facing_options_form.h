#pragma once
// "Facing Styles": the player names facing styles (which directions a piece may face, how its marker is
// drawn, its colours and its size at each zoom), adds new ones and may set every class to one.

#include <string>

#include "platform/wfc/controls.h"
#include "platform/wfc/dialog_template.h"
#include "platform/wfc/form.h"
#include "platform/wfc/paint_area.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_facing_options_form;

// The text of a zoom level's size label: the cell's size and the range of the piece symbols' sizes.
std::string facing_size_label(int zoom);
// The first style (in table order) whose name equals `name` exactly, -1 when none does.
int find_facing_style(const std::string& name);

class facing_options_form : public wfc::Form {
 public:
  facing_options_form();

 private:
  bool on_create(wfc::Event&);
  void restore_defaults();
  void load_style(int n);
  void store_style(int n);
  // The style named in set_name, added when there is none (false when it could not be, the form then
  // closed); asks before an existing one changes (false on Cancel).
  bool style_to_store(int& n, bool& added);
  void on_ok();
  void on_add_as_new();
  void draw_colour_sample(bool repaint);
  void draw_marker_sample(int zoom, bool repaint);
  void draw_marker_samples();

  wfc::RadioButton hexside_b, vertex_b, both_b;
  wfc::RadioButton no_b, edge_b, offset_b, overlay_b, hexedge_b;
  wfc::PushButton ok, cb_2, cb_3, cb_4;
  wfc::ComboBox set_name, combo_1, combo_2;
  wfc::Edit z1_text, z2_text, z3_text;
  wfc::UpDown updown_1, updown_2, updown_3;
  wfc::Label z1_sizes, z2_sizes, z3_sizes;
  wfc::PaintArea frame_1, frame_2, frame_3, frame_4;
  wfc::PictureBox pictb_1, pictb_2, pictb_3, pictb_4, pictb_5, pictb_6, pictb_7;
  wfc::CheckBox checkbox_1;
  wfc::Label label_1, label_2;

  int fill_ = 17;
  int outline_ = 16;
  bool loading_ = false;
};

// The main window's "Facing" command.
void facing_command(wfc::Form* parent);

}  // namespace kvrgame
