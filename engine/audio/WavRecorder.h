#pragma once
// Writes a mix as it is made into a 32-bit float stereo WAV file, beside its final name until
// it is finished, then renamed over it: a run cut short leaves no half file under that name.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace engine {

class WavRecorder {
public:
  WavRecorder(std::filesystem::path file, int rate);
  ~WavRecorder();
  WavRecorder(const WavRecorder&) = delete;
  WavRecorder& operator=(const WavRecorder&) = delete;

  bool ok() const { return bool(out_); }
  void write(const float* stereo, size_t frames);
  // Completes the header and puts the file in place; false (and a log line) when it could not.
  bool finish();

private:
  void writeHeader();

  std::filesystem::path file_, partial_;
  std::ofstream out_;
  int rate_;
  std::uint64_t frames_ = 0;
  bool finished_ = false;
};

}  // namespace engine
