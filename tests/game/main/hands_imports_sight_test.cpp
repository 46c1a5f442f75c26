// No player takes sight of another's, nor changes what is another's, through the hands, the decks, the cards
// on the board, the pools, the import from another game or the replay of a group placement. On the demo,
// Blue holds a hand of cards from a deck known to him, played one of its cards face down on the board, and
// his turn placed two groups of pieces, one all out of Red's sight and one half of it. Each command is run through its real
// window (the hand window opened from the hands list, the import dialog, the replay viewer) as Blue (the
// owner), Red (his opponent), the visitor and the gamemaster; it is done or refused, and after each, what
// Red and the visitor see of what they do not own is checked through the visibility rules: a refused command
// leaves them seeing no more than before.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/data/files/game_file.h"
#include "game/data/model/game_model.h"
#include "game/data/model/hand_over.h"
#include "game/pieces/rules/class_table.h"
#include "game/pieces/rules/unit_table.h"
#include "game/players/rules/visibility.h"
#include "game/pools/card_windows.h"
#include "game/pools/cards.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/control_replay_form.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "game/view/view_state.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "tests/game/pools/card_demo_fixture.h"
#include "tests/support/pieces_by_name.h"
#include "tests/support/sight.h"
#include "tests/support/test_output.h"

namespace kvrgame::test {
namespace {

using kvr_test::piece_named;

using wfc::testing::Form;

using namespace sight;
constexpr int blue_infantry = 0, blue_artillery = 2;

std::string name_of(const char* name, std::size_t size) {
  return std::string(name, strnlen(name, size));
}

class HandsImportsAndReplay : public CardDemo {
 public:
  using DemoWindow::left_click;
  using DemoWindow::window;
  using PoolDemo::empty_location;

  // Blue's hand of two cards from a deck known to him, a hand open to all, and his two group placements,
  // made as Blue and saved.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CardDemo::SetUp());
    deck = make_deck(1, "known_to_player");
    ASSERT_GE(deck, 0);
    blue_hand = make_hand("Blue Hand", blue + 2);
    ASSERT_GE(blue_hand, 0);
    table_hand = make_hand("Table Hand", 0);
    ASSERT_GE(table_hand, 0);
    for (int i = 0; i < 2; ++i) {
      const std::vector<int> cards = cards_of_pool(deck);
      ASSERT_FALSE(cards.empty());
      transfer_card(cards.front(), deck, blue_hand);
    }
    for (int card : cards_of_pool(blue_hand)) blue_cards.push_back(card_class_name(card));

    // Blue's turn: two guns out of the others' sight on one location, then a gun and an open company of
    // infantry on another.
    const int all_hidden_at = empty_location(0), half_hidden_at = empty_location(1);
    ASSERT_GE(all_hidden_at, 0);
    ASSERT_GE(half_hidden_at, 0);
    ASSERT_TRUE(replay_start_new());
    place_group(all_hidden_at, {{blue_artillery, 2}, {blue_artillery, 2}});
    place_group(half_hidden_at, {{blue_artillery, 2}, {blue_infantry, 0}});
    // A card of Blue's deck played face down through its window: his to turn or take.
    face_down_at = empty_location(2);
    ASSERT_GE(face_down_at, 0);
    open_deck_window(deck_number_of_pool(deck));
    Form dw(*deck_forms[deck_number_of_pool(deck)]);
    ASSERT_FALSE(dw.checked("faceup"));
    dw.click("play_top_card");
    script.deliver_posted();
    ASSERT_NO_FATAL_FAILURE(left_click(face_down_at));
    script.deliver_posted();
    ASSERT_GE(face_down_card(), 0);
    window().pick_menu(1005);
    ASSERT_EQ(game_changed, 0);
  }

  static int hand_number(int pool) {
    const std::vector<int> hands = hand_pools();
    return static_cast<int>(std::find(hands.begin(), hands.end(), pool) - hands.begin());
  }
  static int owner_of(int p) {
    const class_struct* k = class_at(unit_info[static_cast<std::size_t>(p)].class_index);
    return k ? k->owner : -1;
  }

  // Cards > Hand, the hand double-clicked in the list: its window, as the logged-on player gets it.
  card_hand_form* open_hand(int pool) {
    const int n = hand_number(pool);
    script.on_open("ID_hands_form", [n](Form& f) { f.double_click("handlist", n); });
    window().pick_menu(1132);
    return hand_forms[n];
  }

