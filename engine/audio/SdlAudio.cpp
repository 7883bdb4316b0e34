/*
 * Maps channels 1 to 32 onto SDL_mixer's channels 0 to 31 plus its single music stream, which is
 * lent to one channel at a time and remembered in musicChannel_. A stream takes the music slot
 * when that is idle; otherwise it is decoded whole and played as a chunk, so stopping, volume and
 * the playing test have to look at both places. Without a session the volumes and names are still
 * kept, but nothing loads or plays.
 */
#include "engine/audio/SdlAudio.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/MixerSession.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct MixerSound final : SoundHandle::Data {
  std::shared_ptr<MixerSession> session;  // keeps the mixer open while the sound exists
  std::string file;
  Mix_Chunk* chunk = nullptr;  // short sounds; streams that had to play beside the music
  Mix_Music* music = nullptr;  // streams
  double durationMs = 0;

  // The body runs before the members are destroyed, so chunk and music are freed while `session`
  // still holds the mixer open.
  ~MixerSound() override {
    if (chunk) Mix_FreeChunk(chunk);
    if (music) Mix_FreeMusic(music);
  }
};

// Scales 0..1 to SDL_mixer's 0..128, so 0.5 gives 64.
int mixerVolume(double volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

}  // namespace

SdlAudio::SdlAudio(std::filesystem::path resourceDir)
    : resourceDir_(std::move(resourceDir)), session_(MixerSession::open(false)) {
  if (!session_) return;
  Mix_AllocateChannels(kChannels);
  for (int c = 1; c <= kChannels; ++c) applyVolume(c);
}

SdlAudio::~SdlAudio() {
  if (!session_) return;
  // Sounds that outlive this object hold the session too, so the mixer may stay open; playback has
  // to be halted here.
  Mix_HaltMusic();
  Mix_HaltChannel(-1);
}

void SdlAudio::applyVolume(int channel) {
  int v = mixerVolume(channels_[channel - 1].volume);
  Mix_Volume(channel - 1, v);
  // Music has a volume of its own in SDL_mixer, so it must follow the channel it is lent to.
  if (musicChannel_ == channel) Mix_VolumeMusic(v);
}

void SdlAudio::setVolume(int channel, double volume) {
  if (!valid(channel)) return;
  channels_[channel - 1].volume = std::clamp(volume, 0.0, 1.0);
  if (session_) applyVolume(channel);
}

double SdlAudio::volume(int channel) const { return valid(channel) ? channels_[channel - 1].volume : 0.0; }

SoundHandle SdlAudio::loadSound(const std::string& path) {
  if (!session_) return SoundHandle(path, nullptr);
  auto sound = std::make_shared<MixerSound>();
  sound->session = session_;
  sound->file = (resourceDir_ / path).string();
  std::string why;
  sound->chunk = session_->loadChunk(sound->file, why);
  if (!sound->chunk) {
    logLine("Audio: cannot load sound " + path + ": " + why);
    return SoundHandle(path, nullptr);
  }
  sound->durationMs = session_->chunkDurationMs(*sound->chunk);
  return SoundHandle(path, sound);
}

SoundHandle SdlAudio::loadStream(const std::string& path) {
  if (!session_) return SoundHandle(path, nullptr);
  auto sound = std::make_shared<MixerSound>();
  sound->session = session_;
  sound->file = (resourceDir_ / path).string();
  std::string why;
  sound->music = session_->loadMusic(sound->file, why);
  if (!sound->music) {
    logLine("Audio: cannot open stream " + path + ": " + why);
    return SoundHandle(path, nullptr);
  }
  double seconds = Mix_MusicDuration(sound->music);
  // If the decoding below fails too, the length stays 0 but the stream can still be played.
  if (seconds < 0) {
    // This format cannot tell its length without decoding it.
    if (Mix_Chunk* whole = session_->loadChunk(sound->file, why)) {
      sound->durationMs = session_->chunkDurationMs(*whole);
      Mix_FreeChunk(whole);
    }
  } else {
    sound->durationMs = seconds * 1000.0;
  }
  return SoundHandle(path, sound);
}

