// Who may change what: each kind of thing a game holds, each way a command changes it, for the gamemaster,
// the thing's keeper, another player and the Visitor, in a game with and without a gamemaster and in one
// still being set up; and what the refusal says.
#include "game/pieces/rules/keepers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "game/data/model/program_services.h"
#include "game/players/rules/alliances.h"
#include "game/players/rules/player_table.h"
#include "platform/testing/script.h"
#include "platform/wfc/message_box.h"
#include "tests/support/model_fixture.h"

namespace {

using namespace kvrgame;

// Player slots as made below; -1 stands for the Visitor, who is logged on as no player.
constexpr int gm = 0, blue = 1, red = 2, visitor = -1;

// Builds one small game used by every case: a gamemaster and two players who hide pieces, classes,
// pieces, pools and cards with known owners and visibility.
class Keepers : public kvrgame::test::ModelFixture {
 public:
  // The game: the gamemaster, Blue and Red, both hiding pieces. Blue's class and an open one; Blue's piece
  // drawn as its hidden symbol, one not drawn at all and one shown; Blue's force pool and hand, an open pool;
  // a card Blue played face down on the board, one face up and one in Blue's hand.
  int blue_class = -1, open_class = -1, card_class = -1;
  // Blue's pieces: shown, drawn only as Blue's hidden symbol, and not drawn at all; plus one piece
  // of the open class.
  int shown = -1, symbol_only = -1, unseen = -1, open_piece = -1;
  // Blue's force pool and hand, a pool open to all, and a deck owned by no player.
  int blue_pool = -1, blue_hand = -1, open_pool = -1, open_deck = -1;
  // Cards: face down and face up on the board as played by Blue, one in Blue's hand, and one face
  // down that no player played.
  int card_down = -1, card_up = -1, card_in_hand = -1, card_nobodys = -1;

