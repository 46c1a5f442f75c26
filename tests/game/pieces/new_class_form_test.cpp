// "Edit Class Properties" driven as a player would: adding and editing, each question answered both ways,
// the value changes the replay records, and the faults a save must not make.
#include "game/pieces/new_class_form.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/data/model/game_settings.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/preferences.h"
#include "game/data/model/program_services.h"
#include "game/data/model/symbol_tables.h"
#include "game/pieces/get_unit_class.h"
#include "game/pieces/rules/value_slots.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "tests/support/main_fixture.h"
#include "tests/support/test_output.h"

namespace kvrgame::test {
namespace {

using wfc::testing::Form;
using wfc::testing::Script;

// Installed in SetUp so that calls through ProgramServices reach the real class chooser and class
// editor. This lets the delete and "edit another" tests drive the chooser form through the same
// Script as the editor.
struct EditorServices : ProgramServices {
  void get_unit_class() override { run_get_unit_class(); }
  void new_class_form() override { run_new_class_form(); }
};

// One kind-5 action as the stream holds it.
struct ValueChange {
  char letter;
  int n;
  std::vector<int> old_bytes;
  int old_type;
  std::vector<int> new_bytes;
  int new_type;
  int index;
};

// Walks every action opener in the replay stream and keeps only value-change actions; the kind
// sits at o+1. Fields are read from o+2 onward: byte 1 is the letter, 2 the slot, 3 to 6 the old
// bytes, 7 the old type, 8 to 11 the new bytes, 12 the new type, and the pair at offset 13 the
// class index. Byte 0 of the action is not read.
std::vector<ValueChange> value_changes() {
  std::vector<ValueChange> out;
  for (int o : replay_action_openers()) {
    if (replay_array[static_cast<std::size_t>(o) + 1] != replay_kind_value_change) continue;
    auto b = [&](int i) { return static_cast<int>(replay_array[static_cast<std::size_t>(o + 2 + i)]); };
    out.push_back({static_cast<char>(b(1)),
                   b(2),
                   {b(3), b(4), b(5), b(6)},
                   b(7),
                   {b(8), b(9), b(10), b(11)},
                   b(12),
                   replay_pair_at(o + 2 + 13)});
  }
  return out;
}

// Copies the four raw bytes of value slot n. The tests store them most significant first: -5 reads
// as 255 255 255 251 and 7 as 0 0 0 7.
std::vector<int> bytes_of(const class_struct& k, int n) {
  return {k.values[n][0], k.values[n][1], k.values[n][2], k.values[n][3]};
}

using Lines_t = std::vector<std::string>;

// Captions the Script matches message boxes against, shared by several tests.
const std::string saved_ok = "Class Saved OK";
const std::string lost = "Existing Value will be Lost!";

// Gamemaster (logged on, so that every class's owner and hidden symbol are his to change), Blue (uses hidden
// pieces, default hidden symbol 2) and Red; four piece symbols named S0 to S3; the classes Tank (Blue,
// symbol 1, Numeric 12 and Text "AB") and Jeep (all players, symbol 2).
class ClassEditor : public ::testing::Test {
 protected:
  // Every member set here is a global, so TearDown must undo each one or later tests inherit it.
  void SetUp() override {
    make_small_game({"Gamemaster", "Blue", "Red"});
    player_array[0].flags = 8;
    logged_on_player = 0;
    player_array[1].flags = 1;
    player_array[1].default_hidden_symbol = 2;
    unit_sym_dat.assign(4, symbol_struct{});
    for (int i = 0; i < 4; ++i) std::snprintf(unit_sym_dat[static_cast<std::size_t>(i)].name, 25, "S%d", i);
    unit_sym_count = 4;
    // Value changes go into this replay stream, so value_changes only sees actions recorded after
    // this point.
    ASSERT_TRUE(replay_start_new());
    tank = add_test_class("Tank");
    class_struct& t = class_array[static_cast<std::size_t>(tank)];
    t.symbol = 1;
    t.owner = 1;
    t.value_types[0] = numeric_type;
    // Twelve fits in the last byte, so slot 0 holds 0 0 0 12, which the editor shows as "12".
    t.values[0][3] = 12;
    t.value_types[1] = alpha_type;
    std::memcpy(t.values[1], "AB\0\0", 4);
    // Because Tank uses the owner's default, the editor opens its hidden-symbol list on entry 5.
    // Blue's default of 2 then makes that entry read "Player Default  (S2)".
    t.hidden_symbol = player_default_symbol;
    jeep = add_test_class("Jeep");
    class_array[static_cast<std::size_t>(jeep)].symbol = 2;
    // Choosing player_list entry 3 in the editing test saves this same owner value, 200.
    class_array[static_cast<std::size_t>(jeep)].owner = 200;
    // Global value-slot names shared by every class; the duplicate-name and "Not Used" cases check
    // what a save leaves here.
    std::strcpy(class_value_names[0], "Strength");
    std::strcpy(class_value_names[1], "Code");
    install_services(&services_);
    // Cleared so a test can tell whether the editor run itself set it.
    game_changed = 0;
  }
  void TearDown() override {
    install_services(nullptr);
    unit_sym_dat.clear();
    unit_sym_count = 0;
    selected_class = -1;
    std::memset(class_value_names, 0, sizeof class_value_names);
    free_replay();
    clear_small_game();
  }
  // Runs the editor on a class index, or on -1 to add a new class, with drive called once the form
  // opens. The run is synchronous. The closing check fails the test whenever a scripted
  // message-box answer is left over, so a prompt the editor skipped shows up as a failure.
  void edit(int cls, std::function<void(Form&)> drive) {
    dialog_param = cls;
    s.on_open("ID_new_class_form", std::move(drive));
    run_new_class_form();
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  }
  // Read-only view of one class, for assertions after the editor has closed.
  static const class_struct& cls(int c) { return class_array[static_cast<std::size_t>(c)]; }
  // Count of class slots in use. The fixture starts at 2, so each test compares against 2 plus the
  // classes it saved.
  static int classes() { return static_cast<int>(class_end_index()); }
  Script s;
  EditorServices services_;
  int tank = 0, jeep = 0;
};

// The first OK saves Scout and keeps the editor in adding mode on a fresh slot. The second OK
// saves Scout 2, and Quit drops the slot opened after that. Scout's Numeric "-5" becomes bytes 255
// 255 255 251.
TEST_F(ClassEditor, AddingTwoClassesRecordsEachOnesOwnOldValues) {
  s.answer_box(wfc::id_ok, saved_ok);
  std::string caption, ok_text;
  bool delete_enabled = true;
  edit(-1, [&](Form& f) {
    caption = f.caption();
    ok_text = f.text("ok_button");
    delete_enabled = f.enabled("delete_button");
    // With no typed name, the name follows the chosen symbol. Symbol 2 gives S2 here and symbol 3
    // gives S3 two lines down.
    EXPECT_EQ(f.text("namebox"), "S2") << "a new class is named after its symbol";
    EXPECT_EQ(f.text("text1"), "") << "the fresh slot copies Jeep, the last class";
    f.select("symbox", 3);
    EXPECT_EQ(f.text("namebox"), "S3");
    // A key press followed by typing counts as a typed name, so the later symbol change leaves
    // "Scout" in place.
    f.key('S', 0, "namebox");
    f.type("namebox", "Scout");
    f.select("symbox", 0);
    EXPECT_EQ(f.text("namebox"), "Scout") << "a typed name stays";
    f.click("b1");
    f.type("text1", "-5");
    f.click("b6");
    f.type("text2", "AB");
    // Player entry 1 is Blue, which is why the saved owner is 1.
    f.select("player_list", 1);
    EXPECT_TRUE(f.screenshot((kvr_test::output_dir() / "new_class_form_adding.png").string()));
    // After a save while adding, Cancel turns into Quit and "edit another" becomes enabled, as the
    // next two lines check.
    f.click("ok_button");
    EXPECT_EQ(f.text("cancel_button"), "Quit");
    EXPECT_TRUE(f.enabled("done_edit_another"));
    f.type("namebox", "Scout 2");
    f.type("text1", "7");
    f.click("ok_button");
    f.click("cancel_button");
  });
  EXPECT_EQ(caption, "Enter Information and Values For the New Class");
  EXPECT_EQ(ok_text, "Save");
  EXPECT_FALSE(delete_enabled);
  ASSERT_EQ(classes(), 4) << "Quit removed the third, unsaved slot";
  EXPECT_STREQ(cls(2).name, "Scout");
  EXPECT_EQ(cls(2).symbol, 0);
  EXPECT_EQ(cls(2).owner, 1);
  EXPECT_EQ(bytes_of(cls(2), 0), (std::vector<int>{255, 255, 255, 251}));
  EXPECT_EQ(bytes_of(cls(2), 1), (std::vector<int>{'A', 'B', 0, 0}));
  EXPECT_STREQ(cls(3).name, "Scout 2");
  EXPECT_EQ(bytes_of(cls(3), 0), (std::vector<int>{0, 0, 0, 7}));
  const auto changes = value_changes();
  // Scout 2 is opened as a copy of Scout, so Text AB matches its own old value and only the
  // Numeric 7 records a change. That gives three changes: two for Scout, one for Scout 2.
  ASSERT_EQ(changes.size(), 3u) << "Scout 2's text AB is its own old value: no change";
  // The first class: from the copy of Jeep (nothing used) to Numeric -5 and Text AB.
  EXPECT_EQ(changes[0].index, 2);
  EXPECT_EQ(changes[0].n, 0);
  // Old type 0: the copied Jeep slot had no value in use.
  EXPECT_EQ(changes[0].old_type, 0);
  EXPECT_EQ(changes[0].new_bytes, (std::vector<int>{255, 255, 255, 251}));
  EXPECT_EQ(changes[1].n, 1);
  // The second class starts as a copy of Scout: its own old values are Scout's.
  EXPECT_EQ(changes[2].index, 3);
  EXPECT_EQ(changes[2].n, 0);
  EXPECT_EQ(changes[2].old_bytes, (std::vector<int>{255, 255, 255, 251}));
  EXPECT_EQ(changes[2].old_type, numeric_type);
  EXPECT_EQ(changes[2].new_bytes, (std::vector<int>{0, 0, 0, 7}));
  EXPECT_EQ(game_changed, 1);
}

// Changing the owner to entry 3 saves owner 200. Hidden entry 3 saves hidden symbol 3. Switching
// slot 0 to Yes/No shows "No", and a click on the field toggles it to "Yes", stored as byte 0 = 1.
TEST_F(ClassEditor, EditingStoresTheEntriesAndClosesOnOk) {
  std::string caption, label, default_entry, note;
  edit(tank, [&](Form& f) {
    caption = f.caption();
    label = f.text("label_7");
    EXPECT_EQ(f.text("namebox"), "Tank");
    EXPECT_EQ(f.text("text1"), "12");
    EXPECT_EQ(f.text("text2"), "AB");
    EXPECT_TRUE(f.checked("b1"));
    EXPECT_TRUE(f.checked("b6"));
    EXPECT_TRUE(f.checked("b12"));
    EXPECT_EQ(f.selected("symbox"), 1);
    EXPECT_EQ(f.selected("player_list"), 1);
    EXPECT_EQ(f.selected("hidden_sym_list"), 5);
    default_entry = f.item("hidden_sym_list", 5);
    note = f.text("hidden_label");
    EXPECT_TRUE(f.screenshot((kvr_test::output_dir() / "new_class_form_editing.png").string()));
    // Red-side entry 3 does not hide pieces, so the default entry loses its symbol and the note
    // turns to OFF, both before any save.
    f.select("player_list", 3);
    EXPECT_EQ(f.item("hidden_sym_list", 5), "Player Default  (No Symbol)");
    EXPECT_EQ(f.text("hidden_label"),
              "The Hidden Symbol will NOT be used - Player Info Hidden option is \"OFF\".");
    f.type("namebox", "Heavy Tank");
    f.select("hidden_sym_list", 3);
    f.click("b3");
    EXPECT_EQ(f.text("text1"), "No");
    f.mouse_click("text1", 2, 2);
    EXPECT_EQ(f.text("text1"), "Yes");
    // Emptying text8 records nothing: the change count below stays at one, the slot 0 switch from
    // Numeric 12 to Yes/No.
    f.type("text8", "");
    f.click("ok_button");
  });
  EXPECT_EQ(s.paused_ms(), 250) << "OK flashes the captions red for a quarter second";
  EXPECT_EQ(caption, "Edit Existing Class Values and Information");
  EXPECT_EQ(label, "Class Name:");
  EXPECT_EQ(default_entry, "Player Default  (S2)");
  EXPECT_EQ(note, "Player Info set so on-board hidden pieces of this class use hidden symbol.");
  EXPECT_STREQ(cls(tank).name, "Heavy Tank");
  EXPECT_EQ(cls(tank).owner, 200);
  EXPECT_EQ(cls(tank).hidden_symbol, 3);
  EXPECT_EQ(cls(tank).value_types[0], yes_no_type);
  EXPECT_EQ(cls(tank).values[0][0], 1);
  EXPECT_EQ(classes(), 2);
  const auto changes = value_changes();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].letter, 'C');
  EXPECT_EQ(changes[0].old_bytes, (std::vector<int>{0, 0, 0, 12}));
  EXPECT_EQ(changes[0].old_type, numeric_type);
  EXPECT_EQ(changes[0].new_type, yes_no_type);
  EXPECT_EQ(changes[0].index, tank);
}

