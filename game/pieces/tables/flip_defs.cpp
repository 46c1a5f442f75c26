/*
 * Defines the flip table that the header declares for other files.
 */
#include "game/pieces/tables/flip_defs.h"

namespace kvrgame {

GameTable<flip_def_struct> flip_def_array;

}  // namespace kvrgame
