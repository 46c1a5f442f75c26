// The opponent's look: Blue keeps a piece out of sight, a piece shown only by its hidden symbol, a piece in
// his pool, a card face down on the board and a card in his hand, each under a name found nowhere else, and
// his turn's combat, move, removal and placement are in the replay. Red, then the visitor, does everything
// a player can do with the game (every command of the menu bar, the popups over Blue's locations, the tool
// buttons, the cycle, the pointer over the board, every printout to a text file and to a PDF, the whole
// replay) while every text the program shows is collected: captions, labels, list rows, tool tips, the
// information boxes, the status line, every message box, the files written. None may name a secret, and
// none may tell where the piece out of sight is or went, or the pool it came from. The demo's own hidden
// pieces of both sides are secrets too: the visitor sees neither side's, Red and Blue only their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/data/forms/info_page_form.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/preferences.h"
#include "game/main/cycle_units.h"
#include "game/pieces/rules/unit_table.h"
#include "game/play/additional_instruction_form.h"
#include "game/play/board_moves.h"
#include "game/players/rules/visibility.h"
#include "game/pools/card_windows.h"
#include "game/pools/cards.h"
#include "game/replay/control_replay_form.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "game/view/draw_board.h"
#include "game/view/location_names.h"
#include "game/view/scrolling.h"
#include "game/view/view_state.h"
#include "platform/gdi/bitmap.h"
#include "platform/shell/help.h"
#include "tests/game/pools/card_demo_fixture.h"
#include "tests/support/menu_items.h"
#include "tests/support/shown_texts.h"
#include "tests/support/sight.h"

namespace kvrgame::test {
namespace {

using wfc::testing::Form;

constexpr int blue_player = 1, red_player = 2, visitor_player = -1;

// The names of Blue's secrets, each found nowhere else in the game.
const char* const lancers = "Seventh Secret Lancers";  // out of sight on the board
const char* const hussars = "Eighth Secret Hussars";   // shown by its hidden symbol only
const char* const reserve = "Ninth Secret Reserve";    // in Blue's pool, which only Blue may list
const char* const ace = "Tenth Secret Ace";            // a card face down on the board
const char* const queen = "Eleventh Secret Queen";     // a card in Blue's hand
// The demo's own hidden pieces, renamed so that their names too are found nowhere else: each side's gun
// out of sight and its infantry shown by the hidden symbol only.
const char* const blue_gunners = "Twelfth Secret Gunners";
const char* const blue_rifles = "Thirteenth Secret Rifles";
const char* const red_gunners = "Fourteenth Secret Gunners";
const char* const red_rifles = "Fifteenth Secret Rifles";
// The card set: its back, the two secret cards and two more that stay in the deck.
const std::vector<std::string> card_names = {"Card Back", ace, queen, "Card Three", "Card Four"};

// `text` with every file path taken out: the test's own folder carries a process number and a count,
// which may read as a location's number.
std::string without_paths(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const bool starts = text[i] == '/' && (i == 0 || std::isspace(static_cast<unsigned char>(text[i - 1])));
    if (!starts) {
      out += text[i++];
      continue;
    }
    while (i < text.size() && text[i] != '\0' && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    out += "<path>";
  }
  return out;
}

std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class OpponentSight : public CardDemo {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CardDemo::SetUp());
    ASSERT_NO_FATAL_FAILURE(stage_blues_turn());
    out = dir.folder() + "out/";
    std::filesystem::create_directories(out);
    std::ofstream(dir.file("KVR2.html")) << "<html><a name=\"index\">Help index</a></html>";
    std::ofstream(dir.file("KVR2MAN.html")) << "<html>Manual</html>";
  }

  static unit_info_struct& piece(int p) { return unit_info[static_cast<std::size_t>(p)]; }
  static void rename(int p, const char* name) {
    std::memset(piece(p).name, 0, sizeof piece(p).name);
    std::memcpy(piece(p).name, name, std::min(std::strlen(name), sizeof piece(p).name - 1));
  }
  static int piece_named(const std::string& name) {
    for (int p = 0; p < unit_count; ++p)
      if (std::string(piece(p).name) == name) return p;
    return -1;
  }
  static int card_of_class(const std::string& name) {
    for (int p = 0; p < unit_count; ++p)
      if (is_card_piece(p) && std::string(class_at(piece(p).class_index)->name) == name) return p;
    return -1;
  }

