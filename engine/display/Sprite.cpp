/*
 * Cuts a sheet picture into equal frames and draws one of them at a time, working out a playing
 * sprite's frame from clock time rather than counting calls. Sprites hold their ImageSheet by
 * shared pointer, so several can draw from one decoded picture. play() only marks a sprite as
 * running; the next advance() fixes the start time, later calls pick the frame, and draw() maps it
 * to a part of the texture, decoding a postponed sheet first.
 */
#include "engine/display/Sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"

namespace engine {

ImageSheet::ImageSheet(ImageStore& store, std::string path, int frameWidth, int frameHeight, int frameCount)
    : ImageSheet(store, std::move(path), frameWidth, frameHeight, frameCount, 0) {}

// The kept frame size is initialised from frameW_ and frameH_, so those members must stay declared
// before it.
ImageSheet::ImageSheet(ImageStore& store, std::string path, int frameWidth, int frameHeight, int frameCount,
                       double drawnScale)
    : path_(std::move(path)), frameW_(std::max(1, frameWidth)), frameH_(std::max(1, frameHeight)),
      frameCount_(std::max(1, frameCount)), keptFrameW_(frameW_), keptFrameH_(frameH_) {
  decode(store, drawnScale);
}

// The store is kept by pointer until the first draw, so it must live that long. When the file's
// size cannot be read, nothing is left pending and the picture stays null.
ImageSheet::ImageSheet(ImageStore& store, std::string path, int frameWidth, int frameHeight, int frameCount,
                       WhenDrawn when)
    : path_(std::move(path)), frameW_(std::max(1, frameWidth)), frameH_(std::max(1, frameHeight)),
      frameCount_(std::max(1, frameCount)), keptFrameW_(frameW_), keptFrameH_(frameH_),
      pendingScale_(when.drawnScale) {
  if (const auto size = store.pixelSize(path_)) {
    columns_ = std::max(1, size->first / frameW_);
    pending_ = &store;
  }
}

void ImageSheet::decodeIfPending() {
  if (!pending_) return;
  ImageStore& store = *pending_;
  // Cleared first, so a decode that fails is not tried again at every draw.
  pending_ = nullptr;
  decode(store, pendingScale_);
}

void ImageSheet::decode(ImageStore& store, double drawnScale) {
  picture_ = drawnScale > 0 ? store.loadSheet(path_, frameW_, frameH_, drawnScale) : store.load(path_);
  if (!picture_) return;
  if (picture_->keptFrameWidth() > 0) {
    keptFrameW_ = picture_->keptFrameWidth();
    keptFrameH_ = picture_->keptFrameHeight();
  } else if (const auto plain = store.pixelSize(path_); plain && plain->first > 0) {
    // Kept whole: a denser variant's frames are as many times larger as its pixels.
    const int k = std::max(1, picture_->filePixelWidth() / plain->first);
    // With a plain file 200 pixels wide and a variant 400 wide, k is 2 and a 50 pixel frame
    // becomes 100.
    keptFrameW_ = frameW_ * k;
    keptFrameH_ = frameH_ * k;
  }
  columns_ = std::max(1, picture_->pixelWidth() / keptFrameW_);
}

// With 4 columns and kept frames of 100 x 80, frame 6 becomes index 5: column 1, row 1, so x is
// 100 and y is 80.
SDL_Rect ImageSheet::frameRect(int n) const {
  n = std::clamp(n, 1, frameCount_) - 1;
  return {(n % columns_) * keptFrameW_, (n / columns_) * keptFrameH_, keptFrameW_, keptFrameH_};
}

SpriteSequence frameRun(std::string name, int start, int count, double timeMs, int loopCount) {
  SpriteSequence s{std::move(name), {}, timeMs, loopCount};
  for (int i = 0; i < std::max(1, count); ++i) s.frames.push_back(start + i);
  return s;
}

Sprite::Sprite(ImageSheetPtr sheet, std::vector<SpriteSequence> sequences)
    : sheet_(std::move(sheet)), sequences_(std::move(sequences)) {
  if (sequences_.empty() && sheet_) sequences_.push_back(frameRun("default", 1, sheet_->frameCount(), 0, 0));
  // advance() divides by the number of frames and sheetFrame() indexes the list, so no sequence
  // may stay empty.
  for (auto& s : sequences_)
    if (s.frames.empty()) s.frames.push_back(1);
  if (sheet_) {
    width = sheet_->frameWidth();
    height = sheet_->frameHeight();
  }
}

void Sprite::setSequence(const std::string& wanted) {
  current_ = 0;
  for (size_t i = 0; i < sequences_.size(); ++i)
    if (sequences_[i].name == wanted) current_ = i;
  frameIndex_ = 0;
  loopsDone_ = 0;
  playing_ = false;
  began_ = false;
  startMs_ = -1;
}

void Sprite::play() {
  if (sequences_.empty() || playing_) return;
  // began_ is left alone, so going on after pause() sends no second Began.
  playing_ = true;
  startMs_ = -1;
}

void Sprite::pause() { playing_ = false; }

void Sprite::setFrame(int index) {
  if (sequences_.empty()) return;
  frameIndex_ = std::clamp(index, 1, int(sequences_[current_].frames.size())) - 1;
  startMs_ = -1;
}

const std::string& Sprite::sequence() const {
  static const std::string none;
  return sequences_.empty() ? none : sequences_[current_].name;
}

int Sprite::sheetFrame() const { return sequences_.empty() ? 1 : sequences_[current_].frames[size_t(frameIndex_)]; }

bool Sprite::advance(double nowMs) {
  if (!playing_ || sequences_.empty()) return false;
  const auto& seq = sequences_[current_];
  const int n = int(seq.frames.size());
  const double perFrame = seq.timeMs > 0 ? seq.timeMs / n : kFrameMs;
  // After one full pass of 4 frames at 250 ms, standing at index 2, the start is set 1500 ms back.
  if (startMs_ < 0) {
    // Resume where it stood: time is counted from the shown frame of the current pass.
    startMs_ = nowMs - (double(loopsDone_) * n + frameIndex_) * perFrame;
    if (!began_) {
      began_ = true;
      if (onPhase) onPhase(SpritePhase::Began);
      return true;
    }
    return false;
  }
  // The small addend stops a quotient that rounding left just under a whole number from showing
  // the previous frame. With 4 frames at 250 ms, 1300 ms gives step 5, pass 1, index 1.
  const long long step = (long long)std::floor((nowMs - startMs_) / perFrame + 1e-9);
  const long long pass = step / n;
  if (seq.loopCount > 0 && pass >= seq.loopCount) {
    // The state is settled before the callback runs, so a play() called from it is not undone.
    frameIndex_ = n - 1;
    playing_ = false;
    began_ = false;
    loopsDone_ = 0;
    if (onPhase) onPhase(SpritePhase::Ended);
    return true;
  }
  const int shown = frameIndex_;
  frameIndex_ = int(step % n);
  // Several passes gone by between two calls still send a single Loop.
  if (pass > loopsDone_) {
    loopsDone_ = int(pass);
    if (onPhase) onPhase(SpritePhase::Loop);
    return true;
  }
  return frameIndex_ != shown;
}

void Sprite::draw(const DrawContext& ctx, const Affine& toPixels, float opacity) {
  if (sheet_) sheet_->decodeIfPending();
  if (!sheet_ || !sheet_->picture()) return;
  const auto& pic = sheet_->picture();
  SDL_Texture* t = pic->texture(ctx);
  if (!t) return;
  const SDL_Rect r = sheet_->frameRect(sheetFrame());
  // Texture coordinates are fractions of the kept picture, so the frame's pixel edges are divided
  // by its size.
  const float pw = float(pic->pixelWidth()), ph = float(pic->pixelHeight());
  const Bounds b = localBounds();
  Color c = fill;
  c.a *= opacity;
  pic->blendFor(t, c.a);
  drawQuad(ctx, toPixels, b.xMin, b.yMin, b.xMax, b.yMax, t, c, float(r.x) / pw, float(r.y) / ph,
           float(r.x + r.w) / pw, float(r.y + r.h) / ph);
}

void Sprite::describe(nlohmann::json& out) const {
  if (sheet_) out["image"] = sheet_->path();
  // What a frame is drawn from: the file read and the pixels kept of one frame.
  if (sheet_ && sheet_->picture()) {
    const SDL_Rect r = sheet_->frameRect(sheetFrame());
    out["file"] = sheet_->picture()->file();
    out["keptPixels"] = {r.w, r.h};
  }
  out["sequence"] = sequence();
  out["frame"] = frame();
  out["playing"] = playing_;
}

}  // namespace engine
