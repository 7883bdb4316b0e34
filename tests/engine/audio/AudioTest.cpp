// Behaviour both Audio implementations share, run against each.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/audio/RecordingAudio.h"
#include "engine/audio/SdlAudio.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "tests/engine/audio/SoundFiles.h"

namespace fs = std::filesystem;
using engine::Audio;
using engine::PlayOptions;

namespace {

// The clock is a raw pointer into the fixture and must outlive the Audio object made with it.
struct Maker {
  const char* name;
  std::function<std::unique_ptr<Audio>(const fs::path& dir, double* clock)> make;
};

// Each entry runs every test in this file once, so an assertion added below has to hold for both
// the virtual clock and SDL's real time.
const Maker kMakers[] = {
    {"recording",
     [](const fs::path& dir, double* clock) {
       // The pointer is captured, not the value, so a later change to the clock is seen at the
       // next call. The tests in this file leave it at 0, so a sound that has begun here does not
       // run out by itself.
       return std::make_unique<engine::RecordingAudio>(dir, [clock] { return *clock; });
     }},
    {"sdl",
     [](const fs::path& dir, double*) {
       // No test may need a sound card.
       ::setenv("SDL_AUDIODRIVER", "dummy", 1);
       // The environment variable has to be set before this constructor runs, because SDL reads it
       // when it initialises audio.
       return std::make_unique<engine::SdlAudio>(dir);
     }},
};

class AudioTest : public ::testing::TestWithParam<Maker> {
protected:
  // The process id in the directory name keeps test processes that run side by side from deleting
  // each other's files.
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("qt-audio-" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "Resource/Sounds");
    writeSineWav(dir_ / "Resource/Sounds/dig.wav", 2000);
    writeSineWav(dir_ / "Resource/Sounds/short.wav", 250);
    audio_ = GetParam().make(dir_, &clock_);
  }
  void TearDown() override {
    // The audio object goes first, so that nothing is still reading a sound file when the
    // directory is removed.
    audio_.reset();
    fs::remove_all(dir_);
  }

  fs::path dir_;
  // Declared before audio_, so it is destroyed after the object that holds a pointer to it.
  double clock_ = 0;
  std::unique_ptr<Audio> audio_;
};

// Channels count from 1, and a result of 0 means that nothing was started. The steps build on each
// other: with 1, 2 and 3 busy, stopping 2 makes it the next one given out, and after that a search
// from 1 has to pass three busy channels and gives 4.
TEST_P(AudioTest, EffectsTakeTheFirstFreeChannelFromTheGivenNumber) {
  ASSERT_GE(audio_->channelCount(), 32);
  auto dig = audio_->loadSound("Resource/Sounds/dig.wav");
  ASSERT_TRUE(dig);
  // Everything loops, so no channel frees itself while the test runs on a real device.
  EXPECT_EQ(audio_->play(dig, {.channel = 1, .loops = -1}), 1);
  EXPECT_EQ(audio_->play(dig, {.firstFreeFrom = 2, .loops = -1}), 2);
  EXPECT_EQ(audio_->play(dig, {.firstFreeFrom = 2, .loops = -1}), 3);
  audio_->stop(2);
  EXPECT_FALSE(audio_->isPlaying(2));
  EXPECT_EQ(audio_->play(dig, {.firstFreeFrom = 2, .loops = -1}), 2) << "a stopped channel is free again";
  EXPECT_EQ(audio_->play(dig, {.firstFreeFrom = 1, .loops = -1}), 4);

  // Fills the remaining channels in order, so the next search finds none free. A named channel
  // needs no free slot, but its number must lie between 1 and the channel count.
  for (int c = 5; c <= audio_->channelCount(); ++c) EXPECT_EQ(audio_->play(dig, {.firstFreeFrom = 2, .loops = -1}), c);
  EXPECT_EQ(audio_->play(dig, {.firstFreeFrom = 2, .loops = -1}), 0) << "no channel free";
  EXPECT_EQ(audio_->play(dig, {.channel = 3, .loops = -1}), 3) << "a named channel is taken over";
  EXPECT_EQ(audio_->play(dig, {.channel = audio_->channelCount() + 1}), 0);
  EXPECT_EQ(audio_->play(dig, {.channel = -1}), 0);

  auto states = audio_->channels();
  ASSERT_EQ(static_cast<int>(states.size()), audio_->channelCount());
  // The list counts from 0 while the calls count from 1, so states[0] is channel 1.
  EXPECT_TRUE(states[0].playing);
  EXPECT_EQ(states[0].sound, "Resource/Sounds/dig.wav");
}

// Values outside 0 to 1 are pulled to the nearer end: 1.7 is kept as 1.0 and -0.5 as 0.0.
TEST_P(AudioTest, VolumesPerChannelAreClampedAndKept) {
  struct Case {
    int channel;
    double set, expected;
  } cases[] = {{1, 0.3, 0.3}, {2, 0.0, 0.0}, {32, 1.0, 1.0}, {5, 1.7, 1.0}, {6, -0.5, 0.0}};
  for (const auto& c : cases) {
    audio_->setVolume(c.channel, c.set);
    EXPECT_DOUBLE_EQ(audio_->volume(c.channel), c.expected) << c.channel;
  }
  EXPECT_DOUBLE_EQ(audio_->volume(3), 1.0) << "untouched channels start at full volume";
  audio_->setVolume(0, 0.5);
  // Setting a volume outside the channel range has no effect, and reading one gives 0. This relies
  // on 33 being outside, that is, on exactly 32 channels.
  audio_->setVolume(33, 0.5);
  EXPECT_DOUBLE_EQ(audio_->volume(0), 0.0);
  EXPECT_DOUBLE_EQ(audio_->volume(33), 0.0);
  EXPECT_DOUBLE_EQ(audio_->channels()[0].volume, 0.3);
}

