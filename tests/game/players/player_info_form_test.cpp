// "Player Information" through the commands that open it: Edit > Players and New > Player on a game
// without players, the hammer menu's Add Player; the default hidden symbol, the picture, and the limits.
#include "game/players/player_info_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>
#include <set>
#include <string>

#include "game/data/model/board.h"
#include "game/data/model/preferences.h"
#include "game/data/model/symbol_tables.h"
#include "game/players/player_records.h"
#include "game/players/rules/alliances.h"
#include "game/players/rules/visibility.h"
#include "platform/base/codepage.h"
#include "platform/base/file_stream.h"
#include "platform/gdi/bmp_file.h"
#include "platform/wfc/paint_area.h"
#include "tests/game/players/players_fixture.h"
#include "tests/support/names_as_typed.h"
#include "tests/support/table_allocation.h"
#include "tests/support/test_output.h"

namespace kvrgame {
namespace {

using wfc::testing::Form;
using wfc::testing::Script;

class PlayerInfo : public test::DemoPlayers {
 protected:
  // A game of the given players in a folder of its own, four piece symbols (two of one name), and the main
  // window with the game's menus.
  void small_game(std::initializer_list<const char*> players) {
    test::make_small_game(players);
    new_alliance_matrix(static_cast<int>(players.size()) + 1);
    game_file_path = wfc::WFilePath(dir.folder() + "game/SMALL.OPS");
    std::filesystem::create_directories(dir.folder() + "game");
    unit_sym_dat.assign(4, symbol_struct{});
    const char* names[] = {"Zulu", "Alpha", "Mike", "Alpha"};
    for (int i = 0; i < 4; ++i) std::strcpy(unit_sym_dat[static_cast<std::size_t>(i)].name, names[i]);
    unit_sym_count = 4;
    insert_game_menus(window());
  }
  static void write_picture(const std::string& path, int shade) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    gdi::Bitmap b;
    ASSERT_TRUE(b.create(40, 20, 24));
    b.fill(gdi::rgb(shade, 40, 200));
    ASSERT_TRUE(gdi::write_bmp_file(path, b));
  }
  // Every route by which a player is named, each opening the player information form with `name_it` as
  // its driver; the log-on's new player is refused a name, so the gamemaster logs on again after it, from a
  // list of `listed` players (none added).
  struct Route {
    const char* how;
    std::function<void(Script&, const std::function<void(Form&)>&)> open;
  };
  std::vector<Route> routes_that_name_a_player(int listed) {
    return {
        {"the log-on window's Log-In as a New Player",
         [this, listed](Script& s, const std::function<void(Form&)>& name_it) {
           s.on_open("ID_log_on_form", [listed](Form& d) {
             d.click("add_player");
             EXPECT_EQ(d.count("playerbox"), listed);
             d.select("playerbox", 0);
             d.click("log_in");
           });
           s.on_open("ID_player_info_form", name_it);
           s.on_open("ID_password_form", [](Form& d) {
             d.type("textbox", "umpire");
             d.click("ok_button");
           });
           Form(window()).pick_menu(1079);
           EXPECT_EQ(logged_on_player, 0);
         }},
        {"New > Player",
         [this](Script& s, const std::function<void(Form&)>& name_it) {
           s.on_open("ID_player_info_form", name_it);
           Form(window()).pick_menu(1022);
         }},
        {"the hammer menu's Add Player",
         [this](Script& s, const std::function<void(Form&)>& name_it) {
           s.on_open("ID_player_info_form", name_it);
           window().hammer_menu.choose(10006);
         }},
        {"Edit > Players: Red renamed",
         [this](Script& s, const std::function<void(Form&)>& name_it) {
           s.on_open("ID_select_player_form", [](Form& d) {
             d.select("playerbox", 2);
             d.click("cb_1");
             d.click("cancel");
           });
           s.on_open("ID_player_info_form", name_it);
           Form(window()).pick_menu(1016);
         }},
    };
  }
  static std::vector<std::uint8_t> bytes_of(const std::string& path) {
    wfc::ByteReader r;
    return r.open(path) ? r.bytes() : std::vector<std::uint8_t>{};
  }
};

TEST_F(PlayerInfo, GamemasterYesGivesFlags0x0FEvenWhenTheDialogIsClosed) {
  small_game({});
  game_changed = 0;
  Script s;
  s.answer_box(wfc::id_yes, "First Player GAMEMASTER Option");
  s.on_open("ID_password_form", [](Form& d) {
    // The new password is the gamemaster's, and the question says so.
    EXPECT_EQ(d.caption(), "Enter Password: GAMEMASTER");
    d.type("textbox", "umpire");
    d.click("ok_button");
  });
  s.on_open("ID_player_info_form", [](Form& d) {
    EXPECT_FALSE(d.enabled("cb_3"));
    EXPECT_EQ(d.text("name"), "GAMEMASTER");
    EXPECT_TRUE(d.checked("use_pass"));
    d.close();
  });
  Form(window()).pick_menu(1016);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  ASSERT_EQ(player_count(), 1);
  EXPECT_STREQ(player_array[0].name, "GAMEMASTER");
  EXPECT_EQ(player_array[0].flags, 0x0F);
  EXPECT_STREQ(player_array[0].password, "UMPIRE");
  EXPECT_EQ(game_changed, 1);
}

// A new game's gamemaster left without a password is told what that means: asked when his record is saved
// so (Yes saves it, and nothing more is said), told when its form is closed unsaved.
void make_gamemaster_without_a_password(main_form& main, bool saved) {
  Script s;
  s.answer_box(wfc::id_yes, "First Player GAMEMASTER Option");
  s.on_open("ID_password_form", [](Form& d) { d.click("ok_button"); });
  s.on_open("ID_player_info_form", [saved](Form& d) {
    EXPECT_FALSE(d.checked("use_pass"));
    if (saved) {
      d.click("cb_2");
    } else {
      d.close();
    }
  });
  s.answer_box(saved ? wfc::id_yes : wfc::id_ok, "Gamemaster Without a Password");
  Form(main).pick_menu(1016);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  ASSERT_EQ(player_count(), 1);
  EXPECT_EQ(player_array[0].password[0], 0);
  ASSERT_EQ(s.boxes().size(), 2u);
  EXPECT_NE(
      s.boxes().back().text.find("The gamemaster, GAMEMASTER, has no password: anyone who opens this game"),
      std::string::npos)
      << s.boxes().back().text;
}

TEST_F(PlayerInfo, AGamemasterSavedWithoutAPasswordIsAskedAbout) {
  small_game({});
  make_gamemaster_without_a_password(window(), true);
}

TEST_F(PlayerInfo, AGamemasterLeftWithoutAPasswordIsToldSo) {
  small_game({});
  make_gamemaster_without_a_password(window(), false);
}

TEST_F(PlayerInfo, UseHiddenClearDropsTheOptionBitsAndARangeMayBeZero) {
  small_game({});
  Script s;
  s.answer_box(wfc::id_no, "First Player GAMEMASTER Option");
  s.on_open("ID_player_info_form", [](Form& d) {
    EXPECT_EQ(d.text("name"), "Unknown");
    EXPECT_FALSE(d.enabled("change_pass"));
    EXPECT_EQ(d.text("combo_1"), "No Symbol");
    d.type("name", "Alpha");
    d.check("place_hidden");
    d.check("pools_hidden");
    d.check("default_sym");
    for (int i = 0; i < 3; ++i) d.spin("updown_1", -1);
    d.click("cb_2");
  });
  Form(window()).pick_menu(1022);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  ASSERT_EQ(player_count(), 1);
  EXPECT_STREQ(player_array[0].name, "Alpha");
  EXPECT_EQ(player_array[0].flags, 0);
  EXPECT_EQ(player_array[0].reveal_range, 0);
  EXPECT_EQ(player_array[0].default_hidden_symbol, no_symbol);

  // The hammer menu's Add Player: no gamemaster question for a second player.
  Script t;
  t.on_open("ID_player_info_form", [](Form& d) {
    d.type("name", "Bravo");
    d.check("use_hidden");
    d.check("place_hidden");
    d.click("cb_2");
  });
  window().hammer_menu.choose(10006);
  EXPECT_TRUE(t.all_answers_used()) << t.unused_answers();
  ASSERT_EQ(player_count(), 2);
  EXPECT_EQ(player_array[1].flags, 1 | 2);
  EXPECT_EQ(player_array[1].reveal_range, 3);
  EXPECT_EQ(alliance_array.size(), 2u);

  // A new player cancelled leaves the table, written with the game, byte for byte as it was.
  const auto table_bytes = [] {
    return std::string(reinterpret_cast<const char*>(player_array.get()),
                       player_array.size() * sizeof(player_struct));
  };
  const std::string before = table_bytes();
  const std::uint8_t changed = game_changed;
  Script u;
  u.on_open("ID_player_info_form", [](Form& d) {
    d.type("name", "Charlie");
    d.check("use_hidden");
    d.click("cb_3");
  });
  window().hammer_menu.choose(10006);
  EXPECT_TRUE(u.all_answers_used()) << u.unused_answers();
  EXPECT_EQ(player_count(), 2);
  EXPECT_EQ(table_bytes(), before);
  EXPECT_EQ(game_changed, changed);
}

// The player edits his own record, as each of the tests below that save one.
TEST_F(PlayerInfo, TheDefaultSymbolSortedAndUnsorted) {
  small_game({"Blue"});
  logged_on_player = 0;
  player_array[0].flags = 1;
  player_array[0].default_hidden_symbol = 3;
  Script s;
  // Sorted: the name is what counts, and the first symbol of that name is the one kept.
  s.on_open("ID_player_info_form", [](Form& d) {
    EXPECT_TRUE(d.checked("sort_syms"));
    EXPECT_TRUE(d.checked("default_sym"));
    EXPECT_EQ(d.item("combo_1", 0), "Alpha");
    EXPECT_EQ(d.item("combo_1", 3), "Zulu");
    EXPECT_EQ(d.text("combo_1"), "Alpha");
    d.click("cb_2");
  });
  dialog_param = 0;
  run_player_info_form();
  EXPECT_EQ(player_array[0].default_hidden_symbol, 1);

  // Unsorted: the list is in symbol order and the item's number is the symbol.
  player_array[0].flags = 0;
  s.on_open("ID_player_info_form", [](Form& d) {
    EXPECT_FALSE(d.checked("use_hidden"));
    d.check("sort_syms", false);
    EXPECT_EQ(d.item("combo_1", 0), "Zulu");
    EXPECT_EQ(d.text("combo_1"), "No Symbol");
    d.select("combo_1", 3);
    EXPECT_TRUE(d.checked("default_sym"));
    EXPECT_TRUE(d.checked("use_hidden"));
    d.click("cb_2");
  });
  run_player_info_form();
  EXPECT_EQ(player_array[0].default_hidden_symbol, 3);
  EXPECT_EQ(player_array[0].flags, 1);

  // A symbol the set does not have reads as none as the dialog opens.
  player_array[0].default_hidden_symbol = 99;
  s.on_open("ID_player_info_form", [](Form& d) {
    EXPECT_EQ(d.text("combo_1"), "No Symbol");
    d.click("cb_3");
  });
  run_player_info_form();
  EXPECT_EQ(player_array[0].default_hidden_symbol, no_symbol);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
}

TEST_F(PlayerInfo, APictureFromAThirdFolderIsCopiedIntoTheGameFolder) {
  small_game({"Blue"});
  logged_on_player = 0;
  const std::string chosen = dir.folder() + "third/Face.BMP";
  write_picture(chosen, 250);
  Script s;
  s.answer_file(chosen);
  s.on_open("ID_player_info_form", [](Form& d) {
    EXPECT_TRUE(d.visible("no_pic_label"));
    d.click("browse");
    EXPECT_TRUE(d.visible("pictb_1"));
    EXPECT_FALSE(d.visible("no_pic_label"));
    d.click("cb_2");
  });
  dialog_param = 0;
  run_player_info_form();
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  ASSERT_EQ(s.file_dialogs().size(), 1u);
  EXPECT_EQ(s.file_dialogs()[0].title, "Select Player Picture File");
  EXPECT_STREQ(player_array[0].picture, "Face");
  EXPECT_EQ(bytes_of(dir.folder() + "game/Face.BMP"), bytes_of(chosen));

  // Another picture of the same name is written over the game's only after asking.
  write_picture(chosen, 10);
  for (int answer : {wfc::id_no, wfc::id_yes}) {
    Script t;
    t.answer_file(chosen);
    t.answer_box(answer, "Replace Picture File?");
    t.on_open("ID_player_info_form", [](Form& d) {
      d.click("browse");
      d.click("cb_3");
    });
    run_player_info_form();
    EXPECT_TRUE(t.all_answers_used()) << t.unused_answers();
    EXPECT_EQ(bytes_of(dir.folder() + "game/Face.BMP") == bytes_of(chosen), answer == wfc::id_yes);
  }
}

TEST_F(PlayerInfo, StoredPictureNamesAreBaseNamesAndADamagedPictureShowsTheLabel) {
  small_game({"Blue", "Red"});
  logged_on_player = 0;
  write_picture(dir.folder() + "game/FACE.BMP", 100);
  std::strcpy(player_array[0].picture, "..\\..\\other\\face");
  { std::ofstream(dir.folder() + "game/BROKEN.BMP", std::ios::binary) << "BM not a picture"; }
  std::strcpy(player_array[1].picture, "BROKEN");
  Script s;
  s.on_open("ID_player_info_form", [](Form& d) {
    EXPECT_TRUE(d.visible("pictb_1"));
    d.click("cb_2");
  });
  s.on_open("ID_player_info_form", [](Form& d) {
    EXPECT_TRUE(d.visible("no_pic_label"));
    EXPECT_FALSE(d.visible("pictb_1"));
    d.click("cb_3");
  });
  dialog_param = 0;
  run_player_info_form();
  EXPECT_STREQ(player_array[0].picture, "FACE");
  logged_on_player = 1;
  dialog_param = 1;
  run_player_info_form();
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
}

TEST_F(PlayerInfo, AnEmptyNameIsRefusedAndTheTableKeepsItsPlayers) {
  small_game({"Blue", "Red", "Green"});
  logged_on_player = 1;
  Script s;
  s.answer_box(wfc::id_ok, "Player Name Required");
  s.on_open("ID_player_info_form", [](Form& d) {
    d.type("name", "");
    d.click("cb_2");
    EXPECT_TRUE(d.is_open());
    d.click("cb_3");
  });
  dialog_param = 1;
  run_player_info_form();
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  EXPECT_EQ(player_count(), 3);
  EXPECT_STREQ(player_array[1].name, "Red");
}

TEST_F(PlayerInfo, The201stPlayerAndAFailedGrowthAreRefusedWithTheTableAsItWas) {
  small_game({});
  Script s;
  s.answer_box(wfc::id_ok, "Memory Allocation Error!");
  s.answer_box(wfc::id_ok, "Player Limit");
  test::refuse_next_table_allocation();
  EXPECT_EQ(add_player_record(), -1);
  EXPECT_EQ(player_count(), 0);
  EXPECT_EQ(player_array.size(), 1u);
  EXPECT_EQ(alliance_array.size(), 1u);
  for (int i = 0; i < max_players; ++i) {
    ASSERT_EQ(add_player_record(), i);
    std::snprintf(player_array[static_cast<std::size_t>(i)].name, 25, "P%d", i);
  }
  EXPECT_EQ(add_player_record(), -1);
  EXPECT_EQ(player_count(), max_players);
  EXPECT_EQ(player_array.size(), static_cast<std::size_t>(max_players) + 1);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
}

TEST_F(PlayerInfo, ThePreviewDrawsTheChosenSymbolOfTheLoadedSet) {
  {
    Script s;
    test::log_in_as(s, 1, "blue");
    open_demo(s);
    ASSERT_EQ(logged_on_player, 1);
  }
  Script s;
  s.on_open("ID_select_player_form", [](Form& d) {
    d.select("playerbox", 1);
    d.click("cb_1");
    d.click("cancel");
  });
  s.on_open("ID_player_info_form", [](Form& d) {
    d.select("combo_1", 0);
    wfc::process_pending();
    auto* area = static_cast<wfc::PaintArea*>(d.control("frame_1"));
    ASSERT_NE(area, nullptr);
    gdi::Bitmap shown = gdi::paint_area_pixels(*area);
    ASSERT_FALSE(shown.empty());
    std::set<gdi::Color> colours;
    for (int y = 0; y < shown.height(); y += 2)
      for (int x = 0; x < shown.width(); x += 2) colours.insert(shown.pixel(x, y));
    EXPECT_GT(colours.size(), 2u) << "only the frame and the background";
    EXPECT_TRUE(d.screenshot((kvr_test::output_dir() / "player_info_form.png").string()));
    d.click("cb_3");
  });
  Form(window()).pick_menu(1016);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
}

// A player's record (name, password, picture, options, default hidden symbol) is his own and the
// gamemaster's: Red saves his own with his password, asked for by his name; the gamemaster saves it without;
// Blue and the visitor are refused with the keeper's box before the form opens: they neither see Red's
// hiding options nor are asked for a password for his record, and nothing changes.
TEST_F(PlayerInfo, ARecordIsItsPlayersAndTheGamemasters) {
  const struct {
    const char* who;
    int player;
    const char* password;
    bool saved;
    bool asks_password;
  } editors[] = {{"Red", 2, "red", true, true},
                 {"Blue", 1, "blue", false, false},
                 {"the visitor", -1, "", false, false},
                 {"the gamemaster", 0, "umpire", true, false}};
  for (const auto& e : editors) {
    SCOPED_TRACE(e.who);
    // The demo opened afresh for each.
    TearDown();
    ASSERT_TRUE(kvr_demo::write_demo_game(dir.folder() + "game/", files, {.deck = false, .first_turn = false}));
    {
      Script s;
      if (e.player >= 0)
        test::log_in_as(s, e.player, e.password);
      else
        s.on_open("ID_log_on_form", [](Form& d) { d.click("visitor_b"); });
      open_demo(s);
      ASSERT_EQ(logged_on_player, e.player);
    }
    const player_struct before = player_array[2];
    Script s;
    s.on_open("ID_select_player_form", [](Form& d) {
      d.select("playerbox", 2);
      d.click("cb_1");
      d.click("cancel");
    });
    if (e.saved)
      s.on_open("ID_player_info_form", [](Form& d) {
        d.check("pools_hidden");
        d.type("name", "Crimson");
        d.click("cb_2");
        EXPECT_FALSE(d.is_open());
      });
    if (e.asks_password)
      s.on_open("ID_password_form", [](Form& d) {
        EXPECT_EQ(d.caption(), "Password Verification: Red");
        EXPECT_EQ(d.text("label_1"), "Enter your old password for verification:");
        d.type("textbox", "red");
        d.click("ok_button");
      });
    const std::string refusal =
        e.player < 0 ? "The Visitor changes nothing in a game with players: log on as a player to do this."
                     : "This player's record belongs to Red: only Red or the gamemaster can change it.";
    if (!e.saved) s.answer_box(wfc::id_ok, "Player Information", refusal);
    Form(window()).pick_menu(1016);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    EXPECT_EQ(std::count(s.opened_forms().begin(), s.opened_forms().end(), "ID_password_form"),
              e.asks_password ? 1 : 0);
    EXPECT_TRUE(s.file_dialogs().empty());
    EXPECT_EQ(std::count(s.opened_forms().begin(), s.opened_forms().end(), "ID_player_info_form"),
              e.saved ? 1 : 0);
    if (e.saved) {
      EXPECT_STREQ(player_array[2].name, "Crimson");
      EXPECT_EQ(player_array[2].flags, before.flags | 4);
    } else {
      EXPECT_EQ(std::memcmp(&player_array[2], &before, sizeof before), 0);
    }
  }
}

// No two players share a name, as the log-on's list shows them (letter case and blanks at either end make no
// other name): a rename in Edit > Players, New > Player and the hammer menu's Add Player are refused with a
// box and the dialog stays open for another name.
TEST_F(PlayerInfo, NoTwoPlayersShareAName) {
  {
    Script s;
    test::log_in_as(s, 0, "umpire");
    open_demo(s);
  }
  const std::string refusal_start = "Another player of this game is named ";
  struct Case {
    const char* how;
    std::function<void()> open;
    bool from_the_list;
    const char* typed;
    const char* taken;
  };
  const Case cases[] = {
      {"Edit > Players: Red renamed", [this] { Form(window()).pick_menu(1016); }, true, "blue", "Blue"},
      {"New > Player", [this] { Form(window()).pick_menu(1022); }, false, "  Gamemaster ", "Gamemaster"},
      {"the hammer menu's Add Player", [this] { window().hammer_menu.choose(10006); }, false, "RED", "Red"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Script s;
    if (c.from_the_list)
      s.on_open("ID_select_player_form", [](Form& d) {
        d.select("playerbox", 2);
        d.click("cb_1");
        d.click("cancel");
      });
    s.on_open("ID_player_info_form", [&c](Form& d) {
      d.type("name", c.typed);
      d.click("cb_2");
      EXPECT_TRUE(d.is_open());
      d.click("cb_3");
    });
    s.answer_box(wfc::id_ok, "Player Name In Use",
                 refusal_start + c.taken + ".  \n\rPlease enter a name of this player's own.");
    c.open();
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    EXPECT_EQ(player_count(), 3);
    EXPECT_STREQ(player_array[2].name, "Red");
  }
}

// No two players share a name as a reader sees it: a name that differs from another's only in letter case,
// in blanks of any kind (no-break spaces, tabs, doubled, at either end), in characters nobody sees (a soft
// hyphen) or in a capital I where the other has a small l (the same stroke in the programs' fonts) is
// refused, through the log-on window's Log-In as a New Player, New > Player and a rename in Edit > Players
// alike; a name of such characters only is no name.
TEST_F(PlayerInfo, NoTwoPlayersLookAlike) {
  {
    Script s;
    test::log_in_as(s, 0, "umpire");
    open_demo(s);
  }
  // Names with a blank inside, made through New > Player: a name with more than the other's is its own.
  for (const char* made : {"Green Army", "Lil Ivy"}) {
    Script s;
    s.on_open("ID_player_info_form", [made](Form& d) {
      d.type("name", made);
      d.click("cb_2");
    });
    Form(window()).pick_menu(1022);
    ASSERT_STREQ(player_array[static_cast<std::size_t>(player_count() - 1)].name, made);
  }
  ASSERT_EQ(player_count(), 5);
  struct Name {
    const char* typed;
    const char* taken;  // null: no name at all
  };
  // \240 is the no-break space, \255 the soft hyphen (Windows-1252).
  const Name names[] = {
      {"Blue\240", "Blue"},
      {"\240Blue", "Blue"},
      {"Blue\t", "Blue"},
      {"Bl\255ue", "Blue"},
      {"bLUE  ", "Blue"},
      {"Green  Army", "Green Army"},
      {"Green\240Army", "Green Army"},
      {"  green\t army\240", "Green Army"},
      {"Green \255 Army", "Green Army"},
      {"\240\255\240", nullptr},
      {"BIue", "Blue"},
      {"bIue", "Blue"},
      {"IiI Ivy", "Lil Ivy"},
      {"lil lvy", "Lil Ivy"},
  };
  const std::vector<Route> routes = routes_that_name_a_player(5);
  for (const Route& route : routes)
    for (const Name& n : names) {
      SCOPED_TRACE(std::string(route.how) + ": \"" + n.typed + "\"");
      Script s;
      if (n.taken)
        s.answer_box(wfc::id_ok, "Player Name In Use",
                     std::string("Another player of this game is named ") + n.taken +
                         ".  \n\rPlease enter a name of this player's own.");
      else
        s.answer_box(wfc::id_ok, "Player Name Required");
      route.open(s, [&n](Form& d) {
        d.type("name", n.typed);
        d.click("cb_2");
        EXPECT_TRUE(d.is_open());
        d.click("cb_3");
      });
      EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
      EXPECT_EQ(player_count(), 5);
      EXPECT_STREQ(player_array[2].name, "Red");
    }
  // The byte that carries a letter of a shown path, pasted before the digits of a small l: a character the
  // game file cannot hold, refused by its number, so that nothing is stored that any window could show as
  // Blue's.
  {
    Script s;
    s.answer_box(wfc::id_ok, "Player Name Not Possible");
    s.on_open("ID_player_info_form", [](Form& d) {
      d.type("name",
             "B\x81"
             "0081"
             "006Cue");
      d.click("cb_2");
      EXPECT_TRUE(d.is_open());
      d.click("cb_3");
    });
    Form(window()).pick_menu(1022);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    const wfc::BoxRecord* box = kvr_test::last_box_captioned(s.boxes(), "Player Name Not Possible");
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->text.find("other letters: U+0081."), std::string::npos) << box->text;
    EXPECT_EQ(player_count(), 5);
  }
}

// The game file keeps names in the Windows-1252 code page: a name with a letter outside it is refused on
// every route that names a player, with a box that names those letters, and nothing is stored. A letter of
// the code page beside them (ö, é) is no reason for refusal and is not named.
TEST_F(PlayerInfo, ANameTheGameFileCannotStoreIsRefusedNamingItsLetters) {
  {
    Script s;
    test::log_in_as(s, 0, "umpire");
    open_demo(s);
  }
  const int players = player_count();
  const std::string red = player_name(2);
  // Typed as the user types them (UTF-8 here); the box names the letters the code page lacks.
  const struct {
    const char* typed;
    const char* named;
  } names[] = {
      {"\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD", "\xD0\x98 \xD0\xB2 \xD0\xB0 \xD0\xBD"},  // Cyrillic only
      {"J\xC3\xB6rg \xCE\xA9mega", "\xCE\xA9"},                                     // one among good ones
      {"\xCE\xA9 Caf\xC3\xA9 \xCE\xA9", "\xCE\xA9"},                                // named once
  };
  const std::vector<Route> routes = routes_that_name_a_player(3);
  for (const Route& route : routes)
    for (const auto& n : names) {
      SCOPED_TRACE(std::string(route.how) + ": \"" + n.typed + "\"");
      Script s;
      s.answer_box(wfc::id_ok, "Player Name Not Possible");
      route.open(s, [&n](Form& d) {
        d.type("name", wfc::shown_text(QString::fromUtf8(n.typed)));
        d.click("cb_2");
        EXPECT_TRUE(d.is_open());
        d.click("cb_3");
      });
      EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
      const wfc::BoxRecord* box = kvr_test::last_box_captioned(s.boxes(), "Player Name Not Possible");
      ASSERT_NE(box, nullptr);
      EXPECT_NE(kvr_test::as_shown(box->text).find(std::string("other letters: ") + n.named + ".  "),
                std::string::npos)
          << kvr_test::as_shown(box->text);
      EXPECT_EQ(player_count(), players);
      EXPECT_EQ(player_name(2), red);
      EXPECT_EQ(logged_on_player, 0);
    }
  // The letters of the code page alone are stored as typed.
  Script s;
  s.on_open("ID_player_info_form", [](Form& d) {
    d.type("name", wfc::shown_text(QString::fromUtf8("J\xC3\xB6rg Caf\xC3\xA9")));
    d.click("cb_2");
  });
  Form(window()).pick_menu(1022);
  ASSERT_EQ(player_count(), players + 1);
  EXPECT_EQ(wfc::from_cp1252(player_name(players)), QString::fromUtf8("J\xC3\xB6rg Caf\xC3\xA9"));
  EXPECT_TRUE(s.boxes().empty());
}

// A picture whose copy into the game folder fails is named in the box as the user chose it.
TEST_F(PlayerInfo, TheBoxOfAFailedPictureCopyNamesThePictureAsChosen) {
  small_game({"Blue"});
  logged_on_player = 0;
  const std::string file_name = "Bild \xC3\xA4.BMP";
  const std::string chosen = dir.folder() + "third/" + file_name;
  write_picture(chosen, 120);
  const std::filesystem::path game_folder = dir.folder() + "game";
  std::filesystem::permissions(game_folder, std::filesystem::perms(0555));
  Script s;
  s.answer_file(chosen);
  s.answer_box(wfc::id_ok, "File Error");
  s.on_open("ID_player_info_form", [](Form& d) {
    d.click("browse");
    d.click("cb_3");
  });
  dialog_param = 0;
  run_player_info_form();
  std::filesystem::permissions(game_folder, std::filesystem::perms(0755));
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  const wfc::BoxRecord* box = kvr_test::last_box_captioned(s.boxes(), "File Error");
  ASSERT_NE(box, nullptr);
  EXPECT_NE(kvr_test::as_shown(box->text).find("into the game folder as " + file_name + "."),
            std::string::npos)
      << kvr_test::as_shown(box->text);
  EXPECT_FALSE(std::filesystem::exists(game_folder / file_name));
}

}  // namespace
}  // namespace kvrgame