  void refusal(const char* caption) { script.answer_box(wfc::id_ok, caption); }

  // Chooses item `id` of the card menu over the card Blue played face down. An item the menu disables for
  // the player is checked to be disabled, and is then reached all the same (as a command reached another
  // way), so that its own refusal is seen.
  void choose_card_item(int id, bool refused) {
    if (!refused) {
      script.answer_popup(id);
      left_click(face_down_at);
      return;
    }
    script.answer_popup(0);
    left_click(face_down_at);
    ASSERT_FALSE(script.popups().empty());
    for (const auto& item : script.popups().back().items) {
      if (item.id == id) {
        EXPECT_FALSE(item.enabled) << id;
      }
    }
    main_form_ptr->card_menu.item(id).raise(wfc::ev::click);
  }

  // The card Blue played face down, while it lies where he played it; -1 once it is gone.
  int face_down_card() const {
    for (int p = 0; p < unit_count; ++p)
      if (is_card_piece(p) && unit_info[static_cast<std::size_t>(p)].location == face_down_at &&
          !(unit_info[static_cast<std::size_t>(p)].flags & unit_in_pool))
        return p;
    return -1;
  }
  // The lines of a list of a form, in order.
  static std::vector<std::string> lines_of(Form& f, const char* list) {
    std::vector<std::string> lines;
    for (int i = 0; i < f.count(list); ++i) lines.push_back(f.item(list, i));
    return lines;
  }

