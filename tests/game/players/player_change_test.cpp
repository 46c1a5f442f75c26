// Game > Log-In as Another Player on the demo, Blue first and Red next: nothing the window held for Blue is
// left for Red. Blue's cycle list and its buttons, his move path or combat selection, the boxes of the
// location under the pointer, the piece he found last and his deck and hand windows all go, and no cycle
// step ever names a piece the player logged on may not see fully.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "game/data/forms/status_line.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/preferences.h"
#include "game/main/cycle_units.h"
#include "game/main/find_location_form.h"
#include "game/play/additional_instruction_form.h"
#include "game/play/board_moves.h"
#include "game/players/rules/visibility.h"
#include "game/pools/card_windows.h"
#include "game/pools/cards.h"
#include "game/view/info_boxes.h"
#include "platform/gdi/bitmap.h"
#include "platform/wfc/paint_area.h"
#include "tests/game/pools/card_demo_fixture.h"
#include "tests/support/pieces_by_name.h"

namespace kvrgame::test {
namespace {

using kvr_test::piece_named;

using wfc::testing::Form;

class PlayerChange : public CardDemo {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CardDemo::SetUp());
    // The first-time hints have their own tests; here they would only stand between the steps.
    show_combat_instructions = show_cycle_instructions = show_move_instructions = 0;
  }

  static int location_of(int piece) { return unit_info[static_cast<std::size_t>(piece)].location; }

  // Game > Log-In as Another Player.
  void log_in(int player, const std::string& password) {
    log_in_as(script, player, password);
    window().pick_menu(1079);
    EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
    ASSERT_EQ(logged_on_player, player);
  }

  // The cycle button with the form's OK on the line given.
  void start_cycle(int line = 0) {
    script.on_open("ID_cycle_units_form", [line](Form& f) { f.select("unit_list", line).click("ok"); });
    window().click("cycle_button");
    EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  }
  static std::vector<int> listed() {
    std::vector<int> out;
    for (int i = 0; i < cycle_list_room && cycle_list[i] >= 0; ++i) out.push_back(cycle_list[i]);
    return out;
  }
  static int cycling_piece() { return cycle_position < 0 ? -1 : cycle_list[cycle_position]; }

  // A left click on a location and the pieces' form that opens for it, driven by `drive`.
  void in_pieces_form(int location, std::function<void(Form&)> drive) {
    script.on_open("ID_unitactions", std::move(drive));
    left_click(location);
    EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  }

  // Whether a pixel of the rectangle (left, top, right, bottom) has the palette colour.
  static bool has_color(const gdi::Bitmap& b, int left, int top, int right, int bottom, int color) {
    const gdi::Color c = palette_color(color);
    for (int y = std::max(0, top); y < std::min(b.height(), bottom); ++y)
      for (int x = std::max(0, left); x < std::min(b.width(), right); ++x)
        if (b.pixel(x, y) == c) return true;
    return false;
  }
  // Whether the name cell of the piece box's first piece line holds text (colour 48).
  bool first_line_named() {
    const gdi::Bitmap b = gdi::paint_area_pixels(form->unit_info_box);
    return has_color(b, piece_box_columns[0] + 33, 16, piece_box_columns[1] - 2, 27, 48);
  }
  // Whether either box shows any text: piece lines (48) or a location name (6).
  bool boxes_show_text() {
    const gdi::Bitmap units = gdi::paint_area_pixels(form->unit_info_box);
    const gdi::Bitmap hex = gdi::paint_area_pixels(form->hex_info_box);
    return has_color(units, 1, 1, units.width() - 1, units.height() - 1, 48) ||
           has_color(hex, 1, 1, hex.width() - 1, hex.height() - 1, 6);
  }
};