  // Blue's secrets and his turn, made as Blue and saved.
  void stage_blues_turn() {
    show_combat_instructions = show_cycle_instructions = show_move_instructions = 0;
    player_array[blue_player].flags |= 4;  // Blue's pool pieces are always hidden
    // Sight reaches three locations, as far as the reveals by range: the walk's reveal by line of sight
    // finds nothing of Blue's, whose secrets stand far from every Red piece.
    los_max_range = 3;
    // Blue's artillery has no hidden symbol: hidden, it is out of the others' sight.
    class_array[2].hidden_symbol = no_symbol;
    out_of_sight = piece_named("Blue 1. Art");
    symbol_only = piece_named("Blue 1. Inf");
    pooled = piece_named("Blue 5. Arm");
    const int red_defender = piece_named("Red 1. Inf");
    ASSERT_GE(out_of_sight, 0);
    ASSERT_GE(symbol_only, 0);
    ASSERT_GE(pooled, 0);
    ASSERT_GE(red_defender, 0);
    ASSERT_TRUE(piece(pooled).flags & unit_in_pool);
    rename(out_of_sight, lancers);
    piece(out_of_sight).hidden = 2;
    rename(symbol_only, hussars);
    piece(symbol_only).hidden = 2;
    rename(pooled, reserve);
    piece(pooled).class_index = 2;
    piece(pooled).hidden = 2;
    blue_pool = piece(pooled).location;

    // The cards: a deck of the set, Blue's hand, one card face down on the board and one in the hand.
    set_path = write_card_set(dir.folder() + "sets/", "SECRETS", card_names);
    const int deck = make_deck(1);
    ASSERT_GE(deck, 0);
    const int hand = make_hand("Blue Hand", 3);
    ASSERT_GE(hand, 0);
    const int ace_card = card_of_class(ace), queen_card = card_of_class(queen);
    ASSERT_GE(ace_card, 0);
    ASSERT_GE(queen_card, 0);
    transfer_card(queen_card, deck, hand);
    face_down_at = empty_location(3);
    ASSERT_GE(face_down_at, 0);
    --pool_array[static_cast<std::size_t>(deck)].count;
    piece(ace_card).location = face_down_at;
    piece(ace_card).flags = 0;
    piece(ace_card).hidden = 1;
    piece(ace_card).value_types[1] = blue_player;  // Blue played it: his to turn or take
    rebuild_hex_piece_counts();

    // The demo's hidden pieces keep the hidden state the demo gave them.
    const std::pair<const char*, const char*> demo_secrets[] = {
        {"Blue 2. Art", blue_gunners}, {"Blue 6. Inf", blue_rifles},
        {"Red 2. Art", red_gunners},   {"Red 6. Inf", red_rifles}};
    for (auto [name, secret] : demo_secrets) {
      const int p = piece_named(name);
      ASSERT_GE(p, 0) << name;
      ASSERT_EQ(piece(p).hidden, 2) << name;
      rename(p, secret);
    }

    // Blue's turn: the piece out of sight attacks, moves and goes into Blue's pool, the pooled one comes out
    // in its place, and the piece shown by its symbol moves with an open one.
    hidden_path = {piece(out_of_sight).location, piece(out_of_sight).location - map_cols,
                   piece(out_of_sight).location - 2 * map_cols};
    for (int n : hidden_path)
      ASSERT_TRUE(n == hidden_path[0] || hex_piece_count[static_cast<std::size_t>(n)] == 0);
    ASSERT_TRUE(replay_start_new());
    const int attackers[] = {out_of_sight, -1}, defenders[] = {red_defender, -1};
    replay_record_combat(attackers, defenders);
    const int path[] = {hidden_path[0], hidden_path[1], hidden_path[2], 63000};
    const int movers[] = {out_of_sight, -1};
    replay_record_move(0, movers, path);
    replay_record_unit_removed(out_of_sight, hidden_path[2], 1, blue_pool);
    replay_record_unit_placed(pooled, 2, 1, blue_pool, hidden_path[1]);
    // The piece shown by its symbol moves beside an open one: the move records the lower hidden state.
    const int open_infantry = piece_named("Blue 2. Inf");
    ASSERT_GE(open_infantry, 0);
    const int from = piece(symbol_only).location;
    const int pair[] = {symbol_only, open_infantry, -1}, pair_path[] = {from, from + 1, 63000};
    replay_record_move(0, pair, pair_path);
    // Two groups placed at once: two guns out of the others' sight, then a gun with an open company.
    sight::place_group(empty_location(5), {{2, 2}, {2, 2}});
    sight::place_group(empty_location(6), {{2, 2}, {0, 0}});
    // A roll, with what Blue typed in the dice window: his words in a frame of his, read as the rest.
    const int roll[] = {4, 2};
    replay_record_die_roll(2, 6, roll);
    replay_record_roll_comment("Hold the ford  Roll Results:  4, 2  \r\nComment from Red:  Agreed");
    window().pick_menu(1005);
    ASSERT_EQ(game_changed, 0);
  }

