// A question answers only what was typed while it was on screen: the real message box, made as the layer
// makes it, takes no key held down since before it showed, however the window system sends its repeats
// (marked as repeats, a release and a press at one instant, or unmarked presses), a button's shortcut
// included, and input queued before it is dropped. A key answers once pressed after the box showed and let
// go.
#include "platform/wfc/internal/fresh_keys.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <memory>
#include <string>
#include <vector>

#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "platform/wfc/controls.h"
#include "platform/wfc/event_ids.h"
#include "platform/wfc/form.h"
#include "platform/wfc/internal/message_box_qt.h"
#include "platform/wfc/message_box.h"
#include "platform/wfc/scripted_mode.h"

// Qt's step of a key press through the shortcuts, as its test keyboard and the window system take it.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text, bool autorep, ushort count);

namespace wfc {
namespace {

QString text_of(int key) {
  return key == Qt::Key_Return  ? QStringLiteral("\r")
         : key == Qt::Key_Space ? QStringLiteral(" ")
                                : QString();
}

void send(QWidget* to, QEvent::Type type, int key, bool repeat, quint64 at = 0) {
  QKeyEvent e(type, key, Qt::NoModifier, text_of(key), repeat);
  e.setTimestamp(at);
  QApplication::sendEvent(to, &e);
}

// How the window system tells of a key held down since before the box showed.
enum class Repeats { marked, same_instant_pairs, unmarked_presses };

// Sends `key` held down with its repeats, then let go.
void hold_then_let_go(QWidget* to, int key, Repeats how) {
  quint64 at = 1000;
  for (int i = 0; i < 3; ++i, at += 33) {
    switch (how) {
      case Repeats::marked:
        send(to, QEvent::KeyRelease, key, true, at);
        send(to, QEvent::KeyPress, key, true, at);
        break;
      case Repeats::same_instant_pairs:
        send(to, QEvent::KeyRelease, key, false, at);
        send(to, QEvent::KeyPress, key, false, at);
        break;
      case Repeats::unmarked_presses:
        send(to, QEvent::KeyPress, key, false, at);
        break;
    }
  }
  send(to, QEvent::KeyRelease, key, false, at);
}

TEST(FreshKeys, AQuestionTakesNoKeyHeldDownSinceBeforeItShowedAndAFreshPressAnswers) {
  struct Row {
    const char* what;
    int held;
    Repeats how;
    int fresh;
    int answer;  // index of the button the fresh key gives: 0 Yes, 1 No
  };
  const Row rows[] = {
      {"Return, marked repeats", Qt::Key_Return, Repeats::marked, Qt::Key_Return, 0},
      {"Return, release and press at one instant", Qt::Key_Return, Repeats::same_instant_pairs,
       Qt::Key_Escape, 1},
      {"Return, unmarked presses", Qt::Key_Return, Repeats::unmarked_presses, Qt::Key_Escape, 1},
      {"Space, marked repeats", Qt::Key_Space, Repeats::marked, Qt::Key_Escape, 1},
      {"Space, unmarked presses", Qt::Key_Space, Repeats::unmarked_presses, Qt::Key_Escape, 1},
      {"Escape, marked repeats", Qt::Key_Escape, Repeats::marked, Qt::Key_Return, 0},
      {"Escape, unmarked presses", Qt::Key_Escape, Repeats::unmarked_presses, Qt::Key_Space, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    detail::MessageBoxParts parts =
        detail::make_message_box("Further Actions", "Clear?", Icon::question, Buttons::yes_no, 0);
    QMessageBox& box = *parts.box;
    box.show();
    QWidget* target = parts.buttons[0].first;
    target->setFocus();
    {
      detail::FreshKeysFilter fresh(&box);
      hold_then_let_go(target, row.held, row.how);
      EXPECT_EQ(box.clickedButton(), nullptr);
      // A fresh press answers when it is let go.
      send(target, QEvent::KeyPress, row.fresh, false, 5000);
      EXPECT_EQ(box.clickedButton(), nullptr);
      send(target, QEvent::KeyRelease, row.fresh, false, 5080);
      EXPECT_EQ(box.clickedButton(), parts.buttons[static_cast<std::size_t>(row.answer)].first);
    }
    box.hide();
  }
}

// A press as the window system delivers it: offered to the shortcuts first (a button's Alt+letter), then,
// when none takes it, to the control.
void press_offered_to_shortcuts(QWidget* to, int key, Qt::KeyboardModifiers mods, bool repeat, quint64 at) {
  if (qt_sendShortcutOverrideEvent(to, static_cast<ulong>(at), key, mods, QString(), repeat, 1)) return;
  QKeyEvent e(QEvent::KeyPress, key, mods, QString(), repeat);
  e.setTimestamp(at);
  QApplication::sendEvent(to, &e);
}
void release_with(QWidget* to, int key, Qt::KeyboardModifiers mods, bool repeat, quint64 at) {
  QKeyEvent e(QEvent::KeyRelease, key, mods, QString(), repeat);
  e.setTimestamp(at);
  QApplication::sendEvent(to, &e);
}

// The buttons' shortcuts (Alt+Y for "&Yes", Alt+N for "&No") are keys like any other to a question: Alt+Y
// held down since before it showed answers nothing, by marked repeats or unmarked presses; Alt+N pressed
// afresh answers No at its release. Without the guard the same held Alt+Y answers Yes at its first repeat.
TEST(FreshKeys, AButtonsShortcutHeldDownDoesNotAnswer) {
  for (bool guarded : {false, true}) {
    for (bool marked : {true, false}) {
      SCOPED_TRACE(std::string(guarded ? "guarded" : "unguarded") + (marked ? ", marked" : ", unmarked"));
      detail::MessageBoxParts parts =
          detail::make_message_box("Further Actions", "Clear?", Icon::question, Buttons::yes_no, 0);
      QMessageBox& box = *parts.box;
      box.show();
      box.activateWindow();
      QApplication::processEvents();
      QWidget* target = parts.buttons[0].first;
      target->setFocus();
      std::unique_ptr<detail::FreshKeysFilter> fresh;
      if (guarded) fresh = std::make_unique<detail::FreshKeysFilter>(&box);
      quint64 at = 1000;
      for (int i = 0; i < 3; ++i, at += 33) {
        if (marked) release_with(target, Qt::Key_Y, Qt::AltModifier, true, at);
        press_offered_to_shortcuts(target, Qt::Key_Y, Qt::AltModifier, marked, at);
      }
      release_with(target, Qt::Key_Y, Qt::AltModifier, false, at);
      QApplication::processEvents();
      QAbstractButton* yes = parts.buttons[0].first;
      if (!guarded) {
        // The shortcut pressed Yes, which clicks itself a moment later.
        EXPECT_TRUE(yes->isDown() || box.clickedButton() == yes);
        box.hide();
        continue;
      }
      EXPECT_FALSE(yes->isDown());
      EXPECT_EQ(box.clickedButton(), nullptr);
      press_offered_to_shortcuts(target, Qt::Key_N, Qt::AltModifier, false, 5000);
      EXPECT_EQ(box.clickedButton(), nullptr);
      release_with(target, Qt::Key_N, Qt::AltModifier, false, 5080);
      EXPECT_EQ(box.clickedButton(), parts.buttons[1].first);
      fresh.reset();
      box.hide();
    }
  }
}

// A press made after the box showed and held until it repeats is a held key too: it never answers.
TEST(FreshKeys, APressHeldUntilItRepeatsDoesNotAnswer) {
  detail::MessageBoxParts parts =
      detail::make_message_box("Further Actions", "Clear?", Icon::question, Buttons::yes_no, 0);
  QMessageBox& box = *parts.box;
  box.show();
  QWidget* target = parts.buttons[0].first;
  {
    detail::FreshKeysFilter fresh(&box);
    send(target, QEvent::KeyPress, Qt::Key_Return, false, 100);
    send(target, QEvent::KeyPress, Qt::Key_Return, true, 600);
    send(target, QEvent::KeyRelease, Qt::Key_Return, false, 700);
    EXPECT_EQ(box.clickedButton(), nullptr);
    // Tab moves the focus to No without answering; a press and release of Space there answers No.
    send(target, QEvent::KeyPress, Qt::Key_Tab, false, 800);
    send(target, QEvent::KeyRelease, Qt::Key_Tab, false, 820);
    QWidget* no = parts.buttons[1].first;
    no->setFocus();
    send(no, QEvent::KeyPress, Qt::Key_Space, false, 900);
    send(no, QEvent::KeyRelease, Qt::Key_Space, false, 950);
    EXPECT_EQ(box.clickedButton(), parts.buttons[1].first);
  }
  box.hide();
}

const DialogTemplate ID_clear_form{"ID_clear_form",
                                   "Clear?",
                                   {0, 0, 140, 40},
                                   modal_frame,
                                   "8.MS Sans Serif",
                                   {{101, "textb_1", edit, {4, 4, 60, 12}, "", {}},
                                    {1, "ok", push_button, {4, 20, 50, 14}, "OK", default_button},
                                    {2, "cancel", push_button, {70, 20, 50, 14}, "Cancel", cancel_button}}};

// A window whose OK clears: with `fresh`, it takes only keys pressed once it shows.
class ClearForm : public Form {
 public:
  explicit ClearForm(bool fresh) : Form(ID_clear_form, FormKind::modal) {
    set_fresh_keys_only(fresh);
    ok.bind(ev::click, [this](Event&) {
      close(id_ok);
      return true;
    });
    cancel.bind(ev::click, [this](Event&) {
      close(id_cancel);
      return true;
    });
  }
  PushButton ok{*this, 1};
  PushButton cancel{*this, 2};
};

// The scripted keyboard: a key held down repeats into each form and box as it shows, as real key events
// marked as repeats. It closes a window that takes any key, not one that takes fresh keys only, nor a
// question; what the user does once they show answers them.
TEST(FreshKeys, AScriptsHeldKeyReachesEachWindowAsItShows) {
  std::vector<std::string> failures;
  testing::set_failure_reporter([&](const std::string& w) { failures.push_back(w); });
  {
    testing::Script s;
    s.hold_key(vk::enter);
    ClearForm plain(false);
    EXPECT_EQ(plain.create(), id_ok);
    EXPECT_EQ(s.closed_by_held_keys(), std::vector<std::string>{"ID_clear_form"});
    bool stayed_open = false;
    s.on_open("ID_clear_form", [&stayed_open](testing::Form& f) {
      stayed_open = f.is_open();
      f.tap(vk::escape);
    });
    ClearForm fresh(true);
    EXPECT_EQ(fresh.create(), id_cancel);
    EXPECT_TRUE(stayed_open);
    // Return, still held, is let go and pressed afresh: it answers.
    s.on_open("ID_clear_form", [](testing::Form& f) { f.tap(vk::enter); });
    ClearForm again(true);
    EXPECT_EQ(again.create(), id_ok);
    s.hold_key(vk::enter);
    s.answer_box_by({{KeyAct::tap, vk::escape}}, "Clear?");
    EXPECT_EQ(message_box("Clear?", "The replay?", Icon::question, Buttons::yes_no), id_no);
    EXPECT_FALSE(s.boxes().back().answered_by_held_key);
    s.answer_box_by({{KeyAct::click, id_yes}}, "Clear?");
    EXPECT_EQ(message_box("Clear?", "The replay?", Icon::question, Buttons::yes_no), id_yes);
    // A box that asks nothing takes the held key.
    s.answer_box_by({}, "Done");
    EXPECT_EQ(message_box("Done", "Cleared.", Icon::information), id_ok);
    EXPECT_TRUE(s.boxes().back().answered_by_held_key);
    EXPECT_TRUE(failures.empty());
    // A question the user leaves alone is a failure, answered as cautiously as can be.
    s.answer_box_by({}, "Clear?");
    EXPECT_EQ(message_box("Clear?", "The replay?", Icon::question, Buttons::yes_no), id_no);
    EXPECT_EQ(failures.size(), 1u);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  }
  EXPECT_TRUE(testing::held_keys().empty()) << "the keyboard is let go when the script ends";
  testing::set_failure_reporter([](const std::string& w) { ADD_FAILURE() << w; });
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
