#include "game/data/files/open_game.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "game/data/files/auto_save.h"
#include "game/data/files/game_file.h"
#include "game/data/files/info_page.h"
#include "game/data/files/kept_game.h"
#include "game/data/files/map_file.h"
#include "game/data/files/new_game.h"
#include "game/data/files/program_lists.h"
#include "game/data/files/save_game.h"
#include "game/data/files/save_target.h"
#include "game/data/files/symbol_set.h"
#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/message_boxes.h"
#include "game/data/model/program_services.h"
#include "game/players/rules/alliances.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/pools/tables/card_decks.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/record/replay_stream.h"
#include "platform/base/file_stream.h"
#include "platform/base/system_path.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

int recent_game_to_open = -1;
std::uint8_t link_repair_needed = 0;

namespace {

// Everything open_game may change before the new game replaces the old one, and the player logged on to
// it, whom the log-on after the open replaces.
struct OpenState {
  wfc::WFilePath game = game_file_path;
  wfc::WFilePath map = map_file_path;
  wfc::WFilePath set = sym_set_path;
  wfc::WFilePath link = game_map_link_path;
  KeptBoardLink kept = kept_board_link;
  std::uint8_t changed = game_changed;
  int player = logged_on_player;
  void restore() const {
    game_file_path = game;
    map_file_path = map;
    sym_set_path = set;
    game_map_link_path = link;
    kept_board_link = kept;
    game_changed = changed;
    logged_on_player = player;
  }
};

// The file an open read, noted once the open is settled.
struct FileRead {
  std::string path;
  std::vector<std::uint8_t> bytes;
};

// The game read replaces the one before for good: the sitting goes on from the file read, and the game
// heads the recent list.
void settle(const FileRead& read) {
  note_opened_game(read.path, read.bytes);
  note_game_file_read(read.path, read.bytes);
  write_last_games();
}

// An open of a file that holds players' unsaved play (an auto-save copy, under whatever name it lies) is
// settled only once the player who logs on to it is known to be one of them: until then the game that was
// open waits aside, whole, to come back as it was.
struct OpenAwaitingLogOn {
  std::unique_ptr<KeptGame> kept;
  OpenState before;
  FileRead read;
  std::vector<int> whose;
};
std::unique_ptr<OpenAwaitingLogOn> awaiting;

std::string display_name(const char* name, std::size_t size, const char* placeholder) {
  std::string s(name, std::find(name, name + size, '\0'));
  return s.empty() ? placeholder : s;
}

// Runs `fix` over the first `n` records; every record it mends (it returns true) is named in one list
// headed by the count and `one` or `several`. With `named`, a record whose entry there is 0 (or that has
// none) is mended without a word: neither named nor counted, as the player does not see it. With `pool_of`
// (a piece table's), the list names the pieces as every list does (order_pieces_for_lists). Returns how
// many were mended.
template <class Table, class Fix>
int repair_each(Table& table, int n, const char* placeholder, const char* one, const char* several, Fix fix,
                const std::vector<std::uint8_t>* named = nullptr,
                const std::function<int(int)>& pool_of = nullptr) {
  std::vector<int> shown;
  int mended = 0;
  for (int i = 0; i < n; ++i) {
    if (!fix(table[static_cast<std::size_t>(i)])) continue;
    ++mended;
    if (!named || (static_cast<std::size_t>(i) < named->size() && (*named)[static_cast<std::size_t>(i)]))
      shown.push_back(i);
  }
  if (pool_of) order_pieces_for_lists(shown, pool_of);
  std::vector<std::string> lines;
  for (const int i : shown) {
    const auto& record = table[static_cast<std::size_t>(i)];
    lines.push_back(display_name(record.name, sizeof record.name, placeholder));
  }
  const int count = static_cast<int>(lines.size());
  if (count > 0) {
    generic_list_title = std::to_string(count) + (count == 1 ? one : several);
    generic_list_lines = std::move(lines);
    services().show_generic_list();
  }
  return mended;
}

std::size_t players_end() {
  std::size_t i = 0;
  while (i < player_array.size() && player_array[i].name[0] != 0) ++i;
  return i;
}

int card_symbols_in_deck(int deck) {
  if (deck < 0 || deck >= max_decks || !card_set_symbols[deck]) return -1;
  const auto& symbols = card_set_symbols[deck];
  std::size_t n = 0;
  while (n < symbols.size() && symbols[n].name[0] != 0) ++n;
  return static_cast<int>(n);
}

// A file saved by auto-save, or a backup a tick kept of one, is opened under the game's own name, so that
// the next save writes the game.
void strip_autosave_name() {
  const std::string game = game_name_of_autosave_copy(game_file_path.name());
  if (!game.empty()) game_file_path.set_name(game);
}

}  // namespace

