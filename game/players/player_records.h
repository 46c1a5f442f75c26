#pragma once
// The player table's operations beyond loading and saving: adding a record, the name every list and
// report shows for a player, and taking a player out of the game with every reference to players
// renumbered.

#include <string>

#include "game/players/rules/player_table.h"

namespace kvrgame {

// Owner bytes from 200 up mean all players and no player, so a player's index stays below it.
constexpr int max_players = 200;

// Appends a new player record (empty name, the new-player defaults) before a fresh end record and grows the
// alliance matrix by one player. Returns its index, or -1 after a message when the table is full or memory
// runs out; the table and the matrix are then as they were.
int add_player_record();

// Why player i may not be deleted, as the box that refuses it shows: false (and the box shown) for the
// logged-in player and for the owner of a live class, a stack definition, a force pool, deck or hand, or a
// card played face down: what he owns would be nobody's.
bool player_may_be_deleted(int i);

// Takes player i out: classes, stack definitions, pools, decks and hands of later players name their new
// indices, cards seen by i become seen by nobody (201), the alliance matrix loses i's row and column, the
// logged-in index follows, the replay's actions name the players' new indices, the deletion is recorded, and
// game_changed is set. Nothing for an index that names no player.
void remove_player(int i);

// The gamemaster without a password, told where his password is set and in the log-on: what that means
// for the game. `name` is the gamemaster's; `breaks` go between its lines (a message box's line breaks, or
// blanks for a label that breaks them itself).
std::string gamemaster_without_password_text(const std::string& name, const std::string& breaks);
// The gamemaster of the game when he has no password, else -1.
int gamemaster_without_password();

}  // namespace kvrgame
