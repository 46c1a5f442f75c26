#pragma once
// Timers on the GUI thread, the program's clock and the pause. In scripted mode all three run on the
// virtual clock that the test advances, so no test waits.

#include "platform/wfc/event.h"
#include "platform/wfc/event_ids.h"

namespace wfc {

// Raises ev::timer every interval until stopped. Ticks are delivered by whatever message loop runs,
// nested modal loops included; a tick handler may stop the timer or start it again with a new interval.
class Timer : public EventTarget {
 public:
  Timer();
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  // (Re)starts the timer: the first tick comes `ms` milliseconds from now.
  void start(int ms);
  void stop();
  bool running() const;
  int interval() const;

  struct Impl;

 private:
  Impl* impl_;
};

// Milliseconds since the program started.
long long tick_count();
// Waits `ms` milliseconds, first repainting what has changed; takes no user input and runs no timer.
void pause(int ms);

}  // namespace wfc
