// kvrfile: the play program's own readers and writers from the command line, for tests, benchmarks and
// anyone checking a file by hand (tests/tools/README.md). Every load runs the program's loader under the
// scripted mode: each message box is printed and answered from the command line instead of waiting for a
// person, and each file dialog takes the next --pick path or is cancelled.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "boardeditor/board/board_commands.h"
#include "boardeditor/board/board_files.h"
#include "boardeditor/board/board_model.h"
#include "boardeditor/board/hand_over.h"
#include "game/data/convert/v1_files.h"
#include "game/data/forms/rename_version1_file_form.h"
#include "game/data/model/board.h"
#include "game/data/model/color_palette.h"
#include "game/data/files/game_file.h"
#include "game/data/model/game_model.h"
#include "game/data/model/hand_over.h"
#include "game/data/files/info_page.h"
#include "game/data/files/map_file.h"
#include "game/data/model/message_boxes.h"
#include "game/data/files/open_game.h"
#include "game/data/files/program_lists.h"
#include "game/data/model/random.h"
#include "game/data/files/save_game.h"
#include "game/data/files/symbol_set.h"
#include "game/pieces/tables/flip_defs.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/pools/tables/card_decks.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "game/replay/record/turns.h"
#include "game/data/files/base_map_list.h"
#include "game/data/files/digital_maps.h"
#include "game/main/main_services.h"
#include "game/view/draw_board.h"
#include "game/view/view_buffers.h"
#include "game/view/view_state.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/bmp_file.h"
#include "platform/shell/program_folder.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "platform/base/file_stream.h"
#include "platform/wfc/message_box.h"
#include "symbols/set/set_files.h"
#include "symbols/set/set_model.h"
#include "symbols/set/set_prefs.h"
#include "tests/support/board_renders.h"

namespace {

using namespace kvrgame;

const char* const usage_text =
    "usage: kvrfile [--with kvrgame|kvrmap] [--answer ok|yes|no|cancel] [--pick PATH]... [--name NAME] COMMAND\n"
    "               ARGUMENTS\n"
    "\n"
    "Runs the play program's loaders and writers on its files. Every message box the code shows is\n"
    "printed as 'box: caption | text' and answered with --answer (default cancel; a box without that\n"
    "button takes the answer that commits to least). Each file dialog takes the next --pick path, or is\n"
    "cancelled when none is left (and the cancel confirmed when the program asks); each is printed as\n"
    "'dialog: title | path' or 'dialog: title | cancel'. Exit code 0 when the command succeeded, 1 when\n"
    "it failed, 2 for a command line it does not understand.\n"
    "\n"
    "A version-1 game, board or set given to game, board or set is converted by the program's own code:\n"
    "each name question is answered with --name (default: the name proposed), the new board and game are\n"
    "saved under that name beside the file given (unless --pick paths are left for their dialogs), and\n"
    "every file written, renamed or relinked is printed as 'converted: ...' before the summary.\n"
    "\n"
    "commands:\n"
    "  set FILE.SET                 load a symbol set, print its counts and sizes\n"
    "  board FILE.MAP               load a board with its set, print its size and lists\n"
    "  game FILE.OPS                open a saved game with its board and set, print what it holds (and an\n"
    "                               auto-save copy, what it says of the run that wrote it)\n"
    "  replay FILE.OPS              open a saved game and print each action of its replay: its kind, what\n"
    "                               a record of a piece or card leaving, of a pool deleted or reordered, or\n"
    "                               of a move whose pieces were found on the way holds beyond it, the\n"
    "                               moves of a stack order, and who recorded it (the player and how he\n"
    "                               logged on)\n"
    "  resave-set IN.SET FOLDER     load a set, write it into FOLDER (made when missing)\n"
    "  resave-board IN.MAP OUT.MAP  load a board, write it to OUT.MAP\n"
    "  resave-game IN.OPS OUT.OPS   open a game, write it to OUT.OPS as Save As does\n"
    "  import-source GAME.OPS       read a saved game as the import from another game reads it, print\n"
    "                               its classes and pieces\n"
    "  cards FILE                   open a game (or read one deck's card set, FILE.SET) and print its card\n"
    "                               base and, per deck, its number, cards, card names in order and strips\n"
    "  sym-set FILE.set             open a set as the symbol editor does (its reader and strip check; a\n"
    "                               version-253 set is rewritten as 252), print its counts and sizes\n"
    "  resave-sym-set IN.set FOLDER copy a set's files into FOLDER (made when missing) and write the set\n"
    "                               there with the symbol editor's writer\n"
    "  hand-over temp_sim.fil       read kvrbase's hand-over file as the board editor does, print the\n"
    "                               board size, the set and the scan sheets with their positions\n"
    "  render GAME.OPS ZOOM OUT.png [--size W H] [--whole]\n"
    "                               open a game and draw the board view (default 800 x 600) or the\n"
    "                               whole board at zoom level 1, 2 or 3 as a visitor sees it\n"
    "  render-board FILE.MAP ZOOM OUT.png [--size W H] [--whole]\n"
    "                               open a board with its set and draw it without pieces from its top-left\n"
    "                               corner (default 800 x 600), or the whole board, at zoom level 1, 2 or 3\n"
    "  --help                       this text\n"
    "\n"
    "--with kvrmap runs the board editor's readers, writers and drawing instead: board, resave-board and\n"
    "render-board only.\n";

struct Options {
  int answer = wfc::id_cancel;
  // The board editor's code instead of the play program's.
  bool kvrmap = false;
  std::vector<std::string> picks;
  bool whole = false;
  int width = 800;
  int height = 600;
  bool named = false;
  std::string name;                // --name
  std::vector<std::string> words;  // the command and its arguments
};

// name: value lines, in order.
using Summary = std::vector<std::pair<std::string, std::string>>;

std::string absolute(const std::string& path) {
  return QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString();
}

// A box's text on one line: each line break written as "\n".
std::string one_line(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\n' || c == '\r') {
      out += "\\n";
      // "\n\r" and "\r\n" are one break.
      if (i + 1 < text.size() && (text[i + 1] == '\n' || text[i + 1] == '\r') && text[i + 1] != c) ++i;
    } else {
      out += c;
    }
  }
  return out;
}

