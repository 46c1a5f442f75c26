// The header a player's clear writes holds the pieces as they stood before the first action it keeps: each
// kept action is taken back whole, the hidden states it changed too, even where its record holds only the
// states it left (a reveal, a move whose piece the enemy found on the way, a placement from a pool), and
// through orders of a stack changed between them. A move that keeps which of its pieces the enemy found on
// the way is followed: they stood open from there.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <utility>
#include <vector>

#include "game/data/model/board.h"
#include "game/pieces/rules/unit_table.h"
#include "game/players/player_records.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "tests/support/replay_fixture.h"

namespace kvrgame::test {
namespace {

constexpr int blue = 1, red = 2;

struct state {
  int class_index, place, hidden;
  bool operator==(const state&) const = default;
};
void PrintTo(const state& s, std::ostream* os) {
  *os << "{class " << s.class_index << ", at " << s.place << ", hidden " << s.hidden << "}";
}

unit_info_struct& piece(int p) {
  return unit_info[static_cast<std::size_t>(p)];
}

std::vector<state> pieces_now() {
  std::vector<state> out;
  for (int p = 0; p < unit_count; ++p) {
    const unit_info_struct& u = piece(p);
    out.push_back({u.class_index, (u.flags & unit_in_pool) ? in_pool_replay_location : u.location, u.hidden});
  }
  return out;
}

std::vector<state> header_pieces() {
  std::vector<state> out;
  for (int i = 0; i + 1 < replay_pair_at(0); ++i)
    out.push_back({replay_pair_at(2 + 5 * i), replay_pair_at(4 + 5 * i),
                   replay_array[static_cast<std::size_t>(6 + 5 * i)]});
  return out;
}

// Blue's actions in a sitting before this one, which Red's clear takes; Red's own in this one, which it
// keeps.
class ClearHeader : public ReplayFixture {
 protected:
  void SetUp() override {
    ReplayFixture::SetUp();
    for (const char* name : {"GAMEMASTER", "Blue", "Red"}) {
      const int p = add_player_record();
      ASSERT_GE(p, 0);
      std::memcpy(player_array[static_cast<std::size_t>(p)].name, name, std::strlen(name));
    }
    player_array[0].flags = player_is_gamemaster;
    std::memcpy(player_array[0].password, "UMPIRE", 6);
    std::memcpy(player_array[blue].password, "BLUE", 4);
    std::memcpy(player_array[red].password, "RED", 3);
    replay_begin_sitting();
  }

  void TearDown() override { ReplayFixture::TearDown(); }

 public:
  using ReplayFixture::a;
  using ReplayFixture::b;
  using ReplayFixture::c;
  using ReplayFixture::pool;
  using ReplayFixture::infantry;
  using ReplayFixture::place_piece;
  using ReplayFixture::pooled;

