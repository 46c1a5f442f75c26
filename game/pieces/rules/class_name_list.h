#pragma once
// The classes of the game as the lines of a class picker, and the table from class index to line.

#include <cstdint>
#include <string>
#include <vector>

namespace kvrgame {

// No line of the last built list shows the class.
constexpr std::int32_t no_list_position = -1;
// One entry per class record (and one spare): the line of the last built class list that shows the class, or
// no_list_position. The class chooser fills it by its own rules; the last list built defines it.
extern std::vector<std::int32_t> class_list_map;

// The names of the classes whose symbol is a piece symbol of the loaded set ("Not Named" for an empty name),
// in index order or, with sort_classes on, by byte order with equal names in index order; rebuilds
// class_list_map.
std::vector<std::string> build_class_name_list();
// The class shown at that line of the last built list, or -1.
std::int32_t class_at_list_position(std::int32_t position);

}  // namespace kvrgame
