#pragma once
// The two windows that keep the user informed while the program works and cannot take input: the status
// window Form2 ("Conversion Status") ticks off the steps of a run; the wait window please_wait says what is
// being loaded or written. Neither takes input; their caller repaints them after each change.

#include <string>

#include "platform/wfc/controls.h"
#include "platform/wfc/dialog_template.h"
#include "platform/wfc/form.h"

namespace kvrbase {

extern const wfc::DialogTemplate ID_Form2;
extern const wfc::DialogTemplate ID_please_wait;

class Form2 : public wfc::Form {
 public:
  static constexpr int row_count = 7;
  Form2();

  // Creates the window modeless beside its owner and shows it, every row unticked.
  void open(wfc::Form* owner);
  // Shows row n's tick (1 to 7), draws its label in navy and the next row's, if any, in blue.
  void mark_row_done(int n);
  void hide_tick(int n);
  bool tick_shown(int n) const;
  // Row n was marked done in this run (kept after the window closes).
  bool row_done(int n) const { return n >= 1 && n <= row_count && done_[n - 1]; }
  // The row in progress (the last one drawn in blue), 0 when none.
  int current_row() const { return current_row_; }

 private:
  wfc::PictureBox ticks_[row_count];
  wfc::Label labels_[row_count];
  wfc::Label label_8;
  int current_row_ = 0;
  bool done_[row_count] = {};
};

class please_wait : public wfc::Form {
 public:
  please_wait();
  // Creates and shows the window with the texts of its template.
  void open(wfc::Form* owner);
  void set_wait_caption(const std::string& text);
  void set_wait_text(const std::string& text);
  std::string wait_text() const;

 private:
  wfc::Label label_1;
};

}  // namespace kvrbase