void close_game_to_nothing() {
  autosave_new_sitting();
  forget_game_file();
  free_symbol_set();
  free_map_data();
  hex_piece_count.clear();
  new_empty_game();
  new_alliance_matrix(1);
  for (auto& slot : ip_array) slot = ip_array_struct{};
  card_set_path = wfc::WFilePath();
  card_set_path_stored.clear();
  game_file_path = wfc::WFilePath();
  map_file_path = wfc::WFilePath();
  game_map_link_path = wfc::WFilePath();
  kept_board_link = KeptBoardLink{};
  pending_set_link = PendingSetLink{};
  game_changed = 0;
}

std::string board_beside_game(const wfc::WFilePath& linked, const wfc::WFilePath& game_path) {
  if (linked.name().empty()) return "";
  wfc::WFilePath beside = game_path;
  beside.set_file_name(linked.name() + ".MAP");
  return beside.resolved();
}

int repair_unit_class_links(const std::vector<std::uint8_t>* named) {
  int repaired = 0;
  const int classes = static_cast<int>(class_end_index());
  repaired += repair_each(
      unit_info, unit_count, "No Piece ID/Name",
      "  piece was linked to a nonexistent class.  \n\rThe link has been reset to the first defined class.",
      "  pieces were linked to nonexistent classes.  \n\rThe links have been reset to the first defined "
      "class.",
      [&](unit_info_struct& u) {
        if (u.class_index >= 0 && u.class_index < classes) return false;
        u.class_index = 0;
        return true;
      },
      named, pool_of_piece);
  return repaired;
}

int repair_class_symbol_links() {
  int repaired = 0;
  const int classes = static_cast<int>(class_end_index());
  repaired += repair_each(
      class_array, classes, "No Class ID/Name",
      "  non-card class was linked to a nonexistent symbol.  \n\rThe link has been reset to the "
      "first defined piece symbol.",
      "  non-card classes were linked to one or more nonexistent symbols.  \n\rThe links have been "
      "reset to the first defined piece symbol.",
      [](class_struct& c) {
        if (c.value_types[0] == card_value_type || c.symbol == class_free_symbol) return false;
        if (c.symbol >= 0 && c.symbol < unit_sym_count) return false;
        c.symbol = 0;
        return true;
      });

  repaired += repair_each(
      class_array, classes, "No Class ID/Name",
      "  card class was linked to a non-existent card symbol.  \n\rThe link has been reset to the "
      "first defined card symbol in the same deck.",
      "  card classes were linked to non-existent card symbols.  \n\rThe links have been reset to "
      "the first defined card symbol in each deck.",
      [](class_struct& c) {
        if (c.value_types[0] != card_value_type || c.symbol == class_free_symbol) return false;
        // A deck whose card set did not load has nothing to check against.
        int cards = card_symbols_in_deck(c.value_types[1]);
        if (cards < 0 || (c.symbol >= 0 && c.symbol < cards)) return false;
        c.symbol = 0;
        return true;
      });
  return repaired;
}

