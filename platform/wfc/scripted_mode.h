#pragma once
// The seam the scripted mode (platform/testing) plugs into. While a ScriptedMode is installed the layer
// shows no real box, dialog or popup menu and runs no modal loop: it hands each to the installed mode and
// takes its answer. Timers, the program's clock and pauses run on the virtual clock below, and the pointer
// is never moved on the desktop. With none installed, the default, the user interface is the real one.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/wfc/geometry.h"
#include "platform/wfc/message_box.h"

namespace gdi {
class Bitmap;
}

namespace wfc {

class Form;

// What each box, dialog and popup menu showed, with the answer it got.
struct BoxRecord {
  std::string caption;
  std::string text;
  Icon icon = Icon::none;
  Buttons buttons = Buttons::ok;
  int answer = 0;
  // A box answered by the user's keys: a key held down since before it showed answered it (with its
  // repeats or its release), before anything he did while it showed.
  bool answered_by_held_key = false;
};

// What the user does with the keyboard and the mouse on a box, for the answers a script gives by keys.
struct KeyAct {
  enum Kind : std::uint8_t {
    tap,     // the key pressed and let go (a key held down is let go first)
    hold,    // the key pressed and held down: its repeats reach each box and form that shows after
    let_go,  // a key held down let go
    click,   // a mouse click on the box's button that gives the answer `value`
  };
  Kind kind = tap;
  int value = 0;  // a virtual key (wfc::vk), or for a click the answer (id_yes, id_no, ...)
};

struct FileDialogRecord {
  bool save = false;
  bool folder_dialog = false;  // a folder dialog, which answers with a folder
  std::string title;
  std::vector<std::pair<std::string, std::string>> filters;  // description, pattern
  std::string folder;  // as the program set it
  std::string name;
  std::string ok_text;
  std::string answer;  // "" when cancelled
  // The form that owns the dialog, as the user saw it while the dialog was up.
  std::string owner;
  bool owner_visible = false;
  Rect owner_rect;
  // When the script asked for the dialog's picture: the PNG written, and the text of the dialog's accept
  // button as the user saw it ("&Open", "&Save", "&Choose").
  std::string picture;
  std::string accept_text;
};

struct PopupRecord {
  std::string resource;
  struct Item {
    int id;
    std::string text;
    bool enabled;
    bool checked;
  };
  std::vector<Item> items;
  int answer = 0;
};

struct PrintAnswer {
  std::string pdf_path;  // where the pages go
  int copies = 1;
  int from_page = 0;  // 0: keep the program's range
  int to_page = 0;
  bool print_to_file = false;
};

class ScriptedMode {
 public:
  virtual ~ScriptedMode() = default;

  // The button a box is answered with.
  virtual int box_answer(BoxRecord box) = 0;
  // The next box is answered by the user's keys and clicks: true, with what he does, when the script queued
  // it so. The box is then made as the user sees it, the keys held down reach it first, then `acts`; the
  // answer it took comes back through box_answered (0 when it took none).
  virtual bool box_acts(const BoxRecord& box, std::vector<KeyAct>& acts) {
    (void)box;
    (void)acts;
    return false;
  }
  virtual void box_answered(const BoxRecord& box) { (void)box; }
  // The keys the user holds down (virtual keys): their repeats reach each box and form as it shows.
  virtual std::vector<int> held_keys() { return {}; }
  virtual void key_held(int virtual_key, bool held) {
    (void)virtual_key;
    (void)held;
  }
  // A form has just opened and shows: acts on it as the user would. False when nothing was set up to act
  // on it (a modal form then fails and is closed with Cancel).
  virtual bool form_opened(Form& form) = 0;
  // Where the picture of the file dialog about to be answered goes, "" for none; asked before file_answer.
  virtual std::string file_dialog_picture() { return {}; }
  // False for a cancel. A path marked in use is reported to the dialog's owner, and the dialog asks again.
  virtual bool file_answer(FileDialogRecord record, std::string& path, bool& in_use) = 0;
  virtual bool color_answer(Color& c) = 0;
  virtual bool font_answer(std::string& font, Color& c) = 0;
  // `caption`: the print dialog's title.
  virtual bool print_answer(const std::string& caption, PrintAnswer& a) = 0;
  virtual bool page_setup_answer() = 0;
  // The item chosen, 0 when the menu is dismissed.
  virtual int popup_answer(PopupRecord record) = 0;
  // The picture on the clipboard; false when it holds none.
  virtual bool clipboard_bitmap(gdi::Bitmap& out) = 0;
  virtual Point pointer() = 0;
  virtual void pointer_moved(Point p) = 0;
  virtual void paused(long long ms) = 0;
  // Something the user could not have done, or could not have been asked: the run has gone wrong.
  virtual void failure(const std::string& what) = 0;
};

// Installs the scripted mode; null returns to the real user interface.
void set_scripted_mode(ScriptedMode* mode);
// The installed mode, null when the user interface is real.
ScriptedMode* scripted_mode();

// The virtual clock, in milliseconds; it starts at 0 and moves only when told to (or by a pause).
long long virtual_now();
// Moves the clock on by `ms`, delivering posted messages and firing every timer that comes due, in time
// order (a timer re-armed from its tick fires again when due within the span).
void advance_virtual_clock(long long ms);
// Delivers the messages posted to forms that are waiting.
void deliver_posted_messages();

// Puts the layer's own state back as start-up leaves it: the virtual clock at 0 (a timer still armed
// keeps the time it has left), no posted messages waiting, no wait cursor.
void reset_state();

}  // namespace wfc