std::string three(const int (&v)[3]) {
  return std::to_string(v[0]) + " " + std::to_string(v[1]) + " " + std::to_string(v[2]);
}

std::string strip_sizes_text(const strip_sizes& s) {
  std::string out;
  for (int z = 0; z < 3; ++z) {
    if (z) out += " ";
    out += std::to_string(s.width[z]) + "x" + std::to_string(s.height[z]);
  }
  return out;
}

// Records before the first one `is_end` matches (or all of them).
template <class Table, class IsEnd>
int count_until(const Table& table, IsEnd is_end) {
  int n = 0;
  for (std::size_t i = 0; i < table.size() && !is_end(table[i]); ++i) ++n;
  return n;
}

// ---------------------------------------------------------------------------------------------------
// Loading

bool load_set(const std::string& path) {
  sym_set_path = wfc::WFilePath(path);
  file_resolved = 1;
  dialog_param = 1;
  return load_symbol_set();
}

bool load_board(const std::string& path) {
  map_file_path = wfc::WFilePath(path);
  file_resolved = 1;
  dialog_param = 1;
  return load_map_file();
}

// As the control panel starts a recent game: the game is entry 0 of the recent list.
bool load_game(const std::string& path) {
  for (auto& g : recent_games) g = wfc::WFilePath();
  recent_games[0] = wfc::WFilePath(path);
  recent_game_to_open = 0;
  return open_game();
}

// ---------------------------------------------------------------------------------------------------
// Summaries

void summarise_set(Summary& s) {
  s.push_back({"set version", std::to_string(current_set.sym_set_version)});
  s.push_back({"terrain symbols", std::to_string(current_set.hex_sym_dat.size())});
  s.push_back({"piece symbols", std::to_string(current_set.unit_sym_dat.size())});
  s.push_back({"mask symbols", std::to_string(current_set.mask_sym_dat.size())});
  s.push_back({"hexagon cells", sym_set_flag1 ? "yes" : "no"});
  s.push_back({"cell sizes", three(hex_width_by_zoom)});
  s.push_back({"terrain strips", strip_sizes_text(sym_set_sizes.terrain)});
  s.push_back({"piece strips", strip_sizes_text(sym_set_sizes.units)});
  s.push_back({"mask strips", strip_sizes_text(sym_set_sizes.masks)});
}

const char* grid_name(int g) {
  switch (g) {
    case 1: return "hex columns";
    case 2: return "hex rows";
    case 3: return "squares";
  }
  return "unknown";
}

void summarise_board(Summary& s) {
  s.push_back({"set", sym_set_path.file_name()});
  s.push_back({"columns", std::to_string(map_cols)});
  s.push_back({"rows", std::to_string(map_rows)});
  s.push_back({"locations", std::to_string(hex_count)});
  s.push_back({"grid type", std::to_string(grid_type) + " (" + grid_name(grid_type) + ")"});
  s.push_back({"place names",
               std::to_string(count_until(placename_array, [](const auto& r) { return r.hex == end_location; }))});
  s.push_back({"hexsides",
               std::to_string(count_until(hexside_array, [](const auto& r) { return r.hex == end_location; }))});
  s.push_back({"hexline types",
               std::to_string(count_until(hexline_type_array, [](const auto& r) { return r.pen_style == 0; }))});
  s.push_back({"hexlines",
               std::to_string(count_until(hexline_array, [](const auto& r) { return r.hex == end_location; }))});
  s.push_back({"attributes", std::to_string(count_until(hex_attribute_array,
                                                        [](const auto& r) { return r.hex == end_location; }))});
  s.push_back({"mapsheets",
               std::to_string(count_until(mapsheet_array, [](const auto& r) { return r.style == 0; }))});
  s.push_back({"overlay symbol", grid_symbol == end_location ? std::string("none") : std::to_string(grid_symbol)});
  std::string order;
  for (int i = 0; i < 8; ++i) order += (i ? " " : "") + std::to_string(draw_order[i]);
  s.push_back({"drawing order", order});
  // The pictures under the board, only where the board has them: sizes per zoom level, "none" for a level
  // without its bitmap.
  auto size_of = [](const gdi::Bitmap& b) {
    return b.empty() ? std::string("none") : std::to_string(b.width()) + " x " + std::to_string(b.height());
  };
  if (!base_board_bitmaps[0].empty() || !base_board_bitmaps[1].empty() || !base_board_bitmaps[2].empty())
    s.push_back({"digital maps", size_of(base_board_bitmaps[0]) + ", " + size_of(base_board_bitmaps[1]) + ", " +
                                     size_of(base_board_bitmaps[2])});
  int scans = 0, scan_bitmaps = 0;
  for (const auto& m : base_maps_array) {
    if (m.name[0] == 0) break;
    ++scans;
    for (const auto& b : m.bitmaps) scan_bitmaps += b.empty() ? 0 : 1;
  }
  if (scans)
    s.push_back({"base maps", std::to_string(scans) + " (" + std::to_string(scan_bitmaps) + " of " +
                                  std::to_string(3 * scans) + " bitmaps loaded)"});
}

// How the maker of an action proved who he was, as the saved game stores it.
const char* standing_text(replay_standing by) {
  switch (by) {
    case replay_standing::own_password:
      return "own password";
    case replay_standing::no_password:
      return "no password";
    case replay_standing::new_password:
      return "password new in its sitting";
    case replay_standing::gamemaster:
      return "gamemaster";
    case replay_standing::visitor:
      return "visitor";
    case replay_standing::nobody:
      return "nobody logged on";
    case replay_standing::unknown:
      break;
  }
  return "unknown";
}

// Who recorded the action opened at `opener`: the player's name and how he stood, "Visitor", "nobody",
// "a deleted player" or "unknown".
std::string maker_text(int opener) {
  const replay_maker m = replay_action_maker(opener);
  if (m.standing == replay_standing::unknown) return "unknown";
  if (m.standing == replay_standing::visitor) return "Visitor";
  if (m.standing == replay_standing::nobody) return "nobody";
  const std::string who = m.player == 255 ? std::string("a deleted player") : player_name(m.player);
  return who + " (" + standing_text(m.standing) + ")";
}

