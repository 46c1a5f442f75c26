#pragma once
// The replay stream: the start position of every piece and the turn when the history began, then every
// recorded action of play, each opened by 253 and its kind byte, then one closing 254.
//
// Payload bytes are raw (a value, a name or a comment may hold 253 or 254), so nothing here finds the end or
// an action by looking for those bytes. The stream keeps its true length (the table's size, the closing 254
// included), and actions are found by walking them with the size each kind fixes. The closing 254 stays in
// place behind the last action and goes into the saved game, whose REPLAY section counts it, so the stored
// form is the one older readers know. The table grows by doubling, so appending stays cheap however long
// the history gets.

#include <cstdint>
#include <utility>
#include <vector>

#include "game/data/model/game_table.h"
#include "game/data/model/numbers.h"
#include "platform/base/file_stream.h"

namespace kvrgame {

constexpr std::uint8_t replay_opener = 253;
constexpr std::uint8_t replay_end_byte = 254;

// The largest value a pair holds with a high byte below 253.
constexpr std::int32_t max_pair_value = 253 * 250 - 1;

// The stream, its closing 254 included; empty until the first stream exists.
extern GameTable<std::uint8_t> replay_array;

// Bytes of the header and the actions, the closing 254 not counted; 0 without a stream.
int replay_stream_length();

// Adds an action of `kind` (its low byte) with `payload_size` zero bytes and returns the offset of the first
// payload byte, or -1 (after "Can not allocate replay array!") when the stream cannot grow, the stream then
// being as it was. The caller fills the payload in place, never past payload_size. Sets game_changed.
std::int32_t replay_append(int payload_size, int kind);

// Replaces the stream by a header built from the current pieces and turn. Leaves game_changed alone. When
// the new stream cannot be had it says so, keeps the old one and returns false.
bool replay_start_new();
// The same for a clear by `player` (a player's index), which removes what was read with the game and what
// the other players who logged on with a password of their own did since it was opened, and keeps behind the
// new header, in their order, the rest of what was recorded since: what `player` did, what the gamemaster
// did, every record undo refuses (a roll with its comment), and what was done under a name anyone at the
// keyboard could take (a player made since the game was opened, one without a password, the visitor). A
// `player` who logged on with no password of his own keeps all that was recorded since. Of what was read with
// the game it keeps what `player` recorded in any earlier sitting, and, when he logged on with no password of
// his own, what anybody recorded there with a password of his own: whoever sits here unproven may be that
// player, who would otherwise clear his own record under another name. With a kept action goes every later
// action that changed the place, class or hidden state of a piece or card it touched, whoever did it, so
// that the replay played from its start ends where the game is, and every later deletion or reorder of the
// pools, by which it names its pools as they were. A kept action `player` is not told of (a piece of
// another's sent back to its keeper when he deleted his pool) brings nothing along, which would tell him of
// it; it goes itself when a later action that goes moved its piece. The header holds the pieces as they
// stood before the kept actions, every change those made taken back whole (the hidden states a reveal
// changed with the moves), and they play back from there. A negative `player` keeps nothing.
bool replay_start_new_keeping(int player);

// The game was opened: nothing the stream holds was recorded in this sitting (who recorded each action in
// an earlier one stays known), and the players who have a password now are those who prove by it who they
// are until the game is opened again.
void replay_begin_sitting();

// Whether `player` (a player's index), logged on now, proves by his password who he is: a player, or the
// gamemaster, with the password his record had when the game was opened. A gamemaster without one proves
// nothing (whoever opens the game may log on as him), and stands, for a clear, as a player without one; so
// does one given his password since, as a player given one does.
bool replay_player_proves_himself(int player);

// Whether `player` (a player's index) had a password when the game was opened and has one now (his record
// not renamed since): logged on, he proved who he is. False for one who had none then, whoever gave him one
// since: whoever opens the game may log on as him.
bool replay_password_from_opening(int player);

// Player `player`'s record was given another name in this sitting: until the game is opened again it
// stands as a record made in it (who knows its password proves nothing of who held the name before).
void replay_player_renamed(int player);

// Player `player`'s record was given a password, or another one, in this sitting: until the game is opened
// again it stands as a record made in it (whoever gave it may not be the player who held the record; the
// gamemaster changes any player's record without his password).
void replay_player_given_password(int player);

// Nothing tells who recorded the actions the stream holds (a history converted from an older format).
void replay_forget_makers();

// Frees the stream (a freed game has none).
void free_replay();

// The stream and what is kept beside it (who recorded each action, how each player stood when the game was
// opened, what a recording in progress left open) set aside while another game is read, leaving no stream,
// as free_replay does; replay_take_back puts the last one set aside back in place of whatever is there, and
// replay_drop_set_aside forgets it.
void replay_set_aside();
void replay_take_back();
void replay_drop_set_aside();

// Makes the stream a copy of `length` bytes and a closing 254. False when memory fails, the stream then
// being as it was.
bool replay_set_bytes(const std::uint8_t* bytes, int length);

// Cuts the stream at `offset` (an action's opener, or the end of the header): that action and everything
// behind it leave the stream. The allocation is kept.
void replay_cut_at(int offset);

// Base-250 pairs in the stream. replay_pair_at gives -1 for a pair that lies past the end.
int replay_pair_at(int offset);
void replay_put_pair(std::int32_t offset, std::int32_t value);

// A 25-character name field as the actions hold it: its characters, and a 0 when shorter than 25.
int replay_name_size(const char* name);
// Writes the name at the offset; returns the bytes written.
int replay_put_name(std::int32_t offset, const char* name);
// The bytes of a name field that starts at `offset`, or -1 when it runs past the end of the stream.
int replay_name_size_at(int offset);

// The offset of the first action (just behind the header's turn), or -1 when the stream holds no whole
// header.
int replay_header_end();

// The offset just behind the action opened by the 253 at `opener`, or -1 when no action opens there or it
// runs past the end of the stream. Names are measured by their 0 or their 25 characters and counts are read
// from the payload, never by looking for 253 or 254 in it; only a kind this program does not know, or a card
// action's sub-kind from behind its four-byte head, is passed over up to the next 253, as the replay player
// does. Cutting the stream at an action's end leaves every action before it ending where it did.
int replay_action_end(int opener);

// The openers of every action, in order. Stops at the first action that does not walk.
std::vector<int> replay_action_openers();

// The opener of the last action, or -1 when the stream holds none.
int replay_last_action();

// The number of piece records the table holds once the stream is played from its header to its end: the
// header's pieces, and each later piece that an action playback makes exist names (a move, a combat, a
// placement on the board, a class or hidden-state change). Pieces made unrecorded since the stream began (a
// pool filled, a new deck's cards) lie behind them, in no replay's table until an action names them.
int replay_table_end();
// Where a piece no replay holds yet goes when an action is about to name it for the first time
// (newly_named.h): the end of the records every replay holds (replay_table_end), or past it behind every
// place an action already names (a piece given, deleted or taken into a hand, which joined them when it was
// named; a re-stack to the table's end, which names places behind them), whose place must not change under
// its record. At most the table's size.
int replay_place_for_newly_named();

// Completes what a recording in progress left open (a group placement), so that the stream reads right as
// it stands. Appends and the saved-game writer call it.
void replay_settle();

// How whoever recorded an action proved who he was, as the saved game stores it.
enum class replay_standing : std::uint8_t {
  unknown = 0,       // nothing tells (a game saved without its makers, a converted history)
  own_password = 1,  // by a password he had when the game was opened
  no_password = 2,   // his record had none (a gamemaster's neither)
  new_password = 3,  // by one he did not have when the game was opened (made, or given one, since)
  gamemaster = 4,    // a gamemaster by the password he had when the game was opened
  visitor = 5,
  nobody = 6,  // no one was logged on
};

// Who recorded an action: the player byte of whoever was logged on when it was appended (the player's
// index, 255 for the visitor and for nobody, -1 when unknown), how he stood, and whether it was in this
// sitting (since the game was opened or made) or an earlier one, read with the game.
struct replay_maker {
  int player = -1;
  replay_standing standing = replay_standing::unknown;
  bool this_sitting = false;
};
// Kept beside the stream, not in it: the REPLAY section stays as older readers know it, and the saved game
// stores the makers in a section of their own.
replay_maker replay_action_maker(int opener);

// The game was saved: what was recorded in this sitting so far is in its file.
void replay_sitting_saved();
// Whose play recorded in this sitting the game's file does not hold yet: each player's index (-1 for the
// Visitor or nobody logged on) with his actions, in the order they first come.
std::vector<std::pair<int, int>> replay_unsaved_play();

// The player byte of whoever recorded the action opened at `opener`, in this sitting or an earlier one; -1
// when nothing tells.
int replay_action_recorder(int opener);

// After player `removed` left the table: who recorded each action, and how each player stands, follow the
// players' new indices, and the departed player's actions are nobody's.
void replay_renumber_recorders_after_removal(int removed);

// Moves the last action, opened at `last`, to `offset` (an action's opener): the actions from there on
// follow it in their order, and who recorded each goes with it.
void replay_move_last_action_to(int last, int offset);

// Read back from a saved game.
enum class ReplayReadResult { ok, damaged, no_memory };

// The REPLAY section of the saved game: its length as a base-250 quad (a pair in files before version 204)
// counting the stream and its closing 254, then those bytes.
template <class Sink>
void write_replay_section(Sink& out) {
  replay_settle();
  int length = replay_stream_length();
  put_quad(out, length + 1);
  for (int i = 0; i < length; ++i) out.put(replay_array[static_cast<std::size_t>(i)]);
  out.put(replay_end_byte);
}

// Reads the section written above into the stream. The length is checked against the bytes the file still
// holds and the header against the length. An action that runs past the end of the stream (what an older
// writer left when a payload byte was taken for the end, or a damaged count) cannot be walked past: the
// stream is cut there, and `dropped_actions`, when given, gets how many actions went with the cut (that
// one and those found behind it; 0 when nothing was cut), for the caller to tell the user. Kept, such bytes
// would take the actions recorded behind them for part of their own, and the next save would lose them. On
// failure the stream is left as it was and the caller shows its box for the section.
ReplayReadResult read_replay_section(wfc::ByteReader& in, int file_version, int* dropped_actions = nullptr);

// The REPLAY MAKERS section of the saved game: the number of actions of the stream as a base-250 quad,
// then for each action, in stream order, its kind byte, the player byte of whoever recorded it and how he
// stood (replay_standing); a maker that is not known is 255 and 0.
std::vector<std::uint8_t> replay_makers_bytes();
template <class Sink>
void write_replay_makers_section(Sink& out) {
  const std::vector<std::uint8_t> entries = replay_makers_bytes();
  put_quad(out, static_cast<std::int32_t>(entries.size() / 3));
  for (std::uint8_t b : entries) out.put(b);
}

// The size of each action of the stream, in stream order, as one byte: its bytes from its opener to its end,
// modulo 250. Stored beside the makers, they tell which action a byte put into the stream or lost from it
// belongs to where a walk alone cannot (behind a name, which a walk passes over up to the next opener).
std::vector<std::uint8_t> replay_sizes_bytes();

// Reads that section into the makers of the stream read before it from the same file. Every count is checked
// against the bytes left and the actions of the stream: an entry must name its action's kind, and a player
// of the table (or 255) standing as he could. When the stream was cut behind a damaged action
// (`stream_cut`), the entries of the actions that went with the cut are passed over. A file that ends
// before the entries it counts (cut short) knows no maker, as one without the section; a damaged section
// leaves every maker unknown, and the caller shows its box.
enum class MakersReadResult { ok, cut_short, damaged };
MakersReadResult read_replay_makers_section(wfc::ByteReader& in, bool stream_cut);

// The entries of that section as stored (three bytes per action), taken from `in` without checking them
// against the stream: the saved game's reader checks them once the whole file is read. False when the file
// ends before the entries its count promises.
bool read_replay_makers_entries(wfc::ByteReader& in, std::vector<std::uint8_t>& entries);

// What the check of a stream just read from a saved game found, and what it did about it.
struct ReplayCheck {
  // Actions from `kept` on could not be read whole and left the stream; `dropped` of them (-1 when nothing
  // tells how many), of `recorded` (-1 when the makers do not tell).
  bool stream_damaged = false;
  // The start position was damaged too: the stream now starts from the game as it stands.
  bool header_damaged = false;
  // The length did not hold, yet every action that walks is kept: nothing tells which actions the bytes
  // missing or put in belong to (a file without makers, or bytes behind a name that a walk passes over).
  bool missing_unknown = false;
  // The first action dropped was whole but for the byte that opens it.
  bool opener_damaged = false;
  // Every action recorded is kept: the bytes dropped lay behind the last of them.
  bool behind_last = false;
  // How many bytes more (fewer, when negative) the stream holds than the section's length said; 0 when it
  // held.
  int length_change = 0;
  // The makers could not be taken: every maker is unknown.
  bool makers_damaged = false;
  int kept = 0;
  int dropped = 0;
  int recorded = -1;
};

// Checks the stream read from a saved game against what the file tells of it, once the whole file is read:
// `makers` are the entries of its makers section (null when the file holds none that can be read),
// `dropped_by_read` the actions read_replay_section dropped behind one running past the end, and
// `length_change` how many bytes more (fewer) the stream holds than the section's length said, its end
// having been found by the sections behind it (0 when the length held). A file of this suite (with its
// makers) must walk action by action from the header to the end, every kind the one its entry names; bytes
// between actions, a kind no writer writes or fewer actions than recorded are damage. The stream is cut
// before the first action that cannot be read whole (the one behind which the walk goes wrong, whose size
// was misread; or the one whose opening byte is damaged, found by its recorded kind behind it and the rest
// walking as recorded from there), the makers of the actions kept are taken, and what was done is returned.
// Every action kept is whole as far as the file tells (of the kind its entry names, as long as its size
// says), the stream ends behind the last of them, and `kept` counts them: the game saved then reads back as
// it was read. Without makers and with the length right, the stream is walked as the replay player walks
// it. Only a stream that walks whole as far as the entries can tell (every action recorded there, each as
// long as its size says), with entries that do not fit it, counts as damaged makers. A start position that
// does not fit the stream is damage with or without makers.
// `sizes`, when the file holds them for as many actions as the makers, are checked too: the first action
// whose size is not the one stored is the damaged one.
ReplayCheck replay_check_read_stream(const std::vector<std::uint8_t>* makers, int dropped_by_read,
                                     int length_change, const std::vector<std::uint8_t>* sizes = nullptr);

}  // namespace kvrgame
