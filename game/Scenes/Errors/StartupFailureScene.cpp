/*
 * Builds the screen of a failed start: a picture over the whole window, then a dark band, then the
 * wrapped message in white. showStartupFailure() registers a factory that carries the message and
 * switches to the scene.
 */
#include "game/Scenes/Errors/StartupFailureScene.h"

#include "engine/backend/Engine.h"
#include "engine/display/Image.h"
#include "engine/display/ScreenCover.h"
#include "engine/display/Shapes.h"
#include "engine/text/Text.h"
#include "game/Scenes/Shared/SharedAssets.h"

namespace game {
namespace {

constexpr double kTextWidth = 0.8;  // of the visible width
constexpr float kBandAlpha = 0.6f;

}  // namespace

void StartupFailureScene::created(const engine::SceneEvent&) {
  const auto& c = engine_.content();
  auto picture = engine::screenCoveringImage(engine_.images(), kSplashPicture, c);
  picture->name = "startupFailurePicture";
  view()->insert(picture);

  const double width = c.viewableContentWidth() * kTextWidth;
  auto text = std::make_shared<engine::Text>(engine_.fonts(), engine::TextOptions{.text = message_,
                                                                                 .font = "system",
                                                                                 .size = kTextSize,
                                                                                 .align = engine::TextAlign::Center,
                                                                                 .wrapWidth = width});
  text->name = "startupFailureMessage";
  text->x = c.centerX();
  text->y = c.centerY();
  text->setFillColor(1, 1, 1);
  // The text is built first because its wrapped height sets the band's. A visible width of 500
  // wraps the text at 400 and makes the band 436 wide, one text size of 18 spare on each side.
  auto band = std::make_shared<engine::Rect>(width + 2 * kTextSize, text->height + 2 * kTextSize);
  band->setFillColor(0, 0, 0, kBandAlpha);
  band->x = text->x;
  band->y = text->y;
  view()->insert(band);
  view()->insert(text);
}

void showStartupFailure(engine::Engine& engine, const std::string& message) {
  engine::SceneManager& scenes = engine.scenes();
  if (!scenes.hasScene(StartupFailureScene::kName)) {
    // The lambda keeps its own copy of the message, as it can run after the caller's string is
    // gone; the engine is held by reference and must outlive it.
    scenes.registerScene(StartupFailureScene::kName,
                         [&engine, message] { return std::make_unique<StartupFailureScene>(engine, message); });
  }
  scenes.gotoScene(StartupFailureScene::kName);
}

}  // namespace game
