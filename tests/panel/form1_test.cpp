// The control panel's window driven as a user drives it: start-up with its pictures, warnings and
// preference bytes, the File menu's recent items, the launchers through the scripted start recorder, and
// the help and upgrade notes.
#include "panel/form1.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/shell/help.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "platform/testing/start_recorder.h"
#include "tests/panel/panel_fixture.h"
#include "tests/support/names_as_typed.h"

namespace kvr2::test {
namespace {

namespace fs = std::filesystem;
using shell::testing::StartRecorder;
using wfc::testing::Script;

// PanelWindow gives each test of the panel's window the same few steps: making the files a full
// installation has, opening the panel, and reading back the File menu and "intro.def". The helpers
// other than open() reach the panel through form1_ptr rather than a reference, so they are only
// usable after open().
class PanelWindow : public PanelFolder {
 public:
  // The pictures a full installation has, so the start-up asks nothing.
  void installed() {
    // Without these two files the start-up raises the "Picture Not Found" and "First-Time Intro
    // Screens Not Found" boxes, which a test with no Script answering them does not expect. The
    // width 300 tells this picture apart from a slide, whose width is 100 + n.
    write_picture(program + "cp_main.bmp", 300);
    write_slide(root + "First_Timer/", 1);
  }
  Form1& open() {
    Form1* f = create_form1();
    EXPECT_NE(f, nullptr);
    return *f;
  }
  wfc::testing::Form window() { return wfc::testing::Form(*form1_ptr); }
  // Raising menu_init is what builds the File menu's recent section, so every test that reads
  // recent_section() or the separator count raises it first.
  void open_menu_bar() { form1_ptr->mainmenu.raise(wfc::ev::menu_init); }
  // A missing file reads as an empty vector, because the stream that failed to open yields no
  // bytes; the cases below use this for "no file".
  std::vector<std::uint8_t> intro_def() { return read_bytes(program + "intro.def"); }

