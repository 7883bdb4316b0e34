// A picture file from a server or the resource tree: its header is read, and it is decoded
// only within the limits, so no input makes the decoder allocate more than they allow.
#include <SDL_image.h>

#include <cstdlib>

#include "engine/display/ImageHeader.h"
#include "engine/display/PictureDecode.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietLog();
  const auto file = fuzz::writeScratch("picture", fuzz::text(data, size));
  const auto claimed = engine::readHeaderPixelSize(file);
  if (SDL_Surface* s = engine::decodePictureFile(file)) {
    if (!claimed || engine::pictureSizeRefusal({s->w, s->h})) std::abort();
    SDL_FreeSurface(s);
  }
  return 0;
}
