#pragma once
// What the replay writers keep between the actions they record. Any change of the stream other than an
// append forgets it, since the offsets it holds would no longer be right.

#include <vector>

namespace kvrgame {

struct ReplayRecording {
  // Openers of the move-reveal actions recorded since the last movement action: the reveals of the steps of
  // the move being built, which its movement action takes behind itself when the move is completed.
  std::vector<int> move_reveal_openers;
  // Opener of a group placement whose pieces are still being recorded, or -1.
  int open_group = -1;
  // Opener of the last die roll while nothing but its comment has followed it, or -1.
  int last_roll = -1;
};

extern ReplayRecording replay_recording;

}  // namespace kvrgame
