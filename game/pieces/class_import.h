#pragma once
// Class definitions read from a text file made in a spreadsheet or a database: one class per line, its 21
// fields either separated by a delimiter or in fixed widths (91 characters). The classes are appended to the
// class table or replace it. A line that is not a complete record is named by its number, and the user then
// keeps the classes read before it or puts the table back as it was.

#include <cstdint>
#include <string>
#include <vector>

#include "game/data/model/game_model.h"

namespace kvrgame {

// The fixed-width layout's length of a record.
constexpr int fixed_record_length = 91;

// The file's bytes in Windows-1252, read for an import: UTF-8 is converted, UTF-16 is refused with a
// message. False after a message when the file cannot be read or is refused.
bool read_import_text(const std::string& path, std::string& text);

// Offers to remove the double quote marks from the file (the first step of a delimited import). After a
// Yes the file is rewritten safely without them; when that fails it stays as it was. True when the file
// was rewritten.
bool remove_quote_marks(const std::string& path);

// Reads the file into the class table, appending (`replace` false) or replacing. Every message and question
// of the import is asked here. Returns the number of classes imported and kept.
int import_classes_delimited(const std::string& path, char delimiter, bool replace);
int import_classes_fixed(const std::string& path, bool replace);

// One line parsed into a class record; the reason it is not one in `error` ("" when it is).
class_struct parse_delimited_class(const std::string& line, char delimiter, std::string& error);
class_struct parse_fixed_class(const std::string& line, std::string& error);

}  // namespace kvrgame
