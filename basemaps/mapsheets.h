#pragma once
// "Set Up Base Mapsheets Using Bitmap Files": the user adds sheet bitmaps, types each sheet's position at
// the main window's zoom level and sets the board size; "Continue" writes every sheet as three bitmaps, one
// per zoom level, and works out its positions at the other two.

#include <string>
#include <vector>

#include "platform/wfc/controls.h"
#include "platform/wfc/dialog_template.h"
#include "platform/wfc/form.h"

namespace kvrbase {

extern const wfc::DialogTemplate ID_mapsheets;

class mapsheets : public wfc::Form {
 public:
  mapsheets();

  void mapsheets_init();
  void add_mapsheet();
  void delete_mapsheet();
  bool write_mapsheet_bitmaps();
  void mapsheets_continue();
  void mapsheets_cancel();

  // Whether the window ended without "Continue" (Cancel, its close box, or an empty start).
  bool cancelled() const { return cancelled_; }
  int current_row = 0;
  // The files the program has open besides the sheets' own bitmaps (the main window's scan): no sheet is
  // written over one of them.
  std::vector<std::string> own_files;

 private:
  void fill_row(int row);
  // The integer in a position cell, as typed: leading blanks and a sign, then digits up to the first other
  // character; 0 without digits.
  long cell_position(int row, int column) const;
  // Every typed position is one a sheet can have; false after a message naming the first that is not.
  bool positions_valid() const;

  wfc::Grid grid;
  wfc::Label label_2, label_3, label_5;
  wfc::UpDown updown_3, updown_4;
  wfc::PushButton cb_1, cb_2, cb_3, cb_4;
  bool cancelled_ = false;
  bool finished_ = false;
};

// Opens the window modally over `owner`; true when it ended with "Continue".
bool run_mapsheets(wfc::Form* owner);

}  // namespace kvrbase
