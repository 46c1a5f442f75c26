#pragma once
// The writers of the replay actions of pieces, dice, comments and the game itself. Each appends one action
// with replay_append and fills its payload; when the stream cannot grow it records nothing.
//
// Every writer that names pieces first takes each piece no replay holds yet into the records every replay
// holds (newly_named.h), which may move it in the table: a writer of one piece returns where it then stands
// (the place it was given when nothing was recorded), a reference into the table taken before may name
// another piece after, and a list of pieces passed in is left as it was, so that a caller that still needs
// it passes one that follows the records (the play lists do). The re-stack's records name table places, not
// pieces, and move nothing.
//
// Pairs are base-250 (high byte first); a name is the characters of a 25-character name field and a 0 when
// shorter. Player bytes never take the values 253 and 254, which older readers take for the stream's
// opener and end: a negative logged_on_player (the visitor, or nobody) is stored as 255.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kvrgame {

constexpr int replay_kind_move = 0;
constexpr int replay_kind_combat = 1;
constexpr int replay_kind_v1_unit_removed = 2;
constexpr int replay_kind_unit_placed = 3;
constexpr int replay_kind_class_change = 4;
constexpr int replay_kind_value_change = 5;
constexpr int replay_kind_die_roll = 6;
constexpr int replay_kind_comment = 7;
constexpr int replay_kind_multiple_combats = 8;
constexpr int replay_kind_multiple_combats_end = 9;
constexpr int replay_kind_class_deleted = 10;
constexpr int replay_kind_move_reveal = 11;
constexpr int replay_kind_range_reveal_old = 12;
constexpr int replay_kind_hidden_change = 13;
constexpr int replay_kind_pool_deleted = 14;
constexpr int replay_kind_deck = 15;
constexpr int replay_kind_hand = 16;
constexpr int replay_kind_board_card = 17;
constexpr int replay_kind_stack_order = 18;
constexpr int replay_kind_los_reveal = 19;
constexpr int replay_kind_pool_pick = 20;
constexpr int replay_kind_pool_return = 21;
constexpr int replay_kind_game_saved = 22;
constexpr int replay_kind_unit_removed = 23;
constexpr int replay_kind_multi_placed = 24;
constexpr int replay_kind_range_reveal = 25;

// Comment sub-kinds.
constexpr int comment_text_kind = 1;
constexpr int comment_picture_kind = 2;
constexpr int comment_sound_kind = 3;
constexpr int comment_video_kind = 4;

// The longest comment text: its length is a pair, which holds at most 253 x 250 - 1.
constexpr int max_comment_length = 63249;

// The player byte of an action: the player's index, 255 for the visitor and for nobody.
std::uint8_t replay_player_byte(int player);

// Kind 0. `moving_pieces` is ended by -1 (at most 1000 pieces), `path` by 63000 (at most 100 locations,
// the start first). Nothing is recorded for no piece or no path. When `revealed_count` (the move's steps
// that revealed pieces) is not 0, the move-reveal actions recorded while the move was built, and whatever
// was recorded after the first of them, are moved behind the movement action in the order they were
// recorded: all of them, also when a step recorded two (by range and by line of sight) or a long one.
//
// A moved piece the enemy found on the way (its hidden state dropped to 0 at a step of the path) was seen
// only from there: `found` lists such pieces, each with its hidden state before the move and the path entry
// it was found entering (a step past the path's end counts as its last). Such a move is recorded in parts
// (below), so that every reader shows each watcher the move from where he could first see it. A move found
// nowhere is recorded as it always was, as one movement action.
struct moved_piece_found {
  int piece;
  int hidden_before;
  int step;
};
void replay_record_move(int revealed_count, const int* moving_pieces, const int* path,
                        const std::vector<moved_piece_found>& found = {});
// The same for the move being built: moving_piece_list along move_path.
void replay_record_move(int revealed_count);

// A move found on the way, in parts: the path is cut at each entry where a piece was found, and each
// stretch is one or more movement actions in a row, one for the pieces that were alike hidden along it,
// whose hidden byte is that state: the first stretch runs from the start up to the first finding with the
// found pieces as hidden as they were, each later one from where the last piece was found (its first
// entry) with the pieces found by then open. A reader that knows only the movement's own bytes shows each
// stretch as a move of its own, hidden or open, and so never a step of a found piece before its finding.
// Behind its path each part keeps the byte 'W' and two passed numbers: how many parts of the move follow
// it, and where its stretch begins (0 the start, n + 1 path entry n). The parts are written as one action:
// walked, counted, undone, kept by a clear and moved behind the move's reveals together.
constexpr std::uint8_t move_part_marker = 'W';
constexpr int move_part_record_size = 1 + 2 * 2;

