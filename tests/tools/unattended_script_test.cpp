// The scripted mode's unattended answers, which kvrfile runs the programs' code under: boxes take the
// answer chosen for them when it is one of their buttons, dialogs are cancelled, and neither is a failure
// (the test main reports every failure of the scripted mode as a test failure).
#include <gtest/gtest.h>

#include "platform/testing/script.h"
#include "platform/wfc/file_dialog.h"
#include "platform/wfc/message_box.h"

namespace {

using wfc::testing::BoxRecord;
using wfc::testing::Script;

TEST(UnattendedScript, BoxesTakeTheChosenAnswerWhenItIsOneOfTheirButtons) {
  struct Case {
    int chosen;
    wfc::Buttons buttons;
    int expected;
  };
  const Case cases[] = {
      {wfc::id_yes, wfc::Buttons::yes_no, wfc::id_yes},
      {wfc::id_no, wfc::Buttons::yes_no_cancel, wfc::id_no},
      {wfc::id_cancel, wfc::Buttons::ok_cancel, wfc::id_cancel},
      {wfc::id_ok, wfc::Buttons::ok_cancel, wfc::id_ok},
      // Not a button of the box: the answer that commits to least.
      {wfc::id_cancel, wfc::Buttons::yes_no, wfc::id_no},
      {wfc::id_cancel, wfc::Buttons::ok, wfc::id_ok},
      {wfc::id_yes, wfc::Buttons::ok_cancel, wfc::id_cancel},
  };
  for (const auto& c : cases) {
    Script s;
    std::vector<std::string> asked;
    s.answer_unqueued([&](const BoxRecord& box) {
      asked.push_back(box.caption + "|" + box.text);
      return c.chosen;
    });
    EXPECT_EQ(wfc::message_box("Caption", "Text", wfc::Icon::question, c.buttons), c.expected);
    ASSERT_EQ(s.boxes().size(), 1u);
    EXPECT_EQ(s.boxes()[0].answer, c.expected);
    EXPECT_EQ(asked, std::vector<std::string>{"Caption|Text"});
  }
}

TEST(UnattendedScript, QueuedAnswersComeFirstAndDialogsAreThenCancelled) {
  Script s;
  s.answer_unqueued([](const BoxRecord&) { return wfc::id_yes; });
  s.answer_box(wfc::id_no);
  s.answer_file("/tmp/chosen.OPS");
  EXPECT_EQ(wfc::message_box("A", "a", wfc::Icon::question, wfc::Buttons::yes_no), wfc::id_no);
  EXPECT_EQ(wfc::message_box("B", "b", wfc::Icon::question, wfc::Buttons::yes_no), wfc::id_yes);
  wfc::FileDialog first;
  ASSERT_TRUE(first.run());
  EXPECT_EQ(first.path(), "/tmp/chosen.OPS");
  wfc::FileDialog second;
  EXPECT_FALSE(second.run());
  ASSERT_EQ(s.file_dialogs().size(), 2u);
  EXPECT_EQ(s.file_dialogs()[1].answer, "");
  EXPECT_TRUE(s.all_answers_used());
}

}  // namespace
