/*
 * Tests the default program services and the switch to installed ones. choose_file opens a plain
 * file dialog whose title, filters and starting folder depend on the question, stores the answer
 * in a path global (adding or replacing the extension for some questions), and sets dialog_param
 * and file_resolved. A cancel clears both flags and leaves the path alone. Services not built yet
 * answer as a cancel and open nothing. install_services swaps in another ProgramServices object
 * that LoaderProgress then reports to, and passing null restores the defaults. Every test's
 * globals are cleared afterwards, since they outlive the test.
 */
#include "game/data/model/program_services.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/data/model/hand_over.h"
#include "platform/testing/script.h"
#include "platform/wfc/form.h"

namespace kvrgame {
namespace {

using Filters = std::vector<std::pair<std::string, std::string>>;
using wfc::testing::Script;

// Fixture whose only job is to undo the global state each test changes.
class Services : public ::testing::Test {
 protected:
  // Puts back the default services and empty paths, and zeroes the flags, so one test's answers do
  // not leak into the next.
  void TearDown() override {
    install_services(nullptr);
    game_file_path = map_file_path = sym_set_path = chosen_file_path = wfc::WFilePath();
    dialog_param = file_resolved = 0;
  }
};

// Each question in the plain dialog: its title and filter, where it starts, and the path global that takes
// the answer with the question's extension.
TEST_F(Services, ByDefaultAFileIsChosenInThePlainFileDialog) {
  struct Case {
    FileChoice which;
    bool save;
    const char* title;
    Filters filters;
    const char* folder;  // as the program sets it
    const char* answer;
    wfc::WFilePath* target;
    const char* stored;
  } cases[] = {
      {FileChoice::open_set,
       false,
       "Select a KVR Symbol Set to Load",
       {{"KVR Symbol Sets (*.SET)", "*.SET"}, {"All Files (*.*)", "*.*"}},
       "C:\\",
       "/sets/alpine.set",
       &sym_set_path,
       "/sets/alpine.set"},
      {FileChoice::set_to_link,
       false,
       "Select The Symbol Set To Use With This Map",
       {{"KVR Symbols Sets (*.SET)", "*.SET"}, {"All Files (*.*)", "*.*"}},
       "/boards/",
       "/sets/alpine.bak",
       &sym_set_path,
       "/sets/alpine.SET"},
      {FileChoice::save_game,
       true,
       "Save Game File As",
       {{"KVR Saved Games (*.OPS)", "*.OPS"}, {"All Files (*.*)", "*.*"}},
       "/games/",
       "/games/second",
       &game_file_path,
       "/games/second.OPS"},
      {FileChoice::save_board,
       true,
       "Save Map/Board File As",
       {{"KVR Map/Boards (*.MAP)", "*.MAP"}, {"All Files (*.*)", "*.*"}},
       "/boards/",
       "/boards/north",
       &map_file_path,
       "/boards/north.MAP"},
      {FileChoice::open_board,
       false,
       "Select a KVR Map/Board to Load",
       {{"KVR Saved Maps (*.MAP)", "*.MAP"}, {"All Files (*.*)", "*.*"}},
       "/chosen/",
       "/boards/south.map",
       &map_file_path,
       "/boards/south.map"},
  };
  // Expected results per case: the save-game answer "/games/second" gains ".OPS"; the linked set's
  // ".bak" becomes ".SET"; the opened board's lowercase ".map" is kept as given.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // Known paths, because the starting folders come from them: "/games/" for saving a game,
    // "/boards/" for the board questions, "/chosen/" for opening a board.
    game_file_path = wfc::WFilePath("/games/first.OPS");
    map_file_path = wfc::WFilePath("/boards/first.MAP");
    chosen_file_path = wfc::WFilePath("/chosen/file.MAP");
    Script s;
    s.answer_file(c.answer);
    services().choose_file(c.which);
    // A choice that was made sets both flags to 1.
    EXPECT_EQ(dialog_param, 1);
    EXPECT_EQ(file_resolved, 1);
    EXPECT_EQ(c.target->path(), c.stored);
    ASSERT_EQ(s.file_dialogs().size(), 1u);
    const wfc::testing::FileDialogRecord& d = s.file_dialogs()[0];
    EXPECT_EQ(d.save, c.save);
    EXPECT_EQ(d.title, c.title);
    EXPECT_EQ(d.filters, c.filters);
    EXPECT_EQ(d.folder, c.folder);
  }
}

TEST_F(Services, ACancelledChoiceLeavesThePathAndSaysSo) {
  map_file_path = wfc::WFilePath("/boards/first.MAP");
  dialog_param = file_resolved = 1;
  Script s;
  s.cancel_file();
  services().choose_file(FileChoice::board_to_link);
  // A cancel resets both flags to 0, and map_file_path keeps its earlier value.
  EXPECT_EQ(dialog_param, 0);
  EXPECT_EQ(file_resolved, 0);
  EXPECT_EQ(map_file_path.path(), "/boards/first.MAP");
  EXPECT_TRUE(s.all_answers_used());
}

TEST_F(Services, TheInfoPageSetAndABaseBitmapAreChosenInAnOpenDialog) {
  game_file_path = wfc::WFilePath("/games/first.OPS");
  Script s;
  s.answer_file("/pages/rules.ipx").cancel_file().answer_file("/maps/sheet-L1.BMP");
  // The three scripted answers are used in order: a file, a cancel, then a second file.
  EXPECT_EQ(services().choose_info_page_set(), "/pages/rules.ipx");
  // The cancelled choice returns an empty string rather than a path.
  EXPECT_EQ(services().choose_info_page_set(), "");
  EXPECT_EQ(services().choose_base_bitmap("/boards/sheet-L1.BMP", "/boards/"), "/maps/sheet-L1.BMP");
  ASSERT_EQ(s.file_dialogs().size(), 3u);
  const auto& pages = s.file_dialogs()[0];
  EXPECT_FALSE(pages.save);
  EXPECT_EQ(pages.title, "Select Info-Page Set");
  EXPECT_EQ(pages.filters,
            (Filters{{"KVR Info-Page Index Files (*.IPX)", "*.IPX"}, {"All Files (*.*)", "*.*"}}));
  // The info-page dialog starts in the saved game's folder and offers the game file's own path as
  // its name.
  EXPECT_EQ(pages.folder, "/games/");
  EXPECT_EQ(pages.name, "/games/first.OPS");
  const auto& bitmap = s.file_dialogs()[2];
  EXPECT_EQ(bitmap.title, "Select Base Bitmap File");
  // The bitmap dialog uses the folder and file name passed by the caller, not the game's.
  EXPECT_EQ(bitmap.folder, "/boards/");
  EXPECT_EQ(bitmap.name, "/boards/sheet-L1.BMP");
}

TEST_F(Services, WhatIsNotBuiltYetAnswersAsACancelAndShowsNothing) {
  Script s;
  dialog_param = 4;
  services().get_unit_class();
  // Choosing a unit class answers -1, while the two forms below leave dialog_param as it was.
  EXPECT_EQ(dialog_param, -1);
  dialog_param = 4;
  services().new_class_form();
  services().edit_unit_data_form();
  EXPECT_EQ(dialog_param, 4);
  remove_choice = 1;
  services().remove_unit_to_form();
  // Moving a removed unit to a form answers 3, overwriting the earlier choice.
  EXPECT_EQ(remove_choice, 3);
  EXPECT_FALSE(services().convert_v1_set());
  EXPECT_FALSE(services().convert_v1_board());
  EXPECT_FALSE(services().converts_v1_games());
  EXPECT_FALSE(services().convert_v1_game());
  EXPECT_EQ(services().main_window(), nullptr);
  {
    // With the default services, progress and map-loading objects report to nothing that opens a
    // form.
    LoaderProgress progress("Caption", "Text");
    progress.set(50);
    DigitalMapsLoading loading;
    loading.zoom_loaded(1);
    services().redraw_board();
    services().close_game_windows();
    EXPECT_TRUE(wfc::open_forms().empty());
  }
  EXPECT_TRUE(s.boxes().empty());
  EXPECT_TRUE(s.file_dialogs().empty());
  // Restores the global changed above, which the fixture's TearDown does not reset.
  remove_choice = 0;
}

TEST_F(Services, TheListIsShownInAnInformationBoxByDefault) {
  generic_list_title = "2  classes were repaired.";
  generic_list_lines = {"Foot", "Horse"};
  Script s;
  // The box text is the title, a blank line, then one line per entry, each line ending in "\n\r".
  s.answer_box(wfc::id_ok, "Information Item List", "2  classes were repaired.\n\r\n\rFoot\n\rHorse");
  services().show_generic_list();
  EXPECT_TRUE(s.all_answers_used());
  generic_list_title.clear();
  generic_list_lines.clear();
}

// Records what a progress window is told.
struct ProgressRecord : ProgramServices {
  // Each call the progress window receives, in order, as text.
  std::vector<std::string> calls;
  void progress_open(const std::string& caption, const std::string& text) override {
    calls.push_back("open " + caption + "|" + text);
  }
  void progress_text(const std::string& text) override { calls.push_back("text " + text); }
  void progress_set(int position) override { calls.push_back(std::to_string(position)); }
  void progress_close() override { calls.push_back("close"); }
};

TEST_F(Services, InstalledServicesAnswerUntilTheDefaultsArePutBack) {
  ProgressRecord record;
  ProgramServices& defaults = services();
  // From here on services() returns the recorder itself.
  install_services(&record);
  EXPECT_EQ(&services(), &record);
  {
    LoaderProgress progress("", "Loading");
    // A position below 0 is held at 0.
    progress.set(-5);
    // Advancing by 40 from 0 gives 40.
    progress.advance(40);
    // A position above 100 is held at 100, and position() then reports it.
    progress.set(250);
    progress.text("Reading");
    EXPECT_EQ(progress.position(), 100);
  }
  // The "close" entry comes from the end of the progress object's scope, not from an explicit
  // call.
  EXPECT_EQ(record.calls,
            (std::vector<std::string>{"open |Loading", "0", "40", "100", "text Reading", "close"}));
  // Passing null puts back the very same default object obtained before.
  install_services(nullptr);
  EXPECT_EQ(&services(), &defaults);
}

}  // namespace
}  // namespace kvrgame
