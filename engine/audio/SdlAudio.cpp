/*
 * Plays through an open mixer, with two sources per device buffer: SDL_mixer writes its one music
 * stream first, then the post-mix hook lets MixBus add the other channels and finish the mix.
 * play() chooses between them, and musicChannel_ remembers which channel owns the stream, so
 * stop() and isPlaying() ask the right source. When no session could be opened, bus_ stays null as
 * well; loads then give empty handles and playback calls do nothing audible.
 */
#include "engine/audio/SdlAudio.h"

#include <algorithm>

#include "engine/audio/MixBus.h"
#include "engine/audio/MixerSession.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// The destructor's body runs before the members go, so the music is freed while `session` still
// holds the mixer open.
struct MixerSound final : SoundHandle::Data {
  std::shared_ptr<MixerSession> session;  // keeps the mixer open while the sound exists
  std::string file;
  PcmPtr pcm;                  // short sounds; streams that had to play beside the music
  Mix_Music* music = nullptr;  // streams
  double durationMs = 0;

  ~MixerSound() override {
    if (music) Mix_FreeMusic(music);
  }
};

// SDL_mixer has mixed the music stream into `stream` (at full volume); MixBus does the rest.
void mixAfterMusic(void* bus, Uint8* stream, int bytes) {
  // SDL calls this from its audio thread. A stereo float frame takes 8 bytes, so a buffer of 8192
  // bytes holds 1024 frames.
  static_cast<MixBus*>(bus)->render(reinterpret_cast<float*>(stream), size_t(bytes) / (2 * sizeof(float)), true);
}

double pcmDurationMs(const Pcm& pcm, int rate) { return rate > 0 ? 1000.0 * double(pcm.frames()) / rate : 0.0; }

}  // namespace

SdlAudio::SdlAudio(std::filesystem::path resourceDir, int bufferFrames)
    : resourceDir_(std::move(resourceDir)),
      session_(MixerSession::open(false, bufferFrames > 0 ? bufferFrames : MixerSession::kBufferFrames)) {
  if (!session_) return;
  bus_ = std::make_unique<MixBus>(kChannels, session_->rate());
  // The music stays at full level here because its channel's volume is applied by the bus; the
  // hook goes in last, once the bus it points to exists.
  Mix_VolumeMusic(MIX_MAX_VOLUME);
  Mix_SetPostMix(mixAfterMusic, bus_.get());
}

SdlAudio::~SdlAudio() {
  if (!session_) return;
  Mix_HaltMusic();
  // Loaded sounds can keep the session open after this object, so the hook must be gone before
  // bus_ is destroyed, or the mixer would go on calling into a freed bus.
  Mix_SetPostMix(nullptr, nullptr);
}

void SdlAudio::setVolume(int channel, double volume) {
  if (!ChannelBook::valid(channel)) return;
  const double kept = book_.setVolume(channel, volume);
  if (bus_) bus_->setVolume(channel, kept);
}

double SdlAudio::volume(int channel) const { return book_.volume(channel); }

void SdlAudio::setDucking(int channel, double depthDb) {
  if (bus_) bus_->setDucking(channel, depthDb);
}

SoundHandle SdlAudio::loadSound(const std::string& path) {
  if (!session_) return SoundHandle(path, nullptr);
  auto sound = std::make_shared<MixerSound>();
  sound->session = session_;
  sound->file = (resourceDir_ / path).string();
  std::string why;
  sound->pcm = session_->loadPcm(sound->file, why);
  if (!sound->pcm) {
    logLine("Audio: cannot load sound " + path + ": " + why);
    return SoundHandle(path, nullptr);
  }
  const double tagged = MixerSession::tagDurationMs(sound->file);
  sound->durationMs = tagged >= 0 ? tagged : pcmDurationMs(*sound->pcm, session_->rate());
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
  double ms = MixerSession::tagDurationMs(sound->file);
  if (ms < 0) {
    const double seconds = Mix_MusicDuration(sound->music);
    ms = seconds >= 0 ? seconds * 1000.0 : -1;
  }
  if (ms < 0) {
    // This format cannot tell its length without decoding it.
    if (PcmPtr whole = session_->loadPcm(sound->file, why)) ms = pcmDurationMs(*whole, session_->rate());
  }
  sound->durationMs = std::max(0.0, ms);
  return SoundHandle(path, sound);
}

