#pragma once
// The picture and sounds several screens share.

namespace game {

// The menu's background, also behind the settings, the error restart and a failed start-up.
inline constexpr const char* kSplashPicture = "Resource/Images/Backgrounds/splash.jpg";
// A button's sound, and the one for a button that asks a grown-up first.
inline constexpr const char* kNavigationSound = "Resource/Sounds/navigation.mp3";
inline constexpr const char* kBlockedSound = "Resource/Sounds/navigationBlocked.mp3";
// The menu's music (the game screen has tracks of its own).
inline constexpr const char* kMenuMusic = "Resource/Sounds/music1.mp3";

}  // namespace game
