/*
 * Runs the board's line-of-sight checks through shared globals. The dialog records the kind of
 * check (los_check_mode, click_mode), the area's direction and radius, and the two heights above
 * ground; the board's clicks then fill los_spotter_hex and los_target_hex. check_single_los tests
 * one pair and acts on los_follow_up. check_area_los tests every location of the box from
 * los_area_box and draws a marker on each. A negative los_check_mode means no check is active but
 * still records which kind was last chosen.
 */
#include "game/play/los_checks.h"

#include <algorithm>
#include <string>

#include "game/data/model/board.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/preferences.h"
#include "game/play/los_settings_form.h"
#include "game/play/los_xsection_form.h"
#include "game/play/rules/los_engine.h"
#include "game/view/board_geometry.h"
#include "game/view/draw_board.h"
#include "game/view/draw_pieces.h"
#include "game/view/view_state.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

namespace {

// Ids start at 101 in the template's own order; the constructor binds each control member by these
// values, so an id changed here must match its template entry.
enum : int {
  id_single_check = 101,
  id_area_check,
  id_direction,
  id_radius,
  id_ok,
  id_cancel,
  id_groupb_1,
  id_groupb_3,
  id_radius_ud,
  id_label_2,
  id_label_3,
  id_groupb_4,
  id_spot_agl_text,
  id_tgt_agl_text,
  id_spot_agl_ud,
  id_tgt_agl_ud,
  id_label_4,
  id_label_5,
  id_cb_1,
};

// The area options' label colours: navy or black when the options are enabled, grey when disabled.
const wfc::Color navy = wfc::rgb(0, 0, 128), grey = wfc::rgb(128, 128, 128), black = wfc::rgb(0, 0, 0);

// Resets the location to -1 before redrawing, so the redraw runs with the location already
// cleared; -1 or any value off the board skips the redraw.
void clear_marker(int& location) {
  const int was = location;
  location = -1;
  if (was >= 0 && was < hex_count) redraw_hex(was);
}

}  // namespace

const wfc::DialogTemplate ID_get_los_check_values_form{
    "ID_get_los_check_values_form",
    "Check Line Of Sight",
    {0, 0, 260, 236},
    wfc::modal_frame,
    "8.MS Sans Serif",
    {{id_single_check,
      "single_check",
      wfc::radio_button,
      {16, 18, 230, 11},
      "Single LOS (between two locations)",
      wfc::group},
     {id_area_check,
      "area_check",
      wfc::radio_button,
      {16, 32, 230, 11},
      "Area check (highlight all locations in/out of LOS)",
      {}},
     {id_direction, "direction", wfc::combo_box, {22, 64, 80, 60}, "", wfc::drop_down_list},
     {id_radius, "radius", wfc::edit, {130, 64, 30, 12}, "", wfc::limit(3)},
     {id_ok, "ok", wfc::push_button, {40, 208, 70, 20}, "OK", wfc::default_button},
     {id_cancel, "cancel", wfc::push_button, {150, 208, 70, 20}, "Cancel", wfc::cancel_button},
     {id_groupb_1, "groupb_1", wfc::group_box, {6, 4, 248, 46}, " LOS Type ", {}},
     {id_groupb_3, "groupb_3", wfc::group_box, {6, 52, 248, 44}, " Area Check Options ", {}},
     {id_radius_ud, "radius_ud", wfc::up_down, {160, 64, 10, 12}, "", {}},
     {id_label_2, "label_2", wfc::label, {130, 80, 120, 10}, "Radius to show (in 'hexes')", {}},
     {id_label_3, "label_3", wfc::label, {22, 80, 80, 10}, "Direction", {}},
     {id_groupb_4, "groupb_4", wfc::group_box, {6, 98, 248, 76}, " Height Modifiers ", {}},
     {id_spot_agl_text, "spot_agl_text", wfc::edit, {16, 112, 36, 12}, "", wfc::limit(5)},
     {id_tgt_agl_text, "tgt_agl_text", wfc::edit, {16, 140, 36, 12}, "", wfc::limit(5)},
     {id_spot_agl_ud, "spot_agl_ud", wfc::up_down, {52, 112, 10, 12}, "", {}},
     {id_tgt_agl_ud, "tgt_agl_ud", wfc::up_down, {52, 140, 10, 12}, "", {}},
     {id_label_4, "label_4", wfc::label, {68, 113, 180, 10}, "Spotter's height above ground level.", {}},
     {id_label_5,
      "label_5",
      wfc::label,
      {68, 138, 180, 20},
      "Target's height above ground level (not used for area LOS checks).",
      wfc::word_wrap},
     // A multi-line button narrow enough that its caption breaks at the run of blanks.
     {id_cb_1,
      "cb_1",
      wfc::push_button,
      {90, 178, 80, 24},
      "        LOS        Characteristics",
      wfc::word_wrap}}};

