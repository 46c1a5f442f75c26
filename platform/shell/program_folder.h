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

}  // namespace wfc
