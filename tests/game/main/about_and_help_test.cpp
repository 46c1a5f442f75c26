// The about box from the Help menu, and the tips window that New Game opens beside the main window.
#include "tests/support/build_paths.h"
#include <gtest/gtest.h>

#include <QPoint>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/data/files/new_game.h"
#include "game/data/files/program_lists.h"
#include "game/data/model/preferences.h"
#include "game/main/about_box.h"
#include "game/main/main_form.h"
#include "game/main/menu_commands.h"
#include "game/main/new_game_help_form.h"
#include "game/main/program_state.h"
#include "game/replay/set_replay_delay_form.h"
#include "platform/shell/help.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "platform/wfc/application.h"
#include "platform/wfc/resources.h"
#include "platform/wfc/screen.h"
#include "tests/support/main_fixture.h"
#include "tests/support/test_output.h"

namespace kvrgame {
namespace {

using wfc::testing::Script;

class AboutAndHelp : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_program_state();
    form = create_main_form();
    ASSERT_NE(form, nullptr);
    wfc::process_pending();
  }
  void TearDown() override { reset_program_state(); }
  wfc::testing::Form window() { return wfc::testing::Form(*form); }
  void ship_help() {
    std::filesystem::copy_file(KVR_FIRST_TIME_HELP, dir.file(first_time_help_file),
                               std::filesystem::copy_options::overwrite_existing);
  }
  // New Game's last step, after the model was reset as New Game resets it.
  void new_game() {
    new_empty_game();
    open_new_game_help();
  }
  test::ProgramFolder dir;
  main_form* form = nullptr;
};

// Help > About shows the product picture, name and version; OK ends it.
TEST_F(AboutAndHelp, TheAboutBoxFromTheHelpMenu) {
  Script s;
  s.on_open("ID_AboutBox", [](wfc::testing::Form& f) {
    EXPECT_EQ(f.caption(), "About the KVR 2 Play Game Module");
    EXPECT_EQ(f.text("label_ProductName"), "KVR 2  (Play Game Module)");
    EXPECT_EQ(f.text("label_Version").rfind("Version ", 0), 0u);
    EXPECT_TRUE(f.screenshot((kvr_test::output_dir() / "about_box.png").string()));
    f.click("cb_OK");
  });
  window().pick_menu(1156);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  EXPECT_EQ(s.opened_forms(), std::vector<std::string>{"ID_AboutBox"});
  const wfc::Size size = wfc::bitmap_size(product_picture_resource);
  EXPECT_EQ(size.width, 100);
  EXPECT_EQ(size.height, 79);
  EXPECT_EQ(product_picture_pixels().size(), 100u * 79u);
}

// The shipped help text shows with its headings; the window sits beside the main window, which stays usable.
TEST_F(AboutAndHelp, TheShippedTipsShowWithTheirHeadings) {
  ship_help();
  show_new_game_help = 1;
  new_game();
  ASSERT_NE(new_game_help_window, nullptr);
  ASSERT_TRUE(new_game_help_window->created());
  wfc::testing::Form help(*new_game_help_window);
  EXPECT_EQ(help.caption(), "Tips For Making a New Game");
  const std::string text = new_game_help_window->rtb_1.plain_text().bytes();
  EXPECT_NE(text.find("Tips For Making a New Game"), std::string::npos);
  for (const char* heading : {"1. The board", "2. Players", "3. Classes", "4. Pieces", "6. Playing"})
    EXPECT_NE(text.find(heading), std::string::npos) << heading;
  EXPECT_EQ(text.find("\\par"), std::string::npos);
  EXPECT_FALSE(help.checked("checkbox_1"));
  EXPECT_TRUE(help.screenshot((kvr_test::output_dir() / "new_game_help_form.png").string()));
  help.close();
}

