#pragma once
// The information boxes under the board: while the pointer moves over the board, the location box names
// the location under it and the piece box lists the pieces there that the logged-on player may see.

#include <string>
#include <vector>

namespace kvrgame {

class main_form;

// The location the boxes show; 63000 makes the next pointer move fill them again.
extern int last_hover_hex;

// The location box's text: the board's own location number.
std::string hover_location_text(int location);
// The piece box's lines: a piece shown fully or as its symbol by its name, one drawn as its hidden
// symbol as "Hidden Piece"; pieces in pools and pieces the player may not see are left out.
std::vector<std::string> hover_piece_lines(int location);

// Fills both boxes for the location under (x, y) of the board view when it is not the one they show.
void show_hover_info(main_form& form, int x, int y);

}  // namespace kvrgame
