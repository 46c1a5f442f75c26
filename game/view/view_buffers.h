#pragma once
// The view buffers and what copies them to the window.

namespace kvrgame {

// (Re)creates the view image and the drawing surface at the current view size. A view
// that has no size yet (the window is not laid out) gets no buffers and no message.
void allocate_view_buffers();
// Allocates the buffers when they are missing or no longer of the view's size; false when there is no view.
bool ensure_view_buffers();
// Fills the view with the button-face colour, shows it and clears both information boxes.
void clear_board_view();
// Copies the whole view image to the window.
void blit_back_map();
// Called when a log-on keeps the same player's view; nothing to do.
void after_view_restore();

}  // namespace kvrgame