// The shipped help that every program opens covers the whole suite, a section for each program in the index
// and in the manual; the play program's items open them at its own. The way of play it tells is the
// program's: the replay is cleared, and the turn moved on, by Yes after watching the opponent's turn, and the
// keypad scrolls. Each program's help page is left as a screenshot.
TEST_F(AboutAndHelp, TheShippedHelpCoversTheSuiteAndOpensAtEachProgramsSection) {
  const std::filesystem::path shipped = std::filesystem::path(KVR_FIRST_TIME_HELP).parent_path();
  auto read = [](const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  };
  for (const char* page : {"KVR2.html", "KVR2MAN.html"})
    std::filesystem::copy_file(shipped / page, dir.file(page), std::filesystem::copy_options::overwrite_existing);
  const std::string index = read(shipped / "KVR2.html"), manual = read(shipped / "KVR2MAN.html");
  const std::string tips = read(KVR_FIRST_TIME_HELP);
  const char* const sections[] = {"play", "mapedit", "symedit", "basemaps", "panel"};
  for (const char* section : sections) {
    const std::string anchor = std::string("name=\"") + section + "\"";
    EXPECT_NE(index.find(anchor), std::string::npos) << section;
    EXPECT_NE(manual.find(anchor), std::string::npos) << section;
  }
  for (const std::string* text : {&index, &manual, &tips}) {
    EXPECT_EQ(text->find("arrow keys"), std::string::npos);
    EXPECT_NE(text->find("keypad"), std::string::npos);
  }
  // The turn's routine is the one the dialogs' defaults serve: Yes after Show All clears the watched turn
  // and moves the turn on; Next Turn alone, which clears the replay as it comes, only with none to watch.
  EXPECT_NE(manual.find("answer <b>Yes</b>"), std::string::npos);
  EXPECT_NE(manual.find("on its own is for a game with no replay waiting to be watched"), std::string::npos);
  EXPECT_NE(tips.find("answer {\\b Yes} to clear the replay and move the turn on"), std::string::npos);
  EXPECT_NE(tips.find("only when no replay waits to be watched"), std::string::npos);
  for (const std::string* text : {&manual, &tips}) {
    EXPECT_EQ(text->find("Do not tick"), std::string::npos);
    EXPECT_EQ(text->find("without ticking"), std::string::npos);
  }
  // The routine has the player stop after each action the first time (the setting as it comes passes the
  // opponent's moves without a stop), naming the options as "Replay Settings " captions them.
  // The pages break their lines anywhere: read as one line.
  auto one_line = [](std::string text) {
    for (char& c : text)
      if (c == '\n' || c == '\r') c = ' ';
    return text;
  };
  const std::string index_line = one_line(index), manual_line = one_line(manual);
  auto caption_of = [](const char* control) {
    for (const wfc::ControlTemplate& c : ID_set_replay_delay_form.controls)
      if (c.name == control) return c.text;
    return std::string("(no ") + control + ")";
  };
  for (const char* option : {"stop_button", "set_button", "no_delay_button"})
    for (const std::string* text : {&index_line, &manual_line, &tips})
      if (text != &index_line || std::string(option) != "set_button") {
        EXPECT_NE(text->find(caption_of(option)), std::string::npos) << option;
      }
  EXPECT_NE(manual_line.find("The first time, choose \"" + caption_of("stop_button") + "\""),
            std::string::npos);
  EXPECT_NE(tips.find("The first time, choose {\\b " + caption_of("stop_button") + "}"), std::string::npos);

  const auto out = kvr_test::output_dir();
  // The items are offered when the pages are there, as the menu bar finds them when it is built.
  remove_game_menus(*form);
  insert_game_menus(*form);
  window().pick_menu(1153);
  EXPECT_EQ(shell::help_anchor_shown(), "play");
  EXPECT_EQ(shell::help_window_caption(), "KVR 2 Help Index");
  EXPECT_TRUE(shell::help_window_screenshot((out / "help_index_kvrgame.png").string()));
  window().pick_menu(1154);
  EXPECT_EQ(shell::help_anchor_shown(), "play");
  EXPECT_EQ(shell::help_window_caption(), "KVR 2 Manual");
  EXPECT_TRUE(shell::help_window_screenshot((out / "help_manual_kvrgame.png").string()));
  // The other programs open the same pages at theirs.
  const std::pair<const char*, const char*> others[] = {
      {"mapedit", "kvrmap"}, {"symedit", "kvrsym"}, {"basemaps", "kvrbase"}, {"panel", "KVR2"}};
  for (const auto& [section, program] : others) {
    ASSERT_TRUE(shell::open_help(help_manual_file, shell::HelpCommand::contents, section));
    EXPECT_EQ(shell::help_anchor_shown(), section);
    EXPECT_TRUE(
        shell::help_window_screenshot((out / (std::string("help_manual_") + program + ".png")).string()));
  }
  shell::close_help();
}

