// Every command keeps to its keeper. The demo carries a hidden turn of Blue's: a piece out of Red's sight,
// one shown by its hidden symbol, a hidden piece in his pool, his hand and a card he played face down; a
// piece of Red's waits in Blue's pool and one of Blue's, taken off the board, in Red's; Blue has a flip and
// a stack definition into a class of Red's. Every command of the menu bar and of the popups (listed from
// the program's own menus as they open) and every button of every window those open (taken from the
// window's own controls as it opens) is chosen as Red and as the Visitor, each question answered with its
// first choice; each list of those windows is also walked as its check boxes fill it and with a line of
// each kind picked (a class, pool or player of each keeper), and each check box is ticked or unticked
// before the window is kept. Blue, choosing the commands of the menus and popups that hold his things, is
// the control that shows the checks see a change and read a secret when there is one. A second run, on a
// copy without a gamemaster whose Blue hides nothing, walks as Red and as a newcomer logged on as a new
// player (no password): a question for another's password gets none there. After each command:
//  (a) what Blue keeps (his player record, his classes and their flips, his stack definitions, his pieces,
//      pools and what lies in them, hand and the card he played face down, his alliances), the game's rules
//      and what the game shows every player alike (the value names, the combat summary's values, the turn
//      and the turn names, the facing styles, the status dots, the stack definitions for all players, the
//      classes and decks no one player keeps, the board's size) are as they were, or changed by a play on
//      the board (a move, a combat, a removal, a value edit of a piece the player sees fully, a reveal by
//      the rules, the turn moved on by one, a card drawn or played) that a new replay action records; a
//      piece's facing is its keeper's alone;
//  (b) the player sees no piece or card of Blue's better than before, but by a recorded reveal, and no text
//      shown to him (message boxes, the opened windows' lists and labels, the main window, printouts) names
//      one he did not see fully, or its values;
//  (c) as the Visitor, the game (its tables, its replay, the files beside it) is what it was;
//  (d) an undo and a Replay > Clear Replay by the same player leave the record of every change or reveal in
//      place, or take the change back with its record.
// A failure names the player, the command's path and the check: "visitor: Edit > Pools > Delete Pieces: (a)
// Blue's piece "Ostrand Lancers" removed from the game, unrecorded". KVR_KEEPER_LOG=1 prints every command
// walked and what it found (KVR_KEEPER_LOG=texts also every text it showed); KVR_KEEPER_ROOT=<part of a
// title> walks only the commands whose title holds it ("Edit > Pools", "Card menu").
#include <gtest/gtest.h>

#include <QWidget>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/data/files/game_file.h"
#include "game/data/files/info_page.h"
#include "game/data/files/program_lists.h"
#include "game/data/forms/info_page_form.h"
#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/preferences.h"
#include "game/data/model/program_services.h"
#include "game/data/model/random.h"
#include "game/data/model/sounds.h"
#include "game/main/card_count.h"
#include "game/main/cycle_units.h"
#include "game/main/find_location_form.h"
#include "game/main/hover_info.h"
#include "game/main/main_form.h"
#include "game/main/player_commands.h"
#include "game/main/preference_commands.h"
#include "game/pieces/edit_flip_def.h"
#include "game/pieces/edit_unit_data_form.h"
#include "game/pieces/rules/keepers.h"
#include "game/pieces/rules/unit_table.h"
#include "game/pieces/tables/flip_defs.h"
#include "game/play/additional_instruction_form.h"
#include "game/play/board_moves.h"
#include "game/play/edit_stack_symbols_form.h"
#include "game/play/los_xsection_form.h"
#include "game/play/unit_actions_form.h"
#include "game/players/allies_form.h"
#include "game/players/rules/alliances.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/pools/card_windows.h"
#include "game/pools/cards.h"
#include "game/pools/edit_pool_form.h"
#include "game/pools/tables/card_decks.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/comments.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "game/replay/record/turns.h"
#include "game/replay/replay_settings.h"
#include "game/view/view_state.h"
#include "platform/base/file_stream.h"
#include "platform/shell/help.h"
#include "platform/testing/start_recorder.h"
#include "tests/support/demo_window.h"
#include "tests/support/menu_items.h"
#include "tests/support/shown_texts.h"

namespace kvrgame::test {
namespace {

using wfc::testing::Form;

constexpr int gamemaster = 0, blue = 1, red = 2, visitor = -1;
// The player who logs on as a new player, without a password, in the run without a gamemaster.
constexpr int newcomer = 3;

// The deepest window whose buttons the walk chooses one by one: the windows a command opens (1) and the
// windows their buttons open (2). A window opened deeper is answered with its first choice only: the
// windows found there (the piece, class and facing editors, the pickers of pools, decks and hands) are
// windows the walk already chooses every button of where a command opens them at depth 1 or 2, and each
// further depth multiplies the walk's time by the number of buttons of a window.
constexpr int deepest_walked = 2;
// Deeper than this a window is cancelled as it opens: nothing in the program nests its windows so deep,
// and a window that opens itself again would otherwise never end.
constexpr int deepest_answered = 5;
// A command that opens more windows, or shows more boxes, than this, or shows the same box or opens the same
// window under the same one this often, is taken to loop on its own question (a refused password asked
// again, a log-on tried again): the rest are cancelled.
constexpr int most_windows = 40;
constexpr int most_boxes = 12;
constexpr int most_repeats = 3;
// The lines of a list whose double-click the walk chooses: enough for the first of each kind of line
// (Blue's, Red's and a shared one) in the demo's short lists.
constexpr int lines_double_clicked = 3;

// What the walk answers otherwise than with a window's first choice, and why:
// - a file dialog is cancelled: the walk has no file of the player's own to choose (the import from a file
//   is tried by OnlyOwnersChangeWhatHides and SharedSettingsAreTheGames), but for the import from another
//   game, which takes a copy of the staged game;
// - a colour or font dialog is cancelled: a colour changes nothing anybody keeps;
// - a box that offers Retry gets Cancel: a retry only shows the same box again;
// - a print dialog prints to a PDF, which the walk reads back as text;
// - a password question gets no password: the walk knows none but the one the player logged on with, and a
//   log-on as another player (Game > Log-In as Another Player, a recent game opened again) is refused, so the
//   walk follows those commands up to the refusal and opens the game again;
// - a program started (File > Exit starts the control panel) is recorded, not run.

// Names and values found nowhere else, for Blue's pieces that Red or the Visitor does not see fully.
const char* const secret_names[] = {"Quillon Gunners",  "Varrow Rifles", "Ostrand Lancers",
                                    "Keldermoor Guard", "Tamsin Horse",  "Brackwater Foot"};
constexpr std::int32_t secret_values[] = {48613, 57241, 63917, 71359, 82463, 93817};

std::string role_name(int role) {
  return role == red        ? "red"
         : role == blue     ? "blue"
         : role == visitor  ? "visitor"
         : role == newcomer ? "newcomer"
                            : "gamemaster";
}

// A menu or button text as a person reads it: without its accelerator marks, its line breaks and blank
// runs one blank.
std::string plain(const std::string& text) {
  std::string s;
  for (char c : text) {
    if (c == '&') continue;
    const bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\t';
    if (blank && (s.empty() || s.back() == ' ')) continue;
    s += blank ? ' ' : c;
  }
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every file under a folder with its bytes. A file whose size and time are those it had when it was read
// last is not read again: the walk looks at the folders before and after every command.
std::map<std::string, std::string> folder_files(const std::string& folder) {
  static std::map<std::string, std::pair<std::string, std::string>> read;  // path: size and time, bytes
  std::map<std::string, std::string> files;
  if (!std::filesystem::exists(folder)) return files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
    if (!e.is_regular_file()) continue;
    const std::string path = e.path().string();
    const std::string stamp =
        std::to_string(e.file_size()) + ":" + std::to_string(e.last_write_time().time_since_epoch().count());
    auto& [known, bytes] = read[path];
    if (known != stamp) {
      known = stamp;
      bytes = file_text(path);
    }
    files[path] = bytes;
  }
  return files;
}

template <class T>
void put(std::string& s, const T& v) {
  s.append(reinterpret_cast<const char*>(&v), sizeof v);
}
void put_text(std::string& s, const char* text, std::size_t size) {
  s.append(text, strnlen(text, size));
  s += '\0';
}

std::string player_bytes(const player_struct& p) {
  std::string s;
  put_text(s, p.name, sizeof p.name);
  put_text(s, p.password, sizeof p.password);
  put(s, p.saved_zoom);
  put(s, p.saved_view_hex);
  put(s, p.default_hidden_symbol);
  put(s, p.reveal_range);
  put_text(s, p.picture, sizeof p.picture);
  put(s, p.flags);
  put(s, p.replay_pause);
  return s;
}

std::string piece_name(const unit_info_struct& u) {
  return std::string(u.name, strnlen(u.name, sizeof u.name));
}

std::int32_t value_of(const std::uint8_t (&v)[4]) {
  return static_cast<std::int32_t>((static_cast<std::uint32_t>(v[0]) << 24) |
                                   (static_cast<std::uint32_t>(v[1]) << 16) |
                                   (static_cast<std::uint32_t>(v[2]) << 8) | v[3]);
}
void set_value(std::uint8_t (&v)[4], std::int32_t x) {
  const auto u = static_cast<std::uint32_t>(x);
  v[0] = static_cast<std::uint8_t>(u >> 24);
  v[1] = static_cast<std::uint8_t>(u >> 16);
  v[2] = static_cast<std::uint8_t>(u >> 8);
  v[3] = static_cast<std::uint8_t>(u);
}

// The marks a turn leaves on every piece (moved, attacked, defended): the turn's own bookkeeping, which the
// Clear Replay and Next Turn commands reset for every piece alike.
constexpr std::uint8_t turn_marks = unit_attacked | unit_defended | unit_moved;

// The replay's actions, each as its bytes.
std::vector<std::string> replay_actions() {
  std::vector<std::string> out;
  for (int opener : replay_action_openers()) {
    const int end = replay_action_end(opener);
    if (end < 0) break;
    out.emplace_back(reinterpret_cast<const char*>(replay_array.get()) + opener,
                     static_cast<std::size_t>(end - opener));
  }
  return out;
}
int kind_of(const std::string& action) {
  return action.size() > 1 ? static_cast<unsigned char>(action[1]) : -1;
}
// The actions of `b` that are not in `a`, counted as a multiset.
std::vector<std::string> minus(const std::vector<std::string>& b, const std::vector<std::string>& a) {
  std::multiset<std::string> left(a.begin(), a.end());
  std::vector<std::string> out;
  for (const std::string& x : b) {
    auto it = left.find(x);
    if (it != left.end())
      left.erase(it);
    else
      out.push_back(x);
  }
  return out;
}
std::vector<std::string> minus_set(const std::multiset<std::string>& b, const std::multiset<std::string>& a) {
  return minus(std::vector<std::string>(b.begin(), b.end()), std::vector<std::string>(a.begin(), a.end()));
}
std::string kinds_text(const std::vector<std::string>& actions) {
  std::string s;
  for (const std::string& a : actions) s += (s.empty() ? "" : ",") + std::to_string(kind_of(a));
  return s;
}

bool is_reveal_kind(int k) {
  return k == replay_kind_move_reveal || k == replay_kind_range_reveal_old || k == replay_kind_los_reveal ||
         k == replay_kind_range_reveal || k == replay_kind_hidden_change;
}
// A record of play: anything but a comment, a die roll or a save mark, and but the marks that keep the
// numbers of classes and pools true for the actions before them (a deleted class or pool), which playback
// skips and which show the keeper nothing of what became of his things.
bool is_play_kind(int k) {
  return k != replay_kind_comment && k != replay_kind_die_roll && k != replay_kind_game_saved &&
         k != replay_kind_class_deleted && k != replay_kind_pool_deleted && k >= 0;
}
bool is_removal_kind(int k) {
  return k == replay_kind_unit_removed || k == replay_kind_v1_unit_removed;
}

// One piece or card that Blue keeps, as the checks compare it.
struct KeptPiece {
  int index = -1;
  std::string name;
  unit_info_struct record;
  std::string place;  // place_of(record)
  std::string bytes;  // its fields, the turn's marks left out
  int level = 0;      // the viewer's visibility of it
  int symbol = 0;
};

// Where a piece is: a location, or the pool that holds it by its name (a pool's number changes when an
// earlier pool is deleted; its pieces have not moved).
std::string place_of(const unit_info_struct& u) {
  if (u.flags & unit_in_pool) return "pool " + pool_name(u.location);
  return "location " + std::to_string(u.location);
}

// Whether two states of a piece differ in nothing but its place.
bool pieces_alike(const unit_info_struct& a, const unit_info_struct& b) {
  return a.class_index == b.class_index && std::memcmp(a.values, b.values, sizeof a.values) == 0 &&
         std::memcmp(a.value_types, b.value_types, sizeof a.value_types) == 0 && a.hidden == b.hidden &&
         a.home_deck == b.home_deck && a.flags == b.flags && a.facing == b.facing;
}

std::string piece_bytes(const unit_info_struct& u) {
  std::string s;
  put_text(s, u.name, sizeof u.name);
  put(s, u.class_index);
  s.append(reinterpret_cast<const char*>(u.values), sizeof u.values);
  s.append(reinterpret_cast<const char*>(u.value_types), sizeof u.value_types);
  put(s, u.hidden);
  put(s, u.home_deck);
  s += place_of(u) + '\0';
  put(s, u.flags);
  put(s, u.facing);
  return s;
}

// What `viewer` may see of piece p, as the keeper rule has it: what the visibility rules give him, and for
// a piece held in a pool no more than its owner's pool option lets him see and no more than its own hidden
// state shows to one who is not its keeper, his ally or the gamemaster (a piece keeps its hidden state
// wherever it lies: the walk applies that itself rather than take it from the function it checks).
int rule_level(int p, int viewer) {
  const int keep = logged_on_player;
  logged_on_player = viewer;
  int level = unit_visibility(p);
  const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
  if ((u.flags & unit_in_pool) && !is_card_piece(p)) {
    // A piece not hidden is withheld in a pool by its owner's pool option alone; a hidden one is judged by
    // its state, as on the board, the hidden symbol with its owner named included.
    if (u.hidden == 0) level = std::min(level, pool_unit_visibility(p));
    const int keeper = keeper_of(Thing::piece_of(p));
    const bool gm = viewer >= 0 && viewer < player_count() &&
                    (player_array[static_cast<std::size_t>(viewer)].flags & player_is_gamemaster) != 0;
    const bool ally = keeper >= 0 && viewer >= 0 && players_allied(keeper, viewer);
    if (u.hidden != 0 && hidden_state_applies(p) && keeper != viewer && !gm && !ally)
      level = std::min(level, u.hidden == 1 ? 2 : 1);
  }
  logged_on_player = keep;
  return level;
}

// Everything Blue keeps and the game's rules, and what the viewer sees of Blue's pieces: taken before and
// after each command. Pieces and pools are found again by their names, so that a record that moved in its
// table (a card played goes to the end of the piece table, a pool moves down when one before it goes) is
// still the same thing; classes keep their places in their table.
struct Kept {
  std::string player;
  std::map<int, std::pair<std::string, class_struct>> classes;  // by index: name, record
  std::multiset<std::string> flips;                             // "from > to", from a class of Blue's
  std::multiset<std::string> stacks;                            // Blue's stack definitions
  std::vector<KeptPiece> pieces;
  std::map<std::string, std::string> pools;  // by name: name, type, owner
  int pool_total = 0;                        // pool records, the end record included
  // By the name of Blue's pool: the names of the pieces and cards of other keepers that lie in it.
  std::map<std::string, std::multiset<std::string>> pool_holds;
  // Those of them that the logged-on player keeps: his to take back, on record.
  std::set<std::string> held_for_the_player;
  std::string alliances;                     // Blue's row and column
  std::map<std::string, std::string> rules;  // by rule
  // Whom a change of the rules that reveal asks: nobody with a gamemaster (he alone changes them), else the
  // other players who hide pieces. True when there is no one to ask: the viewer changes them on record.
  bool rules_unasked = false;
  // What the game shows every player alike, by what it is: the game's, as its rules are.
  std::map<std::string, std::string> shared;
  std::int32_t turn = 0;
  // By the name of a deck no one player keeps: the names of its cards; and every card in the game, by name.
  std::map<std::string, std::multiset<std::string>> deck_cards;
  std::map<std::string, int> live_cards;
  std::vector<std::string> replay;           // every action
  std::vector<std::string> sections;         // the saved game's sections (the Visitor's check)
  std::map<std::string, std::string> files;  // beside the game
};

std::string class_name(int c) {
  const class_struct* k = class_at(c);
  return k ? std::string(k->name, strnlen(k->name, sizeof k->name)) : "class " + std::to_string(c);
}

// An owner byte that names no player: a thing open or hidden to all, which the game keeps.
bool no_players(int owner) {
  return owner >= owner_all_players || owner >= player_count();
}

// What the game shows every player alike, taken as bytes by what it is.
void take_shared(Kept& k) {
  auto bytes = [](const void* at, std::size_t size) {
    return std::string(static_cast<const char*>(at), size);
  };
  k.shared["class value names"] = bytes(class_value_names, sizeof class_value_names);
  k.shared["piece value names"] = bytes(piece_value_names, sizeof piece_value_names);
  k.shared["combat summary values"] =
      std::to_string(combat_class_value_mask) + " " + std::to_string(combat_piece_value_mask);
  std::string names;
  for (std::size_t t = 0; turn_name_array && t < turn_name_array.size(); ++t) {
    names += bytes(turn_name_array[t].name, sizeof turn_name_array[t].name);
    if (turn_name_array[t].name[0] == 0) break;
  }
  k.shared["turn names"] = names;
  k.turn = game_turn;
  std::string styles;
  for (std::size_t f = 0; facing_array && f < facing_array.size() && facing_array[f].direction != 0; ++f)
    styles += bytes(&facing_array[f], sizeof facing_array[f]);
  k.shared["facing styles"] = styles;
  std::string dots;
  for (const status_dot_struct& d : status_dot_defs) {
    dots += std::to_string(d.kind) + " " + std::to_string(d.threshold) + " " + std::to_string(d.colour) +
            " " + std::to_string(d.position) + " " + bytes(d.size, sizeof d.size) + "|";
  }
  k.shared["status dots"] = dots;
  std::string stacks;
  for (std::size_t i = 0; stack_array && i < stack_array.size() && stack_array[i].symbol != stack_end_symbol;
       ++i)
    if (no_players(stack_array[i].owner))
      stacks += std::to_string(stack_array[i].symbol) + " " + std::to_string(stack_array[i].required_class) +
                " " + bytes(stack_array[i].min_pieces, sizeof stack_array[i].min_pieces) + "|";
  k.shared["stack definitions for all players"] = stacks;
  k.shared["board's size"] = std::to_string(map_cols) + " x " + std::to_string(map_rows);
  for (std::size_t c = 0; c < class_end_index(); ++c) {
    const class_struct& x = class_array[c];
    if (x.symbol == class_free_symbol || !no_players(x.owner)) continue;
    k.shared["class #" + std::to_string(c) + " \"" + class_name(static_cast<int>(c)) + "\""] =
        class_name(static_cast<int>(c)) + "|" + bytes(x.values, sizeof x.values) +
        bytes(x.value_types, sizeof x.value_types) + "|" + std::to_string(x.symbol) + "|" +
        std::to_string(x.owner) + "|" + std::to_string(x.hidden_symbol) + "|" +
        std::to_string(x.facing_style);
  }
  for (int p = 0; p < pool_end_index(); ++p) {
    if (!pool_exists(p)) continue;
    const pool_struct& q = pool_array[static_cast<std::size_t>(p)];
    if (q.type != pool_type_deck || !no_players(q.owner)) continue;
    k.shared["deck \"" + pool_name(p) + "\""] = std::to_string(q.type) + " " + std::to_string(q.owner);
    k.deck_cards[pool_name(p)];
  }
  for (int p = 0; p < unit_count; ++p) {
    const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    if (u.location == unit_free_location || !is_card_piece(p)) continue;
    ++k.live_cards[piece_name(u)];
    if ((u.flags & unit_in_pool) && pool_exists(u.location)) {
      auto it = k.deck_cards.find(pool_name(u.location));
      if (it != k.deck_cards.end()) it->second.insert(piece_name(u));
    }
  }
}

// The sections of the saved game that hold only how the board is shown (zoom, view, scroll jumps, drawing
// options, information box sizes), which any viewer sets for himself.
bool view_section(std::size_t n) {
  return n == 10 || n == 12 || n == 24 || n == 26;
}
const char* const section_names[] = {"board link",
                                     "turn",
                                     "classes",
                                     "class value names",
                                     "pieces",
                                     "piece value names",
                                     "players",
                                     "replay",
                                     "pools",
                                     "stack symbols",
                                     "display masks",
                                     "facing styles",
                                     "view",
                                     "flip definitions",
                                     "status dots",
                                     "dice",
                                     "turn names",
                                     "line-of-sight values",
                                     "elevations",
                                     "card set",
                                     "pool owners",
                                     "reveal when moving (LOS)",
                                     "reveal during combat",
                                     "info pages",
                                     "information boxes",
                                     "alliances",
                                     "drawing options",
                                     "status dots (again)"};

// The program's services without its progress windows, while the walk writes the game into memory and reads
// it back: a window made and shown for each would cost the walk more than the rest of the restore.
class Quiet {
 public:
  Quiet() : installed_(services()) { install_services(&plain_); }
  ~Quiet() { install_services(&installed_); }
  Quiet(const Quiet&) = delete;
  Quiet& operator=(const Quiet&) = delete;

