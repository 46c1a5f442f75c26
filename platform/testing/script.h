#pragma once
// Scripted mode: tests answer the layer's boxes and dialogs ahead of time instead of a person, drive the
// forms that open, and move a virtual clock that runs the timers and pauses.
// A box or dialog that comes with no answer queued is a test failure at once, never a wait; so is a modal
// form that opens with no driver registered for it.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/bitmap.h"
#include "platform/wfc/geometry.h"
#include "platform/wfc/message_box.h"
#include "platform/wfc/scripted_mode.h"

namespace wfc::testing {

class Form;  // the driver's view of a form (form_driver.h)

// What the boxes, dialogs and popup menus showed, and the answers a print dialog takes (scripted_mode.h).
using wfc::BoxRecord;
using wfc::FileDialogRecord;
using wfc::KeyAct;
using wfc::PopupRecord;
using wfc::PrintAnswer;

// A Script puts the layer in scripted mode for its lifetime (scripts nest; the innermost one answers,
// every active one records).
class Script {
 public:
  Script();
  ~Script();
  Script(const Script&) = delete;
  Script& operator=(const Script&) = delete;

  // Queues the answer to the next box. A non-empty caption (or text) must match the box's exactly.
  Script& answer_box(int answer, std::string caption = {}, std::string text = {});
  // The same, with `while_shown` run while the box is on screen, before it is answered: what the program
  // does meanwhile (a timer that comes due).
  Script& answer_box_after(std::function<void()> while_shown, int answer, std::string caption = {});
  // Queues the answer to the next box as the user gives it with the keyboard and the mouse: the box is made
  // as he sees it, the repeats of the keys he holds down reach it first, then what `acts` says he does. Its
  // answer is the button the box took (its record says whether a held key gave it); a box left without an
  // answer is a failure.
  Script& answer_box_by(std::vector<KeyAct> acts, std::string caption = {});

  // Keys the user holds down, with auto-repeat on: from hold_key on, each box answered by keys and each
  // form that shows gets the key's repeats (real key events marked as repeats) before anything else, until
  // the key is let go (release_key, or a form driver's or box's let_go and tap). The keyboard is one for
  // every script; it is let go when the outermost script ends.
  Script& hold_key(int virtual_key);
  Script& release_key(int virtual_key);
  // The forms that the repeats of a held key closed as they showed (their drivers did not run), by name.
  const std::vector<std::string>& closed_by_held_keys() const { return closed_by_held_keys_; }
  // Every box shown while this script was active, in order.
  const std::vector<BoxRecord>& boxes() const { return boxes_; }

  // Runs `driver` when the form with this resource name next opens (once per registration; drivers for
  // the same name are used in the order registered).
  Script& on_open(std::string resource, std::function<void(Form&)> driver);
  // Runs `driver` every time the form opens (after any one-time drivers are used up).
  Script& on_every_open(std::string resource, std::function<void(Form&)> driver);
  // Runs `driver` when a form opens for which no driver of its own is registered (a walk through every
  // command that closes whatever opens).
  Script& on_any_open(std::function<void(Form&)> driver);
  // Resource names of the forms opened while this script was active, in order.
  const std::vector<std::string>& opened_forms() const { return opened_; }

  // File dialogs: the path chosen, or a cancel. A path marked in use makes the dialog report a share
  // violation for it, then take the next answer.
  Script& answer_file(std::string path);
  Script& answer_file_in_use(std::string path);
  Script& cancel_file();
  const std::vector<FileDialogRecord>& file_dialogs() const { return file_dialogs_; }
  // The next file dialog is also made as the user would see it and left as a picture (PNG) at `png_path`;
  // its record then names the picture and the dialog's accept button.
  Script& picture_next_file_dialog(std::string png_path);

  Script& answer_color(Color c);
  Script& cancel_color();
  Script& answer_font(std::string font, Color c = {});
  Script& cancel_font();
  Script& answer_print(PrintAnswer a);
  Script& cancel_print();
  // The titles of the print dialogs shown, in order.
  const std::vector<std::string>& print_dialogs() const { return print_dialogs_; }
  Script& answer_page_setup(bool accept);

  // The clipboard as the program finds it: a copy of `bitmap` (empty until set: the clipboard holds no
  // picture).
  Script& set_clipboard(const gdi::Bitmap& bitmap);

  // Popup menus: the item chosen (0 dismisses the menu).
  Script& answer_popup(int id);
  const std::vector<PopupRecord>& popups() const { return popups_; }

  // Pointer moves the layer made instead of touching the desktop (sounds, clips and program starts are
  // recorded by media_recorder.h and start_recorder.h).
  const std::vector<Point>& pointer_moves() const { return pointer_moves_; }
  // Total of the pauses taken.
  long long paused_ms() const { return paused_ms_; }

