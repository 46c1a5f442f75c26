/*
 * A modal dialog for editing the game's facing styles: it picks a named style from facing_array,
 * shows its direction, marker kind, fill and outline colours and per-zoom sizes, and previews the
 * colours and markers in paint areas. OK and Add As New look the typed name up, store into that
 * style or a newly added one, and OK can also point every class at it. The loading_ flag is raised
 * while the form itself sets the colour lists, so their handlers leave fill_ and outline_ alone.
 * facing_command runs the dialog after a permission check, snapshots styles and class facings
 * beforehand, and hands keep_game_change a description of the change and a closure that restores
 * the snapshot.
 */
#include "game/play/facing_options_form.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "game/data/model/color_palette.h"
#include "game/data/model/game_model.h"
#include "game/data/model/preferences.h"
#include "game/data/model/symbol_tables.h"
#include "game/pieces/rules/keepers.h"
#include "game/play/display_pictures.h"
#include "game/view/facing_markers.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/canvas.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

namespace {

// OK and Exit take ids 1 and 2, which are also the codes close() is given; every other control
// counts up from 101.
enum : int {
  id_ok = 1,
  id_cb_4 = 2,
  id_hexside_b = 101,
  id_vertex_b,
  id_both_b,
  id_no_b,
  id_edge_b,
  id_offset_b,
  id_overlay_b,
  id_hexedge_b,
  id_cb_2,
  id_cb_3,
  id_set_name,
  id_combo_1,
  id_combo_2,
  id_z1_text,
  id_updown_1,
  id_z2_text,
  id_updown_2,
  id_z3_text,
  id_updown_3,
  id_z1_sizes,
  id_z2_sizes,
  id_z3_sizes,
  id_frame_1,
  id_frame_2,
  id_frame_3,
  id_frame_4,
  id_pictb_1,
  id_pictb_2,
  id_pictb_3,
  id_pictb_4,
  id_pictb_5,
  id_pictb_6,
  id_pictb_7,
  id_checkbox_1,
  id_label_1,
  id_label_2,
  id_label_3,
  id_label_4,
  id_label_5,
  id_groupb_1,
  id_groupb_2,
  id_groupb_3,
};

// Only the low byte of n is used, so 273 and 17 read the same color_table entry.
gdi::Color palette(int n) {
  const colour_rgb& c = color_table[n & 0xFF];
  return gdi::rgb(c.red, c.green, c.blue);
}

// A name that fills its field carries no terminating zero, so the read is bounded by the field's
// size rather than by a terminator.
std::string style_name(const facing_struct& f) {
  return std::string(f.name, strnlen(f.name, sizeof f.name));
}

}  // namespace

