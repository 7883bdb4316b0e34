#include "game/Scenes/Shared/ExitHint.h"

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
  textWidth_ = label_->width;
  layout(engine.content().visibleRight());
}

void ExitHint::layout(double clearOfX) {
  const auto& c = engine_.content();
  const double left = c.visibleLeft() + kEdgeGap, right = clearOfX - kEdgeGap;
  // Wide enough for the longer translations, which would otherwise run past the bar, but no
  // wider than the room beside the buttons; a text too long for that room is made smaller.
  const double room = std::max(0.0, right - left);
  const double width = std::min(std::max(kBarMinWidth, textWidth_ + 2 * kTextMargin), room);
  const double textScale = textWidth_ > 0 ? std::min(1.0, (width - 2 * kTextMargin) / textWidth_) : 1;
  bar_->width = width;
  label_->xScale = label_->yScale = std::max(0.0, textScale);
  // Centred on the window (whose centre is the content's) where that keeps it clear of the
  // buttons, just above the window's top edge.
  const double x = std::max(left + width / 2, std::min(c.centerX(), right - width / 2));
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
