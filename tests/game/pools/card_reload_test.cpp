// Decks and pools as a player meets them across a save and a reopen: card files gone, an empty deck before
// a full one, a gap in the decks' numbers, a cancelled hand, a pool count gone stale, the card base's own
// spelling, and card sets whose rectangles do not fit.
#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <functional>

#include "game/pools/tables/pool_pick_list.h"
#include "tests/game/pools/card_demo_fixture.h"
#include "tests/support/kvrfile_run.h"

namespace kvrgame::test {
namespace {

using wfc::testing::Form;

class CardReload : public CardDemo {
 protected:
  std::string game_folder() const { return wfc::WFilePath(files.game_path).folder(); }

  // File > Open on the saved demo, Blue logging on; `answers` queues what the loading asks first.
  void reopen(const std::function<void()>& answers = {}) {
    script.answer_file(files.game_path);
    if (answers) answers();
    log_in_as(script, 1, "blue");
    window().pick_menu(1003);
    EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  }

  // Add New Deck cancelled in "Add Cards to the New Deck": the deck stays, empty and without card classes.
  void make_empty_deck() {
    script.on_open("ID_card_deck_form", [](Form& f) {
      f.click("cb_2");
      f.click("cb_1");
    });
    script.answer_file(set_path);
    script.on_open("ID_set_num_cards_to_add_form", [](Form& f) { f.click("cancel"); });
    as_gamemaster([this] { window().pick_menu(1131); });
    EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  }

  // The first card class of deck d (0 to 19) in the class table, -1 when none.
  static int first_card_class(int d) {
    for (std::size_t k = 0, end = class_end_index(); k < end; ++k) {
      const class_struct& c = class_array[k];
      if (c.symbol != class_free_symbol && c.value_types[0] == card_value_type && c.value_types[1] == d)
        return static_cast<int>(k);
    }
    return -1;
  }

  bool any_execution_message() const {
    return std::any_of(script.boxes().begin(), script.boxes().end(),
                       [](const wfc::BoxRecord& b) { return b.caption == "Execution message:"; });
  }

  // Deals `each` cards to every hand from deck number d through its window's DEAL.
  void deal_from(int d, int each) {
    open_deck_window(d);
    ASSERT_NE(deck_forms[d], nullptr);
    script.on_open("ID_deal_cards_form", [each](Form& f) {
      f.type("num_text", std::to_string(each));
      f.click("ok");
      if (f.is_open()) f.click("cancel");
    });
    wfc::testing::Form window_of_deck(*deck_forms[d]);
    window_of_deck.click("deal");
  }
};

// Every card file of deck 1 gone: the loader asks for the set, the player cancels. The deck window and the
// class chooser then paint without a box, and the window says once that the deck's files did not load.
TEST_F(CardReload, ADeckWhoseFilesDidNotLoadIsShownAsSuchWithoutBoxes) {
  ASSERT_GE(make_deck(2), 0);
  window().click("save_button");
  for (const char* ext : {".SET", ".SDX", "1.BMP", "2.BMP", "3.BMP"})
    std::filesystem::remove(game_folder() + "DEMO-C1" + ext);
  reopen([this] {
    script.answer_box(wfc::id_ok, "File Not Found!");
    script.cancel_file();
  });
  ASSERT_EQ(card_symbol_count(0), 0);

  script.on_open("ID_card_deck_form", [](Form& f) { f.double_click("decklist", 0); });
  window().pick_menu(1131);
  ASSERT_NE(deck_forms[0], nullptr);
  for (int i = 0; i < 3; ++i) {
    deck_forms[0]->frame_1.repaint();
    wfc::process_pending();
  }
  EXPECT_EQ(deck_forms[0]->back_notice(), "Card files not loaded");
  Form deck_window(*deck_forms[0]);
  shot(deck_window, "deck_form_files_not_loaded.png");
  EXPECT_FALSE(any_execution_message());

  // Edit > Classes with its Cards box ticked: the deck's cards are left out, again without a box.
  script.on_open("ID_get_unit_class", [](Form& f) {
    f.click("show_cards");
    f.click("cancel_button");
  });
  window().pick_menu(1017);
  EXPECT_FALSE(any_execution_message());
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
}

// The whole demo, its deck and card files included, opened in the window.
class DemoCardFiles : public DemoWindow {
 protected:
  DemoCardFiles() { parts = kvr_demo::DemoParts{}; }