// The makers of the replay's actions and how many each recorded, in the order they first come.
std::string makers_text() {
  std::vector<std::pair<std::string, int>> counts;
  for (int opener : replay_action_openers()) {
    const std::string who = maker_text(opener);
    auto it = std::find_if(counts.begin(), counts.end(), [&who](const auto& c) { return c.first == who; });
    if (it == counts.end())
      counts.push_back({who, 1});
    else
      ++it->second;
  }
  std::string out;
  for (const auto& [who, n] : counts) out += (out.empty() ? "" : ", ") + who + " " + std::to_string(n);
  return out.empty() ? "none" : out;
}

void summarise_game(Summary& s) {
  s.push_back({"version", std::to_string(loaded_game_version)});
  s.push_back({"board", map_file_path.file_name()});
  s.push_back({"set", sym_set_path.file_name()});
  std::string turn = std::to_string(game_turn);
  std::string name = turn_name(game_turn).bytes();
  if (!name.empty()) turn += " (" + name + ")";
  s.push_back({"turn", turn});
  // Decks only where a game has them, with what their card sets gave when they were loaded again.
  int decks = 0, cards = 0, symbols = 0;
  for (int k = 0; k < pool_end_index(); ++k) {
    const pool_struct& pool = pool_array[static_cast<std::size_t>(k)];
    if (pool.count == pool_free_count || pool.type != pool_type_deck) continue;
    cards += pool.count;
    if (decks < max_decks) symbols += card_symbol_count(decks);
    ++decks;
  }
  if (decks)
    s.push_back({"card decks", std::to_string(decks) + " (" + std::to_string(cards) + " cards, " +
                                   std::to_string(symbols) + " card symbols)"});

  int classes = 0;
  for (std::size_t i = 0, end = class_end_index(); i < end; ++i)
    if (class_array[i].symbol != class_free_symbol) ++classes;
  s.push_back({"classes", std::to_string(classes)});

  int on_board = 0, in_pools = 0, free_slots = 0;
  for (int i = 0; i < unit_count && static_cast<std::size_t>(i) < unit_info.size(); ++i) {
    const unit_info_struct& u = unit_info[static_cast<std::size_t>(i)];
    if (u.location == unit_free_location)
      ++free_slots;
    else if (u.flags & unit_in_pool)
      ++in_pools;
    else if (u.location >= 0 && u.location < hex_count)
      ++on_board;
  }
  s.push_back({"pieces on the board", std::to_string(on_board)});
  s.push_back({"pieces in pools", std::to_string(in_pools)});
  s.push_back({"free piece slots", std::to_string(free_slots)});
  s.push_back({"players", std::to_string(player_count())});

  int pools = 0;
  for (std::size_t i = 0; i < pool_array.size() && pool_array[i].count != pool_end_count; ++i)
    if (pool_array[i].count != pool_free_count) ++pools;
  s.push_back({"pools", std::to_string(pools)});
  // Who owns each pool, deck and hand, in table order: a file that lost its owners reads all as open.
  std::string owners;
  for (std::size_t i = 0; i < pool_array.size() && pool_array[i].count != pool_end_count; ++i) {
    if (pool_array[i].count == pool_free_count) continue;
    const int owner = pool_array[i].owner;
    owners += (owners.empty() ? "" : ", ") + (owner == owner_all_players ? std::string("Open to All")
                                              : owner == owner_no_player ? std::string("Hidden to All")
                                              : owner < player_count()   ? player_name(owner)
                                                                         : "player " + std::to_string(owner));
  }
  if (!owners.empty()) s.push_back({"pool owners", owners});
  s.push_back({"stack definitions",
               std::to_string(count_until(stack_array, [](const auto& r) { return r.symbol == stack_end_symbol; }))});
  s.push_back({"facing definitions",
               std::to_string(count_until(facing_array, [](const auto& r) { return r.direction == 0; }))});
  s.push_back({"flip definitions", std::to_string(count_until(flip_def_array, [](const auto& r) {
                 return r.parent_class == flip_end_class;
               }))});
  int dots = 0;
  for (const auto& d : status_dot_defs)
    if (d.kind & 0x0F) ++dots;
  s.push_back({"status dots", std::to_string(dots)});
  int named = 0;
  for (std::size_t i = 0; i < turn_name_array.size() && turn_name_array[i].name[0] != 0; ++i)
    if (turn_name_array[i].name[0] != 1) ++named;
  s.push_back({"turn names", std::to_string(named)});
  s.push_back({"replay length", std::to_string(replay_stream_length())});
  s.push_back({"replay actions", std::to_string(replay_action_openers().size())});
  s.push_back({"replay makers", makers_text()});
  // What the game keeps of a cut file it was taken from, to tell whoever opens it.
  s.push_back({"taken from a cut file", taken_from_cut_file.part == 0
                                            ? std::string("no")
                                            : "cut short " + cut_place(taken_from_cut_file)});
  int pages = 0;
  for (const auto& p : ip_array)
    if (p.kind != 0) ++pages;
  s.push_back({"info pages", std::to_string(pages)});
  for (int i = 0; i < info_page_slots; ++i) {
    const auto& p = ip_array[i];
    if (p.kind == 0) continue;
    s.push_back({"info page " + std::to_string(i), std::string(p.kind == 'T' ? "text" : "picture") + " " + p.name});
  }
}

// ---------------------------------------------------------------------------------------------------
// Commands

bool cmd_set(const Options& o, Summary& s) {
  if (!load_set(absolute(o.words[1]))) return false;
  summarise_set(s);
  return true;
}

// The set as the symbol editor holds it.
void summarise_sym_set(int first_byte, Summary& s) {
  using namespace kvrsym;
  auto sizes = [](const StripSize (&v)[3]) {
    std::string out;
    for (int z = 0; z < 3; ++z) out += (z ? " " : "") + std::to_string(v[z].width) + "x" + std::to_string(v[z].height);
    return out;
  };
  s.push_back({"version read", std::to_string(first_byte)});
  s.push_back({"version now", std::to_string(SetVersion)});
  s.push_back({"cell style", std::to_string(HexOrient)});
  s.push_back({"hex set", HexSet ? "yes" : "no"});
  s.push_back({"converted", ConvertedSet ? "yes" : "no"});
  s.push_back({"terrain symbols", std::to_string(TerrainCount)});
  s.push_back({"piece symbols", std::to_string(UnitCount)});
  s.push_back({"mask symbols", std::to_string(MaskCount)});
  s.push_back({"cell sizes", three(HexSize)});
  s.push_back({"terrain strips", sizes(TerrainStripSize)});
  s.push_back({"piece strips", sizes(UnitStripSize)});
  s.push_back({"mask strips", sizes(MaskStripSize)});
  s.push_back({"row limits", three(RowLimit)});
  s.push_back({"strip files", std::to_string(CheckStrips())});
}

