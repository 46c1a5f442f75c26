#pragma once
// What the main window's board commands do to the board and the settings stored with it, apart from the
// window: the window calls these, then sets its captions and redraws.

#include <string>
#include <vector>

#include "platform/gdi/types.h"

namespace kvrmap {

// The file name of board_path, shown in the caption; empty for a new board.
extern std::string board_file_name;
// The table colour as a colour, kept with table_color.
extern gdi::Color table_rgb;
// A board is loaded or created; the board commands and the mouse do nothing without one.
extern int board_ready;
// 1 from "Create New Map/Board" until its first Save As: Save is then Save As.
extern int new_board_unsaved;

// The files of the board in edit, there or not yet: the board file and its list of base maps, the base
// maps' bitmaps, and its symbol set with its order file, strips and digital maps. No command but the
// board's own save writes them.
std::vector<std::string> OpenBoardFiles();
// What the boxes call the board in edit, and the owner its saves write for.
constexpr const char* open_board_owner = "the open map/board";

enum class OpenResult { opened, board_failed, set_missing, set_failed };
// Opening a board by path without the dialogs: the board file with its base maps, then the set beside the
// board. set_missing: the set is not where the board says, and the window asks for it (set_folder and
// board_set_name then name the chosen set and LoadSymbolSet runs again). On opened the angle check has run
// and table_rgb is set.
OpenResult OpenBoardPath(const std::string& path);
// The steps after a set was loaded: the hex-line angle check and the table colour.
void FinishOpen();

// The save job to `path` (Save: board_path; Save As: the chosen file; the save question: board_path without
// the recent list). Only a board that was really written takes the path and its name, clears map_changed
// and new_board_unsaved, and (with add_to_recent) goes first in the recent boards; a failed save changes
// none of them, so the command that asked can stop.
bool SaveBoardTo(const std::string& path, bool add_to_recent);

// A board saved into a folder other than its set's finds its set no more: the board file names the set
// only by its name, looked for beside the board. The set's files that go beside the board (its set, order
// file, strips and digital maps that exist), each to the file of its name there now when there is one, and
// the files there of a set of that name that the copies would leave mixed in with them.
struct SetCopies {
  struct Copy {
    std::string from;
    std::string to;
  };
  std::vector<Copy> copies;
  std::vector<std::string> stale;
  std::string folder;  // the board's new folder
};
enum class SetGoesAlong { not_needed, copy, stays, cancelled };
// Save As to `path`: when the folder there does not hold this set byte for byte, asks whether the set goes
// along (Yes), stays where it is while the board is saved alone (No), or nothing is saved (Cancel). With
// copy, `plan` holds the copies.
SetGoesAlong AskSetGoesAlong(const std::string& path, SetCopies& plan);
// Save As with the set's copies: the set's files first, as one group, then the board. A board that fails
// puts every file of the set there back as it was; only a board saved takes the set beside it as its set.
bool SaveBoardWithSetTo(const std::string& path, const SetCopies& plan);

// Stored settings: each marks the board changed.
void ToggleFastScroll();
void ToggleSaveMapPosition();
// The older hex spacing is stored with the board, so turning it marks the board changed.
void TogglePre208Layout();
void SetTableColour(int index);
// Symbol 0 or 63000 turns the overlay off; the chosen symbol is kept otherwise.
void ChooseOverlaySymbol(int symbol);
// Shows or hides the overlay; the overlay symbol stays.
void ToggleOverlayShown();

// Zooming out around the centre of a view of view_width x view_height pixels; the view then stays on the
// board at an even column and row. x_step, y_step: the cell steps per zoom level.
void ZoomOutView(int view_width, int view_height, const int x_step[3], const int y_step[3]);

// The status panel's texts for a hex: the location, then up to three lines (the hex's first place name,
// the names of its primary and secondary symbols), the first shown in blue when it is a place name, and
// the elevation.
struct HexStatus {
  std::string location;
  std::string lines[3];
  bool first_is_place_name = false;
  std::string elevation;
};
HexStatus HexStatusTexts(int hex);

void ResetBoardCommands();

}  // namespace kvrmap
