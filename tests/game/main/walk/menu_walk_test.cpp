// The walk: every item of the menu bar and of the three popups chosen in every state it can be chosen in,
// on copies of the demo, with every dialog and box cancelled. Each choice must do something that can be
// seen (a form opened, a box, a file dialog, the help, a setting, the model, the mode, a file, the board
// drawn again), except the few items listed with their reasons.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/data/files/game_file.h"
#include "game/data/files/open_game.h"
#include "game/data/forms/info_page_form.h"
#include "game/data/forms/status_line.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/preferences.h"
#include "game/data/model/sounds.h"
#include "game/main/card_count.h"
#include "game/play/board_moves.h"
#include "game/players/rules/visibility.h"
#include "game/pools/card_windows.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/record/replay_card_actions.h"
#include "game/replay/record/replay_stream.h"
#include "game/replay/record/turns.h"
#include "game/replay/replay_settings.h"
#include "game/view/view_state.h"
#include "platform/shell/help.h"
#include "tests/game/pools/card_demo_fixture.h"
#include "tests/support/menu_items.h"

namespace kvrgame::test {
namespace {

// What can be seen of the program from outside a command.
struct Seen {
  std::size_t forms = 0, boxes = 0, file_dialogs = 0, popups = 0;
  std::string unused;  // the queued print and page-setup answers still unused
  std::string help;
  std::string settings, model, mode, files, windows;
  bool board_drawn = false;
};

template <class T>
void add_bytes(std::string& s, const T& v) {
  s.append(reinterpret_cast<const char*>(&v), sizeof v);
}

std::string settings_bytes() {
  std::string s;
  for (auto v : {sound_on,
                 fast_draw,
                 grid_display,
                 show_hexlines,
                 show_hexsides,
                 show_placenames,
                 show_pieces_flags,
                 rmb_mode,
                 scale_info_bitmaps,
                 use_elevations,
                 auto_reveal_moving_range,
                 auto_reveal_moving_los,
                 combat_reveal,
                 ask_place_from_pools,
                 ask_remove_to_pool,
                 auto_place_from_pool,
                 auto_remove_to_pool,
                 sort_classes,
                 combat_flags,
                 default_comment_text,
                 resizable_forms,
                 autosave_on,
                 stack_display_by_zoom[0],
                 stack_display_by_zoom[1],
                 stack_display_by_zoom[2],
                 combat_class_value_mask,
                 combat_piece_value_mask})
    add_bytes(s, v);
  return s;
}

std::string model_bytes() {
  std::string s;
  add_bytes(s, game_changed);
  add_bytes(s, unit_count);
  add_bytes(s, game_turn);
  add_bytes(s, logged_on_player);
  s += std::to_string(replay_action_openers().size());
  if (unit_info)
    for (int p = 0; p < unit_count; ++p) add_bytes(s, unit_info[static_cast<std::size_t>(p)]);
  if (class_array)
    for (std::size_t c = 0; c < class_end_index(); ++c) add_bytes(s, class_array[c]);
  if (pool_array)
    for (std::size_t p = 0; p < pool_array.size(); ++p) add_bytes(s, pool_array[p].count);
  return s;
}

std::string mode_bytes(main_form* form) {
  std::string s;
  add_bytes(s, click_mode);
  add_bytes(s, los_check_mode);
  add_bytes(s, zoom_level);
  add_bytes(s, view_top_left_hex);
  add_bytes(s, moving_piece_list[0]);
  if (form) add_bytes(s, form->status_mode);
  return s;
}

std::string files_listing(const std::string& folder) {
  std::ostringstream out;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
    if (!e.is_regular_file()) continue;
    out << e.path().string() << ' ' << e.file_size() << ' ' << e.last_write_time().time_since_epoch().count()
        << '\n';
  }
  return out.str();
}

std::string windows_open() {
  std::string s;
  for (auto* p : info_page_forms) s += p ? '1' : '0';
  for (auto* d : deck_forms) s += d && d->visible() ? '1' : '0';
  for (auto* h : hand_forms) s += h && h->visible() ? '1' : '0';
  return s;
}

class MenuWalk : public CardDemo {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CardDemo::SetUp());
    std::ofstream(dir.file("KVR2.html")) << "<html><a name=\"index\">Help index</a></html>";
    std::ofstream(dir.file("KVR2MAN.html")) << "<html>Manual</html>";
  }

  // Opens the demo anew with `player` logged on (-1 the visitor).
  void reopen(int player) {
    ASSERT_NO_FATAL_FAILURE(reopen_as(player, [] { rmb_mode = 0; }));
  }

  void close_extra_windows() {
    shell::close_help();
    for (auto*& p : info_page_forms) {
      delete p;
      p = nullptr;
    }
    for (auto* d : deck_forms)
      if (d && d->visible()) d->hide();
    for (auto* h : hand_forms)
      if (h && h->visible()) h->hide();
  }

  Seen seen(const wfc::testing::Script& s) {
    Seen v;
    v.forms = s.opened_forms().size();
    v.boxes = s.boxes().size();
    v.file_dialogs = s.file_dialogs().size();
    v.popups = s.popups().size();
    v.unused = s.unused_answers();
    v.help = shell::help_page_shown();
    v.settings = settings_bytes();
    v.model = model_bytes();
    v.mode = mode_bytes(main_form_ptr);
    v.files = files_listing(dir.folder());
    v.windows = windows_open();
    // The mark left in the board view: gone when the view was drawn again.
    v.board_drawn = main_form_ptr && !map_view_bitmap.empty() && map_view_bitmap.pixel(0, 0) != mark_colour;
    if (mark_colour == gdi::invalid_color) v.board_drawn = false;
    return v;
  }
  // A colour the view's bitmap keeps exactly and that its corner does not already show.
  void mark_board() {
    mark_colour = gdi::invalid_color;
    if (map_view_bitmap.empty()) return;
    const gdi::Color old = map_view_bitmap.pixel(0, 0);
    map_view_bitmap.set_pixel(0, 0, old == gdi::rgb(8, 16, 24) ? gdi::rgb(240, 8, 8) : gdi::rgb(8, 16, 24));
    mark_colour = map_view_bitmap.pixel(0, 0);
    if (mark_colour == old) mark_colour = gdi::invalid_color;
  }

  // What the choice did, as words; empty when nothing could be seen.
  static std::string did(const Seen& a, const Seen& b) {
    std::string out;
    auto add = [&out](const char* w) { out += std::string(out.empty() ? "" : ", ") + w; };
    if (b.forms != a.forms) add("form");
    if (b.boxes != a.boxes) add("box");
    if (b.file_dialogs != a.file_dialogs) add("file dialog");
    // The popup the walk opens to choose the item is not the item's doing; a popup the item opens is.
    if (b.popups > a.popups + 1) add("popup");
    if (b.unused != a.unused) add("print dialog");
    if (b.help != a.help) add("help");
    if (b.settings != a.settings) add("setting");
    if (b.model != a.model) add("model");
    if (b.mode != a.mode) add("mode");
    if (b.files != a.files) add("file");
    if (b.windows != a.windows) add("window");
    if (b.board_drawn) add("board drawn");
    return out;
  }

  // Chooses the item with `choose` inside a script of its own that cancels whatever asks; records the effect.
  void try_item(const std::string& state, int id, const std::function<void(wfc::testing::Script&)>& choose) {
    // One box answered from a queue keeps the unattended answers from looking like a loop.
    script.answer_box(wfc::id_ok, "Walk");
    wfc::message_box("Walk", "next item", wfc::Icon::information);
    close_extra_windows();
    game_changed = 0;
    wfc::testing::Script s;
    s.answer_unqueued([](const wfc::BoxRecord&) { return 0; });
    s.on_any_open([](wfc::testing::Form& f) {
      if (f.is_open()) f.press_escape();
      if (f.is_open()) f.close();
      if (f.is_open()) f.form().destroy(wfc::id_cancel);
    });
    s.cancel_print();
    s.answer_page_setup(false);
    const auto started = std::chrono::steady_clock::now();
    mark_board();
    const Seen before = seen(s);
    choose(s);
    script.deliver_posted();
    const Seen after = seen(s);
    const std::string what = did(before, after);
    record[state + " " + std::to_string(id)] = what;
    if (std::getenv("KVR_WALK_LOG")) {
      std::string names;
      for (std::size_t i = before.forms; i < s.opened_forms().size(); ++i) names += " " + s.opened_forms()[i];
      const auto ms =
          std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
      std::printf("walk %s %d: %s [%s] %lld ms\n", state.c_str(), id, what.c_str(), names.c_str(),
                  static_cast<long long>(ms.count()));
    }
    if (what.empty() && !exempt(state, id)) nothing.push_back(state + ": " + std::to_string(id));
  }

  // Items the commands make do nothing in a state, each with its reason.
  static bool exempt(const std::string& state, int id) {
    static const std::map<int, const char*> always = {
        {1067, "Sound On sets sound_on, which the demo has on already"},
        {1082, "Normal is the right-button mode the walk runs in"},
    };
    if (always.count(id)) return true;
    // Off the board no location is chosen: the location-bound items do nothing (Move, Remove, Flip and the
    // line-of-sight items always did; Add Pieces is made to do the same).
    if (state.find("off-board") != std::string::npos && (id == 10002 || id == 10009 || id == 10010))
      return true;
    return false;
  }

  // The bar's items that can be chosen now (after the bar's init), in menu order.
  std::vector<int> enabled_bar_items() {
    std::vector<int> ids;
    form->Mainmenu.raise(wfc::ev::menu_init);
    kvr_test::add_enabled_items(form->Mainmenu, ids);
    return ids;
  }

  // Sets the board mode of a state on the open demo.
  void enter_mode(const std::string& mode) {
    // The demo's elevations are on; Use Elevations, chosen earlier in the walk, turns them off, and the
    // line-of-sight items after it would be walked disabled.
    use_elevations = 1;
    click_mode = 0;
    los_check_mode = 0;
    moving_piece_list[0] = -1;
    attacker_list[0] = -1;
    if (mode == "move" || mode == "combat") {
      int piece = -1;
      for (int p = 0; p < unit_count && piece < 0; ++p)
        if ((unit_info[static_cast<std::size_t>(p)].flags & unit_in_pool) == 0 &&
            unit_info[static_cast<std::size_t>(p)].location < hex_count && unit_visibility(p) == 3)
          piece = p;
      ASSERT_GE(piece, 0);
      if (mode == "move") {
        click_mode = 2;
        moving_piece_list[0] = piece;
        moving_piece_list[1] = -1;
        move_path[0] = end_location;
      } else {
        click_mode = 3;
        attacker_list[0] = piece;
        attacker_list[1] = -1;
      }
    } else if (mode == "los") {
      use_elevations = 1;
      click_mode = 7;
      los_check_mode = 1;
    }
    update_tool_buttons(*form);
  }

  void walk_bar(int player, const std::string& mode) {
    const std::string state =
        (player == -1 ? std::string("visitor") : "player " + std::to_string(player)) + " " + mode;
    ASSERT_NO_FATAL_FAILURE(reopen(player));
    enter_mode(mode);
    for (int id : enabled_bar_items()) {
      if (!unit_info || logged_on_player != player || main_form_ptr != form) {
        ASSERT_NO_FATAL_FAILURE(reopen(player));
      }
      enter_mode(mode);
      if (!form->Mainmenu.find(id)) continue;
      try_item(state, id, [this, id](wfc::testing::Script&) { form->Mainmenu.choose(id); });
    }
  }

  gdi::Color mark_colour = gdi::invalid_color;
  std::map<std::string, std::string> record;
  std::vector<std::string> nothing;
};

