// An installation in a folder the user may not write: the play program, the board editor, the symbol editor
// and the control panel each started twice, opening and saving. No box at any start, at most one in a run
// (the first list made in the user's own folder says where the lists went); the preferences and lists are
// kept in the user's folder and read from there at the next start, by whichever program shares them; the
// program folder stays as it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "boardeditor/board/program_lists.h"
#include "boardeditor/forms/program_start.h"
#include "demo/demo_game.h"
#include "game/data/files/program_lists.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/hand_over.h"
#include "game/main/main_form.h"
#include "game/main/program_state.h"
#include "panel/form1.h"
#include "panel/panel_files.h"
#include "platform/base/system_path.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/bmp_file.h"
#include "platform/shell/program_folder.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "platform/testing/start_recorder.h"
#include "platform/testing/vcl_driver.h"
#include "platform/wfc/application.h"
#include "symbols/forms/main_form.h"
#include "symbols/forms/program_start.h"
#include "tests/support/main_fixture.h"
#include "tests/support/symbol_editor_open.h"
#include "tests/support/temp_folder.h"
#include "tests/support/write_targets.h"

namespace kvrgame::test {
namespace {

namespace fs = std::filesystem;

// The user's data folder of the test, and the program folder made read-only; both as they were at the end.
class ReadOnlyInstall {
 public:
  ReadOnlyInstall() {
    if (const char* was = std::getenv("XDG_DATA_HOME")) kept_ = was;
    setenv("XDG_DATA_HOME", data_.path().c_str(), 1);
    fs::permissions(program, fs::perms(0555));
  }
  ~ReadOnlyInstall() {
    fs::permissions(program, fs::perms(0755));
    if (kept_)
      setenv("XDG_DATA_HOME", kept_->c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
  }
  ReadOnlyInstall(const ReadOnlyInstall&) = delete;
  ReadOnlyInstall& operator=(const ReadOnlyInstall&) = delete;

  const std::string program = wfc::program_folder();
  std::string own() const { return data_.path() + "kvr/"; }

 private:
  kvr_test::TempFolder data_;
  std::optional<std::string> kept_;
};

std::string boxes_of(const wfc::testing::Script& s) {
  std::string all;
  for (const wfc::BoxRecord& b : s.boxes()) all += b.caption + ": " + b.text + "\n";
  return all;
}

// The boxes a run showed beyond the questions it was asked for (the play program's "Really want to exit?").
std::size_t told(const wfc::testing::Script& s) {
  std::size_t n = 0;
  for (const wfc::BoxRecord& b : s.boxes())
    if (b.caption != "Confirmation") ++n;
  return n;
}

// Whatever box comes is answered, and counted: the test is how many there are.
void answer_every_box(wfc::testing::Script& s) {
  s.answer_unqueued([](const wfc::BoxRecord&) { return wfc::id_ok; });
}

// kvrgame started as from the control panel's button, the demo opened with File > Open and saved with
// File > Save, then closed. The boxes of the start, and of the whole run.
std::pair<std::size_t, std::size_t> run_play_program(const kvr_demo::DemoFiles& demo,
                                                     bool recent_opened_before, std::string& seen) {
  reset_program_state();
  wfc::testing::Script s;
  answer_every_box(s);
  shell::testing::StartRecorder starts;
  starts.answer({true, -1});  // the control panel comes up as the program ends
  main_form* form = create_main_form();
  EXPECT_NE(form, nullptr);
  if (!form) return {0, 0};
  wfc::process_pending();
  const std::size_t at_start = s.boxes().size();
  s.answer_file(demo.game_path);
  log_in_as(s, 1, kvr_demo::blue_password);
  wfc::testing::Form(*form).pick_menu(1003);
  EXPECT_EQ(game_file_path.path(), demo.game_path);
  game_changed = 1;
  wfc::testing::Form(*form).pick_menu(1005);
  EXPECT_EQ(game_changed, 0);
  // File > Open starts where the user's games lie: the folder of the game he opened last (none at the
  // first start), then the open game's.
  s.cancel_file();
  wfc::testing::Form(*form).pick_menu(1003);
  EXPECT_EQ(s.file_dialogs().size(), 2u);
  if (s.file_dialogs().size() == 2) {
    EXPECT_EQ(s.file_dialogs()[0].folder, recent_opened_before ? demo.folder : std::string("C:\\"));
    EXPECT_EQ(s.file_dialogs()[1].folder, demo.folder);
  }
  s.answer_box(wfc::id_ok, "Confirmation", "Really want to exit?");
  form->close();
  wfc::process_pending();
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  seen = boxes_of(s);
  return {at_start, told(s)};
}

// kvrmap started without a board, the demo board opened, changed and saved, then closed.
std::pair<std::size_t, std::size_t> run_board_editor(const kvr_demo::DemoFiles& demo, std::string& seen) {
  wfc::testing::Script s;
  answer_every_box(s);
  std::size_t at_start = 0;
  wfc::testing::on_show(s, "MainForm", [&](wfc::testing::VclForm& f) {
    at_start = s.boxes().size();
    s.answer_file(demo.board_path);
    f.pick("OpenMapFile1");
    f.pick("Pre208Hexes");
    f.pick("SaveMapFile");
    f.close();
  });
  char name[] = "kvrmap";
  char* argv[] = {name, nullptr};
  EXPECT_EQ(kvrmap::kvrmap_main(1, argv), 0);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  seen = boxes_of(s);
  return {at_start, told(s)};
}

// kvrsym started, the demo set opened and saved, then closed.
std::pair<std::size_t, std::size_t> run_symbol_editor(const kvr_demo::DemoFiles& demo,
                                                      bool recent_opened_before, std::string& seen) {
  wfc::testing::Script s;
  answer_every_box(s);
  std::size_t at_start = 0;
  wfc::testing::on_show(s, "Form1", [&](wfc::testing::VclForm& f) {
    at_start = s.boxes().size();
    kvr_test::open_set_from_menu(s, f, demo.set_path);
    f.pick("SaveSymbolSet1");
    // Open starts where the user's sets lie: the folder of the set he opened last (the sets' folder of the
    // default folders at the first start, none here), then the open set's.
    s.cancel_file();
    f.pick("Load");
    EXPECT_EQ(s.file_dialogs().size(), 2u);
    if (s.file_dialogs().size() == 2) {
      EXPECT_EQ(s.file_dialogs()[0].folder, recent_opened_before ? demo.folder : std::string());
      EXPECT_EQ(s.file_dialogs()[1].folder, demo.folder);
    }
    f.close();
  });
  char name[] = "kvrsym";
  char* argv[] = {name, nullptr};
  EXPECT_EQ(kvrsym::kvrsym_main(1, argv), 0);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  seen = boxes_of(s);
  return {at_start, told(s)};
}

// KVR2 started and closed: it writes its preferences as it closes and makes the default folders' list.
std::pair<std::size_t, std::size_t> run_control_panel(std::string& seen) {
  kvr2::reset_program_state();
  wfc::testing::Script s;
  answer_every_box(s);
  kvr2::Form1* form = kvr2::create_form1();
  EXPECT_NE(form, nullptr);
  if (!form) return {0, 0};
  wfc::process_pending();
  const std::size_t at_start = s.boxes().size();
  form->close();
  wfc::process_pending();
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  seen = boxes_of(s);
  return {at_start, told(s)};
}

TEST(EveryProgramInAReadOnlyFolder, NoBoxAtStartAtMostOneARunAndTheListsKeptForTheNext) {
  kvr_test::TempFolder games;
  kvr_demo::DemoFiles demo;
  kvr_demo::DemoParts parts{.deck = false, .first_turn = false};
  ASSERT_TRUE(kvr_demo::write_demo_game(games.path() + "game/", demo, parts));
  // The control panel's picture, as an installation has it, and its warnings about pictures the
  // installation leaves on its disc (the introduction's slides) turned off.
  gdi::Bitmap picture;
  ASSERT_TRUE(picture.create(300, 20, 24));
  ASSERT_TRUE(gdi::write_bmp_file(wfc::program_folder() + "cp_main.bmp", picture));
  ASSERT_TRUE(kvr2::write_intro_def(wfc::program_folder(), {0, 1}));
  ReadOnlyInstall install;
  const auto before = kvr_test::files_below({install.program});

  int start = 0;
  struct Program {
    const char* name;
    std::function<std::pair<std::size_t, std::size_t>(std::string&)> run;
  };
  const Program programs[] = {
      {"kvrgame", [&](std::string& seen) { return run_play_program(demo, start == 2, seen); }},
      {"kvrmap", [&](std::string& seen) { return run_board_editor(demo, seen); }},
      {"kvrsym", [&](std::string& seen) { return run_symbol_editor(demo, start == 2, seen); }},
      {"KVR2", [&](std::string& seen) { return run_control_panel(seen); }},
  };
  for (start = 1; start <= 2; ++start) {
    for (const Program& p : programs) {
      SCOPED_TRACE(std::string(p.name) + ", start " + std::to_string(start));
      std::string seen;
      const auto [at_start, in_run] = p.run(seen);
      EXPECT_EQ(at_start, 0u) << seen;
      EXPECT_LE(in_run, 1u) << seen;
      // The one box there is says where the lists went, naming the folder.
      if (in_run == 1) {
        EXPECT_NE(seen.find("Preferences and Lists: "), std::string::npos) << seen;
        EXPECT_NE(seen.find(wfc::shown_path(install.own())), std::string::npos) << seen;
      }
      // Told once, in the first run that makes a list there (the control panel makes its own only as it
      // starts and closes): the next start has its lists where it left them and says nothing.
      EXPECT_EQ(in_run, start == 1 && std::string(p.name) != "KVR2" ? 1u : 0u) << seen;
    }
  }

  // Each program's lists in the user's folder; the shared ones read there by the programs that share them.
  for (const char* list :
       {"KVR_DFLT.LST", "LASTGAME.LST", "maps.lst", "symedt.prf", "sym.lst", "intro.def", "KVR_DIRS.LST"})
    EXPECT_TRUE(fs::exists(install.own() + list)) << list;
  const kvr2::recent_lists lists = kvr2::read_recent_lists(install.program);
  EXPECT_EQ(lists.games[0], demo.game_path);
  EXPECT_EQ(lists.boards[0], demo.board_path);
  reset_program_state();
  read_last_games();
  EXPECT_EQ(recent_games[0].path(), demo.game_path);
  kvrmap::ReadRecentBoards();
  ASSERT_FALSE(kvrmap::recent_boards.empty());
  EXPECT_EQ(kvrmap::recent_boards[0], demo.board_path);
  EXPECT_EQ(kvr_test::files_below({install.program}), before);
}

}  // namespace
}  // namespace kvrgame::test
