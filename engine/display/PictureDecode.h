#pragma once
// The one way a picture file becomes pixels, for the resource tree and downloads alike: the
// header's claimed size is checked first, so a 17 KB file that says 20000 x 20000 costs a
// read of its header, not the 1.6 GB the decoder would allocate for it.
#include <SDL.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace engine {

inline constexpr int kMaxPictureSide = 4096;
inline constexpr long long kMaxPicturePixels = 16'000'000;

// Empty when a picture of this header size may be decoded, else why not.
std::optional<std::string> pictureSizeRefusal(std::pair<int, int> size);

// Decodes `file` as it is stored (null, with a log line naming it, when its header is
// unknown or claims more than the limits, or when it does not decode).
SDL_Surface* decodePictureFile(const std::filesystem::path& file);

}  // namespace engine
