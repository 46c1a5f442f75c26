#include "platform/base/system_path.h"

#include <algorithm>

#include <QByteArray>
#include <QFile>

#include "platform/base/codepage.h"
#include "platform/base/text_encoding.h"

namespace wfc {

QString qt_path(const std::string& path) {
  return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string path_from_qt(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

std::string shown_path(const std::string& path) {
  return shown_text(qt_path(path));
}

std::string shown_menu_path(const std::string& path) {
  std::string s;
  for (char c : shown_path(path)) {
    if (c == '&') s += '&';
    s += c;
  }
  return s;
}

bool path_fits_code_page(const std::string& path) {
  return from_cp1252(stored_path(path)) == qt_path(path);
}

std::string stored_path(const std::string& path) {
  std::string stored = to_cp1252(qt_path(path));
  // Letters of the code page whose bytes happen to make UTF-8 ("\xC3\xA9", the code page's "A tilde" and
  // "copyright") would be read back as the one letter UTF-8 makes of them, as a file written before paths
  // crossed here holds it: such a path is stored as one the code page cannot hold, those letters as "?".
  const bool plain = std::all_of(stored.begin(), stored.end(), [](char c) { return (c & 0x80) == 0; });
  if (plain || detect_text_encoding(stored) != TextEncoding::utf8) return stored;
  for (char& c : stored)
    if (c & 0x80) c = '?';
  return stored;
}

std::string path_from_stored(const std::string& bytes) {
  bool plain = true;
  for (unsigned char c : bytes)
    if (c >= 0x80) plain = false;
  if (plain || detect_text_encoding(bytes) == TextEncoding::utf8) return bytes;
  return path_from_qt(from_cp1252(bytes));
}

bool path_within_system_limits(const std::string& path) {
  if (path.size() >= max_path_bytes) return false;
  std::size_t name = 0;
  for (char c : path) {
    name = c == '/' ? 0 : name + 1;
    if (name > max_name_bytes) return false;
  }
  return true;
}

std::string system_path_limits_text() {
  return "(" + std::to_string(max_path_bytes - 1) + " bytes, or " + std::to_string(max_name_bytes) +
         " for a name of a folder or file)";
}

}  // namespace wfc
