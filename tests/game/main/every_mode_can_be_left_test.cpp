// A mode a player enters he can always leave. Every mode of the board (zoom pick, move, combat selection,
// placing a group, placing pieces picked from a pool, the line-of-sight picks, a card waiting for its
// location), entered by each of its ways in (its tool button, a popup item, the right button, a key, the
// menu, from within itself, from another mode), is left by each way out (its own end, Escape, Undo), and
// the next click on the board then does what it does in the normal mode: it opens the pieces of the
// location, zooming nothing. One demo window walks the whole table.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "game/data/forms/status_line.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/preferences.h"
#include "game/main/main_form.h"
#include "game/play/additional_instruction_form.h"
#include "game/play/board_moves.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/pools/card_windows.h"
#include "game/pools/cards.h"
#include "game/pools/tables/pool_pick_list.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "game/view/view_state.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "platform/wfc/event_ids.h"
#include "platform/wfc/message_box.h"
#include "tests/support/demo_window.h"

namespace kvrgame {
namespace {

using wfc::testing::Form;
using wfc::testing::Script;

enum class WayOut { end, escape, undo };
const char* way_out_name(WayOut o) {
  return o == WayOut::end ? "its end" : o == WayOut::escape ? "Escape" : "Undo";
}

class EveryModeCanBeLeft : public test::DemoWindow {
 public:
  void SetUp() override {
    parts.deck = true;
    ASSERT_NO_FATAL_FAILURE(open_demo([] {
      rmb_mode = 0;
      combat_flags = 0;
      show_combat_instructions = show_cycle_instructions = show_move_instructions = 0;
    }));
    use_elevations = 1;
    script.on_every_open("ID_combat_summary_form", [](Form& f) { f.click("cb_1"); });
    script.on_every_open("ID_RollDiceForm", [](Form& f) { f.click("roll_now_button").close(); });
    script.on_every_open("ID_show_los_xsection_form", [](Form& f) { f.click("done"); });
    make_blue_pool();
  }

  // A force pool of Blue's holding one of his pieces, for Place Now.
  void make_blue_pool() {
    std::size_t end = 0;
    while (end < pool_array.size() && pool_array[end].count != pool_end_count) ++end;
    ASSERT_LT(end, pool_array.size());
    ASSERT_TRUE(pool_array.resize(pool_array.size(), std::max(pool_array.size(), end + 2)));
    pool_array[end + 1] = pool_array[end];
    pool_struct& made = pool_array[end];
    made = pool_struct{};
    std::strcpy(made.name, "Reserve");
    made.type = pool_type_force_pool;
    made.owner = 1;
    const int piece = blue_piece_in_view();
    ASSERT_GE(piece, 0);
    unit_info_struct& u = unit_info[static_cast<std::size_t>(piece)];
    --hex_piece_count[static_cast<std::size_t>(u.location)];
    u.flags |= unit_in_pool;
    u.location = static_cast<std::int32_t>(end);
    made.count = 1;
  }

  // A piece of Blue's on the board, in view with room to its right, that he sees.
  int blue_piece_in_view() {
    for (int p = 0; p < unit_count; ++p) {
      const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
      if (!on_board(u.location) || (u.flags & unit_in_pool) || unit_visibility(p) == 0) continue;
      const class_struct* c = class_at(u.class_index);
      if (c == nullptr || c->owner != 1 || is_card_piece(p)) continue;
      if (u.location % map_cols + 3 >= map_cols) continue;
      auto [x, y] = point_of(u.location);
      if (x >= map_view_width - 60 || y >= map_view_height - 60) continue;
      bool cards_there = false;
      for (int q = 0; q < unit_count; ++q)
        cards_there = cards_there ||
                      (unit_info[static_cast<std::size_t>(q)].location == u.location && is_card_piece(q) &&
                       !(unit_info[static_cast<std::size_t>(q)].flags & unit_in_pool));
      if (!cards_there) return p;
    }
    return -1;
  }
  int blue_location() {
    const int p = blue_piece_in_view();
    return p < 0 ? -1 : unit_info[static_cast<std::size_t>(p)].location;
  }

