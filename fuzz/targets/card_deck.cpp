// A deck's card files as the play program loads a deck (its card set "-Cn.SET", the display order and the
// three strips, read from files by the program's own loading): a deck that loads holds its cards before one
// end record, each inside its strips, and the cards written as a set of their own (in the order loaded,
// without a display order) load again as the same cards. The input is the set file, then after "#SDX#"
// its display-order file when present, then after each "#BMP#" one strip, zoom level 1 first.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "fuzz/support/fuzz_support.h"
#include "game/data/files/symbol_set_file.h"
#include "game/pools/tables/card_decks.h"

using namespace kvrgame;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The input cut at each marker "#SDX#" or "#BMP#": the first part has no marker (""), each other part the
// one before it.
std::vector<std::pair<std::string, Bytes>> parts_of(const Bytes& all) {
  std::vector<std::pair<std::string, Bytes>> parts{{"", {}}};
  std::size_t i = 0;
  while (i < all.size()) {
    if (all.size() - i >= 5 && all[i] == '#' && all[i + 4] == '#') {
      const std::string m(all.begin() + static_cast<std::ptrdiff_t>(i), all.begin() + static_cast<std::ptrdiff_t>(i + 5));
      if (m == "#SDX#" || m == "#BMP#") {
        parts.push_back({m, {}});
        i += 5;
        continue;
      }
    }
    parts.back().second.push_back(all[i++]);
  }
  return parts;
}

void put_or_remove(const std::string& name, bool present, const Bytes& bytes) {
  if (present)
    kvrfuzz::put_file(name, bytes);
  else
    std::remove((kvrfuzz::work_folder() + "/" + name).c_str());
}

std::vector<card_symbol_struct> cards_of(int deck) {
  const int n = card_symbol_count(deck - 1);
  const auto& table = card_set_symbols[deck - 1];
  return std::vector<card_symbol_struct>(&table[0], &table[0] + n);
}

void check_deck(int deck) {
  const auto& table = card_set_symbols[deck - 1];
  KVR_FUZZ_CHECK(table);
  const int n = card_symbol_count(deck - 1);
  KVR_FUZZ_CHECK(static_cast<std::size_t>(n) + 1 == table.size());
  for (int z = 0; z < 3; ++z) KVR_FUZZ_CHECK(!card_strip_bitmaps[deck - 1][z].empty());
  for (int i = 0; i < n; ++i) {
    const card_symbol_struct& c = table[static_cast<std::size_t>(i)];
    for (int z = 0; z < 3; ++z) {
      const gdi::Bitmap& strip = card_strip_bitmaps[deck - 1][z];
      KVR_FUZZ_CHECK(c.left[z] >= 0 && c.top[z] >= 0 && c.left[z] <= c.right[z] && c.top[z] <= c.bottom[z]);
      KVR_FUZZ_CHECK(c.right[z] < strip.width() && c.bottom[z] < strip.height());
    }
  }
}

bool same_cards(const std::vector<card_symbol_struct>& a, const std::vector<card_symbol_struct>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::memcmp(a[i].name, b[i].name, sizeof a[i].name) != 0 ||
        std::memcmp(a[i].top, b[i].top, sizeof a[i].top) != 0 ||
        std::memcmp(a[i].bottom, b[i].bottom, sizeof a[i].bottom) != 0 ||
        std::memcmp(a[i].right, b[i].right, sizeof a[i].right) != 0 ||
        std::memcmp(a[i].left, b[i].left, sizeof a[i].left) != 0)
      return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kvrfuzz::start();
  const auto parts = parts_of(kvrfuzz::bytes_of(data, size));
  kvrfuzz::put_file("FUZZ-C1.SET", parts[0].second);
  // A display order right behind the set; then the strips, zoom level 1 first.
  std::size_t next = 1;
  const bool has_sdx = next < parts.size() && parts[next].first == "#SDX#";
  put_or_remove("FUZZ-C1.SDX", has_sdx, has_sdx ? parts[next++].second : Bytes{});
  for (int z = 0; z < 3; ++z) {
    const bool has_strip = next < parts.size() && parts[next].first == "#BMP#";
    put_or_remove("FUZZ-C1" + std::to_string(z + 1) + ".BMP", has_strip, has_strip ? parts[next++].second : Bytes{});
  }

  forget_card_tables();
  card_set_path = wfc::WFilePath(kvrfuzz::work_folder() + "/FUZZ");
  const std::string set_path = kvrfuzz::work_folder() + "/FUZZ-C1.SET";
  if (!load_card_deck_files(1, set_path)) {
    KVR_FUZZ_CHECK(!card_set_symbols[0]);
    return 0;
  }
  check_deck(1);
  const std::vector<card_symbol_struct> first = cards_of(1);

  // The cards as the piece records of a set without terrain, as a card set is made.
  SymbolSet written;
  for (const card_symbol_struct& c : first) {
    symbol_struct s;
    std::memcpy(s.name, c.name, sizeof s.name);
    std::memcpy(s.top, c.top, sizeof s.top);
    std::memcpy(s.bottom, c.bottom, sizeof s.bottom);
    std::memcpy(s.right, c.right, sizeof s.right);
    std::memcpy(s.left, c.left, sizeof s.left);
    written.unit_sym_dat.push_back(s);
  }
  written.sym_set_sizes.units.count = static_cast<std::int32_t>(first.size());
  for (int z = 0; z < 3; ++z) {
    written.sym_set_sizes.units.width[z] = card_strip_bitmaps[0][z].width();
    written.sym_set_sizes.units.height[z] = card_strip_bitmaps[0][z].height();
  }
  kvrfuzz::put_file("FUZZ-C1.SET", encode_set(written, 1));
  put_or_remove("FUZZ-C1.SDX", false, {});
  if (!load_card_deck_files(1, set_path)) kvrfuzz::fail("a written card set does not load");
  check_deck(1);
  if (!same_cards(cards_of(1), first)) kvrfuzz::fail("a written card set loads as other cards");
  return 0;
}
