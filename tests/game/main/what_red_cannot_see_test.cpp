// What a player does not see, he cannot change, and nothing he is shown tells him of it. Red runs the
// commands that remove, move, delete, give, trim, import, clear or undo, alone and in pairs (Blue's undo and
// clear between them, a show from its second action after them), on the demo and on a copy
// that differs only in what Red cannot see: Blue's guns hidden without a hidden symbol where those commands
// reach (beside Red's pieces, beside Blue's piece that Red sees only by its hidden symbol, on a trimmed edge,
// in Blue's pool), the piece Red sees by its hidden symbol under another name and values, and Blue's hand
// and face-down card under other faces. After each, Blue's unseen things are where and as they were, and
// every text, list, count, enabled button and replay line Red was shown is the same on both copies. A piece
// Red is shown as Blue's (the hidden-piece symbol with its owner named) is a seen piece of Blue's: board play
// may take it into Red's pool, on record, and deleting the pool that holds it is then refused as it is for
// a piece Red sees fully. KVR_TOLD_LOG=1 prints every line Red was told on the copy with Blue's unseen
// things.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/preferences.h"
#include "game/data/model/record_moves.h"
#include "game/main/main_form.h"
#include "game/pieces/rules/keepers.h"
#include "game/pieces/rules/unit_table.h"
#include "game/play/set_piece_order_form.h"
#include "game/players/rules/alliances.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/pools/cards.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/control_replay_form.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "game/view/view_state.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "tests/support/demo_window.h"
#include "tests/support/main_fixture.h"
#include "tests/support/older_reader_walk.h"
#include "tests/support/pieces_by_name.h"
#include "tests/support/played_back.h"
#include "tests/support/shown_texts.h"
#include "tests/support/sight.h"
#include "tests/support/test_output.h"

namespace kvrgame::test {
namespace what_red_cannot_see_case {

using wfc::testing::Form;
using namespace sight;

constexpr int blue_infantry = 0, blue_armour = 1, blue_artillery = 2, red_infantry = 3;
constexpr int blue_pool = 0, red_pool = 1;

// The copies Red's commands run on: the demo, and copies that differ from it only in what Red cannot see.
enum class Copy {
  demo,
  // Blue's unseen guns where Red's commands reach, his piece shown by its hidden symbol under another name
  // and values, his hand and face-down card under other faces.
  blues_unseen,
  // The same, and one more unseen gun of Blue's in Red's own pool.
  blues_unseen_in_reds_pool,
  // As blues_unseen, the unseen gun beside Red's pieces on top of their stack.
  blues_unseen_on_top,
  // As blues_unseen, the unseen gun beside Red's pieces first in the table, before every piece Red sees.
  blues_unseen_first,
  // As blues_unseen, and one more unseen gun of Blue's at his own stack (blues_own_stack), first in the
  // table, before every piece Red sees.
  blues_unseen_under_his_own,
};

unit_info_struct& piece(int p) {
  return unit_info[static_cast<std::size_t>(p)];
}
void rename(int p, const char* name) {
  std::memset(piece(p).name, 0, sizeof piece(p).name);
  std::memcpy(piece(p).name, name, std::min(std::strlen(name), sizeof piece(p).name - 1));
}
std::string name_of(const char* name, std::size_t size) {
  return std::string(name, strnlen(name, size));
}

// What of a piece its keeper would miss if it changed: where it lies (its pool by name, which a pool deleted
// before it does not change; its cell on the board, counted from the left as it stood before
// `columns_trimmed` columns were trimmed off the left edge), what it is and what it holds.
struct Kept {
  std::string pool;
  int column = -1, row = -1;
  std::uint8_t hidden = 0;
  std::int32_t class_index = 0;
  std::string name;
  std::vector<std::uint8_t> values;
  bool operator==(const Kept&) const = default;
};
Kept kept_of(int p, int columns_trimmed = 0) {
  const unit_info_struct& u = piece(p);
  Kept k;
  if (u.flags & unit_in_pool) {
    k.pool = pool_exists(u.location) ? name_of(pool_array[static_cast<std::size_t>(u.location)].name, 25)
                                     : "(no pool)";
  } else if (on_board(u.location)) {
    k.column = u.location % map_cols + columns_trimmed;
    k.row = u.location / map_cols;
  } else {
    k.pool = "(out of the game)";
  }
  k.hidden = u.hidden;
  k.class_index = u.class_index;
  k.name = name_of(u.name, sizeof u.name);
  k.values.assign(&u.values[0][0], &u.values[0][0] + sizeof u.values);
  return k;
}

class WhatRedCannotSeeHeCannotChange : public DemoWindow {
 public:
  using DemoWindow::left_click;
  using DemoWindow::window;

  // The whole demo: its deck, Blue's hand, the card he played face down and his recorded turn.
  WhatRedCannotSeeHeCannotChange() { parts = kvr_demo::DemoParts{}; }
  void SetUp() override {}
  void TearDown() override {
    script.reset();
    DemoWindow::TearDown();
  }

  // The places Red's commands reach, the same on every copy.
  int here_red = -1, here_blue = -1, edge = -1;
  // Blue's infantry that Red sees only by its hidden symbol, at here_blue; Red's open infantry at here_red.
  int blue_shown = -1;
  std::vector<int> reds_here;
  // Blue's things Red does not see, or not fully: each must stay where and as it is.
  std::vector<int> blues_unseen, blues_cards;
  // The unseen gun on the trimmed edge, and the one in Red's pool (-1 when the copy has none).
  int edge_gun = -1, gun_in_reds_pool = -1;
  // Staged on every copy when asked: Blue's piece shown by its hidden symbol (blue_shown) and one of his open
  // pieces (blue_open) lie in Red's pool instead of on the board.
  bool blues_seen_in_reds_pool = false;
  int blue_open = -1;
  // Staged on every copy when asked: Blue's pool is open to all players, so that Blue keeps no force pool.
  bool blue_keeps_no_pool = false;
  // Staged on every copy when asked: two of Blue's armour, which Red sees, stand together at here_blues_own
  // (blues_own, in table order), every piece Red sees elsewhere that lies before them in the table too.
  bool blues_own_stack = false;
  int here_blues_own = -1;
  std::vector<int> blues_own;

  // The demo staged as Blue sends it, in the copy asked for, with or without a gamemaster; saved, and its
  // folder kept aside so that each command starts from it.
  void stage(Copy copy, bool with_gamemaster = true) {
    script.reset();
    ASSERT_NO_FATAL_FAILURE(reopen_as(blue, [] { rmb_mode = 0; }));
    here_red = free_location_in_view();
    ASSERT_GE(here_red, 0);
    reds_here = bring(here_red, red_infantry, 2, 0);
    ASSERT_EQ(reds_here.size(), 2u);
    here_blue = free_location_in_view();
    ASSERT_GE(here_blue, 0);
    const std::vector<int> shown = bring(here_blue, blue_infantry, 1, 2);
    ASSERT_EQ(shown.size(), 1u);
    blue_shown = shown[0];
    edge = 10 * map_cols;  // the left column, trimmed by a trim of the left edge
    blues_unseen.clear();
    blues_cards.clear();
    edge_gun = gun_in_reds_pool = blue_open = -1;
    if (blues_seen_in_reds_pool) {
      const std::vector<int> open = bring(here_blue, blue_infantry, 1, 0);
      ASSERT_EQ(open.size(), 1u);
      blue_open = open[0];
      for (int p : {blue_shown, blue_open}) {
        piece(p).location = red_pool;
        piece(p).flags = unit_in_pool;
        ++pool_array[red_pool].count;
      }
    }
    if (blue_keeps_no_pool) pool_array[blue_pool].owner = owner_all_players;
    here_blues_own = -1;
    blues_own.clear();
    if (blues_own_stack) {
      here_blues_own = free_location_in_view();
      ASSERT_GE(here_blues_own, 0);
      blues_own = bring(here_blues_own, blue_armour, 2, 0);
      ASSERT_EQ(blues_own.size(), 2u);
    }
    for (int p = 0; p < unit_count; ++p)
      if (is_card_piece(p) && keeper_of(Thing::card_of(p)) == blue) blues_cards.push_back(p);
    ASSERT_EQ(blues_cards.size(), 2u) << "the card in Blue's hand and the one he played face down";
    if (copy != Copy::demo) {
      auto gun = [this](int location, bool pooled, const char* name) {
        const int p = add_unit();
        EXPECT_GE(p, 0);
        if (p < 0) return -1;
        unit_info_struct& u = piece(p);
        rename(p, name);
        u.class_index = blue_artillery;
        std::memcpy(u.values, class_array[blue_artillery].values, sizeof u.values);
        std::memcpy(u.value_types, class_array[blue_artillery].value_types, sizeof u.value_types);
        u.hidden = 2;
        u.location = location;
        u.flags = pooled ? unit_in_pool : 0;
        if (pooled) ++pool_array[static_cast<std::size_t>(location)].count;
        blues_unseen.push_back(p);
        return p;
      };
      const int beside_red = gun(here_red, false, "Blue Gun Beside Red");
      const int under_his_own = copy == Copy::blues_unseen_under_his_own
                                    ? gun(here_blues_own, false, "Blue Gun Under His Armour")
                                    : -1;
      gun(here_blue, false, "Blue Gun Beside Scouts");
      edge_gun = gun(edge, false, "Blue Gun On The Edge");
      gun(blue_pool, true, "Blue Gun In Reserve");
      if (copy == Copy::blues_unseen_in_reds_pool)
        gun_in_reds_pool = gun(red_pool, true, "Blue Gun Given To Red");
      rename(blue_shown, "Blue Secret Scouts");
      const std::uint8_t other_steps[4] = {0, 1, 23, 63};
      std::memcpy(piece(blue_shown).values[0], other_steps, sizeof other_steps);
      // Blue's cards show other faces: each takes the class of a card still in the deck, which takes his.
      std::vector<int> in_deck;
      for (int p = 0; p < unit_count; ++p)
        if (is_card_piece(p) && (piece(p).flags & unit_in_pool) &&
            pool_array[static_cast<std::size_t>(piece(p).location)].type == pool_type_deck)
          in_deck.push_back(p);
      ASSERT_GE(in_deck.size(), blues_cards.size());
      for (std::size_t i = 0; i < blues_cards.size(); ++i) {
        std::swap(piece(blues_cards[i]).class_index, piece(in_deck[i]).class_index);
        std::swap(piece(blues_cards[i]).name, piece(in_deck[i]).name);
      }
      for (int p : blues_unseen) ASSERT_EQ(seen_by(red, p), 0) << piece(p).name;
      if (copy == Copy::blues_unseen_on_top || copy == Copy::blues_unseen_first ||
          copy == Copy::blues_unseen_under_his_own) {
        // The gun goes up the table to the first of Red's pieces there, which close up behind it, or to its
        // first place, every record before the pieces where it stands closing up.
        const int from = copy == Copy::blues_unseen_under_his_own ? under_his_own : beside_red;
        const int to = copy == Copy::blues_unseen_on_top ? std::min(reds_here[0], reds_here[1]) : 0;
        ASSERT_GE(from, 0);
        move_unit_in_array(from, to, false);
        for (int* p : {&blue_shown, &edge_gun, &gun_in_reds_pool, &blue_open})
          if (*p >= 0) *p = place_after_move(*p, from, to);
        for (std::vector<int>* list : {&reds_here, &blues_unseen, &blues_cards, &blues_own})
          for (int& p : *list) p = place_after_move(p, from, to);
      }
    }
    ASSERT_EQ(seen_by(red, blue_shown), 1);
    rebuild_hex_piece_counts();
    if (!with_gamemaster) player_array[gamemaster].flags &= static_cast<std::uint8_t>(~player_is_gamemaster);
    ASSERT_NO_FATAL_FAILURE(save_and_keep_staged());
  }