  // Through the visibility rules and the drawn board: every piece on the board the viewer may not see at
  // all is drawn nowhere, its location in view looking exactly as it does with the piece taken away (no
  // symbol, no stack, no count of it).
  void expect_unseen_pieces_not_drawn() {
    std::vector<int> unseen;
    for (int p = 0; p < unit_count; ++p)
      if (piece(p).location >= 0 && piece(p).location < hex_count && !(piece(p).flags & unit_in_pool) &&
          unit_visibility(p) == 0)
        unseen.push_back(p);
    EXPECT_FALSE(unseen.empty());
    // The piece shown by its hidden symbol is drawn: taking it away changes the picture.
    unseen.push_back(symbol_only);
    for (int p : unseen) {
      const int at = piece(p).location;
      scroll_hex_into_view(at);
      redraw_board();
      const gdi::Bitmap drawn = map_view_bitmap.clone();
      piece(p).location = unit_free_location;
      rebuild_hex_piece_counts();
      redraw_board();
      EXPECT_EQ(map_view_bitmap.same_pixels(drawn), p != symbol_only) << "piece " << p << " at " << at;
      piece(p).location = at;
      rebuild_hex_piece_counts();
      redraw_board();
    }
  }

  // What the viewer was shown, with the step that showed it. The menus are read as the bar shows them when
  // it opens, at the start and after the walk through them.
  void collect(const std::string& step, std::vector<ShownText>* also = nullptr, bool menus = false) {
    if (menus && form) form->Mainmenu.raise(wfc::ev::menu_init);
    for (ShownText t : shown_texts(menus)) {
      t.where = step + " | " + t.where;
      if (also) also->push_back(t);
      seen.push_back(std::move(t));
    }
  }
  void collect_boxes(const std::string& step, const wfc::testing::Script& s, std::size_t from = 0) {
    for (std::size_t i = from; i < s.boxes().size(); ++i)
      seen.push_back({step + " | message box", s.boxes()[i].caption + "\n" + s.boxes()[i].text});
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

  // A form's lists as a person looks through them: a few lines of each picked in turn, and the form read
  // after each (what a pick opens is read and closed in turn, without looking further into it).
  void pick_lines(Form& f, const std::string& step) {
    if (picking) return;
    picking = true;
    for (const std::string& name : list_names(open_window(f.resource())))
      for (int i = 0; i < std::min(f.count(name), 4); ++i) {
        if (!f.is_open() || !f.visible(name) || !f.enabled(name)) break;
        f.select(name, i);
        for (ShownText t : shown_texts_of(open_window(f.resource()))) {
          t.where = step + " " + name + " line " + std::to_string(i) + " | " + t.where;
          seen.push_back(std::move(t));
        }
      }
    picking = false;
  }

  // Runs `choose` with every box answered as committing to least and every form read, then closed; what
  // is shown afterwards is read too.
  void look_at(const std::string& step, const std::function<void(wfc::testing::Script&)>& choose) {
    close_extra_windows();
    game_changed = 0;
    wfc::testing::Script s;
    s.answer_unqueued([](const wfc::BoxRecord&) { return 0; });
    s.on_any_open([this, step](Form& f) {
      collect(step + " " + f.resource());
      pick_lines(f, step + " " + f.resource());
      if (f.is_open()) f.press_escape();
      if (f.is_open()) f.close();
      if (f.is_open()) f.form().destroy(wfc::id_cancel);
    });
    choose(s);
    script.deliver_posted();
    collect(step);
    collect_boxes(step, s);
  }

  // The saved game opened again for the viewer when a command closed it or logged somebody else on.
  void ensure_open() {
    if (!unit_info || logged_on_player != viewer || main_form_ptr != form) reopen_saved_as(viewer);
  }

  std::vector<int> enabled_bar_items() {
    std::vector<int> ids;
    form->Mainmenu.raise(wfc::ev::menu_init);
    kvr_test::add_enabled_items(form->Mainmenu, ids);
    return ids;
  }

  // Every command of the menu bar, as the menu walk chooses them.
  void walk_the_bar() {
    for (int id : enabled_bar_items()) {
      ASSERT_NO_FATAL_FAILURE(ensure_open());
      if (!form->Mainmenu.find(id)) continue;
      look_at("menu item " + std::to_string(id),
              [this, id](wfc::testing::Script&) { form->Mainmenu.choose(id); });
    }
    ASSERT_NO_FATAL_FAILURE(ensure_open());
  }

  // The popups and clicks over Blue's locations, the tool buttons, the cycle and the pointer.
  void probe_the_board() {
    const int places[] = {hidden_path[0], piece(symbol_only).location, face_down_at};
    for (int location : places) {
      const std::string at = " at " + std::to_string(location);
      auto [x, y] = point_of(location);
      look_at("pointer" + at, [&](wfc::testing::Script&) { window().mouse_move("mapscreen_frame", x, y); });
      look_at("left click" + at, [&](wfc::testing::Script& s) {
        s.answer_popup(0);
        left_click(location);
      });
      for (int id : {10000, 10001, 10002, 10003, 10005, 10006, 10007, 10009, 10010}) {
        ASSERT_NO_FATAL_FAILURE(ensure_open());
        click_x = x, click_y = y;
        selected_hex = location;
        form->rmb_options.raise(wfc::ev::popup_init);
        if (!form->rmb_options.enabled(id)) continue;
        look_at("right button " + std::to_string(id) + at, [&](wfc::testing::Script& s) {
          s.answer_popup(id);
          right_click(location);
        });
      }
    }
    // The pieces' form over Blue's locations: every cell of every row double-clicked (the editors of the
    // piece, its class, its facing), then each row marked and every action taken on it.
    for (int location : places) {
      ASSERT_NO_FATAL_FAILURE(ensure_open());
      const std::string at = " at " + std::to_string(location);
      look_at("pieces form" + at, [&](wfc::testing::Script& s) {
        s.on_open("ID_unitactions", [this, &s, at](Form& f) {
          s.advance(500);  // the form takes clicks on its rows only after a moment
          collect("pieces form" + at);
          const int rows = f.count("grid");
          for (int r = 0; r < rows && f.is_open(); ++r)
            for (int c = 0; c < 6 && f.is_open(); ++c) {
              f.grid_double_click("grid", r, c);
              s.advance(500);
              collect("pieces form cell " + std::to_string(c) + at);
            }
          for (const char* action : {"flip_button", "sort_button", "remove_unit_button", "attack_button",
                                     "defend_button", "move_button"})
            if (f.is_open() && rows > 0) {
              f.grid_click("grid", 0, 1);
              if (f.visible(action) && f.enabled(action)) f.click(action);
              s.advance(500);
              collect(std::string("pieces form ") + action + at);
            }
          if (f.is_open()) f.click("ok_button");
        });
        left_click(location);
      });
      click_mode = 0;
      clear_play_lists();
    }
    // The card menu over the face-down card: what it offers (an item it disables cannot be chosen).
    for (int id : {10000, 10002, 10003, 10005, 10007, 10009}) {
      ASSERT_NO_FATAL_FAILURE(ensure_open());
      bool offered = false;
      {
        wfc::testing::Script probe;
        probe.answer_popup(0);
        probe.on_any_open([](Form& f) {
          if (f.is_open()) f.close();
        });
        left_click(face_down_at);
        click_mode = 0;
        if (!probe.popups().empty())
          for (const auto& item : probe.popups().back().items) offered = offered || (item.id == id && item.enabled);
      }
      if (!offered) continue;
      look_at("card menu " + std::to_string(id), [&](wfc::testing::Script& s) {
        s.answer_popup(id);
        left_click(face_down_at);
      });
      click_mode = 0;
    }
    for (int id : {10000, 10001, 10002, 10004, 10005, 10006, 10007}) {
      ASSERT_NO_FATAL_FAILURE(ensure_open());
      look_at("build menu " + std::to_string(id), [&](wfc::testing::Script& s) {
        s.answer_popup(id);
        form->hammer_menu.show_at(0, 0, form);
      });
    }
    for (const char* button :
         {"roll_die_button", "comment_button", "goto_button", "undo_button", "ScreenShot"}) {
      ASSERT_NO_FATAL_FAILURE(ensure_open());
      look_at(button, [&](wfc::testing::Script&) { window().click(button); });
    }
    // Every deck and hand window, opened from their lists.
    for (auto [menu, list] :
         {std::pair<int, const char*>{1131, "ID_card_deck_form"}, {1132, "ID_hands_form"}}) {
      ASSERT_NO_FATAL_FAILURE(ensure_open());
      look_at(std::string("open all of ") + list, [&](wfc::testing::Script& s) {
        s.on_open(list, [this, list](Form& f) {
          collect(list);
          f.click("cb_3");
          if (f.is_open()) f.click("cb_1");
        });
        window().pick_menu(menu);
      });
    }
    // The cycle through every piece the viewer may see, step by step.
    ASSERT_NO_FATAL_FAILURE(ensure_open());
    look_at("cycle", [&](wfc::testing::Script& s) {
      s.on_open("ID_cycle_units_form", [this](Form& f) {
        collect("cycle form");
        f.click("ok");
      });
      window().click("cycle_button");
    });
    int listed = 0;
    while (listed < cycle_list_room && cycle_list[listed] >= 0) ++listed;
    for (int i = 0; i <= listed && form->gen_2.visible(); ++i)
      look_at("cycle step", [&](wfc::testing::Script&) { window().click("gen_2"); });
  }

  // Both lists to a text file and to a PDF, and this screen and the entire board to a PDF; every file read
  // back.
  void print_everything() {
    for (int menu : {1105, 1106}) {
      const std::string name = out + std::to_string(menu) + ".pdf";
      look_at("print " + std::to_string(menu) + " to PDF", [&](wfc::testing::Script& s) {
        wfc::testing::PrintAnswer a;
        a.pdf_path = name;
        s.answer_print(a);
        s.on_open("ID_print_screen_attributes", [this](Form& f) {
          collect("board print settings");
          f.click("ok");
        });
        window().pick_menu(menu);
      });
      ASSERT_TRUE(std::filesystem::exists(name)) << name;
      ASSERT_NO_FATAL_FAILURE(read_pdf(name));
    }
    for (int menu : {1108, 1109}) {
      const std::string name = out + std::to_string(menu);
      look_at("print " + std::to_string(menu) + " to text", [&](wfc::testing::Script& s) {
        wfc::testing::PrintAnswer a;
        a.print_to_file = true;
        s.answer_print(a).answer_file(name + ".TXT");
        s.on_open("ID_print_pieces_options_form", [this](Form& f) {
          collect("piece list options");
          f.click("ok");
        });
        window().pick_menu(menu);
      });
      look_at("print " + std::to_string(menu) + " to PDF", [&](wfc::testing::Script& s) {
        wfc::testing::PrintAnswer a;
        a.pdf_path = name + ".pdf";
        s.answer_print(a);
        s.on_open("ID_print_pieces_options_form", [](Form& f) { f.click("ok"); });
        window().pick_menu(menu);
      });
      ASSERT_TRUE(std::filesystem::exists(name + ".TXT")) << name;
      ASSERT_TRUE(std::filesystem::exists(name + ".pdf")) << name;
      seen.push_back({"file " + name + ".TXT", read_text(name + ".TXT")});
      ASSERT_NO_FATAL_FAILURE(read_pdf(name + ".pdf"));
      // A list's PDF reads as text: its title at least.
      EXPECT_NE(seen.back().text.find(game_file_path.name()), std::string::npos) << seen.back().text;
    }
  }
  // The text of a PDF, through pdftotext (tools/install-deps installs it).
  void read_pdf(const std::string& pdf) {
    const std::string command = "pdftotext '" + pdf + "' '" + pdf + ".txt'";
    ASSERT_EQ(std::system(command.c_str()), 0) << "pdftotext (poppler-utils) reads the printouts back";
    seen.push_back({"file " + pdf, read_text(pdf + ".txt")});
  }

  // Replay > Show All from the first action, pausing after each.
  void watch_the_replay() {
    look_at("replay", [&](wfc::testing::Script& s) {
      // Each changed piece blinks: the blinks are counted.
      s.on_open("ID_set_replay_delay_form", [](Form& f) {
        f.check("blink", true);
        f.click("stop_button");
        f.click("ok_button");
      });
      control_replay_form* player = nullptr;
      s.on_open("ID_control_replay_form", [&s, &player](Form& f) {
        player = dynamic_cast<control_replay_form*>(&f.form());
        for (int i = 0; i < 4000 && f.is_open(); ++i) s.advance(10);
        EXPECT_FALSE(f.is_open());
      });
      s.on_every_open("ID_replay_paused_form", [this, &player](Form& f) {
        ++pauses;
        if (player) replay_blinks = player->blinks;
        collect("replay pause", &replay_seen);
        f.click("cb_1");
      });
      s.on_every_open("ID_combat_summary_form", [this](Form& f) {
        collect("combat summary", &replay_seen);
        f.click("cb_2");  // Show Pieces
        collect("combat summary pieces", &replay_seen);
        if (f.is_open()) f.click("cb_1");
      });
      window().pick_menu(1028);
    });
  }

  // Every text collected: no secret in any, and nothing that tells where the piece out of sight was or
  // went, or the pool it came from. A list naming every card of the set (the class definitions) tells
  // nothing of where one card is: it may name the cards.
  void expect_nothing_hidden() {
    if (const char* log = std::getenv("KVR_SIGHT_LOG")) {
      std::ofstream f(log, std::ios::app);
      for (const ShownText& t : seen) f << t.where << " => " << t.text << "\n";
    }
    std::map<std::string, std::string> by_source;
    for (const ShownText& t : seen) by_source[t.where] += t.text + "\n";
    // The rows of one list, or one file, are one source.
    auto catalogue = [&](const ShownText& t) {
      const std::string& all = by_source[t.where];
      return std::all_of(card_names.begin() + 1, card_names.end(),
                         [&](const std::string& n) { return all.find(n) != std::string::npos; });
    };
    std::vector<std::string> where_words;
    for (int n : hidden_path) where_words.push_back(hex_location_text(n));
    const std::string pool = pool_name(blue_pool);
    // Red may see his own hidden pieces; the visitor sees neither side's.
    std::vector<const char*> secrets = {lancers, hussars, reserve, ace, queen, blue_gunners, blue_rifles};
    if (viewer != red_player) secrets.insert(secrets.end(), {red_gunners, red_rifles});
    for (const ShownText& t : seen) {
      for (const char* secret : secrets) {
        if (t.text.find(secret) == std::string::npos) continue;
        if ((secret == ace || secret == queen) && catalogue(t)) continue;
        ADD_FAILURE() << "names \"" << secret << "\": " << t.where << ":\n" << t.text;
      }
      // The location box names whatever location the pointer is on, and a click on a location is the
      // viewer's own choice of it.
      const bool aimed_there = t.where.find(" at " + std::to_string(hidden_path[0])) != std::string::npos;
      if (t.where.find("location box") != std::string::npos || aimed_there) continue;
      const std::string text = without_paths(t.text);
      for (const std::string& w : where_words)
        EXPECT_FALSE(holds_word(text, w)) << "names location " << w << ", " << t.where << ":\n" << t.text;
    }
    for (const ShownText& t : replay_seen)
      EXPECT_EQ(t.text.find(pool), std::string::npos) << "names the pool, " << t.where << ":\n" << t.text;
  }

  int viewer = red_player;
  std::string out;
  int out_of_sight = -1, symbol_only = -1, pooled = -1, blue_pool = -1, face_down_at = -1;
  std::vector<int> hidden_path;
  std::vector<ShownText> seen, replay_seen;
  int pauses = 0, replay_blinks = 0;
  bool picking = false;

  // Every file the look wrote into the program's folders, read as bytes; the saved game itself (the
  // program's own record of everything, secrets included) is the one file left out.
  void read_written_files(std::filesystem::file_time_type since) {
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir.folder())) {
      if (!e.is_regular_file() || e.last_write_time() <= since) continue;
      std::string ext = e.path().extension().string();
      for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      if (ext == ".OPS") continue;
      seen.push_back({"file " + e.path().string(), read_text(e.path().string())});
    }
  }

  // The whole look, as `viewer`; `walk` false leaves out the menu bar.
  void look_at_everything(bool walk = true) {
    const auto since = std::filesystem::file_time_type::clock::now();
    ASSERT_NO_FATAL_FAILURE(reopen_saved_as(viewer));
    ASSERT_NO_FATAL_FAILURE(expect_unseen_pieces_not_drawn());
    collect("logged on", nullptr, true);
    ASSERT_NO_FATAL_FAILURE(watch_the_replay());
    EXPECT_GE(pauses, 1);
    ASSERT_NO_FATAL_FAILURE(print_everything());
    ASSERT_NO_FATAL_FAILURE(probe_the_board());
    if (walk) {
      ASSERT_NO_FATAL_FAILURE(walk_the_bar());
      collect("after the walk", nullptr, true);
    }
    read_written_files(since);
  }
};

