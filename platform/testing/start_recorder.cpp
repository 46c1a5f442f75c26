#include "platform/testing/start_recorder.h"

namespace shell::testing {
namespace {

StartRecorder* innermost = nullptr;

}  // namespace

StartRecorder::StartRecorder(bool run_for_real) : run_for_real_(run_for_real), outer_(innermost) {
  innermost = this;
}

StartRecorder::~StartRecorder() { innermost = outer_; }

StartResult StartRecorder::take_answer(const RecordedStart& start) {
  if (next_ < answers_.size()) return answers_[next_++];
  StartResult r;
  r.started = !start.found.empty();
  r.exit_code = r.started && start.wait ? 0 : -1;
  return r;
}

StartRecorder* current_start_recorder() { return innermost; }

}  // namespace shell::testing
