#include "engine/display/ImageStore.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/display/ImageHeader.h"
#include "engine/display/PictureDecode.h"
#include "engine/display/Textures.h"

namespace engine {
namespace {

// True when the decoded file cannot hold a transparent pixel (a JPEG, a PNG without alpha).
bool withoutTransparency(const SDL_Surface* s) {
  if (SDL_HasColorKey(const_cast<SDL_Surface*>(s))) return false;
  if (const SDL_Palette* pal = s->format->palette) {
    for (int i = 0; i < pal->ncolors; ++i)
      if (pal->colors[i].a != 255) return false;
    return true;
  }
  return s->format->Amask == 0;
}

struct Kept {
  int w, h, cellW, cellH, keptCellW, keptCellH;
};

// Scales `rgba` (consumed) to the kept size; a sheet cell by cell, so that no frame takes in
// pixels of its neighbours. When scaling fails the full picture stays.
SDL_Surface* shrink(SDL_Surface* rgba, const Kept& k) {
  if (k.w == rgba->w && k.h == rgba->h) return rgba;
  SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, k.w, k.h, 32, rgba->format->format);
  if (!small) return rgba;
  bool ok = true;
  if (k.cellW > 0 && k.cellH > 0) {
    SDL_FillRect(small, nullptr, 0);
    for (int row = 0; ok && (row + 1) * k.cellH <= rgba->h; ++row)
      for (int col = 0; ok && (col + 1) * k.cellW <= rgba->w; ++col) {
        SDL_Rect src{col * k.cellW, row * k.cellH, k.cellW, k.cellH};
        SDL_Rect dst{col * k.keptCellW, row * k.keptCellH, k.keptCellW, k.keptCellH};
        ok = SDL_SoftStretchLinear(rgba, &src, small, &dst) == 0;
      }
  } else {
    ok = SDL_SoftStretchLinear(rgba, nullptr, small, nullptr) == 0;
  }
  if (!ok) {
    SDL_FreeSurface(small);
    return rgba;
  }
  SDL_FreeSurface(rgba);
  return small;
}

// `s` (consumed) in the one format every picture is kept in; null when it cannot be converted.
SDL_Surface* toArgb(SDL_Surface* s) {
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  return argb;
}

// Pixels of four bytes without a palette or colour key (a PNG with alpha) are scaled as read
// and converted after, over the kept pixels instead of the file's: the linear scaling treats
// every byte of a pixel alike, so the pixels come out the same either way.
bool scalesAsRead(const SDL_Surface* s) {
  return s->format->BytesPerPixel == 4 && !s->format->palette && !SDL_HasColorKey(const_cast<SDL_Surface*>(s)) &&
         s->format->format != SDL_PIXELFORMAT_ARGB2101010;
}

struct Read {
  SDL_Surface* surface = nullptr;  // null: unreadable
  bool opaque = false;
  int fileW = 0, fileH = 0;
};

// The file's pixels at the size keptOf(fileW, fileH) gives, in ARGB8888.
template <class KeptOf>
Read readKept(const std::filesystem::path& full, KeptOf keptOf) {
  Read read;
  SDL_Surface* loaded = decodePictureFile(full);
  if (!loaded) return read;
  read.opaque = withoutTransparency(loaded);
  read.fileW = loaded->w;
  read.fileH = loaded->h;
  const Kept kept = keptOf(loaded->w, loaded->h);
  if (scalesAsRead(loaded)) read.surface = toArgb(shrink(loaded, kept));
  else if (SDL_Surface* argb = toArgb(loaded)) read.surface = shrink(argb, kept);
  return read;
}

// What a request keeps of a file of fileW x fileH: never more than is drawn, never enlarged.
Kept keptSize(int fileW, int fileH, int targetW, int targetH, int cellW, int cellH, int keptCellW, int keptCellH) {
  if (cellW > 0 && cellH > 0) {
    const int cols = fileW / cellW, rows = fileH / cellH;
    if (cols < 1 || rows < 1 || (keptCellW >= cellW && keptCellH >= cellH)) return {fileW, fileH, 0, 0, 0, 0};
    keptCellW = std::min(keptCellW, cellW);
    keptCellH = std::min(keptCellH, cellH);
    return {cols * keptCellW, rows * keptCellH, cellW, cellH, keptCellW, keptCellH};
  }
  if (targetW > 0 && targetH > 0 && (targetW < fileW || targetH < fileH))
    return {std::min(targetW, fileW), std::min(targetH, fileH), 0, 0, 0, 0};
  return {fileW, fileH, 0, 0, 0, 0};
}

}  // namespace