// Games saved before kept a found move as one movement action whose hidden byte is that of its pieces
// when the move ended, followed by the byte 'F', a passed number n, then n entries of two passed numbers
// each: the piece's place in the record's list of pieces, and its hidden state before the move + 3 x the
// path entry where it was found. Still read, never written. Every byte lies above the kinds and below 253.
constexpr std::uint8_t move_found_marker = 'F';
struct move_found_entry {
  int place;          // in the record's list of moved pieces
  int hidden_before;  // 1 or 2
  int step;           // the path entry it was found entering
};
// The size of such a record standing at `at` in the `length` bytes of `a`, behind a move of `pieces`
// pieces along `steps` path entries; 0 when none stands there whole. With `out`, its entries.
int move_found_read(const std::uint8_t* a, int length, int at, int pieces, int steps,
                    std::vector<move_found_entry>* out = nullptr);

// What stands behind the path of the movement action opened at `opener` in the `length` bytes of `a`,
// whose own bytes end at `own_end`, and still belongs to the move: an older game's found record, or the
// record of a part and the parts that follow it whole, as long as they follow it as it says. Gives where the
// move ends (`own_end` when nothing follows). It never runs past the end: a stream that ends inside a move's
// parts holds the parts before, and the part cut runs past the end as an action of its own.
int move_tail_end(const std::uint8_t* a, int length, int opener, int own_end);

// A movement as recorded, in whichever form: its pieces, its start and its whole path, the lowest hidden
// state of its pieces when it ended, and the pieces found on the way, by their place in `pieces`.
struct replay_move {
  struct moved {
    int piece;
    int class_index;
    int symbol;
  };
  int lowest_hidden = 2;
  int start = 0;
  std::vector<moved> pieces;
  std::vector<int> path;
  std::vector<move_found_entry> found;
  int parts = 1;  // the movement actions that record it
  int end = -1;   // where the move's last bytes end
};
// The movement opened at `opener`; false when no whole movement opens there (or its parts do not fit
// together).
bool replay_move_at(int opener, replay_move& out);
// The bytes of the move `m` found on the way, in parts, from the opener of its first part: `states` the
// hidden state of each of its pieces (by place) that was not found, along the whole move.
std::vector<std::uint8_t> replay_move_in_parts(const replay_move& m, const std::vector<int>& states);
// The entries of the movement action opened at `opener`; empty for a move found nowhere.
std::vector<move_found_entry> replay_move_found_at(int opener);

// Kind 1. Both lists ended by -1, at most 500 each. Nothing is recorded when both are empty.
void replay_record_combat(const int* attackers, const int* defenders);
// The same for the combat selected on the board: attacker_list against defender_list.
void replay_record_combat();

// Kind 3, a piece put on the board. source: 0 made, 1 taken from a pool, 2 taken from a pool at random.
// Nothing is recorded for a negative piece. A pool index too large for the action's pool byte is stored
// as 255 there and in full as a pair behind the class name (see replay_unit_placed_pool).
int replay_record_unit_placed(int piece, int class_index, int source, int pool, int location);
// The pool of the placement opened at `opener`, read back from either form.
int replay_unit_placed_pool(int opener);

// Kind 23, a piece taken off the board: out of the game (choice 0) or into pool `pool` (choice non-zero).
// Recorded before it goes, with what each watcher sees of it then (below).
int replay_record_unit_removed(int piece, std::int32_t former_location, int choice, int pool);

// Kind 23 for a piece or card taken out of the game from the pool, deck or hand it lies in, recorded before
// it goes: playback shows each watcher what he could see of it leaving (which piece, or only that one left).
// Nothing for a piece in no pool. (Records of older games carry in a card's hidden byte the owner byte of
// the deck or hand it left instead, by which playback judges them.)
int replay_record_taken_from_pool(int piece);
// Kind 23 for a piece of another's that the logged-on player does not see, taken out of a pool of his that
// goes (`from_pool`) into `to_pool`, a pool of its keeper's: it stays in the game, and only those who could
// see it there are told. Every other watcher is shown nothing of it, not even that an action was made.
int replay_record_returned_to_keeper(int piece, int from_pool, int to_pool);
// Whether the action opened at `opener` took a piece or card out of a pool, out of the game or back to its
// keeper: it stays so, and undo does not take it back.
bool replay_action_took_from_pool(int opener);

