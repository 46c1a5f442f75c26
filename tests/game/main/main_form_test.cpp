/*
 * Drives the program's main window: each test opens it with create_main_form, acts on it through
 * menus, keys, posted messages, split bars or a virtual clock, and checks the globals and controls
 * that change. The fixture resets program state before each test. Afterwards it destroys any
 * window still open and clears the small game, the services, the game path, the changed flag,
 * auto-save and the stored information box size, so no test leaks state into the next. Message
 * boxes, file forms, timers and program starts are answered or recorded by a Script or
 * StartRecorder that must be set up before the action that shows them.
 */
#include "game/main/main_form.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "assets/program_pictures.h"
#include "game/data/files/auto_save.h"
#include "game/data/files/program_lists.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/preferences.h"
#include "game/data/model/program_services.h"
#include "game/main/main_keys.h"
#include "game/main/program_state.h"
#include "game/pools/card_windows.h"
#include "game/replay/record/turns.h"
#include "game/view/draw_board.h"
#include "platform/gdi/bmp_file.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "platform/testing/start_recorder.h"
#include "platform/wfc/application.h"
#include "platform/wfc/message_box.h"
#include "tests/support/main_fixture.h"
#include "tests/support/test_output.h"

namespace kvrgame {
namespace {

using wfc::testing::Script;

class MainForm : public ::testing::Test {
 protected:
  // The window reads and writes shared globals, so every test starts from the same reset program
  // state.
  void SetUp() override { reset_program_state(); }
  // Checks main_form_ptr before destroying because some tests close the window themselves;
  // info_box_height and info_box_width go back to -1 after a split-bar drag may have set them.
  void TearDown() override {
    if (main_form_ptr) {
      main_form_ptr->destroy();
      delete_main_form();
    }
    test::clear_small_game();
    install_services(nullptr);
    game_file_path = wfc::WFilePath();
    game_changed = 0;
    autosave_on = 0;
    info_box_height = info_box_width = -1;
  }
  // Wraps create_main_form so each test gets the window by reference; TearDown, not the test,
  // destroys it.
  main_form& open() {
    main_form* f = create_main_form();
    EXPECT_NE(f, nullptr);
    return *f;
  }
  // Program folder for the test's files; dir.file and dir.folder build paths inside it.
  test::ProgramFolder dir;
  // Answers boxes, file dialogs and forms in the order they were queued, and drives the virtual
  // clock; each answer must be queued before the call that shows its box.
  Script script;
};

TEST_F(MainForm, StartsWithoutAGameAndTheControlsOfNoGame) {
  main_form& f = open();
  EXPECT_EQ(f.caption().bytes(), "Play Game  KVR 2");
  EXPECT_EQ(f.status_bar.pane_text(0).bytes(),
            "No game loaded.  Click on the folder button or 'File' from the main menu.");
  // status_mode stays 0 until show_status_line sets a mode, as StatusLineChangesPanesWithTheMode
  // shows.
  EXPECT_EQ(f.status_mode, 0);
  // Without a game the menu bar holds File, Preferences and Help.
  ASSERT_EQ(f.Mainmenu.count(), 3);
  EXPECT_EQ(f.Mainmenu.at(0)->text().bytes(), "&File");
  EXPECT_EQ(f.Mainmenu.at(1)->text().bytes(), "&Preferences");
  EXPECT_EQ(f.Mainmenu.at(2)->text().bytes(), "&Help");
  // Id 1005 is disabled without a game; GameMenusComeAndGoWithTheirIds sees it enabled once the
  // game menus are in.
  EXPECT_FALSE(f.Mainmenu.enabled(1005));
  EXPECT_FALSE(f.game_menus_shown);

  // The form driver finds controls by their names.
  wfc::testing::Form d(f);
  EXPECT_TRUE(d.enabled("open_button"));
  for (const char* off :
       {"ok_button", "save_button", "undo_button", "zoom_in_button", "zoom_out_button", "redraw_button"})
    EXPECT_FALSE(d.enabled(off)) << off;
  for (const char* hidden : {"roll_die_button", "comment_button", "cycle_button", "new_button", "goto_button",
                             "ScreenShot", "gen_1", "gen_2", "gen_3"})
    EXPECT_FALSE(d.visible(hidden)) << hidden;
  EXPECT_TRUE(d.visible("mapscreen_frame"));
  // Opening the window also stores it in the parent_form global.
  EXPECT_EQ(parent_form, &f);
  // The lower layers reach the forms and this window through the services it installed.
  EXPECT_EQ(services().main_window(), &f);
}

TEST_F(MainForm, GameMenusComeAndGoWithTheirIds) {
  main_form& f = open();
  insert_game_menus(f);
  ASSERT_EQ(f.Mainmenu.count(), 12);
  const char* titles[] = {"&File",       "&Edit",      "&New",      "F&acing", "&Replay",      "&Game",
                          "&Info-Pages", "Prin&touts", "Ad&vanced", "&Cards",  "&Preferences", "&Help"};
  // File stays first, and Preferences and Help stay last, around the nine game menus.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(f.Mainmenu.at(i)->text().bytes(), titles[i]);
  EXPECT_TRUE(f.Mainmenu.enabled(1005));
  EXPECT_TRUE(f.Mainmenu.enabled(1006));
  // The right-button options stand at position 19 of the Game menu.
  wfc::Menu* game = f.Mainmenu.popup_at(5);
  ASSERT_NE(game, nullptr);
  ASSERT_NE(game->popup_at(19), nullptr);
  EXPECT_EQ(game->at(19)->text().bytes(), "Right Mouse Button Options");
  // find reaches into submenus, so ids from several game menus are all found from the bar.
  for (int id : {1001, 1026, 1038, 1054, 1065, 1091, 1103, 1111, 1129, 1134, 1151, 1156})
    EXPECT_NE(f.Mainmenu.find(id), nullptr) << id;
  EXPECT_EQ(f.Mainmenu.find(1042)->help_text().bytes(), "Draw stack symbol on top of pieces");
  // Removing the game menus brings back the three no-game menus; the popup menus held on the form
  // stay usable.
  remove_game_menus(f);
  EXPECT_EQ(f.Mainmenu.count(), 3);
  EXPECT_EQ(f.hammer_menu.find(10007)->text().bytes(), "Add P&ieces");
  // Id 10009 names different items in rmb_options and card_menu, so ids are looked up per menu.
  EXPECT_EQ(f.rmb_options.find(10009)->text().bytes(), "Single LOS ");
  EXPECT_EQ(f.card_menu.find(10009)->text().bytes(), "&Standard Piece Form");
}

TEST_F(MainForm, TheWindowKeepsItsSizeDownTo560WideAndTheLayoutFillsIt) {
  main_form& f = open();
  // 400 is narrower than the window manager lets the window be: it stops at 560, with nothing left over.
  for (int asked : {400, 560, 1400}) {
    f.resize(asked, 600);
    wfc::Size c = f.client_size();
    SCOPED_TRACE(asked);
    // The frame is what the window adds around its client area. For example, a frame of 16 with
    // 1400 asked gives a client 1384 wide, while 400 asked still gives 560.
    const int frame = f.rect().width - c.width;
    EXPECT_LE(frame, 20);
    EXPECT_EQ(c.width, std::max(asked - frame, 560));
    wfc::Rect hex = f.hex_info_box.rect(), unit = f.unit_info_box.rect(), map = f.mapscreen_frame.rect();
    // The hex box ends 2 pixels from the right edge, and the unit box ends 9 pixels before the hex
    // box, leaving room for the split bar.
    EXPECT_EQ(hex.x + hex.width, c.width - 2);
    EXPECT_EQ(unit.x + unit.width, hex.x - 9);
    EXPECT_LE(hex.y + hex.height, c.height);
    EXPECT_GT(map.width, 0);
    EXPECT_LT(map.y + map.height, hex.y);
    EXPECT_EQ(f.vscroll_map.rect().x, map.x + map.width + 3);
    EXPECT_EQ(f.vscroll_map.rect().right(), c.width - 1);
    EXPECT_EQ(f.button_frame.rect().right(), c.width + 10);
  }
}

TEST_F(MainForm, StartsWideEnoughForEveryMenuOfAGame) {
  // Stored preferences from a window narrower than the menu bar.
  main_window_rect[2] = 560;
  write_preferences();
  main_form& f = open();
  insert_game_menus(f);
  // Measured with all twelve game menus in the bar.
  const int bar = f.menu_bar_width();
  ASSERT_GT(bar, 560);  // else this test shows nothing
  EXPECT_GE(f.client_size().width, bar);
}

// Cancel at the save question makes close return false with no further box, so the exit
// confirmation never appears.
TEST_F(MainForm, CancelAtTheSaveQuestionNeverAsksToExit) {
  main_form& f = open();
  game_changed = 1;
  script.answer_box(wfc::id_cancel, "Current Game Not Saved!");
  EXPECT_FALSE(f.close());
  EXPECT_TRUE(f.created());
  ASSERT_EQ(script.boxes().size(), 1u);
  EXPECT_TRUE(script.all_answers_used());
}

TEST_F(MainForm, CancelAtReallyExitClosesDeckWindowsButKeepsHands) {
  main_form& f = open();
  deck_forms[3] = new deck_form;
  hand_forms[2] = new card_hand_form;
  script.answer_box(wfc::id_cancel, "Confirmation", "Really want to exit?");
  EXPECT_FALSE(f.close());
  EXPECT_TRUE(f.created());
  // Even a cancelled exit deletes deck windows and nulls their slots; hand windows stay, so the
  // test deletes its own.
  EXPECT_EQ(deck_forms[3], nullptr);
  EXPECT_NE(hand_forms[2], nullptr);
  delete hand_forms[2];
  hand_forms[2] = nullptr;
  EXPECT_EQ(script.boxes().back().icon, wfc::Icon::question);
}

TEST_F(MainForm, OkAtReallyExitWritesThePreferencesAndEnds) {
  main_form& f = open();
  // Removed first, so its presence after close proves that close wrote it.
  std::filesystem::remove(dir.file("KVR_DFLT.LST"));
  f.resize(700, 500);
  script.answer_box(wfc::id_ok, "Confirmation");
  // Records program starts instead of running them; the queued answer makes the start fail.
  shell::testing::StartRecorder starts;
  // No control panel installed: the player is told, and the program ends all the same.
  starts.answer({false, -1});
  script.answer_box(wfc::id_ok, "Program Not Found",
                    "The control panel KVR2 was not found in the program directory:\n\r" + dir.folder());
  EXPECT_TRUE(f.close());
  EXPECT_FALSE(f.created());
  EXPECT_TRUE(std::filesystem::exists(dir.file("KVR_DFLT.LST")));
  // The stored size comes from the 700 by 500 resize above.
  EXPECT_EQ(main_window_rect[2], 700);
  EXPECT_EQ(main_window_rect[3], 500);
  ASSERT_EQ(starts.starts().size(), 1u);
  // Closing starts KVR2.EXE from the program folder, with no arguments and without waiting for it.
  EXPECT_EQ(starts.starts()[0].program, dir.folder() + "KVR2.EXE");
  EXPECT_TRUE(starts.starts()[0].arguments.empty());
  EXPECT_EQ(starts.starts()[0].working_folder, dir.folder());
  EXPECT_FALSE(starts.starts()[0].wait);
  EXPECT_EQ(unit_info, nullptr);  // the model was freed
}

TEST_F(MainForm, BoardKeysAreTakenOnlyWithABoardAndLeaveTheMenuKeysAlone) {
  main_form& f = open();
  // Without a game main_form_key_down returns false, so the key goes on to other handlers.
  EXPECT_FALSE(main_form_key_down(f, 102, 0));  // no board: left to others
  test::make_small_game({"Alice"});
  // map_paint_enabled decides whether the board takes keys; with it off, keys pass on again even
  // though the game is still loaded.
  map_paint_enabled = 1;
  EXPECT_TRUE(main_form_key_down(f, 'Q', 0));  // swallowed
  EXPECT_TRUE(main_form_key_down(f, 102, 0));
  EXPECT_TRUE(main_form_key_down(f, 102, key_ctrl));
  // Ctrl and Alt combinations the menus use are passed on, not swallowed like Q.
  EXPECT_FALSE(main_form_key_down(f, 'N', key_ctrl));
  EXPECT_FALSE(main_form_key_down(f, 'F', key_alt));
  map_paint_enabled = 0;
  EXPECT_FALSE(main_form_key_down(f, 102, 0));
}

TEST_F(MainForm, AcceleratorReachesTheMenuBeforeTheBoard) {
  main_form& f = open();
  test::make_small_game({"Alice"});
  map_paint_enabled = 1;
  // Ctrl+Q picks Exit, which asks before ending; the board's key handler never sees it.
  script.answer_box(wfc::id_cancel, "Confirmation");
  // The key goes to open_button. The menu's accelerator acts first, and its Exit shows the
  // confirmation; cancelling it keeps the window open.
  wfc::testing::Form(f).key('Q', wfc::mod_ctrl, "open_button");
  EXPECT_TRUE(script.all_answers_used());
  EXPECT_TRUE(f.created());
}

TEST_F(MainForm, AutoSaveOnTheVirtualClockWritesTheCopyAndKeepsTheFlag) {
  main_form& f = open();
  test::make_small_game({"Alice"});
  game_file_path = wfc::WFilePath(dir.file("Battle.OPS"));
  const std::string copy = dir.file("Battle-AUTOSAVE.OPS");
  // Each write is seen as the copy coming back after the test took it away.
  auto written = [&] {
    bool there = std::filesystem::exists(copy);
    std::filesystem::remove(copy);
    return there;
  };
  game_changed = 1;
  // autosave_on is in minutes: 10 gives the 600000 ms interval that the auto-save menu test also
  // checks.
  autosave_on = 10;
  start_autosave_timer(f);
  // One millisecond short of ten minutes nothing is written, and the last millisecond brings the
  // save.
  script.advance(10 * 60000 - 1);
  EXPECT_FALSE(written());
  script.advance(1);
  EXPECT_TRUE(written());
  // Only the -AUTOSAVE copy is written: the game file is not created, game_changed stays 1, and
  // the game path is unchanged.
  EXPECT_FALSE(std::filesystem::exists(dir.file("Battle.OPS")));
  EXPECT_EQ(game_changed, 1);
  EXPECT_EQ(game_file_path.path(), dir.file("Battle.OPS"));
  script.advance(10 * 60000);  // the countdown starts again after each save
  EXPECT_TRUE(written());
  autosave_on = 0;
  script.advance(10 * 60000);
  EXPECT_TRUE(written());  // the tick that finds auto-save off writes once more and stops
  script.advance(30 * 60000);
  // After that last write the timer has stopped, so thirty more minutes give no copy.
  EXPECT_FALSE(written());
}

TEST_F(MainForm, PostedMessagesCloseCardWindowsAndIgnoreOtherValues) {
  main_form& f = open();
  deck_forms[0] = new deck_form;
  hand_forms[19] = new card_hand_form;
  // The window ignores these values, so the deck window survives.
  for (int v : {2, 6, 7, 8, 9}) f.post_message(v);
  script.deliver_posted();
  EXPECT_NE(deck_forms[0], nullptr);
  // After 1 and 5 are delivered, card_to_place has taken card_pile_index (42), and both card
  // windows are deleted and their slots nulled.
  card_pile_index = 42;
  f.post_message(1);
  f.post_message(5);
  script.deliver_posted();
  EXPECT_EQ(f.card_to_place, 42);
  EXPECT_EQ(deck_forms[0], nullptr);
  EXPECT_EQ(hand_forms[19], nullptr);

  // A deck window that closed before the main window got to its message is no longer acted on.
  deck_form* gone = new deck_form;
  active_deck_form = gone;
  f.post_message(10);
  // Deleted between posting and delivery; after delivery active_deck_form is null.
  delete gone;
  script.deliver_posted();
  EXPECT_EQ(active_deck_form, nullptr);
  // Puts back the pile index after the 42 used above.
  card_pile_index = -1;
}

TEST_F(MainForm, StatusLineChangesPanesWithTheMode) {
  main_form& f = open();
  test::make_small_game({"Alice"});
  logged_on_player = 0;
  game_turn = 0;
  game_file_path = wfc::WFilePath("/games/Battle.OPS");
  // Mode 1: pane 0 names the logged-on player, and pane 1 shows the game file's name without
  // folder or extension.
  show_status_line(f, 1);
  EXPECT_EQ(f.status_bar.pane_text(0).bytes(), "Normal Mode  (Alice)");
  EXPECT_EQ(f.status_bar.pane_text(1).bytes(), "Game:  Battle");
  // Mode 5 fills pane 0 with the move prompt and empties the other panes. Going back to mode 1
  // restores the game pane and a turn pane that reads Set-up for turn 0.
  show_status_line(f, 5);
  EXPECT_EQ(f.status_bar.pane_text(0).bytes(),
            "Moving Pieces: (Alice)  Click on the next hex/location in path, or the OK button when done.");
  EXPECT_EQ(f.status_bar.pane_text(1).bytes(), "");  // the game and turn panes are gone
  EXPECT_EQ(f.status_mode, 5);
  show_status_line(f, 1);
  EXPECT_EQ(f.status_bar.pane_text(1).bytes(), "Game:  Battle");
  EXPECT_EQ(f.status_bar.pane_text(2).bytes(), "Turn:  0  Set-up");
}

// Without a game the window shows the start picture the build writes, which names the suite.
TEST_F(MainForm, TheTitleScreenShowsTheStartPicture) {
  // Written before the window opens, in the program folder where the title screen reads
  // mainscrn.bmp.
  ASSERT_TRUE(gdi::write_bmp_file(dir.file("mainscrn.bmp"), assets::start_picture()));
  main_form& f = open();
  f.resize(800, 600);
  redraw_board();
  wfc::process_pending();
  const std::string png = (kvr_test::output_dir() / "kvrgame_title_screen.png").string();
  EXPECT_TRUE(f.screenshot(png));
  // The size check expects more than a near-empty image.
  EXPECT_GT(std::filesystem::file_size(png), 5000u);
}

TEST_F(MainForm, ScreenshotOfTheWindow) {
  main_form& f = open();
  f.resize(800, 600);
  std::string png = (kvr_test::output_dir() / "main_form_no_game.png").string();
  EXPECT_TRUE(f.screenshot(png));
  EXPECT_TRUE(std::filesystem::exists(png));
}

}  // namespace
}  // namespace kvrgame

