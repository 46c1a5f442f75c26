#pragma once
// The symbol editor's start and end: the application's title and help file, every form of the program
// created once in the order of the table below (the first is the main window), the message loop, and the
// end that frees every form.

#include <array>

#include "symbols/forms/main_form.h"

namespace kvrsym {

// The forms, one instance each for the whole run; null until created and after the end.
extern TForm1* Form1;

struct FormEntry {
  const char* name;  // the form's name ("Form1")
  const char* cls;   // its class ("TForm1")
  // Creates the form through the application; null for a form not built yet.
  void (*create)();
};
// The forms in the order they are created.
extern const std::array<FormEntry, 19> form_table;

// Title, help file and every form of the table; the main window's create handler runs first.
void start_program();
// Frees every form (newest first) and forgets them.
void end_program();
// The program's entry: start, the message loop until the main window closes, the end.
int kvrsym_main(int argc, char** argv);

// Back to the state before start_program (tests run the program many times in one process).
void reset_program_state();

}  // namespace kvrsym
