#pragma once
// The music and sound settings on the audio channels: the music channel, and every effect
// channel, at full volume when the setting is on and silent when it is off.
namespace engine {
class Audio;
}

namespace game {

void applyMusicSetting(engine::Audio& audio, bool on);
void applySoundSetting(engine::Audio& audio, bool on);
// The music makes room for the reward's sounds (played with `ducks`): it dips while they are
// heard and comes back after, never stopping.
void letMusicGiveWay(engine::Audio& audio);

}  // namespace game
