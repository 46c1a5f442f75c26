// The menus of the main window on the demo: every item bound, the state the bar shows when it opens, and
// the commands that carry their own logic, chosen through the menus.
#include "game/main/menu_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "game/data/files/info_page.h"
#include "game/data/files/program_lists.h"
#include "game/data/forms/info_page_form.h"
#include "game/data/forms/status_line.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/preferences.h"
#include "game/data/model/sounds.h"
#include "game/data/model/symbol_tables.h"
#include "game/main/cycle_units.h"
#include "game/main/find_location_form.h"
#include "game/pieces/rules/unit_table.h"
#include "game/pieces/tables/flip_defs.h"
#include "game/play/additional_instruction_form.h"
#include "game/play/board_moves.h"
#include "game/players/rules/visibility.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "platform/gdi/bmp_file.h"
#include "platform/gdi/canvas.h"
#include "platform/shell/help.h"
#include "tests/support/demo_window.h"
#include "tests/support/test_output.h"
#include "tests/support/write_targets.h"

namespace kvrgame::test {
namespace {

class Menus : public DemoWindow {
 protected:
  wfc::Menu& bar() { return form->Mainmenu; }
  void open_bar() { bar().raise(wfc::ev::menu_init); }
  std::string text(int id) { return bar().text(id).bytes(); }

  // The title of the popup entry that holds the item (`up` 1) or the one above it (2).
  std::string popup_title(int id, int up) {
    std::vector<std::pair<wfc::Menu*, int>> path;
    find(bar(), id, path);
    if (static_cast<int>(path.size()) <= up) return "?";
    auto [m, pos] = path[path.size() - 1 - static_cast<std::size_t>(up)];
    return m->at(pos)->text().bytes();
  }
  static bool find(wfc::Menu& m, int id, std::vector<std::pair<wfc::Menu*, int>>& path) {
    for (int i = 0; i < m.count(); ++i) {
      wfc::MenuItem* it = m.at(i);
      if (!it->popup() && !it->is_separator() && it->id() == id) {
        path.emplace_back(&m, i);
        return true;
      }
      if (wfc::Menu* sub = m.popup_at(i)) {
        path.emplace_back(&m, i);
        if (find(*sub, id, path)) return true;
        path.pop_back();
      }
    }
    return false;
  }

  static std::vector<int> unbound_items(wfc::Menu& m) {
    std::vector<int> out;
    for (int i = 0; i < m.count(); ++i) {
      wfc::MenuItem* it = m.at(i);
      if (it->is_separator()) continue;
      if (wfc::Menu* sub = m.popup_at(i)) {
        for (int id : unbound_items(*sub)) out.push_back(id);
        continue;
      }
      if (!it->has_handler(wfc::ev::click)) out.push_back(it->id());
    }
    return out;
  }

  static std::vector<std::uint8_t> bytes_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // How many "Game Saved" actions (253, 22, 254 or 253, 22, 253) the bytes hold.
  static int game_saved_actions(const std::vector<std::uint8_t>& b) {
    int n = 0;
    for (std::size_t i = 0; i + 2 < b.size(); ++i)
      if (b[i] == 253 && b[i + 1] == replay_kind_game_saved && (b[i + 2] == 254 || b[i + 2] == 253)) ++n;
    return n;
  }
  static std::vector<int> kinds() {
    std::vector<int> k;
    for (int at : replay_action_openers()) k.push_back(replay_array[static_cast<std::size_t>(at) + 1]);
    return k;
  }

