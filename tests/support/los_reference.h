#pragma once
// A slow, plain reference for the line-of-sight engine, written apart from it: it walks the line between
// two location centres one hundredth of a hex at a time, finds each point's location with its own code,
// and applies the ground and layer rule (no smoothing, no degrade) to the locations it meets.

#include <vector>

namespace kvrgame::test {

struct LosReferenceRun {
  int hex;     // the location met
  int length;  // how many hundredths of the walking axis it held the line
};

struct LosReference {
  std::vector<LosReferenceRun> runs;  // in walking order, left end first, right end last
  bool blocked = false;
  int percent = 0;  // 0 to 100
};

// The line from the centre of `spotter` to that of `target` on the loaded board. The ends are taken in
// column order, as the engine takes them.
LosReference los_reference(int spotter, int target, int spotter_agl, int target_agl);

// The sample spacing of the walking axis for the loaded board: 50, or 40 along the compressed axis.
int los_reference_step(int spotter, int target);

}  // namespace kvrgame::test
