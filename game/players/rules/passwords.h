#pragma once
// The stored form of passwords. In memory a password is plain, in capitals, 20 bytes: its characters and a
// 0 when shorter. In the saved game each of the 20 bytes is shifted by a table entry chosen by the player's
// name length and the byte's position; the unused bytes become random fillers, so the same password is
// stored differently from save to save.

namespace kvrgame {

// Scrambles player n's password in place for writing; `key` is the length (0 to 25) of the name written
// just before it.
void scramble_player_password(int n, int key);
// Undoes scramble_player_password on the 20 bytes just read, with the length of the name read.
void unscramble_player_password(int n, int key);

// The same on a bare 20-byte field.
void scramble_password_bytes(char* password, int key);
void unscramble_password_bytes(char* password, int key);

}  // namespace kvrgame
