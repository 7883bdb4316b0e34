#pragma once
// The level's music: one looping track on the music channel, soft, and silent while the
// music setting is off.
#include <string>

#include "engine/audio/Audio.h"
#include "game/Configs/AudioChannels.h"

namespace game {

class LevelMusic {
public:
  static constexpr double kVolume = 0.3;
  static constexpr int kLoopForever = -1;

  explicit LevelMusic(engine::Audio& audio);

  // Stops the last track and loops `path` (nothing when empty) at the level's volume.
  void play(const std::string& path, bool musicOn);

private:
  engine::Audio& audio_;
  engine::SoundHandle stream_;
};

}  // namespace game
