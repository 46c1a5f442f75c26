#pragma once
// The symbol editor's File > Open as the tests drive it through the main window: the set's file answered in
// the file dialog, and the choice of symbol kind that follows the open cancelled.

#include <string>

#include "platform/testing/script.h"
#include "platform/testing/vcl_driver.h"

namespace kvr_test {

inline void open_set_from_menu(wfc::testing::Script& s, wfc::testing::VclForm& f, const std::string& path) {
  s.answer_file(path);
  wfc::testing::on_show(s, "GetChoice", [](wfc::testing::VclForm& c) { c.click("CancelBtn"); });
  f.pick("Load");
}

}  // namespace kvr_test
