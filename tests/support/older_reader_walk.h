#pragma once
// The replay stream as a reader walks it that knows of each kind only the bytes it was first given: the
// viewer's fast-forward, which steps from the header's end over every byte, takes 253 for an opener (one
// action more) and the byte behind it for the action's kind, moves over each kind as its playback returns
// (by the fixed sizes and counts the kind was first given, or to the next byte of 253 or more behind its
// names), and passes over any other byte one at a time, up to the 254 that ends the stream. What the suite
// added to a record must lie where such a reader passes over it: every byte it takes for a kind (0 to 25)
// must stand just behind a 253.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kvr_test {

// A movement (kind 0) as such a reader plays it: every piece laid down at the start with the action's
// hidden byte, the start drawn and the path drawn entry by entry (when the watcher may see the first
// piece as so laid), and every piece moved to the last entry.
struct WalkedMove {
  int hidden = 0;
  std::vector<int> pieces;
  int start = 0;
  std::vector<int> path;
};

struct OlderReaderWalk {
  int actions = 0;      // the 253s met, as the viewer counts them
  int taken_along = 0;  // actions played with the one before them: a roll's comment, a group's placements
  int end = -1;         // where the 254 was met; -1 when the walk ran off the stream
  std::vector<int> misreads;  // offsets of bytes taken for a kind that stand behind no 253
  std::vector<int> kinds;     // the kinds played, in order (a group's placements not among them)
  std::vector<WalkedMove> moves;  // the movements played, in order
  // The stack orders played, in order: each moves the record at `from` to `to`, those between closing up.
  std::vector<std::pair<int, int>> stack_moves;
};

namespace older_reader {

inline int pair_at(const std::vector<std::uint8_t>& a, std::size_t at) {
  return at + 1 < a.size() ? a[at] * 250 + a[at + 1] : 0;
}
// Behind `count` 25-character name fields from `at`, then on to the next byte of 253 or more.
inline std::size_t behind_names(const std::vector<std::uint8_t>& a, std::size_t at, int count) {
  for (int n = 0; n < count; ++n) {
    std::size_t k = 0;
    while (k < 25 && at + k < a.size() && a[at + k] != 0) ++k;
    at += k < 25 ? k + 1 : 25;
  }
  while (at < a.size() && a[at] < 253) ++at;
  return at;
}

// Where dispatch goes on after the action whose kind byte stands at `k`.
inline std::size_t next_after(const std::vector<std::uint8_t>& a, std::size_t k, OlderReaderWalk& w) {
  const std::size_t p = k + 1;
  auto byte = [&a](std::size_t at) { return at < a.size() ? a[at] : 0; };
  switch (a[k]) {
    case 0: {
      // Hidden byte, piece count, path length, start, then (piece, class, symbol) a piece, then the path.
      WalkedMove m;
      m.hidden = byte(p);
      const int pieces = pair_at(a, p + 1), steps = pair_at(a, p + 3);
      m.start = pair_at(a, p + 5);
      for (int j = 0; j < pieces; ++j) m.pieces.push_back(pair_at(a, p + 7 + 6 * j));
      for (int s = 0; s < steps; ++s) m.path.push_back(pair_at(a, p + 7 + 6 * pieces + 2 * s));
      w.moves.push_back(m);
      return p + 7 + 6 * pieces + 2 * steps;
    }
    case 1:
      return p + 4 + 8 * pair_at(a, p) + 8 * pair_at(a, p + 2);
    case 2:
    case 3:
      return behind_names(a, p + 11, 2);
    case 23:
      return behind_names(a, p + 12, 2);
    case 4:
      return behind_names(a, p + 13, 3);
    case 5:
      return p + 15;
    case 6: {
      const std::size_t flag = p + 4 + 2 * pair_at(a, p);
      if (byte(flag) == 0) return flag + 1;
      // The comment behind it is taken with it: on behind its text.
      ++w.taken_along;
      return flag + 7 + pair_at(a, flag + 5);
    }
    case 7: {
      std::size_t at = p + 4 + pair_at(a, p + 2);
      while (at < a.size() && a[at] < 253) ++at;
      return at;
    }
    case 8:
      return k + 3;
    case 9:
    case 22:
      return k + 1;
    case 18:
      w.stack_moves.emplace_back(pair_at(a, p), pair_at(a, p + 2));
      return k + 5;
    case 10:
    case 14:
      return k + 5;
    case 11:
    case 12:
      return p + 2 + 3 * byte(p + 1);
    case 13:
      return p + 5;
    case 15: {
      static const int sizes[] = {4, 7, 4, 9, 8, 9};
      const int sub = byte(p + 3);
      return p + (sub >= 1 && sub <= 5 ? sizes[sub] : 4);
    }
    case 16: {
      static const int sizes[] = {4, 10, 10, 10, 10, 6, 9};
      const int sub = byte(p + 3);
      return p + (sub >= 1 && sub <= 6 ? sizes[sub] : 4);
    }
    case 17: {
      const int sub = byte(p + 3);
      if (sub == 1 || sub == 2) return p + 9;
      if (sub == 3) return p + (byte(p + 6) == 253 ? 6 : 8);
      return p + 4;
    }
    case 19:
    case 25:
      return p + 3 + pair_at(a, p + 1);
    case 20:
    case 21:
      return p + 6;
    case 24: {
      // The placements of the group are played with it, each from the kind byte behind its 253, and not
      // counted.
      std::size_t at = p + 9 + 4 * pair_at(a, p + 5);
      for (int n = pair_at(a, p); n > 0 && at + 1 < a.size(); --n) {
        if (a[at] != 253 || a[at + 1] != 3) {
          w.misreads.push_back(static_cast<int>(at));
          return at;
        }
        at = behind_names(a, at + 2 + 11, 2);
        ++w.taken_along;
      }
      return at;
    }
    default:
      return k + 1;
  }
}

}  // namespace older_reader

// Walks `stream` (the header, the actions and the closing 254) from the end of its header.
inline OlderReaderWalk walk_as_an_older_reader(const std::vector<std::uint8_t>& stream) {
  OlderReaderWalk w;
  const std::size_t header = static_cast<std::size_t>(5 * older_reader::pair_at(stream, 0) + 4);
  std::size_t at = header;
  bool behind_opener = false;
  while (at < stream.size()) {
    const std::uint8_t b = stream[at];
    if (b == 254) {
      w.end = static_cast<int>(at);
      return w;
    }
    if (b == 253) {
      ++w.actions;
      ++at;
      behind_opener = true;
      continue;
    }
    if (b <= 25) {
      if (!behind_opener) w.misreads.push_back(static_cast<int>(at));
      w.kinds.push_back(b);
      const std::size_t next = older_reader::next_after(stream, at, w);
      at = next > at ? next : at + 1;
    } else {
      ++at;
    }
    behind_opener = false;
  }
  return w;
}

}  // namespace kvr_test
