#pragma once
// The Printouts menu: this screen, the entire board, the pieces and the classes, each under the wait
// cursor.

namespace kvrgame {

class main_form;

void bind_print_menu_items(main_form& form);

}  // namespace kvrgame