// What the kind-23 records this program writes keep behind their names, in bytes below 253 (which older
// readers pass over to the next action): whether the thing was a card, who made the change, the pool it
// lay in, and what each watcher could see of it then, so that playback judges it by the record alone,
// whatever became of its class, its pool and the players since.
struct replay_sight_record {
  bool card = false;
  // Told only to the watchers who could see it: to every other the action is not there at all.
  bool told_only_to_those_who_saw = false;
  // It went into another pool (the record's pool) and stayed in the game.
  bool kept_in_game = false;
  int doer = 250;      // the player byte of who made the change: a player's index, 250 the visitor or nobody
  int from_pool = -1;  // the pool it lay in, -1 for a piece on the board
  int everyone_else = 0;  // what a watcher not listed saw: the visitor, a player made since
  // (player byte, sight): the players who saw more or less than everyone else. Sights as unit_visibility's.
  std::vector<std::pair<int, int>> listed;
  // What `watcher` (a player's index, negative for the visitor) could see of it.
  int sight_of(int watcher) const;
};
// Reads it from the kind-23 action opened at `opener`; false for any other action and for a record that
// holds none (an older game's).
bool replay_sight_record_at(int opener, replay_sight_record& out);
// What the placement, move and flip or class-change records this program writes keep behind their last
// field: what each watcher could see, when the record was made, of what it tells, so that every count and
// step judges it by the record alone, whatever became of its classes (deleted, made anew in their slot, given
// another hidden symbol or owner), the alliances and the owners' options since. The entries: for a placement,
// the piece where it was put and where it came from (0 for a piece made on the spot); for a flip or class
// change, the piece with its old class and with its new one; for a move found nowhere on its way, each moved
// piece in the record's order. Sights as unit_visibility's. A record without them (an older game's, a card's,
// or one naming a class the table did not hold) is judged as the game stands.
//
// Behind the marker byte 'V' stand a passed number (the entries), then for each entry what every watcher not
// listed saw, the number of players listed, and each listed player with what he saw: every byte is one that
// older readers pass over (passed_lowest_byte below and up), a player named as passed_lowest_byte + his
// index (owner_no_player for a player who has left since), a sight as passed_lowest_byte + the sight.
constexpr std::uint8_t sight_as_made_marker = 'V';
// The players it lists at most, as a kind-23 record does; any later one is judged as the visitor.
constexpr int sight_as_made_most_players = 200;
struct replay_watchers_sight {
  int everyone_else = 0;
  std::vector<std::pair<int, int>> listed;  // (player, sight): those who saw otherwise than everyone else
  // What `watcher` (a player's index, negative for the visitor) could see.
  int sight_of(int watcher) const;
};
// Its entries, read from the placement, move or class-change action opened at `opener`; false for any other
// action and for one that holds none.
bool replay_sight_as_made_at(int opener, std::vector<replay_watchers_sight>& out);
// The bytes of such a record of `entries` entries standing whole at `at` in the `length` bytes of `a`, 0 when
// none does.
int sight_as_made_size(const std::uint8_t* a, int length, int at, int entries);

