/*
 * Runs a modal form in which the player pairs a parent class with the class its pieces flip to,
 * and writes the pair (and, when the box is checked, its reverse) through add_flip_definition.
 * setup fills two combo boxes with the same listed classes, so a position in either box maps
 * through listed_ to a class index, and every handler converts positions that way. Choosing a
 * parent reselects its existing flip class. The two paint areas and value labels are redrawn from
 * the current selections, and saving rewrites the affected entries so the defined mark shows at
 * once. The three file-scope variables carry the preselected classes and the form's last rectangle
 * from one opening to the next.
 */
#include "game/pieces/edit_flip_def.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/preferences.h"
#include "game/data/model/program_services.h"
#include "game/pieces/rules/flip_units.h"
#include "game/pieces/rules/keepers.h"
#include "game/pieces/tables/value_texts.h"
#include "game/view/symbol_picture.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

int flip_form_parent_input = 0;
int flip_form_target_input = 0;
// -1 in the first element means no place is remembered, and setup then leaves the form where the
// template puts it. The close handler fills all four elements.
int flip_form_geometry[4] = {-1, -1, -1, -1};

namespace {

enum : int {
  id_cancel_button = 101,
  id_save_button,
  id_save,
  id_flip_box,
  id_parent_box,
  id_groupb_1,
  id_groupb_2,
  id_parent_vals,
  id_flip_vals,
  id_frame_1,
  id_parent_picture,
  id_flip_picture,
  id_checkbox_1,
};

// This mark is part of the text the lists are sorted by, so a newly defined class moves in a
// sorted list only at the next opening. Until then mark_defined only changes the entry's text in
// place.
const char* const defined_mark = " (Flip Defined)";

// Reads at most 25 bytes, so a name that fills its field without a terminator still ends there. A
// class that class_at does not find gives an empty name.
std::string class_name(int c) {
  const class_struct* k = kvrgame::class_at(c);
  return k ? std::string(k->name, strnlen(k->name, 25)) : std::string();
}

std::string list_text(int c) {
  return class_name(c) + (has_flip_definition(c) ? defined_mark : "");
}

}  // namespace

const wfc::DialogTemplate ID_edit_flip_def{
    "ID_edit_flip_def",
    "Edit Auto-Flip Definitions",
    {0, 0, 271, 110},
    wfc::modal_frame,
    "12.MS Sans Serif.Bold",
    {{id_cancel_button,
      "cancel_button",
      wfc::push_button,
      {211, 65, 50, 20},
      "Done",
      wfc::default_button | wfc::cancel_button},
     {id_save_button, "save_button", wfc::push_button, {211, 15, 50, 20}, " Save and  Exit", wfc::word_wrap},
     {id_save, "save", wfc::push_button, {211, 40, 50, 20}, "  Save and    Continue", wfc::word_wrap},
     {id_flip_box, "flip_box", wfc::combo_box, {107, 17, 91, 80}, "", wfc::limit(50)},
     {id_parent_box, "parent_box", wfc::combo_box, {7, 17, 91, 80}, "", wfc::limit(40)},
     {id_groupb_1, "groupb_1", wfc::group_box, {6, 5, 94, 90}, " Parent ", {}},
     {id_groupb_2, "groupb_2", wfc::group_box, {106, 5, 94, 90}, " Flip To ", {}},
     {id_parent_vals, "parent_vals", wfc::label, {10, 29, 85, 9}, "", {}},
     {id_flip_vals, "flip_vals", wfc::label, {110, 29, 85, 9}, "", {}},
     {id_frame_1, "frame_1", wfc::etched_frame, {206, 10, 61, 85}, "", {}},
     {id_parent_picture, "parent_picture", wfc::paint_area, {11, 38, 84, 55}, "", {}},
     {id_flip_picture, "flip_picture", wfc::paint_area, {111, 38, 84, 55}, "", {}},
     {id_checkbox_1,
      "checkbox_1",
      wfc::check_box,
      {22, 98, 218, 8},
      "Automatically create reciprocal definition (if A flips to B, then B also flips to A)",
      {}}}};

