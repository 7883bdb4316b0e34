/*
 * Turns a picture's path and drawn size into a file to read and a KeepRequest, the pixel size to
 * keep of it, then takes the picture from the cache, from a decode under way or from a new one.
 * Direct loads end in decode(), background loads in decodeInBackground() and prefetches in
 * prefetchFile(). All three get file and request from the same helpers, so a later load with the
 * same arguments can find what was asked for ahead. Until useDecoder() is called, background loads
 * decode on the spot and prefetches do nothing.
 */
#include "engine/display/ImageStore.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/display/PictureDecode.h"

namespace engine {

PicturePtr ImageStore::load(const std::string& path) {
  const auto [file, request] = ownSizeRead(path);
  return decode(path, file, request);
}

// A twin only stands in for a missing plain file: when the plain one exists the answer is empty,
// whatever denser files lie beside it.
std::optional<std::string> ImageStore::denserTwin(const std::string& path) const {
  if (files_.exists(io::Dir::Resources, path)) return std::nullopt;
  for (int k : kDenserVariants)
    if (files_.exists(io::Dir::Resources, io::denserVariant(path, k))) return io::denserVariant(path, k);
  return std::nullopt;
}

std::pair<std::string, KeepRequest> ImageStore::ownSizeRead(const std::string& path) const {
  // A device that took only the denser twins (the browser fetches one set for its screen)
  // reads the twin, kept at the plain file's size, which the build's table gives.
  const auto plain = cache_.sizeKnown(path);
  // Without the plain size there is no telling how far to reduce a twin, so the plain path is
  // returned even if that file is absent.
  if (!plain) return {path, {}};
  if (auto twin = denserTwin(path)) return {*twin, {plain->first, plain->second}};
  return {path, {}};
}

// Rounded to whole pixels and never below 1, so a size of zero still asks for one pixel. 100.4 by
// 50 units at 1.5 pixels per unit gives 151 by 75.
KeepRequest ImageStore::drawnRequest(double contentWidth, double contentHeight) const {
  return {std::max(1, int(std::lround(contentWidth * ppu_))), std::max(1, int(std::lround(contentHeight * ppu_)))};
}

PicturePtr ImageStore::load(const std::string& path, double contentWidth, double contentHeight) {
  return decode(path, sharpFileFor(path, contentWidth, contentHeight), drawnRequest(contentWidth, contentHeight));
}

std::string ImageStore::sharpFile(const std::string& path, double magnification) const {
  // From the least dense up: the first there is that holds as many pixels, else the densest
  // there is. A device may have only the denser twins (the browser fetches one set for its
  // screen): it draws the nearest one scaled down.
  const bool plain = files_.exists(io::Dir::Resources, path);
  // The negated test also sends a NaN magnification to the plain file.
  if (plain && !(magnification > 1 + 1e-9)) return path;
  std::string densest = path;
  for (int k : kDenserVariants) {
    std::string file = io::denserVariant(path, k);
    if (!files_.exists(io::Dir::Resources, file)) continue;
    // With @2x and @4x present, a magnification of 2.5 passes over the first and returns the
    // second; with @2x alone, the loop ends and that one is used. The small tolerance keeps
    // rounding noise just above 2 from choosing a denser file.
    if (k >= magnification - 1e-9) return file;
    densest = std::move(file);
  }
  return densest;
}

std::string ImageStore::sharpFileFor(const std::string& path, double contentWidth, double contentHeight) {
  const auto plain = knownPixelSize(path);
  if (!plain || plain->first <= 0 || plain->second <= 0) return path;
  // The larger ratio decides, so neither direction runs short of pixels: a 100 by 100 file drawn
  // at 150 by 100 units and 2 pixels per unit needs a magnification of 3.
  return sharpFile(path, std::max(contentWidth / plain->first, contentHeight / plain->second) * ppu_);
}

PicturePtr ImageStore::keptPicture(const std::string& path, double contentWidth, double contentHeight) {
  const std::string file = sharpFileFor(path, contentWidth, contentHeight);
  return cache_.find(file, resource(file), drawnRequest(contentWidth, contentHeight));
}

// The size to keep is worked out per frame, not for the whole sheet, so each kept frame is a whole
// number of pixels. Frames of 64 drawn at scale 1.5 and 2 pixels per unit need 192; from a @4x
// file the cells are 256, and the request reduces 256 to 192.
std::pair<std::string, KeepRequest> ImageStore::sheetRequest(const std::string& path, int frameWidth, int frameHeight,
                                                             double drawnScale) {
  if (frameWidth <= 0 || frameHeight <= 0 || !(drawnScale > 0)) return {path, {}};
  const int keptCellW = std::max(1, int(std::lround(frameWidth * drawnScale * ppu_)));
  const int keptCellH = std::max(1, int(std::lround(frameHeight * drawnScale * ppu_)));
  std::string file = path;
  int cellW = frameWidth, cellH = frameHeight;
  if (keptCellW > frameWidth || keptCellH > frameHeight) {
    // A denser variant's frames are as many times larger as its pixels.
    file = sharpFile(path, std::max(double(keptCellW) / frameWidth, double(keptCellH) / frameHeight));
    const auto plain = knownPixelSize(path);
    const auto dense = knownPixelSize(file);
    if (file != path && plain && dense && plain->first > 0) {
      const int k = dense->first / plain->first;
      cellW = frameWidth * k;
      cellH = frameHeight * k;
    } else {
      // Unless both sizes are known the factor between the files is not, and wrong cells would cut
      // the sheet in the wrong places; the plain file with the frame size passed in still fits.
      file = path;
    }
  }
  // A reduction is requested only if it saves pixels in at least one direction; a sheet is not
  // enlarged here.
  if (keptCellW >= cellW && keptCellH >= cellH) return {file, {}};
  return {file, {0, 0, cellW, cellH, keptCellW, keptCellH}};
}

PicturePtr ImageStore::loadSheet(const std::string& path, int frameWidth, int frameHeight, double drawnScale) {
  const auto [file, request] = sheetRequest(path, frameWidth, frameHeight, drawnScale);
  return decode(path, file, request);
}

PicturePtr ImageStore::decode(const std::string& path, const std::string& file, const KeepRequest& r) {
  const auto full = resource(file);
  // A picture already kept at the size this request would keep is shared, not decoded again.
  if (auto live = cache_.find(file, full, r)) return live;
  // Nor one being decoded in the background for the same request.
  if (background_)
    if (auto underWay = background_->takeUnderWay(file, r)) return *underWay;
  return cache_.keep(path, file, full, decodePicture(full, r));
}

void ImageStore::useDecoder(MainQueue& queue, bool onWorker) {
  background_ = std::make_unique<BackgroundDecodes>(cache_, queue, onWorker);
}

TaskHandle ImageStore::loadInBackground(const std::string& path, double contentWidth, double contentHeight,
                                        PictureCallback done) {
  return decodeInBackground(path, sharpFileFor(path, contentWidth, contentHeight),
                            drawnRequest(contentWidth, contentHeight), std::move(done));
}

TaskHandle ImageStore::loadInBackground(const std::string& path, PictureCallback done) {
  const auto [file, request] = ownSizeRead(path);
  return decodeInBackground(path, file, request, std::move(done));
}

TaskHandle ImageStore::loadSheetInBackground(const std::string& path, int frameWidth, int frameHeight,
                                             double drawnScale, PictureCallback done) {
  const auto [file, request] = sheetRequest(path, frameWidth, frameHeight, drawnScale);
  return decodeInBackground(path, file, request, std::move(done));
}

TaskHandle ImageStore::decodeInBackground(const std::string& path, const std::string& file, const KeepRequest& r,
                                          PictureCallback done) {
  if (!background_) {
    // Here done runs before this function returns and the handle is empty, so a caller must set up
    // whatever its callback touches before calling, as Image does with arriving_.
    done(decode(path, file, r));
    return {};
  }
  const auto full = resource(file);
  // A picture already kept still goes through background_, so the caller gets a handle for it as
  // it would for a real decode.
  if (PicturePtr live = cache_.find(file, full, r)) return background_->handOver(std::move(live), std::move(done));
  return background_->request(path, file, full, r, std::move(done));
}

void ImageStore::prefetch(const std::string& path, double contentWidth, double contentHeight) {
  prefetchFile(path, sharpFileFor(path, contentWidth, contentHeight), drawnRequest(contentWidth, contentHeight));
}

void ImageStore::prefetch(const std::string& path) {
  const auto [file, request] = ownSizeRead(path);
  prefetchFile(path, file, request);
}

void ImageStore::prefetchFile(const std::string& path, const std::string& file, const KeepRequest& r) {
  // A prefetch is only a hint: without a worker nothing is begun, and the later load does the
  // decoding itself.
  if (!background_ || !background_->onWorker()) return;
  const auto full = resource(file);
  if (cache_.find(file, full, r)) return;
  background_->begin(path, file, full, r);
}

std::optional<std::pair<int, int>> ImageStore::pixelSize(const std::string& path) {
  if (auto known = knownPixelSize(path)) return known;
  // Neither PNG nor JPEG, or a header that makes no sense: the decoder decides.
  SDL_Surface* loaded = decodePictureFile(resource(path));
  if (!loaded) {
    cache_.reportMissing(path);
    return std::nullopt;
  }
  // Copied out before the surface is freed, as its fields cannot be read afterwards.
  const std::pair<int, int> size{loaded->w, loaded->h};
  SDL_FreeSurface(loaded);
  cache_.noteSize(path, size);
  return size;
}

PicturePtr ImageStore::keptPicture(const std::string& path) {
  // The same choice as load(path) makes, so this looks for exactly the picture that load would
  // keep, without decoding anything.
  const auto [file, request] = ownSizeRead(path);
  return cache_.find(file, resource(file), request);
}

}  // namespace engine
