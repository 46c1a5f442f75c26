#include "game/data/files/map_file.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "game/data/files/base_map_list.h"
#include "game/data/files/digital_maps.h"
#include "game/data/files/open_game_files.h"
#include "game/data/files/symbol_set.h"
#include "game/data/model/game_model.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/message_boxes.h"
#include "game/data/model/program_services.h"
#include "platform/base/file_stream.h"
#include "platform/base/system_path.h"
#include "platform/wfc/file_dialog.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

const char* board_section_name(BoardSection s) {
  switch (s) {
    case BoardSection::header:
      return "MAX VALS";
    case BoardSection::hexes:
      return "HEXES";
    case BoardSection::placenames:
      return "PLACENAMES";
    case BoardSection::hexsides:
      return "HEXSIDES";
    case BoardSection::hexline_types:
      return "HEXLINE TYPES";
    case BoardSection::attributes:
      return "ADDITIONAL HEX ATTRIBUTES";
    case BoardSection::mapsheets:
      return "MAPSHEETS";
    case BoardSection::hexlines:
      return "HEXLINES";
    case BoardSection::elevations:
      return "Elevations";
    case BoardSection::display_flags:
      return "DISPLAY FLAGS";
  }
  return "";
}

void settle_board_for_play(Board& b, int terrain_count) {
  auto& attrs = b.hex_attribute_array;
  // The end record keeps what it was read with, so that the board writes back as it was read.
  for (std::size_t i = 0; i + 1 < attrs.size(); ++i) {
    if (attrs[i].hex == end_location) {
      attrs[i].hex = b.hex_count + 1;
      attrs[i].symbol = terrain_count + 1;
    }
  }
  if (b.grid_symbol >= 0 && b.grid_symbol < terrain_count && b.grid_symbol < end_location) {
    b.grid_display = 1;
  } else {
    b.grid_display = 0;
    b.grid_symbol = end_location;
  }
}

