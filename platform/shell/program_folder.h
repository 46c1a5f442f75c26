#pragma once
// The program folder holds the list files, the sounds and the help. It is the folder of the executable;
// KVR_HOME points it elsewhere (tests, installs into read-only folders).

#include <string>

namespace wfc {

// With a trailing "/".
std::string program_folder();
// Overrides the folder for this process (tests); "" returns to the default.
void set_program_folder(const std::string& folder);
// The full path of the running program.
std::string program_file_path();
// A folder of the user's own, for files a program makes for itself where it may not write its program
// folder (an install in a read-only folder): "kvr" in the user's data folder ($XDG_DATA_HOME, else
// ~/.local/share), made when asked for. With a trailing "/"; "" when it cannot be made.
std::string user_folder();

}  // namespace wfc
