#pragma once
// Games of ordinary play made from a seed, each played twice with one choice of Blue's made two ways that
// Red and the Visitor are not shown: which of two pieces alike to them he moves, removes, places, gives or
// deletes, or whether he moves a piece they are shown nothing of there and back (or makes a piece in his
// pool and deletes it). Every step is given through the program's windows as its player gives it: moves,
// pieces made into a pool and placed, hidden states, flips, a class's hidden symbol, class deletions and
// new classes, alliances (a third player allied with Red, in games of three sides), Move to Top of Stack,
// Sort, Put Class on Top, attacks, gifts, removals, deletions in a pool, Undo, Clear Replay and the cards
// (the deck's top card played face down, taken into Blue's hand, played from it). Pieces are named by
// labels that the two games share: after the choice, a label of the two alike pieces names the piece that
// took the choice's part in each game. Those two, and a piece moved there and back in one game alone, are
// never shown openly or flipped after it: what tells them apart is what the watchers may not see.
// Test programs that use it link the demo writer (demo/CMakeLists.txt).

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/record_moves.h"
#include "game/pieces/tables/flip_defs.h"
#include "game/play/set_piece_order_form.h"
#include "game/players/rules/alliances.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/pools/cards.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/record/replay_stream.h"
#include "game/replay/record/turns.h"
#include "game/view/location_names.h"
#include "tests/support/watcher_games.h"

namespace kvrgame::test::hidden_choice {

constexpr int gamemaster = 0, blue = 1, red = 2, green = 3;

enum class Act {
  move,
  fill,
  place,
  hide,
  flip,
  hidden_symbol,
  delete_class,
  new_class,
  alliance,
  move_to_top,
  sort,
  class_on_top,
  combat,
  undo,
  clear_replay,
  give,
  remove,
  delete_in_pool,
  card
};
enum class Choice { move, remove, place, give, delete_in_pool, round_trip_or_not, fill_and_delete_or_not };

struct Step {
  Act act;
  int actor;
  std::uint32_t pick[3];
};

struct Game {
  std::uint32_t seed = 0;
  bool three_sides = false;
  Choice choice = Choice::move;
  std::uint32_t choice_pick[3] = {};
  std::vector<Step> before, after;
};

// The seed's game: the steps before the choice, the choice, and the steps after it. The draws use the
// engine's own output alone, which is the same on every platform.
inline Game make_game(std::uint32_t seed) {
  std::mt19937 r(seed);
  const auto draw = [&r](std::uint32_t n) { return static_cast<std::uint32_t>(r() % n); };
  Game g;
  g.seed = seed;
  g.three_sides = draw(2) == 1;
  // Whether Blue moves a piece the others are shown nothing of there and back, or not, comes twice as often
  // as each other choice.
  const std::uint32_t choice = draw(8);
  g.choice =
      static_cast<Choice>(choice == 7 ? static_cast<std::uint32_t>(Choice::round_trip_or_not) : choice);
  for (std::uint32_t& p : g.choice_pick) p = static_cast<std::uint32_t>(r());
  const auto step = [&](bool before) {
    Step s{};
    // Blue acts most, and most of all before the choice: his moves, attacks and classes put on top give
    // his pieces the marks the choice must not tell apart.
    const std::uint32_t who = draw(20);
    s.actor = who < 8 ? blue : who < 14 ? red : who < 17 || !g.three_sides ? gamemaster : green;
    static const Act players_acts[] = {
        Act::move,   Act::move,           Act::fill,         Act::place,     Act::hide,
        Act::flip,   Act::hidden_symbol,  Act::delete_class, Act::new_class, Act::move_to_top,
        Act::sort,   Act::class_on_top,   Act::combat,       Act::undo,      Act::give,
        Act::remove, Act::delete_in_pool, Act::card};
    static const Act before_acts[] = {Act::move,   Act::move, Act::move, Act::class_on_top,
                                      Act::combat, Act::hide, Act::flip};
    static const Act gamemasters_acts[] = {Act::delete_class,  Act::delete_class, Act::hidden_symbol,
                                           Act::hidden_symbol, Act::new_class,    Act::new_class,
                                           Act::alliance,      Act::move_to_top,  Act::sort,
                                           Act::clear_replay,  Act::undo};
    if (s.actor == gamemaster)
      s.act = gamemasters_acts[draw(std::size(gamemasters_acts))];
    else if (before && s.actor == blue && draw(2) == 0)
      s.act = before_acts[draw(std::size(before_acts))];
    else
      s.act = players_acts[draw(std::size(players_acts))];
    for (std::uint32_t& p : s.pick) p = static_cast<std::uint32_t>(r());
    return s;
  };
  const std::uint32_t before = draw(6), after = 3 + draw(7);
  for (std::uint32_t i = 0; i < before; ++i) g.before.push_back(step(true));
  for (std::uint32_t i = 0; i < after; ++i) g.after.push_back(step(false));
  return g;
}

// One game played on the table open in `t`: `other` the game whose choice is made the other way.
class Play {
 public:
  using T = WatcherViews;
  Play(T& t, const Game& game, bool other) : t_(t), game_(game), other_(other) {}

