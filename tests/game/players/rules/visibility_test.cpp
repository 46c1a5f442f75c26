// What each viewer may see of one piece, pool piece or card, by owner, hidden state, gamemaster, alliance
// and visitor, and what a table index naming nothing does.
#include "game/players/rules/visibility.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <utility>

#include "game/players/rules/alliances.h"
#include "game/players/rules/player_table.h"
#include "tests/support/model_fixture.h"

namespace {

using namespace kvrgame;

// The players: 0 the gamemaster; 1 Red (hidden pieces, pools always hidden, default symbol 5); 2 Blue
// (hidden pieces, default "No Symbol"); 3 Green (no hidden pieces); 4 Black, Red's ally. Record 5 ends the
// table; record 6 behind it is a left-over with every option set, so owner or viewer 6 names no player.
constexpr int gm = 0, red = 1, blue = 2, green = 3, black = 4, leftover = 6;
constexpr int visitor = -1, nobody = -2;

// The pools: Red's force pool, deck and hand, hands and decks open (200) and hidden (201) to all, Blue's
// hand, and a hand whose owner names no player.
enum Pool { red_pool, red_deck, red_hand, all_hand, all_deck, none_hand, none_deck, blue_hand, stray_hand };

constexpr int piece_symbol = 3;
constexpr int red_default = 5;
constexpr int any = -9;  // not checked (a card has no display symbol of its own, nor a pool listing)

enum Where { board, in_pool, removed };

struct Case {
  const char* name;
  int viewer;
  bool card;
  Where where;
  int pool;   // the location while in a pool
  int owner;  // the class owner (a card's: irrelevant)
  int hidden;
  std::int32_t class_hidden_symbol;
  int visibility, pool_visibility, display_symbol;
};

constexpr std::int32_t dflt = player_default_symbol;
constexpr std::int32_t none = no_symbol;

// clang-format off
const Case cases[] = {
  // name                                                    viewer   card   where    pool        owner     hid sym    vis pool sym
  {"not hidden: the visitor sees it fully",                  visitor, false, board,   0,          red,      0,  12,    3,  0,   piece_symbol},
  {"not hidden: nobody sees it fully",                       nobody,  false, board,   0,          red,      0,  12,    3,  0,   piece_symbol},
  {"info hidden enemy: symbol, no values",                   blue,    false, board,   0,          red,      1,  12,    2,  0,   piece_symbol},
  {"hidden enemy: hidden symbol 12",                         blue,    false, board,   0,          red,      2,  12,    1,  0,   12},
  {"hidden enemy: Player Default is the owner's symbol",     blue,    false, board,   0,          red,      2,  dflt,  1,  0,   red_default},
  {"hidden enemy: No Symbol is not drawn",                   blue,    false, board,   0,          red,      2,  none,  0,  0,   none},
  {"hidden enemy: above No Symbol is not drawn",             blue,    false, board,   0,          red,      2,  30005, 0,  0,   30005},
  {"hidden enemy: Player Default of an owner with none",     red,     false, board,   0,          blue,     2,  dflt,  0,  0,   none},
  {"own hidden piece",                                       red,     false, board,   0,          red,      2,  12,    3,  3,   piece_symbol},
  {"gamemaster sees a hidden enemy",                         gm,      false, board,   0,          red,      2,  12,    3,  3,   piece_symbol},
  {"ally sees a hidden piece on the board",                  black,   false, board,   0,          red,      2,  12,    3,  0,   piece_symbol},
  {"owner not using hidden pieces",                          blue,    false, board,   0,          green,    2,  12,    3,  3,   piece_symbol},
  {"visitor: hidden enemy under symbol 12",                  visitor, false, board,   0,          red,      2,  12,    1,  0,   12},
  {"visitor: info hidden enemy",                             visitor, false, board,   0,          red,      1,  12,    2,  0,   piece_symbol},
  {"nobody: info hidden enemy",                              nobody,  false, board,   0,          red,      1,  dflt,  2,  0,   piece_symbol},
  {"nobody: Player Default of an owner with none",           nobody,  false, board,   0,          blue,     2,  dflt,  0,  0,   none},
  {"hidden piece of all players (200)",                      blue,    false, board,   0,          200,      2,  12,    3,  3,   piece_symbol},
  {"hidden piece of no player (201)",                        visitor, false, board,   0,          201,      2,  12,    3,  3,   piece_symbol},
  {"owner naming no player has no options",                  blue,    false, board,   0,          leftover, 2,  12,    3,  3,   piece_symbol},
  {"owner past the player table has no options",             blue,    false, board,   0,          150,      2,  12,    3,  3,   piece_symbol},
  {"viewer naming no player is no gamemaster",               leftover,false, board,   0,          red,      2,  12,    1,  0,   12},
  {"viewer naming no player has no allies",                  leftover,false, board,   0,          blue,     2,  12,    1,  0,   12},
  {"viewer past every table is a stranger",                  500,     false, board,   0,          red,      2,  12,    1,  0,   12},
  {"pool: not hidden, listed only if the owner allows",      blue,    false, in_pool, red_pool,   red,      0,  12,    3,  0,   piece_symbol},
  {"pool: hidden, the owner keeps pools hidden",             blue,    false, in_pool, red_pool,   red,      2,  12,    0,  0,   12},
  {"pool: info hidden, the owner keeps pools hidden",        visitor, false, in_pool, red_pool,   red,      1,  12,    0,  0,   piece_symbol},
  {"pool: hidden, the owner's pools are open: by its state", red,     false, in_pool, red_pool,   blue,     2,  12,    1,  0,   12},
  {"pool: info hidden, the owner's pools are open",          red,     false, in_pool, red_pool,   blue,     1,  12,    2,  0,   piece_symbol},
  {"pool: hidden out of sight, the owner's pools are open",  red,     false, in_pool, red_pool,   blue,     2,  none,  0,  0,   none},
  {"pool: hidden, of an owner not using hidden pieces",      blue,    false, in_pool, red_pool,   green,    2,  12,    3,  3,   piece_symbol},
  {"pool: an ally does not see into the pool",               black,   false, in_pool, red_pool,   red,      2,  12,    0,  0,   piece_symbol},
  {"pool: the gamemaster sees into the pool",                gm,      false, in_pool, red_pool,   red,      2,  12,    3,  3,   piece_symbol},
  {"pool: own pool",                                         red,     false, in_pool, red_pool,   red,      2,  12,    3,  3,   piece_symbol},
  {"pool: owner of all players (200)",                       visitor, false, in_pool, red_pool,   200,      2,  12,    3,  3,   piece_symbol},
  {"pool: owner naming no player has no options",            blue,    false, in_pool, red_pool,   leftover, 2,  12,    3,  3,   piece_symbol},
  {"card on the board face up",                              visitor, true,  board,   0,          red,      0,  12,    3,  any, any},
  {"card on the board face down, also to the gamemaster",    gm,      true,  board,   0,          red,      1,  12,    1,  any, any},
  {"card on the board face down to its class's owner",       red,     true,  board,   0,          red,      1,  12,    1,  any, any},
  {"card in Red's deck, to Red",                             red,     true,  in_pool, red_deck,   blue,     1,  12,    3,  any, any},
  {"card in Red's deck, to Red's ally",                      black,   true,  in_pool, red_deck,   blue,     1,  12,    1,  any, any},
  {"card in Red's deck, to the gamemaster",                  gm,      true,  in_pool, red_deck,   blue,     1,  12,    1,  any, any},
  {"card in Red's hand, to Red",                             red,     true,  in_pool, red_hand,   blue,     1,  12,    3,  any, any},
  {"card in Red's hand, to Red's ally",                      black,   true,  in_pool, red_hand,   blue,     1,  12,    3,  any, any},
  {"card in Red's hand, to Blue",                            blue,    true,  in_pool, red_hand,   blue,     1,  12,    1,  any, any},
  {"card in Red's hand, to the gamemaster",                  gm,      true,  in_pool, red_hand,   blue,     1,  12,    3,  any, any},
  {"card in Red's hand, to the visitor",                     visitor, true,  in_pool, red_hand,   blue,     1,  12,    1,  any, any},
  {"card in a hand of 200, to the visitor",                  visitor, true,  in_pool, all_hand,   blue,     1,  12,    3,  any, any},
  {"card in a deck of 200, to nobody",                       nobody,  true,  in_pool, all_deck,   blue,     1,  12,    3,  any, any},
  {"card in a hand of 201, to the gamemaster",               gm,      true,  in_pool, none_hand,  blue,     1,  12,    1,  any, any},
  {"card in a deck of 201, to the visitor",                  visitor, true,  in_pool, none_deck,  blue,     1,  12,    1,  any, any},
  {"card in Blue's hand, to Blue",                           blue,    true,  in_pool, blue_hand,  red,      1,  12,    3,  any, any},
  {"card in a hand of no player, to its matrix ally",        red,     true,  in_pool, stray_hand, red,      1,  12,    1,  any, any},
  {"card in a pool index past the table",                    red,     true,  in_pool, 40,         red,      1,  12,    1,  any, any},
  {"card removed",                                           red,     true,  removed, 0,          red,      0,  12,    1,  any, any},
};
// clang-format on

class Visibility : public kvrgame::test::ModelFixture {
 protected:
  int piece_class = -1, card_class = -1, piece = -1;

