// Stand-in for the drawing code until it lands: the new-board dialog computes the geometry after loading
// the set, and nothing here draws yet.
#include "boardeditor/render/board_render.h"

namespace kvrmap {

void ComputeGeometry() {}

}  // namespace kvrmap