// The two radio handlers set both buttons explicitly and turn the area options on or off, so the
// radio pair and the options panel always change together.
get_los_check_values_form::get_los_check_values_form()
    : wfc::Form(ID_get_los_check_values_form, wfc::FormKind::modal),
      single_check(*this, id_single_check),
      area_check(*this, id_area_check),
      direction(*this, id_direction),
      radius(*this, id_radius),
      ok(*this, id_ok),
      cancel(*this, id_cancel),
      groupb_1(*this, id_groupb_1),
      groupb_3(*this, id_groupb_3),
      radius_ud(*this, id_radius_ud),
      label_2(*this, id_label_2),
      label_3(*this, id_label_3),
      groupb_4(*this, id_groupb_4),
      spot_agl_text(*this, id_spot_agl_text),
      tgt_agl_text(*this, id_tgt_agl_text),
      spot_agl_ud(*this, id_spot_agl_ud),
      tgt_agl_ud(*this, id_tgt_agl_ud),
      label_4(*this, id_label_4),
      label_5(*this, id_label_5),
      cb_1(*this, id_cb_1) {
  bind(wfc::ev::create, [this](wfc::Event&) { return create_form(); });
  single_check.bind(wfc::ev::click, [this](wfc::Event&) {
    single_check.set_checked(true);
    area_check.set_checked(false);
    show_area_options(false);
    return false;
  });
  area_check.bind(wfc::ev::click, [this](wfc::Event&) {
    area_check.set_checked(true);
    single_check.set_checked(false);
    show_area_options(true);
    return false;
  });
  // Single gives mode 1 with click_mode 7, area gives mode 2 with click_mode 8; the values are
  // written to the globals only here, so Cancel leaves them as they were.
  ok.bind(wfc::ev::click, [this](wfc::Event&) {
    if (single_check.checked()) {
      los_check_mode = 1;
      click_mode = 7;
    } else {
      los_check_mode = 2;
      click_mode = 8;
    }
    // The list index 0..4 becomes direction 1..5, and a missing selection (-1) becomes 1. For
    // example, "All" at index 4 gives 5, which los_area_box treats like any unlisted value: the
    // full square.
    los_area_direction = std::max(0, direction.selected()) + 1;
    los_area_radius = static_cast<std::int16_t>(radius_ud.position());
    los_spotter_agl = static_cast<std::uint16_t>(spot_agl_ud.position());
    los_target_agl = static_cast<std::uint16_t>(tgt_agl_ud.position());
    close(wfc::id_ok);
    return true;
  });
  cancel.bind(wfc::ev::click, [this](wfc::Event&) {
    // A positive mode is negated, so no check stays active while its kind is kept; create_form
    // reads -1 as single as well as 1.
    if (los_check_mode > 0) los_check_mode = -los_check_mode;
    close(wfc::id_cancel);
    return true;
  });
  cb_1.bind(wfc::ev::click, [this](wfc::Event&) {
    // Opens the settings dialog modally over this one; nothing here reads its outcome.
    los_settings_form dialog;
    dialog.create(this);
    return true;
  });
}

bool get_los_check_values_form::create_form() {
  set_background(wfc::rgb(dialog_back_color.red, dialog_back_color.green, dialog_back_color.blue));
  for (const char* item : {"Up (North)", "Right (East)", "Down (South)", "Left (West)", "All"})
    direction.add(wfc::WString(item));
  // Direction 0 or below selects index 0 and anything above 5 selects index 4.
  direction.set_selected(std::clamp(los_area_direction - 1, 0, 4));
  radius_ud.set_buddy(id_radius);
  radius_ud.set_range(1, 100);
  // The stored radius is clamped into the up-down's 1..100 range, and the edit is then filled from
  // the position, so the edit shows the clamped value.
  radius_ud.set_position(std::clamp(los_area_radius, 1, 100));
  radius.set_text(wfc::WString(std::to_string(radius_ud.position())));
  spot_agl_ud.set_buddy(id_spot_agl_text);
  spot_agl_ud.set_range(0, 32000);
  spot_agl_ud.set_position(std::clamp(los_spotter_agl, 0, 32000));
  spot_agl_text.set_text(wfc::WString(std::to_string(spot_agl_ud.position())));
  tgt_agl_ud.set_buddy(id_tgt_agl_text);
  tgt_agl_ud.set_range(0, 32000);
  tgt_agl_ud.set_position(std::clamp(los_target_agl, 0, 32000));
  tgt_agl_text.set_text(wfc::WString(std::to_string(tgt_agl_ud.position())));
  for (wfc::Control* c : {&ok, &cancel}) c->set_font("12.MS Sans Serif.Bold");
  for (wfc::Control* c : {&groupb_1, &groupb_3, &groupb_4}) c->set_font("10.MS Sans Serif.Bold");
  groupb_1.set_text_color(wfc::rgb(255, 0, 0));
  groupb_4.set_text_color(wfc::rgb(255, 0, 0));
  cb_1.set_font("8.MS Sans Serif.Bold");
  // Only ±1 opens on single; 0 and ±2 open on area.
  const bool single = los_check_mode == 1 || los_check_mode == -1;
  single_check.set_checked(single);
  area_check.set_checked(!single);
  show_area_options(!single);
  return false;
}

