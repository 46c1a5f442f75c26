/*
 * Binds four main-menu items to printouts: this screen, the entire board, the piece list and the
 * class list. Each runs between the hourglass and normal cursors, and the view's top-left hex is
 * put back afterwards.
 */
#include "game/main/print_commands.h"

#include <functional>

#include "game/data/model/board.h"
#include "game/main/main_form.h"
#include "game/main/menu_binding.h"
#include "game/printouts/print_board.h"
#include "game/printouts/print_lists.h"

namespace kvrgame {

namespace {

void under_wait_cursor(main_form& form, const std::function<void()>& printout) {
  // Saved here and written back below, so the view keeps its top-left hex whatever the printout
  // leaves in it.
  const int top_left = view_top_left_hex;
  hourglass_cursors(form);
  printout();
  normal_cursors(form);
  view_top_left_hex = top_left;
}

void bind_item(main_form& form, int id, std::function<void()> printout) {
  // The printout is captured by value because the std::function parameter ends with this call,
  // while the binding outlives it.
  bind_menu_click(form.Mainmenu, id, [&form, printout] { under_wait_cursor(form, printout); });
}

}  // namespace

void bind_print_menu_items(main_form& form) {
  bind_item(form, 1105, [&form] { print_board(print_this_screen, &form); });
  bind_item(form, 1106, [&form] { print_board(print_entire_board, &form); });
  bind_item(form, 1108, [] { print_piece_list(); });
  bind_item(form, 1109, [] { print_class_list(); });
}

}  // namespace kvrgame
