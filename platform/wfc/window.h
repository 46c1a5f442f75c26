#pragma once
// A plain top-level window: the least a program's main window needs until it is built as a form.
// Closing it raises ev::close (a handler returning true keeps it open), then ev::destroy.

#include <memory>
#include <string>

#include "platform/wfc/event.h"
#include "platform/wfc/geometry.h"

namespace wfc {

class TopWindow : public EventTarget {
 public:
  TopWindow();
  virtual ~TopWindow();
  // Creates the native window; false when it could not be created.
  bool create(const std::string& caption, int width, int height);
  bool created() const;
  void show();
  // Asks the window to close, as the user's close button does.
  void close();
  void set_caption(const std::string& caption);
  // The outer window rectangle in screen pixels (empty before create).
  Rect rect() const;
  // The native widget, for the layer's own use.
  void* native() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace wfc
