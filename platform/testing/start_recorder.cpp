#include "platform/testing/start_recorder.h"

#include <algorithm>
#include <cctype>

namespace shell::testing {
namespace {

StartRecorder* innermost = nullptr;

// The file name without its folder and without a ".exe" ending, in lower case.
std::string program_key(const std::string& program) {
  // Either slash separates folders, so "C:\Tools/Calc.EXE" gives "calc".
  const std::size_t slash = program.find_last_of("/\\");
  std::string name = slash == std::string::npos ? program : program.substr(slash + 1);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // The size check keeps a name that is only ".exe" whole.
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".exe") == 0) name.resize(name.size() - 4);
  return name;
}

}  // namespace

StartRecorder::StartRecorder(bool run_for_real) : run_for_real_(run_for_real), outer_(innermost) {
  innermost = this;
}

StartRecorder::~StartRecorder() { innermost = outer_; }

StartResult StartRecorder::take_answer(const RecordedStart& start) {
  if (next_ < answers_.size()) return answers_[next_++];
  StartResult r;
  r.started = !start.found.empty();
  // Not found gives started false and -1; found but not waited gives -1; found and waited gives 0.
  r.exit_code = r.started && start.wait ? 0 : -1;
  return r;
}

std::optional<StartResult> StartRecorder::run_stand_in(const RecordedStart& start) {
  const std::string key = program_key(start.program);
  for (const StandIn& s : stand_ins_)
    if (program_key(s.program) == key) return StartResult{true, s.run()};
  return std::nullopt;
}

StartRecorder* current_start_recorder() { return innermost; }

}  // namespace shell::testing
