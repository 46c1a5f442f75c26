// The card symbol copies as the decks read them, damaged ones included, and `kvrfile cards` on them.
#include <gtest/gtest.h>

#include <QStringList>
#include <filesystem>

#include "game/pools/reorder_pools_form.h"
#include "tests/game/pools/card_demo_fixture.h"
#include "tests/support/kvrfile_run.h"

namespace kvrgame::test {
namespace {

class CardFiles : public CardDemo {
 protected:
  std::string folder() const { return dir.folder() + "sets/"; }
  std::vector<std::string> names(int deck) const {
    std::vector<std::string> out;
    for (int i = 0; i < card_symbol_count(deck - 1); ++i)
      out.push_back(card_set_symbols[deck - 1][static_cast<std::size_t>(i)].name);
    return out;
  }
};

kvr_test::KvrfileRun kvrfile_cards(const std::string& path) {
  return kvr_test::run_kvrfile(QStringList{"cards", QString::fromStdString(path)});
}

TEST_F(CardFiles, ASetIsReadInItsDisplayOrderAndVersion253HasOneByteValues) {
  const std::string n25(25, 'Q');
  std::vector<std::string> cards{"Back", "Two", n25};
  write_file(folder() + "V253.SET", card_set_bytes(cards, 253));
  const std::string sdx = "1\r\n1\r\n3\r\n2\r\n";
  write_file(folder() + "V253.SDX", std::vector<std::uint8_t>(sdx.begin(), sdx.end()));
  ASSERT_TRUE(read_card_symbol_set(folder() + "V253", 2));
  EXPECT_EQ(card_symbol_count(1), 3);
  EXPECT_EQ(std::string(card_set_symbols[1][1].name, 25), n25);
  EXPECT_STREQ(card_set_symbols[1][2].name, "Two");
  EXPECT_EQ(card_set_symbols[1][2].left[2], card_w[2]);
  EXPECT_TRUE(script.boxes().empty());
}

TEST_F(CardFiles, DamagedSetsAndDisplayOrdersGiveTheirMessages) {
  ASSERT_TRUE(read_card_symbol_set(set_path, 1));
  const std::vector<std::string> good = names(1);
  std::vector<std::uint8_t> bytes = file_bytes(set_path);

  // Cut in the middle of a record, and a piece count far past the file: nothing read, the deck unchanged.
  write_file(folder() + "CUT.SET", std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 30));
  EXPECT_FALSE(read_card_symbol_set(folder() + "CUT", 1));
  std::vector<std::uint8_t> flipped = bytes;
  flipped[30] = 249;
  flipped[31] = 249;
  write_file(folder() + "FLIP.SET", flipped);
  EXPECT_FALSE(read_card_symbol_set(folder() + "FLIP.SET", 1));
  EXPECT_EQ(names(1), good);

  // A display order that gives a place twice keeps the set's own order, after a notice; a missing one too.
  write_file(folder() + "BAD.SET", bytes);
  std::string sdx = "1\r\n";
  for (int i = 0; i < 11; ++i) sdx += "1\r\n";
  write_file(folder() + "BAD.SDX", std::vector<std::uint8_t>(sdx.begin(), sdx.end()));
  script.answer_box(wfc::id_ok, "Notice: sdx file not valid, using base order.");
  EXPECT_TRUE(read_card_symbol_set(folder() + "BAD", 1));
  EXPECT_EQ(names(1), good);
  std::filesystem::remove(folder() + "BAD.SDX");
  script.answer_box(wfc::id_ok, "Notice: sdx file not found, using base order.");
  EXPECT_TRUE(read_card_symbol_set(folder() + "BAD", 1));
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();

  // Strips: missing, and not a bitmap.
  script.answer_box(wfc::id_ok, "Can Not Open File!");
  EXPECT_FALSE(load_card_strip_bitmap(folder() + "NONE", 1, 0));
  write_file(folder() + "JUNK.BMP", std::vector<std::uint8_t>(40, 7));
  script.answer_box(wfc::id_ok, "Execution message:", "Can not allocate memory for card symbols.");
  EXPECT_FALSE(load_card_strip_bitmap(folder() + "JUNK", 1, 0));
  // Found in any letter case.
  EXPECT_TRUE(load_card_strip_bitmap(folder() + "CARDS-U2", 1, 1));
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
}

// A card without a name would end the deck's table there and lose the cards behind it: the set is damaged,
// and the deck keeps what it had.
TEST_F(CardFiles, ACardWithoutANameIsDamageAndTheDeckStaysAsItWas) {
  ASSERT_TRUE(read_card_symbol_set(set_path, 1));
  const std::vector<std::string> good = names(1);
  write_file(folder() + "NONAME.SET", card_set_bytes({"Back", "", "Three"}));
  EXPECT_FALSE(read_card_symbol_set(folder() + "NONAME", 1));
  EXPECT_EQ(names(1), good);
  EXPECT_TRUE(script.boxes().empty());
}

TEST_F(CardFiles, TwoDecksMayNotChangePlaces) {
  make_deck(1);
  make_deck(1);
  const std::vector<int> d = deck_pools();
  ASSERT_EQ(d.size(), 2u);
  EXPECT_STRNE(pool_swap_refusal(d[0], d[1]), "");
}

TEST_F(CardFiles, KvrfileCardsOnAGameADeckSetAndADamagedCopy) {
  make_deck(4);
  window().click("save_button");
  const kvr_test::KvrfileRun game = kvrfile_cards(files.game_path);
  EXPECT_EQ(game.exit_code, 0) << game.out;
  EXPECT_NE(game.out.find("card base: DEMO"), std::string::npos) << game.out;
  EXPECT_NE(game.out.find("CARDS, pool"), std::string::npos) << game.out;
  EXPECT_NE(game.out.find("40 cards"), std::string::npos) << game.out;
  EXPECT_NE(game.out.find("deck 1 card symbols: 11"), std::string::npos) << game.out;
  EXPECT_NE(game.out.find("Card Back, Card 1, Card 2"), std::string::npos) << game.out;

  const std::string set = wfc::WFilePath(files.game_path).folder() + "DEMO-C1.SET";
  const kvr_test::KvrfileRun deck = kvrfile_cards(set);
  EXPECT_EQ(deck.exit_code, 0) << deck.out;
  EXPECT_NE(deck.out.find("deck 1 strips: 110 x 14, 165 x 21, 220 x 28"), std::string::npos) << deck.out;

  std::vector<std::uint8_t> bytes = file_bytes(set);
  bytes.resize(bytes.size() / 2);
  const std::string cut = folder() + "CUT-C1.SET";
  write_file(cut, bytes);
  const kvr_test::KvrfileRun damaged = kvrfile_cards(cut);
  EXPECT_EQ(damaged.exit_code, 1) << damaged.out;
  EXPECT_NE(damaged.out.find("Card SET file error."), std::string::npos) << damaged.out;
}

}  // namespace
}  // namespace kvrgame::test
