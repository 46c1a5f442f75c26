/*
 * Turns a dialog template into a Qt window whose controls and window events are raised as wfc
 * events. The constructor copies the template's controls into slots. create or build_hidden then
 * builds the window through open_and_create and raises create; a modal create blocks in a nested
 * event loop until destroy quits it. An InputFilter installed on the client and every control
 * widget routes input to the Control attached to the slot. FormWindow reports close, Esc, keys,
 * moves and resizes to the form's own handlers. A form shares three things with the rest of the
 * file: the list of live forms, the queue of posted messages, and its `alive` token, which every
 * opening renews and destroy expires, so that late messages and waits can tell the form is gone.
 */
#include "platform/wfc/form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <deque>
#include <optional>

#include "platform/base/codepage.h"
#include "platform/base/system_path.h"
#include "platform/wfc/controls.h"
#include "platform/wfc/internal/qt_form.h"
#include "platform/wfc/internal/widgets.h"
#include "platform/wfc/menu.h"
#include "platform/wfc/message_box.h"
#include "platform/wfc/scripted_mode.h"

namespace wfc {
namespace detail {
namespace {

// Every open form, in opening order; entries are added by open_and_create and removed by destroy
// or the destructor. foreground_form searches it from the back.
std::vector<Form*>& live_forms() {
  static std::vector<Form*> list;
  return list;
}

// A user_message waiting in the queue. `alive` is the form's token at posting time, so a form
// destroyed, or closed and opened again, before delivery is skipped.
struct Posted {
  std::weak_ptr<bool> alive;
  Form* form;
  int value;
};
// One first-in, first-out queue shared by all forms: post_message appends to it, deliver_posted
// drains it, and drop_posted empties it.
std::deque<Posted>& post_queue() {
  static std::deque<Posted> q;
  return q;
}

// Only these kinds get click and double_click made from mouse presses, and only their handled
// presses are kept from Qt.
bool is_static_kind(Kind k) {
  return k == Kind::label || k == Kind::paint_area || k == Kind::etched_frame || k == Kind::picture_box ||
         k == Kind::group_box;
}

// Key events already seen by a control, so the form does not take them again when Qt passes them up.
const QEvent* last_control_key = nullptr;

// Routes the input events of every widget of a form to the control (or form) they belong to.
class InputFilter : public QObject {
 public:
  // detach sets impl_ to null, so a filter that outlives its form's Impl lets every event pass
  // untouched.
  explicit InputFilter(Form::Impl* impl, QObject* parent) : QObject(parent), impl_(impl) {}
  void detach() { impl_ = nullptr; }

 protected:
  // Returning true swallows the event; every kind not listed in the switch passes unseen.
  bool eventFilter(QObject* obj, QEvent* e) override {
    if (!impl_) return false;
    switch (e->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::FocusIn:
      case QEvent::FocusOut:
      case QEvent::Enter:
      case QEvent::ToolTip:
        break;
      default:
        return false;
    }
    // The slot is found from the wfc_slot property set in build and add_control. The client widget
    // has no such property, so events on it pass on to Qt.
    Slot* s = impl_->slot_of(obj);
    if (!s || !s->widget) return false;
    // The rest of the call uses this copy of the pointer, taken before any handler runs.
    Form::Impl* impl = impl_;
    const bool input = e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease ||
                       e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease ||
                       e->type() == QEvent::MouseButtonDblClick || e->type() == QEvent::MouseMove;
    // A disabled control, or any control of a disabled window, takes no input, however it was sent.
    if (input && !s->widget->isEnabled()) return true;
    // With fresh_keys_only set, a key that fresh_keys does not take never reaches a handler.
    if ((e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) && impl->fresh_keys_only) {
      const auto& key = *static_cast<QKeyEvent*>(e);
      if (!impl->fresh_keys.takes(key, obj, detail::answers_a_question(key, obj, false))) return true;
    }
    Dispatch guard;
    if (e->type() == QEvent::ToolTip) {
      // The handlers refresh what the tip is about; Qt shows the tip itself.
      impl->raise_on(*s, ev::tool_tip);
      return false;
    }
    // handle_key marks the press as seen by a control, so FormWindow::keyPressEvent will not
    // handle it a second time when Qt passes it up.
    if (e->type() == QEvent::KeyPress) return impl->handle_key(obj, static_cast<QKeyEvent*>(e), s);
    if (e->type() == QEvent::KeyRelease) {
      // The press is over: its address may be reused by the next event.
      last_control_key = nullptr;
      auto* k = static_cast<QKeyEvent*>(e);
      // The KeyInfo lives in this frame, so the pointer in Event::data is valid only while the
      // handlers run.
      KeyInfo info{virtual_key(k->key(), k->modifiers()), modifier_flags(k->modifiers()), k->isAutoRepeat()};
      return impl->raise_on(*s, ev::key_up, info.key, info.modifiers, &info);
    }
    // Focus and Enter events return false so that Qt's own handling of them goes on.
    if (e->type() == QEvent::FocusIn) {
      impl->raise_on(*s, ev::focus_in);
      return false;
    }
    if (e->type() == QEvent::FocusOut) {
      impl->raise_on(*s, ev::focus_out);
      return false;
    }
    if (e->type() == QEvent::Enter) {
      impl->raise_on(*s, ev::set_cursor);
      return false;
    }
    auto* m = static_cast<QMouseEvent*>(e);
    QWidget* w = qobject_cast<QWidget*>(obj);
    QPoint p = m->position().toPoint();
    // A press on a child widget of a control is given in the control's own coordinates: a click at
    // (3,4) in a child placed at (10,20) inside the control reports (13,24).
    if (w && w != s->widget) p = w->mapTo(s->widget, p);
    MouseInfo info;
    info.x = p.x();
    info.y = p.y();
    QPoint g = m->globalPosition().toPoint();
    info.screen_x = g.x();
    info.screen_y = g.y();
    info.modifiers = modifier_flags(m->modifiers());
    // A move, or any other button, gives 0.
    info.button = m->button() == Qt::LeftButton    ? button_left
                  : m->button() == Qt::RightButton ? button_right
                  : m->button() == Qt::MiddleButton ? button_middle
                                                    : 0;
    switch (e->type()) {
      case QEvent::MouseMove:
        impl->raise_on(*s, ev::set_cursor);
        return impl->raise_on(*s, ev::mouse_move, info.x, info.y, &info);
      case QEvent::MouseButtonPress: {
        // Every press raises mouse_down. A right press also raises right_click, and a left press
        // on a static kind also raises click; the handled results are combined with "or".
        bool handled = impl->raise_on(*s, ev::mouse_down, info.x, info.y, &info);
        if (info.button == button_right)
          handled = impl->raise_on(*s, ev::right_click, info.x, info.y, &info) || handled;
        if (info.button == button_left && is_static_kind(s->kind))
          handled = impl->raise_on(*s, ev::click, info.x, info.y, &info) || handled;
        // Only a static kind swallows a handled press; other controls still receive it, so their
        // Qt behaviour such as pressing or editing goes on.
        return handled && is_static_kind(s->kind);
      }
      // A release is raised as mouse_up but never swallowed.
      case QEvent::MouseButtonRelease: impl->raise_on(*s, ev::mouse_up, info.x, info.y, &info); return false;
      case QEvent::MouseButtonDblClick:
        if (is_static_kind(s->kind)) return impl->raise_on(*s, ev::double_click, info.x, info.y, &info);
        return false;
      default: return false;
    }
  }

