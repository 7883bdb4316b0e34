#pragma once
// A decoded picture and the textures made of it: the plain one for each renderer it is drawn
// with, and a copy already in a tint for a picture always drawn in one. Made by the
// PictureCache, shared by every image that shows the same file at the same kept size.
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/display/Color.h"
#include "engine/display/DecodePipeline.h"
#include "engine/display/DrawContext.h"
#include "engine/display/RendererTexture.h"

namespace engine {

class Picture {
public:
  ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  const std::string& path() const { return path_; }     // as requested
  const std::string& file() const { return file_; }     // the variant actually read
  int pixelWidth() const { return kept_.w; }            // as kept in memory
  int pixelHeight() const { return kept_.h; }
  int filePixelWidth() const { return fileW_; }         // as stored in the file
  int filePixelHeight() const { return fileH_; }
  // Bytes held in memory: the kept surface or the texture made from it, and a tinted copy.
  size_t bytes() const {
    const size_t copies = size_t(surface_ || texture_.current() ? 1 : 0) + size_t(tinted_.current() ? 1 : 0);
    return size_t(kept_.w) * size_t(kept_.h) * 4 * copies;
  }
  // The texture for the context's renderer, made on first use (the decoded surface is then
  // freed; a later renderer gets its texture from the file, decoded again at the kept size).
  SDL_Texture* texture(const DrawContext& ctx);
  // Same, for a renderer without a life token.
  SDL_Texture* texture(SDL_Renderer* renderer);
  // A copy of the texture with `tint` already in its colours, for a picture always drawn in
  // one tint (a silhouette): drawing it needs no colour modulation, which the software
  // renderer does slowly. Made once per tint by the renderer's own modulation, so it looks
  // the same as the modulated draw. Null where the renderer cannot draw into a texture.
  // The plain texture is let go once the copy is made (read again from the file if the
  // picture is later drawn untinted); a picture drawn both ways keeps both. A picture whose
  // tint changes gets no copy (null from then on).
  SDL_Texture* tintedTexture(const DrawContext& ctx, Color tint);
  // The file has no transparent pixel (a JPEG, a PNG without alpha).
  bool opaque() const { return opaque_; }
  // Sets `texture` (this picture's) to be copied without blending where it can: an opaque
  // picture drawn at full alpha covers what is below it, and blending would only cost time.
  void blendFor(SDL_Texture* texture, float alpha) const;
  // Textures (and tinted copies) made of it so far.
  size_t texturesMade() const { return texturesMade_; }
  // A sheet shrunk frame by frame: the kept size of one frame (0 when kept as in the file).
  int keptFrameWidth() const { return kept_.keptCellW; }
  int keptFrameHeight() const { return kept_.keptCellH; }

private:
  friend class PictureCache;
  // Takes `decoded`'s surface.
  Picture(std::string path, std::string file, std::filesystem::path fullPath, const DecodedPicture& decoded);
  SDL_Texture* plainTexture(const DrawContext& ctx);
  std::string path_, file_;
  std::filesystem::path fullPath_;
  int fileW_ = 0, fileH_ = 0;
  KeptSize kept_;  // what is kept of the file, to read it again at that size
  SDL_Surface* surface_ = nullptr;
  RendererTexture texture_;
  RendererTexture tinted_;
  Uint32 tintKey_ = 0;  // 0xRRGGBB of tinted_
  bool drawnPlain_ = false;
  bool tintVaries_ = false;
  bool unreadable_ = false;
  bool opaque_ = false;
  size_t texturesMade_ = 0;
};

using PicturePtr = std::shared_ptr<Picture>;

}  // namespace engine