bool open_sym_set(const std::string& path) {
  kvrsym::SetStartFolder();
  kvrsym::AllocSymTables();
  kvrsym::FileText = path;
  if (kvrsym::SetFileVersion() == 1) {
    wfc::message_box("Set Conversion...",
                     "This set appears to be in KVR 1 Format.\rPlease convert this set using the KVR 2 Play Game program.",
                     wfc::Icon::none);
    return false;
  }
  return kvrsym::OpenSetFile(path) == 1;
}

int first_byte_of(const std::string& path) {
  wfc::ByteReader in;
  return in.open(path) ? in.get() : -1;
}

bool cmd_sym_set(const Options& o, Summary& s) {
  const std::string path = absolute(o.words[1]);
  const int first = first_byte_of(wfc::resolve_existing(path));
  if (!open_sym_set(path)) return false;
  summarise_sym_set(first, s);
  return true;
}

// The background board utility's hand-over file, read as the board editor's new-board dialog reads it.
bool cmd_hand_over(const Options& o, Summary& s) {
  wfc::ByteReader in;
  const std::string path = wfc::resolve_existing(absolute(o.words[1]));
  if (path.empty() || !in.open(path)) {
    wfc::message_box("File Error", "Could not open file: " + o.words[1], wfc::Icon::error);
    return false;
  }
  kvrmap::HandOver h;
  const kvrmap::HandOverResult r = kvrmap::ReadHandOver(in.bytes(), h);
  if (r != kvrmap::HandOverResult::ok) {
    s.push_back({"refused", r == kvrmap::HandOverResult::too_large       ? "board size"
                            : r == kvrmap::HandOverResult::path_too_long ? "set path"
                                                                         : "sheet list"});
    return false;
  }
  s.push_back({"columns", std::to_string(h.cols)});
  s.push_back({"rows", std::to_string(h.rows)});
  s.push_back({"set", h.set_path});
  if (!h.set_name_closed) s.push_back({"set name closed", "no"});
  s.push_back({"sheets", std::to_string(h.base_maps.empty() ? 0 : h.base_maps.size() - 1)});
  for (std::size_t i = 0; i + 1 < h.base_maps.size(); ++i) {
    const auto& e = h.base_maps[i];
    char pos[160];
    std::snprintf(pos, sizeof pos, " at %.0f,%.0f %.0f,%.0f %.0f,%.0f", static_cast<double>(e.x[0]),
                  static_cast<double>(e.y[0]), static_cast<double>(e.x[1]), static_cast<double>(e.y[1]),
                  static_cast<double>(e.x[2]), static_cast<double>(e.y[2]));
    s.push_back({"sheet " + std::to_string(i + 1), std::string(e.name) + pos});
  }
  return true;
}

bool cmd_resave_sym_set(const Options& o, Summary& s) {
  const std::string in = wfc::resolve_existing(absolute(o.words[1]));
  if (in.empty()) {
    wfc::message_box("Error", "The symbol set file " + o.words[1] + " could not be opened.", wfc::Icon::error);
    return false;
  }
  std::string folder = absolute(o.words[2]);
  QDir().mkpath(QString::fromStdString(folder));
  if (!folder.empty() && folder.back() != '/') folder += '/';
  // As the symbol editor's Save As: the set's eleven files as they are, then the set opened and written there.
  const std::string out = folder + wfc::WFilePath(in).file_name();
  const std::string in_base = in.substr(0, in.size() - 4), out_base = out.substr(0, out.size() - 4);
  int written = 0;
  if (!kvrsym::CopyFileBlocks(in, out)) {
    wfc::message_box("Error", "Could not write " + out + ".", wfc::Icon::error);
    return false;
  }
  ++written;
  for (const char* suffix : {"-t1.bmp", "-t2.bmp", "-t3.bmp", "-u1.bmp", "-u2.bmp", "-u3.bmp", "-m1.bmp",
                             "-m2.bmp", "-m3.bmp", ".sdx"}) {
    const std::string from = wfc::resolve_existing(in_base + suffix);
    if (from.empty()) continue;
    const std::string to = out_base + from.substr(in_base.size());
    if (!kvrsym::CopyFileBlocks(from, to)) {
      wfc::message_box("Error", "Could not write " + to + ".", wfc::Icon::error);
      return false;
    }
    ++written;
  }
  const int first = first_byte_of(out);
  if (!open_sym_set(out) || !kvrsym::WriteSet()) return false;
  s.push_back({"written", wfc::WFilePath(out).file_name()});
  s.push_back({"files written", std::to_string(written)});
  summarise_sym_set(first, s);
  return true;
}

// The first six sections, as "Import Class/Unit Data (other Game)" reads them from its source.
bool cmd_import_source(const Options& o, Summary& s) {
  wfc::ByteReader in;
  if (!in.open(absolute(o.words[1]))) {
    game_file_error_box("Could not open selected file!");
    return false;
  }
  ImportSource source;
  const bool ok = read_import_sections(in, source);
  auto count = [](std::size_t size) { return std::to_string(size > 0 ? size - 1 : 0); };
  s.push_back({"source classes", count(source.classes.size())});
  s.push_back({"source pieces", count(source.pieces.size())});
  for (std::size_t k = 0; k + 1 < source.classes.size(); ++k)
    s.push_back({"class " + std::to_string(k), std::string(source.classes[k].name, strnlen(source.classes[k].name, 25))});
  return ok;
}

bool cmd_board(const Options& o, Summary& s) {
  if (!load_board(absolute(o.words[1]))) return false;
  summarise_board(s);
  return true;
}