// The hidden symbol shows the class as it is: a class whose hidden pieces show no symbol selects "No
// Symbol", and a save that does not touch it keeps it. The note under the values tells what the other
// players see of the owner's hidden pieces, following the owner and the hidden symbol chosen: the symbol
// (the owner's default through "Player Default"), nothing when that comes to no symbol, and the OFF note
// when the owner does not hide pieces.
TEST_F(ClassEditor, TheHiddenSymbolAndItsNoteShowTheClassAsItIs) {
  // The three notes the hidden label can show, compared exactly.
  const std::string on = "Player Info set so on-board hidden pieces of this class use hidden symbol.";
  const std::string none = "Player Info set so on-board hidden pieces of this class are not shown at all.";
  const std::string off = "The Hidden Symbol will NOT be used - Player Info Hidden option is \"OFF\".";
  struct Case {
    const char* name;
    std::int32_t stored;        // the class's hidden symbol before
    std::int32_t blue_default;  // the owner's default hidden symbol
    int choose;                 // the entry chosen before OK; -1 none
    int selected;               // the entry the editor opens on
    std::string note;           // the note it opens with
    std::string note_after;     // the note after the choice
    std::int32_t saved;         // the class's hidden symbol after OK
  };
  // Entries: S0 to S3, "No Symbol" (4), "Player Default  (...)" (5).
  const std::vector<Case> cases{
      {"no symbol kept", no_symbol, 2, -1, 4, none, none, no_symbol},
      {"no symbol, then the owner's default", no_symbol, 2, 5, 4, none, on, player_default_symbol},
      {"the owner's default that is none", player_default_symbol, no_symbol, -1, 5, none, none,
       player_default_symbol},
      {"a symbol, then no symbol", 3, 2, 4, 3, on, none, no_symbol},
  };
  // Each case rewrites Tank's stored hidden symbol and Blue's default before opening. The save
  // from the previous case is overwritten, so the cases do not depend on one another.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    class_array[static_cast<std::size_t>(tank)].hidden_symbol = c.stored;
    player_array[1].default_hidden_symbol = c.blue_default;
    std::string note, note_after, entry;
    int selected = -1;
    edit(tank, [&](Form& f) {
      selected = f.selected("hidden_sym_list");
      entry = f.item("hidden_sym_list", 4);
      note = f.text("hidden_label");
      // Entry 5, "Player Default", saves player_default_symbol. In the second case the note then
      // switches to the "use hidden symbol" text because Blue's default is 2.
      if (c.choose >= 0) f.select("hidden_sym_list", c.choose);
      note_after = f.text("hidden_label");
      // Only the first case, no symbol left untouched, writes the screenshot.
      if (c.stored == no_symbol && c.choose < 0) {
        EXPECT_TRUE(f.screenshot((kvr_test::output_dir() / "new_class_form_no_symbol.png").string()));
      }
      f.click("ok_button");
    });
    // Entry 4 is "No Symbol" in every case, whatever the stored value or default.
    EXPECT_EQ(entry, "No Symbol");
    EXPECT_EQ(selected, c.selected);
    EXPECT_EQ(note, c.note);
    EXPECT_EQ(note_after, c.note_after);
    EXPECT_EQ(cls(tank).hidden_symbol, c.saved);
  }
  // An owner who does not hide pieces gives the OFF note whatever the symbol.
  class_array[static_cast<std::size_t>(tank)].hidden_symbol = no_symbol;
  // Entry 2 is Red, who does not hide pieces, so the OFF note appears even with no symbol stored.
  // Cancel leaves the class as it was.
  edit(tank, [&](Form& f) {
    f.select("player_list", 2);
    EXPECT_EQ(f.text("hidden_label"), off);
    f.click("cancel_button");
  });
}