TEST_F(MenuWalk, BarWithoutAGame) {
  close_game_to_nothing();
  remove_game_menus(*form);
  show_status_line(*form, status::no_game);
  form->Mainmenu.raise(wfc::ev::menu_init);
  std::vector<int> ids = enabled_bar_items();
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 1017), 0) << "the game menus are out of the bar";
  for (int id : ids) {
    if (unit_info) {
      close_game_to_nothing();
      remove_game_menus(*form);
    }
    try_item("no game", id, [this, id](wfc::testing::Script&) { form->Mainmenu.choose(id); });
  }
  EXPECT_EQ(nothing, std::vector<std::string>{});
}

TEST_F(MenuWalk, BarAsVisitorPlayerAndGamemasterInEveryMode) {
  for (int player : {-1, 1, 0})
    for (const char* mode : {"normal", "move", "combat", "los"}) {
      if (player != 1 && std::string(mode) != "normal") continue;
      ASSERT_NO_FATAL_FAILURE(walk_bar(player, mode));
    }
  EXPECT_EQ(nothing, std::vector<std::string>{});
}

// The gamemaster chooses every item of the bar, every dialog and box cancelled, saving the game after each
// item that changed the model: a card lying face down on the board is still face down in the tables and in
// the file written, unless the replay records a flip of it. Showing, listing or checking a card never turns
// it. (A save after an item that left every record as it was would write the same tables again.)
TEST_F(MenuWalk, ACardStaysFaceDownUntilAFlipIsRecorded) {
  constexpr int gamemaster = 0;
  // The whole demo, its deck and cards and Blue's recorded turn with it.
  parts = kvr_demo::DemoParts{};
  ASSERT_NO_FATAL_FAILURE(reopen(gamemaster));
  // The demo's face-down cards, by their class (each card of the demo has a class of its own).
  std::vector<int> face_down;
  for (int p = 0; p < unit_count; ++p) {
    const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    if (u.value_types[0] == card_value_type && (u.flags & unit_in_pool) == 0 && u.location >= 0 &&
        u.location < hex_count && u.hidden != 0)
      face_down.push_back(u.class_index);
  }
  ASSERT_FALSE(face_down.empty());
  auto flip_recorded = [](int card) {
    for (int o : replay_action_openers()) {
      const std::size_t at = static_cast<std::size_t>(o);
      if (replay_array[at + 1] == replay_kind_board_card && replay_array[at + 5] == card_flipped_action &&
          replay_array[at + 3] * 250 + replay_array[at + 4] == card)
        return true;
    }
    return false;
  };
  // Each of those cards still on the board is face down in `pieces`.
  auto expect_face_down = [&](const unit_info_struct* pieces, int count, const std::string& where) {
    for (int cls : face_down)
      for (int p = 0; p < count; ++p) {
        const unit_info_struct& u = pieces[p];
        if (u.class_index != cls || u.value_types[0] != card_value_type || (u.flags & unit_in_pool) ||
            u.location < 0 || u.location >= hex_count || flip_recorded(p))
          continue;
        EXPECT_NE(u.hidden, 0) << "card " << p << " turned face up " << where;
      }
  };
  const std::string state = "gamemaster saving";
  int saves = 0;
  for (int id : enabled_bar_items()) {
    if (!unit_info || logged_on_player != gamemaster || main_form_ptr != form) {
      ASSERT_NO_FATAL_FAILURE(reopen(gamemaster));
    }
    enter_mode("normal");
    if (!form->Mainmenu.find(id)) continue;
    try_item(state, id, [this, id](wfc::testing::Script&) { form->Mainmenu.choose(id); });
    if (!unit_info || logged_on_player != gamemaster || main_form_ptr != form) continue;
    const std::string item = "by item " + std::to_string(id);
    expect_face_down(&unit_info[0], unit_count, item);
    if (record[state + " " + std::to_string(id)].find("model") == std::string::npos) continue;
    // File > Save, whatever mode the item left.
    click_mode = 0;
    clear_play_lists();
    update_tool_buttons(*form);
    const std::vector<std::uint8_t> before = file_bytes(game_file_path.path());
    {
      wfc::testing::Script s;
      s.answer_unqueued([](const wfc::BoxRecord&) { return 0; });
      form->Mainmenu.choose(1005);
    }
    const std::vector<std::uint8_t> saved = file_bytes(game_file_path.path());
    ASSERT_NE(saved, before) << "the save after item " << id << " wrote nothing";
    ++saves;
    expect_face_down(&unit_info[0], unit_count, item + ", then saved");
    wfc::ByteReader in(saved);
    ImportSource file;
    ASSERT_TRUE(read_import_sections(in, file));
    expect_face_down(&file.pieces[0], static_cast<int>(file.pieces.size()) - 1, item + ", in the saved file");
  }
  // Hide All But Top Pieces among them, which once turned the card.
  EXPECT_GE(saves, 5);
  EXPECT_NE(record[state + " 1122"].find("model"), std::string::npos);
}