namespace {

const char* const linked_map_select =
    "Could not open the .MAP file specified\n\rfor this game.  Please select another.";
const char* const linked_map_cancel =
    "Could not open the .MAP file specified\n\rfor this game.  Cancelling operation.";

void report_board_read(const BoardReadReport& report, bool ok) {
  for (BoardSection s : report.resynced)
    map_file_error_box(std::string(board_section_name(s)) + ": Will try to correct the error...");
  if (report.display_flags_not_closed) map_file_error_box("Mapsheet long vals...");
  if (ok) return;
  std::string section = board_section_name(report.error_section);
  switch (report.error) {
    case BoardReadError::bad_size:
      if (report.error_section == BoardSection::header)
        map_file_error_box("MAX VALS: The board has no locations, or more than 63000.");
      else
        map_file_error_box(section);
      break;
    case BoardReadError::truncated:
      if (report.error_section == BoardSection::header || report.error_section == BoardSection::hexes)
        map_file_error_box(section);
      else
        map_file_error_box(section + ": The file ends inside this section.");
      break;
    case BoardReadError::not_closed:
      map_file_error_box(section);
      break;
    default:
      break;
  }
}

// Reads a board of the current format from map_file_path into `out`, for a set of `terrain_count`
// terrain symbols; `recovered` says whether damaged bytes had to be skipped.
bool read_current_board(Board& out, int terrain_count, bool& recovered) {
  recovered = false;
  wfc::ByteReader in;
  if (!in.open(map_file_path.path())) {
    map_file_error_box("Could not open selected file!");
    return false;
  }
  if (in.get() != 253) return false;
  BoardReadReport report;
  bool ok;
  {
    LoaderProgress progress("", "Loading KVR board/map file, please wait...");
    ok = read_board(in, out, report, [&](int step) { progress.advance(step); });
  }
  report_board_read(report, ok);
  if (!ok) return false;
  recovered = !report.resynced.empty();
  settle_board_for_play(out, terrain_count);
  return true;
}

void install_board(Board&& b) {
  current_board = std::move(b);
  hex_piece_count.assign(static_cast<std::size_t>(hex_count), 0);
  map_format = 2;
}

// Offers to save a board whose hexside or hex-line list had to be sorted; after a read that skipped damaged
// bytes, every location list is checked.
void check_list_order(bool recovered) {
  bool sorted = recovered && sort_lists_after_recovery();
  if (first_unsorted_hexside(current_board) >= 0) {
    sort_hexsides();
    sorted = true;
  }
  if (first_unsorted_hexline(current_board) >= 0) {
    sort_hexlines();
    sorted = true;
  }
  if (!sorted) return;
  int answer = wfc::message_box("Save File",
                                "Elements of the MAP file have been sorted.  To speed up \n\rloading this "
                                "file in the future, you should save "
                                "the sorted \n\rversion now.  When saving, select OK on the file selection "
                                "\n\rbox, and YES to overwrite. "
                                "\n\r\n\rWould you like to save the sorted map file?",
                                wfc::Icon::question, wfc::Buttons::yes_no);
  if (answer == wfc::id_yes) save_map_as();
}

// Hex lines off the standard connecting angle, as a board linked to another kind of set has them.
constexpr std::uint8_t off_angle_directions = 0x08 | 0x20;
constexpr std::uint8_t off_angle_directions_2 = 0x04 | 0x10;

void check_hexline_angles() {
  if (sym_set_flag1 == 0) return;
  bool found = false;
  for (const auto& l : hexline_array) {
    if (l.hex == end_location) break;
    if ((l.directions & off_angle_directions) || (l.directions_2 & off_angle_directions_2)) found = true;
  }
  if (!found) return;
  int answer = wfc::message_box(
      "Special Conditions Found",
      "A check of this map's hexlines has determined that at least \n\rsome of them are not at the standard "
      "'connecting' angle.  This  \n\rmay be intended.  However, this is also caused by linking a "
      "\n\rconverted "
      "KVR-1 map/board with a new KVR-2 symbol set.  If you have \n\rdone this, or if you are not sure, you "
      "should "
      "probably select Yes, below, \n\rto adjust the hexline angles. \n\r\n\rWould you like to adjust the "
      "hexline "
      "angles to 'normal' and save the map?",
      wfc::Icon::question, wfc::Buttons::yes_no);
  if (answer != wfc::id_yes) return;
  for (auto& l : hexline_array) {
    if (l.hex == end_location) break;
    if (l.directions & 0x08) l.directions = static_cast<std::uint8_t>((l.directions & ~0x08) | 0x04);
    if (l.directions & 0x20) l.directions = static_cast<std::uint8_t>((l.directions & ~0x20) | 0x40);
    if (l.directions_2 & 0x04) l.directions_2 = static_cast<std::uint8_t>((l.directions_2 & ~0x04) | 0x02);
    if (l.directions_2 & 0x10) l.directions_2 = static_cast<std::uint8_t>((l.directions_2 & ~0x10) | 0x20);
  }
  write_map_file();
}

// MapSaveFileName and the write; true when the board was written. Only a board that was written takes the
// new name: a game saved later never names a board file that is not there.
bool save_map_to_chosen_file() {
  const wfc::WFilePath before = map_file_path;
  services().choose_file(FileChoice::save_board);
  if (dialog_param == 0 || !write_map_file()) {
    map_file_path = before;
    return false;
  }
  base_map_list_board = map_file_path.path();
  return true;
}

// The link that waits for a board whose set was not found (`board_bytes`, as read) to the set picked for it,
// sym_set_path: none when the board could not find that set by the name it would store, in its own folder.
// Such a link would only ask again, and the board would have lost the name of the set it was made with.
PendingSetLink link_to_picked_set(const std::vector<std::uint8_t>& board_bytes) {
  const std::string set = sym_set_path.resolved();
  std::vector<std::uint8_t> named = board_bytes;
  if (set.empty() || !name_set_in_board_bytes(named, sym_set_path.name())) return {};
  wfc::WFilePath found = map_file_path;
  found.set_file_name(board_set_name_for_link(named) + ".SET");
  const std::string there = found.resolved();
  if (there.empty() || !wfc::same_file(there, set)) return {};
  return {map_file_path.path(), set, board_set_name_for_link(board_bytes)};
}

}  // namespace

