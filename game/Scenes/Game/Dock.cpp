#include "game/Scenes/Game/Dock.h"

#include "engine/display/ContentArea.h"
#include "engine/display/ImageStore.h"

namespace game {

Dock::Dock(engine::ImageStore& images, const engine::ContentArea& content) : images_(images), content_(content) {}

void Dock::measure() const {
  if (imageH_ > 0) return;
  // The header tells the size; the picture itself is decoded once, at the size it is drawn.
  auto size = images_.pixelSize(kImage);
  if (!size) return;
  imageW_ = size->first;
  imageH_ = size->second;
}

double Dock::scale() const {
  measure();
  // As tall as the content area where all of it is on screen; as the visible rows of it where
  // fill mode cuts the top and bottom off, so that no place lies off screen.
  return imageH_ > 0 ? content_.viewableContentHeight() / imageH_ : 1;
}

double Dock::getWidth() const {
  const double s = scale();
  return imageW_ * s;
}
double Dock::getHeight() const {
  double s = scale();
  return imageH_ > 0 ? imageH_ * s : content_.viewableContentHeight();
}

void Dock::create(const engine::GroupPtr& group) {
  // Drawn at its scaled size, so the picture is kept at the pixels it fills.
  image_ = std::make_shared<engine::Image>(images_, kImage, getWidth(), getHeight());
  image_->name = "dock";
  image_->anchorX = image_->anchorY = 0;
  layout();
  group->insert(image_);
}

void Dock::layout() {
  // Against the visible area's left edge (clear of a notch), beside the field: in a window
  // taller than the game the column stays with the content rows instead of floating in the
  // strip above them.
  x_ = content_.visibleLeft();
  y_ = content_.viewableTop();
  if (!image_) return;
  image_->setStatedSize(getWidth(), getHeight());
  image_->x = x_;
  image_->y = y_;
}

engine::Point Dock::nextPosition() {
  ++handedOut_;
  return placeCentre(handedOut_);
}

engine::Point Dock::placeCentre(int n) const {
  const double h = getHeight() / kPlaces;
  return {x_ + getWidth() / 2, y_ + n * h - h / 2};
}

}  // namespace game
