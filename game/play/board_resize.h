#pragma once
// Changing the board's size: rows and columns added or trimmed at its four edges. Every step works on a
// copy of the board and of the pieces' locations, so that the loaded board is replaced only when all the
// steps succeeded; each step leaves a complete board of its new size, its lists sorted and ended.

#include <cstdint>
#include <string>
#include <vector>

#include "game/data/model/board.h"

namespace kvrgame {

// The board being resized and the location of every piece record before the piece table's end record.
struct ResizeWork {
  Board board;
  std::vector<std::int32_t> locations;
  std::vector<bool> in_pool;
};

// The loaded board and the pieces' locations, ready for the steps.
ResizeWork resize_work_from_model();
// Puts the result in place: the board, the pieces' locations and the per-location piece counts.
void install_resize_work(ResizeWork& w);

// The steps. The trims take the negative count and work with its magnitude; the additions take the
// positive count. A count of 0 changes nothing.
void trim_map_top(ResizeWork& w, int n);
void trim_map_bottom(ResizeWork& w, int n);
void trim_map_left(ResizeWork& w, int n);
void trim_map_right(ResizeWork& w, int n);
void extend_map_top(ResizeWork& w, int n);
void extend_map_bottom(ResizeWork& w, int n);
void extend_map_left(ResizeWork& w, int n);
void extend_map_right(ResizeWork& w, int n);

// Install a rebuilt list: its records, then the end record; the counts of the two counted lists follow.
void replace_placename_list(Board& b, std::vector<placename_struct> records);
void replace_hexside_list(Board& b, std::vector<hexside_struct> records);
void replace_hexline_list(Board& b, std::vector<hexline_struct> records);
void replace_attribute_list(Board& b, std::vector<hex_attr_struct> records);

struct EdgeCounts {
  int top = 0, bottom = 0, left = 0, right = 0;
};

enum class ResizeCheck {
  fits,
  too_many_hexes,    // more than 60,000 locations
  too_narrow,        // fewer than 5 columns
  too_low,           // fewer than 5 rows
  trims_empty_board  // the trims alone would leave no column or no row before the additions run
};
// The checks in the order they are made.
ResizeCheck check_new_size(int cols, int rows, const EdgeCounts& e);

// Which locations of a board of `cols` x `rows` the trims of `e` take off (the additions take none).
std::vector<bool> locations_trimmed(int cols, int rows, const EdgeCounts& e);

// What the counts do to the board's edges, as the others' agreement names it: "the left 2 columns trimmed
// off, 2 rows added at the bottom"; empty when they change nothing.
std::string edge_change_words(const EdgeCounts& e);

// The trims (top, bottom, left, right), then the additions in the same order, on `w`. Throws
// std::bad_alloc when memory runs out; `w` is then to be thrown away.
void run_resize_steps(ResizeWork& w, const EdgeCounts& e);

// Where the file at `path` is kept before a resize replaces it: "(BACKUP)" behind its file name, folder and
// extension unchanged, or "(BACKUP 2)" and so on when that name is taken, so no backup replaces another.
std::string backup_path_of(const std::string& path);

}  // namespace kvrgame
