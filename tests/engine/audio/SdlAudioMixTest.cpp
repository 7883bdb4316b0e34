// The window's sound goes through the engine's mix: SDL's disk driver writes what the device
// would play, and it shows the channels' volumes and the limiter at work.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/audio/MixBus.h"
#include "engine/audio/SdlAudio.h"
#include "tests/engine/audio/SoundFiles.h"

namespace fs = std::filesystem;

namespace {

// What the device has played so far: 32-bit float stereo, as SdlAudio opens it. Read in one go
// up to the size it has now, while the driver goes on writing.
std::vector<float> diskOutput(const fs::path& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  std::vector<float> out(size_t(std::max<std::streamoff>(0, in.tellg())) / sizeof(float));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(out.data()), std::streamsize(out.size() * sizeof(float)));
  out.resize(size_t(in.gcount()) / sizeof(float));
  return out;
}

double diskPeakDb(const std::vector<float>& s, size_t from) {
  float peak = 0;
  for (size_t i = from; i < s.size(); ++i) peak = std::max(peak, std::abs(s[i]));
  return 20 * std::log10(std::max(peak, 1e-9f));
}

class SdlAudioMix : public ::testing::Test {
protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("qt-sdlmix-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    // The disk driver writes the device's output to a file, as fast as it can.
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", (dir_ / "out.raw").c_str(), 1);
    // A millisecond a buffer: some twenty times faster than it would play.
    ::setenv("SDL_DISKAUDIODELAY", "1", 1);
    writeSineWav(dir_ / "tone.wav", 1000);
  }
  void TearDown() override {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    fs::remove_all(dir_);
  }
  // Everything written so far, after letting the device play for `ms`.
  std::vector<float> playFor(int ms) const {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return diskOutput(dir_ / "out.raw");
  }
  fs::path dir_;
};

TEST_F(SdlAudioMix, TheDevicePlaysTheEnginesMixAtTheChannelsVolumes) {
  engine::SdlAudio audio(dir_);
  auto tone = audio.loadSound("tone.wav");
  ASSERT_TRUE(tone);
  // Twenty of the tone at once are +26 dB over its own peak (-12.3 dBFS): far past full scale.
  for (int c = 2; c <= 21; ++c) audio.play(tone, {.channel = c, .loops = -1});
  const size_t before = diskOutput(dir_ / "out.raw").size();
  const std::vector<float> loud = playFor(200);
  ASSERT_GT(loud.size(), before + 44100) << "the disk driver wrote too little to judge";
  EXPECT_LE(diskPeakDb(loud, before + 4096), engine::MixBus::kCeilingDb + 0.01) << "the pile-up was not limited";
  EXPECT_GT(diskPeakDb(loud, before + 4096), engine::MixBus::kCeilingDb - 0.5);

  for (int c = 3; c <= 21; ++c) audio.stop(c);
  audio.setVolume(2, 0.5);
  const size_t at = diskOutput(dir_ / "out.raw").size();
  const std::vector<float> quiet = playFor(200);
  // A buffer or two in flight when the volume changed; past them, the tone at half its level.
  EXPECT_NEAR(diskPeakDb(quiet, at + 16384), 20 * std::log10(8000.0 / 32768 * 0.5), 0.2);
}

}  // namespace