// What an auto-save copy says of the sitting that wrote it: the game file it goes on from (by its bytes'
// hash), when, the turn, and whose unsaved play it holds.
void summarise_sitting(const std::string& path, Summary& s) {
  std::vector<std::uint8_t> bytes;
  SittingMark mark;
  if (!wfc::read_whole_file(path, bytes) || !sitting_mark_at_end_of_game(bytes, mark)) {
    s.push_back({"auto-save of", "no"});
    return;
  }
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llX", static_cast<unsigned long long>(mark.continues));
  std::string play;
  for (const auto& [player, actions] : mark.unsaved)
    play += (play.empty() ? "" : ", ") +
            (player < 0 ? std::string("nobody or the Visitor") : "player " + std::to_string(player)) + " " +
            std::to_string(actions);
  s.push_back({"auto-save of", std::string("the game file of hash ") + hash + ", written at " +
                                   std::to_string(mark.written) + ", turn " + std::to_string(mark.turn) +
                                   ", unsaved play: " + (play.empty() ? "none" : play)});
}

bool cmd_game(const Options& o, Summary& s) {
  if (!load_game(absolute(o.words[1]))) return false;
  summarise_game(s);
  summarise_sitting(absolute(o.words[1]), s);
  return true;
}

// One line per action of the replay: its kind, and what the records of things leaving the game, of pools
// deleted or reordered and of moves whose pieces were found on the way hold beyond it; the moves of
// records in the table that a stack-order action holds.
std::string replay_action_text(int opener) {
  const int kind = replay_array[static_cast<std::size_t>(opener) + 1];
  std::string text = "kind " + std::to_string(kind);
  replay_sight_record r;
  replay_pool_renumbering n;
  if (replay_sight_record_at(opener, r)) {
    const int piece = replay_pair_at(opener + 3), pool = replay_pair_at(opener + 12);
    text += std::string(r.card ? ", card " : ", piece ") + std::to_string(piece);
    text += r.from_pool >= 0 ? ", from pool " + std::to_string(r.from_pool) : std::string(", from the board");
    text += replay_array[static_cast<std::size_t>(opener) + 11] != 0 ? ", into pool " + std::to_string(pool)
                                                                     : std::string(", out of the game");
    text += ", by " + std::to_string(r.doer);
    if (r.told_only_to_those_who_saw) text += ", told only to those who saw it";
    text += ", seen " + std::to_string(r.everyone_else) + " by everyone else";
    for (const auto& [player, sight] : r.listed)
      text += ", " + std::to_string(sight) + " by " + std::to_string(player);
  } else if (replay_pool_renumbering_at(opener, n)) {
    if (n.deleted()) {
      text += ", pool " + std::to_string(n.pool) + " deleted";
      if (n.named()) text += ": " + n.name;
    } else {
      text += ", pools from " + std::to_string(n.pool) + " reordered";
      for (std::size_t k = 0; k < n.moved_from.size(); ++k)
        text += (k ? ", " : ": ") + std::to_string(n.moved_from[k]);
    }
    text += ", by " + std::to_string(n.player);
  } else if (replay_move m; kind == replay_kind_move && replay_move_at(opener, m)) {
    // The moved pieces the enemy found on the way: where each was found, and how hidden it was before; and
    // how many movement actions record the move.
    for (const move_found_entry& e : m.found)
      text += ", piece " + std::to_string(m.pieces[static_cast<std::size_t>(e.place)].piece) +
              " found at path entry " + std::to_string(e.step) + ", hidden " + std::to_string(e.hidden_before) +
              " before";
    if (m.parts > 1) text += ", in " + std::to_string(m.parts) + " parts";
  } else if (kind == replay_kind_stack_order) {
    // Each move of a record in the table, from its place to its new one; a re-stack's records all.
    const std::vector<std::pair<int, int>> moves = replay_stack_moves_at(opener);
    if (replay_action_end(opener) > opener + 6)
      text +=
          ", a re-stack of " + std::to_string(moves.size()) + (moves.size() == 1 ? " record" : " records");
    for (std::size_t k = 0; k < moves.size(); ++k)
      text += (k ? ", " : ": ") + std::to_string(moves[k].first) + " to " + std::to_string(moves[k].second);
  }
  // What each watcher saw of a placement, a move or a class change when it was made: each entry (the piece
  // placed and where it came from, each moved piece, the piece in its old class and in its new one).
  if (std::vector<replay_watchers_sight> made; replay_sight_as_made_at(opener, made)) {
    text += ", as made:";
    for (std::size_t e = 0; e < made.size(); ++e) {
      text += (e ? "; seen " : " seen ") + std::to_string(made[e].everyone_else) + " by everyone else";
      for (const auto& [player, sight] : made[e].listed)
        text += ", " + std::to_string(sight) + " by " + std::to_string(player);
    }
  }
  return text;
}

bool cmd_replay(const Options& o, Summary& s) {
  if (!load_game(absolute(o.words[1]))) return false;
  const std::vector<int> openers = replay_action_openers();
  s.push_back({"replay actions", std::to_string(openers.size())});
  for (std::size_t i = 0; i < openers.size(); ++i)
    s.push_back({"action " + std::to_string(i + 1), replay_action_text(openers[i]) + ", " + maker_text(openers[i])});
  return true;
}

void summarise_deck(Summary& s, int n) {
  const std::string d = "deck " + std::to_string(n);
  const int count = card_symbol_count(n - 1);
  s.push_back({d + " card symbols", std::to_string(count)});
  std::string names;
  for (int i = 0; i < count; ++i) {
    const card_symbol_struct& c = card_set_symbols[n - 1][static_cast<std::size_t>(i)];
    names += (i ? ", " : "") + std::string(c.name, strnlen(c.name, sizeof c.name));
  }
  s.push_back({d + " order", names});
  std::string strips;
  for (int z = 0; z < 3; ++z) {
    const gdi::Bitmap& b = card_strip_bitmaps[n - 1][z];
    strips += (z ? ", " : "") + (b.empty() ? std::string("none")
                                           : std::to_string(b.width()) + " x " + std::to_string(b.height()));
  }
  s.push_back({d + " strips", strips});
}

