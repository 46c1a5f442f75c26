#pragma once
// What the scripted mode runs instead of the programs a test's program starts.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/shell/process.h"

namespace shell::testing {

using RecordedStart = ProgramStart;

// While one exists, program starts in scripted mode are written down here instead of run, and answered
// with the queued results in order (then as take_answer says). With run_for_real they are also run as outside
// scripted mode, and answered by what really happened. Recorders nest; the innermost one records. In
// scripted mode a start with no recorder in place is a test failure.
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
  // Runs `run` in this process in place of every start of `program` (matched by file name ignoring letter
  // case and a ".exe" ending, whatever folder it is started from), also when the recorder runs starts for
  // real: the start is recorded and answered as started with what `run` returns as its exit code. A test
  // drives another program's windows this way while the rest of the suite runs for real.
  StartRecorder& stand_in(std::string program, std::function<int()> run) {
    stand_ins_.push_back({std::move(program), std::move(run)});
    return *this;
  }
  // The stand-in's answer when one is registered for this start (it has then run); none otherwise.
  std::optional<StartResult> run_stand_in(const RecordedStart& start);
  const std::vector<RecordedStart>& starts() const { return starts_; }
  bool run_for_real() const { return run_for_real_; }
  // The answer when no queued one is left: started, and for a waited start exit code 0; a program that
  // is not found is not started.
  StartResult take_answer(const RecordedStart& start);
  void add(RecordedStart start) { starts_.push_back(std::move(start)); }

 private:
  struct StandIn {
    std::string program;
    std::function<int()> run;
  };
  std::vector<StandIn> stand_ins_;
  std::vector<StartResult> answers_;
  std::size_t next_ = 0;
  std::vector<RecordedStart> starts_;
  bool run_for_real_ = false;
  StartRecorder* outer_ = nullptr;
};

StartRecorder* current_start_recorder();

}  // namespace shell::testing
