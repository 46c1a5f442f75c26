// A question answers only what was typed while it was on screen: the real message box, made as the layer
// makes it, takes no repeat or release of a key held down since before it showed, and input queued before
// it is dropped.
#include "platform/wfc/internal/fresh_keys.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "platform/wfc/internal/message_box_qt.h"
#include "platform/wfc/message_box.h"

namespace wfc {
namespace {

void send(QWidget* to, QEvent::Type type, int key, bool repeat) {
  QKeyEvent e(type, key, Qt::NoModifier, key == Qt::Key_Return ? QStringLiteral("\r") : QString(), repeat);
  QApplication::sendEvent(to, &e);
}

TEST(FreshKeys, AQuestionTakesNoKeyHeldDownSinceBeforeItShowed) {
  detail::MessageBoxParts parts =
      detail::make_message_box("Further Actions", "Clear?", Icon::question, Buttons::yes_no, 0);
  QMessageBox& box = *parts.box;
  box.show();
  QWidget* target = box.focusWidget() ? box.focusWidget() : &box;
  {
    detail::FreshKeysFilter fresh(&box);
    // Return held down: its repeats and its release.
    send(target, QEvent::KeyPress, Qt::Key_Return, true);
    send(target, QEvent::KeyPress, Qt::Key_Return, true);
    send(target, QEvent::KeyRelease, Qt::Key_Return, false);
    EXPECT_EQ(box.clickedButton(), nullptr);
    // Pressed anew while the box shows, it answers with the default button.
    send(target, QEvent::KeyPress, Qt::Key_Return, false);
    EXPECT_EQ(box.clickedButton(), parts.buttons[0].first);
  }
  box.hide();
}

TEST(FreshKeys, InputQueuedBeforeAQuestionIsDropped) {
  QLineEdit edit;
  edit.show();
  for (int key : {Qt::Key_A, Qt::Key_B})
    QCoreApplication::postEvent(
        &edit, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString(QChar(key)).toLower()));
  detail::drop_queued_input();
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  EXPECT_EQ(edit.text(), QString());
  // What is typed afterwards arrives.
  QCoreApplication::postEvent(
      &edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_C, Qt::NoModifier, QStringLiteral("c")));
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(edit.text(), QStringLiteral("c"));
}

}  // namespace
}  // namespace wfc
