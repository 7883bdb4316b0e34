/*
 * Books each texture by its address, with a size in bytes and a serial number, from made() until
 * it is destroyed. destroy() frees at once or, after hold(), queues the texture for release();
 * both ways end in free(), which takes it off the books before SDL destroys it.
 */
#include "engine/display/TextureLedger.h"

#include <algorithm>

#include "engine/display/Textures.h"

namespace engine {

TextureLedger::~TextureLedger() {
  // Dropped while its renderer still lives: what was held back goes now.
  release();
}

void TextureLedger::made(SDL_Texture* texture) {
  if (!texture) return;
  Uint32 format = 0;
  int w = 0, h = 0;
  SDL_QueryTexture(texture, &format, nullptr, &w, &h);
  Entry& e = live_[texture];
  // Takes something away only when the address is already listed, so its old size is not counted
  // twice.
  bytes_ -= e.bytes;
  // 100 x 50 pixels of 4 bytes count as 20000.
  e = {nextSerial_++, size_t(w) * size_t(h) * size_t(std::max(1, int(SDL_BYTESPERPIXEL(format)))),
       filteredLikeTheEngine(texture)};
  bytes_ += e.bytes;
  peak_ = std::max(peak_, bytes_);
}

void TextureLedger::destroy(SDL_Texture* texture) {
  if (!texture) return;
  if (holding_)
    held_.push_back(texture);
  else
    free(texture);
}

void TextureLedger::release() {
  holding_ = false;
  for (SDL_Texture* t : held_) free(t);
  held_.clear();
}

void TextureLedger::free(SDL_Texture* texture) {
  if (auto it = live_.find(texture); it != live_.end()) {
    bytes_ -= it->second.bytes;
    live_.erase(it);
  }
  SDL_DestroyTexture(texture);
}

size_t TextureLedger::unfiltered() const {
  return size_t(std::count_if(live_.begin(), live_.end(), [](const auto& kv) { return !kv.second.filtered; }));
}

Uint64 TextureLedger::serial(SDL_Texture* texture) const {
  const auto it = live_.find(texture);
  return it == live_.end() ? 0 : it->second.serial;
}

}  // namespace engine
