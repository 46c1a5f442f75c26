// Opening a game of the first generation with the Open command: its set, its board and the game itself are
// converted in that order, the old files marked and the other version-1 files relinked, and the converted
// game opens again by the normal path.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>

#include "game/data/files/game_file.h"
#include "game/data/forms/rename_version1_file_form.h"
#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/symbol_tables.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "game/view/location_names.h"
#include "tests/support/demo_window.h"
#include "tests/support/kvrfile_summary.h"
#include "tests/support/v1_files.h"

namespace kvrgame {
namespace {

namespace fs = std::filesystem;
using kvr_test::Bytes;

// Every file of a folder with its bytes.
std::map<std::string, Bytes> folder_bytes(const std::string& folder) {
  std::map<std::string, Bytes> files;
  for (const auto& e : fs::directory_iterator(folder))
    files[e.path().filename().string()] = kvr_test::read_bytes(e.path().string());
  return files;
}

class V1Open : public test::DemoWindow {
 protected:
  void SetUp() override {
    test::DemoWindow::SetUp();
    old = dir.folder() + "old/";
    fs::create_directories(old);
    kvr_test::write_v1_set(old, "OLDSET", kvr_test::sample_v1_set());
    kvr_test::write_bytes(old + "OLDMAP.MAP", kvr_test::v1_board_bytes(kvr_test::sample_v1_board("OLDSET")));
    game = kvr_test::sample_v1_game("OLDMAP");
    kvr_test::write_bytes(old + "OLDGAME.OPS", kvr_test::v1_game_bytes(game));
    kvr_test::V1Game other = kvr_test::sample_v1_game("OLDMAP");
    other.title = "Other";
    other_bytes = kvr_test::v1_game_bytes(other);
    kvr_test::write_bytes(old + "OTHER.OPS", other_bytes);
  }

  // Opens FOLDER's old game through File > Open, converting its set, board and game under new names.
  void convert_through_open(wfc::testing::Script& s, const std::string& folder) {
    script_conversion(s, {"NEWSET", "NEWMAP", "NEWGAME"});
    s.answer_file(folder + "OLDGAME.OPS");
    s.answer_file(folder + "NEWMAP.MAP");
    s.answer_file(folder + "NEWGAME.OPS");
    window().pick_menu(1003);
  }

  // Answers the three name forms with `names` in turn, noting their captions, and every box as `boxes`
  // says (OK otherwise).
  void script_conversion(wfc::testing::Script& s, std::deque<std::string> names) {
    s.on_every_open("ID_RenameVersion1FileForm", [this, names](wfc::testing::Form& f) mutable {
      captions.push_back(f.caption());
      proposed.push_back(f.text("name_to_edit"));
      if (names.empty()) {
        f.close();
        return;
      }
      f.type("name_to_edit", names.front());
      names.pop_front();
      f.click("ok_button");
    });
    s.answer_unqueued([](const wfc::testing::BoxRecord& box) {
      if (box.caption == "Clear the KVR-1 Replay") return wfc::id_no;
      return box.caption == "Confirmation" ? wfc::id_yes : wfc::id_ok;
    });
    s.on_every_open("ID_log_on_form", [](wfc::testing::Form& d) {
      d.select("playerbox", 1);
      d.click("log_in");
    });
  }

  std::vector<std::string> captions_of(const wfc::testing::Script& s, const std::string& caption) {
    std::vector<std::string> texts;
    for (const auto& b : s.boxes())
      if (b.caption == caption) texts.push_back(b.text);
    return texts;
  }