// Each wfc::group flag starts a new radio group, so the direction buttons and the marker buttons
// are checked independently of each other.
const wfc::DialogTemplate ID_facing_options_form{
    "ID_facing_options_form",
    "Facing Styles",
    {0, 0, 400, 284},
    wfc::modal_frame,
    "8.MS Sans Serif",
    {{id_groupb_1, "groupb_1", wfc::group_box, {6, 30, 120, 80}, "Facing Directions", {}},
     {id_hexside_b, "hexside_b", wfc::radio_button, {32, 42, 90, 12}, "Flat Sides", wfc::group},
     {id_vertex_b, "vertex_b", wfc::radio_button, {32, 66, 90, 12}, "Vertex (Angles)", {}},
     {id_both_b, "both_b", wfc::radio_button, {32, 90, 90, 12}, "Both (Side + Vertex)", {}},
     {id_groupb_2, "groupb_2", wfc::group_box, {132, 30, 130, 130}, "Facing Marker", {}},
     {id_no_b, "no_b", wfc::radio_button, {158, 42, 100, 12}, "None", wfc::group},
     {id_edge_b, "edge_b", wfc::radio_button, {158, 66, 100, 12}, "Piece Edge", {}},
     {id_offset_b, "offset_b", wfc::radio_button, {158, 90, 100, 12}, "Offset Arrow ", {}},
     {id_overlay_b, "overlay_b", wfc::radio_button, {158, 114, 100, 12}, "Overlay Arrow", {}},
     {id_hexedge_b, "hexedge_b", wfc::radio_button, {158, 138, 100, 12}, "Hex Edge", {}},
     {id_ok, "ok", wfc::push_button, {330, 216, 62, 14}, "OK", wfc::default_button},
     {id_cb_2, "cb_2", wfc::push_button, {330, 234, 62, 14}, "Add As New", {}},
     {id_cb_3, "cb_3", wfc::push_button, {262, 262, 62, 14}, "Restore Defaults", {}},
     {id_cb_4, "cb_4", wfc::push_button, {330, 262, 62, 14}, "Exit", wfc::cancel_button},
     {id_label_1, "label_1", wfc::label, {6, 6, 50, 10}, "Style Name:", {}},
     {id_set_name, "set_name", wfc::combo_box, {60, 4, 140, 120}, "", {}},
     {id_label_2, "label_2", wfc::label, {268, 30, 50, 10}, "Fill Color:", {}},
     {id_combo_1, "combo_1", wfc::combo_box, {320, 28, 72, 120}, "", wfc::drop_down_list},
     {id_label_3, "label_3", wfc::label, {268, 48, 50, 10}, "Outline Color:", {}},
     {id_combo_2, "combo_2", wfc::combo_box, {320, 46, 72, 120}, "", wfc::drop_down_list},
     {id_frame_1, "frame_1", wfc::paint_area, {320, 64, 72, 20}, "", {}},
     {id_groupb_3, "groupb_3", wfc::group_box, {6, 180, 318, 80}, "Size", {}},
     {id_z1_text, "z1_text", wfc::edit, {12, 194, 24, 12}, "", {}},
     {id_updown_1, "updown_1", wfc::up_down, {36, 194, 10, 12}, "", {}},
     {id_z2_text, "z2_text", wfc::edit, {112, 194, 24, 12}, "", {}},
     {id_updown_2, "updown_2", wfc::up_down, {136, 194, 10, 12}, "", {}},
     {id_z3_text, "z3_text", wfc::edit, {212, 194, 24, 12}, "", {}},
     {id_updown_3, "updown_3", wfc::up_down, {236, 194, 10, 12}, "", {}},
     {id_z1_sizes, "z1_sizes", wfc::label, {12, 210, 90, 18}, "", {}},
     {id_z2_sizes, "z2_sizes", wfc::label, {112, 210, 90, 18}, "", {}},
     {id_z3_sizes, "z3_sizes", wfc::label, {212, 210, 90, 18}, "", {}},
     {id_frame_2, "frame_2", wfc::paint_area, {50, 190, 50, 18}, "", {}},
     {id_frame_3, "frame_3", wfc::paint_area, {150, 190, 50, 18}, "", {}},
     {id_frame_4, "frame_4", wfc::paint_area, {250, 190, 50, 18}, "", {}},
     {id_pictb_1, "pictb_1", wfc::picture_box, {136, 64, 20, 20}, "", wfc::picture(106) | wfc::scaled},
     {id_pictb_2, "pictb_2", wfc::picture_box, {136, 112, 20, 20}, "", wfc::picture(104) | wfc::scaled},
     {id_pictb_3, "pictb_3", wfc::picture_box, {136, 88, 20, 20}, "", wfc::picture(105) | wfc::scaled},
     {id_pictb_4, "pictb_4", wfc::picture_box, {136, 40, 20, 20}, "", wfc::picture(107) | wfc::scaled},
     {id_pictb_5, "pictb_5", wfc::picture_box, {10, 40, 20, 20}, "", wfc::picture(108) | wfc::scaled},
     {id_pictb_6, "pictb_6", wfc::picture_box, {10, 64, 20, 20}, "", wfc::picture(109) | wfc::scaled},
     {id_pictb_7, "pictb_7", wfc::picture_box, {136, 136, 20, 20}, "", wfc::picture(110) | wfc::scaled},
     {id_checkbox_1,
      "checkbox_1",
      wfc::check_box,
      {6, 164, 390, 12},
      "If this box is checked, all classes will be set to use the currently selected facing style when 'OK' "
      "is clicked.",
      wfc::word_wrap},
     {id_label_4,
      "label_4",
      wfc::label,
      {6, 242, 250, 18},
      "Size is set in pixels for each zoom level.  A size of zero causes no symbol to be drawn. (Maximum "
      "size "
      "= 40)",
      wfc::word_wrap},
     {id_label_5,
      "label_5",
      wfc::label,
      {268, 90, 124, 50},
      "To set up a new facing style, fill in all the fields as desired (including the name), and click 'Add "
      "As "
      "New'.",
      wfc::word_wrap}}};

