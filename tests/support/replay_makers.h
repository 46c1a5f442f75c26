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
// three bytes per action and its closing 254. No byte of the section is a 254 (the count's digits are below
// 250, an entry's kind, player and standing too, or the 255 of no player), so it starts behind the last 254
// before the file's end, whatever bytes the sections before it hold. False when what stands there is not
// such a section.
inline bool drop_replay_makers(const std::string& path) {
  wfc::ByteReader in;
  if (!in.open(path)) return false;
  std::vector<std::uint8_t> bytes = in.bytes();
  const std::size_t size = bytes.size();
  if (size < 6 || bytes[size - 1] != 254) return false;
  std::size_t at = size - 1;
  while (at > 0 && bytes[at - 1] != 254) --at;
  if (at == 0 || size - 1 - at < 4) return false;
  std::size_t count = 0;
  for (std::size_t i = 0; i < 4; ++i) count = count * 250 + bytes[at + i];
  if (at + 4 + 3 * count != size - 1) return false;
  bytes.resize(at);
  return wfc::write_file_safely(path, bytes);
}

}  // namespace kvr_test
