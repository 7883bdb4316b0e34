// The sound of a play session, mixed by the game as the window mixes it (the driver's
// --record-audio): three minutes from the menu on, the game playing itself, measure -16 LUFS
// give or take 2, with no sample clipped and the true peak at -1 dBTP or under; and the
// touches' sounds: a grab when a finger lands on a shovel, a clink with the stroke that
// uncovers a find, and a different rendering of the touch's dig sound on every stroke.
#include <ebur128.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using nlohmann::json;

std::filesystem::path soundGameBinary() { return std::filesystem::path(QT_BINARY_DIR) / "game" / "quarrytale"; }

constexpr int kSessionSeconds = 180;

// A 32-bit float stereo WAV as the recorder writes it: its samples, interleaved.
std::vector<float> soundReadWav(const std::filesystem::path& file, int& rate) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<float> samples;
  if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(36, 4, "data") != 0) return samples;
  std::uint32_t r = 0;
  std::memcpy(&r, bytes.data() + 24, 4);
  rate = int(r);
  samples.resize((bytes.size() - 44) / sizeof(float));
  std::memcpy(samples.data(), bytes.data() + 44, samples.size() * sizeof(float));
  return samples;
}

struct SoundLoudness {
  double integrated = 0;
  double truePeakDb = 0;
};

SoundLoudness soundMeasure(const float* stereo, size_t frames, int rate) {
  ebur128_state* st = ebur128_init(2, unsigned(rate), EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK);
  ebur128_add_frames_float(st, stereo, frames);
  SoundLoudness l;
  ebur128_loudness_global(st, &l.integrated);
  double left = 0, right = 0;
  ebur128_true_peak(st, 0, &left);
  ebur128_true_peak(st, 1, &right);
  l.truePeakDb = 20 * std::log10(std::max({left, right, 1e-9}));
  ebur128_destroy(&st);
  return l;
}

TEST(SessionSound, ThreeMinutesOfPlayMeasureMinusSixteenLufsWithoutAClippedSample) {
  testsupport::TempDir tmp;
  // The menu and its music, Play, then the game playing itself: digging, finds, dinosaurs
  // coming to life, new levels.
  std::ostringstream script;
  script << "wait 3000\ntouch down 285 160\ntouch up 285 160\nwait " << kSessionSeconds * 1000 - 3000 << "\nquit\n";
  const auto run = testsupport::runHeadless(
      soundGameBinary(), {"--seed", "5", "--autoplay", "--record-audio", (tmp.path() / "session.wav").string()},
      script.str(), tmp.path());
  ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
  int rate = 0;
  const std::vector<float> mix = soundReadWav(tmp.path() / "session.wav", rate);
  ASSERT_GT(rate, 0);
  const size_t frames = mix.size() / 2;
  ASSERT_NEAR(double(frames) / rate, kSessionSeconds, 0.1) << "the recording follows the game's clock";

  const SoundLoudness whole = soundMeasure(mix.data(), frames, rate);
  EXPECT_NEAR(whole.integrated, -16.0, 2.0);
  EXPECT_LE(whole.truePeakDb, -1.0);
  const size_t clipped = size_t(std::count_if(mix.begin(), mix.end(), [](float v) { return std::abs(v) >= 1.0f; }));
  EXPECT_EQ(clipped, 0u);
  RecordProperty("integrated_lufs", std::to_string(whole.integrated));
  RecordProperty("true_peak_dbtp", std::to_string(whole.truePeakDb));

  // The loudness curve, half a minute at a time: every part of the session is played at a level
  // a parent leaves on, none much louder than the others.
  const size_t part = size_t(rate) * 30;
  for (size_t from = 0; from + part <= frames; from += part) {
    const SoundLoudness l = soundMeasure(mix.data() + 2 * from, part, rate);
    EXPECT_NEAR(l.integrated, whole.integrated, 4.0) << "from " << from / size_t(rate) << " s";
    RecordProperty("lufs_from_" + std::to_string(from / size_t(rate)) + "s", std::to_string(l.integrated));
  }
}

// The sounds playing right now, by file name.
std::set<std::string> soundsPlaying(const json& dump) {
  std::set<std::string> out;
  for (const json& ch : dump["channels"])
    if (ch.value("playing", false)) out.insert(std::filesystem::path(ch.value("sound", "")).filename().string());
  return out;
}

TEST(TouchSounds, AGrabOnTheShovelAClinkOnAFindAndANewCrunchEveryStroke) {
  testsupport::TempDir tmp;
  // The level of seed 5 has a find in spot 2's first layer: its first stroke uncovers it.
  const auto first = testsupport::runHeadless(soundGameBinary(), {"--seed", "5", "--start-scene", "GameScene"},
                                              "wait 1000\ndump level.json\n", tmp.path());
  ASSERT_EQ(first.exitStatus, 0) << first.err;
  const json& spots = first.dumps.at(0)["levelInfo"]["digging"]["spots"];
  const json* withFind = nullptr;
  for (const json& s : spots)
    if (s["layers"].contains("1")) withFind = &s;
  ASSERT_NE(withFind, nullptr) << "no spot of this level hides a find in its first layer";
  const double x = (*withFind)["home"]["x"], y = (*withFind)["home"]["y"];
  const double left = (*withFind)["rect"]["x"], width = (*withFind)["rect"]["width"];

  std::ostringstream script;
  script << "wait 1000\ntouch down " << x << " " << y << "\ndump grab.json\n";
  // Strokes 650 ms apart (longer than any dig sound), moving to and fro inside the box.
  for (int k = 0; k < 7; ++k) {
    script << "touch move " << (left + width * (k % 2 ? 0.3 : 0.7)) << " " << y << "\nwait 10\ndump stroke" << k << ".json\nwait 640\n";
  }
  script << "touch up " << x << " " << y << "\n";
  const auto run = testsupport::runHeadless(soundGameBinary(), {"--seed", "5", "--start-scene", "GameScene"}, script.str(),
                                            tmp.path());
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_TRUE(soundsPlaying(run.dumpByFile.at("grab.json")).count("grab.mp3")) << "the finger lands on the shovel unheard";
  const std::set<std::string> firstStroke = soundsPlaying(run.dumpByFile.at("stroke0.json"));
  EXPECT_TRUE(firstStroke.count("clink.mp3")) << "the stroke that uncovers the find has no clink";
  EXPECT_TRUE(firstStroke.count("plopp.mp3"));

  std::vector<std::string> crunches;
  for (int k = 0; k < 7; ++k) {
    std::string dig;
    for (const std::string& s : soundsPlaying(run.dumpByFile.at("stroke" + std::to_string(k) + ".json")))
      if (s.rfind("dig", 0) == 0) dig = s;
    ASSERT_FALSE(dig.empty()) << "stroke " << k << " is silent";
    crunches.push_back(dig);
  }
  for (size_t k = 1; k < crunches.size(); ++k) EXPECT_NE(crunches[k], crunches[k - 1]) << "stroke " << k << " repeats the last one";
  EXPECT_EQ(std::set<std::string>(crunches.begin(), crunches.begin() + 6).size(), 6u) << "six strokes, six renderings";
  // Every rendering is of the touch's one dig sound.
  EXPECT_EQ(crunches.front().substr(0, 4), crunches.back().substr(0, 4));
}

}  // namespace
