#pragma once
// Player pictures: a player's picture is a ".BMP" file named by his record, kept in the player pictures
// folder or beside the game; a player without one is shown with the program's own picture, a globe.

#include <string>

#include "platform/gdi/bitmap.h"

namespace wfc {
class PictureBox;
}

namespace kvrgame {

// The base name a picture field may stand for: the characters after the last folder separator or drive
// colon, so that a name read from a game never reaches outside the folders looked in. "" for none.
std::string picture_base_name(const std::string& stored);

// The player's picture file: his picture's base name with ".BMP", in the player pictures folder (when set)
// and then in the game's folder, matched ignoring letter case; "" when he has none or it is in neither.
std::string player_picture_file(int player);

// The program's own player picture: 240 x 180, 16 colours, a globe on black.
gdi::Bitmap builtin_player_picture();

// A copy scaled by min(width / bitmap width, height / bitmap height), each side truncated (at least 1).
gdi::Bitmap scaled_to_fit(const gdi::Bitmap& picture, int width, int height);

// Empty for a negative index; else the player's picture file, or the program's own picture when he has
// none or it cannot be found or read, scaled to fit width x height.
gdi::Bitmap player_picture_bitmap(int player, int width, int height);

// Shows the bitmap in the picture box at its own size (an empty one clears the box).
void show_bitmap(wfc::PictureBox& box, const gdi::Bitmap& picture);

}  // namespace kvrgame
