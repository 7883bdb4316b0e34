#pragma once
// The interface texts the game fetches, named for what they say. Each value is the text's id
// in the translation table (TranslationConfig.cpp), where every language has it.

namespace game {

enum class StringId : int {
  RatingTitle = 1,
  RatingText = 2,
  Ok = 3,  // the rating prompt's "OK", also the button that closes settings and alerts
  RatingNo = 4,
  RatingLater = 5,
  BackAgainToExit = 23,  // the menu's toast after a first back press
  GateTitle = 30,
  MoreGames = 40,
  SettingsTitle = 70,
  SettingsMusic = 71,
  SettingsSound = 72,
  SettingsHighContrast = 73,
  SettingsRate = 75,
  SettingsRewards = 76,
  ErrorTitle = 80,
  ErrorBody = 81,
  ErrorButton = 82,
  SaveFailedTitle = 83,
  SaveFailedBody = 84,
  ExitTwice = 85,        // the game screen's hint where the device has a back key of its own
  EscapeExitTwice = 86,  // the hint that names Escape, on a desktop
  Loading = 87,
  StartupFailure = 88,
};

}  // namespace game
