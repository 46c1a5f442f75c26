#pragma once
// A question answers only what the user did while it was on screen. Keys and clicks queued before it showed
// are dropped, and a key held down since before it (its repeats and its release) is not taken for an answer:
// a player who holds Return to step through a replay's pauses, or whose keys are still queued when the
// replay ends, does not answer the question that follows.
//
// A key that answers (Return, Enter, Escape, Space on a button, and in a message box any key that does not
// only move the focus) counts only once it has been pressed after the question showed and let go again: its
// press is held back until its release, and goes to its control then. Window systems do not always mark a
// held key's repeats: some repeat the press alone, unmarked, others send a release and a press at the same
// instant. Either way the key was never let go between two presses, so a held key never answers, whether
// its repeats are marked or not; a press and release is what a user gives on purpose. A button's shortcut
// (Alt+Y for a "&Yes") is such a key too: the window system offers it to the shortcuts as it goes down, so
// the message box takes it as a key press, and it clicks its button at its release.

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <vector>

namespace wfc::detail {

// Drops the keys and clicks already waiting for the program, posted or from the window system.
void drop_queued_input();

// Whether a key event answers a question when it reaches `target`: Return, Enter and Escape, Space on a push
// button, and, for a message box (`every_key`), every key but the modifiers and those that move the focus.
bool answers_a_question(const QKeyEvent& e, const QObject* target, bool every_key);

// The keys a window has seen since it showed.
class FreshKeys {
 public:
  // False for a key event the window must not take now: a repeat or release of a key it did not see
  // pressed, every event of a key held down, and the press of an answering key (`answering`), which is
  // held back and delivered to `target` when its release comes. The same event may come by more than once
  // (a control, then its window): it gets the same answer.
  bool takes(const QKeyEvent& e, QObject* target, bool answering);

 private:
  struct Key {
    int key = 0;
    enum State { down, pending, held } state = down;
    // A pending key's press, delivered at its release.
    Qt::KeyboardModifiers modifiers;
    QString text;
    QPointer<QObject> target;
  };
  bool decide(const QKeyEvent& e, QObject* target, bool answering);
  Key* find(int key);
  void forget(int key);
  bool same_instant_as_release(const QKeyEvent& e) const;

  std::vector<Key> keys_;
  // The time of each key's last release: a press at that very instant is the window system's repeat.
  std::vector<std::pair<int, quint64>> released_at_;
  const QEvent* last_ = nullptr;
  QEvent::Type last_type_ = QEvent::None;
  int last_key_ = 0;
  bool last_repeat_ = false;
  quint64 last_time_ = 0;
  bool last_answer_ = true;
  // The held-back press being delivered: it passes.
  const QEvent* delivering_ = nullptr;
};

// FreshKeys for a window and everything in it, while the filter lives (a message box).
class FreshKeysFilter : public QObject {
 public:
  explicit FreshKeysFilter(QWidget* window);
  ~FreshKeysFilter() override;
  FreshKeysFilter(const FreshKeysFilter&) = delete;
  FreshKeysFilter& operator=(const FreshKeysFilter&) = delete;

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override;

 private:
  QPointer<QWidget> window_;
  FreshKeys keys_;
};

}  // namespace wfc::detail
