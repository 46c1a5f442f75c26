#pragma once
// The line-of-sight and auto-reveal commands of the Advanced menu and the board popup's two checks.

namespace kvrgame {

class main_form;

void bind_los_menu_items(main_form& form);
void bind_los_popup_items(main_form& form);

// "Check Line Of Sight (LOS)": the check dialog, then the spotter prompt when a check was chosen.
void check_los_menu(main_form& form);

}  // namespace kvrgame