  // The staging before play: Blue's infantry open and two of his guns hidden beside Red's armour, and in
  // a game of three sides Green, allied with Red, keeping the artillery that was Red's and a pool.
  void start() {
    ASSERT_NO_FATAL_FAILURE(t_.start([this](T& t) { stage(t); }));
    for (int p = 0; p < unit_count; ++p)
      if (T::live(p) && !T::name_of(p).empty()) pieces_.push_back({T::name_of(p), p});
    std::sort(pieces_.begin(), pieces_.end(),
              [](const Tracked& a, const Tracked& b) { return a.label < b.label; });
    acting_ = red;
  }

  // The steps before the choice, the choice, and the steps after it; `after` each step after the choice
  // (from the choice itself, 0) is told its number.
  void play(const std::vector<Step>& before, const std::vector<Step>& steps,
            const std::function<void(int)>& after) {
    for (const Step& s : before) {
      ASSERT_NO_FATAL_FAILURE(take(s));
    }
    ASSERT_NO_FATAL_FAILURE(choose());
    if (after) {
      ASSERT_NO_FATAL_FAILURE(after(0));
    }
    for (std::size_t i = 0; i < steps.size(); ++i) {
      ASSERT_NO_FATAL_FAILURE(take(steps[i]));
      if (after) {
        ASSERT_NO_FATAL_FAILURE(after(static_cast<int>(i) + 1));
      }
    }
  }

  // What each step did, as its player would tell it.
  std::vector<std::string> told;
  // The places the play reaches: Red's armour and the locations around it, two deep.
  std::vector<int> arena;

 private:
  struct Tracked {
    std::string label;
    int piece;
  };

  void stage(T& t) {
    arena.clear();
    std::vector<int> ring{t.here};
    for (int depth = 0; depth < 2; ++depth) {
      std::vector<int> next;
      for (int n : ring)
        for (int m : neighbours(n)) next.push_back(m);
      ring.insert(ring.end(), next.begin(), next.end());
    }
    std::sort(ring.begin(), ring.end());
    ring.erase(std::unique(ring.begin(), ring.end()), ring.end());
    arena = ring;
    const std::vector<int> round = neighbours(t.beside);
    std::vector<int> free;
    for (int n : round)
      if (n != t.here) free.push_back(n);
    ASSERT_GE(free.size(), 2u);
    const auto put = [](const char* name, int location, std::uint8_t hidden) {
      unit_info_struct& u = T::piece(T::named(name));
      if (u.flags & unit_in_pool) --pool_array[static_cast<std::size_t>(u.location)].count;
      u.location = location;
      u.flags = 0;
      u.hidden = hidden;
    };
    put("Blue 6. Inf", t.beside, 0);
    put("Blue 7. Inf", t.beside, 0);
    put("Blue 3. Arm", free[0], 0);
    put("Blue 1. Art", free[1], 2);
    put("Blue 2. Art", free[1], 2);
    // The cards are played a little way off, two locations out from the arena, where no piece stands or
    // comes next to them: a location holding cards opens the cards' menu, not the pieces' form.
    std::vector<int> outer = arena;
    for (int depth = 0; depth < 2; ++depth) {
      std::vector<int> next;
      for (int n : outer)
        for (int m : neighbours(n)) next.push_back(m);
      outer.insert(outer.end(), next.begin(), next.end());
    }
    std::sort(outer.begin(), outer.end());
    outer.erase(std::unique(outer.begin(), outer.end()), outer.end());
    card_spots_.clear();
    for (int n : outer) {
      const std::vector<int> round_n = neighbours(n);
      bool near = in_arena(n);
      for (int m : round_n) near = near || in_arena(m);
      for (int p = 0; p < unit_count && !near; ++p)
        if (standing(p)) {
          const int at = T::piece(p).location;
          near = at == n || std::find(round_n.begin(), round_n.end(), at) != round_n.end();
        }
      if (!near) card_spots_.push_back(n);
    }
    hidden_unit_symbol_ = class_array[0].hidden_symbol;
    if (!game_.three_sides) return;
    ASSERT_TRUE(player_array.resize(4, 5));
    player_struct& g = player_array[green];
    std::strncpy(g.name, "Green", sizeof g.name);
    std::strncpy(g.password, "GREEN", sizeof g.password);
    g.flags = 1;
    g.default_hidden_symbol = player_array[red].default_hidden_symbol;
    g.reveal_range = 2;
    grow_alliance_matrix(5);
    set_players_allied(red, green, true);
    for (std::size_t k = 0; k < class_end_index(); ++k)
      if (std::string(class_array[k].name) == "Red Artillery") {
        class_array[k].owner = green;
        std::strncpy(class_array[k].name, "Green Artillery", sizeof class_array[k].name);
      }
    ASSERT_GE(add_pool("Green Reserve", pool_type_force_pool, green), 0);
    put("Red 1. Art", neighbours(t.here).front(), 0);
  }

