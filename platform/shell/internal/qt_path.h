#pragma once
// A path of ours as Qt takes it: the bytes in the file system's own encoding, not the code page of texts.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <string>

namespace shell::detail {

inline QString qpath(const std::string& s) {
  return QFile::decodeName(QByteArray::fromStdString(s));
}

}  // namespace shell::detail