std::vector<std::uint8_t> pieces_seen_fully_by(int viewer) {
  const int keep = logged_on_player;
  logged_on_player = viewer;
  std::vector<std::uint8_t> seen(static_cast<std::size_t>(std::max(unit_count, 0)));
  const PieceSight sight;
  for (int p = 0; p < unit_count; ++p)
    seen[static_cast<std::size_t>(p)] = sight.where_it_lies(p) == 3 ? 1 : 0;
  logged_on_player = keep;
  return seen;
}

int repair_game_links() {
  // Nobody has logged on to the game just read yet: its list names only what the visitor may see.
  const std::vector<std::uint8_t> seen = pieces_seen_fully_by(-1);
  int repaired = repair_unit_class_links(&seen);
  const int classes = static_cast<int>(class_end_index());
  const int players = static_cast<int>(players_end());

  repaired += repair_each(
      class_array, classes, "No Class ID/Name",
      "  class was linked to a nonexistent player.  \n\rThe link has been reset to 'All Players'.",
      "  classes were linked to one or more nonexistent players.  \n\rThe links for these classes "
      "have been reset to 'All Players'.",
      [&](class_struct& c) {
        if (c.symbol == class_free_symbol) return false;
        if (c.owner == owner_all_players || c.owner < players) return false;
        c.owner = owner_all_players;
        return true;
      });

  repaired += repair_class_symbol_links();
  return repaired;
}

namespace {

// The version-1 conversions of one open: their files are kept only when the game opens.
class V1ConversionsOfOpen {
 public:
  V1ConversionsOfOpen() { services().v1_conversions_begin(); }
  ~V1ConversionsOfOpen() { services().v1_conversions_end(opened_); }
  V1ConversionsOfOpen(const V1ConversionsOfOpen&) = delete;
  V1ConversionsOfOpen& operator=(const V1ConversionsOfOpen&) = delete;
  void opened() { opened_ = true; }

 private:
  bool opened_ = false;
};

// The hash of a file's bytes as they are on the disk (0 when it cannot be read), to know it again.
std::uint64_t file_hash(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  return wfc::read_whole_file(path, bytes) ? wfc::hash_of_bytes(bytes.data(), bytes.size()) : 0;
}

// A game opened on a board of another size than it was saved on (the board editor saved an older copy over
// a board that Resize Board changed, or another game resized it) has its pieces on other locations than
// its players left them: told before anyone plays, with where the board as it was may still lie.
void tell_of_board_of_another_size() {
  if (saved_board_cols < 0 || saved_board_rows < 0) return;
  if (saved_board_cols == map_cols && saved_board_rows == map_rows) return;
  std::string text = "This game was saved on a map/board of " + std::to_string(saved_board_cols) + " x " +
                     std::to_string(saved_board_rows) + " locations, but its map/board\n\r   " +
                     wfc::shown_path(map_file_path.path()) + "\n\ris now " + std::to_string(map_cols) +
                     " x " + std::to_string(map_rows) +
                     " locations: another program or game changed it since.\n\r\n\rThe pieces on the board "
                     "stand on other locations than they were saved on";
  // No count of them: the box shows before anyone logs on, and hidden pieces would count.
  if (map_cols < saved_board_cols || map_rows < saved_board_rows)
    text += ", and those that stood beyond its new edge are off it";
  text +=
      ".  \n\rA copy of the map/board as it was may lie beside it under a \"(BACKUP)\" name; put it "
      "back before you play and save, or the pieces keep their new places.";
  wfc::message_box("Board Size Changed", text, wfc::Icon::exclamation);
}

}  // namespace

