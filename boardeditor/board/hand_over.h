#pragma once
// The background board utility's hand-over file "temp_sim.fil": the new board's size, its first symbol set
// and the scanned maps beneath it. Read with limits: no count or name takes the reader past the file or a
// record.

#include <cstdint>
#include <string>
#include <vector>

#include "game/data/files/base_map_list.h"
#include "platform/base/system_path.h"

namespace kvrmap {

// The most bytes of the set path the reader takes, its NUL included: the system's own limit on a path.
constexpr int hand_over_set_path_limit = static_cast<int>(wfc::max_path_bytes);

struct HandOver {
  int cols = 0;
  int rows = 0;
  std::string set_path;
  // The set path was followed by 254.
  bool set_name_closed = true;
  // The scanned maps with the closing empty entry; empty when the file holds none.
  std::vector<kvrgame::base_maps_struct> base_maps;
};

enum class HandOverResult {
  ok,
  too_large,      // no columns or rows, or more hexes than a board holds: nothing is taken
  path_too_long,  // no NUL within the set path's limit: nothing is taken
  sheets_damaged  // a name without its NUL within a record, or the list not closed by 254: no board
};

// The file's bytes read into `out`. A file that ends before the sheet count or before the entries gives a
// board without base maps.
HandOverResult ReadHandOver(const std::vector<std::uint8_t>& bytes, HandOver& out);

// The file in the program folder.
std::string HandOverPath();

}  // namespace kvrmap
