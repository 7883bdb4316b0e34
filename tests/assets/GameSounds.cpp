/*
 * Decodes sound files through one mixer session, opened on first use and shared by all calls here,
 * and measures the samples. Levels are in dB relative to an amplitude of 1.0.
 */
#include "GameSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/audio/MixerSession.h"

namespace gamesounds {
namespace {

// One silent device for the whole test program, as the headless driver has.
engine::MixerSession& session() {
  // A failed open is remembered as null, so later calls throw too instead of trying again.
  static const std::shared_ptr<engine::MixerSession> open = engine::MixerSession::open(true);
  if (!open) throw std::runtime_error("no audio mixer");
  return *open;
}

// The floor keeps silence finite: a level of 0 gives -180 dB, not minus infinity.
double gameSoundsDb(double level) { return 20 * std::log10(std::max(level, 1e-9)); }

}  // namespace

engine::Pcm decode(const std::string& file) {
  std::string why;
  engine::PcmPtr pcm = session().loadPcm((kSoundDir / file).string(), why);
  if (!pcm) {
    ADD_FAILURE() << file << " does not decode: " << why;
    return {};
  }
  return *pcm;
}

int rate() { return session().rate(); }

std::vector<float> mono(const engine::Pcm& pcm) {
  std::vector<float> out(pcm.frames());
  // Samples are interleaved, so frame i sits at 2i and 2i + 1.
  for (size_t i = 0; i < out.size(); ++i) out[i] = 0.5f * (pcm.samples[2 * i] + pcm.samples[2 * i + 1]);
  return out;
}

double seconds(const engine::Pcm& pcm) { return double(pcm.frames()) / rate(); }

double peakDb(const std::vector<float>& x) {
  float peak = 0;
  for (float v : x) peak = std::max(peak, std::abs(v));
  return gameSoundsDb(peak);
}

double rmsDb(const std::vector<float>& x) {
  double sum = 0;
  for (float v : x) sum += double(v) * v;
  return gameSoundsDb(std::sqrt(sum / double(std::max<size_t>(x.size(), 1))));
}

}  // namespace gamesounds