// Each case queues the answers it expects, saves Tank, and checks how far the save got before the
// answer stopped it. Name, value names, type and bytes of slot 0 show which steps had already
// stored.
TEST_F(ClassEditor, EachQuestionAnsweredCancelKeepsWhatEarlierStepsStored) {
  struct Case {
    const char* what;
    std::function<void(Form&)> enter;
    std::vector<std::pair<int, std::string>> answers;  // answer, caption
    std::string name_after;
    std::string value_name_1;
    int type_1;
    std::vector<int> value_1;
  } cases[] = {
      {"duplicate value names: nothing stored",
       [](Form& f) {
         // Naming slot 2 "Strength" repeats slot 1's name. Cancel on that prompt stores nothing,
         // not even the 99.
         f.type("name2", "Strength");
         f.type("text1", "99");
       },
       {{wfc::id_cancel, "Duplicate Value Name Found!"}},
       "Tank",
       "Strength",
       numeric_type,
       {0, 0, 0, 12}},
      {"Not Used over a value: names stored, type and value not",
       [](Form& f) {
         f.type("name1", "Power");
         // Marking a slot that holds 12 as not used asks before losing it. Cancel keeps the new
         // value name "Power" but leaves the type and bytes.
         f.click("b4");
         f.type("text1", "3");
       },
       {{wfc::id_cancel, lost}},
       "Tank",
       "Power",
       numeric_type,
       {0, 0, 0, 12}},
      {"Numeric fault in the values step: types stored, not the value",
       [](Form& f) { f.type("text1", "1x"); },
       {{wfc::id_cancel, lost}},
       "Tank",
       "Strength",
       numeric_type,
       {0, 0, 0, 12}},
      {"Numeric fault answered OK: the fault is a 0",
       [](Form& f) {
         // OK on the fault stores "1x" with the x read as 0, giving 10, and also the typed name
         // T2.
         f.type("text1", "1x");
         f.type("namebox", "T2");
       },
       {{wfc::id_ok, lost}},
       "T2",
       "Strength",
       numeric_type,
       {0, 0, 0, 10}},
      {"Yes/No over text that is no answer: OK stores No",
       [](Form& f) {
         // This click sequence ends on Yes/No over a field holding "12". No prompt appears; the
         // type becomes Yes/No and the slot bytes read 0 0 0 12 afterwards.
         f.click("b7");
         f.click("b6");
         f.click("b5");
         f.type("text1", "12");
         f.click("b3");
       },
       {},
       "Tank",
       "Strength",
       yes_no_type,
       {0, 0, 0, 12}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Answers are queued before the run so the Script can consume them in order.
    for (const auto& [answer, caption] : c.answers) s.answer_box(answer, caption);
    // A cancelled save stays open: Cancel then closes without storing more.
    edit(tank, [&](Form& f) {
      c.enter(f);
      f.click("ok_button");
      // A cancelled question leaves the form open. Cancel then closes it without storing more, and
      // a save that finished has already closed it.
      if (f.is_open()) f.click("cancel_button");
    });
    EXPECT_STREQ(cls(tank).name, c.name_after.c_str());
    EXPECT_STREQ(class_value_names[0], c.value_name_1.c_str());
    EXPECT_EQ(cls(tank).value_types[0], c.type_1);
    EXPECT_EQ(bytes_of(cls(tank), 0), c.value_1);
    // Back to the fixture's Tank for the next case.
    class_struct& t = class_array[static_cast<std::size_t>(tank)];
    std::strcpy(t.name, "Tank");
    t.value_types[0] = numeric_type;
    std::memcpy(t.values[0], "\0\0\0\x0C", 4);
    std::memset(class_value_names[0], 0, value_name_size);
    std::strcpy(class_value_names[0], "Strength");
    std::memset(class_value_names[1], 0, value_name_size);
    std::strcpy(class_value_names[1], "Code");
  }
}

// The first duplicate prompt is cancelled and the form stays on the unsaved class with Save and
// Cancel. The second is accepted, so a second class named Tank is saved. The final Cancel, now
// Quit, drops the fresh slot, leaving three classes.
TEST_F(ClassEditor, ADuplicateClassNameWhileAddingAsksAndCancelStoresNoName) {
  s.answer_box(wfc::id_cancel, "Class Name Already In Use");
  s.answer_box(wfc::id_ok, "Class Name Already In Use");
  s.answer_box(wfc::id_ok, saved_ok);
  edit(-1, [&](Form& f) {
    f.type("namebox", "Tank");
    f.click("ok_button");
    EXPECT_EQ(f.text("ok_button"), "Save");
    EXPECT_EQ(f.text("cancel_button"), "Cancel") << "the aborted save stays on the class";
    f.click("ok_button");
    f.click("cancel_button");
  });
  ASSERT_EQ(classes(), 3);
  EXPECT_STREQ(cls(2).name, "Tank");
}

TEST_F(ClassEditor, QuitOrTheCloseBoxRightAfterOpeningAddsNoClass) {
  // Both ways of closing are tried: the Quit button, then the window close box.
  for (bool close_box : {false, true}) {
    edit(-1, [&](Form& f) { close_box ? f.close() : f.click("cancel_button"); });
    EXPECT_EQ(classes(), 2) << close_box;
  }
  // A reused deleted slot stays deleted.
  class_array[static_cast<std::size_t>(jeep)].symbol = class_free_symbol;
  edit(-1, [&](Form& f) { f.close(); });
  EXPECT_EQ(cls(jeep).symbol, class_free_symbol);
  EXPECT_EQ(classes(), 2);
}

// Owner 201 matches no player entry, so the list opens with nothing selected (-1). A name-only
// save keeps 201 and both card value types, and records no value change.
TEST_F(ClassEditor, ACardClassKeepsItsCardDataAndASaveWithoutOwnerKeepsTheOwner) {
  class_struct& card = class_array[static_cast<std::size_t>(jeep)];
  card.value_types[0] = card_value_type;
  card.value_types[1] = 3;
  card.owner = 201;
  card.symbol = 0;
  edit(jeep, [&](Form& f) {
    EXPECT_EQ(f.selected("player_list"), -1);
    f.type("namebox", "Ace");
    f.click("ok_button");
  });
  EXPECT_STREQ(cls(jeep).name, "Ace");
  EXPECT_EQ(cls(jeep).value_types[0], card_value_type);
  EXPECT_EQ(cls(jeep).value_types[1], 3);
  EXPECT_EQ(cls(jeep).owner, 201);
  EXPECT_TRUE(value_changes().empty());
}

TEST_F(ClassEditor, NegativeValuesSurviveASaveThatDoesNotTouchThem) {
  // The bytes hold -100 most significant first. The editor shows "-100", and saving unchanged
  // rewrites the same bytes without recording a change.
  std::memcpy(class_array[static_cast<std::size_t>(tank)].values[0], "\xFF\xFF\xFF\x9C", 4);  // -100
  edit(tank, [&](Form& f) {
    EXPECT_EQ(f.text("text1"), "-100");
    f.click("ok_button");
  });
  EXPECT_EQ(bytes_of(cls(tank), 0), (std::vector<int>{255, 255, 255, 156}));
  EXPECT_TRUE(value_changes().empty());
}

TEST_F(ClassEditor, NoPieceSymbolsGiveTheSymbolErrorAndNoClass) {
  // With zero piece symbols, adding reports the symbol error and returns before any slot is
  // created.
  unit_sym_count = 0;
  s.answer_box(wfc::id_ok, "Symbol Error");
  dialog_param = -1;
  run_new_class_form();
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  EXPECT_EQ(classes(), 2);
}

TEST_F(ClassEditor, TheClassLimitClosesTheEditorAndChangesNothing) {
  // Every free slot gets symbol 0 so none can be reused. Adding then hits the class limit, reports
  // it, and leaves the count at max_classes.
  ASSERT_EQ(grow_class_array_to(max_classes - 1), 2);
  for (int c = 0; c < max_classes; ++c)
    if (cls(c).symbol == class_free_symbol) class_array[static_cast<std::size_t>(c)].symbol = 0;
  s.answer_box(wfc::id_ok, "Limit Error");
  dialog_param = -1;
  run_new_class_form();
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  EXPECT_EQ(classes(), max_classes);
}

// Deleting Jeep opens the chooser on the nearest class below, Tank, and the editor continues on
// it. Deleting Tank leaves no class, so the editor closes. Each deletion consumes one
// confirmation.
TEST_F(ClassEditor, DeleteGoesToTheChooserAndTheLastDeleteClosesTheEditor) {
  s.answer_box(wfc::id_ok, "Confirm Class Deletion");
  s.on_open("ID_get_unit_class", [](Form& f) {
    EXPECT_EQ(f.text("textb_1"), "Tank") << "the nearest class below the deleted one";
    f.click("select_button");
  });
  s.answer_box(wfc::id_ok, "Confirm Class Deletion");
  edit(jeep, [&](Form& f) {
    f.click("delete_button");
    EXPECT_EQ(f.text("namebox"), "Tank");
    f.click("delete_button");
    EXPECT_FALSE(f.is_open());
  });
  EXPECT_EQ(cls(tank).symbol, class_free_symbol);
  EXPECT_EQ(cls(jeep).symbol, class_free_symbol);
}

// "edit another" saves Tank 1 first, then opens the chooser. Typing "jee" there selects Jeep,
// which the editor then shows and saves as Jeep 1.
TEST_F(ClassEditor, EditAnotherSavesThenEditsTheChosenClass) {
  s.on_open("ID_get_unit_class", [](Form& f) {
    f.type("textb_1", "jee");
    f.click("select_button");
  });
  edit(tank, [&](Form& f) {
    f.type("namebox", "Tank 1");
    f.click("done_edit_another");
    EXPECT_EQ(f.text("namebox"), "Jeep");
    f.type("namebox", "Jeep 1");
    f.click("ok_button");
  });
  EXPECT_STREQ(cls(tank).name, "Tank 1");
  EXPECT_STREQ(cls(jeep).name, "Jeep 1");
}

// Style values map to list entries one for one, with 0 meaning none. Direction 1 lists as "(Side)"
// and direction 2 as "(Vertex)". Jeep's 3 is one past the last entry, so the list opens on 0 and
// OK stores 0.
TEST_F(ClassEditor, FacingStylesAreListedAndOnePastTheLastIsStoredAsNone) {
  ASSERT_TRUE(facing_array.allocate(3));
  std::strcpy(facing_array[0].name, "Arrow");
  facing_array[0].direction = 1;
  std::strcpy(facing_array[1].name, "Corner");
  facing_array[1].direction = 2;
  class_array[static_cast<std::size_t>(tank)].facing_style = 2;
  class_array[static_cast<std::size_t>(jeep)].facing_style = 3;
  Lines_t entries;
  edit(tank, [&](Form& f) {
    for (int i = 0; i < f.count("facing_style"); ++i) entries.push_back(f.item("facing_style", i));
    EXPECT_EQ(f.selected("facing_style"), 2);
    f.click("ok_button");
  });
  edit(jeep, [&](Form& f) {
    EXPECT_EQ(f.selected("facing_style"), 0);
    f.click("ok_button");
  });
  EXPECT_EQ(entries, (Lines_t{"No Facing/Not Used", "Arrow(Side)", "Corner(Vertex)"}));
  EXPECT_EQ(cls(tank).facing_style, 2);
  EXPECT_EQ(cls(jeep).facing_style, 0);
}

TEST_F(ClassEditor, AClassWithoutADrawableSymbolEditsTheFirstThatHasOne) {
  // A symbol equal to the symbol count is out of range. The editor opens the first class whose
  // symbol can be drawn, Tank, instead, and Cancel adds nothing.
  class_array[static_cast<std::size_t>(jeep)].symbol = unit_sym_count;
  edit(jeep, [&](Form& f) {
    EXPECT_EQ(f.text("namebox"), "Tank");
    f.click("cancel_button");
  });
  EXPECT_EQ(classes(), 2);
}

// Cancelling the confirmation still opens the chooser on Jeep. Cancelling the chooser leaves
// Jeep's symbol at 2, while game_changed reads 1 afterwards.
TEST_F(ClassEditor, ACancelledDeletionStillOffersTheSameClass) {
  s.answer_box(wfc::id_cancel, "Confirm Class Deletion");
  s.on_open("ID_get_unit_class", [](Form& f) {
    EXPECT_EQ(f.text("textb_1"), "Jeep");
    f.click("cancel_button");
  });
  edit(jeep, [&](Form& f) { f.click("delete_button"); });
  EXPECT_EQ(cls(jeep).symbol, 2);
  EXPECT_EQ(game_changed, 1);
}

}  // namespace
}  // namespace kvrgame::test
