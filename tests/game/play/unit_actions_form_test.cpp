// "Select Pieces For Action" on a small game: the texts of its cells, its columns, which buttons it offers
// by what the player sees and the board's mode, the half second before it takes clicks, the hidden-state
// menu and who may use it, and the limits of Flip, Move and Remove.
#include "game/play/unit_actions_form.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/data/model/game_settings.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/preferences.h"
#include "game/data/model/program_services.h"
#include "game/pieces/rules/flip_units.h"
#include "game/pieces/rules/keepers.h"
#include "game/play/additional_instruction_form.h"
#include "game/play/board_moves.h"
#include "game/players/rules/alliances.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "game/view/view_state.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "platform/wfc/application.h"
#include "tests/support/main_fixture.h"
#include "tests/support/test_output.h"

namespace kvrgame::test {
namespace {

using wfc::testing::Form;
using wfc::testing::Script;

std::vector<int> kinds() {
  std::vector<int> out;
  for (int o : replay_action_openers()) out.push_back(replay_array[static_cast<std::size_t>(o) + 1]);
  return out;
}

TEST(UnitActionsTexts, FacingTextByCode) {
  const std::vector<std::pair<int, std::string>> cases = {
      {0, "None"},   {1, "  N "},   {5, " *NE "},  {10, "  N "}, {11, "  NE "}, {20, " *NE "},
      {30, "  NE "}, {40, " *N "},  {45, " *NW "}, {4, "  W "},  {19, "  "},    {9, " *"},
      {2, "  E "},   {44, " *SW "}, {15, "  NW "}, {200, " *"},  {6, " *SE "},  {3, "  S "}};
  for (const auto& [code, text] : cases) EXPECT_EQ(facing_text(code), text) << code;
}

TEST(UnitActionsTexts, StateLettersByFlagsAndHiddenState) {
  struct Case {
    std::uint8_t flags, hidden;
    const char* text;
  };
  const Case cases[] = {{0, 0, ""},
                        {unit_moved, 0, "M"},
                        {unit_moved | unit_attacked, 1, "MAh"},
                        {unit_moved | unit_attacked | unit_defended, 2, "MADH"},
                        {unit_attacked, 0, "  A"},
                        {unit_defended, 0, "  D"},
                        {unit_attacked | unit_defended, 0, "  D"},
                        {unit_in_pool, 2, "H"},
                        {0, 7, "H"}};
  for (const Case& c : cases) EXPECT_EQ(state_letters(c.flags, c.hidden), c.text) << int(c.flags);
}

TEST(UnitActionsTexts, ColumnWidthsFillTheGridAndForgetRememberedWidthsThatDoNotFit) {
  reset_unitactions_state();
  const std::vector<int> seven = piece_column_widths(621, false);
  EXPECT_EQ(seven, (std::vector<int>{14, 113, 123, 45, 123, 123, 62}));  // single-precision fractions
  const std::vector<int> eight = piece_column_widths(621, true);
  EXPECT_EQ(eight, (std::vector<int>{14, 43, 103, 118, 45, 113, 113, 54}));
  // Remembered widths share the spare width by the same fractions.
  const int remembered[8] = {15, 100, 100, 40, 100, 100, 70, -1};
  std::copy(std::begin(remembered), std::end(remembered), unitactions_column_widths);
  const std::vector<int> grown = piece_column_widths(621 + 96, false);
  EXPECT_EQ(grown[1], 100 + static_cast<int>(192.0f * 113 / 621));
  EXPECT_EQ(unitactions_column_widths[1], 100);
  // Remembered widths wider than the grid are forgotten.
  EXPECT_EQ(piece_column_widths(300, false)[1], static_cast<int>(300.0f * 113 / 621));
  EXPECT_EQ(unitactions_column_widths[1], -1);
}

// Gamemaster (0), Blue (1, uses hidden pieces), Red (2, uses hidden pieces), Green (3, no options, allied
// with Blue). Blue's classes: Tank (hidden symbol 0) and Ghost ("No Symbol"); Red's Lorry; all players'
// Depot.
class UnitActions : public ::testing::Test {
 protected:
  void SetUp() override {
    make_small_game({"Gamemaster", "Blue", "Red", "Green"});
    player_array[0].flags = 8;
    player_array[1].flags = 1;
    player_array[2].flags = 1;
    new_alliance_matrix(4);
    set_players_allied(1, 3, true);
    tank = add_test_class("Tank");
    ghost = add_test_class("Ghost");
    lorry = add_test_class("Lorry");
    depot = add_test_class("Depot");
    for (int k : {tank, ghost}) class_array[static_cast<std::size_t>(k)].owner = 1;
    class_array[static_cast<std::size_t>(lorry)].owner = 2;
    class_array[static_cast<std::size_t>(depot)].owner = owner_all_players;
    class_array[static_cast<std::size_t>(tank)].hidden_symbol = 0;
    class_array[static_cast<std::size_t>(ghost)].hidden_symbol = no_symbol;
    shown = add_test_piece(tank, here);
    info = add_test_piece(tank, here);
    unit_info[static_cast<std::size_t>(info)].hidden = 1;
    symbol = add_test_piece(tank, here);
    unit_info[static_cast<std::size_t>(symbol)].hidden = 2;
    unseen = add_test_piece(ghost, here);
    unit_info[static_cast<std::size_t>(unseen)].hidden = 2;
    std::strcpy(unit_info[static_cast<std::size_t>(shown)].name, "Alpha");
    selected_hex = here;
    logged_on_player = 2;  // Red sees Blue's pieces as their hidden state allows
    click_mode = 0;
    show_combat_instructions = show_move_instructions = 0;
  }
  void TearDown() override { clear_small_game(); }

