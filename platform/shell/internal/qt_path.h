#pragma once
// A path of ours as Qt takes it: the bytes in the file system's own encoding, not the code page of texts.

#include <QString>

#include <string>

#include "platform/base/system_path.h"

namespace shell::detail {

inline QString qpath(const std::string& s) {
  return wfc::qt_path(s);
}

}  // namespace shell::detail
