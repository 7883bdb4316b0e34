#include "engine/display/ImageStore.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/display/ImageHeader.h"
#include "engine/display/PictureDecode.h"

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

// The file's pixels in the one format every picture is kept in; null when unreadable.
SDL_Surface* readArgb(const std::filesystem::path& full, bool* opaque = nullptr) {
  SDL_Surface* loaded = decodePictureFile(full);
  if (!loaded) return nullptr;
  if (opaque) *opaque = withoutTransparency(loaded);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  return rgba;
}

// Scales `rgba` (consumed) to keptW x keptH; a sheet cell by cell, so that no frame takes in
// pixels of its neighbours. When scaling fails the full picture stays.
SDL_Surface* shrink(SDL_Surface* rgba, int keptW, int keptH, int cellW, int cellH, int keptCellW, int keptCellH) {
  if (keptW == rgba->w && keptH == rgba->h) return rgba;
  SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, keptW, keptH, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!small) return rgba;
  bool ok = true;
  if (cellW > 0 && cellH > 0) {
    SDL_FillRect(small, nullptr, 0);
    for (int row = 0; ok && (row + 1) * cellH <= rgba->h; ++row)
      for (int col = 0; ok && (col + 1) * cellW <= rgba->w; ++col) {
        SDL_Rect src{col * cellW, row * cellH, cellW, cellH};
        SDL_Rect dst{col * keptCellW, row * keptCellH, keptCellW, keptCellH};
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

struct Kept {
  int w, h, cellW, cellH, keptCellW, keptCellH;
};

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

std::string variantSuffix(double pixelsPerUnit) {
  if (pixelsPerUnit >= 3) return "@4x";
  if (pixelsPerUnit >= 1.5) return "@2x";
  return "";
}

std::string variantPath(const std::string& path, const std::string& suffix) {
  if (suffix.empty()) return path;
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + suffix;
  return path.substr(0, dot) + suffix + path.substr(dot);
}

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
    SDL_Surface* rgba = readArgb(fullPath_);
    if (!rgba) {
      // Said once; the picture then draws nothing rather than trying every frame.
      unreadable_ = true;
      logLine("Image not readable: " + path_);
      return nullptr;
    }
    surface_ = shrink(rgba, pixelW_, pixelH_, cellW_, cellH_, keptCellW_, keptCellH_);
  }
  SDL_Texture* t = SDL_CreateTextureFromSurface(ctx.renderer, surface_);
  if (!t) {
    logLine("Cannot make a texture of " + file_ + ": " + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  texture_.set(ctx, t);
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
  SDL_Texture* copy = SDL_CreateTexture(ctx.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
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
  tintKey_ = key;
  // A silhouette is seldom drawn plain; until it is, its plain pixels are not kept twice.
  if (!drawnPlain_) texture_.reset();
  return copy;
}

PicturePtr ImageStore::load(const std::string& path) { return decode(path, path, {}); }

std::string ImageStore::densityFile(const std::string& path) const {
  // The density's variant first, then each lower one, then the plain file.
  std::vector<std::string> candidates;
  const std::string suffix = variantSuffix(ppu_);
  if (suffix == "@4x") candidates.push_back(variantPath(path, "@4x"));
  if (suffix == "@4x" || suffix == "@2x") candidates.push_back(variantPath(path, "@2x"));
  for (const auto& file : candidates)
    if (files_.exists(io::Dir::Resources, file)) return file;
  return path;
}

KeepRequest ImageStore::drawnRequest(double contentWidth, double contentHeight) const {
  return {std::max(1, int(std::lround(contentWidth * ppu_))), std::max(1, int(std::lround(contentHeight * ppu_)))};
}

PicturePtr ImageStore::load(const std::string& path, double contentWidth, double contentHeight) {
  return decode(path, densityFile(path), drawnRequest(contentWidth, contentHeight));
}

PicturePtr ImageStore::loadSheet(const std::string& path, int frameWidth, int frameHeight, double drawnScale) {
  if (frameWidth <= 0 || frameHeight <= 0 || !(drawnScale > 0)) return load(path);
  const int keptCellW = std::max(1, int(std::lround(frameWidth * drawnScale * ppu_)));
  const int keptCellH = std::max(1, int(std::lround(frameHeight * drawnScale * ppu_)));
  if (keptCellW >= frameWidth && keptCellH >= frameHeight) return load(path);
  return decode(path, path, {0, 0, frameWidth, frameHeight, keptCellW, keptCellH});
}

PicturePtr ImageStore::cachedAt(const std::string& file, int fileW, int fileH, const KeepRequest& r) const {
  const Kept k = keptSize(fileW, fileH, r.targetW, r.targetH, r.cellW, r.cellH, r.keptCellW, r.keptCellH);
  auto it = cache_.find(std::make_tuple(file, k.w, k.h, k.cellW, k.cellH));
  return it == cache_.end() ? nullptr : it->second.lock();
}

DecodedPicture decodePicture(const std::filesystem::path& full, const KeepRequest& r) {
  DecodedPicture d;
  SDL_Surface* rgba = readArgb(full, &d.opaque);
  if (!rgba) return d;
  d.fileW = rgba->w;
  d.fileH = rgba->h;
  const Kept kept = keptSize(rgba->w, rgba->h, r.targetW, r.targetH, r.cellW, r.cellH, r.keptCellW, r.keptCellH);
  d.surface = shrink(rgba, kept.w, kept.h, kept.cellW, kept.cellH, kept.keptCellW, kept.keptCellH);
  // Kept by cell only when the scaling worked (a failed one keeps the file's own size).
  if (kept.cellW > 0 && d.surface->w == kept.w && d.surface->h == kept.h) {
    d.cellW = kept.cellW;
    d.cellH = kept.cellH;
    d.keptCellW = kept.keptCellW;
    d.keptCellH = kept.keptCellH;
  }
  return d;
}

PicturePtr ImageStore::decode(const std::string& path, const std::string& file, const KeepRequest& r) {
  const auto full = files_.path(io::Dir::Resources, file);
  // A picture already kept at the size this request would keep is shared, not decoded again.
  if (auto known = knownSize(file, full))
    if (auto live = cachedAt(file, known->first, known->second, r)) return live;
  return keep(path, file, full, decodePicture(full, r));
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
  const std::string file = densityFile(path);
  const KeepRequest r = drawnRequest(contentWidth, contentHeight);
  const auto full = files_.path(io::Dir::Resources, file);
  PicturePtr live;
  if (auto known = knownSize(file, full)) live = cachedAt(file, known->first, known->second, r);
  if (!decoder_) {
    done(live ? live : keep(path, file, full, decodePicture(full, r)));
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
  decoder_->submit([this, task, path, file, full, r, done = std::move(done)]() -> std::function<void()> {
    auto decoded = std::make_shared<DecodedPicture>(decodePicture(full, r));
    return [this, task, path, file, full, decoded, done] {
      if (!task->active()) {
        if (decoded->surface) SDL_FreeSurface(decoded->surface);
        return;
      }
      task->finished = true;
      DecodedPicture d = *decoded;
      decoded->surface = nullptr;
      done(keep(path, file, full, d));
    };
  });
  return TaskHandle(task);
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
  SDL_Surface* rgba = readArgb(full);
  if (!rgba) {
    if (reportedMissing_.insert(path).second) logLine("Image not found: " + path);
    return std::nullopt;
  }
  const std::pair<int, int> size{rgba->w, rgba->h};
  SDL_FreeSurface(rgba);
  fileSizes_[path] = size;
  return size;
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
