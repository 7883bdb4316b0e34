/*
 * Opens a modal window with a sum and nine answer buttons, and holds one pending action with a
 * shared TaskState. create replaces whatever was pending and returns a handle on that state. Each
 * button calls answer, which closes the window first and then runs the action only if the number
 * is right and the state is still active.
 */
#include "game/Widgets/ParentLock.h"

#include <string>

#include "engine/core/Log.h"
#include "game/Classes/Translation.h"

namespace game {
namespace {

constexpr double kWindowWidth = 300, kWindowMinHeight = 50, kWindowMargin = 20;
constexpr double kFadeInMs = 500;
constexpr float kDimAlpha = 0.6f;
constexpr int kAnswers = 9, kAnswersARow = 3;
constexpr double kMsASecond = 1000;

}  // namespace

using engine::gui::Orientation;

ParentLock::ParentLock(engine::gui::Gui& gui, engine::Timers& timers, std::mt19937& random,
                       const Translation& strings)
    : gui_(gui), timers_(timers), random_(random), strings_(strings) {
  gui_.setAllowedOrientations({Orientation::LandscapeRight, Orientation::LandscapeLeft, Orientation::Portrait,
                               Orientation::PortraitUpsideDown});
}

engine::TaskHandle ParentLock::create(std::function<void()> action) {
  // The time-out closes by window name, so an old one would hit the new gate: with 7 seconds each,
  // a gate opened 5 seconds after the first would close after 2.
  autoClose_.cancel();
  autoClose_ = {};
  // The earlier caller may still hold a handle on this state; marking it finished retires that
  // request before the new one takes its place.
  if (actionState_) actionState_->finished = true;
  action_ = std::move(action);
  actionState_ = std::make_shared<engine::TaskState>();

  question_ = drawGateQuestion(random_);
  const int sum = question_.sum();

  auto window = gui_.createWindow({
      .name = kWindowName,
      .caption = strings_.getString(StringId::GateTitle),
      .captionAlign = engine::TextAlign::Center,
      .width = kWindowWidth,
      .minHeight = kWindowMinHeight,
      .margin = kWindowMargin,
      .shadow = true,
      .closeButton = true,
      .fadeInMs = kFadeInMs,
      .draggable = false,
      .modal = true,
      // Dark enough that the question is plainly the thing to look at.
      .dim = {0, 0, 0, kDimAlpha},
      .onPress = [](const engine::TouchEvent&) { engine::logLine("WINDOW PRESSED!"); },
      .onDrag = [](const engine::TouchEvent&) { engine::logLine("WINDOW DRAGGED!"); },
      .onRelease = [](const engine::TouchEvent&) { engine::logLine("WINDOW RELEASED!"); },
  });

  window->addLabel({.name = "question", .text = question_.text(), .align = engine::TextAlign::Center});
  // The buttons belong to the window, so a shared pointer in their callbacks would make it keep
  // itself alive.
  std::weak_ptr<engine::gui::Window> weakWindow = window;
  // The answers 1 to 9 as a keypad, three a row.
  for (int n = 1; n <= kAnswers; ++n) {
    // True for 1, 4 and 7, so a row is begun before its first button.
    if ((n - 1) % kAnswersARow == 0) window->newRow();
    window->addButton({.name = "BUT_" + std::to_string(n),
                       .caption = std::to_string(n),
                       .onRelease = [this, n, weakWindow, sum] { answer(n, weakWindow, sum); }});
  }
  window->layout();

  if (timeout > 0) {
    autoClose_ = tasks_.add(timers_.after(timeout * kMsASecond, [this] {
      autoClose_ = {};
      gui_.destroyWindow(kWindowName);
    }));
  }
  return engine::TaskHandle(actionState_);
}

void ParentLock::answer(int number, const std::weak_ptr<engine::gui::Window>& window, int sum) {
  auto open = window.lock();
  // A finger lifted after the window went (answered, timed out, closed) presses nothing.
  if (!open || !open->parent()) return;
  gui_.destroyWindow(open);
  if (number != sum) return;
  // Copies: the action may open another gate while it runs.
  auto state = actionState_;
  auto action = action_;
  // Inactive when the caller's handle was cancelled in the meantime; the right answer then just
  // closes the window.
  if (!state || !state->active()) return;
  // Marked before the action runs, so the request is already spent if the action comes back here.
  state->finished = true;
  if (action) action();
}

}  // namespace game
