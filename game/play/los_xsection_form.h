#pragma once
// The results window of a single line-of-sight check: the outcome in its caption, a cross-section of the
// ground, the terrain and the sight line along the tested path, a legend of the terrains drawn, and four
// buttons that tell how the check goes on.

#include <vector>

#include "platform/gdi/canvas.h"
#include "platform/wfc/controls.h"
#include "platform/wfc/dialog_template.h"
#include "platform/wfc/form.h"

namespace kvrgame {

// 0 Done, 2 Pick New Target, 4 Pick New Spotter, 6 Pick Both; only the buttons write it.
extern int los_follow_up;
// Where the window was when it last closed (left, top, width, height); -1 while none.
extern int los_results_rect[4];
// The terrains of the cross-section on display, in order of first drawing; -1 free.
extern int los_legend_terrains[16];
extern std::uint8_t los_legend_painted;

extern const wfc::DialogTemplate ID_show_los_xsection_form;

class show_los_xsection_form : public wfc::Form {
 public:
  show_los_xsection_form();

  wfc::PushButton new_spot;
  wfc::PushButton new_tgt;
  wfc::PushButton new_both;
  wfc::PushButton done;
  wfc::PaintArea display_frame;
  wfc::PaintArea legend_frame;
  wfc::GroupBox groupb_1;
  wfc::GroupBox groupb_2;
  wfc::Label label_1;
  wfc::Label label_2;

 private:
  bool create_form();
  void paint_display();
  void paint_legend();
  // Moves and stretches the controls by their shares of the change from the template's client size.
  void follow_size(int width, int height);

  struct placed {
    wfc::Control* control;
    wfc::Rect at;  // in the template's client area
    // Shares of the change in percent: move right, move down, grow wider, grow taller.
    int right, down, wider, taller;
  };
  std::vector<placed> placed_;
  int template_width_ = 0;
  int template_height_ = 0;
};

// The caption the window takes for the last test.
std::string los_results_caption();
// The range line of the cross-section: in the hex size's units when one is set, else in hexes.
std::string los_range_text();
// Opens the window modally over the main window (the engine's results window).
void show_los_xsection();

// The cross-section of the last test on a canvas of W × H pixels; it ends by drawing the legend onto
// `legend` (of legend_w × legend_h) when given.
void draw_los_cross_section(gdi::Canvas& canvas, int w, int h, gdi::Canvas* legend = nullptr,
                            int legend_w = 0, int legend_h = 0);
void draw_los_legend(gdi::Canvas& canvas, int w, int h);

// The window's own state as the program starts.
void reset_los_results();

}  // namespace kvrgame
