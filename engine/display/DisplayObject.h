#pragma once
// The base of everything in the display tree. Objects are held by std::shared_ptr; the
// group an object is in owns it, everything else keeps std::weak_ptr.
//
// Position (x, y) is where the anchor point lies in the parent's coordinates; anchors
// are fractions of the stated size (0.5, 0.5 = centre; 0, 0 = top-left). Rotation is in
// degrees, clockwise on screen (y grows downwards).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Affine.h"
#include "engine/core/Tasks.h"
#include "engine/display/Color.h"
#include "engine/display/DrawContext.h"
#include "engine/display/TouchEvent.h"

namespace engine {

class Group;

struct Bounds {
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  bool empty = true;
  double width() const { return empty ? 0 : xMax - xMin; }
  double height() const { return empty ? 0 : yMax - yMin; }
  void add(Point p);
  void add(const Bounds& b);
};

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
  virtual ~DisplayObject();
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;

  double x = 0, y = 0;
  double xScale = 1, yScale = 1;
  double rotation = 0;
  double alpha = 1;
  bool visible = true;
  double anchorX = 0.5, anchorY = 0.5;
  double width = 0, height = 0;  // stated size in content units
  Color fill{1, 1, 1, 1};        // fill colour of shapes, tint of images and text
  std::string name;              // for lookup in tests and dumps
  // Invisible objects (visible == false or alpha == 0) receive touches only with this set.
  bool hitTestable = false;

  void setFillColor(float r, float g, float b, float a = 1) { fill = {r, g, b, a}; }
  void translate(double dx, double dy) { x += dx; y += dy; }
  void scale(double sx, double sy) { xScale *= sx; yScale *= sy; }

  // The group this object is in (empty at the top or after removal).
  std::shared_ptr<Group> parent() const { return parent_.lock(); }
  // Takes the object out of its group; its tweens (and those of everything inside) stop.
  void removeSelf();
  // True once removeSelf()/Group::remove() took it out (cleared when inserted again).
  bool isRemoved() const { return removed_; }
  // Counts removals; a tween remembers the value it started with and stops when it changes.
  uint64_t removalGeneration() const { return removalGeneration_; }

  // Touch listeners run in the order added until one answers handled. The object keeps a
  // listener until the handle (or the scope it is in) cancels it, or until the object goes:
  // the object holds it, so the handle may be dropped.
  HeldTask addTouchListener(TouchListener listener);
  bool hasTouchListeners() const;
  // Called by the input router; true when a listener handled it.
  bool dispatchTouch(const TouchEvent& event);

  // Local transform (anchor point to parent coordinates) and the whole chain to the root.
  Affine localTransform() const;
  Affine worldTransform() const;
  // Content point -> this object's local coordinates (the inverse of worldTransform()).
  Point contentToLocal(Point content) const;
  Point localToContent(Point local) const;

  // Local-space box of this object itself: (-anchorX*width, -anchorY*height) .. size.
  virtual Bounds localBounds() const;
  // Bounds in content coordinates (a group: the union of its visible children).
  virtual Bounds contentBounds() const;
  // True when the local point lies inside this object itself (groups: never; their children are tested).
  virtual bool hitsLocal(Point local) const;

  // Draws with `toPixels` = window transform * world transform, and the accumulated alpha.
  virtual void draw(const DrawContext& ctx, const Affine& toPixels, float opacity) = 0;
  // True when the first thing draw() would draw is opaque and covers the whole output, so
  // the frame need not be cleared first. Drawn as draw() would be: visible, alpha > 0.
  virtual bool coversOutput(const DrawContext&, const Affine&, float) const { return false; }
  // Makes ahead what the first draw would make (textures, tinted copies), hidden or not, so
  // the frame it first shows in only draws. Answers how many textures it made; `budget` is
  // how many it may still make (a group stops when it runs out).
  virtual int prepare(const DrawContext&, int /*budget*/) { return 0; }

  // For dumps: "group", "image", "rect", ...
  virtual const char* typeName() const = 0;
  // Adds the kind-specific fields ("image", "text", "frame", ...) to a dump record.
  virtual void describe(nlohmann::json& out) const;

protected:
  DisplayObject() = default;

private:
  friend class Group;
  void markRemoved();

  std::weak_ptr<Group> parent_;
  bool removed_ = false;
  uint64_t removalGeneration_ = 0;
  std::vector<std::pair<std::shared_ptr<TaskState>, TouchListener>> touchListeners_;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace engine
