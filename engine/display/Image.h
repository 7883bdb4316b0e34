#pragma once
// A picture from the resources directory, at its own pixel size (1 unit per pixel) or at a
// stated content size. A missing file logs one line and draws nothing. An image of stated
// size, or of own size drawn up to a scale, is read from the file that has the pixels it is
// drawn at ("@2x", "@3x", "@4x" or "@8x" beside the plain one) and follows the pixel
// density: after a resize it is read again when another file fits or the picture it keeps
// has become too small to look sharp.
#include <string>

#include "engine/display/DisplayObject.h"
#include "engine/display/ImageStore.h"

namespace engine {

class Image : public DisplayObject {
public:
  // Own size: width and height are the file's pixel size.
  Image(ImageStore& store, std::string path);
  // Stated size; the variant is picked by the pixels it is drawn at.
  Image(ImageStore& store, std::string path, double contentWidth, double contentHeight);
  // Own size, but decoded only when first drawn: for pictures made hidden, many of which are
  // never shown (a level's finds). The size comes from the file's header at once.
  struct WhenDrawn {};
  Image(ImageStore& store, std::string path, WhenDrawn);
  // Own size, for a picture scaled up to `largestScale` times it (a find held up large): kept
  // at the pixels of that largest size, read as a stated size of that size would be. Decoded
  // at once, or when first drawn (ImageStore::loadInBackground with that size asks ahead).
  struct UpToScale {
    double largestScale = 1;
  };
  Image(ImageStore& store, std::string path, UpToScale upTo);
  Image(ImageStore& store, std::string path, UpToScale upTo, WhenDrawn);

  // Stated size, decoded in the background (ImageStore::loadInBackground): nothing is drawn
  // until the picture has arrived, between frames. The size is known at once. When the file
  // turns out not to decode, `fallback` (a picture of the resources, read then) is shown in its
  // place and becomes the image's path; a file whose size cannot even be read is not loaded().
  struct InBackground {
    std::string fallback;
  };
  Image(ImageStore& store, std::string path, double contentWidth, double contentHeight, InBackground);

  // The picture's path (the fallback's once that came instead).
  const std::string& path() const { return arriving_ && !arrivedFallback_.empty() ? arrivedFallback_ : path_; }
  // A new stated size (a picture of stated size only): read again at once when the kept
  // picture is now too small to look sharp.
  void setStatedSize(double contentWidth, double contentHeight);
  // The file could be read (for a picture decoded when drawn or in the background: its size could).
  bool loaded() const { return picture_ != nullptr || pending_ != nullptr || arriving_; }
  // Null until decoded.
  const PicturePtr& picture() const { return arriving_ && arrived_ ? arrived_ : picture_; }

  void draw(const DrawContext& ctx, const Affine& toPixels, float opacity) override;
  // The texture (or tinted copy) of a picture already decoded or arrived; one decoded only
  // when drawn, unless the store already keeps it, is left for its first draw.
  int prepare(const DrawContext& ctx, int budget) override;
  bool coversOutput(const DrawContext& ctx, const Affine& toPixels, float opacity) const override;
  const char* typeName() const override { return "image"; }
  void describe(nlohmann::json& out) const override;

private:
  void followDensity(double pixelsPerUnit);
  bool keptTooSmall(double pixelsPerUnit) const;

  std::string path_;
  PicturePtr picture_;
  ImageStore* store_ = nullptr;  // stated size, or drawn up to a scale
  double statedW_ = 0, statedH_ = 0;  // the size drawn at (its largest, for one drawn up to a scale)
  bool scaledOwnSize_ = false;       // own size drawn up to a scale: no stated size to change
  double loadedPpu_ = 0;
  unsigned loadedArrivals_ = 0;  // the store's arrivals() when the picture was read
  void takeArrived();
  // The texture draw() uses for colour `c` (made on first use); `c` loses the tint it bakes in.
  SDL_Texture* textureFor(const DrawContext& ctx, Color& c);
  ImageStore* pending_ = nullptr;  // decoded when drawn, not yet
  // Decoded in the background: filled by the decode's completion, taken when next drawn.
  bool arriving_ = false;
  PicturePtr arrived_;
  std::string arrivedFallback_;  // set when the fallback came instead
  TaskScope arrival_;            // the completion: cancelled with the image
};

}  // namespace engine
