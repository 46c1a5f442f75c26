/*
 * Tests the scripted message-box layer. A Script queues answers that message_box takes in order,
 * each bound to a caption, a text or neither. Each box shown is recorded with its caption, text
 * and answer. A box with no fitting answer is sent to the failure reporter and gets a cautious
 * answer: Cancel for a yes/no/cancel or retry/cancel box, No for a yes/no box. With nested scripts
 * the innermost one answers, and every live script records the box.
 */
#include "platform/testing/script.h"

#include <gtest/gtest.h>


namespace wfc::testing {
namespace {

// Collects the failures the layer reports instead of failing this test.
class CaptureFailures {
 public:
  // While this object lives, every failure the layer reports is collected in seen, so a test can
  // count failures instead of failing.
  CaptureFailures() {
    set_failure_reporter([this](const std::string& w) { seen.push_back(w); });
  }
  // Puts back a reporter that fails the test through gtest, so failures after this scope are not
  // silently collected.
  ~CaptureFailures() {
    set_failure_reporter([](const std::string& w) { ADD_FAILURE() << w; });
  }
  std::vector<std::string> seen;
};

TEST(Script, QueuedAnswersAreTakenInOrderAndRecorded) {
  Script s;
  // The first answer fits only a box captioned First. The second gives no caption and so fits the
  // box captioned Second.
  s.answer_box(id_yes, "First").answer_box(id_cancel);
  EXPECT_EQ(message_box("First", "one\n\rtwo", Icon::question, Buttons::yes_no), id_yes);
  EXPECT_FALSE(s.all_answers_used());
  EXPECT_EQ(message_box("Second", "x", Icon::exclamation, Buttons::yes_no_cancel), id_cancel);
  EXPECT_TRUE(s.all_answers_used());
  ASSERT_EQ(s.boxes().size(), 2u);
  // The text is recorded as passed, including the \n\r pair.
  EXPECT_EQ(s.boxes()[0].text, "one\n\rtwo");
  EXPECT_EQ(s.boxes()[1].caption, "Second");
  EXPECT_EQ(s.boxes()[1].answer, id_cancel);
}

TEST(Script, UnansweredBoxFailsAtOnceWithTheCautiousAnswer) {
  CaptureFailures f;
  Script s;
  // No answers are queued, so each box is reported and answered cautiously.
  EXPECT_EQ(message_box("Save?", "x", Icon::question, Buttons::yes_no_cancel), id_cancel);
  EXPECT_EQ(message_box("Sure?", "x", Icon::question, Buttons::yes_no), id_no);
  EXPECT_EQ(f.seen.size(), 2u);
}

TEST(Script, RetryAndCancelBoxesTakeTheirOwnAnswersOnly) {
  CaptureFailures f;
  Script s;
  // A retry/cancel box does not offer id_yes, so the second answer cannot fit such a box.
  s.answer_box(id_retry, "Again?").answer_box(id_yes, "Again?");
  EXPECT_EQ(message_box("Again?", "x", Icon::error, Buttons::retry_cancel), id_retry);
  EXPECT_EQ(f.seen.size(), 0u);
  // The queued Yes is not a button of this box, so the box is reported instead of answered with
  // it.
  message_box("Again?", "x", Icon::error, Buttons::retry_cancel);
  EXPECT_EQ(f.seen.size(), 1u);
  EXPECT_EQ(message_box("Again?", "x", Icon::error, Buttons::retry_cancel), id_cancel);
}

TEST(Script, WrongCaptionTextOrButtonIsReported) {
  CaptureFailures f;
  Script s;
  // Each answer is wrong for the box that takes it: the first has the wrong caption, the second
  // the wrong text, and the third a button the box lacks.
  s.answer_box(id_ok, "Expected").answer_box(id_ok, "", "Right text").answer_box(id_yes);
  message_box("Other", "x", Icon::error);
  message_box("C", "Wrong text", Icon::error);
  message_box("C", "x", Icon::error, Buttons::ok);  // Yes is not a button of an OK box
  // One report for each of the three mismatches.
  EXPECT_EQ(f.seen.size(), 3u);
}

TEST(Script, NestedScriptsAnswerInnermostAndBothRecord) {
  Script outer;
  outer.answer_box(id_ok, "Outer");
  {
    Script inner;
    inner.answer_box(id_ok, "Inner");
    message_box("Inner", "x", Icon::information);
    EXPECT_EQ(inner.boxes().size(), 1u);
  }
  message_box("Outer", "x", Icon::information);
  // The box the inner script answered is also recorded by the outer script, so the outer script
  // holds two.
  EXPECT_EQ(outer.boxes().size(), 2u);
  EXPECT_TRUE(outer.all_answers_used());
}

}  // namespace
}  // namespace wfc::testing
