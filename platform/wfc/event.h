#pragma once
// Events and their dispatch: every window, control and the application object route their events
// through an EventTarget, so one rule decides which handler runs.

#include <cstdint>
#include <functional>
#include <vector>

namespace wfc {

// Event numbers as the programs name them.
namespace ev {
// The form's window moved on the screen (param1, param2: its new left and top).
constexpr int move = 3;
constexpr int size = 13;
constexpr int start = 57;
constexpr int run = 58;
constexpr int end = 59;
constexpr int close = 84;
constexpr int create = 87;
constexpr int destroy = 88;
constexpr int timer = 89;
}  // namespace ev

struct Event {
  int id = 0;
  std::intptr_t param1 = 0;
  std::intptr_t param2 = 0;
  void* data = nullptr;  // an event-specific block (the application's result block, a control, ...)
};

class EventTarget {
 public:
  using Handler = std::function<bool(Event&)>;

  // The newest binding runs first; the first handler that reports "handled" ends the dispatch.
  void bind(int event_id, Handler handler);
  void unbind_all(int event_id);
  // Returns true when some handler reported the event handled.
  bool raise(Event& event);
  bool raise(int event_id, std::intptr_t param1 = 0, std::intptr_t param2 = 0, void* data = nullptr);
  bool has_handler(int event_id) const;

 private:
  struct Binding {
    int id;
    Handler handler;
  };
  std::vector<Binding> bindings_;
};

}  // namespace wfc