  static std::vector<int> neighbours(int n) {
    std::vector<int> out;
    for (int direction : {1, 2, 3, 4, 6, 7, 8, 9}) {
      const int m = neighbour_hex(n, direction);
      if (on_board(m) && m != n && std::find(out.begin(), out.end(), m) == out.end()) out.push_back(m);
    }
    return out;
  }
  bool in_arena(int n) const { return std::find(arena.begin(), arena.end(), n) != arena.end(); }

  static int owner_of(int p) {
    const class_struct* k = class_at(T::piece(p).class_index);
    return k ? k->owner : -1;
  }
  static bool is_card(int p) { return T::piece(p).value_types[0] == card_value_type; }
  static bool standing(int p) {
    return T::live(p) && !(T::piece(p).flags & unit_in_pool) && on_board(T::piece(p).location);
  }
  static bool pooled(int p) { return T::live(p) && (T::piece(p).flags & unit_in_pool); }
  // A piece of `owner`'s in his own pool.
  static bool in_pool_of(int p, int owner) {
    return pooled(p) && !is_card(p) && owner_of(p) == owner && T::piece(p).location == pool_of(owner);
  }
  static std::string class_name(int c) {
    const class_struct* k = class_at(c);
    return k ? std::string(k->name, strnlen(k->name, sizeof k->name)) : "";
  }
  // The classes of `owner` (every player's but the gamemaster's when -1), in the table's order.
  static std::vector<int> classes_of(int owner) {
    std::vector<int> out;
    for (std::size_t c = 0; c < class_end_index(); ++c) {
      const class_struct& k = class_array[c];
      if (k.symbol == class_free_symbol || k.value_types[0] == card_value_type) continue;
      if (owner >= 0 ? k.owner == owner : k.owner != gamemaster) out.push_back(static_cast<int>(c));
    }
    return out;
  }
  static int pool_of(int owner) {
    for (int pool = 0; pool < pool_end_index(); ++pool)
      if (pool_exists(pool) && is_force_pool(pool) &&
          pool_array[static_cast<std::size_t>(pool)].owner == owner)
        return pool;
    return -1;
  }
  // The first pool of type `type` (of `owner`, unless -1).
  static int pool_of_type(std::uint8_t type, int owner) {
    for (int pool = 0; pool < pool_end_index(); ++pool) {
      const pool_struct& k = pool_array[static_cast<std::size_t>(pool)];
      if (pool_exists(pool) && k.type == type && (owner < 0 || k.owner == owner)) return pool;
    }
    return -1;
  }
  // The labels of the live pieces that `keep` takes, in the labels' order.
  std::vector<std::size_t> labels(const std::function<bool(int)>& keep) const {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < pieces_.size(); ++i)
      if (pieces_[i].piece >= 0 && T::live(pieces_[i].piece) && keep(pieces_[i].piece)) out.push_back(i);
    return out;
  }
  template <class V>
  static auto pick(const V& v, std::uint32_t k) {
    return v[static_cast<std::size_t>(k % std::size(v))];
  }
  std::string where(int n) const { return hex_location_text(n); }
  std::string label_of(int p) const {
    for (const Tracked& k : pieces_)
      if (k.piece == p) return k.label;
    return "piece " + std::to_string(p);
  }
  bool pair_label(std::size_t i) const { return i == pair_[0] || i == pair_[1]; }

