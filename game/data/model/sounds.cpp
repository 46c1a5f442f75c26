#include "game/data/model/sounds.h"

#include "platform/media/sound.h"
#include "platform/shell/program_folder.h"

namespace kvrgame {

std::uint8_t sound_on = 1;
wfc::WFilePath game_sound_path;

void reset_sounds() {
  sound_on = 1;
  game_sound_path = wfc::WFilePath();
}

namespace {

constexpr const char* sound_folder = "game-sounds/";

void play_effect(const char* file_name) {
  if (sound_on == 0) return;
  if (!find_game_sound(file_name)) return;
  // Without an audio device, or when the file will not play, the effect is simply not heard.
  media::play_sound(game_sound_path.path());
}

}  // namespace

bool find_game_sound(const std::string& file_name) {
  wfc::WFilePath p(wfc::program_folder() + sound_folder + file_name);
  p.set_extension(".WAV");
  std::string found = p.resolved();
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
