#pragma once
// Every thing in a game has a keeper, and one rule says who may change it; every command asks it before it
// changes anything, so a hole cannot open in a command nobody thought of.
//
// A player keeps his player record, his classes (and the flip definitions that start from one of them), his
// pieces, the pools, decks and hands he owns and the cards he played face down. The game keeps its rules
// and shared texts (reveal ranges and switches, "Use Elevations", the line-of-sight values, the info pages),
// and what it stores and shows every player alike: the value names, the combat summary's values, the turn
// names and a turn set to any but the next, the facing styles, the status dots, the stack definitions for
// all players, the board's size, the classes that no one player owns (open or hidden to all: the card
// classes among them) and the decks no one player owns with what they hold. All of it is the gamemaster's.
// What stays everybody's (a force pool or hand open or hidden to all among it) changes nothing another
// player sees or relies on.
//
// Only the keeper or the gamemaster changes a thing. In a game without a gamemaster the game's rules and
// shared texts change only when every other player who hides pieces agrees with his password, as a new ally
// agrees to an alliance; the rest of what the game keeps changes only when every other player agrees, each
// asked in a box that names the change. Each such change is recorded. The play on the board stays open: any
// player moves, attacks and defends with the pieces he sees, removes a piece he sees and edits the values of
// a piece he sees fully, deals, shuffles, orders, draws from and gathers up a deck that no one player owns,
// moves the turn on by one; the command records each such play so the keeper sees it in the replay. A piece's
// facing is its keeper's: no record tells it. The Visitor changes nothing in a game with players; while no
// player's piece is in it (a game being set up) he may change what is everybody's and what the game keeps,
// and so may any player, unasked.

#include <cstdint>
#include <functional>
#include <string>

namespace kvrgame {

// Keepers that are not a player's index.
constexpr int kept_by_the_game = -1;   // the game's rules and shared texts: the gamemaster's
constexpr int kept_by_everybody = -2;  // open or hidden to all
constexpr int kept_by_nobody = -3;     // a thing that is not in the game: nobody changes it

struct Thing {
  enum Kind : std::uint8_t {
    player,        // a player's record, by index
    owned,         // what a new thing owned by this owner byte would be (a new class, pool, piece of his)
    class_record,  // a class, with the flip definitions that start from it
    piece,         // a piece: its class's keeper; a card piece: see card
    pool,          // a force pool, deck or hand: its owner's
    // A card piece: in a deck or hand the pool's keeper; on the board face down, the player who played it;
    // face up, everybody's.
    card,
    rules,     // the game's rules that reveal pieces, and its shared texts
    common,    // what changes nothing another player sees or relies on: everybody's
    settings,  // what the game stores and shows every player alike (value names, turn names, styles, dots)
  };
  Kind kind;
  int index;

