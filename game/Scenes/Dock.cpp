#include "game/Scenes/Dock.h"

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
  return imageH_ > 0 ? content_.contentHeight() / imageH_ : 1;
}

double Dock::getWidth() const {
  const double s = scale();
  return imageW_ * s;
}
double Dock::getHeight() const {
  double s = scale();
  return imageH_ > 0 ? imageH_ * s : content_.contentHeight();
}

void Dock::create(const engine::GroupPtr& group) {
  x_ = content_.screenOriginX();
  y_ = content_.screenOriginY();
  // Drawn at its scaled size, so the picture is kept at the pixels it fills.
  image_ = std::make_shared<engine::Image>(images_, kImage, getWidth(), getHeight());
  image_->name = "dock";
  image_->anchorX = image_->anchorY = 0;
  image_->x = x_;
  image_->y = y_;
  group->insert(image_);
}

engine::Point Dock::nextPosition() {
  ++handedOut_;
  double h = getHeight() / kPlaces;
  return {x_ + getWidth() / 2, y_ + handedOut_ * h - h / 2};
}

}  // namespace game