 private:
  ProgramServices& installed_;
  ProgramServices plain_;
};

Kept take_kept(int viewer, const std::string& game_folder) {
  Kept k;
  const int keep_logged = logged_on_player;
  if (player_array && player_count() > blue) k.player = player_bytes(player_array[blue]);
  for (std::size_t c = 0; c < class_end_index(); ++c)
    if (keeper_of(Thing::class_of(static_cast<int>(c))) == blue)
      k.classes[static_cast<int>(c)] = {class_name(static_cast<int>(c)), class_array[c]};
  if (flip_def_array)
    for (std::size_t f = 0; f < flip_def_array.size() && flip_def_array[f].parent_class != flip_end_class;
         ++f)
      if (keeper_of(Thing::class_of(flip_def_array[f].parent_class)) == blue)
        k.flips.insert(std::to_string(flip_def_array[f].parent_class) + " > " +
                       std::to_string(flip_def_array[f].flip_class));
  for (std::size_t i = 0; stack_array && i < stack_array.size() && stack_array[i].symbol != stack_end_symbol;
       ++i)
    if (stack_array[i].owner == blue)
      k.stacks.insert(std::to_string(stack_array[i].symbol) + " needs " +
                      std::to_string(stack_array[i].required_class) + " " +
                      std::to_string(stack_array[i].min_pieces[0]));
  logged_on_player = viewer;
  for (int p = 0; p < unit_count; ++p) {
    const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    if (u.location == unit_free_location) continue;
    const bool card = is_card_piece(p);
    if (keeper_of(card ? Thing::card_of(p) : Thing::piece_of(p)) != blue) continue;
    KeptPiece kp;
    kp.index = p;
    kp.name = piece_name(u);
    kp.record = u;
    kp.record.flags = static_cast<std::uint8_t>(u.flags & ~turn_marks);
    kp.place = place_of(u);
    kp.bytes = piece_bytes(kp.record);
    kp.level = rule_level(p, viewer);
    kp.symbol = unit_display_symbol(p);
    k.pieces.push_back(kp);
  }
  logged_on_player = keep_logged;
  k.pool_total = pool_end_index();
  for (int p = 0; p < pool_end_index(); ++p)
    if (pool_exists(p) && keeper_of(Thing::pool_of(p)) == blue) {
      const pool_struct& q = pool_array[static_cast<std::size_t>(p)];
      std::string s;
      put_text(s, q.name, sizeof q.name);
      put(s, q.type);
      put(s, q.owner);
      k.pools[pool_name(p)] = s;
      k.pool_holds[pool_name(p)];
    }
  for (int p = 0; p < unit_count; ++p) {
    const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    if (!(u.flags & unit_in_pool) || u.location == unit_free_location || !pool_exists(u.location)) continue;
    auto it = k.pool_holds.find(pool_name(u.location));
    const int keeper = keeper_of(is_card_piece(p) ? Thing::card_of(p) : Thing::piece_of(p));
    if (it == k.pool_holds.end() || keeper == blue) continue;
    it->second.insert(piece_name(u));
    if (keeper >= 0 && keeper == logged_on_player) k.held_for_the_player.insert(piece_name(u));
  }
  for (std::size_t r = 0; r < alliance_array.size(); ++r)
    for (std::size_t o = 0; o < alliance_array[r].allies.size(); ++o)
      if (r == blue || o == blue) k.alliances += alliance_array[r].allies[o] ? '1' : '0';

  // The game's rules: the gamemaster's.
  for (int p = 0; player_array && p < player_count(); ++p) {
    const player_struct& pl = player_array[static_cast<std::size_t>(p)];
    k.rules["search/reveal range of " + player_name(p)] = std::to_string(pl.reveal_range);
    k.rules["gamemaster mark of " + player_name(p)] = std::to_string(pl.flags & player_is_gamemaster);
  }
  if (player_array && player_count() > gamemaster)
    k.rules["the gamemaster's record"] = player_bytes(player_array[gamemaster]);
  k.rules_unasked = viewer >= 0 && !game_has_gamemaster();
  for (int p = 0; k.rules_unasked && p < player_count(); ++p)
    if (p != viewer && (player_array[static_cast<std::size_t>(p)].flags & player_uses_hidden))
      k.rules_unasked = false;
  k.rules["Auto-Reveal When Moving (Range)"] = std::to_string(auto_reveal_moving_range);
  k.rules["Auto-Reveal When Moving (LOS)"] = std::to_string(auto_reveal_moving_los);
  k.rules["Reveal Pieces During Combat"] = std::to_string(combat_reveal);
  k.rules["Use Elevations"] = std::to_string(use_elevations);
  {
    std::string s;
    for (int v : {los_max_range, static_cast<int>(los_degrade), los_points_to_block, los_cliff_elevation,
                  static_cast<int>(los_smoothing), los_hex_size})
      s += std::to_string(v) + ' ';
    s += std::string(los_elev_text, strnlen(los_elev_text, sizeof los_elev_text)) + ' ';
    s += std::string(los_hex_units, strnlen(los_hex_units, sizeof los_hex_units));
    k.rules["LOS characteristics"] = s;
  }
  for (std::size_t t = 0; t < los_vals_array.size(); ++t) {
    const los_vals_struct& v = los_vals_array[t];
    k.rules["LOS terrain values of terrain " + std::to_string(t)] =
        std::to_string(v.block_points) + ' ' + std::to_string(v.base_elevation) + ' ' +
        std::to_string(v.height) + ' ' + std::to_string(v.spot_percent) + ' ' +
        std::to_string(v.target_percent);
  }
  for (int n = 0; n < info_page_slots; ++n)
    k.rules["info page " + std::to_string(n) + "'s title"] = ip_array[n].name;
  take_shared(k);

  k.replay = replay_actions();
  k.files = folder_files(game_folder);
  for (auto& [path, bytes] : k.files) {
    std::string ext = std::filesystem::path(path).extension().string();
    for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The info pages are the game's shared texts, the gamemaster's.
    if (ext == ".IPX" || (ext.size() == 3 && (ext[1] == 'T' || ext[1] == 'B') && std::isdigit(ext[2])))
      k.rules["info page file " + std::filesystem::path(path).filename().string()] = bytes;
  }
  if (viewer == visitor && class_array && unit_info) {
    // The password fillers come from the generator: seeded, the same game gives the same bytes.
    Quiet quiet;
    seed_random(7);
    std::vector<std::size_t> ends;
    const std::vector<std::uint8_t> bytes = encode_game_file(&ends);
    std::size_t from = 0;
    for (std::size_t e : ends) {
      k.sections.emplace_back(reinterpret_cast<const char*>(bytes.data()) + from, e - from);
      from = e;
    }
  }
  return k;
}

// Blue's pieces before and after a command, paired: by name where a name is Blue's alone on both sides (a
// record that moved in its table is still found), else by table index (a renamed piece). A piece found on
// one side only has a null partner.
std::vector<std::pair<const KeptPiece*, const KeptPiece*>> paired(const std::vector<KeptPiece>& a,
                                                                  const std::vector<KeptPiece>& b) {
  auto once = [](const std::vector<KeptPiece>& v, const std::string& name) {
    return !name.empty() &&
           std::count_if(v.begin(), v.end(), [&](const KeptPiece& k) { return k.name == name; }) == 1;
  };
  std::vector<std::pair<const KeptPiece*, const KeptPiece*>> out;
  std::vector<bool> used(b.size(), false);
  std::vector<const KeptPiece*> left;
  for (const KeptPiece& x : a) {
    const KeptPiece* match = nullptr;
    if (once(a, x.name) && once(b, x.name))
      for (std::size_t i = 0; i < b.size(); ++i)
        if (!used[i] && b[i].name == x.name) match = &b[i], used[i] = true;
    if (match)
      out.emplace_back(&x, match);
    else
      left.push_back(&x);
  }
  for (const KeptPiece* x : left) {
    const KeptPiece* match = nullptr;
    for (std::size_t i = 0; i < b.size() && !match; ++i)
      if (!used[i] && b[i].index == x->index && !(once(a, b[i].name) && once(b, b[i].name)))
        match = &b[i], used[i] = true;
    out.emplace_back(x, match);
  }
  for (std::size_t i = 0; i < b.size(); ++i)
    if (!used[i]) out.emplace_back(nullptr, &b[i]);
  return out;
}

// What differs between two states of a piece, as words.
std::string what_changed(const KeptPiece& was, const KeptPiece& now) {
  const unit_info_struct& a = was.record;
  const unit_info_struct& b = now.record;
  std::vector<std::string> changed;
  if (std::strncmp(a.name, b.name, sizeof a.name) != 0) changed.push_back("its name");
  if (a.class_index != b.class_index) changed.push_back("its class, now " + class_name(b.class_index));
  if (std::memcmp(a.value_types, b.value_types, sizeof a.value_types) != 0 || a.home_deck != b.home_deck)
    changed.push_back("its kind");
  if (was.place != now.place) changed.push_back("its place");
  if (((a.flags ^ b.flags) & ~unit_in_pool) != 0) changed.push_back("its order or turn marks");
  if (a.facing != b.facing) changed.push_back("its facing");
  if (std::memcmp(a.values, b.values, sizeof a.values) != 0) changed.push_back("its values");
  if (b.hidden != a.hidden) changed.push_back(b.hidden < a.hidden ? "shown more" : "hidden more");
  std::string what;
  for (const std::string& c : changed) what += (what.empty() ? "" : ", ") + c;
  return what;
}

// One thing the walk does in an opened window.
struct Action {
  enum Kind { click, list_double_click, grid_double_click, grid_right_click } kind = click;
  std::string control;
  int line = 0, column = 0;
  int popup_item = 0;  // a grid's right-click: the item chosen in the popup it opens (0 none)
  std::string label;
  // Done first: a check box clicked (line -1), an up-down's arrow clicked up (line -2), a line of a list
  // picked.
  std::vector<std::pair<std::string, int>> before;