  void SetUp() override {
    ModelFixture::SetUp();
    ASSERT_TRUE(player_array.allocate(8));
    auto name = [](int p, const char* n) { std::strcpy(player_array[static_cast<std::size_t>(p)].name, n); };
    name(gm, "Gamemaster");
    name(red, "Red");
    name(blue, "Blue");
    name(green, "Green");
    name(black, "Black");
    name(leftover, "Left-over");
    player_array[gm].flags = 0x0F;
    player_array[red].flags = 1 | 4;
    player_array[blue].flags = 1;
    player_array[green].flags = 0;
    player_array[black].flags = 1;
    player_array[leftover].flags = 0x0F;
    for (int p = 0; p < 8; ++p) player_array[static_cast<std::size_t>(p)].default_hidden_symbol = 7;
    player_array[red].default_hidden_symbol = red_default;
    player_array[blue].default_hidden_symbol = no_symbol;
    // A matrix larger than the players, as one left behind by a player's removal would be: entries of
    // indices that name no player must not count.
    new_alliance_matrix(10);
    set_players_allied(red, black, true);
    set_players_allied(red, 9, true);
    set_players_allied(blue, leftover, true);

    struct PoolDef {
      std::uint8_t type, owner;
    } defs[] = {{pool_type_force_pool, red}, {pool_type_deck, red},  {pool_type_hand, red},
                {pool_type_hand, 200},       {pool_type_deck, 200},  {pool_type_hand, 201},
                {pool_type_deck, 201},       {pool_type_hand, blue}, {pool_type_hand, 9}};
    for (const PoolDef& d : defs) {
      int q = make_pool("Pool", 1);
      pool_array[static_cast<std::size_t>(q)].type = d.type;
      pool_array[static_cast<std::size_t>(q)].owner = d.owner;
    }

    piece_class = make_class("Infantry", piece_symbol);
    card_class = make_class("Ace", 0);
    class_array[static_cast<std::size_t>(card_class)].value_types[0] = card_value_type;
    piece = add_unit();
    ASSERT_EQ(piece, 0);
  }

