#include <gtest/gtest.h>

#include "platform/base/codepage.h"
#include "platform/base/wstring.h"

namespace wfc {
namespace {

TEST(Codepage, RoundTripsEveryAssignedByte) {
  std::string all;
  // The carrying byte of shown texts aside (see below): no typed text holds it.
  for (int c = 1; c < 256; ++c)
    if (c != 0x81) all.push_back(static_cast<char>(c));
  EXPECT_EQ(to_cp1252(from_cp1252(all)), all);
  EXPECT_EQ(to_cp1252(from_cp1252("a\x81z")), "a?z");
}

TEST(Codepage, MapsTheWindowsBlockAndRefusesTheRest) {
  EXPECT_EQ(from_cp1252("\x80"), QString(QChar(0x20AC)));
  EXPECT_EQ(from_cp1252("\xE9"), QString(QChar(0xE9)));
  EXPECT_EQ(to_cp1252(QString(QChar(0x2014))), "\x97");
  EXPECT_EQ(to_cp1252(QString::fromUtf8("a\xE2\x82\xAC\xE4\xB8\xAD")), "a\x80?");  // euro, then a CJK sign
}

// A text that is only shown keeps every letter: what Qt shows is the text as it was, and a text holding the
// carrying byte itself, or that byte before something that is not a carried letter, shows as it was too.
// Stored, the same letters are "?".
TEST(Codepage, AShownTextKeepsEveryLetter) {
  const char* const rows[] = {
      "Ordner \xC3\xA4\xC3\xA9 \xD0\xB6",  // a, e and a Cyrillic letter
      "\xE2\x82\xAC \xE4\xB8\xAD",         // the euro sign is in the code page, the CJK sign is not
      "\xF0\x9F\x97\xBA map",              // outside the 16-bit plane: two UTF-16 units
      "\xC2\x81"
      "0436 and \xC2\x81",  // the carrying byte, followed by what a carried letter holds
      "plain",
  };
  for (const char* row : rows) {
    SCOPED_TRACE(row);
    const QString text = QString::fromUtf8(row);
    EXPECT_EQ(from_cp1252(shown_text(text)), text);
  }
  EXPECT_EQ(shown_text(QString::fromUtf8("\xC3\xA4 \xD0\xB6")),
            "\xE4 \x81"
            "0436");
  EXPECT_EQ(to_cp1252(from_cp1252(shown_text(QString::fromUtf8("\xC3\xA4 \xD0\xB6")))), "\xE4 ?");
  // Only four capital hex digits make a carried letter.
  EXPECT_EQ(from_cp1252("\x81"
                        "04z6"),
            QString::fromUtf8("\xC2\x81"
                              "04z6"));
  EXPECT_EQ(from_cp1252("\x81"
                        "043"),
            QString::fromUtf8("\xC2\x81"
                              "043"));
}

// The carrying byte and four hex digits stand for a letter only where a shown path put them. Read from a
// file or typed (the carrying byte pasted before the digits), they never show as a letter the code page
// holds (an l for an I, a line break or a tab that would start a program's line), nor as a character that
// shows as nothing or turns the text around; typed, the byte is not kept at all. A path holding such a
// character shows it as "?".
TEST(Codepage, NoTextForgesACarriedLetter) {
  struct Row {
    const char* bytes;  // as a file holds them
    const char* shown;  // UTF-8, as Qt shows them; "\xC2\x81" is the byte's own control character
  };
  const Row rows[] = {
      {"B\x81"
       "006Cue",
       "B\xC2\x81"
       "006Cue"},
      {"Red\x81"
       "000A"
       "Auto-Reveal",
       "Red\xC2\x81"
       "000AAuto-Reveal"},
      {"\x81"
       "0009x",
       "\xC2\x81"
       "0009x"},
      {"\x81"
       "00E4",
       "\xC2\x81"
       "00E4"},
      {"Blue\x81"
       "200B",
       "Blue\xC2\x81"
       "200B"},
      {"Blue\x81"
       "202E",
       "Blue\xC2\x81"
       "202E"},
      {"a\x81"
       "2028"
       "b",
       "a\xC2\x81"
       "2028b"},
      {"\x81"
       "0436",
       "\xD0\xB6"},  // a letter outside the code page is what a shown path carries
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.bytes);
    EXPECT_EQ(from_cp1252(row.bytes), QString::fromUtf8(row.shown));
  }
  // Typed (or pasted), the carrying character is not kept, so no typed text carries a letter.
  EXPECT_EQ(to_cp1252(QString::fromUtf8("B\xC2\x81"
                                        "0436ue")),
            "B?0436ue");
  // Shown, a path's invisible or reordering characters are "?", its letters themselves.
  EXPECT_EQ(from_cp1252(shown_text(QString::fromUtf8("Blue\xE2\x80\x8B.OPS"))), QString("Blue?.OPS"));
  EXPECT_EQ(from_cp1252(shown_text(QString::fromUtf8("x\xE2\x80\xAEgpj.OPS"))), QString("x?gpj.OPS"));
  EXPECT_EQ(from_cp1252(shown_text(QString::fromUtf8("a\xE2\x80\xA8"
                                                     "b"))),
            QString("a?b"));
}

// What a box names of a text the code page cannot hold: each letter it lacks once, in the order typed, as
// it shows; one that shows as nothing by its number; nothing for a text of the code page's letters.
TEST(Codepage, TheLettersOutsideTheCodePageAreNamedOnce) {
  const struct {
    const char* text;
    const char* named;
  } rows[] = {
      {"J\xC3\xB6rg Caf\xC3\xA9 \xE2\x82\xAC", ""},                                 // o, e, euro: all held
      {"\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD", "\xD0\x98 \xD0\xB2 \xD0\xB0 \xD0\xBD"},  // Cyrillic
      {"\xCE\xA9 a \xCE\xA9 \xE4\xB8\xAD", "\xCE\xA9 \xE4\xB8\xAD"},                // Omega twice, a CJK sign
      {"Red\xE2\x80\x8B", "U+200B"},                                                // a zero-width space
      {"x\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},                                    // beyond 16 bits
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(from_cp1252(letters_outside_code_page(QString::fromUtf8(row.text))),
              QString::fromUtf8(row.named));
  }
}

TEST(WString, CaseFoldingFollowsTheCodePage) {
  EXPECT_EQ(WString("abc\xE9\xFF").upper(), WString("ABC\xC9\x9F"));
  EXPECT_EQ(WString("ABC\xC9\x8A").lower(), WString("abc\xE9\x9A"));
  EXPECT_TRUE(WString("Game.OPS").equals_ignoring_case("GAME.ops"));
  EXPECT_LT(compare_ignoring_case("apple", "Banana"), 0);
  EXPECT_EQ(compare_ignoring_case("ZETA", "zeta"), 0);
  EXPECT_GT(compare_ignoring_case("abc", "ab"), 0);
}

TEST(WString, PiecesAndSearch) {
  WString s("Turn 12 of 40");
  EXPECT_EQ(s.find("12"), 5);
  EXPECT_EQ(s.find("99"), -1);
  EXPECT_EQ(s.left(4), WString("Turn"));
  EXPECT_EQ(s.mid(8), WString("of 40"));
  EXPECT_EQ(s.mid(99), WString());
  EXPECT_EQ(WString("  x \r\n").trimmed(), WString("x"));
}

}  // namespace
}  // namespace wfc
