/*
 * Drives a form's controls as a user would, for scripts and tests. Each action looks a control up
 * by name. When the control is missing, disabled or hidden, the action reports the problem through
 * the Refusal callback. Otherwise it sends the Qt events or emits the signals that a real click,
 * keystroke or selection gives the program. Readers such as text, checked and selected only need
 * the control to exist. Most actions hold a detail::Dispatch while they send. Actions return the
 * UserInput, so calls chain.
 */
#include "platform/wfc/user_input.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTreeWidget>

#include "platform/base/codepage.h"
#include "platform/wfc/form.h"
#include "platform/wfc/internal/key_events.h"
#include "platform/wfc/internal/qt_form.h"
#include "platform/wfc/internal/widgets.h"
#include "platform/wfc/menu.h"

// Qt's own step of a key press through the shortcuts, as its test keyboard takes it: the override offered
// to `o`, then the shortcut map. True when a shortcut took the press.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text, bool autorep, ushort count);

namespace wfc {
namespace {

using detail::qt_text;
using detail::Slot;

// The Qt key for a virtual-key code, for the keys a driver presses.
int qt_key(int vk) {
  // Letters and digits map by offset, because Qt numbers them in the same order: 'C' gives
  // Qt::Key_A + 2. Numpad digits map to the top-row keys, and qt_mods adds the keypad flag.
  if (vk >= 'A' && vk <= 'Z') return Qt::Key_A + (vk - 'A');
  if (vk >= '0' && vk <= '9') return Qt::Key_0 + (vk - '0');
  if (vk >= vk::numpad0 && vk <= vk::numpad0 + 9) return Qt::Key_0 + (vk - vk::numpad0);
  // Twenty-four function keys are mapped, so vk::f1 + 23 gives Qt::Key_F24.
  if (vk >= vk::f1 && vk < vk::f1 + 24) return Qt::Key_F1 + (vk - vk::f1);
  switch (vk) {
    case vk::back: return Qt::Key_Backspace;
    case vk::tab: return Qt::Key_Tab;
    case vk::enter: return Qt::Key_Return;
    case vk::shift: return Qt::Key_Shift;
    case vk::control: return Qt::Key_Control;
    case vk::alt: return Qt::Key_Alt;
    case vk::escape: return Qt::Key_Escape;
    case vk::space: return Qt::Key_Space;
    case vk::page_up: return Qt::Key_PageUp;
    case vk::page_down: return Qt::Key_PageDown;
    case vk::end: return Qt::Key_End;
    case vk::home: return Qt::Key_Home;
    case vk::left: return Qt::Key_Left;
    case vk::up: return Qt::Key_Up;
    case vk::right: return Qt::Key_Right;
    case vk::down: return Qt::Key_Down;
    case vk::insert: return Qt::Key_Insert;
    case vk::del: return Qt::Key_Delete;
    case 107: return Qt::Key_Plus;
    case 109: return Qt::Key_Minus;
    // Unmapped keys are still sent, as Qt::Key_unknown.
    default: return Qt::Key_unknown;
  }
}

Qt::KeyboardModifiers qt_mods(int m, int vk) {
  Qt::KeyboardModifiers q;
  if (m & mod_shift) q |= Qt::ShiftModifier;
  if (m & mod_ctrl) q |= Qt::ControlModifier;
  if (m & mod_alt) q |= Qt::AltModifier;
  // The numpad digits and codes 107 and 109 carry the keypad modifier, matching the keys qt_key
  // returns for them.
  if ((vk >= vk::numpad0 && vk <= vk::numpad0 + 9) || vk == 107 || vk == 109) q |= Qt::KeypadModifier;
  return q;
}

// The text a press would type. There is none with Ctrl or Alt. A letter is lower case unless Shift
// is held ('A' without Shift gives vk + 32, 'a'). Enter gives a carriage return and Escape gives
// character 27; other keys carry no text.
QString key_text(int vk, int mods) {
  if (mods & (mod_ctrl | mod_alt)) return {};
  if (vk >= 'A' && vk <= 'Z') return QString(QChar((mods & mod_shift) ? vk : vk + 32));
  if (vk >= '0' && vk <= '9') return QString(QChar(vk));
  if (vk >= vk::numpad0 && vk <= vk::numpad0 + 9) return QString(QChar('0' + vk - vk::numpad0));
  if (vk == vk::space) return QStringLiteral(" ");
  if (vk == vk::enter) return QStringLiteral("\r");
  if (vk == vk::escape) return QString(QChar(27));
  return {};
}

// The timestamp source for scripted key events. Each event moves it on by 40, so each event is
// stamped later than the one before.
quint64 scripted_key_clock = 0;

}  // namespace

void detail::send_key(QWidget* to, int virtual_key, bool press, bool auto_repeat) {
  if (!to) return;
  // The Alt flag travels inside the virtual key. It is split off into the modifiers and cleared
  // before the key is mapped, so vk::alt_flag | 'S' sends Key_S with Alt and no text.
  const int mods = (virtual_key & vk::alt_flag) ? mod_alt : 0;
  virtual_key &= ~vk::alt_flag;
  const int k = qt_key(virtual_key);
  const Qt::KeyboardModifiers m = qt_mods(mods, virtual_key);
  const QString text = key_text(virtual_key, mods);
  scripted_key_clock += 40;
  detail::Dispatch guard;
  // The window system offers a press with Alt to the shortcuts (a button's Alt+letter) before any control
  // sees it; a shortcut that takes it is all the press does.
  if (press && (mods & mod_alt) &&
      qt_sendShortcutOverrideEvent(to, static_cast<ulong>(scripted_key_clock), k, m, text, auto_repeat, 1))
    return;
  // Without Alt, or when no shortcut took it, the event goes straight to the target with the same
  // timestamp.
  QKeyEvent e(press ? QEvent::KeyPress : QEvent::KeyRelease, k, m, text, auto_repeat);
  e.setTimestamp(scripted_key_clock);
  QApplication::sendEvent(to, &e);
}

// Each repeat is a release followed by a press, both marked auto-repeat. The QPointer ends the
// loop once a handler destroys or hides the target, and a count of 0 or less sends nothing.
void detail::send_key_repeats(QWidget* to, int virtual_key, int count) {
  QPointer<QWidget> alive = to;
  for (int i = 0; i < count && alive && alive->isVisible(); ++i) {
    send_key(alive, virtual_key, false, true);
    if (alive && alive->isVisible()) send_key(alive, virtual_key, true, true);
  }
}

namespace {

// The slot to act on; a missing, disabled or hidden control is refused (no user could use it).
Slot* usable(Form& f, std::string_view name, const char* action, const UserInput::Refusal& refuse) {
  // The checks run in this order: missing, disabled, hidden; only the first failure is reported.
  // The message names the action, the control and the form's resource. isHidden looks only at the
  // control's own hidden state, so a control on a form not yet shown still passes.
  Slot* s = f.impl().slot(name);
  const std::string where = std::string(action) + " \"" + std::string(name) + "\" on " + f.resource();
  if (!s || !s->widget) {
    refuse(where + ": no such control");
    return nullptr;
  }
  if (!s->widget->isEnabled()) {
    refuse(where + ": the control is disabled");
    return nullptr;
  }
  if (s->widget->isHidden()) {
    refuse(where + ": the control is hidden");
    return nullptr;
  }
  return s;
}

// Only existence is checked, so state can be read from disabled or hidden controls.
Slot* readable(const Form& f, std::string_view name, const UserInput::Refusal& refuse) {
  Slot* s = f.impl().slot(name);
  if (!s || !s->widget) {
    refuse("no control \"" + std::string(name) + "\" on " + f.resource());
    return nullptr;
  }
  return s;
}

void send_mouse(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton button) {
  // Qt's buttons field lists the buttons held after the event. A release or a move reports none; a
  // press or a double click reports the button itself.
  Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease || type == QEvent::MouseMove ? Qt::NoButton : button;
  QMouseEvent e(type, QPointF(p), QPointF(w->mapToGlobal(p)), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

}  // namespace

// With no callback given, refusals are quietly ignored.
UserInput::UserInput(Form& form, Refusal refuse)
    : form_(&form), refuse_(refuse ? std::move(refuse) : [](const std::string&) {}) {}

const std::string& UserInput::resource() const { return form_->resource(); }
bool UserInput::is_open() const { return form_->created(); }

UserInput& UserInput::type(std::string_view name, std::string_view text) {
  Slot* s = usable(*form_, name, "type into", refuse_);
  if (!s) return *this;
  QWidget* w = s->widget;
  detail::Dispatch guard;
  // Only editable controls take text: line edits that are not read-only, plain-text edits and
  // editable combo boxes. Anything else is refused.
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    if (e->isReadOnly()) {
      refuse_("type into \"" + std::string(name) + "\": the edit is read-only");
      return *this;
    }
    // Typing selects everything and types over it, so the edit's limit and validator apply.
    e->selectAll();
    e->insert(qt_text(text));
    return *this;
  }
  if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
    QString t = qt_text(text);
    // CRLF from the script becomes a single newline before the text replaces the edit's contents.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    m->selectAll();
    m->insertPlainText(t);
    return *this;
  }
  if (auto* c = qobject_cast<QComboBox*>(w)) {
    if (!c->isEditable()) {
      refuse_("type into \"" + std::string(name) + "\": a drop-down list has no edit field");
      return *this;
    }
    c->lineEdit()->selectAll();
    c->lineEdit()->insert(qt_text(text));
    Q_EMIT c->lineEdit()->textEdited(c->lineEdit()->text());
    return *this;
  }
  refuse_("type into \"" + std::string(name) + "\": not an edit");
  return *this;
}

UserInput& UserInput::click(std::string_view name) {
  Slot* s = usable(*form_, name, "click", refuse_);
  if (!s) return *this;
  detail::Dispatch guard;
  // QAbstractButton::click presses and releases the button and emits its signals, toggling a
  // checkable one, as a mouse click does.
  if (auto* b = qobject_cast<QAbstractButton*>(s->widget.data())) {
    b->click();
    return *this;
  }
  // Static controls take a click at their middle.
  QWidget* w = s->widget;
  // Other controls get a press and a release at their centre. The release is skipped if the
  // press's handler destroyed the control, because the slot's guarded pointer then reads null.
  const QPoint mid(w->width() / 2, w->height() / 2);
  send_mouse(w, QEvent::MouseButtonPress, mid, Qt::LeftButton);
  if (s->widget) send_mouse(w, QEvent::MouseButtonRelease, mid, Qt::LeftButton);
  return *this;
}

UserInput& UserInput::check(std::string_view name, bool on) {
  Slot* s = usable(*form_, name, "check", refuse_);
  if (!s) return *this;
  auto* b = qobject_cast<QAbstractButton*>(s->widget.data());
  if (!b || !b->isCheckable()) {
    refuse_("check \"" + std::string(name) + "\": not a check box or radio button");
    return *this;
  }
  // The control is already in the state asked for, so nothing is sent and the program sees no
  // click.
  if (b->isChecked() == on) return *this;
  if (!on && qobject_cast<QRadioButton*>(b)) {
    refuse_("check \"" + std::string(name) + "\": a radio button is cleared by choosing another");
    return *this;
  }
  detail::Dispatch guard;
  b->click();
  return *this;
}

UserInput& UserInput::select(std::string_view name, int index) {
  Slot* s = usable(*form_, name, "select in", refuse_);
  if (!s) return *this;
  QWidget* w = s->widget;
  detail::Dispatch guard;
  if (auto* l = qobject_cast<QListWidget*>(w)) {
    // An index outside the list is refused, -1 included.
    if (index < 0 || index >= l->count()) {
      refuse_("select line " + std::to_string(index) + " of \"" + std::string(name) + "\": no such line");
      return *this;
    }
    // setCurrentRow raises only the selection signals. itemClicked is emitted by hand, as a user's
    // click would raise it too.
    l->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    if (auto* it = l->item(index)) Q_EMIT l->itemClicked(it);
    return *this;
  }
  if (auto* c = qobject_cast<QComboBox*>(w)) {
    if (index < 0 || index >= c->count()) {
      refuse_("select entry " + std::to_string(index) + " of \"" + std::string(name) + "\": no such entry");
      return *this;
    }
    c->setCurrentIndex(index);
    // setCurrentIndex signals only when the index changes. activated is emitted anyway, as a user
    // choosing the same entry again would get it.
    Q_EMIT c->activated(index);
    return *this;
  }
  if (auto* t = qobject_cast<QTreeWidget*>(w)) {
    if (index < 0 || index >= t->topLevelItemCount()) {
      refuse_("select row " + std::to_string(index) + " of \"" + std::string(name) + "\": no such row");
      return *this;
    }
    // Only top-level rows are reachable by index, and column 0 is reported as the one clicked.
    t->setCurrentItem(t->topLevelItem(index));
    Q_EMIT t->itemClicked(t->topLevelItem(index), 0);
    return *this;
  }
  // A grid selects by row, by clicking that row's first cell.
  if (qobject_cast<QTableWidget*>(w)) return grid_click(name, index, 0);
  refuse_("select in \"" + std::string(name) + "\": not a list");
  return *this;
}

// Finds the first line whose text matches exactly, then selects it through select(), which applies
// the usable() checks. Controls other than lists and combo boxes always refuse as having no such
// line.
UserInput& UserInput::select_text(std::string_view name, std::string_view text) {
  Slot* s = readable(*form_, name, refuse_);
  if (!s) return *this;
  const QString t = qt_text(text);
  int index = -1;
  if (auto* l = qobject_cast<QListWidget*>(s->widget.data())) {
    for (int i = 0; i < l->count() && index < 0; ++i)
      if (l->item(i)->text() == t) index = i;
  } else if (auto* c = qobject_cast<QComboBox*>(s->widget.data())) {
    index = c->findText(t, Qt::MatchExactly);
  }
  if (index < 0) {
    refuse_("select \"" + std::string(text) + "\" in \"" + std::string(name) + "\": no such line");
    return *this;
  }
  return select(name, index);
}

UserInput& UserInput::add_to_selection(std::string_view name, int index) {
  Slot* s = usable(*form_, name, "add to the selection of", refuse_);
  if (!s) return *this;
  auto* l = qobject_cast<QListWidget*>(s->widget.data());
  if (!l || index < 0 || index >= l->count()) {
    refuse_("add line " + std::to_string(index) + " of \"" + std::string(name) + "\": no such line");
    return *this;
  }
  // In a single-selection list, adding is the same as selecting, click signal included. Otherwise
  // the line joins the selection and no click signal is emitted.
  if (l->selectionMode() == QAbstractItemView::SingleSelection) return select(name, index);
  detail::Dispatch guard;
  l->setCurrentRow(index, QItemSelectionModel::Select);
  return *this;
}

UserInput& UserInput::double_click(std::string_view name, int index) {
  Slot* s = usable(*form_, name, "double-click", refuse_);
  if (!s) return *this;
  QWidget* w = s->widget;
  if (auto* l = qobject_cast<QListWidget*>(w)) {
    // The line is selected first, emitting its click, and then the double click follows. An index
    // outside the list is refused by select(), and item() then gives null, so no double-click
    // signal goes out.
    select(name, index);
    detail::Dispatch guard;
    if (auto* it = l->item(index)) Q_EMIT l->itemDoubleClicked(it);
    return *this;
  }
  if (auto* t = qobject_cast<QTreeWidget*>(w)) {
    select(name, index);
    detail::Dispatch guard;
    if (auto* it = t->topLevelItem(index)) Q_EMIT t->itemDoubleClicked(it, 0);
    return *this;
  }
  if (qobject_cast<QTableWidget*>(w)) return grid_double_click(name, index, 0);
  detail::Dispatch guard;
  // Other controls get press, release, double click and release, the sequence of a real double
  // click. Each step after the first is skipped once the control is gone.
  const QPoint mid(w->width() / 2, w->height() / 2);
  send_mouse(w, QEvent::MouseButtonPress, mid, Qt::LeftButton);
  if (s->widget) send_mouse(w, QEvent::MouseButtonRelease, mid, Qt::LeftButton);
  if (s->widget) send_mouse(w, QEvent::MouseButtonDblClick, mid, Qt::LeftButton);
  if (s->widget) send_mouse(w, QEvent::MouseButtonRelease, mid, Qt::LeftButton);
  return *this;
}

namespace {
QTableWidget* grid_cell(Form& f, std::string_view name, int row, int column, const char* action,
                        const UserInput::Refusal& refuse) {
  Slot* s = usable(f, name, action, refuse);
  if (!s) return nullptr;
  auto* g = qobject_cast<QTableWidget*>(s->widget.data());
  // Row and column must both lie inside the grid; a negative one or one past the end is refused as
  // no such cell.
  if (!g || row < 0 || column < 0 || row >= g->rowCount() || column >= g->columnCount()) {
    refuse(std::string(action) + " cell " + std::to_string(row) + "," + std::to_string(column) + " of \"" +
                   std::string(name) + "\": no such cell");
    return nullptr;
  }
  return g;
}
}  // namespace

UserInput& UserInput::grid_click(std::string_view name, int row, int column) {
  auto* g = grid_cell(*form_, name, row, column, "click", refuse_);
  if (!g) return *this;
  detail::Dispatch guard;
  g->setCurrentCell(row, column);
  Q_EMIT g->cellClicked(row, column);
  return *this;
}

UserInput& UserInput::grid_double_click(std::string_view name, int row, int column) {
  auto* g = grid_cell(*form_, name, row, column, "double-click", refuse_);
  if (!g) return *this;
  detail::Dispatch guard;
  g->setCurrentCell(row, column);
  // cellClicked comes before cellDoubleClicked, as it does with the mouse.
  Q_EMIT g->cellClicked(row, column);
  Q_EMIT g->cellDoubleClicked(row, column);
  return *this;
}

UserInput& UserInput::grid_right_click(std::string_view name, int row, int column) {
  auto* g = grid_cell(*form_, name, row, column, "right-click", refuse_);
  if (!g) return *this;
  // The presses go to the viewport at the cell's centre, because an item view takes its mouse
  // input there.
  QRect cell = g->visualRect(g->model()->index(row, column));
  QPoint p = g->viewport()->mapTo(g, cell.center());
  detail::Dispatch guard;
  send_mouse(g->viewport(), QEvent::MouseButtonPress, g->viewport()->mapFrom(g, p), Qt::RightButton);
  if (g->viewport()) send_mouse(g->viewport(), QEvent::MouseButtonRelease, g->viewport()->mapFrom(g, p), Qt::RightButton);
  return *this;
}

UserInput& UserInput::mouse_click(std::string_view name, int x, int y) {
  Slot* s = usable(*form_, name, "click", refuse_);
  if (!s) return *this;
  QWidget* w = s->widget;
  detail::Dispatch guard;
  send_mouse(w, QEvent::MouseButtonPress, QPoint(x, y), Qt::LeftButton);
  if (s->widget) send_mouse(w, QEvent::MouseButtonRelease, QPoint(x, y), Qt::LeftButton);
  return *this;
}

UserInput& UserInput::mouse_press(std::string_view name, int x, int y) {
  Slot* s = usable(*form_, name, "press", refuse_);
  if (!s) return *this;
  detail::Dispatch guard;
  send_mouse(s->widget, QEvent::MouseButtonPress, QPoint(x, y), Qt::LeftButton);
  return *this;
}

UserInput& UserInput::mouse_release(std::string_view name, int x, int y) {
  Slot* s = usable(*form_, name, "release", refuse_);
  if (!s) return *this;
  detail::Dispatch guard;
  send_mouse(s->widget, QEvent::MouseButtonRelease, QPoint(x, y), Qt::LeftButton);
  return *this;
}

UserInput& UserInput::right_click(std::string_view name, int x, int y) {
  Slot* s = usable(*form_, name, "right-click", refuse_);
  if (!s) return *this;
  QWidget* w = s->widget;
  detail::Dispatch guard;
  send_mouse(w, QEvent::MouseButtonPress, QPoint(x, y), Qt::RightButton);
  if (s->widget) send_mouse(w, QEvent::MouseButtonRelease, QPoint(x, y), Qt::RightButton);
  return *this;
}

namespace {
// Any value other than the right or middle button constant is taken as the left button.
Qt::MouseButton qt_button(int button) {
  return button == button_right ? Qt::RightButton : button == button_middle ? Qt::MiddleButton : Qt::LeftButton;
}
}  // namespace

UserInput& UserInput::mouse_down(std::string_view name, int x, int y, int button) {
  Slot* s = usable(*form_, name, "press", refuse_);
  if (!s) return *this;
  detail::Dispatch guard;
  send_mouse(s->widget, QEvent::MouseButtonPress, QPoint(x, y), qt_button(button));
  return *this;
}

UserInput& UserInput::mouse_up(std::string_view name, int x, int y, int button) {
  Slot* s = usable(*form_, name, "release", refuse_);
  if (!s) return *this;
  detail::Dispatch guard;
  send_mouse(s->widget, QEvent::MouseButtonRelease, QPoint(x, y), qt_button(button));
  return *this;
}

UserInput& UserInput::mouse_move(std::string_view name, int x, int y) {
  Slot* s = usable(*form_, name, "move over", refuse_);
  if (!s) return *this;
  detail::Dispatch guard;
  send_mouse(s->widget, QEvent::MouseMove, QPoint(x, y), Qt::NoButton);
  return *this;
}

UserInput& UserInput::hover(std::string_view name) {
  Slot* s = usable(*form_, name, "rest the pointer on", refuse_);
  if (!s) return *this;
  detail::Dispatch guard;
  const QPoint mid(s->widget->width() / 2, s->widget->height() / 2);
  // A tool-tip help event at the centre asks the control for its tool tip, as resting the pointer
  // would. No mouse move is sent.
  QHelpEvent e(QEvent::ToolTip, mid, s->widget->mapToGlobal(mid));
  QCoreApplication::sendEvent(s->widget, &e);
  return *this;
}

UserInput& UserInput::scroll(std::string_view name, int code, int thumb_position) {
  Slot* s = usable(*form_, name, "scroll", refuse_);
  if (!s) return *this;
  auto* bar = qobject_cast<QAbstractSlider*>(s->widget.data());
  if (!bar) {
    refuse_("scroll \"" + std::string(name) + "\": not a scroll bar or track bar");
    return *this;
  }
  detail::Dispatch guard;
  switch (code) {
    // Each code maps to the slider action a click on the bar's arrows, track or ends gives. The
    // action moves the value within the bar's range and emits its signals.
    case sb::line_up: bar->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case sb::line_down: bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    case sb::page_up: bar->triggerAction(QAbstractSlider::SliderPageStepSub); break;
    case sb::page_down: bar->triggerAction(QAbstractSlider::SliderPageStepAdd); break;
    case sb::top: bar->triggerAction(QAbstractSlider::SliderToMinimum); break;
    case sb::bottom: bar->triggerAction(QAbstractSlider::SliderToMaximum); break;
    case sb::thumb_track:
    case sb::thumb_position:
      // Dragging the thumb: tracking moves while the button is down, the position comes on release.
      bar->setSliderDown(true);
      bar->setSliderPosition(thumb_position);
      bar->setSliderDown(false);
      break;
    // Any other code goes to the program's scroll handler as it is, with the bar's current value;
    // the bar itself does not move.
    default: form_->impl().raise_on(*s, ev::scroll, code, bar->value()); break;
  }
  return *this;
}

UserInput& UserInput::spin(std::string_view name, int direction) {
  Slot* s = usable(*form_, name, "spin", refuse_);
  if (!s) return *this;
  // The up-down is the layer's own widget type, so dynamic_cast is used. The step goes through the
  // attached UpDown control when there is one, else through the widget itself.
  auto* u = dynamic_cast<detail::WUpDown*>(s->widget.data());
  if (!u) {
    refuse_("spin \"" + std::string(name) + "\": not an up-down");
    return *this;
  }
  if (auto* c = dynamic_cast<UpDown*>(s->attached))
    c->step(direction);
  else
    u->step(direction);
  return *this;
}

UserInput& UserInput::slide(std::string_view name, int position) {
  Slot* s = usable(*form_, name, "slide", refuse_);
  if (!s) return *this;
  auto* t = qobject_cast<QSlider*>(s->widget.data());
  if (!t) {
    refuse_("slide \"" + std::string(name) + "\": not a track bar");
    return *this;
  }
  detail::Dispatch guard;
  // Pressing the thumb, moving it and letting go gives the program the tracking and release
  // signals of a real drag.
  t->setSliderDown(true);
  t->setSliderPosition(position);
  t->setSliderDown(false);
  return *this;
}

UserInput& UserInput::drag_split(std::string_view name, int position) {
  Slot* s = usable(*form_, name, "drag", refuse_);
  if (!s) return *this;
  auto* b = dynamic_cast<detail::WSplitBar*>(s->widget.data());
  if (!b) {
    refuse_("drag \"" + std::string(name) + "\": not a split bar");
    return *this;
  }
  b->drag_to(position);
  return *this;
}

UserInput& UserInput::drop_down(std::string_view name, bool open) {
  Slot* s = usable(*form_, name, "open", refuse_);
  if (!s) return *this;
  auto* c = dynamic_cast<detail::WComboBox*>(s->widget.data());
  if (!c) {
    refuse_("drop down \"" + std::string(name) + "\": not a combo box");
    return *this;
  }
  // The popup list is shown or hidden directly; no mouse event is sent.
  if (open)
    c->showPopup();
  else
    c->hidePopup();
  return *this;
}

UserInput& UserInput::key(int virtual_key, int modifiers, std::string_view name) {
  QWidget* target = nullptr;
  // With a name, that control takes the focus first, as clicking into it would give it. With none,
  // the key goes to the form's focused widget, or to the form itself when nothing has focus.
  if (!name.empty()) {
    Slot* s = usable(*form_, name, "press a key on", refuse_);
    if (!s) return *this;
    target = s->widget;
    target->setFocus(Qt::OtherFocusReason);
  } else {
    auto* win = static_cast<QWidget*>(form_->native());
    if (!win) {
      refuse_("press a key on " + form_->resource() + ": the form is closed");
      return *this;
    }
    target = win->focusWidget() ? win->focusWidget() : win;
  }
  QPointer<QWidget> guard_target = target;
  const int k = qt_key(virtual_key);
  const Qt::KeyboardModifiers m = qt_mods(modifiers, virtual_key);
  const QString text = key_text(virtual_key, modifiers);
  detail::Dispatch guard;
  // Press, then release; the release is dropped if the press's handler destroyed the target.
  // Unlike send_key, this sends no shortcut override and no timestamp, and the modifiers come from
  // the caller.
  QKeyEvent press(QEvent::KeyPress, k, m, text);
  QApplication::sendEvent(target, &press);
  if (guard_target) {
    QKeyEvent release(QEvent::KeyRelease, k, m, text);
    QApplication::sendEvent(guard_target, &release);
  }
  return *this;
}

namespace {
QWidget* focused_or_form(Form& f) {
  auto* win = static_cast<QWidget*>(f.native());
  if (!win) return nullptr;
  return win->focusWidget() ? win->focusWidget() : win;
}
}  // namespace

// Sends one half of a key stroke through send_key, so Alt in the virtual key reaches the shortcuts
// first.
UserInput& UserInput::key_event(int virtual_key, bool press, bool auto_repeat) {
  QWidget* target = focused_or_form(*form_);
  if (!target) {
    refuse_("press a key on " + form_->resource() + ": the form is closed");
    return *this;
  }
  detail::send_key(target, virtual_key, press, auto_repeat);
  return *this;
}

UserInput& UserInput::key_repeats(int virtual_key, int repeats) {
  QWidget* target = focused_or_form(*form_);
  // On a closed form no repeats are sent and nothing is refused, unlike key_event.
  if (target) detail::send_key_repeats(target, virtual_key, repeats);
  return *this;
}

// Both keys go to the focused widget with no modifiers.
UserInput& UserInput::press_enter() { return key(vk::enter); }
UserInput& UserInput::press_escape() { return key(vk::escape); }

UserInput& UserInput::pick_menu(int id) {
  Menu* m = form_->menu();
  if (!m) {
    refuse_("pick menu item " + std::to_string(id) + " on " + form_->resource() + ": the form has no menu");
    return *this;
  }
  // The checks run in order: no menu, no item with that id, then the item not chosen. Menu::choose
  // returning false is reported as a disabled item.
  if (!m->find(id)) {
    refuse_("pick menu item " + std::to_string(id) + " on " + form_->resource() + ": no such item");
    return *this;
  }
  if (!m->choose(id))
    refuse_("pick menu item " + std::to_string(id) + " on " + form_->resource() + ": the item is disabled");
  return *this;
}

UserInput& UserInput::close() {
  auto* win = static_cast<QWidget*>(form_->native());
  if (!win) {
    refuse_("close " + form_->resource() + ": the form is not open");
    return *this;
  }
  // QWidget::close sends a close event first, so the form's close handling may keep it open.
  detail::Dispatch guard;
  win->close();
  return *this;
}

std::string UserInput::text(std::string_view name) const {
  Slot* s = readable(*form_, name, refuse_);
  if (!s) return {};
  // An attached control gives its own text. Otherwise a temporary Control built on the slot's id
  // reads it.
  if (s->attached) return s->attached->text().bytes();
  Control c(*form_, s->id);
  std::string t = c.text().bytes();
  return t;
}

bool UserInput::enabled(std::string_view name) const {
  Slot* s = readable(*form_, name, refuse_);
  // A missing control reads as disabled, after the refusal.
  return s && s->widget->isEnabled();
}

bool UserInput::visible(std::string_view name) const {
  Slot* s = readable(*form_, name, refuse_);
  // isHidden looks only at the control's own flag, so a control on a form not yet shown reads as
  // visible.
  return s && !s->widget->isHidden();
}

bool UserInput::checked(std::string_view name) const {
  Slot* s = readable(*form_, name, refuse_);
  if (!s) return false;
  auto* b = qobject_cast<QAbstractButton*>(s->widget.data());
  return b && b->isChecked();
}

int UserInput::selected(std::string_view name) const {
  Slot* s = readable(*form_, name, refuse_);
  if (!s) return -1;
  QWidget* w = s->widget;
  // Gives the first selected line, or -1 when none is selected or the control has no selection. A
  // combo box gives its current index, which is -1 when it is empty.
  if (auto* l = qobject_cast<QListWidget*>(w)) {
    auto items = l->selectedItems();
    return items.isEmpty() ? -1 : l->row(items.first());
  }
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentIndex();
  if (auto* t = qobject_cast<QTreeWidget*>(w)) {
    auto items = t->selectedItems();
    return items.isEmpty() ? -1 : t->indexOfTopLevelItem(items.first());
  }
  if (auto* g = qobject_cast<QTableWidget*>(w)) {
    // selectedRows only counts rows with every column selected, so a single selected cell gives
    // -1.
    auto rows = g->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
  }
  return -1;
}

int UserInput::count(std::string_view name) const {
  Slot* s = readable(*form_, name, refuse_);
  if (!s) return 0;
  QWidget* w = s->widget;
  if (auto* l = qobject_cast<QListWidget*>(w)) return l->count();
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->count();
  if (auto* t = qobject_cast<QTreeWidget*>(w)) return t->topLevelItemCount();
  // A grid counts its rows, and controls that are not lists count 0.
  if (auto* g = qobject_cast<QTableWidget*>(w)) return g->rowCount();
  return 0;
}

std::string UserInput::item(std::string_view name, int index) const {
  Slot* s = readable(*form_, name, refuse_);
  if (!s) return {};
  QWidget* w = s->widget;
  if (auto* l = qobject_cast<QListWidget*>(w))
    return index >= 0 && index < l->count() ? to_cp1252(l->item(index)->text()) : std::string();
  if (auto* c = qobject_cast<QComboBox*>(w)) return to_cp1252(c->itemText(index));
  if (auto* t = qobject_cast<QTreeWidget*>(w))
    return index >= 0 && index < t->topLevelItemCount() ? to_cp1252(t->topLevelItem(index)->text(0)) : std::string();
  return {};
}

std::string UserInput::caption() const { return form_->caption().bytes(); }

std::string UserInput::tool_tip(std::string_view name) const {
  Slot* s = readable(*form_, name, refuse_);
  if (!s || !s->widget) return {};
  return detail::wfc_text(s->widget->toolTip()).bytes();
}

bool UserInput::screenshot(const std::string& png_path) const { return form_->screenshot(png_path); }

// Looked up with no refusal: null when the name has no slot or the slot has no attached control.
Control* UserInput::control(std::string_view name) const {
  Slot* s = form_->impl().slot(name);
  return s ? s->attached : nullptr;
}

}  // namespace wfc
