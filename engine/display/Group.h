#pragma once
// A display object holding others, drawn in order (the last on top). It owns its children.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/display/DisplayObject.h"

namespace engine {

class Group : public DisplayObject {
public:
  static std::shared_ptr<Group> create(std::shared_ptr<Group> parent = nullptr);

  // Appends on top. An object in another group moves here (it is not "removed": its tweens go on).
  void insert(const DisplayObjectPtr& child);
  // 0 = bottom; an index past the end appends.
  void insert(size_t index, const DisplayObjectPtr& child);
  // Takes the child out and stops its tweens and those of everything inside it.
  void remove(const DisplayObjectPtr& child);
  void remove(size_t index);
  void removeAll();
  void toFront(const DisplayObjectPtr& child);
  void toBack(const DisplayObjectPtr& child);

  size_t numChildren() const { return children_.size(); }
  const std::vector<DisplayObjectPtr>& children() const { return children_; }
  DisplayObjectPtr child(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  // Depth-first search by name (this group excluded); empty when none.
  DisplayObjectPtr findByName(std::string_view name) const;

  Bounds localBounds() const override;
  Bounds contentBounds() const override;
  bool hitsLocal(Point) const override { return false; }
  void draw(const DrawContext& ctx, const Affine& toPixels, float opacity) override;
  int prepare(const DrawContext& ctx, int budget) override;
  bool coversOutput(const DrawContext& ctx, const Affine& toPixels, float opacity) const override;
  const char* typeName() const override { return "group"; }

  // Objects in a group are placed by their own anchor; the group itself has none.
  Group() { anchorX = 0; anchorY = 0; }

private:
  void detach(const DisplayObjectPtr& child);
  void adopt(const DisplayObjectPtr& child);

  std::vector<DisplayObjectPtr> children_;
};

using GroupPtr = std::shared_ptr<Group>;

// Creates an object of type T (constructor arguments forwarded) and inserts it into `parent`.
template <class T, class... Args>
std::shared_ptr<T> make(const GroupPtr& parent, Args&&... args) {
  auto obj = std::make_shared<T>(std::forward<Args>(args)...);
  if (parent) parent->insert(obj);
  return obj;
}

}  // namespace engine
