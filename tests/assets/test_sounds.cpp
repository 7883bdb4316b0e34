// Every sound and music file the game plays: it decodes, lasts as long as its use needs,
// is neither clipped nor near-silent, and the music repeats without a click or a gap. The calls
// and dig sounds are judged by ear-like measures (pitch track, loudness envelope), and the mix of
// effects and music by its levels.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "SoundMeasure.h"

namespace {

const std::filesystem::path kSounds = std::filesystem::path(QT_DEFAULT_RESOURCE_DIR) / "Resource" / "Sounds";

struct SoundCase {
  const char* file;
  double minSeconds;
  double maxSeconds;
};

// Dig strokes are paced by the dig sound's length, so those three have the tightest range.
const SoundCase kEffects[] = {
    {"dig0.mp3", 0.2, 0.5},
    {"dig1.mp3", 0.2, 0.5},
    {"dig2.mp3", 0.2, 0.5},
    {"plopp.mp3", 0.08, 1.0},
    {"klonk.mp3", 0.1, 1.0},
    {"star_tadaa.mp3", 0.8, 3.5},
    {"star_pop.mp3", 0.2, 2.0},
    {"navigation.mp3", 0.03, 0.5},
    {"navigationBlocked.mp3", 0.1, 0.8},
    // A dinosaur calls while it animates for four seconds.
    {"single_crane.mp3", 0.4, 3.0},
    {"stego4b.mp3", 0.4, 3.0},
    {"t_rex1.mp3", 0.4, 3.0},
    {"babydino0.mp3", 0.3, 3.0},
    {"babydino1.mp3", 0.3, 3.0},
};

const SoundCase kMusic[] = {
    {"music1.mp3", 40, 180},
    {"cambodian_odyssey.mp3", 40, 180},
    {"jurassicpark.mp3", 40, 180},
};

struct Decoded {
  int rate = 0;
  int channels = 0;
  std::vector<std::int16_t> samples;  // interleaved

  double seconds() const { return static_cast<double>(samples.size()) / channels / rate; }
  size_t frames() const { return samples.size() / channels; }
};

double toDb(double level) { return 20 * std::log10(std::max(level, 1e-9) / 32768.0); }

double peakDb(const std::vector<std::int16_t>& s, size_t from, size_t to) {
  int peak = 0;
  for (size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
  return toDb(peak);
}

double rmsDb(const std::vector<std::int16_t>& s, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
  return toDb(std::sqrt(sum / static_cast<double>(std::max<size_t>(to - from, 1))));
}

class Sounds : public ::testing::TestWithParam<SoundCase> {
protected:
  static void SetUpTestSuite() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_NE(Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3, 0) << Mix_GetError();
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
  }
  static void TearDownTestSuite() {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();
  }

  static Decoded decode(const std::filesystem::path& file) {
    Decoded d;
    Uint16 format = 0;
    Mix_QuerySpec(&d.rate, &format, &d.channels);
    EXPECT_EQ(format, AUDIO_S16SYS);
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) {
      ADD_FAILURE() << file << " does not decode: " << Mix_GetError();
      return d;
    }
    const auto* begin = reinterpret_cast<const std::int16_t*>(chunk->abuf);
    d.samples.assign(begin, begin + chunk->alen / sizeof(std::int16_t));
    Mix_FreeChunk(chunk);
    return d;
  }
};

class Effects : public Sounds {};
class Music : public Sounds {};

void expectDurationAndLevel(const SoundCase& c, const Decoded& d) {
  ASSERT_FALSE(d.samples.empty()) << c.file;
  EXPECT_GE(d.seconds(), c.minSeconds) << c.file;
  EXPECT_LE(d.seconds(), c.maxSeconds) << c.file;
  double peak = peakDb(d.samples, 0, d.samples.size());
  EXPECT_LT(peak, -0.5) << c.file << " reaches full scale, so it clips";
  // Each file leaves headroom for the others it plays with (see SoundLevels), but no less than that.
  EXPECT_GT(peak, -30.0) << c.file << " is too quiet to hear next to the others";
}

TEST_P(Effects, DecodeWithinTheirDurationAndLevelRange) { expectDurationAndLevel(GetParam(), decode(kSounds / GetParam().file)); }

