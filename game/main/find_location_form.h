#pragma once
// "Find/Goto Board Location": the player types a location and GO! hands it back in find_location_result
// (63000 when nothing was found or the form was cancelled). On a board named by map sheets the location is
// typed in the numbering of the sheet chosen in the list, as the location box shows it; otherwise it is the
// board's own location number. Place names and pieces are not offered yet.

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
  wfc::ComboBox mapsheet_cb;
  wfc::Edit hex_text;
  wfc::PushButton go;
  wfc::PushButton cancel;
};

}  // namespace kvrgame
