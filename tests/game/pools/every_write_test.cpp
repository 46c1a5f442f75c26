// Every file a command writes lands where the user meant: the name is checked once its extension is on, a
// file of the open game is never written over by another command, a new deck leaves another game's card
// files alone, and a failed auto-save or recent-games list says what failed without reading as a lost game.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/data/files/auto_save.h"
#include "game/data/files/info_page.h"
#include "game/data/forms/info_page_form.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/hand_over.h"
#include "game/main/main_form.h"
#include "game/pools/tables/card_decks.h"
#include "platform/base/file_stream.h"
#include "platform/shell/program_folder.h"
#include "tests/game/pools/card_demo_fixture.h"

namespace kvrgame::test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

class EveryWriteLandsWhereTheUserMeant : public CardDemo {
 protected:
  void TearDown() override {
    wfc::fail_writes_for_tests(0);
    wfc::fail_group_rename_for_tests(0);
    autosave_on = 0;
    CardDemo::TearDown();
  }
  std::string folder() const { return wfc::WFilePath(files.game_path).folder(); }
  // Every file of the game's folder with its bytes.
  std::map<std::string, Bytes> folder_files() const {
    std::map<std::string, Bytes> all;
    for (const auto& e : fs::directory_iterator(folder()))
      if (e.is_regular_file()) all[e.path().filename().string()] = file_bytes(e.path().string());
    return all;
  }
  std::size_t boxes_captioned(const std::string& caption) const {
    std::size_t n = 0;
    for (const wfc::BoxRecord& b : script.boxes()) n += b.caption == caption;
    return n;
  }
  const wfc::BoxRecord* last_box(const std::string& caption) const {
    for (auto it = script.boxes().rbegin(); it != script.boxes().rend(); ++it)
      if (it->caption == caption) return &*it;
    return nullptr;
  }
  // The commands that write a picture or a list under a name the user types, each given the typed path;
  // `again_cancelled`: the dialog comes back once and is cancelled.
  void type_name(const std::string& typed, bool again_cancelled) {
    script.answer_file(typed);
    if (again_cancelled) script.cancel_file();
  }
  void screenshot(const std::string& typed, bool again_cancelled) {
    type_name(typed, again_cancelled);
    window().click("ScreenShot");
  }
  void board_picture(const std::string& typed, bool again_cancelled) {
    script.on_open("ID_print_screen_attributes", [](wfc::testing::Form& f) { f.click("ok"); });
    wfc::testing::PrintAnswer a;
    a.print_to_file = true;
    script.answer_print(a);
    type_name(typed, again_cancelled);
    window().pick_menu(1105);
  }
  void class_list(const std::string& typed, bool again_cancelled) {
    wfc::testing::PrintAnswer a;
    a.print_to_file = true;
    script.answer_print(a);
    type_name(typed, again_cancelled);
    window().pick_menu(1109);
  }
};