  void SetUp() override {
    ModelFixture::SetUp();
    make_game();
  }
  void make_game() {
    // Room for four records while only slots 0 to 2 are named and given flags.
    ASSERT_TRUE(player_array.allocate(4));
    auto name = [](int p, const char* n) { std::strcpy(player_array[static_cast<std::size_t>(p)].name, n); };
    name(gm, "Gamemaster");
    name(blue, "Blue");
    name(red, "Red");
    // The gamemaster flag on slot 0 is what makes this a game with a gamemaster;
    // without_gamemaster clears it.
    player_array[gm].flags = player_is_gamemaster;
    player_array[blue].flags = player_uses_hidden;
    player_array[red].flags = player_uses_hidden;
    // The hidden symbol that player_default_symbol resolves to for every player.
    for (int p = 0; p < 3; ++p) player_array[static_cast<std::size_t>(p)].default_hidden_symbol = 7;
    // Alliances for the three players.
    new_alliance_matrix(3);

    // Blue's hidden pieces of this class are drawn as the player's default hidden symbol.
    blue_class = make_class("Blue Infantry", 3);
    class_array[static_cast<std::size_t>(blue_class)].owner = blue;
    class_array[static_cast<std::size_t>(blue_class)].hidden_symbol = player_default_symbol;
    // With no_symbol a hidden piece of this class is not drawn at all, which is what lets Red move
    // symbol_only but not unseen.
    const int blue_unseen_class = make_class("Blue Gun", 4);
    class_array[static_cast<std::size_t>(blue_unseen_class)].owner = blue;
    class_array[static_cast<std::size_t>(blue_unseen_class)].hidden_symbol = no_symbol;
    // Classes open to all players are the game's, not any one player's.
    open_class = make_class("Bridge", 5);
    class_array[static_cast<std::size_t>(open_class)].owner = owner_all_players;
    // Value type card_value_type in the first value slot is what makes this class a card class.
    card_class = make_class("Ambush", 6);
    class_array[static_cast<std::size_t>(card_class)].owner = owner_all_players;
    class_array[static_cast<std::size_t>(card_class)].value_types[0] = card_value_type;

    shown = place_piece(blue_class, 11);
    symbol_only = place_piece(blue_class, 12);
    // Hidden state 2 with a class that has a hidden symbol: Red sees it only as that symbol, so he
    // may move and remove it but not edit its values.
    unit_info[static_cast<std::size_t>(symbol_only)].hidden = 2;
    // The same hidden state with a class that has no hidden symbol: Red cannot see it at all.
    unseen = place_piece(blue_unseen_class, 13);
    unit_info[static_cast<std::size_t>(unseen)].hidden = 2;
    open_piece = place_piece(open_class, 14);

    // Owned by Blue, so only Blue or the gamemaster may edit it.
    blue_pool = make_pool("Blue Reserve", 0);
    pool_array[static_cast<std::size_t>(blue_pool)].owner = blue;
    // A hand owned by Blue: Red may neither draw from it nor take its cards.
    blue_hand = make_pool("Blue Hand", 1);
    pool_array[static_cast<std::size_t>(blue_hand)].type = pool_type_hand;
    pool_array[static_cast<std::size_t>(blue_hand)].owner = blue;
    open_pool = make_pool("Depot", 0);
    pool_array[static_cast<std::size_t>(open_pool)].owner = owner_all_players;
    // Owned by no player: any player may play from it, but only the gamemaster may change what it
    // holds.
    open_deck = make_pool("Events", 0);
    pool_array[static_cast<std::size_t>(open_deck)].type = pool_type_deck;
    pool_array[static_cast<std::size_t>(open_deck)].owner = owner_no_player;

    // Places a card piece and records in its second value slot who played it; a card in a pool is
    // placed at 0 first and then moved in by setting its location to the pool and adding the
    // in-pool flag.
    auto card = [this](int location, int hidden, int seen_by, bool in_pool) {
      const int p = place_piece(card_class, in_pool ? 0 : location);
      unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
      u.value_types[0] = card_value_type;
      u.value_types[1] = static_cast<std::uint8_t>(seen_by);
      u.hidden = static_cast<std::uint8_t>(hidden);
      if (in_pool) {
        u.location = location;
        u.flags = unit_in_pool;
      }
      return p;
    };
    // Face down on the board as Blue's card, so only Blue or the gamemaster may turn it.
    card_down = card(20, 2, blue, false);
    card_up = card(21, 0, blue, false);
    // In Blue's hand, so it is Blue's through the hand even though no player is recorded as having
    // played it.
    card_in_hand = card(blue_hand, 1, owner_no_player, true);
    // Face down with no player recorded, so any player may turn it.
    card_nobodys = card(22, 2, owner_no_player, false);
  }


