#pragma once
// The class table's operations: adding, growing and deleting classes, and the commands that work on one
// class. They record what the replay must know and ask their questions through the program's services.

#include <cstdint>

#include "game/data/model/game_model.h"
#include "game/data/model/game_table.h"

namespace kvrgame {

// Index of a class slot for a new class, or -1 after a message: a new slot at the table's end, so that no
// record, replay header or piece that names a deleted class's slot names the new class. Only a table at its
// limit reuses its first free slot, which comes back unchanged: the caller fills every field.
int add_class();
void init_class_slot(int n);
// What add_class found where it made a slot, so that a maker then cancelled leaves the table (and whether
// the game counts as changed) byte for byte as it was.
struct ClassSlotBefore {
  int slot = -1;
  TableSlotBefore<class_struct> table;
  std::uint8_t changed = 0;
};
// add_class, remembering in `before` what the slot held.
int add_class_keeping(ClassSlotBefore& before);
// Puts back what `before` remembers; nothing when it names no slot.
void take_back_class_slot(const ClassSlotBefore& before);
// The class a new class starts as a copy of (the last ordinary class), or -1 when there is none.
int new_class_model();
// 1 when class n exists, 2 when the table was grown so that it does, 0 when it could not be (n outside the
// class limit, or no memory; the table is unchanged).
int grow_class_array_to(int n);
// True when a piece of class k is in the game (on the board, in a pool or in a deck or hand).
bool class_has_pieces(int k);
// 1 when class k was deleted, 0 when the user cancelled (or k names no class).
int delete_class(int k);
// After the class table was cut short (a replacing import): the stack and flip definitions that name a class
// at or beyond its end record go, as deleting those classes removes them.
void delete_definitions_of_missing_classes();
void edit_class_data(int n);
void put_class_on_top();

}  // namespace kvrgame
