#include "platform/testing/script.h"

#include <cstdio>

namespace wfc::testing {
namespace {

Script* innermost = nullptr;
bool strict_mode = false;
std::function<void(const std::string&)> failure_reporter;

// With no queued answer, the answer that commits to least.
int most_cautious_answer(Buttons b) {
  switch (b) {
    case Buttons::ok: return id_ok;
    case Buttons::ok_cancel: return id_cancel;
    case Buttons::yes_no: return id_no;
    case Buttons::yes_no_cancel: return id_cancel;
  }
  return id_cancel;
}

bool answer_allowed(Buttons b, int answer) {
  switch (b) {
    case Buttons::ok: return answer == id_ok;
    case Buttons::ok_cancel: return answer == id_ok || answer == id_cancel;
    case Buttons::yes_no: return answer == id_yes || answer == id_no;
    case Buttons::yes_no_cancel: return answer == id_yes || answer == id_no || answer == id_cancel;
  }
  return false;
}

}  // namespace

Script::Script() : outer_(innermost) { innermost = this; }

Script::~Script() {
  // Scripts end in reverse order of creation; anything else is a test bug, but never leave a dangling pointer.
  if (innermost == this) innermost = outer_;
}

Script& Script::answer_box(int answer, std::string caption, std::string text) {
  box_answers_.push_back({answer, std::move(caption), std::move(text)});
  return *this;
}

bool Script::all_answers_used() const { return next_box_ == box_answers_.size(); }

bool scripted() { return innermost != nullptr || strict_mode; }
Script* current_script() { return innermost; }
void set_strict(bool on) { strict_mode = on; }
bool strict() { return strict_mode; }
void set_failure_reporter(std::function<void(const std::string&)> reporter) {
  failure_reporter = std::move(reporter);
}

void report_failure(const std::string& what) {
  if (failure_reporter)
    failure_reporter(what);
  else
    std::fprintf(stderr, "scripted mode: %s\n", what.c_str());
}

int take_box_answer(BoxRecord box) {
  Script* s = innermost;
  std::string shown = "box \"" + box.caption + "\": \"" + box.text + "\"";
  if (!s || s->next_box_ >= s->box_answers_.size()) {
    report_failure("unexpected message " + shown + " (no answer queued)");
    box.answer = most_cautious_answer(box.buttons);
  } else {
    const auto& q = s->box_answers_[s->next_box_++];
    if (!q.caption.empty() && q.caption != box.caption)
      report_failure("expected a box captioned \"" + q.caption + "\", got " + shown);
    if (!q.text.empty() && q.text != box.text) report_failure("expected box text \"" + q.text + "\", got " + shown);
    if (!answer_allowed(box.buttons, q.answer))
      report_failure("queued answer " + std::to_string(q.answer) + " is not a button of " + shown);
    box.answer = q.answer;
  }
  for (Script* p = s; p; p = p->outer_) p->boxes_.push_back(box);
  return box.answer;
}

}  // namespace wfc::testing
