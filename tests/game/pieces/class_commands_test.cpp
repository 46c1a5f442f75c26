// The class commands of the main window on the demo game: New > Class, Edit > Classes, the hammer menu's
// Edit Class and Add Class, Preferences > Sort Classes Alphabetically; and a whole session of adding,
// editing and deleting classes that is saved and read back.
#include "game/main/class_commands.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/data/files/game_file.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/preferences.h"
#include "game/pieces/rules/value_slots.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "tests/game/players/players_fixture.h"
#include "tests/support/kvrfile_summary.h"

namespace kvrgame::test {
namespace {

using wfc::testing::Form;
using wfc::testing::Script;

// One change to a class value as the replay records it: the class, which of its values, and the
// value and its type before and after. The defaulted equality lets whole vectors be compared.
struct ValueChange {
  int index, n, old_value, old_type, new_value, new_type;
  bool operator==(const ValueChange&) const = default;
};

// Lets gtest print a mismatched change readably, e.g. "class 6 value 0: 7/1 -> 3/1".
std::ostream& operator<<(std::ostream& o, const ValueChange& v) {
  return o << "class " << v.index << " value " << v.n << ": " << v.old_value << "/" << v.old_type << " -> "
           << v.new_value << "/" << v.new_type;
}

// Decodes every value-change action in the replay that concerns a class, in replay order.
std::vector<ValueChange> class_value_changes() {
  std::vector<ValueChange> out;
  for (int o : replay_action_openers()) {
    // The byte after each opener holds the action's kind.
    if (replay_array[static_cast<std::size_t>(o) + 1] != replay_kind_value_change) continue;
    // Reads byte i of the action's body, which starts two bytes after the opener.
    auto b = [&](int i) { return static_cast<int>(replay_array[static_cast<std::size_t>(o + 2 + i)]); };
    // A body byte 1 of 'C' marks the change as one to a class; changes to anything else are
    // skipped.
    if (b(1) != 'C') continue;
    // Joins four body bytes, high byte first, into a signed 32-bit value: 0,0,0,7 gives 7, and
    // FF,FF,FF,FE gives -2.
    auto joined = [&](int i) {
      return static_cast<int>(static_cast<std::int32_t>(
          static_cast<std::uint32_t>(b(i)) << 24 | static_cast<std::uint32_t>(b(i + 1)) << 16 |
          static_cast<std::uint32_t>(b(i + 2)) << 8 | static_cast<std::uint32_t>(b(i + 3))));
    };
    // Body layout: byte 2 is the value number, bytes 3-6 and 7 the old value and type, bytes 8-11
    // and 12 the new ones, and the class index is read at body offset 13.
    out.push_back({replay_pair_at(o + 2 + 13), b(2), joined(3), b(7), joined(8), b(12)});
  }
  return out;
}

// Counts the class deletions recorded in the replay.
int class_deletions() {
  int n = 0;
  for (int o : replay_action_openers())
    if (replay_array[static_cast<std::size_t>(o) + 1] == replay_kind_class_deleted) ++n;
  return n;
}

class ClassCommands : public DemoPlayers {
 protected:
  // Switches class sorting on and clears any chosen class, then opens the demo as Blue, player 1.
  // TearDown puts the preference back so later tests see the value they started with.
  void SetUp() override {
    DemoPlayers::SetUp();
    saved_sort_ = sort_classes;
    sort_classes = 1;
    selected_class = -1;
    Script s;
    log_in_as(s, 1, "blue");
    open_demo(s);
    ASSERT_EQ(logged_on_player, 1);
  }
  void TearDown() override {
    sort_classes = saved_sort_;
    selected_class = -1;
    DemoPlayers::TearDown();
  }
  static std::string name_of(int c) { return class_array[static_cast<std::size_t>(c)].name; }
  std::uint8_t saved_sort_ = 0;
};

TEST_F(ClassCommands, AddTwoEditOneDeleteOneSaveAndReopen) {
  const int first = 6;  // behind the demo's six classes
  {
    Script s;
    s.answer_box(wfc::id_ok, "Class Saved OK");
    // The form stays open after each OK, so one session saves Scout, then Ranger, and Cancel
    // closes it.
    s.on_open("ID_new_class_form", [](Form& f) {
      f.key('S', 0, "namebox");
      f.type("namebox", "Scout");
      EXPECT_EQ(f.text("text1"), "7") << "a copy of Red Artillery, the last class";
      // Blue makes his own classes: the copy's owner, Red, is not his to make things for.
      f.select("player_list", 1);
      f.type("text1", "3");
      f.click("ok_button");
      f.type("namebox", "Ranger");
      f.type("text1", "5");
      f.click("ok_button");
      f.click("cancel_button");
    });
    Form(window()).pick_menu(1023);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  }
  ASSERT_EQ(class_end_index(), 8u);
  EXPECT_EQ(name_of(first), "Scout");
  EXPECT_EQ(name_of(first + 1), "Ranger");
  {
    Script s;
    s.on_open("ID_get_unit_class", [](Form& f) {
      EXPECT_EQ(f.caption(), "Select Class to Edit");
      // Mixed case still finds Scout, as the edit form's name box then shows.
      f.type("textb_1", "sCOut");
      f.click("select_button");
    });
    s.on_open("ID_new_class_form", [](Form& f) {
      EXPECT_EQ(f.text("namebox"), "Scout");
      f.type("text2", "9");
      f.click("ok_button");
    });
    Form(window()).pick_menu(1017);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  }
  {
    Script s;
    s.on_open("ID_get_unit_class", [](Form& f) {
      f.type("textb_1", "Ranger");
      f.click("select_button");
    });
    // The selector first picks Ranger and the edit form deletes it. After the confirmation the
    // selector opens again, now offering Scout, and is cancelled.
    s.answer_box(wfc::id_ok, "Confirm Class Deletion");
    s.on_open("ID_get_unit_class", [](Form& f) {
      EXPECT_EQ(f.text("textb_1"), "Scout");
      f.click("cancel_button");
    });
    s.on_open("ID_new_class_form", [](Form& f) { f.click("delete_button"); });
    Form(window()).pick_menu(1017);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  }
  // Scout, copied from Red Artillery, changes value 0 from 7 to 3. Ranger, copied from Scout,
  // changes value 0 from 3 to 5. Scout's value 1 then goes from 2 to 9.
  const std::vector<ValueChange> expected{
      {first, 0, 7, 1, 3, 1}, {first + 1, 0, 3, 1, 5, 1}, {first, 1, 2, 1, 9, 1}};
  EXPECT_EQ(class_value_changes(), expected);
  EXPECT_EQ(class_deletions(), 1);
  {
    Script s;
    Form(window()).pick_menu(1005);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  }
  // Saving clears the unsaved-changes flag.
  EXPECT_EQ(game_changed, 0);

  {
    Script s;
    log_in_as(s, 1, "blue");
    open_demo(s);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  }
  EXPECT_EQ(name_of(first), "Scout");
  // The values read back are 3, 9 and 3, which shows the edit survived the save.
  EXPECT_EQ(class_values_text(first), "3-9-3");
  // The deleted class keeps its slot, now marked free.
  EXPECT_EQ(class_array[static_cast<std::size_t>(first + 1)].symbol, class_free_symbol);
  // The recorded changes and the deletion come back with the game file.
  EXPECT_EQ(class_value_changes(), expected);
  EXPECT_EQ(class_deletions(), 1);

  // Written again after the reload, the game reads back the same from outside.
  const std::vector<std::string> saved = kvr_test::kvrfile_summary(files.game_path);
  ASSERT_FALSE(saved.empty());
  ASSERT_TRUE(write_game_file());
  EXPECT_EQ(kvr_test::kvrfile_summary(files.game_path), saved);
}

TEST_F(ClassCommands, HammerMenuEditClassAndAddClass) {
  Script s;
  s.on_open("ID_get_unit_class", [](Form& f) {
    EXPECT_EQ(f.caption(), "Select Class to Edit");
    EXPECT_EQ(f.text("textb_1"), "Blue Infantry") << "the first live class when none was chosen";
    f.click("cancel_button");
  });
  s.on_open("ID_new_class_form", [](Form& f) {
    EXPECT_EQ(f.caption(), "Enter Information and Values For the New Class");
    f.click("cancel_button");
  });
  // The hammer menu's Edit Class opens the class selector, which is cancelled here; Add Class
  // opens the new-class form, which is cancelled too.
  window().hammer_menu.choose(10000);
  // A new class quit unsaved leaves the table, written with the game, byte for byte as it was.
  const auto table_bytes = [] {
    // The raw bytes of the whole class table, used to prove nothing in it moved.
    return std::string(reinterpret_cast<const char*>(class_array.get()), class_array.size() * sizeof(class_struct));
  };
  const std::string before = table_bytes();
  const std::uint8_t changed = game_changed;
  window().hammer_menu.choose(10004);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  EXPECT_EQ(class_end_index(), 6u);
  EXPECT_EQ(table_bytes(), before);
  EXPECT_EQ(game_changed, changed);
  EXPECT_EQ(std::vector<std::string>(s.opened_forms().begin(), s.opened_forms().end()),
            (std::vector<std::string>{"ID_get_unit_class", "ID_new_class_form"}));
}

TEST_F(ClassCommands, EditClassesWithoutALiveClassAddsOne) {
  // Frees every slot, so no live class is left to select.
  for (std::size_t c = 0; c < class_end_index(); ++c) class_array[c].symbol = class_free_symbol;
  Script s;
  s.on_open("ID_new_class_form", [](Form& f) {
    // With nothing to edit, the command opens the form that adds a class, whose OK button reads
    // Save.
    EXPECT_EQ(f.text("ok_button"), "Save");
    f.click("cancel_button");
  });
  Form(window()).pick_menu(1017);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
}

TEST_F(ClassCommands, SortClassesAlphabeticallySwitchesThePreference) {
  Script s;
  // Each pick flips the preference; SetUp left it at 1.
  Form(window()).pick_menu(1141);
  EXPECT_EQ(sort_classes, 0);
  Form(window()).pick_menu(1141);
  EXPECT_EQ(sort_classes, 1);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
}

}  // namespace
}  // namespace kvrgame::test
