#pragma once
// What the status bar says for each board mode: no game, normal play with the game's name and turn, or
// the instruction of the mode the board waits in. Worked out from the game globals so that every caller
// shows the same words for the same mode.

#include <vector>

#include "platform/base/wstring.h"

namespace kvrgame {

// Board modes as the status bar knows them.
namespace status {
constexpr int no_game = 0;
constexpr int normal = 1;
constexpr int log_in = 2;
constexpr int zoom_in = 4;
constexpr int moving = 5;
constexpr int combat = 6;
constexpr int pool_placing = 7;
constexpr int placing = 8;
constexpr int los_spotter = 10;
constexpr int los_target = 11;
constexpr int new_game = 12;
constexpr int deck_card = 13;
constexpr int hand_card = 14;
constexpr int card_menu = 15;
}  // namespace status

struct status_line_panes {
  // Pane widths in pixels; -1 for the last pane, which reaches to the end of the bar.
  std::vector<int> widths;
  std::vector<wfc::WString> texts;
};

// "(name)" of the logged-in player; "(Visitor/No Player)" for the visitor; "(Unknown)" when nobody is
// logged on or the index names no player.
wfc::WString status_player_text();

// The panes for a mode. `card` is the piece the card modes name (card_to_place for 13 and 14, the
// clicked card for 15); the other modes ignore it. Modes without a text of their own get an empty pane.
status_line_panes status_line_for_mode(int mode, int card = -1);

// The name shown for a card piece: its class name; empty when the piece or class does not exist.
wfc::WString status_card_name(int card);

}  // namespace kvrgame