  // Takes every player's piece out of the game: a game still being set up.
  void set_up_only() {
    // Every piece whose class owner is below owner_all_players is freed; pieces of open and card
    // classes stay.
    for (int p = 0; p < unit_count; ++p) {
      const class_struct* k = class_at(unit_info[static_cast<std::size_t>(p)].class_index);
      // A slot whose class cannot be found is left as it is.
      if (k && k->owner < owner_all_players) unit_info[static_cast<std::size_t>(p)].location = unit_free_location;
    }
  }
};

// The three kinds of game each case runs in; being_set_up is the gamemaster game with every
// player's piece taken out.
enum Game { with_gamemaster, without_gamemaster, being_set_up };

struct Case {
  const char* name;
  int viewer;
  // A function of the fixture, because piece, class and pool indices are known only once make_game
  // has run for that case.
  std::function<Thing(const Keepers&)> thing;
  Change how;
  Game game;
  bool may;
};

// Wraps an expression as a lambda over the fixture named c; maybe_unused covers expressions such
// as Thing::game_rules() that do not use c.
#define THING(expr) []([[maybe_unused]] const Keepers& c) { return expr; }

// clang-format off
const Case cases[] = {
  // A player's own things and another's.
  {"Blue changes his class",                      blue,    THING(Thing::class_of(c.blue_class)),     Change::keep,        with_gamemaster,    true},
  {"Red changes Blue's class",                    red,     THING(Thing::class_of(c.blue_class)),     Change::keep,        with_gamemaster,    false},
  {"the gamemaster changes Blue's class",         gm,      THING(Thing::class_of(c.blue_class)),     Change::keep,        with_gamemaster,    true},
  {"the Visitor changes Blue's class",            visitor, THING(Thing::class_of(c.blue_class)),     Change::keep,        with_gamemaster,    false},
  // A class open to all, the card classes among them, is the game's, as what is made open to all is.
  {"Red changes an open class",                   red,     THING(Thing::class_of(c.open_class)),     Change::keep,        with_gamemaster,    false},
  {"Blue changes a card class",                   blue,    THING(Thing::class_of(c.card_class)),     Change::keep,        with_gamemaster,    false},
  {"the gamemaster changes an open class",        gm,      THING(Thing::class_of(c.open_class)),     Change::keep,        with_gamemaster,    true},
  {"Red changes an open class, no gamemaster",    red,     THING(Thing::class_of(c.open_class)),     Change::keep,        without_gamemaster, true},
  {"Red changes an open class, set-up game",      red,     THING(Thing::class_of(c.open_class)),     Change::keep,        being_set_up,       true},
  {"the Visitor changes an open class",           visitor, THING(Thing::class_of(c.open_class)),     Change::keep,        with_gamemaster,    false},
  {"Red edits a piece of an open class",          red,     THING(Thing::piece_of(c.open_piece)),     Change::keep,        with_gamemaster,    false},
  {"Red moves a piece of an open class",          red,     THING(Thing::piece_of(c.open_piece)),     Change::play,        with_gamemaster,    true},
  {"Red makes a thing of Blue's",                 red,     THING(Thing::owned_by(blue)),            Change::keep,        with_gamemaster,    false},
  {"Red makes a thing of his own",                red,     THING(Thing::owned_by(red)),             Change::keep,        with_gamemaster,    true},
  {"Red makes a thing open to all",               red,     THING(Thing::owned_by(owner_all_players)), Change::keep,      with_gamemaster,    false},
  {"Red makes a thing open to all, no gamemaster", red,    THING(Thing::owned_by(owner_all_players)), Change::keep,      without_gamemaster, true},
  {"Red edits Blue's player record",              red,     THING(Thing::player_record(blue)),       Change::keep,        with_gamemaster,    false},
  {"the gamemaster edits Red's player record",    gm,      THING(Thing::player_record(red)),        Change::keep,        with_gamemaster,    true},
  {"Red edits Blue's force pool",                 red,     THING(Thing::pool_of(c.blue_pool)),       Change::keep,        with_gamemaster,    false},
  {"Red edits an open pool",                      red,     THING(Thing::pool_of(c.open_pool)),       Change::keep,        with_gamemaster,    true},
  // A deck no one player owns: every player plays from it; what it holds and its name are the game's.
  {"Red draws from a deck no one owns",           red,     THING(Thing::pool_of(c.open_deck)),       Change::play,        with_gamemaster,    true},
  {"Red adds cards to a deck no one owns",        red,     THING(Thing::pool_of(c.open_deck)),       Change::keep,        with_gamemaster,    false},
  {"the gamemaster adds cards to it",             gm,      THING(Thing::pool_of(c.open_deck)),       Change::keep,        with_gamemaster,    true},
  {"the Visitor draws from it",                   visitor, THING(Thing::pool_of(c.open_deck)),       Change::play,        with_gamemaster,    false},
  {"Red draws from Blue's hand",                  red,     THING(Thing::pool_of(c.blue_hand)),       Change::play,        with_gamemaster,    false},
  {"Blue uses his hand",                          blue,    THING(Thing::pool_of(c.blue_hand)),       Change::keep,        with_gamemaster,    true},
  // Pieces: kept by their class's owner, played with by whoever sees them.
  {"Red edits Blue's piece",                      red,     THING(Thing::piece_of(c.shown)),          Change::keep,        with_gamemaster,    false},
  {"Red moves Blue's shown piece",                red,     THING(Thing::piece_of(c.shown)),          Change::play,        with_gamemaster,    true},
  {"Red moves a piece he sees as its symbol",     red,     THING(Thing::piece_of(c.symbol_only)),    Change::play,        with_gamemaster,    true},
  {"Red moves a piece he cannot see",             red,     THING(Thing::piece_of(c.unseen)),         Change::play,        with_gamemaster,    false},
  {"Red edits the values of a shown piece",       red,     THING(Thing::piece_of(c.shown)),          Change::play_values, with_gamemaster,    true},
  {"Red edits the values of a symbol only",       red,     THING(Thing::piece_of(c.symbol_only)),    Change::play_values, with_gamemaster,    false},
  {"the Visitor moves Blue's shown piece",        visitor, THING(Thing::piece_of(c.shown)),          Change::play,        with_gamemaster,    false},
  {"the Visitor moves an open piece",             visitor, THING(Thing::piece_of(c.open_piece)),     Change::play,        with_gamemaster,    false},
  // Cards.
  {"Red turns Blue's face-down card",             red,     THING(Thing::card_of(c.card_down)),       Change::keep,        with_gamemaster,    false},
  {"Blue turns his face-down card",               blue,    THING(Thing::card_of(c.card_down)),       Change::keep,        with_gamemaster,    true},
  {"Red moves Blue's face-down card",             red,     THING(Thing::card_of(c.card_down)),       Change::play,        with_gamemaster,    true},
  {"Red removes Blue's face-down card",           red,     THING(Thing::piece_of(c.card_down)),      Change::remove,      with_gamemaster,    false},
  {"Red removes a face-up card",                  red,     THING(Thing::piece_of(c.card_up)),        Change::remove,      with_gamemaster,    true},
  {"Red removes Blue's piece he sees as a symbol", red,    THING(Thing::piece_of(c.symbol_only)),    Change::remove,      with_gamemaster,    true},
  {"the Visitor removes a face-up card",          visitor, THING(Thing::piece_of(c.card_up)),        Change::remove,      with_gamemaster,    false},
  {"Red takes a face-up card",                    red,     THING(Thing::card_of(c.card_up)),         Change::keep,        with_gamemaster,    true},
  {"Red takes a card of Blue's hand",             red,     THING(Thing::card_of(c.card_in_hand)),    Change::keep,        with_gamemaster,    false},
  {"the Visitor turns a face-up card",            visitor, THING(Thing::card_of(c.card_up)),         Change::keep,        with_gamemaster,    false},
  {"Red turns a face-down card nobody played",    red,     THING(Thing::card_of(c.card_nobodys)),    Change::keep,        with_gamemaster,    true},
  // The game's rules and what is everybody's.
  {"Red changes a rule",                          red,     THING(Thing::game_rules()),              Change::keep,        with_gamemaster,    false},
  {"the gamemaster changes a rule",               gm,      THING(Thing::game_rules()),              Change::keep,        with_gamemaster,    true},
  {"Red changes a rule, no gamemaster",           red,     THING(Thing::game_rules()),              Change::keep,        without_gamemaster, true},
  {"the Visitor changes a rule, no gamemaster",   visitor, THING(Thing::game_rules()),              Change::keep,        without_gamemaster, false},
  {"the Visitor changes a rule, set-up game",     visitor, THING(Thing::game_rules()),              Change::keep,        being_set_up,       true},
  {"Red changes a rule, set-up game",             red,     THING(Thing::game_rules()),              Change::keep,        being_set_up,       true},
  {"Red changes what is everybody's",             red,     THING(Thing::everybodys()),              Change::keep,        with_gamemaster,    true},
  // What the game shows every player alike.
  {"Red changes the game's settings",             red,     THING(Thing::game_settings()),           Change::keep,        with_gamemaster,    false},
  {"the gamemaster changes them",                 gm,      THING(Thing::game_settings()),           Change::keep,        with_gamemaster,    true},
  {"Red changes them, no gamemaster",             red,     THING(Thing::game_settings()),           Change::keep,        without_gamemaster, true},
  {"the Visitor changes them, no gamemaster",     visitor, THING(Thing::game_settings()),           Change::keep,        without_gamemaster, false},
  {"the Visitor changes them, set-up game",       visitor, THING(Thing::game_settings()),           Change::keep,        being_set_up,       true},
  {"the Visitor changes what is everybody's",     visitor, THING(Thing::everybodys()),              Change::keep,        with_gamemaster,    false},
  {"the Visitor, set-up game, everybody's",       visitor, THING(Thing::everybodys()),              Change::keep,        being_set_up,       true},
  {"the Visitor, set-up game, Blue's record",     visitor, THING(Thing::player_record(blue)),       Change::keep,        being_set_up,       false},
  {"Red, set-up game, Blue's class",              red,     THING(Thing::class_of(c.blue_class)),     Change::keep,        being_set_up,       false},
  // Things that are not in the game.
  {"the gamemaster changes a removed piece",      gm,      THING(Thing::piece_of(-5)),               Change::keep,        with_gamemaster,    false},
  {"the gamemaster changes a pool past the table", gm,     THING(Thing::pool_of(99)),                Change::keep,        with_gamemaster,    false},
  // An owner byte that names no player hides nothing: what it owns is no player's but the game's, and its
  // pieces leave a game still being set up.
  {"Red changes a class of an owner of no player", red,    THING(Thing::owned_by(7)),               Change::keep,        with_gamemaster,    false},
  {"the Visitor, no player's piece, owner 7",     visitor, THING(Thing::owned_by(7)),               Change::keep,        being_set_up,       true},
};
// clang-format on

TEST_F(Keepers, WhoMayChangeWhat) {
  // Each case rebuilds the game, so changes to flags or locations made for one case never reach
  // the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ModelFixture::SetUp();
    make_game();
    // Clearing the gamemaster's flags leaves the game without a gamemaster.
    if (c.game == without_gamemaster) player_array[gm].flags = 0;
    if (c.game == being_set_up) set_up_only();
    logged_on_player = c.viewer;
    const Thing t = c.thing(*this);
    // For example, Red may move symbol_only but not unseen, because only the first is drawn for
    // him.
    EXPECT_EQ(may_change(t, c.how), c.may);
    // A refusal text exists exactly when the change is not allowed.
    EXPECT_EQ(refusal_text(t, c.how).empty(), c.may);
  }
}