  void apply(const Case& c) {
    logged_on_player = c.viewer;
    class_struct& k = class_array[static_cast<std::size_t>(c.card ? card_class : piece_class)];
    k.owner = static_cast<std::uint8_t>(c.owner);
    k.hidden_symbol = c.class_hidden_symbol;
    unit_info_struct& u = unit_info[static_cast<std::size_t>(piece)];
    u.class_index = c.card ? card_class : piece_class;
    u.value_types[0] = c.card ? card_value_type : 0;
    u.hidden = static_cast<std::uint8_t>(c.hidden);
    u.location = c.where == board ? 11 : c.where == in_pool ? c.pool : 63001;
    u.flags = c.where == in_pool ? unit_in_pool : 0;
  }
};

TEST_F(Visibility, ByOwnerHiddenStateGamemasterAllianceAndVisitor) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    apply(c);
    // One piece at a time, and as a pass over the table grades it.
    const PieceSight sight;
    EXPECT_EQ(unit_visibility(piece), c.visibility);
    EXPECT_EQ(sight.unit(piece), c.visibility);
    if (c.pool_visibility != any) {
      EXPECT_EQ(pool_unit_visibility(piece), c.pool_visibility);
      EXPECT_EQ(sight.pool_unit(piece), c.pool_visibility);
    }
    if (c.display_symbol != any) {
      EXPECT_EQ(unit_display_symbol(piece), c.display_symbol);
      EXPECT_EQ(sight.display_symbol(piece), c.display_symbol);
    }
  }
}

