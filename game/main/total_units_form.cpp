/*
 * Produces the per-class piece report. The free function build_piece_totals walks unit_info once,
 * tallying board and pool counts for each class, then formats one line per class. The form's
 * member of the same name reruns it and refills lb_1 whenever either check box is clicked or the
 * player selection changes. player_filter_ is the combo index: 0 stands for all players and i + 1
 * for player i, the same convention the free function expects.
 */
#include "game/main/total_units_form.h"

#include <cstring>

#include "game/data/model/game_model.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

const wfc::DialogTemplate ID_TotalOfUnitsOnMap{
    "ID_TotalOfUnitsOnMap",
    "Total Quantity of Pieces On Map By Class",
    {0, 0, 260, 220},
    wfc::modal_frame,
    "8.MS Sans Serif",
    {{101, "PlayerList", wfc::combo_box, {100, 6, 150, 100}, "", wfc::drop_down_list},
     {102, "label_1", wfc::label, {8, 8, 90, 10}, "Show Pieces for Player:", {}},
     {103, "checkbox_1", wfc::check_box, {8, 24, 244, 10},
      "Only show classes with at least one value assigned (i.e., not markers)", {}},
     {104, "OK", wfc::push_button, {100, 198, 60, 16}, "Close", wfc::default_button | wfc::cancel_button},
     {105, "lb_1", wfc::list_box, {8, 52, 244, 140}, "", wfc::vertical_scroll},
     {106, "checkbox_2", wfc::check_box, {8, 36, 244, 10}, "Only show pieces on the map/board.", {}}}};

namespace {

// Counts are padded to this width. For example, " 12 / 3" is 7 characters and gets 9 blanks before
// the class name.
constexpr std::size_t name_column = 16;

// A value type of 1, 2 or 3 counts as an assigned value; type 0 means the slot is empty.
bool class_has_value(const class_struct& c) {
  for (std::uint8_t t : c.value_types)
    if (t == 1 || t == 2 || t == 3) return true;
  return false;
}

}  // namespace

std::vector<std::string> build_piece_totals(int player_filter, bool valued_only, bool board_only) {
  const int n = static_cast<int>(class_end_index());
  // -1 marks a class not yet met, which keeps it out of the report. 0 marks a class whose pieces
  // passed the filters.
  std::vector<int> board(static_cast<std::size_t>(n), -1), pool(static_cast<std::size_t>(n), -1);
  std::vector<std::string> lines;
  lines.push_back(board_only ? "On Board        Class Name" : "Board/Pools     Class Name");
  lines.push_back("  ");
  const PieceSight sight;
  for (int p = 0; p < unit_count; ++p) {
    const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    const int c = u.class_index;
    // A piece in a pool counts as the pool lists show it: a pool its owner keeps from the others adds
    // nothing to their totals, not even the number of its pieces.
    if (c < 0 || c >= n || sight.where_it_lies(p) != 3) continue;
    const class_struct& cls = class_array[static_cast<std::size_t>(c)];
    // With filter 1 only owner 0 passes, with filter 2 owner 1, and so on.
    if (player_filter > 0 && cls.owner != player_filter - 1) continue;
    const std::size_t k = static_cast<std::size_t>(c);
    // Once a class already has a counted piece, the value check is skipped for its later pieces.
    if (valued_only && board[k] < 1 && pool[k] < 1 && !class_has_value(cls)) continue;
    // In board-only mode pool stays -1 and is never printed.
    if (!board_only && pool[k] < 0) pool[k] = 0;
    // Counted from 0 in both modes: starting the board-only count at -1 would leave every class one short.
    if (board[k] < 0) board[k] = 0;
    // A piece whose location is outside the map range still marks its class as met but adds to
    // neither count.
    if (static_cast<unsigned>(u.location) >= static_cast<unsigned>(unit_end_location)) continue;
    if ((u.flags & unit_in_pool) == 0)
      ++board[k];
    else if (!board_only)
      ++pool[k];
  }
  const std::size_t heading_lines = lines.size();
  for (int c = 0; c < n; ++c) {
    const std::size_t k = static_cast<std::size_t>(c);
    // A class with board 0 and pool 2 is shown as " 0 / 2", but it is dropped in board-only mode.
    if (board[k] <= 0 && pool[k] <= 0) continue;
    if (board_only && board[k] <= 0) continue;
    std::string line = board_only ? "   " + std::to_string(board[k])
                                  : " " + std::to_string(board[k]) + " / " + std::to_string(pool[k]);
    if (line.size() < name_column) line.append(name_column - line.size(), ' ');
    const class_struct& cls = class_array[k];
    // strnlen bounds the name by its array, so a name filling all of it without a terminator is
    // still read safely.
    line += std::string(cls.name, strnlen(cls.name, sizeof cls.name));
    lines.push_back(line);
  }
  // Only the two heading lines are present, so no class matched the filters.
  if (lines.size() == heading_lines) lines.push_back("No pieces found matching criteria");
  return lines;
}

TotalOfUnitsOnMap::TotalOfUnitsOnMap() : wfc::Form(ID_TotalOfUnitsOnMap, wfc::FormKind::modal) {
  bind(wfc::ev::create, [this](wfc::Event&) {
    set_tab_order_by_id();
    lb_1.set_font("8.Courier New");
    checkbox_1.set_checked(true);
    checkbox_2.set_checked(false);
    // Every opening starts from All Players with classes that have values, over both board and
    // pools, whatever the last run showed.
    player_filter_ = 0;
    PlayerList.clear();
    PlayerList.add("All Players");
    const int players = player_count();
    for (int i = 0; i < players; ++i) PlayerList.add(wfc::WString(player_name(i)));
    build_piece_totals();
    PlayerList.set_selected(0);
    return false;
  });
  PlayerList.bind(wfc::ev::select_change, [this](wfc::Event&) {
    totals_player_select();
    return false;
  });
  for (wfc::CheckBox* b : {&checkbox_1, &checkbox_2})
    b->bind(wfc::ev::click, [this](wfc::Event&) {
      build_piece_totals();
      return false;
    });
  OK.bind(wfc::ev::click, [this](wfc::Event&) {
    close(wfc::id_ok);
    return true;
  });
}

void TotalOfUnitsOnMap::totals_player_select() {
  player_filter_ = PlayerList.selected();
  // A negative index (no selection) is treated as All Players.
  if (player_filter_ < 0) player_filter_ = 0;
  build_piece_totals();
}

void TotalOfUnitsOnMap::build_piece_totals() {
  lb_1.clear();
  for (const std::string& line :
       kvrgame::build_piece_totals(player_filter_, checkbox_1.checked(), checkbox_2.checked()))
    lb_1.add(wfc::WString(line));
}

bool TotalOfUnitsOnMap_create(wfc::Form* parent) {
  TotalOfUnitsOnMap dialog;
  return dialog.create(parent) >= 0;
}

}  // namespace kvrgame
