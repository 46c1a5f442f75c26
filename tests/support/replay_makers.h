#pragma once
// A saved game as a program that did not store who recorded each replay action wrote it: the file without
// its last section (the makers), so that tests can open such a game.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/file_stream.h"

namespace kvr_test {

// Takes the makers section off the end of the saved game at `path`: its count of actions (a base-250 quad),
// three bytes per action and its closing 254. False when the file does not end in exactly one such section.
inline bool drop_replay_makers(const std::string& path) {
  wfc::ByteReader in;
  if (!in.open(path)) return false;
  std::vector<std::uint8_t> bytes = in.bytes();
  const std::size_t size = bytes.size();
  if (size < 6 || bytes[size - 1] != 254) return false;
  std::size_t found = 0, matches = 0;
  for (std::size_t n = 0; 5 + 3 * n <= size - 1; ++n) {
    const std::size_t at = size - 5 - 3 * n;
    std::size_t count = 0;
    for (std::size_t i = 0; i < 4; ++i) count = count * 250 + bytes[at + i];
    if (count == n && bytes[at - 1] == 254) {
      found = at;
      ++matches;
    }
  }
  if (matches != 1) return false;
  bytes.resize(found);
  return wfc::write_file_safely(path, bytes);
}

}  // namespace kvr_test