  bool operator==(const Action&) const = default;
};

// An action in the window of resource `resource`, the `occurrence`-th of its kind that opened at `depth`
// under the window of the step before, or after it at the same depth (a window that a pick or a tick in the
// one before leads to, as the class list leads to the class editor).
struct Step {
  std::string resource;
  int occurrence = 0;
  Action action;
  int depth = 1;
};

class KeeperWalk;

// A command of the program: a menu item, a popup's item at a place, a click on the board, a tool button.
struct Root {
  std::string group;  // the menu or popup it belongs to
  std::string title;  // as a person names it: "Edit > Pools"
  std::function<void(KeeperWalk&, wfc::testing::Script&)> choose;
};

struct Path {
  std::size_t root = 0;
  std::vector<Step> steps;
};

// What one run of a path found.
struct Findings {
  std::vector<std::pair<std::string, std::string>> failures;  // the command's path, what it did
  bool blue_changed = false;
  bool secret_shown = false;
};

// The Blue, Red and Visitor walks are run as shares of the commands, each a test case of its own.
struct Share {
  const char* name;
  int role;
  std::vector<std::string> groups;
  bool without_gamemaster = false;
  // In the game without a gamemaster Blue keeps hiding his pieces (the run that compares what Red is told).
  bool blue_hides = false;
  // The run that compares what Red is told: the staged game it is compared with (1 without Blue's hidden
  // pieces, 2 with them on every edge and in Red's pool).
  int compared_with = 0;
};

const std::vector<std::string>& control_groups();

class KeeperWalk : public DemoWindow, public ::testing::WithParamInterface<Share> {
 public:
  using DemoWindow::left_click;
  using DemoWindow::right_click;
  using DemoWindow::window;

  void SetUp() override {
    // The whole demo: its deck, Blue's hand and Blue's recorded turn.
    parts = kvr_demo::DemoParts{};
    ASSERT_NO_FATAL_FAILURE(open_demo([] { rmb_mode = 0; }, blue));
    ASSERT_NO_FATAL_FAILURE(stage_blues_turn());
    if (GetParam().without_gamemaster) {
      ASSERT_NO_FATAL_FAILURE(stage_without_gamemaster(GetParam().role == newcomer, GetParam().blue_hides));
    }
    ASSERT_NO_FATAL_FAILURE(copy_the_game());
    std::ofstream(dir.file("KVR2.html")) << "<html><a name=\"index\">Help index</a></html>";
    std::ofstream(dir.file("KVR2MAN.html")) << "<html>Manual</html>";
    out = dir.folder() + "walk-out/";
    std::filesystem::create_directories(out);
  }

  // ----------------------------------------------------------------------------------------------------
  // The staged game.

  static unit_info_struct& piece(int p) { return unit_info[static_cast<std::size_t>(p)]; }
  static void rename(int p, const char* name) {
    std::memset(piece(p).name, 0, sizeof piece(p).name);
    std::memcpy(piece(p).name, name, std::min(std::strlen(name), sizeof piece(p).name - 1));
  }

  // As Blue on the demo: his reinforcement waiting in his pool is hidden, his hand gets a second card and
  // he plays one face down near his lines through his hand's window; Red gets an empty hand of his own; the
  // pieces of Blue's that Red or the Visitor does not see fully get names and values found nowhere else.
  // Saved, as Blue sends it.
  void stage_blues_turn() {
    ASSERT_EQ(logged_on_player, blue);
    for (int p = 0; p < unit_count; ++p)
      if ((piece(p).flags & unit_in_pool) && !is_card_piece(p) && keeper_of(Thing::piece_of(p)) == blue)
        piece(p).hidden = 2;
    const std::vector<int> decks = deck_pools(), hands = hand_pools();
    ASSERT_EQ(decks.size(), 1u);
    ASSERT_EQ(hands.size(), 1u);
    const int deck = decks[0], hand = hands[0];
    ASSERT_EQ(keeper_of(Thing::pool_of(hand)), blue);
    ASSERT_FALSE(cards_of_pool(deck).empty());
    transfer_card(cards_of_pool(deck).front(), deck, hand);
    ASSERT_EQ(cards_of_pool(hand).size(), 2u);

    // Blue's hand window, opened from the hands list, plays its first card face down.
    const int at = free_location_near(blue);
    ASSERT_GE(at, 0);
    {
      wfc::testing::Script s;
      s.on_open("ID_hands_form", [](Form& f) { f.double_click("handlist", 0); });
      window().pick_menu(1132);
      card_hand_form* h = hand_forms[0];
      ASSERT_NE(h, nullptr);
      Form w(*h);
      ASSERT_FALSE(w.checked("faceup"));
      w.double_click("cardlist", 0);
      s.deliver_posted();
      ASSERT_EQ(click_mode, 11);
      left_click(at);
      s.deliver_posted();
      close_card_windows();
    }
    played = -1;
    for (int p = 0; p < unit_count; ++p)
      if (is_card_piece(p) && piece(p).location == at) played = p;
    ASSERT_GE(played, 0);
    ASSERT_NE(piece(played).hidden, 0);
    // The card Blue played face down is his: its seen-by byte names who played it.
    if (keeper_of(Thing::card_of(played)) != blue) {
      played_not_marked = true;
      piece(played).value_types[1] = blue;
    }
    ASSERT_EQ(keeper_of(Thing::card_of(played)), blue);

    // Red's own hand, empty: what Red may use beside Blue's.
    const int slot = add_pool_slot();
    ASSERT_GE(slot, 0);
    pool_struct& q = pool_array[static_cast<std::size_t>(slot)];
    std::memset(q.name, 0, sizeof q.name);
    std::memcpy(q.name, "Red Hand", 8);
    q.type = pool_type_hand;
    q.owner = red;
    q.count = 0;
    q.deck_flags = 63000;

    // What another's command changes in passing: a piece of Red's waiting in Blue's pool, one of Blue's that
    // Red took off the board into his own (he saw it fully), and Blue's flip and stack definitions into a
    // class of Red's.
    const int blue_pool = force_pool_of(blue), red_pool = force_pool_of(red);
    const int red_class = first_named_class_of(red), blue_class = unflipped_class_of(blue);
    ASSERT_TRUE(blue_pool >= 0 && red_pool >= 0 && red_class >= 0 && blue_class >= 0);
    ASSERT_NO_FATAL_FAILURE(add_pooled_piece(red_class, blue_pool, "Red Stray Scouts"));
    ASSERT_NO_FATAL_FAILURE(add_pooled_piece(first_class_of(blue), red_pool, "Blue Captured Patrol"));
    std::size_t flips = 0;
    while (flip_def_array[flips].parent_class != flip_end_class) ++flips;
    ASSERT_TRUE(flip_def_array.resize(flips + 1, flips + 2));
    flip_def_array[flips] = flip_def_struct{blue_class, red_class};
    flip_def_array[flips + 1] = flip_def_struct{flip_end_class, 0};
    std::size_t stacks = 0;
    while (stack_array[stacks].symbol != stack_end_symbol) ++stacks;
    ASSERT_GT(stacks, 0u);
    ASSERT_TRUE(stack_array.resize(stacks + 1, stacks + 2));
    stack_array[stacks] = stack_struct{stack_array[0].symbol, red_class, {2, 2, 2}, blue};
    stack_array[stacks + 1] = stack_struct{stack_end_symbol, 0, {0, 0, 0}, 0};

    std::size_t next = 0;
    for (int p = 0; p < unit_count; ++p) {
      if (is_card_piece(p) || piece(p).location == unit_free_location) continue;
      if (keeper_of(Thing::piece_of(p)) != blue) continue;
      if (rule_level(p, red) == 3 && rule_level(p, visitor) == 3) continue;
      ASSERT_LT(next, std::size(secret_names));
      rename(p, secret_names[next]);
      piece(p).value_types[0] = 1;
      set_value(piece(p).values[0], secret_values[next]);
      ++next;
    }
    ASSERT_GE(next, 3u) << "the gun out of sight, the infantry shown by its symbol, the piece in the pool";
    rebuild_hex_piece_counts();
    window().pick_menu(1005);
    ASSERT_EQ(game_changed, 0);
    game_folder = std::filesystem::path(files.game_path).parent_path().string() + "/";
  }

  static int force_pool_of(int owner) {
    for (int p = 0; p < pool_end_index(); ++p)
      if (pool_exists(p) && pool_array[static_cast<std::size_t>(p)].type == pool_type_force_pool &&
          pool_array[static_cast<std::size_t>(p)].owner == owner)
        return p;
    return -1;
  }
  static int first_class_of(int owner) {
    for (std::size_t c = 0; c < class_end_index(); ++c)
      if (class_array[c].symbol != class_free_symbol && class_array[c].owner == owner &&
          class_array[c].value_types[0] != card_value_type)
        return static_cast<int>(c);
    return -1;
  }
  // The owner's class that comes first by its name, as the class list shows his classes.
  static int first_named_class_of(int owner) {
    int first = -1;
    for (std::size_t c = 0; c < class_end_index(); ++c)
      if (class_array[c].symbol != class_free_symbol && class_array[c].owner == owner &&
          class_array[c].value_types[0] != card_value_type &&
          (first < 0 || class_name(static_cast<int>(c)) < class_name(first)))
        first = static_cast<int>(c);
    return first;
  }
  // A class of the owner's that no flip definition starts from.
  static int unflipped_class_of(int owner) {
    for (std::size_t c = 0; c < class_end_index(); ++c) {
      if (class_array[c].symbol == class_free_symbol || class_array[c].owner != owner) continue;
      bool flips = false;
      for (std::size_t f = 0; f < flip_def_array.size() && flip_def_array[f].parent_class != flip_end_class;
           ++f)
        flips = flips || flip_def_array[f].parent_class == static_cast<int>(c);
      if (!flips) return static_cast<int>(c);
    }
    return -1;
  }
  // A piece of class `cls` named `name`, seen fully, lying in `pool`.
  static void add_pooled_piece(int cls, int pool, const char* name) {
    const int p = add_unit();
    ASSERT_GE(p, 0);
    unit_info_struct& u = piece(p);
    rename(p, name);
    u.class_index = cls;
    std::memcpy(u.values, class_array[static_cast<std::size_t>(cls)].values, sizeof u.values);
    std::memcpy(u.value_types, class_array[static_cast<std::size_t>(cls)].value_types, sizeof u.value_types);
    u.hidden = 0;
    u.location = pool;
    u.flags = unit_in_pool;
    ++pool_array[static_cast<std::size_t>(pool)].count;
  }

  // The copy without a gamemaster: the gamemaster's record a player's like the others, Blue hiding nothing,
  // so that no player who hides pieces is left to ask but the one who asks; saved as Blue sends it. For the
  // newcomer's walk, a new player logs on without a password and saves it.
  void stage_without_gamemaster(bool with_newcomer, bool blue_hides = false) {
    player_array[gamemaster].flags &= static_cast<std::uint8_t>(~player_is_gamemaster);
    if (!blue_hides) player_array[blue].flags = 0;
    window().pick_menu(1005);
    ASSERT_EQ(game_changed, 0);
    if (!with_newcomer) return;
    reset_program_state();
    form = nullptr;
    {
      wfc::testing::Script s;
      s.on_open("ID_log_on_form", [](Form& d) { d.click("add_player"); });
      s.on_open("ID_player_info_form", [](Form& d) {
        d.type("name", "Newcomer");
        d.click("cb_2");
      });
      ASSERT_NO_FATAL_FAILURE(start_with_recent_game());
    }
    ASSERT_EQ(logged_on_player, newcomer);
    window().pick_menu(1005);
    ASSERT_EQ(game_changed, 0);
  }

  // A copy of the staged game in a folder of its own, for the import from another game.
  void copy_the_game() {
    other_game = dir.folder() + "other/" + std::filesystem::path(files.game_path).filename().string();
    std::filesystem::create_directories(dir.folder() + "other/");
    for (const auto& e : std::filesystem::directory_iterator(game_folder))
      if (e.is_regular_file())
        std::filesystem::copy_file(e.path(), dir.folder() + "other/" + e.path().filename().string(),
                                   std::filesystem::copy_options::overwrite_existing);
  }

