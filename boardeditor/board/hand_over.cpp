#include "boardeditor/board/hand_over.h"

#include <algorithm>

#include "boardeditor/board/board_model.h"
#include "platform/shell/program_folder.h"

namespace kvrmap {

namespace {

class Bytes {
 public:
  explicit Bytes(const std::vector<std::uint8_t>& b) : b_(b) {}
  bool done() const { return pos_ >= b_.size(); }
  int get() { return done() ? -1 : b_[pos_++]; }
  // Bytes up to and including a NUL, at most `limit`; false when no NUL came within them.
  bool name(std::string& out, std::size_t limit) {
    out.clear();
    for (std::size_t n = 0; n < limit; ++n) {
      const int c = get();
      if (c < 0) return false;
      if (c == 0) return true;
      out.push_back(static_cast<char>(c));
    }
    return false;
  }
  int triple() {
    const int a = get(), b = get(), c = get();
    if (c < 0) return -1;
    return a * 40000 + b * 200 + c;
  }

 private:
  const std::vector<std::uint8_t>& b_;
  std::size_t pos_ = 0;
};

}  // namespace

HandOverResult ReadHandOver(const std::vector<std::uint8_t>& bytes, HandOver& out) {
  HandOver h;
  Bytes in(bytes);
  const int c1 = in.get(), c0 = in.get(), r1 = in.get(), r0 = in.get();
  if (r0 < 0) return HandOverResult::too_large;
  h.cols = c1 * 256 + c0;
  h.rows = r1 * 256 + r0;
  if (h.cols <= 0 || h.rows <= 0 || h.cols > max_board_hexes / h.rows) return HandOverResult::too_large;
  in.get();
  // Past the limit the rest of the file cannot be told apart from the path.
  if (!in.name(h.set_path, hand_over_set_path_limit)) return HandOverResult::path_too_long;
  h.set_name_closed = in.get() == 254;
  if (!in.done()) {
    const int count = in.get();
    if (!in.done()) {
      for (int i = 0; i <= count; ++i) {
        kvrgame::base_maps_struct e;
        std::string name;
        if (!in.name(name, sizeof e.name)) return HandOverResult::sheets_damaged;
        std::copy(name.begin(), name.end(), e.name);
        for (int z = 0; z < 3; ++z) {
          const int x = in.triple(), y = in.triple();
          if (x < 0 || y < 0) return HandOverResult::sheets_damaged;
          e.x[z] = static_cast<float>(x);
          e.y[z] = static_cast<float>(y);
        }
        h.base_maps.push_back(std::move(e));
      }
      if (in.get() != 254) return HandOverResult::sheets_damaged;
      // The closing entry ends the list however the file filled it.
      h.base_maps.back().name[0] = 0;
    }
  }
  out = std::move(h);
  return HandOverResult::ok;
}

std::string HandOverPath() {
  return wfc::program_folder() + "temp_sim.fil";
}

}  // namespace kvrmap