edit_flip_def::edit_flip_def()
    : wfc::Form(ID_edit_flip_def, wfc::FormKind::modal),
      cancel_button(*this, id_cancel_button),
      save_button(*this, id_save_button),
      save(*this, id_save),
      flip_box(*this, id_flip_box),
      parent_box(*this, id_parent_box),
      groupb_1(*this, id_groupb_1),
      groupb_2(*this, id_groupb_2),
      parent_vals(*this, id_parent_vals),
      flip_vals(*this, id_flip_vals),
      frame_1(*this, id_frame_1),
      parent_picture(*this, id_parent_picture),
      flip_picture(*this, id_flip_picture),
      checkbox_1(*this, id_checkbox_1) {
  bind(wfc::ev::create, [this](wfc::Event&) {
    setup();
    return false;
  });
  // Remembers the rectangle on every close, whichever button closed the form, so the next opening
  // reappears in the same place.
  bind(wfc::ev::close, [this](wfc::Event&) {
    const wfc::Rect r = rect();
    flip_form_geometry[0] = r.x;
    flip_form_geometry[1] = r.y;
    flip_form_geometry[2] = r.width;
    flip_form_geometry[3] = r.height;
    return false;
  });
  cancel_button.bind(wfc::ev::click, [this](wfc::Event&) {
    close(id_cancel_button);
    return true;
  });
  // Save and Continue leaves the form open whether or not the save went through. Save and Exit
  // closes only after a save that returned true.
  save.bind(wfc::ev::click, [this](wfc::Event&) {
    save_flip_definition();
    return true;
  });
  save_button.bind(wfc::ev::click, [this](wfc::Event&) {
    if (save_flip_definition()) close(id_save_button);
    return true;
  });
  parent_box.bind(wfc::ev::select_change, [this](wfc::Event&) { return flip_parent_changed(); });
  // Picking a flip class only redraws its own side. Unlike a parent change, it touches no other
  // box.
  flip_box.bind(wfc::ev::select_change, [this](wfc::Event&) {
    flip_box.show_drop_down(false);
    draw_flip_def_picture(false);
    return false;
  });
  parent_picture.bind(wfc::ev::paint, [this](wfc::Event&) {
    draw_flip_def_picture(true);
    return true;
  });
  flip_picture.bind(wfc::ev::paint, [this](wfc::Event&) {
    draw_flip_def_picture(false);
    return true;
  });
}

// Both combo boxes hold listed_ in the same order, so one mapping serves either box's selection. A
// selection of -1 or one past the end gives -1.
int edit_flip_def::class_at(int position) const {
  if (position < 0 || static_cast<std::size_t>(position) >= listed_.size()) return -1;
  return listed_[static_cast<std::size_t>(position)];
}

int edit_flip_def::position_of(int cls) const {
  const auto it = std::find(listed_.begin(), listed_.end(), cls);
  return it == listed_.end() ? -1 : static_cast<int>(it - listed_.begin());
}

void edit_flip_def::setup() {
  set_sizing_frame(resizable_forms != 0);
  set_background(wfc::rgb(dialog_back_color.red, dialog_back_color.green, dialog_back_color.blue));
  for (wfc::ComboBox* box : {&flip_box, &parent_box}) box->set_font("8.MS Sans Serif.Bold");
  for (wfc::Label* vals : {&parent_vals, &flip_vals}) vals->set_font("8.MS Sans Serif.Bold");
  for (wfc::GroupBox* group : {&groupb_1, &groupb_2}) group->set_font("14.MS Sans Serif.Bold");
  checkbox_1.set_font("10.MS Sans Serif");
  // The two-line captions break where the buttons are too narrow for one line.
  save_button.set_font("8.MS Sans Serif.Bold");
  save.set_font("8.MS Sans Serif.Bold");
  save_button.set_text(wfc::WString("Save and\nExit"));
  save.set_text(wfc::WString("Save and\nContinue"));
  // Leaves out every class whose symbol is class_free_symbol, so those indexes can never be picked
  // in either box.
  listed_.clear();
  const int classes = static_cast<int>(class_end_index());
  for (int c = 0; c < classes; ++c)
    if (class_array[static_cast<std::size_t>(c)].symbol != class_free_symbol) listed_.push_back(c);
  // stable_sort keeps table order among equal texts. For example, two classes both listed as
  // "Scout", at indexes 3 and 7, stay with 3 first.
  if (sort_classes)
    std::stable_sort(listed_.begin(), listed_.end(),
                     [](int a, int b) { return list_text(a) < list_text(b); });
  for (int c : listed_) {
    parent_box.add(wfc::WString(list_text(c)));
    flip_box.add(wfc::WString(list_text(c)));
  }
  // With nothing listed, both save buttons are disabled, so save_flip_definition cannot run on an
  // empty list; Done still closes the form.
  if (listed_.empty()) {
    save.enable(false);
    save_button.enable(false);
  } else {
    // An input that names no listed class falls back to the last class chosen, then to the first entry.
    auto preselect = [this](int input) {
      // Example: input 12 is not listed and selected_class is 4, which is listed at position 2, so
      // position 2 is chosen. If neither is listed, class 0's position is used, and failing that
      // the first entry.
      int p = position_of(input);
      if (p < 0 && selected_class >= 0) p = position_of(selected_class);
      if (p < 0) p = position_of(0);
      return p < 0 ? 0 : p;
    };
    parent_box.set_selected(preselect(flip_form_parent_input));
    // An existing definition of the parent wins over the remembered target input, but only if the
    // class it names is still listed.
    const int defined = flip_class_for(class_at(parent_box.selected()));
    flip_box.set_selected(defined >= 0 && position_of(defined) >= 0 ? position_of(defined)
                                                                    : preselect(flip_form_target_input));
    flip_box.show_drop_down(true);
  }
  if (flip_form_geometry[0] != -1)
    set_rect({flip_form_geometry[0], flip_form_geometry[1], flip_form_geometry[2], flip_form_geometry[3]});
  // Draws both sides now so the value labels, which only draw_flip_def_picture sets, carry text
  // from the start.
  draw_flip_def_picture(true);
  draw_flip_def_picture(false);
}

