#pragma once
// Image sheets (one picture cut into frames of equal size, left to right, top to bottom)
// and sprites that show one frame at a time, playing named sequences. Frame sizes are the
// plain file's. A sheet made for a known drawn scale keeps each frame at no more than the
// pixels it is drawn at, and reads a denser variant ("@2x" to "@8x") where its frames are
// drawn larger than the plain file's; one made without keeps the plain file as it is.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/display/ImageStore.h"

namespace engine {

class ImageSheet {
public:
  ImageSheet(ImageStore& store, std::string path, int frameWidth, int frameHeight, int frameCount);
  // For sprites shown at `drawnScale` (their xScale and yScale, the larger when they differ).
  ImageSheet(ImageStore& store, std::string path, int frameWidth, int frameHeight, int frameCount,
             double drawnScale);
  // Decoded only when a sprite first draws it (for one made hidden), for `drawnScale` as
  // above; 0 keeps the plain file as it is. ImageStore::loadSheetInBackground asks for it ahead.
  struct WhenDrawn {
    double drawnScale = 0;
  };
  ImageSheet(ImageStore& store, std::string path, int frameWidth, int frameHeight, int frameCount, WhenDrawn when);

  const std::string& path() const { return path_; }
  int frameWidth() const { return frameW_; }
  int frameHeight() const { return frameH_; }
  int frameCount() const { return frameCount_; }
  // Null until decoded.
  const PicturePtr& picture() const { return picture_; }
  // Pixel rectangle of frame n (1-based) in the kept picture.
  SDL_Rect frameRect(int n) const;
  // Decodes a sheet made WhenDrawn (the first time; nothing otherwise).
  void decodeIfPending();

private:
  void decode(ImageStore& store, double drawnScale);

  std::string path_;
  int frameW_, frameH_, frameCount_;
  int columns_ = 1;
  int keptFrameW_, keptFrameH_;
  PicturePtr picture_;
  ImageStore* pending_ = nullptr;
  double pendingScale_ = 0;
};

using ImageSheetPtr = std::shared_ptr<ImageSheet>;

struct SpriteSequence {
  std::string name;
  std::vector<int> frames;  // sheet frame numbers, 1-based
  double timeMs = 0;        // for the whole sequence; 0: 1000/60 ms a frame
  int loopCount = 0;        // 0 = forever
};

// Makes the frames start, start+1, ..., start+count-1.
SpriteSequence frameRun(std::string name, int start, int count, double timeMs, int loopCount);

enum class SpritePhase { Began, Loop, Ended };

class Sprite : public DisplayObject {
public:
  Sprite(ImageSheetPtr sheet, std::vector<SpriteSequence> sequences);

  // Picks a sequence (the first when the name is unknown) and shows its first frame, paused.
  void setSequence(const std::string& name);
  void play();
  void pause();
  // 1-based index within the current sequence; clamped.
  void setFrame(int index);

  const std::string& sequence() const;
  int frame() const { return frameIndex_ + 1; }  // 1-based within the sequence
  int sheetFrame() const;
  bool isPlaying() const { return playing_; }

  // Called with Began, Loop and Ended as a played sequence goes.
  std::function<void(SpritePhase)> onPhase;

  // Frame loop (the engine advances every sprite in the tree): moves to the frame due at nowMs.
  // True when it shows another frame or a phase callback ran.
  bool advance(double nowMs);

  void draw(const DrawContext& ctx, const Affine& toPixels, float opacity) override;
  const char* typeName() const override { return "sprite"; }
  void describe(nlohmann::json& out) const override;

private:
  ImageSheetPtr sheet_;
  std::vector<SpriteSequence> sequences_;
  size_t current_ = 0;
  int frameIndex_ = 0;
  bool playing_ = false;
  bool began_ = false;
  double startMs_ = -1;  // clock time of frame 0 of the current pass; set on the first advance
  int loopsDone_ = 0;
};

}  // namespace engine
