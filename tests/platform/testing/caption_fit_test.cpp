// The caption check finds the combo box texts, group titles (cut, or under a control), status fields,
// multi-line button captions and read-only text box lines that do not show whole, and only those; and the
// lines of a message box's text that the box breaks again inside a paragraph.
#include "platform/testing/caption_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "platform/wfc/controls.h"
#include "platform/wfc/form.h"

namespace wfc {
namespace {

const std::string long_text = "A text far wider than its box";

const DialogTemplate ID_fit_form{"ID_fit_form",
                                 "Fit",
                                 {0, 0, 260, 150},
                                 modal_frame,
                                 "8.MS Sans Serif",
                                 {{101, "typed_cut", combo_box, {4, 4, 40, 60}, "", limit(40)},
                                  {102, "typed_whole", combo_box, {4, 24, 200, 60}, "", limit(40)},
                                  {103, "typed_list_cut", combo_box, {4, 44, 60, 60}, "", limit(40)},
                                  {104, "dropped_list", combo_box, {70, 44, 40, 60}, "", drop_down_list},
                                  {105, "group_cut", group_box, {4, 64, 40, 30}, "", group},
                                  {106, "group_whole", group_box, {50, 64, 200, 30}, "", group},
                                  // A radio button laid over a wide group's title hides it; one below it
                                  // does not.
                                  {107, "group_covered", group_box, {4, 100, 120, 40}, " Covered ", {}},
                                  {108, "on_title", radio_button, {10, 104, 100, 10}, "On the title", group},
                                  {109, "group_clear", group_box, {130, 100, 120, 40}, " Clear ", {}},
                                  {110, "below_title", radio_button, {136, 114, 100, 10}, "Below", group}}};

// The control and the kind of each line of the check, in name order.
std::vector<std::string> cut_controls(const Form& form) {
  std::vector<std::string> out;
  for (const std::string& line : testing::cut_captions(form)) {
    const auto control = line.find(' ') + 1;
    out.push_back(line.substr(control, line.find(')', control) + 1 - control));
  }
  std::sort(out.begin(), out.end());
  return out;
}

TEST(CaptionFit, CutComboTextsAndGroupTitlesAreFound) {
  testing::Script s;
  Form form(ID_fit_form, FormKind::modal);
  ComboBox typed_cut(form, 101), typed_whole(form, 102), typed_list_cut(form, 103), dropped_list(form, 104);
  GroupBox group_cut(form, 105), group_whole(form, 106);
  std::vector<std::string> cuts;
  s.on_open("ID_fit_form", [&](testing::Form& f) {
    typed_cut.set_text(WString(long_text));
    typed_whole.add(WString(long_text));
    typed_whole.set_text(WString(long_text));
    typed_list_cut.add(WString("Short"));
    typed_list_cut.add(WString(long_text));
    typed_list_cut.set_selected(0);
    // The list of a combo box that cannot be typed in grows to its widest item.
    dropped_list.add(WString("A"));
    dropped_list.add(WString(long_text));
    dropped_list.set_selected(0);
    group_cut.set_text(WString(long_text));
    group_whole.set_text(WString("Short"));
    cuts = cut_controls(f.form());
    f.close();
  });
  form.create();
  EXPECT_EQ(cuts, (std::vector<std::string>{"group_covered (group title under a control)",
                                            "group_cut (group title)", "typed_cut (combo box)",
                                            "typed_list_cut (combo box item)"}));
}

const DialogTemplate ID_blank_runs_form{
    "ID_blank_runs_form",
    "Blank runs",
    {0, 0, 260, 90},
    modal_frame,
    "8.MS Sans Serif",
    {{101, "wrapped_whole", push_button, {4, 4, 44, 22}, "  Log-In as a    New Player", word_wrap},
     {102, "wrapped_wide", push_button, {60, 4, 150, 22}, "  Log-In as a    New Player", word_wrap},
     {103, "one_line_run", push_button, {4, 30, 150, 22}, "        LOS        Characteristics", {}},
     {104, "arrows", push_button, {160, 30, 60, 16}, " <<  Last", {}},
     {105, "status", status_bar, {0, 0, 0, 0}, "", {}}}};

// A multi-line button breaks its caption at the run of blanks when it is narrow enough and shows the run
// within a line when it is not; a button that keeps one line shows a long run as a gap, a short one as
// spacing. A status field's text starts half an "x" in from its frame.
TEST(CaptionFit, BlankRunsOnOneLineAndCutStatusFieldsAreFound) {
  testing::Script s;
  Form form(ID_blank_runs_form, FormKind::modal);
  StatusBar status(form, 105);
  std::vector<std::string> cuts;
  s.on_open("ID_blank_runs_form", [&](testing::Form& f) {
    // The first field's frame leaves room for the text, but not with the text's indent.
    status.set_panes({184, 190, -1});
    status.set_pane_text(0, "Normal Mode  (Visitor/No Player)");
    status.set_pane_text(1, "Normal Mode  (Visitor/No Player)");
    status.set_pane_text(2, "Turn:  1");
    process_pending();
    cuts = cut_controls(f.form());
    f.close();
  });
  form.create();
  EXPECT_EQ(cuts, (std::vector<std::string>{"one_line_run (button)", "status (status field)",
                                            "wrapped_wide (button)"}));
}

const DialogTemplate ID_text_box_form{
    "ID_text_box_form",
    "Text boxes",
    {0, 0, 260, 150},
    modal_frame,
    "8.MS Sans Serif",
    {{101, "shown_cut", multi_edit, {4, 4, 80, 30}, "", read_only | vertical_scroll | horizontal_scroll},
     {102, "shown_wrapped", multi_edit, {90, 4, 80, 30}, "", read_only | vertical_scroll},
     {103, "shown_long_word", multi_edit, {176, 4, 80, 30}, "", read_only | vertical_scroll},
     {104, "typed", multi_edit, {4, 40, 80, 30}, "", vertical_scroll | horizontal_scroll},
     {105,
      "shown_short",
      multi_edit,
      {90, 40, 80, 30},
      "",
      read_only | vertical_scroll | horizontal_scroll}}};

// A read-only text box shows each of its lines whole: one that does not wrap is cut by a line wider than it;
// one that wraps breaks its lines, a word wider than it too; more lines than it holds scroll down. A box the
// user types in is not a caption.
TEST(CaptionFit, TextBoxLinesWiderThanTheirBoxAreFound) {
  testing::Script s;
  Form form(ID_text_box_form, FormKind::modal);
  MultiEdit shown_cut(form, 101), shown_wrapped(form, 102), shown_long_word(form, 103), typed(form, 104),
      shown_short(form, 105);
  const std::string words = "Rule changed: Reveal Pieces During Combat set to ON.";
  std::vector<std::string> cuts;
  s.on_open("ID_text_box_form", [&](testing::Form& f) {
    shown_cut.set_text(WString(words));
    shown_wrapped.set_text(WString(words + "\r\n" + words + "\r\n" + words));
    shown_long_word.set_text(WString("Rule changed: " + std::string(40, 'W')));
    typed.set_text(WString(words));
    shown_short.set_text(WString("OK\r\nDone"));
    cuts = cut_controls(f.form());
    f.close();
  });
  form.create();
  EXPECT_EQ(cuts, std::vector<std::string>{"shown_cut (text box)"});
}

// A box shows the lines its text breaks itself as they are broken, as far as the screen gives room: a
// line broken again counts only where the text goes on after it (not before a blank line or at the end).
TEST(CaptionFit, MessageBoxLinesBrokenAgainInsideAParagraphAreFound) {
  const std::string line = "Because you are not saving this game to a new folder/directory, it is";
  const std::string wide(200, 'w');
  const std::string too_wide = wide.substr(0, 40) + " " + wide.substr(0, 40) + " " + wide.substr(0, 40);
  const struct {
    std::string text;
    std::size_t found;
  } cases[] = {
      {"Short.\n\rLines.", 0},
      {line + " \n\r" + line + " \n\r" + line + "\n\r\n\rGo on?", 0},
      {line + line + line + line, 0},              // one paragraph, wrapped by the box
      {too_wide + "\n\rand more", 1},              // wider than the screen allows, text after it
      {too_wide + "\n\r\n\rA new paragraph.", 0},  // a paragraph's last line may wrap
      {"Start.\n\r" + too_wide, 0},                // the text's last line may wrap
  };
  for (const auto& c : cases) {
    const BoxRecord box{"Box", c.text, Icon::question, Buttons::yes_no, 0};
    EXPECT_EQ(testing::rebroken_box_lines(box).size(), c.found) << c.text;
  }
}

}  // namespace
}  // namespace wfc
