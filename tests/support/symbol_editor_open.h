#pragma once
// The symbol editor's File > Open as the tests drive it through the main window: the set's file answered in
// the file dialog, and the choice of symbol kind that follows the open cancelled; and its new set, made the
// same way.

#include <string>

#include "platform/testing/script.h"
#include "platform/testing/vcl_driver.h"
#include "symbols/forms/form_entries.h"
#include "symbols/forms/main_form.h"

namespace kvr_test {

inline void open_set_from_menu(wfc::testing::Script& s, wfc::testing::VclForm& f, const std::string& path) {
  s.answer_file(path);
  wfc::testing::on_show(s, "GetChoice", [](wfc::testing::VclForm& c) { c.click("CancelBtn"); });
  f.pick("Load");
}

// File > New Set: the new-set dialog and the first image answered by stand-ins (a set made, no copy), and the
// choice of symbol kind that follows cancelled. The editor then holds "new.set", waiting for a name.
inline void make_new_set_from_menu(wfc::testing::Script& s, wfc::testing::VclForm& f) {
  kvrsym::register_form_entry("GetNewSet", [] {
    kvrsym::PromptMode = 1;
    return 1;
  });
  kvrsym::register_form_entry("NewImg", [] { return 1; });
  wfc::testing::on_show(s, "GetChoice", [](wfc::testing::VclForm& c) { c.click("CancelBtn"); });
  f.pick("NewSet");
}

}  // namespace kvr_test
