#pragma once
// What a display object needs to draw itself: the renderer, the content-to-pixel
// transform of the window, and the pixel density (for text and images drawn at device size).
// Every SDL drawing call of a frame is made here (see DrawRecording.h to record them).
#include <SDL.h>

#include <memory>

#include "engine/core/Affine.h"
#include "engine/display/Color.h"
#include "engine/display/TextureLedger.h"

namespace engine {

class DrawRecording;
class FillTiles;

struct DrawContext {
  SDL_Renderer* renderer = nullptr;
  double pixelsPerUnit = 1;  // device pixels per content unit
  double nowMs = 0;
  // Expires when the renderer is destroyed (see RendererLife); textures cached for the
  // renderer check it before they are used or destroyed, and are counted in it.
  std::weak_ptr<TextureLedger> rendererLife;
  // The renderer's output in pixels: quads wholly outside it are not handed to SDL. 0: unknown.
  int outputWidth = 0, outputHeight = 0;
  // Translucent fills are tiled copies from here (see FillTiles); null: blended fills.
  FillTiles* fillTiles = nullptr;
  // Where the frame's SDL calls are noted as they are made; null: nowhere.
  DrawRecording* recording = nullptr;
  // The calls are only noted, not made (the window replays them if the picture changed).
  // Textures are still made as drawing needs them.
  bool recordOnly = false;
  // What shows where nothing is drawn.
  Color clearColor{0, 0, 0, 1};
  // The renderer draws on the processor (SDL's software renderer: the driver's screenshots, a
  // window without a GPU). There a turned copy (a find spinning out of the ground, a tumbling
  // clod) is drawn with the nearest pixel: filtered, the turn costs four times as much, and a
  // picture in a turn shows no stair-steps that stay.
  bool software = false;
};

// True when `renderer` draws on the processor (see DrawContext::software).
bool drawsInSoftware(SDL_Renderer* renderer);

// Made together with a renderer and destroyed just before it, so that cached textures know
// when their renderer (which frees them) has gone; it also counts them.
using RendererLife = std::shared_ptr<TextureLedger>;
inline RendererLife makeRendererLife() { return std::make_shared<TextureLedger>(); }

// True when drawQuad would hand nothing to SDL because the quad lies wholly outside the
// output: what it would draw need not even be made yet.
bool quadOutside(const DrawContext& ctx, const Affine& toPixels, double x0, double y0, double x1, double y1);

// Draws a textured (or, with a null texture, plain) quad: the local rectangle
// (x0,y0)-(x1,y1) through `toPixels`, with texture coordinates u0,v0-u1,v1. The texture is
// drawn with the blend mode it has; a transform without skew is a (turned) rectangle copy,
// only a skewed one goes through triangles.
void drawQuad(const DrawContext& ctx, const Affine& toPixels, double x0, double y0, double x1, double y1,
              SDL_Texture* texture, Color color, float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1);

// A convex polygon given in local coordinates, filled with one colour (a triangle fan).
void drawConvexPolygon(const DrawContext& ctx, const Affine& toPixels, const Point* points, int count, Color color);

// Fills the whole output with one opaque colour.
void clearOutput(const DrawContext& ctx, Color color);

// Tells the frame's recording (if any) that a picture's or a text's texture was made.
void noteTextureMade(const DrawContext& ctx);

// Limits drawing to `clip` (pixels); null lifts the limit.
void setClip(const DrawContext& ctx, const SDL_Rect* clip);
// The limit set last (true, into `clip`), or false where there is none.
bool currentClip(const DrawContext& ctx, SDL_Rect* clip);

}  // namespace engine
