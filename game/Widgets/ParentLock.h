#pragma once
// The parental gate: a small sum in a modal window with a keypad of 1 to 9. The right
// answer closes the window and then runs GlobalState's parentLockCallback; a wrong one
// only closes it. Unanswered, the window closes by itself after `timeout` seconds.
//
// Callers: set parentLockCallback, play the blocked sound, call create(). To close an
// open gate without an answer, destroy the toolkit window named kWindowName.
#include <memory>
#include <random>

#include "engine/core/Timers.h"
#include "engine/gui/Gui.h"
#include "game/Widgets/GateQuestion.h"

namespace game {

struct GlobalState;
class Translation;

class ParentLock {
public:
  static constexpr const char* kWindowName = "WIN_PARENT_LOCK";

  // Allows the toolkit's windows in all four orientations.
  ParentLock(engine::gui::Gui& gui, engine::Timers& timers, std::mt19937& random, const Translation& strings,
             GlobalState& state);

  // Seconds until an open gate closes by itself; 0 or less: never.
  double timeout = 7;

  void create();

  bool isOpen() const { return gui_.findWindow(kWindowName) != nullptr; }
  // The question of the window opened last.
  const GateQuestion& question() const { return question_; }

private:
  void answer(int number, const std::weak_ptr<engine::gui::Window>& window, int sum);

  engine::gui::Gui& gui_;
  engine::Timers& timers_;
  std::mt19937& random_;
  const Translation& strings_;
  GlobalState& state_;
  GateQuestion question_;
  engine::TaskHandle autoClose_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
