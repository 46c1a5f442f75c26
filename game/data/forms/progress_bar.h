#pragma once
// prog_bar: the small window through which every long operation shows that it is working. It has no
// buttons and takes no input; the caller sets its caption, text and range, moves the bar, and closes it.

#include <memory>
#include <string>

#include "platform/wfc/controls.h"
#include "platform/wfc/form.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_prog_bar;

class prog_bar : public wfc::Form {
 public:
  // The window is made by prog_bar_create.
  prog_bar();
  ~prog_bar() override;

  // Both exist only while the window does.
  std::unique_ptr<wfc::ProgressBar> bar;
  std::unique_ptr<wfc::Label> label_1;

 private:
  bool on_create(wfc::Event& e);
  bool on_close(wfc::Event& e);
  bool on_destroy(wfc::Event& e);
};

// Creates the window as a child of `parent` (the main form, or the window in the foreground) and returns
// at once; true when the window exists.
bool prog_bar_create(prog_bar& form, wfc::Form* parent);

// The one progress window of the program's services (LoaderProgress): opened over the window in the
// foreground with a caption (empty: its own) and a text over a range of 0 to 100, its text changed, its bar
// moved, closed. Each does nothing while no window is open.
void progress_window_open(const std::string& caption, const std::string& text);
void progress_window_text(const std::string& text);
void progress_window_set(int position);
void progress_window_close();

}  // namespace kvrgame
