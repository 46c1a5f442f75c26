#pragma once
// Paths are the system's: the bytes the file system takes (UTF-8 here) from the file dialog to the disk and
// in the programs' own lists. Texts inside the suite's files are Windows-1252 (codepage.h), so a path
// crosses into that code page only where it is stored in such a file or shown in a window. These functions
// are the only crossings.

#include <QString>
#include <string>

namespace wfc {

// A path of ours as Qt takes it, and a path Qt gives (a file dialog's choice) as the programs keep it.
QString qt_path(const std::string& path);
std::string path_from_qt(const QString& path);

// A path in the code page of the texts that windows and message boxes show; a character outside it
// shows as "?".
std::string shown_path(const std::string& path);

// A path as it is stored in one of the suite's files (Windows-1252). False when a character of it is
// outside the code page: the stored path then names no file, and a reader finds the file only beside the
// file that names it, by a name that the code page can hold.
bool path_fits_code_page(const std::string& path);
std::string stored_path(const std::string& path);
// A path read from one of the suite's files as the system's path. Bytes that are already the system's
// (UTF-8, as files written before paths crossed here hold them) are kept as they are.
std::string path_from_stored(const std::string& bytes);

}  // namespace wfc
