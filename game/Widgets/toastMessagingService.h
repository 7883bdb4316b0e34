#pragma once
// Short messages in a translucent bar that slides down from the top edge, stays a
// moment and slides back up: 0-500 ms in, shown until 2000 ms, out by 2500 ms, then gone.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Tasks.h"
#include "engine/display/Group.h"
#include "engine/display/Shapes.h"
#include "engine/text/Text.h"

namespace engine {
class Engine;
}

namespace game {

struct GlobalState;

class ToastMessage : public std::enable_shared_from_this<ToastMessage> {
public:
  static constexpr double kSlideMs = 500;
  static constexpr double kHideAfterMs = 2000;

  ToastMessage(engine::Engine& engine, const GlobalState& state, const std::string& text,
               const engine::GroupPtr& parent);

  // The group sits horizontally centred, positioned by its bottom edge; its children are
  // centred on it. Empty once the toast is gone.
  engine::GroupPtr messageGroup;
  std::shared_ptr<engine::Rect> bg;
  std::shared_ptr<engine::Text> messageText;
  std::vector<engine::TaskHandle> transitionStash;
  std::vector<engine::TaskHandle> timerStash;

  void showDialogue();
  void hideDialogue();
  // Stops everything the toast started and removes what is left of it; safe at any time.
  void cleanUp();

  double barHeight() const { return barHeight_; }
  // The group's bottom edge when hidden (the screen's top edge) and when fully shown.
  double hiddenY() const;
  double shownY() const { return barHeight_; }

private:
  // The bar's slide, in or out, with what follows when it has arrived.
  void slideTo(double y, std::function<void()> onComplete);
  void removeViews();

  engine::Engine& engine_;
  double barHeight_ = 0;
};

class toastMessagingService {
public:
  toastMessagingService(engine::Engine& engine, const GlobalState& state) : engine_(engine), state_(state) {}

  // A hidden toast in `parent`, just above the top edge of the screen.
  std::shared_ptr<ToastMessage> createMessage(const std::string& text, const engine::GroupPtr& parent);

private:
  engine::Engine& engine_;
  const GlobalState& state_;
};

}  // namespace game