Picture::~Picture() {
  tinted_.reset();
  texture_.reset();
  if (surface_) SDL_FreeSurface(surface_);
}

SDL_Texture* Picture::texture(SDL_Renderer* renderer) { return texture(DrawContext{renderer}); }

void Picture::blendFor(SDL_Texture* texture, float alpha) const {
  SDL_SetTextureBlendMode(texture, opaque_ && alpha >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

SDL_Texture* Picture::texture(const DrawContext& ctx) {
  SDL_Texture* t = plainTexture(ctx);
  if (t) drawnPlain_ = true;
  return t;
}

SDL_Texture* Picture::plainTexture(const DrawContext& ctx) {
  if (SDL_Texture* t = texture_.get(ctx)) return t;
  if (!ctx.renderer || unreadable_) return nullptr;
  if (!surface_) {
    // The pixels went into the texture of a renderer that is gone (or another one): read
    // them again, at the same kept size.
    const Kept kept{pixelW_, pixelH_, cellW_, cellH_, keptCellW_, keptCellH_};
    surface_ = readKept(fullPath_, [&kept](int, int) { return kept; }).surface;
    if (!surface_) {
      // Said once; the picture then draws nothing rather than trying every frame.
      unreadable_ = true;
      logLine("Image not readable: " + path_);
      return nullptr;
    }
  }
  SDL_Texture* t = textureFromSurface(ctx.renderer, surface_);
  if (!t) {
    logLine("Cannot make a texture of " + file_ + ": " + SDL_GetError());
    return nullptr;
  }
  texture_.set(ctx, t);
  ++texturesMade_;
  noteTextureMade(ctx);
  // The texture holds the pixels now; keeping the surface too would double the memory.
  SDL_FreeSurface(surface_);
  surface_ = nullptr;
  return t;
}

namespace {

// The render state a tinted copy is drawn under, put back afterwards.
class SavedRenderState {
public:
  explicit SavedRenderState(SDL_Renderer* r) : r_(r), target_(SDL_GetRenderTarget(r)) {
    SDL_RenderGetViewport(r, &viewport_);
    SDL_RenderGetScale(r, &scaleX_, &scaleY_);
    clipped_ = SDL_RenderIsClipEnabled(r) == SDL_TRUE;
    SDL_RenderGetClipRect(r, &clip_);
    SDL_GetRenderDrawColor(r, &color_.r, &color_.g, &color_.b, &color_.a);
    SDL_GetRenderDrawBlendMode(r, &blend_);
  }
  ~SavedRenderState() {
    SDL_SetRenderTarget(r_, target_);
    // Back on the window SDL restores its own viewport, scale and clip; a texture target does not.
    if (target_) {
      SDL_RenderSetScale(r_, scaleX_, scaleY_);
      SDL_RenderSetViewport(r_, &viewport_);
      SDL_RenderSetClipRect(r_, clipped_ ? &clip_ : nullptr);
    }
    SDL_SetRenderDrawColor(r_, color_.r, color_.g, color_.b, color_.a);
    SDL_SetRenderDrawBlendMode(r_, blend_);
  }
  SavedRenderState(const SavedRenderState&) = delete;
  SavedRenderState& operator=(const SavedRenderState&) = delete;

private:
  SDL_Renderer* r_;
  SDL_Texture* target_;
  SDL_Rect viewport_{}, clip_{};
  float scaleX_ = 1, scaleY_ = 1;
  bool clipped_ = false;
  SDL_Color color_{};
  SDL_BlendMode blend_ = SDL_BLENDMODE_NONE;
};

Uint8 channel(float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

SDL_Texture* Picture::tintedTexture(const DrawContext& ctx, Color tint) {
  const Uint8 r = channel(tint.r), g = channel(tint.g), b = channel(tint.b);
  const Uint32 key = Uint32(r) << 16 | Uint32(g) << 8 | b;
  if (tintVaries_) return nullptr;
  if (tinted_.current() && key != tintKey_) {
    // A tint that changes (a fade, a flash) is left to modulation: a copy per tint would
    // cost a draw into a texture, and maybe a decode, every time.
    tintVaries_ = true;
    tinted_.reset();
    return nullptr;
  }
  if (SDL_Texture* t = tinted_.get(ctx)) return t;
  if (!SDL_RenderTargetSupported(ctx.renderer)) return nullptr;
  SDL_Texture* plain = plainTexture(ctx);
  if (!plain) return nullptr;
  int w = 0, h = 0;
  SDL_QueryTexture(plain, nullptr, nullptr, &w, &h);
  SDL_Texture* copy = targetTexture(ctx.renderer, w, h);
  if (!copy) return nullptr;
  bool ok = false;
  {
    SavedRenderState saved(ctx.renderer);
    if (SDL_SetRenderTarget(ctx.renderer, copy) == 0) {
      SDL_SetRenderDrawBlendMode(ctx.renderer, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(ctx.renderer, 0, 0, 0, 0);
      SDL_RenderClear(ctx.renderer);
      // Copied, not blended, so the copy holds the modulated pixels with their own alpha.
      SDL_SetTextureBlendMode(plain, SDL_BLENDMODE_NONE);
      SDL_SetTextureColorMod(plain, r, g, b);
      SDL_SetTextureAlphaMod(plain, 255);
      ok = SDL_RenderCopy(ctx.renderer, plain, nullptr, nullptr) == 0;
      SDL_SetTextureBlendMode(plain, SDL_BLENDMODE_BLEND);
      SDL_SetTextureColorMod(plain, 255, 255, 255);
    }
  }
  if (!ok) {
    SDL_DestroyTexture(copy);
    return nullptr;
  }
  SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
  tinted_.set(ctx, copy);
  ++texturesMade_;
  noteTextureMade(ctx);
  tintKey_ = key;
  // A silhouette is seldom drawn plain; until it is, its plain pixels are not kept twice.
  if (!drawnPlain_) texture_.reset();
  return copy;
}

PicturePtr ImageStore::load(const std::string& path) {
  const auto [file, request] = ownSizeRead(path);
  return decode(path, file, request);
}

std::optional<std::string> ImageStore::denserTwin(const std::string& path) const {
  if (files_.exists(io::Dir::Resources, path)) return std::nullopt;
  for (int k : kDenserVariants)
    if (files_.exists(io::Dir::Resources, io::denserVariant(path, k))) return io::denserVariant(path, k);
  return std::nullopt;
}

std::pair<std::string, KeepRequest> ImageStore::ownSizeRead(const std::string& path) const {
  // A device that took only the denser twins (the browser fetches one set for its screen)
  // reads the twin, kept at the plain file's size, which the build's table gives.
  const auto plain = fileSizes_.find(path);
  if (plain == fileSizes_.end()) return {path, {}};
  if (auto twin = denserTwin(path)) return {*twin, {plain->second.first, plain->second.second}};
  return {path, {}};
}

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
  if (plain && !(magnification > 1 + 1e-9)) return path;
  std::string densest = path;
  for (int k : kDenserVariants) {
    std::string file = io::denserVariant(path, k);
    if (!files_.exists(io::Dir::Resources, file)) continue;
    if (k >= magnification - 1e-9) return file;
    densest = std::move(file);
  }
  return densest;
}

std::string ImageStore::sharpFileFor(const std::string& path, double contentWidth, double contentHeight) {
  const auto plain = knownSize(path, files_.path(io::Dir::Resources, path));
  if (!plain || plain->first <= 0 || plain->second <= 0) return path;
  return sharpFile(path, std::max(contentWidth / plain->first, contentHeight / plain->second) * ppu_);
}

PicturePtr ImageStore::keptPicture(const std::string& path, double contentWidth, double contentHeight) {
  const std::string file = sharpFileFor(path, contentWidth, contentHeight);
  const auto known = knownSize(file, files_.path(io::Dir::Resources, file));
  return known ? cachedAt(file, known->first, known->second, drawnRequest(contentWidth, contentHeight)) : nullptr;
}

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
    const auto plain = knownSize(path, files_.path(io::Dir::Resources, path));
    const auto dense = knownSize(file, files_.path(io::Dir::Resources, file));
    if (file != path && plain && dense && plain->first > 0) {
      const int k = dense->first / plain->first;
      cellW = frameWidth * k;
      cellH = frameHeight * k;
    } else {
      file = path;
    }
  }
  if (keptCellW >= cellW && keptCellH >= cellH) return {file, {}};
  return {file, {0, 0, cellW, cellH, keptCellW, keptCellH}};
}

PicturePtr ImageStore::loadSheet(const std::string& path, int frameWidth, int frameHeight, double drawnScale) {
  const auto [file, request] = sheetRequest(path, frameWidth, frameHeight, drawnScale);
  return decode(path, file, request);
}

PicturePtr ImageStore::cachedAt(const std::string& file, int fileW, int fileH, const KeepRequest& r) const {
  const Kept k = keptSize(fileW, fileH, r.targetW, r.targetH, r.cellW, r.cellH, r.keptCellW, r.keptCellH);
  auto it = cache_.find(std::make_tuple(file, k.w, k.h, k.cellW, k.cellH));
  return it == cache_.end() ? nullptr : it->second.lock();
}

DecodedPicture decodePicture(const std::filesystem::path& full, const KeepRequest& r) {
  DecodedPicture d;
  Kept kept{};
  const Read read = readKept(full, [&](int fileW, int fileH) {
    return kept = keptSize(fileW, fileH, r.targetW, r.targetH, r.cellW, r.cellH, r.keptCellW, r.keptCellH);
  });
  if (!read.surface) return d;
  d.surface = read.surface;
  d.opaque = read.opaque;
  d.fileW = read.fileW;
  d.fileH = read.fileH;
  // Kept by cell only when the scaling worked (a failed one keeps the file's own size).
  if (kept.cellW > 0 && d.surface->w == kept.w && d.surface->h == kept.h) {
    d.cellW = kept.cellW;
    d.cellH = kept.cellH;
    d.keptCellW = kept.keptCellW;
    d.keptCellH = kept.keptCellH;
  }
  return d;
}

namespace {
std::tuple<std::string, int, int, int, int, int, int> pendingKey(const std::string& file, const KeepRequest& r) {
  return {file, r.targetW, r.targetH, r.cellW, r.cellH, r.keptCellW, r.keptCellH};
}
}  // namespace

// Where a worker and the event thread meet over one decode. Whoever claims it first decodes
// it (a worker, or the event thread when a load comes before any worker began); the event
// thread keeps what came out once, and hands that picture to every request.
struct ImageStore::PendingDecode {
  std::string path, file;
  std::filesystem::path full;
  KeepRequest request;
  // Registered with the store: inactive once the store is gone.
  std::shared_ptr<TaskState> life = std::make_shared<TaskState>();

  // Event thread only.
  bool settled = false;
  PicturePtr picture;
  std::vector<std::pair<std::shared_ptr<TaskState>, std::function<void(PicturePtr)>>> waiters;

  ~PendingDecode() {
    if (decoded_.surface) SDL_FreeSurface(decoded_.surface);
  }
  // Any thread: true for the one caller that is to decode.
  bool claim() {
    std::lock_guard lock(mutex_);
    if (stage_ != Stage::Queued) return false;
    stage_ = Stage::Decoding;
    return true;
  }
  void finish(DecodedPicture decoded) {
    {
      std::lock_guard lock(mutex_);
      decoded_ = decoded;
      stage_ = Stage::Decoded;
    }
    cv_.notify_all();
  }
  // Waits for the decode and takes its surface (once).
  DecodedPicture take() {
    std::unique_lock lock(mutex_);
    cv_.wait(lock, [this] { return stage_ == Stage::Decoded; });
    return std::exchange(decoded_, DecodedPicture{});
  }

private:
  enum class Stage { Queued, Decoding, Decoded };
  std::mutex mutex_;
  std::condition_variable cv_;
  Stage stage_ = Stage::Queued;  // guarded by mutex_
  DecodedPicture decoded_;       // guarded by mutex_
};

PicturePtr ImageStore::decode(const std::string& path, const std::string& file, const KeepRequest& r) {
  const auto full = files_.path(io::Dir::Resources, file);
  // A picture already kept at the size this request would keep is shared, not decoded again.
  if (auto known = knownSize(file, full))
    if (auto live = cachedAt(file, known->first, known->second, r)) return live;
  // Nor one being decoded in the background for the same request.
  if (auto it = pending_.find(pendingKey(file, r)); it != pending_.end()) return settle(*it->second);
  return keep(path, file, full, countedDecode(*decodeCount_, full, r));
}

DecodedPicture ImageStore::countedDecode(std::atomic<size_t>& count, const std::filesystem::path& full,
                                        const KeepRequest& r) {
  ++count;
  return decodePicture(full, r);
}

PicturePtr ImageStore::settle(PendingDecode& p) {
  if (!p.settled) {
    if (p.claim()) p.finish(countedDecode(*decodeCount_, p.full, p.request));
    p.picture = keep(p.path, p.file, p.full, p.take());
    p.settled = true;
  }
  return p.picture;
}

std::shared_ptr<ImageStore::PendingDecode> ImageStore::startDecode(const std::string& path, const std::string& file,
                                                                   const std::filesystem::path& full,
                                                                   const KeepRequest& r) {
  const PendingKey key = pendingKey(file, r);
  if (auto it = pending_.find(key); it != pending_.end()) return it->second;
  auto pending = std::make_shared<PendingDecode>();
  pending->path = path;
  pending->file = file;
  pending->full = full;
  pending->request = r;
  decodes_.add(TaskHandle(pending->life));
  pending_[key] = pending;
  // The job itself touches nothing of the store: without a worker it may run once the store is gone.
  decoder_->submit([count = decodeCount_, this, key, pending]() -> std::function<void()> {
    if (pending->claim()) pending->finish(countedDecode(*count, pending->full, pending->request));
    return [this, key, pending] {
      // The store is gone: its surface goes with the last reference.
      if (!pending->life->active()) return;
      pending->life->finished = true;
      const PicturePtr picture = settle(*pending);
      if (auto it = pending_.find(key); it != pending_.end() && it->second == pending) pending_.erase(it);
      // A request from inside a callback starts afresh (or finds the picture kept).
      for (auto& [task, done] : std::exchange(pending->waiters, {}))
        if (task->active()) {
          task->finished = true;
          done(picture);
        }
    };
  });
  return pending;
}

PicturePtr ImageStore::keep(const std::string& path, const std::string& file, const std::filesystem::path& full,
                            DecodedPicture d) {
  if (!d.surface) {
    // Once per path: a missing picture used by many images says so once.
    if (reportedMissing_.insert(path).second) logLine("Image not found: " + path);
    return nullptr;
  }
  fileSizes_[file] = {d.fileW, d.fileH};
  const auto key = std::make_tuple(file, d.surface->w, d.surface->h, d.cellW, d.cellH);
  if (auto it = cache_.find(key); it != cache_.end())
    if (auto live = it->second.lock()) {
      SDL_FreeSurface(d.surface);
      return live;
    }
  auto pic = PicturePtr(new Picture());
  pic->path_ = path;
  pic->file_ = file;
  pic->fullPath_ = full;
  pic->fileW_ = d.fileW;
  pic->fileH_ = d.fileH;
  pic->opaque_ = d.opaque;
  pic->surface_ = d.surface;
  pic->pixelW_ = d.surface->w;
  pic->pixelH_ = d.surface->h;
  pic->cellW_ = d.cellW;
  pic->cellH_ = d.cellH;
  pic->keptCellW_ = d.keptCellW;
  pic->keptCellH_ = d.keptCellH;
  cache_[key] = pic;
  return pic;
}

void ImageStore::useDecoder(MainQueue& queue, bool onWorker) {
  decoder_ = std::make_unique<PictureDecoder>(queue, onWorker);
}

TaskHandle ImageStore::loadInBackground(const std::string& path, double contentWidth, double contentHeight,
                                        std::function<void(PicturePtr)> done) {
  return decodeInBackground(path, sharpFileFor(path, contentWidth, contentHeight),
                            drawnRequest(contentWidth, contentHeight), std::move(done));
}

TaskHandle ImageStore::loadInBackground(const std::string& path, std::function<void(PicturePtr)> done) {
  const auto [file, request] = ownSizeRead(path);
  return decodeInBackground(path, file, request, std::move(done));
}

TaskHandle ImageStore::loadSheetInBackground(const std::string& path, int frameWidth, int frameHeight,
                                             double drawnScale, std::function<void(PicturePtr)> done) {
  const auto [file, request] = sheetRequest(path, frameWidth, frameHeight, drawnScale);
  return decodeInBackground(path, file, request, std::move(done));
}

TaskHandle ImageStore::decodeInBackground(const std::string& path, const std::string& file, const KeepRequest& r,
                                          std::function<void(PicturePtr)> done) {
  const auto full = files_.path(io::Dir::Resources, file);
  PicturePtr live;
  if (auto known = knownSize(file, full)) live = cachedAt(file, known->first, known->second, r);
  if (!decoder_) {
    done(live ? live : keep(path, file, full, countedDecode(*decodeCount_, full, r)));
    return {};
  }
  // Read and finished on the event thread only; the worker just carries it along.
  auto task = std::make_shared<TaskState>();
  decodes_.add(TaskHandle(task));
  if (live) {
    // Already kept: handed over between frames all the same, as a decoded one would be.
    decoder_->submit([task, live, done = std::move(done)]() -> std::function<void()> {
      return [task, live, done] {
        if (!task->active()) return;
        task->finished = true;
        done(live);
      };
    });
    return TaskHandle(task);
  }
  startDecode(path, file, full, r)->waiters.emplace_back(task, std::move(done));
  return TaskHandle(task);
}

void ImageStore::prefetch(const std::string& path, double contentWidth, double contentHeight) {
  prefetchFile(path, sharpFileFor(path, contentWidth, contentHeight), drawnRequest(contentWidth, contentHeight));
}

void ImageStore::prefetch(const std::string& path) {
  const auto [file, request] = ownSizeRead(path);
  prefetchFile(path, file, request);
}

void ImageStore::prefetchFile(const std::string& path, const std::string& file, const KeepRequest& r) {
  if (!decoder_ || !decoder_->onWorker()) return;
  const auto full = files_.path(io::Dir::Resources, file);
  if (auto known = knownSize(file, full); known && cachedAt(file, known->first, known->second, r)) return;
  startDecode(path, file, full, r);
}

std::optional<std::pair<int, int>> ImageStore::knownPixelSize(const std::string& path) {
  return knownSize(path, files_.path(io::Dir::Resources, path));
}

std::optional<std::pair<int, int>> ImageStore::knownSize(const std::string& file, const std::filesystem::path& full) {
  if (auto known = fileSizes_.find(file); known != fileSizes_.end()) return known->second;
  auto header = readHeaderPixelSize(full);
  // A size the decoder would refuse is no size: the picture is not there.
  if (!header || pictureSizeRefusal(*header)) return std::nullopt;
  fileSizes_[file] = *header;
  return header;
}

std::optional<std::pair<int, int>> ImageStore::pixelSize(const std::string& path) {
  const auto full = files_.path(io::Dir::Resources, path);
  if (auto known = knownSize(path, full)) return known;
  // Neither PNG nor JPEG, or a header that makes no sense: the decoder decides.
  SDL_Surface* loaded = decodePictureFile(full);
  if (!loaded) {
    if (reportedMissing_.insert(path).second) logLine("Image not found: " + path);
    return std::nullopt;
  }
  const std::pair<int, int> size{loaded->w, loaded->h};
  SDL_FreeSurface(loaded);
  fileSizes_[path] = size;
  return size;
}

PicturePtr ImageStore::keptPicture(const std::string& path) {
  const auto [file, request] = ownSizeRead(path);
  const auto known = knownSize(file, files_.path(io::Dir::Resources, file));
  return known ? cachedAt(file, known->first, known->second, request) : nullptr;
}

size_t ImageStore::liveCount() const {
  return size_t(std::count_if(cache_.begin(), cache_.end(), [](const auto& kv) { return !kv.second.expired(); }));
}

size_t ImageStore::liveBytes() const {
  size_t total = 0;
  for (const auto& [key, weak] : cache_)
    if (auto p = weak.lock()) total += p->bytes();
  return total;
}

}  // namespace engine
