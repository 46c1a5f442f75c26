/*
 * Answers where the program's files and the user's own files live. program_folder takes an
 * override set by set_program_folder first, then a non-empty KVR_HOME, then the folder of the
 * executable read from the Linux /proc/self/exe link. user_folder builds a per-user data folder
 * and creates it on demand.
 */
#include "platform/shell/program_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace wfc {
namespace {

std::string& override_folder() {
  static std::string f;
  return f;
}

std::string with_slash(std::string f) {
  if (!f.empty() && f.back() != '/') f += '/';
  return f;
}

}  // namespace

std::string program_file_path() {
  // Read once: a running program's file does not change, and the program folder is asked for at every
  // sound a replayed move plays.
  static const std::string path = [] {
    std::error_code ec;
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    // A failed read gives "", and program_folder then answers "./".
    return ec ? std::string() : p.string();
  }();
  return path;
}

std::string program_folder() {
  if (!override_folder().empty()) return override_folder();
  if (const char* home = std::getenv("KVR_HOME"); home && *home) return with_slash(home);
  std::string exe = program_file_path();
  auto slash = exe.rfind('/');
  // Example: "/opt/kvr/game" gives "/opt/kvr/", slash kept.
  return slash == std::string::npos ? std::string("./") : exe.substr(0, slash + 1);
}

std::string user_folder() {
  std::string data;
  // XDG_DATA_HOME counts only when it is an absolute path. Otherwise HOME is used, and with
  // neither set there is no folder.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
    data = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    data = with_slash(home) + ".local/share";
  } else {
    return "";
  }
  const std::string folder = with_slash(data) + "kvr/";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // The error from create_directories is not checked on its own: the folder counts whenever it
  // exists afterwards, made now or earlier.
  return std::filesystem::is_directory(folder, ec) ? folder : std::string();
}

void set_program_folder(const std::string& folder) { override_folder() = folder.empty() ? "" : with_slash(folder); }

}  // namespace wfc
