#include "game/replay/record/newly_named.h"

#include <algorithm>
#include <cstddef>

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/record_moves.h"
#include "game/replay/record/replay_stream.h"

namespace kvrgame {

namespace {

int histories_rewritten = 0;

}  // namespace

replay_history_rewritten::replay_history_rewritten() {
  ++histories_rewritten;
}

replay_history_rewritten::~replay_history_rewritten() {
  --histories_rewritten;
}

int take_into_replays(int piece, replay_naming naming) {
  std::vector<int> one{piece};
  take_into_replays(one, naming);
  return one.front();
}

void take_into_replays(std::vector<int>& pieces, replay_naming naming) {
  if (histories_rewritten > 0 || pieces.empty() || replay_header_end() < 0) return;
  const int n = std::min(unit_count, static_cast<int>(unit_info.size()));
  // The header's pieces are held by every replay, and so is a piece standing on the board: most records name
  // only such pieces, and need no walk of the replay to tell.
  const int in_header = replay_pair_at(0) - 1;
  const auto may_join = [n, in_header, naming](int p) {
    if (p < in_header || p >= n) return false;
    const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    return naming == replay_naming::put_on_board || (u.flags & unit_in_pool) || !on_board(u.location);
  };
  if (std::none_of(pieces.begin(), pieces.end(), may_join)) return;
  int place = replay_place_for_newly_named();
  std::vector<std::size_t> rising(pieces.size());
  for (std::size_t i = 0; i < rising.size(); ++i) rising[i] = i;
  std::stable_sort(rising.begin(), rising.end(),
                   [&pieces](std::size_t a, std::size_t b) { return pieces[a] < pieces[b]; });
  for (const std::size_t i : rising) {
    const int from = pieces[i];
    if (from < place || !may_join(from)) continue;
    const int to = place++;
    if (from == to) continue;
    move_unit_record(from, to);
    // The pieces still to come lie past `from`, and keep their places; a piece named twice goes with it.
    for (int& other : pieces)
      if (other >= 0 && other < n) other = place_after_move(other, from, to);
  }
}

}  // namespace kvrgame
