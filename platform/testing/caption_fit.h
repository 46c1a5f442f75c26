#pragma once
// Whether every caption of an open form shows whole: each label, push button, check box, radio button,
// column header, status field, group title and combo box (its chosen item and its list's items) that
// shows now is measured in its own font against the box it has, and the menu bar against the window's
// width; so is each line of a read-only text box (a shown comment, a list of results), which must fit its
// width. A push button whose caption's run of blanks, meant to break it over two lines, shows within one
// line counts as broken too. A message box shows each line of its text as the text breaks it (see
// rebroken_box_lines).
// Tests call it on every window the programs open, so a caption that a font or a text change cuts is seen
// before a user sees it.

#include <string>
#include <vector>

#include "platform/wfc/form.h"
#include "platform/wfc/scripted_mode.h"

namespace wfc::testing {

// One line per caption that does not fit: the form, the control, its text, the size it needs and the
// size it has. Empty when all fit.
std::vector<std::string> cut_captions(const wfc::Form& form);

// One line per line of a message box's text that the box, laid out as message_box() shows it, breaks again
// although the text goes on after it (a stub of a word or two then stands on a line of its own inside the
// paragraph). Empty when the box shows the text's lines as they are broken. With `png_path`, the box is
// also left there as a screenshot.
std::vector<std::string> rebroken_box_lines(const BoxRecord& box, const std::string& png_path = {});

}  // namespace wfc::testing