TEST_P(AudioTest, DurationsOfWavAndMp3) {
  EXPECT_NEAR(audio_->durationMs(audio_->loadSound("Resource/Sounds/short.wav")), 250.0, 0.5);
  EXPECT_NEAR(audio_->durationMs(audio_->loadStream("Resource/Sounds/dig.wav")), 2000.0, 0.5);
  // At 22050 Hz, 500 ms are 11025 frames of two samples each. Code that counted samples as frames
  // would report 1000 ms.
  writeSineWav(dir_ / "Resource/Sounds/low.wav", 500, 22050, 2);
  EXPECT_NEAR(audio_->durationMs(audio_->loadSound("Resource/Sounds/low.wav")), 500.0, 1.0);

  // The WAV checks above have already run by now, so without the encoder only the MP3 part is left
  // out.
  if (!encodeMp3(dir_ / "Resource/Sounds/dig.wav", dir_ / "Resource/Sounds/music.mp3"))
    GTEST_SKIP() << "lame is not installed (deps/services.txt lists it)";
  // MP3 frames are 1152 samples long; the encoder pads the end to whole frames.
  EXPECT_NEAR(audio_->durationMs(audio_->loadStream("Resource/Sounds/music.mp3")), 2000.0, 60.0);
  // At 44100 Hz one frame of 1152 samples lasts about 26 ms, so the tolerance of 60 ms allows a
  // little over two frames of padding.
  EXPECT_NEAR(audio_->durationMs(audio_->loadSound("Resource/Sounds/music.mp3")), 2000.0, 60.0);
}

TEST_P(AudioTest, MissingOrDamagedFilePlaysSilently) {
  engine::io::writeFileAtomic(dir_ / "Resource/Sounds/broken.mp3", "this is no sound");
  for (const char* path : {"Resource/Sounds/nothere.wav", "Resource/Sounds/broken.mp3"}) {
    SCOPED_TRACE(path);
    for (bool stream : {false, true}) {
      // A new capture for each load makes the count exact: one failed load must log one line, and
      // that line must name the file.
      engine::LogCapture log;
      auto sound = stream ? audio_->loadStream(path) : audio_->loadSound(path);
      EXPECT_FALSE(sound);
      EXPECT_EQ(sound.path(), path);
      ASSERT_EQ(log.lines().size(), 1u);
      EXPECT_NE(log.lines()[0].find(path), std::string::npos);
      EXPECT_EQ(audio_->durationMs(sound), 0.0);
      // Playing an empty sound still returns a channel number, so callers need no special case.
      // The channel stays free, which is why each of the four rounds gets 2 again.
      int channel = audio_->play(sound, {.firstFreeFrom = 2});
      EXPECT_EQ(channel, 2);
      EXPECT_FALSE(audio_->isPlaying(channel));
      audio_->release(sound);
    }
  }
}

// The same file is loaded twice to get two independent streams; stopping one must leave the other
// running.
TEST_P(AudioTest, StreamsPlayOnAnyChannelBesideTheMusic) {
  auto music = audio_->loadStream("Resource/Sounds/dig.wav");
  auto nav = audio_->loadStream("Resource/Sounds/dig.wav");
  EXPECT_EQ(audio_->play(music, {.channel = 1, .loops = -1}), 1);
  EXPECT_EQ(audio_->play(nav, {.firstFreeFrom = 2, .loops = -1}), 2);
  EXPECT_TRUE(audio_->isPlaying(1));
  EXPECT_TRUE(audio_->isPlaying(2));
  audio_->stop(1);
  EXPECT_FALSE(audio_->isPlaying(1));
  EXPECT_TRUE(audio_->isPlaying(2));
}

// Releasing a sound also empties the caller's handle. Only the channels playing that sound stop,
// although the other one was loaded from the same file.
TEST_P(AudioTest, ReleaseStopsWhatPlaysIt) {
  auto a = audio_->loadSound("Resource/Sounds/dig.wav");
  auto b = audio_->loadStream("Resource/Sounds/dig.wav");
  audio_->play(a, {.channel = 4, .loops = -1});
  audio_->play(b, {.channel = 1, .loops = -1});
  audio_->release(a);
  EXPECT_FALSE(a);
  EXPECT_FALSE(audio_->isPlaying(4));
  EXPECT_TRUE(audio_->isPlaying(1));
  audio_->release(b);
  EXPECT_FALSE(audio_->isPlaying(1));
}

INSTANTIATE_TEST_SUITE_P(Both, AudioTest, ::testing::ValuesIn(kMakers),
                         [](const ::testing::TestParamInfo<Maker>& p) { return std::string(p.param.name); });

}  // namespace
