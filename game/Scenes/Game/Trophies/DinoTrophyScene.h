#pragma once
// The dinosaur collection: the 24 collectible dinosaurs on a 4 x 6 grid with their find
// counts, keyed by icon name (the animation strip's file name), mirrored into GlobalState's
// `dinoTrophies`.
#include <array>
#include <string>

#include "game/Scenes/Game/Trophies/TrophyPanel.h"

namespace game {

class DinoTrophyScene : public TrophyPanel {
public:
  static const std::array<const char*, 24> iconNames;

  DinoTrophyScene(engine::Engine& engine, GlobalState& state, const GameConfig& catalogue, UserData& userData);

  // Entry number 1..24 -> icon name; empty for any other number.
  static std::string findName(int n);
  static std::string getIconName(int n) { return findName(n); }
  std::string getIconFullName(int n) const;
  static double getIconSize();

  void incCounter(const std::string& name);
  void setCounter(const std::string& name, long long count);
  long long getCounter(const std::string& name) const;
  // Copies every count into GlobalState and writes the saved-state file at once, so a
  // find is not lost to a crash or a power cut before the app is next suspended.
  void save();
  void load() override;

protected:
  std::string picturePath(int n) const override { return getIconFullName(n); }

private:
  static int numberOf(const std::string& name);
};

}  // namespace game