  // The game as staged saved, and its folder kept aside so that each command starts from it.
  void save_and_keep_staged() {
    window().pick_menu(1005);
    ASSERT_EQ(game_changed, 0);
    game_folder = std::filesystem::path(files.game_path).parent_path();
    staged_folder = game_folder.parent_path() / "staged";
    std::filesystem::remove_all(staged_folder);
    std::filesystem::copy(game_folder, staged_folder);
  }

  static int seen_by(int viewer, int p) {
    const int keep = logged_on_player;
    logged_on_player = viewer;
    const int level = shown_level(p);
    logged_on_player = keep;
    return level;
  }
  // What the logged-on player is shown of a piece where it lies: on the board its level, in a pool the lower
  // of the pool's rule and its own hidden state.
  static int shown_level(int p) {
    const unit_info_struct& u = piece(p);
    if (!(u.flags & unit_in_pool) || is_card_piece(p)) return unit_visibility(p);
    return u.hidden == 0 ? pool_unit_visibility(p) : unit_visibility(p);
  }

  // The staged game opened anew with Red (or `player`) logged on: the folder as it was staged, every answer
  // still to come.
  void open_as_red() { open_staged_as(red); }
  void open_staged_as(int player) {
    script.reset();
    std::filesystem::remove_all(game_folder);
    std::filesystem::copy(staged_folder, game_folder);
    ASSERT_NO_FATAL_FAILURE(reopen_saved_as(player));
    rmb_mode = 0;
    ask_place_from_pools = auto_place_from_pool = ask_remove_to_pool = auto_remove_to_pool = 0;
    told.clear();
    boxes_told = 0;
    script.emplace();
    // Every question gets its first choice, as a player who goes on would answer it; the agreement Blue
    // gives to a trim is his own.
    script->answer_unqueued([](const wfc::BoxRecord& b) {
      return b.buttons == wfc::Buttons::yes_no || b.buttons == wfc::Buttons::yes_no_cancel ? wfc::id_yes
                                                                                           : wfc::id_ok;
    });
    // A window no step drives is read and closed.
    script->on_any_open([this](Form& f) {
      note_window(f);
      if (f.is_open()) f.press_escape();
      if (f.is_open()) f.close();
    });
  }

  // ---- What Red is told.
  std::vector<std::string> told;
  std::size_t boxes_told = 0;
  void note_window(Form& f) {
    const auto* w = static_cast<const QWidget*>(f.form().native());
    if (!w) return;
    for (const ShownText& t : shown_texts_of(w))
      told.push_back(f.resource() + " | " + t.where + ": " + t.text);
    for (const QAbstractButton* b : w->findChildren<QAbstractButton*>())
      if (b->isVisible())
        told.push_back(f.resource() + " | " + b->objectName().toStdString() +
                       (b->isEnabled() ? " enabled" : " disabled"));
  }
  // The boxes shown since the last call. A question asked of another player once he has given his password
  // is his alone: the player who asked for his agreement does not read it.
  void note_boxes() {
    const std::vector<wfc::BoxRecord>& boxes = script->boxes();
    for (; boxes_told < boxes.size(); ++boxes_told) {
      const wfc::BoxRecord& b = boxes[boxes_told];
      if (b.caption.rfind("What the Change Takes: ", 0) == 0 && b.caption != "What the Change Takes: Red")
        continue;
      told.push_back("box | " + b.caption + ": " + b.text);
    }
  }
  // A window driven by a step: read as it opens, then driven.
  void drive(const std::string& resource, std::function<void(Form&)> driver) {
    script->on_open(resource, [this, driver = std::move(driver)](Form& f) {
      note_window(f);
      driver(f);
    });
  }

  // ---- Red's commands.

  // The pieces' form at `location`: every piece listed taken off the board, into pool `pool` (-1: out of the
  // game).
  void remove_at(int location, int pool) {
    ask_remove_to_pool = pool >= 0 ? 1 : 0;
    if (pool >= 0)
      script->on_every_open("ID_remove_unit_to_form", [this, pool](Form& f) {
        note_window(f);
        f.click("place_to_pool_button");
        f.select("pool_list", pool);
        f.click("cb_2");
      });
    drive("ID_unitactions", [this](Form& f) {
      script->advance(500);
      f.click("remove_unit_button");
      if (f.is_open()) f.click("ok_button");
    });
    left_click(location);
    ask_remove_to_pool = 0;
  }
  // The pieces' form at `location`: every piece listed moved to the next location of its row, and OK.
  void move_at(int location) {
    drive("ID_unitactions", [this](Form& f) {
      script->advance(500);
      f.click("move_button");
    });
    left_click(location);
    left_click(location + 1);
    window().click("ok_button");
  }
  // Edit > Pools, `act` run on the editor, which is then closed.
  void in_pool_editor(const std::function<void(Form&)>& act) {
    drive("ID_edit_pool_form", [this, act](Form& f) {
      act(f);
      if (f.is_open()) {
        note_window(f);
        f.click("cancel");
      }
    });
    window().pick_menu(1018);
  }
  void delete_reds_pool() {
    in_pool_editor([](Form& f) { f.select("pool_list", red_pool).click("delete_pool_button"); });
  }
  void delete_reds_pool_pieces() {
    in_pool_editor([this](Form& f) {
      f.select("pool_list", red_pool).click("select_all_button");
      note_window(f);
      if (f.enabled("delete_selected_pieces_button")) f.click("delete_selected_pieces_button");
    });
  }
  // Edit > Pools: every piece Red's pool lists as Blue's picked, and Transfer Pieces into `pool` (-1: the
  // first force pool of Blue's the list offers once the transfer has begun).
  void give_blues_in_reds_pool_to(int pool) {
    in_pool_editor([this, pool](Form& f) {
      f.select("pool_list", red_pool);
      for (bool picked = true; picked;) {
        picked = false;
        for (int row = 0; row < f.count("piece_list") && !picked; ++row) {
          const std::string line = f.item("piece_list", row);
          if (line.find("(Blue)") == std::string::npos && line.find("Blue Infantry") == std::string::npos)
            continue;
          f.select("piece_list", row);
          picked = true;
        }
      }
      note_window(f);
      if (!f.enabled("transfer_button")) return;
      f.click("transfer_button");
      int to = pool;
      for (int p = 0; to < 0 && p < pool_end_index(); ++p)
        if (is_force_pool(p) && pool_array[static_cast<std::size_t>(p)].owner == blue) to = p;
      note_window(f);
      f.select("pool_list", to);
    });
  }
  void give_reds_pool_to_blue() {
    in_pool_editor([this](Form& f) {
      f.select("pool_list", red_pool).click("select_all_button");
      note_window(f);
      f.click("transfer_button");
      f.select("pool_list", blue_pool);
    });
  }
  void delete_red_infantry() {
    drive("ID_get_unit_class", [](Form& f) {
      f.type("textb_1", "Red Infantry");
      f.click("select_button");
    });
    drive("ID_new_class_form", [](Form& f) {
      f.click("delete_button");
      if (f.is_open()) f.click("cancel_button");
    });
    // A deletion that goes through opens the chooser again.
    drive("ID_get_unit_class", [](Form& f) { f.click("cancel_button"); });
    window().pick_menu(1017);
  }
  void remove_hands_and_decks() { window().pick_menu(1134); }
  void clear_replay() {
    drive("ID_advance_turn_form", [](Form& f) { f.click("ok"); });
    window().pick_menu(1030);
  }
  // Advanced > Import Class/Unit Data from a copy of the staged game.
  void import_from_a_copy() {
    const std::string source = (staged_folder.parent_path() / "COPY.OPS").string();
    std::filesystem::copy_file(staged_folder / std::filesystem::path(files.game_path).filename(), source,
                               std::filesystem::copy_options::overwrite_existing);
    script->answer_file(source);
    script->on_every_open("ID_generic_list_display_form", [this](Form& f) {
      note_window(f);
      f.click("cb_1");
    });
    drive("ID_import_from_another_game_form", [](Form& f) { f.click("ok"); });
    window().pick_menu(1114);
  }
  // The main window's Undo, as the toolbar shows it: the question whether to view the action first
  // answered No, so that it is undone at once.
  void undo() {
    update_tool_buttons(*form);
    told.push_back(std::string("undo_button ") + (form->undo_button.enabled() ? "enabled" : "disabled"));
    script->answer_unqueued([](const wfc::BoxRecord& b) {
      return b.buttons == wfc::Buttons::yes_no_cancel ? wfc::id_no
             : b.buttons == wfc::Buttons::yes_no      ? wfc::id_yes
                                                      : wfc::id_ok;
    });
    window().click("undo_button");
    script->answer_unqueued([](const wfc::BoxRecord& b) {
      return b.buttons == wfc::Buttons::yes_no || b.buttons == wfc::Buttons::yes_no_cancel ? wfc::id_yes
                                                                                           : wfc::id_ok;
    });
  }
  // `act` run by Blue, logged on with his password, and Red logged on again after him.
  void as_blue(const std::function<void()>& act) {
    log_in_as(*script, blue, demo_password(blue));
    window().pick_menu(1079);
    ASSERT_EQ(logged_on_player, blue);
    act();
    log_in_as(*script, red, demo_password(red));
    window().pick_menu(1079);
    ASSERT_EQ(logged_on_player, red);
  }
  // Replay > Show All from the second action Red is shown: the Start Point moved on by one with the arrow
  // key, the rest as watch().
  void watch_from_the_second_action() {
    drive("ID_set_replay_delay_form", [this](Form& f) {
      f.click("no_delay_button").check("blink", false);
      f.key(wfc::vk::right, 0, "portion_slide");
      note_window(f);
      f.click("ok_button");
    });
    watch_shown();
  }