  std::string old;
  kvr_test::V1Game game;
  Bytes other_bytes;
  std::vector<std::string> captions, proposed;
};

TEST_F(V1Open, TheOpenCommandConvertsSetBoardAndGameInThatOrderAndTheGameOpensAgain) {
  wfc::testing::Script s;
  convert_through_open(s, old);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  ASSERT_EQ(game_file_path.path(), old + "NEWGAME.OPS");

  EXPECT_EQ(captions,
            (std::vector<std::string>{"Version 1 Symbol Conversion", "Version 1 Map/Board Conversion",
                                      "Version 1 Game Conversion"}));
  EXPECT_EQ(proposed, (std::vector<std::string>{"OldSet", "OldBoard", "My Game"}));
  for (const char* f : {"NEWSET.SET", "NEWMAP.MAP", "NEWGAME.OPS", "OLDSET(Conv).SET", "OLDSET(Conv).TER",
                        "OLDSET(Conv).SYM", "OLDMAP(Conv).MAP", "OLDGAME(Conv).OPS", "OTHER.OPS"})
    EXPECT_TRUE(fs::exists(old + f)) << f;
  for (const char* f : {"OLDSET.SET", "OLDSET.TER", "OLDSET.SYM", "OLDMAP.MAP", "OLDGAME.OPS"})
    EXPECT_FALSE(fs::exists(old + f)) << f;
  for (char kind : {'T', 'U', 'M'})
    for (int z = 1; z <= 3; ++z) {
      std::string strip = old + "NEWSET-" + kind + std::to_string(z) + ".BMP";
      EXPECT_TRUE(fs::exists(strip)) << strip;
    }
  // The second game names the new board, and nothing else of it changed.
  Bytes expected = other_bytes;
  const std::string from = "OLDMAP.MAP", to = "NEWMAP.MAP";
  auto at = std::search(expected.begin(), expected.end(), from.begin(), from.end());
  ASSERT_NE(at, expected.end());
  std::copy(to.begin(), to.end(), at);
  EXPECT_EQ(kvr_test::read_bytes(old + "OTHER.OPS"), expected);
  EXPECT_EQ(captions_of(s, "Additional File Modification").size(), 3u);

  // The converted game as the play program holds it.
  EXPECT_EQ(loaded_game_version, 1);
  EXPECT_EQ(class_end_index(), 3u);
  EXPECT_EQ(unit_count, 8);  // four pieces and four from the pools
  EXPECT_EQ(pool_end_index(), 2);
  EXPECT_EQ(replay_action_openers().size(), 9u);
  EXPECT_EQ(hex_count, 30);
  EXPECT_EQ(terrain_sym_count, 3);
  EXPECT_EQ(unit_sym_count, 3);

  // Opened again by the normal path, it holds the same.
  const std::vector<std::uint8_t> saved_replay(replay_array.get(),
                                               replay_array.get() + replay_stream_length());
  wfc::testing::Script again;
  again.answer_file(old + "NEWGAME.OPS");
  again.answer_unqueued([](const wfc::testing::BoxRecord&) { return wfc::id_ok; });
  again.on_every_open("ID_log_on_form", [](wfc::testing::Form& d) {
    d.select("playerbox", 1);
    d.click("log_in");
  });
  window().pick_menu(1003);
  ASSERT_EQ(game_file_path.path(), old + "NEWGAME.OPS");
  EXPECT_EQ(loaded_game_version, game_file_version);
  EXPECT_EQ(class_end_index(), 3u);
  EXPECT_EQ(unit_count, 8);
  EXPECT_EQ(pool_end_index(), 2);
  const std::vector<std::uint8_t> read_replay(replay_array.get(),
                                              replay_array.get() + replay_stream_length());
  EXPECT_EQ(read_replay, saved_replay);

  const std::vector<std::string> summary = kvr_test::kvrfile_summary(old + "NEWGAME.OPS");
  for (const char* line : {"classes: 3", "pieces in pools: 4", "players: 2", "pools: 2", "replay actions: 9"})
    EXPECT_NE(std::find(summary.begin(), summary.end(), line), summary.end()) << line;
}

// The sample board has one map sheet, spanning the board: its locations take their names from it as soon
// as the board is converted, the same names its saved file gives when the game is opened again.
TEST_F(V1Open, AOneSheetBoardNamesItsLocationsAlikeConvertedAndOpenedAgain) {
  const auto names = [] {
    std::vector<std::string> all;
    for (int h = 0; h < hex_count; ++h) all.push_back(hex_location_text(h));
    return all;
  };
  wfc::testing::Script s;
  convert_through_open(s, old);
  ASSERT_EQ(game_file_path.path(), old + "NEWGAME.OPS");
  ASSERT_EQ(mapsheet_array.size(), 2u);  // the sheet and the end record
  const std::vector<std::string> converted = names();
  ASSERT_EQ(converted.size(), 30u);
  EXPECT_EQ(converted[0], "A1 0101");
  EXPECT_EQ(converted[29], "A1 0605");

  wfc::testing::Script again;
  again.answer_file(old + "NEWGAME.OPS");
  again.on_every_open("ID_log_on_form", [](wfc::testing::Form& d) {
    d.select("playerbox", 1);
    d.click("log_in");
  });
  window().pick_menu(1003);
  ASSERT_EQ(game_file_path.path(), old + "NEWGAME.OPS");
  EXPECT_TRUE(again.boxes().empty());
  EXPECT_EQ(names(), converted);
}

// Games of the first generation with their own players and replays, each converted by the Open command in
// a folder of its own beside the set and board it names.
class V1OpenGame : public V1Open {
 protected:
  void convert(const kvr_test::V1Game& g) {
    const std::string folder = dir.folder() + "old" + std::to_string(++folders) + "/";
    fs::create_directories(folder);
    kvr_test::write_v1_set(folder, "OLDSET", kvr_test::sample_v1_set());
    kvr_test::write_bytes(folder + "OLDMAP.MAP",
                          kvr_test::v1_board_bytes(kvr_test::sample_v1_board("OLDSET")));
    kvr_test::write_bytes(folder + "OLDGAME.OPS", kvr_test::v1_game_bytes(g));
    wfc::testing::Script s;
    convert_through_open(s, folder);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    ASSERT_EQ(game_file_path.path(), folder + "NEWGAME.OPS");
  }
  static std::vector<std::string> player_names() {
    std::vector<std::string> names;
    for (int i = 0; i < player_count(); ++i) names.push_back(player_name(i));
    return names;
  }
  static std::vector<int> kinds() {
    std::vector<int> out;
    for (int opener : replay_action_openers())
      out.push_back(replay_array[static_cast<std::size_t>(opener) + 1]);
    return out;
  }
  int folders = 0;
};

// A player kept without a name is converted under a name of his own; the players behind him stay, and so
// do their classes' owners.
TEST_F(V1OpenGame, APlayerWithoutANameIsConvertedUnderAGivenName) {
  struct row {
    std::vector<std::string> players, converted;
  };
  const row rows[] = {{{"BLUE", ""}, {"BLUE", "Player 2"}},
                      {{"", "RED"}, {"Player 1", "RED"}},
                      {{"Player 2", "", "RED"}, {"Player 2", "Player 3", "RED"}}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.converted.back());
    kvr_test::V1Game g = kvr_test::sample_v1_game("OLDMAP");
    g.players = r.players;
    ASSERT_NO_FATAL_FAILURE(convert(g));
    EXPECT_EQ(player_names(), r.converted);
    for (std::size_t c = 0; c < class_end_index(); ++c) {
      const int owner = class_array[c].owner;
      EXPECT_TRUE(owner >= 200 || owner < player_count()) << c;
    }
  }
}

// The last action before the replay's end is converted whatever its kind.
TEST_F(V1OpenGame, TheLastActionOfTheReplayIsKept) {
  struct row {
    std::function<void(kvr_test::V1Replay&)> last;
    std::vector<int> kinds;
  };
  const row rows[] = {
      {[](kvr_test::V1Replay& r) {
         r.dice({3, 5}).text("Hello v1");
       },
       {replay_kind_move, replay_kind_move, replay_kind_die_roll, replay_kind_comment}},
      {[](kvr_test::V1Replay& r) {
         r.dice({3, 5});
       },
       {replay_kind_move, replay_kind_move, replay_kind_die_roll}},
      {[](kvr_test::V1Replay& r) { r.combat({0}, {1}); },
       {replay_kind_move, replay_kind_move, replay_kind_combat}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.kinds.size());
    kvr_test::V1Game g = kvr_test::sample_v1_game("OLDMAP");
    g.replay = kvr_test::V1Replay();
    g.replay.header(6, 0).header(8, 1).header(12, 2).header(13, 0);
    g.replay.move({0}, 6, {12, 13}, 13).jump({1}, 8, 14);
    r.last(g.replay);
    ASSERT_NO_FATAL_FAILURE(convert(g));
    EXPECT_EQ(kinds(), r.kinds);
  }
}

// Cancel at each question leaves the folder as it was, whatever was converted before it.
TEST_F(V1Open, CancelAtAnyQuestionLeavesTheFolderByteIdentical) {
  const auto before = folder_bytes(old);
  struct Case {
    const char* what;
    std::deque<std::string> names;   // the name forms answered; the next one is closed
    std::vector<std::string> saves;  // the save dialogs' answers, "" a cancel
  };
  for (const Case& c : {Case{"set name", {}, {}}, Case{"board name", {"NEWSET"}, {}},
                        Case{"board save", {"NEWSET", "NEWMAP"}, {""}},
                        Case{"game name", {"NEWSET", "NEWMAP"}, {"NEWMAP.MAP"}},
                        Case{"game save", {"NEWSET", "NEWMAP", "NEWGAME"}, {"NEWMAP.MAP", ""}}}) {
    SCOPED_TRACE(c.what);
    wfc::testing::Script s;
    captions.clear();
    script_conversion(s, c.names);
    s.answer_file(old + "OLDGAME.OPS");
    for (const std::string& save : c.saves) {
      if (save.empty())
        s.cancel_file();
      else
        s.answer_file(old + save);
    }
    window().pick_menu(1003);
    EXPECT_TRUE(game_file_path.empty() || game_file_path.path().find("NEW") == std::string::npos);
    EXPECT_EQ(folder_bytes(old), before);
  }
}

}  // namespace
}  // namespace kvrgame
