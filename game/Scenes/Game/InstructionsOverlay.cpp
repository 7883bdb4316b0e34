#include "game/Scenes/Game/InstructionsOverlay.h"

#include "engine/backend/Engine.h"
#include "engine/display/ScreenCover.h"
#include "engine/display/Shapes.h"

namespace game {

InstructionsOverlay::InstructionsOverlay(engine::Engine& engine, const engine::GroupPtr& parent,
                                         engine::TaskScope& scope)
    : engine_(engine), scope_(scope) {
  const auto& c = engine.content();
  layer_ = engine::Group::create(parent);
  layer_->name = "instructions";
  // Catches every touch while the picture slides up, wherever it has got to.
  auto catcher = engine::make<engine::Rect>(layer_, 0, 0);
  catcher->alpha = 0;
  catcher->hitTestable = true;
  catcher_ = catcher;
  image_ = engine::screenCoveringImage(engine.images(), kImage, c);
  layer_->insert(image_);
  image_->hitTestable = true;
  auto listener = [this](const engine::TouchEvent& e) { return onTouch(e); };
  catcher_->addTouchListener(listener);
  image_->addTouchListener(listener);
  layout();
  // From just below the window up over all of it.
  const double restY = image_->y;
  image_->y = c.screenBottom() + image_->height / 2;
  slide_ = scope_.add(engine.tweens().to(image_, {.y = restY, .durationMs = kSlideMs, .easing = engine::Easing::OutCubic}));
}

void InstructionsOverlay::layout() {
  if (done_) return;
  const auto& c = engine_.content();
  engine::coverScreen(*catcher_, c);
  // The whole window, at one scale; a slide under way ends where the picture now rests.
  engine::coverScreenWithPicture(*image_, c);
  slide_.cancel();
}

InstructionsOverlay::~InstructionsOverlay() { layer_->removeSelf(); }

bool InstructionsOverlay::onTouch(const engine::TouchEvent& e) {
  if (done_) return false;
  if (e.phase == engine::TouchPhase::Began && !fading_) {
    fading_ = true;
    engine_.input().releaseFocus(e.id);
    catcher_->removeSelf();
    scope_.add(engine_.tweens().to(image_, {.alpha = 0,
                                            .durationMs = kFadeMs,
                                            .easing = engine::Easing::InCubic,
                                            .onComplete = [this] {
                                              done_ = true;
                                              layer_->removeSelf();
                                              // The window-sized picture is never shown again:
                                              // its texture goes with it.
                                              layer_->removeAll();
                                              image_.reset();
                                            }}));
  }
  return true;
}

}  // namespace game
