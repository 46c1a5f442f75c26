#include "platform/base/system_path.h"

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
  return to_cp1252(qt_path(path));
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
