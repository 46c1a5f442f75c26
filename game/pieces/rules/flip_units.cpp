/*
 * Looks up, applies and adds flip definitions, each of which maps a parent class to the class its
 * pieces turn into. Lookups scan the flip table up to its end record and use only the first
 * definition for a parent. flip_unit changes a piece's class through that lookup and records the
 * change for the replay, while may_flip and may_flip_or_refuse ask the change rules first.
 * add_flip_definition either replaces a parent's definition once the user agrees or appends a new
 * one ahead of a fresh end record.
 */
#include "game/pieces/rules/flip_units.h"

#include "game/data/model/game_model.h"
#include "game/pieces/rules/what_a_change_touches.h"
#include "game/pieces/tables/flip_defs.h"
#include "game/replay/record/replay_actions.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

namespace {

bool live_class(int c) {
  const class_struct* k = class_at(c);
  return k != nullptr && static_cast<std::size_t>(c) < class_end_index() && k->symbol != class_free_symbol &&
         k->symbol != class_end_symbol;
}

// The end record's index, or the table's size when a damaged table has none.
std::size_t flip_end_index() {
  return flip_def_array.end_index([](const flip_def_struct& d) { return d.parent_class == flip_end_class; });
}

}  // namespace

int flip_definition_count() {
  if (!flip_def_array) return 0;
  return static_cast<int>(flip_end_index());
}

int flip_class_for(int parent) {
  const int n = flip_definition_count();
  for (int i = 0; i < n; ++i) {
    const flip_def_struct& d = flip_def_array[static_cast<std::size_t>(i)];
    if (d.parent_class != parent) continue;
    // The first definition of a parent is the one that applies; a broken one applies as none.
    return live_class(d.parent_class) && live_class(d.flip_class) ? d.flip_class : -1;
  }
  return -1;
}

// Unlike flip_class_for, this also counts a definition whose parent or flip class is free or past
// the table's end.
bool has_flip_definition(int parent) {
  const int n = flip_definition_count();
  for (int i = 0; i < n; ++i)
    if (flip_def_array[static_cast<std::size_t>(i)].parent_class == parent) return true;
  return false;
}

bool flip_unit(int p) {
  const unit_info_struct* u = piece_at(p);
  if (u == nullptr) return false;
  const int old_class = u->class_index;
  const int flip = flip_class_for(old_class);
  // -1 covers a class with no definition and one whose definition is broken; the piece is left
  // untouched then.
  if (flip < 0) return false;
  unit_info[static_cast<std::size_t>(p)].class_index = flip;
  replay_record_class_change(p, old_class, flip);
  return true;
}

namespace {
PlannedChange flip_change_of(int p) {
  const unit_info_struct* u = piece_at(p);
  return {PlannedChange::change_piece_class, p, u ? flip_class_for(u->class_index) : -1};
}
}  // namespace

bool may_flip(int p) {
  const PlannedChange c = flip_change_of(p);
  // A piece with no flip (to is -1) is always allowed, since flip_unit does nothing for it.
  return c.to < 0 || change_refusal(c, what_a_change_touches(c)).empty();
}

bool may_flip_or_refuse(int p, const std::string& caption) {
  const PlannedChange c = flip_change_of(p);
  return c.to < 0 || may_make_change_or_refuse(c, caption);
}

bool add_flip_definition(int parent, int flip) {
  const std::size_t n = static_cast<std::size_t>(flip_definition_count());
  for (std::size_t i = 0; i < n; ++i) {
    flip_def_struct& d = flip_def_array[i];
    if (d.parent_class != parent) continue;
    if (wfc::message_box(
            "Flip Definition Exists!",
            "This parent class already has a flip defined.\n\rDo you want to replace it with the "
            "new definition?",
            wfc::Icon::exclamation, wfc::Buttons::yes_no) != wfc::id_yes)
      return false;
    // The replacement keeps the definition's place, so it remains the first, and so the applying,
    // one for this parent.
    d.flip_class = flip;
    return true;
  }
  if (!flip_def_array.resize(n, n + 2)) {
    wfc::message_box("Memory allocation error", "Can not make room for another flip definition.",
                     wfc::Icon::exclamation);
    return false;
  }
  // The new definition takes the old end record's place, and a fresh end record follows it at n +
  // 1.
  flip_def_array[n] = {parent, flip};
  flip_def_array[n + 1] = {flip_end_class, 0};
  return true;
}

}  // namespace kvrgame
