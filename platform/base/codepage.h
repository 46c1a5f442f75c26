#pragma once
// Texts in files and in the model are Windows-1252 bytes; Qt speaks Unicode. These functions are the only
// crossing between them.

#include <QString>
#include <string>

namespace wfc {

// A text as Qt shows it. A letter that shown_text() carried (below) shows as itself.
QString from_cp1252(const std::string& bytes);
// A character outside the code page becomes '?': what a text keeps inside the suite's files.
std::string to_cp1252(const QString& text);

// A text that is only shown, never stored (a path in a box, a menu or a field), with every letter kept: a
// letter outside the code page is carried as the byte 0x81, which the code page leaves unassigned and no
// typed text holds, and the letter's UTF-16 unit in four capital hex digits. to_cp1252() never writes one,
// so no file gets it from a window. from_cp1252() takes the five bytes for a letter only where they can
// stand for one that this function carried, so that bytes of a file never show as a letter the code page
// holds or a line break; a character that shows as nothing or turns the text around is shown as "?".
std::string shown_text(const QString& text);

// The letters of `text` that the code page lacks, each once and in the order typed, separated by blanks and
// carried as shown_text() carries them, so that a box can name them; a character that shows as nothing is
// named by its number ("U+200B"). Empty when the code page holds the whole text.
std::string letters_outside_code_page(const QString& text);

}  // namespace wfc