  // ---- Blue's re-stacks, each by the logged-on player (Blue, in as_blue): his windows are not Red's to read.

  // The pieces' form at `location`, Sort: the pieces of `placed` double-clicked in turn into the new order,
  // and Save New Order.
  void restack(int location, const std::vector<int>& placed) { sort_stack(*script, location, placed); }
  // The pieces' form at `location`: Move to Top of Stack on piece `p`'s row.
  void move_to_top(int location, int p) { put_on_top(*script, location, p); }

  // The names of the pieces at `location` the logged-on player sees, in table order: his stack as he sees it.
  static std::vector<std::string> stack_seen(int location) {
    std::vector<std::string> names;
    for (int q = 0; q < unit_count; ++q) {
      const unit_info_struct& u = piece(q);
      if (u.location == location && !(u.flags & unit_in_pool) && !is_card_piece(q) && unit_visibility(q) > 0)
        names.push_back(name_of(u.name, sizeof u.name));
    }
    return names;
  }
  // Blue re-stacks his own stack: Sort with the pieces of `placed` placed and Save New Order, or Move to Top
  // of Stack on the one piece of `placed`. He sees there the order he chose: those placed first, the others
  // he sees below them in their order.
  void restack_his_own(const std::vector<int>& placed, bool by_sort) {
    as_blue([this, placed, by_sort] {
      std::vector<std::string> chosen;
      for (int p : placed) chosen.push_back(name_of(piece(p).name, sizeof piece(p).name));
      for (const std::string& n : stack_seen(here_blues_own))
        if (std::find(chosen.begin(), chosen.end(), n) == chosen.end()) chosen.push_back(n);
      if (by_sort)
        restack(here_blues_own, placed);
      else
        move_to_top(here_blues_own, placed[0]);
      EXPECT_EQ(stack_seen(here_blues_own), chosen) << "the order Blue sees at his stack";
    });
  }
  // What Red is shown of Blue's own stack and its order: the printed list of pieces, the pieces' form there
  // and the location's box.
  std::vector<std::string> what_red_sees() {
    const std::size_t from = told.size();
    print_and_look_at(here_blues_own);
    return {told.begin() + static_cast<std::ptrdiff_t>(from), told.end()};
  }
  // The printed list of pieces, the pieces' form at `location` and the location's box, as told.
  void print_and_look_at(int location) {
    print_pieces();
    drive("ID_unitactions", [this](Form& f) {
      script->advance(500);
      f.click("ok_button");
    });
    left_click(location);
    for (const std::string& t : hex_info_texts) told.push_back("location box | " + t);
  }
  std::vector<std::string> red_saw;

  // Printouts > Pieces, every piece the options take, into a text file: the whole text one line of what the
  // logged-on player is told, so that the order of its records counts.
  void print_pieces() {
    const std::filesystem::path file = staged_folder.parent_path() / "Piece List.TXT";
    std::filesystem::remove(file);
    drive("ID_print_pieces_options_form", [](Form& f) { f.click("ok"); });
    wfc::testing::PrintAnswer to_file;
    to_file.print_to_file = true;
    script->answer_print(to_file).answer_file(file.string());
    window().pick_menu(1108);
    std::ifstream in(file, std::ios::binary);
    told.push_back("printout | " + std::string(std::istreambuf_iterator<char>(in), {}));
  }
  // The replay played from its start, as each watcher's show plays it, ends where the game is.
  static void ends_where_the_game_is() {
    const int keep = logged_on_player;
    for (int watcher : {blue, red, gamemaster, visitor}) {
      logged_on_player = watcher;
      EXPECT_EQ(played_back(), live_pieces()) << "watched by player " << watcher;
    }
    logged_on_player = keep;
  }

  // Advanced > Resize Board, the left edge trimmed by 2, every other player agreeing with his password.
  void trim_the_left_edge() {
    script->on_every_open("ID_password_form", [this](Form& f) {
      note_window(f);
      for (int p = 0; p < player_count(); ++p)
        if (f.caption() == "Password Verification: " + player_name(p)) f.type("textbox", demo_password(p));
      f.click("ok_button");
    });
    drive("ID_adjust_map_size_form", [](Form& f) {
      f.check("optb_4").spin("updown_2", 1);
      f.click("ok_button");
      if (f.is_open()) f.click("cb_2");
    });
    window().pick_menu(1115);
  }

  // ---- The gamemaster's re-stacks.

  // The location the gamemaster's stack stands at, and who orders it: the gamemaster, or Green where the
  // stage has a third side.
  int gm_here = -1;
  int gm_orderer = gamemaster;
  // The demo as the gamemaster stages it: Red's armour (Red 1. Arm and Red 4. Arm) brought together in the
  // view, with Blue's gun and Red's where asked; with a third side, the gamemaster's record is Green's, a
  // player allied with Blue and with Red. `also` runs last. The replay starts anew there, and the game is
  // saved and kept aside.
  void stage_gamemasters_stack(bool blues_gun_there, bool reds_gun_there, bool three_sides,
                               const std::function<void()>& also = {}) {
    script.reset();
    ASSERT_NO_FATAL_FAILURE(reopen_as(gamemaster, [] { rmb_mode = 0; }));
    gm_here = free_location_in_view();
    ASSERT_GE(gm_here, 0);
    for (const char* name : {"Red 1. Arm", "Red 4. Arm"})
      piece(kvr_test::piece_named(name)).location = gm_here;
    if (blues_gun_there) piece(kvr_test::piece_named("Blue 2. Art")).location = gm_here;
    if (reds_gun_there) piece(kvr_test::piece_named("Red 2. Art")).location = gm_here;
    rebuild_hex_piece_counts();
    gm_orderer = gamemaster;
    if (three_sides) {
      player_struct& g = player_array[gamemaster];
      std::memset(g.name, 0, sizeof g.name);
      std::memcpy(g.name, "Green", 5);
      g.flags &= static_cast<std::uint8_t>(~player_is_gamemaster);
      set_players_allied(gamemaster, blue, true);
      set_players_allied(gamemaster, red, true);
    }
    if (also) also();
    ASSERT_TRUE(replay_start_new());
    ASSERT_NO_FATAL_FAILURE(save_and_keep_staged());
  }
  // What `watcher` is told once the orderer has saved: logged on as himself, his printed list of pieces, the
  // pieces' form and box of `location`, the stack he sees there and his replay.
  std::vector<std::string> told_at(int watcher, int location) {
    log_in_as(*script, watcher, demo_password(watcher));
    window().pick_menu(1079);
    EXPECT_EQ(logged_on_player, watcher);
    told.clear();
    boxes_told = script->boxes().size();
    print_and_look_at(location);
    for (const std::string& name : stack_seen(location)) told.push_back("stack | " + name);
    watch();
    return told;
  }

  // ---- What Red is shown after them: the pools' lines and lists, the two locations' pieces, the main
  // window, and the replay as he watches it.
  void look_around() {
    in_pool_editor([this](Form& f) {
      for (int line = 0; line < f.count("pool_list"); ++line) {
        if (line >= pool_end_index() ||
            pool_array[static_cast<std::size_t>(line)].type != pool_type_force_pool)
          continue;
        f.select("pool_list", line);
        note_window(f);
      }
    });
    script->on_every_open("ID_unitactions", [this](Form& f) {
      script->advance(500);
      note_window(f);
      f.click("ok_button");
    });
    for (int location : {here_red, here_blue, here_blues_own}) {
      if (location < 0) continue;
      told.push_back("clicked " + std::to_string(location));
      left_click(location);
    }
    note_boxes();
    for (const ShownText& t : shown_texts(false)) told.push_back("window | " + t.where + ": " + t.text);
    watch();
  }
  // Replay > Show All without a pause: the settings, every action shown and its caption.
  void watch() {
    drive("ID_set_replay_delay_form",
          [](Form& f) { f.click("no_delay_button").check("blink", false).click("ok_button"); });
    watch_shown();
  }
  // The show, once its settings are driven.
  void watch_shown() {
    script->on_every_open("ID_comment_text_form", [this](Form& f) {
      note_window(f);
      f.click("cb_1");
    });
    script->on_open("ID_control_replay_form", [this](Form& f) {
      auto* player = dynamic_cast<control_replay_form*>(&f.form());
      for (int i = 0; i < 4000 && f.is_open(); ++i) script->advance(10);
      if (!player) return;
      for (std::size_t i = 0; i < player->descriptions.size(); ++i) {
        const replay_description& d = player->descriptions[i];
        std::string line =
            "replay | " + (i < player->captions.size() ? player->captions[i] : "") + " | " + d.title;
        for (const std::string& l : d.lines) line += " / " + l;
        told.push_back(line);
      }
    });
    window().pick_menu(1028);
    note_boxes();
  }

