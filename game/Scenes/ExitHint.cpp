#include "game/Scenes/ExitHint.h"

#include <algorithm>

#include "engine/backend/Engine.h"
#include "engine/display/Shapes.h"
#include "engine/text/Text.h"

namespace game {
namespace {

// A dark bar at least this wide, widened for a longer text; both hang by their bottom edge
// from just above the window's top, the text a little higher than the bar's.
constexpr double kBarMinWidth = 300, kBarHeight = 50;
constexpr float kBarAlpha = 0.5f;
constexpr double kTextSize = 20;
constexpr double kBarAboveWindow = 3, kTextAboveBar = 15;

}  // namespace

BackKeyCounter::Action BackKeyCounter::release(double nowMs) {
  ++count_;
  if (count_ == 1) {
    firstMs_ = nowMs;
    return Action::ShowHint;
  }
  if (count_ == 2) {
    if (nowMs - firstMs_ > kWindowMs) {
      count_ = 1;
      firstMs_ = nowMs;
      return Action::ShowHint;
    }
    return Action::LeaveToPlatform;
  }
  return Action::Nothing;
}

ExitHint::ExitHint(engine::Engine& engine, const std::string& text) : engine_(engine) {
  group_ = engine::Group::create(engine.overlay());
  group_->name = "textGroup";
  bar_ = engine::make<engine::Rect>(group_, kBarMinWidth, kBarHeight);
  bar_->setFillColor(0, 0, 0, kBarAlpha);
  bar_->anchorX = 0.5;
  bar_->anchorY = 1;
  label_ = engine::make<engine::Text>(
      group_, engine.fonts(),
      engine::TextOptions{.text = text, .font = std::string(engine::kSystemFont), .size = kTextSize});
  label_->name = "exitHintText";
  label_->anchorX = 0.5;
  label_->anchorY = 1;
  // Wide enough for the longer translations, which would otherwise run past the bar.
  bar_->width = std::max(bar_->width, label_->width + 2 * kTextMargin);
  layout();
}

void ExitHint::layout() {
  const auto& c = engine_.content();
  // Centred on the window (whose centre is the content's), just above its top edge.
  const double x = c.centerX();
  const double bottom = c.screenOriginY() - kBarAboveWindow;
  bar_->x = x;
  bar_->y = bottom;
  label_->x = x;
  label_->y = bottom - kTextAboveBar;
}

ExitHint::~ExitHint() {
  down_.cancel();
  up_.cancel();
  group_->removeSelf();
}

bool ExitHint::moving() const { return down_.active() || up_.active(); }

void ExitHint::show() {
  if (moving()) return;
  engine::Tweens& tweens = engine_.tweens();
  down_ = tweens.to(group_, {.y = kShownOffset, .durationMs = kSlideMs});
  up_ = tweens.to(group_, {.y = 0, .delayMs = kStayMs, .durationMs = kSlideMs});
}

StringId exitHintStringId(const engine::system::DeviceInfo& device, StringId backKeyText) {
  return device.escapeIsBackKey ? StringId::EscapeExitTwice : backKeyText;
}

}  // namespace game
