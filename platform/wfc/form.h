#pragma once
// Forms: the windows of the programs, each built from a dialog template. A form class derives from Form
// (through its generated base, which attaches the named controls and binds their events) and holds the
// handlers. Modal forms run until closed and return their result; modeless forms stay open.
//
// Events of a form: create (raised once the window and its controls exist, before it is shown), close
// (a handler reporting it handled keeps the window open), destroy, size (param1, param2: the client
// size), user_message, key_down, key_up, key_char, paint, mouse events on the form itself.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/wstring.h"
#include "platform/wfc/cursor.h"
#include "platform/wfc/dialog_template.h"
#include "platform/wfc/event.h"
#include "platform/wfc/event_ids.h"
#include "platform/wfc/geometry.h"

namespace wfc {

class Control;
class Menu;
struct AcceleratorTable;

enum class FormKind {
  modal,     // a dialog run until it closes
  modeless,  // a dialog that stays open beside its owner
  plain,     // a plain window built from a template (not a dialog: Enter and Esc mean nothing)
};

class Form : public EventTarget {
 public:
  Form(const DialogTemplate& tmpl, FormKind kind);
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  // Builds the window and its controls, raises create and shows the window (unless a create handler hid
  // it). A modal form then runs until it closes and create returns its result; a modeless or plain form
  // returns 1 at once. -1 when the window could not be made.
  int create(Form* parent = nullptr);
  // The window exists: from create until it is closed.
  bool created() const;
  // Asks the window to close, as its close box does: raises close, and unless a handler reported it
  // handled, destroys the window. A modal form's run then returns `result`. True when the window is gone.
  bool close(int result = 2);
  // Destroys the window without asking (raises destroy).
  void destroy(int result = 2);
  int result() const;

  // Forms built once and shown again and again, keeping their controls' values between showings: builds
  // the window and its controls hidden and raises create; the window then lives until destroy. False
  // when the window could not be made.
  bool build_hidden(Form* parent = nullptr);
  // Shows a form made by build_hidden modally until end_modal, and returns the result given there. In
  // scripted mode the script's driver acts on it in place of a person; a form still showing after its
  // driver fails the run and ends with Cancel. -1 when the form is not built or already showing modally.
  int show_modal();
  // Hides a modally shown form and ends its showing with `result`.
  void end_modal(int result);
  bool showing_modal() const;
  // Key preview: the form's own key_down and key_char handlers see every key before the control with
  // the focus (key_char then comes for control characters too: 7 for Ctrl+G, 13 for Enter, 22 for
  // Ctrl+V); a form handler reporting it handled keeps the key from the control.
  void set_key_preview(bool on);
  bool key_preview() const;
  // Esc presses the cancel button; with none, it closes the form unless this is turned off.
  void set_escape_closes(bool on);
  // A question that clears or deletes: when it opens it drops the keys and clicks queued before it, and it
  // takes no key held down since before it showed (its repeats and release). Set before create.
  void set_fresh_keys_only(bool on);

  FormKind kind() const;
  const DialogTemplate& dialog_template() const;
  const std::string& resource() const;
  Form* parent() const;

  void set_caption(const WString& caption);
  WString caption() const;
  // "8.MS Sans Serif.Bold": size in points, face, styles.
  void set_font(const std::string& spec);
  const std::string& font() const;
  void set_background(Color c);
  Color background() const;
  void set_name(const std::string& name);
  const std::string& name() const;
  void set_icon(int resource);
  // Fixed or sizing frame, switched at run time.
  void set_sizing_frame(bool sizing);
  bool sizing_frame() const;

  // The outer window rectangle in screen pixels.
  Rect rect() const;
  void set_rect(const Rect& r);
  void move(int x, int y);
  // Moves the window's outer corner to (x, y) and keeps its size, shown or not.
  void place_at(int x, int y);
  void resize(int width, int height);
  void set_left(int x);
  void set_top(int y);
  void set_width(int w);
  void set_height(int h);
  // The area that holds the controls.
  Size client_size() const;
  // The smallest client area the window may be sized to, by the user or by the program (0: no limit).
  void set_min_client_size(int width, int height);
  // The width the menu bar needs to show every menu in one row (0 without a menu bar).
  int menu_bar_width() const;
  // While on, a size change of the shown window hides its contents until the size has stayed still for a
  // moment; they then show again, painted anew as a whole. The window itself stays up and keeps its
  // modality, focus and controls' values.
  void set_hide_while_sizing(bool on);
  bool contents_hidden() const;
  void show();
  void hide();
  bool visible() const;
  void bring_to_top();
  void invalidate();
  void repaint();
  // Ignores user input (the window stays painted): keys and clicks, synthetic ones too.
  void enable(bool on);
  bool enabled() const;

  // Dialog units of this form's font in pixels.
  int dialog_x(int units) const;
  int dialog_y(int units) const;
  Rect dialog_rect(const Rect& units) const;

  // Template controls by name or id; -1 / "" when there is none.
  int control_id(std::string_view name) const;
  std::string control_name(int id) const;
  // The control object attached to a template control, null when none is.
  Control* attached_control(int id) const;
  // Adds a control at run time (place in pixels) and returns its id.
  int add_control(Kind kind, int id, const Rect& pixels, const std::string& text = {}, Style style = {});
  // Tab order: by control id, or as listed.
  void set_tab_order_by_id();
  void set_tab_order(const std::vector<int>& ids);
  // The control with the keyboard focus, 0 when none.
  int focused_control() const;

  // The menu bar (null removes it) and the accelerator table whose keys pick its items.
  void set_menu(Menu* bar);
  Menu* menu() const;
  void set_accelerators(const AcceleratorTable& table);

  // The cursor shown over the form and its controls (an empty cursor returns to the arrow).
  void set_cursor(const Cursor& c);
  Cursor cursor() const;

  // Posts a small integer to this form: the form gets ev::user_message later, from the message loop;
  // a message to a form whose window has closed is dropped.
  void post_message(int value);

  // Writes the window as it looks to a PNG file.
  bool screenshot(const std::string& png_path) const;
  // The native window (a QWidget*), for the platform layer's own use.
  void* native() const;

  struct Impl;
  Impl& impl() const { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

// The active window of the program, or null.
Form* foreground_form();
// Every form whose window is open, oldest first.
std::vector<Form*> open_forms();

// Lets the window system deliver what is waiting (paints, posted messages) without taking user input.
void process_pending();
// Deletes the objects whose deletion was put off until the event loop comes back (menus and their items
// replaced, timers stopped). Called only where nothing of the program is on the stack (its reset): outside an
// event loop, as under the tests, they would pile up, and every deletion of another object then walks the
// whole pile.
void delete_put_off_objects();

}  // namespace wfc
