/*
 * Tests the services that install_main_services puts in place: file choice through forms, progress
 * windows tied to object lifetimes, the generic list window, closing of game windows, and the
 * board redraw. SetUp installs the services before each test. TearDown removes them and resets the
 * globals that the file choices set. Each Script answers the file dialogs, boxes and forms in
 * queue order.
 */
#include "game/main/main_services.h"

#include <gtest/gtest.h>

#include <string>

#include "game/data/forms/info_page_form.h"
#include "game/data/forms/progress_bar.h"
#include "game/data/model/board.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/symbol_tables.h"
#include "game/main/main_form.h"
#include "game/main/new_game_help_form.h"
#include "game/pools/card_windows.h"
#include "game/view/view_state.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"

namespace kvrgame {
namespace {

using wfc::testing::Script;

class MainServicesTest : public ::testing::Test {
 protected:
  void SetUp() override { install_main_services(); }
  void TearDown() override {
    install_services(nullptr);
    // These are the globals a file choice writes, so they are cleared for the next test.
    dialog_param = file_resolved = 0;
    sym_set_path = wfc::WFilePath();
  }
};

TEST_F(MainServicesTest, FilesAreChosenThroughTheFileChoiceForms) {
  Script s;
  // The open form takes only a game that exists.
  s.answer_file("/nowhere/GONE.OPS");
  s.answer_box(wfc::id_ok, "Game File Error", "Error Code: File or Path does not exist.");
  services().choose_file(FileChoice::open_game);
  EXPECT_EQ(dialog_param, 0);
  EXPECT_EQ(file_resolved, 0);
  // The missing board's form asks before it gives up.
  s.cancel_file();
  // Cancelling the board dialog asks for confirmation; yes ends the choice with dialog_param 0.
  s.answer_box(wfc::id_yes, "Confirmation", "Really want to cancel file conversion?");
  services().choose_file(FileChoice::board_to_link);
  EXPECT_EQ(dialog_param, 0);
  // The linked set's form gives the chosen file its extension.
  s.answer_file("/sets/alpine.bak");
  // The chosen .bak path comes back with a .SET extension, and dialog_param and file_resolved
  // become 1.
  services().choose_file(FileChoice::set_to_link);
  EXPECT_EQ(dialog_param, 1);
  EXPECT_EQ(file_resolved, 1);
  EXPECT_EQ(sym_set_path.path(), "/sets/alpine.SET");
  EXPECT_TRUE(s.all_answers_used());
  ASSERT_EQ(s.file_dialogs().size(), 3u);
  EXPECT_EQ(s.file_dialogs()[0].title, "Select a KVR Saved Game to Load");
  EXPECT_EQ(s.file_dialogs()[1].title, "Select The Map/Game Board To Use With This Game");
  // The forms own their dialogs.
  EXPECT_EQ(s.file_dialogs()[2].owner, "ID_GetSymFileToLink");
}

TEST_F(MainServicesTest, ALongOperationShowsTheProgressWindow) {
  Script s;
  {
    // The progress form opens in the constructor and closes when the object leaves the scope; an
    // empty title gives the default caption.
    LoaderProgress progress("", "Loading KVR symbol files, please wait...");
    auto forms = wfc::open_forms();
    ASSERT_EQ(forms.size(), 1u);
    auto* p = dynamic_cast<prog_bar*>(forms[0]);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->caption(), "Progress of Current Operation");
    EXPECT_EQ(p->label_1->text(), "Loading KVR symbol files, please wait...");
    EXPECT_EQ(p->bar->range_max(), 100);
    progress.set(10);
    // set gives an absolute position and advance adds to it: 10 + 15 = 25.
    progress.advance(15);
    EXPECT_EQ(p->bar->position(), 25);
  }
  EXPECT_TRUE(wfc::open_forms().empty());
  {
    LoaderProgress progress("Saving File to Disk", "Saving game file.  Please wait...");
    EXPECT_EQ(wfc::open_forms().at(0)->caption(), "Saving File to Disk");
  }
  EXPECT_TRUE(wfc::open_forms().empty());
}

TEST_F(MainServicesTest, LoadingDigitalMapsShowsItsWindowUntilTheLoadEnds) {
  Script s;
  {
    // The loading window lives as long as the object and closes with the scope.
    DigitalMapsLoading loading;
    loading.zoom_loaded(1);
    auto forms = wfc::open_forms();
    ASSERT_EQ(forms.size(), 1u);
    EXPECT_EQ(forms[0]->resource(), "ID_load_base_map_status_form");
  }
  EXPECT_TRUE(wfc::open_forms().empty());
}

TEST_F(MainServicesTest, TheListIsShownInTheListWindow) {
  generic_list_title = "1  piece was repaired.";
  generic_list_lines = {"Scout"};
  Script s;
  int lines = -1;
  // Counts the lines in lb_1 and closes the form with cb_1; no message box may appear.
  s.on_open("ID_generic_list_display_form", [&](wfc::testing::Form& f) {
    lines = f.count("lb_1");
    f.click("cb_1");
  });
  services().show_generic_list();
  EXPECT_TRUE(s.all_answers_used());
  EXPECT_EQ(lines, 1);
  EXPECT_TRUE(s.boxes().empty());
  generic_list_title.clear();
  generic_list_lines.clear();
}

// Counts the windows deleted.
int windows_deleted = 0;
// Each Counted type counts its own destruction, so the test can tell the windows were deleted and
// not just dropped.
struct CountedInfoPage : info_page {
  ~CountedInfoPage() override { ++windows_deleted; }
};
struct CountedHelp : new_game_help_form {
  ~CountedHelp() override { ++windows_deleted; }
};
struct CountedDeck : deck_form {
  ~CountedDeck() override { ++windows_deleted; }
};
struct CountedHand : card_hand_form {
  ~CountedHand() override { ++windows_deleted; }
};

TEST_F(MainServicesTest, FreeingTheGameClosesEveryWindowThatShowsIt) {
  info_page_forms[3] = new CountedInfoPage;
  new_game_help_window = new CountedHelp;
  deck_forms[0] = new CountedDeck;
  hand_forms[19] = new CountedHand;
  windows_deleted = 0;
  // Deletes all four windows and nulls every slot in the arrays as well as new_game_help_window.
  services().close_game_windows();
  EXPECT_EQ(windows_deleted, 4);
  for (auto* w : info_page_forms) EXPECT_EQ(w, nullptr);
  EXPECT_EQ(new_game_help_window, nullptr);
  for (auto* w : deck_forms) EXPECT_EQ(w, nullptr);
  for (auto* w : hand_forms) EXPECT_EQ(w, nullptr);
}

// The window the view shows its picture in.
struct ShownWindow : ViewWindow {
  int updates = 0;
  void view_window_update(const gdi::Rect&) override { ++updates; }
};

TEST_F(MainServicesTest, TheRedrawDrawsTheBoardViewAndTheMainWindowOwnsTheDialogs) {
  EXPECT_EQ(services().main_window(), main_form_ptr);
  // With no board and no symbol set, the redraw takes its empty path: it fills the view with
  // button_face_color and updates the window.
  free_map_data();
  free_symbol_set();
  ShownWindow window;
  view_window = &window;
  map_view_width = 40;
  map_view_height = 30;
  services().redraw_board();  // no board: the view shows its empty face
  EXPECT_GT(window.updates, 0);
  EXPECT_EQ(screen_save_canvas.pixel(5, 5), button_face_color);
  // Resets the view globals so nothing later reaches this local window.
  view_window = nullptr;
  map_view_width = map_view_height = 0;
}

}  // namespace
}  // namespace kvrgame
