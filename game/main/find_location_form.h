#pragma once
// "Find/Goto Board Location": the player types a location number and GO! hands that location back in
// find_location_result (63000 when nothing was found or the form was cancelled). Place names, pieces and
// map-sheet numbering are not offered yet: the number is the board's own location number.

#include "platform/wfc/controls.h"
#include "platform/wfc/dialog_template.h"
#include "platform/wfc/form.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_find_map_loc_form;

// Set by the opener to 63000; the location GO! chose, or still 63000.
extern int find_location_result;

class find_map_loc_form : public wfc::Form {
 public:
  find_map_loc_form();

 private:
  bool on_go();

  wfc::Label label_4;
  wfc::Edit hex_text;
  wfc::PushButton go;
  wfc::PushButton cancel;
};

}  // namespace kvrgame
