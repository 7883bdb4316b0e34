/*
 * Keeps one picture behind the level and swaps it only when its successor has been decoded. show()
 * asks for the decode, put() makes the exchange on completion, and layout() fits the picture to
 * the window. The group is held weakly while waiting, so a decode that ends after the screen has
 * gone shows nothing.
 */
#include "game/Classes/LevelBackground.h"

#include "engine/display/ContentArea.h"
#include "engine/display/ImageStore.h"
#include "game/Classes/LevelDraw.h"

namespace game {

LevelBackground::LevelBackground(engine::ImageStore& images, const engine::ContentArea& content)
    : images_(images), content_(content) {}

void LevelBackground::show(const std::string& path, std::weak_ptr<engine::Group> group) {
  const auto [w, h] = coveredSize(path);
  // Cancelled before the new request is added, or a slower, older decode could land on top of the
  // newer level's picture.
  request_.cancelAll();
  request_.add(images_.loadInBackground(path, w, h, [this, path, group](const engine::PicturePtr&) {
    if (auto g = group.lock()) put(path, *g);
  }));
}

void LevelBackground::put(const std::string& path, engine::Group& group) {
  if (picture_) picture_->removeSelf();
  // The store keeps the picture just decoded (the completion holds it): found, not decoded
  // again, unless the window changed size meanwhile.
  const auto [w, h] = coveredSize(path);
  picture_ = std::make_shared<engine::Image>(images_, path, w, h);
  picture_->name = kName;
  layout();
  // Index 0 is the bottom of the group, so a late picture still goes behind whatever the level has
  // already added.
  group.insert(0, picture_);
}

void LevelBackground::clear() {
  request_.cancelAll();
  if (picture_) picture_->removeSelf();
  picture_.reset();
}

void LevelBackground::forget() {
  request_.cancelAll();
  picture_.reset();
}

std::pair<double, double> LevelBackground::coveredSize(const std::string& path) {
  // The file's size from its header.
  const auto own = images_.pixelSize(path);
  const double w = own ? own->first : content_.screenWidth();
  const double h = own ? own->second : content_.screenHeight();
  // A 1000 x 500 picture on an 800 x 600 screen needs a scale of 1.2, giving 1200 x 600 with the
  // sides cut off.
  const double s = coverScale(w, h, content_.screenWidth(), content_.screenHeight());
  return {w * s, h * s};
}

void LevelBackground::layout() {
  if (!picture_) return;
  const auto [w, h] = coveredSize(picture_->path());
  picture_->setStatedSize(w, h);
  picture_->x = content_.centerX();
  picture_->y = content_.centerY();
}

}  // namespace game
