#pragma once
// The demo game: a small, complete game written with the programs' own writers. A 30 x 20 hex board with
// clear, woods, rough, town and water terrain, a river on hexsides, a road, place names, two map sheets
// and elevations for line of sight; a symbol set with the two sides' pieces, a stack symbol and a
// hidden-piece symbol; two players and a gamemaster with passwords; classes with attack, defence and
// movement and a flip from armour to infantry; pieces on the board and in force pools, each side with a
// piece out of the other's sight and one shown by its hidden symbol; a deck of cards with one in Blue's
// hand and one face down on the board; Blue's first turn in the replay; turn names and one text info page.

#include <string>

namespace kvr_demo {

// The passwords of the demo's players (not case-sensitive).
constexpr const char* gamemaster_password = "UMPIRE";
constexpr const char* blue_password = "BLUE";
constexpr const char* red_password = "RED";

constexpr int demo_cols = 30;
constexpr int demo_rows = 20;
// The board's map sheets: A holds the first 16 columns, B the rest.
constexpr int demo_sheet_cols = 16;
constexpr int demo_sheet_count = 2;

struct DemoFiles {
  std::string folder;  // with its trailing "/"
  std::string game_path;
  std::string board_path;
  std::string set_path;
  std::string info_index_path;
};

// What of the demo is written. The build writes all of it; tests that make decks of their own, or count
// the replay's actions from an empty replay, leave out the deck or Blue's recorded turn.
struct DemoParts {
  bool deck = true;        // the deck, its card files, Blue's hand and the cards
  bool first_turn = true;  // Blue's first turn in the replay (else the pieces stand where it starts)
};

// Writes the demo into `folder` (created when missing): DEMO.SET with its display order and strips,
// DEMO.MAP, DEMO.OPS with its deck's card set (DEMO-C1.SET, its display order and strips), DEMO.IPX and
// DEMO.T0, less what `parts` leaves out. False when a file could not be written. Leaves the demo game in
// memory as written.
bool write_demo_game(const std::string& folder, DemoFiles& files, const DemoParts& parts = {});

}  // namespace kvr_demo
