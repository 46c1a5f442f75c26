#pragma once
// The bounded cursor the version-1 readers share: every read stops at the end of the bytes, and every scan
// for a section's closing byte is bounded by them.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kvrgame {

constexpr std::uint8_t v1_end_byte = 254;

class V1Reader {
 public:
  explicit V1Reader(const std::vector<std::uint8_t>& bytes) : b_(bytes) {}
  // The next byte, or -1 at the end.
  int get() { return pos_ < b_.size() ? b_[pos_++] : -1; }
  int peek() const { return pos_ < b_.size() ? b_[pos_] : -1; }
  // A byte of a record: -1 at the end counts as 0.
  int byte() {
    int c = get();
    return c < 0 ? 0 : c;
  }
  // A base-200 pair.
  int pair200() {
    int hi = byte();
    return hi * 200 + byte();
  }
  // The number of bytes from here up to the next `mark` (or to the end).
  std::size_t count_to(std::uint8_t mark) const {
    std::size_t i = pos_;
    while (i < b_.size() && b_[i] != mark) ++i;
    return i - pos_;
  }
  // Moves behind the next `mark` (or to the end).
  void skip_past(std::uint8_t mark) {
    while (pos_ < b_.size() && b_[pos_] != mark) ++pos_;
    if (pos_ < b_.size()) ++pos_;
  }
  bool at_end() const { return pos_ >= b_.size(); }
  std::size_t pos() const { return pos_; }
  std::size_t size() const { return b_.size(); }
  void seek(std::size_t p) { pos_ = p < b_.size() ? p : b_.size(); }

 private:
  const std::vector<std::uint8_t>& b_;
  std::size_t pos_ = 0;
};

}  // namespace kvrgame