int SdlAudio::play(const SoundHandle& sound, const PlayOptions& options) {
  const int channel = book_.pick(options, [this](int c) { return isPlaying(c); });
  if (channel == 0) return 0;
  // Besides silencing the old sound, this clears musicChannel_ if the channel owned the stream.
  // Otherwise a short sound started here would be judged by the music's state.
  stop(channel);
  book_.started(channel, sound);
  auto* data = static_cast<MixerSound*>(sound.data());
  if (!data || !session_) return channel;

  // musicChannel_ keeps its value when music ends by itself, so Mix_PlayingMusic() is asked too. A
  // stream that finds the music busy falls through and is decoded whole below.
  if (data->music && (musicChannel_ == 0 || !Mix_PlayingMusic())) {
    musicChannel_ = channel;
    bus_->playOutside(channel);
    // SDL_mixer counts plays, not repetitions.
    if (Mix_PlayMusic(data->music, options.loops < 0 ? -1 : options.loops + 1) != 0) {
      logLine("Audio: cannot play " + sound.path() + ": " + Mix_GetError());
      // Both marks made above are undone, so the channel does not pass for playing; its number is
      // still returned.
      bus_->stop(channel);
      musicChannel_ = 0;
    }
    // A sound started while suspended waits with the rest.
    if (paused_) Mix_PauseMusic();
    return channel;
  }
  if (!data->pcm) {
    std::string why;
    // Kept in the sound's shared data, so a stream is decoded for this only once.
    data->pcm = session_->loadPcm(data->file, why);
    if (!data->pcm) {
      logLine("Audio: cannot decode " + sound.path() + ": " + why);
      return channel;
    }
  }
  bus_->play(channel, data->pcm, options.loops, options.ducks);
  return channel;
}

void SdlAudio::stop(int channel) {
  if (!ChannelBook::valid(channel) || !session_) return;
  bus_->stop(channel);
  // Only the channel that owns the stream may halt it; stopping another leaves the music running.
  if (musicChannel_ == channel) {
    Mix_HaltMusic();
    musicChannel_ = 0;
  }
}

bool SdlAudio::isPlaying(int channel) const {
  if (!ChannelBook::valid(channel) || !session_) return false;
  // Paused music still counts as playing in SDL_mixer, so a suspended channel is not taken for a
  // free one.
  if (musicChannel_ == channel) return Mix_PlayingMusic() != 0;
  return bus_->playing(channel);
}

double SdlAudio::durationMs(const SoundHandle& sound) const {
  auto* data = static_cast<const MixerSound*>(sound.data());
  return data ? data->durationMs : 0.0;
}

void SdlAudio::release(SoundHandle& sound) {
  for (int c : book_.channelsOf(sound.data()))
    if (isPlaying(c)) stop(c);
  sound = SoundHandle();
}

void SdlAudio::pause() {
  // Set even without a session, so paused() and channels() still report it. With one, the bus and
  // the music stream are held separately, since SDL_mixer advances the stream itself.
  paused_ = true;
  if (!session_) return;
  bus_->setPaused(true);
  Mix_PauseMusic();
}

void SdlAudio::resume() {
  paused_ = false;
  if (!session_) return;
  bus_->setPaused(false);
  Mix_ResumeMusic();
}

std::vector<ChannelState> SdlAudio::channels() const {
  return book_.states([this](int c) { return isPlaying(c); }, paused_);
}

}  // namespace engine