// Blue hides Blue 5 fully and starts cycling on it; Red logs on: Blue's list and its buttons are gone, and
// neither Red's own list nor any of its steps names the piece.
TEST_F(PlayerChange, BluesCycleListIsGoneAndRedsNeverNamesBluesHiddenPiece) {
  const int blue5 = piece_named("Blue 5. Inf");
  ASSERT_GE(blue5, 0);
  script.answer_popup(10002);  // Piece Fully Hidden
  in_pieces_form(location_of(blue5), [this](Form& f) {
    script.advance(500);  // the form takes clicks on its rows only after a moment
    f.grid_right_click("grid", 0, 1);
    f.click("ok_button");
  });
  ASSERT_EQ(unit_info[static_cast<std::size_t>(blue5)].hidden, 2);
  ASSERT_EQ(unit_visibility(blue5), 3);
  // Blue starts on the line before Blue 5: the form lists in table order what Blue sees fully.
  const std::vector<int> blues = cycle_candidates(cycle_filter{});
  const auto at = std::find(blues.begin(), blues.end(), blue5);
  ASSERT_NE(at, blues.end());
  ASSERT_NE(at, blues.begin());
  start_cycle(static_cast<int>(at - blues.begin()) - 1);
  ASSERT_EQ(cycle_list[cycle_position + 1], blue5);
  ASSERT_TRUE(form->gen_2.visible());

  log_in(2, "red");
  ASSERT_EQ(unit_visibility(blue5), 1);
  EXPECT_EQ(cycle_position, -1);
  EXPECT_TRUE(listed().empty());
  for (wfc::PictureButton* b : {&form->gen_1, &form->gen_2, &form->gen_3}) EXPECT_FALSE(b->visible());
  // Next on a list left over from Blue would step onto Blue 5 and name it.
  if (form->gen_2.visible()) {
    window().click("gen_2");
    EXPECT_NE(cycling_piece(), blue5);
  }

  start_cycle();
  const std::vector<int> reds = listed();
  ASSERT_FALSE(reds.empty());
  EXPECT_EQ(std::find(reds.begin(), reds.end(), blue5), reds.end());
  for (std::size_t i = 0; i <= reds.size(); ++i) {
    window().click("gen_2");
    EXPECT_NE(cycling_piece(), blue5);
  }
}

// A step passes over a listed piece the player sees only as a symbol, as over one he does not see at all:
// the cycling box would name it.
TEST_F(PlayerChange, ACycleStepPassesOverAPieceNotSeenFully) {
  const int blue5 = piece_named("Blue 5. Inf"), blue1 = piece_named("Blue 1. Inf");
  ASSERT_GE(blue5, 0);
  ASSERT_GE(blue1, 0);
  log_in(2, "red");
  start_cycle();
  ASSERT_TRUE(form->gen_2.visible());
  // Made while Red still saw Blue 5 fully; Blue has hidden it since.
  unit_info[static_cast<std::size_t>(blue5)].hidden = 2;
  ASSERT_EQ(unit_visibility(blue5), 1);
  std::fill(cycle_list, cycle_list + cycle_list_room, -1);
  cycle_list[0] = blue1;
  cycle_list[1] = blue5;
  cycle_position = 0;
  for (int direction : {2, 1}) {
    window().click(direction == 2 ? "gen_2" : "gen_1");
    EXPECT_EQ(cycling_piece(), blue1);
  }
  // With nothing left to show, the cycling ends.
  cycle_list[0] = blue5;
  cycle_list[1] = -1;
  script.answer_box(wfc::id_ok, "No Units Found");
  window().click("gen_2");
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_EQ(cycle_position, -1);
  EXPECT_FALSE(form->gen_2.visible());
}

