#pragma once
// The parental gate: a small sum in a modal window with a keypad of 1 to 9. The right
// answer closes the window and then runs the action the gate was opened with; a wrong one
// only closes it. Unanswered, the window closes by itself after `timeout` seconds.
//
// Callers: play the blocked sound, call create(action) and keep the handle in the scope of
// whatever the action touches, so an answer after the caller has gone runs nothing. To close
// an open gate without an answer, destroy the toolkit window named kWindowName.
#include <functional>
#include <memory>
#include <random>

#include "engine/core/Timers.h"
#include "engine/gui/Gui.h"
#include "game/Widgets/GateQuestion.h"

namespace game {

class Translation;

class ParentLock {
public:
  static constexpr const char* kWindowName = "WIN_PARENT_LOCK";

  // Allows the toolkit's windows in all four orientations.
  ParentLock(engine::gui::Gui& gui, engine::Timers& timers, std::mt19937& random, const Translation& strings);

  // Seconds until an open gate closes by itself; 0 or less: never.
  double timeout = 7;

  // Opens a gate for `action`; an earlier gate's action is forgotten.
  engine::TaskHandle create(std::function<void()> action);

  bool isOpen() const { return gui_.findWindow(kWindowName) != nullptr; }
  // The question of the window opened last.
  const GateQuestion& question() const { return question_; }

private:
  void answer(int number, const std::weak_ptr<engine::gui::Window>& window, int sum);

  engine::gui::Gui& gui_;
  engine::Timers& timers_;
  std::mt19937& random_;
  const Translation& strings_;
  GateQuestion question_;
  std::function<void()> action_;
  std::shared_ptr<engine::TaskState> actionState_;  // action_'s: cancelled by its caller's scope
  engine::TaskHandle autoClose_;
  engine::TaskScope tasks_;  // the time-out: it never fires once the gate is gone
};

}  // namespace game