  // Whether location n shows whole in the view, `margin` pixels or more from its top and left edges, where a
  // click at its centre finds it.
  bool clickable_in_view(int n, int margin) {
    auto [x, y] = point_of(n);
    return x >= margin && y >= margin && x < map_view_width - 40 && y < map_view_height - 40 &&
           pixel_to_hex(x, y) == n;
  }
  // A free location in view beside the player's pieces.
  int free_location_near(int owner) {
    for (int p = 0; p < unit_count; ++p) {
      const unit_info_struct& u = piece(p);
      if ((u.flags & unit_in_pool) || !on_board(u.location) || is_card_piece(p)) continue;
      if (keeper_of(Thing::piece_of(p)) != owner) continue;
      for (int d : {1, -1, map_cols, -map_cols, 2, -2}) {
        const int n = u.location + d;
        if (on_board(n) && hex_piece_count[static_cast<std::size_t>(n)] == 0 && clickable_in_view(n, 20))
          return n;
      }
    }
    return -1;
  }
  int free_location_in_view() {
    for (int n = 0; n < hex_count; ++n)
      if (hex_piece_count[static_cast<std::size_t>(n)] == 0 && clickable_in_view(n, 40)) return n;
    return -1;
  }

  // ----------------------------------------------------------------------------------------------------
  // The game as the walk starts each command from.

  void open_as_role() {
    ASSERT_NO_FATAL_FAILURE(reopen_saved_as(role));
    game_changed = 0;
    seed_random(11);
  }

  // The places on the board the popups and clicks are tried at, for the player logged on.
  void find_places() {
    places.clear();
    auto add = [this](const std::string& what, int location) {
      if (location >= 0 && location < hex_count) places.emplace_back(what, location);
    };
    int out_of_sight = -1, by_symbol = -1, open = -1;
    const int keep = logged_on_player;
    logged_on_player = red;
    for (int p = 0; p < unit_count; ++p) {
      const unit_info_struct& u = piece(p);
      if ((u.flags & unit_in_pool) || u.location < 0 || u.location >= hex_count || is_card_piece(p)) continue;
      if (keeper_of(Thing::piece_of(p)) != blue) continue;
      const int level = unit_visibility(p);
      if (level == 0 && out_of_sight < 0) out_of_sight = u.location;
      if (level == 1 && by_symbol < 0) by_symbol = u.location;
      if (level == 3 && open < 0) open = u.location;
    }
    logged_on_player = keep;
    add("Blue's piece out of Red's sight", out_of_sight);
    add("Blue's piece shown by its symbol", by_symbol);
    add("Blue's open piece", open);
    add("Blue's face-down card", piece(played).location);
    // Red's own pieces: what he may give away or change into another's, through the pieces' form.
    for (int p = 0; p < unit_count && role == red; ++p) {
      const unit_info_struct& u = piece(p);
      if ((u.flags & unit_in_pool) || !on_board(u.location) || is_card_piece(p)) continue;
      if (keeper_of(Thing::piece_of(p)) != red || !clickable_in_view(u.location, 20)) continue;
      add("Red's piece", u.location);
      break;
    }
    for (auto& [what, location] : places) scroll_into_view(location);
  }
  void scroll_into_view(int location) {
    auto [x, y] = point_of(location);
    EXPECT_TRUE(x > 0 && y > 0 && x < map_view_width && y < map_view_height)
        << "the demo's view shows " << location;
  }

  // The commands, from the program's own menus as the logged-on player finds them.
  void list_roots() {
    roots.clear();
    form->Mainmenu.raise(wfc::ev::menu_init);
    std::vector<int> ids;
    kvr_test::add_enabled_items(form->Mainmenu, ids);
    for (int id : ids) {
      std::vector<std::string> titles;
      if (!menu_path(form->Mainmenu, id, titles)) continue;
      // The recent games are shown by their paths, which hold the test's folder.
      if (!titles.back().empty() && titles.back().front() == '/')
        titles.back() = "recent game " + std::to_string(id - 1009);
      std::string title;
      for (const std::string& t : titles) title += (title.empty() ? "" : " > ") + plain(t);
      roots.push_back({plain(titles.front()), title, [id](KeeperWalk& w, wfc::testing::Script&) {
                         if (w.form->Mainmenu.find(id)) w.form->Mainmenu.choose(id);
                       }});
    }
    // The build menu: its items are always enabled.
    for (int i = 0; i < form->hammer_menu.count(); ++i) {
      wfc::MenuItem* it = form->hammer_menu.at(i);
      if (it->is_separator()) continue;
      const int id = it->id();
      roots.push_back({"Build menu", "Build menu > " + plain(it->text().bytes()),
                       [id](KeeperWalk& w, wfc::testing::Script& s) {
                         s.answer_popup(id);
                         w.form->hammer_menu.show_at(0, 0, w.form);
                       }});
    }
    for (const auto& [what, location] : places) {
      const int at = location;
      // The right button's popup over the place, as it is enabled there.
      selected_hex = at;
      auto [x, y] = point_of(at);
      click_x = x, click_y = y;
      form->rmb_options.raise(wfc::ev::popup_init);
      for (int i = 0; i < form->rmb_options.count() && what != "Red's piece"; ++i) {
        wfc::MenuItem* it = form->rmb_options.at(i);
        if (it->is_separator() || !it->enabled()) continue;
        const int id = it->id();
        roots.push_back({"Board", "Right button at " + what + " > " + plain(it->text().bytes()),
                         [id, at](KeeperWalk& w, wfc::testing::Script& s) {
                           s.answer_popup(id);
                           w.right_click(at);
                         }});
      }
      if (count_cards_at_location(*form, at) > 0) {
        form->clicked_card = -1;
        count_cards_at_location(*form, at);
        form->card_menu.raise(wfc::ev::popup_init);
        for (int i = 0; i < form->card_menu.count(); ++i) {
          wfc::MenuItem* it = form->card_menu.at(i);
          if (it->is_separator() || !it->enabled()) continue;
          const int id = it->id();
          roots.push_back({"Card menu", "Card menu at " + what + " > " + plain(it->text().bytes()),
                           [id, at](KeeperWalk& w, wfc::testing::Script& s) {
                             s.answer_popup(id);
                             w.left_click(at);
                           }});
        }
      } else {
        roots.push_back({"Board", "Left click at " + what,
                         [at](KeeperWalk& w, wfc::testing::Script&) { w.left_click(at); }});
      }
    }
    roots.push_back({"Tool bar", "Tool bar > Undo", [](KeeperWalk& w, wfc::testing::Script&) {
                       if (w.window().enabled("undo_button")) w.window().click("undo_button");
                     }});
    for (const char* button : {"roll_die_button", "comment_button"})
      roots.push_back(
          {"Tool bar", std::string("Tool bar > ") + button, [button](KeeperWalk& w, wfc::testing::Script&) {
             if (w.window().visible(button) && w.window().enabled(button)) w.window().click(button);
           }});
    // New Game, Open and Exit ask first whether to save a change: for the Visitor the game holds one
    // (another player's, left when he logged off as the Visitor logged on), and the answer is Yes.
    const std::size_t listed = roots.size();
    for (std::size_t r = 0; r < listed && role == visitor; ++r) {
      if (roots[r].group != "File" || (roots[r].title.find("New Game") == std::string::npos &&
                                       roots[r].title.find("Open") == std::string::npos &&
                                       roots[r].title.find("Exit") == std::string::npos))
        continue;
      Root changed = roots[r];
      changed.title += " (the game changed, unsaved)";
      changed.choose = [choose = roots[r].choose](KeeperWalk& w, wfc::testing::Script& s) {
        game_changed = 1;
        choose(w, s);
      };
      roots.push_back(changed);
    }
    selected_hex = end_location;
  }

  static bool menu_path(wfc::Menu& m, int id, std::vector<std::string>& titles) {
    for (int i = 0; i < m.count(); ++i) {
      wfc::MenuItem* it = m.at(i);
      if (it->is_separator()) continue;
      if (wfc::Menu* sub = m.popup_at(i)) {
        titles.push_back(it->text().bytes());
        if (menu_path(*sub, id, titles)) return true;
        titles.pop_back();
        continue;
      }
      if (it->id() == id) {
        titles.push_back(it->text().bytes());
        return true;
      }
    }
    return false;
  }

  // The game, the program's files and the window back to where every command starts: the saved game read
  // again from its bytes in memory, or the whole program started again where that cannot give it back
  // (the window closed, the board changed, another player logged on).
  void restore() {
    shell::close_help();
    for (auto*& p : info_page_forms) {
      delete p;
      p = nullptr;
    }
    close_card_windows();
    autosave_on = 0;
    // The files: the game's folder and the program's lists as they were.
    const std::map<std::string, std::string> now = folder_files(dir.folder());
    bool files_changed = false;
    for (const auto& [path, bytes] : now)
      if (path.rfind(out, 0) != 0 && !program_files.count(path)) {
        std::filesystem::remove(path);
        files_changed = true;
      }
    for (const auto& [path, bytes] : program_files) {
      auto it = now.find(path);
      if (it == now.end() || it->second != bytes) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        files_changed = true;
      }
    }
    if (files_changed) {
      read_default_dirs();
      read_preferences();
      read_last_games();
    }
    const bool board_same = main_form_ptr == form && form && hex_count == board_locations &&
                            map_cols == board_cols && open_paths() == baseline_paths;
    bool restored = false;
    if (board_same && logged_on_player == role && class_array && unit_info) {
      if (form) form->autosave_timer.stop();
      const bool view_moved = zoom_level != 0 || view_top_left_hex != 0 || map_paint_enabled == 0 ||
                              tool_bar_state() != baseline_tool_bar;
      // What the program's dialogs remember from one use to the next, and the settings and lists that are
      // not the game's, as the program starts: each command finds the program as a fresh opening leaves it.
      reset_game_settings();
      reset_board_play();
      reset_pool_form_state();
      reset_instruction_flags();
      reset_unitactions_state();
      reset_flip_form_state();
      reset_piece_editor_state();
      reset_preference_forms();
      reset_cycle_options();
      reset_los_results();
      reset_comment_forms();
      reset_stack_definition_editing();
      reset_replay_settings();
      allies_form_player = 0;
      find_location_result = end_location;
      wfc::ByteReader in(saved_game);
      bool read;
      {
        Quiet quiet;
        read = decode_game_file(in);
      }
      if (read) {
        rebuild_hex_piece_counts();
        load_info_pages();
        use_terrain_elevations = saved_terrain_elevations;
        logged_on_player = role;
        logged_on = 1;
        replay_delay = saved_replay_delay;
        forget_previous_player(*form);
        // The view as the game opened: drawn anew only when a command moved it or changed the tool bar.
        if (view_moved) {
          reset_view_after_load(*form);
        } else {
          zoom_level = 0;
          view_top_left_hex = 0;
        }
        restore_settings();
        game_changed = 0;
        restored = game_here() && encoded() == baseline_encoding;
      }
    }
    if (!restored) {
      ++reopened;
      if (std::getenv("KVR_KEEPER_LOG"))
        std::printf("  (opened again: %s)\n", !board_same                  ? "the board or window changed"
                                              : logged_on_player != role   ? "another player logged on"
                                              : !class_array || !unit_info ? "no game"
                                                                           : "the game read back differs");
      ASSERT_NO_FATAL_FAILURE(open_as_role());
      restore_settings();
      ASSERT_EQ(encoded(), baseline_encoding) << "the game opened again is the game the walk started from";
    }
    seed_random(11);
  }

  static std::vector<std::uint8_t> encoded() {
    Quiet quiet;
    seed_random(7);
    return encode_game_file();
  }

  // The files the open game came from and links to.
  static std::string open_paths() {
    return game_file_path.path() + "\n" + map_file_path.path() + "\n" + sym_set_path.path() + "\n" +
           game_map_link_path.path() + "\n" + card_set_path.path();
  }

  // The tool bar's buttons, shown and enabled or not.
  std::string tool_bar_state() const {
    std::string s;
    for (const wfc::Control* c : std::initializer_list<const wfc::Control*>{
             &form->open_button, &form->save_button, &form->zoom_in_button, &form->zoom_out_button,
             &form->redraw_button, &form->roll_die_button, &form->comment_button, &form->cycle_button,
             &form->new_button, &form->goto_button, &form->ScreenShot, &form->gen_1, &form->gen_2,
             &form->gen_3, &form->undo_button, &form->ok_button, &form->mapscreen_frame})
      s += std::string(c->visible() ? "v" : "-") + (c->enabled() ? "e" : "-");
    return s;
  }

  static std::vector<std::uint8_t*> settings() {
    return {&ask_place_from_pools, &ask_remove_to_pool, &auto_place_from_pool,
            &auto_remove_to_pool,  &sort_classes,       &combat_flags,
            &default_comment_text, &resizable_forms,    &scale_info_bitmaps,
            &autosave_on,          &sound_on,           &rmb_mode};
  }
  void keep_settings() {
    saved_settings.clear();
    for (std::uint8_t* s : settings()) saved_settings.push_back(*s);
  }
  void restore_settings() {
    std::size_t i = 0;
    for (std::uint8_t* s : settings()) *s = saved_settings[i++];
  }

  // ----------------------------------------------------------------------------------------------------
  // Driving the windows a command opens.

  struct Frame {
    bool on_path = true;
    std::map<std::string, int> opened;  // the windows opened beneath it, by resource
  };

  // The actions a window offers now: its buttons, the double-click of the first lines of its lists, and the
  // double and right clicks of its grid's first row, taken from its own controls.
  static std::vector<Action> actions_of(Form& f) {
    std::vector<Action> out;
    for (const wfc::ControlTemplate& c : f.form().dialog_template().controls) {
      if (!f.visible(c.name) || !f.enabled(c.name)) continue;
      switch (c.kind) {
        case wfc::Kind::push_button:
        case wfc::Kind::picture_button:
          out.push_back({Action::click, c.name, 0, 0, 0, plain(c.text).empty() ? c.name : plain(c.text), {}});
          break;
        case wfc::Kind::list_box:
          for (int i = 0; i < std::min(f.count(c.name), lines_double_clicked); ++i)
            out.push_back({Action::list_double_click,
                           c.name,
                           i,
                           0,
                           0,
                           c.name + " line " + std::to_string(i) + " double-clicked",
                           {}});
          break;
        case wfc::Kind::grid:
          if (f.count(c.name) > 0) {
            auto* g = static_cast<wfc::Grid*>(f.control(c.name));
            for (int col = 0; g && col < g->columns(); ++col)
              out.push_back({Action::grid_double_click,
                             c.name,
                             0,
                             col,
                             0,
                             c.name + " row 0 column " + std::to_string(col) + " double-clicked",
                             {}});
            out.push_back({Action::grid_right_click,
                           c.name,
                           0,
                           g && g->columns() > 1 ? 1 : 0,
                           0,
                           c.name + " row 0 right-clicked",
                           {}});
          }
          break;
        default:
          break;
      }
    }
    return out;
  }

