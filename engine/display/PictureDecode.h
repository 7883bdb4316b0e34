#pragma once
// The one way a picture file becomes pixels, for the resource tree and downloads alike: the
// header's claimed size is checked first, so a 17 KB file that says 20000 x 20000 costs a
// read of its header, not the 1.6 GB the decoder would allocate for it. The file then goes to
// the one decoder its header names (never to SDL_image's guess, which would take a text
// after a JPEG's first bytes for an SVG and draw it at whatever size it states), and what that
// decoder makes is checked against the same limits.
#include <SDL.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace engine {

inline constexpr int kMaxPictureSide = 4096;

// Empty when a picture of this size may be decoded or kept, else why not.
std::optional<std::string> pictureSizeRefusal(std::pair<int, int> size);

// Decodes `file` as it is stored (null, with a log line naming it, when it is no readable
// regular file, its header is unknown or claims more than the limits, or it does not decode
// as what its header says within the limits). A file that is not there is the caller's to report.
SDL_Surface* decodePictureFile(const std::filesystem::path& file);

}  // namespace engine
