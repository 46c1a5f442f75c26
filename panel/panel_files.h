#pragma once
// The files the control panel reads and writes in the program folder: its own two preference bytes
// ("intro.def"), the default folders it makes for a new installation ("KVR_DIRS.LST"), and the recent
// boards and games that the board editor and the play program keep ("maps.lst", "LASTGAME.LST"), which it
// only reads. Every function takes the program folder explicitly, with its trailing "/"; where the user
// may not write it, the files are kept in his own folder, as every program of the suite keeps them.

#include <array>
#include <cstdint>
#include <string>

namespace kvr2 {

constexpr int recent_slots = 5;

// The two bytes of "intro.def"; a byte missing from the file reads as 0.
struct intro_bytes {
  std::uint8_t after_selection = 0;
  std::uint8_t suppress_warnings = 0;
};
intro_bytes read_intro_def(const std::string& program_dir);
// Written through a temporary file, so a failed write leaves the previous file; false when it failed.
bool write_intro_def(const std::string& program_dir, const intro_bytes& bytes);

// "KVR_DIRS.LST" when the program folder has none: the five default folders under the folder above the
// program folder, each that exists named, else that folder alone. Nothing for a program in the root folder,
// which has no folder above it. True when a file was written.
bool make_default_dirs_file(const std::string& program_dir);
// The bytes such a file holds for this program folder ("" for the root folder).
std::string default_dirs_text(const std::string& program_dir);

// The recent boards and games whose files exist, newest first; an empty path ends each list.
struct recent_lists {
  std::array<std::string, recent_slots> boards;
  std::array<std::string, recent_slots> games;
};
// A list file that is missing or cannot be read leaves its list empty, without a word.
recent_lists read_recent_lists(const std::string& program_dir);

}  // namespace kvr2
