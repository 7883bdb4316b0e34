/*
 * Keeps the item counts by slot, which is also the base panel's icon number, so no name lookup is
 * needed. Changes stay in the panel until save() copies them to state_ and writes the file; load()
 * brings them back.
 */
#include "game/Scenes/Game/Trophies/DropTrophyScene.h"

#include "game/Classes/GlobalState.h"
#include "game/Classes/UserData.h"
#include "game/Configs/GameConfig.h"

namespace game {

DropTrophyScene::DropTrophyScene(engine::Engine& engine, GlobalState& state, const GameConfig& catalogue,
                                 UserData& userData)
    : TrophyPanel(engine, state, catalogue, userData, "DropTrophyPanel",
                  {GameConfig::DropRows, GameConfig::DropCols, GameConfig::MaxDropIcon, GameConfig::DropIconSize}) {}

std::string DropTrophyScene::getIconName(int slot) const {
  // The catalogue turns the slot into an image index and that into a path. Without an index the
  // path is empty, and the panel builds no icon for the slot.
  auto image = catalogue_.dropIndex(slot);
  return image ? catalogue_.dropImagePath(*image) : std::string();
}

double DropTrophyScene::getIconSize() { return GameConfig::DropIconSize; }

void DropTrophyScene::setCounter(int slot, long long count) {
  if (slot < 1 || slot > GameConfig::MaxDropIcon) return;
  setIconCount(slot, count, true);
}

long long DropTrophyScene::getCounter(int slot) const { return iconCount(slot); }

// For a slot without an icon the read gives 0 and the write of 1 is ignored, so its count stays 0.
void DropTrophyScene::incCounter(int slot) { setCounter(slot, getCounter(slot) + 1); }

void DropTrophyScene::save() {
  std::map<int, long long> counts;
  for (const auto& [slot, icon] : icons()) counts[slot] = icon.count;
  state_.dropTrophies = std::move(counts);
  userData_.save();
}

void DropTrophyScene::load() {
  for (const auto& [slot, count] : state_.dropTrophies) setCounter(slot, count);
}

}  // namespace game
