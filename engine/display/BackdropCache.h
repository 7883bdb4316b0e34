#pragma once
// The first calls of a frame that stay exactly the same from one presented frame to the next
// (a screen's background and what lies still on it), drawn once into a texture the size of the
// output, so that later frames copy one opaque picture instead of drawing them all again: the
// menu's pulse and bob then cost their own small quads over one copy, not two window-sized
// pictures (one of them blended) each time. Kept only where those calls cost at least two
// window-sized copies and hold no clip, and while the renderer's textures stay within a
// budget with it; let go as soon as a frame no longer starts with them or the budget is passed.
// The texture is counted in the ledger.
#include <SDL.h>

#include "engine/display/DrawRecording.h"
#include "engine/display/TextureLedger.h"

namespace engine {

class BackdropCache {
public:
  // Draws `frame` into the renderer's output, from the kept backdrop where it starts with it;
  // `previous` (the frame presented before) tells which first calls stay. True when the
  // backdrop was used.
  bool draw(SDL_Renderer* renderer, TextureLedger& ledger, const DrawRecording& frame, const DrawRecording& previous);
  // Lets the texture go (through the ledger, which destroys it).
  void reset(TextureLedger& ledger);
  // Calls the kept backdrop stands for (0: none kept).
  size_t keptCalls() const { return texture_ ? kept_.calls().size() : 0; }

private:
  bool keep(SDL_Renderer* renderer, TextureLedger& ledger, const DrawRecording& frame, size_t count, int w, int h);

  DrawRecording kept_;
  SDL_Texture* texture_ = nullptr;
  int width_ = 0, height_ = 0;
};

}  // namespace engine
