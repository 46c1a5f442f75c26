#pragma once
// "Loading Base Board/Map Bitmap": the small modeless window shown while the digital maps load. One line per
// zoom level, the level being read in blue, the levels read in dark blue with a check mark. It takes no
// input and has no handlers of its own.

#include "platform/wfc/controls.h"
#include "platform/wfc/dialog_template.h"
#include "platform/wfc/form.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_load_base_map_status_form;

// The program's 16 × 16 check-mark bitmap.
constexpr int check_mark_bitmap = 112;

class load_base_map_status_form_Base : public wfc::Form {
 public:
  load_base_map_status_form_Base();

 protected:
  wfc::Label label_1;
  wfc::Label label_2;
  wfc::Label label_3;
  wfc::Label label_4;
  wfc::PictureBox pictb_1;
  wfc::PictureBox pictb_2;
  wfc::PictureBox pictb_3;
  wfc::Control frame_1;
  wfc::Control frame_2;
  wfc::Control frame_3;
};

class load_base_map_status_form : public load_base_map_status_form_Base {
 public:
  // Zoom level 1 to 3 has been read (or found missing): its line dark blue with its check mark, the next
  // line blue.
  void zoom_loaded(int zoom);
  bool check_shown(int zoom) const;
  wfc::Color label_color(int zoom) const { return colors_[zoom - 1]; }

 private:
  friend class LoadBaseMapStatus;
  void start();
  wfc::Color colors_[3] = {};
};

// Opens the window, without a parent, for the length of one load and closes and deletes it on every way out.
class LoadBaseMapStatus {
 public:
  LoadBaseMapStatus();
  ~LoadBaseMapStatus();
  LoadBaseMapStatus(const LoadBaseMapStatus&) = delete;
  LoadBaseMapStatus& operator=(const LoadBaseMapStatus&) = delete;
  void zoom_loaded(int zoom);
  load_base_map_status_form& form() { return form_; }

 private:
  load_base_map_status_form form_;
};

}  // namespace kvrgame