class OpponentSees : public OpponentSight, public ::testing::WithParamInterface<int> {};

TEST_P(OpponentSees, OpponentSeesNothingHidden) {
  viewer = GetParam();
  ASSERT_NO_FATAL_FAILURE(look_at_everything());
  EXPECT_EQ(unit_visibility(out_of_sight), 0);
  EXPECT_EQ(unit_visibility(symbol_only), 1);
  expect_nothing_hidden();
  // The replay counts and blinks only what the viewer may see: of the two groups, only the open company
  // of the second is told (the group all out of sight is not told at all, nor is the single piece out of
  // sight), and it is the only piece of Blue's turn that blinks (the others are out of sight, or moved,
  // which marks without a blink).
  bool company_told = false;
  int hidden_told = 0;
  for (const ShownText& t : replay_seen) {
    if (t.text.find("1 Total Pieces Placed In Hex.") != std::string::npos) company_told = true;
    if (t.text.find("Hidden Pieces Added") != std::string::npos) ++hidden_told;
    for (const char* leak : {"2 Total Pieces", "Hidden/Unknown Pieces", "Blue Artillery"})
      EXPECT_EQ(t.text.find(leak), std::string::npos) << t.where << ":\n" << t.text;
  }
  EXPECT_TRUE(company_told);
  EXPECT_EQ(hidden_told, 0);
  // The look reads the replay's dice window, the roller's frame with it.
  EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](const ShownText& t) {
    return t.text.find("Comment from Blue:") != std::string::npos;
  }));
  EXPECT_EQ(replay_blinks, 1);
}