  wfc::testing::Script script;
};

// No item of the menu bar or of the three popups is left without a command.
TEST_F(Menus, EveryItemOfTheBarAndThePopupsIsBound) {
  open_bar();
  EXPECT_EQ(unbound_items(bar()), std::vector<int>{});
  EXPECT_EQ(unbound_items(form->hammer_menu), std::vector<int>{});
  EXPECT_EQ(unbound_items(form->rmb_options), std::vector<int>{});
  EXPECT_EQ(unbound_items(form->card_menu), std::vector<int>{});
  // The bar loaded again without a game keeps its commands too.
  close_game_to_nothing();
  remove_game_menus(*form);
  open_bar();
  EXPECT_EQ(unbound_items(bar()), std::vector<int>{});
}

TEST(SymbolsPerHex, ItemsAndOverlayFollowTheCheckMarks) {
  struct Row {
    std::uint8_t value;
    int item;
    bool inside, centred, four, overlay;
    std::uint8_t expected;
  };
  const Row rows[] = {
      {1, 0, true, false, false, false, 1},
      {1, 0, true, false, false, true, 101},
      {1, 1, true, false, false, false, 200},
      {101, 1, true, false, false, true, 201},
      {4, 2, false, false, true, false, 4},
      {1, 2, true, false, false, true, 104},
      {200, 4, false, true, false, false, 201},
      {201, 4, false, true, false, true, 200},
      {4, 4, false, false, true, false, 104},
      {104, 4, false, false, true, true, 4},
      {1, 4, true, false, false, false, 101},
      {0, 4, false, false, false, false, 0},
      // The last checked base item wins.
      {1, 4, true, true, false, false, 201},
  };
  for (const Row& r : rows)
    EXPECT_EQ(symbols_per_hex_after(r.value, r.item, r.inside, r.centred, r.four, r.overlay), r.expected)
        << int(r.value) << " item " << r.item;
  EXPECT_STREQ(symbols_per_hex_code(201), "1C");
  EXPECT_STREQ(symbols_per_hex_code(104), "4");
  EXPECT_STREQ(symbols_per_hex_code(0), "");
}

// One row per state of the model: what the bar shows for the items the state touches.
TEST_F(Menus, BarStateTable) {
  struct Cell {
    int id;     // 0: a popup title, named by `text_of`
    char what;  // 'e' enabled, 'c' checked, 't' text, 'p' present, 's' symbols title, 'r' right-button title
    std::string value;
  };
  struct Row {
    std::string name;
    std::function<void()> setup;
    std::vector<Cell> cells;
  };
  const std::string folder = dir.folder();
  const std::vector<Row> rows = {
      {"demo as Blue",
       [] {},
       {{1117, 'e', "1"},
        {1119, 't', "Auto-Reveal When &Moving (Range): OFF"},
        {1121, 'e', "1"},
        {1153, 'e', "0"},
        {1154, 'e', "0"}}},
      {"the visitor is offered no auto-reveal run",
       [] { logged_on_player = -1; },
       {{1117, 'e', "0"}, {1118, 'e', "0"}, {1121, 'e', "1"}}},
      {"the gamemaster sees the same bar",
       [] { logged_on_player = 0; },
       {{1117, 'e', "1"}, {1121, 'e', "1"}}},
      {"move mode does not change the bar",
       [] { click_mode = 2; },
       {{1117, 'e', "1"}, {1124, 'c', "1"}, {1125, 'e', "1"}}},
      {"no player hides pieces: the reveal items are off and keep their texts",
       [] {
         for (int i = 0; i < player_count(); ++i) player_array[static_cast<std::size_t>(i)].flags &= ~1;
         auto_reveal_moving_range = 1;
       },
       {{1117, 'e', "0"},
        {1119, 'e', "0"},
        {1121, 'e', "0"},
        {1119, 't', "Auto-Reveal When &Moving (Range)"},
        {1119, 'c', "0"}}},
      {"reveal options on",
       [] {
         auto_reveal_moving_range = 1;
         auto_reveal_moving_los = 1;
         combat_reveal = 1;
       },
       {{1119, 'c', "1"},
        {1119, 't', "Auto-Reveal When &Moving (Range): ON"},
        {1120, 't', "Auto-Reveal When Moving (L&OS): ON"},
        {1121, 't', "Auto-Reveal &During Combat: ON"}}},
      {"use_elevations 0",
       [] { use_elevations = 0; },
       {{1118, 'e', "0"},
        {1120, 'e', "0"},
        {1126, 'e', "0"},
        {1127, 'e', "0"},
        {1125, 'e', "1"},
        {1124, 'c', "0"}}},
      {"use_elevations 1",
       [] { use_elevations = 1; },
       {{1118, 'e', "1"}, {1120, 'e', "1"}, {1126, 'e', "1"}, {1127, 'e', "1"}, {1124, 'c', "1"}}},
      {"an unusable grid symbol",
       [] {
         grid_symbol = end_location;
         grid_display = 1;
       },
       {{1056, 'e', "0"}}},
      {"grid not drawn",
       [] {
         grid_symbol = 0;
         grid_display = 2;
       },
       {{1056, 'e', "1"}, {1056, 'c', "0"}}},
      {"zoom levels 1/104/201",
       [] {
         stack_display_by_zoom[0] = 1;
         stack_display_by_zoom[1] = 104;
         stack_display_by_zoom[2] = 201;
       },
       {{0, 's', "Symbols per Hex: 1/4/1C"},
        {1038, 'c', "1"},
        {1042, 'c', "0"},
        {1046, 'c', "1"},
        {1048, 'c', "1"},
        {1051, 'c', "1"},
        {1054, 'c', "1"},
        {1050, 'c', "0"}}},
      {"zoom levels 0/1/4",
       [] {
         stack_display_by_zoom[0] = 0;
         stack_display_by_zoom[1] = 1;
         stack_display_by_zoom[2] = 4;
       },
       {{0, 's', "Symbols per Hex: /1/4"},
        {1038, 'c', "0"},
        {1039, 'c', "0"},
        {1040, 'c', "0"},
        {1044, 'c', "1"},
        {1052, 'c', "1"}}},
      {"rmb_mode 0", [] { rmb_mode = 0; }, {{0, 'r', "Right Mouse Button (Normal)"}, {1082, 'c', "1"}}},
      {"rmb_mode 1",
       [] { rmb_mode = 1; },
       {{0, 'r', "Right Mouse Button: (Move)"}, {1084, 'c', "1"}, {1082, 'c', "0"}}},
      {"rmb_mode 2", [] { rmb_mode = 2; }, {{0, 'r', "Right Mouse Button: (Zoom)"}, {1087, 'c', "1"}}},
      {"rmb_mode 3", [] { rmb_mode = 3; }, {{0, 'r', "Right Mouse Button: (Single LOS)"}, {1090, 'c', "1"}}},
      {"rmb_mode 4", [] { rmb_mode = 4; }, {{0, 'r', "Right Mouse Button: (Area LOS)"}, {1091, 'c', "1"}}},
      {"rmb_mode 5", [] { rmb_mode = 5; }, {{0, 'r', "Right Mouse Button: (Redraw)"}, {1088, 'c', "1"}}},
      {"rmb_mode 6",
       [] { rmb_mode = 6; },
       {{0, 'r', "Right Mouse Button: (Place Pieces)"},
        {1085, 'c', "1"},
        {1084, 'c', "0"},
        {1082, 'c', "0"}}},
      {"info pages named, unnamed and open",
       [] {
         ip_array[2].name = "Rules";
         ip_array[7].name.clear();
       },
       {{1095, 't', "2: Rules"}, {1100, 't', "7:  (Empty)"}}},
      {"an unnamed page open",
       [] {
         // The gamemaster starts a new page.
         logged_on_player = 0;
         ip_array[7] = ip_array_struct{};
         show_info_page(7);
       },
       {{1100, 't', "7: * New - Editing *"}}},
      {"toggles",
       [] {
         sound_on = 1;
         fast_draw = 0;
         show_hexlines = 1;
         show_hexsides = 0;
         show_placenames = 1;
         show_pieces_flags = 2;
         autosave_on = 5;
         combat_class_value_mask = 0;
         combat_piece_value_mask = 4;
         default_comment_text = 1;
         resizable_forms = 1;
         scale_info_bitmaps = 1;
       },
       {{1067, 'c', "1"},
        {1068, 'c', "0"},
        {1070, 'c', "0"},
        {1071, 'c', "1"},
        {1057, 'c', "1"},
        {1058, 'c', "0"},
        {1059, 'c', "1"},
        {1060, 'c', "0"},
        {1061, 'c', "0"},
        {1073, 'c', "1"},
        {1075, 'c', "1"},
        {1145, 'c', "1"},
        {1151, 'c', "1"},
        {1103, 'c', "0"}}},
      {"help files present, any letter case",
       [folder] {
         std::ofstream(folder + "kvr2.HTML") << "<html></html>";
         std::ofstream(folder + "KVR2MAN.htm") << "<html></html>";
       },
       {{1153, 'e', "1"}, {1154, 'e', "1"}}},
      {"recent games with a gap",
       [folder] {
         for (const char* name : {"A.OPS", "B.OPS", "D.OPS"}) std::ofstream(folder + name) << "x";
         recent_games[0] = wfc::WFilePath(folder + "A.OPS");
         recent_games[1] = wfc::WFilePath(folder + "B.OPS");
         recent_games[2] = wfc::WFilePath();
         recent_games[3] = wfc::WFilePath(folder + "D.OPS");
         // Without the list file the bar keeps the entries it has.
         std::filesystem::remove(folder + "LASTGAME.LST");
       },
       {{1010, 'p', "1"}, {1011, 'p', "1"}, {1012, 'p', "0"}, {1013, 'p', "0"}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row from the demo as it opened, the help items enabled again as the bar's loading leaves them.
    reset_program_state();
    open_demo();
    row.setup();
    open_bar();
    for (const Cell& c : row.cells) {
      std::string got;
      switch (c.what) {
        case 'e':
          got = bar().enabled(c.id) ? "1" : "0";
          break;
        case 'c':
          got = bar().checked(c.id) ? "1" : "0";
          break;
        case 't':
          got = text(c.id);
          break;
        case 'p':
          got = bar().find(c.id) ? "1" : "0";
          break;
        case 's':
          got = popup_title(1038, 2);
          break;
        case 'r':
          got = popup_title(1082, 1);
          break;
      }
      EXPECT_EQ(got, c.value) << "item " << c.id << " '" << c.what << "'";
    }
  }
}

void type_name(wfc::testing::Script& s, const std::string& name) {
  s.on_open("ID_edit_text_form", [name](wfc::testing::Form& f) {
    f.type("textbox", name);
    f.click("ok_button");
  });
}

// New Game "Alpha" on a board in a folder of its own writes no file; the first Save writes Alpha.OPS there,
// whatever the games folder says.
TEST_F(Menus, NewGameLivesInItsBoardsFolder) {
  const std::string boards = dir.folder() + "boards/";
  std::filesystem::create_directories(boards);
  for (const auto& e : std::filesystem::directory_iterator(files.folder))
    if (e.path().extension() != ".OPS")
      std::filesystem::copy_file(e.path(), boards + e.path().filename().string());
  default_path_names.games_dir = wfc::WFilePath(dir.folder() + "games/");
  show_new_game_help = 0;
  game_changed = 0;
  type_name(script, "Alpha");
  script.answer_file(boards + "DEMO.MAP");
  window().pick_menu(1001);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_EQ(form->status_mode, status::normal);
  EXPECT_EQ(logged_on_player, -1);
  EXPECT_EQ(unit_count, 0);
  EXPECT_EQ(zoom_level, 0);
  ASSERT_EQ(hex_piece_count.size(), static_cast<std::size_t>(hex_count));
  EXPECT_TRUE(std::all_of(hex_piece_count.begin(), hex_piece_count.end(), [](int n) { return n == 0; }));
  EXPECT_EQ(game_file_path.folder(), wfc::WFilePath(boards + "x").folder());
  EXPECT_EQ(game_file_path.name(), "Alpha");
  EXPECT_FALSE(std::filesystem::exists(boards + "Alpha.OPS"));
  EXPECT_FALSE(std::filesystem::exists(dir.folder() + "games/Alpha.OPS"));
  window().pick_menu(1005);
  EXPECT_TRUE(std::filesystem::exists(boards + "Alpha.OPS"));
  EXPECT_FALSE(std::filesystem::exists(dir.folder() + "games/Alpha.OPS"));
}

// A changed game and Cancel at the save question: nothing happens.
TEST_F(Menus, NewGameCancelledAtTheSaveQuestionChangesNothing) {
  const wfc::WFilePath before = game_file_path;
  const int pieces = unit_count;
  game_changed = 1;
  const std::size_t forms = script.opened_forms().size();
  script.answer_box(wfc::id_cancel, "Current Game Not Saved!");
  window().pick_menu(1001);
  EXPECT_EQ(game_file_path, before);
  EXPECT_EQ(unit_count, pieces);
  EXPECT_EQ(game_changed, 1);
  EXPECT_EQ(form->status_mode, status::normal);
  EXPECT_EQ(script.opened_forms().size(), forms);
}

// A name with characters a file may not hold is refused and asked again; an empty name gives the game its
// path back.
TEST_F(Menus, NewGameRefusesABadNameAndKeepsThePathOnAnEmptyOne) {
  const wfc::WFilePath before = game_file_path;
  game_changed = 0;
  type_name(script, "Al/pha");
  script.answer_box(wfc::id_ok, "File Name Error");
  type_name(script, "");
  window().pick_menu(1001);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_EQ(std::count(script.opened_forms().begin(), script.opened_forms().end(), "ID_edit_text_form"), 2);
  EXPECT_EQ(game_file_path, before);
  EXPECT_GT(unit_count, 0);
  EXPECT_EQ(form->status_mode, status::normal);
}

// The board choice cancelled: the empty game stays on the board that was loaded, its counts all 0.
TEST_F(Menus, NewGameWithTheBoardChoiceCancelledLeavesAConsistentEmptyGame) {
  game_changed = 0;
  type_name(script, "Beta");
  script.cancel_file();
  window().pick_menu(1001);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_EQ(unit_count, 0);
  EXPECT_GT(hex_count, 0);
  EXPECT_TRUE(std::all_of(hex_piece_count.begin(), hex_piece_count.end(), [](int n) { return n == 0; }));
  EXPECT_EQ(logged_on_player, -1);
  EXPECT_EQ(form->status_mode, status::normal);
  // The board view can be hovered and clicked on the empty game without harm.
  left_click(35);
}

// New Game logs the visitor on: what the window held for the player before goes as at any change of player
// (his cycle list and its buttons, the piece he found last), whether the board choice is made or cancelled.
TEST_F(Menus, NewGameForgetsThePreviousPlayer) {
  for (bool board : {true, false}) {
    SCOPED_TRACE(board ? "board chosen" : "board choice cancelled");
    if (!board) {
      ASSERT_NO_FATAL_FAILURE(reopen_as(1));
    }
    show_new_game_help = 0;
    show_cycle_instructions = 0;
    game_changed = 0;
    script.on_open("ID_cycle_units_form", [](wfc::testing::Form& f) { f.select("unit_list", 0).click("ok"); });
    window().click("cycle_button");
    ASSERT_GE(cycle_position, 0);
    ASSERT_TRUE(form->gen_2.visible());
    find_piece_text = "Blue 1. Inf";
    type_name(script, "Alpha");
    if (board)
      script.answer_file(files.board_path);
    else
      script.cancel_file();
    window().pick_menu(1001);
    EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
    EXPECT_EQ(logged_on_player, -1);
    EXPECT_EQ(cycle_position, -1);
    EXPECT_EQ(cycle_list[0], -1);
    EXPECT_FALSE(form->gen_2.visible());
    EXPECT_EQ(find_piece_text, "");
  }
}

// Save As writes the file with its "Game Saved" action in it, as Save does; the next Save adds its own.
TEST_F(Menus, SaveAsThenSave) {
  const std::string first = dir.folder() + "game/FIRST.OPS";
  const int before = game_saved_actions(bytes_of(files.game_path));
  script.answer_file(first);
  window().pick_menu(1006);
  ASSERT_TRUE(std::filesystem::exists(first));
  EXPECT_EQ(game_saved_actions(bytes_of(first)), before + 1);
  EXPECT_EQ(kinds().back(), replay_kind_game_saved);
  EXPECT_EQ(game_changed, 0);
  read_last_games();
  EXPECT_EQ(recent_games[0], wfc::WFilePath(first));
  window().pick_menu(1005);
  EXPECT_EQ(game_saved_actions(bytes_of(first)), before + 2);
}

// A cancelled Save As leaves the recent list, the replay and game_changed as they were; so does Open
// cancelled at its save question.
TEST_F(Menus, CancelledSaveAsAndOpenKeepTheGameAsItWas) {
  game_changed = 1;
  const std::size_t length = replay_action_openers().size();
  const wfc::WFilePath path = game_file_path;
  script.cancel_file();
  window().pick_menu(1006);
  EXPECT_EQ(game_changed, 1);
  EXPECT_EQ(replay_action_openers().size(), length);
  EXPECT_EQ(game_file_path, path);
  read_last_games();
  EXPECT_EQ(recent_games[0], wfc::WFilePath(files.game_path));
  EXPECT_TRUE(recent_games[1].empty());

  script.answer_box(wfc::id_cancel, "Current Game Not Saved!");
  window().pick_menu(1003);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_EQ(game_changed, 1);
}

// Save As over another game answered No, Yes or with the box's close, and the question of an unsaved game
// closed: No and the close box leave every file of the game's folder as it was and the game unsaved.
class KvrgameSaveAs : public Menus {
 protected:
  std::map<std::string, std::vector<std::uint8_t>> folder_files() const {
    std::map<std::string, std::vector<std::uint8_t>> all;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir.folder() + "game/"))
      if (e.is_regular_file()) all[e.path().string()] = bytes_of(e.path().string());
    return all;
  }
};

TEST_F(KvrgameSaveAs, SaveQuestionsLoseNothing) {
  const std::string other = dir.folder() + "game/OTHER.OPS";
  std::filesystem::copy_file(files.game_path, other);
  game_changed = 1;
  const auto before = folder_files();
  const wfc::WFilePath path = game_file_path;
  struct Row {
    const char* what;
    int answer;  // to the replace question; its close box answers No
  };
  for (const Row& row : {Row{"No", wfc::id_no}, Row{"close box", wfc::id_no}, Row{"Yes", wfc::id_yes}}) {
    SCOPED_TRACE(row.what);
    script.answer_file(other);
    script.answer_box(row.answer, "Save Game File As", "OTHER.OPS already exists.\n\rDo you want to replace it?");
    // No chooses again: the dialog comes back, and is cancelled.
    if (row.answer != wfc::id_yes) script.cancel_file();
    window().pick_menu(1006);
    EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
    if (row.answer == wfc::id_yes) break;
    EXPECT_EQ(folder_files(), before);
    EXPECT_EQ(game_file_path, path);
    EXPECT_EQ(game_changed, 1);
  }
  // Yes: the other game is replaced by this one, which goes on under its name; its own file stays.
  EXPECT_EQ(game_file_path, wfc::WFilePath(other));
  EXPECT_EQ(game_changed, 0);
  EXPECT_NE(bytes_of(other), before.at(other));
  EXPECT_EQ(bytes_of(files.game_path), before.at(files.game_path));

  // The question of an unsaved game closed with its close box (Cancel): Open ends there, nothing written.
  game_changed = 1;
  const auto saved = folder_files();
  script.answer_box(wfc::id_cancel, "Current Game Not Saved!");
  window().pick_menu(1003);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_EQ(folder_files(), saved);
  EXPECT_EQ(game_file_path, wfc::WFilePath(other));
  EXPECT_EQ(game_changed, 1);
}

// Overlay Stack on Pieces at zoom 2 set to 200: 201, then 200 again; the board drawn again each time.
TEST_F(Menus, OverlayToggleGoesBothWays) {
  stack_display_by_zoom[1] = 200;
  window().pick_menu(1048);
  EXPECT_EQ(stack_display_by_zoom[1], 201);
  window().pick_menu(1048);
  EXPECT_EQ(stack_display_by_zoom[1], 200);
  window().pick_menu(1046);
  EXPECT_EQ(stack_display_by_zoom[1], 4);
  // Show Markers twice leaves the flags as they were; the grid goes 1, 2, 1.
  const std::uint8_t flags = show_pieces_flags;
  window().pick_menu(1061);
  window().pick_menu(1061);
  EXPECT_EQ(show_pieces_flags, flags);
  grid_symbol = 0;
  grid_display = 1;
  window().pick_menu(1056);
  EXPECT_EQ(grid_display, 2);
  window().pick_menu(1056);
  EXPECT_EQ(grid_display, 1);
}

// Hide All But Top, as Blue: the on-top piece shows, the others hide; without one the first shows; pools
// untouched; each change recorded as a change of hidden state; Red's pieces are not Blue's to change.
TEST_F(Menus, HideAllButTopPieces) {
  std::vector<int> board_pieces, pool_pieces;
  for (int p = 0; p < unit_count; ++p) {
    const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    if (u.location == unit_free_location) continue;
    ((u.flags & unit_in_pool) ? pool_pieces : board_pieces).push_back(p);
  }
  ASSERT_GE(board_pieces.size(), 5u);
  ASSERT_FALSE(pool_pieces.empty());
  const int a = 2 * map_cols + 2, b = 2 * map_cols + 4;
  auto put = [](int p, int at, bool top) {
    unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    u.location = at;
    u.flags = top ? unit_on_top : 0;
    u.hidden = 1;
  };
  const int p1 = board_pieces[0], p2 = board_pieces[1], p3 = board_pieces[2], q1 = board_pieces[3],
            q3 = board_pieces[4];
  put(p1, a, false);
  put(p2, a, true);
  put(p3, a, false);
  put(q1, b, false);
  put(q3, b, false);
  rebuild_hex_piece_counts();
  const std::uint8_t pool_hidden = unit_info[static_cast<std::size_t>(pool_pieces[0])].hidden;
  unit_info[static_cast<std::size_t>(pool_pieces[0])].hidden = pool_hidden == 2 ? 1 : 2;
  const std::uint8_t pool_before = unit_info[static_cast<std::size_t>(pool_pieces[0])].hidden;
  const std::size_t actions = replay_action_openers().size();
  std::vector<std::uint8_t> before;
  for (int p = 0; p < unit_count; ++p) before.push_back(unit_info[static_cast<std::size_t>(p)].hidden);
  game_changed = 0;
  window().pick_menu(1122);
  auto hidden = [](int p) { return unit_info[static_cast<std::size_t>(p)].hidden; };
  EXPECT_EQ(hidden(p2), 0);
  EXPECT_EQ(hidden(p1), 2);
  EXPECT_EQ(hidden(p3), 2);
  EXPECT_EQ(hidden(q1), 0);
  EXPECT_EQ(hidden(q3), 2);
  EXPECT_EQ(hidden(pool_pieces[0]), pool_before);
  std::size_t changed = 0;
  for (int p = 0; p < unit_count; ++p) {
    if (hidden(p) == before[static_cast<std::size_t>(p)]) continue;
    ++changed;
    EXPECT_EQ(class_array[static_cast<std::size_t>(unit_info[static_cast<std::size_t>(p)].class_index)].owner,
              logged_on_player)
        << p;
  }
  const std::vector<int> openers = replay_action_openers();
  ASSERT_EQ(openers.size(), actions + changed);
  for (std::size_t i = actions; i < openers.size(); ++i)
    EXPECT_EQ(replay_array[static_cast<std::size_t>(openers[i]) + 1], replay_kind_hidden_change);
  EXPECT_EQ(game_changed, 1);
}

// Info page 4 with an empty slot: the game's (here the index's) ".T4", else ".B4", else a new page; a
// second use raises the same window.
TEST_F(Menus, InfoPageFourChoosesItsFile) {
  // A new page is written by the gamemaster.
  logged_on_player = 0;
  ip_array[4] = ip_array_struct{};
  const wfc::WFilePath base = info_page_index_path.empty() ? game_file_path : info_page_index_path;
  const std::string t4 = info_page_file(base, 4, 'T'), b4 = info_page_file(base, 4, 'B');
  std::filesystem::remove(t4);
  std::filesystem::remove(b4);
  window().pick_menu(1097);
  ASSERT_NE(info_page_forms[4], nullptr);
  EXPECT_EQ(info_page_path.path(), "");
  info_page* first = info_page_forms[4];
  window().pick_menu(1097);
  EXPECT_EQ(info_page_forms[4], first);
  delete info_page_forms[4];
  info_page_forms[4] = nullptr;

  gdi::Canvas picture;
  picture.create(8, 8, 24);
  ASSERT_TRUE(kvr_test::write_bmp_behind(b4, *picture.bitmap()));
  window().pick_menu(1097);
  EXPECT_EQ(info_page_path.path(), b4);
  delete info_page_forms[4];
  info_page_forms[4] = nullptr;
  // The page opened took the slot; with the slot free again the text page comes first.
  EXPECT_EQ(ip_array[4].kind, 'B');
  ip_array[4] = ip_array_struct{};
  std::ofstream(t4) << "Notes";
  window().pick_menu(1097);
  EXPECT_EQ(info_page_path.path(), t4);
}

// A page saved and opened again from the Info-Pages menu in the same sitting shows as saved: neither
// "(New)" nor "Modified", and the Cancel of its view layout has nothing to discard. A new page named or not,
// and a page with a file edited again.
TEST_F(Menus, AnInfoPageSavedIsNeitherNewNorModifiedWhenOpenedAgain) {
  logged_on_player = 0;
  const struct {
    const char* what;
    int page;
    const char* name;  // null: the name is left as it is
    const char* text;
  } rows[] = {{"a new page given a name", 4, "Orders", "Hold the bridge."},
              {"a new page without a name", 5, nullptr, "Notes"},
              {"the page edited again", 4, "Orders of turn 2", "Cross the river."}};
  const wfc::WFilePath base = info_page_index_path.empty() ? game_file_path : info_page_index_path;
  for (int n : {4, 5}) {
    ip_array[n] = ip_array_struct{};
    std::filesystem::remove(info_page_file(base, n, 'T'));
    std::filesystem::remove(info_page_file(base, n, 'B'));
  }
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    window().pick_menu(1093 + row.page);
    info_page* page = info_page_forms[row.page];
    ASSERT_NE(page, nullptr);
    wfc::testing::Form f(*page);
    if (page->layout() == 2) f.click("b1");
    if (row.name) f.type("pagename", row.name);
    f.type("textbox", row.text);
    EXPECT_EQ(page->status_bar.pane_text(2).bytes(), "Modified");
    f.click("ok");
    EXPECT_FALSE(page->visible());
    EXPECT_EQ(ip_array[row.page].page_file.path(), info_page_file(base, row.page, 'T'));

    window().pick_menu(1093 + row.page);
    ASSERT_EQ(info_page_forms[row.page], page);
    EXPECT_TRUE(page->visible());
    EXPECT_TRUE(page->present());
    EXPECT_FALSE(page->modified());
    EXPECT_EQ(page->status_bar.pane_text(1).bytes().find("(New)"), std::string::npos)
        << page->status_bar.pane_text(1).bytes();
    EXPECT_EQ(page->status_bar.pane_text(2).bytes(), " ");
    if (page->layout() == 2)
      EXPECT_FALSE(page->small_cancel.enabled());
    else
      EXPECT_TRUE(page->del_page.enabled());
    EXPECT_EQ(page->textbox.text().bytes(), row.text);
    f.close();
  }
  EXPECT_TRUE(script.boxes().empty()) << script.boxes().front().caption;
}

// Log-In as Another Player: the same player gets the picture back without a redraw; another one a redraw
// and the normal status line.
TEST_F(Menus, LogInAgainWithTheSameAndAnotherPlayer) {
  show_status_line(*form, status::combat);
  log_in_as(script, 1, "blue");
  window().pick_menu(1079);
  EXPECT_EQ(logged_on_player, 1);
  EXPECT_EQ(form->status_mode, status::combat);
  log_in_as(script, 2, "red");
  window().pick_menu(1079);
  EXPECT_EQ(logged_on_player, 2);
  EXPECT_EQ(form->status_mode, status::normal);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
}

// The right-button menu's location items after a right click off the board do nothing.
TEST_F(Menus, LocationItemsOffTheBoardDoNothing) {
  selected_hex = end_location;
  const std::size_t forms = script.opened_forms().size(), boxes = script.boxes().size();
  const std::vector<std::uint8_t> before(reinterpret_cast<const std::uint8_t*>(&unit_info[0]),
                                         reinterpret_cast<const std::uint8_t*>(&unit_info[0]) +
                                             sizeof(unit_info_struct) * static_cast<std::size_t>(unit_count));
  // Off the board no location is occupied: Remove All and Flip All are disabled, Add Pieces is not.
  script.answer_popup(10002);
  form->rmb_options.show_at(0, 0, form);
  ASSERT_EQ(script.popups().size(), 1u);
  for (const auto& item : script.popups()[0].items)
    if (item.id == 10000 || item.id == 10001 || item.id == 10003) {
      EXPECT_FALSE(item.enabled) << item.id;
    }
  remove_all_pieces_at_selected(*form);
  flip_all_pieces_at_selected(*form);
  // Nor do the line-of-sight items start a check from nowhere.
  use_elevations = 1;
  const int los_mode = los_check_mode;
  for (int id : {10009, 10010}) {
    script.answer_popup(id);
    form->rmb_options.show_at(0, 0, form);
    EXPECT_EQ(click_mode, 0) << id;
    EXPECT_EQ(los_check_mode, los_mode) << id;
  }
  const std::vector<std::uint8_t> after(reinterpret_cast<const std::uint8_t*>(&unit_info[0]),
                                        reinterpret_cast<const std::uint8_t*>(&unit_info[0]) +
                                            sizeof(unit_info_struct) * static_cast<std::size_t>(unit_count));
  EXPECT_EQ(before, after);
  EXPECT_EQ(script.opened_forms().size(), forms);
  EXPECT_EQ(script.boxes().size(), boxes);
}

// Flip All: a piece the player sees fully and whose class has no flip definition is asked about; a piece
// hidden from the player flips only by a definition, so neither its class's name nor the chooser shows.
TEST_F(Menus, FlipAllAsksOnlyAboutPiecesThePlayerSeesFully) {
  flip_def_array.allocate(1);
  flip_def_array[0] = flip_def_struct{flip_end_class, 0};
  int own = -1, enemy = -1;
  for (int p = 0; p < unit_count; ++p) {
    const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    if ((u.flags & unit_in_pool) || u.location >= hex_count) continue;
    const int owner = class_array[static_cast<std::size_t>(u.class_index)].owner;
    if (owner == logged_on_player && own < 0) own = p;
    if (owner != logged_on_player && owner < 200 && enemy < 0) enemy = p;
  }
  ASSERT_GE(own, 0);
  ASSERT_GE(enemy, 0);
  const int here = 3 * map_cols + 3;
  for (int p : {own, enemy}) {
    unit_info[static_cast<std::size_t>(p)].location = here;
    unit_info[static_cast<std::size_t>(p)].flags = 0;
  }
  unit_info[static_cast<std::size_t>(enemy)].hidden = 1;
  rebuild_hex_piece_counts();
  ASSERT_EQ(unit_visibility(own), 3);
  ASSERT_EQ(unit_visibility(enemy), 2);
  rmb_mode = 0;
  const std::size_t boxes = script.boxes().size();
  script.answer_box(wfc::id_no);
  script.on_open("ID_get_unit_class", [](wfc::testing::Form& f) { f.close(); });
  script.answer_popup(10003);
  right_click(here);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  ASSERT_EQ(script.boxes().size(), boxes + 1);
  const std::string own_class =
      class_array[static_cast<std::size_t>(unit_info[static_cast<std::size_t>(own)].class_index)].name;
  EXPECT_EQ(script.boxes().back().caption, own_class);
  EXPECT_EQ(std::count(script.opened_forms().begin(), script.opened_forms().end(), "ID_get_unit_class"), 1);
}

// Move All stops at 999 pieces with a message instead of writing past its list.
TEST_F(Menus, MoveAllStopsAtItsListsEnd) {
  int own_class = -1;
  for (std::size_t c = 0; c < class_end_index() && own_class < 0; ++c)
    if (class_array[c].owner == logged_on_player) own_class = static_cast<int>(c);
  ASSERT_GE(own_class, 0);
  const int here = 4 * map_cols + 4;
  for (int i = 0; i < 1005; ++i) {
    const int p = add_unit();
    ASSERT_GE(p, 0);
    unit_info[static_cast<std::size_t>(p)].class_index = own_class;
    unit_info[static_cast<std::size_t>(p)].location = here;
  }
  rebuild_hex_piece_counts();
  rmb_mode = 0;
  script.answer_box(wfc::id_ok, "List Full");
  script.answer_popup(10000);
  right_click(here);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_EQ(click_mode, 2);
  EXPECT_NE(moving_piece_list[998], -1);
  EXPECT_EQ(moving_piece_list[999], -1);
}

// Help opens the two pages of the program folder, which cover the whole suite, at the play program's own
// section; without them the items are disabled.
TEST_F(Menus, HelpOpensItsPages) {
  open_bar();
  EXPECT_FALSE(bar().enabled(1153));
  const char* sections = "<a name=\"index\"></a><a name=\"play\"></a><a name=\"mapedit\"></a>"
                         "<a name=\"symedit\"></a><a name=\"basemaps\"></a><a name=\"panel\"></a>";
  std::ofstream(dir.file("KVR2.html")) << "<html>Index" << sections << "</html>";
  std::ofstream(dir.file("KVR2MAN.html")) << "<html>Manual" << sections << "</html>";
  // The items come back with the bar, as when the program starts again.
  remove_game_menus(*form);
  insert_game_menus(*form);
  window().pick_menu(1153);
  EXPECT_NE(shell::help_page_shown().find("KVR2.html"), std::string::npos);
  EXPECT_EQ(shell::help_anchor_shown(), "play");
  window().pick_menu(1154);
  EXPECT_NE(shell::help_page_shown().find("KVR2MAN.html"), std::string::npos);
  EXPECT_EQ(shell::help_anchor_shown(), "play");
}

// The menus as a player sees them drop down.
TEST_F(Menus, Screenshots) {
  const auto out = kvr_test::output_dir();
  rmb_mode = 3;
  stack_display_by_zoom[1] = 104;
  for (auto [position, name] :
       {std::pair<int, const char*>{0, "menu_file.png"}, {5, "menu_game.png"}, {8, "menu_advanced.png"}}) {
    wfc::Menu* m = bar().popup_at(position);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->screenshot((out / name).string())) << name;
  }
  wfc::Menu* display = bar().popup_at(5)->popup_at(3);
  ASSERT_NE(display, nullptr);
  EXPECT_TRUE(display->screenshot((out / "menu_game_display_options.png").string()));
  EXPECT_TRUE(form->hammer_menu.screenshot((out / "popup_build.png").string()));
  use_elevations = 1;
  for (int p = 0; p < unit_count; ++p)
    if ((unit_info[static_cast<std::size_t>(p)].flags & unit_in_pool) == 0 &&
        unit_info[static_cast<std::size_t>(p)].location < hex_count && unit_visibility(p) == 3) {
      selected_hex = unit_info[static_cast<std::size_t>(p)].location;
      break;
    }
  EXPECT_TRUE(form->rmb_options.screenshot((out / "popup_right_button.png").string()));
}

}  // namespace
}  // namespace kvrgame::test
