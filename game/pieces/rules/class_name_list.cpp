#include "game/pieces/rules/class_name_list.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "game/data/model/game_model.h"
#include "game/data/model/preferences.h"
#include "game/data/model/symbol_tables.h"

namespace kvrgame {

std::vector<std::int32_t> class_list_map;

std::vector<std::string> build_class_name_list() {
  const std::size_t n = class_end_index();
  class_list_map.assign(n + 1, no_list_position);
  // Sorting the shown labels with equal labels in class order gives the same order as placing each label
  // in front of the first strictly greater one, without moving every later line for each class. Most
  // comparisons end at the labels' first eight bytes, kept beside the class index.
  struct Label {
    std::uint64_t key;
    std::int32_t c;
  };
  static constexpr std::string_view not_named = "Not Named";
  auto label_of = [](std::int32_t c) {
    const class_struct& k = class_array[static_cast<std::size_t>(c)];
    std::string_view label(k.name, strnlen(k.name, sizeof k.name));
    return label.empty() ? not_named : label;
  };
  std::vector<Label> shown;
  shown.reserve(n);
  for (std::size_t c = 0; c < n; ++c) {
    const class_struct& k = class_array[c];
    if (k.symbol < 0 || k.symbol >= unit_sym_count) continue;
    const std::string_view label = label_of(static_cast<std::int32_t>(c));
    std::uint64_t key = 0;
    for (std::size_t i = 0; i < 8; ++i)
      key = key << 8 | (i < label.size() ? static_cast<unsigned char>(label[i]) : 0u);
    shown.push_back({key, static_cast<std::int32_t>(c)});
  }
  if (sort_classes) {
    // A stable radix sort on the keys, a byte at a time from the last: the cost per class stays the same
    // however many classes there are. Labels that share their first eight bytes are then put in order by
    // their whole text (string_view compares unsigned bytes, a prefix first), stably.
    std::vector<Label> other(shown.size());
    for (int shift = 0; shift < 64; shift += 8) {
      std::size_t counts[257] = {};
      for (const Label& l : shown) ++counts[((l.key >> shift) & 0xFF) + 1];
      if (counts[1] == shown.size()) continue;  // every key has a 0 here: nothing moves
      for (int b = 0; b < 256; ++b) counts[b + 1] += counts[b];
      for (const Label& l : shown) other[counts[(l.key >> shift) & 0xFF]++] = l;
      shown.swap(other);
    }
    for (std::size_t i = 0; i < shown.size();) {
      std::size_t j = i + 1;
      while (j < shown.size() && shown[j].key == shown[i].key) ++j;
      if (j - i > 1)
        std::stable_sort(shown.begin() + static_cast<std::ptrdiff_t>(i),
                         shown.begin() + static_cast<std::ptrdiff_t>(j),
                         [&](const Label& a, const Label& b) { return label_of(a.c) < label_of(b.c); });
      i = j;
    }
  }
  for (std::size_t p = 0; p < shown.size(); ++p)
    class_list_map[static_cast<std::size_t>(shown[p].c)] = static_cast<std::int32_t>(p);
  // The names are copied in class order, each to its line, so the class table is read front to back.
  std::vector<std::string> lines(shown.size());
  for (std::size_t c = 0; c < n; ++c)
    if (class_list_map[c] != no_list_position)
      lines[static_cast<std::size_t>(class_list_map[c])] = label_of(static_cast<std::int32_t>(c));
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
