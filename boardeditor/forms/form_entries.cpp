/*
 * Holds the dialog table as a function-local static map from form name to entry and runs an entry
 * by name. Reset empties the table and returns the four purpose flags to their start values.
 */
#include "boardeditor/forms/form_entries.h"

#include <map>

#include "platform/wfc/message_box.h"

namespace kvrmap {

int dialog_purpose = 0;
int picker_purpose = 0;
int picker_level = 1;
int elevation_purpose = 0;

namespace {
std::map<std::string, FormEntry>& entries() {
  static std::map<std::string, FormEntry> table;
  return table;
}
}  // namespace

void register_form_entry(const std::string& form, FormEntry entry) { entries()[form] = std::move(entry); }

bool has_form_entry(const std::string& form) { return entries().count(form) != 0; }

int run_form_entry(const std::string& form, FormCall call) {
  auto it = entries().find(form);
  // An empty entry counts as none.
  if (it != entries().end() && it->second) return it->second(call);
  if (call != FormCall::close)
    wfc::message_box("Not Available", "This command is not available in this version.", wfc::Icon::information);
  return 0;
}

void reset_form_entries() {
  entries().clear();
  dialog_purpose = 0;
  picker_purpose = 0;
  picker_level = 1;
  elevation_purpose = 0;
}

}  // namespace kvrmap
