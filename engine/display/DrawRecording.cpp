#include "engine/display/DrawRecording.h"

namespace engine {

void DrawRecording::replay(SDL_Renderer* r) const {
  for (const DrawCall& c : calls_) {
    switch (c.kind) {
      case DrawCall::Kind::Clear:
        SDL_SetRenderDrawBlendMode(r, c.blend);
        SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
        SDL_RenderClear(r);
        break;
      case DrawCall::Kind::Fill:
        SDL_SetRenderDrawBlendMode(r, c.blend);
        SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
        SDL_RenderFillRectF(r, &c.dst);
        break;
      case DrawCall::Kind::Copy:
      case DrawCall::Kind::CopyEx:
        SDL_SetTextureBlendMode(c.texture, c.blend);
        SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
        SDL_SetTextureAlphaMod(c.texture, c.color.a);
        if (c.kind == DrawCall::Kind::Copy)
          SDL_RenderCopyF(r, c.texture, &c.src, &c.dst);
        else
          SDL_RenderCopyExF(r, c.texture, &c.src, &c.dst, c.angle, nullptr, c.flip);
        break;
      case DrawCall::Kind::Geometry:
        if (c.texture) {
          SDL_SetTextureBlendMode(c.texture, c.blend);
          SDL_SetTextureColorMod(c.texture, 255, 255, 255);
          SDL_SetTextureAlphaMod(c.texture, 255);
        } else {
          SDL_SetRenderDrawBlendMode(r, c.blend);
        }
        SDL_RenderGeometry(r, c.texture, c.vertices.data(), int(c.vertices.size()), c.indices.data(),
                           int(c.indices.size()));
        break;
      case DrawCall::Kind::Clip: SDL_RenderSetClipRect(r, &c.clip); break;
      case DrawCall::Kind::Unclip: SDL_RenderSetClipRect(r, nullptr); break;
    }
  }
}

}  // namespace engine
