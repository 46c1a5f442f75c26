// "Select an Existing Class" driven as a player would: captions, the lines and their order, type-ahead,
// a new class by name, the toggles and the sort box.
#include "game/pieces/get_unit_class.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/data/model/game_settings.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/preferences.h"
#include "game/data/model/program_services.h"
#include "game/data/model/symbol_tables.h"
#include "game/pieces/rules/class_name_list.h"
#include "game/pools/tables/card_decks.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "tests/support/main_fixture.h"
#include "tests/support/test_output.h"

namespace kvrgame::test {
namespace {

using wfc::testing::Form;
using wfc::testing::Script;
using Lines = std::vector<std::string>;

// Counts each call to new_class_form and keeps the dialog_param seen at that moment. A test can
// then check whether the chooser handed over to the class editor, and with which index.
// editor_param starts at 99, so a value left at 99 means no call was made.
struct ChooserServices : ProgramServices {
  int editors = 0;
  int editor_param = 99;
  void new_class_form() override {
    ++editors;
    editor_param = dialog_param;
  }
};

// Reads every line of list box lb_1 from top to bottom, so the expectations compare the whole list
// in its shown order.
Lines lines(const Form& f) {
  Lines out;
  for (int i = 0; i < f.count("lb_1"); ++i) out.push_back(f.item("lb_1", i));
  return out;
}

// Gamemaster, Blue and Red; four piece symbols; the classes Tank (Blue, Numeric 5), infantry (all players),
// Gone (deleted), Artillery (no player) and a card of deck 3 known to Blue.
class ClassChooser : public ::testing::Test {
 protected:
  // sort_classes is saved and set to 1, so every test starts from the sorted list; TearDown puts
  // the saved value back. Gone gets class_free_symbol, which keeps it off every list shown here.
  // The card class names deck 3 in value_types[1], and deck 3 gets a two-entry symbol table whose
  // first name is "Ace". Installing the services routes new_class_form calls to services_.
  void SetUp() override {
    make_small_game({"Gamemaster", "Blue", "Red"});
    unit_sym_dat.assign(4, symbol_struct{});
    unit_sym_count = 4;
    saved_sort_ = sort_classes;
    sort_classes = 1;
    selected_class = 0;
    dialog_param2 = 0;
    tank = add_class("Tank", 1, 1);
    class_array[static_cast<std::size_t>(tank)].value_types[0] = 1;
    class_array[static_cast<std::size_t>(tank)].values[0][3] = 5;
    infantry = add_class("infantry", 2, 200);
    gone = add_class("Gone", 3, 1);
    artillery = add_class("Artillery", 3, 201);
    card = add_class("Ace", 0, 1);
    class_array[static_cast<std::size_t>(card)].value_types[0] = card_value_type;
    class_array[static_cast<std::size_t>(card)].value_types[1] = 3;
    class_array[static_cast<std::size_t>(gone)].symbol = class_free_symbol;
    ASSERT_TRUE(card_set_symbols[3].allocate(2));
    std::strcpy(card_set_symbols[3][0].name, "Ace");
    install_services(&services_);
  }
  // Resets the saved chooser rectangle, so a position kept by one test does not carry into the
  // next. The services are removed before the game is cleared.
  void TearDown() override {
    install_services(nullptr);
    card_set_symbols[3].allocate(0);
    unit_sym_dat.clear();
    unit_sym_count = 0;
    sort_classes = saved_sort_;
    selected_class = -1;
    dialog_param2 = 0;
    for (int& v : get_unit_class_saved_rect) v = -1;
    clear_small_game();
  }
  // As the listing test shows, owner 200 is shown as "All Players" and owner 201 shows no owner
  // name.
  static int add_class(const char* name, int symbol, int owner) {
    int k = add_test_class(name);
    class_array[static_cast<std::size_t>(k)].symbol = symbol;
    class_array[static_cast<std::size_t>(k)].owner = static_cast<std::uint8_t>(owner);
    return k;
  }
  // Runs the chooser from `initial` in `mode`; `drive` acts in it.
  int choose(int initial, int mode, std::function<void(Form&)> drive) {
    dialog_param = initial;
    dialog_param2 = mode;
    s.on_open("ID_get_unit_class", std::move(drive));
    run_get_unit_class();
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    return dialog_param;
  }
  Script s;
  ChooserServices services_;
  std::uint8_t saved_sort_ = 0;
  int tank = 0, infantry = 0, gone = 0, artillery = 0, card = 0;
};

// Each mode is left with Cancel, so each run gives -1. selected_class still holds the tank it
// started from.
TEST_F(ClassChooser, CaptionsByModeAndDoneGivesNoClass) {
  struct Case {
    int mode;
    const char* caption;
  } cases[] = {
      {0, "Select an Existing Class"}, {1, "Select Class to Edit"}, {2, "Select New Class For Piece"}};
  for (const auto& c : cases) {
    std::string caption;
    EXPECT_EQ(choose(tank, c.mode,
                     [&](Form& f) {
                       caption = f.caption();
                       f.click("cancel_button");
                     }),
              -1);
    EXPECT_EQ(caption, c.caption);
  }
  EXPECT_EQ(selected_class, tank);
}

TEST_F(ClassChooser, LinesShowOwnersAndValuesSortedIgnoringCase) {
  Lines shown, with_cards;
  bool cards_enabled = false;
  choose(infantry, 0, [&](Form& f) {
    shown = lines(f);
    EXPECT_EQ(f.selected("lb_1"), 1);
    EXPECT_EQ(f.text("textb_1"), "infantry");
    cards_enabled = f.enabled("show_cards");
    EXPECT_FALSE(f.checked("show_cards"));
    EXPECT_TRUE(f.checked("show_pieces"));
    EXPECT_TRUE(f.checked("sort_box"));
    f.click("show_cards");
    with_cards = lines(f);
    EXPECT_TRUE(f.screenshot((kvr_test::output_dir() / "get_unit_class.png").string()));
    f.click("cancel_button");
  });
  EXPECT_EQ(shown, (Lines{"Artillery   ()", "infantry  All Players   ()", "Tank  Blue   (5)"}));
  EXPECT_TRUE(cards_enabled);
  EXPECT_EQ(with_cards, (Lines{"Ace   (Card)  Blue", "Artillery   ()", "infantry  All Players   ()",
                               "Tank  Blue   (5)"}));
  EXPECT_TRUE(class_list_map.empty()) << "the map lives while the chooser is open";
}

TEST_F(ClassChooser, TypeAheadInMixedCaseSelectsAndSelectReturnsIt) {
  EXPECT_EQ(choose(-1, 2,
                   [](Form& f) {
                     f.type("textb_1", "InF");
                     EXPECT_EQ(f.selected("lb_1"), 1);
                     f.type("textb_1", "Infx");
                     EXPECT_EQ(f.selected("lb_1"), -1);
                     f.type("textb_1", "tA");
                     EXPECT_EQ(f.selected("lb_1"), 2);
                     f.click("select_button");
                   }),
            tank);
  EXPECT_EQ(selected_class, tank);
}

TEST_F(ClassChooser, PickingALineNamesItsClassAndDoubleClickSelects) {
  EXPECT_EQ(choose(tank, 0,
                   [](Form& f) {
                     f.select("lb_1", 0);
                     EXPECT_EQ(f.text("textb_1"), "Artillery");
                     EXPECT_EQ(f.selected("lb_1"), 0);
                     f.double_click("lb_1", 0);
                   }),
            artillery);
}

// The new class goes to the table's end: the deleted class's slot, which records may still name, stays as
// it was.
TEST_F(ClassChooser, AnUnknownNameMakesALiveClassAtTheTableEnd) {
  // The first answer is No: the chooser stays open, and the texts of that box are checked as well.
  // The second answer is Yes: the class is made.
  s.answer_box(wfc::id_no, "Class:  Mortar  Not Found.", "Do you want to make this\n\r a new class?");
  s.answer_box(wfc::id_yes, "Class:  Mortar  Not Found.");
  game_changed = 0;
  // Taken before the run: the new class must land at this index, past Gone's freed slot rather
  // than in it.
  const int made = static_cast<int>(class_end_index());
  EXPECT_EQ(choose(tank, 0,
                   [](Form& f) {
                     f.type("textb_1", "Mortar");
                     f.click("select_button");
                     EXPECT_TRUE(f.is_open()) << "No keeps the chooser open";
                     f.click("select_button");
                   }),
            made);
  const class_struct& k = class_array[static_cast<std::size_t>(made)];
  EXPECT_STREQ(k.name, "Mortar");
  EXPECT_LT(k.symbol, unit_sym_count);
  EXPECT_GE(k.symbol, 0);
  EXPECT_NE(k.value_types[0], card_value_type);
  EXPECT_EQ(selected_class, made);
  EXPECT_EQ(game_changed, 1);
  EXPECT_STREQ(class_array[static_cast<std::size_t>(gone)].name, "Gone");
  EXPECT_EQ(class_array[static_cast<std::size_t>(gone)].symbol, class_free_symbol);
}

// The new class copies the last class, its owner too: Red is refused one of Blue's and the chooser stays
// open; Blue makes it.
TEST_F(ClassChooser, AnUnknownNameMakesAClassOnlyForAnOwnerThePlayerMayMakeThingsFor) {
  // With Artillery also Blue's, the class made for Mortar belongs to Blue. Red (player 2) is
  // refused with the "New Class" box, and class_end_index does not move.
  class_array[static_cast<std::size_t>(artillery)].owner = 1;
  logged_on_player = 2;
  const auto end = class_end_index();
  s.answer_box(wfc::id_yes, "Class:  Mortar  Not Found.");
  s.answer_box(wfc::id_ok, "New Class");
  EXPECT_EQ(choose(tank, 0,
                   [](Form& f) {
                     f.type("textb_1", "Mortar");
                     f.click("select_button");
                     EXPECT_TRUE(f.is_open());
                     f.click("cancel_button");
                   }),
            -1);
  EXPECT_EQ(class_end_index(), end);
  EXPECT_EQ(s.boxes().back().text,
            "What Blue owns is his own: only Blue or the gamemaster can make or change it.");
  // Blue, who owns the class, makes it at the old end index, and the new class keeps owner 1.
  logged_on_player = 1;
  s.answer_box(wfc::id_yes, "Class:  Mortar  Not Found.");
  EXPECT_EQ(choose(tank, 0,
                   [](Form& f) {
                     f.type("textb_1", "Mortar");
                     f.click("select_button");
                   }),
            static_cast<int>(end));
  EXPECT_EQ(class_array[end].owner, 1);
}

// Unticking show_pieces leaves the list empty, because the cards are unticked too. An empty name
// with no line then selects nothing and clears selected_class to -1.
TEST_F(ClassChooser, AnEmptyNameWithNoLineGivesNoClass) {
  EXPECT_EQ(choose(tank, 0,
                   [](Form& f) {
                     f.click("show_pieces");
                     EXPECT_EQ(f.count("lb_1"), 0);
                     f.type("textb_1", "");
                     f.click("select_button");
                   }),
            -1);
  EXPECT_EQ(selected_class, -1);
}

TEST_F(ClassChooser, UntickingSortListsTableOrderAndClearsThePreference) {
  Lines unsorted;
  choose(tank, 0, [&](Form& f) {
    f.click("sort_box");
    unsorted = lines(f);
    EXPECT_EQ(f.selected("lb_1"), 0);
    f.click("cancel_button");
  });
  EXPECT_EQ(unsorted, (Lines{"Tank  Blue   (5)", "infantry  All Players   ()", "Artillery   ()"}));
  EXPECT_EQ(sort_classes, 0);
}

// Tank's symbol equals unit_sym_count, one past the last piece symbol. Both that class and the end
// record are refused as a start. The chooser then falls to infantry, the first usable class in
// table order, not to Artillery, which heads the sorted list.
TEST_F(ClassChooser, TheEndRecordAndASymbolPastTheSetAreNoStartingClass) {
  class_array[static_cast<std::size_t>(tank)].symbol = unit_sym_count;
  for (int start : {tank, static_cast<int>(class_end_index())}) {
    selected_class = start;
    std::string named;
    choose(-1, 0, [&](Form& f) {
      named = f.text("textb_1");
      f.click("cancel_button");
    });
    EXPECT_EQ(selected_class, infantry);
    EXPECT_EQ(named, "infantry");
  }
}

// Symbol 4 equals unit_sym_count, so no class is usable: the chooser never opens. The class editor
// is called once with -1, meaning a new class, and the chooser gives back -1.
TEST_F(ClassChooser, WithoutAUsableClassTheEditorAddsOne) {
  for (int c : {tank, infantry, artillery, card}) class_array[static_cast<std::size_t>(c)].symbol = 4;
  dialog_param = tank;
  run_get_unit_class();
  EXPECT_EQ(services_.editors, 1);
  EXPECT_EQ(services_.editor_param, -1);
  EXPECT_EQ(dialog_param, -1);
}

// With only the card usable, show_pieces is disabled and show_cards comes ticked, so the list is
// not empty on opening.
TEST_F(ClassChooser, WithOnlyCardsTheCardsAreShown) {
  for (int c : {tank, infantry, artillery})
    class_array[static_cast<std::size_t>(c)].symbol = class_free_symbol;
  class_array[static_cast<std::size_t>(card)].symbol = 0;
  // The card's symbol counts as usable to start from: symbol 0 is below the piece symbols' count.
  Lines shown;
  choose(card, 0, [&](Form& f) {
    EXPECT_FALSE(f.enabled("show_pieces"));
    EXPECT_TRUE(f.checked("show_cards"));
    shown = lines(f);
    f.click("cancel_button");
  });
  EXPECT_EQ(shown, (Lines{"Ace   (Card)  Blue"}));
}

// Deck 5 has no symbol table, so the card is left out without any message box.
TEST_F(ClassChooser, ACardOfADeckWithoutTableIsNotListed) {
  class_array[static_cast<std::size_t>(card)].value_types[1] = 5;
  Lines shown;
  choose(tank, 0, [&](Form& f) {
    f.click("show_cards");
    shown = lines(f);
    f.click("cancel_button");
  });
  EXPECT_EQ(shown, (Lines{"Artillery   ()", "infantry  All Players   ()", "Tank  Blue   (5)"}));
  EXPECT_TRUE(s.boxes().empty());
}

// The rectangle set before Cancel is stored on close; index 2 holds its width of 600. The next
// opening takes back that width and height.
TEST_F(ClassChooser, TheChooserOpensWhereItWasClosed) {
  choose(tank, 0, [](Form& f) {
    f.form().set_rect(wfc::Rect{40, 30, 600, 420});
    f.click("cancel_button");
  });
  EXPECT_EQ(get_unit_class_saved_rect[2], 600);
  wfc::Rect reopened;
  choose(tank, 0, [&](Form& f) {
    reopened = f.form().rect();
    f.click("cancel_button");
  });
  EXPECT_EQ(reopened.width, 600);
  EXPECT_EQ(reopened.height, 420);
}

}  // namespace
}  // namespace kvrgame::test