  std::optional<wfc::testing::Script> script;
  std::filesystem::path game_folder, staged_folder;
};

// One command, or a pair of them one after the other, as Red runs them.
struct Row {
  const char* name;
  std::vector<std::function<void(WhatRedCannotSeeHeCannotChange&)>> steps;
  bool with_gamemaster = true;
  // The columns the row trims off the left edge: the trim Blue agreed to takes his unseen gun there, and
  // every other piece keeps its cell.
  int columns_trimmed = 0;
  // Blue's unseen things keep their places in the table too (Red re-stacks what he sees).
  bool unseen_keep_places = false;
};

// Runs each row on the demo and on `other`: Blue's unseen things stay where and as they are (but what the row
// takes with Blue's agreement, and what `moved_home` says), and Red is told the same on both copies.
void run_rows(WhatRedCannotSeeHeCannotChange& t, const std::vector<Row>& rows, Copy other,
              const std::function<void(WhatRedCannotSeeHeCannotChange&)>& moved_home = {}) {
  for (bool with_gamemaster : {true, false}) {
    bool any = false;
    for (const Row& r : rows) any = any || r.with_gamemaster == with_gamemaster;
    if (!any) continue;
    std::vector<std::vector<std::string>> on_demo;
    ASSERT_NO_FATAL_FAILURE(t.stage(Copy::demo, with_gamemaster));
    for (const Row& r : rows) {
      if (r.with_gamemaster != with_gamemaster) continue;
      SCOPED_TRACE(std::string("on the demo: ") + r.name);
      ASSERT_NO_FATAL_FAILURE(t.open_as_red());
      for (const auto& step : r.steps) {
        step(t);
        t.note_boxes();
      }
      t.look_around();
      on_demo.push_back(t.told);
    }
    ASSERT_NO_FATAL_FAILURE(t.stage(other, with_gamemaster));
    std::size_t k = 0;
    for (const Row& r : rows) {
      if (r.with_gamemaster != with_gamemaster) continue;
      SCOPED_TRACE(std::string("with Blue's unseen things: ") + r.name);
      ASSERT_NO_FATAL_FAILURE(t.open_as_red());
      std::vector<int> staged = t.blues_unseen;
      staged.insert(staged.end(), t.blues_cards.begin(), t.blues_cards.end());
      std::vector<Kept> before;
      for (int p : staged) before.push_back(kept_of(p));
      // Where each stands in the table as the steps move records (a re-stack, its undo).
      std::vector<int> watched = staged;
      const follow_records following(record_table::pieces, [&watched](const record_map& where) {
        for (int& p : watched) p = where(p);
      });
      for (const auto& step : r.steps) {
        step(t);
        t.note_boxes();
      }
      for (std::size_t i = 0; i < watched.size(); ++i) {
        const int p = watched[i];
        if (staged[i] == t.edge_gun && r.columns_trimmed > 0) {
          EXPECT_EQ(piece(p).location, unit_free_location) << "the trim Blue agreed to takes his gun";
          continue;
        }
        if (staged[i] == t.gun_in_reds_pool && moved_home) continue;
        EXPECT_TRUE(kept_of(p, r.columns_trimmed) == before[i]) << "Blue's " << piece(p).name << " changed";
        if (r.unseen_keep_places) {
          EXPECT_EQ(p, staged[i]) << "Blue's " << piece(p).name << " moved in the table";
        }
      }
      if (moved_home) moved_home(t);
      t.look_around();
      if (std::getenv("KVR_TOLD_LOG"))
        for (const std::string& l : t.told) std::printf("%s: %s\n", r.name, l.c_str());
      const std::vector<std::string>& a = on_demo[k++];
      const std::vector<std::string>& b = t.told;
      std::multiset<std::string> sa(a.begin(), a.end()), sb(b.begin(), b.end());
      if (sa == sb) continue;
      std::vector<std::string> only_a, only_b;
      std::set_difference(sa.begin(), sa.end(), sb.begin(), sb.end(), std::back_inserter(only_a));
      std::set_difference(sb.begin(), sb.end(), sa.begin(), sa.end(), std::back_inserter(only_b));
      ADD_FAILURE() << "Red is told otherwise with Blue's unseen things (" << only_a.size() << " and "
                    << only_b.size()
                    << " lines differ)\n  on the demo only: " << (only_a.empty() ? "" : only_a.front())
                    << "\n  with Blue's unseen things only: " << (only_b.empty() ? "" : only_b.front());
    }
  }
}

using T = WhatRedCannotSeeHeCannotChange;
const auto remove_reds_into_his_pool = [](T& t) { t.remove_at(t.here_red, red_pool); };
const auto remove_reds_off_the_board = [](T& t) { t.remove_at(t.here_red, -1); };
const auto remove_blues_shown_into_reds_pool = [](T& t) { t.remove_at(t.here_blue, red_pool); };
const auto remove_blues_shown_off_the_board = [](T& t) { t.remove_at(t.here_blue, -1); };
const auto delete_pieces = [](T& t) { t.delete_reds_pool_pieces(); };
const auto delete_pool = [](T& t) { t.delete_reds_pool(); };
const auto transfer = [](T& t) { t.give_reds_pool_to_blue(); };
const auto give_blues_back = [](T& t) { t.give_blues_in_reds_pool_to(blue_pool); };
const auto give_blues_home = [](T& t) { t.give_blues_in_reds_pool_to(-1); };
const auto delete_class = [](T& t) { t.delete_red_infantry(); };
const auto remove_cards = [](T& t) { t.remove_hands_and_decks(); };
const auto clear = [](T& t) { t.clear_replay(); };
const auto import = [](T& t) { t.import_from_a_copy(); };
const auto trim = [](T& t) { t.trim_the_left_edge(); };
const auto move_reds = [](T& t) { t.move_at(t.here_red); };
const auto move_blues_shown = [](T& t) { t.move_at(t.here_blue); };
const auto undone = [](T& t) { t.undo(); };
const auto blues_undo = [](T& t) { t.as_blue([&t] { t.undo(); }); };
const auto blues_clear = [](T& t) { t.as_blue([&t] { t.clear_replay(); }); };
const auto watched_from_the_second_action = [](T& t) { t.watch_from_the_second_action(); };

// The staged game's replay starts from Blue's turn of the demo, before his pieces were brought where the
// commands reach: it starts anew from the game as it stands, so that what the rows record must bring it to
// where the game ends.
const auto replay_from_here = [](T&) { ASSERT_TRUE(replay_start_new()); };
const auto every_replay_ends_on_the_game = [](T&) { T::ends_where_the_game_is(); };
const auto prints_the_pieces = [](T& t) { t.print_pieces(); };

// Blue re-stacks Red's pieces where his gun, which Red does not see, lies on top of their stack, or under
// it: Sort with pieces placed and Save New Order (his gun among them or not), Move to Top of Stack, and a
// re-stack undone. Red's replay counts as many actions, with the same lines and captions, as on the demo
// where no gun lies there, he sees the stack in the same order and prints the same list (his pieces trade
// places in the table, the gun goes past them), and every watcher's replay ends where the game is.
TEST_F(WhatRedCannotSeeHeCannotChange, BluesRestacksTellRedNothingOfHisUnseenGun) {
  const auto places_reds_second = [](T& t) { t.as_blue([&t] { t.restack(t.here_red, {t.reds_here[1]}); }); };
  const auto places_reds_first = [](T& t) { t.as_blue([&t] { t.restack(t.here_red, {t.reds_here[0]}); }); };
  const auto places_both_reds = [](T& t) {
    t.as_blue([&t] { t.restack(t.here_red, {t.reds_here[1], t.reds_here[0]}); });
  };
  // The gun, where there is one, placed between Red's pieces: the re-stack orders three pieces there and
  // two on the demo.
  const auto places_his_gun_too = [](T& t) {
    std::vector<int> placed{t.reds_here[1]};
    if (!t.blues_unseen.empty()) placed.push_back(t.blues_unseen[0]);
    placed.push_back(t.reds_here[0]);
    t.as_blue([&t, placed] { t.restack(t.here_red, placed); });
  };
  const auto places_nothing = [](T& t) { t.as_blue([&t] { t.restack(t.here_red, {}); }); };
  const auto reds_first_to_top = [](T& t) { t.as_blue([&t] { t.move_to_top(t.here_red, t.reds_here[0]); }); };
  const auto reds_second_to_top = [](T& t) { t.as_blue([&t] { t.move_to_top(t.here_red, t.reds_here[1]); }); };
  const auto places_reds_second_and_undoes = [](T& t) {
    t.as_blue([&t] {
      t.restack(t.here_red, {t.reds_here[1]});
      t.undo();
    });
  };
  const std::vector<Row> rows = {
      {"Blue's Sort at Red's pieces: the second placed on top", {places_reds_second}},
      {"Blue's Sort at Red's pieces: the first placed on top", {places_reds_first}},
      {"Blue's Sort at Red's pieces: both placed", {places_both_reds, prints_the_pieces}},
      {"Blue's Sort at Red's pieces: his gun placed between them", {places_his_gun_too, prints_the_pieces}},
      {"Blue's Sort at Red's pieces: nothing placed", {places_nothing}},
      {"Blue's Move to Top of Stack on Red's first piece", {reds_first_to_top}},
      {"Blue's Move to Top of Stack on Red's second piece", {reds_second_to_top, prints_the_pieces}},
      {"Blue's Sort at Red's pieces, then Blue's undo", {places_reds_second_and_undoes}},
      // From a replay started anew.
      {"Blue's Sort at Red's pieces: his gun placed between them, from a new replay",
       {replay_from_here, places_his_gun_too, every_replay_ends_on_the_game, prints_the_pieces}},
      {"Blue's Sort at Red's pieces: both placed, from a new replay",
       {replay_from_here, places_both_reds, every_replay_ends_on_the_game}},
      {"Blue's Move to Top of Stack on Red's second piece, from a new replay",
       {replay_from_here, reds_second_to_top, every_replay_ends_on_the_game}},
      {"Blue's Sort at Red's pieces, then Blue's undo, from a new replay",
       {replay_from_here, places_reds_second_and_undoes, every_replay_ends_on_the_game}},
  };
  run_rows(*this, rows, Copy::blues_unseen_on_top);
  run_rows(*this, rows, Copy::blues_unseen);
}

// Red re-stacks his own pieces where Blue's gun, which Red does not see, lies among them: on top of their
// stack, or first in the whole table, before every piece Red sees. Sort with pieces placed and Save New
// Order, and Move to Top of Stack: the gun keeps its place in the table, and every other of Blue's unseen
// things its own, and Red sees his stack in the same order, prints the same list and counts the same
// actions as on the demo where no gun lies there.
TEST_F(WhatRedCannotSeeHeCannotChange, RedsRestacksLeaveBluesUnseenGunInItsPlace) {
  const auto places_second = [](T& t) { t.restack(t.here_red, {t.reds_here[1]}); };
  const auto places_both = [](T& t) { t.restack(t.here_red, {t.reds_here[1], t.reds_here[0]}); };
  const auto first_to_top = [](T& t) { t.move_to_top(t.here_red, t.reds_here[0]); };
  const auto second_to_top = [](T& t) { t.move_to_top(t.here_red, t.reds_here[1]); };
  const std::vector<Row> plain = {
      {"Red's Sort at his pieces: the second placed on top", {places_second, prints_the_pieces}},
      {"Red's Sort at his pieces: both placed", {places_both, prints_the_pieces}},
      {"Red's Move to Top of Stack on his first piece", {first_to_top, prints_the_pieces}},
      {"Red's Move to Top of Stack on his second piece", {second_to_top, prints_the_pieces}},
      {"Red's Sort at his pieces: both placed, from a new replay",
       {replay_from_here, places_both, every_replay_ends_on_the_game}},
      {"Red's Move to Top of Stack on his second piece, from a new replay",
       {replay_from_here, second_to_top, every_replay_ends_on_the_game}},
  };
  std::vector<Row> rows;
  for (Row r : plain) {
    r.unseen_keep_places = true;
    rows.push_back(std::move(r));
  }
  run_rows(*this, rows, Copy::blues_unseen_first);
  run_rows(*this, rows, Copy::blues_unseen_on_top);
}

// Blue re-stacks his own stack, two pieces of armour Red sees, where his gun, which Red does not see, stands
// first in the table, every piece Red sees elsewhere between it and them: Move to Top of Stack and Sort with
// Save New Order, with and without a gamemaster, undone, and cleared by Red. Blue sees the order he chose;
// his armour trades places only with each other and the gun goes past what lies between, so that Red's
// printed list, the stack he sees there and its counts are as before the re-stack where Blue kept the
// order of his armour, and as on the demo where no gun stands there, and every watcher's replay ends where
// the game is.
TEST_F(WhatRedCannotSeeHeCannotChange, BluesRestacksOverHisUnseenGunKeepTheOrderRedSees) {
  const auto remember = [](T& t) { t.red_saw = t.what_red_sees(); };
  const auto sees_the_same = [](T& t) {
    EXPECT_EQ(t.what_red_sees(), t.red_saw) << "Red is shown otherwise than before Blue's re-stack";
  };
  const auto first_to_top = [](T& t) { t.restack_his_own({t.blues_own[0]}, false); };
  const auto second_to_top = [](T& t) { t.restack_his_own({t.blues_own[1]}, false); };
  const auto places_first = [](T& t) { t.restack_his_own({t.blues_own[0]}, true); };
  const auto places_second = [](T& t) { t.restack_his_own({t.blues_own[1]}, true); };
  const auto places_both = [](T& t) { t.restack_his_own({t.blues_own[0], t.blues_own[1]}, true); };
  const std::vector<Row> rows = {
      {"Blue's Move to Top of Stack on his first armour", {remember, first_to_top, sees_the_same}},
      {"Blue's Sort at his stack: his first armour placed", {remember, places_first, sees_the_same}},
      {"Blue's Sort at his stack: both his armour placed, the gun below them",
       {remember, places_both, sees_the_same}},
      {"Blue's Move to Top of Stack on his second armour", {second_to_top, prints_the_pieces}},
      {"Blue's Sort at his stack: his second armour placed", {places_second, prints_the_pieces}},
      {"Blue's Sort at his stack: both placed, then Blue's undo",
       {remember, places_both, blues_undo, sees_the_same}},
      {"Blue's Move to Top of Stack on his second armour, from a new replay",
       {replay_from_here, second_to_top, every_replay_ends_on_the_game, prints_the_pieces}},
      {"Blue's Sort at his stack: both placed, from a new replay, then Red's clear",
       {replay_from_here, places_both, clear, every_replay_ends_on_the_game, prints_the_pieces}},
      {"Blue's Move to Top of Stack on his first armour, without a gamemaster",
       {remember, first_to_top, sees_the_same},
       false},
  };
  blues_own_stack = true;
  run_rows(*this, rows, Copy::blues_unseen_under_his_own);
  blues_own_stack = false;
}

// The gamemaster re-stacks a location where Blue's hidden gun, Red's hidden gun and Red's two open armour
// stand, each side seeing its own gun and not the other's: Move to Top of Stack and Sort with Save New
// Order, undone, and one after the other; and a third side, allied with each of the two, does the same. The
// orderer sees the order he made. Red's printed list of pieces, the pieces' form and the box of the
// location, the stack he sees there and his replay are the same as with Blue's gun elsewhere, and Blue's the
// same as with Red's gun elsewhere; each gun stays where it was, and every watcher's replay ends where the
// game is.
TEST_F(WhatRedCannotSeeHeCannotChange, GamemastersRestacksTellNeitherSideOfTheOthersHiddenPiece) {
  using T = WhatRedCannotSeeHeCannotChange;
  enum Guns { both_here, blues_elsewhere, reds_elsewhere, copies };
  static const char* const blues_gun = "Blue 2. Art";
  static const char* const reds_gun = "Red 2. Art";
  struct Stage {
    int here = -1;
  };
  static Stage at;
  const auto stage_guns = [this](Guns guns, bool three_sides) {
    ASSERT_NO_FATAL_FAILURE(
        stage_gamemasters_stack(guns != blues_elsewhere, guns != reds_elsewhere, three_sides, [] {
          ASSERT_EQ(seen_by(red, kvr_test::piece_named(blues_gun)), 0);
          ASSERT_EQ(seen_by(blue, kvr_test::piece_named(reds_gun)), 0);
          ASSERT_EQ(seen_by(gamemaster, kvr_test::piece_named(blues_gun)), 3);
          ASSERT_EQ(seen_by(gamemaster, kvr_test::piece_named(reds_gun)), 3);
        }));
    at.here = gm_here;
  };
  const auto named = [](const char* name) { return kvr_test::piece_named(name); };
  // The orderer's commands; he sees the order he made.
  const auto red_4_to_top = [named](T& t) {
    t.move_to_top(at.here, named("Red 4. Arm"));
    EXPECT_EQ(T::stack_seen(at.here).front(), "Red 4. Arm");
  };
  const auto red_1_to_top = [named](T& t) {
    t.move_to_top(at.here, named("Red 1. Arm"));
    EXPECT_EQ(T::stack_seen(at.here).front(), "Red 1. Arm");
  };
  const auto sorted = [named](T& t) {
    std::vector<int> placed{named("Red 4. Arm")};
    std::vector<std::string> chosen{"Red 4. Arm"};
    if (piece(named(blues_gun)).location == at.here) {
      placed.push_back(named(blues_gun));
      chosen.emplace_back(blues_gun);
    }
    placed.push_back(named("Red 1. Arm"));
    chosen.emplace_back("Red 1. Arm");
    if (piece(named(reds_gun)).location == at.here) chosen.emplace_back(reds_gun);
    t.restack(at.here, placed);
    EXPECT_EQ(T::stack_seen(at.here), chosen) << "the order the orderer sees";
  };
  const auto undone = [](T& t) { t.undo(); };
  // Red logs on and clears: he keeps the gamemaster's re-stack, and every replay still ends on the game.
  const auto red_clears = [](T& t) {
    log_in_as(*t.script, red, demo_password(red));
    t.window().pick_menu(1079);
    ASSERT_EQ(logged_on_player, red);
    t.clear_replay();
    T::ends_where_the_game_is();
  };
  struct GmRow {
    const char* name;
    bool three_sides;
    std::vector<std::function<void(T&)>> steps;
  };
  const std::vector<GmRow> rows = {
      {"the gamemaster's Move to Top of Stack on Red 4. Arm", false, {red_4_to_top}},
      {"the gamemaster's Move to Top of Stack on Red 4. Arm, then his Undo", false, {red_4_to_top, undone}},
      {"the gamemaster's Sort: Red 4. Arm, Blue's gun, Red 1. Arm placed", false, {sorted}},
      {"the gamemaster's Sort, then his Undo", false, {sorted, undone}},
      {"the gamemaster's Sort, then Red's clear", false, {sorted, red_clears}},
      {"the gamemaster's Sort, then Move to Top of Stack on Red 1. Arm", false, {sorted, red_1_to_top}},
      {"three sides: Green, allied with Blue and with Red, Move to Top of Stack on Red 4. Arm",
       true,
       {red_4_to_top}},
      {"three sides: Green's Sort", true, {sorted}},
  };
  const auto told_to = [this](int watcher) { return told_at(watcher, at.here); };
  std::vector<std::vector<std::string>> reds[copies], blues[copies];
  for (Guns guns : {both_here, blues_elsewhere, reds_elsewhere}) {
    for (bool three_sides : {false, true}) {
      ASSERT_NO_FATAL_FAILURE(stage_guns(guns, three_sides));
      for (const GmRow& r : rows) {
        if (r.three_sides != three_sides) continue;
        SCOPED_TRACE(std::string(guns == both_here         ? "both guns there: "
                                 : guns == blues_elsewhere ? "Blue's gun elsewhere: "
                                                           : "Red's gun elsewhere: ") +
                     r.name);
        ASSERT_NO_FATAL_FAILURE(open_staged_as(gm_orderer));
        const int blue_gun_at = piece(named(blues_gun)).location,
                  red_gun_at = piece(named(reds_gun)).location;
        for (const auto& step : r.steps) step(*this);
        EXPECT_EQ(piece(named(blues_gun)).location, blue_gun_at);
        EXPECT_EQ(piece(named(reds_gun)).location, red_gun_at);
        T::ends_where_the_game_is();
        window().pick_menu(1005);
        reds[guns].push_back(told_to(red));
        blues[guns].push_back(told_to(blue));
      }
    }
  }
  const auto same = [](const std::vector<std::string>& a, const std::vector<std::string>& b) {
    if (a == b) return std::string();
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    return "first difference, line " + std::to_string(i) + ":\n  " + (i < a.size() ? a[i] : "(none)") +
           "\n  " + (i < b.size() ? b[i] : "(none)");
  };
  ASSERT_EQ(reds[both_here].size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].name);
    EXPECT_EQ(same(reds[both_here][i], reds[blues_elsewhere][i]), "")
        << "Red is told otherwise with Blue's gun there than elsewhere";
    EXPECT_EQ(same(blues[both_here][i], blues[reds_elsewhere][i]), "")
        << "Blue is told otherwise with Red's gun there than elsewhere";
  }
}

