#pragma once
// WFilePath: a file path split into folder, name and extension. Paths read from files may hold "\" and drive
// letters; both separators are accepted and kept as "/".

#include <string>
#include <string_view>

namespace wfc {

class WFilePath {
 public:
  WFilePath() = default;
  WFilePath(std::string path) { set(std::move(path)); }
  WFilePath(const char* path) { set(path ? path : ""); }

  void set(std::string path);
  const std::string& path() const { return path_; }
  const char* c_str() const { return path_.c_str(); }
  bool empty() const { return path_.empty(); }

  // The folder with its trailing "/", or "" when the path names no folder.
  std::string folder() const;
  // The file name without its extension.
  std::string name() const;
  // The extension with its dot (".SET"), or "" when there is none.
  std::string extension() const;
  // Name and extension.
  std::string file_name() const;

  void set_folder(const std::string& folder);
  void set_name(const std::string& name);
  // Accepts the extension with or without its dot; "" removes it.
  void set_extension(const std::string& extension);
  void set_file_name(const std::string& file_name);

  // A letter and a colon in front, as paths written on another system have.
  bool has_drive() const;
  bool is_absolute() const;
  // The existing file this path names, found ignoring letter case; "" when none.
  std::string resolved() const;

  friend bool operator==(const WFilePath& a, const WFilePath& b) { return a.path_ == b.path_; }

 private:
  std::string path_;
};

// Turns every "\" into "/".
std::string normalize_separators(std::string path);
// Whether two names of files or folders are one name to a disk blind to letter case: letters outside ASCII
// folded as the system names them (UTF-8), a letter composed of two characters taken as the letter itself,
// and a name that is not UTF-8 (written on another system) read as Windows-1252. Every match of file names
// ignoring letter case goes through it.
bool same_name_ignoring_case(std::string_view a, std::string_view b);
// The exact path when that file exists, else the one file in its folder whose name matches ignoring letter
// case (folders are matched the same way), else "".
std::string resolve_existing(const std::string& path);
// Whether two paths name one file: their resolved names when both exist, else the paths as written.
bool same_file(const std::string& a, const std::string& b);
// Whether two files hold the same bytes; false when either cannot be read.
bool same_bytes(const std::string& a, const std::string& b);

}  // namespace wfc