  void log_on(int player) {
    if (acting_ == player && logged_on_player == player) return;
    if (player == green) {
      ASSERT_NO_FATAL_FAILURE(t_.log_on_with(green, "green"));
    } else {
      ASSERT_NO_FATAL_FAILURE(t_.log_on(player));
    }
    acting_ = player;
  }
  void track(int p, const std::string& what) {
    pieces_.push_back({"new " + std::to_string(++made_) + " " + what, p});
  }

  // One step, its pieces followed through any move of the table's records it makes.
  void take(const Step& s) {
    std::vector<int> places;
    for (const Tracked& k : pieces_) places.push_back(k.piece);
    std::string said;
    const int length = replay_stream_length();
    {
      followed_list follow(record_table::pieces, places);
      ASSERT_NO_FATAL_FAILURE(log_on(s.actor));
      ASSERT_NO_FATAL_FAILURE(act(s, said));
      for (std::size_t i = 0; i < pieces_.size() && i < follow.places().size(); ++i)
        if (pieces_[i].piece == places[i]) pieces_[i].piece = follow.places()[i];
    }
    for (Tracked& k : pieces_)
      if (k.piece >= 0 && !T::live(k.piece)) k.piece = -1;
    last_recorded_ = !said.empty() && replay_stream_length() != length && !undo_cleared_;
    undo_cleared_ = false;
    last_actor_ = s.actor;
    told.push_back(player_name(s.actor) + ": " + (said.empty() ? "(nothing to do)" : said));
  }

