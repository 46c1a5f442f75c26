#pragma once
// A piece no replay holds yet joins the records every replay holds as the first record that names it is
// written, whatever kind of record it is and whatever command writes it.
//
// The table's order is shaped by what a player does not see: a pool filled unrecorded since the replay began
// (a new deck's cards too) lies behind the records every replay holds, in no replay's table. A record that
// names such a piece where it lies makes the records every replay holds end past it, so that the next piece
// to join them goes elsewhere, and a player's own later pieces land in an order that tells what another
// named unseen. Every writer of a record that names pieces therefore sends them through here first: a piece
// no replay holds yet moves, unrecorded, to the end of those records, ahead of every piece still unrecorded
// (which keep the order they were made in behind it), and the record names it there. A piece every replay
// holds stays, and so does one behind a place a record already names (a re-stack to the table's end names
// places no replay holds): the end every replay holds lies past it then.
//
// A piece stands on the board only by a record that put it there (a placement, a card played), or in the
// replay's header: every replay holds it. A record that puts a piece onto the board takes it in as it goes
// there; any other leaves a piece standing on the board where it is (a table set out by hand, or a replay
// cut by damage, may hold one no replay names), so that a command acting on the board, which holds its
// pieces by their places while it records, never finds them moved under it.
//
// Moving a piece changes its place in the table, and the places of the unrecorded pieces it passes: every
// list that follows the records (record_moves.h) follows it, and the writers give back the piece's new
// place. A reference or pointer into the table taken before a record was written may name another piece
// after it.

#include <vector>

namespace kvrgame {

// How a record names its pieces: where they lie, or as it puts them onto the board.
enum class replay_naming { where_it_lies, put_on_board };

// The place of `piece` once it has joined the records every replay holds: where it stands when every replay
// holds it already (or it names no piece, or stands on the board and is not being put there), else the end
// of those records, where it moves.
int take_into_replays(int piece, replay_naming naming = replay_naming::where_it_lies);
// The same for several pieces that one record names: they join in rising table order, and `pieces`, in
// its own order, follows them to their new places.
void take_into_replays(std::vector<int>& pieces, replay_naming naming = replay_naming::where_it_lies);

// While one lives, records are written naming pieces where the table holds them: a history read from an
// older game is written anew, naming its pieces as the table it came with holds them.
class replay_history_rewritten {
 public:
  replay_history_rewritten();
  ~replay_history_rewritten();
  replay_history_rewritten(const replay_history_rewritten&) = delete;
  replay_history_rewritten& operator=(const replay_history_rewritten&) = delete;
};

}  // namespace kvrgame