// Every location's pieces, by class, in table order: what the replay must end on.
using Board = std::map<int, std::vector<int>>;
Board board_of(const std::vector<piece_state>& pieces) {
  Board board;
  for (const piece_state& p : pieces)
    if (on_board(p.place)) board[p.place].push_back(p.class_index);
  return board;
}
// The board a reader reaches that plays the stream as its kinds were first given: the header's pieces, each
// movement's pieces (made to exist) laid on its last location, and each stack-order record moving a record
// within the table as a move within the table does, nothing where it names a place outside it.
Board board_as_first_given(const std::vector<std::uint8_t>& stream) {
  const kvr_test::OlderReaderWalk walk = kvr_test::walk_as_an_older_reader(stream);
  const auto pair = [&stream](std::size_t at) { return kvr_test::older_reader::pair_at(stream, at); };
  std::vector<piece_state> table;
  for (int i = 0; i + 1 < pair(0); ++i)
    table.push_back(
        {pair(2 + 5 * static_cast<std::size_t>(i)), pair(4 + 5 * static_cast<std::size_t>(i)), 0});
  std::size_t moves = 0, stack_moves = 0;
  for (int kind : walk.kinds) {
    if (kind == replay_kind_move && moves < walk.moves.size()) {
      const kvr_test::WalkedMove& m = walk.moves[moves++];
      for (int p : m.pieces) {
        if (p < 0 || m.path.empty()) continue;
        if (static_cast<std::size_t>(p) >= table.size())
          table.resize(static_cast<std::size_t>(p) + 1, {0, unit_free_location, 0});
        table[static_cast<std::size_t>(p)].place = m.path.back();
      }
    } else if (kind == replay_kind_stack_order && stack_moves < walk.stack_moves.size()) {
      const auto [from, to] = walk.stack_moves[stack_moves++];
      const int n = static_cast<int>(table.size());
      if (from < 0 || to < 0 || from >= n || to >= n || from == to) continue;
      const auto first = table.begin();
      if (to > from)
        std::rotate(first + from, first + from + 1, first + to + 1);
      else
        std::rotate(first + to, first + from, first + from + 1);
    }
  }
  return board_of(table);
}

