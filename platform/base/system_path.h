#pragma once
// Paths are the system's: the bytes the file system takes (UTF-8 here) from the file dialog to the disk and
// in the programs' own lists. Texts inside the suite's files are Windows-1252 (codepage.h), so a path
// crosses into that code page only where it is stored in such a file or shown in a window. These functions
// are the only crossings.

#include <QString>
#include <climits>
#include <cstddef>
#include <string>

namespace wfc {

// A path of ours as Qt takes it, and a path Qt gives (a file dialog's choice) as the programs keep it.
QString qt_path(const std::string& path);
std::string path_from_qt(const QString& path);

// A path (or any name of the system's) as windows, boxes, menus and fields show it: every letter as the
// user typed it, those outside the code page carried as codepage.h's shown_text() carries them. Never
// stored: a file gets stored_path().
std::string shown_path(const std::string& path);
// The same for a menu item, whose "&" would otherwise underline the letter after it.
std::string shown_menu_path(const std::string& path);

// A path as it is stored in one of the suite's files (Windows-1252). False when a character of it is
// outside the code page: the stored path then names no file, and a reader finds the file only beside the
// file that names it, by a name that the code page can hold. So it is too when the letters' bytes would be
// read back as UTF-8 (path_from_stored), which changes the path: they are stored as "?".
bool path_fits_code_page(const std::string& path);
std::string stored_path(const std::string& path);
// A path read from one of the suite's files as the system's path. Bytes that are already the system's
// (UTF-8, as files written before paths crossed here hold them) are kept as they are.
std::string path_from_stored(const std::string& bytes);

// The system's limits on a path, counted in its own bytes as the system counts them: the whole path with
// its closing NUL within max_path_bytes, each name within max_name_bytes.
inline constexpr std::size_t max_path_bytes = PATH_MAX;
inline constexpr std::size_t max_name_bytes = NAME_MAX;
bool path_within_system_limits(const std::string& path);
// The limits in the words a box names them: "(4095 bytes, or 255 for a name of a folder or file)".
std::string system_path_limits_text();

}  // namespace wfc
