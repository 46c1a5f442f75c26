/*
 * Edits the line-of-sight rule settings kept in shared globals. create_form copies the globals
 * into the controls with the filling_ flag raised, and range_changed keeps the range box showing
 * "Unlimited" for zero. ok_click reads every control and compares each value with its global to
 * build a list of changes. It asks may_change_or_refuse when the list is not empty, then writes
 * all globals, records each change and marks the game changed. The elevation text and units live
 * in fixed-size char fields, read through capped and written through store_capped.
 */
#include "game/play/los_settings_form.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/preferences.h"
#include "game/pieces/rules/keepers.h"
#include "game/players/reveal_rules.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

namespace {

// Ids start at 101 in the template's order; the constructor binds the members by these values.
enum : int {
  id_ok = 101,
  id_cancel,
  id_groupb_1,
  id_points_to_block_text,
  id_points_to_block_ud,
  id_label_2,
  id_elev_text,
  id_label_3,
  id_label_8,
  id_hex_size_text,
  id_label_5,
  id_hex_units_text,
  id_label_6,
  id_label_7,
  id_groupb_2,
  id_range,
  id_range_ud,
  id_label_1,
  id_degrade,
  id_groupb_3,
  id_smoothing,
  id_cliff_text,
  id_cliff_ud,
  id_label_4,
};

// The saved game keeps the hex size as a pair of bytes.
constexpr int max_hex_size = 63999;
// Shown in the range box for zero, and compared literally on OK, so the text must match exactly
// what is written to the box.
const char* const unlimited = "Unlimited";

// The field may be filled completely with no terminating zero, so strnlen stops at its size. For
// example, a full 10-byte field gives all 10 characters.
std::string capped(const char* text, std::size_t size) {
  return std::string(text, strnlen(text, size));
}

// Zero-fills the whole field first, then copies at most `size` bytes. Longer text is cut, and text
// of exactly `size` bytes is left without a terminator, which capped reads back correctly.
void store_capped(char* field, std::size_t size, const std::string& text) {
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), std::min(size, text.size()));
}

}  // namespace

// Skips leading blanks, then reads digits until a non-digit or until the value passes 63999. The
// bound is checked before each digit, so the value stops at six digits and cannot overflow. For
// example, "  70000m" reads 70000 and returns 63999, "12a5" gives 12, and empty or non-numeric
// text gives 0.
int los_hex_size_from_text(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  long long v = 0;
  bool any = false;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && v <= max_hex_size) {
    v = v * 10 + (text[i] - '0');
    any = true;
    ++i;
  }
  if (!any) return 0;
  return static_cast<int>(std::min<long long>(v, max_hex_size));
}

const wfc::DialogTemplate ID_los_settings_form{
    "ID_los_settings_form",
    "Set LOS Characteristics",
    {0, 0, 300, 262},
    wfc::modal_frame,
    "8.MS Sans Serif",
    {{id_ok, "ok", wfc::push_button, {50, 236, 70, 20}, "OK", wfc::default_button},
     {id_cancel, "cancel", wfc::push_button, {180, 236, 70, 20}, "Cancel", wfc::cancel_button},
     {id_groupb_1, "groupb_1", wfc::group_box, {6, 4, 288, 90}, " General ", {}},
     {id_points_to_block_text, "points_to_block_text", wfc::edit, {14, 18, 30, 12}, "", wfc::limit(4)},
     {id_points_to_block_ud, "points_to_block_ud", wfc::up_down, {44, 18, 10, 12}, "", {}},
     {id_label_2, "label_2", wfc::label, {60, 20, 220, 10}, "Points Required to Block the LOS (min=1).", {}},
     {id_elev_text, "elev_text", wfc::edit, {14, 36, 90, 12}, "", wfc::limit(20)},
     {id_label_3, "label_3", wfc::label, {110, 38, 150, 10}, "Height Of An Elevation Level ", {}},
     {id_label_8,
      "label_8",
      wfc::label,
      {14, 52, 270, 10},
      "Height and Hex Size Settings are optional.  Zero means NOT USED.",
      {}},
     {id_hex_size_text, "hex_size_text", wfc::edit, {50, 70, 40, 12}, "", wfc::limit(5)},
     {id_label_5, "label_5", wfc::label, {14, 72, 34, 10}, "Hex Size:", {}},
     {id_hex_units_text, "hex_units_text", wfc::edit, {126, 70, 60, 12}, "", wfc::limit(10)},
     {id_label_6, "label_6", wfc::label, {98, 72, 26, 10}, "Units:", {}},
     {id_label_7, "label_7", wfc::label, {192, 72, 90, 10}, "(Ex:  100 meters)", {}},
     {id_groupb_2, "groupb_2", wfc::group_box, {6, 98, 288, 70}, " Range Options ", {}},
     {id_range, "range", wfc::edit, {14, 112, 50, 12}, "", wfc::limit(10)},
     {id_range_ud, "range_ud", wfc::up_down, {64, 112, 10, 12}, "", {}},
     {id_label_1,
      "label_1",
      wfc::label,
      {80, 114, 200, 10},
      "Max Range (in hexes), or zero for \"unlimited\" ",
      {}},
     {id_degrade,
      "degrade",
      wfc::check_box,
      {14, 132, 270, 26},
      "Degrade LOS For Range (block points are added for actual  range as a percentage of maximum range)",
      wfc::word_wrap},
     {id_groupb_3, "groupb_3", wfc::group_box, {6, 172, 288, 58}, " Smoothing Options ", {}},
     {id_smoothing,
      "smoothing",
      wfc::check_box,
      {14, 186, 270, 11},
      "Use automatic ground level smoothing.",
      {}},
     {id_cliff_text, "cliff_text", wfc::edit, {14, 204, 30, 12}, "", wfc::limit(3)},
     {id_cliff_ud, "cliff_ud", wfc::up_down, {44, 204, 10, 12}, "", wfc::wrap_around},
     {id_label_4,
      "label_4",
      wfc::label,
      {60, 202, 220, 22},
      "Cliff Elevation    (changes of this amount or                                       greater are not "
      "smoothed)",
      wfc::word_wrap}}};

