/*
 * Builds the fixed tree of a root group and its three layers, steps the sprites in it, draws it
 * and dumps it as JSON. Stepping and dumping both recurse from an object through its children,
 * while drawing hands the whole tree to the root group with one combined transform.
 */
#include "engine/display/Stage.h"

#include <cmath>

#include "engine/display/Sprite.h"

namespace engine {

Stage::Stage() {
  root_ = Group::create();
  root_->name = "stage";
  scenes_ = Group::create(root_);
  scenes_->name = "scenes";
  overlay_ = Group::create(root_);
  overlay_->name = "overlay";
  modal_ = Group::create(root_);
  modal_->name = "modal";
}

namespace {
void advanceTree(DisplayObject& obj, double nowMs, Stage::SpriteStep& step) {
  if (auto* sprite = dynamic_cast<Sprite*>(&obj)) {
    if (sprite->advance(nowMs)) step.changed = true;
    // Read after advance(), so it reflects the state this step left the sprite in.
    if (sprite->isPlaying()) step.playing = true;
  } else if (auto* g = dynamic_cast<Group*>(&obj)) {
    // The loop walks a copy because a phase callback run by advance() may add or remove children
    // of this group.
    const auto children = g->children();
    for (const auto& c : children) advanceTree(*c, nowMs, step);
  }
}

nlohmann::json number(double v) {
  // Whole numbers as integers and the rest rounded, so dumps stay readable and stable.
  const double r = std::round(v * 1000.0) / 1000.0;
  // 1.23456 becomes 1.235 and 2.0004 the integer 2. The limit keeps the cast within long long;
  // infinity and NaN stay doubles.
  if (r == std::floor(r) && std::abs(r) < 1e15) return (long long)r;
  return r;
}
}  // namespace

Stage::SpriteStep Stage::advanceSprites(double nowMs) {
  SpriteStep step;
  advanceTree(*root_, nowMs, step);
  return step;
}

void Stage::draw(const DrawContext& ctx, const Affine& contentToPixels) {
  const Affine m = contentToPixels * root_->localTransform();
  // The test takes the same transform and opacity as the draw below, so its answer fits what is
  // drawn.
  if (!root_->coversOutput(ctx, m, float(root_->alpha))) clearOutput(ctx, ctx.clearColor);
  root_->draw(ctx, m, float(root_->alpha));
}

nlohmann::json dumpTree(const DisplayObject& obj) {
  nlohmann::json j;
  j["type"] = obj.typeName();
  if (!obj.name.empty()) j["name"] = obj.name;
  j["x"] = number(obj.x);
  j["y"] = number(obj.y);
  // A group's size is that of what it holds.
  const bool isGroup = dynamic_cast<const Group*>(&obj) != nullptr;
  const Bounds b = isGroup ? obj.localBounds() : Bounds{};
  j["width"] = number(isGroup ? b.width() : obj.width);
  j["height"] = number(isGroup ? b.height() : obj.height);
  j["xScale"] = number(obj.xScale);
  j["yScale"] = number(obj.yScale);
  j["rotation"] = number(obj.rotation);
  j["alpha"] = number(obj.alpha);
  j["visible"] = obj.visible;
  // Where it lies in content coordinates, all its parents' offsets and scales applied.
  const Bounds cb = obj.contentBounds();
  if (!cb.empty) j["bounds"] = {number(cb.xMin), number(cb.yMin), number(cb.xMax), number(cb.yMax)};
  obj.describe(j);
  if (auto* g = dynamic_cast<const Group*>(&obj)) {
    j["children"] = nlohmann::json::array();
    for (const auto& c : g->children()) j["children"].push_back(dumpTree(*c));
  }
  return j;
}

}  // namespace engine
