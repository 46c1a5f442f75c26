#include "game/pieces/rules/class_name_list.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "game/data/model/game_model.h"
#include "game/data/model/preferences.h"
#include "game/data/model/symbol_tables.h"

namespace kvrgame {

std::vector<std::int32_t> class_list_map;

std::vector<std::string> build_class_name_list() {
  const std::size_t n = class_end_index();
  class_list_map.assign(n + 1, no_list_position);
  // Sorting the shown labels stably gives the same order as placing each label in front of the first
  // strictly greater one, without moving every later line for each class.
  std::vector<std::pair<std::string, std::int32_t>> shown;
  for (std::size_t c = 0; c < n; ++c) {
    const class_struct& k = class_array[c];
    if (k.symbol < 0 || k.symbol >= unit_sym_count) continue;
    std::string label(k.name, strnlen(k.name, sizeof k.name));
    if (label.empty()) label = "Not Named";
    shown.emplace_back(std::move(label), static_cast<std::int32_t>(c));
  }
  if (sort_classes)
    std::stable_sort(shown.begin(), shown.end(),
                     [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
  std::vector<std::string> lines;
  lines.reserve(shown.size());
  for (auto& [label, c] : shown) {
    class_list_map[c] = static_cast<std::int32_t>(lines.size());
    lines.push_back(std::move(label));
  }
  return lines;
}

std::int32_t class_at_list_position(std::int32_t position) {
  if (position < 0) return -1;
  const std::size_t n = std::min(class_end_index(), class_list_map.size());
  for (std::size_t c = 0; c < n; ++c)
    if (class_list_map[c] == position) return static_cast<std::int32_t>(c);
  return -1;
}

}  // namespace kvrgame
