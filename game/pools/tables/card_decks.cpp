#include "game/pools/tables/card_decks.h"

#include "game/data/model/game_model.h"
#include "game/data/model/program_services.h"
#include "game/pools/tables/pool_table.h"
#include "platform/base/file_stream.h"

namespace kvrgame {

GameTable<card_symbol_struct> card_set_symbols[max_decks];
gdi::Bitmap card_strip_bitmaps[max_decks][3];
wfc::WFilePath card_set_path;
std::int32_t card_back_class[max_decks] = {};
std::vector<int> reloaded_decks;

void reset_card_decks() {
  card_set_path = wfc::WFilePath();
  for (auto& back : card_back_class) back = 0;
  reloaded_decks.clear();
}

namespace {

std::string card_base(const wfc::WFilePath& path) { return path.folder() + path.name(); }

bool copy_file(const std::string& from, const std::string& to) {
  wfc::ByteReader in;
  return in.open(from) && wfc::write_file_safely(to, in.bytes());
}

}  // namespace

std::string card_deck_set_path(const wfc::WFilePath& base, int deck) {
  return card_base(base) + "-C" + std::to_string(deck) + ".SET";
}

void reload_card_decks(int deck) { reloaded_decks.push_back(deck); }

void delete_all_cards() {
  for (int i = 0; i < unit_count; ++i) {
    auto& u = unit_info[static_cast<std::size_t>(i)];
    if (u.location != unit_free_location && u.value_types[0] == card_value_type) {
      u.location = unit_free_location;
      u.flags = 0;
    }
  }
  for (std::size_t k = 0, end = class_end_index(); k < end; ++k) {
    auto& c = class_array[k];
    if (c.symbol != class_free_symbol && c.value_types[0] == card_value_type) c.symbol = class_free_symbol;
  }
  if (!pool_array) return;
  std::size_t end = 0;
  while (end < pool_array.size() && pool_array[end].count != pool_end_count) ++end;
  std::size_t kept = 0;
  for (std::size_t p = 0; p < end && p < pool_array.size(); ++p) {
    const pool_struct pool = pool_array[p];
    bool card_pool = pool.count != pool_free_count &&
                     (pool.type == pool_type_hand || pool.type == pool_type_deck);
    if (card_pool) continue;
    if (kept != p) {
      // Pieces waiting in a pool follow it to its new index.
      for (int i = 0; i < unit_count; ++i) {
        auto& u = unit_info[static_cast<std::size_t>(i)];
        if ((u.flags & unit_in_pool) && u.location == static_cast<std::int32_t>(p))
          u.location = static_cast<std::int32_t>(kept);
      }
      pool_array[kept] = pool;
    }
    ++kept;
  }
  if (kept < pool_array.size()) pool_array.resize(kept + 1, kept + 1);
  pool_array[kept] = pool_struct{};
  pool_array[kept].count = pool_end_count;
}

std::vector<std::string> copy_card_files(const wfc::WFilePath& old_base, const wfc::WFilePath& new_game) {
  std::vector<std::string> failed;
  LoaderProgress progress("Save Game To New Folder Action", "Copying card symbol files.  Please wait...");
  const std::string from = card_base(old_base);
  const std::string to = card_base(new_game);
  for (int n = 1; n <= max_decks; ++n) {
    const std::string set = wfc::resolve_existing(from + "-C" + std::to_string(n) + ".SET");
    if (set.empty()) continue;
    std::vector<std::pair<std::string, std::string>> files;
    files.push_back({set, to + "-C" + std::to_string(n) + ".SET"});
    // A set without a display order shows its cards in the set's own order; nothing is missing then.
    std::string sdx = from + "-C" + std::to_string(n) + ".SDX";
    if (!wfc::resolve_existing(sdx).empty()) files.push_back({sdx, to + "-C" + std::to_string(n) + ".SDX"});
    for (int z = 1; z <= 3; ++z) {
      std::string suffix = "-C" + std::to_string(n) + std::to_string(z) + ".BMP";
      files.push_back({from + suffix, to + suffix});
    }
    for (const auto& [a, b] : files) {
      std::string source = wfc::resolve_existing(a);
      if (source.empty() || !copy_file(source, b)) failed.push_back(wfc::WFilePath(a).file_name());
    }
    progress.set(n * 5);
  }
  wfc::WFilePath base = new_game;
  base.set_extension("");
  card_set_path = base;
  return failed;
}

}  // namespace kvrgame