// The gamemaster, or a third side allied with both, re-stacks a location where Blue's hidden gun and Red's
// stand with Red's armour, so that the pieces go to the table's end; before it, Blue has filled his pool,
// which he keeps from the others, with a new piece that no replay records. Then Red 4. Arm, one of the
// re-stacked pieces, moves on, and the game is saved. Every watcher's replay played from its header, and the
// records played as a reader of their first form plays them, end where the game is, every location's pieces
// in table order; and Red is told the same with the pool filled as without it.
TEST_F(WhatRedCannotSeeHeCannotChange, EveryReplayPlaysARestackToTheTablesEnd) {
  using T = WhatRedCannotSeeHeCannotChange;
  const auto named = [](const char* name) { return kvr_test::piece_named(name); };
  const auto log_on = [](T& t, int player) {
    log_in_as(*t.script, player, demo_password(player));
    t.window().pick_menu(1079);
    ASSERT_EQ(logged_on_player, player);
  };
  // Blue's Add New Pieces into his pool: a Blue Infantry, unrecorded.
  const auto blue_fills_his_pool = [log_on](T& t) {
    const int orderer = logged_on_player;
    ASSERT_NO_FATAL_FAILURE(log_on(t, blue));
    const int pieces = unit_count;
    t.drive("ID_edit_pool_form", [](Form& f) {
      f.select("pool_list", blue_pool);
      f.click("add_new_pieces_button");
      f.click("cancel");
    });
    t.drive("ID_get_units_to_place_form", [](Form& f) {
      int row = -1;
      for (int i = 0; i < f.count("lb_1") && row < 0; ++i)
        if (f.item("lb_1", i).rfind("Blue Infantry   (", 0) == 0) row = i;
      ASSERT_GE(row, 0);
      f.select("lb_1", row).type("qty_to_place_box", "1").click("add_to_list_button").click("ok_button");
    });
    t.window().pick_menu(1018);
    ASSERT_EQ(unit_count, pieces + 1);
    ASSERT_EQ(seen_by(red, pieces), 0);
    ASSERT_NO_FATAL_FAILURE(log_on(t, orderer));
  };
  const auto red_4_to_top = [named](T& t) { t.move_to_top(t.gm_here, named("Red 4. Arm")); };
  const auto sorted = [named](T& t) {
    t.restack(t.gm_here, {named("Red 4. Arm"), named("Blue 2. Art"), named("Red 1. Arm")});
  };
  // Red 4. Arm moves on to the next location, recorded.
  const auto red_4_moves_on = [named](T& t) {
    const int p = named("Red 4. Arm");
    ASSERT_EQ(piece(p).location, t.gm_here);
    const int pieces[] = {p, -1};
    const int path[] = {t.gm_here + 1, unit_end_location};
    replay_record_move(0, pieces, path);
    piece(p).location = t.gm_here + 1;
    rebuild_hex_piece_counts();
  };
  const auto red_clears = [log_on](T& t) {
    ASSERT_NO_FATAL_FAILURE(log_on(t, red));
    t.clear_replay();
  };
  struct Row {
    const char* name;
    bool three_sides;
    std::vector<std::function<void(T&)>> steps;
  };
  const std::vector<Row> rows = {
      {"the gamemaster's Move to Top of Stack on Red 4. Arm, which then moves on",
       false,
       {red_4_to_top, red_4_moves_on}},
      {"the gamemaster's Sort, then Red 4. Arm moves on", false, {sorted, red_4_moves_on}},
      {"the gamemaster's Sort, Red 4. Arm moves on, then Red's clear",
       false,
       {sorted, red_4_moves_on, red_clears}},
      {"three sides: Green's Move to Top of Stack on Red 4. Arm, which then moves on",
       true,
       {red_4_to_top, red_4_moves_on}},
  };
  std::vector<std::vector<std::string>> reds[2];
  std::vector<std::vector<std::uint8_t>> actions[2];
  for (const bool filled : {false, true}) {
    for (const bool three_sides : {false, true}) {
      ASSERT_NO_FATAL_FAILURE(stage_gamemasters_stack(true, true, three_sides, [] {
        player_array[blue].flags |= 4;  // Blue's pools always hidden
      }));
      for (const Row& r : rows) {
        if (r.three_sides != three_sides) continue;
        SCOPED_TRACE(std::string(filled ? "Blue's pool filled: " : "Blue's pool as it was: ") + r.name);
        ASSERT_NO_FATAL_FAILURE(open_staged_as(gm_orderer));
        if (filled) {
          ASSERT_NO_FATAL_FAILURE(blue_fills_his_pool(*this));
        }
        for (const auto& step : r.steps) ASSERT_NO_FATAL_FAILURE(step(*this));
        window().pick_menu(1005);
        ASSERT_EQ(game_changed, 0);
        const Board game = board_of(live_pieces());
        const int keep = logged_on_player;
        for (int watcher : {blue, red, gamemaster, visitor}) {
          logged_on_player = watcher;
          std::vector<piece_state> replayed = played_back();
          replayed.resize(std::min(replayed.size(), static_cast<std::size_t>(replay_table_end())));
          EXPECT_EQ(board_of(replayed), game) << "watched by player " << watcher;
        }
        logged_on_player = keep;
        const std::vector<std::uint8_t> stream(replay_array.get(),
                                               replay_array.get() + replay_stream_length() + 1);
        EXPECT_EQ(board_as_first_given(stream), game) << "played as the records were first given";
        // The actions recorded, their places in the table among them, are those of the game whose pool
        // was not filled.
        actions[filled].emplace_back(stream.begin() + replay_header_end(), stream.end());
        reds[filled].push_back(told_at(red, gm_here));
      }
    }
  }
  ASSERT_EQ(reds[0].size(), rows.size());
  ASSERT_EQ(reds[1].size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(reds[1][i], reds[0][i]) << rows[i].name;
    EXPECT_EQ(actions[1][i], actions[0][i]) << rows[i].name;
  }
}

TEST_F(WhatRedCannotSeeHeCannotChange, RedsCommandsAndPairsOfThemTellHimNothingOfBluesUnseenThings) {
  const std::vector<Row> rows = {
      {"pieces' form: Remove to a pool, Red's pieces into his own", {remove_reds_into_his_pool}},
      {"pieces' form: Remove off the board, Red's pieces", {remove_reds_off_the_board}},
      {"pieces' form: Remove to a pool, Blue's piece shown by its hidden symbol into Red's",
       {remove_blues_shown_into_reds_pool}},
      {"pieces' form: Remove off the board, Blue's piece shown by its hidden symbol",
       {remove_blues_shown_off_the_board}},
      {"Edit > Pools: Red's pool, Select All, Delete Pieces", {delete_pieces}},
      {"Edit > Pools: Red's pool, Delete Pool", {delete_pool}},
      {"Edit > Pools: Red's pool, Select All, Transfer Pieces into Blue's", {transfer}},
      {"Edit > Classes: Red Infantry deleted", {delete_class}},
      {"Cards > Remove Hands and Decks", {remove_cards}},
      {"Replay > Clear Replay", {clear}},
      {"Advanced > Import Class/Unit Data from a copy of the game", {import}},
      {"Advanced > Resize Board without a gamemaster: the left edge trimmed, every player agreeing",
       {trim},
       false,
       2},
      {"Blue's piece shown by its hidden symbol into Red's pool, then Red's pool deleted",
       {remove_blues_shown_into_reds_pool, delete_pool}},
      {"Red's pieces into his pool, then his pool deleted", {remove_reds_into_his_pool, delete_pool}},
      {"Blue's piece shown by its hidden symbol into Red's pool, then Red's pool given to Blue",
       {remove_blues_shown_into_reds_pool, transfer}},
      {"Red's pool given to Blue, then Red Infantry deleted", {transfer, delete_class}},
      {"Red's pieces off the board, then the replay cleared", {remove_reds_off_the_board, clear}},
      {"Red's pool's pieces deleted, then Red Infantry deleted", {delete_pieces, delete_class}},
      {"Red's pieces into his pool, then undone", {remove_reds_into_his_pool, undone}},
      {"Red's pieces off the board, then undone", {remove_reds_off_the_board, undone}},
      {"Blue's piece shown by its hidden symbol into Red's pool, then undone",
       {remove_blues_shown_into_reds_pool, undone}},
      {"Red's pool deleted, then undone", {delete_pool, undone}},
      {"Red's pool given to Blue, then undone", {transfer, undone}},
      {"Red's pieces into his pool, then Blue's undo", {remove_reds_into_his_pool, blues_undo}},
      {"pieces' form: Move, Red's pieces one location on", {move_reds}},
      {"pieces' form: Move, Blue's piece shown by its hidden symbol one location on", {move_blues_shown}},
      {"Red's pieces moved, then undone", {move_reds, undone}},
      {"Blue's piece shown by its hidden symbol moved, then undone", {move_blues_shown, undone}},
      {"Blue's piece shown by its hidden symbol into Red's pool, then Red's pool's pieces deleted",
       {remove_blues_shown_into_reds_pool, delete_pieces}},
      {"Blue's piece shown by its hidden symbol into Red's pool, then given back to Blue's pool",
       {remove_blues_shown_into_reds_pool, give_blues_back}},
      {"Blue's piece shown by its hidden symbol into Red's pool, given back, then Red's pool deleted",
       {remove_blues_shown_into_reds_pool, give_blues_back, delete_pool}},
  };
  run_rows(*this, rows, Copy::blues_unseen);
}

