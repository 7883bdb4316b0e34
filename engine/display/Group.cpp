/*
 * Keeps an ordered list of children in step with each child's link back to its parent, and walks
 * that list to measure, search, prepare and draw. Every insertion, toFront and toBack included,
 * goes through detach and then adopt, so a child sits in one group at a time; removal also marks
 * the whole subtree as removed. Transforms and alpha multiply on the way down.
 */
#include "engine/display/Group.h"

#include <algorithm>

namespace engine {

std::shared_ptr<Group> Group::create(std::shared_ptr<Group> parent) {
  auto g = std::make_shared<Group>();
  if (parent) parent->insert(g);
  return g;
}

void Group::detach(const DisplayObjectPtr& child) {
  if (auto old = child->parent()) {
    auto& v = old->children_;
    v.erase(std::remove(v.begin(), v.end(), child), v.end());
  }
  child->parent_.reset();
}

void Group::adopt(const DisplayObjectPtr& child) {
  // shared_from_this needs the group to be owned by a shared_ptr already, so a constructor cannot
  // insert children into its own group.
  child->parent_ = std::static_pointer_cast<Group>(shared_from_this());
  auto unmark = [](auto& self, DisplayObject& o) -> void {
    // An object taken out by remove() may be inserted again, so the mark is cleared on it and on
    // everything below it.
    o.removed_ = false;
    if (auto* g = dynamic_cast<Group*>(&o))
      for (const auto& c : g->children_) self(self, *c);
  };
  unmark(unmark, *child);
}

void Group::insert(const DisplayObjectPtr& child) { insert(children_.size(), child); }

void Group::insert(size_t index, const DisplayObjectPtr& child) {
  if (!child || child.get() == this) return;
  // A group cannot go inside itself or one of its descendants.
  for (auto p = std::static_pointer_cast<Group>(shared_from_this()); p; p = p->parent())
    if (p == child) return;
  detach(child);
  adopt(child);
  // The index is clamped after detach, since a move within the same group shortens the list first:
  // with three children toFront passes 3, which becomes 2 here.
  children_.insert(children_.begin() + std::ptrdiff_t(std::min(index, children_.size())), child);
}

void Group::remove(const DisplayObjectPtr& child) {
  if (!child || child->parent().get() != this) return;
  auto keep = child;  // the last owner may be this vector
  detach(keep);
  auto mark = [](auto& self, DisplayObject& o) -> void {
    o.markRemoved();
    if (auto* g = dynamic_cast<Group*>(&o))
      for (const auto& c : g->children_) self(self, *c);
  };
  mark(mark, *keep);
}

void Group::remove(size_t index) {
  if (index < children_.size()) remove(DisplayObjectPtr(children_[index]));
}

void Group::removeAll() {
  while (!children_.empty()) remove(DisplayObjectPtr(children_.back()));
}

void Group::toFront(const DisplayObjectPtr& child) {
  if (child && child->parent().get() == this) insert(children_.size(), child);
}

void Group::toBack(const DisplayObjectPtr& child) {
  if (child && child->parent().get() == this) insert(0, child);
}

DisplayObjectPtr Group::findByName(std::string_view wanted) const {
  for (const auto& c : children_) {
    if (c->name == wanted) return c;
    if (auto g = std::dynamic_pointer_cast<Group>(c))
      if (auto found = g->findByName(wanted)) return found;
  }
  return nullptr;
}

Bounds Group::localBounds() const {
  Bounds b;
  for (const auto& c : children_) {
    // Alpha plays no part: a visible but fully transparent child still counts in the bounds,
    // though draw skips it.
    if (!c->visible) continue;
    const Bounds cb = c->localBounds();
    if (cb.empty) continue;
    const Affine m = c->localTransform();
    // All four corners are needed because a rotated box may reach its extremes at any of them: a
    // 10 by 10 square turned 45 degrees spans about 14.1.
    for (Point p : {Point{cb.xMin, cb.yMin}, Point{cb.xMax, cb.yMin}, Point{cb.xMax, cb.yMax}, Point{cb.xMin, cb.yMax}})
      b.add(m.apply(p));
  }
  return b;
}

Bounds Group::contentBounds() const {
  Bounds b;
  for (const auto& c : children_)
    if (c->visible) b.add(c->contentBounds());
  return b;
}

// A covering child higher up is not looked for, so false can also mean "not known"; that costs
// some hidden drawing but never leaves a gap.
bool Group::coversOutput(const DrawContext& ctx, const Affine& toPixels, float parentAlpha) const {
  // The first child drawn decides.
  for (const auto& c : children_)
    if (c->visible && c->alpha > 0) return c->coversOutput(ctx, toPixels * c->localTransform(), parentAlpha * float(c->alpha));
  return false;
}

int Group::prepare(const DrawContext& ctx, int budget) {
  int made = 0;
  const auto children = children_;
  for (const auto& c : children) {
    if (made >= budget) break;
    // Each child gets what is left: with a budget of 3 and a first child that made 2, the next may
    // make 1. Invisible children are prepared too.
    made += c->prepare(ctx, budget - made);
  }
  return made;
}

void Group::draw(const DrawContext& ctx, const Affine& toPixels, float parentAlpha) {
  // A child removed while drawing (by a text's relayout, say) must not invalidate the walk.
  const auto children = children_;
  // What lies under a child that covers the whole output with opaque pixels (an open
  // panel's page) cannot show: drawing starts with the last such child.
  size_t first = 0;
  // The search runs from the top down, so the first hit is the highest covering child; without
  // one, first stays 0 and everything is drawn.
  for (size_t i = children.size(); i-- > 0;) {
    const auto& c = children[i];
    if (c->visible && c->alpha > 0 &&
        c->coversOutput(ctx, toPixels * c->localTransform(), parentAlpha * float(c->alpha))) {
      first = i;
      break;
    }
  }
  for (size_t i = first; i < children.size(); ++i) {
    const auto& c = children[i];
    if (!c->visible || c->alpha <= 0) continue;
    c->draw(ctx, toPixels * c->localTransform(), parentAlpha * float(c->alpha));
  }
}

}  // namespace engine