bool load_map_file(const std::function<void()>& before_replacing) {
  const wfc::WFilePath at_entry = map_file_path;
  // sym_set_path names the loaded set until a new one is installed.
  const wfc::WFilePath set_at_entry = sym_set_path;
  bool set_installed = false;
  auto fail = [&] {
    map_file_path = at_entry;
    if (!set_installed) sym_set_path = set_at_entry;
    return false;
  };
  // Taken into map_relinked only with the board: until then the loaded game's values stand.
  bool relinked = false;

  // The board file: the one named, or one the user chooses.
  std::vector<std::uint8_t> bytes;
  for (;;) {
    if (file_resolved == 0) {
      services().choose_file(FileChoice::open_board);
      if (dialog_param == 0 || file_resolved == 0) return fail();
    }
    std::string path = map_file_path.resolved();
    wfc::ByteReader probe;
    if (!path.empty() && probe.open(path)) {
      map_file_path = path;
      bytes = probe.bytes();
      break;
    }
    map_file_error_box("Could not open selected file!");
    if (file_resolved == 0) {
      error_box("LINKED MAP FILE ERROR", linked_map_cancel);
      return fail();
    }
    error_box("LINKED MAP FILE ERROR", linked_map_select);
    file_resolved = 0;
  }
  const bool version1 = bytes.empty() || bytes[0] != 253;
  // Refused before its set is looked for, so that nothing of the loaded game is replaced.
  if (version1 && !services().converts_v1_boards()) {
    v1_conversion_box("This board was saved by version 1 of KVR and cannot be converted here.");
    return fail();
  }

  // Its symbol set, in the board's folder; the user picks another when it is not there.
  wfc::WFilePath set = map_file_path;
  set.set_file_name(board_set_name_for_link(bytes) + ".SET");
  std::string found = set.resolved();
  if (!found.empty()) {
    sym_set_path = found;
  } else {
    sym_set_path = set;
    relinked = true;
    file_notice_box("Could Not Find .SET File",
                    "The symbol files specified for this game: \n\r" + wfc::shown_path(set.path()) +
                        "\n\rwere not found.\n\rPlease select the .SET file to use for "
                        "this map.");
    services().choose_file(FileChoice::set_to_link);
    if (dialog_param == 0) {
      error_box("LINKED MAP FILE ERROR", linked_map_cancel);
      return fail();
    }
  }

  // The set, then the board, are read aside: only when both are whole do they replace the loaded set,
  // board and game, and with them the digital maps and the base-map list.
  file_resolved = 1;
  StagedSymbolSet staged_set;
  if (!stage_symbol_set(staged_set)) return fail();
  auto installed = [&] {
    if (before_replacing) before_replacing();
    install_symbol_set(std::move(staged_set));
    set_installed = true;
    last_sym_set_path = sym_set_path;
    destroy_base_map_list();
    map_relinked = relinked ? 1 : 0;
    // A set link that waited for the board replaced goes with it.
    pending_set_link = PendingSetLink{};
  };

  bool recovered = false;
  if (version1) {
    installed();
    if (!services().convert_v1_board()) return fail();
    map_format = 1;
    // The converted board's file is the one just written, with no base maps.
    base_map_list_board = map_file_path.path();
  } else {
    Board staged_board;
    if (!read_current_board(staged_board, static_cast<int>(staged_set.set.hex_sym_dat.size()), recovered))
      return fail();
    installed();
    install_board(std::move(staged_board));
    take_base_map_list_entries();
    // Nothing is written while opening: the board may serve other games, and the open may yet be refused.
    // The set picked waits for the game's save, which asks.
    if (relinked) pending_set_link = link_to_picked_set(bytes);
  }

  derive_cell_steps();
  check_list_order(recovered);
  check_hexline_angles();
  load_base_map_list();
  return true;
}

// The board carries its own base maps wherever it is written: under another name the list beside the new
// file becomes the board's (a list left there by the board replaced goes when this one has none), so the
// board never opens over scans it never had, nor loses those it has. Over its own file the list there is
// left alone: it is the one the board was read with, or one it could not read, which is the user's to mend.
namespace {

BaseMapListChange list_change_for(const std::string& target) {
  const bool has_list = !base_maps_array.empty() && base_maps_array[0].name[0] != 0;
  if (!base_map_list_board.empty() && wfc::same_file(base_map_list_board, target)) return BaseMapListChange::keep;
  return has_list ? BaseMapListChange::write : BaseMapListChange::remove;
}

}  // namespace

std::string base_map_list_replaced_by(const std::string& board) {
  if (list_change_for(board) == BaseMapListChange::keep) return "";
  // Only a file: the save passes over anything else of that name (and fails if it must write there).
  const std::string list = wfc::resolve_existing(base_map_list_beside(board));
  std::error_code error;
  return std::filesystem::is_regular_file(list, error) ? list : "";
}

