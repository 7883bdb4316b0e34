#pragma once
// The effects a level has started, so a new level or a left screen stops those still playing,
// and only those: a channel another sound has taken since is left alone.
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/Audio.h"

namespace engine {
class Engine;
}

namespace game {

class LevelSounds {
public:
  explicit LevelSounds(engine::Engine& engine) : engine_(engine) {}

  // On the first free effect channel; `ducks`: one of the reward's sounds, which the music
  // makes room for. The channel, or 0 when none played it.
  int play(const engine::SoundHandle& sound, bool ducks = false);
  void stopAll();

private:
  engine::Engine& engine_;
  std::vector<std::pair<int, std::string>> channels_;  // channel, the sound started on it
};

}  // namespace game
