#pragma once
// The program's start: the main window gone and every global at its start value. The entry runs it
// first, and each test starts from it.

namespace kvrbase {

void reset_program_state();

}  // namespace kvrbase
