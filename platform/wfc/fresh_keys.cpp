#include "platform/wfc/internal/fresh_keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeySequence>
#include <QPushButton>
#include <algorithm>

#include "platform/wfc/internal/qt_form.h"

namespace wfc::detail {

bool answers_a_question(const QKeyEvent& e, const QObject* target, bool every_key) {
  switch (e.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
      return true;
    case Qt::Key_Space:
      return every_key || qobject_cast<const QPushButton*>(target) != nullptr;
    // Moving the focus from button to button answers nothing, nor does a modifier on its own.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
      return false;
    default:
      return every_key;
  }
}

namespace {

// The button of `window` whose shortcut the key gives (Alt+Y for a Yes whose caption is "&Yes"), or null.
QAbstractButton* shortcut_button(QWidget* window, int key, Qt::KeyboardModifiers modifiers) {
  if (!window) return nullptr;
  const QKeySequence pressed(QKeyCombination(modifiers & ~Qt::KeypadModifier, static_cast<Qt::Key>(key)));
  const auto buttons = window->findChildren<QAbstractButton*>();
  for (QAbstractButton* b : buttons)
    if (b->isVisible() && b->isEnabled() && !b->shortcut().isEmpty() && b->shortcut() == pressed) return b;
  return nullptr;
}

}  // namespace

FreshKeys::Key* FreshKeys::find(int key) {
  auto it = std::find_if(keys_.begin(), keys_.end(), [key](const Key& k) { return k.key == key; });
  return it == keys_.end() ? nullptr : &*it;
}

void FreshKeys::forget(int key) {
  std::erase_if(keys_, [key](const Key& k) { return k.key == key; });
}

bool FreshKeys::same_instant_as_release(const QKeyEvent& e) const {
  if (e.timestamp() == 0) return false;
  for (const auto& [key, at] : released_at_)
    if (key == e.key()) return at == e.timestamp();
  return false;
}

bool FreshKeys::takes(const QKeyEvent& e, QObject* target, bool answering) {
  if (&e == delivering_) return true;
  // One event object may stand for several key events in turn (the window system's events are made in one
  // place): its time tells them apart.
  if (&e == last_ && e.type() == last_type_ && e.key() == last_key_ && e.isAutoRepeat() == last_repeat_ &&
      e.timestamp() == last_time_)
    return last_answer_;
  last_ = &e;
  last_type_ = e.type();
  last_key_ = e.key();
  last_repeat_ = e.isAutoRepeat();
  last_time_ = e.timestamp();
  last_answer_ = decide(e, target, answering);
  return last_answer_;
}

bool FreshKeys::decide(const QKeyEvent& e, QObject* target, bool answering) {
  const int key = e.key();
  Key* k = find(key);
  if (e.type() == QEvent::KeyPress) {
    const bool repeat = e.isAutoRepeat() || same_instant_as_release(e);
    if (!k) {
      if (repeat) {
        // Held down since before the window showed.
        keys_.push_back({key, Key::held, {}, {}, {}});
        return false;
      }
      if (!answering) {
        keys_.push_back({key, Key::down, {}, {}, {}});
        return true;
      }
      keys_.push_back({key, Key::pending, e.modifiers(), e.text(), target});
      return false;
    }
    if (k->state == Key::down) return true;
    // A second press without a release between: the key is held, whatever the repeat says.
    k->state = Key::held;
    k->target = nullptr;
    return false;
  }
  if (e.type() != QEvent::KeyRelease) return true;
  if (e.timestamp() != 0) {
    auto at = std::find_if(released_at_.begin(), released_at_.end(),
                           [key](const auto& r) { return r.first == key; });
    if (at == released_at_.end())
      released_at_.push_back({key, e.timestamp()});
    else
      at->second = e.timestamp();
  }
  if (!k) {
    if (e.isAutoRepeat()) keys_.push_back({key, Key::held, {}, {}, {}});
    return false;
  }
  if (e.isAutoRepeat()) {
    if (k->state == Key::down) return true;
    k->state = Key::held;
    k->target = nullptr;
    return false;
  }
  const Key let_go = *k;
  forget(key);
  if (let_go.state == Key::down) return true;
  if (let_go.state == Key::held || !let_go.target) return false;
  // Pressed after the window showed and let go: the press reaches its control now, then the release.
  auto* widget = qobject_cast<QWidget*>(let_go.target.data());
  if (widget && !widget->isVisible()) return false;
  // A button's shortcut (Alt and a letter) went to no control: the window system offers it to the
  // shortcuts, which the question held back with the press.
  if (let_go.modifiers & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) {
    if (QAbstractButton* button =
            shortcut_button(widget ? widget->window() : nullptr, key, let_go.modifiers)) {
      Dispatch guard;
      button->click();
      return true;
    }
  }
  QKeyEvent press(QEvent::KeyPress, key, let_go.modifiers, let_go.text);
  // A window the press closes goes once the release is through with it.
  Dispatch guard;
  delivering_ = &press;
  QApplication::sendEvent(let_go.target.data(), &press);
  delivering_ = nullptr;
  return true;
}

FreshKeysFilter::FreshKeysFilter(QWidget* window) : window_(window) {
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

FreshKeysFilter::~FreshKeysFilter() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool FreshKeysFilter::eventFilter(QObject* obj, QEvent* e) {
  if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease &&
      e->type() != QEvent::ShortcutOverride)
    return false;
  auto* w = qobject_cast<QWidget*>(obj);
  if (!w || !window_ || (w != window_ && !window_->isAncestorOf(w))) return false;
  // A shortcut would take a key as it goes down, held or not (a button's Alt+Y among them): the window
  // takes every key as a key press instead, which answers only when pressed afresh and let go.
  if (e->type() == QEvent::ShortcutOverride) {
    e->accept();
    return true;
  }
  const auto& key = *static_cast<QKeyEvent*>(e);
  return !keys_.takes(key, obj, answers_a_question(key, obj, true));
}

}  // namespace wfc::detail
