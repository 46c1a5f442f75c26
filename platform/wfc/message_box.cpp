#include "platform/wfc/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/wfc/internal/fresh_keys.h"
#include "platform/wfc/internal/key_events.h"
#include "platform/wfc/internal/message_box_qt.h"
#include "platform/wfc/scripted_mode.h"

namespace wfc {
namespace {

QString box_text(std::string_view text) {
  QString t = from_cp1252(std::string(text));
  t.replace(QLatin1String("\n\r"), QLatin1String("\n"));
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  return t;
}

// The texts break their own lines, at about seventy characters as the boxes they were written for showed
// them. A box narrower than such a line breaks it again and leaves a stub of a word or two on a line of its
// own under each: the text gets room for its widest line, as far as the screen allows.
void widen_for_lines(QMessageBox& box, const QString& text) {
  QLabel* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  if (!label) return;
  const QFontMetrics metrics(label->font());
  int widest = 0;
  for (const QString& line : text.split(QLatin1Char('\n')))
    widest = std::max(widest, metrics.horizontalAdvance(line));
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int screen_width = screen ? screen->availableGeometry().width() : 800;
  // Qt's own bound for a box on this screen, less room for the icon and the margins.
  const int box_limit = screen_width <= 1024 ? screen_width : std::min(screen_width - 480, 1000);
  label->setMinimumWidth(std::min(widest + 2 * label->margin() + 1, box_limit * 3 / 4));
}

}  // namespace

namespace detail {

void drop_queued_input() {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  // Input events reaching any object while the queues are emptied are eaten; everything else is delivered
  // as it would be.
  class Eater : public QObject {
   protected:
    bool eventFilter(QObject*, QEvent* e) override {
      switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
          return true;
        default:
          return false;
      }
    }
  } eater;
  app->installEventFilter(&eater);
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  app->removeEventFilter(&eater);
}

MessageBoxParts make_message_box(std::string_view caption, std::string_view text, Icon icon, Buttons buttons,
                                 int default_button) {
  MessageBoxParts parts;
  parts.box = std::make_unique<QMessageBox>();
  QMessageBox& box = *parts.box;
  box.setWindowTitle(from_cp1252(std::string(caption)));
  const QString shown = box_text(text);
  box.setText(shown);
  switch (icon) {
    case Icon::none: box.setIcon(QMessageBox::NoIcon); break;
    case Icon::error: box.setIcon(QMessageBox::Critical); break;
    case Icon::information: box.setIcon(QMessageBox::Information); break;
    case Icon::exclamation: box.setIcon(QMessageBox::Warning); break;
    case Icon::question: box.setIcon(QMessageBox::Question); break;
  }
  auto& map = parts.buttons;
  auto add = [&](QMessageBox::StandardButton sb, int id) { map.push_back({box.addButton(sb), id}); };
  switch (buttons) {
    case Buttons::ok: add(QMessageBox::Ok, id_ok); break;
    case Buttons::ok_cancel:
      add(QMessageBox::Ok, id_ok);
      add(QMessageBox::Cancel, id_cancel);
      break;
    case Buttons::yes_no:
      add(QMessageBox::Yes, id_yes);
      add(QMessageBox::No, id_no);
      break;
    case Buttons::yes_no_cancel:
      add(QMessageBox::Yes, id_yes);
      add(QMessageBox::No, id_no);
      add(QMessageBox::Cancel, id_cancel);
      break;
    case Buttons::retry_cancel:
      add(QMessageBox::Retry, id_retry);
      add(QMessageBox::Cancel, id_cancel);
      break;
  }
  if (default_button >= 0 && default_button < static_cast<int>(map.size()))
    box.setDefaultButton(map[static_cast<size_t>(default_button)].first);
  widen_for_lines(box, shown);
  return parts;
}

}  // namespace detail

