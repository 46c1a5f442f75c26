#include "platform/wfc/message_box.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "platform/base/codepage.h"
#include "platform/wfc/internal/fresh_keys.h"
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

FreshKeysFilter::FreshKeysFilter(QWidget* window) : window_(window) {
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

FreshKeysFilter::~FreshKeysFilter() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool FreshKeysFilter::eventFilter(QObject* obj, QEvent* e) {
  if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
  auto* w = qobject_cast<QWidget*>(obj);
  if (!w || !window_ || (w != window_ && !window_->isAncestorOf(w))) return false;
  return !keys_.takes(*static_cast<QKeyEvent*>(e));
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

int message_box(std::string_view caption, std::string_view text, Icon icon, Buttons buttons,
                int default_button) {
  // A question is answered only by what the user does once it is on screen.
  const bool question = buttons != Buttons::ok;
  if (question) detail::drop_queued_input();
  if (ScriptedMode* scripted = scripted_mode())
    return scripted->box_answer({std::string(caption), std::string(text), icon, buttons, 0});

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
