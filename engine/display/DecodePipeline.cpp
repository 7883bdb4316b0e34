#include "engine/display/DecodePipeline.h"

#include <algorithm>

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

// Scales `rgba` (consumed) to the kept size; a sheet cell by cell, so that no frame takes in
// pixels of its neighbours. When scaling fails the full picture stays.
SDL_Surface* shrink(SDL_Surface* rgba, const KeptSize& k) {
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
  const KeptSize kept = keptOf(loaded->w, loaded->h);
  if (scalesAsRead(loaded)) read.surface = toArgb(shrink(loaded, kept));
  else if (SDL_Surface* argb = toArgb(loaded)) read.surface = shrink(argb, kept);
  return read;
}

}  // namespace

KeptSize keptSize(int fileW, int fileH, const KeepRequest& r) {
  if (r.cellW > 0 && r.cellH > 0) {
    const int cols = fileW / r.cellW, rows = fileH / r.cellH;
    if (cols < 1 || rows < 1 || (r.keptCellW >= r.cellW && r.keptCellH >= r.cellH)) return {fileW, fileH};
    const int keptCellW = std::min(r.keptCellW, r.cellW), keptCellH = std::min(r.keptCellH, r.cellH);
    return {cols * keptCellW, rows * keptCellH, r.cellW, r.cellH, keptCellW, keptCellH};
  }
  if (r.targetW > 0 && r.targetH > 0 && (r.targetW < fileW || r.targetH < fileH))
    return {std::min(r.targetW, fileW), std::min(r.targetH, fileH)};
  return {fileW, fileH};
}

DecodedPicture decodePicture(const std::filesystem::path& full, const KeepRequest& r) {
  DecodedPicture d;
  KeptSize kept;
  const Read read = readKept(full, [&](int fileW, int fileH) { return kept = keptSize(fileW, fileH, r); });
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

SDL_Surface* decodeAtKeptSize(const std::filesystem::path& full, const KeptSize& kept) {
  return readKept(full, [&kept](int, int) { return kept; }).surface;
}

}  // namespace engine
