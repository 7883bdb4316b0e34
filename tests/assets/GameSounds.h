// The game's generated sounds as the engine plays them: decoded by the engine (so trimmed to
// their gapless length, at the mix's rate, float stereo), with the measures the sound tests share.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/MixBus.h"

namespace gamesounds {

inline const std::filesystem::path kSoundDir = std::filesystem::path(QT_DEFAULT_RESOURCE_DIR) / "Resource" / "Sounds";

// The file under Resource/Sounds as the engine decodes it; empty (and a test failure) when it does not.
engine::Pcm decode(const std::string& file);
int rate();

// Left and right averaged.
std::vector<float> mono(const engine::Pcm& pcm);
double seconds(const engine::Pcm& pcm);
double peakDb(const std::vector<float>& x);
double rmsDb(const std::vector<float>& x);

}  // namespace gamesounds