// Whether the action opened at `opener` is one that `watcher` (a player's index, negative for the Visitor)
// is not to be told of at all: of every piece it names he was shown nothing, neither where it was nor where
// it went. Such an action is not counted among the actions he is shown and takes no step of his replay; it is
// still played, so that his replay ends where the game is. Every count and every step of a watcher's replay
// asks this, and nothing else: a count or a step of an action he saw nothing of would tell him that, and
// how often, something he does not see was done, and by its route which piece it was.
//
// Judged from what the record holds:
// - a piece leaving the board or a pool, by any route (taken out of the game, put into a pool, given into
//   another's pool, sent back to its keeper): by what its record keeps of each watcher's sight of it where
//   it lay when it went. It keeps its hidden state wherever it goes, so no pool shows it better than that.
// - a piece placed, alone or in a group: by its class and the hidden state it was placed in, on the board,
//   and where it came from: nothing when it was made on the spot, else its pool as the pool lists showed a
//   piece of its class there (one that lay hidden in an open pool is counted as one that lay open);
// - a move found nowhere on its way: by each moved piece's class and the lowest hidden state the record
//   keeps, which no piece of it was less hidden than (a move found on the way shows its found pieces open);
// - a flip or class change: by the piece's hidden state with its old and its new class (a piece flipped in
//   a pool as on the board, which its record does not tell apart: no pool shows a hidden piece better);
// by the rules of sight (the class's owner and hidden symbol, the owner's options, the alliances) as the
// step's own description judges them: as they stood when the record was made, which it keeps (above), and
// as they stand only for a record that keeps nothing of it. A card is always shown, by its back at least.
// Every other record (combats, value and hidden-state changes, reveals, cards, comments, and a removal an
// older game recorded without its watchers' sight) is told to every watcher, as it always was.
bool replay_action_hidden_from(int opener, int watcher);
// Whether the action opened at `opener` sent a piece back to its keeper's pool unseen by `watcher`.
bool replay_action_returned_unseen_by(int opener, int watcher);

// Kind 23 for a piece given out of the pool it lies in into another keeper's pool (the pool editor's
// transfer), recorded before it goes, as a piece removed from the board into a pool is: with no location on
// the board, `pool` as the pool it goes into, and its sight record naming the pool it left. Playback moves it
// from its pool into that one and shows each watcher what he could see of it; undo does not take a gift
// back. Nothing for a piece in no pool.
int replay_record_given_to_pool(int piece, int pool);
// Whether the action opened at `opener` gave a piece out of a pool into another's.
bool replay_action_gave_from_pool(int opener);

// Kinds 2 and 3 as the version-1 conversion writes them: hidden byte 0, two zero bytes for the source (or
// to-pool flag) and the pool, names of at most 15 characters each followed by a 0.
int replay_record_v1_piece_action(int kind, int piece, int class_index, int symbol, int location,
                                  std::string_view piece_name, std::string_view class_name);

// Kind 4, a flip or class change, recorded after the piece has its new class.
int replay_record_class_change(int piece, int old_class, int new_class);

// Kind 5. letter "U" for a value of piece `index`, "C" for a value of class `index`.
int replay_record_value_change(char letter, int value_number, const std::uint8_t old_value[4], int old_type,
                               const std::uint8_t new_value[4], int new_type, int index);

// Kind 6, a roll of `dice` dice of `sides` sides. Its comment flag is 0 until replay_record_roll_comment.
void replay_record_die_roll(int dice, int sides, const int* results);
// The comment the roll's dialog closed with: when the roll is still the last action, its comment flag is set
// and the text follows it as a text comment; otherwise the text is recorded as a comment of its own.
// Nothing for an empty text.
void replay_record_roll_comment(std::string_view text);

// Kind 7 of the logged-in player: the text of a text comment, or the file name of a picture, sound or video
// (name and extension, no folder). A longer text keeps its first max_comment_length characters.
void replay_record_comment(int sub_kind, std::string_view text);

// What the program itself tells the players in the replay (a rule changed, an alliance made or ended,
// pieces deleted) is a text comment that names no player: its player byte is this one, which no comment a
// player types carries (his index, or 250 for the visitor and for nobody). Playback shows it as the game's
// own record and undo never takes it back; a typed text that reads like one stays its writer's comment. A
// reader that knows no such byte shows it as the comment of an unknown player.
constexpr std::uint8_t game_record_player_byte = 251;

// Whether the action opened at `opener` is such a record of the game.
bool replay_action_is_game_record(int opener);

