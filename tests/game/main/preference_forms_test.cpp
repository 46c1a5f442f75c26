// The preference dialogs: the default folders, the scroll jump per zoom level and the dialogs' colour, each
// driven as a player drives it, through its menu item where the menu bar carries one.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/data/files/program_lists.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/preferences.h"
#include "game/main/main_form.h"
#include "game/main/program_state.h"
#include "game/main/set_default_dirs_form.h"
#include "game/main/set_form_back_color_form.h"
#include "game/main/set_scroll_jump_size_form.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "platform/wfc/application.h"
#include "tests/support/main_fixture.h"
#include "tests/support/test_output.h"

namespace kvrgame {
namespace {

using wfc::testing::Script;

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The main window with no game, as the program starts; the menu bar's Preferences and Help are there.
class PreferenceForms : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_program_state();
    form = create_main_form();
    ASSERT_NE(form, nullptr);
    wfc::process_pending();
    base = dir.folder() + "kit/";
    for (const char* f : {"pics", "snd", "games", "players", "video", "newpics"})
      std::filesystem::create_directories(base + f);
    std::ofstream(base + "games/a file.ops") << "x";
    default_path_names.pictures_dir = wfc::WFilePath(base + "pics/");
    default_path_names.sounds_dir = wfc::WFilePath(base + "snd/");
    default_path_names.games_dir = wfc::WFilePath(base + "games/");
    default_path_names.player_pictures_dir = wfc::WFilePath(base + "players/");
    default_path_names.video_dir = wfc::WFilePath(base + "video/");
    std::filesystem::remove(list_file());
  }
  void TearDown() override { reset_program_state(); }
  wfc::testing::Form window() { return wfc::testing::Form(*form); }
  std::string list_file() const { return dir.file("KVR_DIRS.LST"); }
  std::vector<std::string> folders() const {
    return {default_path_names.pictures_dir.path(), default_path_names.sounds_dir.path(),
            default_path_names.games_dir.path(), default_path_names.player_pictures_dir.path(),
            default_path_names.video_dir.path()};
  }

  test::ProgramFolder dir;
  std::string base;
  main_form* form = nullptr;
};

// OK as a table: each row types into the boxes, answers the "does not exist" box, and says what is stored
// and written. A stored folder always ends with its separator, an empty box stays empty, and a path that
// names a file is no folder.
TEST_F(PreferenceForms, DefaultFoldersOkAsATable) {
  struct Row {
    const char* what;
    std::vector<std::pair<const char*, std::string>> typed;
    std::vector<int> answers;  // to "Path Does not exist", in order
    bool stays_open;
    bool written;
    std::vector<std::string> stored;  // relative to base, "" for an empty folder
  };
  const std::vector<Row> rows = {
      {"player pictures missing, No",
       {{"textb_1", "newpics"}, {"textb_2", "nowhere"}},
       {wfc::id_no},
       false,
       true,
       {"newpics/", "snd/", "games/", "players/", "video/"}},
      {"player pictures missing, Yes", {{"textb_1", "newpics"}, {"textb_2", "nowhere"}}, {wfc::id_yes}, true,
       false, {"pics/", "snd/", "games/", "players/", "video/"}},
      {"player pictures missing, Cancel", {{"textb_1", "newpics"}, {"textb_2", "nowhere"}}, {wfc::id_cancel},
       false, false, {"pics/", "snd/", "games/", "players/", "video/"}},
      {"an empty box", {{"textb_3", ""}}, {}, false, true, {"pics/", "snd/", "games/", "players/", ""}},
      {"a file is no folder", {{"textb_4", "games/a file.ops"}}, {wfc::id_no}, false, true,
       {"pics/", "snd/", "games/", "players/", "video/"}},
      {"no separator typed", {{"textb_5", "snd"}, {"textb_3", "video"}}, {}, false, true,
       {"pics/", "snd/", "games/", "players/", "video/"}},
  };
  const std::vector<std::string> before = folders();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    for (std::size_t i = 0; i < before.size(); ++i) {
      const std::string& p = before[i];
      wfc::WFilePath* f[] = {&default_path_names.pictures_dir, &default_path_names.sounds_dir,
                             &default_path_names.games_dir, &default_path_names.player_pictures_dir,
                             &default_path_names.video_dir};
      *f[i] = wfc::WFilePath(p);
    }
    std::filesystem::remove(list_file());
    Script s;
    for (int a : row.answers) s.answer_box(a, "Path Does not exist");
    if (row.written) s.answer_box(wfc::id_ok, "Action Complete");
    bool open_after_ok = false;
    std::string player_box_after;
    s.on_open("ID_set_default_dirs_form", [&](wfc::testing::Form& f) {
      EXPECT_EQ(f.text("textb_2"), base + "players/");
      for (const auto& [box, text] : row.typed) f.type(box, text.empty() ? "" : base + text);
      f.click("ok");
      open_after_ok = f.is_open();
      if (open_after_ok) {
        player_box_after = f.text("textb_2");
        f.click("cancel");
      }
    });
    window().pick_menu(1149);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    EXPECT_EQ(open_after_ok, row.stays_open);
    if (row.stays_open) {
      EXPECT_EQ(player_box_after, base + "nowhere");
    }
    std::vector<std::string> want;
    for (const std::string& r : row.stored) want.push_back(r.empty() ? "" : base + r);
    EXPECT_EQ(folders(), want);
    ASSERT_EQ(std::filesystem::exists(list_file()), row.written);
    if (row.written) {
      std::string bytes;
      for (const std::string& w : want) bytes += w + ";";
      EXPECT_EQ(read_file(list_file()), bytes);
    }
    if (!row.answers.empty()) {
      ASSERT_FALSE(s.boxes().empty());
      EXPECT_EQ(s.boxes()[0].icon, wfc::Icon::error);
      EXPECT_EQ(s.boxes()[0].buttons, wfc::Buttons::yes_no_cancel);
    }
  }
}

