#pragma once
// The pictures of the editor's tool buttons, drawn by our own code and registered as the program's bitmap
// resources before the main window is built. Each says what its tool does: a pen, a dropper, a filled
// rectangle and ellipse, a line, a paint can, two swapped colours, a spray, a dashed selection, a pasted
// sheet, a letter and an eraser.

namespace kvrsym {

// The resource numbers the main window's table names.
enum ToolPicture {
  picture_pen = 820,
  picture_pick,
  picture_rect,
  picture_oval,
  picture_line,
  picture_fill,
  picture_swap,
  picture_air,
  picture_select,
  picture_paste,
  picture_text,
  picture_clear,
};
constexpr int tool_picture_first = picture_pen;
constexpr int tool_picture_last = picture_clear;
constexpr int tool_picture_size = 16;

// Draws and registers every tool picture (again, harmlessly, at each start).
void register_tool_pictures();

}  // namespace kvrsym
