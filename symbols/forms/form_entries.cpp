/*
 * Keeps named form entries in one map that register_form_entry fills, has_form_entry checks and
 * run_form_entry calls. Registering an empty function removes the name, and running an unknown
 * name shows an information box and returns 0.
 */
#include "symbols/forms/form_entries.h"

#include <map>

#include "platform/vcl/dialogs.h"

namespace kvrsym {

namespace {
// The map is a function-local static, so it is built on first use, even when another file
// registers during its own start-up.
std::map<std::string, FormEntryFn>& entries() {
  static std::map<std::string, FormEntryFn> table;
  return table;
}
}  // namespace

void register_form_entry(const std::string& form_name, FormEntryFn entry) {
  if (entry)
    entries()[form_name] = std::move(entry);
  else
    entries().erase(form_name);
}

bool has_form_entry(const std::string& form_name) { return entries().count(form_name) != 0; }

int run_form_entry(const std::string& form_name) {
  auto it = entries().find(form_name);
  if (it == entries().end()) {
    vcl::MessageDlg("Information", "This command is not available in this version.", wfc::Icon::information);
    return 0;
  }
  // A copy: the entry may register others while it runs.
  FormEntryFn fn = it->second;
  return fn();
}

void reset_form_entries() { entries().clear(); }

}  // namespace kvrsym