void get_los_check_values_form::show_area_options(bool on) {
  direction.enable(on);
  radius.enable(on);
  radius_ud.enable(on);
  groupb_3.set_text_color(on ? navy : grey);
  label_2.set_text_color(on ? black : grey);
  label_3.set_text_color(on ? black : grey);
}

void run_get_los_check_values_form(wfc::Form* parent) {
  // Clears both locations before the dialog, so a new check never starts from an earlier pair.
  los_spotter_hex = -1;
  los_target_hex = -1;
  get_los_check_values_form dialog;
  dialog.create(parent);
}

void check_single_los() {
  // Copies the two locations before the test, and they are written back from these copies
  // afterwards, so the follow-up below always acts on the pair that was tested.
  const int s = los_spotter_hex, t = los_target_hex;
  los_results_window = show_los_xsection;
  // The test runs only when both locations are on the board; otherwise only the follow-up runs.
  if (s >= 0 && s < hex_count && t >= 0 && t < hex_count)
    los_test(s, t, los_spotter_agl, los_target_agl, 1, 1);
  los_spotter_hex = s;
  los_target_hex = t;
  // Follow-up 0 ends the check: both markers are cleared and the mode is made negative, with 0
  // turned into -1 so the next dialog opens on single.
  if (los_follow_up == 0) {
    clear_marker(los_spotter_hex);
    clear_marker(los_target_hex);
    if (los_check_mode > 0) los_check_mode = -los_check_mode;
    if (los_check_mode == 0) los_check_mode = -1;
    return;
  }
  if (los_follow_up & 2) {
    clear_marker(los_target_hex);
    click_mode = 9;
  }
  // With both bits 2 and 4 set, both markers are cleared and click_mode ends at 7, because this
  // step runs last.
  if (los_follow_up & 4) {
    clear_marker(los_spotter_hex);
    click_mode = 7;
  }
}

// Starts from a square of side 2*radius+1 around the location, then cuts it to one direction while
// keeping one row or column on the other side. For example, radius 3 at column 5, row 5 facing Up
// (1) gives columns 2..8 and rows 2..6. Clamping then keeps the box on the board.
void los_area_box(int c, int r, int& first_col, int& last_col, int& first_row, int& last_row) {
  const int radius = los_area_radius;
  first_col = c - radius;
  last_col = c + radius;
  first_row = r - radius;
  last_row = r + radius;
  switch (los_area_direction) {
    case 1:
      last_row = r + 1;
      break;
    case 2:
      first_col = c - 1;
      break;
    case 3:
      first_row = r - 1;
      break;
    case 4:
      last_col = c + 1;
      break;
    default:
      break;
  }
  first_col = std::max(0, first_col);
  first_row = std::max(0, first_row);
  last_col = std::min(map_cols - 1, last_col);
  last_row = std::min(map_rows - 1, last_row);
}

void check_area_los() {
  const int spotter = los_spotter_hex;
  // map_cols > 0 guards the division below. For example, with 20 columns, spotter 45 is column 5,
  // row 2.
  if (spotter >= 0 && spotter < hex_count && map_cols > 0) {
    int fc = 0, lc = 0, fr = 0, lr = 0;
    los_area_box(spotter % map_cols, spotter / map_cols, fc, lc, fr, lr);
    for (int r = fr; r <= lr; ++r)
      for (int c = fc; c <= lc; ++c) {
        const int n = r * map_cols + c;
        // The spotter's own location and locations whose cell origin lies outside the view are
        // skipped, so only the visible part of the box is tested.
        if (n == spotter) continue;
        int x = 0, y = 0;
        get_hex_cell_origin(n, x, y);
        if (point_outside_view(x, y)) continue;
        // Both globals are set to the current pair before each test.
        los_spotter_hex = spotter;
        los_target_hex = n;
        const int result = los_test(spotter, n, los_spotter_agl, los_target_agl, 0, 0);
        // A result of -1 draws marker 10, any other result draws marker 11; the marker is drawn
        // only when the board can be drawn.
        if (board_drawable()) draw_los_marker(n, result == -1 ? 10 : 11, screen_save_canvas);
      }
  }
  los_spotter_hex = -1;
  los_target_hex = -1;
}

}  // namespace kvrgame