// A piece Red is shown as Blue's, without being shown what it is, is a seen piece of Blue's: board play takes
// it into Red's pool, on record, and Blue sees it go; deleting the pool that then holds it is refused in the
// very words that refuse it for a piece of Blue's Red sees fully.
TEST_F(WhatRedCannotSeeHeCannotChange, APieceShownByItsHiddenSymbolAndOwnerCountsAsSeen) {
  std::string refusals[2];
  for (int hidden : {2, 0}) {
    SCOPED_TRACE(hidden ? "shown by its hidden symbol" : "seen fully");
    ASSERT_NO_FATAL_FAILURE(stage(Copy::demo));
    ASSERT_NO_FATAL_FAILURE(open_as_red());
    piece(blue_shown).hidden = static_cast<std::uint8_t>(hidden);
    ASSERT_EQ(shown_level(blue_shown), hidden ? 1 : 3);
    // The pieces' form names whose it is, and nothing more.
    if (hidden) {
      std::vector<std::string> row;
      script->on_open("ID_unitactions", [&row, this](Form& f) {
        script->advance(500);
        for (const ShownText& s : shown_texts_of(static_cast<const QWidget*>(f.form().native())))
          if (s.where.size() > 5 && s.where.compare(s.where.size() - 5, 5, " cell") == 0)
            row.push_back(s.text);
        f.click("ok_button");
      });
      left_click(here_blue);
      EXPECT_EQ(row, (std::vector<std::string>{"\u00bb", "Unknown", "Unknown/Hidden", "H", "Blue"}));
    }
    remove_at(here_blue, red_pool);
    const unit_info_struct& u = piece(blue_shown);
    EXPECT_TRUE((u.flags & unit_in_pool) && u.location == red_pool);
    // On record: the removal, as hidden as the piece was.
    const std::vector<int> openers = replay_action_openers();
    ASSERT_FALSE(openers.empty());
    const int last = openers.back();
    EXPECT_EQ(replay_array[static_cast<std::size_t>(last) + 1], replay_kind_unit_removed);
    EXPECT_EQ(replay_pair_at(last + 3), blue_shown);
    EXPECT_EQ(replay_array[static_cast<std::size_t>(last) + 2], hidden);
    EXPECT_EQ(replay_pair_at(last + 12), red_pool);
    const std::size_t boxes = script->boxes().size();
    delete_reds_pool();
    ASSERT_EQ(script->boxes().size(), boxes + 1);
    const wfc::BoxRecord& b = script->boxes().back();
    EXPECT_EQ(b.caption, "Delete Pool");
    refusals[hidden ? 0 : 1] = b.text;
    EXPECT_TRUE((u.flags & unit_in_pool) && u.location == red_pool)
        << "the pool went, and Blue's piece with it";
    EXPECT_EQ(pool_end_index(), 4);
  }
  EXPECT_EQ(refusals[0], refusals[1]);
  EXPECT_NE(
      refusals[0].find("it would take a piece of Blue's in the pool \"Red Reinforcements\" out of the game"),
      std::string::npos)
      << refusals[0];
  // Blue, watching, sees his piece go into Red's pool.
  ASSERT_NO_FATAL_FAILURE(stage(Copy::demo));
  ASSERT_NO_FATAL_FAILURE(open_as_red());
  const std::string blues = name_of(piece(blue_shown).name, 25) + " Blue Infantry";
  remove_at(here_blue, red_pool);
  log_in_as(*script, blue, demo_password(blue));
  window().pick_menu(1079);
  ASSERT_EQ(logged_on_player, blue);
  told.clear();
  watch();
  EXPECT_NE(std::find_if(told.begin(), told.end(),
                         [&blues](const std::string& l) {
                           return l.find(" Piece Removed From Board  / " + blues + "  Removed from  [") !=
                                      std::string::npos &&
                                  l.find(" / To pool:  Red Reinforcements") != std::string::npos;
                         }),
            told.end());
}

// One rule for what Red is shown of Blue's pieces in his pool: the piece he sees by its hidden symbol is
// listed and counted there as Blue's, the open one by its name, the unseen gun not at all; every list, count,
// refusal and record he is shown is the same whether or not the gun is there. He may give Blue's pieces back
// to Blue's pool, on record, but do no more with the one he does not see fully; Blue and the gamemaster take
// back any of Blue's. And when Blue keeps no force pool, Red's deletion of his pool sends the gun home
// without a new pool of Blue's telling Red that it was there.
TEST_F(WhatRedCannotSeeHeCannotChange, OneRuleForWhatAPlayerIsShownOfAPiece) {
  blues_seen_in_reds_pool = true;
  run_rows(*this,
           {
               {"Edit > Pools: Red's pool as Red is shown it", {}},
               {"Edit > Pools: Red's pool, Delete Pool refused", {delete_pool}},
               {"Edit > Pools: Red's pool, Select All, Delete Pieces refused", {delete_pieces}},
               {"Edit > Pools: Red's pool, Select All, Transfer Pieces into Blue's", {transfer}},
               {"Edit > Pools: Blue's pieces in Red's pool given back", {give_blues_back}},
               {"Edit > Pools: Blue's pieces given back, then undone", {give_blues_back, undone}},
           },
           Copy::blues_unseen_in_reds_pool);
  // The gun, which no replay held, joined the records every replay holds as it went home: it is found by
  // its name.
  const auto gun_home = [](T&) {
    const unit_info_struct& u = piece(kvr_test::piece_named("Blue Gun Given To Red"));
    EXPECT_TRUE((u.flags & unit_in_pool) && pool_exists(u.location) &&
                keeper_of(Thing::pool_of(u.location)) == blue)
        << "Blue's gun is back in a pool of Blue's";
  };
  run_rows(*this, {{"Blue's pieces given back, then Red's pool deleted", {give_blues_back, delete_pool}}},
           Copy::blues_unseen_in_reds_pool, gun_home);
  blues_seen_in_reds_pool = false;
  blue_keeps_no_pool = true;
  run_rows(*this,
           {
               {"Blue keeps no force pool: Red's pool deleted", {delete_pool}},
               {"Blue keeps no force pool: Red's pieces into his pool, then his pool deleted",
                {remove_reds_into_his_pool, delete_pool}},
           },
           Copy::blues_unseen_in_reds_pool, gun_home);
  // And when Blue keeps no force pool, Red gives Blue's pieces back all the same: the transfer makes Blue a
  // pool to take them, as it would for any piece of Blue's Red may only give back. The gun Red does not see
  // stays in Red's pool, and goes home when Red deletes it.
  blues_seen_in_reds_pool = true;
  const auto blues_home = [](bool gun_too) {
    return [gun_too](T& t) {
      std::vector<int> home = {t.blue_shown, t.blue_open};
      if (gun_too) home.push_back(kvr_test::piece_named("Blue Gun Given To Red"));
      for (int p : home) {
        const unit_info_struct& u = piece(p);
        EXPECT_TRUE((u.flags & unit_in_pool) && pool_exists(u.location) &&
                    keeper_of(Thing::pool_of(u.location)) == blue)
            << u.name << " is back in a pool of Blue's";
      }
      if (!gun_too) {
        EXPECT_TRUE(pool_holds(red_pool, kvr_test::piece_named("Blue Gun Given To Red")));
      }
    };
  };
  run_rows(*this, {{"Blue keeps no force pool: Blue's pieces in Red's pool given back", {give_blues_home}}},
           Copy::blues_unseen_in_reds_pool, blues_home(false));
  run_rows(*this,
           {{"Blue keeps no force pool: Blue's pieces given back, then Red's pool deleted",
             {give_blues_home, delete_pool}}},
           Copy::blues_unseen_in_reds_pool, blues_home(true));
  run_rows(*this,
           {{"Blue keeps no force pool: Blue's pieces given back, then undone", {give_blues_home, undone}}},
           Copy::blues_unseen_in_reds_pool);
  blue_keeps_no_pool = false;

  // What Red's pool shows him of each of Blue's pieces, and what he may do with them.
  blues_seen_in_reds_pool = true;
  ASSERT_NO_FATAL_FAILURE(stage(Copy::blues_unseen_in_reds_pool));
  ASSERT_NO_FATAL_FAILURE(open_as_red());
  EXPECT_EQ(seen_by(red, blue_shown), 1);
  EXPECT_EQ(seen_by(red, blue_open), 3);
  EXPECT_EQ(seen_by(red, gun_in_reds_pool), 0);
  std::vector<std::string> lines;
  in_pool_editor([&lines](Form& f) {
    f.select("pool_list", red_pool);
    lines.push_back(f.item("pool_list", red_pool));
    for (int i = 0; i < f.count("piece_list"); ++i) lines.push_back(f.item("piece_list", i));
  });
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "Red Reinforcements  (5 pieces)");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string("Unknown (Blue)")), 1);
  for (const std::string& line : lines) EXPECT_EQ(line.find("Gun"), std::string::npos) << line;
  // Only giving it back is his: anywhere else, and any other command, is refused in words that name only
  // what he sees.
  logged_on_player = red;
  EXPECT_EQ(
      pool_piece_refusal(blue_shown, Change::keep),
      "A piece of Blue's that you do not see fully can only be given back to a pool of Blue's: only Blue "
      "or the gamemaster can do more with it.");
  EXPECT_EQ(pool_piece_refusal(blue_shown, Change::play), pool_piece_refusal(blue_shown, Change::keep));
  EXPECT_EQ(pool_piece_refusal(blue_shown, Change::keep, red_pool),
            pool_piece_refusal(blue_shown, Change::keep));
  EXPECT_EQ(pool_piece_refusal(blue_shown, Change::keep, blue_pool), "");
  EXPECT_EQ(pool_piece_refusal(blue_open, Change::keep), "");

  // Red gives them back through the pool editor, each on record as a gift into Blue's pool.
  const std::size_t actions = replay_action_openers().size();
  give_blues_back(*this);
  for (int p : {blue_shown, blue_open}) EXPECT_TRUE(pool_holds(blue_pool, p)) << piece(p).name;
  EXPECT_TRUE(pool_holds(red_pool, gun_in_reds_pool));
  std::vector<int> openers = replay_action_openers();
  ASSERT_EQ(openers.size(), actions + 2);
  for (std::size_t k = actions; k < openers.size(); ++k)
    EXPECT_TRUE(replay_action_gave_from_pool(openers[k]));

  // Blue, and the gamemaster, each take every piece of Blue's out of Red's pool, the gun Red does not see
  // among them: nothing of Blue's is left where nobody may move it.
  for (int who : {blue, gamemaster}) {
    SCOPED_TRACE(who == blue ? "Blue" : "the gamemaster");
    ASSERT_NO_FATAL_FAILURE(open_as_red());
    log_in_as(*script, who, demo_password(who));
    window().pick_menu(1079);
    ASSERT_EQ(logged_on_player, who);
    const std::size_t before = replay_action_openers().size();
    in_pool_editor([](Form& f) {
      f.select("pool_list", red_pool);
      for (bool picked = true; picked;) {
        picked = false;
        for (int row = 0; row < f.count("piece_list") && !picked; ++row)
          if (f.item("piece_list", row).rfind("Blue ", 0) == 0) {
            f.select("piece_list", row);
            picked = true;
          }
      }
      ASSERT_TRUE(f.enabled("transfer_button"));
      f.click("transfer_button");
      f.select("pool_list", blue_pool);
    });
    for (int p : {blue_shown, blue_open, gun_in_reds_pool})
      EXPECT_TRUE(pool_holds(blue_pool, p)) << piece(p).name;
    EXPECT_EQ(replay_action_openers().size(), before + 3);
  }
}

