// The game's sounds through the engine's mix: the loudest moment of play stays under -1 dBTP
// without a clipped sample, and the level music makes room for the reward's sounds.
#include <ebur128.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "GameSounds.h"
#include "engine/audio/MixBus.h"

namespace {

constexpr int kMixChannels = 8;
constexpr double kLevelMusicVolume = 0.3;
constexpr double kDipDb = 8;  // what the game asks of its music channel

engine::PcmPtr mixSound(const char* file) { return std::make_shared<engine::Pcm>(gamesounds::decode(file)); }

std::vector<float> mixFor(engine::MixBus& bus, double seconds) {
  std::vector<float> out(size_t(seconds * gamesounds::rate()) * 2);
  for (size_t at = 0; at < out.size(); at += 2048) bus.render(out.data() + at, std::min<size_t>(1024, (out.size() - at) / 2), false);
  return out;
}

double truePeakDb(const std::vector<float>& stereo) {
  ebur128_state* st = ebur128_init(2, unsigned(gamesounds::rate()), EBUR128_MODE_TRUE_PEAK);
  ebur128_add_frames_float(st, stereo.data(), stereo.size() / 2);
  double peak = 0, side = 0;
  ebur128_true_peak(st, 0, &peak);
  ebur128_true_peak(st, 1, &side);
  ebur128_destroy(&st);
  return 20 * std::log10(std::max({peak, side, 1e-9}));
}

size_t peakFrame(const engine::Pcm& pcm) {
  size_t at = 0;
  for (size_t i = 0; i < pcm.samples.size(); ++i)
    if (std::abs(pcm.samples[i]) > std::abs(pcm.samples[at])) at = i;
  return at / 2;
}

// Three dig strokes, a find's reveal (its clink and pop), the fanfare and the tyrannosaur's
// roar over the music, each started so that its own loudest sample lands on the same instant.
TEST(GameMix, TheLoudestMomentStaysUnderMinusOneDbTruePeak) {
  struct Layer {
    const char* file;
    double volume;
  };
  const Layer layers[] = {{"dig0.mp3", 1}, {"dig1_5.mp3", 1}, {"dig2_3.mp3", 1}, {"clink.mp3", 1}, {"plopp.mp3", 1},
                          {"star_tadaa.mp3", 1}, {"t_rex1.mp3", 1}, {"jurassicpark.mp3", kLevelMusicVolume}};
  std::vector<engine::PcmPtr> sounds;
  size_t lead = 0;
  for (const Layer& l : layers) {
    sounds.push_back(mixSound(l.file));
    ASSERT_GT(sounds.back()->frames(), 0u) << l.file;
    lead = std::max(lead, peakFrame(*sounds.back()));
  }
  // Each layer padded in front so that its peak lands at `lead`.
  engine::MixBus bus(kMixChannels, gamesounds::rate());
  double sum = 0;
  for (size_t i = 0; i < sounds.size(); ++i) {
    auto padded = std::make_shared<engine::Pcm>();
    padded->samples.assign(2 * (lead - peakFrame(*sounds[i])), 0.0f);
    padded->samples.insert(padded->samples.end(), sounds[i]->samples.begin(), sounds[i]->samples.end());
    float top = 0;
    for (float v : sounds[i]->samples) top = std::max(top, std::abs(v));
    sum += top * layers[i].volume;
    bus.setVolume(int(i) + 1, layers[i].volume);
    bus.play(int(i) + 1, padded, 0, false);
  }
  ASSERT_GT(20 * std::log10(sum), 0.0) << "the moment would not reach full scale: nothing to limit";
  const std::vector<float> out = mixFor(bus, double(lead) / gamesounds::rate() + 3);
  const double samplePeak = gamesounds::peakDb(out), truePeak = truePeakDb(out);
  EXPECT_LE(samplePeak, engine::MixBus::kCeilingDb + 0.01);
  EXPECT_LE(truePeak, -1.0);
  RecordProperty("unlimited_peak_dbfs", std::to_string(20 * std::log10(sum)));
  RecordProperty("true_peak_dbtp", std::to_string(truePeak));
}

// The fanfare over the level music: the music alone is what the mix with the fanfare less the
// fanfare by itself leaves (the limiter stays out of it at these levels).
TEST(GameMix, TheMusicDipsUnderTheRewardAndComesBack) {
  const engine::PcmPtr music = mixSound("cambodian_odyssey.mp3"), fanfare = mixSound("star_tadaa.mp3");
  ASSERT_GT(music->frames(), 0u);
  ASSERT_GT(fanfare->frames(), 0u);
  const double before = 2.0, fanfareSeconds = double(fanfare->frames()) / gamesounds::rate();
  auto render = [&](bool withMusic, bool withFanfare) {
    engine::MixBus bus(kMixChannels, gamesounds::rate());
    bus.setVolume(1, withMusic ? kLevelMusicVolume : 0.0);
    bus.setDucking(1, kDipDb);
    bus.play(1, music, -1, false);
    std::vector<float> out = mixFor(bus, before);
    if (withFanfare) bus.play(2, fanfare, 0, true);
    const std::vector<float> rest = mixFor(bus, fanfareSeconds + 2.0);
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
  };
  const std::vector<float> alone = render(true, false), mixed = render(true, true), fanfareOnly = render(false, true);
  std::vector<float> musicInMix(mixed.size());
  for (size_t i = 0; i < mixed.size(); ++i) musicInMix[i] = mixed[i] - fanfareOnly[i];

  // The music's loss against itself alone, over 50 ms windows.
  const int rate = gamesounds::rate();
  auto lossAt = [&](double from, double to) {
    const auto a = size_t(from * rate) * 2, b = size_t(to * rate) * 2;
    const std::vector<float> x(alone.begin() + long(a), alone.begin() + long(b)), y(musicInMix.begin() + long(a), musicInMix.begin() + long(b));
    return gamesounds::rmsDb(x) - gamesounds::rmsDb(y);
  };
  EXPECT_NEAR(lossAt(1.0, before), 0.0, 0.05) << "the music changed before the fanfare";
  EXPECT_LT(lossAt(before, before + 0.05), 4.0) << "the music drops at once instead of gliding";
  const double dip = lossAt(before + 0.2, before + fanfareSeconds - 0.1);
  EXPECT_GE(dip, 6.0);
  EXPECT_LE(dip, 10.0);
  EXPECT_NEAR(lossAt(before + fanfareSeconds + 0.6, before + fanfareSeconds + 2.0), 0.0, 0.05) << "the music did not come back";
  EXPECT_GT(gamesounds::rmsDb(std::vector<float>(musicInMix.begin() + long(size_t((before + 0.5) * rate) * 2),
                                                  musicInMix.begin() + long(size_t((before + 1.0) * rate) * 2))),
            -60.0)
      << "the music stopped";
  RecordProperty("dip_db", std::to_string(dip));
}

}  // namespace