// The size hint for one zoom: the hex width, then the smallest and largest width or height among
// the piece symbols. zoom is clamped to 0..2, and count is capped by the vector's real size. For
// example, symbols of 20×24 and 18×22 give "Piece: 18 - 24"; once either bound exceeds 99 the dash
// drops its spaces, as in "96-120".
std::string facing_size_label(int zoom) {
  const int z = std::clamp(zoom, 0, 2);
  std::string text = "Hex:  " + std::to_string(hex_width_by_zoom[z]) + "\n\r";
  const int count = std::min<int>(unit_sym_count, static_cast<int>(unit_sym_dat.size()));
  if (count <= 0) return text + "Pieces:  (None)";
  int low = 0, high = 0;
  for (int i = 0; i < count; ++i) {
    const symbol_struct& s = unit_sym_dat[static_cast<std::size_t>(i)];
    const int w = s.right[z] - s.left[z], h = s.bottom[z] - s.top[z];
    // The first symbol seeds both bounds, so the starting 0 is never taken as the minimum.
    if (i == 0) low = high = w;
    low = std::min({low, w, h});
    high = std::max({high, w, h});
  }
  const char* dash = low > 99 || high > 99 ? "-" : " - ";
  return text + "Piece: " + std::to_string(low) + dash + std::to_string(high);
}

// Exact, case-sensitive match on the stored name; with duplicate names the first one wins, and -1
// means no style has this name.
int find_facing_style(const std::string& name) {
  const int n = facing_style_count();
  for (int i = 0; i < n; ++i)
    if (style_name(facing_array[static_cast<std::size_t>(i)]) == name) return i;
  return -1;
}