// A game: its card base and every deck it reloaded. A deck's ".SET": that deck alone, its number taken from
// the "-C" that ends its name (1 when none does), its strips beside it.
bool cmd_cards(const Options& o, Summary& s) {
  const std::string path = absolute(o.words[1]);
  wfc::WFilePath p(path);
  std::string ext = p.extension();
  for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (ext == ".SET") {
    const std::string name = p.name();
    int n = 1;
    const std::size_t at = name.rfind("-C");
    if (at == std::string::npos) {
      const std::size_t lower = name.rfind("-c");
      if (lower != std::string::npos) n = std::atoi(name.c_str() + lower + 2);
    } else {
      n = std::atoi(name.c_str() + at + 2);
    }
    if (n < 1 || n > max_decks) n = 1;
    s.push_back({"deck number", std::to_string(n)});
    if (!read_card_symbol_set(path, n)) {
      execution_message_box("Card SET file error.");
      return false;
    }
    bool ok = true;
    for (int z = 0; z < 3 && ok; ++z)
      ok = load_card_strip_bitmap(p.folder() + p.name() + std::to_string(z + 1) + ".BMP", n, z);
    // A card that lies past its strip is the set's damage, as the deck loading finds it.
    if (ok && !card_rects_fit_strips(n)) {
      execution_message_box("Card SET file error.");
      ok = false;
    }
    summarise_deck(s, n);
    return ok;
  }
  if (!load_game(path)) return false;
  s.push_back({"card base", card_set_path.empty() ? std::string("none") : card_set_path.file_name()});
  const int pools = pool_end_index();
  int deck = 0;
  bool ok = true;
  for (int k = 0; k < pools; ++k) {
    const pool_struct& pool = pool_array[static_cast<std::size_t>(k)];
    if (pool.count == pool_free_count || pool.type != pool_type_deck) continue;
    ++deck;
    const std::string d = "deck " + std::to_string(deck);
    s.push_back({d, std::string(pool.name, strnlen(pool.name, sizeof pool.name)) + ", pool " + std::to_string(k) +
                        ", " + std::to_string(pool.count) + " cards"});
    summarise_deck(s, deck);
    if (deck <= max_decks && card_symbol_count(deck - 1) == 0) ok = false;
  }
  s.push_back({"decks", std::to_string(deck)});
  return ok;
}

bool copy_file(const std::string& from, const std::string& to) {
  wfc::ByteReader in;
  return in.open(from) && wfc::write_file_safely(to, in.bytes());
}

// Into the folder (made when missing): the set file as the writer expects it (the loader keeps the pieces in
// display order and the terrain strip sizes one smaller), written by the program's set writer; the strips by
// the bitmap writer; the display order and digital maps as they were.
bool cmd_resave_set(const Options& o, Summary& s) {
  const std::string in = absolute(o.words[1]);
  if (!load_set(in)) return false;
  std::string folder = absolute(o.words[2]);
  QDir().mkpath(QString::fromStdString(folder));
  if (!folder.empty() && folder.back() != '/') folder += '/';
  const std::string loaded = sym_set_path.path();
  const std::string name = sym_set_path.name();
  if (!read_set_file()) return false;
  grid_type = current_set.sym_set_grid_byte;
  sym_set_path = wfc::WFilePath(folder + name + ".SET");
  if (!write_set_file()) return false;
  int written = 1;
  for (char kind : {'T', 'U', 'M'}) {
    for (int z = 1; z <= 3; ++z) {
      const gdi::Bitmap& b = kind == 'T'   ? terrain_strip_bitmaps[z - 1]
                             : kind == 'U' ? unit_strip_bitmaps[z - 1]
                                           : mask_strip_bitmaps[z - 1];
      if (b.empty()) continue;
      std::string to = folder + name + "-" + kind + static_cast<char>('0' + z) + ".BMP";
      if (!gdi::write_bmp_file(to, b)) {
        symbol_file_error_box("Could not write " + wfc::WFilePath(to).file_name() + ".");
        return false;
      }
      ++written;
    }
  }
  // The display order and the digital maps go along as they are.
  std::vector<std::pair<std::string, std::string>> copies;
  std::string sdx = sdx_path(loaded);
  if (!sdx.empty()) copies.push_back({sdx, folder + name + ".SDX"});
  for (int z = 1; z <= 3; ++z) {
    std::string map = wfc::resolve_existing(digital_map_path(loaded, z));
    if (!map.empty()) copies.push_back({map, folder + wfc::WFilePath(digital_map_path(sym_set_path.path(), z)).file_name()});
  }
  for (const auto& [from, to] : copies) {
    if (!copy_file(from, to)) {
      symbol_file_error_box("Could not write " + wfc::WFilePath(to).file_name() + ".");
      return false;
    }
    ++written;
  }
  s.push_back({"files written", std::to_string(written)});
  return true;
}

bool cmd_resave_board(const Options& o, Summary& s) {
  if (!load_board(absolute(o.words[1]))) return false;
  map_file_path = wfc::WFilePath(absolute(o.words[2]));
  if (!write_map_file()) return false;
  s.push_back({"written", map_file_path.file_name()});
  return true;
}

bool cmd_resave_game(const Options& o, Summary& s) {
  if (!load_game(absolute(o.words[1]))) return false;
  const wfc::WFilePath old_path = game_file_path;
  game_file_path = wfc::WFilePath(absolute(o.words[2]));
  // The generator starts from the same state on every run, so the password fillers and with them the whole
  // file come out the same each time a game is rewritten.
  seed_random(1);
  // As Save As writes a game under a new name: its info pages (and card files) go along, and the question
  // whether to copy the board into a new folder is answered by --answer.
  if (!save_game_under_new_name(old_path)) return false;
  s.push_back({"written", game_file_path.file_name()});
  return true;
}

bool cmd_render(const Options& o, Summary& s) {
  const int zoom = std::atoi(o.words[2].c_str());
  if (!load_game(absolute(o.words[1]))) return false;
  // As the program shows a game it has just opened: to the visitor (nobody's player), from the board's
  // top-left corner.
  logged_on_player = -1;
  init_colour_palette();
  view_top_left_hex = 0;
  zoom_level = static_cast<std::uint8_t>(zoom - 1);
  gdi::Canvas canvas;
  gdi::Bitmap whole;
  const gdi::Bitmap* image = &whole;
  if (o.whole) {
    if (!draw_board_to_canvas(canvas, whole)) return false;
  } else {
    map_view_width = o.width;
    map_view_height = o.height;
    allocate_view_buffers();
    redraw_board();
    image = &screen_save_bitmap;
  }
  if (image->empty()) {
    execution_message_box("The board could not be drawn.");
    return false;
  }
  if (!gdi::save_png(*image, absolute(o.words[3]))) {
    execution_message_box("Could not write " + o.words[3] + ".");
    return false;
  }
  s.push_back({"image", std::to_string(image->width()) + " x " + std::to_string(image->height())});
  return true;
}

