#pragma once
// Commands of the main window whose dialogs live in their own files ("GetNewSet", "DefragSet", "ReSizeLv",
// "ReMaskSet", "ReOrder", "XTerSyms", "XUnitSyms") reach them through this table, so the window does not
// depend on them. A dialog's files register its entry at start-up; the window's item for a name without an
// entry is disabled, and a call without one says so in a box.

#include <functional>
#include <string>

namespace kvrsym {

// The entry shows the form modally (after any checks of its own) and returns its modal result.
using FormEntryFn = std::function<int()>;

void register_form_entry(const std::string& form_name, FormEntryFn entry);
bool has_form_entry(const std::string& form_name);
// Runs the registered entry; without one, an "Information" box says that the command is not available in
// this version, and 0 is returned.
int run_form_entry(const std::string& form_name);
// Forgets every entry (tests).
void reset_form_entries();

}  // namespace kvrsym
