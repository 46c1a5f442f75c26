// Every window of the play program shows its captions whole: the main window, every form the menu bar's
// items open as the gamemaster and as the visitor, the deck and hand windows, and the windows only other
// windows open (the openers' table).
#include "tests/support/caption_fit.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "fixtures/scanned_map.h"
#include "game/data/files/digital_maps.h"
#include "game/data/forms/status_line.h"
#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/preferences.h"
#include "game/players/rules/visibility.h"
#include "game/pools/card_windows.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "game/replay/set_replay_delay_form.h"
#include "game/view/board_geometry.h"
#include "game/view/facing_markers.h"
#include "game/view/view_state.h"
#include "platform/shell/help.h"
#include "tests/game/pools/card_demo_fixture.h"
#include "tests/support/menu_items.h"

namespace kvrgame::test {
namespace {

class CaptionFit : public CardDemo {
 protected:
  // Opens the demo anew with `player` logged on (-1 the visitor), measuring the log-on form on the way.
  void reopen_as(int player) {
    reset_program_state();
    ASSERT_NO_FATAL_FAILURE(make_demo_the_recent_game(dir.folder() + "game/", files));
    wfc::testing::Script log_on;
    static const char* const passwords[] = {"umpire", "blue", "red"};
    log_on.on_open("ID_log_on_form", [&](wfc::testing::Form& f) {
      check.measure(f.form());
      if (player < 0) {
        f.click("visitor_b");
        return;
      }
      f.select("playerbox", player);
      f.click("log_in");
    });
    // The set's digital board, when it has one, loads behind its status window.
    log_on.on_open("ID_load_base_map_status_form", [&](wfc::testing::Form& f) { check.measure(f.form()); });
    if (player >= 0)
      log_on.on_open("ID_password_form", [&](wfc::testing::Form& d) {
        check.measure(d.form());
        d.type("textbox", passwords[player]);
        d.click("ok_button");
      });
    wfc::set_command_line("0");
    form = create_main_form();
    wfc::set_command_line("");
    ASSERT_NE(form, nullptr);
    wfc::process_pending();
    ASSERT_EQ(logged_on_player, player);
  }

  void close_extra_windows() {
    shell::close_help();
    for (auto* d : deck_forms)
      if (d && d->visible()) d->hide();
    for (auto* h : hand_forms)
      if (h && h->visible()) h->hide();
  }

  // Chooses every item of the bar that can be chosen with `player` logged on, measuring what opens.
  void walk_bar_as(int player) {
    ASSERT_NO_FATAL_FAILURE(reopen_as(player));
    // Elevations on: the line-of-sight items open their dialogs.
    use_elevations = 1;
    check.measure_open_windows();
    std::vector<int> ids;
    form->Mainmenu.raise(wfc::ev::menu_init);
    kvr_test::add_enabled_items(form->Mainmenu, ids);
    for (int id : ids) {
      if (!unit_info || logged_on_player != player || main_form_ptr != form) {
        ASSERT_NO_FATAL_FAILURE(reopen_as(player));
        use_elevations = 1;
      }
      if (!form->Mainmenu.find(id)) continue;
      close_extra_windows();
      wfc::testing::Script s;
      // Saving the stack editor's definition twice gives a symbol two definitions: its Pick One then
      // opens the chooser and Sort the order window. Resize Board's warning is passed to see its window
      // (closed without a change).
      s.answer_unqueued([](const wfc::BoxRecord& b) {
        if (b.caption == "Save As A New Stack?") return wfc::id_yes;
        if (b.caption == "Duplicate Required Piece" || b.caption == "Utility Warning") return wfc::id_ok;
        return 0;
      });
      check.measure_and_close_whatever_opens(s);
      s.cancel_print();
      s.answer_page_setup(false);
      form->Mainmenu.choose(id);
      script.deliver_posted();
      check.measure_boxes(s);
      if (std::getenv("KVR_FIT_LOG")) {
        std::string names;
        for (const std::string& n : s.opened_forms()) names += " " + n;
        std::printf("item %d:%s\n", id, names.c_str());
      }
      check.measure_open_windows();
    }
    close_extra_windows();
  }

