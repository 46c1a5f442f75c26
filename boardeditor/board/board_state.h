#pragma once
// The board editor's globals as the program starts: tests that run one after another in one process call
// this before each test.

namespace kvrmap {

void reset_board_editor_state();

}  // namespace kvrmap