  static Thing player_record(int p) { return {player, p}; }
  static Thing owned_by(int owner) { return {owned, owner}; }
  static Thing class_of(int c) { return {class_record, c}; }
  static Thing piece_of(int p) { return {piece, p}; }
  static Thing pool_of(int p) { return {pool, p}; }
  static Thing card_of(int p) { return {card, p}; }
  static Thing game_rules() { return {rules, -1}; }
  static Thing everybodys() { return {common, -1}; }
  static Thing game_settings() { return {settings, -1}; }
};

// How a command changes a thing.
enum class Change : std::uint8_t {
  keep,  // edits, deletes, renames, gives away, turns or takes it: its keeper or the gamemaster
  // Moves, attacks or defends with a piece: any player who sees it. Draws from, deals or shuffles a pool
  // or deck, places from it: its keeper and, for one no one player owns, any player.
  play,
  // Takes a piece off the board, out of the game or into a pool: any player who sees it. A card is
  // taken off only by its keeper: what lies face down is the player's who played it.
  remove,
  play_values,  // edits the values of a piece: any player who sees it fully
  // Puts a piece into a force pool or hand, by whatever route: a gift into another's stays open play, so any
  // player (not the Visitor) may, and the command records it. Taking it out of where it lay is asked apart.
  give,
};

// A player's index, or kept_by_the_game, kept_by_everybody or kept_by_nobody. A class or deck that no one
// player owns is the game's, and so is what no one player owns made anew; a force pool or hand that no one
// player owns, and a card face up on the board, are everybody's.
int keeper_of(Thing t);
// The keeper's name as the refusals give it: the player's name, "the gamemaster", "every player".
std::string keeper_name(int keeper);

// Whether the logged-on player may change `t` as `how` says. Asks nobody anything: for menu states, enabled
// buttons and the lists of what a command may act on. In a game without a gamemaster a player may change the
// game's rules here; the change itself asks the others' agreement (may_change_or_refuse).
bool may_change(Thing t, Change how = Change::keep);

// As may_change, for the command that is about to change `t`: a refusal is told in a box captioned
// `caption` that says whose the thing is and who may change it. A change of the game's rules in a game
// without a gamemaster asks every other player who hides pieces for his password first, a change of the
// rest of what the game keeps every other player.
bool may_change_or_refuse(Thing t, const std::string& caption, Change how = Change::keep);
// The same, for a change the others' agreement names: `change` says what becomes what ("Class Value 1
// named \"Strength\"").
bool may_change_or_refuse(Thing t, const std::string& caption, const std::string& change,
                          Change how = Change::keep);

// The same, for a change that takes things of the players whose agreement it needs: `taken` (a player's
// index) names what of his it takes, told to him alone once he has given his password (empty: nothing).
bool may_change_or_refuse(Thing t, const std::string& caption, const std::string& change,
                          const std::function<std::string(int)>& taken, Change how = Change::keep);

// A change of what the game keeps and shows every player alike, already made in place by the command's
// window: kept and recorded when the logged-on player may make it (the gamemaster, or in a game without one
// a player with the agreement of every other player; anybody while the game is being set up), else refused
// in a box captioned `caption` and taken back by `undo`. Nothing for an empty `change`.
bool keep_game_change(const std::string& caption, const std::string& change,
                      const std::function<void()>& undo);

// The refusal's text: empty when the logged-on player may make the change (the rules' agreement aside).
std::string refusal_text(Thing t, Change how = Change::keep);

// What a pool command may do with piece p lying in a force pool, as `how` says: the refusal, empty when the
// logged-on player may. The pool's keeper may (to play from it, any player when no one player owns it), and
// so may the piece's own keeper and the gamemaster: a piece given into another's pool is its keeper's to take
// back. A piece of another's that the player is shown less than fully (by its hidden symbol with its owner
// named, or by its class without its values) he may only give to a pool of its keeper's: `giving_to` is the
// pool it would go into, -1 for a command that gives nothing, any_pool_yet for a transfer whose pool is
// still to be picked.
constexpr int any_pool_yet = -2;
std::string pool_piece_refusal(int p, Change how, int giving_to = -1);

// True when a player whose record carries the gamemaster flag is logged on.
bool logged_on_gamemaster();
// True when a player of the table is logged on (not the Visitor, not nobody).
bool logged_on_as_player();
// The owner byte of a pool or hand the logged-on player makes: his own; open to all for the Visitor.
int owner_of_new_pool();
// True when a player of the game is its gamemaster.
bool game_has_gamemaster();
// A game being set up: no piece of any player is in it, so nothing is hidden from anybody yet.
bool game_being_set_up();

// The owner a new class starts with: the last class's, as a new class copies it (player 0's for the first
// class), or the logged-on player's own when he may not make a class for that owner. The class editor
// proposes it, and a new class is refused before its editor opens when not even it may be made.
int new_class_owner();
// Whether the logged-on player may make pieces of some class of the game (the classes' keepers and the
// gamemaster make their pieces); true too for a game without classes, which has nothing to refuse.
bool may_make_some_pieces();
// The refusal for a player who may make pieces of no class: says who may.
std::string no_pieces_refusal();

// True when piece p's hidden state means something: its class's owner is a player who has set up his player
// options. Not a right: who may change the state is may_change_hidden_state.
bool hidden_state_applies(int p);
// True when the logged-on player may set piece p's hidden state by hand: it applies, and he keeps the piece.
bool may_change_hidden_state(int p);
// The text of a hidden state in the editor's questions: "NOT Hidden", "INFO Hidden", "HIDDEN".
const char* hidden_state_name(int state);

}  // namespace kvrgame
