/*
 * Implements scripted mode. Script objects nest as a stack through outer_ and queue answers for
 * message boxes, dialogs and popups, plus drivers for forms that open. Each take_ function
 * consumes the innermost script's queue in order through its next_ index, while records of what
 * was shown go to every script on the stack. install_hooks runs whenever a script begins or ends
 * and whenever strict mode changes; it plugs FormHooks, the play hook and the start hook into
 * their layers while scripted() holds, and removes them otherwise. A request with nothing queued
 * is a failure unless answer_unqueued set a decider, and a run of unanswered requests ends the
 * process.
 */
#include "platform/testing/script.h"

#include <cstdio>
#include <cstdlib>

#include "platform/media/sound.h"
#include "platform/shell/help.h"
#include "platform/shell/process.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/media_recorder.h"
#include "platform/testing/start_recorder.h"
#include "platform/vcl/forms.h"
#include "platform/wfc/form.h"
#include "platform/wfc/scripted_mode.h"

namespace wfc::testing {
namespace {

// Head of the script stack. Each Script links to the one it was created inside.
Script* innermost = nullptr;
// The keyboard: the keys held down.
std::vector<int> keys_down;
// Keeps the hooks installed even when no script exists, so every box or dialog is then an
// unanswered failure.
bool strict_mode = false;
// When empty, failures go to stderr instead.
std::function<void(const std::string&)> failure_reporter;
// Last position given to record_pointer_move. FormHooks::pointer answers it, and reset puts it
// back to 0,0.
Point pointer_at{0, 0};

// With no queued answer, the answer that commits to least.
int most_cautious_answer(Buttons b) {
  // Example: yes_no gives id_no, and yes_no_cancel gives id_cancel. The return after the switch
  // covers a value outside the listed ones.
  switch (b) {
    case Buttons::ok: return id_ok;
    case Buttons::ok_cancel: return id_cancel;
    case Buttons::yes_no: return id_no;
    case Buttons::yes_no_cancel: return id_cancel;
    case Buttons::retry_cancel: return id_cancel;
  }
  return id_cancel;
}

// Example: id_yes against ok_cancel is refused, so a queued answer naming a button the box lacks
// is reported.
bool answer_allowed(Buttons b, int answer) {
  switch (b) {
    case Buttons::ok: return answer == id_ok;
    case Buttons::ok_cancel: return answer == id_ok || answer == id_cancel;
    case Buttons::yes_no: return answer == id_yes || answer == id_no;
    case Buttons::yes_no_cancel: return answer == id_yes || answer == id_no || answer == id_cancel;
    case Buttons::retry_cancel: return answer == id_retry || answer == id_cancel;
  }
  return false;
}

// A program that loops until a dialog gives the answer it wants would never end once the queue is empty:
// after this many unanswered requests in a row the test stops instead of hanging.
constexpr int unanswered_limit = 100;
// Counts unanswered requests since the last answered one. Any consumed queued answer resets it to
// 0.
int unanswered_in_a_row = 0;

void unanswered(const std::string& what) {
  report_failure(what);
  if (++unanswered_in_a_row >= unanswered_limit) {
    std::fprintf(stderr, "scripted mode: %d unanswered boxes and dialogs in a row; the program is looping on "
                 "them, stopping\n", unanswered_limit);
    std::fflush(stderr);
    // abort ends the process at once, without unwinding, so a looping test cannot hang the run.
    std::abort();
  }
}

void answered() { unanswered_in_a_row = 0; }

}  // namespace

// Gives the helpers here a way to walk the script stack from innermost to outermost and to reach
// the innermost script's unattended decider.
struct Access {
  template <class F>
  static void each(F f) {
    for (Script* p = innermost; p; p = p->outer_) f(*p);
  }
  static Script* inner() { return innermost; }
  static bool unattended() { return innermost && innermost->unattended_; }
  // Precondition: unattended() is true. Callers check it first, since innermost may be null.
  static int unattended_box_answer(const BoxRecord& box) { return innermost->unattended_(box); }
};

namespace {

// No answer was queued: an unattended script answers by itself (still counted, so a loop ends), anything
// else is a failure.
void unanswered_or_default(const std::string& what) {
  // Unattended example: at the 100th request in a row the increment reaches 100, so unanswered
  // runs, reports, increments to 101 and aborts.
  if (!Access::unattended()) return unanswered(what);
  if (++unanswered_in_a_row >= unanswered_limit) unanswered(what);
}

}  // namespace

namespace {
// Plugs the scripted mode into the layers while a script is active or strict mode is on; outside both
// the layers show their real user interface again.
void install_hooks();
}  // namespace

// Pushes this script and installs the hooks, so scripted mode is on from the first script.
Script::Script() : outer_(innermost) {
  innermost = this;
  install_hooks();
}

// Rebuilds the hooks after popping, which turns scripted mode off when this was the last script
// and strict mode is off.
Script::~Script() {
  // Scripts end in reverse order of creation; anything else is a test bug, but never leave a dangling pointer.
  if (innermost == this) innermost = outer_;
  // Held keys outlive nested scripts but not the outermost one.
  if (!innermost) keys_down.clear();
  install_hooks();
}

// An empty caption or text means take_box_answer does not check that part of the box.
Script& Script::answer_box(int answer, std::string caption, std::string text) {
  box_answers_.push_back({answer, std::move(caption), std::move(text), false, {}});
  return *this;
}

// while_shown runs after the box is recorded and before its answer is returned to the program.
Script& Script::answer_box_after(std::function<void()> while_shown, int answer, std::string caption) {
  box_answers_.push_back({answer, std::move(caption), {}, false, {}, std::move(while_shown)});
  return *this;
}

// The answer of 0 is a placeholder: only take_box_acts consumes this entry, and take_box_answer
// reports a failure if it meets it.
Script& Script::answer_box_by(std::vector<KeyAct> acts, std::string caption) {
  box_answers_.push_back({0, std::move(caption), {}, true, std::move(acts)});
  return *this;
}

Script& Script::hold_key(int virtual_key) {
  set_key_held(virtual_key, true);
  return *this;
}

Script& Script::release_key(int virtual_key) {
  set_key_held(virtual_key, false);
  return *this;
}

const std::vector<int>& held_keys() {
  return keys_down;
}

// Erasing first keeps each key in the list once. Holding a key again moves it to the end, and
// run_driver repeats keys in this order.
void set_key_held(int virtual_key, bool held) {
  std::erase(keys_down, virtual_key);
  if (held) keys_down.push_back(virtual_key);
}

// Each resource keeps a list of once-only drivers, used in the order they were queued, one per
// opening.
Script& Script::on_open(std::string resource, std::function<void(Form&)> driver) {
  drivers_[std::move(resource)].push_back(std::move(driver));
  return *this;
}

// Replaces any earlier every-open driver for the resource. It is never consumed.
Script& Script::on_every_open(std::string resource, std::function<void(Form&)> driver) {
  every_drivers_[std::move(resource)] = std::move(driver);
  return *this;
}

// Fallback for a form that no once-only or every-open driver handles.
Script& Script::on_any_open(std::function<void(Form&)> driver) {
  any_driver_ = std::move(driver);
  return *this;
}

// The entry fields are path, cancel and in_use.
Script& Script::answer_file(std::string path) {
  file_answers_.push_back({std::move(path), false, false});
  return *this;
}
Script& Script::answer_file_in_use(std::string path) {
  file_answers_.push_back({std::move(path), false, true});
  return *this;
}
Script& Script::picture_next_file_dialog(std::string png_path) {
  file_pictures_.push_back(std::move(png_path));
  return *this;
}
Script& Script::cancel_file() {
  file_answers_.push_back({{}, true, false});
  return *this;
}
// take_clipboard never consumes this picture, so every read of the clipboard gets it again.
Script& Script::set_clipboard(const gdi::Bitmap& bitmap) {
  clipboard_ = std::make_shared<gdi::Bitmap>(bitmap.clone());
  return *this;
}
Script& Script::answer_color(Color c) {
  color_answers_.push_back({false, c});
  return *this;
}
Script& Script::cancel_color() {
  color_answers_.push_back({true, {}});
  return *this;
}
Script& Script::answer_font(std::string font, Color c) {
  font_answers_.push_back({false, std::move(font), c});
  return *this;
}
Script& Script::cancel_font() {
  font_answers_.push_back({true, {}, {}});
  return *this;
}
Script& Script::answer_print(PrintAnswer a) {
  print_answers_.push_back({false, std::move(a)});
  return *this;
}
Script& Script::cancel_print() {
  print_answers_.push_back({true, {}});
  return *this;
}
Script& Script::answer_page_setup(bool accept) {
  page_setup_answers_.push_back(accept);
  return *this;
}
Script& Script::answer_popup(int id) {
  popup_answers_.push_back(id);
  return *this;
}
// Makes the script unattended. Only the innermost script's decider is consulted.
Script& Script::answer_unqueued(std::function<int(const BoxRecord&)> decide) {
  unattended_ = std::move(decide);
  return *this;
}

void Script::advance(long long ms) { advance_virtual_clock(ms); }
void Script::deliver_posted() { deliver_posted_messages(); }
long long Script::now() const { return virtual_now(); }

// Lists each queue's entries past its next_ index, plus the resources that still have once-only
// drivers. Every-open and any-open drivers and the clipboard never count as unused. For colour,
// font, print and page setup, one mention stands for any number left.
std::string Script::unused_answers() const {
  std::string out;
  auto add = [&out](const std::string& s) {
    if (!out.empty()) out += ", ";
    out += s;
  };
  for (std::size_t i = next_box_; i < box_answers_.size(); ++i)
    add((box_answers_[i].by_keys ? std::string("box by keys")
                                 : "box " + std::to_string(box_answers_[i].answer)) +
        " \"" + box_answers_[i].caption + "\"");
  for (const auto& [name, list] : drivers_)
    if (!list.empty()) add("driver for " + name);
  for (std::size_t i = next_file_; i < file_answers_.size(); ++i)
    add(file_answers_[i].cancel ? std::string("file cancel") : "file " + file_answers_[i].path);
  for (std::size_t i = next_file_picture_; i < file_pictures_.size(); ++i)
    add("file dialog picture " + file_pictures_[i]);
  if (next_color_ < color_answers_.size()) add("colour answer");
  if (next_font_ < font_answers_.size()) add("font answer");
  if (next_print_ < print_answers_.size()) add("print answer");
  if (next_page_setup_ < page_setup_answers_.size()) add("page setup answer");
  for (std::size_t i = next_popup_; i < popup_answers_.size(); ++i)
    add("popup " + std::to_string(popup_answers_[i]));
  return out;
}

bool Script::all_answers_used() const { return unused_answers().empty(); }

// True while any script exists or strict mode is on.
bool scripted() { return innermost != nullptr || strict_mode; }
Script* current_script() { return innermost; }
// Reinstalled now, because strict mode alone keeps the hooks in place.
void set_strict(bool on) {
  strict_mode = on;
  install_hooks();
}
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

// Succeeds only when the next queued box answer is by keys. Otherwise nothing is consumed and the
// caller answers the box another way.
bool take_box_acts(const BoxRecord& box, std::vector<KeyAct>& acts) {
  Script* s = innermost;
  if (!s || s->next_box_ >= s->box_answers_.size() || !s->box_answers_[s->next_box_].by_keys) return false;
  answered();
  const auto& q = s->box_answers_[s->next_box_++];
  if (!q.caption.empty() && q.caption != box.caption)
    report_failure("expected a box captioned \"" + q.caption + "\", got box \"" + box.caption + "\": \"" +
                   box.text + "\"");
  acts = q.acts;
  return true;
}

// An answer of 0 means the queued keys closed nothing. The box is still recorded in every script
// on the stack.
void record_box(const BoxRecord& box) {
  if (box.answer == 0)
    report_failure("box \"" + box.caption + "\": \"" + box.text +
                   "\" was left without an answer by the user's keys");
  Access::each([&](Script& p) { p.boxes_.push_back(box); });
}

// With nothing queued, an unattended decider's answer is used only if the box has that button;
// otherwise the most cautious answer is used. A queued answer that mismatches the caption, the
// text or the buttons is reported but still returned.
int take_box_answer(BoxRecord box) {
  Script* s = innermost;
  std::string shown = "box \"" + box.caption + "\": \"" + box.text + "\"";
  std::function<void()> meanwhile;
  if (s && s->next_box_ < s->box_answers_.size() && s->box_answers_[s->next_box_].by_keys)
    report_failure("a box answered by keys was queued, but " + shown + " came where keys cannot answer it");
  if (!s || s->next_box_ >= s->box_answers_.size()) {
    unanswered_or_default("unexpected message " + shown + " (no answer queued)");
    const int chosen = Access::unattended() ? Access::unattended_box_answer(box) : 0;
    box.answer = answer_allowed(box.buttons, chosen) ? chosen : most_cautious_answer(box.buttons);
  } else {
    answered();
    const auto& q = s->box_answers_[s->next_box_++];
    if (!q.caption.empty() && q.caption != box.caption)
      report_failure("expected a box captioned \"" + q.caption + "\", got " + shown);
    if (!q.text.empty() && q.text != box.text) report_failure("expected box text \"" + q.text + "\", got " + shown);
    if (!answer_allowed(box.buttons, q.answer))
      report_failure("queued answer " + std::to_string(q.answer) + " is not a button of " + shown);
    box.answer = q.answer;
    // Taken out: what runs meanwhile may queue more answers.
    meanwhile = q.while_shown;
  }
  // s is the innermost script, so this records the box in every script. With no script, nothing is
  // recorded.
  for (Script* p = s; p; p = p->outer_) p->boxes_.push_back(box);
  // Runs after recording, so boxes it brings up come after this one in boxes_.
  if (meanwhile) meanwhile();
  return box.answer;
}

// Records the opening in every script, then lets held keys act, then runs the first driver found.
// Returns false when no driver applies.
bool run_driver(wfc::Form& form) {
  const std::string& name = form.resource();
  Access::each([&](Script& s) { s.opened_.push_back(name); });
  // The keys held down repeat into the form as it shows; one they close needs no driver.
  if (!keys_down.empty()) {
    const bool modal = form.showing_modal();
    Form held(form);
    // Iterates over a copy, because the form's key handlers may change keys_down through key_held.
    // Each key repeats three times.
    for (int key : std::vector<int>(keys_down)) held.key_repeats(key, 3);
    // A destroyed form, or a modal form that stopped showing, was closed by the keys. It counts as
    // handled, and no driver runs for it.
    if (!form.created() || (modal && !form.showing_modal())) {
      Access::each([&](Script& s) { s.closed_by_held_keys_.push_back(name); });
      return true;
    }
  }
  std::function<void(Form&)> driver;
  // Searched from the innermost script outward. Within one script a once-only driver comes before
  // the every-open one, and an inner every-open driver beats an outer once-only driver.
  for (Script* p = innermost; p && !driver; p = p->outer_) {
    auto it = p->drivers_.find(name);
    if (it != p->drivers_.end() && !it->second.empty()) {
      driver = std::move(it->second.front());
      it->second.erase(it->second.begin());
      break;
    }
    auto every = p->every_drivers_.find(name);
    if (every != p->every_drivers_.end()) driver = every->second;
  }
  for (Script* p = innermost; p && !driver; p = p->outer_) driver = p->any_driver_;
  if (!driver) return false;
  Form f(form);
  driver(f);
  return true;
}

// A cancelled or unanswered dialog gives an empty path and returns false. The record keeps that
// path as its answer.
bool take_file_answer(FileDialogRecord record, std::string& path, bool& in_use) {
  Script* s = innermost;
  path.clear();
  in_use = false;
  bool chosen = false;
  if (!s || s->next_file_ >= s->file_answers_.size()) {
    unanswered_or_default("unexpected file dialog \"" + record.title + "\" (no answer queued)");
  } else {
    answered();
    const auto& a = s->file_answers_[s->next_file_++];
    if (!a.cancel) {
      path = a.path;
      in_use = a.in_use;
      chosen = true;
    }
  }
  record.answer = path;
  Access::each([&](Script& p) { p.file_dialogs_.push_back(record); });
  return chosen;
}

std::string take_file_dialog_picture() {
  Script* s = innermost;
  // An empty answer means no screenshot is wanted. No failure is reported, since pictures are
  // optional.
  if (!s || s->next_file_picture_ >= s->file_pictures_.size()) return {};
  return s->file_pictures_[s->next_file_picture_++];
}

bool take_clipboard(gdi::Bitmap& out) {
  Script* s = innermost;
  if (!s || !s->clipboard_ || s->clipboard_->empty()) return false;
  out = s->clipboard_->clone();
  return !out.empty();
}

// A queued cancel is consumed and returns false like a missing answer, but without a failure.
bool take_color_answer(Color& c) {
  Script* s = innermost;
  if (!s || s->next_color_ >= s->color_answers_.size()) {
    unanswered_or_default("unexpected colour dialog (no answer queued)");
    return false;
  }
  answered();
  const auto& a = s->color_answers_[s->next_color_++];
  if (a.cancel) return false;
  c = a.c;
  return true;
}

bool take_font_answer(std::string& font, Color& c) {
  Script* s = innermost;
  if (!s || s->next_font_ >= s->font_answers_.size()) {
    unanswered_or_default("unexpected font dialog (no answer queued)");
    return false;
  }
  answered();
  const auto& a = s->font_answers_[s->next_font_++];
  if (a.cancel) return false;
  font = a.font;
  c = a.c;
  return true;
}

bool take_print_answer(const std::string& caption, PrintAnswer& out) {
  Script* s = innermost;
  // The caption is recorded only in the innermost script, and even when no answer is queued.
  if (s) s->print_dialogs_.push_back(caption);
  if (!s || s->next_print_ >= s->print_answers_.size()) {
    unanswered_or_default("unexpected print dialog (no answer queued)");
    return false;
  }
  answered();
  const auto& a = s->print_answers_[s->next_print_++];
  if (a.cancel) return false;
  out = a.a;
  return true;
}

bool take_page_setup_answer() {
  Script* s = innermost;
  if (!s || s->next_page_setup_ >= s->page_setup_answers_.size()) {
    unanswered_or_default("unexpected page setup dialog (no answer queued)");
    return false;
  }
  answered();
  // A missing answer counts as declined (false).
  return s->page_setup_answers_[s->next_page_setup_++];
}

// An unanswered popup returns 0, and 0 is recorded as its answer.
int take_popup_answer(PopupRecord record) {
  Script* s = innermost;
  int answer = 0;
  if (!s || s->next_popup_ >= s->popup_answers_.size())
    unanswered_or_default("unexpected popup menu \"" + record.resource + "\" (no answer queued)");
  else {
    answered();
    answer = s->popup_answers_[s->next_popup_++];
  }
  record.answer = answer;
  Access::each([&](Script& p) { p.popups_.push_back(record); });
  return answer;
}

void record_pointer_move(Point p) {
  pointer_at = p;
  Access::each([&](Script& s) { s.pointer_moves_.push_back(p); });
}

// Every script on the stack adds the pause to its own total.
void record_pause(long long ms) {
  Access::each([&](Script& p) { p.paused_ms_ += ms; });
}

namespace {

// The scripted mode as the form layer sees it.
class FormHooks final : public ScriptedMode {
 public:
  int box_answer(BoxRecord box) override { return take_box_answer(std::move(box)); }
  bool box_acts(const BoxRecord& box, std::vector<KeyAct>& acts) override { return take_box_acts(box, acts); }
  void box_answered(const BoxRecord& box) override { record_box(box); }
  // Returns a copy of the held keys rather than the shared list.
  std::vector<int> held_keys() override { return keys_down; }
  void key_held(int virtual_key, bool held) override { set_key_held(virtual_key, held); }
  bool form_opened(wfc::Form& form) override { return run_driver(form); }
  std::string file_dialog_picture() override { return take_file_dialog_picture(); }
  bool file_answer(FileDialogRecord record, std::string& path, bool& in_use) override {
    return take_file_answer(std::move(record), path, in_use);
  }
  bool color_answer(Color& c) override { return take_color_answer(c); }
  bool clipboard_bitmap(gdi::Bitmap& out) override { return take_clipboard(out); }
  bool font_answer(std::string& font, Color& c) override { return take_font_answer(font, c); }
  bool print_answer(const std::string& caption, PrintAnswer& a) override {
    return take_print_answer(caption, a);
  }
  bool page_setup_answer() override { return take_page_setup_answer(); }
  int popup_answer(PopupRecord record) override { return take_popup_answer(std::move(record)); }
  Point pointer() override { return pointer_at; }
  void pointer_moved(Point p) override { record_pointer_move(p); }
  void paused(long long ms) override { record_pause(ms); }
  void failure(const std::string& what) override { report_failure(what); }
};

// The single instance whose address install_hooks hands to the form layer. It lives as long as the
// program.
FormHooks form_hooks;

// Sounds and clips go to the innermost recorder; only a recorder that asks for it lets a sound play.
bool keep_from_playing(media::Medium medium, const std::string& file) {
  // A true result keeps the medium from playing. Clips never play, even with play_for_real, while
  // a sound plays only when a recorder exists and asks for it.
  media::testing::MediaRecorder* r = media::testing::current_recorder();
  if (medium == media::Medium::clip) {
    if (r) r->add_clip(file);
    return true;
  }
  if (r) r->add_sound(file);
  return !r || !r->play_for_real();
}

// Program starts go to the innermost recorder, which answers them unless it runs them for real.
std::optional<shell::StartResult> answer_start(const shell::ProgramStart& start) {
  shell::testing::StartRecorder* r = shell::testing::current_start_recorder();
  if (!r) {
    report_failure("A program was started with no start recorder in place: " + start.program);
    return shell::StartResult{};
  }
  r->add(start);
  if (std::optional<shell::StartResult> stood_in = r->run_stand_in(start)) return stood_in;
  if (!r->run_for_real()) return r->take_answer(start);
  return std::nullopt;
}

// All three layers are switched together, so none stays scripted while another runs for real.
void install_hooks() {
  const bool on = scripted();
  set_scripted_mode(on ? &form_hooks : nullptr);
  media::set_play_hook(on ? media::PlayHook(keep_from_playing) : media::PlayHook());
  shell::set_start_hook(on ? shell::StartHook(answer_start) : shell::StartHook());
}

}  // namespace

// Clears the shared keyboard, the pointer and the unanswered count, then the layers' own state.
// The script stack, strict mode and the failure reporter are left as they are.
void reset() {
  pointer_at = {0, 0};
  keys_down.clear();
  unanswered_in_a_row = 0;
  vcl::reset_state();
  wfc::reset_state();
  media::reset_state();
  shell::reset_state();
}

}  // namespace wfc::testing
