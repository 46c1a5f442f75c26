#pragma once

namespace kvrgame {

// Puts the pieces of the pool pick list on the location, each recorded in the replay as taken from its
// pool, then frees the list. Unless the pool editor already made the list (click mode 6), the player picks
// them first. Entries that no longer name a piece of a force pool are passed over. False when there was no
// pick list.
bool place_units_from_pools(int location);

}  // namespace kvrgame