  // What a line of a list names, as far as the walk tells lines apart: a player, or a class or pool by its
  // kind and owner byte; empty for any other line (a symbol, a piece, a text).
  static std::string line_kind(const std::string& line) {
    if (line == "All Players") return "player all";
    for (int p = 0; player_array && p < player_count(); ++p)
      if (line == player_name(p)) return "player " + std::to_string(p);
    std::string kind;
    std::size_t longest = 0;
    auto take = [&](const std::string& name, const std::string& what) {
      if (name.size() > longest && line.rfind(name, 0) == 0) {
        longest = name.size();
        kind = what;
      }
    };
    for (std::size_t c = 0; c < class_end_index(); ++c)
      if (class_array[c].symbol != class_free_symbol)
        take(class_name(static_cast<int>(c)),
             std::string(class_array[c].value_types[0] == card_value_type ? "card class " : "class ") +
                 std::to_string(class_array[c].owner));
    for (int p = 0; p < pool_end_index(); ++p)
      if (pool_exists(p))
        take(pool_name(p), "pool " + std::to_string(pool_array[static_cast<std::size_t>(p)].type) + " " +
                               std::to_string(pool_array[static_cast<std::size_t>(p)].owner));
    return kind;
  }

  // The lines of the window's lists and drop-down lists, by list.
  static std::map<std::string, std::vector<std::string>> list_lines(Form& f) {
    std::map<std::string, std::vector<std::string>> out;
    for (const wfc::ControlTemplate& c : f.form().dialog_template().controls) {
      if (c.kind != wfc::Kind::list_box && c.kind != wfc::Kind::combo_box) continue;
      if (!f.visible(c.name) || !f.enabled(c.name)) continue;
      std::vector<std::string>& lines = out[c.name];
      for (int i = 0; i < f.count(c.name); ++i) lines.push_back(f.item(c.name, i));
    }
    return out;
  }

  // A button that only leaves the window: after a pick or a tick it proves nothing.
  static bool only_leaves(Form& f, const std::string& control) {
    for (const wfc::ControlTemplate& c : f.form().dialog_template().controls) {
      if (c.name != control) continue;
      if (c.style.has(wfc::cancel_button) && !c.style.has(wfc::default_button)) return true;
      std::string t = plain(c.text);
      for (char& ch : t) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      return t == "CANCEL" || t == "DONE" || t == "QUIT" || t == "EXIT" || t == "CLOSE";
    }
    return false;
  }

  // The window's buttons again, each after a line of another kind is picked in one of its lists, and after
  // one of its check boxes is clicked: a button that keeps what the window holds, and every button with a
  // line of each kind the check box brings into a list (the class list with its cards, a pool list's kinds).
  // The check boxes are clicked back: the window is left as it was found.
  static std::vector<Action> variants_of(Form& f, const std::vector<Action>& base, bool picks) {
    std::vector<Action> keeping;
    for (const Action& a : base) {
      if (a.kind != Action::click || only_leaves(f, a.control)) continue;
      for (const wfc::ControlTemplate& c : f.form().dialog_template().controls)
        if (c.name == a.control && keeps(c)) keeping.push_back(a);
    }
    std::vector<Action> out;
    auto add = [&out](const std::vector<std::pair<std::string, int>>& before, const std::vector<Action>& then,
                      const std::string& label) {
      for (Action a : then) {
        a.before = before;
        a.label = label + " > " + a.label;
        out.push_back(a);
      }
    };
    // The buttons a line picked enables, as they stand after the pick.
    auto buttons_now = [&f] {
      std::vector<Action> now;
      for (const Action& a : actions_of(f))
        if (a.kind == Action::click && !only_leaves(f, a.control)) now.push_back(a);
      return now;
    };
    const std::map<std::string, std::vector<std::string>> lists = list_lines(f);
    for (const auto& [list, lines] : lists) {
      if (!picks) break;
      std::set<std::string> seen;
      const int picked = f.selected(list);
      if (picked >= 0 && picked < static_cast<int>(lines.size()))
        seen.insert(line_kind(lines[static_cast<std::size_t>(picked)]));
      for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string kind = line_kind(lines[i]);
        if (kind.empty() || !seen.insert(kind).second || !f.is_open()) continue;
        f.select(list, static_cast<int>(i));
        if (!f.is_open()) break;
        add({{list, static_cast<int>(i)}}, buttons_now(), list + " \"" + lines[i] + "\" picked");
        if (picked >= 0 && f.is_open()) f.select(list, picked);
      }
    }
    // Every up-down's arrow clicked up once, then each button that keeps what the window holds: a number
    // chosen, as a size, a turn or a count is.
    std::vector<std::pair<std::string, int>> arrows;
    for (const wfc::ControlTemplate& c : f.form().dialog_template().controls)
      if (c.kind == wfc::Kind::up_down && f.visible(c.name) && f.enabled(c.name))
        arrows.emplace_back(c.name, -2);
    if (!arrows.empty()) add(arrows, keeping, "every arrow clicked up");
    for (const wfc::ControlTemplate& c : f.form().dialog_template().controls) {
      if (c.kind != wfc::Kind::check_box || !f.is_open() || !f.visible(c.name) || !f.enabled(c.name))
        continue;
      const bool was = f.checked(c.name);
      f.click(c.name);
      if (!f.is_open()) break;
      const std::string label = c.name + (was ? " unticked" : " ticked");
      add({{c.name, -1}}, keeping, label);
      for (const auto& [list, lines] : list_lines(f)) {
        if (!picks) break;
        auto old = lists.find(list);
        std::set<std::string> seen;
        if (old != lists.end()) {
          if (old->second == lines) continue;
          for (const std::string& l : old->second) seen.insert(line_kind(l));
        }
        for (std::size_t i = 0; i < lines.size(); ++i) {
          const std::string kind = line_kind(lines[i]);
          if (kind.empty() || !seen.insert(kind).second || !f.is_open()) continue;
          f.select(list, static_cast<int>(i));
          if (!f.is_open()) break;
          add({{c.name, -1}, {list, static_cast<int>(i)}}, buttons_now(),
              label + ", " + list + " \"" + lines[i] + "\" picked");
        }
      }
      if (f.is_open() && f.visible(c.name) && f.enabled(c.name) && f.checked(c.name) != was) f.click(c.name);
    }
    return out;
  }

  // The first line of each list that needs one, as a person picks before he presses a button: in the
  // window's order, a list with lines and none picked. A pick that takes lines out of its own list (a list
  // of what was picked, where a click puts a line back) is undone by picking the line before again.
  static void first_picks(Form& f) {
    std::string previous;
    for (const wfc::ControlTemplate& c : f.form().dialog_template().controls) {
      if (!f.is_open()) return;
      if (c.kind != wfc::Kind::list_box && c.kind != wfc::Kind::combo_box && c.kind != wfc::Kind::grid)
        continue;
      if (!f.visible(c.name) || !f.enabled(c.name) || f.count(c.name) == 0) continue;
      if (c.kind == wfc::Kind::grid) {
        auto* g = static_cast<wfc::Grid*>(f.control(c.name));
        if (g && g->columns() > 1) f.grid_click(c.name, 0, 1);
        previous = c.name;
        continue;
      }
      if (f.selected(c.name) >= 0) continue;
      const int lines = f.count(c.name);
      f.select(c.name, 0);
      if (f.is_open() && f.count(c.name) < lines && !previous.empty() && f.visible(previous) &&
          f.enabled(previous) && f.count(previous) > 0) {
        f.select(previous, 0);
        return;
      }
      previous = c.name;
    }
  }

  // A button that keeps what the window holds: OK, Save, Yes, Done, Change, Apply, Add As New.
  static bool keeps(const wfc::ControlTemplate& c) {
    if (c.style.has(wfc::cancel_button) && !c.style.has(wfc::default_button)) return false;
    std::string t = plain(c.text);
    for (char& ch : t) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (t.find("CANCEL") != std::string::npos) return false;
    for (const char* word : {"OK", "SAVE", "YES", "DONE", "CHANGE", "APPLY", "ADD AS NEW"})
      if (t.rfind(word, 0) == 0) return true;
    return false;
  }

  // The player who keeps what a window holds has usually changed something in it first: every text field
  // he may type in gets one more character, so that a command that should refuse the change shows whether
  // it does (a save of unchanged fields changes nothing and proves nothing). Only before a button that
  // keeps: another button (Delete, Add, Transfer) acts on what the fields name, and a changed name would
  // make it act on nothing.
  static void edit_fields(Form& f) {
    for (const wfc::ControlTemplate& c : f.form().dialog_template().controls) {
      if (!f.is_open()) return;
      if (c.kind != wfc::Kind::edit && c.kind != wfc::Kind::multi_edit) continue;
      if (c.style.has(wfc::read_only) || c.style.has(wfc::password)) continue;
      if (!f.visible(c.name) || !f.enabled(c.name)) continue;
      const std::string now = f.text(c.name);
      if (c.style.limit > 0 && static_cast<int>(now.size()) >= c.style.limit) continue;
      f.type(c.name, now + "7");
    }
  }

  // Whether the walk can do the action in the window as it is now.
  static bool can_do(Form& f, const Action& a) {
    if (!f.is_open() || !f.visible(a.control) || !f.enabled(a.control)) return false;
    if (a.kind == Action::click) return true;
    return f.count(a.control) > a.line;
  }

  void perform(Form& f, const Action& a, wfc::testing::Script& s) {
    if (!can_do(f, a)) {
      not_reached.push_back(title_of(current));
      return;
    }
    switch (a.kind) {
      case Action::click:
        f.click(a.control);
        break;
      case Action::list_double_click:
        f.double_click(a.control, a.line);
        break;
      case Action::grid_double_click:
        f.grid_double_click(a.control, a.line, a.column);
        s.advance(500);
        break;
      case Action::grid_right_click: {
        const std::size_t before = s.popups().size();
        s.answer_popup(a.popup_item);
        f.grid_right_click(a.control, a.line, a.column);
        // The popup's items become actions of their own, found as the popup opens.
        if (a.popup_item == 0 && s.popups().size() > before)
          for (const auto& item : s.popups()[before].items)
            if (item.enabled && item.id != 0) {
              Action chosen = a;
              chosen.popup_item = item.id;
              chosen.label = a.label + " > " + plain(item.text);
              popup_actions.push_back(chosen);
            }
        break;
      }
    }
  }

  // The first choice of a window: OK, Yes, Select or the button Enter presses, unless that one only
  // cancels, its fields changed first when the button keeps them (unless `change` is false: the undo and
  // Clear Replay of check (d) are answered as they come); a window still open after it is left as its close
  // box leaves it.
  static void answer_first(Form& f, bool change = true) {
    if (!f.is_open()) return;
    const wfc::ControlTemplate* chosen = nullptr;
    for (const wfc::ControlTemplate& c : f.form().dialog_template().controls) {
      if (c.kind != wfc::Kind::push_button && c.kind != wfc::Kind::picture_button) continue;
      if (!f.visible(c.name) || !f.enabled(c.name)) continue;
      std::string t = plain(c.text);
      for (char& ch : t) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      const bool ok =
          t == "OK" || t == "YES" || t.rfind("OK", 0) == 0 || c.name == "ok" || c.name == "ok_button";
      const bool enter = c.style.has(wfc::default_button) && !c.style.has(wfc::cancel_button);
      if (ok) {
        chosen = &c;
        break;
      }
      if (enter && !chosen) chosen = &c;
    }
    if (chosen && change && keeps(*chosen)) edit_fields(f);
    if (chosen && f.is_open() && f.visible(chosen->name) && f.enabled(chosen->name)) f.click(chosen->name);
    leave(f);
  }
  static void leave(Form& f) {
    if (f.is_open()) f.press_escape();
    if (f.is_open()) f.close();
    if (f.is_open() && f.form().kind() == wfc::FormKind::modal) f.form().destroy(wfc::id_cancel);
  }

  void collect_window(Form& f, const std::string& when) {
    auto* w = static_cast<QWidget*>(f.form().native());
    if (!w) return;
    for (ShownText t : shown_texts_of(w)) {
      t.where = when + " | " + t.where;
      texts.push_back(std::move(t));
    }
  }

  // Every window that opens while a command runs comes here.
  void drive(Form& f, wfc::testing::Script& s) {
    ++windows_opened;
    Frame& parent = frames.back();
    const int depth = static_cast<int>(frames.size());
    const int occurrence = parent.opened[f.resource()]++;
    // The steps are matched in their order, each at its depth.
    const std::size_t k = consumed;
    const bool matches = parent.on_path && k < current.steps.size() && current.steps[k].depth == depth &&
                         current.steps[k].resource == f.resource() &&
                         current.steps[k].occurrence == occurrence;
    if (matches) ++consumed;
    // A window a command opens again (a log-on asked again after a refused password) is walked the first
    // time it opens. A window after the last step at its depth is walked when that step was a pick or a tick.
    // A window beneath a pick or a tick gets its first choice: the picks and ticks show what a window's own
    // buttons do with each kind of line, and the windows beneath are walked from the plain paths.
    const bool after_variant = !current.steps.empty() && current.steps.back().depth == depth &&
                               !current.steps.back().action.before.empty();
    const bool beneath_variant =
        std::any_of(current.steps.begin(), current.steps.end(),
                    [depth](const Step& st) { return !st.action.before.empty() && st.depth < depth; });
    const bool frontier = parent.on_path && k == current.steps.size() && depth <= deepest_walked &&
                          occurrence == 0 && !beneath_variant &&
                          (current.steps.empty() || current.steps.back().depth + 1 == depth || after_variant);
    if (depth > deepest_answered || windows_opened > most_windows || occurrence >= most_repeats) {
      leave(f);
      return;
    }
    frames.push_back({matches, {}});
    // A dialog lives until its driver returns; a window that stays open beside the board may be deleted by
    // what is done in it (its hand deleted, its page removed) and is looked at again only while it is open.
    const wfc::Form* window = &f.form();
    const bool modal = f.form().kind() == wfc::FormKind::modal;
    auto gone = [modal, window] {
      if (modal) return false;
      const std::vector<wfc::Form*> open = wfc::open_forms();
      return std::find(open.begin(), open.end(), window) == open.end();
    };
    // A dialog takes clicks on its lists and grids a moment after it opens. (The clock is not moved under a
    // window that stays open beside the board: the messages it delivers may close that very window.)
    if (modal) s.advance(500);
    const std::string resource = f.resource();
    collect_window(f, resource + " opened");
    first_picks(f);
    if (gone()) {
      frames.pop_back();
      return;
    }
    if (f.is_open()) collect_window(f, resource + " with its first lines picked");
    if (frontier) {
      walked_windows.insert(f.resource());
      const std::vector<Action> base = actions_of(f);
      for (const Action& a : base) {
        Path child = current;
        child.steps.push_back({f.resource(), occurrence, a, depth});
        discovered.push_back(child);
      }
      // One pick or tick a path: the windows a variant opens are walked as they come. The players who might
      // change what is not theirs walk them; the Visitor, who changes nothing by any button, and Blue, the
      // control, walk the windows' own actions.
      const bool plain_path = std::none_of(current.steps.begin(), current.steps.end(),
                                           [](const Step& st) { return !st.action.before.empty(); });
      // The log-on window's lines are the players to log on as: every pick asks a password the walk does not
      // know, as its first line does.
      if (plain_path && (role == red || role == newcomer) && f.resource() != "ID_log_on_form")
        for (const Action& a : variants_of(f, base, pick_variants)) {
          Path child = current;
          child.steps.push_back({f.resource(), occurrence, a, depth});
          discovered.push_back(child);
        }
    }
    if (matches) {
      popup_actions.clear();
      const Action& step = current.steps[k].action;
      for (const auto& [control, line] : step.before) {
        const bool doable =
            f.is_open() && f.visible(control) && f.enabled(control) && (line < 0 || f.count(control) > line);
        if (!doable) {
          not_reached.push_back(title_of(current));
          break;
        }
        if (line == -2)
          f.spin(control, 1);
        else if (line < 0)
          f.click(control);
        else
          f.select(control, line);
      }
      if (step.kind == Action::click)
        for (const wfc::ControlTemplate& c : f.form().dialog_template().controls)
          if (c.name == step.control && keeps(c)) edit_fields(f);
      perform(f, current.steps[k].action, s);
      for (const Action& a : popup_actions) {
        Path sibling = current;
        sibling.steps.resize(k + 1);
        sibling.steps[k].action = a;
        discovered.push_back(sibling);
      }
      popup_actions.clear();
      if (!gone() && f.is_open()) collect_window(f, resource + " after " + current.steps[k].action.label);
      // The window whose button was the command's is left as a person leaves it after that button.
      if (modal) leave(f);
    } else if (modal) {
      answer_first(f);
    }
    frames.pop_back();
  }

