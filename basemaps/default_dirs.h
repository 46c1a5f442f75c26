#pragma once
// The default folders: program_dir is the program folder; the five others come from "KVR_DIRS.LST" there.

namespace kvrbase {

// Fills default_path_names. A missing or unreadable list leaves the five folders empty, and a listed folder
// that does not exist is left empty; neither is reported.
void read_default_dirs();

}  // namespace kvrbase
