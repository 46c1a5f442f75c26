#pragma once

namespace kvrgame {

// Puts the pieces of the pool pick list on the location, each recorded in the replay as taken from its
// pool, then frees the list. False when there was no pick list.
bool place_units_from_pools(int location);

}  // namespace kvrgame
