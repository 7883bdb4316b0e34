/*
 * Checks when a RecordingAudio channel counts as playing and what its history keeps, without
 * waiting in real time. Each test passes in a function that reads the fixture's clock, moves that
 * clock by hand and then asks about the channels. The expected end times follow from the 400 ms
 * tone that is written before each test.
 */
#include "engine/audio/RecordingAudio.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/engine/audio/SoundFiles.h"

namespace fs = std::filesystem;

namespace {

class RecordingAudioTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("qt-recaudio-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    writeSineWav(dir_ / "tone.wav", 400);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_;
  // Starting above 0 exposes an end time that was computed without adding the start time.
  double clock_ = 1000;
};

// The loop count gives the repeats after the first playing, so 3 means four playings: 4 x 400 =
// 1600 ms. The end is exclusive, so a single playing still sounds at 399 ms and is over at exactly
// 400.
TEST_F(RecordingAudioTest, PlayingLastsTheSoundsLengthTimesItsRepetitionsOnTheVirtualClock) {
  struct Case {
    int loops;
    double stillPlayingAt, stoppedAt;
  } cases[] = {{0, 399, 400}, {1, 799, 800}, {3, 1599, 1600}};
  engine::RecordingAudio audio(dir_, [this] { return clock_; });
  auto tone = audio.loadSound("tone.wav");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.loops);
    double start = clock_;
    ASSERT_EQ(audio.play(tone, {.channel = 2, .loops = c.loops}), 2);
    clock_ = start + c.stillPlayingAt;
    EXPECT_TRUE(audio.isPlaying(2));
    clock_ = start + c.stoppedAt;
    EXPECT_FALSE(audio.isPlaying(2));
    EXPECT_EQ(audio.play(tone, {.firstFreeFrom = 2}), 2) << "free again once it has ended";
    // The check above started a new sound on channel 2, which is stopped before the next case.
    audio.stop(2);
  }
}

TEST_F(RecordingAudioTest, ForeverUntilStopped) {
  engine::RecordingAudio audio(dir_, [this] { return clock_; });
  auto tone = audio.loadStream("tone.wav");
  audio.play(tone, {.channel = 1, .loops = -1});
  clock_ += 1e9;
  EXPECT_TRUE(audio.isPlaying(1));
  audio.stop(1);
  EXPECT_FALSE(audio.isPlaying(1));
  EXPECT_EQ(audio.channels()[0].sound, "tone.wav") << "the dump still names what played last";
}

// An entry holds the volume of the channel that was used, so the volumes are set before playing. A
// sound on a muted channel is recorded too. The time is the clock's absolute value, 1500, not the
// time since the previous entry.
TEST_F(RecordingAudioTest, HistoryKeepsChannelVolumeAndTime) {
  engine::RecordingAudio audio(dir_, [this] { return clock_; });
  auto tone = audio.loadSound("tone.wav");
  audio.setVolume(1, 0.3);
  audio.setVolume(2, 0.0);
  audio.play(tone, {.channel = 1, .loops = -1});
  clock_ = 1500;
  audio.play(tone, {.firstFreeFrom = 2});
  ASSERT_EQ(audio.history().size(), 2u);
  EXPECT_EQ(audio.history()[0].channel, 1);
  EXPECT_DOUBLE_EQ(audio.history()[0].volume, 0.3);
  EXPECT_EQ(audio.history()[0].loops, -1);
  EXPECT_EQ(audio.history()[1].channel, 2);
  EXPECT_DOUBLE_EQ(audio.history()[1].volume, 0.0);
  EXPECT_DOUBLE_EQ(audio.history()[1].atMs, 1500);
}

}  // namespace
