#pragma once
// Starting the suite's programs: a program file, its arguments as a list and a working folder, never
// through a shell, so no argument is ever read as a command. The full path of the running program is
// wfc::program_file_path() (program_folder.h).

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
//
// In the layer's scripted mode (tests) nothing is run: the start goes to the active
// shell::testing::StartRecorder, which answers it; with none active the start is a test failure.
StartResult start_program(const std::string& program, const std::vector<std::string>& arguments = {},
                          const std::string& working_folder = {}, bool wait = false);

namespace testing {

struct RecordedStart {
  std::string program;  // as given
  std::string found;    // find_program's answer ("" when not found)
  std::vector<std::string> arguments;
  std::string working_folder;
  bool wait = false;
};

// While one exists, program starts in scripted mode are written down here instead of run, and answered
// with the queued results in order (then with `otherwise`). With run_for_real they are also run as outside
// scripted mode, and answered by what really happened. Recorders nest; the innermost one records.
class StartRecorder {
 public:
  explicit StartRecorder(bool run_for_real = false);
  ~StartRecorder();
  StartRecorder(const StartRecorder&) = delete;
  StartRecorder& operator=(const StartRecorder&) = delete;

  StartRecorder& answer(StartResult result) {
    answers_.push_back(result);
    return *this;
  }
  const std::vector<RecordedStart>& starts() const { return starts_; }
  bool run_for_real() const { return run_for_real_; }
  // The answer when no queued one is left: started, and for a waited start exit code 0; a program that
  // is not found is not started.
  StartResult take_answer(const RecordedStart& start);
  void add(RecordedStart start) { starts_.push_back(std::move(start)); }

 private:
  std::vector<StartResult> answers_;
  std::size_t next_ = 0;
  std::vector<RecordedStart> starts_;
  bool run_for_real_ = false;
  StartRecorder* outer_ = nullptr;
};

StartRecorder* current_start_recorder();

}  // namespace testing

}  // namespace shell
