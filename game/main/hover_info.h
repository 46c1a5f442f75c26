#pragma once
// The main window's side of the information boxes: their sizes handed to the view, their memory canvases
// copied onto them, and the pointer over the board.

#include "game/view/info_boxes.h"

namespace kvrgame {

class main_form;

// unit_info_rect and hex_info_rect from the boxes' places in the window.
void take_info_box_rects(main_form& form);
// Both boxes show their memory canvases (a box without one shows its default colour).
void paint_info_boxes(main_form& form);
// Both boxes cleared with their default colours and shown.
void clear_and_paint_info_boxes(main_form& form);
// The board view's pointer moved to (x, y): the boxes are filled for the location under it and repainted.
void show_hover_info(main_form& form, int x, int y);
// The boxes filled again for the location they show, after what stands there changed under the pointer;
// nothing when they show no location.
void refill_info_boxes(main_form& form);

}  // namespace kvrgame