  // File > Open on the demo, Blue logging on; `answers` queues what the loading asks first.
  void reopen(wfc::testing::Script& script, const std::function<void()>& answers = {}) {
    script.answer_file(files.game_path);
    if (answers) answers();
    log_in_as(script, 1, demo_password(1));
    window().pick_menu(1003);
    EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  }
  kvr_test::KvrfileRun kvrfile(const char* command) const {
    return kvr_test::run_kvrfile(QStringList{command, QString::fromStdString(files.game_path)});
  }
  // What kvrfile read of the game, without its boxes and dialogs and without the decks' line, which says
  // whether the card files loaded.
  static std::vector<std::string> read_back(const std::string& out) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < out.size()) {
      const std::size_t end = std::min(out.find('\n', from), out.size());
      const std::string line = out.substr(from, end - from);
      if (line.rfind("box: ", 0) != 0 && line.rfind("dialog: ", 0) != 0 && line.rfind("card decks: ", 0) != 0)
        lines.push_back(line);
      from = end + 1;
    }
    return lines;
  }
  static std::string line_of(const std::string& out, const std::string& start) {
    const std::size_t at = out.find("\n" + start);
    return at == std::string::npos ? "" : out.substr(at + 1, out.find('\n', at + 1) - at - 1);
  }
};

// The demo's card files gone and the pick for them cancelled: the open writes nothing, the game file stays
// as it was, also as kvrfile reads it, and keeps its card base; a save writes that base back, so that the
// deck loads again, without a question, once its files are back where the game says.
TEST_F(DemoCardFiles, MissingCardFilesLeaveTheGameUnchanged) {
  const kvr_test::KvrfileRun game_whole = kvrfile("game"), cards_whole = kvrfile("cards");
  ASSERT_EQ(game_whole.exit_code, 0) << game_whole.describe();
  ASSERT_EQ(cards_whole.exit_code, 0) << cards_whole.describe();
  const std::string base_line = line_of("\n" + cards_whole.out, "card base: ");
  ASSERT_FALSE(base_line.empty()) << cards_whole.out;
  ASSERT_NE(base_line, "card base: none");
  ASSERT_GT(card_symbol_count(0), 0);
  const std::string folder = wfc::WFilePath(files.game_path).folder();
  const std::string kept = folder + "kept/";
  std::filesystem::create_directories(kept);
  const char* const parts_of_deck[] = {".SET", ".SDX", "1.BMP", "2.BMP", "3.BMP"};
  for (const char* ext : parts_of_deck) std::filesystem::rename(folder + "DEMO-C1" + ext, kept + "DEMO-C1" + ext);
  const std::vector<std::uint8_t> game = file_bytes(files.game_path);
  const std::string stored = card_set_path_to_write();

  // File > Open: "File Not Found!", the pick cancelled, and no "Updating New Links".
  wfc::testing::Script script;
  reopen(script, [&] {
    script.answer_box(wfc::id_ok, "File Not Found!");
    script.cancel_file();
  });
  EXPECT_EQ(file_bytes(files.game_path), game);
  EXPECT_EQ(card_symbol_count(0), 0) << "the deck is not loaded";
  EXPECT_EQ(card_set_path_to_write(), stored);
  EXPECT_EQ(game_changed, 0);

  // kvrfile reads the game as it was, and it too cancels the pick and leaves the file as it was.
  const kvr_test::KvrfileRun missing = kvrfile("game");
  EXPECT_EQ(missing.exit_code, 0) << missing.describe();
  EXPECT_NE(missing.out.find("box: File Not Found!"), std::string::npos) << missing.describe();
  EXPECT_EQ(missing.out.find("box: Updating New Links"), std::string::npos) << missing.describe();
  EXPECT_EQ(read_back(missing.out), read_back(game_whole.out)) << missing.describe();
  EXPECT_EQ(file_bytes(files.game_path), game);

  // Saved: the card base is written back as the game had it.
  window().click("save_button");
  EXPECT_NE(file_bytes(files.game_path), game);
  for (const char* ext : parts_of_deck) std::filesystem::rename(kept + "DEMO-C1" + ext, folder + "DEMO-C1" + ext);
  const kvr_test::KvrfileRun cards_back = kvrfile("cards");
  EXPECT_EQ(cards_back.exit_code, 0) << cards_back.describe();
  EXPECT_EQ(line_of("\n" + cards_back.out, "card base: "), base_line) << cards_back.describe();
  EXPECT_EQ(cards_back.out.find("box: "), std::string::npos) << cards_back.describe();
  reopen(script);
  EXPECT_GT(card_symbol_count(0), 0);
}