  // Opens the form and runs `driver` on it once the half second has passed.
  void with_form(const std::function<void(Form&)>& driver, bool wait = true) {
    script.on_open("ID_unitactions", [this, driver, wait](Form& f) {
      if (wait) script.advance(500);
      driver(f);
      if (f.is_open()) f.click("ok_button");
    });
    run_unitactions(nullptr);
    EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  }

  Script script;
  const int here = 5;
  int tank = -1, ghost = -1, lorry = -1, depot = -1;
  int shown = -1, info = -1, symbol = -1, unseen = -1;
};

TEST_F(UnitActions, RowsShowWhatThePlayerMaySeeAndStartMarked) {
  with_form([](Form& f) {
    ASSERT_EQ(f.count("grid"), 3);  // the piece Red may not see at all has no row
    auto* g = static_cast<wfc::Grid*>(f.control("grid"));
    ASSERT_EQ(g->columns(), 7);
    EXPECT_EQ(g->header(1).bytes(), "Piece ID");
    EXPECT_EQ(g->cell(0, 1).bytes(), "Alpha");
    EXPECT_EQ(g->cell(1, 1).bytes(), "Unknown");
    EXPECT_EQ(g->cell(1, 2).bytes(), "Tank");
    EXPECT_EQ(g->cell(1, 3).bytes(), "h");
    EXPECT_EQ(g->cell(2, 2).bytes(), "Unknown/Hidden");
    EXPECT_EQ(g->cell(2, 6).bytes(), "Blue");
    for (int r = 0; r < 3; ++r) EXPECT_EQ(g->cell(r, 0).bytes(), "\xbb");
    const bool shots = f.screenshot((kvr_test::output_dir() / "unitactions_without_facing.png").string());
    EXPECT_TRUE(shots);
  });
  // With a facing style on some class the grid gets the Facing column.
  class_array[static_cast<std::size_t>(depot)].facing_style = 1;
  unit_info[static_cast<std::size_t>(shown)].facing = 11;
  with_form([](Form& f) {
    auto* g = static_cast<wfc::Grid*>(f.control("grid"));
    ASSERT_EQ(g->columns(), 8);
    EXPECT_EQ(g->header(1).bytes(), "Facing");
    EXPECT_EQ(g->cell(0, 1).bytes(), "  NE ");
    EXPECT_EQ(g->cell(1, 1).bytes(), "");
    EXPECT_TRUE(f.screenshot((kvr_test::output_dir() / "unitactions_with_facing.png").string()));
  });
}

TEST_F(UnitActions, TheButtonsFollowWhatIsSeenAndTheBoardsMode) {
  struct Case {
    const char* what;
    std::function<void()> set;
    bool flip, move, attack, remove, add, sort;
  };
  const std::vector<Case> cases = {
      // A flip changes what hides a piece: only the owner's (or a gamemaster's) pieces flip.
      {"Red: shown, info and symbol rows, none of them his", [] {}, false, true, true, true, true, true},
      {"Blue: the same rows, his own", [] { logged_on_player = 1; }, true, true, true, true, true, true},
      // The Visitor sees the rows and plays with none of them in a game with players, nor adds any.
      {"the Visitor: the same rows, nobody's to play with", [] { logged_on_player = -1; }, false, false,
       false, false, false, true},
      {"only a hidden symbol",
       [this] {
         for (int p : {shown, info}) unit_info[static_cast<std::size_t>(p)].location = 6;
       },
       false, true, true, true, true, false},
      {"nothing seen",
       [this] {
         for (int p : {shown, info, symbol}) unit_info[static_cast<std::size_t>(p)].location = 6;
       },
       false, false, false, false, true, false},
      {"moving", [] { click_mode = 2; }, false, false, false, false, false, true},
      {"combat selection", [] { click_mode = 3; }, false, false, true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int p : {shown, info, symbol}) unit_info[static_cast<std::size_t>(p)].location = here;
    click_mode = 0;
    logged_on_player = 2;
    c.set();
    with_form([&c](Form& f) {
      EXPECT_EQ(f.visible("flip_button"), c.flip);
      EXPECT_EQ(f.visible("move_button"), c.move);
      EXPECT_EQ(f.visible("attack_button"), c.attack);
      EXPECT_EQ(f.visible("defend_button"), c.attack);
      EXPECT_EQ(f.visible("remove_unit_button"), c.remove);
      EXPECT_EQ(f.visible("add_unit_button"), c.add);
      EXPECT_EQ(f.visible("sort_button"), c.sort);
    });
  }
}

TEST_F(UnitActions, ClicksWaitHalfASecondThenTheFirstKeepsOneRowAndLaterOnesToggle) {
  with_form(
      [this](Form& f) {
        auto* g = static_cast<wfc::Grid*>(f.control("grid"));
        f.grid_click("grid", 1, 2);
        EXPECT_EQ(g->cell(0, 0).bytes(), "\xbb");  // too soon: all rows stay marked
        script.advance(499);
        f.grid_click("grid", 1, 2);
        EXPECT_EQ(g->cell(0, 0).bytes(), "\xbb");
        script.advance(1);
        f.grid_click("grid", 1, 2);
        EXPECT_EQ(g->cell(0, 0).bytes(), "");
        EXPECT_EQ(g->cell(1, 0).bytes(), "\xbb");
        f.grid_click("grid", 1, 2);
        EXPECT_EQ(g->cell(1, 0).bytes(), "");
        EXPECT_FALSE(f.visible("move_button"));  // nothing marked
        f.click("sel_all_button");
        EXPECT_EQ(g->cell(2, 0).bytes(), "\xbb");
        EXPECT_TRUE(f.visible("move_button"));
      },
      false);
}

TEST_F(UnitActions, MoveTakesTheMarkedPiecesWithTheirHint) {
  show_move_instructions = 1;
  script.on_open("ID_additional_instruction_form", [](Form& f) {
    EXPECT_EQ(f.text("label").substr(0, 30), std::string(instruction_text(3)).substr(0, 30));
    f.click("cb_1");
  });
  with_form([](Form& f) {
    f.grid_click("grid", 2, 1);
    f.click("move_button");
  });
  EXPECT_EQ(click_mode, 2);
  EXPECT_EQ(moving_piece_list[0], symbol);
  EXPECT_EQ(moving_piece_list[1], -1);
  EXPECT_EQ(show_move_instructions, 0);
}

TEST_F(UnitActions, HiddenStatesChangeOnlyForPiecesThePlayerMayChange) {
  logged_on_player = 1;  // Blue owns Tank and Ghost
  const int red_lorry = add_test_piece(lorry, here);
  unit_info[static_cast<std::size_t>(red_lorry)].hidden = 1;  // Blue sees it INFO hidden
  change_for_all_pieces = 0;
  script.answer_popup(10003).answer_popup(10002);
  with_form([](Form& f) { f.grid_right_click("grid", 0, 1); });
  // Change For All: every Blue row is HIDDEN, each recorded; Red's lorry is left alone.
  EXPECT_EQ(change_for_all_pieces, 1);
  for (int p : {shown, info, symbol, unseen})
    EXPECT_EQ(unit_info[static_cast<std::size_t>(p)].hidden, 2) << p;
  EXPECT_EQ(unit_info[static_cast<std::size_t>(red_lorry)].hidden, 1);
  EXPECT_EQ(kinds(), std::vector<int>(4, replay_kind_hidden_change));
  // On Red's lorry the states are offered to nobody but Red and the gamemaster.
  script.answer_popup(0);
  with_form([](Form& f) { f.grid_right_click("grid", 4, 1); });
  ASSERT_FALSE(script.popups().empty());
  EXPECT_TRUE(script.all_answers_used());
}

TEST(HiddenChanges, WhoMayChangeAPiecesHiddenState) {
  make_small_game({"Gamemaster", "Blue", "Red", "Green"});
  player_array[0].flags = 8;
  player_array[1].flags = 1;
  player_array[2].flags = 2;
  new_alliance_matrix(4);
  set_players_allied(1, 3, true);
  const int blue_class = add_test_class("Blue's");
  const int green_class = add_test_class("Green's");
  const int all_class = add_test_class("Everyone's");
  class_array[static_cast<std::size_t>(blue_class)].owner = 1;
  class_array[static_cast<std::size_t>(green_class)].owner = 3;  // Green has set no options
  class_array[static_cast<std::size_t>(all_class)].owner = owner_all_players;
  const int blue = add_test_piece(blue_class, 0);
  const int green = add_test_piece(green_class, 0);
  const int all = add_test_piece(all_class, 0);
  struct Case {
    int viewer, piece;
    bool may;
  };
  const Case cases[] = {{1, blue, true},
                        {0, blue, true},
                        {2, blue, false},
                        {3, blue, false} /* ally */,
                        {-1, blue, false} /* visitor */,
                        {-2, blue, false} /* nobody */,
                        {3, green, false},
                        {0, green, false},
                        {1, all, false},
                        {0, all, false},
                        {1, -1, false}};
  for (const Case& c : cases) {
    logged_on_player = c.viewer;
    EXPECT_EQ(may_change_hidden_state(c.piece), c.may) << c.viewer << " " << c.piece;
  }
  clear_small_game();
}

TEST_F(UnitActions, FlipWithoutADefinitionAsksAndCancelGivesTheClassChooser) {
  logged_on_player = 1;
  struct Chooser : ProgramServices {
    void get_unit_class() override {
      ++asked;
      dialog_param = answer;
    }
    int asked = 0;
    int answer = -1;
  } chooser;
  // Another of Blue's classes: a piece that became another player's would no longer be Blue's to flip.
  chooser.answer = ghost;
  install_services(&chooser);
  unitactions_auto_close = 0;
  script.answer_box(wfc::id_cancel, "Tank");
  with_form([](Form& f) {
    f.grid_click("grid", 0, 1);
    f.click("flip_button");
    // The flipped piece's row is marked again.
    EXPECT_EQ(static_cast<wfc::Grid*>(f.control("grid"))->cell(0, 0).bytes(), "\xbb");
  });
  EXPECT_EQ(chooser.asked, 1);
  EXPECT_EQ(unit_info[static_cast<std::size_t>(shown)].class_index, ghost);
  EXPECT_EQ(kinds(), std::vector<int>{replay_kind_class_change});
  // With a definition it flips straight away.
  add_flip_definition(ghost, tank);
  with_form([](Form& f) {
    f.grid_click("grid", 0, 1);
    f.click("flip_button");
  });
  EXPECT_EQ(unit_info[static_cast<std::size_t>(shown)].class_index, tank);
  EXPECT_EQ(chooser.asked, 1);
  install_services(nullptr);
}

TEST_F(UnitActions, MoveAndFlipTakeWhatFitsAndSaySoPastTheirLimits) {
  // The depot is open to all, the game's: the gamemaster flips it.
  logged_on_player = 0;
  selected_hex = 7;
  for (int i = 0; i < 520; ++i) add_test_piece(depot, selected_hex);
  add_flip_definition(depot, depot);
  unitactions_auto_close = 1;
  script.answer_box(wfc::id_ok, "Too Many Pieces Marked");
  with_form([](Form& f) { f.click("flip_button"); });
  EXPECT_EQ(kinds().size(), 100u);
  script.answer_box(wfc::id_ok, "Too Many Pieces Marked");
  with_form([](Form& f) { f.click("move_button"); });
  EXPECT_EQ(list_length(moving_piece_list, max_moving_pieces, -1), max_move_button_pieces);
  EXPECT_TRUE(script.all_answers_used());
}

TEST_F(UnitActions, MoveToTopPutsThePieceFirstAndRecordsIt) {
  logged_on_player = 1;
  script.answer_popup(10005);
  with_form([](Form& f) { f.grid_right_click("grid", 2, 1); });
  // The table order is the stacking order: the record on top now holds the piece that was third.
  EXPECT_EQ(unit_info[static_cast<std::size_t>(shown)].hidden, 2);
  ASSERT_EQ(kinds().size(), 1u);
  // The first piece already on top: nothing moves, and its action is recorded all the same, as a move to
  // its own place: whether a piece another player does not see stands above it changes no count.
  std::vector<unit_info_struct> before(unit_info.get(), unit_info.get() + unit_count);
  script.answer_popup(10005);
  with_form([](Form& f) { f.grid_right_click("grid", 0, 1); });
  EXPECT_EQ(kinds(), std::vector<int>(2, replay_kind_stack_order));
  const int last = replay_last_action();
  EXPECT_EQ(replay_pair_at(last + 2), replay_pair_at(last + 4));
  for (int p = 0; p < unit_count; ++p)
    EXPECT_EQ(std::memcmp(&unit_info[static_cast<std::size_t>(p)], &before[static_cast<std::size_t>(p)],
                          sizeof(unit_info_struct)),
              0)
        << p;
}

}  // namespace
}  // namespace kvrgame::test