int SdlAudio::pick(const PlayOptions& options) const {
  if (options.channel != 0) return valid(options.channel) ? options.channel : 0;
  for (int c = std::max(1, options.firstFreeFrom); c <= kChannels; ++c)
    if (!isPlaying(c)) return c;
  return 0;
}

int SdlAudio::play(const SoundHandle& sound, const PlayOptions& options) {
  int channel = pick(options);
  if (channel == 0) return 0;
  // Stopping first also gives back the music slot if this channel held it, so a new stream on the
  // same channel streams again instead of being decoded whole.
  stop(channel);
  Channel& ch = channels_[channel - 1];
  ch.sound = sound.path();
  ch.data = sound.data();
  auto* data = static_cast<MixerSound*>(sound.data());
  // The caller still gets its channel number; with nothing started, the channel counts as free
  // straight away.
  if (!data || !session_) return channel;

  // Music that ended by itself leaves musicChannel_ set, hence the second test. With music running
  // on channel 1, a stream for channel 2 goes on to the chunk path below.
  if (data->music && (musicChannel_ == 0 || !Mix_PlayingMusic())) {
    musicChannel_ = channel;
    Mix_VolumeMusic(mixerVolume(ch.volume));
    // SDL_mixer counts plays, not repetitions.
    if (Mix_PlayMusic(data->music, options.loops < 0 ? -1 : options.loops + 1) != 0) {
      logLine("Audio: cannot play " + sound.path() + ": " + Mix_GetError());
      musicChannel_ = 0;
    }
    // A sound started while suspended waits with the rest.
    if (paused_) Mix_PauseMusic();
    return channel;
  }
  if (!data->chunk) {
    std::string why;
    // The chunk is stored in the data shared by all copies of the handle, so a stream is decoded
    // whole at most once if that succeeds.
    data->chunk = session_->loadChunk(data->file, why);
    if (!data->chunk) {
      logLine("Audio: cannot decode " + sound.path() + ": " + why);
      return channel;
    }
  }
  // Here SDL_mixer does count repetitions: loops 2 is passed as 2, where the music call gets 3,
  // and both give three passes.
  if (Mix_PlayChannel(channel - 1, data->chunk, options.loops < 0 ? -1 : options.loops) < 0)
    logLine("Audio: cannot play " + sound.path() + ": " + Mix_GetError());
  else if (paused_)
    Mix_Pause(channel - 1);
  return channel;
}

void SdlAudio::stop(int channel) {
  if (!valid(channel) || !session_) return;
  Mix_HaltChannel(channel - 1);
  if (musicChannel_ == channel) {
    Mix_HaltMusic();
    musicChannel_ = 0;
  }
}

bool SdlAudio::isPlaying(int channel) const {
  if (!valid(channel) || !session_) return false;
  // Mix_Playing and Mix_PlayingMusic count paused sound as playing, so held channels stay taken
  // while suspended.
  return Mix_Playing(channel - 1) != 0 || (musicChannel_ == channel && Mix_PlayingMusic() != 0);
}

double SdlAudio::durationMs(const SoundHandle& sound) const {
  auto* data = static_cast<const MixerSound*>(sound.data());
  return data ? data->durationMs : 0.0;
}

void SdlAudio::release(SoundHandle& sound) {
  if (sound.data()) {
    // Playback stops before the handle lets go, since the data may be freed with its last copy.
    for (int c = 1; c <= kChannels; ++c)
      if (channels_[c - 1].data == sound.data() && isPlaying(c)) stop(c);
  }
  sound = SoundHandle();
}

void SdlAudio::pause() {
  // Set even without a session, so paused() answers the same; play reads it to hold sounds started
  // meanwhile.
  paused_ = true;
  if (!session_) return;
  Mix_Pause(-1);
  Mix_PauseMusic();
}

void SdlAudio::resume() {
  paused_ = false;
  if (!session_) return;
  Mix_Resume(-1);
  Mix_ResumeMusic();
}

std::vector<ChannelState> SdlAudio::channels() const {
  std::vector<ChannelState> out;
  out.reserve(kChannels);
  for (int c = 1; c <= kChannels; ++c) {
    const bool playing = isPlaying(c);
    out.push_back({channels_[c - 1].volume, playing, paused_ && playing, channels_[c - 1].sound});
  }
  return out;
}

}  // namespace engine
