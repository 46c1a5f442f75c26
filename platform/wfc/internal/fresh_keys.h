#pragma once
// A question answers only what the user typed while it was on screen. Keys and clicks queued before it
// showed are dropped, and a key held down since before it (its repeats and its release) is not taken for
// an answer: a player who holds Return to step through a replay's pauses, or whose keys are still queued
// when the replay ends, does not answer the question that follows.

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace wfc::detail {

// Drops the keys and clicks already waiting for the program, posted or from the window system.
void drop_queued_input();

// The keys whose press a window saw.
class FreshKeys {
 public:
  // False for a key event the window must not take: a repeat or a release of a key it did not see pressed.
  // The same event may come by more than once (a control, then its window): it gets the same answer.
  bool takes(const QKeyEvent& e) {
    if (&e == last_ && e.type() == last_type_ && e.key() == last_key_ && e.isAutoRepeat() == last_repeat_)
      return last_answer_;
    last_ = &e;
    last_type_ = e.type();
    last_key_ = e.key();
    last_repeat_ = e.isAutoRepeat();
    last_answer_ = decide(e);
    return last_answer_;
  }

 private:
  bool decide(const QKeyEvent& e) {
    const int key = e.key();
    auto it = std::find(down_.begin(), down_.end(), key);
    if (e.type() == QEvent::KeyPress) {
      if (e.isAutoRepeat()) return it != down_.end();
      if (it == down_.end()) down_.push_back(key);
      return true;
    }
    if (e.type() == QEvent::KeyRelease) {
      if (it == down_.end()) return false;
      if (!e.isAutoRepeat()) down_.erase(it);
      return true;
    }
    return true;
  }
  std::vector<int> down_;
  const QEvent* last_ = nullptr;
  QEvent::Type last_type_ = QEvent::None;
  int last_key_ = 0;
  bool last_repeat_ = false;
  bool last_answer_ = true;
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