// A file of the open game reached by a name typed without its extension (or with it) is refused with a box
// naming it, and the dialog comes back; another file there is asked about, Cancel choosing again and No
// writing nothing.
TEST_F(EveryWriteLandsWhereTheUserMeant, FinalNamesAndOtherGamesFiles) {
  const auto shot = [this](const std::string& typed) { screenshot(typed, true); };
  const auto picture = [this](const std::string& typed) { board_picture(typed, true); };
  const auto list = [this](const std::string& typed) { class_list(typed, true); };
  using Command = std::function<void(const std::string&)>;
  struct Row {
    const char* what;
    Command command;
    std::string typed;    // in the game's folder
    std::string reached;  // the game's file it would have written over
  };
  const Row rows[] = {
      {"screenshot over a strip, no extension typed", shot,
       "DEMO-T1", "DEMO-T1.BMP"},
      {"screenshot over a mask strip in other letters", shot,
       "demo-m2", "DEMO-M2.BMP"},
      {"screenshot over a piece strip typed with its extension",
       shot, "DEMO-U2.bmp", "DEMO-U2.BMP"},
      {"board picture over a strip", picture, "DEMO-U3",
       "DEMO-U3.BMP"},
      {"class list over the info page", list, "DEMO.T0", "DEMO.T0"},
      {"class list over the board", list, "DEMO.MAP", "DEMO.MAP"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const std::string reached = wfc::resolve_existing(folder() + row.reached);
    ASSERT_FALSE(reached.empty()) << row.reached;
    const auto before = folder_files();
    const std::size_t refusals = boxes_captioned("File In Use");
    script.answer_box(wfc::id_ok, "File In Use");
    row.command(folder() + row.typed);
    EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
    ASSERT_EQ(boxes_captioned("File In Use"), refusals + 1);
    EXPECT_NE(last_box("File In Use")->text.find(wfc::WFilePath(reached).file_name()), std::string::npos)
        << last_box("File In Use")->text;
    EXPECT_EQ(folder_files(), before) << "no file of the folder changed";
  }

  // Another file that is there, reached through its extension and spelt in other letters: asked about.
  const std::string other = folder() + "SHOT.BMP";
  write_file(other, Bytes{'o', 'l', 'd'});
  script.answer_box(wfc::id_cancel, "File Exists!");
  screenshot(folder() + "shot", true);
  script.answer_box(wfc::id_no, "File Exists!");
  screenshot(folder() + "shot", false);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_EQ(file_bytes(other), (Bytes{'o', 'l', 'd'}));
  script.answer_box(wfc::id_yes, "File Exists!").answer_box(wfc::id_ok, "Execution message:");
  screenshot(folder() + "shot", false);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_GT(file_bytes(other).size(), 3u) << "the screenshot replaced the file it was asked about";
  EXPECT_FALSE(fs::exists(folder() + "shot.BMP")) << "and stands under that file's spelling, not beside it";

  // Save As with the name of another game typed without its extension: asked about under the name the game
  // is written as; No brings the dialog back, cancelled nothing changed.
  write_file(folder() + "OTHER.OPS", Bytes{'o', 't', 'h', 'e', 'r'});
  const auto before = folder_files();
  game_changed = 1;
  script.answer_file(folder() + "OTHER").answer_box(wfc::id_no, "Save Game File As").cancel_file();
  window().pick_menu(1006);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_NE(last_box("Save Game File As")->text.find("OTHER.OPS"), std::string::npos);
  EXPECT_EQ(folder_files(), before);
  EXPECT_EQ(game_file_path.path(), files.game_path);
}

// A game saved beside another one without its card files shares that game's card base: its new deck takes a
// card base of its own (its earlier deck copied there) and never touches the other game's second deck.
TEST_F(EveryWriteLandsWhereTheUserMeant, ANewDeckLeavesAnotherGamesCardFilesAlone) {
  make_deck(1);
  ASSERT_EQ(deck_pools().size(), 1u);
  // Save As "SECOND" in the same folder, without copying the card files.
  script.answer_file(folder() + "SECOND.OPS").answer_box(wfc::id_no, "Copy Card Symbol Files?");
  window().pick_menu(1006);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  ASSERT_EQ(wfc::WFilePath(game_file_path).file_name(), "SECOND.OPS");
  ASSERT_EQ(card_set_path.name(), "DEMO");
  // The first game's second deck, made since.
  const std::string theirs = folder() + "DEMO-C2.SET";
  write_file(theirs, card_set_bytes({"Their Back", "Their Card"}));
  write_file(folder() + "DEMO-C21.BMP", Bytes{'t', 'h', 'e', 'i', 'r'});
  const auto their_files = [&] {
    return std::vector<Bytes>{file_bytes(theirs), file_bytes(folder() + "DEMO-C21.BMP")};
  };
  const auto kept = their_files();

  make_deck(1);
  ASSERT_EQ(deck_pools().size(), 2u);
  EXPECT_EQ(their_files(), kept);
  EXPECT_EQ(card_set_path.name(), "SECOND");
  for (const char* f : {"SECOND-C1.SET", "SECOND-C2.SET", "SECOND-C21.BMP", "SECOND-C12.BMP"})
    EXPECT_TRUE(fs::exists(folder() + f)) << f;
  EXPECT_EQ(file_bytes(folder() + "SECOND-C1.SET"), file_bytes(folder() + "DEMO-C1.SET"));

  // A file of the game's own card base left by a deck since deleted is the game's own: replaced, unasked.
  write_file(folder() + "SECOND-C3.SET", Bytes{'l', 'e', 'f', 't'});
  make_deck(1);
  ASSERT_EQ(deck_pools().size(), 3u);
  EXPECT_EQ(file_bytes(folder() + "SECOND-C3.SET"), file_bytes(set_path));
  EXPECT_EQ(their_files(), kept);

  // A full disk: the deck's files are one group, none written, no deck.
  const auto before = folder_files();
  wfc::fail_writes_for_tests(ENOSPC);
  script.on_open("ID_card_deck_form", [](wfc::testing::Form& f) {
    f.click("cb_2");
    f.click("cb_1");
  });
  script.answer_file(set_path).answer_box(wfc::id_ok, "File Copy Error");
  as_gamemaster([this] { window().pick_menu(1131); });
  wfc::fail_writes_for_tests(0);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_EQ(deck_pools().size(), 3u);
  EXPECT_EQ(folder_files(), before);
}

// An info page and its index are written as one: the index failing at its rename leaves the page as it was
// (the old index naming it still), and says so.
TEST_F(EveryWriteLandsWhereTheUserMeant, AnInfoPageAndItsIndexAreWrittenTogether) {
  const auto before = folder_files();
  ASSERT_TRUE(before.count("DEMO.T0") && before.count("DEMO.IPX"));
  as_gamemaster([this] {
    window().pick_menu(1093);
    info_page* w = info_page_forms[0];
    ASSERT_NE(w, nullptr);
    w->b1.click();
    w->textbox.set_text("Changed orders");
    w->pagename.set_text("Changed");
    w->pagename.set_modified(true);
    wfc::fail_group_rename_for_tests(2);  // the page, then the index
    script.answer_box(wfc::id_ok, "Execution message:");
    w->ok.click();
  });
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_NE(script.boxes().back().text.find("DEMO.IPX"), std::string::npos) << script.boxes().back().text;
  EXPECT_EQ(folder_files(), before);
}

// The auto-save copy that cannot be written is told once, naming the copy and that the game is untouched,
// however many periods fail; once a copy is written again, a new failure is told again.
TEST_F(EveryWriteLandsWhereTheUserMeant, AFailedAutoSaveIsToldOnce) {
  const Bytes game_before = file_bytes(files.game_path);
  game_changed = 1;
  autosave_on = 5;
  start_autosave_timer(*form);
  wfc::fail_writes_for_tests(ENOSPC);
  script.answer_box(wfc::id_ok, "Auto-Save Failed");
  script.advance(4 * 5 * 60000);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  ASSERT_EQ(boxes_captioned("Auto-Save Failed"), 1u);
  const std::string& text = last_box("Auto-Save Failed")->text;
  EXPECT_NE(text.find("DEMO-AUTOSAVE.OPS"), std::string::npos) << text;
  EXPECT_NE(text.find("untouched"), std::string::npos) << text;
  EXPECT_EQ(file_bytes(files.game_path), game_before);
  EXPECT_EQ(game_changed, 1);

  wfc::fail_writes_for_tests(0);
  script.advance(5 * 60000);
  EXPECT_TRUE(fs::exists(folder() + "DEMO-AUTOSAVE.OPS"));
  wfc::fail_writes_for_tests(ENOSPC);
  script.answer_box(wfc::id_ok, "Auto-Save Failed");
  script.advance(3 * 5 * 60000);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_EQ(boxes_captioned("Auto-Save Failed"), 2u);
}

// A good save whose recent-games list cannot be written says the save worked.
TEST_F(EveryWriteLandsWhereTheUserMeant, ASaveWhoseRecentListFailsReadsAsSaved) {
  const std::string list = wfc::resolve_existing(wfc::program_folder() + "LASTGAME.LST");
  ASSERT_FALSE(list.empty());
  fs::remove(list);
  fs::create_directories(list + "/held");  // nothing can be renamed over it
  game_changed = 1;
  script.answer_box(wfc::id_ok, "Recent Games List Not Updated");
  window().pick_menu(1005);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_EQ(game_changed, 0);
  const std::string& text = last_box("Recent Games List Not Updated")->text;
  EXPECT_EQ(text.rfind("The game was saved.", 0), 0u) << text;
  for (const wfc::BoxRecord& b : script.boxes()) EXPECT_EQ(b.text.find("Could not open"), std::string::npos);
}

}  // namespace
}  // namespace kvrgame::test