// Move to Top of Stack and Sort while cycling move records: a list kept by position would now name Red's
// piece that Blue sees without its values. The next step makes the list again, and no step lands on a piece
// Blue may not see fully.
class CycleAfterReorder : public PlayerChange {
 protected:
  // A second Blue piece brought out of Blue's pool onto the location of the last Blue piece on the board,
  // and one of Red's pieces between them in the table brought there too, its values hidden from Blue: a
  // re-stack there moves the records of all three, Red's included. Blue cycles through every piece he sees
  // fully.
  void stage() {
    int last_blue = -1, reserve = -1;
    for (int p = 0; p < unit_count; ++p) {
      const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
      const int owner = class_at(u.class_index)->owner;
      if (owner == 1 && !(u.flags & unit_in_pool) && u.location < hex_count) last_blue = p;
      if (owner == 1 && (u.flags & unit_in_pool) && reserve < 0) reserve = p;
    }
    ASSERT_GE(last_blue, 0);
    ASSERT_GT(reserve, last_blue + 3);
    here = location_of(last_blue);
    unit_info_struct& r = unit_info[static_cast<std::size_t>(reserve)];
    --pool_array[static_cast<std::size_t>(r.location)].count;
    r.flags = 0;
    r.location = here;
    hidden = last_blue + 2;
    unit_info_struct& h = unit_info[static_cast<std::size_t>(hidden)];
    ASSERT_EQ(class_at(h.class_index)->owner, 2);
    ASSERT_FALSE(h.flags & unit_in_pool);
    h.location = here;
    h.hidden = 1;
    rebuild_hex_piece_counts();
    ASSERT_EQ(unit_visibility(hidden), 2);

    start_cycle();
    listed_before = listed();
    ASSERT_NE(std::find(listed_before.begin(), listed_before.end(), reserve), listed_before.end());
    ASSERT_EQ(std::find(listed_before.begin(), listed_before.end(), hidden), listed_before.end());
  }
  void expect_every_step_names_a_piece_seen_fully() {
    // The re-stack has put Red's piece where a piece of the list stood: the list kept by position would
    // name it.
    ASSERT_TRUE(std::any_of(listed_before.begin(), listed_before.end(), [](int p) {
      return unit_visibility(p) != 3;
    })) << "the records did not move";
    ASSERT_TRUE(form->gen_2.visible());
    for (std::size_t i = 0; i <= listed_before.size(); ++i) {
      window().click("gen_2");
      const int p = cycling_piece();
      ASSERT_GE(p, 0);
      EXPECT_EQ(unit_visibility(p), 3) << "step " << i << " named piece " << p;
    }
    for (int p : listed()) EXPECT_EQ(unit_visibility(p), 3) << p;
  }

  int here = -1, hidden = -1;
  std::vector<int> listed_before;
};

// Blue's piece brought out of his pool, the third row, goes to the top.
TEST_F(CycleAfterReorder, MoveToTopOfStack) {
  ASSERT_NO_FATAL_FAILURE(stage());
  script.answer_popup(10005);  // Move to Top of Stack
  in_pieces_form(here, [this](Form& f) {
    script.advance(500);
    f.grid_right_click("grid", 2, 1);
    f.click("ok_button");
  });
  expect_every_step_names_a_piece_seen_fully();
}

// Blue's piece brought out of his pool placed first.
TEST_F(CycleAfterReorder, Sort) {
  ASSERT_NO_FATAL_FAILURE(stage());
  in_pieces_form(here, [this](Form& f) {
    script.on_open("ID_set_piece_order_form", [](Form& g) {
      g.double_click("oldlist", 2);
      g.click("ok");
    });
    f.click("sort_button");
    f.click("ok_button");
  });
  expect_every_step_names_a_piece_seen_fully();
}

// Blue's hand window and his card waiting for its board click do not pass to Red: Red cannot play Blue's
// card from a window Blue left open.
TEST_F(PlayerChange, BluesHandWindowAndWaitingCardAreGoneForRed) {
  const int hand = make_hand("Blue Hand", 3);  // owned by Blue
  const int deck = make_deck(1);
  ASSERT_GE(hand, 0);
  ASSERT_GE(deck, 0);
  for (int i = 0; i < 3; ++i) transfer_card(cards_of_pool(deck)[0], deck, hand);
  script.on_open("ID_hands_form", [](Form& f) { f.double_click("handlist", 0); });
  window().pick_menu(1132);
  ASSERT_NE(hand_forms[0], nullptr);
  ASSERT_TRUE(hand_forms[0]->visible());
  Form(*hand_forms[0]).double_click("cardlist", 0);
  ASSERT_EQ(click_mode, 11);
  script.deliver_posted();

  log_in(2, "red");
  EXPECT_EQ(hand_forms[0], nullptr);
  EXPECT_EQ(click_mode, 0);
  EXPECT_EQ(form->card_to_place, -1);
  script.deliver_posted();
  EXPECT_EQ(form->card_to_place, -1);
  // A click on the board places nothing: the hand keeps its three cards.
  script.on_open("ID_unitactions", [](Form& f) { f.click("ok_button"); });
  left_click(empty_location());
  EXPECT_EQ(cards_of_pool(hand).size(), 3u);
}