// A board drawn by either program's view code (tests/support/board_renders.h).
bool cmd_render_board(const Options& o, Summary& s) {
  kvr_test::BoardRender r;
  r.map_path = absolute(o.words[1]);
  r.zoom = std::atoi(o.words[2].c_str()) - 1;
  r.width = o.width;
  r.height = o.height;
  r.whole = o.whole;
  gdi::Bitmap image;
  std::string error;
  bool drawn = o.kvrmap ? kvr_test::render_with_kvrmap(r, image, error) : kvr_test::render_with_kvrgame(r, image, error);
  if (!drawn || image.empty()) {
    std::fprintf(stderr, "kvrfile: the board could not be drawn (%s)\n", error.c_str());
    return false;
  }
  if (!gdi::save_png(image, absolute(o.words[3]))) {
    std::fprintf(stderr, "kvrfile: could not write %s\n", o.words[3].c_str());
    return false;
  }
  s.push_back({"image", std::to_string(image.width()) + " x " + std::to_string(image.height())});
  return true;
}

bool cmd_kvrmap_board(const Options& o, Summary& s) {
  // The board editor's open of a board: the board file with its base-map list, then the set it names
  // beside it; a set that is not there would be asked for.
  kvrmap::OpenResult opened = kvrmap::OpenBoardPath(absolute(o.words[1]));
  if (opened == kvrmap::OpenResult::set_missing) s.push_back({"set", "not found beside the board"});
  if (opened != kvrmap::OpenResult::opened) return false;
  namespace m = kvrmap;
  static const char* const grids[] = {"", "hex columns", "hex rows", "squares"};
  s.push_back({"version", std::to_string(m::map_version)});
  s.push_back({"set", m::board_set_name});
  s.push_back({"columns", std::to_string(m::map_cols)});
  s.push_back({"rows", std::to_string(m::map_rows)});
  s.push_back({"hexes", std::to_string(m::hex_count)});
  s.push_back({"grid type", std::to_string(m::grid_type) + (m::grid_type <= 3 ? std::string(" (") + grids[m::grid_type] + ")" : "")});
  s.push_back({"place names", std::to_string(m::placename_count() - 1)});
  s.push_back({"hexsides", std::to_string(m::hexside_count() - 1)});
  s.push_back({"line types", std::to_string(m::line_type_count() - 1)});
  s.push_back({"hex lines", std::to_string(m::hexline_count() - 1)});
  s.push_back({"attributes", std::to_string(m::attribute_count() - 1)});
  s.push_back({"map sheets", std::to_string(m::mapsheet_count() - 1)});
  s.push_back({"base maps", std::to_string(m::base_maps.empty() ? 0 : m::base_maps.size() - 1)});
  s.push_back({"overlay symbol", m::overlay_shown ? std::to_string(m::grid_symbol) : "none"});
  s.push_back({"pre-v2.08 layout", m::pre208_layout ? "yes" : "no"});
  std::string order;
  for (int v : m::draw_order) order += (order.empty() ? "" : " ") + std::to_string(v);
  s.push_back({"drawing order", order});
  s.push_back({"terrain symbols", std::to_string(m::terrain_sym_count)});
  s.push_back({"strips missing", m::strips_missing ? "yes" : "no"});
  std::string maps;
  for (int z = 0; z < 3; ++z) maps += (z ? " " : "") + std::string(m::digital_map_loaded[z] ? "yes" : "no");
  s.push_back({"digital maps", maps});
  return true;
}

bool cmd_kvrmap_resave_board(const Options& o, Summary& s) {
  kvrmap::board_path = absolute(o.words[1]);
  if (!kvrmap::LoadBoard()) return false;
  kvrmap::save_path = absolute(o.words[2]);
  if (!kvrmap::SaveBoard()) return false;
  s.push_back({"written", QFileInfo(QString::fromStdString(kvrmap::save_path)).fileName().toStdString()});
  return true;
}

struct Command {
  std::size_t arguments;
  std::function<bool(const Options&, Summary&)> run;
};

const std::map<std::string, Command>& commands() {
  static const std::map<std::string, Command> c = {
      {"set", {1, cmd_set}},
      {"board", {1, cmd_board}},
      {"game", {1, cmd_game}},
      {"replay", {1, cmd_replay}},
      {"resave-set", {2, cmd_resave_set}},
      {"resave-board", {2, cmd_resave_board}},
      {"resave-game", {2, cmd_resave_game}},
      {"render", {3, cmd_render}},
      {"render-board", {3, cmd_render_board}},
      {"sym-set", {1, cmd_sym_set}},
      {"resave-sym-set", {2, cmd_resave_sym_set}},
      {"import-source", {1, cmd_import_source}},
      {"cards", {1, cmd_cards}},
      {"hand-over", {1, cmd_hand_over}},
  };
  return c;
}

bool parse_int(const char* s, int& out) {
  char* end = nullptr;
  long v = std::strtol(s, &end, 10);
  if (!*s || *end || v < 1 || v > 100000) return false;
  out = static_cast<int>(v);
  return true;
}

