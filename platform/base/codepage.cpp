#include "platform/base/codepage.h"

#include <string>

namespace wfc {
namespace {

// 0x80..0x9F of Windows-1252; 0 marks the five unassigned bytes, which map to the C1 control of the same value.
constexpr char16_t high_block[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

constexpr unsigned char carried_mark = 0x81;
constexpr int carried_digits = 4;
constexpr char hex_digits[] = "0123456789ABCDEF";

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The byte of the code page for `u`, or 0 when the code page has none (NUL is never asked for).
char code_page_byte(char16_t u) {
  const bool unassigned = u >= 0x80 && u < 0xA0 && high_block[u - 0x80] == 0;
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF) || unassigned) return static_cast<char>(u);
  for (int i = 0; i < 32; ++i)
    if (high_block[i] == u) return static_cast<char>(0x80 + i);
  return 0;
}

// What shows as nothing, breaks a line or turns the text around: a reader cannot tell it is there, or where
// a line it starts came from.
bool shows_unseen(char16_t u) {
  switch (QChar::category(static_cast<char32_t>(u))) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
      return true;
    default:
      return false;
  }
}

// Whether shown_text() carries `u`: a letter the code page lacks, or the carrying character itself. Anything
// else (a letter the code page holds, a line break, an invisible character) the bytes of a file or of a
// pasted text could spell too, and would stand for a letter or a line of someone else's.
bool carried(char16_t u) {
  return u == carried_mark || (code_page_byte(u) == 0 && u != 0 && !shows_unseen(u));
}

// The UTF-16 unit a carried letter at `at` stands for, or -1 when the bytes there are not one.
int carried_letter(const std::string& bytes, std::size_t at) {
  if (static_cast<unsigned char>(bytes[at]) != carried_mark || bytes.size() - at <= carried_digits) return -1;
  int unit = 0;
  for (int i = 1; i <= carried_digits; ++i) {
    const int v = hex_value(bytes[at + static_cast<std::size_t>(i)]);
    if (v < 0) return -1;
    unit = unit * 16 + v;
  }
  return carried(static_cast<char16_t>(unit)) ? unit : -1;
}

}  // namespace

QString from_cp1252(const std::string& bytes) {
  QString out;
  out.reserve(static_cast<qsizetype>(bytes.size()));
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (const int unit = carried_letter(bytes, i); unit >= 0) {
      out.append(QChar(static_cast<char16_t>(unit)));
      i += carried_digits;
    } else if (c >= 0x80 && c < 0xA0 && high_block[c - 0x80] != 0) {
      out.append(QChar(high_block[c - 0x80]));
    } else {
      out.append(QChar(static_cast<char16_t>(c)));
    }
  }
  return out;
}

std::string to_cp1252(const QString& text) {
  std::string out;
  out.reserve(static_cast<size_t>(text.size()));
  for (QChar ch : text) {
    const char16_t u = ch.unicode();
    const char b = code_page_byte(u);
    // The carrying character is no letter anyone types: kept, it would let the digits typed behind it show
    // as a letter of a shown path.
    out.push_back((b != 0 || u == 0) && u != carried_mark ? b : '?');
  }
  return out;
}

std::string shown_text(const QString& text) {
  std::string out;
  out.reserve(static_cast<size_t>(text.size()));
  for (QChar ch : text) {
    const char16_t u = ch.unicode();
    const char b = code_page_byte(u);
    // The mark itself is carried too, so that a text holding it shows as it was.
    if ((b != 0 || u == 0) && static_cast<unsigned char>(b) != carried_mark) {
      out.push_back(b);
      continue;
    }
    if (!carried(u)) {
      out.push_back('?');
      continue;
    }
    out.push_back(static_cast<char>(carried_mark));
    for (int shift = 12; shift >= 0; shift -= 4) out.push_back(hex_digits[(u >> shift) & 0xF]);
  }
  return out;
}

std::string letters_outside_code_page(const QString& text) {
  QString named;
  std::u32string seen;
  for (char32_t c : text.toStdU32String()) {
    const QString letter = QString::fromUcs4(&c, 1);
    if (from_cp1252(to_cp1252(letter)) == letter || seen.find(c) != std::u32string::npos) continue;
    seen += c;
    if (!named.isEmpty()) named += u' ';
    const bool unseen = letter.size() == 1 && shows_unseen(letter.front().unicode());
    named += unseen ? QStringLiteral("U+%1").arg(static_cast<uint>(c), 4, 16, QChar(u'0')).toUpper() : letter;
  }
  return shown_text(named);
}

}  // namespace wfc
