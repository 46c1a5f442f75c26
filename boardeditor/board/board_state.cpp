/*
 * Returns every board-editor global to its starting value by calling each part's reset in turn,
 * then zeroing the two sheet offsets.
 */
#include "boardeditor/board/board_state.h"

#include "boardeditor/board/board_commands.h"
#include "boardeditor/board/board_files.h"
#include "boardeditor/board/board_model.h"
#include "boardeditor/board/edit_modes.h"
#include "boardeditor/board/hex_location.h"
#include "boardeditor/board/program_lists.h"

namespace kvrmap {

void reset_board_editor_state() {
  ResetBoardModel();
  ResetBoardFiles();
  ResetEditModes();
  ResetProgramLists();
  ResetBoardCommands();
  sheet_col_offset = 0;
  sheet_row_offset = 0;
}

}  // namespace kvrmap