  using PoolDemo::script;
  int deck = -1, blue_hand = -1, table_hand = -1, face_down_at = -1;
  std::vector<std::string> blue_cards;
};

// One command of the table; `run` queues what the role's run needs (a refusal's box when `refused`), runs
// the command and says whether it was done.
struct Command {
  const char* name;
  // Expected for owner, opponent, visitor, gamemaster: true when the command is done.
  bool done[4];
  std::function<bool(HandsImportsAndReplay&, bool refused)> run;
};

TEST_F(HandsImportsAndReplay, NoPlayerTakesSightOfAnother) {
  using T = HandsImportsAndReplay;
  const std::vector<Command> table = {
      {"Cards > Hand: a card of Blue's hand played face up",
       {true, false, false, true},
       [](T& t, bool refused) {
         card_hand_form* h = t.open_hand(t.blue_hand);
         EXPECT_NE(h, nullptr);
         if (!h) return false;
         Form w(*h);
         EXPECT_NE(w.caption().find("Blue Hand"), std::string::npos) << w.caption();
         EXPECT_NE(w.caption().find("2 Cards"), std::string::npos) << w.caption();
         if (refused) {
           // Another player sees the hand's name, owner and count: no card line, no button to use.
           EXPECT_EQ(w.count("cardlist"), 0);
           if (logged_on_player == red)
             w.screenshot((kvr_test::output_dir() / "card_hand_form_another_players.png").string());
           for (const char* b : {"play_card_to_board", "take_card_from_other_hand", "give_card_to_other_hand",
                                 "return_card_to_deck", "rename_hand", "delete_hand", "faceup"})
             EXPECT_FALSE(w.enabled(b)) << b;
           // The command reaches the action all the same: it is refused with a box.
           t.refusal("Not Your Hand");
           h->play_card_to_board.raise(wfc::ev::click);
           EXPECT_NE(click_mode, 11);
           return click_mode == 11;
         }
         // The owner and the gamemaster open its faces.
         std::vector<std::string> lines;
         for (int i = 0; i < w.count("cardlist"); ++i) lines.push_back(w.item("cardlist", i));
         EXPECT_EQ(lines, t.blue_cards);
         w.check("faceup");
         w.double_click("cardlist", 0);
         t.script.deliver_posted();
         EXPECT_EQ(click_mode, 11);
         const int at = t.empty_location(3);
         EXPECT_NO_FATAL_FAILURE(t.left_click(at));
         // The card lies face up on top of the location, the last record of the table.
         const unit_info_struct& played = unit_info[static_cast<std::size_t>(unit_count - 1)];
         return cards_of_pool(t.blue_hand).size() == 1 && played.location == at && played.hidden == 0 &&
                is_card_piece(unit_count - 1);
       }},
      {"Cards > Hand: the open hand takes a card from Blue's hand",
       {true, false, false, true},
       [](T& t, bool refused) {
         card_hand_form* h = t.open_hand(t.table_hand);
         EXPECT_NE(h, nullptr);
         if (!h) return false;
         const std::size_t before = cards_of_pool(t.blue_hand).size();
         if (logged_on_player < 0) {
           t.refusal("Not Your Hand");
           h->take_card_from_other_hand.raise(wfc::ev::click);
           return cards_of_pool(t.blue_hand).size() != before;
         }
         // The picker lists only the hands the player may take from: Blue's is not among them for Red.
         std::vector<std::string> hands;
         t.script.on_open("ID_generic_list_form", [&hands, refused](Form& f) {
           for (int i = 0; i < f.count("lb"); ++i) hands.push_back(f.item("lb", i));
           if (!refused && f.count("lb") > 1) {
             f.double_click("lb", 0);  // Blue Hand, then its first card
             if (f.is_open()) f.double_click("lb", 0);
           }
           if (f.is_open()) f.click("cancel");
         });
         Form(*h).click("take_card_from_other_hand");
         const bool lists_blue = std::any_of(hands.begin(), hands.end(), [](const std::string& l) {
           return l.find("Blue Hand") != std::string::npos;
         });
         EXPECT_EQ(lists_blue, !refused);
         return cards_of_pool(t.blue_hand).size() != before;
       }},
      {"Cards > Decks: the top card of Blue's deck played face up",
       {true, false, false, true},
       [](T& t, bool refused) {
         const int n = deck_number_of_pool(t.deck);
         t.script.on_open("ID_card_deck_form", [n](Form& f) { f.double_click("decklist", n); });
         t.window().pick_menu(1131);
         deck_form* d = deck_forms[n];
         EXPECT_NE(d, nullptr);
         if (!d) return false;
         Form w(*d);
         EXPECT_EQ(w.enabled("play_top_card"), !refused);
         EXPECT_EQ(w.enabled("deal"), !refused);
         if (refused) {
           t.refusal("Not Your Deck");
           d->play_top_card.raise(wfc::ev::click);
           return click_mode == 10;
         }
         w.check("faceup");
         w.click("play_top_card");
         return click_mode == 10;
       }},
      {"Finding 2: Edit > Pools and Total Pieces On-Board: Blue's hidden gun in Blue's pool",
       {true, false, false, true},
       [](T& t, bool) {
         // Blue took his gun, hidden and out of the others' sight, off the board into his pool.
         const int gun = piece_named("Blue 2. Art");
         EXPECT_GE(gun, 0);
         if (gun < 0) return false;
         unit_info_struct& u = unit_info[static_cast<std::size_t>(gun)];
         EXPECT_EQ(u.hidden, 2);
         u.location = 0;
         u.flags = unit_in_pool;
         ++pool_array[0].count;
         rebuild_hex_piece_counts();
         std::vector<std::string> pools, pieces, totals;
         t.script.on_open("ID_edit_pool_form", [&](Form& f) {
           pools = lines_of(f, "pool_list");
           f.select("pool_list", 0);
           pieces = lines_of(f, "piece_list");
           f.click("cancel");
         });
         t.window().pick_menu(1018);
         t.script.on_open("ID_TotalOfUnitsOnMap", [&](Form& f) {
           totals = lines_of(f, "lb_1");
           f.click("OK");
         });
         t.window().pick_menu(1111);
         const bool named = std::any_of(pieces.begin(), pieces.end(), [](const std::string& l) {
           return l.find("Blue 2. Art") != std::string::npos;
         });
         // The pool's line and the totals count only what is named.
         EXPECT_FALSE(pools.empty());
         if (!pools.empty()) {
           EXPECT_EQ(pools[0], std::string("Blue Reinforcements  (") + (named ? "3" : "2") + " pieces)");
         }
         EXPECT_EQ(pieces.size(), named ? 3u : 2u);
         int pooled_guns = 0;
         for (const std::string& l : totals)
           if (l.find("Blue Artillery") != std::string::npos) pooled_guns = std::stoi(l.substr(l.find('/') + 1));
         EXPECT_EQ(pooled_guns, named ? 1 : 0);
         return named;
       }},
      {"Finding 3: card popup, Flip This Card on the card Blue played face down",
       {true, false, false, true},
       [](T& t, bool refused) {
         const int card = t.face_down_card();
         EXPECT_GE(card, 0);
         if (card < 0) return false;
         const std::size_t actions = replay_kinds().size();
         if (refused) t.refusal("Flip This Card");
         t.choose_card_item(10000, refused);
         const bool turned = unit_info[static_cast<std::size_t>(card)].hidden == 0;
         // A turn is recorded; a refusal leaves the record as it was.
         EXPECT_EQ(replay_kinds().size(), actions + (turned ? 1 : 0));
         if (turned) {
           EXPECT_EQ(replay_kinds().back(), replay_kind_board_card);
         }
         return turned;
       }},
      {"Finding 3: card popup, Remove This Card From Game on the card Blue played face down",
       {true, false, false, true},
       [](T& t, bool refused) {
         const int card = t.face_down_card();
         EXPECT_GE(card, 0);
         if (card < 0) return false;
         const std::size_t actions = replay_kinds().size();
         if (refused)
           t.refusal("Remove This Card From Game");
         else
           t.script.answer_box(wfc::id_ok, "Confirm Deletion");
         t.choose_card_item(10007, refused);
         const bool gone = unit_info[static_cast<std::size_t>(card)].location == unit_free_location;
         // The removal leaves its record: a piece taken off the board out of the game.
         EXPECT_EQ(replay_kinds().size(), actions + (gone ? 1 : 0));
         if (gone) {
           EXPECT_EQ(replay_kinds().back(), replay_kind_unit_removed);
         }
         return gone;
       }},
      {"Finding 3: Cards > Hand, PICK UP ALL of a hand of the player's leaves the card Blue played face down",
       {true, false, false, true},
       [](T& t, bool) {
         const int card = t.face_down_card();
         EXPECT_GE(card, 0);
         if (card < 0) return false;
         int hand = logged_on_player == blue ? t.blue_hand : t.table_hand;
         if (logged_on_player == red) {
           // Red makes a hand of his own: one for Blue he may not make.
           t.script.on_open("ID_hands_form", [](Form& f) {
             f.click("cb_2");
             f.click("cb_1");
           });
           t.script.on_open("ID_set_hand_owning_player_form", [](Form& f) {
             f.type("textb_1", "Red Hand");
             f.select("combo_1", blue + 2);
             f.click("ok");
             EXPECT_TRUE(f.is_open());
             f.select("combo_1", red + 2);
             f.click("ok");
           });
           t.refusal("Select Name and Player for New Hand");
           t.window().pick_menu(1132);
           hand = hand_pools().back();
           EXPECT_EQ(pool_array[static_cast<std::size_t>(hand)].owner, red);
         }
         card_hand_form* h = t.open_hand(hand);
         EXPECT_NE(h, nullptr);
         if (!h) return false;
         if (logged_on_player == visitor) {
           // The hand open to all is nobody's to change for the visitor.
           t.refusal("Not Your Hand");
           h->pick_up_all.raise(wfc::ev::click);
         } else {
           // The card Blue played face down stays, and Red is told why.
           if (logged_on_player == red) t.refusal("Pick Up All Cards");
           Form(*h).click("pick_up_all");
         }
         t.script.deliver_posted();
         const unit_info_struct& u = unit_info[static_cast<std::size_t>(card)];
         const bool taken = (u.flags & unit_in_pool) && u.location == hand;
         if (taken) {
           EXPECT_EQ(replay_kinds().back(), replay_kind_board_card);
         } else {
           EXPECT_EQ(u.location, t.face_down_at);
           EXPECT_EQ(u.hidden, 2);
         }
         return taken;
       }},
      {"Finding 4: Edit > Pools on Blue's pool, Delete Pieces (Transfer, Place Now, Edit Piece Info, Delete Pool)",
       {true, false, false, true},
       [](T& t, bool refused) {
         int first = -1;
         for (int p = 0; p < unit_count && first < 0; ++p)
           if (pool_holds(0, p)) first = p;
         EXPECT_GE(first, 0);
         if (first < 0) return false;
         const std::size_t actions = replay_kinds().size();
         const int pools = pool_end_index();
         t.script.on_open("ID_edit_pool_form", [&t, refused](Form& f) {
           EXPECT_EQ(f.enabled("newpool_button"), logged_on_player != visitor);
           f.select("pool_list", 0);
           f.select("piece_list", 0);
           EXPECT_EQ(f.count("selected_list"), 1);
           for (const char* b : {"ok_button", "transfer_button", "delete_selected_pieces_button",
                                 "edit_piece_info_button", "delete_pool_button", "add_new_pieces_button"})
             EXPECT_EQ(f.enabled(b), !refused) << b;
           if (refused) {
             // Each button reached all the same is refused in its box, and nothing changes.
             const std::pair<const char*, const char*> buttons[] = {
                 {"transfer_button", "Transfer Pieces"}, {"ok_button", "Place Now"},
                 {"edit_piece_info_button", "Edit Piece Info"}, {"delete_pool_button", "Delete Pool"},
                 {"add_new_pieces_button", "Add New Pieces"}, {"delete_selected_pieces_button", "Delete Pieces"}};
             for (auto [button, caption] : buttons) {
               t.refusal(caption);
               f.control(button)->raise(wfc::ev::click);
               EXPECT_TRUE(f.is_open()) << button;
             }
             EXPECT_EQ(click_mode, 0);
             EXPECT_EQ(f.text("cancel"), "Done/Cancel");
           } else {
             // Asked first, then done.
             t.script.answer_box(wfc::id_ok, "Confirm Deletion");
             f.click("delete_selected_pieces_button");
           }
           f.click("cancel");
         });
         t.window().pick_menu(1018);
         EXPECT_EQ(pool_end_index(), pools);
         const bool deleted = unit_info[static_cast<std::size_t>(first)].location == unit_free_location;
         EXPECT_EQ(replay_kinds().size(), actions + (deleted ? 1 : 0));
         if (deleted) {
           EXPECT_EQ(replay_kinds().back(), replay_kind_unit_removed);
           // The pieces stay gone, and so does their record: the deleter's undo is refused.
           const int record = replay_last_action();
           EXPECT_TRUE(replay_action_took_from_pool(record));
           t.script.answer_box(wfc::id_ok, "Last Action Deleted Pieces");
           update_tool_buttons(*main_form_ptr);
           t.window().click("undo_button");
           EXPECT_FALSE(t.script.boxes().empty());
           if (!t.script.boxes().empty()) {
             EXPECT_EQ(t.script.boxes().back().caption, "Last Action Deleted Pieces");
           }
           EXPECT_EQ(replay_last_action(), record);
           EXPECT_EQ(unit_info[static_cast<std::size_t>(first)].location, unit_free_location);
         } else {
           EXPECT_TRUE(pool_holds(0, first));
         }
         return deleted;
       }},
      {"Finding 6: Cards > Remove Hands and Decks",
       {true, false, false, true},
       [](T& t, bool refused) {
         if (refused)
           t.refusal("Remove Hands and Decks");
         else
           t.script.answer_box(wfc::id_ok, "Confirm Deletion");
         t.window().pick_menu(1134);
         const bool removed = deck_pools().empty() && hand_pools().empty();
         if (removed) {
           // The card on the board leaves as a piece taken off it; the decks and hands as deleted pools.
           const std::vector<int> kinds = replay_kinds();
           EXPECT_EQ(kinds.back(), replay_kind_pool_deleted);
           EXPECT_NE(std::find(kinds.begin(), kinds.end(), replay_kind_unit_removed), kinds.end());
         } else {
           EXPECT_GE(t.face_down_card(), 0);
           EXPECT_EQ(cards_of_pool(t.blue_hand).size(), 2u);
         }
         return removed;
       }},
      {"Finding 6: Edit > Pools > Set Display Order, Red's pool moved up",
       {true, true, false, true},
       [](T& t, bool refused) {
         t.script.on_open("ID_edit_pool_form", [&t, refused](Form& f) {
           t.script.on_open("ID_reorder_pools_form", [&t, refused](Form& r) {
             r.select("symlist", 1);
             if (refused) t.refusal("Pool Order");
             r.mouse_click("move_up_button", 5, 5);
             r.click("done_button");
           });
           f.click("cb_1");
           f.click("cancel");
         });
         t.window().pick_menu(1018);
         const bool moved = pool_name(0) == "Red Reinforcements";
         if (moved) {
           EXPECT_EQ(replay_kinds().back(), replay_kind_pool_deleted);
         }
         return moved;
       }},
      {"Advanced > Import Class/Unit Data (other Game) from the game's own file",
       {true, false, false, true},
       [](T& t, bool) {
         const int pieces = unit_count;
         const std::size_t classes = class_end_index();
         // What the importer sees fully now, in the very game the import reads.
         std::vector<std::string> seen_names, unseen_names;
         for (int p = 0; p < unit_count; ++p) {
           const std::string n = name_of(unit_info[static_cast<std::size_t>(p)].name, 25);
           if (n.empty()) continue;
           (unit_visibility(p) == 3 ? seen_names : unseen_names).push_back(n);
         }
         std::vector<std::string> lines;
         t.script.answer_file(game_file_path.path());
         // Everybody but the gamemaster is refused the other side's pieces.
         if (logged_on_player != gamemaster) t.refusal("Pieces Not Imported");
         t.script.on_every_open("ID_generic_list_display_form", [&lines](Form& f) {
           if (f.text("label_1").find("not imported") != std::string::npos)
             for (int i = 0; i < f.count("lb_1"); ++i) lines.push_back(f.item("lb_1", i));
           f.click("cb_1");
         });
         t.script.on_open("ID_import_from_another_game_form", [](Form& f) { f.click("ok"); });
         t.window().pick_menu(1114);
         // The list names only what the importer saw fully in the source, and does not count the rest.
         // The card classes are the deck's catalogue, and the classes of other players those the game's
         // own class lists name to everybody; the other lines name pieces and cards.
         const std::string card_class = "Card class (cards come only with their deck): ";
         lines.erase(std::remove_if(lines.begin(), lines.end(),
                                    [&card_class](const std::string& l) {
                                      return l.rfind(card_class, 0) == 0 ||
                                             l.rfind("Class of another player: ", 0) == 0;
                                    }),
                     lines.end());
         for (const std::string& l : lines) {
           const std::size_t colon = l.find(": ");
           // Nothing is counted: a count of what stayed behind out of sight tells how much is hidden.
           EXPECT_NE(colon, std::string::npos) << l;
           if (colon == std::string::npos) continue;
           const std::string named = l.substr(colon + 2);
           if (named == "No Piece ID/Name") continue;
           EXPECT_NE(std::find(seen_names.begin(), seen_names.end(), named), seen_names.end()) << l;
         }
         for (const std::string& secret : unseen_names)
           for (const std::string& l : lines) EXPECT_EQ(l.find(secret), std::string::npos) << l;
         bool blues = false, others = false;
         for (int p = pieces; p < unit_count; ++p) {
           const int owner = owner_of(p);
           if (owner == blue) blues = true;
           if (owner < owner_all_players && owner != logged_on_player) others = true;
         }
         EXPECT_EQ(others, logged_on_player == gamemaster);
         // Nor does anybody but the gamemaster make a class of another player's.
         for (std::size_t c = classes; c < class_end_index(); ++c) {
           const int owner = class_array[c].owner;
           EXPECT_TRUE(logged_on_player == gamemaster || owner >= owner_all_players || owner == logged_on_player)
               << class_array[c].name;
         }
         return blues;
       }},
      {"Replay > Show All: Blue's group placements",
       {true, false, false, true},
       [](T& t, bool refused) {
         control_replay_form* player = nullptr;
         std::vector<replay_description> told;
         std::vector<int> blinks;
         t.script.on_open("ID_set_replay_delay_form", [](Form& f) {
           f.check("blink", true);
           f.click("stop_button");
           f.click("ok_button");
         });
         t.script.on_open("ID_control_replay_form", [&](Form& f) {
           player = dynamic_cast<control_replay_form*>(&f.form());
           for (int i = 0; i < 4000 && f.is_open(); ++i) t.script.advance(10);
           EXPECT_FALSE(f.is_open());
         });
         t.script.on_every_open("ID_replay_paused_form", [&](Form& f) {
           if (player && !player->descriptions.empty() &&
               player->descriptions.back().title.find("Adds Multiple Units") != std::string::npos) {
             told.push_back(player->descriptions.back());
             blinks.push_back(player->blinks);
           }
           f.click("cb_1");
         });
         t.script.answer_box(wfc::id_no, "Further Actions");
         t.window().pick_menu(1028);
         // Each piece is judged on its own: the opponent is told of the open company alone, and the group
         // he sees nothing of leaves no trace: no description, no pause, no blink.
         const std::vector<std::string> half_told =
             refused ? std::vector<std::string>{"1 Total Pieces Placed In Hex.", "1 x Blue Infantry"}
                     : std::vector<std::string>{"2 Total Pieces Placed In Hex.",
                                                "1 x Blue Artillery,  1 x Blue Infantry"};
         EXPECT_EQ(told.size(), refused ? 1u : 2u);
         if (told.empty()) return false;
         EXPECT_EQ(told.back().lines, half_told);
         EXPECT_EQ(blinks.back(), refused ? 1 : 2);
         if (!refused) {
           EXPECT_EQ(told.front().lines,
                     (std::vector<std::string>{"2 Total Pieces Placed In Hex.", "2 x Blue Artillery"}));
         }
         return told.size() == 2;
       }},
  };

  for (const Command& command : table)
    for (int r = 0; r < 4; ++r) {
      const Role& role = roles[r];
      SCOPED_TRACE(std::string(command.name) + ", as the " + role.name);
      ASSERT_NO_FATAL_FAILURE(reopen_saved_as(role.player));
      const Sight red_before = sight_of(red), visitor_before = sight_of(visitor);
      const bool expected = command.done[r];
      const bool done = command.run(*this, !expected);
      EXPECT_EQ(done, expected) << (done ? "done" : "refused");
      EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
      if (!expected) {
        expect_no_more_seen(red_before, sight_of(red), "Red", {{}, true});
        expect_no_more_seen(visitor_before, sight_of(visitor), "the visitor", {{}, true});
      }
      click_mode = 0;
    }
}

// The import finds its importer in the source game by his name alone. A source in which two players share
// that name (here the source's gamemaster renamed "Red") tells neither apart: Red is judged there as nobody
// is, and the list of what stays behind names no piece that Red does not see fully here.
TEST_F(HandsImportsAndReplay, ASourceWithTwoPlayersOfTheImportersNameShowsHimTheLeast) {
  ASSERT_NO_FATAL_FAILURE(reopen_saved_as(red));
  const std::string source =
      (std::filesystem::path(game_file_path.path()).parent_path() / "TWO REDS.OPS").string();
  {
    const wfc::WFilePath kept = game_file_path;
    player_struct& umpire = player_array[gamemaster];
    char name[sizeof umpire.name];
    std::memcpy(name, umpire.name, sizeof name);
    std::memset(umpire.name, 0, sizeof umpire.name);
    std::memcpy(umpire.name, "Red", 3);
    game_file_path = wfc::WFilePath(source);
    ASSERT_TRUE(write_game_file());
    game_file_path = kept;
    std::memcpy(umpire.name, name, sizeof name);
  }
  std::vector<std::string> seen_names, unseen_names;
  for (int p = 0; p < unit_count; ++p) {
    const std::string n = name_of(unit_info[static_cast<std::size_t>(p)].name, 25);
    if (!n.empty()) (unit_visibility(p) == 3 ? seen_names : unseen_names).push_back(n);
  }
  ASSERT_FALSE(unseen_names.empty());
  std::vector<std::string> lines;
  script.answer_file(source);
  refusal("Pieces Not Imported");
  script.on_every_open("ID_generic_list_display_form", [&lines](Form& f) {
    for (int i = 0; i < f.count("lb_1"); ++i) lines.push_back(f.item("lb_1", i));
    f.click("cb_1");
  });
  script.on_open("ID_import_from_another_game_form", [](Form& f) {
    f.click("optb_1");
    f.click("ok");
  });
  window().pick_menu(1114);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_FALSE(lines.empty());
  for (const std::string& secret : unseen_names)
    for (const std::string& l : lines) EXPECT_EQ(l.find(secret), std::string::npos) << l;
  for (const std::string& l : lines) EXPECT_EQ(l.find(" hidden from you"), std::string::npos) << l;
}

}  // namespace
}  // namespace kvrgame::test
