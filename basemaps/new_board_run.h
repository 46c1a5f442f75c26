#pragma once
// The new-board run behind "Continue": the board size, the map sheets, a first symbol set, its strips by
// kvrstrip, the digital maps of a single bitmap, the hand-over file for the board editor, then the end of
// the program. Everything that would stop the run is checked before the first file is written; a step that
// fails after that stops the run with its message and leaves the main window open, so no hand-over file of a
// broken board is left for the board editor.

#include "basemaps/form1.h"

namespace kvrbase {

// Asks for the set's name and writes it; false when the user cancelled or it could not be written.
bool write_new_symbol_set(Form1& form);

// Writes the three digital maps of the single bitmap beside the set, ticking status rows 5 to 7 as each is
// written. False when one could not be made or written (after its message); the others are still written.
bool write_digital_maps(Form1& form);

constexpr const char* success_caption = "New Symbol Set Created";

}  // namespace kvrbase
