#pragma once
// Writers of the replay actions that the game model's own operations record.

#include <cstdint>

namespace kvrgame {

constexpr int replay_kind_class_deleted = 10;
constexpr int replay_kind_stack_order = 18;
constexpr int replay_kind_unit_removed = 23;

// Kind 23: hidden byte; piece, class, class symbol, former location (pairs); the choice byte (non-zero: into
// a pool); the pool (pair); the piece's name and its class's name.
void replay_record_unit_removed(int piece, std::int32_t former_location, int choice, int pool);
// Kind 18: from and to as pairs.
void replay_record_stack_order(int from, int to);

}  // namespace kvrgame
