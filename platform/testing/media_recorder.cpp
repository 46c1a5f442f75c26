/*
 * Recorders form a stack through outer_: each constructor pushes itself and each destructor
 * restores the recorder outside it.
 */
#include "platform/testing/media_recorder.h"

namespace media::testing {
namespace {

MediaRecorder* innermost = nullptr;

}  // namespace

MediaRecorder::MediaRecorder(bool play_for_real) : play_for_real_(play_for_real), outer_(innermost) {
  innermost = this;
}

MediaRecorder::~MediaRecorder() { innermost = outer_; }

MediaRecorder* current_recorder() { return innermost; }

}  // namespace media::testing