// A change of the game's rules or shared texts is told to every player as a record of the game: "Rule
// changed: " and `what` ("Use Elevations set to ON", "Info-Page 0 (Rules) saved") and a point. Undo never
// takes it back, as it never takes a reveal back: the rule stays changed, and so does the record of it.
void replay_record_rule_change(std::string_view what);
// Whether the action opened at `opener` is the record of a rule change.
bool replay_action_is_rule_change(int opener);
// Pieces deleted from the game out of a pool are told the same way, counted and not named: "Pieces deleted
// from the game: " and `what` and a point. Undo never takes that record back either, as the pieces stay gone.
void replay_record_pieces_deleted(std::string_view what);
// Flip and stack definitions that went with what they needed are told the same way: "Definitions deleted
// with " and `what` (what went and the definitions) and a point.
void replay_record_definitions_deleted(std::string_view what);
// Players come and go on record: "Player added: " or "Player deleted: " and the name and a point.
void replay_record_player_added(std::string_view name);
void replay_record_player_deleted(std::string_view name);
// What an import from another game brought in beyond the pieces it placed on the board (each recorded as
// placed): "Imported from another game: " and `what` and a point.
void replay_record_import(std::string_view what);
// Whether the action opened at `opener` is the record of pieces deleted.
bool replay_action_is_pieces_deleted(int opener);
// An alliance made or ended between players `a` and `b`: "Alliance made: " or "Alliance ended: ", their
// names joined by " and ", and a point.
void replay_record_alliance_change(int a, int b, bool allied);
// The turn moved on by one, or the pieces' moved and combat marks cleared, is play that changes every
// player's pieces: told the same way, "Turn: " and `what` and a point ("Turn: 2 begun, the moved and combat
// marks of every piece cleared"). Undo never takes it back either, as the turn stays where it went.
void replay_record_turn_play(std::string_view what);
// Whether the action opened at `opener` is a record undo never takes back: every record of the game.
bool replay_action_is_lasting_record(int opener);
// After player `removed` left the table: every player and owner byte of the stream names the player's new
// index (later players move down one place), and the departed player's name nobody.
void replay_renumber_players_after_removal(int removed);

// Whether undo refuses the action opened at `opener` whoever asks, as the record of something learnt or done
// for good: a die roll, a reveal or a change of what is hidden, a deleted pool, a card action, an
// auto-reveal, a pool notice, a record of the game.
bool replay_action_outlasts_undo(int opener);

// Kind 8, as the version-1 conversion writes it.
void replay_record_multiple_combats(int count);

// Kind 10, recorded after class `class_index` was marked deleted; its display symbol before that.
void replay_record_class_deleted(int class_index, std::int32_t old_symbol);

// Kind 11, the pieces a moving piece revealed. `mover_owner` is the owner byte of the moving piece's class;
// owner_bytes[k] that of piece k's class. One action holds at most 255 pieces; more are recorded as
// several actions in a row, each played back in turn.
void replay_record_move_reveal(int kind, int mover_owner, int count, const std::uint8_t* owner_bytes,
                               const int* pieces);

// Kind 13.
int replay_record_hidden_change(int player, int piece, int old_state, int new_state);

