/*
 * Runs the modal "Set Terrain LOS Values" dialog, which edits one LOS record per terrain symbol.
 * On creation the global los_vals_array is copied into a working list, work_, and the controls
 * show one entry at a time, picked by showing_. store() copies the controls back into work_ before
 * any change of terrain, and show_values() fills the controls from work_. marks_ keeps one edited
 * flag per terrain and drives the two reset buttons. Only OK writes work_ back into
 * los_vals_array, after the change has passed the game's rules check, and it then records each
 * changed value for the players.
 */
#include "game/play/los_terrain_vals_form.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "game/data/model/board.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/preferences.h"
#include "game/data/model/symbol_tables.h"
#include "game/pieces/rules/keepers.h"
#include "game/play/los_settings_form.h"
#include "game/players/reveal_rules.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/canvas.h"
#include "platform/wfc/common_dialogs.h"
#include "platform/wfc/message_box.h"
#include "platform/wfc/paint_area.h"

namespace kvrgame {

namespace {

// Control ids, counted up from 101 in this order; each links a template entry below to the member
// the constructor binds to it.
enum : int {
  id_groupb_1 = 101,
  id_terrain_box,
  id_sym_frame,
  id_last,
  id_next,
  id_ok,
  id_cancel,
  id_reset,
  id_reset_all,
  id_edit_los,
  id_groupb_2,
  id_gl_text,
  id_gl_ud,
  id_label_1,
  id_label_5,
  id_groupb_3,
  id_agl_text,
  id_agl_ud,
  id_label_2,
  id_blockpts_text,
  id_blockpts_ud,
  id_block_label,
  id_spot_percent_text,
  id_spot_percent_ud,
  id_label_3,
  id_tgt_percent_text,
  id_tgt_percent_ud,
  id_label_4,
  id_groupb_4,
  id_change_color,
  id_color_frame,
};

// Used both for the colour group's title when it is off and for the empty swatch.
const wfc::Color grey = wfc::rgb(128, 128, 128);

// Reads at most size bytes, so a name array filled to the end without a terminating zero still
// gives a bounded string.
std::string capped(const char* text, std::size_t size) {
  return std::string(text, strnlen(text, size));
}

// The number of terrains the dialog can show: the smallest of the symbol count and the two tables'
// sizes, so each index below it is valid in hex_sym_dat and los_vals_array; a negative symbol
// count gives 0.
int terrain_count() {
  return std::max(0, std::min<int>({terrain_sym_count, static_cast<int>(hex_sym_dat.size()),
                                    static_cast<int>(los_vals_array.size())}));
}

}  // namespace

// The edit limits match the up-down ranges set in create_form: five digits for the 0 to 29999
// elevations, and three for block points up to 999 and for percents up to 100.
const wfc::DialogTemplate ID_los_terrain_vals_form{
    "ID_los_terrain_vals_form",
    "Set Terrain LOS Values",
    {0, 0, 340, 300},
    wfc::modal_frame,
    "8.MS Sans Serif",
    {{id_groupb_1, "groupb_1", wfc::group_box, {6, 4, 328, 64}, " Terrain ", {}},
     {id_terrain_box, "terrain_box", wfc::combo_box, {14, 18, 150, 80}, "", wfc::limit(30)},
     {id_sym_frame, "sym_frame", wfc::paint_area, {270, 12, 56, 52}, "", {}},
     {id_last, "last", wfc::push_button, {14, 40, 60, 16}, " <<  Last", {}},
     {id_next, "next", wfc::push_button, {90, 40, 60, 16}, "  >>  Next", {}},
     {id_ok, "ok", wfc::push_button, {14, 276, 60, 18}, "OK", wfc::default_button},
     {id_cancel, "cancel", wfc::push_button, {80, 276, 60, 18}, "Cancel", wfc::cancel_button},
     {id_reset, "reset", wfc::push_button, {146, 276, 84, 18}, "Reset This Terrain", {}},
     {id_reset_all, "reset_all", wfc::push_button, {236, 276, 60, 18}, "Reset All", {}},
     {id_edit_los, "edit_los", wfc::push_button, {170, 40, 90, 16}, "LOS Characteristics", {}},
     {id_groupb_2, "groupb_2", wfc::group_box, {6, 70, 328, 56}, " Base Elevation ", {}},
     {id_gl_text, "gl_text", wfc::edit, {14, 84, 36, 13}, "", wfc::limit(5)},
     {id_gl_ud, "gl_ud", wfc::up_down, {50, 84, 10, 13}, "", wfc::wrap_around},
     {id_label_1,
      "label_1",
      wfc::label,
      {66, 84, 260, 20},
      "Ground Level  (only when used as Primary terrain; this value is ignored when Secondary)",
      wfc::word_wrap},
     {id_label_5, "label_5", wfc::label, {14, 108, 312, 12}, "", {}},
     {id_groupb_3, "groupb_3", wfc::group_box, {6, 128, 328, 144}, " Other Terrain Properties ", {}},
     {id_agl_text, "agl_text", wfc::edit, {14, 142, 36, 13}, "", wfc::limit(5)},
     {id_agl_ud, "agl_ud", wfc::up_down, {50, 142, 10, 13}, "", wfc::wrap_around},
     {id_label_2,
      "label_2",
      wfc::label,
      {66, 142, 260, 20},
      "Terrain Height Above Ground Level (AGL).  For example, the height of trees, buildings, etc.",
      wfc::word_wrap},
     {id_blockpts_text, "blockpts_text", wfc::edit, {14, 168, 36, 13}, "", wfc::limit(3)},
     {id_blockpts_ud, "blockpts_ud", wfc::up_down, {50, 168, 10, 13}, "", wfc::wrap_around},
     {id_block_label, "block_label", wfc::label, {66, 170, 260, 10}, "", {}},
     {id_spot_percent_text, "spot_percent_text", wfc::edit, {14, 188, 36, 13}, "", wfc::limit(3)},
     {id_spot_percent_ud, "spot_percent_ud", wfc::up_down, {50, 188, 10, 13}, "", wfc::wrap_around},
     {id_label_3, "label_3", wfc::label, {66, 190, 150, 10}, "% when spotting location", {}},
     {id_tgt_percent_text, "tgt_percent_text", wfc::edit, {14, 206, 36, 13}, "", wfc::limit(3)},
     {id_tgt_percent_ud, "tgt_percent_ud", wfc::up_down, {50, 206, 10, 13}, "", wfc::wrap_around},
     {id_label_4, "label_4", wfc::label, {66, 208, 150, 10}, "% when target location", {}},
     {id_groupb_4, "groupb_4", wfc::group_box, {14, 226, 312, 40}, "AGL Display Color", {}},
     {id_change_color, "change_color", wfc::push_button, {22, 240, 60, 16}, "Change", {}},
     {id_color_frame, "color_frame", wfc::paint_area, {100, 238, 40, 20}, "", {}}}};

// Ties each control to its template id and binds all event handlers before the dialog window
// exists.
los_terrain_vals_form::los_terrain_vals_form()
    : wfc::Form(ID_los_terrain_vals_form, wfc::FormKind::modal),
      groupb_1(*this, id_groupb_1),
      terrain_box(*this, id_terrain_box),
      sym_frame(*this, id_sym_frame),
      last(*this, id_last),
      next(*this, id_next),
      ok(*this, id_ok),
      cancel(*this, id_cancel),
      reset(*this, id_reset),
      reset_all(*this, id_reset_all),
      edit_los(*this, id_edit_los),
      groupb_2(*this, id_groupb_2),
      gl_text(*this, id_gl_text),
      gl_ud(*this, id_gl_ud),
      label_1(*this, id_label_1),
      label_5(*this, id_label_5),
      groupb_3(*this, id_groupb_3),
      agl_text(*this, id_agl_text),
      agl_ud(*this, id_agl_ud),
      label_2(*this, id_label_2),
      blockpts_text(*this, id_blockpts_text),
      blockpts_ud(*this, id_blockpts_ud),
      block_label(*this, id_block_label),
      spot_percent_text(*this, id_spot_percent_text),
      spot_percent_ud(*this, id_spot_percent_ud),
      label_3(*this, id_label_3),
      tgt_percent_text(*this, id_tgt_percent_text),
      tgt_percent_ud(*this, id_tgt_percent_ud),
      label_4(*this, id_label_4),
      groupb_4(*this, id_groupb_4),
      change_color(*this, id_change_color),
      color_frame(*this, id_color_frame) {
  bind(wfc::ev::create, [this](wfc::Event&) { return create_form(); });
  // ready_ becomes true only when this timer fires, 500 ms after create_form starts it, and the
  // timer then stops; until then, change events from the controls mark nothing as edited.
  ready_timer_.bind(wfc::ev::timer, [this](wfc::Event&) {
    ready_ = true;
    ready_timer_.stop();
    return true;
  });
  // Any typed change marks the shown terrain as edited. A change to the height also re-decides
  // whether the colour can be set; set_buttons must run before paint_swatch because the swatch
  // reads the Change button's enabled state.
  for (wfc::Edit* box : {&gl_text, &agl_text, &blockpts_text, &spot_percent_text, &tgt_percent_text})
    box->bind(wfc::ev::change, [this, box](wfc::Event&) {
      if (!ready_) return false;
      edited();
      if (box == &agl_text) {
        set_buttons();
        paint_swatch();
      }
      return false;
    });
  // Arrow clicks mark the terrain too; the number itself is read later from the up-down positions
  // by store().
  for (wfc::UpDown* ud : {&gl_ud, &agl_ud, &blockpts_ud, &spot_percent_ud, &tgt_percent_ud})
    ud->bind(wfc::ev::delta_position, [this](wfc::Event&) {
      if (ready_) edited();
      return false;
    });
  // go_to ignores an index outside the list, and set_buttons disables the button at either end.
  last.bind(wfc::ev::click, [this](wfc::Event&) {
    go_to(shown() - 1);
    return true;
  });
  next.bind(wfc::ev::click, [this](wfc::Event&) {
    go_to(shown() + 1);
    return true;
  });
  // Opening the list saves the shown values into work_ while showing_ still names the terrain they
  // belong to.
  terrain_box.bind(wfc::ev::drop_down, [this](wfc::Event&) {
    store();
    return false;
  });
  // A terrain chosen by the keyboard never drops the list down: the shown values are kept first all the
  // same, so that no edit is lost by a change of terrain.
  terrain_box.bind(wfc::ev::select_change, [this](wfc::Event&) {
    const int now = terrain_box.selected();
    // Picking the terrain already shown does nothing, so its values are not stored and reloaded
    // over themselves.
    if (now < 0 || now == showing_) return false;
    // store() runs before showing_ moves, so the numbers in the controls go to the terrain they
    // were shown for.
    store();
    showing_ = now;
    set_buttons();
    show_values();
    paint_preview();
    paint_swatch();
    return false;
  });
  change_color.bind(wfc::ev::click, [this](wfc::Event&) {
    const int t = shown();
    if (t < 0) return true;
    // The terrain counts as edited even when the colour dialog is cancelled.
    edited();
    los_vals_struct& v = work_[static_cast<std::size_t>(t)];
    wfc::ColorChoice choice{wfc::rgb(v.colour[0], v.colour[1], v.colour[2]), false, false,
                            "Select Color For LOS Display"};
    if (wfc::choose_color(choice, this)) {
      v.colour[0] = choice.color.r;
      v.colour[1] = choice.color.g;
      v.colour[2] = choice.color.b;
    }
    paint_swatch();
    return true;
  });
  reset.bind(wfc::ev::click, [this](wfc::Event&) {
    const int t = shown();
    if (t < 0) return true;
    // Restores only this terrain from the saved table.
    work_[static_cast<std::size_t>(t)] = los_vals_array[static_cast<std::size_t>(t)];
    marks_[static_cast<std::size_t>(t)] = 0;
    show_values();
    // show_values raises change events that, once ready_ is set, mark the terrain again through
    // edited(), so the mark is cleared a second time after it.
    marks_[static_cast<std::size_t>(t)] = 0;
    set_buttons();
    paint_preview();
    paint_swatch();
    return true;
  });
  reset_all.bind(wfc::ev::click, [this](wfc::Event&) {
    if (wfc::message_box("Action Verification",
                         "Are you sure you want to reset all the terrain \n\rLOS values to those last saved?",
                         wfc::Icon::exclamation, wfc::Buttons::ok_cancel) != wfc::id_ok)
      return true;
    // Every working record goes back to the saved table; marks_ is cleared after show_values for
    // the same reason as in Reset This Terrain.
    for (std::size_t i = 0; i < work_.size(); ++i) work_[i] = los_vals_array[i];
    show_values();
    std::fill(marks_.begin(), marks_.end(), 0);
    set_buttons();
    paint_preview();
    paint_swatch();
    return true;
  });
  edit_los.bind(wfc::ev::click, [this](wfc::Event&) {
    // Runs the LOS settings dialog, then rebuilds the two labels from los_points_to_block and
    // los_elev_text so they show any value changed there.
    los_settings_form dialog;
    dialog.create(this);
    fill_labels();
    return true;
  });
  ok.bind(wfc::ev::click, [this](wfc::Event&) { return ok_click(); });
  cancel.bind(wfc::ev::click, [this](wfc::Event&) {
    // Emptying work_ makes shown() give -1, so store() and the painters do nothing while the
    // dialog closes; los_vals_array is left as it was.
    work_.clear();
    close(wfc::id_cancel);
    return true;
  });
  sym_frame.bind(wfc::ev::paint, [this](wfc::Event&) {
    paint_preview();
    return true;
  });
  color_frame.bind(wfc::ev::paint, [this](wfc::Event&) {
    paint_swatch();
    return true;
  });
}

// Gives -1 when showing_ lies outside the working list, which includes an empty or cleared work_;
// each method that indexes work_ or marks_ checks this first.
int los_terrain_vals_form::shown() const {
  return showing_ >= 0 && showing_ < static_cast<int>(work_.size()) ? showing_ : -1;
}

// Built from the global settings on each call, so create_form and the return from the LOS settings
// dialog show the same text; a setting of 20 gives "Block Points   (20 points block LOS.)".
void los_terrain_vals_form::fill_labels() {
  block_label.set_text(
      wfc::WString("Block Points   (" + std::to_string(los_points_to_block) + " points block LOS.)"));
  label_5.set_text(
      wfc::WString("Note: Each elevation level represents " + capped(los_elev_text, sizeof los_elev_text)));
}

bool los_terrain_vals_form::create_form() {
  set_background(wfc::rgb(dialog_back_color.red, dialog_back_color.green, dialog_back_color.blue));
  for (wfc::Control* c : {static_cast<wfc::Control*>(&groupb_1), static_cast<wfc::Control*>(&groupb_2),
                          static_cast<wfc::Control*>(&groupb_3), static_cast<wfc::Control*>(&last),
                          static_cast<wfc::Control*>(&next), static_cast<wfc::Control*>(&ok),
                          static_cast<wfc::Control*>(&cancel), static_cast<wfc::Control*>(&reset),
                          static_cast<wfc::Control*>(&reset_all), static_cast<wfc::Control*>(&edit_los)})
    c->set_font("10.MS Sans Serif.Bold");
  for (wfc::Control* c : {&gl_text, &agl_text, &blockpts_text, &spot_percent_text, &tgt_percent_text})
    c->set_font("10.Times New Roman");
  terrain_box.set_font("8.MS Sans Serif.Bold");
  groupb_4.set_font("8.MS Sans Serif.Bold");
  label_5.set_font("8.MS Sans Serif.Bold");
  label_5.set_text_color(wfc::rgb(255, 255, 0));
  label_5.set_back_color(wfc::rgb(0, 0, 128));
  fill_labels();
  // The dialog edits copies of the saved values, so Cancel leaves los_vals_array untouched; every
  // terrain starts unmarked.
  const int n = terrain_count();
  work_.clear();
  for (int t = 0; t < n; ++t) work_.push_back(los_vals_array[static_cast<std::size_t>(t)]);
  marks_.assign(static_cast<std::size_t>(n), 0);
  struct Range {
    wfc::UpDown* ud;
    int id, max, step;
  };
  // Each up-down drives its edit box as buddy, steps by the given amount and wraps at its ends.
  for (const Range& r :
       {Range{&gl_ud, id_gl_text, 29999, 1}, Range{&agl_ud, id_agl_text, 29999, 1},
        Range{&blockpts_ud, id_blockpts_text, 999, 5}, Range{&spot_percent_ud, id_spot_percent_text, 100, 5},
        Range{&tgt_percent_ud, id_tgt_percent_text, 100, 5}}) {
    r.ud->set_buddy(r.id);
    r.ud->set_range(0, r.max);
    r.ud->set_step(r.step);
    r.ud->set_wrap(true);
  }
  for (int t = 0; t < n; ++t)
    terrain_box.add(
        wfc::WString(capped(hex_sym_dat[static_cast<std::size_t>(t)].name, sizeof(symbol_struct::name))));
  if (n == 0) {
    // Without terrain symbols there is nothing to show or write.
    for (wfc::Control* c :
         {static_cast<wfc::Control*>(&terrain_box), static_cast<wfc::Control*>(&last),
          static_cast<wfc::Control*>(&next), static_cast<wfc::Control*>(&reset),
          static_cast<wfc::Control*>(&reset_all), static_cast<wfc::Control*>(&change_color),
          static_cast<wfc::Control*>(&gl_text), static_cast<wfc::Control*>(&gl_ud),
          static_cast<wfc::Control*>(&agl_text), static_cast<wfc::Control*>(&agl_ud),
          static_cast<wfc::Control*>(&blockpts_text), static_cast<wfc::Control*>(&blockpts_ud),
          static_cast<wfc::Control*>(&spot_percent_text), static_cast<wfc::Control*>(&spot_percent_ud),
          static_cast<wfc::Control*>(&tgt_percent_text), static_cast<wfc::Control*>(&tgt_percent_ud)})
      c->enable(false);
    return false;
  }
  // Shows the first terrain; ready_ is set false and the timer started only after this filling, so
  // edits count once the timer has fired.
  showing_ = 0;
  terrain_box.set_selected(0);
  show_values();
  set_buttons();
  ready_ = false;
  ready_timer_.start(500);
  return false;
}

// The values come from the up-down positions, not from parsing the edit boxes' text.
void los_terrain_vals_form::store() {
  const int t = shown();
  if (t < 0) return;
  los_vals_struct& v = work_[static_cast<std::size_t>(t)];
  v.base_elevation = gl_ud.position();
  v.height = agl_ud.position();
  v.block_points = blockpts_ud.position();
  v.spot_percent = spot_percent_ud.position();
  v.target_percent = tgt_percent_ud.position();
}

// Sets each up-down position and writes the same number into its box. The text change raises that
// edit's change event, which marks the terrain if ready_ is set, so callers that must not mark put
// marks_ back afterwards.
void los_terrain_vals_form::show_values() {
  const int t = shown();
  if (t < 0) return;
  const los_vals_struct& v = work_[static_cast<std::size_t>(t)];
  auto put = [](wfc::UpDown& ud, wfc::Edit& box, int value) {
    ud.set_position(value);
    box.set_text(wfc::WString(std::to_string(value)));
  };
  put(gl_ud, gl_text, v.base_elevation);
  put(agl_ud, agl_text, v.height);
  put(blockpts_ud, blockpts_text, v.block_points);
  put(spot_percent_ud, spot_percent_text, v.spot_percent);
  put(tgt_percent_ud, tgt_percent_text, v.target_percent);
}

// Last is off on the first terrain and Next on the final one. The colour group is on only for a
// height of at least 1: a height of 0 greys its title and, through paint_swatch, the swatch. Reset
// follows this terrain's mark, and Reset All follows any mark.
void los_terrain_vals_form::set_buttons() {
  const int t = shown();
  if (t < 0) return;
  last.enable(t > 0);
  next.enable(t < static_cast<int>(work_.size()) - 1);
  // While the form fills the box the user's number is not there yet: the working record tells.
  const bool tall = agl_ud.position() >= 1;
  change_color.enable(tall);
  groupb_4.set_text_color(tall ? wfc::rgb(0, 0, 0) : grey);
  reset.enable(marks_[static_cast<std::size_t>(t)] != 0);
  reset_all.enable(std::any_of(marks_.begin(), marks_.end(), [](std::uint8_t m) { return m != 0; }));
}

// Enables both reset buttons directly instead of calling set_buttons, which would also recheck the
// height controls.
void los_terrain_vals_form::edited() {
  const int t = shown();
  if (t < 0) return;
  marks_[static_cast<std::size_t>(t)] = 1;
  reset.enable(true);
  reset_all.enable(true);
}

// An out-of-range index is ignored. The target's mark is saved before show_values, whose change
// events could set it, and is put back afterwards, with set_buttons run again to match.
void los_terrain_vals_form::go_to(int index) {
  if (index < 0 || index >= static_cast<int>(work_.size())) return;
  store();
  showing_ = index;
  terrain_box.set_selected(index);
  const std::uint8_t mark = marks_[static_cast<std::size_t>(index)];
  set_buttons();
  show_values();
  paint_preview();
  paint_swatch();
  marks_[static_cast<std::size_t>(index)] = mark;
  set_buttons();
}

// Tries zoom 2, then 1, then 0, and draws the first symbol image that fits the frame and whose
// strip is loaded. With none, the frame shows only the background colour.
void los_terrain_vals_form::paint_preview() {
  const wfc::Rect f = sym_frame.rect();
  if (f.width <= 0 || f.height <= 0) return;
  gdi::Canvas c;
  if (!c.create(f.width, f.height, 32)) return;
  c.fill_rect(gdi::Rect{0, 0, f.width, f.height}, gdi::rgb(76, 181, 232));
  const int t = shown();
  if (t >= 0) {
    const symbol_struct& s = hex_sym_dat[static_cast<std::size_t>(t)];
    for (int zoom : {2, 1, 0}) {
      const int w = s.right[zoom] - s.left[zoom] + 1, h = s.bottom[zoom] - s.top[zoom] + 1;
      if (w <= 0 || h <= 0 || w > f.width || h > f.height || terrain_strip_bitmaps[zoom].width() == 0)
        continue;
      // The largest whole scale that still fits: a 20 x 18 symbol in a 56 x 52 frame gives k =
      // min(2, 2) = 2, drawn 40 x 36 at (8, 8).
      const int k = std::max(1, std::min(f.width / w, f.height / h));
      // The symbol at its own size over the background, through its mask on a board of hexagons.
      gdi::Canvas symbol;
      // If this small canvas cannot be made, no smaller zoom is tried.
      if (!symbol.create(w, h, 32)) break;
      symbol.fill_rect(gdi::Rect{0, 0, w, h}, gdi::rgb(76, 181, 232));
      // The mask is picked by the symbol's value, counted from 1. ANDing the mask onto the
      // background and then ORing the terrain image on top leaves the background wherever the mask
      // keeps it.
      const int mask = s.value - 1;
      if (sym_set_flag1 != 0 && grid_type != 3 && s.value != 0 && mask >= 0 &&
          static_cast<std::size_t>(mask) < mask_sym_dat.size() && mask_strip_bitmaps[zoom].width() != 0) {
        const symbol_struct& m = mask_sym_dat[static_cast<std::size_t>(mask)];
        symbol.bit_blt(0, 0, w, h, mask_strip_bitmaps[zoom], m.left[zoom], m.top[zoom], gdi::srcand);
        symbol.bit_blt(0, 0, w, h, terrain_strip_bitmaps[zoom], s.left[zoom], s.top[zoom], gdi::srcpaint);
      } else {
        symbol.bit_blt(0, 0, w, h, terrain_strip_bitmaps[zoom], s.left[zoom], s.top[zoom], gdi::srccopy);
      }
      c.stretch_blt(static_cast<int>((f.width - k * w) * 0.5), static_cast<int>((f.height - k * h) * 0.5),
                    k * w, k * h, symbol, 0, 0, w, h, gdi::srccopy);
      break;
    }
  }
  gdi::copy_to_paint_area(*c.bitmap(), c.bitmap()->bounds(), sym_frame, 0, 0, true);
}

// The swatch follows the Change button: grey when the button is off or no terrain is shown,
// otherwise the working colour.
void los_terrain_vals_form::paint_swatch() {
  const wfc::Rect f = color_frame.rect();
  if (f.width <= 0 || f.height <= 0) return;
  const int t = shown();
  wfc::Color colour = grey;
  if (t >= 0 && change_color.enabled()) {
    const los_vals_struct& v = work_[static_cast<std::size_t>(t)];
    colour = wfc::rgb(v.colour[0], v.colour[1], v.colour[2]);
  }
  color_frame.fill(colour);
}

bool los_terrain_vals_form::ok_click() {
  // With no terrains there is nothing to write, so OK only closes.
  if (work_.empty()) {
    close(wfc::id_ok);
    return true;
  }
  store();
  // The terrains' values decide what a line of sight finds, and so what the reveals show; OK also switches
  // "Use Elevations" on, and may switch on the elevations taken from terrain. All are the game's rules:
  // each change is told to every player, and a refusal writes nothing and leaves the dialog open with its
  // edits.
  const bool terrain_elevations =
      !use_terrain_elevations && std::any_of(work_.begin(), work_.end(),
                                             [](const los_vals_struct& v) { return v.base_elevation > 0; });
  // One (setting, new value) pair per changed field. Block points going from 10 to 15 add ("LOS
  // Block Points of " plus the terrain name, "15"), and a colour change is one entry written as
  // "RGB(r, g, b)".
  std::vector<std::pair<std::string, std::string>> changes;
  for (std::size_t t = 0; t < work_.size() && t < los_vals_array.size(); ++t) {
    const los_vals_struct& was = los_vals_array[t];
    const los_vals_struct& now = work_[t];
    const std::string of = " of " + capped(hex_sym_dat[t].name, sizeof(symbol_struct::name));
    auto note = [&](const char* setting, std::int32_t before, std::int32_t after) {
      if (before != after) changes.emplace_back(setting + of, std::to_string(after));
    };
    note("LOS Block Points", was.block_points, now.block_points);
    note("LOS Ground Level", was.base_elevation, now.base_elevation);
    note("LOS Height Above Ground", was.height, now.height);
    note("LOS Spotting Location Percent", was.spot_percent, now.spot_percent);
    note("LOS Target Location Percent", was.target_percent, now.target_percent);
    if (!std::equal(std::begin(was.colour), std::end(was.colour), std::begin(now.colour)))
      changes.emplace_back("LOS Display Color" + of, "RGB(" + std::to_string(now.colour[0]) + ", " +
                                                         std::to_string(now.colour[1]) + ", " +
                                                         std::to_string(now.colour[2]) + ")");
  }
  if (terrain_elevations) changes.emplace_back("Terrain Elevations", "ON");
  if (use_elevations == 0) changes.emplace_back("Use Elevations", "ON");
  // No rules check is made when nothing changed.
  if (!changes.empty() &&
      !may_change_or_refuse(Thing::game_rules(), "Set Terrain LOS Values", rule_changes_text(changes)))
    return true;
  // This question comes after the rules check; declining it also leaves the dialog open with
  // nothing written.
  if (terrain_elevations &&
      wfc::message_box("Replace Map Elevations with Terrain?",
                       "One or more terrain types was given a base elevation greater then zero.  \n\rIf you "
                       "click OK to continue, terrain elevations will replace any elevations \n\rentered as "
                       "part of the map. \n\r\n\rContinue?",
                       wfc::Icon::question, wfc::Buttons::ok_cancel) != wfc::id_ok)
    return true;
  if (terrain_elevations) use_terrain_elevations = 1;
  // Writes only after both checks pass; work_ is then cleared so shown() gives -1 while the dialog
  // closes.
  for (std::size_t i = 0; i < work_.size() && i < los_vals_array.size(); ++i) los_vals_array[i] = work_[i];
  work_.clear();
  game_changed = 1;
  use_elevations = 1;
  // Each change is recorded only after the new values are in los_vals_array.
  for (const auto& [setting, value] : changes) record_reveal_rule_change(setting, value);
  close(wfc::id_ok);
  return true;
}

}  // namespace kvrgame
