/*
 * Gives display objects their shared behaviour: boxes, transforms, touch listeners and removal.
 * localTransform() is chained through the parents into worldTransform(), which both point
 * conversions and contentBounds() go through. Hit tests stay in local space and ask localBounds(),
 * so an override of that box changes them too.
 */
#include "engine/display/DisplayObject.h"

#include <algorithm>

#include "engine/display/Group.h"

namespace engine {

void Bounds::add(Point p) {
  if (empty) {
    xMin = xMax = p.x;
    yMin = yMax = p.y;
    empty = false;
    return;
  }
  xMin = std::min(xMin, p.x);
  yMin = std::min(yMin, p.y);
  xMax = std::max(xMax, p.x);
  yMax = std::max(yMax, p.y);
}

void Bounds::add(const Bounds& b) {
  // An empty box still holds zeros, which would stretch this one to the origin.
  if (b.empty) return;
  add(Point{b.xMin, b.yMin});
  add(Point{b.xMax, b.yMax});
}

DisplayObject::~DisplayObject() = default;

void DisplayObject::removeSelf() {
  if (auto p = parent()) {
    p->remove(shared_from_this());
  } else {
    // With no group to do it, the object counts its own removal, so tweens see the change.
    markRemoved();
  }
}

void DisplayObject::markRemoved() {
  removed_ = true;
  ++removalGeneration_;
}

HeldTask DisplayObject::addTouchListener(TouchListener listener) {
  // Cancelled entries are dropped here too, since a dispatch that ends handled returns before its
  // own clean-up.
  std::erase_if(touchListeners_, [](const auto& l) { return !l.first->active(); });
  auto state = std::make_shared<TaskState>();
  touchListeners_.emplace_back(state, std::move(listener));
  return HeldTask(TaskHandle(state));
}

bool DisplayObject::hasTouchListeners() const {
  return std::any_of(touchListeners_.begin(), touchListeners_.end(), [](const auto& l) { return l.first->active(); });
}

bool DisplayObject::dispatchTouch(const TouchEvent& event) {
  // A listener may add or cancel listeners (or remove this object) while it runs: walk a
  // copy, and skip one cancelled by an earlier listener of the same event.
  auto listeners = touchListeners_;
  for (auto& [state, fn] : listeners) {
    if (state->active() && fn(event)) return true;
  }
  std::erase_if(touchListeners_, [](const auto& l) { return !l.first->active(); });
  return false;
}

Affine DisplayObject::localTransform() const {
  return Affine::translate(x, y) * Affine::rotateDegrees(rotation) * Affine::scale(xScale, yScale);
}

Affine DisplayObject::worldTransform() const {
  Affine m = localTransform();
  // The parent's matrix goes on the left, so it applies last: x = 10 in a parent at 5 with xScale
  // 2 lands at 25.
  for (auto p = parent(); p; p = p->parent()) m = p->localTransform() * m;
  return m;
}

Point DisplayObject::contentToLocal(Point content) const { return worldTransform().inverse().apply(content); }

Point DisplayObject::localToContent(Point local) const { return worldTransform().apply(local); }

Bounds DisplayObject::localBounds() const {
  Bounds b;
  b.add(Point{-anchorX * width, -anchorY * height});
  b.add(Point{(1 - anchorX) * width, (1 - anchorY) * height});
  return b;
}

Bounds DisplayObject::contentBounds() const {
  const Bounds local = localBounds();
  Bounds out;
  if (local.empty) return out;
  const Affine m = worldTransform();
  // A turn makes all four corners matter: for a 100 x 100 square turned 45 degrees, two opposite
  // corners land at the same x, while the real box is about 141 wide.
  for (Point p : {Point{local.xMin, local.yMin}, Point{local.xMax, local.yMin}, Point{local.xMax, local.yMax},
                  Point{local.xMin, local.yMax}})
    out.add(m.apply(p));
  return out;
}

bool DisplayObject::hitsLocal(Point p) const {
  const Bounds b = localBounds();
  return !b.empty && p.x >= b.xMin && p.x <= b.xMax && p.y >= b.yMin && p.y <= b.yMax;
}

void DisplayObject::describe(nlohmann::json&) const {}

}  // namespace engine
