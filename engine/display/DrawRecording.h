#pragma once
// The SDL calls of a frame as the engine made them: texture, source and target rectangles,
// angle, flip, blend mode, colour and alpha modulation. The window notes each frame's calls
// and replays them only when they would look different from the last presented frame's; a
// benchmark replays them on the same renderer as its bare-SDL baseline, so the engine's own
// cost shows apart from the cost of the SDL paths it chose.
#include <SDL.h>

#include <vector>

namespace engine {

struct DrawCall {
  enum class Kind { Clear, Fill, Copy, CopyEx, Geometry, Clip, Unclip };
  Kind kind = Kind::Copy;
  SDL_Texture* texture = nullptr;
  Uint64 serial = 0;  // the texture's in its renderer's TextureLedger (addresses are reused)
  SDL_Rect src{};
  SDL_FRect dst{};    // snapped to whole pixels, as drawn
  SDL_FRect exact{};  // before snapping: where the motion has got to (compared, never drawn)
  SDL_Rect clip{};
  double angle = 0;
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  SDL_ScaleMode scale = SDL_ScaleModeLinear;  // the texture's filter for this call (see DrawContext::software)
  SDL_Color color{255, 255, 255, 255};  // draw colour, or the texture's colour and alpha modulation
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
};

// Exactly the same call (the same texture by serial, every field equal).
bool sameCall(const DrawCall& a, const DrawCall& b);

class DrawRecording {
public:
  void add(DrawCall call) { calls_.push_back(std::move(call)); }
  const std::vector<DrawCall>& calls() const { return calls_; }
  void clear() {
    calls_.clear();
    texturesMade_ = 0;
  }
  // Textures of pictures and texts made while recording, drawn or prepared (a fill's 64 px
  // tile, made in microseconds, is not counted).
  void textureMade() { ++texturesMade_; }
  int texturesMade() const { return texturesMade_; }

  // Makes the same calls again on `renderer` (whose textures they name), from call `from` on.
  void replay(SDL_Renderer* renderer, size_t from = 0) const;
  // True when these calls would show what `shown` showed but for what no eye tells apart:
  // the same calls on the same textures (by serial: addresses are reused), every edge and
  // corner less than a pixel from where it was (before snapping to whole pixels, so a slow
  // motion presents once it has gone a pixel, not at each snap), colours and alpha within
  // one level.
  bool looksLike(const DrawRecording& shown) const;
  // How many of the first calls are exactly those of `other`.
  size_t samePrefix(const DrawRecording& other) const;

private:
  std::vector<DrawCall> calls_;
  int texturesMade_ = 0;
};

}  // namespace engine
