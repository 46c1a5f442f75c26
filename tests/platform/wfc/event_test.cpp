/*
 * Checks how an EventTarget dispatches by event id: the newest binding for an id runs first, and
 * the first handler returning true ends the dispatch. raise reports whether any handler handled
 * the event, bindings made during a dispatch wait for the next raise, and raise's parameters reach
 * the handler.
 */
#include "platform/wfc/event.h"

#include <gtest/gtest.h>

#include <string>

namespace wfc {
namespace {

TEST(EventBinding, NewestFirstAndFirstHandledEndsDispatch) {
  EventTarget t;
  std::string order;
  t.bind(5, [&](Event&) { order += "a"; return true; });
  t.bind(5, [&](Event&) { order += "b"; return false; });
  t.bind(5, [&](Event&) { order += "c"; return false; });
  t.bind(6, [&](Event&) { order += "x"; return true; });
  EXPECT_TRUE(t.raise(5));
  // c and b return false, so dispatch falls through to a, which handles it; x, bound to id 6,
  // never runs.
  EXPECT_EQ(order, "cba");

  order.clear();
  t.bind(5, [&](Event&) { order += "d"; return true; });
  EXPECT_TRUE(t.raise(5));
  EXPECT_EQ(order, "d");  // the newest handled it: the older ones never ran
}

TEST(EventBinding, UnhandledEventReportsFalse) {
  EventTarget t;
  int calls = 0;
  t.bind(1, [&](Event&) { ++calls; return false; });
  EXPECT_FALSE(t.raise(1));
  EXPECT_FALSE(t.raise(2));
  EXPECT_EQ(calls, 1);
}

TEST(EventBinding, HandlerBindingDuringDispatchRunsNextTime) {
  EventTarget t;
  int late = 0;
  t.bind(1, [&](Event&) {
    t.bind(1, [&](Event&) { ++late; return true; });
    return false;
  });
  t.raise(1);
  // The binding made inside the first dispatch did not join it.
  EXPECT_EQ(late, 0);
  t.raise(1);
  EXPECT_EQ(late, 1);
}

TEST(EventBinding, ParametersReachTheHandler) {
  EventTarget t;
  int seen = 0;
  t.bind(ev::size, [&](Event& e) { seen = static_cast<int>(e.param1 * 1000 + e.param2); return true; });
  t.raise(ev::size, 640, 480);
  // 640 * 1000 + 480 gives 640480, so one number checks both parameters and their order.
  EXPECT_EQ(seen, 640480);
}

}  // namespace
}  // namespace wfc
