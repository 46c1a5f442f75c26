#pragma once
// "Set Piece Facing": a compass shaped like the board's cells on which the player clicks the direction one
// piece faces, among the sides, the vertices or both, as its class's facing style allows.

#include <string>

#include "platform/gdi/bitmap.h"
#include "platform/wfc/controls.h"
#include "platform/wfc/dialog_template.h"
#include "platform/wfc/form.h"
#include "platform/wfc/paint_area.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_set_unit_facing_form;

// The direction code a click at (x, y) of the 200 x 200 compass chooses on the grid type for a style kind
// (1 sides, 2 vertices, 3 both): 0 in the centre box, the angle's sector elsewhere; -1 for kind 0.
int facing_code_at(int grid, int kind, int x, int y);
// The name written on the compass for a code ("" for a code it never shows), and where it stands.
const char* compass_facing_name(int code);
bool compass_name_position(int code, int& x, int& y);
// The name shown under "Current Facing:".
const char* current_facing_name(int code);

class set_unit_facing_form : public wfc::Form {
 public:
  set_unit_facing_form();
  int chosen_code() const { return chosen_; }

 private:
  bool on_create(wfc::Event&);
  bool on_compass_click(wfc::Event&);
  // The whole compass drawn anew, or only the two names a new choice changes.
  void draw_compass(bool repaint);
  void write_name(int code, bool chosen);

  wfc::PushButton ok;
  wfc::PushButton cb_1;
  wfc::Label label_1;
  wfc::Label label_2;
  wfc::Label label_3;
  wfc::PaintArea frame_1;

  int piece_ = -1;
  int kind_ = 0;
  int chosen_ = 0;
  gdi::Bitmap compass_;
};

// The actions form's facing command: the compass for the piece, modal over the parent.
void run_set_unit_facing_form(int piece, wfc::Form* parent);

}  // namespace kvrgame