// A "Change" pick is kept at once, even when the dialog is then cancelled; a cancelled pick changes nothing.
// The dialog starts in the folder's own path, or the user's home for an empty one.
TEST_F(PreferenceForms, AChangePickIsKeptAfterCancel) {
  std::filesystem::create_directories(base + "snd2");
  default_path_names.video_dir = wfc::WFilePath();
  Script s;
  s.answer_file(base + "snd2/any name.wav");
  s.cancel_file();
  s.on_open("ID_set_default_dirs_form", [&](wfc::testing::Form& f) {
    // Leaving the pictures box adds its separator.
    f.type("textb_1", base + "newpics");
    f.form().bring_to_top();
    f.control("textb_1")->focus();
    wfc::process_pending();
    f.control("textb_4")->focus();
    wfc::process_pending();
    EXPECT_EQ(f.text("textb_1"), base + "newpics/");
    f.type("textb_1", base + "pics/");
    f.click("cb_5");
    EXPECT_EQ(f.text("textb_5"), base + "snd2/");
    f.click("cb_3");
    EXPECT_EQ(f.text("textb_3"), "");
    f.screenshot((kvr_test::output_dir() / "set_default_dirs_form.png").string());
    f.click("cancel");
  });
  window().pick_menu(1149);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  EXPECT_EQ(default_path_names.sounds_dir.path(), base + "snd2/");
  EXPECT_EQ(default_path_names.video_dir.path(), "");
  EXPECT_FALSE(std::filesystem::exists(list_file()));
  ASSERT_EQ(s.file_dialogs().size(), 2u);
  const wfc::FileDialogRecord& d = s.file_dialogs()[0];
  EXPECT_TRUE(d.save);
  EXPECT_EQ(d.title, "Pick Default Sound Folder (by selecting any file in new folder)");
  EXPECT_EQ(d.folder, base + "snd/");
  EXPECT_EQ(d.ok_text, "OK");
  ASSERT_EQ(d.filters.size(), 2u);
  EXPECT_EQ(d.filters[0].second, "*.wav");
  EXPECT_EQ(s.file_dialogs()[1].title, "Pick Default Video Folder (by selecting any file in new folder)");
}

// Leaving the pictures box adds its separator; the other boxes keep what was typed until OK.
TEST(DefaultFolders, SeparatorAndFolderChecks) {
  EXPECT_EQ(folder_with_separator(""), "");
  EXPECT_EQ(folder_with_separator("/a/b"), "/a/b/");
  EXPECT_EQ(folder_with_separator("/a/b/"), "/a/b/");
  EXPECT_EQ(folder_with_separator("C:\\games\\"), "C:\\games\\");
  EXPECT_TRUE(folder_box_passes(""));
  EXPECT_TRUE(folder_box_passes("/"));
  EXPECT_FALSE(folder_box_passes("/no/such/folder/anywhere"));
}

class ScrollJump : public PreferenceForms {
 protected:
  void SetUp() override {
    PreferenceForms::SetUp();
    test::make_small_game({"Blue"}, 12);
    insert_game_menus(*form);
  }
};

// A saved 5 is no option: the dialog shows 10 and keeps 10 after Cancel.
TEST_F(ScrollJump, AValueNoOptionOffersBecomesTenEvenAfterCancel) {
  scroll_jump_size[0] = 5;
  scroll_jump_size[1] = 6;
  scroll_jump_size[2] = 2;
  Script s;
  s.on_open("ID_set_scroll_jump_size_form", [](wfc::testing::Form& f) {
    EXPECT_TRUE(f.checked("optb_5"));
    EXPECT_TRUE(f.checked("optb_9"));
    EXPECT_TRUE(f.checked("optb_13"));
    EXPECT_FALSE(f.checked("optb_1"));
    f.screenshot((kvr_test::output_dir() / "set_scroll_jump_size_form.png").string());
    f.click("cancel");
  });
  window().pick_menu(1077);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  EXPECT_EQ(scroll_jump_size[0], 10);
  EXPECT_EQ(scroll_jump_size[1], 6);
  EXPECT_EQ(scroll_jump_size[2], 2);
}

