// Folders and names with letters outside ASCII, and spaces, through the play program's own file dialog:
// Save As, Open of the result, and the folder moved elsewhere and opened there, where the game finds its
// board, card files and pages beside it. The recent list, which the control panel reads too, names the game
// as the disk does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "game/data/files/open_game.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/preferences.h"
#include "game/data/model/symbol_tables.h"
#include "game/pools/tables/card_decks.h"
#include "panel/panel_files.h"
#include "platform/base/open_document.h"
#include "platform/base/system_path.h"
#include "platform/shell/program_folder.h"
#include "tests/support/demo_window.h"
#include "tests/support/long_paths.h"

namespace kvrgame::test {
namespace {

namespace fs = std::filesystem;

class AnyFolderNameRoundTrips : public DemoWindow {
 protected:
  // The whole demo: its deck's card files go along with the game.
  AnyFolderNameRoundTrips() { parts = kvr_demo::DemoParts{}; }

  // File > Open of `path`, Blue logging on; no box.
  void open_through_menu(const std::string& path) {
    wfc::testing::Script s;
    s.answer_file(path);
    log_in_as(s, 1, kvr_demo::blue_password);
    window().pick_menu(1003);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    for (const wfc::BoxRecord& b : s.boxes()) ADD_FAILURE() << b.caption << ": " << b.text;
  }
  // The game opened from `folder`, with its board, cards and pages from there.
  static void expect_opened_in(const std::string& folder, const std::string& name) {
    EXPECT_EQ(game_file_path.path(), folder + name + ".OPS");
    EXPECT_EQ(wfc::WFilePath(map_file_path.resolved()).path(), folder + "DEMO.MAP");
    EXPECT_EQ(wfc::resolve_existing(card_deck_set_path(card_set_path, 1)), folder + name + "-C1.SET");
    EXPECT_GE(card_back_class[0], 0) << "the deck did not load";
    EXPECT_EQ(info_page_index_path.resolved(), folder + name + ".IPX");
  }
};

TEST_F(AnyFolderNameRoundTrips, PlayProgram) {
  struct Row {
    const char* folder;
    const char* name;
  };
  // The third folder and name are outside Windows-1252, which the game file's texts are in; the last are in
  // it, but their bytes there would read back as UTF-8 ("Ã©" as "é"), so the file stores them as it stores
  // letters outside it.
  const Row rows[] = {
      {"Spiel ä", "Zug ä 1"}, {"Partie é", "Tour é"}, {"Игра ж", "Ход ж 2"}, {"Café Ã©", "Zug Ã©"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.folder);
    reopen_as(1);
    const std::string folder = dir.folder() + row.folder + "/";
    fs::create_directories(folder);
    const std::string game = folder + row.name + ".OPS";
    {
      wfc::testing::Script s;
      s.answer_file(game);
      s.answer_box(wfc::id_ok, "Copying Card Symbol Files");
      s.answer_box(wfc::id_yes, "Copy Map and Symbol Files?");
      window().pick_menu(1006);
      EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
      EXPECT_EQ(s.boxes().size(), 2u);
    }
    ASSERT_TRUE(fs::exists(game));
    EXPECT_EQ(game_changed, 0);
    EXPECT_TRUE(fs::exists(folder + "DEMO.MAP"));
    EXPECT_TRUE(fs::exists(folder + row.name + "-C1.SET"));
    EXPECT_EQ(kvr2::read_recent_lists(wfc::program_folder()).games[0], game);
    // Inside the game file the board's path is text, in the code page of the suite's files.
    std::ifstream in(game, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(bytes.find(wfc::stored_path(folder + "DEMO.MAP") + '\0'), std::string::npos);
    EXPECT_EQ(bytes.find(folder), std::string::npos) << "the system's bytes of the path";

    open_through_menu(game);
    expect_opened_in(folder, row.name);

    const std::string moved = dir.folder() + "moved " + row.folder + "/";
    fs::rename(folder, moved);
    open_through_menu(moved + row.name + ".OPS");
    expect_opened_in(moved, row.name);
    EXPECT_EQ(kvr2::read_recent_lists(wfc::program_folder()).games[0], moved + row.name + ".OPS");
  }
}

// A game whose board lies in a folder the game file cannot name, and not beside the game: the user is told
// before anything is written; No writes nothing, Yes saves.
TEST_F(AnyFolderNameRoundTrips, ABoardTheGameCannotNameIsToldBeforeTheSave) {
  const std::string board_folder = dir.folder() + "Карты/";
  fs::create_directories(board_folder);
  {
    wfc::testing::Script s;
    s.answer_file(board_folder + "DEMO.OPS");
    s.answer_box(wfc::id_ok, "Copying Card Symbol Files");
    s.answer_box(wfc::id_yes, "Copy Map and Symbol Files?");
    window().pick_menu(1006);
    ASSERT_TRUE(s.all_answers_used()) << s.unused_answers();
  }
  const std::string plain = dir.folder() + "plain/";
  fs::create_directories(plain);
  for (const int answer : {wfc::id_no, wfc::id_yes}) {
    SCOPED_TRACE(answer == wfc::id_yes ? "Yes" : "No");
    wfc::testing::Script s;
    s.answer_file(plain + "X.OPS");
    s.answer_box(wfc::id_ok, "Copying Card Symbol Files");
    s.answer_box(wfc::id_no, "Copy Map and Symbol Files?");
    s.answer_box(answer, "Save Game File As");
    window().pick_menu(1006);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    ASSERT_FALSE(s.boxes().empty());
    EXPECT_NE(s.boxes().back().text.find("DEMO.MAP"), std::string::npos) << s.boxes().back().text;
    EXPECT_EQ(fs::exists(plain + "X.OPS"), answer == wfc::id_yes);
    if (answer == wfc::id_no) {
      EXPECT_TRUE(fs::is_empty(plain));
      EXPECT_EQ(game_file_path.path(), board_folder + "DEMO.OPS");
    }
  }
}

// New Game takes the names Save As takes, in any letters: its first Save writes the game under the name as
// typed, beside its board, and the game opens from there.
TEST_F(AnyFolderNameRoundTrips, NewGameTakesAnyNameSaveAsTakes) {
  const char* const names[] = {"Spiel \xC3\xA4", "Partie \xC3\xA9 1",
                               "\xD0\x98\xD0\xB3\xD1\x80\xD0\xB0 \xD0\xB6"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    game_changed = 0;
    show_new_game_help = 0;
    {
      wfc::testing::Script s;
      s.on_open("ID_edit_text_form", [name](wfc::testing::Form& f) {
        f.type("textbox", wfc::shown_path(name));
        f.click("ok_button");
      });
      s.answer_file(files.board_path);
      window().pick_menu(1001);
      EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
      for (const wfc::BoxRecord& b : s.boxes()) ADD_FAILURE() << b.caption << ": " << b.text;
    }
    EXPECT_EQ(game_file_path.name(), name);
    const std::string game = files.folder + name + ".OPS";
    {
      wfc::testing::Script s;
      window().pick_menu(1005);
      for (const wfc::BoxRecord& b : s.boxes()) ADD_FAILURE() << b.caption << ": " << b.text;
    }
    ASSERT_TRUE(fs::exists(game));
    EXPECT_EQ(game_changed, 0);
    {
      // A game without players opens without a log-on.
      wfc::testing::Script s;
      s.answer_file(game);
      window().pick_menu(1003);
      EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
      for (const wfc::BoxRecord& b : s.boxes()) ADD_FAILURE() << b.caption << ": " << b.text;
    }
    EXPECT_EQ(game_file_path.path(), game);
    EXPECT_EQ(kvr2::read_recent_lists(wfc::program_folder()).games[0], game);
  }
}

// A copy of a game folder beside the original, opened while the original is still there: the board, its
// set and strips, the deck's card files and the info page all come from the copy. The original's files are
// spoilt, so that reading any of them would fail the open; the board and the deck differing, the user is
// asked about each and keeps the copy's, the default answer. The copy's files, not the original's, are the
// open game's to every other write; the next save names the copy's files, as the user chose.
TEST_F(AnyFolderNameRoundTrips, ACopiedGameFolderReadsEveryFileFromTheCopy) {
  const std::string original = files.folder;
  const std::string copy = dir.folder() + "Kopie \xC3\xA4 " + "of game/";
  fs::copy(original, copy, fs::copy_options::recursive);
  for (const auto& e : fs::directory_iterator(original))
    if (e.path().extension() != ".OPS")
      std::ofstream(e.path(), std::ios::binary | std::ios::trunc) << "spoilt";

  {
    wfc::testing::Script s;
    s.answer_file(copy + "DEMO.OPS");
    s.answer_box(wfc::id_yes, "Two Files of One Name");
    s.answer_box(wfc::id_yes, "Two Files of One Name");
    log_in_as(s, 1, kvr_demo::blue_password);
    window().pick_menu(1003);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    ASSERT_EQ(s.boxes().size(), 2u);
    EXPECT_NE(s.boxes()[0].text.find(wfc::shown_path(original + "DEMO.MAP")), std::string::npos);
    EXPECT_NE(s.boxes()[1].text.find(wfc::shown_path(original + "DEMO-C1.SET")), std::string::npos);
  }
  expect_opened_in(copy, "DEMO");
  EXPECT_EQ(sym_set_path.folder(), copy);
  EXPECT_GT(terrain_sym_count, 0);
  EXPECT_FALSE(info_page_index_path.resolved().empty());
  // The files it reads are the open game's: another write refuses those of the copy, not the original's.
  EXPECT_NE(wfc::open_document_refusal(copy + "demo-t1.bmp"), "");
  for (const auto& e : fs::directory_iterator(copy)) {
    SCOPED_TRACE(e.path().string());
    EXPECT_NE(wfc::open_document_refusal(e.path().string()), "");
  }
  for (const auto& e : fs::directory_iterator(original)) {
    SCOPED_TRACE(e.path().string());
    EXPECT_EQ(wfc::open_document_refusal(e.path().string()), "");
  }

  game_changed = 1;
  {
    wfc::testing::Script s;
    window().pick_menu(1005);
    for (const wfc::BoxRecord& b : s.boxes()) ADD_FAILURE() << b.caption << ": " << b.text;
  }
  std::ifstream in(copy + "DEMO.OPS", std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_NE(bytes.find(wfc::stored_path(copy + "DEMO.MAP") + '\0'), std::string::npos);
  EXPECT_EQ(bytes.find(wfc::stored_path(original)), std::string::npos) << "the saved game names the original";
}

// Over the system's limits no longer than it: a game in a folder of 250 characters, most of them Cyrillic,
// saved there with its board and cards and opened again.
TEST_F(AnyFolderNameRoundTrips, PlayProgramTakesAPathAsLongAsTheSystemDoes) {
  const std::string folder = kvr_test::long_cyrillic_folder(dir.folder(), 250, "DEMO.OPS");
  const std::string game = folder + "DEMO.OPS";
  ASSERT_EQ(kvr_test::characters_of(game), 250u);
  ASSERT_GT(game.size(), 300u);
  {
    wfc::testing::Script s;
    s.answer_file(game);
    s.answer_box(wfc::id_ok, "Copying Card Symbol Files");
    s.answer_box(wfc::id_yes, "Copy Map and Symbol Files?");
    window().pick_menu(1006);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    EXPECT_EQ(s.boxes().size(), 2u);
  }
  ASSERT_TRUE(fs::exists(game));
  open_through_menu(game);
  expect_opened_in(folder, "DEMO");
}

}  // namespace
}  // namespace kvrgame::test
