/*
 * Drives the value-slot rules through their free functions. value_slot_text shows four stored
 * bytes by slot type, store_slot_values turns each slot's box text into bytes, and
 * check_value_type_changes vets slots whose type changes and writes the new types. The smaller
 * helpers judge digits, button text and name clashes. Every question goes through a
 * value_question_asker: Asker answers each with one fixed answer and records its kind and slot, so
 * a test can count questions and see a false answer make the step return false. Slot numbers in
 * questions are one above the array index.
 */
#include "game/pieces/rules/value_slots.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace kvrgame::test {
namespace {

// One recorded question: its kind and the slot number the rules passed with it.
struct Asked {
  value_question q;
  int slot;
};

// Answers every question with `answer` and keeps what was asked.
struct Asker {
  bool answer = true;
  std::vector<Asked> asked;
  // The lambda captures this, so the Asker must outlive every call made through the returned
  // asker.
  value_question_asker fn() {
    return [this](value_question q, int slot) {
      asked.push_back({q, slot});
      return answer;
    };
  }
};

// Eight value-initialised entries; each test overwrites only the slots it needs.
std::array<value_slot_entry, 8> unused_slots() {
  return {};
}

TEST(ValueSlots, StoredValuesAreShownByTheirType) {
  struct Case {
    int type;
    std::uint8_t bytes[4];
    const char* shown;
  } cases[] = {
      {not_used_type, {0, 0, 0, 7}, ""},
      {numeric_type, {0, 0, 1, 44}, "300"},
      {numeric_type, {0xFF, 0xFF, 0xFF, 0xFB}, "-5"},
      {numeric_type, {0, 1, 0x86, 0xA0}, "100000"},
      {alpha_type, {'A', 'B', 0, 'Z'}, "AB"},
      {alpha_type, {'W', 'X', 'Y', 'Z'}, "WXYZ"},
      {yes_no_type, {2, 0, 0, 0}, "Yes"},
      {yes_no_type, {0, 9, 9, 9}, "No"},
      {10, {1, 2, 3, 4}, ""},
  };
  // Numeric bytes are big-endian two's complement: {0,0,1,44} is 256 + 44 = 300 and {FF,FF,FF,FB}
  // is -5. Alpha stops at the first zero byte, so {'A','B',0,'Z'} shows "AB". Yes/no reads only
  // the first byte, and any non-zero byte is Yes. An unknown type such as 10 shows nothing.
  for (const auto& c : cases) EXPECT_EQ(value_slot_text(c.type, c.bytes), c.shown) << c.shown;
}

TEST(ValueSlots, TextIsNumericOnlyForDigits) {
  EXPECT_TRUE(text_is_numeric("0"));
  EXPECT_TRUE(text_is_numeric("9999"));
  // The four-character string has a NUL after "12" and still counts as numeric, so what follows
  // the NUL is not checked.
  EXPECT_TRUE(text_is_numeric(std::string("12\0x", 4)));
  EXPECT_FALSE(text_is_numeric(""));
  EXPECT_FALSE(text_is_numeric("-5"));
  EXPECT_FALSE(text_is_numeric("7x"));
  EXPECT_FALSE(text_is_numeric(" 7"));
}

// "7x" stores 70: the x becomes 0 only in the converted text, the box keeps "7x", and one question
// is asked. Yes/no writes only the first byte, so the memset 7s in the other three survive. "y"
// and "YES" give 1, "nope" gives 0 silently, while "1" and " " give 0 after a question. A not-used
// slot holding text has its box cleared and all four bytes zeroed after one question.
TEST(ValueSlots, TypedTextBecomesTheValueOfItsType) {
  struct Case {
    int type;
    const char* box;
    std::uint8_t stored[4];
    const char* box_after;
    int questions;
  } cases[] = {
      {numeric_type, "", {0, 0, 0, 0}, "", 0},
      {numeric_type, "9999", {0, 0, 0x27, 0x0F}, "9999", 0},
      // Negative values come back from a save with their sign.
      {numeric_type, "-5", {0xFF, 0xFF, 0xFF, 0xFB}, "-5", 0},
      {numeric_type, "-123456", {0xFF, 0xFE, 0x1D, 0xC0}, "-123456", 0},
      // The fault is made a 0 in what is converted, not in the box.
      {numeric_type, "7x", {0, 0, 0, 70}, "7x", 1},
      {numeric_type, "5-", {0, 0, 0, 50}, "5-", 1},
      {alpha_type, "AB", {65, 66, 0, 0}, "AB", 0},
      {alpha_type, "", {0, 0, 0, 0}, "", 0},
      {yes_no_type, "y", {1, 7, 7, 7}, "y", 0},
      {yes_no_type, "YES", {1, 7, 7, 7}, "YES", 0},
      {yes_no_type, "nope", {0, 7, 7, 7}, "nope", 0},
      {yes_no_type, "1", {0, 7, 7, 7}, "1", 1},
      {yes_no_type, " ", {0, 7, 7, 7}, " ", 1},
      {not_used_type, "", {0, 0, 0, 0}, "", 0},
      {not_used_type, "12", {0, 0, 0, 0}, "", 1},
  };
  for (const auto& c : cases) {
    auto slots = unused_slots();
    // Only index 2 is set, so every question must carry slot 3, as the loop below checks.
    slots[2] = {c.type, c.type, c.box};
    std::uint8_t values[8][4];
    // The fill of 7 shows which bytes each type writes; bytes it leaves alone stay 7.
    std::memset(values, 7, sizeof values);
    Asker ask;
    ASSERT_TRUE(store_slot_values(slots, values, ask.fn())) << c.box;
    EXPECT_EQ(0, std::memcmp(values[2], c.stored, 4)) << c.type << " " << c.box;
    EXPECT_EQ(slots[2].box, c.box_after) << c.box;
    EXPECT_EQ(static_cast<int>(ask.asked.size()), c.questions) << c.box;
    for (const auto& a : ask.asked) EXPECT_EQ(a.slot, 3);
  }
}

// Two faulty numeric slots in one call raise a single question, reported for the first of them
// (index 1, slot 2). Both are still converted: "1a" to 10 and "b2" to 2.
TEST(ValueSlots, TwoNumericFaultsInOneStepAskOnce) {
  auto slots = unused_slots();
  slots[1] = {numeric_type, numeric_type, "1a"};
  slots[4] = {numeric_type, numeric_type, "b2"};
  std::uint8_t values[8][4] = {};
  Asker ask;
  ASSERT_TRUE(store_slot_values(slots, values, ask.fn()));
  ASSERT_EQ(ask.asked.size(), 1u);
  EXPECT_EQ(ask.asked[0].q, value_question::numeric);
  EXPECT_EQ(ask.asked[0].slot, 2);
  EXPECT_EQ(values[1][3], 10);
  EXPECT_EQ(values[4][3], 2);
}

TEST(ValueSlots, CancelInTheValuesStepKeepsTheSlotsBeforeIt) {
  auto slots = unused_slots();
  slots[0] = {numeric_type, numeric_type, "12"};
  slots[3] = {numeric_type, numeric_type, "x"};
  slots[6] = {alpha_type, alpha_type, "Q"};
  std::uint8_t values[8][4];
  std::memset(values, 9, sizeof values);
  Asker ask;
  ask.answer = false;
  // A false answer stops the step at index 3. Index 0 before it already holds 12, while index 3
  // and the later alpha slot at index 6 keep the fill value 9.
  EXPECT_FALSE(store_slot_values(slots, values, ask.fn()));
  EXPECT_EQ(values[0][3], 12);
  EXPECT_EQ(values[3][0], 9);
  EXPECT_EQ(values[6][0], 9);
}

TEST(ValueSlots, TypeChangesQuestionOnlyUsedSlotsChangingType) {
  // From Not Used to Numeric with "7x": not examined here, the values step asks and stores 70.
  auto slots = unused_slots();
  slots[0] = {not_used_type, numeric_type, "7x"};
  std::uint8_t types[8] = {};
  Asker ask;
  ASSERT_TRUE(check_value_type_changes(slots, types, ask.fn()));
  EXPECT_TRUE(ask.asked.empty());
  // The new type is written even though the box text is not checked in this step.
  EXPECT_EQ(types[0], numeric_type);
  std::uint8_t values[8][4] = {};
  ASSERT_TRUE(store_slot_values(slots, values, ask.fn()));
  EXPECT_EQ(ask.asked.size(), 1u);
  EXPECT_EQ(values[0][3], 70);
}

// Alpha to numeric rewrites "AB" as "00", one zero per character, after a question. Alpha to
// yes/no turns "Q" into "No". A refusal returns false and keeps the box. The last case expects no
// question, so its q field is never compared.
TEST(ValueSlots, TypeChangeQuestionsAndCorrections) {
  struct Case {
    int old_type, new_type;
    const char* box;
    bool answer;
    bool result;
    const char* box_after;
    int questions;
    value_question q;
  } cases[] = {
      {numeric_type, not_used_type, "12", true, true, "", 1, value_question::not_used},
      {numeric_type, not_used_type, "12", false, false, "12", 1, value_question::not_used},
      {numeric_type, not_used_type, "", true, true, "", 0, value_question::not_used},
      {alpha_type, numeric_type, "AB", true, true, "00", 1, value_question::numeric},
      {alpha_type, numeric_type, "42", true, true, "42", 0, value_question::numeric},
      {alpha_type, yes_no_type, "yep", true, true, "yep", 0, value_question::yes_no},
      {alpha_type, yes_no_type, "Q", true, true, "No", 1, value_question::yes_no},
      {alpha_type, yes_no_type, "Q", false, false, "Q", 1, value_question::yes_no},
      {numeric_type, alpha_type, "5", true, true, "5", 0, value_question::yes_no},
  };
  for (const auto& c : cases) {
    auto slots = unused_slots();
    slots[5] = {c.old_type, c.new_type, c.box};
    std::uint8_t types[8];
    // Filling with 99 tells type bytes that were written from those left alone: a refusal leaves
    // types[5] at 99.
    std::memset(types, 99, sizeof types);
    Asker ask;
    ask.answer = c.answer;
    EXPECT_EQ(check_value_type_changes(slots, types, ask.fn()), c.result) << c.box;
    EXPECT_EQ(slots[5].box, c.box_after) << c.box;
    ASSERT_EQ(static_cast<int>(ask.asked.size()), c.questions) << c.box;
    if (c.questions) {
      EXPECT_EQ(ask.asked[0].q, c.q);
    }
    EXPECT_EQ(types[0], 0);  // the slots before the question are written
    EXPECT_EQ(types[5], c.result ? c.new_type : 99) << c.box;
  }
}

// One answered numeric question corrects every later fault in the same call: "a1" becomes "01" and
// "Yes" becomes "000", with no second question.
TEST(ValueSlots, OneNumericAnswerCorrectsEveryLaterFaultOfTheSave) {
  auto slots = unused_slots();
  slots[1] = {alpha_type, numeric_type, "a1"};
  slots[2] = {yes_no_type, numeric_type, "Yes"};
  std::uint8_t types[8] = {};
  Asker ask;
  ASSERT_TRUE(check_value_type_changes(slots, types, ask.fn()));
  EXPECT_EQ(ask.asked.size(), 1u);
  EXPECT_EQ(slots[1].box, "01");
  EXPECT_EQ(slots[2].box, "000");
}

TEST(ValueSlots, NumericButtonGivesZeroForTextThatIsNoNumber) {
  // Unlike text_is_numeric, a leading minus passes here: "-5" comes back unchanged, while empty or
  // lettered text gives "0".
  EXPECT_EQ(numeric_button_text(""), "0");
  EXPECT_EQ(numeric_button_text("AB"), "0");
  EXPECT_EQ(numeric_button_text("12"), "12");
  EXPECT_EQ(numeric_button_text("-5"), "-5");
}

// A clash needs two used slots (non-zero type) with equal names. Two empty names clash too. The
// comparison is case-sensitive, so "str" and "Str" do not clash.
TEST(ValueSlots, ValueNamesCollideOnlyBetweenUsedSlots) {
  std::array<std::string, 8> names{"Str", "Str", "", "", "Mv", "", "", ""};
  EXPECT_TRUE(value_names_collide(names, {1, 2, 0, 0, 0, 0, 0, 0}));
  EXPECT_FALSE(value_names_collide(names, {1, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(value_names_collide(names, {0, 0, 1, 3, 0, 0, 0, 0}));  // two empty names
  EXPECT_FALSE(value_names_collide(names, {1, 0, 1, 0, 1, 0, 0, 0}));
  std::array<std::string, 8> cased{"str", "Str", "", "", "", "", "", ""};
  EXPECT_FALSE(value_names_collide(cased, {1, 1, 0, 0, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace kvrgame::test
