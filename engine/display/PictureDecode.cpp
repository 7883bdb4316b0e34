#include "engine/display/PictureDecode.h"

#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/display/ImageHeader.h"

namespace engine {

std::optional<std::string> pictureSizeRefusal(std::pair<int, int> size) {
  const auto [w, h] = size;
  if (w > kMaxPictureSide || h > kMaxPictureSide || (long long)w * h > kMaxPicturePixels) {
    return "claims " + std::to_string(w) + " x " + std::to_string(h) + " pixels (at most " +
           std::to_string(kMaxPictureSide) + " a side and " + std::to_string(kMaxPicturePixels) + " in all)";
  }
  return std::nullopt;
}

SDL_Surface* decodePictureFile(const std::filesystem::path& file) {
  const auto size = readHeaderPixelSize(file);
  // A format whose size cannot be read first is not decoded: its decoder would allocate
  // whatever the file claims.
  std::optional<std::string> refusal;
  if (!size) refusal = "has no PNG, JPEG or BMP header";
  else refusal = pictureSizeRefusal(*size);
  if (refusal) {
    // A file that is not there is the caller's to report.
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) logLine("Picture refused: " + file.string() + " " + *refusal);
    return nullptr;
  }
  return IMG_Load(file.string().c_str());
}

}  // namespace engine