bool open_game() {
  // An open never left waiting for its log-on (a caller that logs nobody on) is settled as it stands.
  settle_open();
  link_repair_needed = 0;
  if (game_changed) {
    ask_save_game();
    if (dialog_param == 0) return false;
  }
  // Taken after the question, which may have saved the game under a new name. Whatever the answer, the
  // game in memory is still the one it was until another replaces it, unsaved changes included.
  const OpenState before;
  auto give_up = [&] {
    before.restore();
    return false;
  };

  V1ConversionsOfOpen conversions;
  // The file: a recent game that still exists, or one the user chooses.
  std::string chosen;
  if (recent_game_to_open >= 0 && recent_game_to_open < recent_game_slots &&
      !recent_games[recent_game_to_open].empty())
    chosen = recent_games[recent_game_to_open].resolved();
  if (!chosen.empty()) {
    game_file_path = wfc::WFilePath(chosen);
  } else {
    file_resolved = 0;
    dialog_param = 0;
    services().choose_file(FileChoice::open_game);
    if (dialog_param == 0 || file_resolved == 0) return give_up();
  }

  wfc::ByteReader probe;
  std::string game_path = game_file_path.resolved();
  // Play the player would not save is not read back: not from the copy auto-save wrote of it.
  if (!game_path.empty()) {
    game_path = autosave_file_to_open(game_path);
    if (game_path.empty()) return give_up();
  }
  if (game_path.empty() || !probe.open(game_path)) {
    game_file_error_box("Could not open selected file!");
    return give_up();
  }
  game_file_path = wfc::WFilePath(game_path);
  const bool version1 = probe.size() == 0 || probe.bytes()[0] != 253;
  if (version1 && !services().converts_v1_games()) {
    v1_conversion_box("This game was saved by version 1 of KVR and cannot be converted here.");
    return give_up();
  }

  // Its board: the board of that name beside the game, else where the game says, else one the user picks.
  // A game folder copied or sent elsewhere thus plays on its own board even while the folder it was saved
  // in is still there (Save As refuses to leave a different board of that name beside a game). When the
  // board the game names is there too and differs, the user chooses; when it holds the same bytes, the
  // game plays on the one beside it and goes on naming the other, as no save changes its link unasked.
  map_file_path = wfc::WFilePath(linked_board_path(probe.bytes(), game_file_path));
  const std::string beside_game = board_beside_game(map_file_path, game_file_path);
  const std::string named_board = beside_game.empty() ? "" : map_file_path.resolved();
  KeptBoardLink kept_link;
  bool read_named = false;
  // The user's answer, kept with the game once it is saved: not asked again while neither board changes.
  std::optional<RememberedFileChoice> board_choice;
  if (!named_board.empty() && !wfc::same_file(named_board, beside_game)) {
    if (wfc::same_bytes(named_board, beside_game)) {
      kept_link = {wfc::WFilePath(beside_game), map_file_path};
    } else {
      RememberedFileChoice choice{0, false, file_hash(beside_game), file_hash(named_board)};
      bool decided = false;
      for (const RememberedFileChoice& c : file_choices_at_end_of_game(probe.bytes()))
        if (c.kind == 0 && c.beside_hash == choice.beside_hash && c.named_hash == choice.named_hash) {
          read_named = c.named;
          decided = true;
        }
      if (!decided) {
        const FileTheGameReads answer =
            ask_which_file_the_game_reads("map/board", beside_game, named_board, true);
        if (answer == FileTheGameReads::cancelled) return give_up();
        read_named = answer == FileTheGameReads::named;
      }
      choice.named = read_named;
      board_choice = choice;
    }
  }
  if (read_named) {
    map_file_path = wfc::WFilePath(named_board);
  } else if (!beside_game.empty()) {
    map_file_path = wfc::WFilePath(beside_game);
  } else if (map_file_path.resolved().empty()) {
    file_notice_box("Could Not Find Map File", "The map file specified for this game: \n\r   " +
                                                   wfc::shown_path(map_file_path.path()) +
                                                   "\n\rwas not found.\n\rPlease select the MAP file to "
                                                   "use for this game.");
    file_resolved = 0;
    dialog_param = 0;
    services().choose_file(FileChoice::board_to_link);
    if (dialog_param == 0 || file_resolved == 0) return give_up();
    link_repair_needed = 1;
  }

  // The board with its set and pictures, then the game. The set and the board are read aside; the game
  // that is open is set aside whole just before they replace it, and put back whole when the new game
  // cannot be read or is refused: only an open that succeeds replaces the open game.
  file_resolved = 1;
  auto kept = std::make_unique<KeptGame>();
  auto put_back = [&] {
    if (kept->holds()) {
      kept->put_back();
      services().redraw_board();
    }
    return give_up();
  };
  if (!load_map_file([&] { kept->take(); })) return put_back();
  game_map_link_path = map_file_path;
  kept_board_link = kept_link;
  // A set picked for the board waits for a save of the user's, not one the reading makes.
  PendingSetLink set_link = std::exchange(pending_set_link, PendingSetLink{});

  game_changed = 0;
  bool read = version1 ? services().convert_v1_game() : read_game_file();
  if (!read) return put_back();
  pending_set_link = std::move(set_link);
  if (version1) loaded_game_version = 1;
  if (board_choice) remember_file_choice(*board_choice);
  conversions.opened();
  // What the replay holds came with the game: nobody of this sitting recorded it.
  replay_begin_sitting();

  rebuild_hex_piece_counts();
  game_changed = 0;
  strip_autosave_name();

  if (card_files_missing) link_repair_needed = 1;
  if (link_repair_needed) {
    // The file may be one received from another player, or cut short: nothing is written over it before
    // the user saves, and the repaired links go into it with that save.
    info_box("Updating New Links",
             "The game file will be saved with the correct links when you save the game.");
    game_changed = 1;
  }
  // Its save offers to write the set picked for the board into it.
  if (pending_set_link.waiting()) game_changed = 1;

  load_info_pages();
  if (loaded_game_version < 202) remap_old_game_symbols();
  repair_game_links();
  tell_of_board_of_another_size();

  use_terrain_elevations = 0;
  for (std::size_t t = 0; t < los_vals_array.size() && static_cast<int>(t) < terrain_sym_count; ++t)
    if (los_vals_array[t].base_elevation > 0) use_terrain_elevations = 1;

  FileRead file_read{game_path, probe.bytes()};
  std::vector<int> whose = players_whose_unsaved_play_it_holds(file_read.bytes);
  if (whose.empty()) {
    settle(file_read);
    return true;
  }
  awaiting = std::make_unique<OpenAwaitingLogOn>(
      OpenAwaitingLogOn{std::move(kept), before, std::move(file_read), std::move(whose)});
  return true;
}

