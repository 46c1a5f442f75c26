/*
 * The "Add or Edit Turn Names" dialog shows the stored turn names in a one-column editable grid
 * and writes back what the player typed. The base constructor builds each control from the
 * template and binds create and the two button clicks to virtual handlers, which the derived form
 * overrides. Create fills turn_name_grid_rows rows from turn_names_for_grid. Save Changes reads
 * every row back and compares it with the stored names. When anything differs, the change must
 * first be allowed through may_change_or_refuse. A successful save is then written into the replay
 * as a rule change.
 */
#include "game/replay/edit_turn_names_form.h"

#include <string>
#include <vector>

#include "game/data/files/program_lists.h"
#include "game/pieces/rules/keepers.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/turns.h"

namespace kvrgame {

namespace {
enum : int {
  id_ok = 1,
  id_cancel = 2,
  id_grid_1 = 101,
  id_label_1,
  id_label_2,
};
}  // namespace

const wfc::DialogTemplate ID_edit_turn_names_form{
    "ID_edit_turn_names_form",
    "Add or Edit Turn Names",
    {0, 0, 250, 220},
    wfc::modal_frame,
    "12.MS Sans Serif.Bold",
    {{id_grid_1, "grid_1", wfc::grid, {8, 20, 234, 170}, "", wfc::row_labels | wfc::no_header},
     {id_label_1, "label_1", wfc::label, {8, 8, 27, 10}, "Turn #", {}},
     {id_label_2, "label_2", wfc::label, {36, 8, 190, 10}, "Turn Name", {}},
     {id_ok, "ok", wfc::push_button, {50, 198, 70, 15}, "Save Changes", wfc::default_button},
     {id_cancel, "cancel", wfc::push_button, {140, 198, 60, 15}, "Cancel", wfc::cancel_button}}};

// The bound lambdas call the virtual handlers through this, so the overrides in
// edit_turn_names_form are the ones that run once the form exists.
edit_turn_names_form_Base::edit_turn_names_form_Base()
    : wfc::Form(ID_edit_turn_names_form, wfc::FormKind::modal),
      grid_1(*this, id_grid_1),
      label_1(*this, id_label_1),
      label_2(*this, id_label_2),
      ok(*this, id_ok),
      cancel(*this, id_cancel) {
  bind(wfc::ev::create, [this](wfc::Event& e) { return edit_turn_names_form_create(e); });
  ok.bind(wfc::ev::click, [this](wfc::Event& e) { return ok_click(e); });
  cancel.bind(wfc::ev::click, [this](wfc::Event& e) { return cancel_click(e); });
}

bool edit_turn_names_form::edit_turn_names_form_create(wfc::Event&) {
  set_background(wfc::rgb(dialog_back_color.red, dialog_back_color.green, dialog_back_color.blue));
  set_sizing_frame(resizable_forms != 0);
  grid_1.set_font("10.MS Sans Serif.Bold");
  label_1.set_font("10.MS Sans Serif.Bold");
  label_2.set_font("10.MS Sans Serif.Bold");

  // Redraw stays suspended until resume_redraw below, so the row labels and cells for every turn
  // are filled without a repaint per change.
  grid_1.suspend_redraw();
  grid_1.set_columns(1);
  grid_1.set_rows(turn_name_grid_rows);
  grid_1.set_editable(true);
  grid_1.set_column_width(0, grid_1.rect().width - dialog_x(22));
  // The rows are labelled with their turn numbers, which start at 0.
  grid_1.set_row_labels(true);
  for (int row = 0; row < turn_name_grid_rows; ++row) grid_1.set_row_label(row, wfc::WString(std::to_string(row)));
  std::vector<wfc::WString> names = turn_names_for_grid();
  // Both this loop and ok_click index the vector by grid row, so it needs at least
  // turn_name_grid_rows entries. An empty name leaves its cell blank.
  for (int row = 0; row < turn_name_grid_rows; ++row)
    if (!names[static_cast<std::size_t>(row)].empty()) grid_1.set_cell(row, 0, names[static_cast<std::size_t>(row)]);
  grid_1.resume_redraw();
  return false;
}

bool edit_turn_names_form::ok_click(wfc::Event&) {
  std::vector<wfc::WString> rows(turn_name_grid_rows);
  for (int row = 0; row < turn_name_grid_rows; ++row) rows[static_cast<std::size_t>(row)] = grid_1.cell(row, 0);
  // The names are the game's, shown to every player alike: the gamemaster's, or every player's agreed.
  const std::vector<wfc::WString> before = turn_names_for_grid();
  std::string change;
  // The changed rows are joined into one text, for example "Turn names: turn 3 named \"North\",
  // turn 7 unnamed" when turn 3 is renamed and turn 7 is cleared.
  for (std::size_t row = 0; row < rows.size(); ++row)
    if (rows[row].left(turn_name_size) != before[row])
      change +=
          std::string(change.empty() ? "Turn names: turn " : ", turn ") + std::to_string(row) +
          (rows[row].empty() ? " unnamed" : " named \"" + rows[row].left(turn_name_size).bytes() + "\"");
  // Permission is asked only when some row changed. A refusal closes the dialog as Cancel would,
  // and nothing is saved. An unchanged grid is still saved, but no rule change is recorded.
  if (!change.empty() && !may_change_or_refuse(Thing::game_settings(), "Add or Edit Turn Names", change)) {
    close(id_cancel);
    return true;
  }
  // A failure has told the player and kept the old names; the dialog closes either way.
  if (save_turn_names_from_grid(rows) && !change.empty()) replay_record_rule_change(change);
  // 1 is the same value as id_ok.
  close(1);
  return true;
}

bool edit_turn_names_form::cancel_click(wfc::Event&) {
  close(id_cancel);
  return true;
}

}  // namespace kvrgame
