#include "game/main/cycle_units.h"

#include <string>

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/preferences.h"
#include "game/main/hover_info.h"
#include "game/main/main_form.h"
#include "game/main/play_commands.h"
#include "game/players/rules/visibility.h"
#include "game/view/draw_board.h"
#include "game/view/scrolling.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

int cycle_list[cycle_list_room] = {-1};
int cycle_position = -1;

namespace {
enum : int {
  id_unit_list = 101,
  id_ok = 106,
  id_cancel = 107,
};

bool showable_spot(int p) {
  if (p < 0 || p >= unit_count) return false;
  const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
  return (u.flags & unit_in_pool) == 0 && u.location >= 0 && u.location < hex_count;
}

int last_filled() {
  for (int i = cycle_list_room - 1; i >= 0; --i)
    if (cycle_list[i] >= 0) return i;
  return 0;
}
}  // namespace

const wfc::DialogTemplate ID_cycle_units_form{
    "ID_cycle_units_form",
    "Cycle Through On-Map Pieces",
    {0, 0, 220, 150},
    wfc::modal_frame,
    "12.MS Sans Serif.Bold",
    {{id_unit_list, "unit_list", wfc::list_box, {8, 8, 204, 110}, "", {}},
     {id_ok, "ok", wfc::push_button, {40, 126, 60, 16}, "OK", wfc::default_button},
     {id_cancel, "cancel", wfc::push_button, {120, 126, 60, 16}, "Cancel", wfc::cancel_button}}};

cycle_units_form::cycle_units_form()
    : wfc::Form(ID_cycle_units_form, wfc::FormKind::modal),
      unit_list(*this, id_unit_list),
      ok(*this, id_ok),
      cancel(*this, id_cancel) {
  bind(wfc::ev::create, [this](wfc::Event&) {
    set_background(wfc::rgb(dialog_back_color.red, dialog_back_color.green, dialog_back_color.blue));
    build_cycle_list();
    for (int i = 0; i < cycle_list_room && cycle_list[i] >= 0; ++i) {
      const unit_info_struct& u = unit_info[static_cast<std::size_t>(cycle_list[i])];
      // Pieces the player may not see are listed without their names.
      unit_list.add(
          wfc::WString(unit_visibility(cycle_list[i]) >= 2 ? std::string(u.name) : std::string("?")));
    }
    if (unit_list.count() > 0) unit_list.set_selected(0);
    return false;
  });
  ok.bind(wfc::ev::click, [this](wfc::Event&) {
    cycle_position = unit_list.count() > 0 && unit_list.selected() >= 0 ? unit_list.selected() : -1;
    close(id_ok);
    return true;
  });
  cancel.bind(wfc::ev::click, [this](wfc::Event&) {
    cycle_position = -1;
    close(id_cancel);
    return true;
  });
}

void build_cycle_list() {
  int n = 0;
  for (int p = 0; p < unit_count && n < cycle_list_room - 1; ++p)
    if (showable_spot(p)) cycle_list[n++] = p;
  // Stepping back from the first entry looks for the last filled one from the far end of the list, so
  // nothing of an earlier, longer list may be left there.
  for (int i = n; i < cycle_list_room; ++i) cycle_list[i] = -1;
}

void cycle_step(main_form& form, int direction) {
  if (cycle_position < 0) return;
  int first_unseen = -1;
  // Every entry is tried at most once a round, so a list whose pieces all left the board ends too.
  for (int tries = 0; tries <= cycle_list_room; ++tries) {
    if (direction > 0) {
      ++cycle_position;
      if (cycle_position >= cycle_list_room || cycle_list[cycle_position] < 0) cycle_position = 0;
    } else if (direction < 0) {
      cycle_position = cycle_position == 0 ? last_filled() : cycle_position - 1;
    }
    const int p = cycle_list[cycle_position];
    if (p < 0) return;
    if (unit_visibility(p) == 0) {
      if (p == first_unseen) break;
      if (first_unseen < 0) first_unseen = p;
      if (direction == 0) direction = 1;
      continue;
    }
    if (!showable_spot(p)) {
      if (direction == 0) direction = 1;
      continue;
    }
    const int location = unit_info[static_cast<std::size_t>(p)].location;
    take_info_box_rects(form);
    show_cycling_piece_info(p);
    scroll_hex_into_view(location);
    set_scroll_bars(form);
    board_paint(form);
    flash_hex_repeatedly(location, 3, 200);
    board_paint(form);
    redraw_hex(location);
    return;
  }
  wfc::message_box(
      "No Units Found",
      "There were no known units found meeting the specificiations. \n\rClick Ok to Cancel the cycle "
      "operation.",
      wfc::Icon::information);
  stop_button_click(form);
}

}  // namespace kvrgame