// False (after a message) for a command line that is not understood.
bool parse(int argc, char** argv, Options& o, bool& help) {
  help = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      help = true;
    } else if (a == "--answer" && i + 1 < argc) {
      static const std::map<std::string, int> answers = {
          {"ok", wfc::id_ok}, {"yes", wfc::id_yes}, {"no", wfc::id_no}, {"cancel", wfc::id_cancel}};
      auto it = answers.find(argv[++i]);
      if (it == answers.end()) {
        std::fprintf(stderr, "kvrfile: --answer takes ok, yes, no or cancel\n");
        return false;
      }
      o.answer = it->second;
    } else if (a == "--with" && i + 1 < argc) {
      std::string program = argv[++i];
      if (program != "kvrgame" && program != "kvrmap") {
        std::fprintf(stderr, "kvrfile: --with takes kvrgame or kvrmap\n");
        return false;
      }
      o.kvrmap = program == "kvrmap";
    } else if (a == "--pick" && i + 1 < argc) {
      o.picks.push_back(absolute(argv[++i]));
    } else if (a == "--size" && i + 2 < argc) {
      if (!parse_int(argv[i + 1], o.width) || !parse_int(argv[i + 2], o.height)) {
        std::fprintf(stderr, "kvrfile: --size takes a width and a height in pixels\n");
        return false;
      }
      i += 2;
    } else if (a == "--name" && i + 1 < argc) {
      o.named = true;
      o.name = argv[++i];
    } else if (a == "--whole") {
      o.whole = true;
    } else if (a.size() > 1 && a[0] == '-' && a != "-") {
      std::fprintf(stderr, "kvrfile: unknown option %s\n", a.c_str());
      return false;
    } else {
      o.words.push_back(a);
    }
  }
  if (help) return true;
  if (o.words.empty()) {
    std::fprintf(stderr, "kvrfile: no command given (kvrfile --help lists them)\n");
    return false;
  }
  auto it = commands().find(o.words[0]);
  if (it == commands().end()) {
    std::fprintf(stderr, "kvrfile: unknown command %s (kvrfile --help lists them)\n", o.words[0].c_str());
    return false;
  }
  if (o.words.size() != it->second.arguments + 1) {
    std::fprintf(stderr, "kvrfile: %s takes %zu arguments (kvrfile --help)\n", o.words[0].c_str(),
                 it->second.arguments);
    return false;
  }
  if (o.kvrmap && o.words[0] != "board" && o.words[0] != "resave-board" && o.words[0] != "render-board") {
    std::fprintf(stderr, "kvrfile: with kvrmap only board, resave-board and render-board run\n");
    return false;
  }
  if (o.words[0] == "render" || o.words[0] == "render-board") {
    const std::string& z = o.words[2];
    if (z != "1" && z != "2" && z != "3") {
      std::fprintf(stderr, "kvrfile: the zoom level is 1, 2 or 3\n");
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  bool help = false;
  if (!parse(argc, argv, o, help)) return 2;
  if (help) {
    std::fputs(usage_text, stdout);
    return 0;
  }

  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  // The recent-games list and the other program files go to a folder of the run's own, so that a check of a
  // file leaves no trace in the build or the installed programs' folder.
  QTemporaryDir home;
  if (!home.isValid()) {
    std::fprintf(stderr, "kvrfile: could not make a temporary folder\n");
    return 1;
  }
  wfc::set_program_folder(home.path().toStdString() + "/");

  // The file choices and windows as the play program wires them.
  install_main_services();

  wfc::testing::set_failure_reporter([](const std::string& what) {
    std::fprintf(stderr, "kvrfile: %s\n", what.c_str());
  });
  wfc::testing::Script script;
  // A yes/no question that comes right after a file dialog was cancelled asks whether to really cancel: a
  // run that cancels its dialogs confirms, or the program would show the dialog again and again.
  std::size_t dialogs_seen = 0;
  // For each box, the file dialogs shown before it: boxes and dialogs are printed in the order they came.
  std::vector<std::size_t> dialogs_before_box;
  script.answer_unqueued([&](const wfc::testing::BoxRecord& box) {
    const auto& dialogs = script.file_dialogs();
    dialogs_before_box.push_back(dialogs.size());
    const bool after_cancel = dialogs.size() > dialogs_seen && dialogs.back().answer.empty();
    dialogs_seen = dialogs.size();
    if (after_cancel && box.buttons == wfc::Buttons::yes_no) return wfc::id_yes;
    return o.answer;
  });
  for (const auto& p : o.picks) script.answer_file(p);
  // The name question of a version-1 conversion: the name given, or the one proposed. When no --pick is
  // left for it, the board's or game's save dialog that follows takes that name beside the file given.
  const std::string folder = QFileInfo(QString::fromStdString(absolute(o.words[1]))).absolutePath().toStdString() + "/";
  std::size_t picks_left = o.picks.size();
  // Asked again for the same conversion, the name was refused (or the user wants another): the same answer
  // would be refused again, so the form is closed and the conversion ends.
  std::string last_caption;
  script.on_every_open("ID_RenameVersion1FileForm", [&](wfc::testing::Form& f) {
    const std::string caption = f.caption();
    if (caption == last_caption) {
      f.close();
      return;
    }
    last_caption = caption;
    if (o.named) f.type("name_to_edit", o.name);
    const std::string name = f.text("name_to_edit");
    const bool board = caption == rename_version1_caption(2), game = caption == rename_version1_caption(1);
    if ((board || game) && picks_left == 0) script.answer_file(folder + name + (board ? ".MAP" : ".OPS"));
    if (picks_left > 0 && (board || game)) --picks_left;
    f.click("ok_button");
  });

  Summary summary;
  bool ok = false;
  if (o.kvrmap) {
    kvrmap::LoadPaletteBitmap();
    ok = o.words[0] == "board"          ? cmd_kvrmap_board(o, summary)
         : o.words[0] == "render-board" ? cmd_render_board(o, summary)
                                        : cmd_kvrmap_resave_board(o, summary);
  } else {
    ok = commands().at(o.words[0]).run(o, summary);
  }

  const auto& boxes = script.boxes();
  const auto& dialogs = script.file_dialogs();
  std::size_t dialog = 0;
  auto print_dialogs_up_to = [&](std::size_t end) {
    for (; dialog < end && dialog < dialogs.size(); ++dialog) {
      const auto& d = dialogs[dialog];
      std::printf("dialog: %s | %s\n", one_line(d.title).c_str(), d.answer.empty() ? "cancel" : d.answer.c_str());
    }
  };
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    print_dialogs_up_to(i < dialogs_before_box.size() ? dialogs_before_box[i] : dialogs.size());
    std::printf("box: %s | %s\n", one_line(boxes[i].caption).c_str(), one_line(boxes[i].text).c_str());
  }
  print_dialogs_up_to(dialogs.size());
  for (const std::string& line : v1_files_report) std::printf("converted: %s\n", line.c_str());
  for (const auto& [name, value] : summary) std::printf("%s: %s\n", name.c_str(), value.c_str());
  std::fflush(stdout);
  return ok ? 0 : 1;
}
