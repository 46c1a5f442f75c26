// Which encoding a text file from another program is in, and UTF-8 turned into the code page.
#include "platform/base/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace wfc {
namespace {

TEST(TextEncoding, DetectsTheEncodings) {
  using namespace std::string_literals;
  const struct {
    std::string bytes;
    TextEncoding expected;
  } cases[] = {
      {"", TextEncoding::cp1252},
      {"plain,ascii\r\n", TextEncoding::cp1252},
      {"Caf\xE9", TextEncoding::cp1252},        // a lone high byte is not UTF-8
      {"\xC3\xA9t\xE9", TextEncoding::cp1252},  // one valid sequence, one invalid byte
      {"\xC0\xAF", TextEncoding::cp1252},       // an overlong form
      {"\xED\xA0\x80", TextEncoding::cp1252},   // a surrogate
      {"Caf\xC3\xA9", TextEncoding::utf8},
      {"\xEF\xBB\xBFplain", TextEncoding::utf8},
      {"\xE2\x82\xAC 5", TextEncoding::utf8},
      {"\xFF\xFE"
       "A\0"s,
       TextEncoding::utf16},
      {"\xFE\xFF\0A"s, TextEncoding::utf16},
      {"A\0B\0C\0"s, TextEncoding::utf16},  // no mark, but the zero bytes tell
  };
  for (const auto& c : cases) EXPECT_EQ(detect_text_encoding(c.bytes), c.expected) << c.bytes;
}

TEST(TextEncoding, Utf8BecomesTheCodePage) {
  EXPECT_EQ(cp1252_from_utf8("\xEF\xBB\xBF"
                             "Caf\xC3\xA9"),
            "Caf\xE9");
  EXPECT_EQ(cp1252_from_utf8("\xE2\x82\xAC"), "\x80");  // the euro sign has a place in the code page
  EXPECT_EQ(cp1252_from_utf8("\xE4\xB8\xAD"), "?");     // a character without one
}

}  // namespace
}  // namespace wfc