 private:
  Form::Impl* impl_;
};

// Disconnects the signals of the window and of every object below it, and cuts the back pointers
// of the filter and of the custom widgets, so that events arriving after tear_down find no Impl.
void detach_widget_tree(QWidget* w) {
  if (!w) return;
  w->disconnect();
  for (QObject* o : w->findChildren<QObject*>()) {
    o->disconnect();
    if (auto* f = dynamic_cast<InputFilter*>(o)) f->detach();
    if (auto* x = dynamic_cast<WPaintArea*>(o)) x->detach();
    if (auto* x = dynamic_cast<WSplitBar*>(o)) x->detach();
    if (auto* x = dynamic_cast<WUpDown*>(o)) x->detach();
    if (auto* x = dynamic_cast<WComboBox*>(o)) x->detach();
    if (auto* x = dynamic_cast<WClip*>(o)) x->detach();
  }
}

}  // namespace

Form::Impl* impl_of(const Form& f) { return &f.impl(); }

// Throws away the waiting messages of every form, not only one form's.
void drop_posted() { post_queue().clear(); }

// Drains the queue, including messages posted by handlers during delivery. post_message queues one
// call per message, so with three messages posted the first call delivers all three and the other
// two find the queue empty.
void deliver_posted() {
  auto& q = post_queue();
  while (!q.empty()) {
    // The entry is removed before its handlers run, so a handler that posts or drops messages sees
    // the queue without it.
    Posted p = q.front();
    q.pop_front();
    if (p.alive.expired()) continue;
    Dispatch guard;
    p.form->raise(ev::user_message, p.value);
  }
}

// The window has no Qt parent; build keeps it above its owner with a transient parent instead.
FormWindow::FormWindow(Form::Impl* impl) : QDialog(nullptr), impl_(impl) {}

// Qt never closes the window by itself. The close button goes through request_close, where a close
// handler that reports the event handled keeps the window open.
void FormWindow::closeEvent(QCloseEvent* e) {
  e->ignore();
  if (!impl_) return;
  Dispatch guard;
  impl_->request_close(id_cancel);
}

// Esc, which QDialog turns into reject, does nothing on a plain form; on other forms it presses
// the cancel button.
void FormWindow::reject() {
  if (!impl_ || impl_->kind == FormKind::plain) return;
  Dispatch guard;
  impl_->press_cancel();
}

void FormWindow::keyPressEvent(QKeyEvent* e) {
  // A press that a control's handle_key already handled arrives here with the same address. The
  // mark is cleared at once, so a later event reusing that address is not taken for it.
  const bool seen_by_control = e == last_control_key;
  last_control_key = nullptr;
  if (impl_ && impl_->fresh_keys_only && !seen_by_control &&
      !impl_->fresh_keys.takes(*e, this, detail::answers_a_question(*e, this, false)))
    return;
  if (impl_ && !seen_by_control) {
    Dispatch guard;
    if (impl_->handle_key(this, e, nullptr)) return;
  }
  if (!impl_) return;
  // A plain form lets the key go on to its parent; other forms keep QDialog's handling of the key.
  if (impl_->kind == FormKind::plain) {
    e->ignore();
    return;
  }
  QDialog::keyPressEvent(e);
}

// A question's answering key counts at its release: with no control to take it, the window does.
void FormWindow::keyReleaseEvent(QKeyEvent* e) {
  if (impl_ && impl_->fresh_keys_only &&
      !impl_->fresh_keys.takes(*e, this, detail::answers_a_question(*e, this, false)))
    return;
  QDialog::keyReleaseEvent(e);
}

void FormWindow::changeEvent(QEvent* e) { QDialog::changeEvent(e); }

void FormWindow::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Once the window is shown its frame is known, so the remembered rectangle is applied again.
  // placing_on_show keeps size_changing from treating this as the user resizing.
  if (impl_ && impl_->has_pending_rect) {
    impl_->placing_on_show = true;
    impl_->self->set_rect(impl_->pending_rect);
    // impl_ is checked again because the move and size events raised from set_rect run handlers,
    // and those may detach the window.
    if (impl_) impl_->placing_on_show = false;
  }
}

// The size event carries the new size of the client area (the part that holds the controls).
void FormWindow::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  if (!impl_ || !impl_->client || !impl_->open) return;
  // The layout is activated first, so the client already has its new size when ev::size reports
  // it.
  if (layout()) layout()->activate();
  impl_->size_changing(*e);
  Dispatch guard;
  // The size event reports the client's width and height, not the window's.
  impl_->self->raise(ev::size, impl_->client->width(), impl_->client->height());
}

