/*
 * Turns a PNG, JPEG or BMP file into an SDL surface, or into null. decodePictureFile opens the
 * file, reads its header, has pictureSizeRefusal judge the claimed size, then runs the decoder for
 * the header's format and judges the size of the result again. A refusal with a reason goes
 * through refusePicture, which logs it with the file's path.
 */
#include "engine/display/PictureDecode.h"

#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/display/ImageHeader.h"
#include "engine/io/RegularFile.h"

namespace engine {
namespace {

const char* pictureFormatName(PictureFormat format) {
  switch (format) {
    case PictureFormat::Png: return "PNG";
    case PictureFormat::Jpeg: return "JPEG";
    case PictureFormat::Bmp: break;
  }
  return "BMP";
}

SDL_Surface* decodeAs(PictureFormat format, SDL_RWops* rw) {
  switch (format) {
    case PictureFormat::Png: return IMG_LoadPNG_RW(rw);
    case PictureFormat::Jpeg: return IMG_LoadJPG_RW(rw);
    case PictureFormat::Bmp: break;
  }
  return IMG_LoadBMP_RW(rw);
}

SDL_Surface* refusePicture(const std::filesystem::path& file, const std::string& why) {
  logLine("Picture refused: " + file.string() + " " + why);
  return nullptr;
}

}  // namespace

// A side of exactly 4096 passes and 4097 is refused. Only the upper limit is tested here, so
// readPictureSizes checks for positive sides itself.
std::optional<std::string> pictureSizeRefusal(std::pair<int, int> size) {
  const auto [w, h] = size;
  if (w > kMaxPictureSide || h > kMaxPictureSide) {
    return std::to_string(w) + " x " + std::to_string(h) + " pixels (at most " + std::to_string(kMaxPictureSide) +
           " a side)";
  }
  return std::nullopt;
}

SDL_Surface* decodePictureFile(const std::filesystem::path& file) {
  io::RegularFile in(file);
  if (!in) return in.missing() ? nullptr : refusePicture(file, in.problem());
  // A format whose size cannot be read first is not decoded: its decoder would allocate
  // whatever the file claims.
  const auto header = readPictureHeader(in.get());
  if (!header) return refusePicture(file, "has no PNG, JPEG or BMP header");
  if (auto refusal = pictureSizeRefusal({header->width, header->height})) return refusePicture(file, "claims " + *refusal);
  // Reading the header moved the stream, and the decoder must start at the first byte.
  std::rewind(in.get());
  // SDL_FALSE leaves the FILE with `in`, so SDL_RWclose below frees only the wrapper.
  SDL_RWops* rw = SDL_RWFromFP(in.get(), SDL_FALSE);
  if (rw == nullptr) return refusePicture(file, std::string("cannot be read (") + SDL_GetError() + ")");
  SDL_Surface* decoded = decodeAs(header->format, rw);
  SDL_RWclose(rw);
  const char* format = pictureFormatName(header->format);
  if (decoded == nullptr) return refusePicture(file, std::string("does not decode as ") + format + " (" + IMG_GetError() + ")");
  // The header's claim is what was checked; the decoder answers for what it made.
  if (auto refusal = pictureSizeRefusal({decoded->w, decoded->h})) {
    // The caller gets null and could not free this surface.
    SDL_FreeSurface(decoded);
    return refusePicture(file, std::string("decodes as ") + format + " to " + *refusal);
  }
  return decoded;
}

}  // namespace engine