// The refusal names whose thing it is and who may change it, and is shown in a box with the command's caption.
TEST_F(Keepers, TheRefusalSaysWhoseThingItIs) {
  // Expected refusal texts name the owner, or the game when no one player owns the thing.
  struct Told {
    int viewer;
    Thing thing;
    const char* text;
  };
  const Told told[] = {
      {red, Thing::class_of(blue_class), "This class belongs to Blue: only Blue or the gamemaster can change it."},
      {red, Thing::pool_of(blue_hand), "This hand belongs to Blue: only Blue or the gamemaster can change it."},
      {red, Thing::card_of(card_down), "This card belongs to Blue: only Blue or the gamemaster can change it."},
      {red, Thing::game_rules(), "This is one of the game's rules: only the gamemaster can change it."},
      {red, Thing::game_settings(),
       "This is the game's, shown to every player alike: only the gamemaster can change it."},
      {red, Thing::class_of(card_class),
       "This class is no one player's: it is the game's, and only the gamemaster can change it."},
      {red, Thing::pool_of(open_deck),
       "This deck is no one player's: it is the game's, and only the gamemaster can change it."},
      {visitor, Thing::everybodys(),
       "The Visitor changes nothing in a game with players: log on as a player to do this."},
  };
  for (const Told& t : told) {
    SCOPED_TRACE(t.text);
    logged_on_player = t.viewer;
    wfc::testing::Script s;
    // Answers the single refusal box, whose caption is the command's name passed below.
    s.answer_box(wfc::id_ok, "Edit Class");
    // The check returns false and shows exactly one box with the full refusal text.
    EXPECT_FALSE(may_change_or_refuse(t.thing, "Edit Class"));
    ASSERT_EQ(s.boxes().size(), 1u);
    EXPECT_EQ(s.boxes()[0].text, t.text);
  }
}

