#pragma once
// The writers of the replay actions of pieces, dice, comments and the game itself. Each appends one action
// with replay_append and fills its payload; when the stream cannot grow it records nothing.
//
// Pairs are base-250 (high byte first); a name is the characters of a 25-character name field and a 0 when
// shorter. Player bytes never take the values 253 and 254, which older readers take for the stream's
// opener and end: a negative logged_on_player (the visitor, or nobody) is stored as 255.

#include <cstdint>
#include <string_view>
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
void replay_record_move(int revealed_count, const int* moving_pieces, const int* path);
// The same for the move being built: moving_piece_list along move_path.
void replay_record_move(int revealed_count);

// Kind 1. Both lists ended by -1, at most 500 each. Nothing is recorded when both are empty.
void replay_record_combat(const int* attackers, const int* defenders);
// The same for the combat selected on the board: attacker_list against defender_list.
void replay_record_combat();

// Kind 3, a piece put on the board. source: 0 made, 1 taken from a pool, 2 taken from a pool at random.
// Nothing is recorded for a negative piece. A pool index too large for the action's pool byte is stored
// as 255 there and in full as a pair behind the class name (see replay_unit_placed_pool).
void replay_record_unit_placed(int piece, int class_index, int source, int pool, int location);
// The pool of the placement opened at `opener`, read back from either form.
int replay_unit_placed_pool(int opener);

// Kind 23, a piece taken off the board: out of the game (choice 0) or into pool `pool` (choice non-zero).
void replay_record_unit_removed(int piece, std::int32_t former_location, int choice, int pool);

// Kind 23 for a piece or card taken out of the game from the pool, deck or hand it lies in, recorded before
// it goes: playback shows each watcher what he may see of it leaving (which piece, or only that one left). A
// card's record carries in its hidden byte the owner byte of the deck or hand it leaves, by which playback
// judges who sees its face once that deck or hand has gone. Nothing for a piece in no pool.
void replay_record_taken_from_pool(int piece);
// Whether the action opened at `opener` took a piece or card out of the game from a pool: it stays gone, and
// undo does not take it back.
bool replay_action_took_from_pool(int opener);

// Kind 23 for a piece given out of the pool it lies in into another keeper's pool (the pool editor's
// transfer), recorded before it goes, as a piece removed from the board into a pool is: with no location on
// the board and `pool` as the pool it goes into. Playback moves it from its pool into that one and shows
// each watcher what he may see of it; undo does not take a gift back. Nothing for a piece in no pool.
void replay_record_given_to_pool(int piece, int pool);
// Whether the action opened at `opener` gave a piece out of a pool into another's.
bool replay_action_gave_from_pool(int opener);

// Kinds 2 and 3 as the version-1 conversion writes them: hidden byte 0, two zero bytes for the source (or
// to-pool flag) and the pool, names of at most 15 characters each followed by a 0.
void replay_record_v1_piece_action(int kind, int piece, int class_index, int symbol, int location,
                                   std::string_view piece_name, std::string_view class_name);

// Kind 4, a flip or class change, recorded after the piece has its new class.
void replay_record_class_change(int piece, int old_class, int new_class);

// Kind 5. letter "U" for a value of piece `index`, "C" for a value of class `index`.
void replay_record_value_change(char letter, int value_number, const std::uint8_t old_value[4], int old_type,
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
void replay_record_hidden_change(int player, int piece, int old_state, int new_state);

// Kind 14: pool `pool` was deleted (reorder 0), or the pools' order changed from it on (reorder 1). The pool
// numbers that earlier actions name no longer hold, so playback skips it and undo stops at it.
void replay_record_pool_deleted(int player, int pool, int reorder);

// Kind 18.
void replay_record_stack_order(int from, int to);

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
void replay_record_multi_placed(int location, int first_new_piece,
                                const std::vector<placement_count>& entries);

}  // namespace kvrgame
