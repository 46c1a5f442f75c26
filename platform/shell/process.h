#pragma once
// Starting the suite's programs: a program file, its arguments as a list and a working folder, never
// through a shell, so no argument is ever read as a command. The full path of the running program is
// wfc::program_file_path() (program_folder.h).

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace shell {

struct StartResult {
  bool started = false;
  // The program's exit code when it was waited for and ended normally; -1 otherwise.
  int exit_code = -1;
};

// The program file a name stands for: a name with a folder is taken from the working folder (or the
// current folder when none is given) unless it is absolute; a bare name is looked for in the program
// folder, then in the working folder. Names are matched ignoring letter case, and a name ending in ".exe"
// also finds the file without that ending. "" when no such file exists.
std::string find_program(const std::string& program, const std::string& working_folder = {});

// Starts the program with the arguments, in the working folder ("" keeps the current one). Without waiting
// it returns once the program is running (it lives on when this program ends); with waiting it returns
// when the program has ended. started is false when the program is not found or cannot be run.
// A start hook, when one is installed, sees the start first and may answer for it (below).
StartResult start_program(const std::string& program, const std::vector<std::string>& arguments = {},
                          const std::string& working_folder = {}, bool wait = false);

// A start as start_program was asked for it.
struct ProgramStart {
  std::string program;  // as given
  std::string found;    // find_program's answer ("" when not found)
  std::vector<std::string> arguments;
  std::string working_folder;
  bool wait = false;
};

// The seam the scripted mode (platform/testing) plugs into: told of every start before anything runs.
// A result it returns is the answer and nothing runs; no result lets the start go ahead.
using StartHook = std::function<std::optional<StartResult>(const ProgramStart& start)>;
// Installs the hook; an empty one runs every start for real again.
void set_start_hook(StartHook hook);

}  // namespace shell