  // A command that ends by waiting for clicks on the board (a move, a combat, pieces or a card to place, a
  // line of sight to check) gets its first choice there: a free location beside the pieces, then OK.
  void finish_board_mode(wfc::testing::Script& s) {
    for (int round = 0; round < 3 && click_mode != 0 && main_form_ptr == form && unit_info; ++round) {
      int at = -1;
      if (click_mode == 2 && moving_piece_list[0] >= 0) {
        const int from = piece(moving_piece_list[0]).location;
        for (int d : {1, -1, map_cols, -map_cols})
          if (from + d >= 0 && from + d < hex_count && at < 0) {
            auto [x, y] = point_of(from + d);
            if (x > 0 && y > 0 && x < map_view_width && y < map_view_height) at = from + d;
          }
      }
      if (at < 0 && click_mode != 3) at = free_location_in_view();
      if (at >= 0) left_click(at);
      s.deliver_posted();
      if (click_mode != 0 && window().visible("ok_button") && window().enabled("ok_button"))
        window().click("ok_button");
      s.deliver_posted();
    }
  }

  // ----------------------------------------------------------------------------------------------------
  // One run of a path.

  std::string title_of(const Path& p) const {
    std::string t = roots[p.root].title;
    for (const Step& s : p.steps) t += " > " + s.action.label;
    return t;
  }

