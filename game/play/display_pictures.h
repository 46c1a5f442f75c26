#pragma once
// The pictures of the display dialogs: the marker kinds and facing directions beside the facing styles'
// choices, the arrow between the piece-order lists and the priority dialog's move buttons. Drawn by the
// program itself and registered as the form library's bitmap resources the first time a dialog needs them.

namespace kvrgame {

// Registers whichever of the pictures (104 to 110, 113, 163, 164) is not registered yet.
void register_display_pictures();

}  // namespace kvrgame
