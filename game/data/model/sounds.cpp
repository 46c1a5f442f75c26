#include "game/data/model/sounds.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <utility>
#include <vector>

#include "platform/base/wfilepath.h"
#include "platform/base/wstring.h"
#include "platform/media/sound.h"
#include "platform/shell/program_folder.h"

namespace kvrgame {

namespace {

namespace fs = std::filesystem;

// What a search for an effect's file found, and the folders whose entries decided it (the program folder,
// and the sound folder when there is one) with their times of last change then. Replaying a long game
// plays two effects for every move: searching the folders, in any letter case, each time cost more than
// drawing the move.
struct found_sound {
  std::string found;
  std::vector<std::pair<std::string, fs::file_time_type>> folders;
};

std::map<std::string, found_sound>& found_sounds() {
  static std::map<std::string, found_sound> m;
  return m;
}

// A folder's time of last change, once it is old enough to tell every later change apart: a file added
// within the same tick of the file system's clock could leave the time as it was.
bool settled_time(const std::string& folder, fs::file_time_type& time) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return false;
  time = fs::last_write_time(folder, ec);
  return !ec && fs::file_time_type::clock::now() - time > std::chrono::seconds(2);
}

// The entry of `folder` named `name`, exactly or else the only one matching ignoring case, as the search
// finds it; "" when there is none.
std::string entry_found(const std::string& folder, const std::string& name) {
  std::error_code ec;
  if (fs::exists(fs::path(folder) / name, ec)) return (fs::path(folder) / name).string();
  std::string found;
  int matches = 0;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!wfc::same_name_ignoring_case(it->path().filename().string(), name)) continue;
    found = it->path().string();
    ++matches;
  }
  return matches == 1 ? found : std::string();
}

// The file the search finds for `wanted` (in `program` + `sounds`), looked up again only when a folder that
// decided it has changed since.
std::string find_sound_file(const wfc::WFilePath& wanted, const std::string& program,
                            const std::string& sounds) {
  auto& known = found_sounds();
  auto it = known.find(wanted.path());
  if (it != known.end()) {
    bool same = true;
    for (const auto& [folder, time] : it->second.folders) {
      std::error_code ec;
      const fs::file_time_type now = fs::last_write_time(folder, ec);
      same = same && !ec && now == time;
    }
    if (same) return it->second.found;
    known.erase(it);
  }
  const std::string found = wanted.resolved();
  // Kept only when the program folder is spelt as it is (the search then takes it as it is) and every
  // folder that decided the search is settled.
  found_sound entry{found, {}};
  fs::file_time_type time;
  if (!settled_time(program, time)) return found;
  entry.folders.emplace_back(program, time);
  const std::string folder = entry_found(program, sounds);
  std::error_code ec;
  if (!folder.empty() && fs::is_directory(folder, ec)) {
    if (!settled_time(folder, time)) return found;
    entry.folders.emplace_back(folder, time);
  }
  known.emplace(wanted.path(), std::move(entry));
  return found;
}

}  // namespace

std::uint8_t sound_on = 1;
wfc::WFilePath game_sound_path;

void reset_sounds() {
  sound_on = 1;
  game_sound_path = wfc::WFilePath();
  found_sounds().clear();
}

namespace {

constexpr const char* sound_folder = "game-sounds";

void play_effect(const char* file_name) {
  if (sound_on == 0) return;
  if (!find_game_sound(file_name)) return;
  // Without an audio device, or when the file will not play, the effect is simply not heard.
  media::play_sound(game_sound_path.path());
}

}  // namespace

bool find_game_sound(const std::string& file_name) {
  const std::string program = wfc::program_folder();
  wfc::WFilePath p(program + sound_folder + "/" + file_name);
  p.set_extension(".WAV");
  std::string found = find_sound_file(p, program, sound_folder);
  game_sound_path = found.empty() ? p : wfc::WFilePath(found);
  return !found.empty();
}

void play_card_sound() {
  play_effect("play-card.wav");
}
void play_shuffle_sound() {
  play_effect("shuffle.wav");
}
void play_move_done_sound() {
  play_effect("movedone.wav");
}
void play_move_sound() {
  play_effect("move.wav");
}
void play_dice_sound() {
  play_effect("dice.wav");
}
void play_delete_sound() {
  play_effect("delete.wav");
}
void play_flip_sound() {
  play_effect("flip.wav");
}

}  // namespace kvrgame
