#pragma once
// What level set-up needs of the game screen and of the two collection panels, so that it
// can build and open the panels without knowing how they are drawn.
#include <string>

#include "engine/display/Group.h"

namespace game {

// The game screen's three buttons, switched off while a panel is open.
class ButtonHost {
public:
  virtual ~ButtonHost() = default;
  virtual void enableButtons(bool enabled) = 0;
};

class CollectionPanel {
public:
  virtual ~CollectionPanel() = default;
  // Builds the panel hidden below the screen inside the game screen's group.
  virtual void create(const engine::GroupPtr& group) = 0;
  // Slides the panel in; on closing it switches `host`'s buttons back on.
  virtual void show(ButtonHost& host) = 0;
  virtual bool shown() const = 0;
  // Back to the top of the game screen's group, above everything the level brought up.
  virtual void toFront() = 0;
};

}  // namespace game
