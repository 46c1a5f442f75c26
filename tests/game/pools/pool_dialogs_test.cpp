// The smaller pool dialogs driven alone: the pool order with its held buttons on the virtual clock, the
// removal question, the picking dialog and the pool-or-scratch question.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "game/data/model/hand_over.h"
#include "game/data/model/random.h"
#include "game/pools/card_windows.h"
#include "game/pools/edit_pool_form.h"
#include "game/pools/get_units_from_pool_form.h"
#include "game/pools/get_units_to_place_form.h"
#include "game/pools/new_units_from_pool_form.h"
#include "game/pools/place_units.h"
#include "game/pools/remove_unit_to_form.h"
#include "game/pools/reorder_pools_form.h"
#include "game/pools/tables/pool_pick_list.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "tests/support/model_fixture.h"
#include "tests/support/test_output.h"

namespace kvrgame {
namespace {

using wfc::testing::Form;
using wfc::testing::Script;

// One player is logged on, and the single class "Inf" is open to all players. TearDown resets the
// pool forms' state before the model is torn down.
class PoolDialogs : public test::ModelFixture {
 protected:
  // A player logged on, whose the pools and the class are (owner byte 0).
  void SetUp() override {
    test::ModelFixture::SetUp();
    ASSERT_TRUE(player_array.allocate(2));
    std::memcpy(player_array[0].name, "Player", 6);
    logged_on_player = 0;
    cls = make_class("Inf", 0);
    // Open to all, in a game no player's piece is in yet: the Visitor may make its pieces.
    class_array[static_cast<std::size_t>(cls)].owner = owner_all_players;
  }
  void TearDown() override {
    reset_pool_form_state();
    test::ModelFixture::TearDown();
  }
  // strnlen caps the read at the 25-byte field, so a name that fills the field without a
  // terminator still reads correctly.
  std::string name_of(int p) const {
    return std::string(pool_array[static_cast<std::size_t>(p)].name,
                       strnlen(pool_array[static_cast<std::size_t>(p)].name, 25));
  }
  std::vector<std::string> names() const {
    std::vector<std::string> n;
    for (int p = 0; p < pool_end_index(); ++p) n.push_back(name_of(p));
    return n;
  }
  static void shot(Form& f, const std::string& file) {
    EXPECT_TRUE(f.screenshot((kvr_test::output_dir() / file).string()));
  }
  // create() returns once the driver closes the dialog. lowest_moved() is then read: 0 after Beta
  // and Alpha swap, 1 when the first deck stays in place.
  void run_reorder(std::function<void(Form&)> driver) {
    script.on_open("ID_reorder_pools_form", std::move(driver));
    reorder_pools_form dialog;
    dialog.create();
    lowest = dialog.lowest_moved();
  }
  Script script;
  int cls = -1;
  int lowest = -1;
};

// Moving Beta from 1 to 0 must carry its twelve pieces, whose location holds the pool number, to
// 0. The piece in Gamma keeps 2.
TEST_F(PoolDialogs, SwappingAPoolOfTwelveMovesItsPiecesAndItsLine) {
  make_pool("Alpha", 0);
  const int beta = make_pool("Beta", 12);
  make_pool("Gamma", 0);
  std::vector<int> pieces;
  for (int k = 0; k < 12; ++k) pieces.push_back(piece_in_pool(cls, beta));
  const int in_gamma = piece_in_pool(cls, 2);
  run_reorder([this](Form& f) {
    shot(f, "reorder_pools_form.png");
    EXPECT_EQ(f.item("symlist", 1), "Beta (12  Pieces)");
    f.select("symlist", 1);
    f.mouse_click("move_up_button", 5, 5);
    EXPECT_EQ(f.item("symlist", 0), "Beta (12  Pieces)");
    EXPECT_EQ(f.item("symlist", 1), "Alpha (0  Pieces)");
    EXPECT_EQ(f.selected("symlist"), 0);
    // The first up and the last down change nothing.
    f.mouse_click("move_up_button", 5, 5);
    f.select("symlist", 2);
    f.mouse_click("move_down_button", 5, 5);
    EXPECT_EQ(f.item("symlist", 2), "Gamma (0  Pieces)");
    f.click("done_button");
  });
  EXPECT_EQ(names(), (std::vector<std::string>{"Beta", "Alpha", "Gamma"}));
  for (int p : pieces) EXPECT_EQ(unit_info[static_cast<std::size_t>(p)].location, 0);
  EXPECT_EQ(unit_info[static_cast<std::size_t>(in_gamma)].location, 2);
  EXPECT_EQ(lowest, 0);
}

// Pressing steps once at once, then waits 200 ms before stepping every 100 ms. P0 reaches 1 on the
// press and 2 at 300 ms. Held up from 9 for 300 ms, it steps 9 to 8 to 7. The last press steps 7
// to 6 before Done, and nothing moves after the dialog closes.
TEST_F(PoolDialogs, MoveDownHeldWalksTheFirstOfTenPoolsToTheBottomAndStopsOnRelease) {
  for (int k = 0; k < 10; ++k) make_pool(("P" + std::to_string(k)).c_str(), 0);
  const int first_piece = piece_in_pool(cls, 0);
  run_reorder([this](Form& f) {
    f.select("symlist", 0);
    f.mouse_press("move_down_button", 5, 5);
    EXPECT_EQ(name_of(1), "P0");  // the first step at once
    script.advance(199);
    EXPECT_EQ(name_of(1), "P0");
    script.advance(1);    // the delay ends: the repeat starts
    script.advance(100);  // one step per 100 ms
    EXPECT_EQ(name_of(2), "P0");
    script.advance(2000);  // far more than the bottom needs
    EXPECT_EQ(name_of(9), "P0");
    f.mouse_release("move_down_button", 5, 5);
    const std::vector<std::string> at_release = names();
    script.advance(1000);
    EXPECT_EQ(names(), at_release);
    // Held again and let go elsewhere in the dialog: the repeat stops all the same.
    f.select("symlist", 9);
    f.mouse_press("move_up_button", 5, 5);
    script.advance(300);
    f.mouse_release("symlist", 5, 5);
    const std::vector<std::string> after = names();
    script.advance(1000);
    EXPECT_EQ(names(), after);
    EXPECT_EQ(name_of(7), "P0");
    // Held, then the dialog closed: no step after it.
    f.mouse_press("move_up_button", 5, 5);
    f.click("done_button");
  });
  script.advance(1000);
  EXPECT_EQ(name_of(6), "P0");
  EXPECT_EQ(unit_info[static_cast<std::size_t>(first_piece)].location, 6);
}

// Moving Deck Two above Deck One is refused with the Pool Order notice. The plain pool at row 2
// may pass Deck Two, so the lowest index moved is 1.
TEST_F(PoolDialogs, TwoDecksOrTwoHandsDoNotChangePlacesButAPoolMovesPastADeck) {
  const int d1 = make_pool("Deck One", 0), d2 = make_pool("Deck Two", 0), pool = make_pool("Pool", 0);
  pool_array[static_cast<std::size_t>(d1)].type = pool_type_deck;
  pool_array[static_cast<std::size_t>(d2)].type = pool_type_deck;
  script.answer_box(wfc::id_ok, "Pool Order");
  run_reorder([pool](Form& f) {
    EXPECT_EQ(f.item("symlist", 0), "Deck One     [Card Deck]");
    f.select("symlist", 1);
    f.mouse_press("move_up_button", 5, 5);
    f.mouse_release("move_up_button", 5, 5);
    f.select("symlist", pool);
    f.mouse_click("move_up_button", 5, 5);
    f.click("done_button");
  });
  EXPECT_TRUE(script.all_answers_used());
  EXPECT_EQ(names(), (std::vector<std::string>{"Deck One", "Pool", "Deck Two"}));
  EXPECT_EQ(lowest, 1);
}

// With no pools, the order dialog closes without any scripted answer. With no classes, the
// placement dialog shows its notice and leaves the list empty.
TEST_F(PoolDialogs, WithoutPoolsTheOrderAndThePlacementDialogsCloseAtOnce) {
  {
    reorder_pools_form dialog;
    dialog.create();
  }
  free_game_data();
  ASSERT_TRUE(new_empty_game());
  script.answer_box(wfc::id_ok, "No Classes Defined");
  {
    place_location = 3;
    get_units_to_place_form dialog;
    dialog.create();
  }
  EXPECT_TRUE(script.all_answers_used());
  EXPECT_TRUE(placement_list.empty());
}

TEST_F(PoolDialogs, APoolMovingPastADeckClosesTheCardWindows) {
  const int deck = make_pool("Deck", 0);
  pool_array[static_cast<std::size_t>(deck)].type = pool_type_deck;
  make_pool("Pool", 0);
  // A card window is open for deck 0; moving the pool past the deck must clear that slot.
  deck_forms[0] = new deck_form;
  run_reorder([](Form& f) {
    f.select("symlist", 1);
    f.mouse_click("move_up_button", 5, 5);
    f.click("done_button");
  });
  EXPECT_EQ(deck_forms[0], nullptr);
  EXPECT_EQ(names(), (std::vector<std::string>{"Pool", "Deck"}));
}

// The piece editor of the new-piece mode, cancelled for the pieces whose turn is in `cancelled`.
class EditorThatCancels : public ProgramServices {
 public:
  // The cancelled entries are call numbers, counted from 0 for each editor.
  explicit EditorThatCancels(std::vector<int> cancelled) : cancelled_(std::move(cancelled)) {}
  // A cancelled call returns without making a piece. Otherwise it makes one of class dialog_param2
  // and returns its index in dialog_param.
  void edit_unit_data_form() override {
    const int call = calls_++;
    if (std::find(cancelled_.begin(), cancelled_.end(), call) != cancelled_.end()) return;
    const int p = add_unit();
    unit_info[static_cast<std::size_t>(p)].class_index = dialog_param2;
    dialog_param = p;
  }

