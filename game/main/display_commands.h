#pragma once
// The main window's commands for what the board shows on pieces: facing styles, stack definitions and
// status dots.

namespace kvrgame {

class main_form;

// Game > Map/Board Display Options > Piece Status Dots: the dots' dialog, then the whole board drawn again
// under the wait cursor.
void status_dots_command(main_form& form);

void bind_display_menu_items(main_form& form);

}  // namespace kvrgame
