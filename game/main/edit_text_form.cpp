#include "game/main/edit_text_form.h"

#include <algorithm>
#include <string>

#include "game/data/model/hand_over.h"
#include "game/main/main_form.h"
#include "game/data/files/program_lists.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

namespace {

constexpr int name_limit = 25;

// "\n\r" breaks a line in the program's texts; the label breaks at "\n". Carriage returns right after a
// line break are dropped, however many there are.
std::string label_text(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    out += s[i];
    if (s[i] != '\n') continue;
    while (i + 1 < s.size() && s[i + 1] == '\r') ++i;
  }
  return out;
}

}  // namespace

const wfc::DialogTemplate ID_edit_text_form{
    "ID_edit_text_form",
    "Edit Name/Text",
    {0, 0, 206, 40},
    wfc::modal_frame,
    "10.MS Sans Serif.Bold",
    {{101, "textbox", wfc::edit, {6, 13, 128, 14}, "", wfc::limit(name_limit) | wfc::horizontal_scroll},
     {102, "ok_button", wfc::push_button, {144, 4, 56, 14}, "OK", wfc::default_button},
     {103, "cancel_button", wfc::push_button, {144, 22, 56, 14}, "Cancel", {}}}};

edit_text_form::edit_text_form() : wfc::Form(ID_edit_text_form, wfc::FormKind::modal) {
  bind(wfc::ev::create, [this](wfc::Event&) {
    set_background(wfc::rgb(dialog_back_color.red, dialog_back_color.green, dialog_back_color.blue));
    if (game_file_path.name().empty()) set_caption("Enter New Game Name");
    textbox.set_font("10.MS Sans Serif");
    textbox.set_text_color(wfc::rgb(0, 0, 128));
    // Typing stops at 25 characters, but a longer name handed in is shown and given back whole.
    if (typed_name.empty()) {
      textbox.set_limit(std::max<int>(name_limit, static_cast<int>(entered_text.length())));
      textbox.set_text(entered_text);
    } else {
      // Its bytes count at least its letters: the field takes it whole, then stops typing at its length.
      textbox.set_limit(std::max<int>(name_limit, static_cast<int>(typed_name.size())));
      textbox.set_path(typed_name);
      textbox.set_limit(std::max<int>(name_limit, static_cast<int>(textbox.text().length())));
    }
    textbox.focus();
    textbox.set_caret(static_cast<int>(textbox.text().length()));
    return false;
  });
  ok_button.bind(wfc::ev::click, [this](wfc::Event&) {
    entered_text = textbox.text();
    entered_name = textbox.path();
    close(wfc::id_ok);
    return true;
  });
  cancel_button.bind(wfc::ev::click, [this](wfc::Event&) {
    close(wfc::id_cancel);
    return true;
  });
}

const wfc::DialogTemplate ID_generic_list_display_form{
    "ID_generic_list_display_form",
    "Information Item List",
    {0, 0, 260, 190},
    wfc::modal_frame,
    "8.MS Sans Serif",
    {{102, "label_1", wfc::label, {6, 4, 248, 34}, "", wfc::word_wrap},
     {101, "lb_1", wfc::list_box, {6, 40, 248, 124}, "", wfc::border | wfc::vertical_scroll},
     {103, "cb_1", wfc::push_button, {105, 170, 50, 14}, "OK", wfc::default_button}}};

generic_list_display_form::generic_list_display_form()
    : wfc::Form(ID_generic_list_display_form, wfc::FormKind::modal) {
  bind(wfc::ev::create, [this](wfc::Event&) {
    label_1.set_text(label_text(generic_list_title));
    for (const std::string& line : generic_list_lines) lb_1.add(line);
    return false;
  });
  cb_1.bind(wfc::ev::click, [this](wfc::Event&) {
    close(wfc::id_ok);
    return true;
  });
}

void run_generic_list_display() {
  generic_list_display_form list;
  list.create(parent_form);
}

}  // namespace kvrgame