  // A location in view whose pieces the logged-on player all sees, two at least.
  int stack_in_view() {
    for (int n = 0; n < hex_count; ++n) {
      if (hex_piece_count[static_cast<std::size_t>(n)] < 2) continue;
      auto [x, y] = point_of(n);
      if (x >= map_view_width - 40 || y >= map_view_height - 40 || pixel_to_hex(x, y) != n) continue;
      bool all_seen = true;
      for (int p = 0; p < unit_count; ++p) {
        const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
        if (u.location == n && !(u.flags & unit_in_pool) && unit_visibility(p) != 3) all_seen = false;
      }
      if (all_seen) return n;
    }
    return -1;
  }

  kvr_test::CaptionCheck check{"kvrgame"};
};

TEST_F(CaptionFit, EveryCaptionFits) {
  // Windows that only other windows open. The deck is the player's own, whose window opens all its dialogs
  // to him (what a deck no one player owns holds is the game's).
  const int deck = make_deck(2, "known_to_player");
  // A hand to deal to: the deck window's Deal then opens its dialog.
  const int hand = make_hand("Hand", 0);
  const std::vector<kvr_test::WindowOpener> others{
      {"deck window",
       [this, deck](kvr_test::CaptionCheck& c) {
         open_deck_window(deck_number_of_pool(deck));
         c.measure_open_windows();
       }},
      {"hand window",
       [this, hand](kvr_test::CaptionCheck& c) {
         open_hand_window(hand, hand_number_of_pool(hand));
         c.measure_open_windows();
       }},
      // Check Line Of Sight takes a spotter and a target on the board, then shows the results.
      {"line of sight",
       [this](kvr_test::CaptionCheck& c) {
         use_elevations = 1;
         los_check_mode = 1;
         wfc::testing::Script s;
         s.answer_unqueued([](const wfc::BoxRecord&) { return 0; });
         c.measure_and_close_whatever_opens(s);
         s.on_open("ID_get_los_check_values_form", [&c](wfc::testing::Form& f) {
           c.measure(f.form());
           f.click("ok");
         });
         window().pick_menu(1127);
         left_click(0);
         left_click(3);
       }},
      {"tool bar's dialogs",
       [this](kvr_test::CaptionCheck&) {
         for (const char* b : {"comment_button", "cycle_button", "goto_button"}) window().click(b);
       }},
      // The picture comment shows the picture chosen in its file dialog.
      {"picture comment",
       [this](kvr_test::CaptionCheck& c) {
         const std::string picture = dir.folder() + "game/COMMENT.BMP";
         ASSERT_TRUE(kvr_test::write_scanned_map(picture, 60, 40));
         wfc::testing::Script s;
         s.answer_unqueued([](const wfc::BoxRecord&) { return 0; });
         c.measure_and_close_whatever_opens(s);
         s.answer_file(picture);
         s.on_open("ID_add_comment_form", [&c](wfc::testing::Form& f) {
           c.measure(f.form());
           f.click("picture_button");
           if (f.is_open()) f.press_escape();
         });
         window().click("comment_button");
         EXPECT_EQ(s.opened_forms(), (std::vector<std::string>{"ID_add_comment_form", "ID_comment_pic_form"}));
       }},
      // Import From Another Game opens on the game chosen in its file dialog.
      {"import from another game",
       [this](kvr_test::CaptionCheck& c) {
         wfc::testing::Script s;
         s.answer_unqueued([](const wfc::BoxRecord&) { return 0; });
         c.measure_and_close_whatever_opens(s);
         s.answer_file(files.game_path);
         window().pick_menu(1114);
         EXPECT_EQ(s.opened_forms(), std::vector<std::string>{"ID_import_from_another_game_form"});
       }},
      {"replay settings", [this](kvr_test::CaptionCheck&) { run_set_replay_delay_form(form); }},
      // Save As under another name asks about the deck's card files: beside the game whether to copy them,
      // in another folder it says they go along and asks about the board and symbol files.
      {"save as beside the game and elsewhere",
       [this](kvr_test::CaptionCheck& c) {
         std::filesystem::create_directories(dir.folder() + "elsewhere/");
         for (const std::string& to : {dir.folder() + "game/COPY.OPS", dir.folder() + "elsewhere/COPY.OPS"}) {
           wfc::testing::Script s;
           s.answer_unqueued([](const wfc::BoxRecord&) { return 0; });
           c.measure_and_close_whatever_opens(s);
           s.answer_file(to);
           window().pick_menu(1006);
           c.measure_boxes(s);
         }
         const std::set<std::string> seen = c.measured();
         for (const char* box : {"box Copy Card Symbol Files?", "box Copying Card Symbol Files"})
           EXPECT_TRUE(seen.count(box)) << box;
       }},
      // A rule change is recorded as a comment naming its setting in full; Show All, started at that last
      // action, shows it in the comment box, whose every line must show whole.
      {"a rule change in the replay",
       [this](kvr_test::CaptionCheck& c) {
         const int player = logged_on_player;
         const std::uint8_t reveal = combat_reveal;
         logged_on_player = 0;      // the demo's gamemaster, who changes the rules
         window().pick_menu(1121);  // Advanced > Reveal Pieces During Combat
         const int actions = static_cast<int>(replay_action_openers().size());
         ASSERT_GT(actions, 0);
         wfc::testing::Script s;
         s.on_open("ID_set_replay_delay_form", [actions](wfc::testing::Form& f) {
           f.click("no_delay_button");
           // The start-point slider counts actions: onto the last one.
           f.slide("portion_slide", actions - 1);
           f.click("ok_button");
         });
         s.on_open("ID_control_replay_form", [&s](wfc::testing::Form& f) {
           for (int i = 0; i < 100 && f.is_open(); ++i) s.advance(100);
         });
         std::string shown;
         s.on_open("ID_comment_text_form", [&c, &shown](wfc::testing::Form& f) {
           shown = f.text("rtb_1");
           c.measure(f.form());
           f.screenshot(
               (kvr_test::output_dir() / "captions" / "kvrgame-ID_comment_text_form-replay.png").string());
           f.click("cb_1");
         });
         s.answer_box(wfc::id_no, "Further Actions");
         window().pick_menu(1028);  // Replay > Show All
         EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
         EXPECT_EQ(shown, "Rule changed: Reveal Pieces During Combat set to " +
                              std::string(reveal ? "OFF" : "ON") + ".");
         combat_reveal = reveal;
         logged_on_player = player;
       }},
      // A roll recorded with its roller's comment, watched: the roll in its box and the comment in a frame
      // named after the roller, each of whose captions must show whole.
      {"a roll and its comment in the replay",
       [this](kvr_test::CaptionCheck& c) {
         const int player = logged_on_player;
         logged_on_player = 1;  // the demo's Blue
         const int results[] = {6, 6, 6};
         replay_record_die_roll(3, 6, results);
         replay_record_roll_comment("For the bridge  Roll Results:  6, 6, 6  \r\nThe ford next.");
         const int actions = static_cast<int>(replay_action_openers().size());
         ASSERT_GE(actions, 2);
         wfc::testing::Script s;
         s.on_open("ID_set_replay_delay_form", [actions](wfc::testing::Form& f) {
           f.click("no_delay_button");
           // Onto the roll, the last action but its comment.
           f.slide("portion_slide", actions - 2);
           f.click("ok_button");
         });
         s.on_open("ID_control_replay_form", [&s](wfc::testing::Form& f) {
           for (int i = 0; i < 100 && f.is_open(); ++i) s.advance(100);
         });
         std::string frame;
         s.on_open("ID_RollDiceForm", [&c, &frame](wfc::testing::Form& f) {
           frame = f.text("comment_frame");
           c.measure(f.form());
           f.screenshot(
               (kvr_test::output_dir() / "captions" / "kvrgame-ID_RollDiceForm-replay.png").string());
           f.click("done_button");
         });
         s.answer_box(wfc::id_no, "Further Actions");
         window().pick_menu(1028);  // Replay > Show All
         EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
         EXPECT_EQ(frame, "Comment from Blue:");
         logged_on_player = player;
       }},
      // A left click on a location lists its pieces: a double click on a piece's name opens the piece
      // editor, on its class values the class editor; Sort, Add and Attack open theirs.
      {"pieces at a location",
       [this](kvr_test::CaptionCheck& c) {
         const int here = stack_in_view();
         ASSERT_GE(here, 0);
         wfc::testing::Script s;
         s.answer_unqueued([](const wfc::BoxRecord&) { return 0; });
         c.measure_and_close_whatever_opens(s);
         // Add asks whether to place from a pool first.
         ask_place_from_pools = 1;
         s.on_open("ID_unitactions", [&](wfc::testing::Form& f) {
           c.measure(f.form());
           s.advance(500);
           f.grid_double_click("grid", 0, 1);
           f.grid_double_click("grid", 0, 4);
           f.click("sort_button");
           f.click("add_unit_button");
           if (f.is_open()) f.click("ok_button");
         });
         // Remove asks for the pool; Attack, then the main window's OK, gives the combat summary and
         // the dice.
         ask_remove_to_pool = 1;
         combat_flags |= 2;
         for (const char* action : {"remove_unit_button", "attack_button"})
           s.on_open("ID_unitactions", [&s, action](wfc::testing::Form& f) {
             s.advance(500);
             f.grid_click("grid", 0, 1);
             f.click(action);
             if (f.is_open()) f.click("ok_button");
           });
         for (int i = 0; i < 3; ++i) left_click(here);
         window().click("ok_button");
         // With a facing style for the classes, a double click on a piece's facing gives the compass;
         // placing from the pools, Add gives their list.
         ASSERT_EQ(add_facing_style(), 0);
         for (std::size_t k = 0; k < class_end_index(); ++k) class_array[k].facing_style = 1;
         auto_place_from_pool = 1;
         s.on_open("ID_unitactions", [&s](wfc::testing::Form& f) {
           s.advance(500);
           f.grid_double_click("grid", 0, 1);
           f.click("add_unit_button");
           if (f.is_open()) f.click("ok_button");
         });
         left_click(here);
       }},
      // The window at its first size, the visitor's status line the longest of normal play.
      {"main window at 630 x 440",
       [this](kvr_test::CaptionCheck& c) {
         logged_on_player = -1;
         show_status_line(*form, status::normal);
         form->resize(default_main_window_width, 440);
         wfc::process_pending();
         ASSERT_EQ(form->status_bar.pane_text(0).bytes(), "Normal Mode  (Visitor/No Player)");
         c.measure_status_fields(*form, "630x440");
       }},
  };
  // Windows that buttons of other windows open, reached as the walks open those.
  check.press_in("ID_get_unit_class", {"select_button"});
  check.press_in("ID_new_class_form", {"done_edit_another"});
  check.press_in("ID_select_player_form", {"cb_1"});
  check.press_in("ID_player_info_form", {"change_pass"});
  check.press_in("ID_hands_form", {"cb_2"});
  check.press_in("ID_deck_form", {"deal", "sort_cards", "rename_this_deck", "add_new_cards"});
  check.press_in("ID_card_hand_form",
                 {"take_card_from_deck", "sort_cards_in_hand", "take_card_from_other_hand"});
  check.press_in("ID_los_terrain_vals_form", {"edit_los"});
  check.press_in("ID_edit_pool_form", {"cb_1"});
  check.press_in("ID_combat_summary_form", {"cb_2"});
  check.press_in("ID_add_comment_form", {"add_text_button"});
  check.press_in("ID_edit_stack_symbols_form", {"save", "save", "pick_stack", "sort_button"});
  check.open_each(others);
  // A digital board beside the set (its first zoom level): the walks' loads show their status window.
  ASSERT_TRUE(kvr_test::write_scanned_map(digital_map_path(files.set_path, 1), 60, 40));
  for (int player : {0, -1}) ASSERT_NO_FATAL_FAILURE(walk_bar_as(player));
  EXPECT_GE(check.measured().size(), 20u);
  // The windows only buttons of other windows and board clicks open were reached.
  const std::set<std::string> reached{"ID_unitactions",
                                      "ID_load_base_map_status_form",
                                      "ID_get_stack_def_to_edit_form",
                                      "ID_comment_pic_form",
                                      "ID_import_from_another_game_form",
                                      "ID_adjust_map_size_form",
                                      "ID_reorder_stack_defs_form",
                                      "ID_edit_unit_data_form",
                                      "ID_set_piece_order_form",
                                      "ID_get_units_to_place_form",
                                      "ID_new_class_form",
                                      "ID_player_info_form",
                                      "ID_deal_cards_form",
                                      "ID_set_card_order_in_deck_form",
                                      "ID_set_num_cards_to_add_form",
                                      "ID_set_hand_owning_player_form",
                                      "ID_additional_instruction_form",
                                      "ID_remove_unit_to_form",
                                      "ID_combat_summary_form",
                                      "ID_RollDiceForm",
                                      "ID_reorder_pools_form",
                                      "ID_card_hand_form",
                                      "ID_set_card_order_in_hand_form",
                                      "ID_generic_list_form",
                                      "ID_get_los_check_values_form",
                                      "ID_show_los_xsection_form",
                                      "ID_show_combat_units_form",
                                      "ID_set_unit_facing_form",
                                      "ID_add_comment_form",
                                      "ID_comment_text_form",
                                      "ID_cycle_units_form",
                                      "ID_find_map_loc_form",
                                      "ID_new_units_from_pool_form",
                                      "ID_get_units_from_pool_form"};
  const std::set<std::string> measured = check.measured();
  std::set<std::string> missed;
  std::set_difference(reached.begin(), reached.end(), measured.begin(), measured.end(),
                      std::inserter(missed, missed.end()));
  EXPECT_EQ(missed, std::set<std::string>{});
  EXPECT_EQ(check.cuts(), std::vector<std::string>{});
}

// The tips of the facing styles dialog and the print appearance dialog, opened from their menu items.
TEST_F(CaptionFit, DialogButtonsTellWhatTheyDoInTheirTips) {
  struct Case {
    int item;
    const char* form;
    std::vector<std::pair<const char*, const char*>> tips;
  };
  const std::vector<Case> cases{
      {1026,
       "ID_facing_options_form",
       {{"ok", "Save this set and return."},
        {"cb_2", "Save this set information, and add/edit another."},
        {"cb_3", "Return set values to the defaults."},
        {"cb_4", "Do not save this set, and return."}}},
      {1105, "ID_print_screen_attributes", {{"other", "Enter A Resolution Not Shown"}}},
  };
  ASSERT_NO_FATAL_FAILURE(reopen_as(0));
  for (const Case& c : cases) {
    std::vector<std::string> shown;
    wfc::testing::Script s;
    s.on_open(c.form, [&](wfc::testing::Form& f) {
      for (const auto& [name, tip] : c.tips) {
        auto* w = static_cast<QWidget*>(f.control(name)->native());
        shown.push_back(w ? w->toolTip().toStdString() : "");
      }
      f.press_escape();
    });
    s.cancel_print();
    form->Mainmenu.choose(c.item);
    std::vector<std::string> expected;
    for (const auto& [name, tip] : c.tips) expected.push_back(tip);
    EXPECT_EQ(shown, expected) << c.form;
  }
}

}  // namespace
}  // namespace kvrgame::test