// The tips open where the new game's board stays in sight: it is drawn from the top left of the main
// window's view. Beside the main window when the screen has room, else against the screen's right edge.
TEST_F(AboutAndHelp, TheTipsOpenWhereTheNewBoardStaysInSight) {
  show_new_game_help = 1;
  auto* view = static_cast<QWidget*>(form->native())->findChild<QWidget*>("mapscreen_frame");
  ASSERT_NE(view, nullptr);
  for (const wfc::ScreenSize screen : {wfc::ScreenSize{2000, 1200}, wfc::ScreenSize{1280, 1024}}) {
    SCOPED_TRACE(screen.width);
    wfc::set_screen_size_override(screen);
    new_game();
    ASSERT_NE(new_game_help_window, nullptr);
    const wfc::Rect main = form->rect(), tips = new_game_help_window->rect();
    // A small board at the view's top left.
    const QPoint origin = view->mapToGlobal(QPoint(0, 0));
    const wfc::Rect board{origin.x(), origin.y(), 200, 150};
    const bool overlap = tips.x < board.right() && board.x < tips.right() && tips.y < board.bottom() &&
                         board.y < tips.bottom();
    EXPECT_FALSE(overlap) << "tips at " << tips.x << "," << tips.y << " over the board at " << board.x << ","
                          << board.y;
    EXPECT_LE(tips.right(), screen.width);
    if (screen.width == 2000) {
      EXPECT_GE(tips.x, main.right());
    }
    wfc::testing::Form(*new_game_help_window).close();
  }
  wfc::set_screen_size_override({0, 0});
}

// Ticked and closed: the next New Game does not open the tips. Ticked and cleared: it does. Closed without
// touching the box: the preferences file is still written.
TEST_F(AboutAndHelp, TheCheckBoxDecidesTheNextNewGame) {
  show_new_game_help = 1;
  new_game();
  {
    wfc::testing::Form help(*new_game_help_window);
    help.click("checkbox_1");
    EXPECT_EQ(show_new_game_help, 0);
    std::filesystem::remove(dir.file("KVR_DFLT.LST"));
    help.close();
  }
  ASSERT_TRUE(std::filesystem::exists(dir.file("KVR_DFLT.LST")));
  std::ifstream in(dir.file("KVR_DFLT.LST"), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  ASSERT_EQ(bytes.size(), 28u);
  EXPECT_EQ(bytes[16], 0);
  // The object stays until the model is reset.
  EXPECT_NE(new_game_help_window, nullptr);
  new_game();
  EXPECT_EQ(new_game_help_window, nullptr);

  show_new_game_help = 1;
  new_game();
  {
    wfc::testing::Form help(*new_game_help_window);
    help.click("checkbox_1").click("checkbox_1");
    EXPECT_EQ(show_new_game_help, 1);
    help.close();
  }
  new_game();
  ASSERT_NE(new_game_help_window, nullptr);
  EXPECT_TRUE(new_game_help_window->created());

  std::filesystem::remove(dir.file("KVR_DFLT.LST"));
  wfc::testing::Form(*new_game_help_window).close();
  EXPECT_TRUE(std::filesystem::exists(dir.file("KVR_DFLT.LST")));
}

// A missing help file gives an empty box and no message; a New Game while the window is open replaces it
// (the reset closes the open window before the object goes).
TEST_F(AboutAndHelp, AMissingFileGivesAnEmptyBoxAndANewGameReplacesTheWindow) {
  Script s;
  show_new_game_help = 1;
  new_game();
  ASSERT_NE(new_game_help_window, nullptr);
  EXPECT_EQ(new_game_help_window->rtb_1.plain_text().bytes(), "");
  EXPECT_TRUE(s.boxes().empty());
  new_game_help_form* first = new_game_help_window;
  ASSERT_TRUE(first->created());
  const std::size_t open_before = wfc::open_forms().size();
  new_game();
  ASSERT_NE(new_game_help_window, nullptr);
  EXPECT_TRUE(new_game_help_window->created());
  EXPECT_EQ(wfc::open_forms().size(), open_before);
  // The model reset alone closes the window and frees the object.
  free_game_data();
  EXPECT_EQ(new_game_help_window, nullptr);
  EXPECT_EQ(wfc::open_forms().size(), open_before - 1);
  EXPECT_TRUE(s.boxes().empty());
}

}  // namespace
}  // namespace kvrgame
