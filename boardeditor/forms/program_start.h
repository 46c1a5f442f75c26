#pragma once
// The board editor's start and end: the application's title and help file, the main window and the
// question box created once, the board named on the command line, the message loop, and the end.
namespace kvrmap {

// Title, help file, the forms; `board` (may be null) is the board named on the command line.
void start_program(const char* board);
// Frees every form (newest first) and forgets them.
void end_program();
// The program's entry: its start state, start, the message loop until the main window closes, the end.
int kvrmap_main(int argc, char** argv);

// Every global of the program at its start value, no form left: the state the entry starts from, and
// the one each test starts from (tests run the program many times in one process).
void reset_program_state();

}  // namespace kvrmap