void FormWindow::moveEvent(QMoveEvent* e) {
  QDialog::moveEvent(e);
  if (!impl_ || !impl_->open) return;
  Dispatch guard;
  // The position is the window's x() and y() as Qt reports them for a top-level widget.
  impl_->self->raise(ev::move, x(), y());
}

}  // namespace detail

using detail::Slot;

// ---- Impl ----

Slot* Form::Impl::slot(int id) const {
  // A linear search in which the first slot with the id wins; add_control reuses a slot with its
  // id rather than adding a second one.
  for (auto& s : slots)
    if (s->id == id) return s.get();
  return nullptr;
}

Slot* Form::Impl::slot(std::string_view n) const {
  for (auto& s : slots)
    if (s->name == n) return s.get();
  return nullptr;
}

Slot* Form::Impl::slot_of(const QObject* o) const {
  // A widget without the wfc_slot property, such as the client or the window itself, has no slot.
  QVariant v = o->property("wfc_slot");
  if (!v.isValid()) return nullptr;
  return slot(v.toInt());
}

QWidget* Form::Impl::widget(int id) const {
  Slot* s = slot(id);
  return s ? s->widget.data() : nullptr;
}

bool Form::Impl::raise_on(Slot& s, Event& e) {
  // A slot with no Control attached raises nothing and counts as unhandled.
  if (!s.attached) return false;
  return s.attached->raise(e);
}

bool Form::Impl::raise_on(Slot& s, int id, std::intptr_t p1, std::intptr_t p2, void* data) {
  Event e{id, p1, p2, data};
  return raise_on(s, e);
}

void Form::Impl::apply_font() {
  // An empty spec uses the default spec. `base` is recomputed with it, and it is the unit that
  // place_control, build and dialog_x and dialog_y divide by 4 and by 8.
  font = detail::font_from_spec(font_spec.empty() ? std::string("8.MS Sans Serif") : font_spec);
  base = detail::base_units(font);
  if (client) client->setFont(font);
  if (window) window->setFont(font);
}

void Form::Impl::apply_background() {
  // Only a background set through set_background is applied. The window's palette is set as well,
  // so the parts outside the client match it.
  if (!client || !has_background) return;
  QPalette p = client->palette();
  p.setColor(QPalette::Window, detail::to_qcolor(background));
  client->setPalette(p);
  client->setAutoFillBackground(true);
  if (window) {
    QPalette wp = window->palette();
    wp.setColor(QPalette::Window, detail::to_qcolor(background));
    window->setPalette(wp);
  }
}

void Form::Impl::apply_min_size() {
  QWidget* w = window.data();
  if (!w) return;
  // The menu bar and the status bar lie outside the client area: the window's own minimum adds them.
  const QSize extra = client ? w->size() - client->size() : QSize(0, 0);
  // Example: a window of 300x240 with a client of 300x200 gives an extra of 0x40, so a minimum
  // client size of 200x150 becomes a window minimum of 200x190. A zero dimension keeps the window
  // free in that direction.
  const int min_w = min_client.width() > 0 ? min_client.width() + std::max(0, extra.width()) : 0;
  const int min_h = min_client.height() > 0 ? min_client.height() + std::max(0, extra.height()) : 0;
  w->setMinimumSize(min_w, min_h);
}

namespace {
// How long the size must stay still before hidden contents show again.
constexpr int sizing_quiet_ms = 250;
}  // namespace

// While the user resizes, a cover hides the client, and it is hidden again only after 250 ms
// without a further resize, because each resize restarts the timer.
void Form::Impl::size_changing(const QResizeEvent& e) {
  QWidget* w = window.data();
  // The size a window takes as it first shows is no change of size.
  if (!hide_while_sizing || in_create || placing_on_show || !e.oldSize().isValid()) return;
  if (!w || !w->isVisible() || !client) return;
  if (!sizing_cover) {
    // A plain cover in the window's background: the controls underneath keep their values and the focus,
    // and the window stays mapped, so a resize the user is dragging goes on.
    auto* cover = new QWidget(w);
    cover->setAutoFillBackground(true);
    sizing_cover = cover;
  }
  sizing_cover->setGeometry(client->geometry());
  sizing_cover->show();
  sizing_cover->raise();
  if (!sizing_quiet) {
    // The timer is made once and reused; its handler stops it, so it fires once for each quiet
    // spell.
    sizing_quiet = std::make_unique<Timer>();
    sizing_quiet->bind(ev::timer, [this](Event&) {
      sizing_quiet->stop();
      if (sizing_cover) sizing_cover->hide();
      if (client) client->update();
      return true;
    });
  }
  sizing_quiet->start(sizing_quiet_ms);
}

void Form::Impl::place_control(Slot& s) {
  if (!s.widget) return;
  if (s.kind == Kind::status_bar) return;
  // Dialog units become pixels by x·base.width/4 and y·base.height/8, with truncation: with a base
  // of 6x13, the units (10,8,40,14) give the pixels (15,13,60,22).
  QRect r = s.in_pixels ? QRect(s.pixels.x, s.pixels.y, s.pixels.width, s.pixels.height)
                        : QRect(s.units.x * base.width() / 4, s.units.y * base.height() / 8,
                                s.units.width * base.width() / 4, s.units.height * base.height() / 8);
  // A template gives a combo box the height of its opened list; closed, it is one line high.
  if (s.kind == Kind::combo_box) r.setHeight(s.widget->sizeHint().height());
  s.widget->setGeometry(r);
}