  // The pieces' form at a location, answered by one of its buttons.
  void pieces_form_click(int location, const char* button) {
    script.on_open("ID_unitactions", [button](Form& f) { f.click(button); });
    left_click(location);
  }
  void popup(int location, int item) {
    script.answer_popup(item);
    right_click(location);
  }
  void right_button(int option, int location) {
    rmb_mode = static_cast<std::uint8_t>(option);
    right_click(location);
    rmb_mode = 0;
  }
  void place_now() {
    script.on_open("ID_edit_pool_form", [](Form& f) {
      f.select_text("pool_list", "Reserve  (1 piece)").click("select_all_button").click("ok_button");
    });
    window().pick_menu(1018);
  }
  void answer_group() {
    script.on_open("ID_get_units_to_place_form", [](Form& f) {
      f.select("lb_1", 0);
      f.type("qty_to_place_box", "1");
      f.click("add_to_list_button");
      f.click("ok_button");
    });
  }
  void play_top_card() {
    const int deck = deck_pools().at(0);
    open_deck_window(deck_number_of_pool(deck));
    Form(*deck_forms[deck_number_of_pool(deck)]).click("play_top_card");
    script.deliver_posted();
  }
  int blue_hand() {
    for (int h : hand_pools())
      if (pool_array[static_cast<std::size_t>(h)].owner == 1 && !cards_of_pool(h).empty()) return h;
    return -1;
  }
  void play_from_hand() {
    const int hand = blue_hand();
    ASSERT_GE(hand, 0);
    open_hand_window(hand, hand_number_of_pool(hand));
    Form(*hand_forms[hand_number_of_pool(hand)]).double_click("cardlist", 0);
    script.deliver_posted();
  }

  // The mode's own end: the board click of a zoom pick or of a card waiting, OK for a move, a combat, a
  // placing and the location picks, the stop button for placing from a pool (its form then cancelled).
  void own_end(int mode) {
    const int b = blue_location();
    switch (mode) {
      case 1:
      case 10:
      case 11:
        left_click(b + 1);
        break;
      case 4:
        script.on_open("ID_get_units_to_place_form", [](Form& f) { f.click("cancel_button"); });
        window().click("ok_button");
        break;
      case 6:
        script.on_open("ID_edit_pool_form", [](Form& f) { f.click("cancel"); });
        window().click("gen_3");
        break;
      default:
        window().click("ok_button");
        break;
    }
    script.deliver_posted();
  }

  // Leaves `mode` by the way out: Escape once; Undo until the mode ends (a move's steps first); its end.
  void leave(int mode, WayOut out) {
    switch (out) {
      case WayOut::end:
        own_end(mode);
        break;
      case WayOut::escape:
        window().key(wfc::vk::escape, 0, "redraw_button");
        break;
      case WayOut::undo:
        for (int i = 0; i < 4 && click_mode == mode; ++i) {
          EXPECT_TRUE(form->undo_button.enabled()) << "mode " << click_mode;
          window().click("undo_button");
        }
        break;
    }
    script.deliver_posted();
  }

  // The next click on the board does what the normal mode does: the pieces' form, no zoom.
  void expect_normal_click() {
    const int at = blue_location();
    ASSERT_GE(at, 0);
    const int zoom = zoom_level;
    bool opened = false;
    script.on_open("ID_unitactions", [&opened](Form& f) {
      opened = true;
      f.click("ok_button");
    });
    left_click(at);
    EXPECT_TRUE(opened) << "the pieces' form opens";
    EXPECT_EQ(click_mode, 0);
    EXPECT_EQ(zoom_level, zoom);
    EXPECT_EQ(form->status_mode, status::normal);
  }

  // Back to the view the table starts from: zoom level 1 at the top left.
  void zoom_back() {
    while (zoom_level > 0) window().click("zoom_out_button");
  }

