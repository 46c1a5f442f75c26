#pragma once
// The default folders: program_dir is the program folder; the five others come from "KVR_DIRS.LST" there.

#include <string>

namespace kvrbase {

// Fills default_path_names. A missing or unreadable list leaves the five folders empty, and a listed folder
// that does not exist is left empty; neither is reported.
void read_default_dirs();
// The folder a picker of scans opens in: the folder of the scan picked last in this run, where the next
// sheet of a map most likely lies, else the games folder.
std::string scan_picker_folder();
// Keeps the folder of a picked scan for the next picker.
void remember_scan_folder(const std::string& picked);

}  // namespace kvrbase