// A card whose in-pool flag is set lies in its deck or hand even where its location is also a board index.
TEST_F(Visibility, TheInPoolFlagMakesACardLocationAPool) {
  ASSERT_LT(red_hand, hex_count);
  apply({"", black, true, in_pool, red_hand, red, 1, 12, 0, 0, 0});
  EXPECT_EQ(unit_visibility(piece), 3);
  unit_info[0].flags = 0;
  EXPECT_EQ(unit_visibility(piece), 1);  // now on the board, face down
}

TEST_F(Visibility, IndicesNamingNothingReadNothing) {
  const Case hidden_enemy{"", blue, false, board, 0, red, 2, 12, 1, 0, 12};
  apply(hidden_enemy);
  for (int p : {-1, unit_count, unit_count + 1000}) {
    EXPECT_EQ(PieceSight().unit(p), 0) << p;
    EXPECT_EQ(unit_visibility(p), 0) << p;
    EXPECT_EQ(pool_unit_visibility(p), 0) << p;
    EXPECT_EQ(unit_display_symbol(p), no_symbol) << p;
  }
  for (int cls : {-1, 4000}) {
    unit_info[0].class_index = cls;
    unit_info[0].hidden = 2;
    EXPECT_EQ(unit_visibility(piece), 0) << cls;
    EXPECT_EQ(pool_unit_visibility(piece), 0) << cls;
    EXPECT_EQ(unit_display_symbol(piece), no_symbol) << cls;
    unit_info[0].hidden = 0;  // not hidden: shown fully, but there is no symbol to draw
    EXPECT_EQ(unit_visibility(piece), 3) << cls;
    EXPECT_EQ(unit_display_symbol(piece), no_symbol) << cls;
  }
  // A piece of a deleted class has symbol 0.
  apply(hidden_enemy);
  class_array[static_cast<std::size_t>(piece_class)].symbol = class_free_symbol;
  EXPECT_EQ(unit_display_symbol(piece), 0);
  class_array[static_cast<std::size_t>(piece_class)].symbol = piece_symbol;
  // No alliance matrix: nobody is allied.
  alliance_array.clear();
  apply({"", black, false, board, 0, red, 2, 12, 1, 0, 12});
  EXPECT_EQ(unit_visibility(piece), 1);
  EXPECT_EQ(unit_display_symbol(piece), 12);
  apply({"", black, true, in_pool, red_hand, red, 1, 12, 1, 0, 0});
  EXPECT_EQ(unit_visibility(piece), 1);
  // No players at all: every owner names nobody, so no owner has hidden pieces.
  player_array.release();
  apply(hidden_enemy);
  EXPECT_EQ(unit_visibility(piece), 3);
  EXPECT_EQ(pool_unit_visibility(piece), 3);
  EXPECT_EQ(unit_display_symbol(piece), piece_symbol);
}

// The rules read plainly, one piece at a time: the player table walked and the alliance asked at each
// question, every index checked where it is used.
struct PlainRules {
  int v = logged_on_player;

