#pragma once
// Scripted mode: tests answer the layer's boxes and dialogs ahead of time instead of a person.
// A box that comes with no answer queued is a test failure at once, never a wait.

#include <functional>
#include <string>
#include <vector>

#include "platform/wfc/message_box.h"

namespace wfc::testing {

struct BoxRecord {
  std::string caption;
  std::string text;
  Icon icon = Icon::none;
  Buttons buttons = Buttons::ok;
  int answer = 0;
};

// A Script puts the layer in scripted mode for its lifetime (scripts nest; the innermost one answers).
class Script {
 public:
  Script();
  ~Script();
  Script(const Script&) = delete;
  Script& operator=(const Script&) = delete;

  // Queues the answer to the next box. A non-empty caption (or text) must match the box's exactly.
  Script& answer_box(int answer, std::string caption = {}, std::string text = {});
  // Every box shown while this script was active, in order.
  const std::vector<BoxRecord>& boxes() const { return boxes_; }
  bool all_answers_used() const;

 private:
  friend int take_box_answer(BoxRecord box);
  struct QueuedBox {
    int answer;
    std::string caption;
    std::string text;
  };
  std::vector<QueuedBox> box_answers_;
  std::size_t next_box_ = 0;
  std::vector<BoxRecord> boxes_;
  Script* outer_ = nullptr;
};

// True while a Script is active or strict mode is on: the layer shows no real dialog.
bool scripted();
Script* current_script();
// Strict mode (the test main turns it on): the layer never waits for a person even outside a Script;
// anything that would wait is reported as a failure.
void set_strict(bool on);
bool strict();
// How failures are reported (the test main routes them to the test framework).
void set_failure_reporter(std::function<void(const std::string&)> reporter);
void report_failure(const std::string& what);

// Used by the layer: records the box and returns its scripted answer.
int take_box_answer(BoxRecord box);

}  // namespace wfc::testing
