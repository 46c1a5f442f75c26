// New Game after a game with a deck and info pages: the new game starts with nothing of the game before it.
// Its saves name none of that game's card or page files, and its Save As into another folder copies none.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/data/files/info_page.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/preferences.h"
#include "game/pools/tables/card_decks.h"
#include "platform/base/file_stream.h"
#include "platform/base/system_path.h"
#include "tests/support/demo_window.h"

namespace kvrgame::test {
namespace {

namespace fs = std::filesystem;

class NewGameAfterAGameWithADeck : public DemoWindow {
 protected:
  NewGameAfterAGameWithADeck() { parts = kvr_demo::DemoParts{}; }
};

TEST_F(NewGameAfterAGameWithADeck, NamesAndCopiesNoneOfItsFiles) {
  ASSERT_FALSE(card_set_path.empty());
  ASSERT_NE(ip_array[0].kind, 0);
  game_changed = 0;
  show_new_game_help = 0;
  {
    wfc::testing::Script s;
    s.on_open("ID_edit_text_form", [](wfc::testing::Form& f) {
      f.type("textbox", "Fresh");
      f.click("ok_button");
    });
    s.answer_file(files.board_path);
    window().pick_menu(1001);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    for (const wfc::BoxRecord& b : s.boxes()) ADD_FAILURE() << b.caption << ": " << b.text;
  }
  EXPECT_TRUE(card_set_path.empty());
  EXPECT_TRUE(card_set_path_stored.empty());
  EXPECT_EQ(card_back_class[0], -1);
  EXPECT_EQ(card_symbol_count(0), 0);
  for (const ip_array_struct& page : ip_array) EXPECT_EQ(page.kind, 0);
  EXPECT_EQ(game_map_link_path, map_file_path);

  // Save As into another folder, the board and set going along: no card file goes with it.
  const std::string other = dir.folder() + "other/";
  fs::create_directories(other);
  {
    wfc::testing::Script s;
    s.answer_file(other + "Fresh.OPS");
    s.answer_box(wfc::id_yes, "Copy Map and Symbol Files?");
    window().pick_menu(1006);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    for (const wfc::BoxRecord& b : s.boxes()) EXPECT_EQ(b.caption, "Copy Map and Symbol Files?") << b.text;
  }
  ASSERT_TRUE(fs::exists(other + "Fresh.OPS"));
  for (const auto& e : fs::directory_iterator(other)) {
    const std::string name = e.path().filename().string();
    EXPECT_EQ(name.find("-C"), std::string::npos) << name << ": a card file of the game before";
    EXPECT_NE(e.path().extension(), ".IPX") << name;
  }
  wfc::ByteReader in;
  ASSERT_TRUE(in.open(other + "Fresh.OPS"));
  const std::vector<std::uint8_t>& bytes = in.bytes();
  // Nothing in the saved game names the folder of the game before: its board and set are the copies.
  const std::string before = wfc::stored_path(files.folder);
  EXPECT_EQ(std::search(bytes.begin(), bytes.end(), before.begin(), before.end()), bytes.end())
      << "the new game names a file of the game before";
}

}  // namespace
}  // namespace kvrgame::test
