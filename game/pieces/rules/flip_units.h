#pragma once
// Flipping pieces by the game's flip definitions, and adding a definition. A definition that names a class
// which no longer exists never applies, so a flip can never give a piece a missing class.

#include <cstdint>
#include <string>

namespace kvrgame {

// The flip class of the first definition for `parent` whose classes both exist, or -1.
int flip_class_for(int parent);
// True when some definition has `parent` as its parent class.
bool has_flip_definition(int parent);
// Applies the definition of the piece's class: the piece takes the flip class and a class change is
// recorded. False, changing nothing, when the piece's class has no usable definition (or p names no piece).
bool flip_unit(int p);
// Whether the definition of the piece's class gives it a class the logged-on player may give it: a flip
// never makes his piece another's. True too when there is no definition to apply. The second form tells a
// refusal in a box with the command's caption.
bool may_flip(int p);
bool may_flip_or_refuse(int p, const std::string& caption);
// Adds (parent, flip), or asks to replace an existing definition of the parent. A table that cannot grow
// stays as it was, after a message. True when the table now holds (parent, flip).
bool add_flip_definition(int parent, int flip);
// The number of definitions before the end record.
int flip_definition_count();

}  // namespace kvrgame
