/*
 * Tests the program's list files in a scratch kit folder: the recent-games list LASTGAME.LST, the
 * default folders list KVR_DIRS.LST and the 28-byte preferences record KVR_DFLT.LST, plus keeping
 * the main window on the screen. Each test sets the program's globals directly, calls a read or
 * write function, then checks the globals or the file's raw bytes. The fixture resets program
 * state before and after every test and fixes the program folder and screen size, so results do
 * not depend on the machine. Message boxes are answered by a script, and the tests check that
 * every scripted answer was used.
 */
#include "game/data/files/program_lists.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/data/model/hand_over.h"
#include "game/main/program_state.h"
#include "platform/shell/program_folder.h"
#include "platform/testing/script.h"
#include "platform/wfc/screen.h"
#include "tests/support/temp_folder.h"

namespace kvrgame {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// A kit folder with the program in its sub-folder "Programs", on a 1024 x 768 screen.
class ProgramLists : public ::testing::Test {
 protected:
  // Program state is reset first so that values from an earlier test cannot leak into the reads
  // below; the 1024 x 768 override is what the centred default window numbers later depend on.
  void SetUp() override {
    reset_program_state();
    // The other test file appends names straight onto a TempFolder path, so the path ends in a
    // separator and parent_path drops only that, leaving kit as the temporary folder itself.
    kit = fs::path(kit_folder.path()).parent_path();
    program = kit / "Programs";
    fs::create_directories(program);
    wfc::set_program_folder(program.string());
    wfc::set_screen_size_override({1024, 768});
    // Recorded after all set-up so TearDown can compare against the folder the test started in.
    cwd = fs::current_path();
  }
  void TearDown() override {
    EXPECT_EQ(fs::current_path(), cwd) << "the working folder must never change";
    // Reset again so globals changed by this test do not reach the next one.
    reset_program_state();
  }