facing_options_form::facing_options_form()
    : wfc::Form(ID_facing_options_form, wfc::FormKind::modal),
      hexside_b(*this, id_hexside_b),
      vertex_b(*this, id_vertex_b),
      both_b(*this, id_both_b),
      no_b(*this, id_no_b),
      edge_b(*this, id_edge_b),
      offset_b(*this, id_offset_b),
      overlay_b(*this, id_overlay_b),
      hexedge_b(*this, id_hexedge_b),
      ok(*this, id_ok),
      cb_2(*this, id_cb_2),
      cb_3(*this, id_cb_3),
      cb_4(*this, id_cb_4),
      set_name(*this, id_set_name),
      combo_1(*this, id_combo_1),
      combo_2(*this, id_combo_2),
      z1_text(*this, id_z1_text),
      z2_text(*this, id_z2_text),
      z3_text(*this, id_z3_text),
      updown_1(*this, id_updown_1),
      updown_2(*this, id_updown_2),
      updown_3(*this, id_updown_3),
      z1_sizes(*this, id_z1_sizes),
      z2_sizes(*this, id_z2_sizes),
      z3_sizes(*this, id_z3_sizes),
      frame_1(*this, id_frame_1),
      frame_2(*this, id_frame_2),
      frame_3(*this, id_frame_3),
      frame_4(*this, id_frame_4),
      pictb_1(*this, id_pictb_1),
      pictb_2(*this, id_pictb_2),
      pictb_3(*this, id_pictb_3),
      pictb_4(*this, id_pictb_4),
      pictb_5(*this, id_pictb_5),
      pictb_6(*this, id_pictb_6),
      pictb_7(*this, id_pictb_7),
      checkbox_1(*this, id_checkbox_1),
      label_1(*this, id_label_1),
      label_2(*this, id_label_2) {
  register_display_pictures();
  bind(wfc::ev::create, [this](wfc::Event& e) { return on_create(e); });
  ok.bind(wfc::ev::click, [this](wfc::Event&) {
    on_ok();
    return true;
  });
  cb_2.bind(wfc::ev::click, [this](wfc::Event&) {
    on_add_as_new();
    return true;
  });
  cb_3.bind(wfc::ev::click, [this](wfc::Event&) {
    restore_defaults();
    draw_marker_samples();
    return true;
  });
  cb_4.bind(wfc::ev::click, [this](wfc::Event&) {
    close(id_cb_4);
    return true;
  });
  // Only picking an entry from the list loads a style; typing a name loads nothing and only
  // decides where OK or Add As New will store.
  set_name.bind(wfc::ev::select_change, [this](wfc::Event&) {
    if (set_name.selected() >= 0) load_style(set_name.selected());
    return false;
  });
  // Ties a colour list to fill_ or outline_ by reference; the handlers capture members of this
  // form, so they are valid only while it lives.
  auto colour_choice = [this](wfc::ComboBox& list, int& colour) {
    list.bind(wfc::ev::select_change, [this, &list, &colour](wfc::Event&) {
      // Only the player's choice counts: a colour that no name carries stays as loaded.
      if (loading_) return false;
      colour = colour_choice_to_index(list.selected());
      draw_colour_sample(true);
      draw_marker_samples();
      return false;
    });
  };
  colour_choice(combo_1, fill_);
  colour_choice(combo_2, outline_);
  // Only the marker buttons redraw the previews, because draw_marker_sample reads the marker kind
  // and sizes but never the direction.
  for (wfc::RadioButton* b : {&no_b, &edge_b, &offset_b, &overlay_b, &hexedge_b})
    b->bind(wfc::ev::click, [this](wfc::Event&) {
      draw_marker_samples();
      return false;
    });
  for (wfc::PictureBox* p : {&pictb_1, &pictb_2, &pictb_3, &pictb_4, &pictb_7})
    p->bind(wfc::ev::click, [this](wfc::Event&) {
      draw_marker_samples();
      return false;
    });
  // The pictures beside the two upper direction buttons act as part of them.
  pictb_5.bind(wfc::ev::click, [this](wfc::Event&) {
    hexside_b.set_checked(true);
    return false;
  });
  pictb_6.bind(wfc::ev::click, [this](wfc::Event&) {
    vertex_b.set_checked(true);
    return false;
  });
  // Typing a size redraws that zoom's preview at once; a paint event draws it without forcing a
  // repaint.
  wfc::Edit* texts[] = {&z1_text, &z2_text, &z3_text};
  wfc::PaintArea* samples[] = {&frame_2, &frame_3, &frame_4};
  for (int z = 0; z < 3; ++z) {
    texts[z]->bind(wfc::ev::change, [this, z](wfc::Event&) {
      draw_marker_sample(z, true);
      return false;
    });
    samples[z]->bind(wfc::ev::paint, [this, z](wfc::Event&) {
      draw_marker_sample(z, false);
      return true;
    });
  }
  frame_1.bind(wfc::ev::paint, [this](wfc::Event&) {
    draw_colour_sample(false);
    return true;
  });
}

// With no class table the dialog closes at once with the Exit code. Otherwise it fills the colour
// and name lists, limits every size to 0..40, sets the defaults, and then loads the first style if
// there is one.
bool facing_options_form::on_create(wfc::Event&) {
  if (!class_array) {
    close(id_cb_4);
    return false;
  }
  set_background(wfc::rgb(dialog_back_color.red, dialog_back_color.green, dialog_back_color.blue));
  ok.set_tool_tip(wfc::WString("Save this set and return."));
  cb_2.set_tool_tip(wfc::WString("Save this set information, and add/edit another."));
  cb_3.set_tool_tip(wfc::WString("Return set values to the defaults."));
  cb_4.set_tool_tip(wfc::WString("Do not save this set, and return."));
  for (int i = 0; i < colour_choice_count; ++i) {
    combo_1.add(wfc::WString(colour_choice_names[i]));
    combo_2.add(wfc::WString(colour_choice_names[i]));
  }
  for (wfc::UpDown* u : {&updown_1, &updown_2, &updown_3}) u->set_range(0, 40);
  const int n = facing_style_count();
  for (int i = 0; i < n; ++i)
    set_name.add(wfc::WString(style_name(facing_array[static_cast<std::size_t>(i)])));
  // Defaults go in first, so a first style with direction 0 (which load_style skips) still leaves
  // every field filled.
  restore_defaults();
  z1_sizes.set_text(wfc::WString(facing_size_label(0)));
  z2_sizes.set_text(wfc::WString(facing_size_label(1)));
  z3_sizes.set_text(wfc::WString(facing_size_label(2)));
  if (n > 0) {
    set_name.set_selected(0);
    load_style(0);
  }
  draw_marker_samples();
  return false;
}