  void act(const Step& s, std::string& said) {
    const int me = s.actor;
    const auto mine_standing = [this, me](int p) {
      return standing(p) && !is_card(p) && owner_of(p) == me && in_arena(T::piece(p).location);
    };
    switch (s.act) {
      case Act::move: {
        const auto c = labels(mine_standing);
        if (c.empty()) return;
        const std::size_t i = pick(c, s.pick[0]);
        int p = pieces_[i].piece;
        std::vector<int> to;
        for (int n : neighbours(T::piece(p).location))
          if (in_arena(n)) to.push_back(n);
        if (to.empty()) return;
        const int from = T::piece(p).location, d = pick(to, s.pick[1]);
        ASSERT_NO_FATAL_FAILURE(t_.move_piece(p, {d}));
        said = "moves " + pieces_[i].label + " from " + where(from) + " to " + where(d);
        return;
      }
      case Act::fill: {
        const auto classes = classes_of(me);
        const int pool = pool_of(me);
        if (classes.empty() || pool < 0) return;
        const std::string name = class_name(pick(classes, s.pick[0]));
        int p = -1;
        ASSERT_NO_FATAL_FAILURE(p = t_.add_new_piece(pool, name));
        ASSERT_GE(p, 0);
        track(p, name);
        said = "makes a " + name + " into his pool (" + pieces_.back().label + ")";
        return;
      }
      case Act::place: {
        const auto c = labels([me](int p) { return in_pool_of(p, me); });
        if (c.empty()) return;
        const std::size_t i = pick(c, s.pick[0]);
        const int at = pick(arena, s.pick[1]);
        ASSERT_NO_FATAL_FAILURE(t_.place_from_pool(pieces_[i].piece, at));
        said = "places " + pieces_[i].label + " on " + where(at);
        return;
      }
      case Act::hide: {
        const auto c = labels(mine_standing);
        if (c.empty()) return;
        const std::size_t i = pick(c, s.pick[0]);
        int state = static_cast<int>(s.pick[1] % 3);
        // The two pieces alike to the watchers stay so: neither is shown openly.
        if (pair_label(i) && state == 0) state = 2;
        const int p = pieces_[i].piece;
        if (T::piece(p).hidden == state) return;
        ASSERT_NO_FATAL_FAILURE(t_.set_hidden_state(p, state));
        static const char* const states[] = {"Not Hidden", "Unit Info Hidden", "Piece Fully Hidden"};
        said = "sets " + pieces_[i].label + " on " + where(T::piece(p).location) + " " + states[state];
        return;
      }
      case Act::flip: {
        const auto c = labels([&](int p) {
          if (!mine_standing(p) || pair_label_of(p)) return false;
          for (std::size_t f = 0;
               f < flip_def_array.size() && flip_def_array[f].parent_class != flip_end_class; ++f)
            if (flip_def_array[f].parent_class == T::piece(p).class_index) return true;
          return false;
        });
        if (c.empty()) return;
        const std::size_t i = pick(c, s.pick[0]);
        ASSERT_NO_FATAL_FAILURE(t_.flip(pieces_[i].piece));
        said = "flips " + pieces_[i].label + " on " + where(T::piece(pieces_[i].piece).location);
        return;
      }
      case Act::hidden_symbol: {
        const auto classes = classes_of(me == gamemaster ? -1 : me);
        if (classes.empty()) return;
        const int c = pick(classes, s.pick[0]);
        const std::int32_t symbols[] = {no_symbol, hidden_unit_symbol_,
                                        class_array[static_cast<std::size_t>(c)].symbol};
        const std::int32_t symbol = pick(symbols, s.pick[1]);
        if (class_array[static_cast<std::size_t>(c)].hidden_symbol == symbol) return;
        const std::string name = class_name(c);
        ASSERT_NO_FATAL_FAILURE(t_.set_class_hidden_symbol(name, symbol));
        said = "gives " + name + " the hidden symbol " +
               (symbol == no_symbol ? std::string("No Symbol") : std::to_string(symbol));
        return;
      }
      case Act::delete_class: {
        const auto classes = classes_of(me == gamemaster ? -1 : me);
        if (classes.size() < 2) return;
        const std::string name = class_name(pick(classes, s.pick[0]));
        ASSERT_NO_FATAL_FAILURE(t_.delete_class_if_allowed(name));
        said = "deletes the class " + name;
        return;
      }
      case Act::new_class: {
        const int owner =
            me != gamemaster ? me : static_cast<int>(1 + s.pick[0] % (game_.three_sides ? 3 : 2));
        const std::string name = player_name(owner) + " Engineers " + std::to_string(++classes_made_);
        ASSERT_NO_FATAL_FAILURE(t_.make_class(name, owner));
        said = "makes the class " + name;
        return;
      }
      case Act::alliance: {
        if (!game_.three_sides) return;
        const bool allied = !players_allied(red, green);
        ASSERT_NO_FATAL_FAILURE(t_.set_alliance(red, green, allied));
        said = allied ? "allies Red and Green" : "ends the alliance of Red and Green";
        return;
      }
      case Act::move_to_top:
      case Act::sort: {
        // A stack of the arena with two pieces or more he sees, and one of his own (any, for the gamemaster).
        std::vector<int> stacks;
        for (int n : arena) {
          int seen = 0;
          for (int p = 0; p < unit_count; ++p)
            if (standing(p) && !is_card(p) && T::piece(p).location == n && unit_visibility(p) > 0) ++seen;
          if (seen >= 2) stacks.push_back(n);
        }
        if (stacks.empty()) return;
        const int n = pick(stacks, s.pick[0]);
        const auto c = labels([n, me](int p) {
          return standing(p) && !is_card(p) && T::piece(p).location == n && unit_visibility(p) > 0 &&
                 (me == gamemaster || owner_of(p) == me);
        });
        if (c.empty()) return;
        const std::size_t i = pick(c, s.pick[1]);
        if (s.act == Act::move_to_top) {
          ASSERT_NO_FATAL_FAILURE(t_.move_to_top(n, pieces_[i].piece));
          said = "puts " + pieces_[i].label + " on top of " + where(n);
        } else {
          const std::vector<int> listed = piece_order_pieces(n);
          if (listed.size() < 2 || std::find(listed.begin(), listed.end(), pieces_[i].piece) == listed.end())
            return;
          ASSERT_NO_FATAL_FAILURE(t_.sort_at(n, {pieces_[i].piece}));
          said = "sorts " + where(n) + ", " + pieces_[i].label + " first";
        }
        return;
      }
      case Act::class_on_top: {
        const auto classes = classes_of(me);
        if (classes.empty()) return;
        const std::string name = class_name(pick(classes, s.pick[0]));
        ASSERT_NO_FATAL_FAILURE(t_.put_class_on_top(name));
        said = "puts the class " + name + " on top";
        return;
      }
      case Act::combat: {
        // From a stack of his alone onto a stack beside it where he sees a piece not his, and none of his.
        std::vector<std::pair<int, int>> fights;
        for (int from : arena) {
          bool his = false, alone = true;
          for (int p = 0; p < unit_count; ++p)
            if (standing(p) && T::piece(p).location == from) {
              if (owner_of(p) == me)
                his = true;
              else
                alone = false;
            }
          if (!his || !alone) continue;
          for (int at : neighbours(from)) {
            bool foe = false, mine = false;
            for (int p = 0; p < unit_count; ++p)
              if (standing(p) && !is_card(p) && T::piece(p).location == at) {
                mine = mine || owner_of(p) == me;
                foe = foe || (owner_of(p) != me && unit_visibility(p) > 0);
              }
            if (foe && !mine) fights.push_back({from, at});
          }
        }
        if (fights.empty()) return;
        const auto [from, at] = pick(fights, s.pick[0]);
        ASSERT_NO_FATAL_FAILURE(t_.attack(from, at));
        said = "attacks " + where(at) + " from " + where(from);
        return;
      }
      case Act::undo: {
        if (last_actor_ != me || !last_recorded_) return;
        ASSERT_NO_FATAL_FAILURE(t_.undo_last());
        said = "undoes his last action";
        return;
      }
      case Act::clear_replay: {
        ASSERT_NO_FATAL_FAILURE(t_.clear_replay());
        // A clear takes Undo with the actions: his next Undo has nothing of his to take back.
        undo_cleared_ = advance_turn_options.clear_replay;
        said = "clears the replay";
        return;
      }
      case Act::give: {
        const auto c = labels([me](int p) { return in_pool_of(p, me); });
        std::vector<int> to;
        for (int other : {blue, red, green})
          if (other != me && pool_of(other) >= 0) to.push_back(pool_of(other));
        if (c.empty() || to.empty()) return;
        const std::size_t i = pick(c, s.pick[0]);
        const int pool = pick(to, s.pick[1]);
        ASSERT_NO_FATAL_FAILURE(t_.transfer_piece(pieces_[i].piece, pool));
        said = "gives " + pieces_[i].label + " into " + pool_array[static_cast<std::size_t>(pool)].name;
        return;
      }
      case Act::remove: {
        const auto c = labels(mine_standing);
        if (c.empty()) return;
        const std::size_t i = pick(c, s.pick[0]);
        const int from = T::piece(pieces_[i].piece).location;
        ASSERT_NO_FATAL_FAILURE(t_.remove_from_game(pieces_[i].piece));
        said = "removes " + pieces_[i].label + " from " + where(from);
        return;
      }
      case Act::card: {
        // The deck's top card played face down, Blue's taking it into his hand, or his playing his hand's
        // first card face down: onto a free location of those kept for cards.
        const int deck = pool_of_type(pool_type_deck, -1), hand = pool_of_type(pool_type_hand, blue);
        std::vector<int> empty;
        for (int n : card_spots_) {
          bool taken = false;
          for (int p = 0; p < unit_count && !taken; ++p) taken = standing(p) && T::piece(p).location == n;
          if (!taken) empty.push_back(n);
        }
        if (deck < 0 || empty.empty()) return;
        const int at = pick(empty, s.pick[1]);
        const std::uint32_t way = s.pick[0] % 3;
        if (way == 0 && !cards_of_pool(deck).empty()) {
          ASSERT_NO_FATAL_FAILURE(t_.play_top_card(at));
          said = "plays the deck's top card face down on " + where(at);
        } else if (way == 1 && me == blue && hand >= 0 && !cards_of_pool(deck).empty()) {
          ASSERT_NO_FATAL_FAILURE(t_.take_from_deck(0));
          said = "takes the deck's first card into his hand";
        } else if (way == 2 && me == blue && hand >= 0 && !cards_of_pool(hand).empty()) {
          ASSERT_NO_FATAL_FAILURE(t_.play_from_hand(0, at));
          said = "plays his hand's first card face down on " + where(at);
        }
        return;
      }
      case Act::delete_in_pool: {
        const auto c = labels([me](int p) { return in_pool_of(p, me); });
        if (c.empty()) return;
        const std::size_t i = pick(c, s.pick[0]);
        ASSERT_NO_FATAL_FAILURE(t_.delete_from_pool(pieces_[i].piece));
        said = "deletes " + pieces_[i].label + " from his pool";
        return;
      }
    }
  }
  bool pair_label_of(int p) const {
    for (std::size_t i = 0; i < pieces_.size(); ++i)
      if (pieces_[i].piece == p) return pair_label(i);
    return false;
  }

