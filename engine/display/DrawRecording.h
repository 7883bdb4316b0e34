#pragma once
// The SDL calls of a frame as the engine made them: texture, source and target rectangles,
// angle, flip, blend mode, colour and alpha modulation. A benchmark replays them on the
// same renderer as its bare-SDL baseline, so the engine's own cost shows apart from the cost
// of the SDL paths it chose.
#include <SDL.h>

#include <vector>

namespace engine {

struct DrawCall {
  enum class Kind { Clear, Fill, Copy, CopyEx, Geometry, Clip, Unclip };
  Kind kind = Kind::Copy;
  SDL_Texture* texture = nullptr;
  SDL_Rect src{};
  SDL_FRect dst{};
  SDL_Rect clip{};
  double angle = 0;
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  SDL_Color color{255, 255, 255, 255};  // draw colour, or the texture's colour and alpha modulation
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
};

class DrawRecording {
public:
  void add(DrawCall call) { calls_.push_back(std::move(call)); }
  const std::vector<DrawCall>& calls() const { return calls_; }
  void clear() { calls_.clear(); }

  // Makes the same calls again on `renderer` (whose textures they name).
  void replay(SDL_Renderer* renderer) const;

private:
  std::vector<DrawCall> calls_;
};

}  // namespace engine
