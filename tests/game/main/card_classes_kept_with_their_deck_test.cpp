// A deck's card classes are kept by whoever keeps the deck: a player's own deck and its card classes are his,
// so that nothing he does with what he takes for his own asks another player, and another player may not
// change them. A card class is a card of its deck, never a piece class that New > Pieces offers. The import
// from another game leaves card classes behind in every game, since cards come only with their deck: it asks
// nobody for them, and tells why in its list of what stayed behind.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/data/files/game_file.h"
#include "game/data/model/game_model.h"
#include "game/pieces/rules/keepers.h"
#include "game/players/rules/player_table.h"
#include "game/pools/card_windows.h"
#include "game/pools/cards.h"
#include "game/pools/tables/pool_table.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "tests/game/pools/card_demo_fixture.h"

namespace kvrgame::test {
namespace {

using wfc::testing::Form;

constexpr int gamemaster = 0, blue = 1, red = 2;

std::string name_of(const char* name, std::size_t size) {
  return std::string(name, strnlen(name, size));
}
std::vector<int> card_classes() {
  std::vector<int> out;
  for (std::size_t c = 0; c < class_end_index(); ++c)
    if (class_array[c].symbol != class_free_symbol && class_array[c].value_types[0] == card_value_type)
      out.push_back(static_cast<int>(c));
  return out;
}

class CardClassesKeptWithTheirDeck : public CardDemo {
 public:
  using DemoWindow::window;

