#include "engine/audio/MixerSession.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

bool MixerSession::openDevice(bool dummy) {
  if (dummy) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (dummy) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (!ok) return false;
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

std::shared_ptr<MixerSession> MixerSession::open(bool silent) {
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  bool ok = false;
  if (!silent) {
    ok = openDevice(false);
    if (!ok) logLine(std::string("Audio: no sound device (") + Mix_GetError() + "), playing silently");
  }
  // SDL keeps the driver it started with while its audio is initialised elsewhere in the process.
  if (!ok) ok = openDevice(true);
  // The silent device needs a thread of its own, which the browser build's driver under node
  // does not have; there the platform's driver (a sink that never asks for sound) decodes as well.
  if (!ok && silent) ok = openDevice(false);
  if (!ok) {
    logLine(std::string("Audio: cannot open the mixer: ") + Mix_GetError());
    return nullptr;
  }
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  int bytesPerFrame = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
  return std::shared_ptr<MixerSession>(new MixerSession(frequency, bytesPerFrame));
}

MixerSession::~MixerSession() {
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

double MixerSession::chunkDurationMs(const Mix_Chunk& chunk) const {
  if (frequency_ <= 0 || bytesPerFrame_ <= 0) return 0;
  return 1000.0 * (static_cast<double>(chunk.alen) / bytesPerFrame_) / frequency_;
}

Mix_Chunk* MixerSession::loadChunk(const std::string& file, std::string& why) const {
  Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
  if (!chunk) why = Mix_GetError();
  return chunk;
}

Mix_Music* MixerSession::loadMusic(const std::string& file, std::string& why) const {
  Mix_Music* music = Mix_LoadMUS(file.c_str());
  if (!music) why = Mix_GetError();
  return music;
}

}  // namespace engine