  // Blue's choice, made the one way in the one game and the other way in the other.
  void choose() {
    ASSERT_NO_FATAL_FAILURE(log_on(blue));
    const int length = replay_stream_length();
    std::string said;
    ASSERT_NO_FATAL_FAILURE(choice(game_.choice, said));
    // What the choice made the one way recorded, the other way did not: Blue's Undo right after it would
    // take back something else in the other game.
    last_recorded_ = replay_stream_length() != length && !made_or_not_;
    last_actor_ = blue;
    told.push_back("Blue's choice: " + said);
  }
  void choice(Choice kind, std::string& said) {
    const std::uint32_t* k = game_.choice_pick;
    const int pool = pool_of(blue);
    std::vector<int> places;
    for (const Tracked& x : pieces_) places.push_back(x.piece);
    followed_list follow(record_table::pieces, places);
    // Takes what the last action moved, then follows the pieces as they are tracked now: a pairing swaps
    // two of them, and the list must follow the swapped ones too.
    const auto followed = [&] {
      for (std::size_t i = 0; i < pieces_.size() && i < follow.places().size(); ++i)
        if (pieces_[i].piece == places[i]) pieces_[i].piece = follow.places()[i];
      places.clear();
      for (const Tracked& x : pieces_) places.push_back(x.piece);
      follow.places() = places;
    };
    const auto blues = [](int p) { return !is_card(p) && owner_of(p) == blue; };
    switch (kind) {
      case Choice::move:
      case Choice::remove: {
        const auto c =
            labels([&](int p) { return blues(p) && standing(p) && in_arena(T::piece(p).location); });
        if (c.empty() || pool < 0) return choice(Choice::fill_and_delete_or_not, said);
        const std::size_t i = pick(c, k[0]);
        const int at = T::piece(pieces_[i].piece).location;
        const std::string name = class_name(T::piece(pieces_[i].piece).class_index);
        int n = -1;
        ASSERT_NO_FATAL_FAILURE(n = t_.add_new_piece(pool, name));
        ASSERT_GE(n, 0);
        ASSERT_NO_FATAL_FAILURE(t_.place_from_pool(n, at));
        track(n, name);
        followed();
        const std::size_t j = pieces_.size() - 1;
        const int state = 1 + static_cast<int>(k[1] % 2);
        for (std::size_t x : {i, j})
          if (T::piece(pieces_[x].piece).hidden != state) {
            ASSERT_NO_FATAL_FAILURE(t_.set_hidden_state(pieces_[x].piece, state));
          }
        followed();
        ASSERT_NO_FATAL_FAILURE(pair_up(i, j));
        followed();
        said = "makes " + pieces_[j].label + ", places it on " + where(at) + " beside " + pieces_[i].label +
               ", sets both " + (state == 1 ? "Unit Info Hidden" : "Piece Fully Hidden") + ", and ";
        if (kind == Choice::remove) {
          ASSERT_NO_FATAL_FAILURE(t_.remove_from_game(pieces_[i].piece));
          followed();
          said += "removes the one or the other from the game";
          return;
        }
        // Onto Red's pieces beside, when the choice's second draw is even and there are some.
        std::vector<int> to, reds;
        for (int d : neighbours(at))
          if (in_arena(d)) {
            to.push_back(d);
            for (int p = 0; p < unit_count; ++p)
              if (standing(p) && T::piece(p).location == d && owner_of(p) == red) {
                reds.push_back(d);
                break;
              }
          }
        if (to.empty()) return;
        const int d = !reds.empty() && k[2] % 2 == 0 ? pick(reds, k[2] / 2) : pick(to, k[2] / 2);
        ASSERT_NO_FATAL_FAILURE(t_.move_piece(pieces_[i].piece, {d}));
        followed();
        said += "moves the one or the other to " + where(d);
        return;
      }
      case Choice::place:
      case Choice::give:
      case Choice::delete_in_pool: {
        const auto c = labels([&](int p) { return blues(p) && pooled(p) && T::piece(p).location == pool; });
        if (c.empty()) return choice(Choice::fill_and_delete_or_not, said);
        const std::size_t i = pick(c, k[0]);
        const std::string name = class_name(T::piece(pieces_[i].piece).class_index);
        int n = -1;
        ASSERT_NO_FATAL_FAILURE(n = t_.add_new_piece(pool, name));
        ASSERT_GE(n, 0);
        track(n, name);
        followed();
        const std::size_t j = pieces_.size() - 1;
        ASSERT_NO_FATAL_FAILURE(pair_up(i, j));
        followed();
        said = "makes " + pieces_[j].label + " into his pool beside " + pieces_[i].label + ", and ";
        if (kind == Choice::place) {
          const int at = pick(arena, k[1]);
          ASSERT_NO_FATAL_FAILURE(t_.place_from_pool(pieces_[i].piece, at));
          said += "places the one or the other on " + where(at);
        } else if (kind == Choice::give) {
          const int to = pool_of(game_.three_sides && k[1] % 2 ? green : red);
          if (to < 0) return;
          ASSERT_NO_FATAL_FAILURE(t_.transfer_piece(pieces_[i].piece, to));
          said +=
              "gives the one or the other into " + std::string(pool_array[static_cast<std::size_t>(to)].name);
        } else {
          ASSERT_NO_FATAL_FAILURE(t_.delete_from_pool(pieces_[i].piece));
          said += "deletes the one or the other";
        }
        followed();
        return;
      }
      case Choice::round_trip_or_not: {
        // A piece of his the others are shown nothing of: hidden whole, of a class without a hidden symbol.
        const auto c = labels([&](int p) {
          const class_struct* cl = class_at(T::piece(p).class_index);
          return blues(p) && standing(p) && in_arena(T::piece(p).location) && T::piece(p).hidden == 2 && cl &&
                 cl->hidden_symbol == no_symbol;
        });
        if (c.empty()) return choice(Choice::fill_and_delete_or_not, said);
        const std::size_t i = pick(c, k[0]);
        const int at = T::piece(pieces_[i].piece).location;
        std::vector<int> to;
        for (int d : neighbours(at))
          if (in_arena(d)) to.push_back(d);
        if (to.empty()) return;
        const int d = pick(to, k[1]);
        said = "moves " + pieces_[i].label + " from " + where(at) + " to " + where(d) + " and back, or not";
        made_or_not_ = true;
        // Its moved mark is one game's alone: it is never shown openly.
        pair_[0] = i;
        if (other_) return;
        ASSERT_NO_FATAL_FAILURE(t_.move_piece(pieces_[i].piece, {d}));
        ASSERT_NO_FATAL_FAILURE(t_.move_piece(pieces_[i].piece, {at}));
        return;
      }
      case Choice::fill_and_delete_or_not: {
        const auto classes = classes_of(blue);
        if (classes.empty() || pool < 0) return;
        const std::string name = class_name(pick(classes, k[0]));
        said = "makes a " + name + " into his pool and deletes it, or not";
        made_or_not_ = true;
        if (other_) return;
        int n = -1;
        ASSERT_NO_FATAL_FAILURE(n = t_.add_new_piece(pool, name));
        ASSERT_GE(n, 0);
        ASSERT_NO_FATAL_FAILURE(t_.delete_from_pool(n));
        followed();
        return;
      }
    }
  }
  // The two pieces alike to the watchers: in the other game each label names the other piece from here on.
  void pair_up(std::size_t i, std::size_t j) {
    pair_[0] = i;
    pair_[1] = j;
    if (other_) std::swap(pieces_[i].piece, pieces_[j].piece);
    return;
  }

  T& t_;
  const Game& game_;
  bool other_;
  std::vector<Tracked> pieces_;
  std::vector<int> card_spots_;
  std::size_t pair_[2] = {static_cast<std::size_t>(-1), static_cast<std::size_t>(-1)};
  int made_ = 0, classes_made_ = 0, acting_ = -2, last_actor_ = -1;
  bool last_recorded_ = false, made_or_not_ = false, undo_cleared_ = false;
  std::int32_t hidden_unit_symbol_ = 0;
};

}  // namespace kvrgame::test::hidden_choice
