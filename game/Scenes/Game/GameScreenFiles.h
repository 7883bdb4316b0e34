#pragma once
// What the game screen reads: every picture of the game (the landscapes, the dock, the
// buttons, the soil and the shovels, the finds, the dinosaurs and both panels' pictures) and
// every sound but the music tracks, which start on their own once they are there. The screen
// builds its level only when none of these is still on its way.
#include <string>

namespace game {

class GameConfig;

bool gameScreenReads(const GameConfig& catalogue, const std::string& path);

}  // namespace game