// The boxes of the location under the pointer: filled for Blue, they are emptied when Red logs on, and the
// next move within the same location fills them for Red.
TEST_F(PlayerChange, TheInformationBoxesAreFilledAgainForRedAtTheSameLocation) {
  const int blue5 = piece_named("Blue 5. Inf");
  ASSERT_GE(blue5, 0);
  unit_info[static_cast<std::size_t>(blue5)].hidden = 2;
  auto [x, y] = point_of(location_of(blue5));
  window().mouse_move("mapscreen_frame", x, y);
  ASSERT_EQ(last_hover_hex, location_of(blue5));
  ASSERT_TRUE(first_line_named());

  log_in(2, "red");
  EXPECT_FALSE(boxes_show_text());
  window().mouse_move("mapscreen_frame", x + 1, y + 1);
  EXPECT_EQ(last_hover_hex, location_of(blue5));
  EXPECT_TRUE(boxes_show_text());
  EXPECT_FALSE(first_line_named());
}

// Everything at once: Blue cycles, has his deck and hand windows open, found a piece, is building a move and
// points at a location; after Red logs on none of it is left.
TEST_F(PlayerChange, NothingOfBlueRemainsForRed) {
  const int hand = make_hand("Blue Hand", 3);
  const int deck = make_deck(1);
  transfer_card(cards_of_pool(deck)[0], deck, hand);
  script.on_open("ID_card_deck_form", [](Form& f) { f.double_click("decklist", 0); });
  window().pick_menu(1131);
  script.on_open("ID_hands_form", [](Form& f) { f.double_click("handlist", 0); });
  window().pick_menu(1132);
  ASSERT_NE(deck_forms[0], nullptr);
  ASSERT_NE(hand_forms[0], nullptr);

  start_cycle();
  ASSERT_GE(cycle_position, 0);

  const int blue1 = piece_named("Blue 1. Inf");
  script.on_open("ID_find_map_loc_form", [](Form& f) { f.click("unit_b").select("unit_cb", 1).click("go"); });
  window().click("goto_button");
  ASSERT_FALSE(find_piece_text.empty());
  const std::string found = find_piece_text;

  const int origin = location_of(blue1);
  in_pieces_form(origin, [](Form& f) { f.click("move_button"); });
  ASSERT_EQ(click_mode, 2);
  left_click(origin + 1);
  ASSERT_NE(move_path[0], end_location);

  auto [x, y] = point_of(origin);
  window().mouse_move("mapscreen_frame", x, y);
  ASSERT_TRUE(boxes_show_text());

  log_in(2, "red");
  EXPECT_EQ(cycle_position, -1);
  EXPECT_EQ(cycle_list[0], -1);
  for (wfc::PictureButton* b : {&form->gen_1, &form->gen_2, &form->gen_3}) EXPECT_FALSE(b->visible());
  EXPECT_EQ(click_mode, 0);
  EXPECT_EQ(move_path[0], end_location);
  EXPECT_EQ(moving_piece_list[0], -1);
  EXPECT_FALSE(form->ok_button.enabled());
  EXPECT_EQ(form->status_mode, status::normal);
  EXPECT_EQ(last_hover_hex, end_location);
  EXPECT_FALSE(boxes_show_text());
  EXPECT_TRUE(find_piece_text.empty());
  EXPECT_EQ(deck_forms[0], nullptr);
  EXPECT_EQ(hand_forms[0], nullptr);
  // Red's find form starts from his own list, not from the piece Blue chose.
  script.on_open("ID_find_map_loc_form", [found](Form& f) {
    EXPECT_NE(f.text("unit_cb"), found);
    f.click("cancel");
  });
  window().click("goto_button");
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
}

