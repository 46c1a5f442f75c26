#pragma once
// The editor's own small files in the program folder: "maps.lst", the recently used boards (a count byte,
// then each path and a 0 byte, newest first), and "cfont.txt", the name of the place-name font 7.

#include <string>
#include <vector>

namespace kvrmap {

constexpr int max_recent_boards = 5;
// Newest first, only boards that still open.
extern std::vector<std::string> recent_boards;

// Place-name fonts 1 to 9 (entry 0 unused).
extern std::string font_table[10];

// Reads "maps.lst": up to five paths, keeping those that open, in order. A missing or damaged file
// gives what it holds up to the damage.
void ReadRecentBoards();
// Puts a path first (a path already listed leaves the list as it is), writes the list whole and reads it
// again. False after a message when the list could not be written (the old file stays).
bool AddRecentBoard(const std::string& path);
// The nine font names, with font 7 from the first line of "cfont.txt" when it exists.
void ReadFontTable();

void ResetProgramLists();

}  // namespace kvrmap
