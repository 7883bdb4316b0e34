#pragma once
// The column at the window's left edge where the current level's finds are parked: six
// places, one for each thing a level hides, handed out from the top in the order finds are
// revealed. It spans the visible rows of the content area.
#include <memory>
#include <string>

#include "engine/core/Affine.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"

namespace engine {
class ContentArea;
class ImageStore;
}  // namespace engine

namespace game {

class Dock {
public:
  static constexpr const char* kImage = "Resource/Images/Backgrounds/dock.png";
  static constexpr int kPlaces = 6;

  Dock(engine::ImageStore& images, const engine::ContentArea& content);

  // Valid before create: the dig spots ask while a level is laid out.
  double getWidth() const;
  double getHeight() const;
  void create(const engine::GroupPtr& group);
  // Places the column for the window's size (at create and after a resize).
  void layout();
  // The centre of the next place.
  engine::Point nextPosition();
  // The centre of place n (1 at the top), where the dock now stands.
  engine::Point placeCentre(int n) const;
  int placesHandedOut() const { return handedOut_; }
  void reset() { handedOut_ = 0; }

  double x() const { return x_; }
  double y() const { return y_; }

private:
  double scale() const;
  void measure() const;

  engine::ImageStore& images_;
  const engine::ContentArea& content_;
  mutable double imageW_ = 0, imageH_ = 0;
  double x_ = 0, y_ = 0;
  int handedOut_ = 0;
  std::shared_ptr<engine::Image> image_;
};

}  // namespace game
