#pragma once
// The root of the display tree: the scenes' layer below, the overlay layer above it
// (objects drawn above every scene), and the modal layer on top (alerts).
#include "engine/display/Group.h"

namespace engine {

class Stage {
public:
  Stage();

  const GroupPtr& root() const { return root_; }
  const GroupPtr& scenes() const { return scenes_; }
  const GroupPtr& overlay() const { return overlay_; }
  const GroupPtr& modal() const { return modal_; }

  struct SpriteStep {
    bool changed = false;  // a sprite shows another frame, or a phase callback ran
    bool playing = false;  // a sprite is still playing (its next frame is coming)
  };
  // Advances every playing sprite in the tree (frame loop, after tweens).
  SpriteStep advanceSprites(double nowMs);
  // Draws the whole tree through the content area's transform; the output is cleared to
  // black first unless an opaque picture covers it.
  void draw(const DrawContext& ctx, const Affine& contentToPixels);

private:
  GroupPtr root_, scenes_, overlay_, modal_;
};

// A JSON record of the tree under `object` (type, name, geometry, children, ...).
nlohmann::json dumpTree(const DisplayObject& object);

}  // namespace engine