// Flat sides, piece edge, fill 17, outline 16 and sizes 0/4/8, under the name "Default". The list
// selection is cleared, so this does not count as choosing an existing style.
void facing_options_form::restore_defaults() {
  set_name.set_selected(-1);
  set_name.set_edit_text(wfc::WString("Default"));
  hexside_b.set_checked(true);
  edge_b.set_checked(true);
  fill_ = 17;
  outline_ = 16;
  // Setting the lists raises select_change, and without the flag the handler would overwrite fill_
  // with colour_choice_to_index of whatever entry got selected.
  loading_ = true;
  combo_1.set_selected(colour_index_to_choice(fill_));
  combo_2.set_selected(colour_index_to_choice(outline_));
  loading_ = false;
  updown_1.set_position(0);
  updown_2.set_position(4);
  updown_3.set_position(8);
  draw_colour_sample(true);
}

// Out-of-range n and records whose direction is 0 change nothing. Direction 1..3 checks the
// matching button; a value outside that range leaves the current one checked.
void facing_options_form::load_style(int n) {
  if (n < 0 || n >= facing_style_count()) return;
  const facing_struct& f = facing_array[static_cast<std::size_t>(n)];
  if (f.direction == 0) return;
  set_name.set_edit_text(wfc::WString(style_name(f)));
  wfc::RadioButton* directions[] = {&hexside_b, &vertex_b, &both_b};
  if (f.direction >= 1 && f.direction <= 3) directions[f.direction - 1]->set_checked(true);
  wfc::RadioButton* displays[] = {&no_b, &edge_b, &offset_b, &overlay_b, &hexedge_b};
  if (f.display <= 4) displays[f.display]->set_checked(true);
  fill_ = f.fill_colour;
  outline_ = f.outline_colour;
  loading_ = true;
  combo_1.set_selected(colour_index_to_choice(fill_));
  combo_2.set_selected(colour_index_to_choice(outline_));
  loading_ = false;
  updown_1.set_position(f.size[0]);
  updown_2.set_position(f.size[1]);
  updown_3.set_position(f.size[2]);
  draw_colour_sample(true);
  draw_marker_samples();
}

// n must name an existing record. The name is zero-filled and then copied, cut to the field's
// size. When no other button is checked, direction falls back to 1 (flat sides) and display to 0
// (none). Sizes are at most 40 through the up-downs' range, so they fit in a byte.
void facing_options_form::store_style(int n) {
  facing_struct& f = facing_array[static_cast<std::size_t>(n)];
  const std::string name = set_name.edit_text().bytes();
  std::memset(f.name, 0, sizeof f.name);
  std::memcpy(f.name, name.data(), std::min(name.size(), sizeof f.name));
  f.direction = vertex_b.checked() ? 2 : both_b.checked() ? 3 : 1;
  f.display = edge_b.checked()      ? 1
              : offset_b.checked()  ? 2
              : overlay_b.checked() ? 3
              : hexedge_b.checked() ? 4
                                    : 0;
  f.fill_colour = static_cast<std::uint8_t>(fill_);
  f.outline_colour = static_cast<std::uint8_t>(outline_);
  f.size[0] = static_cast<std::uint8_t>(updown_1.position());
  f.size[1] = static_cast<std::uint8_t>(updown_2.position());
  f.size[2] = static_cast<std::uint8_t>(updown_3.position());
  game_changed = 1;
}

// Returns whether to store into n. A name not yet used (compared on its first 25 characters)
// appends a style, and added is set; if appending fails, the error is shown, the dialog closes,
// and false comes back with added still true. For an existing name, the player must confirm the
// overwrite.
bool facing_options_form::style_to_store(int& n, bool& added) {
  n = find_facing_style(set_name.edit_text().bytes().substr(0, 25));
  added = n < 0;
  if (added) {
    n = add_facing_style();
    if (n < 0) {
      wfc::message_box("Operation Error", "Can't add a new facing definition.\n\rOperation aborted.",
                       wfc::Icon::error);
      close(id_cb_4);
      return false;
    }
    return true;
  }
  return wfc::message_box("Confirm Change", "Confirm changing this existing facing style's values?",
                          wfc::Icon::exclamation, wfc::Buttons::ok_cancel) == wfc::id_ok;
}