// Renders the selected class into a bitmap the size of the paint area and copies it in only when
// drawing succeeds. With no class selected, the value label is emptied.
void edit_flip_def::draw_flip_def_picture(bool parent_side) {
  wfc::PaintArea& area = parent_side ? parent_picture : flip_picture;
  const int cls = class_at(parent_side ? parent_box.selected() : flip_box.selected());
  const wfc::Rect r = area.rect();
  gdi::Bitmap picture;
  if (draw_class_picture_on(picture, cls, r.width, r.height, gdi::rgb(76, 181, 232)))
    gdi::copy_to_paint_area(picture, picture.bounds(), area, 0, 0, true);
  (parent_side ? parent_vals : flip_vals).set_text(wfc::WString(cls >= 0 ? class_values_text(cls) : ""));
}

// When the new parent has no definition, or its flip class is not listed, the flip box keeps
// whatever was chosen before.
bool edit_flip_def::flip_parent_changed() {
  parent_box.show_drop_down(false);
  draw_flip_def_picture(true);
  const int defined = flip_class_for(class_at(parent_box.selected()));
  if (defined >= 0 && position_of(defined) >= 0) {
    flip_box.set_selected(position_of(defined));
    draw_flip_def_picture(false);
  }
  return false;
}

// Rewrites one entry in both boxes with the class's current list text, so a freshly saved
// definition shows its mark. The selections are read before the replace and set back after it,
// keeping both boxes on the classes that were chosen.
void edit_flip_def::mark_defined(int cls) {
  const int p = position_of(cls);
  if (p < 0) return;
  const wfc::WString text(list_text(cls));
  const int parent_selected = parent_box.selected();
  const int flip_selected = flip_box.selected();
  parent_box.replace(p, text);
  flip_box.replace(p, text);
  parent_box.set_selected(parent_selected);
  flip_box.set_selected(flip_selected);
}

// Both permission checks run before anything is written, so a refusal for the reciprocal class
// leaves the parent's definition unsaved as well. The reverse pair is written only after the
// forward one.
bool edit_flip_def::save_flip_definition() {
  const int parent = class_at(parent_box.selected());
  const int flip = class_at(flip_box.selected());
  if (parent < 0 || flip < 0) {
    wfc::message_box("No Class Selected", "Select a parent class and a class to flip to first.",
                     wfc::Icon::exclamation);
    return false;
  }
  // A definition belongs with its parent class: it decides what the keeper's own pieces of it become. The
  // reciprocal one is the flip class's.
  static const char caption[] = "Edit Auto-Flip Definitions";
  if (!may_change_or_refuse(Thing::class_of(parent), caption)) return false;
  if (checkbox_1.checked() && !may_change_or_refuse(Thing::class_of(flip), caption)) return false;
  add_flip_definition(parent, flip);
  mark_defined(parent);
  cancel_button.set_text(wfc::WString("Done"));
  game_changed = 1;
  if (checkbox_1.checked()) {
    add_flip_definition(flip, parent);
    mark_defined(flip);
  }
  return true;
}

// Passes a null parent window, unlike run_edit_flip_def. It sets the target input to 0, so a
// parent without a definition preselects class 0 or setup's fallbacks.
void edit_flip_definition_for(int cls) {
  flip_form_parent_input = cls;
  flip_form_target_input = 0;
  edit_flip_def dialog;
  dialog.create(nullptr);
}

void run_edit_flip_def() {
  edit_flip_def dialog;
  dialog.create(services().main_window());
}

// Matches the initial values of the three variables, so a form opened afterwards behaves as on its
// first opening.
void reset_flip_form_state() {
  flip_form_parent_input = 0;
  flip_form_target_input = 0;
  for (int& g : flip_form_geometry) g = -1;
}

}  // namespace kvrgame
