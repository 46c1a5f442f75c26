#pragma once
// Alliances: one row per player; entry o of row v not 0 means that player v sees player o's hidden pieces
// and the cards in o's hands as o does. Alliances are mutual and nobody is his own ally, so the matrix is
// kept symmetric with an empty diagonal, and each row counts its allies (the alliances dialog lists no
// allies for a row whose count is 0).

#include <vector>

namespace kvrgame {

struct alliance_struct {
  int ally_count = 0;
  std::vector<int> allies;  // one entry per player
};

// Empty until the first matrix is made.
extern std::vector<alliance_struct> alliance_array;
// Empty again, as the program starts.
void reset_alliances();

// Replaces the matrix by one of `players` rows of `players` entries, all 0 (at least one row).
void new_alliance_matrix(int players);

// Makes room for one more player: `players` is the number of players before the new one is added. The
// existing rows keep their alliances; the new player has none.
void grow_alliance_matrix(int players);

// Takes player p's row and column out, so the players after him keep their alliances under their new
// indices.
void remove_alliance_player(int p);

// False for indices outside the matrix.
bool players_allied(int a, int b);

// Allies a and b with each other, or ends their alliance, keeping both rows' counts. Nothing for a == b or
// indices outside the matrix.
void set_players_allied(int a, int b, bool allied);

}  // namespace kvrgame