namespace kvrgame {
namespace {

TEST_F(MainForm, AutoSaveMenuAsksForMinutesAndAsksBeforeTurningItOff) {
  main_form& f = open();
  insert_game_menus(f);
  // on_open runs the lambda when the named form opens. Cancelling leaves auto-save off, the timer
  // stopped and the item unchecked.
  script.on_open("ID_set_autosave_timer_form", [](wfc::testing::Form& d) { d.click("cancel"); });
  f.Mainmenu.choose(1073);
  EXPECT_EQ(autosave_on, 0);
  EXPECT_FALSE(f.autosave_timer.running());
  EXPECT_FALSE(f.Mainmenu.checked(1073));

  script.on_open("ID_set_autosave_timer_form", [](wfc::testing::Form& d) {
    // One step up on the spinner gives 10 minutes: autosave_on becomes 10, and the timer runs
    // every 600000 ms.
    d.spin("updown_1", +1);
    d.click("ok");
  });
  f.Mainmenu.choose(1073);
  EXPECT_EQ(autosave_on, 10);
  EXPECT_TRUE(f.autosave_timer.running());
  EXPECT_EQ(f.autosave_timer.interval(), 600000);
  EXPECT_TRUE(f.Mainmenu.checked(1073));

  // Choosing the item while auto-save is on asks first: cancel keeps 10, and OK turns auto-save
  // off and stops the timer.
  script.answer_box(wfc::id_cancel, "Auto-Save Change",
                    "Do you really want to turn off the Auto-Save feature?");
  f.Mainmenu.choose(1073);
  EXPECT_EQ(autosave_on, 10);
  script.answer_box(wfc::id_ok, "Auto-Save Change");
  f.Mainmenu.choose(1073);
  EXPECT_EQ(autosave_on, 0);
  EXPECT_FALSE(f.autosave_timer.running());
  EXPECT_TRUE(script.all_answers_used());
}

}  // namespace
}  // namespace kvrgame

