/*
 * Builds the "Edit Status Dots" dialog in code and edits the six entries of status_dot_defs in
 * place, setting game_changed whenever a stored value really differs. Each entry's kind byte holds
 * the dot type in its low four bits and, for class or piece values, the value number in its high
 * four bits. Type, value and colour are written as soon as they are picked. Sizes, threshold and
 * position are read back from their controls only when Done is clicked. run_status_dots_form
 * copies the entries before the form opens, so that keep_game_change can be given a text of the
 * differences and a way to put the copy back.
 */
#include "game/play/status_dots_form.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "game/data/model/color_palette.h"
#include "game/data/model/game_model.h"
#include "game/pieces/rules/keepers.h"
#include "platform/wfc/common_dialogs.h"

namespace kvrgame {

namespace {

// Indexed by the low four bits of a dot's kind, so the list's order is the stored type code: 5 and
// 6 are the two kinds that carry a value number.
const char* const type_names[] = {"Not Used",        "Moved",           "In Combat (Attack/Defend)",
                                  "Attacked (only)", "Defended (only)", "Class Value",
                                  "Piece Value"};
// Indexed by the stored position, 0 to 9; 0 means the dot is not drawn.
const char* const position_names[] = {"Do Not Draw",     "Top - Left",      "Top - Center",   "Top - Right",
                                      "Center - Left",   "Center - Center", "Center - Right", "Bottom - Left",
                                      "Bottom - Center", "Bottom - Right"};
const char* const head_texts[] = {"Type",  "Class/Piece Value", "Show (>=)",
                                  "Color", "Position",          "Size:   Zoom  1 / 2 / 3"};
// Top of the size up-down for zoom 1, 2 and 3 in turn; the size written back is masked to one
// byte, so these maxima must stay below 256.
constexpr int size_max[3] = {20, 30, 40};

std::string n(int i) {
  return std::to_string(i);
}

// Each dot k owns eight ids from 101 + 8k: label, type list, value list, position list, three size
// edits and colour box. Header labels are 149 to 154, size up-downs 155 to 172, threshold edit 173
// to 178 and threshold up-down 179 to 184. For example, dot 2 (k = 1) uses 109 to 116 and size
// up-downs 158, 159 and 160. The constructor attaches controls by the same formulas, so a change
// here must be made there too.
wfc::DialogTemplate make_template() {
  wfc::DialogTemplate t{"ID_StatusDotsForm", "Edit Status Dots", {0, 0, 470, 200},
                        wfc::modal_frame,    "8.MS Sans Serif",  {}};
  for (int h = 0; h < 6; ++h) {
    static const int x[] = {44, 124, 204, 256, 290, 370};
    t.controls.push_back({149 + h, "label_" + n(7 + h), wfc::label, {x[h], 4, 80, 10}, head_texts[h], {}});
  }
  for (int k = 0; k < 6; ++k) {
    const int id = 101 + 8 * k, y = 18 + 22 * k;
    t.controls.push_back(
        {id, "label_" + n(k + 1), wfc::label, {4, y + 2, 38, 12}, "Dot #" + n(k + 1) + ":", {}});
    t.controls.push_back(
        {id + 1, "combo_" + n(3 * k + 1), wfc::combo_box, {44, y, 76, 120}, "", wfc::drop_down_list});
    t.controls.push_back(
        {id + 2, "combo_" + n(3 * k + 2), wfc::combo_box, {124, y, 76, 120}, "", wfc::drop_down_list});
    t.controls.push_back({173 + k, "textb_" + n(19 + k), wfc::edit, {204, y, 36, 12}, "", {}});
    t.controls.push_back(
        {179 + k, "updown_" + n(19 + k), wfc::up_down, {240, y, 10, 12}, "", wfc::wrap_around});
    t.controls.push_back({id + 7, "pictb_" + n(k + 1), wfc::paint_area, {256, y, 28, 12}, "", wfc::border});
    t.controls.push_back(
        {id + 3, "combo_" + n(3 * k + 3), wfc::combo_box, {290, y, 76, 120}, "", wfc::drop_down_list});
    for (int z = 0; z < 3; ++z) {
      t.controls.push_back(
          {id + 4 + z, "textb_" + n(3 * k + z + 1), wfc::edit, {370 + 32 * z, y, 20, 12}, "", wfc::limit(3)});
      t.controls.push_back({155 + 3 * k + z,
                            "updown_" + n(3 * k + z + 1),
                            wfc::up_down,
                            {390 + 32 * z, y, 10, 12},
                            "",
                            wfc::wrap_around});
    }
  }
  t.controls.push_back({185, "cb_1", wfc::push_button, {400, 176, 60, 18}, "Done", wfc::default_button});
  t.controls.push_back(
      {186,
       "label_13",
       wfc::label,
       {4, 152, 390, 44},
       "The 'Show' value is the 'limit' above which the dot will be shown.  For Yes/No situations, "
       "0 = No, any other value = Yes.  Status Dots should not be used for Text Piece or Class "
       "values.",
       wfc::word_wrap});
  return t;
}

// The index is masked to its low byte, so any stored colour picks one of the 256 table entries.
wfc::Color palette(int i) {
  const colour_rgb& c = color_table[i & 0xFF];
  return wfc::rgb(c.red, c.green, c.blue);
}

// Only non-zero characters are copied, so a name that fills its whole array without a terminator
// still ends at the array's end.
std::string value_name(const char (&name)[value_name_size]) {
  std::string text;
  for (char c : name)
    if (c != 0) text += c;
  return text.empty() ? "Value Not Named" : text;
}

}  // namespace

const wfc::DialogTemplate ID_StatusDotsForm = make_template();

int nearest_palette_colour(int red, int green, int blue) {
  for (int i = 0; i < 256; ++i)
    if (color_table[i].red == red && color_table[i].green == green && color_table[i].blue == blue) return i;
  // For example, (100, 100, 100) with no exact entry but an entry at (102, 99, 100): that entry
  // fails tolerance 1 on red and is taken at tolerance 3.
  for (int tolerance : {1, 3, 5, 10, 25, 50})
    for (int i = 0; i < 256; ++i)
      if (std::abs(color_table[i].red - red) <= tolerance &&
          std::abs(color_table[i].green - green) <= tolerance &&
          std::abs(color_table[i].blue - blue) <= tolerance)
        return i;
  // Reached only when no entry lies within 50 in all three components.
  return 0;
}

StatusDotsForm::StatusDotsForm()
    : wfc::Form(ID_StatusDotsForm, wfc::FormKind::modal), cb_1(*this, 185), label_13(*this, 186) {
  for (int k = 0; k < 6; ++k) {
    const int id = 101 + 8 * k;
    labels[k].attach(*this, id);
    type_lists[k].attach(*this, id + 1);
    value_lists[k].attach(*this, id + 2);
    position_lists[k].attach(*this, id + 3);
    for (int z = 0; z < 3; ++z) {
      size_texts[3 * k + z].attach(*this, id + 4 + z);
      size_updowns[3 * k + z].attach(*this, 155 + 3 * k + z);
    }
    colour_boxes[k].attach(*this, id + 7);
    heads[k].attach(*this, 149 + k);
    threshold_texts[k].attach(*this, 173 + k);
    threshold_updowns[k].attach(*this, 179 + k);
    // Each handler captures its dot's index k, so the six rows share one set of methods.
    type_lists[k].bind(wfc::ev::select_end, [this, k](wfc::Event&) {
      dot_type_changed(k);
      return false;
    });
    value_lists[k].bind(wfc::ev::select_end, [this, k](wfc::Event&) {
      dot_value_changed(k);
      return false;
    });
    // A mouse-down that carries no mouse info is treated as a left click; any other button does
    // nothing.
    colour_boxes[k].bind(wfc::ev::mouse_down, [this, k](wfc::Event& e) {
      const auto* m = static_cast<const wfc::MouseInfo*>(e.data);
      if (!m || m->button == wfc::button_left) pick_dot_colour(k);
      return true;
    });
    // The paint handler only fills the box, because it is already painting. Changes made outside a
    // paint pass repaint explicitly.
    colour_boxes[k].bind(wfc::ev::paint, [this, k](wfc::Event&) {
      paint_colour_box(k, false);
      return true;
    });
  }
  bind(wfc::ev::create, [this](wfc::Event&) {
    StatusDotsForm_init();
    return false;
  });
  cb_1.bind(wfc::ev::click, [this](wfc::Event&) {
    status_dots_done_click();
    return true;
  });
}

// Runs on the create event, after the controls exist, and fills every row from the stored
// definitions.
void StatusDotsForm::StatusDotsForm_init() {
  for (int k = 0; k < 6; ++k) {
    labels[k].set_font("10.MS Sans Serif.Bold");
    heads[k].set_text_color(wfc::rgb(0, 0, 255));
    for (const char* name : type_names) type_lists[k].add(wfc::WString(name));
    for (const char* name : position_names) position_lists[k].add(wfc::WString(name));
    const status_dot_struct& d = status_dot_defs[k];
    // A kind, value number or position outside its list selects nothing and is kept as it was.
    type_lists[k].set_selected((d.kind & 0x0F) <= 6 ? d.kind & 0x0F : -1);
    // The high four bits of kind are the value number that the value list preselects.
    fill_dot_value_list(value_lists[k], d.kind & 0x0F, d.kind >> 4);
    paint_colour_box(k, true);
    for (int z = 0; z < 3; ++z) {
      // The range is set before the position, so a stored size is placed within 0 and that zoom's
      // maximum.
      size_updowns[3 * k + z].set_range(0, size_max[z]);
      size_updowns[3 * k + z].set_position(d.size[z]);
    }
    set_dot_threshold_range(k);
    position_lists[k].set_selected(d.position <= 9 ? d.position : -1);
  }
}

// Only types 5 (class value) and 6 (piece value) have a value to choose. Every other type gets a
// single "N/A" entry, selected so that the list never shows blank.
void StatusDotsForm::fill_dot_value_list(wfc::ComboBox& list, int kind, int selection) {
  list.clear();
  if (kind == 5 || kind == 6) {
    for (int v = 0; v < value_count; ++v)
      list.add(wfc::WString(value_name(kind == 5 ? class_value_names[v] : piece_value_names[v])));
    list.set_selected(selection >= 0 && selection < value_count ? selection : -1);
  } else {
    list.add(wfc::WString("N/A"));
    list.set_selected(0);
  }
}

// Types 1 to 4 are yes/no facts: the up-down runs 0 to 1, and any non-zero stored threshold shows
// as 1. Value types use a 0 to 32000 range holding the stored 16-bit threshold.
void StatusDotsForm::set_dot_threshold_range(int dot) {
  const status_dot_struct& d = status_dot_defs[dot];
  wfc::UpDown& u = threshold_updowns[dot];
  const int kind = d.kind & 0x0F;
  if (kind >= 1 && kind <= 4) {
    u.set_range(0, 1);
    u.set_position(d.threshold != 0 ? 1 : 0);
  } else {
    u.set_range(0, 32000);
    u.set_position(static_cast<std::int16_t>(d.threshold & 0xFFFF));
  }
}

// Storing the selection as the whole kind clears the value number to 0. The value list is then
// refilled with entry 0 selected to match, and the threshold range is redone because the new type
// may switch between yes/no and numeric.
void StatusDotsForm::dot_type_changed(int dot) {
  status_dot_struct& d = status_dot_defs[dot];
  const int selected = type_lists[dot].selected();
  if (selected < 0 || selected == d.kind) return;
  d.kind = static_cast<std::uint8_t>(selected);
  game_changed = 1;
  fill_dot_value_list(value_lists[dot], selected, 0);
  set_dot_threshold_range(dot);
}

void StatusDotsForm::dot_value_changed(int dot) {
  status_dot_struct& d = status_dot_defs[dot];
  const int selected = value_lists[dot].selected();
  if (selected < 0) return;
  // The value number goes into the high four bits. For example, value entry 2 on type 5 gives 2 *
  // 16 + 5 = 37.
  const auto kind = static_cast<std::uint8_t>(selected * 16 + (d.kind & 0x0F));
  if (kind != d.kind) game_changed = 1;
  d.kind = kind;
  set_dot_threshold_range(dot);
}

// The colour dialog offers any RGB colour but a dot stores a palette index. The choice is mapped
// back through nearest_palette_colour, so the box may show a colour slightly different from the
// one picked.
void StatusDotsForm::pick_dot_colour(int dot) {
  status_dot_struct& d = status_dot_defs[dot];
  wfc::ColorChoice choice;
  choice.color = palette(d.colour);
  choice.full_open = true;
  choice.solid_only = true;
  choice.title = "Pick Dot Color (Approximate)";
  if (!wfc::choose_color(choice, this)) return;
  const int colour = nearest_palette_colour(choice.color.r, choice.color.g, choice.color.b);
  if (colour != d.colour) game_changed = 1;
  d.colour = static_cast<std::uint8_t>(colour);
  paint_colour_box(dot, true);
}

void StatusDotsForm::paint_colour_box(int dot, bool repaint) {
  colour_boxes[dot].fill(palette(status_dot_defs[dot].colour));
  if (repaint) colour_boxes[dot].repaint();
}

// Done writes back what no event tracks: the three sizes (low byte of each up-down), the threshold
// (low 16 bits) and the position. A position list with nothing selected keeps the stored position.
void StatusDotsForm::status_dots_done_click() {
  for (int k = 0; k < 6; ++k) {
    status_dot_struct& d = status_dot_defs[k];
    const status_dot_struct before = d;
    for (int z = 0; z < 3; ++z)
      d.size[z] = static_cast<std::uint8_t>(size_updowns[3 * k + z].position() & 0xFF);
    d.threshold = static_cast<std::int16_t>(threshold_updowns[k].position() & 0xFFFF);
    if (position_lists[k].selected() >= 0)
      d.position = static_cast<std::uint8_t>(position_lists[k].selected());
    // Each entry is compared with its copy from before the write-back, so game_changed is set only
    // when something really differed.
    if (std::memcmp(&before.size, &d.size, sizeof d.size) != 0 || before.threshold != d.threshold ||
        before.position != d.position)
      game_changed = 1;
  }
  // Closes the modal form with the Done button's id.
  close(185);
}

namespace {

// What the dots now are, where they differ from `before`: "Status Dot #2 set to Class Value 1, >= 9, Top -
// Left, colour 12, sizes 2/4/6".
std::string status_dots_change(const status_dot_struct (&before)[status_dot_count]) {
  // Entries are compared field by field, and only those that differ add text, joined by "; ". The
  // value number is shown counting from 1: a kind of 37 reads "Class Value 3". A type above 6 or a
  // position above 9 is shown as its number.
  std::string change;
  for (int k = 0; k < status_dot_count; ++k) {
    const status_dot_struct& a = before[k];
    const status_dot_struct& d = status_dot_defs[k];
    if (a.kind == d.kind && a.threshold == d.threshold && a.colour == d.colour && a.position == d.position &&
        std::memcmp(a.size, d.size, sizeof a.size) == 0)
      continue;
    const int type = d.kind & 15;
    std::string what = type < 7 ? type_names[type] : "type " + n(type);
    if (type == 5 || type == 6) what += " " + n((d.kind >> 4) + 1);
    what += ", >= " + n(d.threshold) + ", " + (d.position < 10 ? position_names[d.position] : n(d.position)) +
            ", colour " + n(d.colour) + ", sizes " + n(d.size[0]) + "/" + n(d.size[1]) + "/" + n(d.size[2]);
    change += (change.empty() ? "" : "; ") + std::string("Status Dot #") + n(k + 1) + " set to " + what;
  }
  return change;
}

}  // namespace

void run_status_dots_form(wfc::Form* parent) {
  // The dots are the game's, drawn for every player alike. The form changes them as they are chosen: what
  // it changed is kept when the player may change them (the others agreeing, in a game without a
  // gamemaster), else put back.
  static const char caption[] = "Edit Status Dots";
  // Without permission the refusal is shown and the dots are left untouched; the form never opens.
  if (!may_change(Thing::game_settings())) {
    may_change_or_refuse(Thing::game_settings(), caption);
    return;
  }
  status_dot_struct before[status_dot_count];
  // The copy is taken before the form opens because the form writes into status_dot_defs as the
  // player works. Only this copy can restore the dots when the change is not kept.
  std::memcpy(before, status_dot_defs, sizeof before);
  {
    // The inner scope destroys the form before its changes are judged.
    StatusDotsForm form;
    form.create(parent);
  }
  // The lambda restores the whole array from the copy, so a change that is not kept undoes every
  // edit the form made.
  keep_game_change(caption, status_dots_change(before),
                   [&before] { std::memcpy(status_dot_defs, before, sizeof status_dot_defs); });
}

}  // namespace kvrgame
