#pragma once
// Scene names, as the screens go to each other.
namespace game {

inline constexpr const char* kMenuScene = "MenuScene";
inline constexpr const char* kGameScene = "GameScene";
inline constexpr const char* kMoreGamesScene = "MoreGamesScene";
inline constexpr const char* kSettingScene = "settingScene";
inline constexpr const char* kErrorScene = "ErrorScene";

}  // namespace game
