/*
 * Passes building, opening and stacking on to two panels it refers to but does not own, so both
 * must outlive it.
 */
#include "game/Classes/CollectionPanels.h"

namespace game {

CollectionPanels::CollectionPanels(CollectionPanel& dinos, CollectionPanel& drops) : dinos_(dinos), drops_(drops) {}

void CollectionPanels::create(const engine::GroupPtr& group) {
  dinos_.create(group);
  drops_.create(group);
}

void CollectionPanels::raise(const engine::DisplayObjectPtr& object) {
  // An object without a parent is not moved, but the panels are still restacked.
  if (auto parent = object->parent()) parent->toFront(object);
  // The open one last, so it stays above the other while that one slides away.
  CollectionPanel& open = dinos_.shown() ? dinos_ : drops_;
  CollectionPanel& other = &open == &dinos_ ? drops_ : dinos_;
  other.toFront();
  open.toFront();
}

void CollectionPanels::toggleDinos(ButtonHost& host) { open(dinos_, host); }

void CollectionPanels::toggleDrops(ButtonHost& host) { open(drops_, host); }

void CollectionPanels::open(CollectionPanel& panel, ButtonHost& host) {
  host.enableButtons(false);
  panel.show(host);
}

}  // namespace game