TEST_P(Music, DecodesWithinItsDurationAndLevelRange) { expectDurationAndLevel(GetParam(), decode(kSounds / GetParam().file)); }

TEST_P(Music, LoopsWithoutAClickOrAGap) {
  const SoundCase& c = GetParam();
  Decoded d = decode(kSounds / c.file);
  ASSERT_GT(d.frames(), static_cast<size_t>(d.rate)) << c.file;
  const size_t n = d.samples.size();
  for (int ch = 0; ch < d.channels; ++ch) {
    // Where the loop joins, the last sample runs into the first.
    int jump = std::abs(d.samples[ch] - d.samples[n - d.channels + ch]);
    EXPECT_LT(jump, 330) << c.file << " channel " << ch << " jumps at the loop point";
  }
  // The music keeps playing up to the seam and from it: no silent run-out or run-in.
  const size_t half = static_cast<size_t>(d.rate / 2) * d.channels;
  EXPECT_GT(rmsDb(d.samples, 0, half), -54.0) << c.file << " starts with silence";
  EXPECT_GT(rmsDb(d.samples, n - half, n), -54.0) << c.file << " ends with silence";
}

std::string caseName(const ::testing::TestParamInfo<SoundCase>& param) {
  std::string name = param.param.file;
  name = name.substr(0, name.find('.'));
  std::replace_if(name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(AllEffects, Effects, ::testing::ValuesIn(kEffects), caseName);
INSTANTIATE_TEST_SUITE_P(AllMusic, Music, ::testing::ValuesIn(kMusic), caseName);

std::vector<float> mono(const Decoded& d) {
  std::vector<float> out;
  out.reserve(d.frames());
  for (size_t i = 0; i + size_t(d.channels) <= d.samples.size(); i += size_t(d.channels)) {
    double sum = 0;
    for (int c = 0; c < d.channels; ++c) sum += d.samples[i + size_t(c)];
    out.push_back(float(sum / d.channels / 32768.0));
  }
  return out;
}

double rmsOf(const std::vector<float>& x) {
  double sum = 0;
  for (float v : x) sum += double(v) * v;
  return 10 * std::log10(std::max(sum / double(std::max<size_t>(x.size(), 1)), 1e-18));
}

// The game plays its music at this channel volume under full-volume effects.
constexpr double kMusicVolume = 0.3;
const double kMusicVolumeDb = 20 * std::log10(kMusicVolume);

const char* const kLevelMusic[] = {"cambodian_odyssey.mp3", "jurassicpark.mp3", "music1.mp3"};

// How far each effect stood above the music in the mix before the mix was given headroom; the
// headroom lowered music and effects together, so none of them is quieter against the music.
struct AboveMusic {
  const char* file;
  double db;
};
const AboveMusic kAboveMusic[] = {
    {"plopp.mp3", 20.4},           {"klonk.mp3", 16.8},        {"star_tadaa.mp3", 16.3},
    {"star_pop.mp3", 16.3},        {"navigation.mp3", 19.5},   {"navigationBlocked.mp3", 19.4},
    {"single_crane.mp3", 19.4},    {"stego4b.mp3", 19.4},      {"t_rex1.mp3", 19.5},
    {"babydino0.mp3", 19.5},       {"babydino1.mp3", 19.5},
};

class SoundLevels : public Sounds {};

TEST_F(SoundLevels, NoEffectIsQuieterAgainstTheMusicThanBefore) {
  double loudestMusic = -200;
  for (const char* file : kLevelMusic) loudestMusic = std::max(loudestMusic, rmsOf(mono(decode(kSounds / file))));
  ASSERT_GT(loudestMusic, -200) << "no music decoded";
  const double inMix = loudestMusic + kMusicVolumeDb;
  for (const AboveMusic& e : kAboveMusic) {
    double rms = rmsOf(mono(decode(kSounds / e.file)));
    EXPECT_GE(rms - inMix, e.db) << e.file << " RMS " << rms << " dBFS, music in the mix " << inMix << " dBFS";
  }
}

// A call's pitch must move the way an animal's does: up and down within its voice's range.
struct CallCase {
  const char* file;
  double lowHz;   // the lowest pitch of the call is at least this
  double highHz;  // and the highest at most this
};
const CallCase kCalls[] = {
    {"t_rex1.mp3", 40, 160},        // a low roar
    {"stego4b.mp3", 60, 190},       // a low moo
    {"single_crane.mp3", 600, 2400},  // screeches
    {"babydino0.mp3", 1000, 3000},  // chirps
    {"babydino1.mp3", 350, 1600},   // a coo and a squeak
};

class Calls : public Sounds {};

TEST_F(Calls, RiseAndFallWithinTheirVoiceAndRingOut) {
  for (const CallCase& c : kCalls) {
    SCOPED_TRACE(c.file);
    Decoded d = decode(kSounds / c.file);
    ASSERT_FALSE(d.samples.empty());
    std::vector<float> x = mono(d);
    soundmeasure::Movement m = soundmeasure::movement(soundmeasure::pitchTrack(x, d.rate));
    ASSERT_GE(m.voicedFrames, 20) << "no steady pitch is heard";
    EXPECT_GE(m.rise, 3.0) << "the pitch climbs only " << m.rise << " semitones";
    EXPECT_GE(m.fall, 3.0) << "the pitch falls only " << m.fall << " semitones";
    EXPECT_GE(m.lowHz, c.lowHz);
    EXPECT_LE(m.highHz, c.highHz);

    // A tail: from the last loud moment the sound takes a while to die away, not a cut.
    std::vector<double> env = soundmeasure::rmsEnvelopeDb(x, d.rate, 0.02);
    const double loudest = *std::max_element(env.begin(), env.end());
    size_t lastLoud = 0, gone = env.size();
    for (size_t i = 0; i < env.size(); ++i)
      if (env[i] > loudest - 10) lastLoud = i;
    for (size_t i = lastLoud; i < env.size(); ++i)
      if (env[i] < loudest - 30) {
        gone = i;
        break;
      }
    EXPECT_GE(double(gone - lastLoud) * 0.02, 0.08) << "the call stops without a tail";
  }
}

// Each call is its own animal: no two share the shape of their pitch over time.
TEST_F(Calls, NoTwoShareAContour) {
  std::vector<std::pair<std::string, std::vector<double>>> shapes;
  for (const CallCase& c : kCalls) {
    Decoded d = decode(kSounds / c.file);
    shapes.emplace_back(c.file, soundmeasure::contourShape(soundmeasure::pitchTrack(mono(d), d.rate)));
    ASSERT_FALSE(shapes.back().second.empty()) << c.file;
  }
  for (size_t a = 0; a < shapes.size(); ++a)
    for (size_t b = a + 1; b < shapes.size(); ++b) {
      double sum = 0;
      for (size_t k = 0; k < shapes[a].second.size(); ++k) {
        double diff = shapes[a].second[k] - shapes[b].second[k];
        sum += diff * diff;
      }
      double distance = std::sqrt(sum / double(shapes[a].second.size()));
      EXPECT_GE(distance, 2.0) << shapes[a].first << " and " << shapes[b].first << " move alike (" << distance
                               << " semitones apart)";
    }
}

const char* const kDigs[] = {"dig0.mp3", "dig1.mp3", "dig2.mp3"};

class Digs : public Sounds {};

// A spade's bite: a sharp transient, a grainy scatter of clods after it and a soft settle.
TEST_F(Digs, AreShortCrunchesEachOfItsOwnLength) {
  std::vector<double> lengths;
  for (const char* file : kDigs) {
    SCOPED_TRACE(file);
    Decoded d = decode(kSounds / file);
    ASSERT_FALSE(d.samples.empty());
    std::vector<double> env = soundmeasure::rmsEnvelopeDb(mono(d), d.rate, 0.005);
    lengths.push_back(d.seconds());
    const size_t peak = size_t(std::max_element(env.begin(), env.end()) - env.begin());
    EXPECT_LT(double(peak) * 0.005, 0.03) << "the loudest moment is not the bite";
    const size_t afterBite = 12;  // 60 ms
    ASSERT_GT(env.size(), afterBite + 10);
    EXPECT_LE(*std::max_element(env.begin() + long(afterBite), env.end()), env[peak] - 4)
        << "the bite does not stand out";

    // Clods: many short bumps in the envelope between the bite and the settle.
    const size_t settleFrom = env.size() * 7 / 10;
    int bumps = 0;
    for (size_t i = 6; i + 1 < settleFrom; ++i)
      if (env[i] > env[i - 1] + 1.5 && env[i] > env[i + 1] + 1.5) ++bumps;
    EXPECT_GE(bumps, 5) << "no grainy scatter after the bite";

    // The settle: the last 30% stays soft and fades out rather than stopping.
    EXPECT_LE(*std::max_element(env.begin() + long(settleFrom), env.end()), env[peak] - 15);
    EXPECT_LT(env.back(), env[peak] - 40) << "the sound is cut off";
  }
  ASSERT_EQ(lengths.size(), 3u);
  for (size_t a = 0; a < 3; ++a)
    for (size_t b = a + 1; b < 3; ++b)
      EXPECT_GE(std::abs(lengths[a] - lengths[b]), 0.05) << kDigs[a] << " and " << kDigs[b] << " last alike";
}

// A child digging without pause hears the music under the strokes (strokes follow each other
// as soon as the previous sound ends), at most 12 dB below them.
TEST_F(SoundLevels, MusicStaysAudibleWhileDigging) {
  std::vector<float> digging;
  for (int round = 0; digging.size() < 44100u * 6; ++round) {
    std::vector<float> stroke = mono(decode(kSounds / kDigs[round % 3]));
    ASSERT_FALSE(stroke.empty());
    digging.insert(digging.end(), stroke.begin(), stroke.end());
  }
  const double digRms = rmsOf(digging);
  for (const char* file : kLevelMusic) {
    std::vector<float> music = mono(decode(kSounds / file));
    ASSERT_GE(music.size(), digging.size()) << file;
    music.resize(digging.size());
    const double musicRms = rmsOf(music) + kMusicVolumeDb;
    EXPECT_GE(musicRms, digRms - 12) << file << " is buried under the digging (" << digRms << " dBFS)";
    EXPECT_LE(musicRms, digRms - 3) << file << " drowns the digging";
  }
}

// The loudest moment of play, three dig sounds, a find's reveal and a dinosaur's call over the
// music, mixed with every sound's peak on the same sample: it stays below full scale.
TEST_F(SoundLevels, TheLoudestMomentDoesNotClip) {
  auto peakAt = [](const std::vector<float>& x) {
    return size_t(std::max_element(x.begin(), x.end(), [](float p, float q) { return std::abs(p) < std::abs(q); }) -
                  x.begin());
  };
  auto loudest = [&](std::initializer_list<const char*> files) {
    std::vector<float> best;
    for (const char* file : files) {
      std::vector<float> x = mono(decode(kSounds / file));
      if (best.empty() || (!x.empty() && std::abs(x[peakAt(x)]) > std::abs(best[peakAt(best)]))) best = std::move(x);
    }
    return best;
  };
  std::vector<std::vector<float>> layers;
  for (const char* file : kDigs) layers.push_back(mono(decode(kSounds / file)));
  layers.push_back(loudest({"plopp.mp3", "klonk.mp3", "star_tadaa.mp3"}));
  layers.push_back(loudest({"t_rex1.mp3", "stego4b.mp3", "single_crane.mp3", "babydino0.mp3", "babydino1.mp3"}));
  std::vector<float> music = loudest({"cambodian_odyssey.mp3", "jurassicpark.mp3"});
  for (float& v : music) v *= float(kMusicVolume);
  layers.push_back(std::move(music));

  // Every layer starts so that its peak lands on the same sample, turned over where that peak is
  // negative, so the mix is the worst these sounds can add up to.
  size_t lead = 0;
  for (const auto& layer : layers) {
    ASSERT_FALSE(layer.empty());
    lead = std::max(lead, peakAt(layer));
  }
  std::vector<double> mix(lead + 44100 * 3, 0.0);
  for (const auto& layer : layers) {
    const size_t p = peakAt(layer);
    const double sign = layer[p] < 0 ? -1.0 : 1.0;
    for (size_t i = 0; i < layer.size() && lead - p + i < mix.size(); ++i) mix[lead - p + i] += sign * layer[i];
  }
  double mixPeak = 0;
  for (double v : mix) mixPeak = std::max(mixPeak, std::abs(v));
  const double mixPeakDb = 20 * std::log10(mixPeak);
  EXPECT_LT(mixPeakDb, -0.5) << "the mix reaches full scale";
  RecordProperty("loudest_moment_peak_dbfs", std::to_string(mixPeakDb));
}

}  // namespace
