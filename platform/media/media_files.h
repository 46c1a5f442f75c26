#pragma once
// What a sound or clip file holds, read from its headers before it is played, so that a cut or damaged
// file is refused with a message instead of being handed to the decoder.

#include <string>

namespace media {

// The playing time of a PCM WAV file in milliseconds, or -1 when the file is missing, is no WAV, or its
// chunks run past its end or hold no sound.
int wav_duration_ms(const std::string& path);

// True when the file is an AVI clip whose main header and frames' list lie within the file.
bool avi_clip_readable(const std::string& path);

}  // namespace media
