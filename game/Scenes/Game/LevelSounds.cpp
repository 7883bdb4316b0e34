/*
 * Notes the channel and path of each effect it starts, then checks both against the mixer's
 * present state before stopping anything.
 */
#include "game/Scenes/Game/LevelSounds.h"

#include "engine/backend/Engine.h"
#include "game/Configs/AudioChannels.h"

namespace game {

int LevelSounds::play(const engine::SoundHandle& sound, bool ducks) {
  int channel = engine_.audio().play(sound, {.firstFreeFrom = kFirstEffectChannel, .ducks = ducks});
  if (channel > 0) channels_.emplace_back(channel, sound.path());
  return channel;
}

void LevelSounds::stopAll() {
  engine::Audio& audio = engine_.audio();
  auto channels = audio.channels();
  for (const auto& [channel, path] : channels_) {
    // Channels count from 1 and this list from 0, so channel 3 is looked up at index 2.
    size_t i = size_t(channel - 1);
    if (i < channels.size() && channels[i].playing && channels[i].sound == path) audio.stop(channel);
  }
  channels_.clear();
}

}  // namespace game