namespace kvrgame {
namespace {

TEST_F(MainForm, FileMenuListsTheRecentGamesUpToTheFirstEmptyEntry) {
  main_form& f = open();
  dir.touch("a.OPS");
  dir.touch("b.OPS");
  {
    // LASTGAME.LST holds full paths, each ended by a zero byte; writing size + 1 bytes includes
    // the terminator.
    std::FILE* out = std::fopen(dir.file("LASTGAME.LST").c_str(), "wb");
    for (const char* g : {"a.OPS", "b.OPS"}) {
      std::string p = dir.file(g);
      std::fwrite(p.c_str(), 1, p.size() + 1, out);
    }
    std::fclose(out);
  }
  ask_place_from_pools = 1;
  ask_remove_to_pool = 0;
  // menu_init makes the window fill the File menu from LASTGAME.LST. There is one id per game from
  // 1010 on, so with two games 1012 stays absent; 1136 comes out checked for ask_place_from_pools
  // 1 and 1137 unchecked for ask_remove_to_pool 0.
  f.Mainmenu.raise(wfc::ev::menu_init);
  ASSERT_NE(f.Mainmenu.find(1010), nullptr);
  EXPECT_EQ(f.Mainmenu.text(1010).bytes(), dir.file("a.OPS"));
  EXPECT_EQ(f.Mainmenu.text(1011).bytes(), dir.file("b.OPS"));
  EXPECT_EQ(f.Mainmenu.find(1012), nullptr);
  EXPECT_TRUE(f.Mainmenu.checked(1136));
  EXPECT_FALSE(f.Mainmenu.checked(1137));
  // Clears the recent game list the menu filled, so later tests start without it.
  for (auto& g : recent_games) g = wfc::WFilePath();
}

}  // namespace
}  // namespace kvrgame

