/*
 * Scrolls by moving a content group to zero or negative offsets inside a fixed view. The
 * background rectangle, inserted before the content, receives the touches that start a drag;
 * takeFocus() records the start, onTouch() moves the content from there, and clampScroll() bounds
 * the result. draw() clips to the view's rectangle.
 */
#include "engine/gui/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace engine::gui {

std::shared_ptr<ScrollView> ScrollView::create(InputRouter& input, ScrollViewSpec spec) {
  auto v = std::make_shared<ScrollView>(input, spec);
  v->insert(v->background_);
  v->insert(v->content_);
  std::weak_ptr<DisplayObject> weak = v;
  v->background_->addTouchListener([weak](const TouchEvent& e) {
    auto self = std::static_pointer_cast<ScrollView>(weak.lock());
    return self && self->onTouch(e);
  });
  return v;
}

ScrollView::ScrollView(InputRouter& input, ScrollViewSpec spec) : input_(input), spec_(spec) {
  x = spec_.left;
  y = spec_.top;
  width = spec_.width;
  height = spec_.height;
  background_ = std::make_shared<Rect>(0, 0, spec_.width, spec_.height);
  background_->anchorX = background_->anchorY = 0;
  background_->fill = spec_.background;
  background_->hitTestable = true;
  if (spec_.transparent) background_->alpha = 0;
  content_ = Group::create();
}

void ScrollView::setScrollHeight(double h) {
  spec_.scrollHeight = h;
  clampScroll();
}

void ScrollView::scrollTo(double scrolled) {
  content_->y = -scrolled;
  clampScroll();
}

void ScrollView::clampScroll() {
  // For height 300 and scrollHeight 900, y stays within -600 to 0, so scrollTo(700) ends at 600.
  // Content shorter than the view gives 0 and cannot move.
  double maxY = std::max(0.0, spec_.scrollHeight - spec_.height);
  double maxX = std::max(0.0, spec_.scrollWidth - spec_.width);
  content_->y = std::clamp(content_->y, -maxY, 0.0);
  content_->x = std::clamp(content_->x, -maxX, 0.0);
}

void ScrollView::takeFocus(const TouchEvent& e) {
  dragId_ = e.id;
  input_.setFocus(background_, e.id);
  // Both start points are taken now, so the content does not jump when a child hands over a touch
  // midway.
  dragFrom_ = {e.x, e.y};
  contentFrom_ = {content_->x, content_->y};
}

bool ScrollView::onTouch(const TouchEvent& e) {
  switch (e.phase) {
    case TouchPhase::Began:
      if (dragId_ < 0) takeFocus(e);
      return true;
    case TouchPhase::Moved:
      if (e.id != dragId_) return true;
      // Measured from the start of the drag, not the last event: at the top, pulling 50 down and
      // 20 back up leaves 30, and the content still rests at 0.
      if (!spec_.verticalScrollDisabled) content_->y = contentFrom_.y + (e.y - dragFrom_.y);
      if (!spec_.horizontalScrollDisabled) content_->x = contentFrom_.x + (e.x - dragFrom_.x);
      clampScroll();
      return true;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
      if (e.id != dragId_) return true;
      dragId_ = -1;
      input_.releaseFocus(e.id);
      return true;
  }
  return true;
}

void ScrollView::draw(const DrawContext& ctx, const Affine& toPixels, float opacity) {
  if (!ctx.renderer) return;
  Point a = toPixels.apply({0, 0}), b = toPixels.apply({spec_.width, spec_.height});
  SDL_Rect clip{int(std::floor(std::min(a.x, b.x))), int(std::floor(std::min(a.y, b.y))),
                int(std::ceil(std::abs(b.x - a.x))), int(std::ceil(std::abs(b.y - a.y)))};
  SDL_Rect previous{};
  const bool hadClip = currentClip(ctx, &previous);
  // Inside another clipped area the view may draw only where both overlap; with no overlap it
  // draws nothing and leaves the clip untouched.
  if (hadClip) {
    SDL_Rect both;
    if (!SDL_IntersectRect(&clip, &previous, &both)) return;
    clip = both;
  }
  setClip(ctx, &clip);
  Group::draw(ctx, toPixels, opacity);
  // Restores the outer clip, or none, for whatever is drawn next.
  setClip(ctx, hadClip ? &previous : nullptr);
}

void ScrollView::describe(nlohmann::json& out) const {
  out["scrollY"] = scrollY();
  out["scrollHeight"] = spec_.scrollHeight;
}

}  // namespace engine::gui
