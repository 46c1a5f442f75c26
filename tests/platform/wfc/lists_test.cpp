// List boxes and combo boxes: where lines land, selections, and the events a user's choice raises.
#include <gtest/gtest.h>

#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "platform/wfc/controls.h"
#include "platform/wfc/form.h"

namespace wfc {
namespace {

using testing::Script;

// Each case lists the lines already in the list, the new text and the index it must get. The
// comparison folds case, so "BANANA" lands at 1, between "apple" and "Cherry". Digits compare as
// text and not as numbers: "Item 1" is a prefix of "Item 10" and goes first at 0, and "Item 11"
// sorts after "Item 10" but before "Item 2", at 2.
TEST(SortedInsertPosition, FollowsTheListBoxRuleIgnoringCase) {
  struct Case {
    std::vector<std::string> lines;
    std::string text;
    int expected;
  };
  const Case cases[] = {
      {{}, "a", 0},
      {{"apple", "Cherry"}, "banana", 1},
      {{"apple", "Cherry"}, "BANANA", 1},
      {{"apple", "banana"}, "Zebra", 2},
      {{"b", "c"}, "A", 0},
      // An equal line (ignoring case) takes the new one before it.
      {{"alpha", "Beta", "gamma"}, "BETA", 1},
      // Underscore sorts before letters, as with lower-case folding.
      {{"_x", "ab"}, "a_", 1},
      {{"Item 10", "Item 2"}, "Item 1", 0},
      {{"Item 1", "Item 10", "Item 2"}, "Item 11", 2},
  };
  // The text streamed after the check names the case that failed.
  for (const auto& c : cases) EXPECT_EQ(sorted_insert_position(c.lines, c.text), c.expected) << c.text;
}

// Item 105 and item 107 each carry the group style, so radio_1 and radio_2 form one group and
// radio_3 and radio_4 another, as the radio test relies on. list_1 and combo_2 keep their entries
// sorted; list_2 lets several lines be selected at once.
const DialogTemplate ID_list_form{
    "ID_list_form", "Lists", {0, 0, 200, 160}, modal_frame, "8.MS Sans Serif",
    {{101, "list_1", list_box, {4, 4, 90, 60}, "", sorted},
     {102, "list_2", list_box, {100, 4, 90, 60}, "", extended_select},
     {103, "combo_1", combo_box, {4, 70, 90, 60}, "", drop_down_list},
     {104, "combo_2", combo_box, {100, 70, 90, 60}, "", sorted},
     {105, "radio_1", radio_button, {4, 90, 40, 10}, "One", group},
     {106, "radio_2", radio_button, {4, 100, 40, 10}, "Two", {}},
     {107, "radio_3", radio_button, {50, 90, 40, 10}, "Three", group},
     {108, "radio_4", radio_button, {50, 100, 40, 10}, "Four", {}},
     {1, "ok_button", push_button, {4, 140, 50, 14}, "OK", default_button}}};

// Fills every list when the form is created and records each user event as a string, so the tests
// can compare the whole sequence after the form closes.
class ListForm : public Form {
 public:
  ListForm() : Form(ID_list_form, FormKind::modal) {
    bind(ev::create, [this](Event&) {
      // add returns the index where a line landed in the sorted list_1. "delta" goes to 0, "Alpha"
      // to 0, "charlie" to 1 (Alpha, charlie, delta) and "Bravo" to 1, which gives {0, 0, 1, 1}.
      for (const char* t : {"delta", "Alpha", "charlie", "Bravo"}) landed.push_back(list_1.add(t));
      for (const char* t : {"one", "two", "three", "four"}) list_2.add(t);
      for (const char* t : {"Red", "Green", "Blue"}) combo_1.add(t);
      for (const char* t : {"pear", "Apple", "fig"}) combo_2.add(t);
      return false;
    });
    // param1 carries the index of the line, so the entry reads as, for example, "list 1".
    list_1.bind(ev::select_change, [this](Event& e) {
      events.push_back("list " + std::to_string(e.param1));
      return true;
    });
    list_1.bind(ev::double_click, [this](Event& e) {
      events.push_back("double " + std::to_string(e.param1));
      return true;
    });
    combo_1.bind(ev::drop_down, [this](Event&) {
      events.push_back("drop");
      return true;
    });
    combo_1.bind(ev::select_change, [this](Event& e) {
      events.push_back("combo " + std::to_string(e.param1));
      return true;
    });
    combo_1.bind(ev::select_end, [this](Event& e) {
      events.push_back("end " + std::to_string(e.param1));
      return true;
    });
    // Each handler captures its own button, so the entry names the button that was clicked by its
    // template name.
    for (RadioButton* r : {&radio_1, &radio_2, &radio_3, &radio_4})
      r->bind(ev::click, [this, r](Event&) {
        events.push_back("radio " + r->template_name());
        return true;
      });
  }
  // Each control is tied to this form by its id in ID_list_form. An id that is not in the template
  // would bind to no control.
  ListBox list_1{*this, 101};
  ListBox list_2{*this, 102};
  ComboBox combo_1{*this, 103};
  ComboBox combo_2{*this, 104};
  RadioButton radio_1{*this, 105};
  RadioButton radio_2{*this, 106};
  RadioButton radio_3{*this, 107};
  RadioButton radio_4{*this, 108};
  // Filled by the create handler; the tests read it after the form is open.
  std::vector<int> landed;
  std::vector<std::string> events;
};

TEST(ListBox, SortedListReportsWhereEachLineLanded) {
  Script s;
  ListForm form;
  s.on_open("ID_list_form", [&](testing::Form& f) {
    // The positions add reported while the form was created, traced at the create handler.
    EXPECT_EQ(form.landed, (std::vector<int>{0, 0, 1, 1}));
    EXPECT_EQ(f.item("list_1", 0), "Alpha");
    EXPECT_EQ(f.item("list_1", 1), "Bravo");
    EXPECT_EQ(f.item("list_1", 2), "charlie");
    EXPECT_EQ(f.item("list_1", 3), "delta");
    // find_prefix folds case, so "CH" finds "charlie" at 2. find_exact also folds case but needs
    // the whole line, so "Brav" gives -1.
    EXPECT_EQ(form.list_1.find_prefix("CH"), 2);
    EXPECT_EQ(form.list_1.find_exact("BRAVO"), 1);
    EXPECT_EQ(form.list_1.find_exact("Brav"), -1);
    // Inserting by position ignores the order.
    EXPECT_EQ(form.list_1.insert(0, "zulu"), 0);
    // Removing "zulu" puts back the four original lines before the form closes.
    form.list_1.remove(0);
    f.click("ok_button");
  });
  // The on_open callback is registered first because create opens the form and runs that callback
  // while the form is shown; clicking OK inside it lets create return.
  form.create();
}

TEST(ListBox, UserSelectionRaisesEventsButProgramSelectionDoesNot) {
  Script s;
  ListForm form;
  s.on_open("ID_list_form", [&](testing::Form& f) {
    // A selection made by the program raises no select_change, so events stays empty.
    form.list_1.set_selected(3);
    EXPECT_EQ(form.list_1.selected(), 3);
    EXPECT_TRUE(form.events.empty());
    f.select("list_1", 1);
    f.double_click("list_1", 2);
    EXPECT_EQ(form.list_1.selected(), 2);
    form.list_1.set_selected(-1);
    EXPECT_EQ(form.list_1.selected(), -1);
    f.click("ok_button");
  });
  form.create();
  // Checked after create has returned, so every event from the session is already recorded.
  EXPECT_EQ(form.events, (std::vector<std::string>{"list 1", "list 2", "double 2"}));
}

TEST(ListBox, ExtendedSelectionKeepsSeveralLines) {
  Script s;
  ListForm form;
  s.on_open("ID_list_form", [&](testing::Form& f) {
    // The driver returns itself, so calls chain. The second line joins the selection instead of
    // replacing it.
    f.select("list_2", 0).add_to_selection("list_2", 2);
    EXPECT_EQ(form.list_2.selected_indices(), (std::vector<int>{0, 2}));
    EXPECT_EQ(form.list_2.selected_count(), 2);
    // Index -1 applies to every line, so all 4 lines are selected.
    form.list_2.set_selected(-1, true);
    EXPECT_EQ(form.list_2.selected_count(), 4);
    form.list_2.set_selected(1, false);
    EXPECT_FALSE(form.list_2.is_selected(1));
    EXPECT_EQ(form.list_2.selected_count(), 3);
    f.click("ok_button");
  });
  form.create();
}

TEST(ListBox, TopIndexScrollsTheList) {
  Script s;
  ListForm form;
  s.on_open("ID_list_form", [&](testing::Form& f) {
    for (int i = 0; i < 40; ++i) form.list_2.add("line " + std::to_string(i));
    form.list_2.set_top_index(20);
    EXPECT_EQ(form.list_2.top_index(), 20);
    f.click("ok_button");
  });
  form.create();
}

TEST(ComboBox, ChoosingFromTheDropDownRaisesDropSelectAndEnd) {
  Script s;
  ListForm form;
  s.on_open("ID_list_form", [&](testing::Form& f) {
    // combo_1 received three entries at create, yet none is selected.
    EXPECT_EQ(form.combo_1.selected(), -1);  // adding never selects
    f.drop_down("combo_1");
    EXPECT_TRUE(form.combo_1.drop_down_shown());
    // combo_1 is not sorted, so index 2 is "Blue" (Red, Green, Blue). The choice raises
    // select_change and then select_end, both with index 2.
    f.select("combo_1", 2);
    EXPECT_EQ(form.combo_1.selected(), 2);
    EXPECT_EQ(form.combo_1.edit_text(), "Blue");
    f.click("ok_button");
  });
  form.create();
  EXPECT_EQ(form.events, (std::vector<std::string>{"drop", "combo 2", "end 2"}));
}

TEST(ComboBox, SortedEntriesAndReplaceKeepsTheSelection) {
  Script s;
  ListForm form;
  s.on_open("ID_list_form", [&](testing::Form& f) {
    // combo_2 sorts while folding case: "Apple", "fig", "pear".
    EXPECT_EQ(f.item("combo_2", 0), "Apple");
    EXPECT_EQ(f.item("combo_2", 1), "fig");
    EXPECT_EQ(f.item("combo_2", 2), "pear");
    form.combo_1.set_selected(1);
    // Replacing the selected entry keeps index 1 selected and updates the edit text to the new
    // line.
    form.combo_1.replace(1, "Olive");
    EXPECT_EQ(form.combo_1.selected(), 1);
    EXPECT_EQ(form.combo_1.item(1), "Olive");
    EXPECT_EQ(form.combo_1.edit_text(), "Olive");
    // Typing changes only the edit field; the entry count stays at 3.
    f.type("combo_2", "kiwi");
    EXPECT_EQ(form.combo_2.edit_text(), "kiwi");
    EXPECT_EQ(form.combo_2.count(), 3);  // typing adds no entry
    f.click("ok_button");
  });
  form.create();
}

TEST(RadioButton, CheckingOneClearsOnlyItsOwnGroup) {
  Script s;
  ListForm form;
  s.on_open("ID_list_form", [&](testing::Form& f) {
    // Checking radio_2 clears radio_1, which is in its own group, but leaves radio_3 in the other
    // group checked.
    f.check("radio_1").check("radio_3").check("radio_2");
    EXPECT_FALSE(f.checked("radio_1"));
    EXPECT_TRUE(f.checked("radio_2"));
    EXPECT_TRUE(f.checked("radio_3"));
    // radio_4 clears only radio_3, so radio_2 stays checked.
    f.check("radio_4");
    EXPECT_FALSE(form.radio_3.checked());
    EXPECT_TRUE(form.radio_2.checked());
    f.click("ok_button");
  });
  form.create();
  // Every check raises a click, in the order the checks were made.
  EXPECT_EQ(form.events,
            (std::vector<std::string>{"radio radio_1", "radio radio_3", "radio radio_2", "radio radio_4"}));
}

}  // namespace
}  // namespace wfc