los_settings_form::los_settings_form()
    : wfc::Form(ID_los_settings_form, wfc::FormKind::modal),
      ok(*this, id_ok),
      cancel(*this, id_cancel),
      groupb_1(*this, id_groupb_1),
      points_to_block_text(*this, id_points_to_block_text),
      points_to_block_ud(*this, id_points_to_block_ud),
      label_2(*this, id_label_2),
      elev_text(*this, id_elev_text),
      label_3(*this, id_label_3),
      label_8(*this, id_label_8),
      hex_size_text(*this, id_hex_size_text),
      label_5(*this, id_label_5),
      hex_units_text(*this, id_hex_units_text),
      label_6(*this, id_label_6),
      label_7(*this, id_label_7),
      groupb_2(*this, id_groupb_2),
      range(*this, id_range),
      range_ud(*this, id_range_ud),
      label_1(*this, id_label_1),
      degrade(*this, id_degrade),
      groupb_3(*this, id_groupb_3),
      smoothing(*this, id_smoothing),
      cliff_text(*this, id_cliff_text),
      cliff_ud(*this, id_cliff_ud),
      label_4(*this, id_label_4) {
  bind(wfc::ev::create, [this](wfc::Event&) { return create_form(); });
  ok.bind(wfc::ev::click, [this](wfc::Event&) { return ok_click(); });
  cancel.bind(wfc::ev::click, [this](wfc::Event&) {
    close(wfc::id_cancel);
    return true;
  });
  // Each change of the range box is checked as it happens, so "0" and an emptied box show "Unlimited" at
  // once, whether typed or stepped to by the arrows.
  range.bind(wfc::ev::change, [this](wfc::Event&) {
    range_changed();
    return false;
  });
}

// filling_ stops the set_text below, and create_form's own writes, from re-entering through the
// change event. Text already showing "Unlimited" is left alone.
void los_settings_form::range_changed() {
  if (filling_) return;
  const std::string text = range.text().bytes();
  if (text == unlimited) return;
  if (text == "0" || range_ud.position() == 0) {
    filling_ = true;
    range_ud.set_position(0);
    range.set_text(wfc::WString(unlimited));
    filling_ = false;
  }
}

