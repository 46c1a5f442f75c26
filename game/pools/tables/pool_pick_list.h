#pragma once
// The pieces picked out of force pools, waiting to be placed on the board, moved or deleted; and the
// placement list of new pieces (quantity and class per entry) that the placement dialog leaves.

#include <cstdint>
#include <memory>
#include <vector>

namespace kvrgame {

constexpr int pool_pick_room = 100;

struct pool_pick_struct {
  std::int32_t in_use;  // 1 for an entry; -1 ends the list
  std::int32_t piece;
  std::uint8_t random;  // 1 when the piece was picked at random
};

// Null while nothing is picked; otherwise pool_pick_room + 1 entries, the end mark after the last one.
extern std::unique_ptr<pool_pick_struct[]> pool_pick_list;
// The class last highlighted in the placement dialog; handed back to it as the class to preselect.
extern int place_class_index;
// When set, the next group is asked for at once after each location.
extern std::uint8_t pool_place_option;

// An empty list (the end mark alone), ready to be filled.
void new_pool_pick_list();
void free_pool_pick_list();

// The entries before the end mark (at most pool_pick_room); 0 for an absent list.
int pick_list_size();
// The index of the entry the caller fills next (then marks the end after it). A full list refuses the pick
// with a notice and gives -1: a pick past the hundredth must not silently take the hundredth's place.
int pick_list_append();
// Appends a filled entry and its end mark; false when the list was full (the notice was shown).
bool pick_list_add(int piece, std::uint8_t random);
bool pick_list_contains(int piece);
// Takes entry i out; the later entries move up with all their fields.
void pick_list_remove(int i);
// An empty list, made when there was none.
void pick_list_clear();

// One line of the placement list: `quantity` pieces of class `class_index`.
struct placement_entry {
  int quantity;
  int class_index;
};
// Empty when nothing is to be placed.
extern std::vector<placement_entry> placement_list;
// The pieces the list asks for: its quantities added, a negative one counting as 0.
int placement_list_total();

}  // namespace kvrgame
