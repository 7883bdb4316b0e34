#pragma once
// How the game shares the engine's numbered channels: the music loops on the first one,
// and every sound effect takes the first free channel from the second on, so no effect
// ever cuts the music off.

namespace game {

inline constexpr int kMusicChannel = 1;
inline constexpr int kFirstEffectChannel = 2;

}  // namespace game
