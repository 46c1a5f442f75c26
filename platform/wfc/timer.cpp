#include "platform/wfc/timer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <list>

#include "platform/wfc/internal/qt_form.h"
#include "platform/wfc/scripted_mode.h"

namespace wfc {

struct Timer::Impl {
  Timer* owner = nullptr;
  QTimer* qt = nullptr;
  int interval = 0;
  bool running = false;
  bool is_virtual = false;
  long long due = 0;
  long long order = 0;  // among timers due at the same moment, the one armed first fires first
};

namespace detail {
namespace {

long long virtual_clock = 0;
long long arm_counter = 0;

std::list<Timer::Impl*>& virtual_timers() {
  static std::list<Timer::Impl*> list;
  return list;
}

QElapsedTimer& real_clock() {
  static QElapsedTimer t = [] {
    QElapsedTimer e;
    e.start();
    return e;
  }();
  return t;
}

}  // namespace

void reset_virtual_clock() {
  for (Timer::Impl* t : virtual_timers()) t->due -= virtual_clock;
  virtual_clock = 0;
}

}  // namespace detail

long long virtual_now() { return detail::virtual_clock; }

void advance_virtual_clock(long long ms) {
  long long& clock = detail::virtual_clock;
  const long long target = clock + std::max(0LL, ms);
  detail::deliver_posted();
  // A timer that re-arms itself at 0 ms would never let the clock move; stop after a generous count.
  for (int guard = 0; guard < 1000000; ++guard) {
    Timer::Impl* next = nullptr;
    for (Timer::Impl* t : detail::virtual_timers())
      if (t->running && t->due <= target &&
          (!next || t->due < next->due || (t->due == next->due && t->order < next->order)))
        next = t;
    if (!next) break;
    clock = std::max(clock, next->due);
    next->due = clock + std::max(1, next->interval);
    next->order = ++detail::arm_counter;
    {
      detail::Dispatch d;
      next->owner->raise(ev::timer, next->interval);
    }
    detail::deliver_posted();
  }
  clock = std::max(clock, target);
  detail::deliver_posted();
}

Timer::Timer() : impl_(new Impl) { impl_->owner = this; }

Timer::~Timer() {
  stop();
  // A tick handler may destroy its own timer: the Qt timer goes once its signal has returned.
  if (impl_->qt) impl_->qt->deleteLater();
  delete impl_;
}

void Timer::start(int ms) {
  stop();
  impl_->interval = std::max(0, ms);
  impl_->running = true;
  if (scripted_mode()) {
    impl_->is_virtual = true;
    impl_->due = virtual_now() + std::max(1, impl_->interval);
    impl_->order = ++detail::arm_counter;
    detail::virtual_timers().push_back(impl_);
    return;
  }
  impl_->is_virtual = false;
  if (!impl_->qt) {
    impl_->qt = new QTimer();
    Impl* d = impl_;
    QObject::connect(impl_->qt, &QTimer::timeout, impl_->qt, [d] {
      detail::Dispatch guard;
      d->owner->raise(ev::timer, d->interval);
    });
  }
  impl_->qt->start(impl_->interval);
}

void Timer::stop() {
  impl_->running = false;
  if (impl_->is_virtual) {
    detail::virtual_timers().remove(impl_);
    impl_->is_virtual = false;
  }
  if (impl_->qt) impl_->qt->stop();
}

bool Timer::running() const { return impl_->running; }
int Timer::interval() const { return impl_->interval; }

long long tick_count() {
  if (scripted_mode()) return virtual_now();
  return detail::real_clock().elapsed();
}

void pause(int ms) {
  if (ms < 0) ms = 0;
  if (ScriptedMode* scripted = scripted_mode()) {
    detail::virtual_clock += ms;
    scripted->paused(ms);
    return;
  }
  if (QCoreApplication::instance()) {
    // Paint what changed before the wait, as drawing done just before a pause must show during it.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) w->repaint();
  }
  QThread::msleep(static_cast<unsigned long>(ms));
}

}  // namespace wfc