  Script script;
  using test::DemoWindow::left_click;
  using test::DemoWindow::right_click;
  using test::DemoWindow::window;
};

TEST_F(EveryModeCanBeLeft, ByItsEndEscapeOrUndo) {
  using T = EveryModeCanBeLeft;
  struct Row {
    const char* way_in;
    int mode;   // the mode the way in leaves
    int outer;  // the mode it returns to when it ends (a zoom pick started while moving: the move)
    std::function<void(T&)> enter;
  };
  const std::vector<Row> rows = {
      {"zoom pick: the zoom button", 1, 0, [](T& t) { t.window().click("zoom_in_button"); }},
      {"zoom pick: the zoom button twice", 1, 0,
       [](T& t) { t.window().click("zoom_in_button").click("zoom_in_button"); }},
      {"zoom pick: the zoom button while moving", 1, 2,
       [](T& t) {
         t.popup(t.blue_location(), 10000);
         t.window().click("zoom_in_button");
       }},
      {"zoom pick: the zoom button twice while moving", 1, 2,
       [](T& t) {
         t.popup(t.blue_location(), 10000);
         t.window().click("zoom_in_button").click("zoom_in_button");
       }},
      {"zoom pick: the popup's Zoom In within a zoom pick", 0, 0,
       [](T& t) {
         t.window().click("zoom_in_button");
         t.popup(t.blue_location(), 10005);
       }},
      {"zoom pick: the right button's Zoom In within a zoom pick", 0, 0,
       [](T& t) {
         t.window().click("zoom_in_button");
         t.right_button(2, t.blue_location());
       }},
      {"move: the pieces' form's Move", 2, 0,
       [](T& t) { t.pieces_form_click(t.blue_location(), "move_button"); }},
      {"move: the popup's Move All Pieces", 2, 0, [](T& t) { t.popup(t.blue_location(), 10000); }},
      {"move: the right button's Move Pieces", 2, 0, [](T& t) { t.right_button(1, t.blue_location()); }},
      {"move: a path of two steps", 2, 0,
       [](T& t) {
         const int b = t.blue_location();
         t.popup(b, 10000);
         t.left_click(b + 1);
         t.left_click(b + 2);
       }},
      {"move: Move All Pieces from a line-of-sight pick", 2, 0,
       [](T& t) {
         const int b = t.blue_location();
         t.right_button(3, b + 1);
         t.popup(b, 10000);
       }},
      {"combat: the pieces' form's Attack", 3, 0,
       [](T& t) { t.pieces_form_click(t.blue_location(), "attack_button"); }},
      {"combat: Attack, then Defend within it", 3, 0,
       [](T& t) {
         const int b = t.blue_location();
         t.pieces_form_click(b, "attack_button");
         t.pieces_form_click(b, "defend_button");
       }},
      {"placing: New > Add Pieces on the tool button", 4, 0,
       [](T& t) {
         t.answer_group();
         t.script.answer_popup(10007);
         t.window().click("new_button");
       }},
      {"placing: the key N", 4, 0,
       [](T& t) {
         t.answer_group();
         t.script.answer_popup(10007);
         t.window().key('N', 0, "redraw_button");
       }},
      {"placing: a group placed, then OK for the next", 4, 0,
       [](T& t) {
         t.answer_group();
         t.script.answer_popup(10007);
         t.window().click("new_button");
         t.left_click(t.blue_location() + 1);
         t.answer_group();
         t.window().click("ok_button");
       }},
      {"placing: the key N while moving", 4, 0,
       [](T& t) {
         t.popup(t.blue_location(), 10000);
         t.answer_group();
         t.script.answer_popup(10007);
         t.window().key('N', 0, "redraw_button");
       }},
      {"placing from a pool: Edit > Pools, Place Now", 6, 0, [](T& t) { t.place_now(); }},
      {"placing from a pool: Place Now while placing a group", 6, 0,
       [](T& t) {
         t.answer_group();
         t.script.answer_popup(10007);
         t.window().click("new_button");
         t.place_now();
       }},
      {"single LOS: the right button", 9, 0, [](T& t) { t.right_button(3, t.blue_location() + 1); }},
      {"single LOS: the popup's Single LOS", 9, 0, [](T& t) { t.popup(t.blue_location() + 1, 10009); }},
      {"single LOS: Advanced > Check LOS", 7, 0,
       [](T& t) {
         t.script.on_open("ID_get_los_check_values_form", [](Form& f) {
           f.click("single_check");
           f.click("ok");
         });
         t.window().pick_menu(1127);
       }},
      {"single LOS: the right button within the target pick", 9, 0,
       [](T& t) {
         t.right_button(3, t.blue_location() + 1);
         t.right_button(3, t.blue_location() + 2);
       }},
      {"single LOS: the right button while placing a group", 9, 0,
       [](T& t) {
         t.answer_group();
         t.script.answer_popup(10007);
         t.window().click("new_button");
         t.right_button(3, t.blue_location() + 1);
       }},
      {"area LOS: the right button, Yes to another", 8, 0,
       [](T& t) {
         t.script.answer_box(wfc::id_yes, "Check Another LOS?");
         t.right_button(4, t.blue_location() + 1);
       }},
      {"a deck's card: Play Top Card", 10, 0, [](T& t) { t.play_top_card(); }},
      {"a hand's card: a double click in the hand", 11, 0, [](T& t) { t.play_from_hand(); }},
  };
  // A card waiting for its location goes back into view where it lies, in its hand's window.
  play_from_hand();
  const int hand = blue_hand();
  ASSERT_NE(hand_forms[hand_number_of_pool(hand)], nullptr);
  EXPECT_FALSE(hand_forms[hand_number_of_pool(hand)]->visible());
  window().key(wfc::vk::escape, 0, "redraw_button");
  script.deliver_posted();
  EXPECT_EQ(click_mode, 0);
  EXPECT_TRUE(hand_forms[hand_number_of_pool(hand)]->visible());
  EXPECT_EQ(cards_of_pool(hand).size(), 1u);

  // A window that would start another mode, cancelled, leaves the mode under way as it was: the move goes on.
  popup(blue_location(), 10000);
  ASSERT_EQ(click_mode, 2);
  const int moving = moving_piece_list[0];
  script.on_open("ID_get_units_to_place_form", [](Form& f) { f.click("cancel_button"); });
  script.answer_popup(10007);
  window().key('N', 0, "redraw_button");
  script.on_open("ID_edit_pool_form", [](Form& f) { f.click("cancel"); });
  window().pick_menu(1018);
  EXPECT_EQ(click_mode, 2);
  EXPECT_EQ(moving_piece_list[0], moving);
  EXPECT_EQ(form->status_mode, status::moving);
  leave(2, WayOut::escape);
  ASSERT_NO_FATAL_FAILURE(expect_normal_click());

  // Its end last: the end of a card's wait puts the card on the board.
  for (const Row& row : rows) {
    for (WayOut out : {WayOut::escape, WayOut::undo, WayOut::end}) {
      SCOPED_TRACE(std::string(row.way_in) + ", left by " + way_out_name(out));
      // A deck or hand window that an earlier row opened shows its pile anew.
      close_card_windows();
      ASSERT_EQ(click_mode, 0);
      ASSERT_NO_FATAL_FAILURE(row.enter(*this));
      script.deliver_posted();
      ASSERT_EQ(click_mode, row.mode);
      if (row.mode != 0) {
        leave(row.mode, out);
        EXPECT_EQ(click_mode, row.outer);
        if (row.outer != 0 && click_mode == row.outer) leave(row.outer, out);
      }
      ASSERT_NO_FATAL_FAILURE(expect_normal_click());
      EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
      zoom_back();
      if (row.mode == 0) break;  // the way in ended the pick itself: no way out to try
    }
  }
}

}  // namespace
}  // namespace kvrgame