// In a game without a gamemaster a rule changes only when the others agree; nothing is asked of the gamemaster.
// A rule that reveals pieces asks those who hide pieces, the rest of what the game keeps every other player,
// the question naming the change.
TEST_F(Keepers, RulesWithoutAGamemasterWaitForTheOthersAgreement) {
  // Counts how often each kind of agreement is asked for and keeps the change last named, so the
  // test can see who was asked.
  struct Agreement : ProgramServices {
    bool answer = false;
    int asked = 0, asked_all = 0;
    std::string named;
    // Used for rules: answered by the players who hide pieces.
    bool players_agree_to_rule_change(const std::string&) override {
      ++asked;
      return answer;
    }
    // Used for the rest of what the game keeps: every other player is asked, with the change
    // named.
    bool players_agree_to_shared_change(const std::string& change) override {
      ++asked_all;
      named = change;
      return answer;
    }
  } agreement;
  install_services(&agreement);

  // With a gamemaster, the gamemaster changes a rule at once and nobody is asked.
  logged_on_player = gm;
  EXPECT_TRUE(may_change_or_refuse(Thing::game_rules(), "Use Elevations"));
  EXPECT_EQ(agreement.asked, 0);

  // From here on the game has no gamemaster, and Red asks.
  player_array[gm].flags = 0;
  logged_on_player = red;
  {
    wfc::testing::Script s;
    s.answer_box(wfc::id_ok, "Use Elevations");
    // When the others refuse, the change is refused in a box captioned with the command.
    EXPECT_FALSE(may_change_or_refuse(Thing::game_rules(), "Use Elevations"));
    EXPECT_EQ(s.boxes().size(), 1u);
  }
  agreement.answer = true;
  EXPECT_TRUE(may_change_or_refuse(Thing::game_rules(), "Use Elevations"));
  // Two questions: the refused one and the agreed one.
  EXPECT_EQ(agreement.asked, 2);

  // The rest of what the game keeps: every other player is asked, the question naming the change; the
  // play from a deck no one player owns asks nobody.
  EXPECT_TRUE(may_change_or_refuse(Thing::game_settings(), "Edit Turn Names", "Turn 7 named \"Dusk\""));
  EXPECT_EQ(agreement.named, "Turn 7 named \"Dusk\"");
  // Without a third argument, the caption is used as the change's name.
  EXPECT_TRUE(may_change_or_refuse(Thing::class_of(card_class), "Edit Class"));
  EXPECT_EQ(agreement.named, "Edit Class");
  // Play from a deck owned by no player needs no agreement, so the counts stay at 2.
  EXPECT_TRUE(may_change_or_refuse(Thing::pool_of(open_deck), "Deal", Change::play));
  EXPECT_EQ(agreement.asked_all, 2);
  EXPECT_EQ(agreement.asked, 2);
  // While no player's piece is in the game nobody is asked.
  set_up_only();
  EXPECT_TRUE(may_change_or_refuse(Thing::game_settings(), "Edit Turn Names", "Turn 7 named \"Dusk\""));
  EXPECT_EQ(agreement.asked_all, 2);
  // The services object is local to this test, so it is uninstalled before it goes out of scope.
  install_services(nullptr);
}

}  // namespace