TEST_F(MenuWalk, PopupsOverEveryKindOfLocation) {
  use_elevations = 1;
  const int empty = empty_location();
  int occupied = -1;
  for (int p = 0; p < unit_count && occupied < 0; ++p) {
    const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    if ((u.flags & unit_in_pool) == 0 && u.location < hex_count && unit_visibility(p) == 3)
      occupied = u.location;
  }
  ASSERT_GE(occupied, 0);
  // A pixel of the view that lies off the board, when the board leaves one.
  int off_x = -1, off_y = -1;
  for (int y = map_view_height - 1; y > 0 && off_x < 0; y -= 7)
    for (int x = map_view_width - 1; x > 0 && off_x < 0; x -= 7)
      if (pixel_to_hex(x, y) == end_location) off_x = x, off_y = y;

  struct Place {
    const char* name;
    int location;
  };
  for (int zoom : {0, 1}) {
    for (const Place& place : {Place{"occupied", occupied}, Place{"empty", empty}, Place{"off-board", -1}}) {
      const std::string state =
          std::string("right button ") + place.name + " zoom " + std::to_string(zoom + 1);
      for (int id : {10000, 10001, 10002, 10003, 10005, 10006, 10007, 10009, 10010}) {
        if (!unit_info) {
          ASSERT_NO_FATAL_FAILURE(reopen(1));
        }
        // Each choice on the demo as it opened: what Remove All took off comes back.
        if (id == 10000 || id == 10002) {
          ASSERT_NO_FATAL_FAILURE(reopen(1));
        }
        use_elevations = 1;
        rmb_mode = 0;
        enter_mode("normal");
        if (zoom_level != zoom) {
          zoom_level = static_cast<std::uint8_t>(zoom);
          wait_cursor_redraw(*form);
        }
        // Is the item enabled there?
        if (place.location >= 0) {
          auto [x, y] = point_of(place.location);
          click_x = x, click_y = y;
        } else {
          click_x = off_x, click_y = off_y;
        }
        selected_hex = place.location >= 0 ? place.location : end_location;
        form->rmb_options.raise(wfc::ev::popup_init);
        if (!form->rmb_options.enabled(id)) continue;
        try_item(state, id, [&](wfc::testing::Script& s) {
          s.answer_popup(id);
          if (place.location >= 0) {
            right_click(place.location);
          } else if (off_x >= 0) {
            window().right_click("mapscreen_frame", off_x, off_y);
          } else {
            form->rmb_options.show_at(0, 0, form);
          }
        });
      }
    }
  }

  // The build menu.
  for (int id : {10000, 10001, 10002, 10004, 10005, 10006, 10007}) {
    if (!unit_info) {
      ASSERT_NO_FATAL_FAILURE(reopen(1));
    }
    try_item("build menu", id, [this, id](wfc::testing::Script& s) {
      s.answer_popup(id);
      form->hammer_menu.show_at(0, 0, form);
    });
  }
  EXPECT_EQ(nothing, std::vector<std::string>{});
}

