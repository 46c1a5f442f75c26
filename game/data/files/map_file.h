#pragma once
// The play program's work with board files: loading a board with its symbol set and base-map list,
// writing it back, saving it under another name, and the copies of a game's board and symbol files into a
// folder.
// The bytes themselves are board_file.h's.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/data/model/board.h"
#include "game/data/files/board_file.h"
#include "platform/base/wfilepath.h"

namespace kvrgame {

// Loads the board named by map_file_path (or chosen by the user when file_resolved is 0), its symbol set
// and its base-map list. The board replaces the loaded one only when it was read whole. Every failure puts
// map_file_path back as it was and returns false. `before_replacing`, when given, runs just before the
// loaded set, board and game are replaced (an opener sets the game aside there).
bool load_map_file(const std::function<void()>& before_replacing = {});

// Writes the loaded board to map_file_path with its own base-map list beside it: written there, or a list
// of another board removed, when map_file_path is not the board's own file. False after a message when the
// board or its list could not be written (the files that were there are then untouched). Once written, the
// board names the loaded set: no set link waits for it.
bool write_map_file();

// The list of base maps beside `board` (as it is spelt there) that write_map_file writes over or takes away
// when it saves the board there, or "" when there is none or the save keeps it.
std::string base_map_list_replaced_by(const std::string& board);

// A symbol set picked while opening for the game's board (pending_set_link) goes into the board with the
// game's next save (File > Save, Save As, the save asked before the game is replaced or closed), when the
// user agrees; the auto-save copy takes nothing of it.
enum class SetLinkAnswer {
  none,   // no link waits for the board the game plays on, or that board is not there
  write,  // Yes: the board is to name the set once the game is written
  leave,  // No: the board stays as it is, and the link is not asked about again
};
constexpr const char* set_link_caption = "Link Map/Board to Symbol Set?";
// Asked before the game is written, naming the board and both sets; nothing is written here.
SetLinkAnswer ask_set_link_with_save();
// Once the game is written: the board made to name the set (only its link changes, through the board
// writer's checks) or the link forgotten, as answered. False after the message when the board could not be
// written; the link then still waits.
bool settle_set_link(SetLinkAnswer answer);

// Asks for a name (MapSaveFileName) and writes the board there; map_file_path names the new file only when
// the board was written.
void save_map_as();

// The save question before the loaded board is replaced: leaves dialog_param 1 when the board was saved,
// 2 when the user chose not to save, 0 to stop (Cancel, or no file chosen or written after Yes).
void ask_save_map();

// The copies that take a game's board, its symbol set (with its display order and strips), its base-map
// list and the digital maps into another folder, for Save As to write with the game.
struct BoardFileCopies {
  struct Copy {
    std::string from;  // the source as it is spelt on the disk
    std::string to;    // in the new folder: an existing file of that name as it is spelt there
    bool replaces = false;
  };
  std::vector<Copy> copies;  // the set, its strips and display order, the board, its list, the digital maps
  // A base-map list of the board's name in the new folder that goes: the board copied has none, and would
  // otherwise open over scans it never had.
  std::string stale_list;
  std::string set_copy, board_copy;  // where the set and the board go: the game's paths once all is written
  // What the board's copy holds when it is not the board file's bytes: the board naming the set copied with
  // it, in place of a set it names that was not found (one picked while opening plays on).
  std::vector<std::uint8_t> board_bytes;
  // Why nothing can be copied, naming the file that is not where the game names it; "" when all is there.
  std::string missing;
};
// Every source of those copies into the folder of `destination`, checked before anything is copied: false,
// with `missing` saying why and nothing planned, when the board, its set or one of its strips is not there.
bool board_file_copies(const wfc::WFilePath& destination, BoardFileCopies& plan);
// The set a copy of the board is to name, made with the loaded set, when the board file names another (a set
// picked while opening for a board whose own was not found): the loaded set's name; "" when the board names
// it already, or a copy could not name it.
std::string set_the_board_copy_names_instead();

// What the play program makes of a board just read, given the terrain symbol count of its set: attribute
// records for no location match no location and draw nothing, and an overlay symbol the set does not have
// becomes none.
void settle_board_for_play(Board& b, int terrain_count);

// The text of the reader's message for a failed or corrected section.
const char* board_section_name(BoardSection s);

}  // namespace kvrgame
