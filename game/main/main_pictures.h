#pragma once
// The main window's pictures: the tool buttons' icons and the board's two cursors, drawn by the program
// itself and registered as the bitmap and cursor resources the window names.

#include <cstdint>
#include <vector>

namespace kvrgame {

// Picture resources of the tool buttons.
namespace picture {
constexpr int dice = 116;
constexpr int cycle = 117;
constexpr int find = 118;
constexpr int build = 119;
constexpr int open = 120;
constexpr int comment = 121;
constexpr int undo = 122;
constexpr int cycle_back = 135;
constexpr int cycle_next = 136;
constexpr int stop = 137;
constexpr int save = 138;
constexpr int zoom_out = 139;
constexpr int zoom_in = 140;
constexpr int redraw = 141;
constexpr int ok = 142;
constexpr int screenshot = 165;
}  // namespace picture

constexpr int window_icon_resource = 100;
constexpr int zoom_cursor_resource = 100;
constexpr int board_cursor_resource = 101;
constexpr int tool_picture_size = 20;

// The icon of a picture resource, 20 by 20 pixels as 0xAARRGGBB, rows top down; empty for another id.
std::vector<std::uint32_t> tool_picture(int id);

// Registers the sixteen icons and the two cursors (once per run).
void register_main_form_pictures();

}  // namespace kvrgame