  // Blue, in a game with a gamemaster, adds a deck through the Cards menu: it can only be his own.
  int blues_own_deck() {
    script.on_open("ID_card_deck_form", [](Form& f) {
      f.click("cb_2");
      f.click("cb_1");
    });
    script.answer_file(set_path);
    script.on_open("ID_set_num_cards_to_add_form", [](Form& f) {
      EXPECT_TRUE(f.checked("known_to_player"));
      EXPECT_FALSE(f.enabled("all_hidden"));
      EXPECT_FALSE(f.enabled("known_to_all"));
      f.click("mainok");
    });
    window().pick_menu(1131);
    EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
    return deck_pools().empty() ? -1 : deck_pools().back();
  }
  // Edit > Classes with Cards ticked: the card class `name` renamed `to` in the class editor.
  void rename_card_class(const std::string& name, const std::string& to) {
    script.on_open("ID_get_unit_class", [name](Form& f) {
      f.check("show_cards");
      f.type("textb_1", name);
      f.click("select_button");
    });
    script.on_open("ID_new_class_form", [to](Form& f) {
      f.type("namebox", to);
      f.click("ok_button");
      if (f.is_open()) f.click("cancel_button");
    });
    window().pick_menu(1017);
  }
  // New > Pieces: the class list's lines.
  std::vector<std::string> new_pieces_list() {
    std::vector<std::string> lines;
    script.on_open("ID_get_units_to_place_form", [&lines](Form& f) {
      for (int i = 0; i < f.count("lb_1"); ++i) lines.push_back(f.item("lb_1", i));
      f.click("cancel_button");
    });
    window().pick_menu(1024);
    return lines;
  }
};

TEST_F(CardClassesKeptWithTheirDeck, APlayersOwnDeckIsHisWithItsCardClasses) {
  const int deck = blues_own_deck();
  ASSERT_GE(deck, 0);
  EXPECT_EQ(pool_array[static_cast<std::size_t>(deck)].owner, blue);
  const std::vector<int> cards = card_classes();
  ASSERT_EQ(cards.size(), eleven_cards().size());
  for (int c : cards) EXPECT_EQ(class_array[static_cast<std::size_t>(c)].owner, blue) << c;
  // What he takes for his own is his: renaming one of its cards asks nobody anything.
  const std::size_t forms = script.opened_forms().size(), boxes = script.boxes().size();
  rename_card_class("Card 3", "Ambush");
  EXPECT_EQ(name_of(class_array[static_cast<std::size_t>(cards[3])].name, 25), "Ambush");
  EXPECT_EQ(script.boxes().size(), boxes);
  EXPECT_EQ(std::vector<std::string>(script.opened_forms().begin() + static_cast<std::ptrdiff_t>(forms),
                                     script.opened_forms().end()),
            (std::vector<std::string>{"ID_get_unit_class", "ID_new_class_form"}));
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
}

// Another player may not change a card class of Blue's own deck, and is told how many cards the deck holds,
// as of any deck.
TEST_F(CardClassesKeptWithTheirDeck, AnotherPlayerDoesNotChangeThem) {
  const int deck = blues_own_deck();
  ASSERT_GE(deck, 0);
  log_in_as(script, red, demo_password(red));
  window().pick_menu(1079);
  ASSERT_EQ(logged_on_player, red);
  script.on_open("ID_edit_pool_form", [deck](Form& f) {
    EXPECT_EQ(f.item("pool_list", deck), "CARDS  (10 pieces)");
    f.click("cancel");
  });
  window().pick_menu(1018);
  const int card = card_classes()[3];
  script.answer_box(wfc::id_ok, "Edit Class");
  rename_card_class("Card 3", "Ambush");
  EXPECT_EQ(name_of(class_array[static_cast<std::size_t>(card)].name, 25), "Card 3");
  ASSERT_FALSE(script.boxes().empty());
  EXPECT_NE(script.boxes().back().text.find("Blue"), std::string::npos) << script.boxes().back().text;
}

// New > Pieces offers the piece classes, each once, and no card class: neither of a deck open or hidden to
// all nor of a player's own.
TEST_F(CardClassesKeptWithTheirDeck, NewPiecesOffersNoCardClass) {
  ASSERT_GE(make_deck(1, "all_hidden"), 0);
  ASSERT_GE(blues_own_deck(), 0);
  const std::vector<int> cards = card_classes();
  ASSERT_EQ(cards.size(), 2 * eleven_cards().size());
  // The deck hidden to all is the game's, and so are its card classes; Blue's own deck's are his.
  for (std::size_t i = 0; i < cards.size(); ++i)
    EXPECT_EQ(class_array[static_cast<std::size_t>(cards[i])].owner,
              i < eleven_cards().size() ? owner_all_players : blue)
        << i;
  const std::vector<std::string> lines = new_pieces_list();
  std::vector<std::string> listed_classes;
  for (const std::string& l : lines) listed_classes.push_back(l.substr(0, l.find("   (")));
  std::vector<std::string> piece_classes;
  for (std::size_t c = 0; c < class_end_index(); ++c)
    if (class_array[c].symbol != class_free_symbol && class_array[c].value_types[0] != card_value_type)
      piece_classes.push_back(name_of(class_array[c].name, 25));
  EXPECT_EQ(listed_classes, piece_classes);
}

// The import from another game whose deck's card classes are open to all: without a gamemaster every other
// player is asked once, before it, for the classes for all players it brings, and nobody for the card
// classes, which stay behind as they do with a gamemaster, their line saying why.
TEST_F(CardClassesKeptWithTheirDeck, TheImportLeavesCardClassesBehindAskingNobodyForThem) {
  struct Run {
    const char* name;
    int importer;
    bool with_gamemaster;
  };
  const Run runs[] = {{"the gamemaster, with a gamemaster", gamemaster, true},
                      {"Blue, without a gamemaster", blue, false}};
  std::vector<std::string> card_lines[2];
  // Every password asked is given; who was asked, and the change each box named; the import's list.
  std::map<std::string, std::string> asked;
  std::vector<std::string> lines;
  script.on_every_open("ID_password_form", [&asked](Form& f) {
    EXPECT_EQ(asked.count(f.caption()), 0u) << "asked twice: " << f.caption();
    asked[f.caption()] = f.text("label_1");
    for (int p = 0; p < player_count(); ++p)
      if (f.caption() == "Password Verification: " + player_name(p)) f.type("textbox", demo_password(p));
    f.click("ok_button");
  });
  script.on_every_open("ID_generic_list_display_form", [&lines](Form& f) {
    for (int i = 0; i < f.count("lb_1"); ++i) lines.push_back(f.item("lb_1", i));
    f.click("cb_1");
  });
  script.answer_unqueued([](const wfc::BoxRecord&) { return wfc::id_ok; });
  for (int r = 0; r < 2; ++r) {
    const Run& run = runs[r];
    SCOPED_TRACE(run.name);
    asked.clear();
    lines.clear();
    ASSERT_NO_FATAL_FAILURE(reopen_as(blue, [] { rmb_mode = 0; }));
    ASSERT_GE(make_deck(1, "all_hidden"), 0);
    // A class for all players beside the deck's cards.
    const int militia = add_class();
    ASSERT_GE(militia, 0);
    class_struct& m = class_array[static_cast<std::size_t>(militia)];
    m = class_array[0];
    std::memset(m.name, 0, sizeof m.name);
    std::memcpy(m.name, "Militia", 7);
    m.owner = owner_all_players;
    const std::string source =
        (std::filesystem::path(game_file_path.path()).parent_path() / "COPY.OPS").string();
    {
      const wfc::WFilePath kept = game_file_path;
      game_file_path = wfc::WFilePath(source);
      ASSERT_TRUE(write_game_file());
      game_file_path = kept;
    }
    if (!run.with_gamemaster)
      player_array[gamemaster].flags &= static_cast<std::uint8_t>(~player_is_gamemaster);
    logged_on_player = run.importer;
    const std::size_t cards_before = card_classes().size();
    const std::size_t boxes_before = script.boxes().size();
    script.answer_file(source);
    script.on_open("ID_import_from_another_game_form", [](Form& f) { f.click("ok"); });
    window().pick_menu(1114);

    if (run.with_gamemaster) {
      EXPECT_TRUE(asked.empty());
    } else {
      EXPECT_EQ(asked.size(), 2u) << "each other player once";
      for (const auto& [caption, text] : asked) {
        EXPECT_NE(text.find("1 class for all players imported from another game"), std::string::npos) << text;
        EXPECT_EQ(text.find("Card"), std::string::npos) << text;
      }
    }
    for (std::size_t i = boxes_before; i < script.boxes().size(); ++i)
      for (const std::string& card : eleven_cards())
        EXPECT_EQ(script.boxes()[i].text.find(card), std::string::npos) << script.boxes()[i].text;
    EXPECT_EQ(card_classes().size(), cards_before);
    int militias = 0;
    for (std::size_t c = 0; c < class_end_index(); ++c)
      if (name_of(class_array[c].name, 25) == "Militia") ++militias;
    EXPECT_EQ(militias, 2) << "the class for all players imported";
    for (const std::string& l : lines)
      if (l.rfind("Card class", 0) == 0) card_lines[r].push_back(l);
  }
  std::vector<std::string> expected;
  for (const std::string& card : eleven_cards())
    expected.push_back("Card class (cards come only with their deck): " + card);
  EXPECT_EQ(card_lines[0], expected);
  EXPECT_EQ(card_lines[1], expected);
}

}  // namespace
}  // namespace kvrgame::test