// An empty deck first, a full one second: after the reopen the second deck has its own set, its back and
// names; dealing from either deck writes its default only into that deck's own back class.
TEST_F(CardReload, DecksAfterAnEmptyDeckReloadAndDealsTouchOnlyTheirOwnBack) {
  make_empty_deck();
  ASSERT_EQ(deck_pools().size(), 1u);
  ASSERT_GE(make_deck(2), 0);
  const int second_back = first_card_class(1);
  ASSERT_GE(second_back, 0);
  make_hand("North", 0);
  window().click("save_button");
  ASSERT_EQ(game_changed, 0);

  // Reopened as in a new run of the program: the card globals as it starts them.
  reset_card_decks();
  reopen();
  EXPECT_EQ(card_symbol_count(1), 11);
  EXPECT_FALSE(card_strip_bitmaps[1][2].empty());
  EXPECT_EQ(card_back_class[1], second_back);
  const std::vector<int> cards = cards_of_pool(deck_pools().at(1));
  ASSERT_EQ(cards.size(), 20u);
  const int face = unit_info[static_cast<std::size_t>(cards.front())].class_index;
  EXPECT_EQ(class_array[static_cast<std::size_t>(face)].value_types[1], 1);

  const class_struct ordinary = class_array[0];
  script.answer_box(wfc::id_ok, "Not Enough Cards in Deck");
  deal_from(0, 3);
  deal_from(1, 3);
  EXPECT_EQ(std::memcmp(&class_array[0], &ordinary, sizeof ordinary), 0);
  EXPECT_EQ(class_array[static_cast<std::size_t>(second_back)].value_types[3], 3);
  EXPECT_EQ(cards_of_pool(hand_pools().at(0)).size(), 3u);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
}

// The card classes name decks 1 and 3 but none names deck 2 (its cards were taken away by hand): deck 3's
// set and strips are loaded all the same.
TEST_F(CardReload, AGapInTheDecksNumbersStopsNoLoading) {
  ASSERT_GE(make_deck(1), 0);
  ASSERT_GE(make_deck(1), 0);
  ASSERT_GE(make_deck(1), 0);
  for (std::size_t k = 0, end = class_end_index(); k < end; ++k)
    if (class_array[k].value_types[0] == card_value_type && class_array[k].value_types[1] == 1)
      class_array[k].symbol = class_free_symbol;
  window().click("save_button");

  reopen();
  EXPECT_EQ(card_symbol_count(0), 11);
  EXPECT_EQ(card_symbol_count(2), 11);
  EXPECT_FALSE(card_strip_bitmaps[2][0].empty());
  EXPECT_EQ(card_back_class[2], first_card_class(2));
}