void facing_options_form::on_ok() {
  int n = -1;
  bool added = false;
  if (!style_to_store(n, added)) {
    // A failed addition has closed the dialog already.
    if (!added) close(id_cb_4);
    return;
  }
  store_style(n);
  if (checkbox_1.checked()) {
    const std::string name = style_name(facing_array[static_cast<std::size_t>(n)]);
    if (wfc::message_box("Confirm Change", "Confirm changing all classes to use facing: " + name + "?  ",
                         wfc::Icon::question, wfc::Buttons::ok_cancel) == wfc::id_ok) {
      // Every class changes: each is its keeper's.
      const int end = static_cast<int>(class_end_index());
      // Every class in use is checked before any is changed, stopping at the first the player may
      // not change. That class's refusal is shown and no class changes at all.
      int refused = -1;
      for (int c = 0; c < end && refused < 0; ++c)
        if (class_array[static_cast<std::size_t>(c)].symbol != class_free_symbol &&
            !may_change(Thing::class_of(c)))
          refused = c;
      if (refused >= 0) {
        may_change_or_refuse(Thing::class_of(refused), "Facing Styles");
      } else {
        // Classes count styles from 1, so style index 2 is stored as 3. Unused class slots are
        // written too.
        for (int c = 0; c < end; ++c)
          class_array[static_cast<std::size_t>(c)].facing_style = static_cast<std::uint8_t>(n + 1);
        game_changed = 1;
      }
    }
  }
  // The dialog closes as accepted even when the class change was declined or refused, because the
  // style itself is already stored.
  close(id_ok);
}

// Despite the button's name, an existing name is overwritten after confirmation; only a new name
// adds a list entry. The dialog stays open for another style.
void facing_options_form::on_add_as_new() {
  int n = -1;
  bool added = false;
  if (!style_to_store(n, added)) return;
  store_style(n);
  if (added) set_name.add(wfc::WString(style_name(facing_array[static_cast<std::size_t>(n)])));
}

// The rectangle is inset 4 pixels on each side of the frame. The bitmap is at least 1×1, and if it
// cannot be made nothing is drawn.
void facing_options_form::draw_colour_sample(bool repaint) {
  const wfc::Rect r = frame_1.rect();
  gdi::Bitmap bitmap;
  if (!bitmap.create(std::max(r.width, 1), std::max(r.height, 1), 32)) return;
  gdi::Canvas canvas(&bitmap);
  canvas.fill_rect(bitmap.bounds(),
                   gdi::rgb(dialog_back_color.red, dialog_back_color.green, dialog_back_color.blue));
  canvas.set_pen(gdi::solid_pen(palette(outline_)));
  canvas.set_brush(gdi::solid_brush(palette(fill_)));
  canvas.rectangle(4, 4, 4 + r.width - 8, 4 + r.height - 8);
  gdi::copy_to_paint_area(bitmap, bitmap.bounds(), frame_1, 0, 0, repaint);
}

// All three previews are sized from frame_2. The bitmap is 2·cx by 2·cy, so an odd width such as
// 51 draws 50 pixels. Piece edge puts the marker at the centre, shifted down by half its size.
// Every other kind draws the same other shape, shifted right by half the size.
// facing_marker_polygon fills facing_polygon_points and returns the point count, and a count of 0
// draws only the grey background.
void facing_options_form::draw_marker_sample(int zoom, bool repaint) {
  wfc::PaintArea* frames[] = {&frame_2, &frame_3, &frame_4};
  wfc::UpDown* sizes[] = {&updown_1, &updown_2, &updown_3};
  const wfc::Rect r = frame_2.rect();
  const int cx = r.width / 2, cy = r.height / 2;
  gdi::Bitmap bitmap;
  if (!bitmap.create(std::max(2 * cx, 1), std::max(2 * cy, 1), 32)) return;
  gdi::Canvas canvas(&bitmap);
  canvas.fill_rect(gdi::Rect{0, 0, 2 * cx, 2 * cy}, gdi::rgb(192, 192, 192));
  if (!no_b.checked()) {
    const int s = sizes[zoom]->position();
    const int n = edge_b.checked() ? facing_marker_polygon(cx, cy + s / 2, s, 1, 1)
                                   : facing_marker_polygon(cx + s / 2, cy, s, 2, 2);
    if (n > 0) {
      canvas.set_fill_mode(gdi::FillMode::alternate);
      canvas.set_pen(gdi::solid_pen(palette(outline_)));
      canvas.set_brush(gdi::solid_brush(palette(fill_)));
      canvas.polygon(facing_polygon_points, n);
    }
  }
  gdi::copy_to_paint_area(bitmap, bitmap.bounds(), *frames[zoom], 0, 0, repaint);
}