  // The File menu below its second separator: each item's text, "-" for a separator, "~" before a
  // disabled item.
  std::vector<std::string> recent_section() {
    wfc::Menu* file = form1_ptr->mainmenu.popup_at(0);
    std::vector<std::string> out;
    int separators = 0;
    // The separator count is raised after the item is looked at, so the second separator itself is
    // left out while any later one appears as "-". For example, items A, -, B, -, x, -, y give x,
    // -, y.
    for (int i = 0; i < file->count(); ++i) {
      wfc::MenuItem* it = file->at(i);
      if (separators >= 2)
        out.push_back(it->is_separator() ? "-" : (it->enabled() ? "" : "~") + it->text().bytes());
      if (it->is_separator()) ++separators;
    }
    return out;
  }
  // Counting every separator lets a test see that a repeated menu_init does not add one each time;
  // with both recent lists present the File menu holds 3.
  int separators_in_file_menu() {
    wfc::Menu* file = form1_ptr->mainmenu.popup_at(0);
    int n = 0;
    for (int i = 0; i < file->count(); ++i) n += file->at(i)->is_separator() ? 1 : 0;
    return n;
  }
};

// The picture area keeps its 480 by 464 size whatever the picture's width (300 here). The start-up
// also writes KVR_DIRS.LST and counts the one slide written.
TEST_F(PanelWindow, StartsWithItsPictureTheSlideButtonAndTheDefaultFolders) {
  installed();
  Form1& f = open();
  EXPECT_EQ(f.caption().bytes(), "KVR 2 Control Panel");
  EXPECT_EQ(f.picturebox.picture_size().width, 300);
  EXPECT_EQ(f.picturebox.rect().width, 480);
  EXPECT_EQ(f.picturebox.rect().height, 464);
  EXPECT_TRUE(window().visible("first_timer"));
  for (const char* arrow : {"backwards", "forward", "stop"}) EXPECT_FALSE(window().visible(arrow)) << arrow;
  EXPECT_TRUE(fs::exists(program + "KVR_DIRS.LST"));
  EXPECT_EQ(f.slide_count, 1);
}

// What the two bytes of "intro.def" hold after a run of the panel, for each thing done in it.
TEST_F(PanelWindow, IntroDefAfterEachKindOfRun) {
  installed();
  install("kvrmap");
  // Each case removes "intro.def", writes `before` if it is not empty, runs the panel once through
  // `act`, closes it and compares both bytes. The rows show the rules. With nothing done, the
  // bytes read are kept (5, 0 stays 5, 0). After any action, the first byte is written as 0.
  // Switching suppress flips the second byte: 0 becomes 1, and 7 (any nonzero value) becomes 0.
  struct Case {
    const char* what;
    std::vector<std::uint8_t> before;  // empty: no file
    std::function<void(PanelWindow&)> act;
    std::vector<std::uint8_t> after;
  } cases[] = {
      {"missing, nothing done", {}, [](PanelWindow&) {}, {0, 0}},
      {"kept as read", {5, 0}, [](PanelWindow&) {}, {5, 0}},
      {"menu bar opened", {5, 0}, [](PanelWindow& t) { t.open_menu_bar(); }, {0, 0}},
      {"board editor started", {5, 1}, [](PanelWindow& t) { t.window().click("map_editor"); }, {0, 1}},
      {"suppress switched on",
       {0, 0},
       [](PanelWindow& t) { t.window().pick_menu(command::suppress_warnings); },
       {0, 1}},
      {"suppress switched off",
       {4, 7},
       [](PanelWindow& t) { t.window().pick_menu(command::suppress_warnings); },
       {0, 0}},
  };
  // A fresh StartRecorder per case records the start the board editor case makes. delete_form1
  // lets the next open() build a new panel, since closing leaves created() false.
  for (Case& c : cases) {
    fs::remove(program + "intro.def");
    if (!c.before.empty()) write_bytes(program + "intro.def", c.before);
    StartRecorder rec;
    open();
    c.act(*this);
    window().close();
    EXPECT_FALSE(form1_ptr->created()) << c.what;
    EXPECT_EQ(intro_def(), c.after) << c.what;
    delete_form1();
  }
}

// Each answer is tied to a box title: OK to the picture warning opens the file dialog, which is
// then cancelled; Cancel to the slides warning. Only one file dialog is expected, offered in the
// program folder with the name "cp_main.bmp".
TEST_F(PanelWindow, MissingPictureAndSlidesWarnAndOfferTheirDialogs) {
  Script s;
  s.answer_box(wfc::id_ok, "Picture Not Found").cancel_file();
  s.answer_box(wfc::id_cancel, "First-Time Intro Screens Not Found");
  Form1& f = open();
  EXPECT_FALSE(f.picturebox.has_picture());
  EXPECT_FALSE(window().visible("first_timer"));
  ASSERT_EQ(s.file_dialogs().size(), 1u);
  EXPECT_EQ(s.file_dialogs()[0].title, "Find Main Screen Bitmap");
  EXPECT_EQ(s.file_dialogs()[0].folder, program);
  EXPECT_EQ(s.file_dialogs()[0].name, "cp_main.bmp");
  EXPECT_EQ(s.boxes()[0].icon, wfc::Icon::exclamation);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
}

// The picture chosen in another folder is shown, as its width 222 tells.
TEST_F(PanelWindow, APictureChosenInTheDialogIsShown) {
  write_picture(root + "elsewhere/picture.bmp", 222);
  write_slide(root + "First_Timer/", 1);
  Script s;
  s.answer_box(wfc::id_ok, "Picture Not Found").answer_file(root + "elsewhere/picture.bmp");
  Form1& f = open();
  EXPECT_EQ(f.picturebox.picture_size().width, 222);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
}

// A file that starts like a bitmap but is only five bytes long is found yet unreadable, so the
// panel raises "Picture Not Read" rather than "Picture Not Found".
TEST_F(PanelWindow, ADamagedPictureIsReportedAndLeavesTheAreaEmpty) {
  write_bytes(program + "cp_main.bmp", {'B', 'M', 1, 2, 3});
  write_slide(root + "First_Timer/", 1);
  Script s;
  s.answer_box(wfc::id_ok, "Picture Not Read");
  Form1& f = open();
  EXPECT_FALSE(f.picturebox.has_picture());
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
}

// Switched on and closed, the preference silences the next start: no box, no dialog, an empty picture.
TEST_F(PanelWindow, SuppressKeptSilencesTheNextStart) {
  // Only the slide exists in the first run, so its picture warning must be answered there. The
  // slides are then removed, so both warnings would come up in the second run if suppress were not
  // kept as the second byte, 1.
  write_slide(root + "First_Timer/", 1);
  {
    Script s;
    s.answer_box(wfc::id_ok, "Picture Not Found").cancel_file();
    open();
    window().pick_menu(command::suppress_warnings);
    window().close();
    delete_form1();
  }
  fs::remove_all(root + "First_Timer");
  EXPECT_EQ(intro_def(), (std::vector<std::uint8_t>{0, 1}));
  Script quiet;  // any box would fail here
  Form1& f = open();
  EXPECT_TRUE(quiet.boxes().empty());
  EXPECT_TRUE(quiet.file_dialogs().empty());
  EXPECT_FALSE(f.picturebox.has_picture());
  EXPECT_FALSE(window().visible("first_timer"));
  open_menu_bar();
  EXPECT_TRUE(f.mainmenu.checked(command::suppress_warnings));
}

// The count byte says 3, but all four existing paths are shown. The games part then holds only its
// disabled placeholder after a "-".
TEST_F(PanelWindow, RecentBoardsListEveryExistingPathWhateverTheCountByteSays) {
  installed();
  std::vector<std::string> boards;
  for (const char* name : {"a.map", "b.map", "c.map", "d.map"}) {
    boards.push_back(root + name);
    touch(boards.back());
  }
  write_list(program + "maps.lst", boards, {3});
  open();
  open_menu_bar();
  EXPECT_EQ(recent_section(), (std::vector<std::string>{boards[0], boards[1], boards[2], boards[3], "-",
                                                        "~(Last Loaded Games Empty)"}));
}

// Of four listed games only the two that exist are shown. The second shown item, third.ops, is at
// index 2 in the file but is passed to the play program as "1", its place among the shown items.
// The panel closes after starting the play program.
TEST_F(PanelWindow, RecentGamesSkipTheMissingAndTheSecondStartsThePlayProgramWithOne) {
  installed();
  install("kvrgame");
  std::vector<std::string> games;
  for (const char* name : {"first.ops", "gone.ops", "third.ops", "gone2.ops"}) games.push_back(root + name);
  touch(games[0]);
  touch(games[2]);
  write_list(program + "LASTGAME.LST", games);
  open();
  open_menu_bar();
  EXPECT_EQ(recent_section(), (std::vector<std::string>{"~(Last Loaded Maps Empty)", games[0], games[2]}));

  StartRecorder rec;
  window().pick_menu(command::first_recent_game + 1);
  ASSERT_EQ(rec.starts().size(), 1u);
  EXPECT_EQ(rec.starts()[0].found, program + "kvrgame");
  EXPECT_EQ(rec.starts()[0].arguments, std::vector<std::string>{"1"});
  EXPECT_FALSE(form1_ptr->created());
}

// The recent boards and games in a folder "Ordner äé ж" with "&" in a name: the menu shows each as it is
// named, letters outside the code page and the "&" included.
class EveryBoxShowsNamesAsTyped : public PanelWindow {};

TEST_F(EveryBoxShowsNamesAsTyped, ControlPanelRecentFiles) {
  installed();
  const std::string folder = root + "Ordner \xC3\xA4\xC3\xA9 \xD0\xB6/";
  const std::string board = folder + "Brett & Karte.map", game = folder + "Zug \xD0\xB6.ops";
  touch(board);
  touch(game);
  write_list(program + "maps.lst", {board}, {1});
  write_list(program + "LASTGAME.LST", {game});
  open();
  open_menu_bar();
  // A menu item shows "&&" as one "&" (a single one would underline the next letter instead).
  EXPECT_FALSE(kvr_test::where_shown(folder + "Brett && Karte.map").empty())
      << "the recent board as it is named";
  EXPECT_FALSE(kvr_test::where_shown(game).empty()) << "the recent game as it is named";
}

// Six openings still leave 3 separators and one section, so each opening rebuilds the section
// rather than adding to it. After y.map is listed, the section holds y, x, "-" and the
// placeholder: 4 items.
TEST_F(PanelWindow, OpeningTheMenuBarManyTimesBuildsTheSameSection) {
  installed();
  touch(root + "x.map");
  write_list(program + "maps.lst", {root + "x.map"}, {1});
  open();
  for (int i = 0; i < 6; ++i) open_menu_bar();
  EXPECT_EQ(separators_in_file_menu(), 3);
  EXPECT_EQ(recent_section(), (std::vector<std::string>{root + "x.map", "-", "~(Last Loaded Games Empty)"}));
  // A board added while the panel is open appears at the next opening.
  touch(root + "y.map");
  write_list(program + "maps.lst", {root + "y.map", root + "x.map"}, {2});
  open_menu_bar();
  EXPECT_EQ(recent_section().size(), 4u);
  EXPECT_EQ(separators_in_file_menu(), 3);
}

// Every launcher: the program, its arguments and the working folder, and whether the panel stays.
TEST_F(PanelWindow, EveryLauncherStartsItsProgramFromTheProgramFolder) {
  installed();
  for (const char* p : {"kvrgame", "kvrmap", "kvrsym"}) install(p);
  const std::string board = root + "my boards/big map.map";
  touch(board);
  touch(root + "g.ops");
  write_list(program + "maps.lst", {board}, {1});
  write_list(program + "LASTGAME.LST", {root + "g.ops"});

  // The rows show which launchers close the panel: only the two that start the play program. The
  // editors leave it open. A recent board passes its path as the one argument, and the first
  // recent game passes "0".
  struct Case {
    const char* what;
    std::function<void(wfc::testing::Form&)> act;
    const char* program;
    std::vector<std::string> arguments;
    bool panel_stays;
  } cases[] = {
      {"Play Game button", [](auto& w) { w.click("play_game"); }, "kvrgame", {}, false},
      {"Map Editor button", [](auto& w) { w.click("map_editor"); }, "kvrmap", {}, true},
      {"Symbol Editor button", [](auto& w) { w.click("sym_editor"); }, "kvrsym", {}, true},
      {"Play Game item", [](auto& w) { w.pick_menu(command::play_game); }, "kvrgame", {}, false},
      {"Map Editor item", [](auto& w) { w.pick_menu(command::map_editor); }, "kvrmap", {}, true},
      {"Symbol Editor item", [](auto& w) { w.pick_menu(command::symbol_editor); }, "kvrsym", {}, true},
      {"recent board", [](auto& w) { w.pick_menu(command::first_recent_board); }, "kvrmap", {board}, true},
      {"recent game", [](auto& w) { w.pick_menu(command::first_recent_game); }, "kvrgame", {"0"}, false},
  };
  // Each case opens a new panel, because the play program's cases close it. menu_init is raised
  // first so the recent items exist to be picked.
  for (Case& c : cases) {
    open();
    form1_ptr->mainmenu.raise(wfc::ev::menu_init);
    StartRecorder rec;
    wfc::testing::Form w(*form1_ptr);
    c.act(w);
    ASSERT_EQ(rec.starts().size(), 1u) << c.what;
    EXPECT_EQ(rec.starts()[0].found, program + c.program) << c.what;
    EXPECT_EQ(rec.starts()[0].arguments, c.arguments) << c.what;
    EXPECT_EQ(rec.starts()[0].working_folder, program) << c.what;
    EXPECT_FALSE(rec.starts()[0].wait) << c.what;
    EXPECT_EQ(form1_ptr->created(), c.panel_stays) << c.what;
    delete_form1();
  }
}

// installed() writes only pictures, so neither program exists. Each click raises a box naming its
// program, and even play_game, which otherwise closes the panel, leaves it open.
TEST_F(PanelWindow, AMissingProgramIsNamedAndThePanelStaysOpen) {
  installed();
  open();
  Script s;
  s.answer_box(wfc::id_ok, "Program Not Found").answer_box(wfc::id_ok, "Program Not Found");
  StartRecorder rec;
  window().click("map_editor");
  window().click("play_game");
  ASSERT_EQ(s.boxes().size(), 2u);
  EXPECT_NE(s.boxes()[0].text.find("kvrmap"), std::string::npos);
  EXPECT_NE(s.boxes()[1].text.find("kvrgame"), std::string::npos);
  EXPECT_TRUE(form1_ptr->created());
}

// The recorder is told to report a failed start, so the panel keeps itself open and names the
// program in "Program Not Started".
TEST_F(PanelWindow, APlayProgramThatDoesNotStartKeepsThePanelOpen) {
  installed();
  install("kvrgame");
  open();
  Script s;
  s.answer_box(wfc::id_ok, "Program Not Started");
  StartRecorder rec;
  rec.answer({false, -1});
  window().click("play_game");
  EXPECT_TRUE(form1_ptr->created());
  ASSERT_EQ(s.boxes().size(), 1u);
  EXPECT_NE(s.boxes()[0].text.find("kvrgame"), std::string::npos);
}

// No "intro.def" was written and nothing was switched, so the second run leaves the bytes 0, 0.
TEST_F(PanelWindow, ExitAndCtrlQCloseThePanel) {
  installed();
  open();
  window().pick_menu(command::exit);
  EXPECT_FALSE(form1_ptr->created());
  delete_form1();
  open();
  window().key('Q', wfc::mod_ctrl);
  EXPECT_FALSE(form1_ptr->created());
  EXPECT_EQ(intro_def(), (std::vector<std::uint8_t>{0, 0}));
}

// The help covers the whole suite; the panel's items open it at the panel's own section.
TEST_F(PanelWindow, HelpIndexAndManualOpenTheirPages) {
  installed();
  // Both pages hold every section's anchor, so the "panel" anchor shown for both items is the
  // panel's choice and not the only one available.
  const std::string sections = "<a name=\"index\"></a><a name=\"play\"></a><a name=\"mapedit\"></a>"
                               "<a name=\"symedit\"></a><a name=\"basemaps\"></a><a name=\"panel\"></a>";
  const std::string index = "<p>i</p>" + sections, manual = "<p>m</p>" + sections;
  write_bytes(program + "KVR2.html", std::vector<std::uint8_t>(index.begin(), index.end()));
  write_bytes(program + "kvr2man.HTML", std::vector<std::uint8_t>(manual.begin(), manual.end()));
  open();
  window().pick_menu(command::help_index);
  EXPECT_EQ(shell::help_page_shown(), program + "KVR2.html");
  EXPECT_EQ(shell::help_anchor_shown(), "panel");
  window().pick_menu(command::complete_manual);
  EXPECT_EQ(shell::help_page_shown(), program + "kvr2man.HTML");
  EXPECT_EQ(shell::help_anchor_shown(), "panel");
}

// One row per way of reaching the upgrade notes. `page` writes Upgrade.html in the program folder,
// and `suppressed` sets the second byte of "intro.def".
struct UpgradeCase {
  const char* what;
  bool page;
  bool suppressed;
  int answer;          // 0: no box expected
  const char* chosen;  // "" cancels the file dialog; null: no dialog expected
  const char* shown;   // the page shown afterwards, relative to the test's folder; "" none
};

class UpgradeNotes : public PanelWindow, public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(UpgradeNotes, FollowTheirPageOrTheQuestion) {
  const UpgradeCase& c = GetParam();
  installed();
  if (c.page) write_bytes(program + "Upgrade.html", {'<', 'p', '>', 'u', '<', '/', 'p', '>'});
  write_bytes(root + "found/notes.html", {'<', 'p', '>', 'n', '<', '/', 'p', '>'});
  // The first byte is 0; the second is the suppress preference, which decides whether a missing
  // page raises the box at all.
  write_bytes(program + "intro.def", {0, static_cast<std::uint8_t>(c.suppressed ? 1 : 0)});
  open();
  Script s;
  // Answers are added only for the box and dialog a row expects, since an unexpected box in a
  // Script has no answer to take.
  if (c.answer) s.answer_box(c.answer, "Upgrade Help/Info File Not Found");
  if (c.chosen) {
    if (*c.chosen)
      s.answer_file(root + c.chosen);
    else
      s.cancel_file();
  }
  window().click("upgrade_info");
  // `shown` is relative to root, so "KVR2/Upgrade.html" is the page in the program folder (program
  // is root + "KVR2/").
  EXPECT_EQ(shell::help_page_shown(), *c.shown ? root + c.shown : std::string()) << c.what;
  EXPECT_TRUE(s.all_answers_used()) << c.what << ": " << s.unused_answers();
  if (c.chosen) {
    ASSERT_EQ(s.file_dialogs().size(), 1u);
    EXPECT_EQ(s.file_dialogs()[0].title, "Find Help File");
  }
  EXPECT_TRUE(form1_ptr->created());
}

// The five rows are these. A present page opens directly. A missing page with suppress on shows
// nothing and asks nothing. Cancel ends without a dialog. OK with a cancelled dialog shows
// nothing. OK with a chosen file shows that file.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpgradeNotes,
    ::testing::Values(UpgradeCase{"page present", true, false, 0, nullptr, "KVR2/Upgrade.html"},
                      UpgradeCase{"missing and suppressed", false, true, 0, nullptr, ""},
                      UpgradeCase{"missing, Cancel", false, false, wfc::id_cancel, nullptr, ""},
                      UpgradeCase{"missing, OK, no file", false, false, wfc::id_ok, "", ""},
                      UpgradeCase{"missing, OK, a page chosen", false, false, wfc::id_ok, "found/notes.html",
                                  "found/notes.html"}));

TEST_F(PanelWindow, AboutBoxShowsTheVersionAndClosesWithOK) {
  installed();
  open();
  Script s;
  std::string version;
  // The handler runs as the about box opens: it reads the version label, checks the captions and
  // closes the box with its OK button.
  s.on_open("ID_AboutBox", [&](wfc::testing::Form& d) {
    version = d.text("label_Version");
    EXPECT_EQ(d.caption(), "About the KVR 2 Control Panel");
    EXPECT_EQ(d.text("label_ProductName"), "KVR 2  (Control Panel)");
    EXPECT_NE(d.text("label_ProductName").find("(Control Panel)"), std::string::npos);
    d.click("cb_OK");
  });
  window().pick_menu(command::about);
  // rfind at position 0 checks that the label starts with "Version ".
  EXPECT_EQ(version.rfind("Version ", 0), 0u);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
}

}  // namespace
}  // namespace kvr2::test
