#pragma once
// Translucent fills drawn as copies of a small tile with the colour already in its pixels:
// the software renderer blends an unmodulated, unscaled copy about twice as fast as a
// blended fill of the same rectangle (and five times as fast as a modulated copy). A tile is
// made per colour on first use and dropped when a frame went by without it, so a fading
// rectangle costs one small texture a frame and a still panel none.
#include <SDL.h>

#include <map>
#include <memory>

#include "engine/display/DrawContext.h"
#include "engine/display/RendererTexture.h"

namespace engine {

class FillTiles {
public:
  static constexpr int kSide = 64;

  // Called before each frame is drawn: tiles unused since the last call are let go.
  void beginFrame();
  // The tile of colour `c` for the context's renderer; null where none can be made.
  SDL_Texture* tile(const DrawContext& ctx, SDL_Color c);

private:
  struct Entry {
    RendererTexture texture;
    bool used = false;
  };
  std::map<Uint32, std::unique_ptr<Entry>> tiles_;
};

}  // namespace engine
