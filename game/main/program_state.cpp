#include "game/main/program_state.h"

#include "game/data/files/auto_save.h"
#include "game/data/files/base_map_list.h"
#include "game/data/files/game_file.h"
#include "game/data/files/info_page.h"
#include "game/data/files/open_game.h"
#include "game/data/files/program_lists.h"
#include "game/data/files/symbol_set.h"
#include "game/data/model/board.h"
#include "game/data/model/color_palette.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/game_table.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/loader_services.h"
#include "game/data/model/random.h"
#include "game/data/model/sounds.h"
#include "game/main/application.h"
#include "game/main/main_form.h"
#include "game/pieces/edit_unit_data_form.h"
#include "game/pieces/get_unit_class.h"
#include "game/pieces/new_class_form.h"
#include "game/players/rules/alliances.h"
#include "game/players/rules/player_table.h"
#include "game/pools/card_windows.h"
#include "game/pools/remove_unit_to_form.h"
#include "game/pools/tables/card_decks.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/record/replay_stream.h"
#include "game/replay/record/turns.h"
#include "game/view/base_bitmaps.h"
#include "game/view/board_geometry.h"
#include "game/view/draw_board.h"
#include "game/view/draw_pieces.h"
#include "game/view/load_base_map_status_form.h"
#include "game/view/view_state.h"
#include "platform/shell/program_folder.h"
#include "platform/wfc/application.h"
#include "platform/media/sound.h"
#include "platform/shell/help.h"
#include "platform/wfc/scripted_mode.h"
#include "platform/wfc/screen.h"

namespace kvrgame {

namespace {

// The service table as the program has it before anything installs or replaces a service; taken at the
// first reset, which comes before any test touches the table.
const LoaderServices& default_loader_services() {
  static const LoaderServices defaults = loader_services();
  return defaults;
}

}  // namespace

void reset_program_state() {
  // The windows first, as closing a game does (the game's tables go with the help window), and the main
  // window last of them: the others open over it.
  reset_info_pages();
  reset_card_windows();
  reset_game_model();
  reset_main_form();

  // The model.
  reset_player_table();
  reset_alliances();
  reset_pool_table();
  reset_turns();
  free_replay();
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
  reset_program_lists();
  reset_card_decks();
  set_autosave_writer(nullptr);
  set_autosave_blocker(nullptr);

  // The view.
  reset_view_state();
  install_digital_maps(DigitalMaps{});
  set_drawing_origin(DrawingOrigin{});
  reset_piece_drawing();

  reset_application_paths();

  // services: restore the default
  loader_services() = default_loader_services();
  edit_unit_data_form_stand_in = nullptr;
  new_class_form_stand_in = nullptr;
  get_unit_class_stand_in = nullptr;
  remove_unit_to_form_stand_in = nullptr;
  fail_next_table_allocation = false;
  main_form_fail_next_create = false;
  redraw_board_calls = 0;
  load_base_map_status_opened = 0;
  load_base_map_status_checks = 0;

  // The platform layers' own state: the virtual clock, posted messages, the wait cursor, a sound playing,
  // the help window.
  wfc::set_program_folder("");
  wfc::set_command_line("");
  wfc::set_screen_size_override({0, 0});
  wfc::reset_state();
  media::reset_state();
  shell::reset_state();
}

}  // namespace kvrgame
