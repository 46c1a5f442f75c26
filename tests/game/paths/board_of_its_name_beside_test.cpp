// A copied game folder beside the folder it came from: the game names the board and card files there, and
// files of the same names lie beside it. Where they differ the user is told, chooses which the game reads,
// and a save he did not choose leaves the paths the game names as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/data/files/board_file.h"
#include "game/data/files/open_game.h"
#include "game/data/files/symbol_set_file.h"
#include "game/data/model/board.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/message_boxes.h"
#include "game/pools/tables/card_decks.h"
#include "platform/base/file_stream.h"
#include "platform/base/system_path.h"
#include "tests/support/demo_window.h"

namespace kvrgame::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> bytes_of(const std::string& path) {
  wfc::ByteReader in;
  EXPECT_TRUE(in.open(path)) << path;
  return in.bytes();
}

// Whether the saved game holds `path` as a stored path (a card base is followed by its NUL).
bool names_path(const std::vector<std::uint8_t>& game, const std::string& path) {
  std::string needle = wfc::stored_path(path);
  needle += '\0';
  return std::search(game.begin(), game.end(), needle.begin(), needle.end()) != game.end();
}

// Whether the saved game's card base lies in `folder`: the demo's deck names its base by the game's path.
bool names_card_base_in(const std::vector<std::uint8_t>& game, const std::string& folder) {
  return names_path(game, folder + "DEMO") || names_path(game, folder + "DEMO.OPS");
}

// The board at `path` rewritten with its first location at `elevation`: a board of that name that differs.
void mark_board(const std::string& path, int elevation) {
  const std::vector<std::uint8_t> bytes = bytes_of(path);
  wfc::ByteReader in;
  ASSERT_TRUE(in.open(path));
  Board b;
  BoardReadReport report;
  ASSERT_TRUE(read_board(in, b, report));
  b.hex_array[0].elevation = elevation;
  ASSERT_TRUE(wfc::write_file_safely(path, encode_board(b, board_set_name_for_link(bytes))));
}

// Deck 1's display order beside the game reversed: its card set differs, its first card is the last one.
void reverse_cards(const std::string& sdx_path) {
  std::vector<int> order;
  for (int j = 5; j >= 1; --j) order.push_back(j);
  const std::string sdx = encode_sdx({1}, order);
  ASSERT_TRUE(wfc::write_file_safely(sdx_path, std::vector<std::uint8_t>(sdx.begin(), sdx.end())));
}

class AGameBesideAnotherBoardOfItsName : public DemoWindow {
 protected:
  // The whole demo, its deck with it.
  AGameBesideAnotherBoardOfItsName() { parts = kvr_demo::DemoParts{}; }

  // The demo's folder copied beside it: the copy names the board and card files of the demo's folder.
  std::string copy_demo_folder() {
    const std::string copy = dir.folder() + "copy/";
    fs::remove_all(copy);
    fs::copy(files.folder, copy, fs::copy_options::recursive);
    return copy;
  }
};

