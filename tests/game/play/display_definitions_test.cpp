// The rules behind the display dialogs, without the dialogs: the compass's sectors and names, the palette
// match of a picked dot colour, the stack table's growth and order, and the re-stacking of a location.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "game/data/model/board.h"
#include "game/data/model/color_palette.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/main/program_state.h"
#include "game/pieces/rules/unit_table.h"
#include "game/play/edit_stack_symbols_form.h"
#include "game/play/facing_options_form.h"
#include "game/play/set_piece_order_form.h"
#include "game/play/set_unit_facing_form.h"
#include "game/play/status_dots_form.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "game/view/facing_markers.h"
#include "game/view/view_state.h"
#include "platform/testing/script.h"
#include "tests/support/main_fixture.h"

namespace kvrgame {
namespace {

TEST(Compass, ClicksChooseTheSectorOfTheirAngle) {
  struct Case {
    int grid, kind, x, y, code;
  };
  const std::vector<Case> cases = {
      // Squares, sides only. The factor 57.296 is a little above 180 / pi, so the diagonals and the vertical
      // lie just past the boundaries: (150, 50) at 45.0002 is N, (150, 150) at -45.0002 is S.
      {3, 1, 190, 100, 2},
      {3, 1, 141, 100, 2},
      {3, 1, 100, 190, 3},
      {3, 1, 10, 100, 4},
      {3, 1, 150, 50, 1},
      {3, 1, 150, 150, 3},
      {3, 1, 50, 150, 4},
      {3, 1, 50, 50, 4},
      {3, 1, 150, 151, 3},
      {3, 1, 150, 149, 2},
      // Squares, vertices: 0 degrees belongs to NE; straight up (90.0004) to NW, straight down to SW.
      {3, 2, 190, 100, 5},
      {3, 2, 100, 190, 7},
      {3, 2, 100, 10, 8},
      {3, 2, 10, 100, 8},
      {3, 2, 10, 150, 7},
      {3, 2, 150, 10, 5},
      {3, 2, 150, 190, 6},
      {3, 3, 100, 10, 1},
      {3, 3, 190, 10, 5},
      {3, 3, 10, 190, 7},
      // Hex columns.
      {1, 3, 100, 10, 10},
      {1, 3, 10, 100, 24},
      {1, 1, 190, 100, 11},
      {1, 1, 190, 101, 12},
      {1, 2, 190, 100, 21},
      {1, 1, 10, 160, 14},
      {1, 3, 190, 60, 11},
      // Hex rows.
      {2, 1, 190, 100, 31},
      {2, 2, 100, 10, 40},
      {2, 2, 190, 100, 41},
      {2, 3, 10, 100, 34},
      {2, 1, 100, 190, 33},
      {2, 1, 101, 190, 32},
      // Any other grid value draws and reads as squares.
      {0, 1, 100, 190, 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(facing_code_at(c.grid, c.kind, c.x, c.y), c.code)
        << "grid " << c.grid << " kind " << c.kind << " at " << c.x << "," << c.y;
}

TEST(Compass, TheCentreBoxIsNoFacingAndKindZeroChoosesNothing) {
  for (auto [x, y] : std::vector<std::pair<int, int>>{{60, 70}, {140, 130}, {100, 100}, {60, 130}})
    EXPECT_EQ(facing_code_at(1, 3, x, y), 0) << x << "," << y;
  EXPECT_NE(facing_code_at(1, 3, 59, 100), 0);
  EXPECT_NE(facing_code_at(1, 3, 100, 131), 0);
  EXPECT_EQ(facing_code_at(1, 0, 190, 100), -1);
}

TEST(Compass, NamesOnTheCompassAndUnderCurrentFacing) {
  EXPECT_STREQ(compass_facing_name(0), "NONE");
  EXPECT_STREQ(compass_facing_name(11), "NE");
  EXPECT_STREQ(compass_facing_name(20), "*NE");
  int x = 0, y = 0;
  ASSERT_TRUE(compass_name_position(20, x, y));
  EXPECT_EQ(x, 125);
  EXPECT_EQ(y, 30);
  EXPECT_STREQ(current_facing_name(40), "*N ");
  EXPECT_STREQ(current_facing_name(24), "*W ");
  EXPECT_STREQ(current_facing_name(30), "NE");
  EXPECT_STREQ(current_facing_name(9), "None");
  EXPECT_STREQ(current_facing_name(0), "None");
}

class Palette : public ::testing::Test {
 protected:
  void SetUp() override {
    init_colour_palette();
    std::memcpy(saved, color_table, sizeof saved);
  }
  void TearDown() override { std::memcpy(color_table, saved, sizeof saved); }
  colour_rgb saved[256];
};

TEST_F(Palette, NearestColourTakesTheFirstPassThatFindsOne) {
  // A palette of greys far from the test colours, with a few chosen entries.
  for (int i = 0; i < 256; ++i) color_table[i] = colour_rgb{0, 0, 0};
  color_table[0] = colour_rgb{0, 0, 0};
  color_table[40] = colour_rgb{100, 100, 100};
  color_table[41] = colour_rgb{100, 100, 100};
  color_table[60] = colour_rgb{203, 100, 50};  // within 3 of (200, 100, 50)
  color_table[61] = colour_rgb{201, 102, 50};  // closer, but found in the same pass after 60
  color_table[90] = colour_rgb{250, 10, 180};
  EXPECT_EQ(nearest_palette_colour(100, 100, 100), 40);  // exact, the lowest index
  EXPECT_EQ(nearest_palette_colour(200, 100, 50),
            60);  // no entry within 1; the tolerance 3 pass, lowest index
  EXPECT_EQ(nearest_palette_colour(250, 10, 229), 90);  // within 50
  EXPECT_EQ(nearest_palette_colour(250, 10, 231), 0);   // 51 away: colour 0
  color_table[0] = colour_rgb{255, 255, 255};
  EXPECT_EQ(nearest_palette_colour(255, 255, 254), 0);  // within 1 of entry 0
  EXPECT_EQ(nearest_palette_colour(0, 0, 1), 1);        // entry 1 is black, within 1
}

class StackTable : public ::testing::Test {
 protected:
  void SetUp() override {
    stack_array.allocate(1);
    stack_array[0].symbol = stack_end_symbol;
  }
  void TearDown() override { reset_program_state(); }
  void add(int symbol) {
    const int i = append_stack_definition();
    ASSERT_GE(i, 0);
    stack_array[static_cast<std::size_t>(i)] = stack_struct{symbol, owner_default_stack, {2, 2, 2}, 200};
  }
  std::vector<int> symbols() {
    std::vector<int> s;
    for (int i = 0; i < stack_definition_count(); ++i)
      s.push_back(stack_array[static_cast<std::size_t>(i)].symbol);
    return s;
  }
};

bool refuse_all(std::size_t, std::size_t) {
  return false;
}

TEST_F(StackTable, AppendLandsLastAndAFailedGrowthKeepsEveryDefinition) {
  for (int s : {4, 5, 6}) add(s);
  EXPECT_EQ(symbols(), (std::vector<int>{4, 5, 6}));
  while (stack_array.capacity() > stack_array.size()) add(7);
  const std::vector<int> before = symbols();
  table_allocation_hook = refuse_all;
  wfc::testing::Script s;
  s.answer_box(wfc::id_ok, "Allocation Failure",
               "Memory for the new definition could not be allocated. \n\rOperation aborted.");
  EXPECT_EQ(append_stack_definition(), -1);
  table_allocation_hook = nullptr;
  EXPECT_TRUE(s.all_answers_used());
  EXPECT_EQ(symbols(), before);
}

TEST_F(StackTable, MovesStayInsideTheListAndTheViewFollowsTheRow) {
  for (int s : {1, 2, 3}) add(s);
  EXPECT_EQ(move_stack_definition(0, -1), 0);
  EXPECT_EQ(move_stack_definition(2, 1), 2);
  EXPECT_EQ(move_stack_definition(7, -1), 7);  // a row remembered from another list moves nothing
  EXPECT_EQ(move_stack_definition(-1, 1), -1);
  EXPECT_EQ(symbols(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(move_stack_definition(0, 1), 1);
  EXPECT_EQ(symbols(), (std::vector<int>{2, 1, 3}));
  EXPECT_TRUE(delete_stack_definition(0));
  EXPECT_EQ(symbols(), (std::vector<int>{1, 3}));
  EXPECT_FALSE(delete_stack_definition(2));
  EXPECT_EQ(stack_order_top_row(0, 2), 0);
  EXPECT_EQ(stack_order_top_row(10, 12), 8);
  EXPECT_EQ(stack_order_top_row(0, 20), 7);
  EXPECT_EQ(stack_order_top_row(5, 12), 5);
}

class PieceOrder : public ::testing::Test {
 protected:
  void SetUp() override {
    test::make_small_game({"Blue"});
    const int k = test::add_test_class("Infantry");
    class_array[static_cast<std::size_t>(k)].owner = 200;
    other = test::add_test_piece(k, 5);
    a = test::add_test_piece(k, 3);
    b = test::add_test_piece(k, 3);
    filler = test::add_test_piece(k, 7);
    c = test::add_test_piece(k, 3);
    for (int p : {a, b, c, other, filler}) {
      unit_info[static_cast<std::size_t>(p)].name[0] = static_cast<char>(p == a   ? 'a'
                                                                         : p == b ? 'b'
                                                                         : p == c ? 'c'
                                                                                  : 'x');
    }
    logged_on_player = 0;
    replay_start_new();
  }
  void TearDown() override { reset_program_state(); }
  std::string names() {
    std::string s;
    for (int p = 0; p < unit_count; ++p) s += unit_info[static_cast<std::size_t>(p)].name[0];
    return s;
  }
  int other = -1, a = -1, b = -1, c = -1, filler = -1;
};

// The pieces placed go on top of the location's pieces the player sees, in their new order, the others below
// them in theirs, in the places the location's pieces held: the filler of another location between them
// keeps its place. The re-stack is one action, also when it moves nothing.
TEST_F(PieceOrder, ThePlacedGoOnTopInTheLocationsOwnPlaces) {
  ASSERT_EQ(names(), "xabxc");
  save_piece_order({c, a});
  EXPECT_EQ(names(), "xcaxb");
  ASSERT_EQ(replay_action_openers().size(), 1u);
  const int restack = replay_action_openers()[0];
  EXPECT_EQ(replay_array[static_cast<std::size_t>(restack) + 1], replay_kind_stack_order);
  EXPECT_EQ(replay_stack_moves_at(restack),
            (std::vector<std::pair<int, int>>{{1, 4}, {3, 1}, {2, 4}, {3, 2}}));
  EXPECT_EQ(game_changed, 1);
  // The piece on top placed alone: nothing moves, and the re-stack is recorded all the same.
  game_changed = 0;
  save_piece_order({1});  // c, now at place 1
  EXPECT_EQ(names(), "xcaxb");
  ASSERT_EQ(replay_action_openers().size(), 2u);
  EXPECT_EQ(replay_stack_moves_at(replay_action_openers()[1]), (std::vector<std::pair<int, int>>{{1, 1}}));
  EXPECT_EQ(game_changed, 1);
  // Nothing placed, or no piece of the table: nothing moves, nothing is recorded.
  save_piece_order({});
  save_piece_order({-1, 99});
  EXPECT_EQ(names(), "xcaxb");
  EXPECT_EQ(replay_action_openers().size(), 2u);
}

// The re-stack's moves played one at a time give the table it made in one pass, and the lists that follow the
// pieces by their places end the same.
TEST_F(PieceOrder, TheRecordedMovesPlayedInTurnGiveTheNewOrder) {
  const int d = test::add_test_piece(unit_info[static_cast<std::size_t>(a)].class_index, 3);
  unit_info[static_cast<std::size_t>(d)].name[0] = 'd';
  ASSERT_EQ(names(), "xabxcd");
  const std::vector<unit_info_struct> start(unit_info.get(), unit_info.get() + unit_count + 1);
  auto list_moving = [&] {
    // A list naming pieces by their place: the move under way takes a, the filler and c.
    moving_piece_list[0] = a;
    moving_piece_list[1] = filler;
    moving_piece_list[2] = c;
    moving_piece_list[3] = -1;
  };
  auto listed = [] {
    std::vector<int> list;
    for (int i = 0; moving_piece_list[i] != -1; ++i) list.push_back(moving_piece_list[i]);
    return list;
  };
  list_moving();
  save_piece_order({b, d, a});
  const std::string saved = names();
  const std::vector<int> saved_list = listed();
  EXPECT_EQ(saved, "xbdxac");
  const std::vector<std::pair<int, int>> moves = replay_stack_moves_at(replay_action_openers().at(0));
  std::copy(start.begin(), start.end(), unit_info.get());
  list_moving();
  for (const auto& [from, to] : moves) move_unit_in_array(from, to, false);
  EXPECT_EQ(names(), saved);
  EXPECT_EQ(listed(), saved_list);
  moving_piece_list[0] = -1;
}

TEST_F(PieceOrder, ListedRowsShowTheOnTopMarkAndTheClass) {
  unit_info[static_cast<std::size_t>(b)].flags |= unit_on_top;
  EXPECT_EQ(piece_order_pieces(3), (std::vector<int>{a, b, c}));
  EXPECT_EQ(piece_order_row(a), "   a  Infantry");
  EXPECT_EQ(piece_order_row(b), "<DOT> b  Infantry");
}

// A piece the player sees only with its values hidden is listed by its class, not its name; one seen only as
// its hidden symbol is not listed at all.
TEST_F(PieceOrder, PiecesSeenWithoutTheirValuesAreUnknownAndHiddenOnesLeftOut) {
  player_array.allocate(3);
  std::memcpy(player_array[0].name, "Blue", 4);
  std::memcpy(player_array[1].name, "Red", 3);
  player_array[1].flags = 1;  // Red uses hidden pieces
  const int k = test::add_test_class("Tanks");
  class_array[static_cast<std::size_t>(k)].owner = 1;
  const int info_hidden = test::add_test_piece(k, 3);
  const int hidden = test::add_test_piece(k, 3);
  std::memcpy(unit_info[static_cast<std::size_t>(info_hidden)].name, "Secret", 6);
  unit_info[static_cast<std::size_t>(info_hidden)].hidden = 1;
  unit_info[static_cast<std::size_t>(hidden)].hidden = 2;
  logged_on_player = 0;
  EXPECT_EQ(piece_order_pieces(3), (std::vector<int>{a, b, c, info_hidden}));
  EXPECT_EQ(piece_order_row(info_hidden), "   Unknown Piece  Tanks");
}

// The dialog lists a piece seen only by its class after the pieces the player sees fully, wherever it stands
// among them in the table: its place there may turn on what he was not shown. The re-stack still takes the
// table places the listed pieces hold, the piece left unplaced keeping its order in the table.
TEST_F(PieceOrder, APieceShownByItsClassIsListedLastAndRestackedInItsTablePlace) {
  player_array.allocate(3);
  std::memcpy(player_array[0].name, "Blue", 4);
  std::memcpy(player_array[1].name, "Red", 3);
  player_array[1].flags = 1;  // Red uses hidden pieces
  const int k = test::add_test_class("Tanks");
  class_array[static_cast<std::size_t>(k)].owner = 1;
  unit_info_struct& tank = unit_info[static_cast<std::size_t>(filler)];
  tank.class_index = k;
  tank.location = 3;
  tank.hidden = 1;
  tank.name[0] = 't';
  rebuild_hex_piece_counts();
  logged_on_player = 0;
  ASSERT_EQ(names(), "xabtc");
  EXPECT_EQ(piece_order_pieces(3), (std::vector<int>{a, b, c, filler}));
  save_piece_order({c});
  EXPECT_EQ(names(), "xcabt");
  EXPECT_EQ(replay_action_openers().size(), 1u);
}

TEST_F(StackTable, ARememberedRowOutsideTheListMovesNothing) {
  for (int s : {1, 2, 3}) add(s);
  stack_order_selection = 9;  // left by a longer list of the pool order dialog
  wfc::testing::Script s;
  s.on_open("ID_reorder_stack_defs_form", [&](wfc::testing::Form& f) {
    f.mouse_press("move_down_button", 4, 4);
    s.advance(600);
    f.mouse_release("move_down_button", 4, 4);
    f.mouse_press("move_up_button", 4, 4);
    f.mouse_release("move_up_button", 4, 4);
    f.click("done_button");
  });
  reorder_stack_defs_form form;
  form.create();
  EXPECT_EQ(symbols(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(game_changed, 0);
}

// Kinds, value numbers and positions that the lists do not hold (a damaged or newer file) select nothing,
// and Done stores them back as they were.
TEST(StatusDots, ValuesOutsideTheListsAreKeptThroughDone) {
  init_colour_palette();
  status_dot_defs[0] = status_dot_struct{0x09, 7, 3, 12, {1, 2, 3}};
  status_dot_defs[1] = status_dot_struct{0x85, 5, 4, 4, {2, 2, 2}};
  wfc::testing::Script s;
  s.on_open("ID_StatusDotsForm", [](wfc::testing::Form& f) {
    EXPECT_EQ(f.selected("combo_1"), -1);
    EXPECT_EQ(f.selected("combo_3"), -1);
    EXPECT_EQ(f.selected("combo_4"), 5);
    EXPECT_EQ(f.selected("combo_5"), -1);
    f.type("textb_20", "40000");  // past the range: stored as its end
    f.click("cb_1");
  });
  run_status_dots_form(nullptr);
  EXPECT_EQ(status_dot_defs[0].kind, 0x09);
  EXPECT_EQ(status_dot_defs[0].position, 12);
  EXPECT_EQ(status_dot_defs[0].threshold, 7);
  EXPECT_EQ(status_dot_defs[1].kind, 0x85);
  EXPECT_EQ(status_dot_defs[1].position, 4);
  EXPECT_EQ(status_dot_defs[1].threshold, 32000);
  reset_program_state();
}

// The dialog on a full table: Add As New under a new name is refused by the table, then by the dialog, which
// closes; the styles stay as they were.
TEST(FacingStylesForm, AStyleBeyondTheTwoHundredAndFiftiethIsRefusedAndTheDialogCloses) {
  test::make_small_game({"Blue"});
  for (int i = 0; i < max_facing_styles; ++i) ASSERT_EQ(add_facing_style(), i);
  game_changed = 0;
  wfc::testing::Script s;
  s.on_open("ID_facing_options_form", [](wfc::testing::Form& f) {
    EXPECT_EQ(f.count("set_name"), 250);
    f.type("set_name", "One Too Many");
    f.click("cb_2");
    EXPECT_FALSE(f.is_open());
  });
  s.answer_box(wfc::id_ok, "Limit Reached Error");
  s.answer_box(wfc::id_ok, "Operation Error", "Can't add a new facing definition.\n\rOperation aborted.");
  facing_command(nullptr);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  EXPECT_EQ(facing_style_count(), 250);
  EXPECT_EQ(find_facing_style("One Too Many"), -1);
  EXPECT_EQ(game_changed, 0);
  reset_program_state();
}

// Names are compared exactly: another letter case is another style, and 25 characters fill the field
// without a terminator and are found again.
TEST(FacingStylesForm, NamesAreFoundExactlyAndUpToTwentyFiveCharacters) {
  test::make_small_game({"Blue"});
  wfc::testing::Script s;
  const std::string long_name = "A Name Of Twenty-Five Chr";
  ASSERT_EQ(long_name.size(), 25u);
  s.on_open("ID_facing_options_form", [&](wfc::testing::Form& f) {
    f.click("cb_2");  // "Default"
    f.type("set_name", "default");
    f.click("cb_2");
    f.type("set_name", long_name + "XYZ");
    f.click("cb_2");
    f.click("cb_4");
  });
  facing_command(nullptr);
  EXPECT_EQ(facing_style_count(), 3);
  EXPECT_EQ(find_facing_style("Default"), 0);
  EXPECT_EQ(find_facing_style("default"), 1);
  EXPECT_EQ(find_facing_style(long_name), 2);
  EXPECT_EQ(std::memcmp(facing_array[2].name, long_name.data(), 25), 0);
  EXPECT_EQ(game_changed, 1);
  reset_program_state();
}

TEST(StackEditor, AGameWithoutClassesCannotOpenIt) {
  test::make_small_game({"Blue"});
  wfc::testing::Script s;
  s.answer_box(wfc::id_ok, "No Classes Defined");
  stack_symbols_command(nullptr);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  reset_program_state();
}

}  // namespace
}  // namespace kvrgame
