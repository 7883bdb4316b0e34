#include "engine/display/ImageStore.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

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
  if (texture_) SDL_DestroyTexture(texture_);
  if (surface_) SDL_FreeSurface(surface_);
}

SDL_Texture* Picture::texture(SDL_Renderer* renderer) {
  if (texture_ && textureRenderer_ == renderer) return texture_;
  if (!surface_ || !renderer) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface_);
  if (!t) {
    logLine("Cannot make a texture of " + file_ + ": " + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = t;
  textureRenderer_ = renderer;
  // The texture holds the pixels now; keeping the surface too would double the memory.
  SDL_FreeSurface(surface_);
  surface_ = nullptr;
  return texture_;
}

PicturePtr ImageStore::load(const std::string& path) { return decode(path, path, 0, 0); }

PicturePtr ImageStore::load(const std::string& path, double contentWidth, double contentHeight) {
  const int targetW = std::max(1, int(std::lround(contentWidth * ppu_)));
  const int targetH = std::max(1, int(std::lround(contentHeight * ppu_)));
  // Try the density's variant first, then each lower one, then the plain file.
  std::vector<std::string> candidates;
  const std::string suffix = variantSuffix(ppu_);
  if (suffix == "@4x") candidates.push_back(variantPath(path, "@4x"));
  if (suffix == "@4x" || suffix == "@2x") candidates.push_back(variantPath(path, "@2x"));
  for (const auto& file : candidates)
    if (files_.exists(io::Dir::Resources, file)) return decode(path, file, targetW, targetH);
  return decode(path, path, targetW, targetH);
}

PicturePtr ImageStore::decode(const std::string& path, const std::string& file, int targetW, int targetH) {
  const auto key = std::make_tuple(file, targetW, targetH);
  if (auto it = cache_.find(key); it != cache_.end()) {
    if (auto live = it->second.lock()) return live;
  }
  const auto full = files_.path(io::Dir::Resources, file);
  SDL_Surface* loaded = IMG_Load(full.string().c_str());
  if (!loaded) {
    logLine("Image not found: " + path);
    return nullptr;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    logLine("Image not readable: " + path);
    return nullptr;
  }
  auto pic = PicturePtr(new Picture());
  pic->path_ = path;
  pic->file_ = file;
  pic->fileW_ = rgba->w;
  pic->fileH_ = rgba->h;
  // Keep no more pixels than are drawn: shrink to the drawn size, never enlarge.
  if (targetW > 0 && targetH > 0 && (targetW < rgba->w || targetH < rgba->h)) {
    const int w = std::min(targetW, rgba->w), h = std::min(targetH, rgba->h);
    SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (small && SDL_SoftStretchLinear(rgba, nullptr, small, nullptr) == 0) {
      SDL_FreeSurface(rgba);
      rgba = small;
    } else if (small) {
      SDL_FreeSurface(small);
    }
  }
  pic->surface_ = rgba;
  pic->pixelW_ = rgba->w;
  pic->pixelH_ = rgba->h;
  cache_[key] = pic;
  return pic;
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
