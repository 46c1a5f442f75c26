/*
 * Checks that each message-box helper shows exactly one box with an OK button, the expected
 * caption and text, and either an error or an information icon. Each case runs under its own
 * script, which answers a box only when its caption and text match.
 */
#include "game/data/model/message_boxes.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/testing/script.h"

namespace kvrgame {
namespace {

TEST(MessageBoxes, CaptionsTextsAndIcons) {
  // One helper call, paired with the caption, text and icon its box must show.
  struct Case {
    std::function<void()> show;
    const char* caption;
    const char* text;
    wfc::Icon icon;
  } cases[] = {
      {[] { error_box("Cap", "Txt"); }, "Cap", "Txt", wfc::Icon::error},
      {[] { unit_creation_error_box("x"); }, "Unit Creation Error", "Error Code: x", wfc::Icon::error},
      {[] { symbol_file_error_box("x"); }, "Symbol File Error", "Error Code: x", wfc::Icon::error},
      {[] { map_file_error_box("x"); }, "Map File Error", "Error Code: x", wfc::Icon::error},
      {[] { game_file_error_box("x"); }, "Game File Error", "Error Code: x", wfc::Icon::error},
      {[] { memory_error_box("x"); }, "Memory Allocation Error", "Error Code: x", wfc::Icon::error},
      {[] { execution_message_box("x"); }, "Execution message:", "x", wfc::Icon::information},
      {[] { info_box("Cap", "x"); }, "Cap", "x", wfc::Icon::information},
      {[] { file_notice_box("Could Not Find Map File", "/a/b.MAP"); }, "Could Not Find Map File", "/a/b.MAP",
       wfc::Icon::information},
      {[] { info_box_text("Cap", wfc::WString("w")); }, "Cap", "w", wfc::Icon::information},
      {[] { v1_conversion_box("x"); }, "KVR Version 1 File Conversion", "x", wfc::Icon::information},
  };
  for (const auto& c : cases) {
    // A fresh script per case, so the box recorded belongs to this call alone.
    wfc::testing::Script s;
    s.answer_box(wfc::id_ok, c.caption, c.text);
    c.show();
    // The caption is streamed into the failure message so a failing case can be identified.
    ASSERT_EQ(s.boxes().size(), 1u) << c.caption;
    EXPECT_EQ(s.boxes()[0].icon, c.icon) << c.caption;
    EXPECT_EQ(s.boxes()[0].buttons, wfc::Buttons::ok);
  }
}

}  // namespace
}  // namespace kvrgame