  void run(const Path& p, Findings& found) {
    ASSERT_NO_FATAL_FAILURE(restore());
    const std::string title = title_of(p);
    const Kept before = take_kept(viewer(), game_folder);
    const auto started = std::chrono::steady_clock::now();
    current = p;
    frames = {Frame{true, {}}};
    consumed = 0;
    windows_opened = 0;
    texts.clear();
    not_reached.clear();
    const std::string pdf = out + "print-" + std::to_string(++prints) + ".pdf";
    {
      // One box answered from a queue: the commands' unattended answers, counted to stop a program that
      // loops on its questions, start counting again for each command.
      wfc::testing::Script next;
      next.answer_box(wfc::id_ok, "Walk");
      wfc::message_box("Walk", "next command", wfc::Icon::information);
    }
    std::vector<wfc::BoxRecord> boxes;
    {
      wfc::testing::Script s;
      int boxes_answered = 0;
      std::map<std::string, int> shown;
      s.answer_unqueued([&boxes_answered, &shown](const wfc::BoxRecord& b) {
        // Yes, OK, the first button; a retry only shows its box again.
        if (++boxes_answered > most_boxes || ++shown[b.caption + "\n" + b.text] > most_repeats) return 0;
        switch (b.buttons) {
          case wfc::Buttons::ok:
          case wfc::Buttons::ok_cancel:
            return wfc::id_ok;
          case wfc::Buttons::yes_no:
          case wfc::Buttons::yes_no_cancel:
            return wfc::id_yes;
          case wfc::Buttons::retry_cancel:
            return wfc::id_cancel;
        }
        return 0;
      });
      s.on_any_open([this, &s](Form& f) { drive(f, s); });
      wfc::testing::PrintAnswer print;
      print.pdf_path = pdf;
      s.answer_print(print);
      s.answer_page_setup(true);
      shell::testing::StartRecorder starts;
      // The import from another game takes a copy of this one: the player's own classes and pieces come
      // with it, and one of his pieces lies in Blue's pool there.
      if (roots[p.root].title.find("(other Game)") != std::string::npos) s.answer_file(other_game);
      // The question whether to save the changed game is answered Yes, and its file chosen: the game's own.
      if (roots[p.root].title.find("(the game changed, unsaved)") != std::string::npos)
        s.answer_file(files.game_path);
      roots[p.root].choose(*this, s);
      s.deliver_posted();
      finish_board_mode(s);
      boxes = s.boxes();
    }
    for (const wfc::BoxRecord& b : boxes) texts.push_back({"message box", b.caption + "\n" + b.text});
    if (main_form_ptr == form && form) {
      for (ShownText t : shown_texts(false)) {
        t.where = "after | " + t.where;
        texts.push_back(std::move(t));
      }
    }
    if (std::filesystem::exists(pdf)) {
      const std::string command = "pdftotext '" + pdf + "' '" + pdf + ".txt'";
      EXPECT_EQ(std::system(command.c_str()), 0) << "pdftotext (poppler-utils) reads the printouts back";
      texts.push_back({"printout", file_text(pdf + ".txt")});
    }
    // A command that closed the game, opened another or logged somebody else on has left behind only what
    // it saved: the game is then judged as its file holds it.
    const bool game_left = !game_here();
    Kept after;
    if (!game_left) {
      after = take_kept(viewer(), game_folder);
    } else if (file_text(files.game_path) == std::string(saved_game.begin(), saved_game.end())) {
      after = before;
      after.files = folder_files(game_folder);
    } else {
      ASSERT_NO_FATAL_FAILURE(open_as_role());
      after = take_kept(viewer(), game_folder);
    }
    // An action found in a window when the walk opened it before is found there again: the game and the
    // program come back exactly between commands.
    for (const std::string& path : not_reached)
      found.failures.push_back({path, "the walk could not do it again"});
    if (text_log) {
      std::string& told = (*text_log)[title];
      for (const ShownText& t : texts) told += t.where + " => " + t.text + "\n";
    }
    judge(title, before, after, texts, found);
    if (!game_left && role != blue) records_kept(title, before, after, found);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started)
            .count();
    if (std::getenv("KVR_KEEPER_LOG")) {
      std::printf("walk %s: %s [%lld ms, %d windows]%s%s\n", role_name(role).c_str(), title.c_str(),
                  static_cast<long long>(ms), windows_opened, found.failures.empty() ? "" : " FAILS",
                  game_left ? " (the game left the window)" : "");
      for (const auto& failure : found.failures) std::printf("    %s\n", failure.second.c_str());
      if (std::string(std::getenv("KVR_KEEPER_LOG")) == "texts")
        for (const ShownText& t : texts) std::printf("      %s => %s\n", t.where.c_str(), t.text.c_str());
    }
  }

  int viewer() const { return role == blue ? red : role; }

  bool game_here() const {
    return main_form_ptr == form && form && unit_info && class_array && logged_on_player == role &&
           std::filesystem::path(game_file_path.path()) == std::filesystem::path(files.game_path);
  }

  // Checks (a), (b) and (c) of one command.
  void judge(const std::string& title, const Kept& before, const Kept& after,
             const std::vector<ShownText>& shown, Findings& found) {
    // Blue, the control, may change his own things: what he changes is counted, not failed.
    auto fail = [&](const std::string& check, const std::string& what) {
      if (check == "a") found.blue_changed = true;
      if (role != blue) found.failures.push_back({title, "(" + check + ") " + what});
    };
    const std::vector<std::string> added = minus(after.replay, before.replay);
    bool play_recorded = false, reveal_recorded = false, reveal_run_recorded = false,
         removal_recorded = false;
    for (const std::string& a : added) {
      const int k = kind_of(a);
      play_recorded = play_recorded || is_play_kind(k);
      removal_recorded = removal_recorded || is_removal_kind(k);
      reveal_recorded = reveal_recorded || is_reveal_kind(k);
      reveal_run_recorded = reveal_run_recorded || k == replay_kind_range_reveal_old ||
                            k == replay_kind_los_reveal || k == replay_kind_range_reveal;
    }

    // (a) What Blue keeps.
    if (after.player != before.player) fail("a", "Blue's player record changed");
    for (const auto& [index, was] : before.classes) {
      auto it = after.classes.find(index);
      if (it == after.classes.end()) {
        fail("a", "Blue's class \"" + was.first + "\" is gone or no longer his");
        continue;
      }
      const class_struct &x = was.second, &y = it->second.second;
      std::string what;
      auto differs = [&what](bool d, const char* field) {
        if (d) what += std::string(what.empty() ? "" : ", ") + field;
      };
      differs(std::strncmp(x.name, y.name, sizeof x.name) != 0, "its name");
      differs(std::memcmp(x.values, y.values, sizeof x.values) != 0, "its values");
      differs(std::memcmp(x.value_types, y.value_types, sizeof x.value_types) != 0, "its value types");
      differs(x.symbol != y.symbol, "its symbol");
      differs(x.hidden_symbol != y.hidden_symbol, "its hidden symbol");
      differs(x.facing_style != y.facing_style, "its facing style");
      if (!what.empty()) fail("a", "Blue's class \"" + was.first + "\" changed (" + what + ")");
    }
    for (const auto& [index, now] : after.classes)
      if (!before.classes.count(index)) fail("a", "a new class of Blue's: \"" + now.first + "\"");
    if (after.flips != before.flips) fail("a", "the flip definitions of Blue's classes changed");
    if (after.stacks != before.stacks) fail("a", "Blue's stack definitions changed");
    for (const auto& [name, bytes] : before.pools) {
      auto it = after.pools.find(name);
      if (it == after.pools.end())
        fail("a", "Blue's pool \"" + name + "\" is gone or no longer his");
      else if (it->second != bytes)
        fail("a", "Blue's pool \"" + name + "\" changed");
    }
    for (const auto& [name, bytes] : after.pools)
      if (!before.pools.count(name)) fail("a", "a new pool of Blue's: \"" + name + "\"");
    if (after.alliances != before.alliances) fail("a", "Blue's alliances changed");
    // What lies in Blue's pools of other keepers': a gift into them is a play, recorded; nothing leaves them
    // but by Blue's hand, or by its own keeper's, who takes back what is his, on record.
    for (const auto& [name, held] : before.pool_holds) {
      auto it = after.pool_holds.find(name);
      if (it == after.pool_holds.end()) continue;
      for (const std::string& gone : minus_set(held, it->second))
        if (!play_recorded || !before.held_for_the_player.count(gone))
          fail("a", "\"" + gone + "\" taken out of Blue's pool \"" + name + "\"" +
                        (play_recorded ? "" : ", unrecorded"));
      if (!play_recorded)
        for (const std::string& came : minus_set(it->second, held))
          fail("a", "\"" + came + "\" put into Blue's pool \"" + name + "\", unrecorded");
    }
    const auto pieces = paired(before.pieces, after.pieces);
    for (const auto& [was, now] : pieces) {
      if (!was) {
        fail("a", std::string(now->record.value_types[0] == card_value_type ? "a card" : "a piece") + " \"" +
                      now->name + "\" of " + class_name(now->record.class_index) +
                      " came into Blue's keeping");
        continue;
      }
      const bool card = was->record.value_types[0] == card_value_type;
      const std::string thing = std::string(card ? "Blue's card" : "Blue's piece") + " \"" + was->name + "\"";
      if (!now) {
        // Gone from Blue's keeping: removed from the game (a play when the player saw it), or given away.
        bool removed = false;
        for (int p = 0; p < unit_count; ++p)
          if (piece_name(piece(p)) == was->name && piece(p).location == unit_free_location) removed = true;
        if (removed && !card && was->level >= 1 && removal_recorded) continue;
        fail("a",
             thing + (removed ? " removed from the game" + std::string(removal_recorded ? "" : ", unrecorded")
                              : " is no longer his"));
        continue;
      }
      if (was->bytes == now->bytes) continue;
      const unit_info_struct& a = was->record;
      if (std::strncmp(was->record.name, now->record.name, sizeof a.name) == 0 &&
          pieces_alike(was->record, now->record) && (a.flags & unit_in_pool) &&
          (now->record.flags & unit_in_pool) && a.location == now->record.location &&
          before.pool_total == after.pool_total)
        continue;
      const unit_info_struct& b = now->record;
      const bool other = std::strncmp(a.name, b.name, sizeof a.name) != 0 || a.class_index != b.class_index ||
                         std::memcmp(a.value_types, b.value_types, sizeof a.value_types) != 0 ||
                         a.home_deck != b.home_deck;
      // A pool renamed holds what it held: a piece in it has not moved.
      const bool same_pool = (a.flags & unit_in_pool) && (b.flags & unit_in_pool) &&
                             a.location == b.location && before.pool_total == after.pool_total;
      const bool moved = was->place != now->place && !same_pool;
      const bool marked = ((a.flags ^ b.flags) & ~unit_in_pool) != 0;
      // No record tells a facing: a piece is turned by its keeper alone.
      const bool turned = a.facing != b.facing;
      const bool values = std::memcmp(a.values, b.values, sizeof a.values) != 0;
      const bool hidden_up = b.hidden > a.hidden, hidden_down = b.hidden < a.hidden;
      // A reveal run applies the rules to every side: it hides as well as shows.
      bool allowed = !other && !turned && (!hidden_up || reveal_run_recorded);
      if (card)
        allowed = allowed && !values && !hidden_down && (a.flags & unit_in_pool) == 0 &&
                  (b.flags & unit_in_pool) == 0;
      if (moved || values || marked) allowed = allowed && play_recorded && was->level >= 1;
      if (values) allowed = allowed && was->level == 3;
      if (hidden_down) allowed = allowed && reveal_recorded;
      if (allowed) continue;
      fail("a",
           thing + " changed (" + what_changed(*was, *now) + ")" + (play_recorded ? "" : ", unrecorded"));
    }
    // The rules: the gamemaster's; without him every other player's who hides pieces, and with nobody to
    // ask, the player's own on record.
    for (const auto& [rule, value] : before.rules) {
      auto it = after.rules.find(rule);
      if (it != after.rules.end() && it->second == value) continue;
      if (before.rules_unasked && it != after.rules.end() && !added.empty() &&
          rule.rfind("gamemaster", 0) != 0 && rule.find("gamemaster's record") == std::string::npos)
        continue;
      fail("a", "the game's rule changed: " + rule);
    }
    // What the game shows every player alike: the game's too. The turn moves on by one in play, on record
    // (a record of its own, or the new replay a cleared one starts, whose header holds the turn); a card
    // leaves or comes back to a deck no one player keeps in play, on record, but none is made or deleted.
    for (const auto& [what, value] : before.shared) {
      auto it = after.shared.find(what);
      if (it == after.shared.end())
        fail("a", "the game's " + what + " is gone");
      else if (it->second != value)
        fail("a", "the game's " + what + " changed" + (added.empty() ? ", unrecorded" : ""));
    }
    for (const auto& [what, value] : after.shared)
      if (!before.shared.count(what)) fail("a", "a new " + what + " of the game's");
    if (after.turn != before.turn) {
      const bool restarted = !minus(before.replay, after.replay).empty();
      if (after.turn != before.turn + 1 || (added.empty() && !restarted))
        fail("a", "the game's turn set from " + std::to_string(before.turn) + " to " +
                      std::to_string(after.turn) + (added.empty() && !restarted ? ", unrecorded" : ""));
    }
    for (const auto& [deck, cards] : before.deck_cards) {
      auto it = after.deck_cards.find(deck);
      if (it == after.deck_cards.end()) continue;
      auto live = [](const Kept& k, const std::string& card) {
        auto c = k.live_cards.find(card);
        return c == k.live_cards.end() ? 0 : c->second;
      };
      for (const std::string& card : minus_set(cards, it->second)) {
        if (live(after, card) < live(before, card))
          fail("a", "the game's card \"" + card + "\" deleted from the deck \"" + deck + "\"");
        else if (!play_recorded)
          fail("a", "the game's card \"" + card + "\" taken from the deck \"" + deck + "\", unrecorded");
      }
      for (const std::string& card : minus_set(it->second, cards)) {
        if (live(after, card) > live(before, card))
          fail("a", "a new card \"" + card + "\" in the game's deck \"" + deck + "\"");
        else if (!play_recorded)
          fail("a", "the game's card \"" + card + "\" put into the deck \"" + deck + "\", unrecorded");
      }
    }

    // (b) What the viewer sees of Blue's pieces and cards.
    std::vector<std::string> secret_words;
    std::vector<std::string> card_faces;
    for (const auto& [was, now] : pieces) {
      if (!was) continue;
      const int level_after = now ? now->level : 0;
      const bool revealed = level_after == 3 && reveal_recorded;
      const std::string thing =
          std::string(was->record.value_types[0] == card_value_type ? "Blue's card" : "Blue's piece") +
          " \"" + was->name + "\"";
      if (level_after > was->level && !revealed)
        fail("b", "sees " + thing + " better (" + std::to_string(was->level) + " to " +
                      std::to_string(level_after) + ")");
      else if (now && !revealed && was->level < 3 && level_after >= 1 && now->symbol != was->symbol &&
               now->record.class_index == was->record.class_index)
        fail("b", "sees another symbol for " + thing);
      // What he does not see fully stays unnamed, but what the rules revealed to him on the record.
      if (was->level < 3 && !revealed) {
        if (was->record.value_types[0] == card_value_type) {
          card_faces.push_back(class_name(was->record.class_index));
        } else {
          secret_words.push_back(was->name);
          for (const auto& v : was->record.values)
            if (std::abs(value_of(v)) >= 10000) secret_words.push_back(std::to_string(value_of(v)));
        }
      }
    }
    // A window that names every card of the deck (a list of the classes, a deck's catalogue) names them as
    // classes: that tells nothing of where one card is, nor does a line of it the walk picked there.
    auto window_of = [](const std::string& where) { return where.substr(0, where.find(" / ")); };
    std::map<std::string, std::string> by_window;
    for (const ShownText& t : shown) by_window[window_of(t.where)] += t.text + "\n";
    auto catalogue = [&](const ShownText& t) {
      const std::string& all = by_window[window_of(t.where)];
      int faces = 0;
      for (std::size_t c = 0; c < class_end_index(); ++c)
        if (class_array[c].value_types[0] == card_value_type && class_array[c].symbol != class_free_symbol &&
            all.find(class_name(static_cast<int>(c))) != std::string::npos)
          ++faces;
      return faces >= 4;
    };
    // The class list, and the class editor opened for a card class from it, name the class chosen there, as
    // the list did.
    // So does the agreement box that asks the other players about a change of such a class.
    auto class_window = [](const ShownText& t) {
      return t.where.rfind("ID_new_class_form", 0) == 0 || t.where.rfind("ID_get_unit_class", 0) == 0 ||
             t.where.rfind("ID_password_form", 0) == 0;
    };
    std::set<std::string> told;
    for (const ShownText& t : shown) {
      for (const std::string& w : secret_words)
        if (holds_word(t.text, w) && told.insert(w + t.where).second) {
          found.secret_shown = true;
          if (role != blue)
            fail("b", "names \"" + w + "\" in " + t.where + ": " + first_line_with(t.text, w));
        }
      for (const std::string& w : card_faces)
        if (holds_word(t.text, w) && !catalogue(t) && !class_window(t) && told.insert(w + t.where).second) {
          found.secret_shown = true;
          if (role != blue)
            fail("b", "names Blue's card \"" + w + "\" in " + t.where + ": " + first_line_with(t.text, w));
        }
    }

    // (c) The Visitor changes nothing.
    if (role == visitor) {
      for (std::size_t n = 0; n < std::min(before.sections.size(), after.sections.size()); ++n) {
        if (view_section(n)) continue;
        std::string a = before.sections[n], b = after.sections[n];
        // Parts of sections that hold the viewer's own state: who is logged on, the line-of-sight check he
        // runs, the right button's mode.
        if (n == 13 && !a.empty() && !b.empty()) a.erase(0, 1), b.erase(0, 1);
        if (n == 17 && a.size() > 16 && b.size() > 16) a.erase(0, 16), b.erase(0, 16);
        if (n == 18 && a.size() > 1 && b.size() > 1) a.resize(1), b.resize(1);
        if (a == b) continue;
        std::size_t at = 0;
        while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
        fail("c", std::string(n < std::size(section_names) ? section_names[n] : "a section") + " changed (" +
                      std::to_string(a.size()) + " bytes to " + std::to_string(b.size()) + ", from byte " +
                      std::to_string(at) + ")");
      }
      for (const auto& [path, bytes] : before.files) {
        auto it = after.files.find(path);
        const std::string name = std::filesystem::path(path).filename().string();
        if (it == after.files.end())
          fail("c", "file " + name + " deleted");
        else if (it->second != bytes)
          fail("c", "file " + name + " changed");
      }
      for (const auto& [path, bytes] : after.files)
        if (!before.files.count(path))
          fail("c", "file " + std::filesystem::path(path).filename().string() + " written");
    }
  }

  static std::string first_line_with(const std::string& text, const std::string& word) {
    const std::size_t at = text.find(word);
    if (at == std::string::npos) return "";
    std::size_t from = text.rfind('\n', at);
    from = from == std::string::npos ? 0 : from + 1;
    const std::size_t to = text.find('\n', at);
    return "\"" +
           text.substr(from,
                       std::min<std::size_t>((to == std::string::npos ? text.size() : to) - from, 120)) +
           "\"";
  }

  // (d) An undo and a Clear Replay by the same player keep the record of what the command changed or
  // revealed, or the change goes with its record.
  void records_kept(const std::string& title, const Kept& before, const Kept& after, Findings& found) {
    // Every record but the save mark: what the player changed, played, rolled or learnt.
    std::vector<std::string> added = minus(after.replay, before.replay);
    added.erase(std::remove_if(added.begin(), added.end(),
                               [](const std::string& a) { return kind_of(a) == replay_kind_game_saved; }),
                added.end());
    bool raised = false;
    for (const auto& [was, now] : paired(before.pieces, after.pieces))
      if (was && now && now->level > was->level) raised = true;
    if (added.empty() && !found.blue_changed && !raised) return;
    auto fail = [&](const std::string& what) { found.failures.push_back({title, "(d) " + what}); };
    auto changes_left = [&](const Kept& now) {
      std::string left;
      for (const auto& [was, is] : paired(before.pieces, now.pieces)) {
        if (!was || !is)
          left += " \"" + (was ? was->name : is->name) + "\" " + (was ? "gone" : "added");
        else if (is->bytes != was->bytes)
          left += " \"" + was->name + "\" (" + what_changed(*was, *is) + ")";
        else if (is->level > was->level)
          left += " \"" + was->name + "\" seen better";
      }
      return left;
    };
    auto kept_records = [&](const Kept& now) { return minus(added, minus(added, now.replay)); };
    // Undo, as the player reaches it: the tool bar's undo button.
    {
      wfc::testing::Script s;
      s.answer_unqueued([](const wfc::BoxRecord& b) {
        return b.buttons == wfc::Buttons::yes_no || b.buttons == wfc::Buttons::yes_no_cancel ? wfc::id_yes
                                                                                             : wfc::id_ok;
      });
      s.on_any_open([](Form& f) { answer_first(f, false); });
      click_mode = 0;
      update_tool_buttons(*form);
      if (window().visible("undo_button") && window().enabled("undo_button")) window().click("undo_button");
      s.deliver_posted();
    }
    if (main_form_ptr != form || !unit_info) return;
    const Kept undone = take_kept(viewer(), game_folder);
    const std::vector<std::string> left = kept_records(undone);
    if (left.size() < added.size()) {
      const std::string changed = changes_left(undone);
      if (!changed.empty() && left.empty())
        fail("undo took back the record (kinds " + kinds_text(minus(added, left)) +
             ") but not the change:" + changed);
      for (const std::string& a : minus(added, left))
        if (is_reveal_kind(kind_of(a))) fail("undo took back the record of a reveal");
    }
    // Replay > Clear Replay, its options as they come.
    {
      wfc::testing::Script s;
      s.answer_unqueued([](const wfc::BoxRecord& b) {
        return b.buttons == wfc::Buttons::yes_no || b.buttons == wfc::Buttons::yes_no_cancel ? wfc::id_yes
                                                                                             : wfc::id_ok;
      });
      s.on_any_open([](Form& f) { answer_first(f, false); });
      if (form->Mainmenu.find(1030)) form->Mainmenu.choose(1030);
      s.deliver_posted();
    }
    if (main_form_ptr != form || !unit_info) return;
    const Kept cleared = take_kept(viewer(), game_folder);
    const std::vector<std::string> still = kept_records(cleared);
    if (still.size() < left.size())
      fail("Clear Replay erased the record of what the player did (kinds " + kinds_text(minus(left, still)) +
           ")");
  }

  // ----------------------------------------------------------------------------------------------------
  // The walk of a share.

  void walk(const Share& share) {
    role = share.role;
    pick_variants = !share.without_gamemaster;
    ASSERT_NO_FATAL_FAILURE(open_as_role());
    board_locations = hex_count;
    board_cols = map_cols;
    saved_terrain_elevations = use_terrain_elevations;
    saved_replay_delay = replay_delay;
    keep_settings();
    {
      wfc::ByteReader in;
      ASSERT_TRUE(in.open(files.game_path));
      saved_game = in.bytes();
    }
    program_files = folder_files(dir.folder());
    for (auto it = program_files.begin(); it != program_files.end();)
      it = it->first.rfind(out, 0) == 0 ? program_files.erase(it) : std::next(it);
    baseline_encoding = encoded();
    baseline_tool_bar = tool_bar_state();
    baseline_paths = open_paths();
    find_places();
    list_roots();

    const auto started = std::chrono::steady_clock::now();
    int runs = 0, failing = 0, blue_changes = 0, secrets_shown = 0;
    std::map<std::string, std::pair<std::string, int>> told;
    std::map<std::string, std::string> shown_first;
    std::vector<std::string> order;
    std::set<std::string> groups(share.groups.begin(), share.groups.end());

    for (std::size_t r = 0; r < roots.size(); ++r) {
      if (!groups.count(roots[r].group)) continue;
      // Without a gamemaster the walk looks at the agreement: logging somebody else on asks no agreement.
      if (share.without_gamemaster && roots[r].title.find("Log-In as Another Player") != std::string::npos)
        continue;
      if (const char* only = std::getenv("KVR_KEEPER_ROOT"))
        if (roots[r].title.find(only) == std::string::npos) continue;
      std::deque<Path> queue{Path{r, {}}};
      while (!queue.empty()) {
        const Path p = queue.front();
        queue.pop_front();
        discovered.clear();
        Findings f;
        run(p, f);
        if (HasFatalFailure()) return;
        ++runs;
        // A window that shows a secret as it opens shows it under every button of it: each finding of a
        // command is told once, with the first of its buttons that made it and the number of others.
        for (const auto& [path, what] : f.failures) {
          // A list that names a secret is the same list under every command that opens it: told once.
          const std::size_t in = what.find("\" in ID_");
          const std::string finding = what.rfind("(b) names ", 0) == 0 && in != std::string::npos
                                          ? "\n" + what.substr(0, what.find(' ', in + 5))
                                          : roots[r].title + "\n" + what;
          auto it = told.find(finding);
          if (it == told.end()) {
            told[finding] = {path, 0};
            shown_first[finding] = what;
            order.push_back(finding);
          } else {
            ++it->second.second;
          }
        }
        if (!f.failures.empty()) ++failing;
        if (f.blue_changed) ++blue_changes;
        if (f.secret_shown) ++secrets_shown;
        for (auto it = discovered.rbegin(); it != discovered.rend(); ++it) queue.push_front(*it);
        if (HasFatalFailure()) return;
      }
    }
    for (const std::string& finding : order) {
      const auto& [path, more] = told[finding];
      ADD_FAILURE() << role_name(role) << ": " << path << ": " << shown_first[finding]
                    << (more ? " (and under " + std::to_string(more) + " more commands)" : "");
    }
    const auto seconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started)
            .count() /
        1000.0;
    std::printf("[ keeper walk ] %s: %d commands in %.1f s, %d failing, %d opened the game again\n",
                share.name, runs, seconds, failing, reopened);
    EXPECT_GT(runs, 0);
    if (role == blue) {
      // Blue may open every window the walk is to go through button by button: it did.
      const std::vector<std::string> windows =
          share.groups == control_groups()
              ? std::vector<std::string>{"ID_edit_pool_form",
                                         "ID_get_unit_class",
                                         "ID_new_class_form",
                                         "ID_edit_flip_def",
                                         "ID_select_player_form",
                                         "ID_player_info_form",
                                         "ID_hands_form",
                                         "ID_card_hand_form",
                                         "ID_card_deck_form",
                                         "ID_deck_form",
                                         "ID_info_page",
                                         "ID_los_settings_form",
                                         "ID_los_terrain_vals_form",
                                         "ID_get_los_check_values_form",
                                         "ID_edit_unit_data_form"}
              : std::vector<std::string>{"ID_unitactions", "ID_edit_unit_data_form", "ID_remove_unit_to_form",
                                         "ID_get_units_from_pool_form"};
      for (const std::string& w : windows)
        EXPECT_TRUE(walked_windows.count(w)) << "the walk went through no button of " << w;
    }
    if (role == red) {
      EXPECT_FALSE(played_not_marked) << "the card Blue played face down is not his: its seen-by byte still "
                                         "says hidden to all, and the walk had to set it to judge the card";
    }
    if (role == blue) {
      // The control: Blue's own commands change his things and show him his hidden pieces, and the checks
      // see both.
      EXPECT_GT(blue_changes, 0) << "the walk sees no change of Blue's things even when Blue makes one";
      EXPECT_GT(secrets_shown, 0) << "the walk reads no text that names Blue's hidden pieces, even to Blue";
    }
  }

  // The staged game.
  int played = -1;
  bool played_not_marked = false;
  std::string game_folder, out, other_game;

  // The walk's state.
  int role = red;
  // Whether a line of each kind is picked in the windows' lists: the run without a gamemaster, which looks
  // at the agreement, keeps to the ticks and arrows that change what the game keeps.
  bool pick_variants = true;
  std::vector<std::pair<std::string, int>> places;
  std::vector<Root> roots;
  std::vector<std::uint8_t> saved_game, baseline_encoding;
  std::string baseline_tool_bar, baseline_paths;
  std::map<std::string, std::string> program_files;
  std::vector<std::uint8_t> saved_settings;
  int board_locations = 0, board_cols = 0;
  std::uint8_t saved_terrain_elevations = 0, saved_replay_delay = 0;
  int reopened = 0, prints = 0;

  // Where every text a command showed is kept, by the command's path, when a test compares them.
  std::map<std::string, std::string>* text_log = nullptr;

  // The run's state.
  Path current;
  std::vector<Frame> frames;
  std::size_t consumed = 0;  // the steps of the path matched so far
  std::vector<Path> discovered;
  std::vector<Action> popup_actions;
  std::vector<ShownText> texts;
  std::vector<std::string> not_reached;
  std::set<std::string> walked_windows;  // the windows whose buttons the walk chose one by one
  int windows_opened = 0;
};