INSTANTIATE_TEST_SUITE_P(RedAndTheVisitor, OpponentSees, ::testing::Values(red_player, visitor_player),
                         [](const ::testing::TestParamInfo<int>& i) {
                           return std::string(i.param == visitor_player ? "Visitor" : "Red");
                         });

// The same look as Blue (the menu bar left out, whose forms the opponent's look reads as they open) finds
// each of his secrets where he may see it, and the hidden piece's places in his replay: the look reaches the
// windows, files and boxes that would give them away.
TEST_F(OpponentSight, TheOwnersLookFindsEverySecret) {
  viewer = blue_player;
  ASSERT_NO_FATAL_FAILURE(look_at_everything(false));
  auto found = [](const std::vector<ShownText>& texts, const std::string& what, bool whole_word) {
    return std::any_of(texts.begin(), texts.end(), [&](const ShownText& t) {
      return whole_word ? holds_word(t.text, what) : t.text.find(what) != std::string::npos;
    });
  };
  for (const char* secret : {lancers, hussars, reserve, queen, blue_gunners, blue_rifles})
    EXPECT_TRUE(found(seen, secret, false)) << secret;
  // Red's hidden pieces stay out of Blue's sight.
  for (const char* secret : {red_gunners, red_rifles}) EXPECT_FALSE(found(seen, secret, false)) << secret;
  for (int n : hidden_path) EXPECT_TRUE(found(replay_seen, hex_location_text(n), true)) << n;
  EXPECT_TRUE(found(replay_seen, pool_name(blue_pool), false));
}

}  // namespace
}  // namespace kvrgame::test
