#pragma once
// Sound effects and sound comments: WAV files played without waiting.

#include <functional>
#include <string>

namespace media {

// Starts playing the WAV file at the path (found ignoring letter case, "\" taken as "/") and returns at
// once; a sound still playing stops first. True when the sound was started. Nothing is reported: a missing
// or unreadable file, or a machine without an audio output, simply stays silent.
//
// A play hook, when one is installed, sees the sound first and may keep it from playing (below).
bool play_sound(const std::string& path);
// Stops the sound that is playing, if any.
void stop_sound();
// True while a sound started here is still playing (a sound the play hook kept back never is), or while
// the playing probe, when one is installed, says a sound plays.
bool sound_playing();
// The scripted mode's seam for a sound that is still playing: tests say when it ends.
using PlayingProbe = std::function<bool()>;
void set_playing_probe(PlayingProbe probe);

// The seam the scripted mode (platform/testing) plugs into: told of every sound and clip about to start,
// with the file found, before anything is played. Returning true keeps it from playing: a sound then counts
// as started, a clip as playing (and, played a fixed number of times, as played out at once).
enum class Medium { sound, clip };
using PlayHook = std::function<bool(Medium medium, const std::string& file)>;
// Installs the hook; an empty one plays everything for real again.
void set_play_hook(PlayHook hook);
const PlayHook& play_hook();

// Puts the layer back as start-up leaves it: no sound playing, no playing probe.
void reset_state();

}  // namespace media
