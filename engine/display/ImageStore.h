#pragma once
// Decoded pictures, shared by every image that shows the same file at the same pixel size.
// A picture is decoded once per path and variant and kept at the pixel size it is drawn
// at (stated content size x pixels per unit) when that is smaller than the file, so many
// large pictures shown small cost little memory. Entries live as long as an image uses them.
#include <SDL.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "engine/io/Files.h"

namespace engine {

// The "@2x" / "@4x" file chosen for a density: "@4x" from 3 pixels per unit, "@2x" from 1.5.
std::string variantSuffix(double pixelsPerUnit);
// "a/b.png" + "@2x" -> "a/b@2x.png".
std::string variantPath(const std::string& path, const std::string& suffix);

class Picture {
public:
  ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  const std::string& path() const { return path_; }     // as requested
  const std::string& file() const { return file_; }     // the variant actually read
  int pixelWidth() const { return pixelW_; }            // as kept in memory
  int pixelHeight() const { return pixelH_; }
  int filePixelWidth() const { return fileW_; }         // as stored in the file
  int filePixelHeight() const { return fileH_; }
  // Bytes held in memory (the kept surface, or the texture made from it).
  size_t bytes() const { return size_t(pixelW_) * size_t(pixelH_) * 4; }
  // The texture for this renderer, made on first use (the decoded surface is then freed).
  SDL_Texture* texture(SDL_Renderer* renderer);

private:
  friend class ImageStore;
  Picture() = default;
  std::string path_, file_;
  int pixelW_ = 0, pixelH_ = 0, fileW_ = 0, fileH_ = 0;
  SDL_Surface* surface_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Renderer* textureRenderer_ = nullptr;
};

using PicturePtr = std::shared_ptr<Picture>;

class ImageStore {
public:
  explicit ImageStore(const io::FileSystem& files) : files_(files) {}

  void setPixelsPerUnit(double ppu) { ppu_ = ppu; }
  double pixelsPerUnit() const { return ppu_; }

  // A picture at its own size (the plain file). Empty, with one log line, when unreadable.
  PicturePtr load(const std::string& path);
  // A picture for a stated content size: the density's variant (falling back to the
  // plain file when the variant is absent), scaled down to the drawn pixel size.
  PicturePtr load(const std::string& path, double contentWidth, double contentHeight);

  // Pictures currently kept (for tests and benchmarks).
  size_t liveCount() const;
  size_t liveBytes() const;

private:
  PicturePtr decode(const std::string& path, const std::string& file, int targetW, int targetH);

  const io::FileSystem& files_;
  double ppu_ = 1;
  std::map<std::tuple<std::string, int, int>, std::weak_ptr<Picture>> cache_;
};

}  // namespace engine