namespace kvrgame::test {
namespace {

TEST_F(UnitActions, AttackShowsTheCombatHintOnceAndRevealsOnlyWhatItTook) {
  show_combat_instructions = 1;
  combat_reveal = 1;
  script.on_open("ID_additional_instruction_form", [](Form& f) {
    EXPECT_EQ(f.text("label").substr(0, 40), std::string(instruction_text(1)).substr(0, 40));
    f.click("cb_1");
  });
  with_form([](Form& f) {
    f.grid_click("grid", 1, 1);
    f.click("attack_button");
  });
  EXPECT_EQ(click_mode, 3);
  EXPECT_EQ(attacker_list[0], info);
  EXPECT_EQ(unit_info[static_cast<std::size_t>(info)].hidden, 0);
  EXPECT_EQ(unit_info[static_cast<std::size_t>(symbol)].hidden, 2);
  EXPECT_EQ(show_combat_instructions, 0);
  // Defend reveals every piece of the location, listed or not.
  with_form([](Form& f) {
    f.grid_click("grid", 0, 1);
    f.click("defend_button");
  });
  for (int p : {shown, info, symbol, unseen})
    EXPECT_EQ(unit_info[static_cast<std::size_t>(p)].hidden, 0) << p;
  combat_reveal = 0;
}

TEST_F(UnitActions, AddAndRemoveGoThroughTheirServicesAndCloseTheFormWhenAsked) {
  struct Adder : ProgramServices {
    void add_units_at(int location, int into_pool) override {
      where = location;
      pool = into_pool;
      const int p = add_test_piece(0, location);
      std::strcpy(unit_info[static_cast<std::size_t>(p)].name, "Added");
    }
    int where = -1, pool = -1;
  } adder;
  install_services(&adder);
  ask_remove_to_pool = auto_remove_to_pool = 0;
  unitactions_auto_close = 0;
  with_form([](Form& f) {
    f.click("add_unit_button");
    ASSERT_TRUE(f.is_open());
    EXPECT_EQ(f.count("grid"), 4);
    f.grid_click("grid", 0, 1);
    f.click("remove_unit_button");
    EXPECT_EQ(f.count("grid"), 3);
  });
  EXPECT_EQ(adder.where, here);
  EXPECT_EQ(adder.pool, 0);
  EXPECT_EQ(unit_info[static_cast<std::size_t>(shown)].location, unit_free_location);
  EXPECT_EQ(kinds(), std::vector<int>{replay_kind_unit_removed});
  EXPECT_EQ(moving_piece_list[0], -1);
  install_services(nullptr);
}

}  // namespace
}  // namespace kvrgame::test

