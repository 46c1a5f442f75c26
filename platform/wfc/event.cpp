#include "platform/wfc/event.h"

namespace wfc {

void EventTarget::bind(int event_id, Handler handler) { bindings_.push_back({event_id, std::move(handler)}); }

void EventTarget::unbind_all(int event_id) {
  std::erase_if(bindings_, [event_id](const Binding& b) { return b.id == event_id; });
}

bool EventTarget::raise(Event& event) {
  // A handler may bind or unbind while it runs, so walk a snapshot of the handlers.
  std::vector<Handler> chain;
  for (auto it = bindings_.rbegin(); it != bindings_.rend(); ++it)
    if (it->id == event.id) chain.push_back(it->handler);
  for (auto& h : chain)
    if (h(event)) return true;
  return false;
}

bool EventTarget::raise(int event_id, std::intptr_t param1, std::intptr_t param2, void* data) {
  Event e{event_id, param1, param2, data};
  return raise(e);
}

bool EventTarget::has_handler(int event_id) const {
  for (const auto& b : bindings_)
    if (b.id == event_id) return true;
  return false;
}

}  // namespace wfc
