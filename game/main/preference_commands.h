#pragma once
// The menu items that open the preference dialogs, the about box and the piece totals report.

namespace kvrgame {

class main_form;

void bind_preference_menu_items(main_form& form);
void set_form_back_color_command(main_form& form);

// The dialogs' remembered choices as the program starts.
void reset_preference_forms();

}  // namespace kvrgame