// A combat selection of Blue's ends too: Red's right click commits nothing.
TEST_F(PlayerChange, BluesCombatSelectionEndsForRed) {
  const int blue1 = piece_named("Blue 1. Inf"), red1 = piece_named("Red 1. Inf");
  in_pieces_form(location_of(blue1), [](Form& f) { f.click("attack_button"); });
  in_pieces_form(location_of(red1), [](Form& f) { f.click("defend_button"); });
  ASSERT_EQ(click_mode, 3);
  ASSERT_NE(attacker_list[0], -1);
  ASSERT_NE(defender_list[0], -1);
  const std::size_t actions = replay_action_openers().size();

  log_in(2, "red");
  EXPECT_EQ(click_mode, 0);
  EXPECT_EQ(attacker_list[0], -1);
  EXPECT_EQ(defender_list[0], -1);
  EXPECT_EQ(moving_piece_list[0], -1);
  EXPECT_EQ(combat_side, 0);
  EXPECT_EQ(form->status_mode, status::normal);
  EXPECT_EQ(replay_action_openers().size(), actions);
}

}  // namespace
}  // namespace kvrgame::test

namespace kvrgame::test {
namespace {

// The log-on after File > Open forgets the previous player as well: Blue's cycle and the piece he found.
TEST_F(PlayerChange, TheLogOnAfterOpeningAGameForgetsThePreviousPlayer) {
  start_cycle();
  ASSERT_GE(cycle_position, 0);
  script.on_open("ID_find_map_loc_form", [](Form& f) { f.click("unit_b").select("unit_cb", 1).click("go"); });
  window().click("goto_button");
  ASSERT_FALSE(find_piece_text.empty());

  script.answer_file(files.game_path);
  log_in_as(script, 2, "red");
  window().pick_menu(1003);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  ASSERT_EQ(logged_on_player, 2);
  EXPECT_EQ(cycle_position, -1);
  EXPECT_EQ(cycle_list[0], -1);
  EXPECT_TRUE(find_piece_text.empty());
  EXPECT_EQ(last_hover_hex, end_location);
}

}  // namespace
}  // namespace kvrgame::test

namespace kvrgame::test {
namespace {

// Every choice of the log-on dialog that changes the player forgets Blue's cycle: another player, the
// Visitor, a new player, and nobody after three wrong passwords, which a box tells.
TEST_F(PlayerChange, EveryWayOfChangingThePlayerForgetsTheCycle) {
  struct Way {
    const char* what;
    std::function<void()> queue;
    int player;
  };
  const std::vector<Way> ways = {
      {"Red", [this] { log_in_as(script, 2, "red"); }, 2},
      {"the Visitor", [this] { script.on_open("ID_log_on_form", [](Form& d) { d.click("visitor_b"); }); },
       -1},
      {"a new player",
       [this] {
         script.on_open("ID_log_on_form", [](Form& d) { d.click("add_player"); });
         script.on_open("ID_player_info_form", [](Form& d) {
           d.type("name", "Green");
           d.click("cb_2");
         });
       },
       3},
      {"nobody",
       [this] {
         script.on_open("ID_log_on_form", [](Form& d) {
           d.select("playerbox", 2);
           d.click("log_in");
         });
         for (int i = 0; i < 3; ++i)
           script.on_open("ID_password_form", [](Form& d) {
             d.type("textbox", "wrong");
             d.click("ok_button");
           });
         for (int i = 0; i < 3; ++i) script.answer_box(wfc::id_ok, "Verification Failure");
         // The third refusal logs Blue out: he is told so, and who is logged in now.
         script.answer_box(wfc::id_ok, "Nobody Logged In",
                           "The password for Red was refused three times.  \n\rBlue is logged out.  Nobody "
                           "is logged in now  \n\r(the status line shows \"(Unknown)\").  \n\r\n\rUse "
                           "Game > Log-In as Another Player to log in again.");
       },
       -2},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    if (logged_on_player != 1) log_in(1, "blue");
    start_cycle();
    ASSERT_GE(cycle_position, 0);
    way.queue();
    window().pick_menu(1079);
    EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
    EXPECT_EQ(logged_on_player, way.player);
    EXPECT_EQ(cycle_position, -1);
    EXPECT_FALSE(form->gen_2.visible());
  }
}

}  // namespace
}  // namespace kvrgame::test
