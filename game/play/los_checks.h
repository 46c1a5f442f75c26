#pragma once
// The line-of-sight checks that the board's spotter and target clicks start. The sight rules themselves
// (terrain, elevations, range) are not here yet: a check marks its locations, and then it ends.

namespace kvrgame {

// The check between los_spotter_hex and los_target_hex. It ends the check: both locations -1 and
// los_check_mode negative; the two locations are redrawn without their markers.
void check_single_los();
// The area check around los_spotter_hex; leaves los_spotter_hex and los_target_hex at -1, the spotter's
// location redrawn without its marker.
void check_area_los();

}  // namespace kvrgame