void facing_options_form::draw_marker_samples() {
  for (int z = 0; z < 3; ++z) draw_marker_sample(z, true);
}

namespace {

// What the styles and the classes' facing styles now are, where they differ from before: "Facing style
// \"Bars\" added, facing style \"Default\" changed, every class set to facing style 2".
std::string facing_styles_change(const std::vector<facing_struct>& styles,
                                 const std::vector<std::uint8_t>& facings) {
  std::string change;
  auto add = [&change](const std::string& s) { change += (change.empty() ? "" : ", ") + s; };
  // Styles are compared byte for byte with the snapshot, and an index beyond the snapshot is
  // reported as added.
  for (int n = 0; n < facing_style_count(); ++n) {
    const facing_struct& f = facing_array[static_cast<std::size_t>(n)];
    const bool added = static_cast<std::size_t>(n) >= styles.size();
    if (!added && std::memcmp(&styles[static_cast<std::size_t>(n)], &f, sizeof f) == 0) continue;
    add("Facing style \"" + style_name(f) + "\"" + (added ? " added" : " changed"));
  }
  const std::size_t end = std::min(class_end_index(), facings.size());
  // The first class whose facing differs is reported as all of them, since this dialog changes
  // class facings only all at once.
  for (std::size_t c = 0; c < end; ++c)
    if (class_array[c].facing_style != facings[c]) {
      add("every class set to facing style " + std::to_string(class_array[c].facing_style));
      break;
    }
  return change;
}

}  // namespace

void facing_command(wfc::Form* parent) {
  // The facing styles are the game's, drawn for every player alike: what the form stored is kept when the
  // player may change them (the others agreeing, in a game without a gamemaster), else put back.
  static const char caption[] = "Facing Styles";
  // Without permission the refusal is shown and the dialog never opens.
  if (!may_change(Thing::game_settings())) {
    may_change_or_refuse(Thing::game_settings(), caption);
    return;
  }
  std::vector<facing_struct> styles;
  for (int n = 0; n < facing_style_count(); ++n) styles.push_back(facing_array[static_cast<std::size_t>(n)]);
  std::vector<std::uint8_t> facings;
  for (std::size_t c = 0; class_array && c < class_end_index(); ++c)
    facings.push_back(class_array[c].facing_style);
  // The record count, taken before the dialog, is what the restore shrinks the table back to; 0
  // means there was no table.
  const std::size_t records = facing_array ? facing_array.size() : 0;
  {
    // create returns once the modal dialog closes, and the inner scope destroys the form before
    // the change is kept or undone.
    facing_options_form form;
    form.create(parent);
  }
  // The closure restores the snapshot when keep_game_change does not keep the change; it captures
  // the snapshots by reference.
  keep_game_change(caption, facing_styles_change(styles, facings), [&styles, &facings, records] {
    // The styles added go (the table ends after the old ones again), the changed ones take their old values.
    if (records == 0) {
      facing_array.release();
    } else if (facing_array.resize(records, records)) {
      for (std::size_t n = 0; n < styles.size(); ++n) facing_array[n] = styles[n];
      // The slot after the old styles is cleared so the table ends where it did before.
      if (styles.size() < records) facing_array[styles.size()] = facing_struct{};
    }
    const std::size_t end = std::min(class_end_index(), facings.size());
    for (std::size_t c = 0; c < end; ++c) class_array[c].facing_style = facings[c];
  });
}

}  // namespace kvrgame