TEST_F(AGameBesideAnotherBoardOfItsName, TheUserIsToldAndChoosesAndNoSaveChangesALinkUnasked) {
  constexpr int marked = 77;
  struct Row {
    const char* what;
    bool board_differs, cards_differ;
    int answer;  // to the one question, 0 when none is asked
    bool beside_read;
    bool relinked;  // the save names the file beside the game, as the user was told
  };
  const Row rows[] = {
      {"a different board beside, the one beside chosen", true, false, wfc::id_yes, true, true},
      {"a different board beside, the one named chosen", true, false, wfc::id_no, false, false},
      {"the same board and cards beside: no question", false, false, 0, true, false},
      {"a different card set beside, the one beside chosen", false, true, wfc::id_yes, true, true},
      {"a different card set beside, the one named chosen", false, true, wfc::id_no, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ASSERT_NO_FATAL_FAILURE(reopen_as(1));
    ASSERT_GT(card_symbol_count(0), 0);
    const std::string named_first = card_set_symbols[0][0].name;
    const std::string copy = copy_demo_folder();
    const std::string game = copy + "DEMO.OPS";
    const std::vector<std::uint8_t> stored_before = bytes_of(game);
    ASSERT_EQ(linked_board_path(stored_before, wfc::WFilePath(game)), files.board_path);
    ASSERT_TRUE(names_card_base_in(stored_before, files.folder));
    if (row.board_differs) {
      ASSERT_NO_FATAL_FAILURE(mark_board(copy + "DEMO.MAP", marked));
    }
    if (row.cards_differ) {
      ASSERT_NO_FATAL_FAILURE(reverse_cards(copy + "DEMO-C1.SDX"));
    }

    {
      wfc::testing::Script s;
      s.answer_file(game);
      if (row.answer) s.answer_box(row.answer, "Two Files of One Name");
      log_in_as(s, 1, kvr_demo::blue_password);
      window().pick_menu(1003);
      EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
      ASSERT_EQ(s.boxes().size(), row.answer ? 1u : 0u);
      if (row.answer) {
        // The question names both files, each where it is: for a deck the file that differs (its display
        // order here, the sets being alike).
        const std::string& text = s.boxes()[0].text;
        const std::string beside = row.board_differs ? copy + "DEMO.MAP" : copy + "DEMO-C1.SDX";
        const std::string named = row.board_differs ? files.board_path : files.folder + "DEMO-C1.SDX";
        EXPECT_NE(text.find(wfc::shown_path(beside)), std::string::npos) << text;
        EXPECT_NE(text.find(wfc::shown_path(named)), std::string::npos) << text;
      }
    }
    ASSERT_EQ(game_file_path.path(), game);
    // The board and cards read are those chosen.
    const bool board_beside = !row.board_differs || row.beside_read;
    EXPECT_EQ(map_file_path.resolved(), board_beside ? copy + "DEMO.MAP" : files.board_path);
    ASSERT_FALSE(hex_array.empty());
    EXPECT_EQ(hex_array[0].elevation == marked, row.board_differs && row.beside_read);
    ASSERT_EQ(card_symbol_count(0), 5);
    // Read beside the game, the reversed order puts the named set's last card first.
    EXPECT_EQ(std::string(card_set_symbols[0][0].name) == named_first,
              !(row.cards_differ && row.beside_read));

    // Save, nothing changed: the game names what it named, unless the user chose the file beside it.
    {
      wfc::testing::Script s;
      window().pick_menu(1005);
      for (const wfc::BoxRecord& b : s.boxes()) ADD_FAILURE() << b.caption << ": " << b.text;
    }
    const std::vector<std::uint8_t> saved = bytes_of(game);
    EXPECT_NE(saved, stored_before) << "the save wrote nothing";
    const bool board_relinked = row.board_differs && row.relinked;
    const bool cards_relinked = row.cards_differ && row.relinked;
    EXPECT_EQ(linked_board_path(saved, wfc::WFilePath(game)),
              board_relinked ? copy + "DEMO.MAP" : files.board_path);
    EXPECT_TRUE(names_card_base_in(saved, cards_relinked ? copy : files.folder));
    EXPECT_FALSE(names_card_base_in(saved, cards_relinked ? files.folder : copy));
  }
}

// The question's safe answer is its default: Enter plays on the file the game names and keeps its link. It
// shows what tells the two files apart (size and time saved). Once saved, the choice is not asked again at
// the next open while neither file changes; when one does, it is asked again.
TEST_F(AGameBesideAnotherBoardOfItsName, TheChoiceOnceSavedIsNotAskedAgainWhileNeitherFileChanges) {
  for (const bool board : {true, false}) {
    SCOPED_TRACE(board ? "the board" : "the card deck");
    ASSERT_NO_FATAL_FAILURE(reopen_as(1));
    const std::string named_first = card_set_symbols[0][0].name;
    const std::string copy = copy_demo_folder();
    const std::string game = copy + "DEMO.OPS";
    if (board) {
      ASSERT_NO_FATAL_FAILURE(mark_board(copy + "DEMO.MAP", 77));
    } else {
      ASSERT_NO_FATAL_FAILURE(reverse_cards(copy + "DEMO-C1.SDX"));
    }
    const std::string differs = board ? "DEMO.MAP" : "DEMO-C1.SDX";
    const auto open_copy = [&](bool asked) {
      wfc::testing::Script s;
      s.answer_file(game);
      if (asked) s.answer_box_by({{wfc::KeyAct::tap, wfc::vk::enter}}, "Two Files of One Name");
      log_in_as(s, 1, kvr_demo::blue_password);
      window().pick_menu(1003);
      EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
      ASSERT_EQ(s.boxes().size(), asked ? 1u : 0u) << (s.boxes().empty() ? "" : s.boxes()[0].text);
      if (asked) {
        EXPECT_EQ(s.boxes()[0].answer, wfc::id_no);
        const std::string& text = s.boxes()[0].text;
        for (const std::string& file : {copy + differs, files.folder + differs}) {
          const std::string facts = file_size_and_time(file);
          ASSERT_FALSE(facts.empty());
          EXPECT_NE(text.find(wfc::shown_path(file) + "\n\r   (" + facts + ")"), std::string::npos) << text;
        }
      }
      // The file the game names is read.
      EXPECT_EQ(map_file_path.resolved(), board ? files.board_path : copy + "DEMO.MAP");
      ASSERT_FALSE(hex_array.empty());
      EXPECT_NE(hex_array[0].elevation, 77);
      EXPECT_EQ(std::string(card_set_symbols[0][0].name), named_first);
    };
    ASSERT_NO_FATAL_FAILURE(open_copy(true));
    // Opened again before a save: the choice was not kept, so it is asked again.
    ASSERT_NO_FATAL_FAILURE(open_copy(true));
    {
      wfc::testing::Script s;
      game_changed = 1;
      window().pick_menu(1005);
      for (const wfc::BoxRecord& b : s.boxes()) ADD_FAILURE() << b.caption << ": " << b.text;
    }
    ASSERT_NO_FATAL_FAILURE(open_copy(false));
    ASSERT_NO_FATAL_FAILURE(open_copy(false));
    // The file beside the game changed since: asked again.
    if (board) {
      ASSERT_NO_FATAL_FAILURE(mark_board(copy + "DEMO.MAP", 78));
    } else {
      // A strip of the deck beside the game, one byte longer.
      std::ofstream(wfc::resolve_existing(copy + "DEMO-C11.BMP"), std::ios::app | std::ios::binary) << '\0';
    }
    ASSERT_NO_FATAL_FAILURE(open_copy(true));
  }
}

// A copied game reading its alike card files beside it while it names the original's: a deck added there
// goes beside the game with the others, never into the folder the game came from.
TEST_F(AGameBesideAnotherBoardOfItsName, ADeckAddedToACopiedGameGoesBesideIt) {
  const std::string copy = copy_demo_folder();
  {
    wfc::testing::Script s;
    s.answer_file(copy + "DEMO.OPS");
    log_in_as(s, 1, kvr_demo::blue_password);
    window().pick_menu(1003);
    ASSERT_TRUE(s.all_answers_used()) << s.unused_answers();
    ASSERT_TRUE(s.boxes().empty());
  }
  ASSERT_EQ(game_file_path.path(), copy + "DEMO.OPS");
  wfc::testing::Script s;
  s.on_open("ID_card_deck_form", [](wfc::testing::Form& f) {
    f.click("cb_2");
    f.click("cb_1");
  });
  s.answer_file(files.set_path);
  s.on_open("ID_set_num_cards_to_add_form", [](wfc::testing::Form& f) { f.click("mainok"); });
  window().pick_menu(1131);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  for (const wfc::BoxRecord& b : s.boxes()) ADD_FAILURE() << b.caption << ": " << b.text;
  EXPECT_TRUE(fs::exists(copy + "DEMO-C2.SET"));
  EXPECT_FALSE(fs::exists(files.folder + "DEMO-C2.SET")) << "the deck went into the original's folder";
  EXPECT_EQ(card_set_path.folder(), copy);
  EXPECT_GT(card_symbol_count(1), 0);
}

// Cancel to the question opens nothing: the game open before stays, with its board.
TEST_F(AGameBesideAnotherBoardOfItsName, CancelOpensNothing) {
  const std::string copy = copy_demo_folder();
  ASSERT_NO_FATAL_FAILURE(mark_board(copy + "DEMO.MAP", 77));
  wfc::testing::Script s;
  s.answer_file(copy + "DEMO.OPS");
  s.answer_box(wfc::id_cancel, "Two Files of One Name");
  window().pick_menu(1003);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  EXPECT_EQ(game_file_path.path(), files.game_path);
  EXPECT_EQ(map_file_path.resolved(), files.board_path);
  ASSERT_FALSE(hex_array.empty());
  EXPECT_NE(hex_array[0].elevation, 77);
}

}  // namespace
}  // namespace kvrgame::test