  void move(int p, int to) {
    const int movers[] = {p, -1};
    const int path[] = {piece(p).location, to, 63000};
    replay_record_move(0, movers, path);
    --hex_piece_count[static_cast<std::size_t>(piece(p).location)];
    piece(p).location = to;
    ++hex_piece_count[static_cast<std::size_t>(to)];
  }
  // Pieces moved together, those hidden found by the enemy at the move's first step.
  void move_found(const std::vector<int>& pieces, int to) {
    std::vector<int> movers = pieces;
    movers.push_back(-1);
    const int from = piece(pieces[0]).location;
    const int path[] = {to, 63000};
    std::vector<moved_piece_found> found;
    for (int p : pieces) found.push_back({p, piece(p).hidden, 0});
    replay_record_move(0, movers.data(), path, found);
    for (int p : pieces) {
      piece(p).location = to;
      piece(p).hidden = 0;
    }
    hex_piece_count[static_cast<std::size_t>(from)] -= static_cast<int>(pieces.size());
    hex_piece_count[static_cast<std::size_t>(to)] += static_cast<int>(pieces.size());
  }
  void hide(int p, int state) {
    replay_record_hidden_change(logged_on_player, p, piece(p).hidden, state);
    piece(p).hidden = static_cast<std::uint8_t>(state);
  }
  int d = -1;
  // An auto-reveal by range: every piece's hidden state as `states` leaves it.
  static void range_reveal(const std::vector<std::pair<int, int>>& states) {
    for (auto [p, s] : states) piece(p).hidden = static_cast<std::uint8_t>(s);
    replay_record_range_reveal();
  }
};

struct Row {
  const char* name;
  std::function<void(ClearHeader&)> blues;  // before this sitting
  std::function<void(ClearHeader&)> reds;
};

TEST_F(ClearHeader, HoldsThePiecesAsTheyStoodBeforeTheFirstKeptAction) {
  using T = ClearHeader;
  const Row rows[] = {
      {"a move, then an auto-reveal that found the moved piece and hid an open one",
       [](T& t) { t.move(t.c, 48); },
       [](T& t) {
         t.move(t.b, 47);
         range_reveal({{t.b, 0}, {t.a, 2}});
       }},
      {"Blue's hidden change taken with the game, then Red's two reveals", [](T& t) { t.hide(t.c, 1); },
       [](T& t) {
         range_reveal({{t.c, 0}});
         range_reveal({{t.c, 2}, {t.a, 2}});
       }},
      {"a lone piece found on its way, which its move records open",
       {},
       [](T& t) {
         piece(t.b).hidden = 0;
         t.move(t.b, 13);
       }},
      {"Blue's hidden piece found on its way beside an open one, then Red's reveal that hid it again",
       [](T& t) { t.move_found({t.a, t.b}, 48); }, [](T& t) { range_reveal({{t.b, 2}}); }},
      {"a piece that moved as revealing hidden pieces, the move and its reveal",
       {},
       [](T& t) {
         piece(t.b).hidden = 0;
         const std::uint8_t owners[] = {2};
         const int revealed[] = {t.c};
         t.hide(t.c, 2);
         piece(t.c).hidden = 0;
         t.move(t.b, 13);
         replay_record_move_reveal(replay_kind_move_reveal, 1, 1, owners, revealed);
       }},
      {"a piece taken from the pool placed more hidden than it lay",
       {},
       [](T& t) {
         piece(t.pooled).hidden = 2;
         piece(t.pooled).flags &= static_cast<std::uint8_t>(~unit_in_pool);
         piece(t.pooled).location = 30;
         --pool_array[static_cast<std::size_t>(t.pool)].count;
         ++hex_piece_count[30];
         replay_record_unit_placed(t.pooled, piece(t.pooled).class_index, 1, t.pool, 30);
       }},
      {"the stack reordered between a reveal and the move before it", [](T& t) { t.hide(t.a, 1); },
       [](T& t) {
         t.move(t.c, 12);
         move_unit_in_array(t.a, t.c, true);
         // a goes behind c: the table holds b, c, a, and the reveal names them so.
         range_reveal({{0, 0}, {1, 0}, {2, 2}});
       }},
      {"a re-stack over pieces between its places, then a reveal that names the pieces by their new places",
       [](T& t) {
         t.hide(t.a, 1);
         t.d = place_piece(t.infantry, 12);
       },
       [](T& t) {
         restack_units({t.a, t.b, t.d}, {t.d, t.b, t.a}, true);
         // d took the removed piece's slot; the table holds d, b, c, the pool's piece, a.
         range_reveal({{1, 0}, {4, 2}, {0, 2}});
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (&row != rows) {
      TearDown();
      ASSERT_NO_FATAL_FAILURE(SetUp());
    }
    logged_on_player = blue;
    if (row.blues) row.blues(*this);
    replay_begin_sitting();
    logged_on_player = red;
    const std::vector<state> stood = pieces_now();
    row.reds(*this);
    const std::size_t reds = replay_action_openers().size();
    ASSERT_TRUE(replay_start_new_keeping(red));
    EXPECT_EQ(replay_action_openers().size(), reds - (row.blues ? 1u : 0u));
    EXPECT_EQ(header_pieces(), stood);
  }
}

}  // namespace
}  // namespace kvrgame::test
