#pragma once
// The demo opened in the main window (Blue logged on), with a card symbol set of 11 symbols (the back and
// ten cards) written beside it in a folder of its own, and the steps that make decks and hands the way a
// player does: the Cards menu, the deck list and the dialogs.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "game/data/model/numbers.h"
#include "game/pools/card_windows.h"
#include "game/pools/cards.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/record/replay_actions.h"
#include "platform/gdi/bmp_file.h"
#include "platform/gdi/canvas.h"
#include "tests/game/pools/pool_demo_fixture.h"

namespace kvrgame::test {

// Card w x h per zoom level, side by side in the strip.
constexpr int card_w[3] = {10, 15, 20};
constexpr int card_h[3] = {14, 21, 28};

inline void put_long(std::vector<std::uint8_t>& b, std::int32_t v) {
  for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<std::uint8_t>((static_cast<std::uint32_t>(v) >> s) & 0xFF));
}

// The bytes of a card set: one terrain symbol, then `names` as piece symbols at columns 0, 1, ...
inline std::vector<std::uint8_t> card_set_bytes(const std::vector<std::string>& names, int version = 252) {
  std::vector<std::uint8_t> b{static_cast<std::uint8_t>(version), 0, 0, 0, 0, 1};
  b.insert(b.end(), 24, 0);
  b.push_back(static_cast<std::uint8_t>(names.size() / 250));
  b.push_back(static_cast<std::uint8_t>(names.size() % 250));
  b.insert(b.end(), 24 + 2 + 24, 0);
  auto record = [&](const std::string& name, int column) {
    b.insert(b.end(), name.begin(), name.end());
    if (name.size() < 25) b.push_back(0);
    b.insert(b.end(), version == 253 ? 1 : 2, 0);
    for (int z = 0; z < 3; ++z) {
      put_long(b, column * card_w[z]);
      put_long(b, 0);
      put_long(b, column * card_w[z] + card_w[z] - 1);
      put_long(b, card_h[z] - 1);
    }
  };
  record("Ground", 0);
  for (std::size_t i = 0; i < names.size(); ++i) record(names[i], static_cast<int>(i));
  return b;
}

inline std::vector<std::string> eleven_cards() {
  std::vector<std::string> n{"Card Back"};
  for (int i = 1; i <= 10; ++i) n.push_back("Card " + std::to_string(i));
  return n;
}

inline void write_file(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                               static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::uint8_t> file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes <folder><name>.SET, .SDX (the set order) and its three strips, the strips' names in lower case
// for zoom 2 as the symbol editor spells them.
inline std::string write_card_set(const std::string& folder, const std::string& name,
                                  const std::vector<std::string>& names) {
  std::filesystem::create_directories(folder);
  write_file(folder + name + ".SET", card_set_bytes(names));
  std::string sdx = "1\r\n";
  for (std::size_t i = 1; i <= names.size(); ++i) sdx += std::to_string(i) + "\r\n";
  write_file(folder + name + ".SDX", std::vector<std::uint8_t>(sdx.begin(), sdx.end()));
  for (int z = 0; z < 3; ++z) {
    gdi::Canvas c;
    c.create(card_w[z] * static_cast<int>(names.size()), card_h[z], 24);
    for (std::size_t i = 0; i < names.size(); ++i)
      c.fill_rect(gdi::Rect{static_cast<int>(i) * card_w[z], 0, static_cast<int>(i + 1) * card_w[z], card_h[z]},
                  gdi::rgb(40 + 20 * static_cast<int>(i), 200 - 15 * static_cast<int>(i), i == 0 ? 30 : 220));
    const std::string strip = folder + name + (z == 1 ? "-u" : "-U") + std::to_string(z + 1) + (z == 1 ? ".bmp" : ".BMP");
    EXPECT_TRUE(gdi::write_bmp_file(strip, *c.bitmap()));
  }
  return folder + name + ".SET";
}

class CardDemo : public PoolDemo {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(PoolDemo::SetUp());
    set_path = write_card_set(dir.folder() + "sets/", "CARDS", eleven_cards());
  }

  // Runs `make` with the gamemaster logged on, then the player again: a new deck's card classes are open to
  // all, the game's, which the gamemaster makes.
  static void as_gamemaster(const std::function<void()>& make) {
    const int player = logged_on_player;
    logged_on_player = 0;
    make();
    logged_on_player = player;
  }

  // Makes a deck through the Cards menu's deck list: Standard with `each` of every card, the visibility
  // option named; returns its pool. A deck and its card classes are open to all, the game's: the gamemaster
  // makes the deck, and its cards are added for the player logged on ("known to player" makes the deck and
  // its card classes his).
  int make_deck(int each = 4, const std::string& visibility = "all_hidden", const std::string& shot_name = "") {
    const int player = logged_on_player;
    script.on_open("ID_card_deck_form", [this, shot_name](wfc::testing::Form& f) {
      f.click("cb_2");
      if (!shot_name.empty()) shot(f, shot_name);
      f.click("cb_1");
    });
    script.answer_file(set_path);
    script.on_open("ID_set_num_cards_to_add_form",
                   [each, visibility, shot_name, player](wfc::testing::Form& f) {
                     logged_on_player = player;
                     static_cast<wfc::UpDown*>(f.control("updown_1"))->set_position(each);
                     f.check(visibility);
                     if (!shot_name.empty()) shot(f, "set_num_cards_to_add_form_standard.png");
                     f.click("mainok");
                   });
    const int decks = static_cast<int>(deck_pools().size());
    logged_on_player = 0;
    window().pick_menu(1131);
    logged_on_player = player;
    EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
    const std::vector<int> d = deck_pools();
    return static_cast<int>(d.size()) > decks ? d.back() : -1;
  }

  // A hand added through the hands list, named and owned as given (0 "Open to All", 1 "Hidden to All",
  // then the players). A hand open to all shows every player what it holds: the game's, which the
  // gamemaster makes.
  int make_hand(const std::string& name, int owner_line) {
    const int player = logged_on_player;
    if (owner_line == 0) logged_on_player = 0;
    struct back_to_player {
      int player;
      ~back_to_player() { logged_on_player = player; }
    } back{player};
    script.on_open("ID_hands_form", [](wfc::testing::Form& f) {
      f.click("cb_2");
      f.click("cb_1");
    });
    script.on_open("ID_set_hand_owning_player_form", [name, owner_line](wfc::testing::Form& f) {
      f.type("textb_1", name);
      f.select("combo_1", owner_line);
      f.click("ok");
    });
    window().pick_menu(1132);
    EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
    return hand_pools().empty() ? -1 : hand_pools().back();
  }

  static int payload(int at, int i) { return replay_array[static_cast<std::size_t>(at + 2 + i)]; }
  static int payload_pair(int at, int i) { return pair_at(at + 2 + i); }
  static std::vector<int> names_of(const std::vector<int>& cards) {
    std::vector<int> classes;
    for (int c : cards) classes.push_back(unit_info[static_cast<std::size_t>(c)].class_index);
    return classes;
  }

  std::string set_path;
};

}  // namespace kvrgame::test