namespace {

// Writes `bytes` as the board at map_file_path, with its list of base maps beside it, as the open game's own
// save: a board changed on disk since the game read or wrote it is asked about. False after the message,
// which ends with `unchanged` when the board could not be written.
bool write_board_bytes(const std::vector<std::uint8_t>& bytes,
                       const std::string& unchanged = "The map/board file is unchanged.") {
  const std::string target = map_file_path.path();
  const wfc::OwnSave own({target, base_map_list_beside(target)}, open_game_owner);
  const BoardSaveResult result = save_board_with_list(target, bytes, list_change_for(target), base_maps_array);
  switch (result.failure) {
    case BoardSaveFailure::none:
      return true;
    case BoardSaveFailure::board:
      map_file_error_box("The map/board could not be saved as " + wfc::shown_path(map_file_path.file_name()) +
                         "." + wfc::write_failure_note(unchanged));
      break;
    case BoardSaveFailure::list_not_written:
      map_file_error_box("Could not write base map file ('.sml'):\n\r" + wfc::shown_path(result.list_path) +
                         wfc::write_failure_note("The map/board was not saved."));
      break;
    case BoardSaveFailure::list_not_removed:
      map_file_error_box("Could not remove the old base map file ('.sml'):\n\r" +
                         wfc::shown_path(result.list_path) + "\n\rThe map/board was not saved.");
      break;
  }
  return false;
}

}  // namespace

bool write_map_file() {
  if (sym_set_format == 1) sym_set_path = last_sym_set_path;
  std::vector<std::uint8_t> bytes;
  {
    LoaderProgress progress("Saving File to Disk", "Saving map/board file.  Please wait...");
    bytes = encode_board(current_board, sym_set_path.name(), [&](int step) { progress.advance(step); });
  }
  if (!write_board_bytes(bytes)) return false;
  // The board now names the loaded set: no link waits for it any more.
  pending_set_link = PendingSetLink{};
  return true;
}

SetLinkAnswer ask_set_link_with_save() {
  if (!pending_set_link.waiting()) return SetLinkAnswer::none;
  // Only into the board the game plays on, and only while it is there.
  const std::string board = map_file_path.resolved();
  if (board.empty() || !wfc::same_file(board, pending_set_link.board)) return SetLinkAnswer::none;
  const int answer = wfc::message_box(
      set_link_caption,
      "When this game was opened, its map/board\n\r   " + wfc::shown_path(board) +
          "\n\rnamed the symbol set " + wfc::shown_path(pending_set_link.named) +
          ".SET, which was not found, and you picked\n\r   " + wfc::shown_path(pending_set_link.set) +
          "\n\rin its place.\n\r\n\rYes saves the game and writes that set's name into the map/board: it "
          "opens with that set from now on, \n\rin every game played on it.  \n\rNo saves the game and "
          "leaves the map/board as it is: it asks for its set again when it is opened.",
      wfc::Icon::question, wfc::Buttons::yes_no);
  return answer == wfc::id_yes ? SetLinkAnswer::write : SetLinkAnswer::leave;
}

bool settle_set_link(SetLinkAnswer answer) {
  if (answer == SetLinkAnswer::none) return true;
  if (answer == SetLinkAnswer::leave) {
    pending_set_link = PendingSetLink{};
    return true;
  }
  // The board as it is now, read without noting it: one changed on disk since the game read it is still
  // asked about. Only its link changes.
  std::vector<std::uint8_t> bytes;
  const std::string unchanged =
      "The game was saved; the map/board file is unchanged and still names the symbol set " +
      wfc::shown_path(pending_set_link.named) + ".SET.";
  if (!wfc::read_whole_file(pending_set_link.board, bytes) ||
      !name_set_in_board_bytes(bytes, wfc::WFilePath(pending_set_link.set).name())) {
    map_file_error_box("The map/board " + wfc::shown_path(map_file_path.file_name()) +
                       " could not be read.\n\r" + unchanged);
    return false;
  }
  if (!write_board_bytes(bytes, unchanged)) return false;
  pending_set_link = PendingSetLink{};
  return true;
}

void save_map_as() {
  save_map_to_chosen_file();
}