  static bool is_player(int p) { return p >= 0 && p < 200 && p < player_count(); }
  static const player_struct& record(int p) {
    return std::as_const(player_array)[static_cast<std::size_t>(p)];
  }
  static int options(int p) { return is_player(p) ? record(p).flags : 0; }
  bool gamemaster() const { return is_player(v) && (record(v).flags & 8); }
  bool allied(int o) const { return is_player(v) && is_player(o) && players_allied(v, o); }
  static const unit_info_struct* piece(int p) {
    return p >= 0 && p < unit_count ? &std::as_const(unit_info)[static_cast<std::size_t>(p)] : nullptr;
  }
  static const class_struct* kind(const unit_info_struct& u) {
    const auto& classes = std::as_const(class_array);
    return u.class_index >= 0 && static_cast<std::size_t>(u.class_index) < classes.size()
               ? &classes[static_cast<std::size_t>(u.class_index)]
               : nullptr;
  }
  static std::int32_t hidden_symbol(const class_struct& c) {
    if (c.hidden_symbol != player_default_symbol) return c.hidden_symbol;
    return is_player(c.owner) ? record(c.owner).default_hidden_symbol : no_symbol;
  }

  int unit(int p) const {
    const unit_info_struct* u = piece(p);
    if (!u) return 0;
    if (u->value_types[0] == card_value_type) {
      if (u->location >= 0 && u->location < hex_count && !(u->flags & unit_in_pool)) return u->hidden ? 1 : 3;
      const auto& pools = std::as_const(pool_array);
      if (u->location < 0 || static_cast<std::size_t>(u->location) >= pools.size()) return 1;
      const pool_struct& q = pools[static_cast<std::size_t>(u->location)];
      if (q.owner == v || q.owner == owner_all_players) return 3;
      if (q.owner == owner_no_player || q.type != pool_type_hand || v < 0) return 1;
      return allied(q.owner) || gamemaster() ? 3 : 1;
    }
    if (u->hidden == 0 || gamemaster()) return 3;
    const class_struct* c = kind(*u);
    if (!c) return 0;
    if (c->owner >= 200 || c->owner == v) return 3;
    // In a pool the owner's option may hide it further; otherwise its own state counts as on the board.
    if ((u->flags & unit_in_pool) && (options(c->owner) & 4)) return 0;
    if (!(options(c->owner) & 1) || allied(c->owner)) return 3;
    if (u->hidden == 1) return 2;
    if (c->hidden_symbol > player_default_symbol || hidden_symbol(*c) == no_symbol) return 0;
    return 1;
  }

  int pool_unit(int p) const {
    const unit_info_struct* u = piece(p);
    if (!u) return 0;
    if (gamemaster()) return 3;
    // A deck or hand is counted whole in the pool lists, and names no card there.
    if (u->value_types[0] == card_value_type) return 3;
    const class_struct* c = kind(*u);
    if (!c) return 0;
    if (c->owner >= 200 || c->owner == v) return 3;
    if (options(c->owner) & 4) return 0;
    // Listed only where seen fully: a hidden piece's own state counts in a pool too.
    if (u->hidden == 0) return 3;
    return !(options(c->owner) & 1) || allied(c->owner) ? 3 : 0;
  }

  int display_symbol(int p) const {
    const unit_info_struct* u = piece(p);
    const class_struct* c = u ? kind(*u) : nullptr;
    if (!c) return no_symbol;
    if (c->symbol == class_free_symbol) return 0;
    if (u->hidden == 0 || gamemaster() || c->owner >= 200 || c->owner == v) return c->symbol;
    if (!(options(c->owner) & 1) || u->hidden == 1 || allied(c->owner)) return c->symbol;
    return hidden_symbol(*c);
  }
};

// A seeded game mixing every kind of piece, class, owner, pool and player, graded for every viewer by one
// PieceSight per pass and piece by piece, against the plain reading of the rules.
class VisibilityPass : public kvrgame::test::ModelFixture {};

