#pragma once
// The music and sound settings on the audio channels: the music channel, and every effect
// channel, at full volume when the setting is on and silent when it is off.
namespace engine {
class Audio;
}

namespace game {

void applyMusicSetting(engine::Audio& audio, bool on);
void applySoundSetting(engine::Audio& audio, bool on);

}  // namespace game