bool los_settings_form::create_form() {
  // Raised for the whole fill, so every range text written here skips range_changed.
  filling_ = true;
  set_background(wfc::rgb(dialog_back_color.red, dialog_back_color.green, dialog_back_color.blue));
  for (wfc::Control* c : {&ok, &cancel}) c->set_font("12.MS Sans Serif.Bold");
  for (wfc::Control* c : {&groupb_1, &groupb_2, &groupb_3}) c->set_font("10.MS Sans Serif.Bold");
  label_8.set_text_color(wfc::rgb(128, 0, 0));
  range_ud.set_buddy(id_range);
  range_ud.set_range(0, 1000);
  // A positive range is capped at 1000, the up-down's top. Zero or negative puts the up-down at 0
  // and shows "Unlimited".
  if (los_max_range > 0) {
    range_ud.set_position(std::min(los_max_range, 1000));
    range.set_text(wfc::WString(std::to_string(range_ud.position())));
  } else {
    range_ud.set_position(0);
    range.set_text(wfc::WString(unlimited));
  }
  degrade.set_checked(los_degrade != 0);
  points_to_block_ud.set_buddy(id_points_to_block_text);
  points_to_block_ud.set_range(1, 9999);
  points_to_block_ud.set_position(std::clamp(los_points_to_block, 1, 9999));
  // The text shows the stored value as it is, while the up-down holds it clamped to 1..9999.
  points_to_block_text.set_text(wfc::WString(std::to_string(los_points_to_block)));
  elev_text.set_text(wfc::WString(capped(los_elev_text, sizeof los_elev_text)));
  hex_size_text.set_text(wfc::WString(std::to_string(los_hex_size)));
  hex_units_text.set_text(wfc::WString(capped(los_hex_units, sizeof los_hex_units)));
  smoothing.set_checked(los_smoothing != 0);
  cliff_ud.set_buddy(id_cliff_text);
  cliff_ud.set_range(0, 999);
  // The cliff up-down wraps, so stepping past 999 returns to 0, and below 0 goes to 999.
  cliff_ud.set_wrap(true);
  cliff_ud.set_position(std::clamp(los_cliff_elevation, 0, 999));
  cliff_text.set_text(wfc::WString(std::to_string(cliff_ud.position())));
  if (los_max_range == -1 || los_max_range <= 0) range.set_text(wfc::WString(unlimited));
  filling_ = false;
  return false;
}

bool los_settings_form::ok_click() {
  // At least 1, whatever the up-down reports.
  const int points = std::max(1, points_to_block_ud.position());
  // "Unlimited" or a position of 0 is stored as -1. For example, 0 becomes -1 and 250 stays 250.
  const int r = range.text().bytes() == unlimited ? 0 : range_ud.position();
  const int max_range = r == 0 ? -1 : r;
  const std::uint8_t degrade_on = degrade.checked() ? 1 : 0;
  // Cut to the field's size, so the comparison below matches exactly what store_capped will keep.
  const std::string elevation_text = elev_text.text().bytes().substr(0, sizeof los_elev_text);
  const int hex_size = los_hex_size_from_text(hex_size_text.text().bytes());
  const std::string units = hex_units_text.text().bytes().substr(0, sizeof los_hex_units);
  const std::uint8_t smoothing_on = smoothing.checked() ? 1 : 0;
  const int cliff = cliff_ud.position();

  // Every setting here decides what a line of sight finds, and so what the reveals show: they are the
  // game's rules, and each change is told to every player.
  std::vector<std::pair<std::string, std::string>> changes;
  auto on_off = [](std::uint8_t on) { return std::string(on ? "ON" : "OFF"); };
  if (points != los_points_to_block)
    changes.emplace_back("Points Required to Block the LOS", std::to_string(points));
  if (elevation_text != capped(los_elev_text, sizeof los_elev_text))
    changes.emplace_back("Height Of An Elevation Level", "\"" + elevation_text + "\"");
  if (hex_size != los_hex_size) changes.emplace_back("LOS Hex Size", std::to_string(hex_size));
  if (units != capped(los_hex_units, sizeof los_hex_units))
    changes.emplace_back("LOS Hex Size Units", "\"" + units + "\"");
  // A stored zero or negative counts as -1. For example, a stored 0 with "Unlimited" chosen is not
  // a change.
  if (max_range != (los_max_range > 0 ? los_max_range : -1))
    changes.emplace_back("LOS Max Range", max_range < 0 ? std::string(unlimited) : std::to_string(max_range));
  if (degrade_on != (los_degrade ? 1 : 0)) changes.emplace_back("Degrade LOS For Range", on_off(degrade_on));
  if (smoothing_on != (los_smoothing ? 1 : 0))
    changes.emplace_back("Automatic Ground Level Smoothing", on_off(smoothing_on));
  if (cliff != los_cliff_elevation) changes.emplace_back("Cliff Elevation", std::to_string(cliff));
  // A refusal writes nothing and leaves the dialog open, with its edits, for Cancel or another try.
  if (!changes.empty() &&
      !may_change_or_refuse(Thing::game_rules(), "Set LOS Characteristics", rule_changes_text(changes)))
    return true;

  // Reached when nothing changed or the change was allowed; all settings are written, even the
  // unchanged ones.
  los_points_to_block = points;
  los_max_range = max_range;
  los_degrade = degrade_on;
  store_capped(los_elev_text, sizeof los_elev_text, elevation_text);
  los_hex_size = hex_size;
  store_capped(los_hex_units, sizeof los_hex_units, units);
  los_smoothing = smoothing_on;
  los_cliff_elevation = cliff;
  // Each change is recorded after the globals are written, under the same names shown in the
  // request.
  for (const auto& [setting, value] : changes) record_reveal_rule_change(setting, value);
  // Marks the game as changed on every accepted OK, even when no setting differed.
  game_changed = 1;
  close(wfc::id_ok);
  return true;
}

}  // namespace kvrgame
