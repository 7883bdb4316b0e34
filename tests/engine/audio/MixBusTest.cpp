// The engine's mix: volumes, the channels that give way to a ducking sound, and the limiter
// that keeps a pile-up of sounds under full scale while leaving quieter moments untouched.
#include "engine/audio/MixBus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kMixRate = 44100;

// A stereo tone of `seconds` at `amplitude`, the same on both sides.
engine::PcmPtr mixTone(double seconds, double amplitude, double hz = 440) {
  auto pcm = std::make_shared<engine::Pcm>();
  const size_t frames = size_t(seconds * kMixRate);
  for (size_t i = 0; i < frames; ++i) {
    const auto v = float(amplitude * std::sin(2 * M_PI * hz * double(i) / kMixRate));
    pcm->samples.push_back(v);
    pcm->samples.push_back(v);
  }
  return pcm;
}

std::vector<float> mixRender(engine::MixBus& bus, double seconds) {
  std::vector<float> out(size_t(seconds * kMixRate) * 2);
  // In the window's block size, as the device asks for it.
  for (size_t at = 0; at < out.size(); at += 2048) bus.render(out.data() + at, std::min<size_t>(1024, (out.size() - at) / 2), false);
  return out;
}

double mixPeak(const std::vector<float>& s, size_t fromFrame = 0, size_t toFrame = SIZE_MAX) {
  double peak = 0;
  for (size_t i = 2 * fromFrame; i < std::min(s.size(), 2 * toFrame); ++i) peak = std::max(peak, double(std::abs(s[i])));
  return peak;
}

double mixDb(double level) { return 20 * std::log10(std::max(level, 1e-12)); }

TEST(MixBus, AQuietMixPassesUnchangedButForTheLookAhead) {
  engine::MixBus bus(4, kMixRate);
  auto tone = mixTone(0.5, 0.25);
  bus.setVolume(2, 0.5);
  bus.play(2, tone, 0, false);
  const auto out = mixRender(bus, 0.6);
  const size_t lag = size_t(std::lround(kMixRate * engine::MixBus::kLookAheadMs / 1000)) - 1;
  for (size_t i = 0; i + lag < tone->frames(); i += 997) EXPECT_NEAR(out[2 * (i + lag)], tone->samples[2 * i] * 0.5f, 1e-6) << i;
}

TEST(MixBus, ALoudPileUpIsHeldUnderTheCeilingAndLetBackUp) {
  engine::MixBus bus(8, kMixRate);
  // Five full-scale sounds at once: +14 dB over full scale if they were simply added.
  for (int c = 2; c <= 6; ++c) bus.play(c, mixTone(0.3, 0.99, 220 * c), 0, false);
  bus.play(7, mixTone(2.0, 0.1, 330), 0, false);
  const auto out = mixRender(bus, 1.5);
  EXPECT_LE(mixDb(mixPeak(out)), engine::MixBus::kCeilingDb + 0.01);
  // Once the pile-up is over (and the release has had its time), the quiet tone is back at its level.
  EXPECT_NEAR(mixDb(mixPeak(out, size_t(0.9 * kMixRate), size_t(1.4 * kMixRate))), mixDb(0.1), 0.1);
}

// A sound that swells and fades past the ceiling for longer than the look-ahead needs another
// gain every sample: the limiter keeps up with each of them.
TEST(MixBus, ASwellPastTheCeilingIsHeldUnderItThroughout) {
  engine::MixBus bus(2, kMixRate);
  auto swell = std::make_shared<engine::Pcm>();
  for (size_t i = 0; i < size_t(kMixRate); ++i) {
    const double t = double(i) / kMixRate, level = 3.0 * (t < 0.5 ? 2 * t : 2 * (1 - t));
    const auto v = float(level * std::sin(2 * M_PI * 3000 * t));
    swell->samples.push_back(v);
    swell->samples.push_back(v);
  }
  bus.play(2, swell, 0, false);
  EXPECT_LE(mixDb(mixPeak(mixRender(bus, 1.1))), engine::MixBus::kCeilingDb + 0.01);
}

TEST(MixBus, TheGivingWayChannelDipsWhileADuckingSoundPlaysAndComesBack) {
  engine::MixBus bus(4, kMixRate);
  bus.setVolume(1, 0.3);
  bus.setDucking(1, 8);
  bus.play(1, mixTone(4.0, 0.5, 200), -1, false);
  std::vector<float> out = mixRender(bus, 1.0);
  bus.play(3, mixTone(0.5, 0.0), 0, true);  // a silent fanfare: only the dip is heard
  const auto during = mixRender(bus, 1.5);
  out.insert(out.end(), during.begin(), during.end());

  const double level = mixDb(mixPeak(out, size_t(0.5 * kMixRate), size_t(1.0 * kMixRate)));
  EXPECT_NEAR(level, mixDb(0.15), 0.05);
  // Down by the depth within about 150 ms of the fanfare's start, held while it plays.
  EXPECT_NEAR(mixDb(mixPeak(out, size_t(1.2 * kMixRate), size_t(1.45 * kMixRate))), level - 8, 0.3);
  EXPECT_GT(mixDb(mixPeak(out, size_t(1.0 * kMixRate), size_t(1.05 * kMixRate))), level - 3) << "no sudden drop";
  // Back at its level a little after the fanfare has ended; it never stopped.
  EXPECT_NEAR(mixDb(mixPeak(out, size_t(2.1 * kMixRate), size_t(2.5 * kMixRate))), level, 0.1);
  EXPECT_TRUE(bus.playing(1));

  // A fanfare on a silenced channel (the sound setting off) leaves the music as it is.
  bus.setVolume(3, 0);
  bus.play(3, mixTone(0.5, 0.3), 0, true);
  EXPECT_NEAR(mixDb(mixPeak(mixRender(bus, 0.4), size_t(0.1 * kMixRate))), level, 0.1);
}

TEST(MixBus, LoopsRepeatAndEndedSoundsFreeTheirChannel) {
  engine::MixBus bus(4, kMixRate);
  bus.play(2, mixTone(0.1, 0.2), 2, false);
  mixRender(bus, 0.25);
  EXPECT_TRUE(bus.playing(2)) << "the third pass is still playing";
  mixRender(bus, 0.1);
  EXPECT_FALSE(bus.playing(2));
  auto tone = mixTone(0.1, 0.2);
  bus.play(3, tone, -1, false);
  bus.play(4, tone, -1, false);
  mixRender(bus, 1.0);
  EXPECT_TRUE(bus.playing(3));
  bus.stopAll(tone.get());
  EXPECT_FALSE(bus.playing(3));
  EXPECT_FALSE(bus.playing(4));
}

TEST(MixBus, PausedItIsSilentAndCarriesOnWhereItWas) {
  engine::MixBus bus(2, kMixRate);
  bus.play(2, mixTone(0.2, 0.5), 0, false);
  mixRender(bus, 0.1);
  bus.setPaused(true);
  EXPECT_EQ(mixPeak(mixRender(bus, 1.0)), 0.0);
  EXPECT_TRUE(bus.playing(2));
  bus.setPaused(false);
  mixRender(bus, 0.12);
  EXPECT_FALSE(bus.playing(2)) << "the rest of the sound played after the pause";
}

}  // namespace