void Form::Impl::build(Form* parent_form) {
  parent = parent_form;
  window = new detail::FormWindow(this);
  // Qt does not delete the window when it closes; tear_down disposes of it.
  window->setAttribute(Qt::WA_DeleteOnClose, false);
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint;
  // A plain form is an ordinary window. The template's style flags are still added to its flags
  // afterwards.
  if (kind == FormKind::plain) flags = Qt::Window;
  if (tmpl.style.has(minimize_box)) flags |= Qt::WindowMinimizeButtonHint;
  if (tmpl.style.has(maximize_box)) flags |= Qt::WindowMaximizeButtonHint;
  if (tmpl.style.has(no_caption)) flags |= Qt::FramelessWindowHint;
  if (tmpl.style.has(tool_window)) flags |= Qt::Tool;
  window->setWindowFlags(flags);
  if (kind == FormKind::modal) window->setWindowModality(Qt::ApplicationModal);
  auto* layout = new QVBoxLayout(window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The client holds the controls. The status area sits below it; with stretch 1 against 0, all
  // extra height goes to the client.
  client = new QWidget(window);
  client->setProperty("wfc_form_client", true);
  layout->addWidget(client, 1);
  status_area = new QWidget(window);
  auto* sl = new QVBoxLayout(status_area);
  sl->setContentsMargins(0, 0, 0, 0);
  status_area->hide();
  layout->addWidget(status_area, 0);
  // The filter is parented to the window, so it goes with the window. It is installed on the
  // client and on every control widget and its children.
  auto* filter = new detail::InputFilter(this, window);
  input_filter = filter;
  client->installEventFilter(filter);
  client->setMouseTracking(true);
  window->setObjectName(QString::fromStdString(tmpl.resource));
  window->setWindowTitle(from_cp1252(caption.bytes()));
  apply_font();
  apply_background();

  // A new radio group starts at the first radio button, at a radio button following any other
  // kind, or at a radio button with the group style. For example, label, radio, radio,
  // radio(group), check, radio gives the groups 1, 1, 2, 3.
  int radio_group = 0;
  Kind previous = Kind::label;
  bool first = true;
  int previous_id = 0;
  for (auto& sp : slots) {
    Slot& s = *sp;
    if (s.kind == Kind::radio_button && (first || previous != Kind::radio_button || s.style.has(group)))
      ++radio_group;
    if (s.kind == Kind::radio_button) s.group = radio_group;
    // An up-down without a buddy takes the control just before it in template order.
    if (s.kind == Kind::up_down && s.buddy == 0) s.buddy = previous_id;
    previous = s.kind;
    previous_id = s.id;
    first = false;
    build_control(s);
    if (s.widget) {
      // The property and the filter go on the child widgets too, so input on a control's inner
      // widgets reaches its slot.
      s.widget->setProperty("wfc_slot", s.id);
      s.widget->installEventFilter(filter);
      s.widget->setMouseTracking(true);
      for (QWidget* c : s.widget->findChildren<QWidget*>()) {
        c->setProperty("wfc_slot", s.id);
        c->installEventFilter(filter);
        c->setMouseTracking(true);
      }
      wire_control(s);
    }
  }
  // Frames and group boxes lie behind the controls they surround.
  for (auto& sp : slots)
    if (sp->widget && (sp->kind == Kind::group_box || sp->kind == Kind::etched_frame)) sp->widget->lower();
  // Buddies are filled only once every control is built, so a buddy anywhere in the list exists by
  // then.
  for (auto& sp : slots)
    if (sp->kind == Kind::up_down) update_buddy(*sp);

  // The client's size comes from the template's place, in pixels or in dialog units. The window is
  // resized to the same size, since the layout has no margins.
  const bool px = tmpl.style.has(pixel_places);
  const QSize client_px = px ? QSize(tmpl.place.width, tmpl.place.height)
                             : QSize(tmpl.place.width * base.width() / 4, tmpl.place.height * base.height() / 8);
  client->setMinimumSize(0, 0);
  window->resize(client_px);
  client->resize(client_px);
  QPoint origin = px ? QPoint(tmpl.place.x, tmpl.place.y)
                     : QPoint(tmpl.place.x * base.width() / 4, tmpl.place.y * base.height() / 8);
  // The template's position is taken relative to the top left corner of the parent's window.
  if (parent && parent->impl().window) origin += parent->impl().window->geometry().topLeft();
  window->move(origin);
  // Kept above its owner by the window system.
  if (parent && parent->impl().window) {
    // winId makes both widgets native windows, so that windowHandle exists for setTransientParent.
    window->winId();
    parent->impl().window->winId();
    if (window->windowHandle() && parent->impl().window->windowHandle())
      window->windowHandle()->setTransientParent(parent->impl().window->windowHandle());
  }
  // A form without a sizing frame is fixed at its built size. A rectangle, menu or cursor set
  // before build is applied only after that.
  if (!sizing) window->setFixedSize(window->size());
  if (has_pending_rect) self->set_rect(pending_rect);
  if (menu) self->set_menu(menu);
  if (!cursor.empty()) client->setCursor(detail::qt_cursor(cursor));
}

void Form::Impl::tear_down() {
  QWidget* w = window.data();
  if (sizing_quiet) sizing_quiet->stop();
  // The slot and window pointers are cleared before the widgets are detached and handed to
  // detail::doom, so nothing kept in this Impl points at them any more.
  for (auto& s : slots) s->widget = nullptr;
  window = nullptr;
  client = nullptr;
  status_area = nullptr;
  if (!w) return;
  detail::detach_widget_tree(w);
  static_cast<detail::FormWindow*>(w)->detach();
  detail::doom(w);
}

bool Form::Impl::request_close(int result_code) {
  // A form that is not open counts as closed.
  if (!open) return true;
  Event e{ev::close, result_code, 0, nullptr};
  // Any close handler that reports the event handled vetoes the close; the result then tells
  // whether a handler destroyed the form anyway.
  if (self->raise(e)) return !open;
  self->destroy(result_code);
  return true;
}

void Form::Impl::press_cancel() {
  // Esc presses the cancel button (the one styled so, else the one with id 2) when it can be pressed.
  Slot* cancel = nullptr;
  // The loop does not stop at the first match, so the last push or picture button with the cancel
  // style wins; without one, the control with id_cancel is used.
  for (auto& s : slots)
    if (s->style.has(cancel_button) && (s->kind == Kind::push_button || s->kind == Kind::picture_button))
      cancel = s.get();
  if (!cancel) cancel = slot(id_cancel);
  if (cancel && cancel->widget) {
    if (auto* b = qobject_cast<QAbstractButton*>(cancel->widget.data())) {
      // A cancel button that is disabled or hidden does nothing, and escape_closes is not
      // consulted in that case.
      if (b->isEnabled() && b->isVisible()) b->click();
      return;
    }
  }
  // Only a form without a usable cancel button consults escape_closes.
  if (escape_closes) request_close(id_cancel);
}

bool Form::Impl::handle_accelerator(QKeyEvent* e) {
  // Accelerators act only on a form with a menu. A key matches only with exactly the same modifier
  // flags, and it chooses the menu item with the accelerator's id.
  if (accelerators.keys.empty() || !menu) return false;
  const int key = detail::virtual_key(e->key(), e->modifiers());
  const int mods = detail::modifier_flags(e->modifiers());
  for (const auto& a : accelerators.keys)
    if (a.key == key && a.modifiers == mods) {
      menu->choose(a.id);
      return true;
    }
  return false;
}

// Accelerators are tried first. Then, with key_preview set and the key coming from a control, the
// form sees key_down and then key_char before the control. Last, the control, or the form when
// there is no control, gets key_down, and key_char for printable text.
bool Form::Impl::handle_key(QObject*, QKeyEvent* e, Slot* s) {
  if (handle_accelerator(e)) return true;
  KeyInfo info{detail::virtual_key(e->key(), e->modifiers()), detail::modifier_flags(e->modifiers()),
               e->isAutoRepeat()};
  if (key_preview && s) {
    Event down{ev::key_down, info.key, info.modifiers, &info};
    if (self->raise(down)) return true;
    // Control characters count too: the forms that preview keys act on Ctrl+G, Enter and Ctrl+V.
    int byte = -1;
    if (!e->text().isEmpty()) {
      const QChar c = e->text()[0];
      // A control character keeps its code, so Enter gives 13; any other character is converted to
      // its Windows-1252 byte.
      byte = c.unicode() < 32 ? c.unicode() : static_cast<unsigned char>(to_cp1252(e->text().left(1))[0]);
    } else if ((info.modifiers & (mod_ctrl | mod_alt)) == mod_ctrl && info.key >= 'A' && info.key <= 'Z') {
      // Ctrl+letter with no text still gives its control code: Ctrl+G gives 'G'−'A'+1 = 7. Alt
      // held together with Ctrl gives no character.
      byte = info.key - 'A' + 1;
    }
    if (byte >= 0) {
      Event ch{ev::key_char, byte, info.modifiers, &info};
      if (self->raise(ch)) return true;
    }
  }
  Event down{ev::key_down, info.key, info.modifiers, &info};
  bool handled = s ? raise_on(*s, down) : self->raise(down);
  // Outside the preview, only printable characters raise key_char.
  if (!handled && !e->text().isEmpty() && e->text()[0].isPrint()) {
    std::string b = to_cp1252(e->text().left(1));
    Event ch{ev::key_char, static_cast<unsigned char>(b[0]), info.modifiers, &info};
    handled = s ? raise_on(*s, ch) : self->raise(ch);
  }
  // Marks the press as seen by a control, so FormWindow::keyPressEvent skips it when Qt passes it
  // up.
  if (s) detail::last_control_key = e;
  return handled;
}

void Form::Impl::radio_clicked(Slot& clicked) {
  // Unchecks every other radio button of the same template group, whatever widget they sit in, and
  // then checks the clicked one.
  for (auto& s : slots)
    if (s.get() != &clicked && s->kind == Kind::radio_button && s->group == clicked.group && s->widget)
      static_cast<QRadioButton*>(s->widget.data())->setChecked(false);
  if (clicked.widget) static_cast<QRadioButton*>(clicked.widget.data())->setChecked(true);
}

void Form::Impl::update_buddy(Slot& u) {
  auto* ud = dynamic_cast<detail::WUpDown*>(u.widget.data());
  if (!ud) return;
  Slot* b = slot(u.buddy);
  if (!b || !b->widget) return;
  // Only a line-edit buddy receives the up-down's position as text; a buddy of any other kind is
  // left unchanged.
  if (auto* le = qobject_cast<QLineEdit*>(b->widget.data())) le->setText(QString::number(ud->pos));
}

// ---- Form ----

Form::Form(const DialogTemplate& tmpl, FormKind kind) : impl_(std::make_unique<Impl>()) {
  // No window exists until create or build_hidden. The slots are filled from the template: `units`
  // always, and `pixels` with in_pixels as well under the pixel_places style.
  impl_->self = this;
  impl_->tmpl = tmpl;
  impl_->kind = kind;
  impl_->font_spec = tmpl.font;
  impl_->caption = tmpl.caption;
  impl_->sizing = tmpl.style.has(wfc::sizing_frame);
  for (const auto& c : tmpl.controls) {
    auto s = std::make_unique<Slot>();
    s->id = c.id;
    s->name = c.name;
    s->kind = c.kind;
    s->units = c.place;
    if (tmpl.style.has(pixel_places)) {
      s->pixels = c.place;
      s->in_pixels = true;
    }
    s->text = c.text;
    s->style = c.style;
    impl_->slots.push_back(std::move(s));
  }
}

Form::~Form() {
  // A form destroyed while open raises no destroy event. It quits any modal loop and leaves the
  // list of live forms.
  if (impl_->open) {
    // A form object going away takes its window with it, without running handlers of a half-destroyed
    // object.
    impl_->open = false;
    impl_->alive.reset();
    if (impl_->loop) impl_->loop->quit();
    std::erase(detail::live_forms(), this);
  }
  QWidget* w = impl_->window.data();
  impl_->tear_down();
  if (w) detail::delete_if_doomed(w);
  // Attached controls lose their form and id, so they no longer reach the destroyed form.
  for (Control* c : impl_->controls) {
    c->form_ = nullptr;
    c->id_ = 0;
  }
}

namespace {

// Builds the window and its controls, counts the form as open and raises create; a `hidden` window stays
// hidden through create (a form built once and shown again and again).
void open_and_create(Form& f, Form::Impl& d, Form* parent, bool hidden) {
  // The result starts as id_cancel, so a form that closes without a result of its own reports
  // cancel.
  d.result = id_cancel;
  d.build(parent);
  d.open = true;
  // A new token for each opening expires everything that waited on an earlier opening.
  d.alive = std::make_shared<bool>(true);
  detail::live_forms().push_back(&f);
  d.in_create = true;
  d.hidden_in_create = hidden;
  d.shown_in_create = false;
  f.raise(ev::create);
  d.in_create = false;
}

}  // namespace

// An already open form returns at once: its result if modal, 1 if not. Without a QApplication it
// returns -1. A modal form blocks until destroy quits its loop, and then returns the result.
int Form::create(Form* parent) {
  Impl& d = *impl_;
  if (d.open) return d.kind == FormKind::modal ? d.result : 1;
  if (!QApplication::instance()) return -1;
  // Queued input is dropped and fresh_keys is reset before the window shows.
  if (d.fresh_keys_only) {
    detail::drop_queued_input();
    d.fresh_keys = {};
  }
  detail::Dispatch guard;
  // A modal form asks the user from its opening to its closing.
  std::optional<AskingTheUser> asked;
  // A modal form asks the user throughout its create and its loop; a modeless form does not.
  if (d.kind == FormKind::modal) asked.emplace();
  open_and_create(*this, d, parent, false);
  QWidget* w = d.window.data();
  // A create handler destroyed the form: the window is handed to delete_if_doomed, and create
  // returns at once.
  if (!d.open) {
    if (w) detail::delete_if_doomed(w);
    return d.kind == FormKind::modal ? d.result : 1;
  }
  if (!d.hidden_in_create && d.window) d.window->show();
  // In scripted mode the driver runs during form_opened. A modal form that has no driver, or is
  // still open after its driver, is reported as a failure and destroyed with cancel.
  if (ScriptedMode* scripted = scripted_mode()) {
    bool driven = scripted->form_opened(*this);
    if (d.kind == FormKind::modal) {
      if (!driven && d.open) {
        scripted->failure("modal form " + d.tmpl.resource + " opened with no driver registered");
        destroy(id_cancel);
      } else if (d.open) {
        scripted->failure("modal form " + d.tmpl.resource + " is still open after its driver");
        destroy(id_cancel);
      }
      if (w) detail::delete_if_doomed(w);
      return d.result;
    }
    return 1;
  }
  if (d.kind != FormKind::modal) return 1;
  QEventLoop loop;
  d.loop = &loop;
  // The nested loop runs until destroy or the destructor quits it through d.loop.
  loop.exec(QEventLoop::DialogExec);
  d.loop = nullptr;
  if (w) detail::delete_if_doomed(w);
  return d.result;
}

bool Form::created() const { return impl_->open; }

// Returns whether the form is still open once create has run.
bool Form::build_hidden(Form* parent) {
  Impl& d = *impl_;
  if (d.open) return true;
  if (!QApplication::instance()) return false;
  detail::Dispatch guard;
  open_and_create(*this, d, parent, true);
  return d.open;
}

int Form::show_modal() {
  Impl& d = *impl_;
  // Returns -1 for a form that is not open, has no window, or is already showing modally.
  // end_modal hides the window afterwards but does not destroy it.
  if (!d.open || !d.window || d.modal_showing) return -1;
  detail::Dispatch guard;
  const AskingTheUser asked;
  d.result = id_cancel;
  d.modal_showing = true;
  if (d.fresh_keys_only) {
    detail::drop_queued_input();
    d.fresh_keys = {};
  }
  QWidget* w = d.window.data();
  w->setWindowModality(Qt::ApplicationModal);
  w->show();
  if (ScriptedMode* scripted = scripted_mode()) {
    const bool driven = scripted->form_opened(*this);
    if (d.modal_showing) {
      scripted->failure("modal form " + d.tmpl.resource +
                        (driven ? " is still showing after its driver" : " shown with no driver registered"));
      end_modal(id_cancel);
    }
    return d.result;
  }
  QEventLoop loop;
  d.loop = &loop;
  // Copied before the loop so that the check after it needs nothing of a form that may have been
  // deleted meanwhile.
  std::weak_ptr<bool> alive = d.alive;
  loop.exec(QEventLoop::DialogExec);
  // A form destroyed while it showed is not to be touched again.
  if (alive.expired()) return id_cancel;
  d.loop = nullptr;
  return d.result;
}

// Acts only while show_modal is running. It hides the window and leaves it built and open for the
// next show_modal.
void Form::end_modal(int result) {
  Impl& d = *impl_;
  if (!d.modal_showing) return;
  d.modal_showing = false;
  d.result = result;
  if (QWidget* w = d.window.data()) {
    w->hide();
    w->setWindowModality(Qt::NonModal);
  }
  if (d.loop) d.loop->quit();
}

bool Form::showing_modal() const { return impl_->modal_showing; }
void Form::set_key_preview(bool on) { impl_->key_preview = on; }
void Form::set_escape_closes(bool on) { impl_->escape_closes = on; }
void Form::set_fresh_keys_only(bool on) { impl_->fresh_keys_only = on; }
bool Form::key_preview() const { return impl_->key_preview; }

// Goes the same way as the window's close button, so close handlers may veto it.
bool Form::close(int result) {
  detail::Dispatch guard;
  return impl_->request_close(result);
}

void Form::destroy(int result) {
  Impl& d = *impl_;
  if (!d.open) return;
  detail::Dispatch guard;
  d.result = result;
  // The destroy event is raised while the form still counts as open; a handler can't veto it.
  raise(ev::destroy);
  if (!d.open) return;  // a destroy handler destroyed it already
  d.open = false;
  d.modal_showing = false;
  // Resetting `alive` makes waiting posted messages get skipped and lets show_modal see the
  // destruction.
  d.alive.reset();
  std::erase(detail::live_forms(), this);
  d.tear_down();
  if (d.loop) d.loop->quit();
}

int Form::result() const { return impl_->result; }
FormKind Form::kind() const { return impl_->kind; }
const DialogTemplate& Form::dialog_template() const { return impl_->tmpl; }
const std::string& Form::resource() const { return impl_->tmpl.resource; }
Form* Form::parent() const { return impl_->parent; }

void Form::set_caption(const WString& caption) {
  impl_->caption = caption;
  if (impl_->window) impl_->window->setWindowTitle(from_cp1252(caption.bytes()));
}
WString Form::caption() const { return impl_->caption; }

void Form::set_font(const std::string& spec) {
  impl_->font_spec = spec;
  impl_->apply_font();
}
const std::string& Form::font() const { return impl_->font_spec; }

void Form::set_background(Color c) {
  impl_->background = c;
  impl_->has_background = true;
  impl_->apply_background();
}
Color Form::background() const {
  // Without a background of its own, the form reports the system's button face colour.
  if (impl_->has_background) return impl_->background;
  return system_color(SystemColor::button_face);
}

void Form::set_name(const std::string& name) { impl_->name = name; }
const std::string& Form::name() const { return impl_->name; }

void Form::set_icon(int resource) {
  impl_->icon = resource;
  if (impl_->window) impl_->window->setWindowIcon(QIcon(QPixmap::fromImage(detail::bitmap_resource(resource))));
}

void Form::set_sizing_frame(bool sizing) {
  impl_->sizing = sizing;
  auto* w = impl_->window.data();
  if (!w) return;
  // Turning sizing on frees the maximum size and applies the minimum; turning it off fixes the
  // window at its current size.
  if (sizing) {
    w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    impl_->apply_min_size();
  } else {
    w->setFixedSize(w->size());
  }
}
bool Form::sizing_frame() const { return impl_->sizing; }

Rect Form::rect() const {
  auto* w = impl_->window.data();
  // A rectangle waiting for the window to show is reported as it was set.
  if (impl_->has_pending_rect) return impl_->pending_rect;
  if (!w) return {};
  QRect g = w->frameGeometry();
  return {g.x(), g.y(), g.width(), g.height()};
}

void Form::set_rect(const Rect& r) {
  auto* w = impl_->window.data();
  // Until the window shows, the rectangle's size is given to the window's inner size; showEvent
  // applies the rectangle again once the frame is known.
  if (!w || !w->isVisible()) {
    // The frame's size is known only once the window is shown: keep the rectangle asked for and place
    // the window by it when it shows.
    impl_->pending_rect = r;
    impl_->has_pending_rect = true;
    if (w) {
      const QSize size(std::max(1, r.width), std::max(1, r.height));
      if (!impl_->sizing) w->setFixedSize(size);
      w->resize(size);
      w->move(r.x, r.y);
    }
    return;
  }
  impl_->has_pending_rect = false;
  QRect frame = w->frameGeometry();
  QRect inner = w->geometry();
  const int extra_w = frame.width() - inner.width();
  const int extra_h = frame.height() - inner.height();
  // The rectangle is the outer frame: with a frame of 310x250 around an inner 300x220, a rectangle
  // of 400x300 gives an inner size of 390x270. Neither dimension goes below 1.
  const QSize size(std::max(1, r.width - extra_w), std::max(1, r.height - extra_h));
  if (!impl_->sizing)
    w->setFixedSize(size);
  else
    impl_->apply_min_size();
  w->resize(size);
  w->move(r.x, r.y);
}

// move and resize change one half of rect() and keep the other half.
void Form::move(int x, int y) {
  Rect r = rect();
  set_rect({x, y, r.width, r.height});
}
// Moves the window directly, with no pending rectangle and no size change.
void Form::place_at(int x, int y) {
  if (impl_->window) impl_->window->move(x, y);
}
void Form::resize(int width, int height) {
  Rect r = rect();
  set_rect({r.x, r.y, width, height});
}
void Form::set_left(int x) { move(x, rect().y); }
void Form::set_top(int y) { move(rect().x, y); }
void Form::set_width(int w) { resize(w, rect().height); }
void Form::set_height(int h) { resize(rect().width, h); }

Size Form::client_size() const {
  auto* c = impl_->client.data();
  if (!c) return {};
  return {c->width(), c->height()};
}

void Form::set_min_client_size(int width, int height) {
  // Negative sizes become 0. The minimum is applied now only for a sizing form; set_sizing_frame
  // applies it later otherwise.
  impl_->min_client = QSize(std::max(0, width), std::max(0, height));
  if (impl_->sizing) impl_->apply_min_size();
}

void Form::set_hide_while_sizing(bool on) {
  impl_->hide_while_sizing = on;
  // Turning the cover off hides a cover that is showing at once.
  if (!on && impl_->sizing_cover) impl_->sizing_cover->hide();
}

bool Form::contents_hidden() const {
  return impl_->sizing_cover && !impl_->sizing_cover->isHidden();
}

void Form::show() {
  // During create, show and hide only record what is wanted, and create shows the window
  // afterwards unless hidden was recorded.
  if (impl_->in_create) impl_->shown_in_create = true, impl_->hidden_in_create = false;
  if (impl_->window) impl_->window->show();
}
void Form::hide() {
  if (impl_->in_create) impl_->hidden_in_create = true;
  if (impl_->window) impl_->window->hide();
}
bool Form::visible() const {
  // During create, the form counts as visible only if show was called and no hide came after it.
  if (impl_->in_create && impl_->window) return !impl_->hidden_in_create && impl_->shown_in_create;
  return impl_->window && impl_->window->isVisible();
}
void Form::bring_to_top() {
  if (!impl_->window) return;
  impl_->window->show();
  impl_->window->raise();
  impl_->window->activateWindow();
}
void Form::invalidate() {
  if (impl_->window) impl_->window->update();
}
void Form::repaint() {
  if (impl_->window) impl_->window->repaint();
}
void Form::enable(bool on) {
  if (impl_->window) impl_->window->setEnabled(on);
}

bool Form::enabled() const { return impl_->window && impl_->window->isEnabled(); }

// The same conversion as place_control's: dialog units times base.width/4 across and base.height/8
// down, truncated.
int Form::dialog_x(int units) const { return units * impl_->base.width() / 4; }
int Form::dialog_y(int units) const { return units * impl_->base.height() / 8; }
Rect Form::dialog_rect(const Rect& u) const { return {dialog_x(u.x), dialog_y(u.y), dialog_x(u.width), dialog_y(u.height)}; }

int Form::control_id(std::string_view name) const {
  Slot* s = impl_->slot(name);
  // An unknown name gives -1; an unknown id gives an empty name, and no attached control gives
  // null.
  return s ? s->id : -1;
}
std::string Form::control_name(int id) const {
  Slot* s = impl_->slot(id);
  return s ? s->name : std::string();
}
Control* Form::attached_control(int id) const {
  Slot* s = impl_->slot(id);
  return s ? s->attached : nullptr;
}

int Form::add_control(Kind kind, int id, const Rect& pixels, const std::string& text, Style style) {
  // Reuses the slot with the same id, or appends a new one; the rectangle is always taken in
  // pixels.
  Slot* s = impl_->slot(id);
  if (!s) {
    auto ns = std::make_unique<Slot>();
    s = ns.get();
    impl_->slots.push_back(std::move(ns));
  }
  s->id = id;
  s->kind = kind;
  s->pixels = pixels;
  s->in_pixels = true;
  s->text = text;
  s->style = style;
  // With the window already built, the control is built, wired and shown at once; otherwise build
  // makes it along with the rest.
  if (impl_->client && !s->widget) {
    impl_->build_control(*s);
    if (s->widget) {
      QObject* filter = impl_->input_filter.data();
      s->widget->setProperty("wfc_slot", s->id);
      if (filter) s->widget->installEventFilter(filter);
      for (QWidget* c : s->widget->findChildren<QWidget*>()) {
        c->setProperty("wfc_slot", s->id);
        if (filter) c->installEventFilter(filter);
      }
      impl_->wire_control(*s);
      s->widget->show();
    }
  }
  return id;
}

void Form::set_tab_order_by_id() {
  std::vector<int> ids;
  for (auto& s : impl_->slots) ids.push_back(s->id);
  // Tab order follows ascending id rather than template order.
  std::sort(ids.begin(), ids.end());
  set_tab_order(ids);
}

void Form::set_tab_order(const std::vector<int>& ids) {
  QWidget* prev = nullptr;
  for (int id : ids) {
    QWidget* w = impl_->widget(id);
    // An id with no widget is skipped, and the chain goes on from the last widget found.
    if (!w) continue;
    if (prev) QWidget::setTabOrder(prev, w);
    prev = w;
  }
}

int Form::focused_control() const {
  if (!impl_->window) return 0;
  QWidget* f = impl_->window->focusWidget();
  // Returns 0 when nothing has focus or the focused widget is not a control.
  if (!f) return 0;
  Slot* s = impl_->slot_of(f);
  return s ? s->id : 0;
}

void Form::set_cursor(const Cursor& c) {
  impl_->cursor = c;
  if (!impl_->client) return;
  // The cursor is stored in any case, so build applies it to a window made later; an empty cursor
  // unsets it.
  if (c.empty())
    impl_->client->unsetCursor();
  else
    impl_->client->setCursor(detail::qt_cursor(c));
}
Cursor Form::cursor() const { return impl_->cursor; }

void Form::post_message(int value) {
  // Posting to a form that is not open does nothing.
  if (!impl_->open || !impl_->alive) return;
  detail::post_queue().push_back({impl_->alive, this, value});
  // Each message queues one call to deliver_posted, so it arrives later from the event loop; a
  // form destroyed before then never gets it.
  if (QCoreApplication::instance())
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] { detail::deliver_posted(); }, Qt::QueuedConnection);
}

bool Form::screenshot(const std::string& png_path) const {
  if (!impl_->window) return false;
  // Returns false without a window or when the PNG can't be saved.
  QPixmap shot = impl_->window->grab();
  return shot.save(wfc::qt_path(png_path), "PNG");
}

void* Form::native() const { return impl_->window.data(); }

Form* foreground_form() {
  auto& list = detail::live_forms();
  if (list.empty()) return nullptr;
  // The form of the active window comes first; otherwise the newest visible form, and otherwise
  // the newest open form. With no forms open the result is null.
  if (QWidget* active = QApplication::activeWindow())
    for (Form* f : list)
      if (f->native() == active) return f;
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if ((*it)->visible()) return *it;
  return list.back();
}

std::vector<Form*> open_forms() { return detail::live_forms(); }

void process_pending() {
  if (!QCoreApplication::instance()) return;
  QCoreApplication::sendPostedEvents();
  // Posted events and other pending work are handled, but user input stays queued.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void delete_put_off_objects() {
  if (!QCoreApplication::instance()) return;
  // Runs the deletions put off with deleteLater.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace wfc