// A hand whose owner dialog was cancelled leaves nothing in the pool table or in any pool list.
TEST_F(CardReload, ACancelledHandLeavesNoSlot) {
  const int pools = pool_end_index();
  script.on_open("ID_hands_form", [](Form& f) {
    f.click("cb_2");
    EXPECT_EQ(f.count("handlist"), 0);
    f.click("cb_1");
  });
  script.on_open("ID_set_hand_owning_player_form", [](Form& f) { f.click("cancel"); });
  window().pick_menu(1132);
  EXPECT_EQ(pool_end_index(), pools);
  int lines = -1;
  script.on_open("ID_edit_pool_form", [&lines](Form& f) {
    lines = f.count("pool_list");
    f.click("cancel");
  });
  window().pick_menu(1018);
  EXPECT_EQ(lines, pools);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
}

// A free slot in the table (as a game saved by an earlier run may hold one): the pool editor refuses to
// transfer pieces into it, and a game saved with pieces stranded there opens with them in a force pool.
TEST_F(CardReload, NoTransferIntoAFreeSlotAndStrandedPiecesComeBack) {
  const int free_slot = add_pool_slot();
  ASSERT_GE(free_slot, 0);
  pool_struct& slot = pool_array[static_cast<std::size_t>(free_slot)];
  std::memcpy(slot.name, "New", 3);
  slot.type = 0;
  slot.count = pool_free_count;
  const std::vector<int> blue = [] {
    std::vector<int> held;
    for (int p = 0; p < unit_count; ++p)
      if (pool_holds(0, p)) held.push_back(p);
    return held;
  }();
  ASSERT_FALSE(blue.empty());

  script.answer_box(wfc::id_ok, "No Pool Here");
  script.on_open("ID_edit_pool_form", [free_slot](Form& f) {
    f.select("pool_list", 0);
    f.click("select_all_button");
    f.click("transfer_button");
    f.select("pool_list", free_slot);
    f.click("cancel");
    f.click("cancel");
  });
  window().pick_menu(1018);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  for (int p : blue) EXPECT_TRUE(pool_holds(0, p)) << p;

  // Stranded by an earlier run and saved so: the reopened game holds them in a force pool of that name.
  for (int p : blue) unit_info[static_cast<std::size_t>(p)].location = free_slot;
  window().click("save_button");
  reopen();
  ASSERT_TRUE(is_force_pool(free_slot));
  EXPECT_EQ(pool_array[static_cast<std::size_t>(free_slot)].count, static_cast<std::int32_t>(blue.size()));
  int listed = -1;
  script.on_open("ID_edit_pool_form", [free_slot, &listed](Form& f) {
    f.select("pool_list", free_slot);
    listed = f.count("piece_list");
    f.click("cancel");
  });
  window().pick_menu(1018);
  EXPECT_EQ(listed, static_cast<int>(blue.size()));
}

// The removal question lists every piece of a pool whose count reads 0 although it holds pieces.
TEST_F(CardReload, TheRemovalQuestionListsAPoolWhoseCountReadsZero) {
  const int here = empty_location();
  ASSERT_GE(here, 0);
  int held = 0;
  for (int p = 0; p < unit_count; ++p) held += pool_holds(0, p) ? 1 : 0;
  ASSERT_GT(held, 0);
  pool_array[0].count = 0;
  int moved = -1;
  for (int p = 0; p < unit_count && moved < 0; ++p)
    if (std::strcmp(unit_info[static_cast<std::size_t>(p)].name, "Blue 1. Inf") == 0) moved = p;
  ASSERT_GE(moved, 0);
  unit_info[static_cast<std::size_t>(moved)].location = here;
  rebuild_hex_piece_counts();
  ask_remove_to_pool = 1;
  int listed = -1;
  script.on_open("ID_remove_unit_to_form", [&listed](Form& f) {
    f.select("pool_list", 0);
    listed = f.count("piece_list");
    f.click("cb_1");
  });
  script.answer_popup(10001);  // Remove All
  right_click(here);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_EQ(listed, held);
}

