#pragma once
// The item collection: the 90 collectible items on an 8 x 13 grid with their find counts,
// keyed by drop slot 1..90, mirrored into GlobalState's `dropTrophies`. It also names the
// picture of each slot for the dig spots.
#include <string>

#include "game/Scenes/Game/Trophies/TrophyPanel.h"

namespace game {

class DropTrophyScene : public TrophyPanel {
public:
  DropTrophyScene(engine::Engine& engine, GlobalState& state, const GameConfig& catalogue, UserData& userData);

  // The picture of a drop slot; empty for a slot outside 1..90.
  std::string getIconName(int slot) const;
  static double getIconSize();

  void incCounter(int slot);
  // Counts of 0 or below are held as 0; slots outside 1..90 or without a picture are ignored.
  void setCounter(int slot, long long count);
  long long getCounter(int slot) const;
  // Copies every count into GlobalState and writes the saved-state file at once.
  void save();
  void load() override;

protected:
  std::string picturePath(int n) const override { return getIconName(n); }
};

}  // namespace game