TEST_F(MenuWalk, CardMenuOverOneAndTwoCards) {
  const int deck = make_deck(2);
  ASSERT_GE(deck, 0);
  make_hand("North", 0);
  const int alone = empty_location(), pair = empty_location(1);
  auto play = [&](int location) {
    open_deck_window(deck_number_of_pool(deck));
    wfc::testing::Form(*deck_forms[deck_number_of_pool(deck)]).click("play_top_card");
    script.deliver_posted();
    left_click(location);
    script.deliver_posted();
  };
  play(alone);
  play(pair);
  play(pair);
  for (auto [name, location] : {std::pair<const char*, int>{"one card", alone}, {"two cards", pair}})
    for (int id : {10000, 10002, 10003, 10005, 10007, 10009}) {
      enter_mode("normal");
      try_item(std::string("card menu ") + name, id, [&, id](wfc::testing::Script& s) {
        s.answer_popup(id);
        left_click(location);
      });
      // A card returned or moved is put back for the next item.
      if (count_cards_at_location(*form, location) == 0 || click_mode != 0) {
        click_mode = 0;
        clear_play_lists();
      }
      if (count_cards_at_location(*form, location) < (location == pair ? 2 : 1)) play(location);
    }
  EXPECT_EQ(nothing, std::vector<std::string>{});
}

}  // namespace
}  // namespace kvrgame::test