// Each of the eighteen options, found by its id, sets its value for its zoom level, and OK writes the
// preferences. In Zoom 3, id 118 is "10" and id 117 is "20".
TEST_F(ScrollJump, EachOptionByItsIdSetsItsValue) {
  const int values[6] = {2, 4, 6, 8, 10, 20};
  EXPECT_EQ(scroll_jump_option_ids[2][4], 118);
  EXPECT_EQ(scroll_jump_option_ids[2][5], 117);
  for (int zoom = 0; zoom < 3; ++zoom)
    for (int k = 0; k < 6; ++k) {
      const int id = scroll_jump_option_ids[zoom][k];
      SCOPED_TRACE(id);
      scroll_jump_size[0] = 4, scroll_jump_size[1] = 4, scroll_jump_size[2] = 4;
      std::filesystem::remove(dir.file("KVR_DFLT.LST"));
      Script s;
      s.on_open("ID_set_scroll_jump_size_form", [id](wfc::testing::Form& f) {
        f.click(f.form().control_name(id));
        f.click("ok");
      });
      window().pick_menu(1077);
      for (int z = 0; z < 3; ++z) EXPECT_EQ(scroll_jump_size[z], z == zoom ? values[k] : 4);
      EXPECT_TRUE(std::filesystem::exists(dir.file("KVR_DFLT.LST")));
    }
}

// "Return to Default" after a pick gives the default colour; OK takes the pick; Cancel keeps the colour.
// The menu command writes the preferences whichever button closed the dialog.
TEST_F(PreferenceForms, ColourPickOkDefaultAndCancel) {
  dialog_back_color = {10, 20, 30};
  Script s;
  s.answer_color(wfc::rgb(200, 100, 50));
  s.on_open("ID_set_form_back_color_form", [](wfc::testing::Form& f) {
    f.click("cb_2");
    f.click("set_default");
  });
  window().pick_menu(1147);
  EXPECT_EQ(dialog_back_color.red, 76);
  EXPECT_EQ(dialog_back_color.green, 181);
  EXPECT_EQ(dialog_back_color.blue, 232);
  const std::string prefs = read_file(dir.file("KVR_DFLT.LST"));
  ASSERT_EQ(prefs.size(), 28u);
  EXPECT_EQ(static_cast<unsigned char>(prefs[13]), 76);

  s.answer_color(wfc::rgb(200, 100, 50));
  s.on_open("ID_set_form_back_color_form", [](wfc::testing::Form& f) { f.click("cb_2").click("ok"); });
  window().pick_menu(1147);
  EXPECT_EQ(dialog_back_color.red, 200);
  EXPECT_EQ(static_cast<unsigned char>(read_file(dir.file("KVR_DFLT.LST"))[13]), 200);

  s.answer_color(wfc::rgb(1, 2, 3));
  s.on_open("ID_set_form_back_color_form", [](wfc::testing::Form& f) { f.click("cb_2").click("cancel"); });
  window().pick_menu(1147);
  EXPECT_EQ(dialog_back_color.red, 200);
  EXPECT_EQ(dialog_back_color.green, 100);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
}

wfc::Color pixel_at(const std::string& png, int x, int y) {
  const QImage image(QString::fromStdString(png));
  if (image.isNull()) return wfc::rgb(0, 0, 0);
  const QRgb c = image.pixel(x, y);
  return wfc::rgb(qRed(c), qGreen(c), qBlue(c));
}

// A dialog already open keeps its background when the colour changes; the next one opened shows the new
// colour. Seen in the pixels of two screenshots.
TEST_F(PreferenceForms, AnOpenDialogKeepsItsColourTheNextTakesTheNewOne) {
  dialog_back_color = {76, 181, 232};
  const std::string first = (kvr_test::output_dir() / "set_form_back_color_form.png").string();
  const std::string second = (kvr_test::output_dir() / "set_form_back_color_form_after.png").string();
  Script s;
  s.answer_color(wfc::rgb(250, 240, 100));
  s.on_open("ID_set_form_back_color_form", [&](wfc::testing::Form& f) {
    f.click("cb_2");
    EXPECT_TRUE(f.screenshot(first));
    f.click("ok");
  });
  window().pick_menu(1147);
  s.on_open("ID_set_form_back_color_form", [&](wfc::testing::Form& f) {
    EXPECT_TRUE(f.screenshot(second));
    f.click("cancel");
  });
  window().pick_menu(1147);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  EXPECT_EQ(pixel_at(first, 3, 3), wfc::rgb(76, 181, 232));
  EXPECT_EQ(pixel_at(second, 3, 3), wfc::rgb(250, 240, 100));
}

}  // namespace
}  // namespace kvrgame
