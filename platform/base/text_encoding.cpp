#include "platform/base/text_encoding.h"

#include <QString>

#include "platform/base/codepage.h"

namespace wfc {

namespace {

bool starts_with(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// The length of the valid UTF-8 sequence at i, or 0 when the bytes there are not one.
std::size_t utf8_sequence(std::string_view s, std::size_t i) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  std::size_t n;
  unsigned int cp;
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
    cp = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    cp = c & 0x0F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    cp = c & 0x07;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return 0;
    cp = cp << 6 | (b(i + k) & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
  if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
    return 0;
  return n;
}

}  // namespace

TextEncoding detect_text_encoding(std::string_view bytes) {
  if (starts_with(bytes, "\xEF\xBB\xBF")) return TextEncoding::utf8;
  if (starts_with(bytes, "\xFF\xFE") || starts_with(bytes, "\xFE\xFF")) return TextEncoding::utf16;
  // Text in UTF-16 without a mark: every other byte of its ASCII characters is zero.
  std::size_t zeros = 0;
  for (char c : bytes)
    if (c == 0) ++zeros;
  if (bytes.size() >= 2 && zeros * 4 >= bytes.size()) return TextEncoding::utf16;
  bool multi_byte = false;
  for (std::size_t i = 0; i < bytes.size();) {
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      ++i;
      continue;
    }
    const std::size_t n = utf8_sequence(bytes, i);
    if (n == 0) return TextEncoding::cp1252;
    multi_byte = true;
    i += n;
  }
  return multi_byte ? TextEncoding::utf8 : TextEncoding::cp1252;
}

std::string cp1252_from_utf8(std::string_view bytes) {
  if (starts_with(bytes, "\xEF\xBB\xBF")) bytes.remove_prefix(3);
  return to_cp1252(QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

}  // namespace wfc
