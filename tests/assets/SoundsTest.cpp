// Every sound and music file the game plays, as the engine decodes it: it lasts as long as its
// use needs, is neither clipped nor near-silent, and the music repeats without a click, a gap
// or a drop-out. The calls and dig sounds are judged by ear-like measures (pitch track,
// loudness envelope, spectral envelope), the balance of effects and music by their levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "GameSounds.h"
#include "SoundMeasure.h"

namespace {

using gamesounds::decode;
using gamesounds::mono;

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
    {"clink.mp3", 0.05, 0.3},  // under the find's pop, never after it
    {"grab.mp3", 0.03, 0.2},
    {"snap.mp3", 0.03, 0.3},  // a skeleton piece clicking into place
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

class Effects : public ::testing::TestWithParam<SoundCase> {};
class Music : public ::testing::TestWithParam<SoundCase> {};

void expectDurationAndLevel(const SoundCase& c, const engine::Pcm& pcm) {
  ASSERT_GT(pcm.frames(), 0u) << c.file;
  EXPECT_GE(gamesounds::seconds(pcm), c.minSeconds) << c.file;
  EXPECT_LE(gamesounds::seconds(pcm), c.maxSeconds) << c.file;
  const double peak = gamesounds::peakDb(pcm.samples);
  EXPECT_LT(peak, -0.5) << c.file << " reaches full scale, so it clips";
  EXPECT_GT(peak, -20.0) << c.file << " is too quiet to hear next to the others";
}

TEST_P(Effects, DecodeWithinTheirDurationAndLevelRange) { expectDurationAndLevel(GetParam(), decode(GetParam().file)); }

TEST_P(Music, DecodesWithinItsDurationAndLevelRange) { expectDurationAndLevel(GetParam(), decode(GetParam().file)); }

TEST_P(Music, LoopsWithoutAClickAGapOrADropOut) {
  const SoundCase& c = GetParam();
  const engine::Pcm pcm = decode(c.file);
  ASSERT_GT(pcm.frames(), size_t(gamesounds::rate())) << c.file;
  const std::vector<float>& s = pcm.samples;
  for (size_t ch = 0; ch < 2; ++ch) {
    // Where the loop joins, the last sample runs into the first.
    const double jump = std::abs(double(s[ch]) - s[s.size() - 2 + ch]);
    EXPECT_LT(jump, 0.02) << c.file << " channel " << ch << " jumps at the loop point";
  }
  // The loop as heard: the tune's last ten seconds run into its first ten. No stretch of 300 ms
  // or more sits 12 dB or further under the tune's median level (a fade or a rest before the seam).
  const std::vector<float> x = mono(pcm);
  const auto frames = soundmeasure::rmsEnvelopeDb(x, gamesounds::rate(), 0.05);
  std::vector<double> sorted = frames;
  std::nth_element(sorted.begin(), sorted.begin() + long(sorted.size() / 2), sorted.end());
  const double median = sorted[sorted.size() / 2];
  std::vector<double> seam(frames.end() - 200, frames.end());
  seam.insert(seam.end(), frames.begin(), frames.begin() + 200);
  int run = 0, longest = 0;
  for (double f : seam) {
    run = f < median - 12 ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  EXPECT_LT(longest * 50, 300) << c.file << ": " << longest * 50 << " ms at least 12 dB under its median ("
                               << median << " dBFS) around the loop point";
  RecordProperty("quiet_ms_at_seam", std::to_string(longest * 50));
}

std::string caseName(const ::testing::TestParamInfo<SoundCase>& param) {
  std::string name = param.param.file;
  name = name.substr(0, name.find('.'));
  std::replace_if(name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(AllEffects, Effects, ::testing::ValuesIn(kEffects), caseName);
INSTANTIATE_TEST_SUITE_P(AllMusic, Music, ::testing::ValuesIn(kMusic), caseName);

// The game plays its music at this channel volume under full-volume effects.
const double kMusicVolumeDb = 20 * std::log10(0.3);

const char* const kLevelMusic[] = {"cambodian_odyssey.mp3", "jurassicpark.mp3", "music1.mp3"};

// How far each effect stands above the loudest tune in the mix (RMS): the fanfare, the calls and
// the finds stand well clear of the music (which also dips under the reward's sounds), the
// interface sounds a little less.
struct AboveMusic {
  const char* file;
  double db;
};
const AboveMusic kAboveMusic[] = {
    {"plopp.mp3", 18},    {"klonk.mp3", 12},     {"star_tadaa.mp3", 12}, {"star_pop.mp3", 12},
    {"navigation.mp3", 14}, {"navigationBlocked.mp3", 18}, {"single_crane.mp3", 12}, {"stego4b.mp3", 18},
    {"t_rex1.mp3", 15},   {"babydino0.mp3", 18}, {"babydino1.mp3", 18}, {"snap.mp3", 12},
};

TEST(SoundLevels, EffectsStandClearOfTheMusic) {
  double loudestMusic = -200;
  for (const char* file : kLevelMusic) loudestMusic = std::max(loudestMusic, gamesounds::rmsDb(mono(decode(file))));
  ASSERT_GT(loudestMusic, -200) << "no music decoded";
  const double inMix = loudestMusic + kMusicVolumeDb;
  for (const AboveMusic& e : kAboveMusic) {
    const double rms = gamesounds::rmsDb(mono(decode(e.file)));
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
    {"t_rex1.mp3", 40, 160},          // a low roar
    {"stego4b.mp3", 60, 190},         // a low moo between two snorts
    {"single_crane.mp3", 600, 2400},  // screeches
    {"babydino0.mp3", 1000, 3000},    // chirps
    {"babydino1.mp3", 350, 1600},     // a coo and a squeak
};

TEST(Calls, RiseAndFallWithinTheirVoiceAndRingOut) {
  for (const CallCase& c : kCalls) {
    SCOPED_TRACE(c.file);
    const std::vector<float> x = mono(decode(c.file));
    ASSERT_FALSE(x.empty());
    soundmeasure::Movement m = soundmeasure::movement(soundmeasure::pitchTrack(x, gamesounds::rate()));
    ASSERT_GE(m.voicedFrames, 20) << "no steady pitch is heard";
    EXPECT_GE(m.rise, 3.0) << "the pitch climbs only " << m.rise << " semitones";
    EXPECT_GE(m.fall, 3.0) << "the pitch falls only " << m.fall << " semitones";
    EXPECT_GE(m.lowHz, c.lowHz);
    EXPECT_LE(m.highHz, c.highHz);

    // A tail: from the last loud moment the sound takes a while to die away, not a cut.
    std::vector<double> env = soundmeasure::rmsEnvelopeDb(x, gamesounds::rate(), 0.02);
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
TEST(Calls, NoTwoShareAContour) {
  std::vector<std::pair<std::string, std::vector<double>>> shapes;
  for (const CallCase& c : kCalls) {
    shapes.emplace_back(c.file, soundmeasure::contourShape(soundmeasure::pitchTrack(mono(decode(c.file)), gamesounds::rate())));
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

// Every pair of sounds in `files` at least `apart` dB apart in spectral envelope: heard as
// different voices (or soils), not the same one at another level.
void expectApartInSpectrum(const std::vector<std::string>& files, double apart) {
  std::vector<std::vector<double>> shapes;
  for (const std::string& f : files) shapes.push_back(soundmeasure::spectralEnvelopeDb(mono(decode(f)), gamesounds::rate()));
  for (size_t a = 0; a < files.size(); ++a)
    for (size_t b = a + 1; b < files.size(); ++b) {
      const double d = soundmeasure::envelopeDistanceDb(shapes[a], shapes[b]);
      EXPECT_GE(d, apart) << files[a] << " and " << files[b] << " sound alike: " << d << " dB apart";
      ::testing::Test::RecordProperty(files[a] + "~" + files[b], std::to_string(d));
    }
}

TEST(Calls, NoTwoSoundAlike) {
  std::vector<std::string> files;
  for (const CallCase& c : kCalls) files.push_back(c.file);
  expectApartInSpectrum(files, 10);
}

const char* const kDigs[] = {"dig0.mp3", "dig1.mp3", "dig2.mp3"};
constexpr int kRenderings = 6;

// A dig sound's rendering k (1 is the sound itself).
std::string rendering(const char* dig, int k) {
  const std::string stem = std::string(dig).substr(0, std::string(dig).size() - 4);
  return k == 1 ? std::string(dig) : stem + "_" + std::to_string(k) + ".mp3";
}

// A spade's bite: a sharp transient, a grainy scatter of clods after it and a soft settle.
TEST(Digs, AreShortCrunchesEachOfItsOwnLength) {
  std::vector<double> lengths;
  for (const char* file : kDigs) {
    SCOPED_TRACE(file);
    const engine::Pcm pcm = decode(file);
    ASSERT_GT(pcm.frames(), 0u);
    std::vector<double> env = soundmeasure::rmsEnvelopeDb(mono(pcm), gamesounds::rate(), 0.005);
    lengths.push_back(gamesounds::seconds(pcm));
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

TEST(Digs, EachSoilSoundsOfItsOwn) { expectApartInSpectrum({kDigs[0], kDigs[1], kDigs[2]}, 6); }

// A stroke plays one of six renderings of its dig sound: each exactly as long (the pacing is
// the sound's length), each its own grain and pitch (the renderer moves it within two
// semitones), the same soil, and within three decibels of the others.
TEST(Digs, ComeInSixRenderingsOfOneLength) {
  for (const char* dig : kDigs) {
    SCOPED_TRACE(dig);
    std::vector<engine::Pcm> takes;
    for (int k = 1; k <= kRenderings; ++k) takes.push_back(decode(rendering(dig, k)));
    const std::vector<float> first = mono(takes[0]);
    const auto firstShape = soundmeasure::spectralEnvelopeDb(first, gamesounds::rate());
    double lowDb = 1e9, highDb = -1e9;
    for (size_t k = 0; k < takes.size(); ++k) {
      SCOPED_TRACE(rendering(dig, int(k) + 1));
      ASSERT_EQ(takes[k].frames(), takes[0].frames()) << "another length";
      const std::vector<float> x = mono(takes[k]);
      const double db = gamesounds::rmsDb(x);
      lowDb = std::min(lowDb, db);
      highDb = std::max(highDb, db);
      EXPECT_LE(soundmeasure::envelopeDistanceDb(firstShape, soundmeasure::spectralEnvelopeDb(x, gamesounds::rate())), 4.0)
          << "it no longer sounds of the same soil";
      for (size_t j = 0; j < k; ++j) EXPECT_NE(takes[j].samples, takes[k].samples) << "the same grain as rendering " << j + 1;
    }
    EXPECT_LE(highDb - lowDb, 3.0);
    EXPECT_GE(highDb - lowDb, 1.0) << "the renderings all sit at one level";
  }
}

// A child digging without pause hears the music under the strokes (strokes follow each other
// as soon as the previous sound ends), at most 12 dB below them.
TEST(SoundLevels, MusicStaysAudibleWhileDigging) {
  std::vector<float> digging;
  for (int round = 0; digging.size() < size_t(gamesounds::rate()) * 6; ++round) {
    std::vector<float> stroke = mono(decode(rendering(kDigs[round % 3], 1 + round % kRenderings)));
    ASSERT_FALSE(stroke.empty());
    digging.insert(digging.end(), stroke.begin(), stroke.end());
  }
  const double digRms = gamesounds::rmsDb(digging);
  for (const char* file : kLevelMusic) {
    std::vector<float> music = mono(decode(file));
    ASSERT_GE(music.size(), digging.size()) << file;
    music.resize(digging.size());
    const double musicRms = gamesounds::rmsDb(music) + kMusicVolumeDb;
    EXPECT_GE(musicRms, digRms - 12) << file << " is buried under the digging (" << digRms << " dBFS)";
    EXPECT_LE(musicRms, digRms - 3) << file << " drowns the digging";
  }
}

}  // namespace
