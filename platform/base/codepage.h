#pragma once
// Texts in files and in the model are Windows-1252 bytes; Qt speaks Unicode. These two functions are
// the only crossing between them.

#include <QString>
#include <string>

namespace wfc {

QString from_cp1252(const std::string& bytes);
// A character outside the code page becomes '?'.
std::string to_cp1252(const QString& text);

}  // namespace wfc