namespace {

// The box answered as the user answers it, in the scripted mode: made and shown as message_box() shows it,
// with the question's guard against held keys; the keys held down reach it first, then what the user does.
// The answer it took, 0 for none.
int answer_by_keys(BoxRecord& rec, int default_button, const std::vector<KeyAct>& acts,
                   ScriptedMode& scripted, bool question) {
  detail::MessageBoxParts parts =
      detail::make_message_box(rec.caption, rec.text, rec.icon, rec.buttons, default_button);
  QMessageBox& box = *parts.box;
  box.show();
  // The box the user answers is the window in front of him: its buttons' shortcuts (Alt+Y) are live.
  QApplication::setActiveWindow(&box);
  QAbstractButton* focused = box.defaultButton() ? box.defaultButton() : parts.buttons.front().first;
  focused->setFocus();
  std::unique_ptr<detail::FreshKeysFilter> fresh;
  if (question) fresh = std::make_unique<detail::FreshKeysFilter>(&box);
  auto answer = [&parts, &box] {
    for (auto& [button, id] : parts.buttons)
      if (box.clickedButton() == button) return id;
    // A button's shortcut (Alt+Y) presses it down, and it clicks itself a moment later: that is its answer.
    for (auto& [button, id] : parts.buttons)
      if (button->isDown()) return id;
    return 0;
  };
  auto target = [&box, focused]() -> QWidget* { return box.focusWidget() ? box.focusWidget() : focused; };
  for (int key : scripted.held_keys()) detail::send_key_repeats(target(), key, 3);
  rec.answered_by_held_key = answer() != 0;
  for (const KeyAct& act : acts) {
    const bool open = answer() == 0;
    const std::vector<int> held = scripted.held_keys();
    const bool is_held = std::find(held.begin(), held.end(), act.value) != held.end();
    switch (act.kind) {
      case KeyAct::tap:
        if (is_held) {
          if (open) detail::send_key(target(), act.value, false, false);
          scripted.key_held(act.value, false);
        }
        if (answer() == 0) detail::send_key(target(), act.value, true, false);
        if (answer() == 0) detail::send_key(target(), act.value, false, false);
        break;
      case KeyAct::hold:
        if (open) detail::send_key(target(), act.value, true, false);
        scripted.key_held(act.value, true);
        break;
      case KeyAct::let_go:
        if (open) detail::send_key(target(), act.value, false, false);
        scripted.key_held(act.value, false);
        break;
      case KeyAct::click:
        for (auto& [button, id] : parts.buttons)
          if (id == act.value && open) button->click();
        break;
    }
  }
  const int given = answer();
  box.hide();
  return given;
}

}  // namespace

namespace {
int asking = 0;
}  // namespace

bool asking_the_user() {
  return asking > 0;
}
AskingTheUser::AskingTheUser() {
  ++asking;
}
AskingTheUser::~AskingTheUser() {
  --asking;
}

int message_box(std::string_view caption, std::string_view text, Icon icon, Buttons buttons,
                int default_button) {
  const AskingTheUser asked;
  // A question is answered only by what the user does once it is on screen.
  const bool question = buttons != Buttons::ok;
  if (question) detail::drop_queued_input();
  if (ScriptedMode* scripted = scripted_mode()) {
    BoxRecord rec{std::string(caption), std::string(text), icon, buttons, 0};
    std::vector<KeyAct> acts;
    if (!scripted->box_acts(rec, acts)) return scripted->box_answer(rec);
    rec.answer = answer_by_keys(rec, default_button, acts, *scripted, question);
    scripted->box_answered(rec);
    if (rec.answer != 0) return rec.answer;
    return buttons == Buttons::ok ? id_ok : buttons == Buttons::yes_no ? id_no : id_cancel;
  }

  detail::MessageBoxParts parts = detail::make_message_box(caption, text, icon, buttons, default_button);
  QMessageBox& box = *parts.box;
  std::unique_ptr<detail::FreshKeysFilter> fresh;
  if (question) fresh = std::make_unique<detail::FreshKeysFilter>(&box);
  box.exec();
  for (auto& [button, id] : parts.buttons)
    if (box.clickedButton() == button) return id;
  // Closed by the title bar or Escape.
  if (buttons == Buttons::ok) return id_ok;
  if (buttons == Buttons::yes_no) return id_no;
  return id_cancel;
}

}  // namespace wfc
