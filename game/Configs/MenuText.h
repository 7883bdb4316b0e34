#pragma once
// Parameters of the menu's animated title, in the bitmap-font text library's terms.
#include <string>

namespace game {

struct MenuTextParams {
  std::string fontName = "MenuFont";
  std::string text = "Quarrytale!";
  double x = 0;  // content width / 2
  double y = 0;  // content height / 6
  std::string originX = "CENTER";
  std::string originY = "CENTER";
  std::string textFlow = "CENTER";
  double charSpacing = 4;
  double lineSpacing = -4;
  double wrapWidth = 400;
  bool showOrigin = false;
};

struct MenuTextEffects {
  bool startNow = true;
  bool restartOnChange = true;
  bool charWise = false;
  double frequency = 300;
  double yRange = 3;
  std::string info = "ANIMATED Y-RANGE|(WHOLE TEXT)";  // a label for people, never shown
};

// Where each character's entrance starts from.
struct MenuTextAnimateFrom {
  double alpha = 0;
  double time = 1000;
  std::string transition = "linear";
};

struct MenuTextTransition {
  double inDelay = 500;
  double inCharDelay = 100;
  std::string inMode = "LEFT_RIGHT";
  MenuTextAnimateFrom AnimateFrom;
  bool hideCharsBefore = false;
  bool hideCharsAfter = false;
  bool startNow = true;
  bool loop = false;
  bool autoRemoveText = false;
  bool restartOnChange = true;
};

struct MenuText {
  std::string fontLarge = "Gallery_Font";
  std::string fontSmall = "Gallery_Font";
  MenuTextParams params;
  MenuTextEffects effects;
  MenuTextTransition transition;
  double scaleSmall = 0.6;
  double scaleLarge = 0.8;
};

}  // namespace game