  // The virtual clock: moves it on by `ms`, delivering posted messages and firing every timer that comes
  // due, in time order (a timer re-armed from its tick fires again when due within the span).
  void advance(long long ms);
  // Delivers the posted messages waiting.
  void deliver_posted();
  long long now() const;

  // Unattended runs (command-line tools running the programs' code): a box with no queued answer takes
  // what `decide` returns for it when that is one of its buttons, else the answer that commits to least,
  // and a dialog or popup menu with no queued answer is cancelled; neither is a failure. A program looping
  // on them is still stopped.
  Script& answer_unqueued(std::function<int(const BoxRecord&)> decide);

  // Every queued answer and one-time driver was used.
  bool all_answers_used() const;
  // What is left unused, for failure messages.
  std::string unused_answers() const;

 private:
  friend int take_box_answer(BoxRecord box);
  friend bool take_box_acts(const BoxRecord& box, std::vector<KeyAct>& acts);
  friend void record_box(const BoxRecord& box);
  friend bool run_driver(wfc::Form& form);
  friend bool take_file_answer(FileDialogRecord record, std::string& path, bool& in_use);
  friend std::string take_file_dialog_picture();
  friend bool take_color_answer(Color& c);
  friend bool take_font_answer(std::string& font, Color& c);
  friend bool take_print_answer(const std::string& caption, PrintAnswer& a);
  friend bool take_page_setup_answer();
  friend int take_popup_answer(PopupRecord record);
  friend bool take_clipboard(gdi::Bitmap& out);
  friend void record_pointer_move(Point p);
  friend void record_pause(long long ms);
  friend struct Access;
  struct QueuedBox {
    int answer;
    std::string caption;
    std::string text;
    bool by_keys = false;
    std::vector<KeyAct> acts;
    std::function<void()> while_shown = {};
  };
  struct FileAnswer {
    std::string path;
    bool cancel = false;
    bool in_use = false;
  };
  struct ColorAnswer {
    bool cancel;
    Color c;
  };
  struct FontAnswer {
    bool cancel;
    std::string font;
    Color c;
  };
  struct PrintQueued {
    bool cancel;
    PrintAnswer a;
  };
  std::vector<QueuedBox> box_answers_;
  std::size_t next_box_ = 0;
  std::vector<BoxRecord> boxes_;
  std::map<std::string, std::vector<std::function<void(Form&)>>> drivers_;
  std::map<std::string, std::function<void(Form&)>> every_drivers_;
  std::function<void(Form&)> any_driver_;
  std::vector<std::string> opened_;
  std::vector<std::string> closed_by_held_keys_;
  std::vector<FileAnswer> file_answers_;
  std::size_t next_file_ = 0;
  std::vector<FileDialogRecord> file_dialogs_;
  std::vector<std::string> file_pictures_;
  std::size_t next_file_picture_ = 0;
  std::vector<ColorAnswer> color_answers_;
  std::size_t next_color_ = 0;
  std::vector<FontAnswer> font_answers_;
  std::size_t next_font_ = 0;
  std::vector<PrintQueued> print_answers_;
  std::size_t next_print_ = 0;
  std::vector<std::string> print_dialogs_;
  std::vector<bool> page_setup_answers_;
  std::size_t next_page_setup_ = 0;
  std::vector<int> popup_answers_;
  std::size_t next_popup_ = 0;
  std::vector<PopupRecord> popups_;
  std::shared_ptr<gdi::Bitmap> clipboard_;
  std::vector<Point> pointer_moves_;
  long long paused_ms_ = 0;
  std::function<int(const BoxRecord&)> unattended_;
  Script* outer_ = nullptr;
};

// The keys the user holds down now (virtual keys), and holding or letting one go.
const std::vector<int>& held_keys();
void set_key_held(int virtual_key, bool held);

// True while a Script is active or strict mode is on: the scripted mode is plugged into the layers
// (wfc::ScriptedMode, the media play hook, the shell start hook) and no real dialog is shown.
bool scripted();
Script* current_script();
// Strict mode (the test main turns it on): the layer never waits for a person even outside a Script;
// anything that would wait is reported as a failure.
void set_strict(bool on);
bool strict();
// How failures are reported (the test main routes them to the test framework).
void set_failure_reporter(std::function<void(const std::string&)> reporter);
void report_failure(const std::string& what);

// Puts the platform layers back as start-up leaves them, and the scripted mode's own state with them (the
// virtual clock at 0, no posted message waiting, no wait cursor, no sound playing, no help window, the
// pointer at 0,0, no vcl forms), so that a test starts the same whatever ran before it. Active scripts, strict mode
// and the failure reporter stay as they are: those belong to whoever set them.
void reset();

}  // namespace wfc::testing
