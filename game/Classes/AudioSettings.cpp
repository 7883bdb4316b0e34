#include "game/Classes/AudioSettings.h"

#include "engine/audio/Audio.h"
#include "game/Configs/AudioChannels.h"

namespace game {
namespace {

double volumeFor(bool on) { return on ? 1.0 : 0.0; }

// Deep enough that a fanfare or a call stands clear of the tune, shallow enough that the tune
// is still heard under it.
constexpr double kMusicDipDb = 8;

}  // namespace

void applyMusicSetting(engine::Audio& audio, bool on) { audio.setVolume(kMusicChannel, volumeFor(on)); }

void applySoundSetting(engine::Audio& audio, bool on) {
  // Channels are numbered up to channelCount() inclusive, so `<` would miss the last one.
  for (int channel = kFirstEffectChannel; channel <= audio.channelCount(); ++channel) {
    audio.setVolume(channel, volumeFor(on));
  }
}

void letMusicGiveWay(engine::Audio& audio) { audio.setDucking(kMusicChannel, kMusicDipDb); }

}  // namespace game
