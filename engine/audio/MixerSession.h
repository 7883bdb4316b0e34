#pragma once
// An open SDL_mixer device, shared by an Audio and every sound it loaded, so a sound that
// outlives its Audio is still freed while the mixer is open. SDL_mixer counts its openings,
// so several sessions in one process (tests) are fine.
//
// The device mixes float stereo, so the engine's mix (MixBus) can sum without clipping and
// limit last. SDL_mixer decodes: short sounds whole, music as it plays.
#include <memory>
#include <string>

#include <SDL_mixer.h>

#include "engine/audio/MixBus.h"

namespace engine {

class MixerSession {
public:
  // `silent`: SDL's "dummy" driver, which needs no sound card. Otherwise the default device,
  // falling back to the dummy driver (with a log line) when none can be opened.
  // Nothing when even that fails.
  // `bufferFrames`: the device's buffer, in sample frames (a larger one rides out a busier
  // thread, at the cost of a later start for every sound).
  static std::shared_ptr<MixerSession> open(bool silent, int bufferFrames = kBufferFrames);
  static constexpr int kBufferFrames = 1024;
  ~MixerSession();
  MixerSession(const MixerSession&) = delete;
  MixerSession& operator=(const MixerSession&) = delete;

  int rate() const { return frequency_; }

  // A whole file decoded at the device's rate, an MP3 trimmed to the length its gapless tag
  // gives (see Mp3Gapless.h); nullptr (and why) when it cannot be read.
  PcmPtr loadPcm(const std::string& file, std::string& why) const;
  Mix_Music* loadMusic(const std::string& file, std::string& why) const;
  // One pass of a file in milliseconds, from its gapless tag when it has one (the same on every
  // build), else from SDL_mixer; negative when neither can tell without decoding.
  static double tagDurationMs(const std::string& file);

private:
  explicit MixerSession(int frequency) : frequency_(frequency) {}
  static bool openDevice(bool dummy, int bufferFrames);

  int frequency_;
};

}  // namespace engine