bool opened_game_admits(int player, const std::function<void()>& shown_again) {
  if (!awaiting) return true;
  const std::vector<int>& whose = awaiting->whose;
  if (std::find(whose.begin(), whose.end(), player) != whose.end()) {
    settle_open();
    return true;
  }
  // Told in the game read's own names, and with the name the copy was read under.
  const std::string names = names_of_players(whose);
  const std::string copy = shown_file_name(awaiting->read.path);
  const std::unique_ptr<OpenAwaitingLogOn> refused = std::move(awaiting);
  refused->kept->put_back();
  refused->before.restore();
  const bool game_before = game_is_loaded();
  if (shown_again) shown_again();
  wfc::message_box(
      "Another Player's Auto-Save Copy",
      "The auto-save copy " + copy + "\n\rholds play of " + names +
          " that was never saved.  \n\rIt opens only for " + (whose.size() == 1 ? names : "one of them") +
          ", whose play it is  \n\rto go on with or to drop.\n\r\n\rIt was not opened." +
          (game_before
               ? "  Your game, " + shown_file_name(game_file_path.path()) + ",  \n\ris still open as it was."
               : ""),
      wfc::Icon::exclamation);
  return false;
}

void reset_open_game() {
  recent_game_to_open = -1;
  link_repair_needed = 0;
  awaiting.reset();
}

bool open_awaits_log_on() {
  return awaiting != nullptr;
}

void settle_open() {
  if (!awaiting) return;
  const std::unique_ptr<OpenAwaitingLogOn> settled = std::move(awaiting);
  settle(settled->read);
}

}  // namespace kvrgame
