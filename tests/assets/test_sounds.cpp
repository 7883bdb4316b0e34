// Every sound and music file the game plays: it decodes, lasts as long as its use needs,
// is neither clipped nor near-silent, and the music repeats without a click or a gap.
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

namespace {

const std::filesystem::path kSounds = std::filesystem::path(QT_DEFAULT_RESOURCE_DIR) / "Resource" / "Sounds";

struct SoundCase {
  const char* file;
  double minSeconds;
  double maxSeconds;
};

// Dig strokes are paced by the dig sound's length, so those three have the tightest range.
const SoundCase kEffects[] = {
    {"dig0.mp3", 0.25, 0.6},
    {"dig1.mp3", 0.25, 0.6},
    {"dig2.mp3", 0.25, 0.6},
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
  EXPECT_GT(peak, -20.0) << c.file << " is too quiet to hear next to the others";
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
  EXPECT_GT(rmsDb(d.samples, 0, half), -45.0) << c.file << " starts with silence";
  EXPECT_GT(rmsDb(d.samples, n - half, n), -45.0) << c.file << " ends with silence";
}

std::string caseName(const ::testing::TestParamInfo<SoundCase>& param) {
  std::string name = param.param.file;
  name = name.substr(0, name.find('.'));
  std::replace_if(name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(AllEffects, Effects, ::testing::ValuesIn(kEffects), caseName);
INSTANTIATE_TEST_SUITE_P(AllMusic, Music, ::testing::ValuesIn(kMusic), caseName);

class SoundLevels : public Sounds {};

// The music sits under the effects, so a find or a call is never lost in it.
TEST_F(SoundLevels, EveryEffectIsLouderThanTheMusic) {
  double loudestMusic = -200;
  for (const SoundCase& c : kMusic) {
    Decoded d = decode(kSounds / c.file);
    if (!d.samples.empty()) loudestMusic = std::max(loudestMusic, rmsDb(d.samples, 0, d.samples.size()));
  }
  std::vector<std::pair<std::string, double>> effects;
  for (const SoundCase& c : kEffects) {
    Decoded d = decode(kSounds / c.file);
    if (!d.samples.empty()) effects.emplace_back(c.file, rmsDb(d.samples, 0, d.samples.size()));
  }
  ASSERT_GT(loudestMusic, -200) << "no music decoded";
  for (const auto& [file, rms] : effects) {
    EXPECT_GE(rms, loudestMusic + 4.0) << file << " RMS " << rms << " dBFS, music up to " << loudestMusic;
  }
}

}  // namespace
