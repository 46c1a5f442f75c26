#pragma once
// The whole program's state in one call: every table, setting, list, path, window and hook of kvrgame, and
// the platform layer's own, back to what they hold when the program has just started. Tests start from it,
// so no test sees what another left behind, whatever order they run in.

namespace kvrgame {

void reset_program_state();

}  // namespace kvrgame
