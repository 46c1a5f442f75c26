/*
 * Shows a modal form for choosing which pieces the piece list prints, by location, movement,
 * combat status and owner, and stores the choice in the print_* globals that print_settings
 * declares. The create handler sets every radio group to its "all" button and fills the owner
 * combo box. The OK handler then turns each radio group into a pair of include flags and the combo
 * row into print_owner_filter. Cancel, and any close that is not OK, leaves print_owner_filter at
 * -1, because run_print_pieces_options sets it to -1 before the form opens.
 */
#include "game/printouts/print_pieces_options_form.h"

#include "game/data/model/preferences.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/printouts/print_settings.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

// Each wfc::group style starts a new radio group: 103–105 for location, 106–108 for movement and
// 110–112 for combat. The control ids match the member ids in the header. In the movement and
// combat groups the "all" button sits above the first button of its group.
const wfc::DialogTemplate ID_print_pieces_options_form{
    "ID_print_pieces_options_form",
    "Options for Printing the Piece List ",
    {0, 0, 250, 178},
    wfc::modal_frame,
    "8.MS Sans Serif",
    {{101, "cancel", wfc::push_button, {136, 156, 50, 14}, "Cancel", wfc::cancel_button},
     {102, "ok", wfc::push_button, {192, 156, 50, 14}, "OK", wfc::default_button},
     {103, "all_locs", wfc::radio_button, {14, 16, 100, 10}, "All locations", wfc::group},
     {104, "in_pool", wfc::radio_button, {14, 28, 100, 10}, "In pools only", {}},
     {105, "on_board", wfc::radio_button, {14, 40, 100, 10}, "On board only", {}},
     {106, "moved", wfc::radio_button, {132, 28, 100, 10}, "Moved", wfc::group},
     {107, "all_move", wfc::radio_button, {132, 16, 100, 10}, "All move statuses", {}},
     {108, "not_moved", wfc::radio_button, {132, 40, 100, 10}, "Have not moved", {}},
     {109, "player", wfc::combo_box, {132, 74, 106, 80}, "", wfc::drop_down_list},
     {110, "combat", wfc::radio_button, {14, 82, 108, 10}, "Attacked/defended", wfc::group},
     {111, "all_combat", wfc::radio_button, {14, 70, 108, 10}, "All combat statuses", {}},
     {112, "no_combat", wfc::radio_button, {14, 94, 108, 10}, "Have not attacked/defended", {}},
     {113, "groupb_1", wfc::group_box, {6, 4, 116, 50}, " Location ", {}},
     {114, "groupb_2", wfc::group_box, {124, 4, 120, 50}, " Movement ", {}},
     {115, "groupb_3", wfc::group_box, {124, 58, 120, 50}, " Player ", {}},
     {116, "groupb_4", wfc::group_box, {6, 58, 116, 50}, " Combat ", {}},
     {117,
      "label_1",
      wfc::label,
      {8, 114, 236, 20},
      "NOTE:  Only known enemy pieces will be listed (hidden pieces remain hidden).",
      wfc::word_wrap}}};

namespace {

// a is the flag for the first choice and b for the other. all=true sets both to 1. all=false with
// first=true gives a=1, b=0. all=false with first=false gives a=0, b=1. The third button of each
// group (on_board, not_moved, no_combat) is never read; it counts as checked when neither of the
// others is.
void set_pair(std::uint8_t& a, std::uint8_t& b, bool all, bool first) {
  a = all || first ? 1 : 0;
  b = all || !first ? 1 : 0;
}

}  // namespace

print_pieces_options_form::print_pieces_options_form()
    : wfc::Form(ID_print_pieces_options_form, wfc::FormKind::modal) {
  // Row 0 of the combo box means every player, so player i ends up in row i + 1.
  bind(wfc::ev::create, [this](wfc::Event&) {
    set_background(wfc::rgb(dialog_back_color.red, dialog_back_color.green, dialog_back_color.blue));
    all_locs.set_checked(true);
    all_move.set_checked(true);
    all_combat.set_checked(true);
    player.add("All Players");
    for (int i = 0; i < player_count(); ++i) player.add(wfc::WString(player_name(i)));
    player.set_selected(0);
    return false;
  });
  ok.bind(wfc::ev::click, [this](wfc::Event&) {
    set_pair(print_pool_pieces, print_board_pieces, all_locs.checked(), in_pool.checked());
    set_pair(print_moved_pieces, print_unmoved_pieces, all_move.checked(), moved.checked());
    set_pair(print_combat_pieces, print_noncombat_pieces, all_combat.checked(), combat.checked());
    // A selected row of 0, or -1 when nothing is selected, gives 200, which means every owner. Row
    // 3 gives player 2.
    const int row = player.selected();
    print_owner_filter = row <= 0 ? 200 : row - 1;
    close(wfc::id_ok);
    return true;
  });
  cancel.bind(wfc::ev::click, [this](wfc::Event&) {
    print_owner_filter = -1;
    close(wfc::id_cancel);
    return true;
  });
}

void run_print_pieces_options() {
  // Only the OK handler writes a value other than -1, so any other way out of the form leaves -1.
  print_owner_filter = -1;
  print_pieces_options_form dialog;
  dialog.create(nullptr);
}

}  // namespace kvrgame
