#include "game/pools/tables/card_decks.h"

#include <algorithm>
#include <cstring>

#include "game/data/model/board.h"
#include "game/data/model/remembered_file_choices.h"
#include "game/data/model/game_model.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/message_boxes.h"
#include "game/data/model/numbers.h"
#include "game/data/model/program_services.h"
#include "game/data/model/record_moves.h"
#include "game/data/model/symbol_tables.h"
#include "game/pools/tables/pool_table.h"
#include "platform/base/file_stream.h"
#include "platform/base/system_path.h"
#include "platform/gdi/bmp_file.h"
#include "platform/wfc/file_dialog.h"

namespace kvrgame {

GameTable<card_symbol_struct> card_set_symbols[max_decks];
gdi::Bitmap card_strip_bitmaps[max_decks][3];
wfc::WFilePath card_set_path;
std::int32_t card_back_class[max_decks] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                          -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
std::string card_set_path_stored;
CardFilesRead card_files_read = CardFilesRead::beside_game;
std::vector<int> reloaded_decks;
void (*card_windows_closer)() = nullptr;

void reset_card_decks() {
  card_set_path = wfc::WFilePath();
  card_set_path_stored.clear();
  card_files_read = CardFilesRead::beside_game;
  for (auto& back : card_back_class) back = -1;
  reloaded_decks.clear();
}

std::string card_set_path_to_write() {
  if (!card_set_path_stored.empty() && wfc::WFilePath(card_set_path_stored) == card_set_path)
    return card_set_path_stored;
  return card_set_path.path();
}

void forget_card_tables() {
  for (auto& symbols : card_set_symbols) symbols.release();
  for (auto& strips : card_strip_bitmaps)
    for (auto& strip : strips) strip = gdi::Bitmap();
  for (auto& back : card_back_class) back = -1;
}

int card_symbol_count(int d) {
  if (d < 0 || d >= max_decks || !card_set_symbols[d]) return 0;
  const auto& t = card_set_symbols[d];
  std::size_t n = 0;
  while (n < t.size() && t[n].name[0] != 0) ++n;
  return static_cast<int>(n);
}

namespace {

std::string card_base(const wfc::WFilePath& path) { return path.folder() + path.name(); }

}  // namespace

std::string card_deck_set_path(const wfc::WFilePath& base, int deck) {
  return card_base(base) + "-C" + std::to_string(deck) + ".SET";
}

namespace {

// The largest number of records a set's counts may claim: a record takes at least 50 bytes.
constexpr std::size_t min_record_bytes = 50;
// No strip is wider or higher than this; a card rectangle beyond it is damage, not a card.
constexpr std::int64_t max_card_strip_side = 1 << 18;

// A card's rectangle at each zoom level lies inside the numbers a strip can have, its corners in order
// (reckoned in 64 bits: the file may hold any 32-bit values).
bool card_rect_in_range(const card_symbol_struct& c) {
  for (int z = 0; z < 3; ++z) {
    const std::int64_t width = std::int64_t{c.right[z]} - c.left[z] + 1;
    const std::int64_t height = std::int64_t{c.bottom[z]} - c.top[z] + 1;
    if (c.left[z] < 0 || c.top[z] < 0 || width < 1 || height < 1 || std::int64_t{c.right[z]} >= max_card_strip_side ||
        std::int64_t{c.bottom[z]} >= max_card_strip_side)
      return false;
  }
  return true;
}

bool read_card_record(wfc::ByteReader& in, int value_bytes, card_symbol_struct* out) {
  char name[25] = {};
  for (int i = 0; i < 25; ++i) {
    int c = in.get();
    if (c < 0) return false;
    if (c == 0) break;
    name[i] = static_cast<char>(c);
  }
  for (int i = 0; i < value_bytes; ++i)
    if (in.get() < 0) return false;
  std::int32_t v[3][4];
  for (auto& zoom : v)
    for (auto& x : zoom) x = read_long_bytes(in);
  if (in.eof()) return false;
  // A card without a name would end the deck's table there and lose every card behind it.
  if (out && name[0] == 0) return false;
  if (out) {
    std::memcpy(out->name, name, sizeof name);
    for (int z = 0; z < 3; ++z) {
      out->left[z] = v[z][0];
      out->top[z] = v[z][1];
      out->right[z] = v[z][2];
      out->bottom[z] = v[z][3];
    }
  }
  return true;
}

// The piece lines of a display-order file: for each record read i-th, its 1-based place. Empty when the
// file does not give every record a place of its own.
std::vector<int> sdx_card_order(const std::vector<std::uint8_t>& text, int terrain, int pieces) {
  std::vector<int> numbers;
  std::string line;
  auto flush = [&] {
    std::size_t a = line.find_first_not_of(" \t");
    std::size_t b = line.find_last_not_of(" \t");
    std::string t = a == std::string::npos ? "" : line.substr(a, b - a + 1);
    bool digits = !t.empty() && t.size() <= 4 && std::all_of(t.begin(), t.end(), [](char c) {
      return c >= '0' && c <= '9';
    });
    numbers.push_back(digits ? std::stoi(t) : -1);
    line.clear();
  };
  for (std::uint8_t c : text) {
    if (c == '\r') continue;
    if (c == '\n')
      flush();
    else
      line += static_cast<char>(c);
  }
  if (!line.empty()) flush();
  if (numbers.size() < static_cast<std::size_t>(terrain + pieces)) return {};
  std::vector<int> order(numbers.begin() + terrain, numbers.begin() + terrain + pieces);
  std::vector<bool> seen(static_cast<std::size_t>(pieces), false);
  for (int n : order) {
    if (n < 1 || n > pieces || seen[static_cast<std::size_t>(n - 1)]) return {};
    seen[static_cast<std::size_t>(n - 1)] = true;
  }
  return order;
}

std::string with_extension(const std::string& path, const char* ext) {
  wfc::WFilePath p(path);
  p.set_extension(ext);
  return p.path();
}

}  // namespace

bool read_card_symbol_set(const std::string& path, int deck) {
  if (deck < 1 || deck > max_decks) return false;
  const std::string set_path = with_extension(path, ".SET");
  const std::string found = wfc::resolve_existing(set_path);
  wfc::ByteReader in;
  if (found.empty() || !in.open(found)) return false;
  const int version = in.get();
  for (int i = 0; i < 3; ++i) in.get();
  const int terrain = read_pair(in);
  for (int i = 0; i < 24; ++i) in.get();
  const int pieces = read_pair(in);
  for (int i = 0; i < 24 + 2 + 24; ++i) in.get();
  if (in.eof() || terrain < 0 || pieces < 0) return false;
  const int value_bytes = version == 253 ? 1 : 2;
  // Counts that the rest of the file cannot hold mark a cut or damaged set; nothing is read then.
  if ((static_cast<std::size_t>(terrain) + static_cast<std::size_t>(pieces)) * min_record_bytes > in.remaining())
    return false;
  for (int i = 0; i < terrain; ++i)
    if (!read_card_record(in, value_bytes, nullptr)) return false;
  std::vector<card_symbol_struct> cards(static_cast<std::size_t>(pieces) + 1, card_symbol_struct{});
  for (int i = 0; i < pieces; ++i)
    if (!read_card_record(in, value_bytes, &cards[static_cast<std::size_t>(i)]) ||
        !card_rect_in_range(cards[static_cast<std::size_t>(i)]))
      return false;

  const std::string sdx = with_extension(set_path, ".SDX");
  const std::string sdx_found = wfc::resolve_existing(sdx);
  if (sdx_found.empty()) {
    info_box("Notice: sdx file not found, using base order.", wfc::shown_path(sdx));
  } else {
    wfc::ByteReader text;
    if (!text.open(sdx_found)) {
      execution_message_box("Warning: Could not open Card SDX file.");
    } else {
      std::vector<int> order = sdx_card_order(text.bytes(), terrain, pieces);
      if (order.empty() && pieces > 0) {
        // A place given twice or to no card would lose cards: the set's own order is kept.
        info_box("Notice: sdx file not valid, using base order.", sdx);
      } else {
        std::vector<card_symbol_struct> placed(cards.size(), card_symbol_struct{});
        for (int i = 0; i < pieces; ++i)
          placed[static_cast<std::size_t>(order[static_cast<std::size_t>(i)] - 1)] = cards[static_cast<std::size_t>(i)];
        cards = std::move(placed);
      }
    }
  }

  auto& table = card_set_symbols[deck - 1];
  if (!table.allocate(cards.size())) {
    memory_error_box("Can not allocate memory for card symbols.");
    return false;
  }
  for (std::size_t i = 0; i < cards.size(); ++i) table[i] = cards[i];
  for (int i = 0; i < pieces; ++i) {
    const card_symbol_struct& c = cards[static_cast<std::size_t>(i)];
    for (int z = 0; z < 3; ++z) {
      max_unit_sym_width[z] = std::max(max_unit_sym_width[z], c.right[z] - c.left[z]);
      max_unit_sym_height[z] = std::max(max_unit_sym_height[z], c.bottom[z] - c.top[z]);
    }
  }
  return true;
}

bool card_rects_fit_strips(int deck) {
  if (deck < 1 || deck > max_decks) return false;
  const auto& table = card_set_symbols[deck - 1];
  const int n = card_symbol_count(deck - 1);
  for (int i = 0; i < n; ++i) {
    const card_symbol_struct& c = table[static_cast<std::size_t>(i)];
    for (int z = 0; z < 3; ++z) {
      const gdi::Bitmap& strip = card_strip_bitmaps[deck - 1][z];
      if (std::int64_t{c.right[z]} >= strip.width() || std::int64_t{c.bottom[z]} >= strip.height()) return false;
    }
  }
  return true;
}

bool load_card_strip_bitmap(const std::string& path, int deck, int zoom) {
  if (deck < 1 || deck > max_decks || zoom < 0 || zoom > 2) return false;
  const std::string bmp = with_extension(path, ".BMP");
  const std::string found = wfc::resolve_existing(bmp);
  if (found.empty()) {
    info_box("Can Not Open File!",
             "The file:\n\r  " + wfc::shown_path(bmp) + "\n\ris either missing or damaged.");
    return false;
  }
  gdi::Bitmap strip;
  if (!gdi::read_bmp_file(found, strip)) {
    execution_message_box("Can not allocate memory for card symbols.");
    return false;
  }
  card_strip_bitmaps[deck - 1][zoom] = std::move(strip);
  return true;
}

namespace {

// Deck n's files beside the game (under `beside`) and under the card base (`named`): its set, display order
// and three strips, each there on both sides or on neither.
struct DeckFiles {
  std::vector<std::string> beside, named;  // "" where there is none
};

DeckFiles deck_files(const wfc::WFilePath& beside, const wfc::WFilePath& named, int deck) {
  const std::string b = card_deck_set_path(beside, deck), n = card_deck_set_path(named, deck);
  const std::string stem_b = b.substr(0, b.size() - 4), stem_n = n.substr(0, n.size() - 4);
  std::vector<std::string> ends = {".SET", ".SDX"};
  for (int z = 1; z <= 3; ++z) ends.push_back(std::to_string(z) + ".BMP");
  DeckFiles files;
  for (const std::string& end : ends) {
    files.beside.push_back(wfc::resolve_existing(stem_b + end));
    files.named.push_back(wfc::resolve_existing(stem_n + end));
  }
  return files;
}

// The first file in which the two sides differ (its index), or -1 when they are byte for byte alike.
int first_difference(const DeckFiles& f) {
  for (std::size_t i = 0; i < f.beside.size(); ++i) {
    if (f.beside[i].empty() != f.named[i].empty()) return static_cast<int>(i);
    if (!f.beside[i].empty() && !wfc::same_bytes(f.beside[i], f.named[i])) return static_cast<int>(i);
  }
  return -1;
}

// One side's files as one hash: what is there and what each holds.
std::uint64_t hash_of_side(const std::vector<std::string>& files) {
  wfc::ByteHash h;
  for (const std::string& f : files) {
    std::vector<std::uint8_t> bytes;
    const bool there = !f.empty() && wfc::read_whole_file(f, bytes);
    const std::uint64_t size = there ? bytes.size() + 1 : 0;
    h.add(&size, sizeof size);
    h.add(bytes.data(), bytes.size());
  }
  return h.value();
}

}  // namespace

void choose_card_files_read(const std::vector<int>& decks) {
  card_files_read = CardFilesRead::beside_game;
  if (card_set_path.empty() || game_file_path.empty()) return;
  wfc::WFilePath beside = game_file_path;
  beside.set_file_name(card_set_path.name());
  bool both = false;
  for (int deck : decks) {
    const std::string there = wfc::resolve_existing(card_deck_set_path(beside, deck));
    const std::string named = wfc::resolve_existing(card_deck_set_path(card_set_path, deck));
    if (there.empty() || named.empty() || wfc::same_file(there, named)) continue;
    both = true;
    const DeckFiles files = deck_files(beside, card_set_path, deck);
    const int differs = first_difference(files);
    if (differs < 0) continue;
    // The answer kept with the game is taken while neither side changed since; else the user is asked,
    // shown the first file that differs (a strip, when the sets are alike).
    RememberedFileChoice choice{deck, false, hash_of_side(files.beside), hash_of_side(files.named)};
    bool decided = false;
    for (const RememberedFileChoice& c : remembered_file_choices)
      if (c.kind == deck && c.beside_hash == choice.beside_hash && c.named_hash == choice.named_hash) {
        choice.named = c.named;
        decided = true;
      }
    const std::size_t i = static_cast<std::size_t>(differs);
    if (!decided)
      choice.named = ask_which_file_the_game_reads(
                         "card deck", files.beside[i].empty() ? there : files.beside[i],
                         files.named[i].empty() ? named : files.named[i], false) == FileTheGameReads::named;
    remember_file_choice(choice);
    card_files_read = choice.named ? CardFilesRead::where_named : CardFilesRead::beside_game;
    return;
  }
  if (both) card_files_read = CardFilesRead::beside_game_link_kept;
}

std::string find_card_set(int deck) {
  const std::string suffix = "-C" + std::to_string(deck);
  const wfc::WFilePath base = card_set_path.empty() ? game_file_path : card_set_path;
  // The card files beside the game first, where the game keeps them: a game folder copied or sent elsewhere
  // reads its own cards even while the folder it was saved in is still there. Then where the game says.
  // Those the game names first when the user chose them over different ones beside the game.
  std::string beside = wfc::resolve_existing(game_file_path.folder() + base.name() + suffix + ".SET");
  std::string set = base.folder() + base.name() + suffix + ".SET";
  if (!card_set_path_stored.empty() && wfc::resolve_existing(set).empty()) {
    const wfc::WFilePath stored(card_set_path_stored);
    set = stored.folder() + stored.name() + suffix + ".SET";
  }
  if (card_files_read == CardFilesRead::where_named && !wfc::resolve_existing(set).empty()) beside.clear();
  if (!beside.empty()) {
    set = beside;
    // The game's cards are those beside it from now on: a new deck and Save As's copies take them too.
    if (card_files_read == CardFilesRead::beside_game && !card_set_path.empty() &&
        card_set_path.folder() != game_file_path.folder())
      card_set_path = wfc::WFilePath(game_file_path.folder() + base.name());
  }
  if (wfc::resolve_existing(set).empty()) {
    error_box("File Not Found!",
              "The card deck symbol set file was not found.  \n\rPlease select the set to use, or cancel. "
              "\n\rNOTE:  All of the card symbol sets for a game \n\rMUST have the same name (prior to the last "
              "hyphen).");
    wfc::FileDialog dialog(wfc::FileDialog::Mode::open);
    dialog.set_owner(services().main_window());
    dialog.set_title("Pick Symbol Set For Card Deck: " + std::to_string(deck));
    dialog.set_filters({{"Card Set Files (1-9)", "*-C?.SET"},
                        {"Card Set Files (10-20)", "*-C??.SET"},
                        {"All Files", "*.*"}});
    dialog.set_initial_folder(wfc::WFilePath(set).folder());
    dialog.set_initial_name(wfc::WFilePath(set).file_name());
    if (!dialog.run()) return {};
    set = dialog.path();
  } else {
    set = wfc::resolve_existing(set);
  }
  if (card_set_path.empty()) {
    wfc::WFilePath chosen(set);
    std::string name = chosen.name();
    const std::size_t hyphen = name.rfind('-');
    if (hyphen != std::string::npos) name.resize(hyphen);
    card_set_path = wfc::WFilePath(chosen.folder() + name);
  }
  return set;
}

bool load_card_deck_files(int deck, const std::string& set_path) {
  if (deck < 1 || deck > max_decks) return false;
  LoaderProgress progress("Loading Status", "Loading card symbol files.  Please wait...");
  // Half a deck is no deck: whatever failed, the deck is left without card table and strips.
  auto fail = [deck] {
    card_set_symbols[deck - 1].release();
    for (auto& strip : card_strip_bitmaps[deck - 1]) strip = gdi::Bitmap();
    return false;
  };
  if (!read_card_symbol_set(set_path, deck)) {
    execution_message_box("Card SET file error.");
    return fail();
  }
  progress.set(10);
  const std::string strips =
      wfc::WFilePath(set_path).folder() + card_set_path.name() + "-C" + std::to_string(deck);
  for (int z = 0; z < 3; ++z) {
    if (!load_card_strip_bitmap(strips + std::to_string(z + 1) + ".BMP", deck, z)) return fail();
    progress.set(10 + 20 * (z + 1));
  }
  if (!card_rects_fit_strips(deck)) {
    execution_message_box("Card SET file error.");
    return fail();
  }
  return true;
}

bool reload_card_decks(int deck) {
  reloaded_decks.push_back(deck);
  if (deck < 1 || deck > max_decks) return false;
  const std::string set = find_card_set(deck);
  if (set.empty()) return false;
  return load_card_deck_files(deck, set);
}

std::vector<int> delete_all_cards(bool pieces_may_be_cards) {
  if (card_windows_closer) card_windows_closer();
  card_set_path = wfc::WFilePath();
  for (int i = 0; i < unit_count && pieces_may_be_cards; ++i) {
    auto& u = unit_info[static_cast<std::size_t>(i)];
    if (u.location != unit_free_location && u.value_types[0] == card_value_type) {
      const bool on_board = !(u.flags & unit_in_pool) && u.location >= 0 && u.location < hex_count;
      if (on_board && static_cast<std::size_t>(u.location) < hex_piece_count.size() &&
          hex_piece_count[static_cast<std::size_t>(u.location)] > 0)
        --hex_piece_count[static_cast<std::size_t>(u.location)];
      u.location = unit_free_location;
      u.flags = 0;
      u.value_types[0] = 0;
    }
  }
  for (std::size_t k = 0, end = class_end_index(); k < end; ++k) {
    auto& c = class_array[k];
    if (c.symbol != class_free_symbol && c.value_types[0] == card_value_type) {
      c.symbol = class_free_symbol;
      c.value_types[0] = 0;
    }
  }
  forget_card_tables();
  std::vector<int> removed;
  if (!pool_array) return removed;
  const int end = pool_end_index();
  // Where each slot goes: -1 for a deck or hand, else its place once those before it are taken out.
  std::vector<int> now(static_cast<std::size_t>(end), -1);
  int kept = 0;
  for (int p = 0; p < end; ++p) {
    const pool_struct pool = pool_array[static_cast<std::size_t>(p)];
    const bool card_pool =
        pool.count != pool_free_count && (pool.type == pool_type_hand || pool.type == pool_type_deck);
    if (card_pool) {
      // Numbered as it is when it goes: the decks and hands before it have already closed up.
      removed.push_back(kept);
      continue;
    }
    now[static_cast<std::size_t>(p)] = kept;
    if (kept != p) pool_array[static_cast<std::size_t>(kept)] = pool;
    ++kept;
  }
  // Pieces waiting in a pool follow it to its new place; whatever a deck or hand still held (a piece moved
  // into it from a force pool) leaves the game with it instead of joining the pool that takes its place.
  // With no deck or hand taken out every pool keeps its place, and the pieces need not be read.
  for (int i = 0; i < unit_count && !removed.empty(); ++i) {
    auto& u = unit_info[static_cast<std::size_t>(i)];
    if (!(u.flags & unit_in_pool) || u.location < 0 || u.location >= end) continue;
    const int to = now[static_cast<std::size_t>(u.location)];
    if (to < 0) {
      u.location = unit_free_location;
      u.flags = static_cast<std::uint8_t>(u.flags & ~unit_in_pool);
    } else {
      u.location = to;
    }
  }
  const auto last = static_cast<std::size_t>(kept);
  if (last < pool_array.size()) pool_array.resize(last + 1, last + 1);
  pool_array[last] = pool_struct{};
  pool_array[last].count = pool_end_count;
  if (!removed.empty())
    records_moved(record_table::pools,
                  [&now, end](int i) { return i >= 0 && i < end ? now[static_cast<std::size_t>(i)] : i; });
  return removed;
}

std::vector<CardFileCopy> card_file_copies(const wfc::WFilePath& old_base, const wfc::WFilePath& new_game) {
  std::vector<CardFileCopy> copies;
  const std::string from = card_base(old_base);
  const std::string to = card_base(new_game);
  for (int n = 1; n <= max_decks; ++n) {
    const std::string deck = "-C" + std::to_string(n);
    if (wfc::resolve_existing(from + deck + ".SET").empty()) continue;
    std::vector<std::string> suffixes{deck + ".SET"};
    // A set without a display order shows its cards in the set's own order; nothing is missing then.
    if (!wfc::resolve_existing(from + deck + ".SDX").empty()) suffixes.push_back(deck + ".SDX");
    for (int z = 1; z <= 3; ++z) suffixes.push_back(deck + std::to_string(z) + ".BMP");
    for (const std::string& suffix : suffixes) {
      CardFileCopy c;
      c.deck = n;
      c.named = from + suffix;
      c.from = wfc::resolve_existing(c.named);
      // A file of that name already there is written over under its own spelling, not beside it.
      const std::string there = wfc::resolve_existing(to + suffix);
      c.replaces = !there.empty();
      c.to = c.replaces ? there : to + suffix;
      if (c.replaces && c.to == c.from) continue;
      copies.push_back(c);
    }
  }
  return copies;
}

}  // namespace kvrgame