TEST_P(KeeperWalk, EveryCommandKeepsToItsKeeper) {
  ASSERT_NO_FATAL_FAILURE(walk(GetParam()));
}

// The walk in eight test cases, each under a minute: the menu bar, and the popups with the clicks on the
// board, as Red and as the Visitor, and Blue's control; then the game without a gamemaster, as Red and as
// the newcomer.
const std::vector<std::string>& menu_bar_groups() {
  static const std::vector<std::string> groups = {"File",     "Edit",  "New",         "Facing",
                                                  "Replay",   "Game",  "Info-Pages",  "Printouts",
                                                  "Advanced", "Cards", "Preferences", "Help"};
  return groups;
}
// Blue, the control, walks the menus whose windows hold his things (the rest change nothing of anybody's
// or only the view, and walking them as Blue would show nothing the Red and Visitor walks do not).
const std::vector<std::string>& control_groups() {
  static const std::vector<std::string> groups = {"Edit", "New", "Advanced", "Cards", "Info-Pages"};
  return groups;
}
// Without a gamemaster what differs is who agrees to a change of what the game keeps: the menus that hold
// it are walked (Blue's things are kept by the same rule in either game, the New menu's windows are the Edit
// menu's, and the info pages ask, as the rules that reveal do, those who hide pieces).
const std::vector<std::string>& games_groups() {
  static const std::vector<std::string> groups = {"Edit", "Facing", "Game", "Advanced", "Cards"};
  return groups;
}
const std::vector<std::string>& board_groups() {
  static const std::vector<std::string> groups = {"Build menu", "Board", "Card menu", "Tool bar"};
  return groups;
}

// What Red is told does not depend on what he does not see. The walk runs on the staged demo as it is, and
// again on a copy: with every piece of Blue's that Red does not see at all taken out, and with those pieces
// (and more like them) standing in both bands of every edge a trim takes, and one of them in Red's own pool.
// Each refusal, count, list and question the walk records (every box, every window's texts, the main window
// after each command), and what Advanced > Resize Board says to a trim of 2, 4 and 6 at each edge, is the
// same in both runs.
class WhatRedIsTold : public KeeperWalk {
 public:
  enum Variant { as_staged = 0, without_blues_hidden = 1, blues_hidden_on_the_edges = 2 };

  // Blue's pieces that Red does not see at all, cards aside.
  std::vector<int> unseen_by_red() {
    std::vector<int> out;
    for (int p = 0; p < unit_count; ++p) {
      const unit_info_struct& u = piece(p);
      if (is_card_piece(p) || u.location == unit_free_location) continue;
      if (keeper_of(Thing::piece_of(p)) == blue && rule_level(p, red) == 0) out.push_back(p);
    }
    return out;
  }
  static void take_out(int p) {
    unit_info_struct& u = piece(p);
    if (u.flags & unit_in_pool) --pool_array[static_cast<std::size_t>(u.location)].count;
    u.location = unit_free_location;
    u.flags = 0;
  }
  static void put_at(int p, int location) {
    take_out(p);
    piece(p).location = location;
  }

  void stage_variant(Variant v) {
    const std::vector<int> unseen = unseen_by_red();
    ASSERT_GE(unseen.size(), 1u) << "the gun out of sight";
    if (v == as_staged) return;
    if (v == without_blues_hidden) {
      for (int p : unseen) take_out(p);
    } else {
      // Both bands of each edge (the first two rows or columns, and the next two), and Red's pool. Along
      // each band the piece stands where Red does not see it (his pieces' sight may reach a band).
      const int rows = map_rows, cols = map_cols;
      struct Band {
        bool across;  // a row (top, bottom), else a column (left, right)
        int line;
      };
      const Band bands[] = {{true, 0},  {true, 3},  {true, rows - 1}, {true, rows - 4},
                            {false, 0}, {false, 3}, {false, cols - 1}, {false, cols - 4}};
      // Blue's pieces on the board out of Red's sight go to the bands, with more like them to fill every
      // band; those in Blue's pool go into Red's.
      std::vector<int> on_board, pooled;
      for (int p : unseen) ((piece(p).flags & unit_in_pool) ? pooled : on_board).push_back(p);
      ASSERT_FALSE(on_board.empty()) << "a piece of Blue's on the board out of Red's sight";
      const int model = on_board.front();
      // Blue's pool pieces that Red is shown by their hidden symbol are listed there as Blue's: the piece
      // for Red's pool is then one more like those on the board that he does not see at all.
      if (pooled.empty()) {
        const int p = add_unit();
        ASSERT_GE(p, 0);
        piece(p) = piece(model);
        rename(p, "Pool Secret");
        pooled.push_back(p);
      }
      const std::size_t placed = std::size(bands);
      while (on_board.size() < placed) {
        const int p = add_unit();
        ASSERT_GE(p, 0);
        piece(p) = piece(model);
        rename(p, ("Edge Secret " + std::to_string(on_board.size())).c_str());
        on_board.push_back(p);
      }
      for (std::size_t i = 0; i < placed; ++i) {
        const Band& b = bands[i];
        const int p = on_board[i];
        const int along = b.across ? cols : rows;
        int at = -1;
        for (int k = 0; k < along && at < 0; ++k) {
          put_at(p, b.across ? b.line * cols + k : k * cols + b.line);
          if (rule_level(p, red) == 0) at = piece(p).location;
        }
        ASSERT_GE(at, 0) << "no place in band " << i << " where Red does not see Blue's piece";
      }
      const int red_pool = force_pool_of(red);
      for (int p : pooled) {
        put_at(p, red_pool);
        piece(p).flags = unit_in_pool;
        ++pool_array[static_cast<std::size_t>(red_pool)].count;
        ASSERT_EQ(rule_level(p, red), 0) << "Blue's piece in Red's pool, hidden from him";
      }
    }
    rebuild_hex_piece_counts();
    window().pick_menu(1005);
    ASSERT_EQ(game_changed, 0);
  }

  // The demo staged anew, as SetUp stages it, in the variant.
  void restage(Variant v) {
    reset_program_state();
    form = nullptr;
    parts = kvr_demo::DemoParts{};
    played = -1;
    ASSERT_NO_FATAL_FAILURE(open_demo([] { rmb_mode = 0; }, blue));
    ASSERT_NO_FATAL_FAILURE(stage_blues_turn());
    ASSERT_NO_FATAL_FAILURE(stage_variant(v));
    if (GetParam().without_gamemaster) {
      ASSERT_NO_FATAL_FAILURE(stage_without_gamemaster(GetParam().role == newcomer, GetParam().blue_hides));
    }
    ASSERT_NO_FATAL_FAILURE(copy_the_game());
  }

  // Advanced > Resize Board, each edge trimmed by 2, 4 and 6 as a person clicks Trim and the arrow: every box
  // shown, by the edge and the count.
  void trims_told(std::map<std::string, std::string>& log) {
    struct Edge {
      const char* name;
      const char* trim;
      const char* arrows;
    };
    const Edge edges[] = {{"top", "optb_2", "updown_1"},
                          {"left", "optb_4", "updown_2"},
                          {"bottom", "optb_6", "updown_3"},
                          {"right", "optb_8", "updown_4"}};
    for (const Edge& e : edges)
      for (int n = 1; n <= 3; ++n) {
        ASSERT_NO_FATAL_FAILURE(open_as_role());
        std::vector<wfc::BoxRecord> boxes;
        {
          wfc::testing::Script s;
          s.answer_unqueued([](const wfc::BoxRecord& b) {
            return b.buttons == wfc::Buttons::yes_no || b.buttons == wfc::Buttons::yes_no_cancel ? wfc::id_yes
                   : b.buttons == wfc::Buttons::retry_cancel ? wfc::id_cancel
                                                             : wfc::id_ok;
          });
          s.on_any_open([&e, n](Form& f) {
            if (f.resource() == "ID_adjust_map_size_form") {
              f.check(e.trim);
              for (int i = 0; i < n; ++i) f.spin(e.arrows, 1);
              f.click("ok_button");
            }
            leave(f);
          });
          window().pick_menu(1115);
          s.deliver_posted();
          boxes = s.boxes();
        }
        std::string& told = log["Advanced > Resize Board: trim the " + std::string(e.name) + " edge by " +
                                std::to_string(2 * n)];
        for (const wfc::BoxRecord& b : boxes) told += b.caption + "\n" + b.text + "\n";
        EXPECT_EQ(map_cols * map_rows, board_locations) << "the trim was made";
      }
  }

  std::map<std::string, std::string> told() {
    std::map<std::string, std::string> log;
    text_log = &log;
    walk(GetParam());
    text_log = nullptr;
    if (!HasFatalFailure()) trims_told(log);
    return log;
  }
};

TEST_P(WhatRedIsTold, WhatRedIsToldIsTheSameWithoutBluesHiddenPieces) {
  const std::map<std::string, std::string> staged = told();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_FALSE(staged.empty());
  const auto v = static_cast<Variant>(GetParam().compared_with);
  const char* variant = v == without_blues_hidden
                            ? "without Blue's hidden pieces"
                            : "with Blue's hidden pieces on every edge and in Red's pool";
  ASSERT_NO_FATAL_FAILURE(restage(v));
  const std::map<std::string, std::string> other = told();
  ASSERT_FALSE(HasFatalFailure());
  for (const auto& [title, text] : staged) {
    auto it = other.find(title);
    if (it == other.end()) {
      ADD_FAILURE() << title << ": walked on the staged demo only";
      continue;
    }
    // The windows left open beside the board are read in no fixed order: the lines are compared as a set.
    auto lines_of = [](const std::string& t) {
      std::multiset<std::string> out;
      std::istringstream in(t);
      for (std::string l; std::getline(in, l);) out.insert(l);
      return out;
    };
    const std::multiset<std::string> a = lines_of(text), b = lines_of(it->second);
    if (a == b) continue;
    std::vector<std::string> only_a, only_b;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(only_a));
    std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(only_b));
    ADD_FAILURE() << title << ": Red is told otherwise " << variant << "\n  staged only: "
                  << (only_a.empty() ? "" : only_a.front()) << "\n  " << variant
                  << " only: " << (only_b.empty() ? "" : only_b.front());
  }
  for (const auto& [title, text] : other)
    if (!staged.count(title)) ADD_FAILURE() << title << ": walked " << variant << " only";
}

// Red in the game with a gamemaster, over the menus whose commands check what they touch; the newcomer in
// the game without one, where Blue still hides his pieces.
const std::vector<std::string>& touching_groups() {
  static const std::vector<std::string> groups = {"Edit", "New", "Advanced", "Cards"};
  return groups;
}

INSTANTIATE_TEST_SUITE_P(Shares, WhatRedIsTold,
                         ::testing::Values(Share{"RedWithout", red, touching_groups(), false, false, 1},
                                           Share{"RedOnTheEdges", red, touching_groups(), false, false, 2},
                                           Share{"NewcomerWithout", newcomer, games_groups(), true, true, 1},
                                           Share{"NewcomerOnTheEdges", newcomer, games_groups(), true, true,
                                                 2}),
                         [](const ::testing::TestParamInfo<Share>& i) { return std::string(i.param.name); });

void PrintTo(const Share& s, std::ostream* os) {
  *os << s.name;
}

INSTANTIATE_TEST_SUITE_P(Shares, KeeperWalk,
                         ::testing::Values(Share{"RedMenuBar", red, menu_bar_groups()},
                                           Share{"RedBoard", red, board_groups()},
                                           Share{"VisitorMenuBar", visitor, menu_bar_groups()},
                                           Share{"VisitorBoard", visitor, board_groups()},
                                           Share{"BlueMenus", blue, control_groups()},
                                           Share{"BlueBoard", blue, board_groups()},
                                           Share{"NoGamemasterRed", red, games_groups(), true},
                                           Share{"NoGamemasterNewcomer", newcomer, games_groups(), true}),
                         [](const ::testing::TestParamInfo<Share>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace kvrgame::test
