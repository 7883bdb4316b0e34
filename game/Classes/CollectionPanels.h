#pragma once
// The game screen's two collection panels (dinosaurs and items): built into its group,
// opened on request, and kept above everything the level brings up.
#include "engine/display/DisplayObject.h"
#include "engine/display/Group.h"
#include "game/Classes/CollectionPanel.h"

namespace game {

class CollectionPanels {
public:
  CollectionPanels(CollectionPanel& dinos, CollectionPanel& drops);

  void create(const engine::GroupPtr& group);
  // Brings `object` to the top of its group, but below both panels: an open panel stays above
  // everything of the level.
  void raise(const engine::DisplayObjectPtr& object);
  // Switches `host`'s buttons off and slides the panel in; it switches them back on as it closes.
  void toggleDinos(ButtonHost& host);
  void toggleDrops(ButtonHost& host);

private:
  static void open(CollectionPanel& panel, ButtonHost& host);

  CollectionPanel& dinos_;
  CollectionPanel& drops_;
};

}  // namespace game
