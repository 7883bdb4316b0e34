#include "engine/audio/MixerSession.h"

#include <SDL.h>

#include <algorithm>
#include <fstream>

#include "engine/audio/Mp3Gapless.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// The gapless tag sits in the first frame after an ID3v2 tag, which the game's files do not
// have; a large tag in front is read past on the second try.
constexpr size_t kTagProbeBytes = 4096;

std::string fileHead(const std::string& file, size_t bytes) {
  std::ifstream in(file, std::ios::binary);
  std::string head(bytes, '\0');
  in.read(head.data(), std::streamsize(bytes));
  head.resize(size_t(std::max<std::streamsize>(0, in.gcount())));
  return head;
}

std::optional<Mp3Gapless> gaplessTagOf(const std::string& file) {
  std::string head = fileHead(file, kTagProbeBytes);
  if (head.size() >= 10 && head.compare(0, 3, "ID3") == 0) {
    size_t id3 = 10;
    for (size_t i = 6; i < 10; ++i) id3 = (id3 << 7) | (static_cast<unsigned char>(head[i]) & 0x7f);
    if (id3 + kTagProbeBytes > head.size()) head = fileHead(file, id3 + kTagProbeBytes + 10);
  }
  return readMp3Gapless(head);
}

}  // namespace

bool MixerSession::openDevice(bool dummy, int bufferFrames) {
  if (dummy) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (dummy) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (!ok) return false;
  // Float stereo always (MixBus reads and writes it); the rate may be the device's own.
  if (Mix_OpenAudioDevice(MixBus::kRate, AUDIO_F32SYS, 2, bufferFrames, nullptr, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) !=
      0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

std::shared_ptr<MixerSession> MixerSession::open(bool silent, int bufferFrames) {
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  bool ok = false;
  if (!silent) {
    ok = openDevice(false, bufferFrames);
    if (!ok) logLine(std::string("Audio: no sound device (") + Mix_GetError() + "), playing silently");
  }
  // SDL keeps the driver it started with while its audio is initialised elsewhere in the process.
  if (!ok) ok = openDevice(true, bufferFrames);
  // The silent device needs a thread of its own, which the browser build's driver under node
  // does not have; there the platform's driver (a sink that never asks for sound) decodes as well.
  if (!ok && silent) ok = openDevice(false, bufferFrames);
  if (!ok) {
    logLine(std::string("Audio: cannot open the mixer: ") + Mix_GetError());
    return nullptr;
  }
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  return std::shared_ptr<MixerSession>(new MixerSession(frequency));
}

MixerSession::~MixerSession() {
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

PcmPtr MixerSession::loadPcm(const std::string& file, std::string& why) const {
  Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
  if (!chunk) {
    why = Mix_GetError();
    return nullptr;
  }
  auto pcm = std::make_shared<Pcm>();
  const auto* begin = reinterpret_cast<const float*>(chunk->abuf);
  pcm->samples.assign(begin, begin + chunk->alen / sizeof(float));
  Mix_FreeChunk(chunk);
  if (const auto tag = gaplessTagOf(file)) {
    const GaplessTrim trim = gaplessTrim(*tag, std::int64_t(pcm->frames()), frequency_);
    if (trim.front > 0 || trim.back > 0) {
      pcm->samples.erase(pcm->samples.end() - trim.back * 2, pcm->samples.end());
      pcm->samples.erase(pcm->samples.begin(), pcm->samples.begin() + trim.front * 2);
    }
  }
  return pcm;
}

Mix_Music* MixerSession::loadMusic(const std::string& file, std::string& why) const {
  Mix_Music* music = Mix_LoadMUS(file.c_str());
  if (!music) why = Mix_GetError();
  return music;
}

double MixerSession::tagDurationMs(const std::string& file) {
  const auto tag = gaplessTagOf(file);
  if (!tag || tag->sampleRate <= 0) return -1;
  return 1000.0 * double(tag->playedSamples()) / tag->sampleRate;
}

}  // namespace engine
