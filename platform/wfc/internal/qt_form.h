#pragma once
// Inside the form layer: the Qt objects behind forms and controls. Only platform/wfc includes this.

#include <QDialog>
#include <QEventLoop>
#include <QFont>
#include <QImage>
#include <QPointer>
#include <QResizeEvent>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/wfc/controls.h"
#include "platform/wfc/form.h"
#include "platform/wfc/internal/fresh_keys.h"
#include "platform/wfc/menu.h"
#include "platform/wfc/timer.h"

class QButtonGroup;

namespace wfc::detail {

// Qt calls into the layer through a Dispatch: windows closed during a dispatch are deleted only when the
// outermost dispatch has returned, so no widget is deleted under its own signal.
class Dispatch {
 public:
  Dispatch();
  ~Dispatch();
  Dispatch(const Dispatch&) = delete;
  Dispatch& operator=(const Dispatch&) = delete;
};
bool dispatching();
// Deletes the widget now when nothing is dispatching, else when the outermost dispatch returns.
void doom(QWidget* w);
void delete_if_doomed(QWidget* w);

QFont font_from_spec(const std::string& spec);
// The average character width and height of a font, as dialog units are computed from.
QSize base_units(const QFont& f);
QColor to_qcolor(Color c);
Color from_qcolor(const QColor& c);
QImage bitmap_resource(int id);
QCursor qt_cursor(const Cursor& c);
// Virtual-key code and modifier flags of a Qt key event.
int virtual_key(int qt_key, Qt::KeyboardModifiers mods);
int modifier_flags(Qt::KeyboardModifiers mods);

struct Slot {
  int id = 0;
  std::string name;
  Kind kind = Kind::label;
  Rect units;   // template place in dialog units
  Rect pixels;  // for controls added at run time
  bool in_pixels = false;
  std::string text;
  Style style;
  QPointer<QWidget> widget;
  Control* attached = nullptr;
  int buddy = 0;  // up-downs: the edit they drive
  int group = 0;  // radio buttons: their group number
  QImage screen;  // paint areas and painted frames
};

class FormWindow;

}  // namespace wfc::detail

namespace wfc {

struct Form::Impl {
  Form* self = nullptr;
  DialogTemplate tmpl;
  FormKind kind = FormKind::modal;
  std::vector<std::unique_ptr<detail::Slot>> slots;
  QPointer<detail::FormWindow> window;
  QPointer<QWidget> client;
  QPointer<QWidget> status_area;
  // Routes the input of every widget of the window to its control (the window owns it).
  QPointer<QObject> input_filter;
  Form* parent = nullptr;
  int result = 2;
  bool open = false;
  bool in_create = false;
  bool hidden_in_create = false;
  bool modal_showing = false;
  bool key_preview = false;
  bool escape_closes = true;
  bool fresh_keys_only = false;
  detail::FreshKeys fresh_keys;
  bool shown_in_create = false;
  QEventLoop* loop = nullptr;
  std::string font_spec;
  QFont font;
  QSize base{6, 13};
  std::string name;
  Color background{240, 240, 240};
  bool has_background = false;
  WString caption;
  bool sizing = false;
  Menu* menu = nullptr;
  AcceleratorTable accelerators;
  Cursor cursor;
  std::shared_ptr<bool> alive;
  std::vector<Control*> controls;  // every control object attached to this form
  int icon = 0;
  Rect pending_rect;
  bool has_pending_rect = false;
  QSize min_client{0, 0};
  // Hiding the contents while the size changes: a cover over the client area, taken away when the
  // quiet timer fires.
  bool hide_while_sizing = false;
  bool placing_on_show = false;
  QPointer<QWidget> sizing_cover;
  std::unique_ptr<Timer> sizing_quiet;

  detail::Slot* slot(int id) const;
  detail::Slot* slot(std::string_view name) const;
  detail::Slot* slot_of(const QObject* o) const;
  QWidget* widget(int id) const;
  bool raise_on(detail::Slot& s, Event& e);
  bool raise_on(detail::Slot& s, int id, std::intptr_t p1 = 0, std::intptr_t p2 = 0, void* data = nullptr);
  void build(Form* parent_form);
  QWidget* build_control(detail::Slot& s);
  void wire_control(detail::Slot& s);
  void place_control(detail::Slot& s);
  void apply_font();
  void apply_background();
  void apply_min_size();
  void size_changing(const QResizeEvent& e);
  void tear_down();
  bool request_close(int result_code);
  void press_cancel();
  bool handle_key(QObject* target, QKeyEvent* e, detail::Slot* s);
  bool handle_accelerator(QKeyEvent* e);
  void radio_clicked(detail::Slot& s);
  void update_buddy(detail::Slot& updown);
};

}  // namespace wfc

namespace wfc::detail {

class FormWindow : public QDialog {
 public:
  explicit FormWindow(Form::Impl* impl);
  void detach() { impl_ = nullptr; }
  Form::Impl* impl() const { return impl_; }

 protected:
  void closeEvent(QCloseEvent* e) override;
  void reject() override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void changeEvent(QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void moveEvent(QMoveEvent* e) override;

 private:
  Form::Impl* impl_;
};

Form::Impl* impl_of(const Form& f);
Slot* slot_of(const Control& c);
QWidget* widget_of(const Control& c);

// Text crosses the Qt boundary here: our strings hold Windows-1252 bytes.
inline QString qt_text(const WString& s) { return from_cp1252(s.bytes()); }
inline WString wfc_text(const QString& s) { return WString(to_cp1252(s)); }

// The control's Qt widget as the kind the caller expects, or null.
template <class T>
T* widget_as(const Control& c) {
  return dynamic_cast<T*>(widget_of(c));
}

// Posted messages and the virtual clock (scripted_mode.h has their public side).
void deliver_posted();
void drop_posted();
void reset_virtual_clock();
void reset_wait_cursor();

}  // namespace wfc::detail