void ask_save_map() {
  int answer =
      wfc::message_box("Current Map/Board Not Saved!",
                       "If you proceed, your current game will not be saved.\n\rDo you want to save it now?",
                       wfc::Icon::exclamation, wfc::Buttons::yes_no_cancel);
  if (answer == wfc::id_no) {
    dialog_param = 2;
  } else if (answer == wfc::id_yes) {
    // A file choice that was cancelled, or a save that failed, stops the command that asked.
    dialog_param = save_map_to_chosen_file() ? 1 : 0;
  } else {
    dialog_param = 0;
  }
}

namespace {

// The bytes of the board file `board` made to name the set `set_name`, when it names another that a copy
// beside that set would not find; empty when it names that set already, cannot be read, or could not name
// it (a name the header cannot store, or with a point of its own).
std::vector<std::uint8_t> board_naming_set(const std::string& board, const std::string& set_name) {
  std::vector<std::uint8_t> bytes;
  // Not noted as read: the open game's board stays known as the file the game read.
  if (board.empty() || !wfc::read_whole_file(board, bytes)) return {};
  if (wfc::same_name_ignoring_case(board_set_name_for_link(bytes), set_name)) return {};
  if (!name_set_in_board_bytes(bytes, set_name) || board_set_name_for_link(bytes) != set_name) return {};
  return bytes;
}

}  // namespace

std::string set_the_board_copy_names_instead() {
  const std::string set = sym_set_path.resolved();
  if (set.empty()) return "";
  const std::string n = wfc::WFilePath(set).name();
  return board_naming_set(map_file_path.resolved(), n).empty() ? "" : n;
}

bool board_file_copies(const wfc::WFilePath& destination, BoardFileCopies& plan) {
  plan = BoardFileCopies{};
  // Nothing is copied then: the caller says so before the game is saved, never after.
  const std::string board = map_file_path.resolved();
  if (board.empty()) {
    plan.missing = "Error: Original Map not found!\n\r   " + wfc::shown_path(map_file_path.path());
    return false;
  }
  const std::string set = sym_set_path.resolved();
  if (set.empty()) {
    plan.missing = "Original Symbol SET File not found!\n\r   " + wfc::shown_path(sym_set_path.path());
    return false;
  }
  const wfc::WFilePath set_file(set);
  const std::string n = set_file.name();
  const std::string to_folder = destination.folder();

  // Every source first: a copy that stops halfway would leave the game pointing at half a set.
  auto add = [&](const std::string& from, const std::string& to) {
    // A file of that name already there is written over under its own spelling, not beside it.
    const std::string there = wfc::resolve_existing(to);
    plan.copies.push_back({from, there.empty() ? to : there, !there.empty()});
  };
  add(set, to_folder + n + ".SET");
  plan.set_copy = plan.copies.back().to;
  for (int z = 1; z <= 3; ++z) {
    for (char kind : {'T', 'U', 'M'}) {
      std::string strip = wfc::resolve_existing(strip_path(set, kind, z));
      if (strip.empty()) {
        plan = BoardFileCopies{};
        plan.missing = wfc::shown_path(n) + "-" + kind + static_cast<char>('0' + z) +
                       " (symbol file) Not Found!\n\r   " + wfc::shown_path(strip_path(set, kind, z));
        return false;
      }
      add(strip, to_folder + wfc::WFilePath(strip).file_name());
    }
  }
  // The display order goes with the set: without it the copied set would show other piece symbols.
  const std::string sdx = sdx_path(set);
  if (!sdx.empty()) add(sdx, to_folder + n + ".SDX");
  add(board, to_folder + map_file_path.name() + ".MAP");
  plan.board_copy = plan.copies.back().to;
  plan.board_bytes = board_naming_set(board, n);
  // The base-map list lies beside the board; its bitmaps are found beside the board when moved.
  wfc::WFilePath sml = map_file_path;
  sml.set_extension(".SML");
  const std::string sml_found = sml.resolved();
  if (!sml_found.empty())
    add(sml_found, to_folder + map_file_path.name() + ".SML");
  else
    plan.stale_list = wfc::resolve_existing(to_folder + map_file_path.name() + ".SML");
  if (!wfc::resolve_existing(digital_map_path(set, 1)).empty()) {
    for (int z = 1; z <= 3; ++z) {
      const std::string map = wfc::resolve_existing(digital_map_path(set, z));
      if (!map.empty()) add(map, to_folder + wfc::WFilePath(map).file_name());
    }
  }
  return true;
}

}  // namespace kvrgame
