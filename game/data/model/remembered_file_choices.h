#pragma once
// The user's answers to "Two Files of One Name", kept with the game so that a choice, once saved, is not
// asked again while neither file changes: which file (the board, kind 0, or deck n's files, kind n) was
// read, and the hashes of the file beside the game and of the one the game names when he chose. The game
// file saves them in a section of ours before the board size ("CHOSE", 34 bytes a choice, their count, 254).
#include <cstdint>
#include <vector>

namespace kvrgame {

struct RememberedFileChoice {
  int kind = 0;
  bool named = true;  // the file the game names; else the one beside it
  std::uint64_t beside_hash = 0, named_hash = 0;
};
extern std::vector<RememberedFileChoice> remembered_file_choices;
// Keeps the choice in place of an earlier one of its kind.
void remember_file_choice(const RememberedFileChoice& choice);

}  // namespace kvrgame
