#pragma once
// The level's music: one looping track on the music channel, soft, and silent while the
// music setting is off. A track still on its way (the browser fetches the music last) starts
// when it arrives, unless another level has asked for another track by then.
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Tasks.h"
#include "engine/io/ResourceArrival.h"
#include "game/Configs/AudioChannels.h"

namespace game {

class LevelMusic {
public:
  static constexpr double kVolume = 0.3;
  static constexpr int kLoopForever = -1;

  LevelMusic(engine::Audio& audio, engine::io::ResourceArrival& arrival);

  // Stops the last track and loops `path` (nothing when empty) at the level's volume.
  void play(const std::string& path, bool musicOn);

private:
  engine::Audio& audio_;
  engine::io::ResourceArrival& arrival_;
  engine::SoundHandle stream_;
  engine::TaskScope waiting_;
};

}  // namespace game