  // Full path of a list file in the program folder, where the read and write functions look for
  // it.
  std::string list(const char* name) const { return (program / name).string(); }
  void write(const std::string& path, const Bytes& bytes) const {
    // Binary mode keeps "\r\n" and zero bytes exactly as given, which the line-end and cut-list
    // tests rely on.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  void write(const std::string& path, const std::string& text) const {
    write(path, Bytes(text.begin(), text.end()));
  }
  Bytes read(const std::string& path) const {
    // Reads every byte, zeros included; a file that cannot be opened gives an empty vector.
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Returns the path of a game in the kit; with exists false no file is made, so the path names a
  // game that is gone from disk.
  std::string game(const std::string& name, bool exists = true) const {
    fs::path p = kit / name;
    if (exists) {
      fs::create_directories(p.parent_path());
      write(p.string(), std::string("game"));
    }
    return p.string();
  }
  // The trailing "/" matches the form the folder fields are expected in, as the default folder
  // checks show.
  std::string folder(const std::string& name) const {
    fs::create_directories(kit / name);
    return (kit / name).string() + "/";
  }

  kvr_test::TempFolder kit_folder;
  fs::path kit, program, cwd;
};

// Builds the LASTGAME.LST layout: every path, the last included, ends with one 0 byte; std::string
// + char keeps the 0, which a string literal would cut. For {"a", "b"} the result is "a\0b\0",
// four bytes.
std::string zero_joined(std::initializer_list<std::string> paths) {
  std::string s;
  for (const auto& p : paths) s += p + '\0';
  return s;
}

// Both orders place the missing Q among live games; either way P and R fill the first two slots in
// file order and the other three keep their old values, so a read overwrites only as many slots as
// it found live games.
TEST_F(ProgramLists, RecentGamesKeepOnlyGamesThatStillExist) {
  std::string p = game("P.OPS"), q = game("Q.OPS", false), r = game("R.OPS");
  for (auto order : {zero_joined({p, q, r}), zero_joined({p, r, q})}) {
    // Refilled each pass so the second order is not judged on what the first left.
    for (int i = 0; i < 5; ++i) recent_games[i] = wfc::WFilePath("old" + std::to_string(i));
    write(list("LASTGAME.LST"), order);
    read_last_games();
    EXPECT_EQ(recent_games[0].path(), p);
    EXPECT_EQ(recent_games[1].path(), r);
    for (int i = 2; i < 5; ++i) EXPECT_EQ(recent_games[i].path(), "old" + std::to_string(i));
  }
}

TEST_F(ProgramLists, EmptyMissingAndCutRecentGameListsChangeNothingTheyDoNotHold) {
  recent_games[0] = wfc::WFilePath("kept");
  read_last_games();  // no file
  EXPECT_EQ(recent_games[0].path(), "kept");
  write(list("LASTGAME.LST"), std::string());
  read_last_games();
  EXPECT_EQ(recent_games[0].path(), "kept");
  // A last path without its 0 byte is dropped.
  std::string p = game("P.OPS");
  // Two copies of P, the second without its 0 byte.
  write(list("LASTGAME.LST"), p + '\0' + p);
  recent_games[1] = wfc::WFilePath("second");
  read_last_games();
  EXPECT_EQ(recent_games[0].path(), p);
  // Slot 1 keeping "second" shows the cut copy was not counted even though it names a live game.
  EXPECT_EQ(recent_games[1].path(), "second");
}

TEST_F(ProgramLists, DamagedRecentGameListsKeepTheGamesTheyNameAndAtMostFive) {
  std::string p = game("P.OPS"), r = game("R.OPS");
  // Stray bytes and line ends name no game and are dropped; so is a path made of nothing.
  write(list("LASTGAME.LST"), p + '\0' + "\xff\xfe\x01junk\r\n" + '\0' + '\0' + r + '\0');
  read_last_games();
  EXPECT_EQ(recent_games[0].path(), p);
  EXPECT_EQ(recent_games[1].path(), r);

  std::string all;
  // Seven live games G0 to G6: only the first five, in file order, are kept, and G5 and G6 are
  // dropped.
  for (int i = 0; i < 7; ++i) all += game("G" + std::to_string(i) + ".OPS") + '\0';
  write(list("LASTGAME.LST"), all);
  read_last_games();
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(recent_games[i].path(), (kit / ("G" + std::to_string(i) + ".OPS")).string());
}

TEST_F(ProgramLists, LongPathsAreReadBackWhole) {
  std::string deep = game(std::string(120, 'd') + "/" + std::string(120, 'e') + "/LONG.OPS");
  // Ensures the round trip really covers a path longer than 240 characters.
  ASSERT_GT(deep.size(), 240u);
  game_file_path = wfc::WFilePath(deep);
  // Writing puts game_file_path at the front of the list; slot 0 is then cleared so only the read
  // can bring it back.
  write_last_games();
  recent_games[0] = wfc::WFilePath();
  read_last_games();
  EXPECT_EQ(recent_games[0].path(), deep);
}

TEST_F(ProgramLists, SavingAGameMovesItToTheFront) {
  const std::string a = "/g/A.OPS", b = "/g/B.OPS", c = "/g/C.OPS", d = "/g/D.OPS", e = "/g/E.OPS";
  auto fill = [&] {
    const std::string slots[5] = {a, b, c, d, e};
    for (int i = 0; i < 5; ++i) recent_games[i] = wfc::WFilePath(slots[i]);
  };
  fill();
  game_file_path = wfc::WFilePath("\\g\\c.ops");  // the same file, written otherwise
  write_last_games();
  // The new spelling differs in case and separators, yet C's old entry is removed and the new one
  // leads with its backslashes written as "/"; the others keep their order.
  std::string expected = zero_joined({"/g/c.ops", a, b, d, e});
  EXPECT_EQ(read(list("LASTGAME.LST")), Bytes(expected.begin(), expected.end()));

  fill();
  game_file_path = wfc::WFilePath("/g/F.OPS");
  write_last_games();
  // F is new, so it leads and E, the fifth, drops off to keep five entries.
  expected = zero_joined({"/g/F.OPS", a, b, c, d});
  EXPECT_EQ(read(list("LASTGAME.LST")), Bytes(expected.begin(), expected.end()));

  // Empty slots are not written: the file holds only b and a, each still ending in a 0 byte.
  for (auto& slot : recent_games) slot = wfc::WFilePath();
  recent_games[0] = wfc::WFilePath(a);
  game_file_path = wfc::WFilePath(b);
  write_last_games();
  expected = zero_joined({b, a});
  EXPECT_EQ(read(list("LASTGAME.LST")), Bytes(expected.begin(), expected.end()));
}

TEST_F(ProgramLists, AListThatCannotBeWrittenSaysSo) {
  // The program folder now points at a folder that is never made, so LASTGAME.LST cannot be
  // written.
  wfc::set_program_folder((kit / "missing").string());
  game_file_path = wfc::WFilePath("/g/A.OPS");
  wfc::testing::Script s;
  // The list alone is behind: the box says so, naming the file and why, and nothing of a game.
  s.answer_box(wfc::id_ok, "Recent Games List Not Updated");
  write_last_games();
  EXPECT_TRUE(s.all_answers_used());
  const std::string& text = s.boxes().back().text;
  EXPECT_NE(text.find((kit / "missing" / "LASTGAME.LST").string()), std::string::npos) << text;
  EXPECT_EQ(text.find("The game was saved."), std::string::npos) << text;
  EXPECT_NE(text.find("not affected"), std::string::npos) << text;
}

// With no KVR_DIRS.LST, Pictures and Sounds beside the program folder are taken even though
// neither folder exists here; games, player pictures and video have no default and stay empty.
TEST_F(ProgramLists, WithoutTheFolderListTheDefaultsLieBesideTheProgramFolder) {
  read_default_dirs();
  std::string k = kit.string() + "/";
  EXPECT_EQ(default_path_names.program_dir.path(), program.string() + "/");
  EXPECT_EQ(default_path_names.pictures_dir.path(), k + "Pictures/");
  EXPECT_EQ(default_path_names.sounds_dir.path(), k + "Sounds/");
  EXPECT_TRUE(default_path_names.games_dir.empty());
  EXPECT_TRUE(default_path_names.player_pictures_dir.empty());
  EXPECT_TRUE(default_path_names.video_dir.empty());
}

TEST_F(ProgramLists, FolderListFieldsFallBackToTheDefaultsOrToNothing) {
  // Only a, c, Sounds and Game Sets are created; Pictures is not.
  std::string a = folder("a"), c = folder("c");
  std::string sounds = folder("Sounds"), games = folder("Game Sets");
  // Pictures from the file; sounds empty in the file; c cut off without its ';'.
  write(list("KVR_DIRS.LST"), a + ";;" + c);
  read_default_dirs();
  EXPECT_EQ(default_path_names.pictures_dir.path(), a);
  EXPECT_EQ(default_path_names.sounds_dir.path(), sounds);
  // The third field is only the cut-off c, so games takes its default Game Sets; the last two
  // fields have no default.
  EXPECT_EQ(default_path_names.games_dir.path(), games);
  EXPECT_TRUE(default_path_names.player_pictures_dir.empty());
  EXPECT_TRUE(default_path_names.video_dir.empty());

  // A folder that does not exist takes its default, which here does not exist either.
  write(list("KVR_DIRS.LST"),
        (kit / "gone").string() + ";" + sounds + ";" + games + ";" + a + ";" + c + ";junk");
  // The sixth field, junk, lies past the five fields the list holds and is ignored.
  read_default_dirs();
  // The default Pictures folder was never made, so the field ends up empty rather than naming a
  // missing folder.
  EXPECT_TRUE(default_path_names.pictures_dir.empty());
  EXPECT_EQ(default_path_names.sounds_dir.path(), sounds);
  EXPECT_EQ(default_path_names.player_pictures_dir.path(), a);
  EXPECT_EQ(default_path_names.video_dir.path(), c);
}

TEST_F(ProgramLists, LineEndsInTheFolderListBelongToTheFolder) {
  std::string a = folder("a"), pictures = folder("Pictures");
  // Written as a text file would be: the line end makes the first folder one that does not exist.
  write(list("KVR_DIRS.LST"), a + "\r\n;" + a + ";;;;\r\n");
  read_default_dirs();
  // a followed by "\r\n" is not an existing folder, so pictures falls back to the Pictures folder
  // made above; the second field starts after the ';' and is a.
  EXPECT_EQ(default_path_names.pictures_dir.path(), pictures);
  EXPECT_EQ(default_path_names.sounds_dir.path(), a);
}

TEST_F(ProgramLists, WritingTheFolderListConfirmsIt) {
  default_path_names.pictures_dir = wfc::WFilePath("/p/");
  default_path_names.sounds_dir = wfc::WFilePath("/s/");
  default_path_names.games_dir = wfc::WFilePath();
  default_path_names.player_pictures_dir = wfc::WFilePath();
  default_path_names.video_dir = wfc::WFilePath("/v/");
  wfc::testing::Script s;
  // The box text joins the fixed message and the file path with two spaces and "\n\r".
  s.answer_box(wfc::id_ok, "Action Complete",
               "The new default values were saved successfully to the file:  \n\r" + list("KVR_DIRS.LST"));
  write_default_dirs();
  EXPECT_TRUE(s.all_answers_used());
  // Every field, empty or not, is followed by ';', so five fields give five separators.
  std::string expected = "/p/;/s/;;;/v/;";
  EXPECT_EQ(read(list("KVR_DIRS.LST")), Bytes(expected.begin(), expected.end()));
}

TEST_F(ProgramLists, AMissingPreferencesFileIsWrittenWithTheDefaults) {
  // Set to values other than the defaults, to show that a missing file replaces them.
  combat_flags = 0x10;
  default_comment_text = 1;
  autosave_on = 15;
  resizable_forms = 1;
  // With no file, the defaults are applied and written out as the full 28-byte record.
  read_preferences();
  // Centred on 1024 x 768: left 197, top 164, width 630 (wide enough for the menu bar), height 440.
  const Bytes expected = {1,   50,  10, 10, 7,   2, 1,   1, 0,   0, 1,   0x12, 0,  76,
                          181, 232, 1,  0,  197, 0, 164, 2, 130, 1, 190, 1,    15, 0};
  EXPECT_EQ(read(list("KVR_DFLT.LST")), expected);
  EXPECT_EQ(print_scale, 300);
  EXPECT_EQ(main_window_rect[0], 197);
  // resizable_forms was 1 before the read; the default record sets it to 0.
  EXPECT_EQ(resizable_forms, 0);
}

TEST_F(ProgramLists, PreferencesRoundTripAndNegativeCoordinatesComeBackOnScreen) {
  print_scale = 600;
  print_aspect_x = 11;
  print_aspect_y = 9;
  print_scale_factor = 5;
  print_option5 = 3;
  ask_place_from_pools = 0;
  ask_remove_to_pool = 7;  // stored as 1
  auto_place_from_pool = 1;
  auto_remove_to_pool = 0;
  sort_classes = 0;
  combat_flags = 2;
  rmb_mode = 6;
  dialog_back_color = {1, 2, 3};
  show_new_game_help = 0;
  main_window_rect[0] = -4;
  main_window_rect[1] = 20;
  main_window_rect[2] = 700;
  main_window_rect[3] = 500;
  default_comment_text = 1;
  autosave_on = 10;
  resizable_forms = 1;
  // Every field set above differs from the defaults, so a field written to the wrong position
  // shows up in the byte comparison.
  write_preferences();
  const Bytes expected = {2, 100, 11, 9, 5,   3, 0,  1, 1,   0, 0, 2, 6,  1,
                          2, 3,   0,  0, 252, 0, 20, 2, 200, 2, 0, 1, 10, 1};
  // ASSERT stops the test here, so the read below is never checked against a wrong file.
  ASSERT_EQ(read(list("KVR_DFLT.LST")), expected);

  // Cleared so the read must restore them from the file.
  print_scale = 0;
  ask_remove_to_pool = 0;
  dialog_back_color = {0, 0, 0};
  read_preferences();
  EXPECT_EQ(print_scale, 600);
  EXPECT_EQ(ask_remove_to_pool, 1);
  EXPECT_EQ(rmb_mode, 6);
  EXPECT_EQ(dialog_back_color.blue, 3);
  // -4 came back as 252, which fits on the screen.
  EXPECT_EQ(main_window_rect[0], 252);
  EXPECT_EQ(main_window_rect[2], 700);
  EXPECT_EQ(resizable_forms, 1);
}

TEST_F(ProgramLists, AShortPreferencesFileKeepsWhatItHoldsAndIsNotRewritten) {
  const Bytes full = {1,  44, 12, 8, 6,  4, 0,  0, 1, 1, 0, 6, 3, 10,
                      20, 30, 0,  0, 10, 0, 10, 3, 0, 2, 0, 1, 5, 1};
  default_comment_text = 0;
  autosave_on = 0;
  resizable_forms = 1;

  // The first seventeen bytes: what they hold is read, the window takes its centred default, and
  // the file is left unchanged rather than rewritten.
  Bytes seventeen(full.begin(), full.begin() + 17);
  write(list("KVR_DFLT.LST"), seventeen);
  read_preferences();
  EXPECT_EQ(print_scale, 294);
  EXPECT_EQ(combat_flags, 6);
  EXPECT_EQ(dialog_back_color.red, 10);
  EXPECT_EQ(show_new_game_help, 0);
  EXPECT_EQ(main_window_rect[0], 197);
  EXPECT_EQ(main_window_rect[1], 164);
  EXPECT_EQ(main_window_rect[2], 630);
  EXPECT_EQ(main_window_rect[3], 440);
  EXPECT_EQ(default_comment_text, 0);
  EXPECT_EQ(resizable_forms, 0);
  EXPECT_EQ(read(list("KVR_DFLT.LST")), seventeen);

  // Thirteen bytes still carry rmb_mode but not the colour, so the colour and the new-game help
  // flag take their defaults.
  Bytes thirteen(full.begin(), full.begin() + 13);
  write(list("KVR_DFLT.LST"), thirteen);
  read_preferences();
  EXPECT_EQ(rmb_mode, 3);
  EXPECT_EQ(dialog_back_color.red, 76);
  EXPECT_EQ(dialog_back_color.green, 181);
  EXPECT_EQ(dialog_back_color.blue, 232);
  EXPECT_EQ(show_new_game_help, 1);
  EXPECT_EQ(main_window_rect[2], 630);

  // Cut inside the window pairs: the default geometry rather than half a window.
  write(list("KVR_DFLT.LST"), Bytes(full.begin(), full.begin() + 22));
  read_preferences();
  EXPECT_EQ(main_window_rect[0], 197);
  EXPECT_EQ(main_window_rect[3], 440);

  // Cut inside the first fields: what is missing takes its default.
  combat_flags = 0;
  write(list("KVR_DFLT.LST"), Bytes{1, 44, 12});
  read_preferences();
  EXPECT_EQ(print_scale, 294);
  EXPECT_EQ(print_aspect_x, 12);
  EXPECT_EQ(print_aspect_y, 10);
  EXPECT_EQ(sort_classes, 1);
  EXPECT_EQ(combat_flags, 2);

  // The full record supplies the window width of 750 and the last fields, which none of the cut
  // files reach.
  write(list("KVR_DFLT.LST"), full);
  read_preferences();
  EXPECT_EQ(main_window_rect[2], 750);
  EXPECT_EQ(autosave_on, 5);
  EXPECT_EQ(resizable_forms, 1);
}

TEST_F(ProgramLists, ALongOrUnreadablePreferencesFileIsHandledAndAnUnwritableOneSaysSo) {
  // Bytes after the 28 of the record are ignored, and the file is left as it is.
  Bytes longer = {1, 44, 12, 8, 6, 4, 0, 0, 1, 1, 0, 6, 3, 10, 20, 30, 0, 0, 10, 0, 10, 3, 0, 2, 0, 1, 5, 0};
  longer.insert(longer.end(), {99, 99, 99});
  write(list("KVR_DFLT.LST"), longer);
  resizable_forms = 1;
  read_preferences();
  EXPECT_EQ(print_scale, 294);
  EXPECT_EQ(autosave_on, 5);
  // This record ends in 0 where the full one ends in 1, and resizable_forms follows it.
  EXPECT_EQ(resizable_forms, 0);
  EXPECT_EQ(read(list("KVR_DFLT.LST")), longer);

  // A preferences "file" that cannot be read or replaced: the defaults, and one message that they could
  // not be kept (the auto-save period among them would otherwise be lost without a word).
  fs::remove(list("KVR_DFLT.LST"));
  // A directory under the file's name cannot be opened as a file for reading or writing.
  fs::create_directories(program / "KVR_DFLT.LST");
  // Set away from the default so the check below shows the defaults were applied anyway.
  print_scale = 5;
  wfc::testing::Script s;
  s.answer_box(wfc::id_ok, "Preferences Not Saved");
  read_preferences();
  EXPECT_TRUE(s.all_answers_used());
  ASSERT_EQ(s.boxes().size(), 1u);
  EXPECT_NE(s.boxes()[0].text.find("KVR_DFLT.LST"), std::string::npos);
  EXPECT_EQ(print_scale, 300);
  EXPECT_EQ(main_window_rect[2], 630);
  // The directory is not removed to make room for a file.
  EXPECT_TRUE(fs::is_directory(program / "KVR_DFLT.LST"));
}

TEST_F(ProgramLists, TheMainWindowIsKeptOnTheScreen) {
  struct Case {
    std::int32_t in[4];
    std::int32_t out[4];
  };
  // Each row is left, top, width, height on the 1024 x 768 screen: width 3000 is cut to 1024 and
  // moved to 0; height 10 is raised to 50; top 700 with height 100 moves up to 638 so the bottom
  // sits at 738; width 300 is raised to 560, height 5000 cut to 738 and negative edges moved to 0;
  // left 900 with width 600 moves to 424 so the right edge meets 1024.
  const Case cases[] = {
      {{100, 100, 3000, 400}, {0, 100, 1024, 400}}, {{100, 100, 800, 10}, {100, 100, 800, 50}},
      {{100, 700, 800, 100}, {100, 638, 800, 100}}, {{-50, -20, 300, 5000}, {0, 0, 560, 738}},
      {{900, 0, 600, 300}, {424, 0, 600, 300}},
  };
  for (const Case& c : cases) {
    for (int i = 0; i < 4; ++i) main_window_rect[i] = c.in[i];
    clamp_main_window_rect();
    // The field index and the input width identify the failing row.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(main_window_rect[i], c.out[i]) << i << " of " << c.in[2];
  }
}

}  // namespace
}  // namespace kvrgame
