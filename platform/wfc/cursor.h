#pragma once
// Mouse cursors and the pointer.

#include <string>

#include "platform/wfc/geometry.h"

namespace wfc {

class Cursor {
 public:
  enum class Shape { none, arrow, wait, cross, hand, ibeam, size_all, resource };
  Cursor() = default;
  static Cursor arrow() { return Cursor(Shape::arrow); }
  static Cursor wait() { return Cursor(Shape::wait); }
  static Cursor cross() { return Cursor(Shape::cross); }
  static Cursor hand() { return Cursor(Shape::hand); }
  // A cursor drawn from the program's cursor resource (see resources.h); a cross when it is missing.
  static Cursor resource(int id) {
    Cursor c(Shape::resource);
    c.resource_ = id;
    return c;
  }
  Shape shape() const { return shape_; }
  int resource_id() const { return resource_; }
  bool empty() const { return shape_ == Shape::none; }
  friend bool operator==(const Cursor&, const Cursor&) = default;

 private:
  explicit Cursor(Shape s) : shape_(s) {}
  Shape shape_ = Shape::none;
  int resource_ = 0;
};

// The wait cursor over every window of the program while on (nests).
void begin_wait_cursor();
void end_wait_cursor();
bool wait_cursor_on();

// Screen position of the pointer. Moving it works where the window system allows it; scripted mode
// records the move.
Point pointer_position();
void set_pointer_position(int x, int y);

}  // namespace wfc
