#pragma once
// Puts the whole program back as it starts: the main window gone and every global at its start value.

namespace kvrbase {

void reset_program_state();

}  // namespace kvrbase
