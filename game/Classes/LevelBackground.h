#pragma once
// The level's landscape at the bottom of the game screen's group, scaled uniformly to cover
// the whole window (spare strips included).
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Tasks.h"
#include "engine/display/ContentArea.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"

namespace engine {
class ImageStore;
}

namespace game {

class LevelBackground {
public:
  static constexpr const char* kName = "GameBackground";

  LevelBackground(engine::ImageStore& images, const engine::ContentArea& content);

  // Decodes `path` in the background, once, at the pixels it fills on screen, then puts it in
  // place of the last picture: a new level never waits for a decode. A newer call (or
  // forget()) outdates the request.
  void show(const std::string& path, std::weak_ptr<engine::Group> group);
  // No picture for this level: the last one goes too.
  void clear();
  // Covers the window again (after a resize).
  void layout();
  // The screen is gone, and the picture with its group; one still decoding is not shown.
  void forget();

private:
  std::pair<double, double> coveredSize(const std::string& path);
  void put(const std::string& path, engine::Group& group);

  engine::ImageStore& images_;
  const engine::ContentArea& content_;
  std::shared_ptr<engine::Image> picture_;
  engine::TaskScope request_;  // the latest decode asked for
};

}  // namespace game
