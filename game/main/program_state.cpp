#include "game/main/program_state.h"

#include "game/data/files/auto_save.h"
#include "game/data/files/base_map_list.h"
#include "game/data/files/game_file.h"
#include "game/data/files/info_page.h"
#include "game/data/files/open_game.h"
#include "game/data/files/open_game_files.h"
#include "game/data/files/program_lists.h"
#include "game/data/files/save_target.h"
#include "game/data/files/symbol_set.h"
#include "game/data/model/board.h"
#include "game/data/model/color_palette.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/game_table.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/program_services.h"
#include "game/data/files/new_game.h"
#include "game/data/forms/info_page_form.h"
#include "game/main/cycle_units.h"
#include "game/main/find_location_form.h"
#include "game/main/hover_info.h"
#include "game/printouts/print_settings.h"
#include "game/main/main_services.h"
#include "game/main/preference_commands.h"
#include "game/pieces/edit_flip_def.h"
#include "game/pieces/edit_unit_data_form.h"
#include "game/play/additional_instruction_form.h"
#include "game/play/board_moves.h"
#include "game/play/unit_actions_form.h"
#include "game/play/edit_stack_symbols_form.h"
#include "game/play/los_xsection_form.h"
#include "game/play/rules/los_engine.h"
#include "game/players/allies_form.h"
#include "game/data/model/random.h"
#include "game/data/model/sounds.h"
#include "game/main/main_form.h"
#include "game/players/rules/alliances.h"
#include "game/players/rules/player_table.h"
#include "game/pools/card_windows.h"
#include "game/pools/edit_pool_form.h"
#include "game/pools/tables/card_decks.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/comments.h"
#include "game/replay/record/replay_stream.h"
#include "game/replay/record/turns.h"
#include "game/replay/replay_settings.h"
#include "game/view/base_bitmaps.h"
#include "game/view/board_geometry.h"
#include "game/view/draw_board.h"
#include "game/view/draw_pieces.h"
#include "game/view/view_state.h"
#include "platform/base/open_document.h"
#include "platform/shell/program_folder.h"
#include "platform/wfc/application.h"
#include "platform/media/sound.h"
#include "game/data/convert/v1_files.h"
#include "game/data/convert/v1_game.h"
#include "game/data/convert/v1_set.h"
#include "game/data/forms/rename_version1_file_form.h"
#include "platform/shell/help.h"
#include "platform/wfc/form.h"
#include "platform/wfc/scripted_mode.h"
#include "platform/wfc/screen.h"

namespace kvrgame {


void reset_program_state() {
  // What the program put off deleting goes first, while nothing of it is on the stack: under the tests no event
  // loop ever comes back to delete it, and each window closed below would walk the whole pile.
  wfc::delete_put_off_objects();
  // The windows first, as closing a game does (the game's tables go with the help window), and the main
  // window last of them: the others open over it.
  close_game_windows();
  reset_info_page_windows();
  reset_card_windows();
  free_game_data();
  reset_game_model();
  reset_main_form();
  reset_info_pages();

  // The model.
  reset_player_table();
  allies_form_player = 0;
  reset_alliances();
  reset_pool_table();
  reset_pool_form_state();
  reset_turns();
  reset_replay_settings();
  free_replay();
  reset_comment_forms();
  reset_game_settings();
  reset_hand_over();
  reset_board();
  reset_sounds();
  init_colour_palette();
  // The generator as it stands before start-up seeds it from the clock, so a test that does not seed it
  // still draws the same numbers in any order.
  seed_random(1);

  // The files and lists.
  reset_symbol_set();
  destroy_base_map_list();
  reset_game_file_flags();
  reset_open_game();
  reset_autosave_copy();
  reset_save_target();
  reset_v1_files();
  reset_v1_game_work();
  reset_v1_set_work();
  reset_rename_version1_file_form();
  reset_program_lists();
  reset_card_decks();
  // Every writer keeps off the open game's files but for the game's own saves.
  wfc::set_open_document(open_game_owner, open_game_files);

  // The view.
  reset_view_state();
  reset_board_play();
  reset_info_boxes();
  reset_printouts();
  reset_los_engine();
  reset_los_results();
  cycle_list[0] = -1;
  cycle_position = -1;
  reset_cycle_options();
  reset_instruction_flags();
  reset_unitactions_state();
  reset_flip_form_state();
  reset_piece_editor_state();
  find_location_result = end_location;
  reset_preference_forms();
  install_digital_maps(DigitalMaps{});
  set_drawing_origin(DrawingOrigin{});
  reset_piece_drawing();
  reset_stack_definition_editing();

  // The services as the lower layers find them before start-up installs the main window's, and no
  // allocation failure planned.
  install_services(nullptr);
  table_allocation_hook = nullptr;

  // The platform layers' own state: the virtual clock, posted messages, the wait cursor, a sound playing,
  // the help window.
  wfc::set_program_folder("");
  wfc::set_command_line("");
  wfc::set_screen_size_override({0, 0});
  wfc::set_screen_depth_override(0);
  wfc::reset_state();
  media::reset_state();
  shell::reset_state();
  // And what closing the windows put off.
  wfc::delete_put_off_objects();
}

}  // namespace kvrgame