namespace kvrgame {
namespace {

TEST_F(MainForm, SplitBarsResizeTheInformationBoxesWithinTheirMargins) {
  main_form& f = open();
  f.resize(800, 600);
  wfc::testing::Form d(f);
  wfc::Rect unit0 = f.unit_info_box.rect(), hex0 = f.hex_info_box.rect();
  const int x0 = f.vsplit_1.rect().x;
  // Dragging the bar 100 pixels left moves 100 pixels of width from the unit box to the hex box,
  // which still starts 9 pixels past the unit box.
  d.drag_split("vsplit_1", x0 - 100);
  EXPECT_EQ(f.unit_info_box.rect().width, unit0.width - 100);
  EXPECT_EQ(f.hex_info_box.rect().width, hex0.width + 100);
  EXPECT_EQ(f.hex_info_box.rect().x, f.unit_info_box.rect().right() + 9);
  // The bar stops 20 pixels from the client area's left edge.
  d.drag_split("vsplit_1", 0);
  EXPECT_EQ(f.vsplit_1.rect().x, 20);

  const int y0 = f.hsplit_1.rect().y;
  const int h0 = f.hex_info_box.rect().height;
  // Moving the bar 30 pixels up makes both boxes 30 taller. The map view then ends 2 pixels above
  // the horizontal scroll bar, and info_box_height keeps the new height for later layouts.
  d.drag_split("hsplit_1", y0 - 30);
  EXPECT_EQ(f.hex_info_box.rect().height, h0 + 30);
  EXPECT_EQ(f.unit_info_box.rect().height, h0 + 30);
  EXPECT_EQ(f.mapscreen_frame.rect().bottom() + 2, f.hscroll_map.rect().y);
  EXPECT_EQ(info_box_height, h0 + 30);
}

}  // namespace
}  // namespace kvrgame
