#pragma once
// The timing of bitmap-text effects, apart from any display object: the whole-text
// bobbing and the per-character entrance.
#include <functional>

namespace engine {

struct TextAnimation {
  double yRange = 0;      // units either way
  double frequency = 1;   // the offset is yRange * cos(clock / frequency)
  bool startNow = true;   // runs from the moment it is applied (else from start())
  bool restartOnChange = true;
};

// Vertical offset from the resting y at engine clock `clockMs`.
double animationOffset(const TextAnimation& a, double clockMs);

enum class EntranceOrder { LeftRight, RightLeft };

struct TextEntrance {
  double inDelay = 0;       // ms before the first character starts
  double inCharDelay = 0;   // ms between one character's start and the next one's
  double inTime = 1000;     // ms each character takes to arrive
  EntranceOrder inMode = EntranceOrder::LeftRight;
  double fromAlpha = 0;     // every character starts at this opacity
  std::function<double(double)> easing;  // progress 0..1 -> 0..1; empty is linear
  bool hideCharsBefore = false;  // invisible until its turn, rather than at fromAlpha
  bool hideCharsAfter = false;   // invisible once it has arrived
  bool loop = false;
  bool restartOnChange = true;
};

struct CharState {
  double alpha = 1;
  bool visible = true;
};

// State of the character at reading position `index` (0-based) of `count` drawn
// characters, `elapsedMs` after the entrance was applied.
CharState entranceState(const TextEntrance& e, int index, int count, double elapsedMs);

// Time from applying the entrance until the last character has arrived.
double entranceDuration(const TextEntrance& e, int count);

}  // namespace engine
