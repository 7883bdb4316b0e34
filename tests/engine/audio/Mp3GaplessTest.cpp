// The MP3 gapless tag, and trimming a decode to it whichever decoder made it: the length a dig
// sound paces the digging by is the same on the desktop and in the browser.
#include "engine/audio/Mp3Gapless.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/engine/audio/SoundFiles.h"

namespace fs = std::filesystem;

namespace {

std::string gaplessFileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Mp3Gapless, TheTagGivesTheEncodedLengthToTheSample) {
  if (!haveLame()) GTEST_SKIP() << "lame is not installed (deps/services.txt lists it)";
  const fs::path dir = fs::temp_directory_path() / ("qt-gapless-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  for (int ms : {374, 1000}) {
    SCOPED_TRACE(ms);
    writeSineWav(dir / "tone.wav", ms);
    ASSERT_TRUE(encodeMp3(dir / "tone.wav", dir / "tone.mp3"));
    const auto tag = engine::readMp3Gapless(gaplessFileBytes(dir / "tone.mp3"));
    ASSERT_TRUE(tag);
    EXPECT_EQ(tag->sampleRate, 44100);
    EXPECT_EQ(tag->playedSamples(), 44100 * ms / 1000);
    EXPECT_GT(tag->encoderDelay, 0);
    // A decoder that keeps it all gives every frame: the trim takes the lead and the tail off.
    const std::int64_t whole = tag->frames * tag->samplesPerFrame;
    const engine::GaplessTrim trim = engine::gaplessTrim(*tag, whole, 44100);
    EXPECT_EQ(trim.front, tag->leadingSamples());
    EXPECT_EQ(whole - trim.front - trim.back, tag->playedSamples());
    // One that honours the tag is left alone, and so is one that gives less.
    const engine::GaplessTrim none = engine::gaplessTrim(*tag, tag->playedSamples(), 44100);
    EXPECT_EQ(none.front + none.back, 0);
    // The tag's own frame decoded as silence leads too.
    const engine::GaplessTrim withTagFrame = engine::gaplessTrim(*tag, whole + tag->samplesPerFrame, 44100);
    EXPECT_EQ(withTagFrame.front, tag->leadingSamples() + tag->samplesPerFrame);
    // At twice the rate every count doubles.
    EXPECT_EQ(engine::gaplessTrim(*tag, 2 * whole, 88200).front, 2 * trim.front);
  }
  fs::remove_all(dir);
}

TEST(Mp3Gapless, NoTagNoLength) {
  const std::string frameHeader("\xff\xfb\x90\x64", 4);
  const std::string cases[] = {
      "",
      "RIFF....WAVEfmt ",
      frameHeader + std::string(60, '\0'),                                            // a frame without a tag
      frameHeader + std::string(32, '\0') + "Xing" + std::string("\0\0\0\0", 4),     // no frame count
      frameHeader + std::string(32, '\0') + "Info" + std::string("\0\0\0\1", 4) + "\0\0\0\x28",  // cut short
      std::string("ID3\3\0\0\0\0\0\x7f", 10) + frameHeader,                           // a tag that runs past the end
  };
  for (const std::string& c : cases) EXPECT_FALSE(engine::readMp3Gapless(c)) << testing::PrintToString(c);
}

}  // namespace
