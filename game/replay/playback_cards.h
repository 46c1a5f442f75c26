#pragma once
// Playback of the card actions: a deck's (kind 15), a hand's (kind 16) and a card's on the board (kind 17).
// Cards are pieces held by the pool table's decks and hands; playback moves them in the replay's rebuilt
// piece table and keeps the counts of the pools and locations they leave and enter (never below 0, and a
// pool index outside the table changes no count). Each returns the offset behind the action's payload.

#include <string>

#include "game/replay/playback_notices.h"

namespace kvrgame {

int play_deck_action(replay_player& w, int k);
int play_hand_action(replay_player& w, int k);
int play_board_card_action(replay_player& w, int k);

// The location's name, and the first place name of the location in brackets when it has one.
std::string location_text_with_place_name(int location);

}  // namespace kvrgame
