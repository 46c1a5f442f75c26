#pragma once
// Saved games whose record of who made each replay action is gone or says nothing: as a program that did
// not store that record wrote them (the file ends behind its 28th section, which this program takes for a
// file cut short), or as this program saves a game whose makers it does not know.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/file_stream.h"

namespace kvr_test {

// Where the makers section of a saved game's bytes starts and ends (behind its closing 254): it stands
// right before the SIZES section, and holds its count of actions (a base-250 quad), three bytes per action
// and its 254. No byte of it is a 254 (the count's digits are below 250, an entry's kind, player and
// standing too, or the 255 of no player), so it starts behind the last 254 before its own. False when what
// stands there is not such a section.
inline bool find_replay_makers(const std::vector<std::uint8_t>& bytes, std::size_t& start, std::size_t& end) {
  static const std::uint8_t sizes[] = {254, 'S', 'I', 'Z', 'E', 'S'};
  const auto at = std::find_end(bytes.begin(), bytes.end(), std::begin(sizes), std::end(sizes));
  if (at == bytes.end()) return false;
  end = static_cast<std::size_t>(at - bytes.begin()) + 1;
  std::size_t from = end - 1;
  while (from > 0 && bytes[from - 1] != 254) --from;
  if (from == 0 || end - from < 5) return false;
  std::size_t count = 0;
  for (std::size_t i = 0; i < 4; ++i) count = count * 250 + bytes[from + i];
  if (from + 4 + 3 * count + 1 != end) return false;
  start = from;
  return true;
}

// Takes the makers section and every section behind it off the end of the saved game at `path`. False when
// the file holds no such section.
inline bool drop_replay_makers(const std::string& path) {
  wfc::ByteReader in;
  if (!in.open(path)) return false;
  std::vector<std::uint8_t> bytes = in.bytes();
  std::size_t start = 0, end = 0;
  if (!find_replay_makers(bytes, start, end)) return false;
  bytes.resize(start);
  return wfc::write_file_safely(path, bytes);
}

// Makes every maker of the saved game at `path` unknown (no player, standing 0), as this program saves the
// makers of actions it read from a game that did not tell them.
inline bool forget_replay_makers(const std::string& path) {
  wfc::ByteReader in;
  if (!in.open(path)) return false;
  std::vector<std::uint8_t> bytes = in.bytes();
  std::size_t start = 0, end = 0;
  if (!find_replay_makers(bytes, start, end)) return false;
  for (std::size_t e = start + 4; e + 3 <= end - 1; e += 3) {
    bytes[e + 1] = 255;
    bytes[e + 2] = 0;
  }
  return wfc::write_file_safely(path, bytes);
}

}  // namespace kvr_test
