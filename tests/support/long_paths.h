#pragma once
// Folders of long names in letters of two bytes: a path of a few hundred characters that the system takes
// (each name within its limit of 255 bytes) but that passes 255 bytes in all, as a Cyrillic or accented
// folder does long before it passes 255 characters.

#include <QString>
#include <cstddef>
#include <filesystem>
#include <string>

namespace kvr_test {

// The number of characters (letters, not bytes) of a path of the system's.
inline std::size_t characters_of(const std::string& path) {
  return static_cast<std::size_t>(QString::fromUtf8(path.c_str()).size());
}

// A folder under `base` (made on disk, with a trailing "/") such that the folder and `tail` after it make a
// path of `characters` characters: folders of Cyrillic letters, none longer than 60 letters.
inline std::string long_cyrillic_folder(const std::string& base, std::size_t characters,
                                        const std::string& tail) {
  static const char* const letters[] = {"\xD0\xB4", "\xD0\xBB", "\xD0\xB8", "\xD0\xBD", "\xD0\xB0",
                                        "\xD1\x8F", "\xD0\xBF", "\xD0\xBA", "\xD0\xB6"};  // д л и н а я п к ж
  const std::size_t fixed = characters_of(base) + characters_of(tail);
  const std::size_t needed = characters > fixed + 1 ? characters - fixed : 2;
  // Each folder is its letters and a "/".
  const std::size_t folders = (needed + 60) / 61;
  const std::size_t letters_in_all = needed - folders;
  std::string path = base;
  std::size_t next = 0;
  for (std::size_t f = 0; f < folders; ++f) {
    const std::size_t n = letters_in_all / folders + (f < letters_in_all % folders ? 1 : 0);
    for (std::size_t i = 0; i < n; ++i) path += letters[next++ % (sizeof letters / sizeof *letters)];
    path += '/';
  }
  std::filesystem::create_directories(path);
  return path;
}

}  // namespace kvr_test
