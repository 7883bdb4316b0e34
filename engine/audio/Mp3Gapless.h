#pragma once
// The gapless information an MP3 encoder writes into its first frame (the Xing / Info tag with
// LAME's extension): how many frames follow, how many samples of encoder delay lead them and
// how many samples of padding close the last one. Decoders differ in whether they honour it
// (mpg123 cuts both, dr_mp3 keeps them), and a dig sound's length paces the digging, so the
// engine trims every decoded MP3 to the length the tag gives on every build.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

struct Mp3Gapless {
  int sampleRate = 0;
  std::int64_t frames = 0;  // audio frames after the tag's own frame
  int samplesPerFrame = 1152;
  int encoderDelay = 0;
  int padding = 0;

  // Samples per channel a decoder that honours the tag gives.
  std::int64_t playedSamples() const;
  // Samples per channel before the sound begins in a decoder that keeps everything: the
  // encoder's delay plus the decoder's own (529 for layer III).
  int leadingSamples() const { return encoderDelay + kDecoderDelay; }

  static constexpr int kDecoderDelay = 529;
};

// The tag of the MP3 whose first bytes are `head` (an ID3v2 tag in front is skipped); nothing
// when the file is no MP3 or its encoder wrote no LAME tag with a frame count.
std::optional<Mp3Gapless> readMp3Gapless(std::string_view head);

// How many samples per channel to cut from the front and the back of a decode of `decodedFrames`
// samples per channel, at `rate`, so that it lasts what the tag says, whichever decoder made it.
struct GaplessTrim {
  std::int64_t front = 0;
  std::int64_t back = 0;
};
GaplessTrim gaplessTrim(const Mp3Gapless& tag, std::int64_t decodedFrames, int rate);

}  // namespace engine
