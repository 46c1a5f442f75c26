#pragma once
// The checks of the replay benchmarks: the moves a stream holds, read plainly from its bytes; where a
// fast-forward must leave every piece (each piece at the last step of its last move); what a watched replay
// drew; the hidden states a fast-forward through reveals must leave; what an undo must give back.

#include <cstdint>
#include <string>
#include <vector>

#include "game/replay/control_replay_form.h"

namespace kvr_bench {

// One move as recorded: its pieces and its path.
struct PlainMove {
  std::vector<int> pieces;
  std::vector<int> path;
};

// The move actions of a stream holding nothing else after its header (which ends at `header_end`), read
// byte by byte; an action that is not a whole move ends the list with an entry of no pieces.
std::vector<PlainMove> moves_in_stream(const std::vector<std::uint8_t>& stream, int header_end);
// The stream as it stands, its closing byte left out.
std::vector<std::uint8_t> stream_bytes();

// A stream against the moves that were recorded into it, move by move.
std::string check_recorded_moves(const std::vector<std::uint8_t>& stream, int header_end,
                                 const std::vector<PlainMove>& recorded);

// Where each piece stands after `moves` were played on pieces standing at `start`: each listed piece at the
// last step of its move.
std::vector<int> plain_move_ends(const std::vector<int>& start, const std::vector<PlainMove>& moves);
// The pieces' locations after a run against where the plain run leaves them.
std::string check_piece_locations(const std::vector<int>& locations, const std::vector<int>& plain,
                                  const std::string& what);
// The locations of the first `n` pieces of the table.
std::vector<int> piece_locations(int n);

// A player of the watched replay that keeps, for each time it drew locations, which ones and the colour
// then in the middle of each one's cell. With `whole_every` n (the plain run) every n-th time it redraws the
// whole view instead of the locations, so what it keeps then is what the view must show there (a whole
// redraw every time would make the plain run of a long watch take many times its timed run). It never
// waits.
class SamplingPlayer : public kvrgame::replay_view_player {
 public:
  explicit SamplingPlayer(int whole_every = 0);
  void location_changed(int location) override;
  void locations_changed(const int* locations, int count) override;
  void wait(int) override {}
  // The locations of every drawing one after the other; drawing k ends at `ends[k]`.
  std::vector<int> drawn, ends;
  std::vector<std::uint32_t> middles;
  // The drawings the plain run drew whole.
  std::vector<bool> whole;

 private:
  void draw(const int* locations, int count);
  int whole_every_;
};
// The watch of a stream of `moves` against the plain run's: every move drew the location it ends at (in
// the order of the moves), the drawings are the plain run's, and every location drawn shows what the whole
// view shows there where the plain run drew it whole.
std::string check_watch(const SamplingPlayer& timed, const SamplingPlayer& plain,
                        const std::vector<PlainMove>& moves);

// The actions of the stream as it stands, one line each: the kind and the pieces each names (for a
// combat, the attackers, then the defenders after a "/").
std::vector<std::string> action_piece_rows();

// The hidden state of the first `n` pieces.
std::vector<std::uint8_t> hidden_states(int n);
// The hidden states the reveals of the stream leave, from `start`: each reveal sets every piece it
// covers to the byte it stores for it.
std::vector<std::uint8_t> plain_reveal_ends(const std::vector<std::uint8_t>& start);
std::string check_hidden_states(const std::vector<std::uint8_t>& hidden,
                                const std::vector<std::uint8_t>& plain, const std::string& what);

}  // namespace kvr_bench
