#pragma once
// What a change reaches beyond the thing it names. Deleting a class takes its pieces out of every pool they
// lie in and the definitions that need it out of the game; giving a class away hands its pieces over;
// deleting a pool takes out whatever it holds; trimming the board takes off what stands on the trimmed
// edges; deleting a player leaves what he owned without its keeper. A command lists what its change touches
// before it changes anything, is refused while any of it is another's, and records what it removes in
// passing, so that the keeper of each thing sees it go when he watches the replay.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kvrgame {

// One thing a change touches, and whose it is (a keeper as keepers.h gives it). A change that removes things
// names their keepers; one that hands things over (a class given away, a piece given another class, a piece
// made) names their keepers after it; a player's deletion names him as the keeper of what he leaves behind.
struct Touched {
  enum What : std::uint8_t {
    piece,             // a piece or card (index): on the board, or in a pool
    pool_entry,        // a piece (index) the change takes out of a pool or puts into one: the pool's keeper
    flip_definition,   // a flip definition (index): its parent class's keeper
    stack_definition,  // a stack definition (index): its owner's keeper
    class_record,      // a class (index)
    pool_record,       // a force pool, deck or hand (index)
  };
  What what;
  int index;
  int keeper;
  // A pool entry and a pool: the pool; a piece: the pool it lies in, or -1 on the board.
  int pool = -1;
};

// A change a command is about to make.
struct PlannedChange {
  enum Kind : std::uint8_t {
    delete_class,        // index: the class
    give_class,          // index: the class; to: its new owner byte
    change_piece_class,  // index: the piece; to: its new class
    delete_pool,         // index: the force pool, deck or hand
    delete_player,       // index: the player
    add_piece,           // index: the new piece's class; to: the pool it goes into, -1 onto the board
    trim_board,          // gone: the locations taken off the board
  };
  PlannedChange(Kind k, int i = -1, int t = -1, std::vector<bool> g = {})
      : kind(k), index(i), to(t), gone(std::move(g)) {}
  Kind kind;
  int index;
  int to;
  std::vector<bool> gone;
};

// Whether the logged-on player is shown piece or card p where it lies, at least as its owner's hidden piece
// (the hidden-piece symbol with its owner named): he knows whose it is and that it is there, so it counts
// as a piece of another's he sees for every rule a change meets. A piece in a pool is judged by the lower of
// its owner's pool option and its own hidden state, as it would be on the board.
bool shown_where_it_lies(int p);

// Everything the change touches beyond the thing it names: pieces and cards first, then the pools they lie
// in, then definitions. Pieces come as every list gives them (order_pieces_for_lists), those of a deleted
// class by where they lie and what every watcher is shown of them, so that the order of their removals on
// record never follows where a piece stands in the table.
std::vector<Touched> what_a_change_touches(const PlannedChange& c);

// Why the logged-on player may not make the change; empty when he may. Who may make it at all (the keeper of
// the thing it names) is asked first, so that the refusal is the same whatever lies out of his sight. Then
// the gamemaster makes any change; a player one that touches, of what he sees, only what he keeps and what
// is everybody's: the text names the first thing of another's he sees that the change would touch and whose
// it is. What he does not see never refuses his change: it goes with it, recorded for its keeper. A trim
// of the board is the game's change, whose agreement covers what stands on the trimmed edges. What is the
// game's is left to may_make_change_or_refuse, which asks for it as for a change of the game's rules.
std::string change_refusal(const PlannedChange& c, const std::vector<Touched>& touched);

// As change_refusal, for the command that is about to make the change: a refusal is told in a box with the
// command's caption. A change that touches what is the game's asks as a change of its rules does.
// `asks_the_games`: false for a command that asks the others' agreement to its change as a whole itself, so
// that nobody is asked for his password twice for one command.
bool may_make_change_or_refuse(const PlannedChange& c, const std::string& caption,
                               bool asks_the_games = true);

// Records what a change removes in passing, before it removes it: every piece and card as the replay
// records a piece taken off the board (one in a pool as taken out of its pool), and the definitions in one
// record that no undo takes back. `what` names the change in that record ("the class Red Artillery").
void record_removed_in_passing(const std::vector<Touched>& touched, const std::string& what);

}  // namespace kvrgame