// A card base written with "\" is written back the same way.
TEST_F(CardReload, TheCardBaseKeepsItsSeparatorsOnAResave) {
  ASSERT_GE(make_deck(1), 0);
  window().click("save_button");
  std::vector<std::uint8_t> bytes = file_bytes(files.game_path);
  const std::string base = card_set_path.path();
  const std::string folder = wfc::WFilePath(base).folder();
  ASSERT_FALSE(folder.empty());
  std::string backslashed = base;
  backslashed[folder.size() - 1] = '\\';
  // The card base is the text that ends with its 0 byte (the map's path starts the same way).
  const std::string stored = base + std::string(1, '\0');
  backslashed += std::string(1, '\0');
  auto at = std::search(bytes.begin(), bytes.end(), stored.begin(), stored.end());
  ASSERT_NE(at, bytes.end());
  std::copy(backslashed.begin(), backslashed.end(), at);
  write_file(files.game_path, bytes);

  reopen();
  ASSERT_EQ(card_symbol_count(0), 11);
  game_changed = 1;
  window().click("save_button");
  const std::vector<std::uint8_t> again = file_bytes(files.game_path);
  EXPECT_NE(std::search(again.begin(), again.end(), backslashed.begin(), backslashed.end()), again.end());
}

// A card whose rectangle spans the whole range of 32-bit numbers is refused with the set's error, by the
// deck loading and by `kvrfile cards`; so is one that lies past its strip.
TEST_F(CardReload, CardRectanglesOutOfRangeOrPastTheStripAreRefused) {
  const std::string folder = dir.folder() + "bad/";
  write_card_set(folder, "G-C1", eleven_cards());
  // `kvrfile cards` reads a deck's strips under the deck file's own names.
  for (const char* z : {"1", "2", "3"}) {
    const std::string strip = wfc::resolve_existing(folder + "G-C1-U" + z + ".BMP");
    ASSERT_FALSE(strip.empty());
    std::filesystem::copy_file(strip, folder + "G-C1" + z + ".BMP");
  }
  std::vector<std::uint8_t> set = file_bytes(folder + "G-C1.SET");
  const std::vector<std::uint8_t> good = set;
  // The first card's zoom-1 left and right: after the header (82 bytes), the terrain record (57) and the
  // card's name ("Card Back" and its 0) and 2-byte value.
  const std::size_t left = 82 + 57 + 10 + 2;
  auto put = [&set](std::size_t at, std::int32_t v) {
    for (int i = 0; i < 4; ++i)
      set[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (24 - 8 * i));
  };
  put(left, INT_MIN);
  put(left + 8, INT_MAX);
  write_file(folder + "G-C1.SET", set);
  const kvr_test::KvrfileRun overflow = kvr_test::run_kvrfile(QStringList{"cards", QString::fromStdString(folder + "G-C1.SET")});
  EXPECT_EQ(overflow.exit_code, 1) << overflow.out;
  EXPECT_NE(overflow.out.find("Card SET file error."), std::string::npos) << overflow.out;

  // Inside the numbers but past the strip (the zoom-1 strip is 110 pixels wide).
  set = good;
  put(left, 100);
  put(left + 8, 130);
  write_file(folder + "G-C1.SET", set);
  const kvr_test::KvrfileRun past = kvr_test::run_kvrfile(QStringList{"cards", QString::fromStdString(folder + "G-C1.SET")});
  EXPECT_EQ(past.exit_code, 1) << past.out;
  EXPECT_NE(past.out.find("Card SET file error."), std::string::npos) << past.out;

  // The deck list's Add New Deck on that set: the set's error, the loading error, and no deck.
  script.on_open("ID_card_deck_form", [](Form& f) {
    f.click("cb_2");
    f.click("cb_1");
  });
  script.answer_file(folder + "G-C1.SET");
  script.answer_box(wfc::id_ok, "Execution message:", "Card SET file error.");
  script.answer_box(wfc::id_ok, "Loading Error");
  const int pools = pool_end_index();
  as_gamemaster([this] { window().pick_menu(1131); });
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_TRUE(deck_pools().empty());
  EXPECT_EQ(pool_end_index(), pools);
}

}  // namespace
}  // namespace kvrgame::test