 private:
  std::vector<int> cancelled_;
  int calls_ = 0;
};

TEST_F(PoolDialogs, TheGroupSummaryNamesAndCountsOnlyThePiecesMade) {
  auto_edit_new_pieces = 1;
  struct Case {
    std::vector<int> cancelled;
    int quantity;
    std::vector<int> kinds;
    int total;
  };
  // Each case lists the cancelled calls, the quantity, the expected action kinds and the summary
  // total. Three pieces with one cancelled give 2; two with one cancelled give a single piece and
  // no summary.
  const Case cases[] = {
      {{0}, 3, {24, 3, 3}, 2},  // the first cancelled: the summary waits for the second
      {{1}, 3, {24, 3, 3}, 2},
      {{0}, 2, {3}, 0},  // one piece made: no summary
      {{0, 1}, 2, {}, 0},
  };
  for (const Case& c : cases) {
    // The trace reads quantity * 10 + cancelled count; the first case shows 31.
    SCOPED_TRACE(c.quantity * 10 + static_cast<int>(c.cancelled.size()));
    // A fresh replay for each case keeps the openers to that case's actions.
    ASSERT_TRUE(replay_start_new());
    EditorThatCancels editor(c.cancelled);
    install_services(&editor);
    const int first_new = unit_count;
    placement_list = {{c.quantity, cls}};
    create_units_at(7, 0, 1);
    install_services(nullptr);
    std::vector<int> kinds;
    const std::vector<int> openers = replay_action_openers();
    for (int o : openers) kinds.push_back(replay_array[static_cast<std::size_t>(o) + 1]);
    EXPECT_EQ(kinds, c.kinds);
    if (c.total == 0) continue;
    // The summary's total is at +2 and its first piece at +11/+12. The first record's piece is at
    // +3/+4, so a cancelled first slot must not be named.
    const auto at = static_cast<std::size_t>(openers[0]) + 2;
    EXPECT_EQ(replay_array[at] * 250 + replay_array[at + 1], c.total);
    const int first_piece = replay_array[at + 11] * 250 + replay_array[at + 12];
    const auto placed = static_cast<std::size_t>(openers[1]) + 3;
    EXPECT_EQ(first_piece, replay_array[placed] * 250 + replay_array[placed + 1]);
    EXPECT_GE(first_piece, first_new);
  }
  placement_list.clear();
}

// The first reorder moves nothing and records nothing. The second moves Beta up and records one
// action, whose map moved_from {1, 0} gives each new slot's old number.
TEST_F(PoolDialogs, SetDisplayOrderRecordsTheRenumberingOnlyWhenSomethingMoved) {
  make_pool("Alpha", 0);
  make_pool("Beta", 0);
  script.on_open("ID_edit_pool_form", [this](Form& f) {
    f.select("pool_list", 1);
    script.on_open("ID_reorder_pools_form", [](Form& r) { r.click("done_button"); });
    f.click("cb_1");
    script.on_open("ID_reorder_pools_form", [](Form& r) {
      r.select("symlist", 1);
      r.mouse_click("move_up_button", 5, 5);
      r.click("done_button");
    });
    f.click("cb_1");
    // The same pool stays selected under its new number.
    EXPECT_EQ(f.selected("pool_list"), 0);
    EXPECT_EQ(f.item("pool_list", 0), "Beta  (Empty)");
    f.click("cancel");
  });
  edit_pool_form dialog;
  dialog.create();
  const std::vector<int> openers = replay_action_openers();
  ASSERT_EQ(openers.size(), 1u);
  EXPECT_EQ(replay_array[static_cast<std::size_t>(openers[0]) + 1], replay_kind_pool_deleted);
  // The record keeps the order as it was: Beta, now first, was numbered 1.
  replay_pool_renumbering r;
  ASSERT_TRUE(replay_pool_renumbering_at(openers[0], r));
  EXPECT_EQ(r.form, pools_reordered_listed_form);
  EXPECT_EQ(r.pool, 0);
  EXPECT_EQ(r.moved_from, (std::vector<int>{1, 0}));
}

// The close box gives 3 whatever remove_choice held before. cb_2 with no pool selected shows a
// notice and keeps the dialog open; after Remove it gives 0.
TEST_F(PoolDialogs, RemovalAnswersCancelForTheCloseBoxAndNeedsAPoolToGoIntoOne) {
  const int piece = place_piece(cls, 5);
  current_piece = piece;
  // The close box: Cancel, whatever was preset.
  remove_choice = 1;
  script.on_open("ID_remove_unit_to_form", [](Form& f) { f.close(); });
  {
    remove_unit_to_form d;
    d.create();
  }
  EXPECT_EQ(remove_choice, 3);
  // Into a pool with none there: a notice, the dialog stays; out of the game then.
  script.answer_box(wfc::id_ok, "No Force Pool Selected");
  script.on_open("ID_remove_unit_to_form", [](Form& f) {
    f.click("place_to_pool_button");
    EXPECT_EQ(f.selected("pool_list"), -1);
    f.click("cb_2");
    EXPECT_TRUE(f.is_open());
    f.click("remove_button");
    f.click("cb_2");
  });
  {
    remove_unit_to_form d;
    d.create();
  }
  EXPECT_EQ(remove_choice, 0);
  EXPECT_TRUE(script.all_answers_used());
  // A pool chosen is remembered for the next removal.
  make_pool("Alpha", 0);
  const int beta = make_pool("Beta", 3);
  for (int k = 0; k < 4; ++k) piece_in_pool(cls, beta);
  script.on_open("ID_remove_unit_to_form", [](Form& f) {
    f.click("place_to_pool_button");
    EXPECT_EQ(f.selected("pool_list"), 0);
    f.select("pool_list", 1);
    // Beta's count is 3 but it holds four pieces, and the list stops at the count.
    EXPECT_EQ(f.count("piece_list"), 3);  // no more lines than the pool's count
    f.click("cb_2");
  });
  {
    remove_unit_to_form d;
    d.create();
  }
  EXPECT_EQ(remove_choice, 1);
  EXPECT_EQ(remove_pool, beta);
  // The chosen pool and option are remembered, so the next opening shows Beta checked. cb_1 gives
  // 3, like the close box.
  script.on_open("ID_remove_unit_to_form", [beta](Form& f) {
    EXPECT_TRUE(f.checked("place_to_pool_button"));
    EXPECT_EQ(f.selected("pool_list"), beta);
    f.click("cb_1");
  });
  {
    remove_unit_to_form d;
    d.create();
  }
  EXPECT_EQ(remove_choice, 3);
}

// seed_random(11) makes the Random pick repeatable. After it, the piece list shows one line and
// Random is disabled. Select All fills three entries; removing one and then the last leaves one
// for the pick list.
TEST_F(PoolDialogs, PickingDialogTakesRandomHandAndAllPicksAndCancelLeavesNothing) {
  const int a = make_pool("Alpha", 3);
  std::vector<int> pieces;
  for (int k = 0; k < 3; ++k) pieces.push_back(piece_in_pool(cls, a));
  make_pool("Empty", 0);
  seed_random(11);
  script.on_open("ID_get_units_from_pool_form", [](Form& f) {
    shot(f, "get_units_from_pool_form.png");
    EXPECT_EQ(f.item("pool_list", 0), "Alpha  (3 pieces)");
    EXPECT_EQ(f.item("pool_list", 1), "Empty  (Empty)");
    f.click("random_button");
    f.select("piece_list", 0);
    EXPECT_EQ(f.count("piece_list"), 1);
    EXPECT_FALSE(f.enabled("random_button"));
    EXPECT_TRUE(f.enabled("select_all_button"));
    f.click("select_all_button");
    EXPECT_EQ(f.count("selected_list"), 3);
    f.select("selected_list", 0).click("remove_from_list_button");
    f.click("remove_last_button");
    EXPECT_EQ(f.count("selected_list"), 1);
    f.click("place_now_button");
  });
  {
    get_units_from_pool_form d;
    d.create();
  }
  ASSERT_EQ(pick_list_size(), 1);
  EXPECT_EQ(pool_pick_list[0].random, 0);
  const int kept = pool_pick_list[0].piece;
  EXPECT_TRUE(std::find(pieces.begin(), pieces.end(), kept) != pieces.end());
  // The pick stays over the next opening; Cancel empties the list.
  script.on_open("ID_get_units_from_pool_form", [](Form& f) {
    // The kept pick is left out of the pool's list on reopening, so three pieces show as two.
    EXPECT_EQ(f.count("piece_list"), 2);
    f.click("cancel_button");
  });
  {
    get_units_from_pool_form d;
    d.create();
  }
  EXPECT_EQ(pick_list_size(), 0);
}

// Checking the box and answering Yes gives an answer of 1 and switches off the question
// preference.
TEST_F(PoolDialogs, TheFromPoolQuestionCanBeSwitchedOff) {
  ask_place_from_pools = 1;
  script.on_open("ID_new_units_from_pool_form", [](Form& f) {
    shot(f, "new_units_from_pool_form.png");
    f.check("checkbox").click("yes_button");
  });
  {
    new_units_from_pool_form d;
    d.create();
  }
  EXPECT_EQ(place_from_pool_answer, 1);
  EXPECT_EQ(ask_place_from_pools, 0);
}

}  // namespace
}  // namespace kvrgame
