#pragma once
// The commands that bring data in from outside the game and change the board's size: class definitions
// from a text file, classes and pieces from another saved game, and the board's edges.

namespace kvrgame {

class main_form;

void bind_import_menu_items(main_form& form);

}  // namespace kvrgame
