#pragma once
// The three list files in the program folder that carry settings from one run to the next: the recent games
// ("LASTGAME.LST"), the default folders ("KVR_DIRS.LST", read by the other programs of the suite too) and the
// preferences ("KVR_DFLT.LST"). Their bytes are shared with the other programs, so they are kept exactly.
// The values they carry live in the model (game/data/model/preferences.h).

#include <string>
#include <vector>

#include "game/data/model/preferences.h"
#include "platform/base/file_stream.h"

namespace kvrgame {

// The rule every reader of a recent list follows, so that a position among the paths kept means the same
// file to each program: from the reader's place on, paths each ended by a 0 byte; those whose file exists
// (found ignoring letter case) are kept in file order, at most `most`; a path that the end of the file cuts
// before its 0 byte is dropped. The paths are returned as the file holds them.
std::vector<std::string> read_existing_paths(wfc::ByteReader& in, int most);
// The program folder less its last folder, keeping the separator ("/kit/programs/" gives "/kit/"); "" for
// the root folder, which has none.
std::string program_parent_folder(const std::string& program_folder);

// Reads LASTGAME.LST into recent_games (the slots it fills; the others keep what they hold).
void read_last_games();
// Puts game_file_path first in recent_games and writes the list. A run that has not read the list yet reads
// it first, and a list that cannot be read is left as it is: the games it names are never lost to a run
// that did not know them. A list that cannot be written is reported as the list alone; `after_save` says in
// the same box that the save before it worked.
void write_last_games(bool after_save = false);
void read_default_dirs();
void write_default_dirs();
void read_preferences();
// A file that cannot be written is reported, naming it and why.
void write_preferences();
void clamp_main_window_rect();
// The folders, recent games and preferences as the program starts, before any list file is read.
void reset_program_lists();

}  // namespace kvrgame
