#pragma once
// Wires the board editor's dialogs into the main window's form table; a form that already has an entry
// keeps it.

namespace kvrmap {

void register_board_dialogs();

}  // namespace kvrmap
