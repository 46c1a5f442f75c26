#pragma once
// The menu commands that no dialog of their own carries: New Game, the display toggles and symbols per hex,
// Hide All But Top Pieces, the help, the right-button menu's Remove All and Flip All; and the state the
// menu bar shows, worked out from the game each time it opens.

#include <cstdint>

namespace kvrgame {

class main_form;

// File > New Game: a name, an empty game and a board; the game lives in its board's folder.
void new_game_menu(main_form& form);

// The value of one zoom level's symbols-per-hex setting after one of its items was chosen. `item` is 0
// "1 (Inside Hex)", 1 "1 (Centered)", 2 "4 per Hex", 4 "Overlay Stack on Pieces"; the four flags are the
// check marks the group's items showed when the menu opened.
std::uint8_t symbols_per_hex_after(std::uint8_t value, int item, bool inside, bool centred, bool four,
                                   bool overlay);
// The code of one zoom level in the "Symbols per Hex: " title: "1", "4", "1C" or "".
const char* symbols_per_hex_code(std::uint8_t value);

// Advanced > Hide All But Top Pieces: on every location the top piece shows and the others hide.
void hide_all_but_top_menu(main_form& form);

// The right-button menu's Remove All Pieces and Flip All Pieces, for selected_hex.
void remove_all_pieces_at_selected(main_form& form);
void flip_all_pieces_at_selected(main_form& form);

// The help files the Help menu opens, in the program folder.
constexpr const char* help_index_file = "KVR2.HLP";
constexpr const char* help_manual_file = "KVR2MAN.HLP";
// The help covers the whole suite; this program's own section of both pages.
constexpr const char* help_section = "play";

// The menu bar's state from the game (recent games and Preferences first, the rest only with a game).
void menu_bar_init(main_form& form);

// Binds the menu-bar items of this file (called whenever the bar is loaded) and the popup items.
void bind_menu_command_items(main_form& form);
void bind_menu_popup_items(main_form& form);

}  // namespace kvrgame
