/*
 * Brings the editor up and down around the message loop. kvrmap_main resets the program's globals,
 * then start_program sets the title and help file, notes a command-line board, registers the
 * dialogs and button pictures, and creates the main form and the question box. Run blocks until
 * the main window closes, and end_program frees the forms and clears their pointers.
 * reset_program_state starts with end_program, so it can follow an earlier run in the same
 * process.
 */
#include "boardeditor/forms/program_start.h"

#include "boardeditor/board/board_commands.h"
#include "boardeditor/board/board_files.h"
#include "boardeditor/board/board_model.h"
#include "boardeditor/board/edit_modes.h"
#include "boardeditor/board/hex_location.h"
#include "boardeditor/board/program_lists.h"
#include "boardeditor/dialogs/base_maps.h"
#include "boardeditor/dialogs/dialogs.h"
#include "boardeditor/dialogs/new_map.h"
#include "boardeditor/forms/dialog_entries.h"
#include "boardeditor/forms/form_entries.h"
#include "boardeditor/forms/main_form.h"
#include "boardeditor/forms/msg_box.h"
#include "boardeditor/forms/speed_button_pictures.h"
#include "boardeditor/render/board_render.h"
#include "platform/base/open_document.h"
#include "platform/vcl/forms.h"
#include "platform/wfc/application.h"

namespace kvrmap {

void start_program(const char* board) {
  vcl::TApplication& app = vcl::Application();
  app.SetTitle("KVR 2 Map/Board Editor");
  app.SetHelpFile("kvr2man.hlp");
  if (board && *board) {
    command_line_board = board;
    // The board is not opened here: the flag is 1 only when FileCanOpen accepts the name, and the
    // opening waits for the first paint.
    open_on_first_paint = FileCanOpen(command_line_board) ? 1 : 0;
  }
  // Registered before CreateForm(MainForm), so the dialogs and pictures exist by the time the main
  // window is built.
  register_board_dialogs();
  register_speed_button_pictures();
  app.CreateForm(MainForm);
  app.CreateForm(KVRMsgBox);
}

void end_program() {
  vcl::Application().FreeForms();
  MainForm = nullptr;
  // Nulled so that AskQuestion and later resets find no form.
  KVRMsgBox = nullptr;
}

int kvrmap_main(int argc, char** argv) {
  wfc::ensure_gui_application(argc, argv);
  reset_program_state();
  start_program(argc > 1 ? argv[1] : nullptr);
  const int code = vcl::Application().Run();
  end_program();
  return code;
}

void reset_program_state() {
  end_program();
  vcl::reset_state();
  reset_form_entries();
  ResetBoardModel();
  ResetBoardFiles();
  ResetEditModes();
  ResetProgramLists();
  ResetBoardCommands();
  sheet_col_offset = 0;
  sheet_row_offset = 0;
  ResetBoardDialogs();
  reset_board_render_state();
  reset_new_map_state();
  reset_base_map_forms();
  command_line_board.clear();
  open_on_first_paint = 0;
  mouse_x = mouse_y = 0;
  message_id = 0;
  // Every writer keeps off the files of the board in edit but for the board's own saves.
  wfc::set_open_document(open_board_owner, OpenBoardFiles);
  // A Yes that writes the board over one of another size says what it does to the games saved for that.
  wfc::set_replace_consequence(open_board_owner, BoardReplaceConsequence);
}

}  // namespace kvrmap
