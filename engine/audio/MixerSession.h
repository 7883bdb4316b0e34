#pragma once
// An open SDL_mixer device, shared by an Audio and every sound it loaded, so a sound that
// outlives its Audio is still freed while the mixer is open. SDL_mixer counts its openings,
// so several sessions in one process (tests) are fine.
#include <memory>
#include <string>

#include <SDL_mixer.h>

namespace engine {

class MixerSession {
public:
  // `silent`: SDL's "dummy" driver, which needs no sound card. Otherwise the default device,
  // falling back to the dummy driver (with a log line) when none can be opened.
  // Nothing when even that fails.
  static std::shared_ptr<MixerSession> open(bool silent);
  ~MixerSession();
  MixerSession(const MixerSession&) = delete;
  MixerSession& operator=(const MixerSession&) = delete;

  // Milliseconds of a decoded chunk at the device's format.
  double chunkDurationMs(const Mix_Chunk& chunk) const;

  // Decodes a whole file; nullptr (and why) when it cannot.
  Mix_Chunk* loadChunk(const std::string& file, std::string& why) const;
  Mix_Music* loadMusic(const std::string& file, std::string& why) const;

private:
  MixerSession(int frequency, int bytesPerFrame) : frequency_(frequency), bytesPerFrame_(bytesPerFrame) {}
  static bool openDevice(bool dummy);

  int frequency_;
  int bytesPerFrame_;
};

}  // namespace engine