// Kind 14: a pool was deleted, or the pools' order changed. The pool numbers that earlier actions name no
// longer hold, so undo stops at it; playback shows nothing of it but names by it every pool as it was when
// an earlier action was recorded. Payload: player byte, pool pair, form byte, and by form: 0 pool `pool`
// deleted, 1 the order changed from `pool` on (both as older games hold them, telling no more); 4 pool
// `pool` deleted, its name follows as a passed-over text; 5 the order changed from `pool` on, a passed-over
// number n follows and n more, the number each pool from `pool` on had before (`pool` + k now held the pool
// numbered by entry k). A reader that knows only the four bytes steps over them and takes each byte behind
// them for the next action's kind; every byte of the passed-over fields (below) is one it passes over.
constexpr int pool_deleted_form = 0;
constexpr int pools_reordered_form = 1;
// The same name and numbers as games saved before kept them, raw right behind the four bytes (a name's
// closing 0 and a number's high byte there are read by such a reader as actions): still read, never written.
constexpr int pool_deleted_named_raw_form = 2;
constexpr int pools_reordered_listed_raw_form = 3;
constexpr int pool_deleted_named_form = 4;
constexpr int pools_reordered_listed_form = 5;
// Pool `pool` deleted, its name `name` (the record is made while the caller still has it).
void replay_record_pool_deleted(int player, int pool, std::string_view name);
// The pools' order changed from `lowest` on: moved_from[k] is the number the pool now numbered `lowest` + k
// had before. A number too large for its field is recorded as an older game's reorder, telling no more.
void replay_record_pools_reordered(int player, int lowest, const std::vector<int>& moved_from);
// Every deck and hand taken out of the pool table, the later pools closing up (as delete_all_cards does):
// recorded before they go, each numbered as it is when it goes.
void replay_record_card_pools_deleted(int player);
// A kind-14 record as read back.
struct replay_pool_renumbering {
  int player = 0;
  int pool = 0;
  int form = 0;
  std::string name;             // forms 2 and 4
  std::vector<int> moved_from;  // forms 3 and 5
  bool deleted() const {
    return form == pool_deleted_form || form == pool_deleted_named_raw_form ||
           form == pool_deleted_named_form;
  }
  bool named() const { return form == pool_deleted_named_raw_form || form == pool_deleted_named_form; }
  bool listed() const {
    return form == pools_reordered_listed_raw_form || form == pools_reordered_listed_form;
  }
};
// Fields that a record keeps behind the bytes an older reader steps over, where that reader takes each byte
// for an action's kind and passes over any byte above the kinds and below 253: every byte of them is one.
// A number (0 to max_passed_number) takes two bytes; a text of up to 25 characters a count and each
// character, one byte or, for a character that would read as a kind or an opener, an escape and a code.
constexpr std::uint8_t passed_lowest_byte = 26;
constexpr int max_passed_number = 226 * 227 - 1;
constexpr int passed_number_size = 2;
void put_passed_number(std::uint8_t* at, int value);
// -1 for bytes that are no such number.
int passed_number_at(const std::uint8_t* at);
// Up to the first 25 characters of `text`.
int passed_text_size(std::string_view text);
void put_passed_text(std::uint8_t* at, std::string_view text);
// The bytes of the text that starts at `at` within `available` bytes, -1 when it runs past them or is no
// such text.
int passed_text_size_at(const std::uint8_t* at, int available);
std::string passed_text_at(const std::uint8_t* at, int available);
// False for any other action.
bool replay_pool_renumbering_at(int opener, replay_pool_renumbering& out);

// Kind 18: the record at table place `from` moved to `to`, those between closing up by one place. Games saved
// before hold a re-stack as one such action a piece; a card put on top of its stack is still recorded so.
void replay_record_stack_order(int from, int to);

// A re-stack of a location is one action, however many records it moves: the moves of single records that
// make it, each a kind-18 record of its own, played in turn. Behind its four bytes each keeps the byte 'S'
// and a passed number, how many records of the re-stack follow it. A reader that knows only the four bytes
// plays each record as a move of its own and so ends where the game is; this program walks, counts, plays,
// undoes and clears the records as one action, as it does a move in parts.
constexpr std::uint8_t stack_group_marker = 'S';
constexpr int stack_group_record_size = 1 + passed_number_size;
// The moves (from, to) of one re-stack, recorded as one action; nothing for none.
void replay_record_stack_group(const std::vector<std::pair<int, int>>& moves);
// Where the stack-order action opened at `opener` in the `length` bytes of `a` ends, its own four bytes
// ending at `own_end`: behind the records of its re-stack that follow it whole, as each says, or at `own_end`
// for a single record. It never runs past the end: a stream that ends inside a re-stack holds the records
// before the cut, and the record cut runs past the end as an action of its own.
int stack_group_end(const std::uint8_t* a, int length, int opener, int own_end);
// The moves of the stack-order action opened at `opener`, in the order they are played (one for a single
// record); empty when none opens there whole.
std::vector<std::pair<int, int>> replay_stack_moves_at(int opener);

// Kinds 19 and 25: every piece's hidden byte after an auto-reveal. Both first set unit_count to the
// records before the end record.
void replay_record_los_reveal();
void replay_record_range_reveal();

// Kinds 20 and 21 are played back but never recorded.
void replay_record_pool_pick(int piece, int pool, int random_pick);
void replay_record_pool_return(int piece);

// Kind 22, "Game Saved".
void replay_record_game_saved();

// Kind 24: a group of pieces put on one location, recorded once the first new piece has been made and
// followed by one kind-3 action (source 0) per piece placed. entries: (count, class) of the placement
// list. Nothing for a group of fewer than 2 pieces. The group stays open while its placements are
// recorded; the next action of another kind (or replay_settle) closes it, setting its total and first piece
// from the placements that really followed, and taking it out when fewer than 2 did.
struct placement_count {
  int count;
  int class_index;
};
int replay_record_multi_placed(int location, int first_new_piece,
                               const std::vector<placement_count>& entries);

}  // namespace kvrgame
