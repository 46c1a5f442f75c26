/*
 * Windows-1252 letter case and WString's byte-level helpers. The two one-byte folds are the base:
 * upper() and lower() map each byte through them, and compare_ignoring_case folds both sides with
 * cp1252_lower, so every comparison ignoring case agrees with lower(). Searches return -1 instead
 * of npos, and mid() and trimmed() return new strings.
 */
#include "platform/base/wstring.h"

namespace wfc {

// Small letters sit above their capitals: ASCII and the block from 0xE0 by 32, three bytes below
// 0xA0 by 16, and 0xFF moves down to 0x9F. One byte in the upper block is left as it stands.
unsigned char cp1252_upper(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
  if (c == 0x9A || c == 0x9C || c == 0x9E) return static_cast<unsigned char>(c - 16);  // š œ ž
  if (c == 0xFF) return 0x9F;                                                         // ÿ
  if (c >= 0xE0 && c != 0xF7) return static_cast<unsigned char>(c - 32);
  return c;
}

// The same pairs as cp1252_upper, taken the other way.
unsigned char cp1252_lower(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  if (c == 0x8A || c == 0x8C || c == 0x8E) return static_cast<unsigned char>(c + 16);
  if (c == 0x9F) return 0xFF;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
  return c;
}

// Bytes are compared as 0 to 255 after folding, so bytes from 0x80 sort above ASCII. When one
// string is a prefix of the other, the shorter sorts first: "ab" against "ABC" gives -1.
int compare_ignoring_case(std::string_view a, std::string_view b) {
  std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    int x = cp1252_lower(static_cast<unsigned char>(a[i]));
    int y = cp1252_lower(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

// A start at or past the end gives an empty string instead of letting substr throw; an n reaching
// past the end is cut by substr.
WString WString::mid(std::size_t pos, std::size_t n) const {
  if (pos >= bytes_.size()) return WString();
  return WString(bytes_.substr(pos, n));
}

long WString::find(std::string_view what, std::size_t from) const {
  auto p = bytes_.find(what, from);
  return p == std::string::npos ? -1 : static_cast<long>(p);
}

long WString::find_last(char c) const {
  auto p = bytes_.rfind(c);
  return p == std::string::npos ? -1 : static_cast<long>(p);
}

WString WString::upper() const {
  std::string s = bytes_;
  for (auto& c : s) c = static_cast<char>(cp1252_upper(static_cast<unsigned char>(c)));
  return WString(std::move(s));
}

WString WString::lower() const {
  std::string s = bytes_;
  for (auto& c : s) c = static_cast<char>(cp1252_lower(static_cast<unsigned char>(c)));
  return WString(std::move(s));
}

bool WString::equals_ignoring_case(const WString& other) const {
  return compare_ignoring_case(bytes_, other.bytes_) == 0;
}

// Spaces, tabs, CR and LF are stripped from both ends. e never passes below b, so a string of
// whitespace alone gives an empty string.
WString WString::trimmed() const {
  std::size_t b = 0, e = bytes_.size();
  while (b < e && (bytes_[b] == ' ' || bytes_[b] == '\t' || bytes_[b] == '\r' || bytes_[b] == '\n')) ++b;
  while (e > b && (bytes_[e - 1] == ' ' || bytes_[e - 1] == '\t' || bytes_[e - 1] == '\r' || bytes_[e - 1] == '\n'))
    --e;
  return WString(bytes_.substr(b, e - b));
}

}  // namespace wfc
