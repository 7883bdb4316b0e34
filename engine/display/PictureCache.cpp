/*
 * Shares decoded pictures by file, kept size and cell size, holding only weak references, so an
 * entry expires once the last image lets go of its picture. find() works out the key from the
 * file's known pixel size without decoding, while keep() builds it from the decoded surface. Both
 * must arrive at the same numbers, or a kept picture is missed and decoded again.
 */
#include "engine/display/PictureCache.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/display/ImageHeader.h"
#include "engine/display/PictureDecode.h"

namespace engine {

std::optional<std::pair<int, int>> PictureCache::sizeKnown(const std::string& path) const {
  const auto it = fileSizes_.find(path);
  if (it == fileSizes_.end()) return std::nullopt;
  return it->second;
}

std::optional<std::pair<int, int>> PictureCache::knownSize(const std::string& file, const std::filesystem::path& full) {
  if (auto known = sizeKnown(file)) return known;
  auto header = readHeaderPixelSize(full);
  // A size the decoder would refuse is no size: the picture is not there.
  if (!header || pictureSizeRefusal(*header)) return std::nullopt;
  // Only success is remembered: a file not there yet is looked for again on the next call.
  fileSizes_[file] = *header;
  return header;
}

PicturePtr PictureCache::find(const std::string& file, const std::filesystem::path& full, const KeepRequest& r) {
  const auto size = knownSize(file, full);
  if (!size) return nullptr;
  const KeptSize k = keptSize(size->first, size->second, r);
  const auto it = pictures_.find(std::make_tuple(file, k.w, k.h, k.cellW, k.cellH));
  return it == pictures_.end() ? nullptr : it->second.lock();
}

PicturePtr PictureCache::keep(const std::string& path, const std::string& file, const std::filesystem::path& full,
                              DecodedPicture d) {
  // Failed decodes count too.
  ++decodes_;
  if (!d.surface) {
    reportMissing(path);
    return nullptr;
  }
  fileSizes_[file] = {d.fileW, d.fileH};
  const auto key = std::make_tuple(file, d.surface->w, d.surface->h, d.cellW, d.cellH);
  // If a live picture already has this key, it wins and the new surface is freed here; an expired
  // entry is replaced below.
  if (auto it = pictures_.find(key); it != pictures_.end())
    if (auto live = it->second.lock()) {
      SDL_FreeSurface(d.surface);
      return live;
    }
  // Not make_shared, which cannot reach the private constructor.
  auto picture = PicturePtr(new Picture(path, file, full, d));
  pictures_[key] = picture;
  return picture;
}

void PictureCache::reportMissing(const std::string& path) {
  if (reportedMissing_.insert(path).second) logLine("Image not found: " + path);
}

size_t PictureCache::liveCount() const {
  // Expired entries can linger in the map, so its size would overcount.
  return size_t(std::count_if(pictures_.begin(), pictures_.end(), [](const auto& kv) { return !kv.second.expired(); }));
}

size_t PictureCache::liveBytes() const {
  size_t total = 0;
  for (const auto& [key, weak] : pictures_)
    if (auto p = weak.lock()) total += p->bytes();
  return total;
}

}  // namespace engine
