#pragma once

#include <string>

// The suite's sounds: WAV files named in section Wave of the user settings, played without
// waiting through Qt Multimedia.
//
// QOR_SOUND_LOG=<file>: each sound started appends one line {"sound":<file>} in a single
// O_APPEND write; "" stands for the default sound.
namespace qor {

inline constexpr const char* kWaveSection = "Wave";

// switchKey (nullptr: none): off (0, the default) in section Wave gives false at once.
// Otherwise stops the sound that is playing, starts the file named by fileKey (at most 127
// characters) and gives true; an empty name or a file that cannot be found plays the
// default sound. Sounds that cannot be played are not reported.
bool PlayWave(const char* switchKey, const char* fileKey, const std::string& settingsPath);

// Stops the sound that is playing and starts file, whatever the switches say (the settings
// sheet's 聞く).
void PlayWaveFile(const std::string& file);

}  // namespace qor