namespace kvrgame::test {
namespace {

TEST_F(UnitActions, DoubleClicksOpenTheClassOrPieceEditorAndTheGridFollowsAFacingStyle) {
  struct Editors : ProgramServices {
    void new_class_form() override {
      classes.push_back(dialog_param);
      class_array[static_cast<std::size_t>(dialog_param)].facing_style = 1;
    }
    void edit_unit_data_form() override { pieces.push_back(dialog_param); }
    std::vector<int> classes, pieces;
  } editors;
  install_services(&editors);
  logged_on_player = 1;
  with_form([](Form& f) {
    auto* g = static_cast<wfc::Grid*>(f.control("grid"));
    ASSERT_EQ(g->columns(), 7);
    f.grid_double_click("grid", 0, 5);  // Class Values
    EXPECT_EQ(g->columns(), 8);
    EXPECT_EQ(g->header(1).bytes(), "Facing");
    for (int r = 0; r < f.count("grid"); ++r) EXPECT_EQ(g->cell(r, 0).bytes(), "");
    f.grid_double_click("grid", 1, 3);  // Class Type: the piece editor
  });
  EXPECT_EQ(editors.classes, std::vector<int>{tank});
  EXPECT_EQ(editors.pieces, std::vector<int>{info});
  install_services(nullptr);
}

}  // namespace
}  // namespace kvrgame::test

namespace kvrgame::test {
namespace {

TEST_F(UnitActions, AResizedFormLaysItsColumnsOutForTheNewWidthAndRemembersThem) {
  resizable_forms = 1;
  int width = 0;
  with_form([&width](Form& f) {
    auto* g = static_cast<wfc::Grid*>(f.control("grid"));
    const int before = g->rect().width;
    f.form().resize(f.form().rect().width + 200, f.form().rect().height);
    wfc::process_pending();
    width = g->rect().width;
    EXPECT_GT(width, before);
    EXPECT_EQ(g->column_width(1), static_cast<int>(static_cast<float>(width) * (113.0f / 621.0f)));
  });
  EXPECT_GT(unitactions_saved_rect[2], 0);
  EXPECT_EQ(unitactions_column_widths[1], static_cast<int>(static_cast<float>(width) * (113.0f / 621.0f)));
  resizable_forms = 0;
}

}  // namespace
}  // namespace kvrgame::test
