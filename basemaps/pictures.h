#pragma once
// The program's pictures: the five layout drawings under the layout options of the main window and the
// status window's check mark, registered as the bitmap resources the forms name.

namespace kvrbase {

constexpr int hex_column_picture = 100;
constexpr int hex_row_picture = 101;
constexpr int square_grid_picture = 102;
constexpr int offset_column_picture = 103;
constexpr int offset_row_picture = 104;
constexpr int tick_picture = 105;

// Registers them once.
void register_kvrbase_pictures();

}  // namespace kvrbase
