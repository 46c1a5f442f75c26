#pragma once
// The sound effects of play, made by our own synthesiser when the program is built, so that no recorded
// sound ships. Each effect is a short WAV file (16-bit mono PCM at 11025 Hz, RIFF/WAVE with its 44-byte
// header), and the same bytes come out on every build.

#include <cstdint>
#include <string>
#include <vector>

namespace assets {

constexpr int sound_sample_rate = 11025;

// The file names of the seven effects, as the play program looks for them in its "game-sounds" folder.
const std::vector<std::string>& game_sound_names();

// The whole file of the named effect; empty for a name that is not one of them.
std::vector<std::uint8_t> game_sound(const std::string& file_name);

// Writes every effect into `folder`, creating it when missing. A file that already holds the right bytes
// is left alone; any other goes through a temporary file beside it, so a failed write leaves the old file.
// False with the reason in `error` when a file could not be written.
bool write_game_sounds(const std::string& folder, std::string& error);

}  // namespace assets
