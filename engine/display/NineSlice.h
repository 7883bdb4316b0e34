#pragma once
// A framed picture spread to any size without stretching its frame: the picture is cut into
// three columns and three rows, the corners drawn at a fixed size, the edges repeated along
// their length and the middle both ways (a page or a panel of any shape from one small
// picture, whose edges and middle are even along their length). Read, like a stated-size
// image, from the file that has the pixels its corners are drawn at, and drawn in whole-pixel
// copies of those pixels; turned, it is stretched instead.
#include <string>

#include "engine/display/DisplayObject.h"
#include "engine/display/ImageStore.h"

namespace engine {

class NineSlice : public DisplayObject {
public:
  // `cornerPixels`: a corner's side in the plain file's pixels; `cornerUnits`: its side drawn.
  NineSlice(ImageStore& store, std::string path, int cornerPixels, double cornerUnits);

  const std::string& path() const { return path_; }
  const PicturePtr& picture() const { return picture_; }

  void draw(const DrawContext& ctx, const Affine& toPixels, float opacity) override;
  bool coversOutput(const DrawContext& ctx, const Affine& toPixels, float opacity) const override;
  int prepare(const DrawContext& ctx, int budget) override;
  const char* typeName() const override { return "nineSlice"; }
  void describe(nlohmann::json& out) const override;

private:
  void load();
  void drawTiled(const DrawContext& ctx, const Affine& toPixels, SDL_Texture* texture, Color color) const;
  void drawStretched(const DrawContext& ctx, const Affine& toPixels, SDL_Texture* texture, Color color) const;

  ImageStore& store_;
  std::string path_;
  int cornerPixels_;
  double cornerUnits_;
  int plainW_ = 0, plainH_ = 0;
  double loadedPpu_ = 0;
  PicturePtr picture_;
};

}  // namespace engine
