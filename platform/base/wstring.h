#pragma once
// WString: the form library's string; it holds Windows-1252 bytes exactly as files and the model do.

#include <compare>
#include <cstddef>
#include <string>
#include <string_view>

namespace wfc {

class WString {
 public:
  WString() = default;
  WString(const char* text) : bytes_(text ? text : "") {}
  WString(std::string bytes) : bytes_(std::move(bytes)) {}
  WString(std::string_view bytes) : bytes_(bytes) {}

  const std::string& bytes() const { return bytes_; }
  std::string& bytes() { return bytes_; }
  const char* c_str() const { return bytes_.c_str(); }
  std::size_t length() const { return bytes_.size(); }
  bool empty() const { return bytes_.empty(); }
  char operator[](std::size_t i) const { return bytes_[i]; }

  WString& operator+=(const WString& other) {
    bytes_ += other.bytes_;
    return *this;
  }
  WString& operator+=(char c) {
    bytes_ += c;
    return *this;
  }
  friend WString operator+(WString a, const WString& b) { return a += b; }
  friend bool operator==(const WString& a, const WString& b) = default;
  friend auto operator<=>(const WString& a, const WString& b) = default;

  WString left(std::size_t n) const { return WString(bytes_.substr(0, n)); }
  WString mid(std::size_t pos, std::size_t n = std::string::npos) const;
  // Position of the first occurrence, or -1.
  long find(std::string_view what, std::size_t from = 0) const;
  long find_last(char c) const;
  // Letter case follows Windows-1252 (accented capitals included).
  WString upper() const;
  WString lower() const;
  bool equals_ignoring_case(const WString& other) const;
  WString trimmed() const;

 private:
  std::string bytes_;
};

// Case folding of one Windows-1252 byte, as the file-name matching and sorted lists use it.
unsigned char cp1252_upper(unsigned char c);
unsigned char cp1252_lower(unsigned char c);
// Compares ignoring letter case; <0, 0, >0 like strcmp.
int compare_ignoring_case(std::string_view a, std::string_view b);

}  // namespace wfc
