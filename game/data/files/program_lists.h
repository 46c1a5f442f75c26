#pragma once
// The three list files in the program folder that carry settings from one run to the next: the recent games
// ("LASTGAME.LST"), the default folders ("KVR_DIRS.LST", read by the other programs of the suite too) and the
// preferences ("KVR_DFLT.LST"). Their bytes are shared with the other programs, so they are kept exactly.
// The values they carry live in the model (game/data/model/preferences.h).

#include "game/data/model/preferences.h"

namespace kvrgame {

void read_last_games();
void write_last_games();
void read_default_dirs();
void write_default_dirs();
void read_preferences();
void write_preferences();
void clamp_main_window_rect();
// The folders, recent games and preferences as the program starts, before any list file is read.
void reset_program_lists();

}  // namespace kvrgame
