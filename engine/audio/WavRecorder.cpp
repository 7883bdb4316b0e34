/*
 * Streams float samples to a ".part" file behind a provisional header. finish() rewrites that
 * header with the real sizes, closes the file and renames it; the destructor does so if nobody
 * has.
 */
#include "engine/audio/WavRecorder.h"

#include <limits>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

// WAV numbers are little-endian whatever the machine: 44100 (0xAC44) is written as 44 AC 00 00.
void put32(std::ofstream& out, std::uint32_t v) {
  const char bytes[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char((v >> 24) & 0xff)};
  out.write(bytes, 4);
}

void put16(std::ofstream& out, std::uint16_t v) {
  const char bytes[2] = {char(v & 0xff), char((v >> 8) & 0xff)};
  out.write(bytes, 2);
}

constexpr std::uint16_t kFloatFormat = 3;
constexpr std::uint16_t kStereo = 2;
constexpr std::uint32_t kHeaderBytes = 44;

}  // namespace

// The initialisers rely on the members' declared order: file_ gives partial_, which out_ then
// opens.
WavRecorder::WavRecorder(std::filesystem::path file, int rate)
    : file_(std::move(file)), partial_(file_.string() + ".part"), out_(partial_, std::ios::binary | std::ios::trunc), rate_(rate) {
  if (!out_) logLine("Audio: cannot write the recording " + partial_.string());
  else writeHeader();
}

WavRecorder::~WavRecorder() {
  if (!finished_) finish();
}

void WavRecorder::writeHeader() {
  // A WAV's sizes are 32 bits: a longer recording keeps its samples, its header says "as much as fits".
  const std::uint64_t bytes = frames_ * kStereo * sizeof(float);
  // The cap leaves room for the header, so the RIFF size below cannot overflow. One second at
  // 44100 is 352800 data bytes and a RIFF size of 352836.
  const auto data = std::uint32_t(std::min<std::uint64_t>(bytes, std::numeric_limits<std::uint32_t>::max() - kHeaderBytes));
  out_.seekp(0);
  out_.write("RIFF", 4);
  put32(out_, data + kHeaderBytes - 8);
  out_.write("WAVEfmt ", 8);
  put32(out_, 16);
  put16(out_, kFloatFormat);
  put16(out_, kStereo);
  put32(out_, std::uint32_t(rate_));
  put32(out_, std::uint32_t(rate_) * kStereo * sizeof(float));
  put16(out_, kStereo * sizeof(float));
  put16(out_, 32);
  out_.write("data", 4);
  put32(out_, data);
}

void WavRecorder::write(const float* stereo, size_t frames) {
  if (!out_ || finished_) return;
  out_.seekp(0, std::ios::end);
  out_.write(reinterpret_cast<const char*>(stereo), std::streamsize(frames * kStereo * sizeof(float)));
  frames_ += frames;
}

bool WavRecorder::finish() {
  // Set first, so later writes are ignored and the destructor does not finish again.
  finished_ = true;
  if (!out_) return false;
  writeHeader();
  out_.close();
  std::error_code ec;
  // Closing flushes the last samples, so a full disk shows up here, before the rename can replace
  // an earlier file.
  if (!out_.good() || (std::filesystem::rename(partial_, file_, ec), ec)) {
    logLine("Audio: cannot write the recording " + file_.string());
    std::filesystem::remove(partial_, ec);
    return false;
  }
  return true;
}

}  // namespace engine