// Red's own pool deleted while it holds Blue's unseen gun: the gun goes back into Blue's pool, told to Blue
// and the gamemaster only, and Red is told what he would be told without it, the replay's action count
// included.
TEST_F(WhatRedCannotSeeHeCannotChange, BluesUnseenPieceInRedsPoolGoesHomeWhenTheCommandMustMoveIt) {
  const std::vector<Row> rows = {
      {"Edit > Pools: Red's pool, Delete Pool", {delete_pool}},
      {"Red's pieces into his pool, then his pool deleted", {remove_reds_into_his_pool, delete_pool}},
      {"Red's pool given to Blue, then Red's pool deleted", {transfer, delete_pool}},
      {"Red's pool's pieces deleted, then Red's pool deleted", {delete_pieces, delete_pool}},
      {"Red's pool deleted, then the replay cleared", {delete_pool, clear}},
      {"Red's pool deleted, then undone", {delete_pool, undone}},
      {"Red's pool deleted, then Blue's undo and Blue's clear", {delete_pool, blues_undo, blues_clear}},
      {"Red's pool deleted, then watched from its second action",
       {delete_pool, watched_from_the_second_action}},
      {"the replay cleared, Red's pool deleted, then watched from its second action",
       {clear, delete_pool, watched_from_the_second_action}},
  };
  run_rows(*this, rows, Copy::blues_unseen_in_reds_pool, [](T& t) {
    const unit_info_struct& u = piece(t.gun_in_reds_pool);
    EXPECT_TRUE((u.flags & unit_in_pool) && pool_exists(u.location) &&
                keeper_of(Thing::pool_of(u.location)) == blue)
        << "Blue's gun is back in a pool of Blue's";
    EXPECT_EQ(u.hidden, 2);
  });
}

// Without a gamemaster the board's size is changed with every other player's agreement, and an agreement
// names what of his the change takes. The password box each player is asked in names the new size and which
// edges go, the same for every player whatever stands there, for the player who asks is at the screen; once
// a player has given his password, he alone is told what of his stands on the trimmed edges, and his No
// refuses the trim.
class AnAgreementNamesWhatItTakes : public WhatRedCannotSeeHeCannotChange {
 public:
  // Blue's pieces and the card he played face down brought onto the left edge, as Red has the game open.
  std::vector<std::string> onto_the_edge() {
    std::vector<std::string> names;
    int row = 2;
    for (int p = 0; p < unit_count && names.size() < 3; ++p) {
      unit_info_struct& u = piece(p);
      if (is_card_piece(p) || (u.flags & unit_in_pool) || !on_board(u.location) ||
          keeper_of(Thing::piece_of(p)) != blue)
        continue;
      u.location = (row += 2) * map_cols + (names.size() % 2);
      names.push_back(name_of(u.name, sizeof u.name));
    }
    for (int p : blues_cards)
      if (!(piece(p).flags & unit_in_pool)) piece(p).location = (row += 2) * map_cols;
    rebuild_hex_piece_counts();
    return names;
  }
  // Advanced > Resize Board, the left edge trimmed by 2; each password box's text kept by whose it is, and
  // Blue's answer to what the trim takes of his.
  std::map<std::string, std::string> asked;
  void trim_answering(int blues_answer) {
    script->on_every_open("ID_password_form", [this](Form& f) {
      asked[f.caption()] = f.text("label_1");
      if (asked.size() == 1) {
        EXPECT_TRUE(f.screenshot((kvr_test::output_dir() / "password_form_trim_agreement.png").string()));
      }
      for (int p = 0; p < player_count(); ++p)
        if (f.caption() == "Password Verification: " + player_name(p)) f.type("textbox", demo_password(p));
      f.click("ok_button");
    });
    script->answer_box(wfc::id_ok, "Utility Warning");
    script->answer_box(blues_answer, "What the Change Takes: Blue");
    script->on_open("ID_adjust_map_size_form", [blues_answer](Form& f) {
      f.check("optb_4").spin("updown_2", 1);
      f.click("ok_button");
      // Refused, the dialog stays open with its numbers.
      EXPECT_EQ(f.is_open(), blues_answer != wfc::id_yes);
      if (f.is_open()) f.click("cb_2");
    });
    window().pick_menu(1115);
  }
};

TEST_F(AnAgreementNamesWhatItTakes, TheTrimTellsEachPlayerWhatOfHisItTakes) {
  ASSERT_NO_FATAL_FAILURE(stage(Copy::demo, false));
  // Nothing of Blue's on the left edge: each is asked the same, and nobody is told that anything of his goes.
  ASSERT_NO_FATAL_FAILURE(open_as_red());
  trim_answering(wfc::id_yes);
  const std::map<std::string, std::string> nothing_there = asked;
  for (const wfc::BoxRecord& b : script->boxes()) EXPECT_NE(b.caption, "What the Change Takes: Blue");
  ASSERT_EQ(nothing_there.size(), 2u);
  for (const auto& [caption, text] : nothing_there)
    EXPECT_EQ(
        text,
        "Red asks to change what the game keeps for every player:\nBoard Size set to 28 x 20: the left 2 "
        "columns trimmed off; what stands on the trimmed edges leaves the game; the replay is cleared\n\nEnter "
        "your password if you agree:")
        << caption;

  // Three of Blue's pieces and the card he played face down on the left edge: the boxes before the
  // passwords read as they did, and Blue, once he has given his, is told what of his goes.
  ASSERT_NO_FATAL_FAILURE(open_as_red());
  asked.clear();
  const std::vector<std::string> names = onto_the_edge();
  ASSERT_EQ(names.size(), 3u);
  trim_answering(wfc::id_yes);
  EXPECT_TRUE(script->all_answers_used()) << script->unused_answers();
  EXPECT_EQ(asked, nothing_there);
  const wfc::BoxRecord* his = nullptr;
  for (const wfc::BoxRecord& b : script->boxes())
    if (b.caption.rfind("What the Change Takes: ", 0) == 0) {
      EXPECT_EQ(his, nullptr) << "asked twice, or asked of a player who keeps nothing there: " << b.caption;
      his = &b;
    }
  ASSERT_NE(his, nullptr);
  std::string face_down;
  for (int p : blues_cards)
    if (!(piece(p).flags & unit_in_pool)) face_down = name_of(class_at(piece(p).class_index)->name, 25);
  EXPECT_EQ(his->text,
            "Blue, the change takes what is yours:\n\r3 pieces of yours stand on the trimmed edges and "
            "leave the game with them:\n\r" +
                names[0] + ", " + names[1] + ", " + names[2] +
                "\n\r1 card you played face down there leaves the game:\n\r" + face_down +
                "\n\r\n\rDo you agree?");
  EXPECT_EQ(his->buttons, wfc::Buttons::yes_no);
  EXPECT_EQ(map_cols, kvr_demo::demo_cols - 2);

  // His No refuses the trim: nothing changes, and Red is told that every other player must agree.
  ASSERT_NO_FATAL_FAILURE(open_as_red());
  onto_the_edge();
  const std::vector<Kept> before = [] {
    std::vector<Kept> k;
    for (int p = 0; p < unit_count; ++p) k.push_back(kept_of(p));
    return k;
  }();
  const int actions = static_cast<int>(replay_action_openers().size());
  trim_answering(wfc::id_no);
  EXPECT_EQ(map_cols, kvr_demo::demo_cols);
  for (int p = 0; p < unit_count; ++p) EXPECT_TRUE(kept_of(p) == before[static_cast<std::size_t>(p)]) << p;
  EXPECT_EQ(static_cast<int>(replay_action_openers().size()), actions);
  ASSERT_FALSE(script->boxes().empty());
  EXPECT_EQ(script->boxes().back().caption, "Adjust Board/Playing Area Size");
  EXPECT_NE(script->boxes().back().text.find("every other player must agree"), std::string::npos);
}

}  // namespace what_red_cannot_see_case
}  // namespace kvrgame::test
