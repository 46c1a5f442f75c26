#pragma once
// Checks of file names that a user types.

#include <string>
#include <string_view>

namespace kvrgame {

// 1 when the file can be opened for reading, else 0.
int file_exists(const std::string& path);
bool is_bad_file_name_char(char c);
// True (after the "File Name Error" box) when one of the first `length` characters, up to a NUL, is refused.
bool check_file_name_chars(std::string_view name, int length);
// True (after the same box) when `name`, the system's name for a file, cannot be one: a file name takes any
// letters, as the file dialog's do, but no folder separator, and it is more than dots.
bool check_typed_file_name(const std::string& name);
// True when the file exists and the user wants to enter another name.
bool file_name_taken(const std::string& path);

}  // namespace kvrgame