TEST_F(VisibilityPass, AgreesWithThePlainRulesOnASeededGame) {
  std::mt19937 random(7);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  // Seven records, the fifth with an empty name: records 5 and 6 are left-overs, not players.
  ASSERT_TRUE(player_array.allocate(7));
  for (int p = 0; p < 7; ++p) {
    player_struct& r = player_array[static_cast<std::size_t>(p)];
    if (p != 4) std::snprintf(r.name, sizeof r.name, "P%d", p);
    r.flags = static_cast<std::uint8_t>(pick(16));
    r.default_hidden_symbol = pick(3) == 0 ? no_symbol : pick(3) == 0 ? 30005 : 20 + p;
  }
  new_alliance_matrix(6);  // one row short of the records, longer than the players
  for (int a = 0; a < 6; ++a)
    for (int b = a + 1; b < 6; ++b)
      if (pick(3) == 0) set_players_allied(a, b, true);
  const std::uint8_t owners[] = {0, 1, 2, 3, 5, 6, 150, 200, 201};
  const std::int32_t hidden_symbols[] = {player_default_symbol, no_symbol, 12, 30005};
  ASSERT_TRUE(class_array.allocate(13));
  for (int c = 0; c < 12; ++c) {
    class_struct& k = class_array[static_cast<std::size_t>(c)];
    k.symbol = c == 7 ? class_free_symbol : c;
    k.owner = owners[pick(9)];
    k.hidden_symbol = hidden_symbols[pick(4)];
  }
  class_array[12].symbol = class_end_symbol;
  ASSERT_TRUE(pool_array.allocate(7));
  for (int q = 0; q < 6; ++q) {
    pool_struct& r = pool_array[static_cast<std::size_t>(q)];
    r.type = static_cast<std::uint8_t>(pick(3) == 0 ? pool_type_force_pool
                                       : pick(2)    ? pool_type_hand
                                                    : pool_type_deck);
    r.owner = owners[pick(9)];
  }
  pool_array[6].count = pool_end_count;
  constexpr int pieces = 400;
  ASSERT_TRUE(unit_info.allocate(pieces + 1));
  for (int i = 0; i < pieces; ++i) {
    unit_info_struct& u = unit_info[static_cast<std::size_t>(i)];
    u.class_index = pick(10) == 0 ? (pick(2) ? -1 : 40) : pick(12);
    u.hidden = static_cast<std::uint8_t>(pick(3));
    u.value_types[0] = pick(4) == 0 ? card_value_type : 0;
    const int where = pick(4);
    u.location = where == 0 ? pick(8) : where == 1 ? 63001 : pick(100);
    u.flags = where == 0 || (where == 2 && pick(2)) ? unit_in_pool : 0;
  }
  unit_info[pieces].location = unit_end_location;
  unit_count = pieces;

  std::array<int, 4> seen{};
  for (int viewer : {-2, -1, 0, 1, 2, 3, 4, 5, 6, 250}) {
    logged_on_player = viewer;
    const PlainRules plain;
    const PieceSight sight;
    for (int p = -1; p <= pieces; ++p) {
      SCOPED_TRACE("viewer " + std::to_string(viewer) + " piece " + std::to_string(p));
      const int verdict = plain.unit(p);
      ++seen[static_cast<std::size_t>(verdict)];
      ASSERT_EQ(sight.unit(p), verdict);
      ASSERT_EQ(unit_visibility(p), verdict);
      ASSERT_EQ(sight.pool_unit(p), plain.pool_unit(p));
      ASSERT_EQ(pool_unit_visibility(p), plain.pool_unit(p));
      ASSERT_EQ(sight.display_symbol(p), plain.display_symbol(p));
      ASSERT_EQ(unit_display_symbol(p), plain.display_symbol(p));
    }
  }
  // The game reaches every verdict, so the comparison covers each rule that gives one.
  for (int verdict = 0; verdict < 4; ++verdict)
    EXPECT_GT(seen[static_cast<std::size_t>(verdict)], 20) << verdict;
  logged_on_player = -2;
}

}  // namespace
