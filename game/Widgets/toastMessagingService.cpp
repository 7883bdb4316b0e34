/*
 * Shows a message on a dark bar that slides in from the window's top edge and leaves by itself.
 * The constructor places everything out of sight; showDialogue starts the slide and the hide
 * timer, hideDialogue slides back, and removeViews then drops the views. The message must be owned
 * by a shared_ptr, as createMessage arranges, because the callbacks hold it weakly. cleanUp ends
 * it early at any stage.
 */
#include "game/Widgets/toastMessagingService.h"

#include "engine/backend/Engine.h"
#include "game/Classes/GlobalState.h"

namespace game {

namespace {
constexpr double kTextSize = 20;
constexpr double kReducedBarShare = 0.10;
constexpr double kBarShare = 0.15;
}  // namespace

ToastMessage::ToastMessage(engine::Engine& engine, const GlobalState& state, const std::string& text,
                           const engine::GroupPtr& parent)
    : engine_(engine) {
  const auto& c = engine.content();
  // A content height of 320 gives a bar of 48 units, or 32 when reduceSize is set.
  barHeight_ = c.contentHeight() * (state.reduceSize ? kReducedBarShare : kBarShare);

  messageGroup = engine::Group::create(parent);
  messageGroup->name = "toast";
  messageGroup->x = c.centerX();
  messageGroup->y = hiddenY();

  // As wide as the window, spare strips included.
  bg = engine::make<engine::Rect>(messageGroup, c.screenWidth(), barHeight_);
  bg->name = "toastBar";
  // Half a bar above the group's origin, so the bar's lower edge lies on it: with the group at the
  // window's top edge, the whole bar is outside.
  bg->y = -barHeight_ / 2;
  bg->setFillColor(0, 0, 0, 0.6f);

  engine::TextOptions o;
  o.text = text;
  o.font = std::string(engine::kSystemFont);
  o.size = kTextSize;
  o.align = engine::TextAlign::Center;
  // Keeps 10 units free on either side of the centred text, within the visible width even where
  // the bar is wider.
  o.wrapWidth = c.viewableContentWidth() - 20;
  messageText = engine::make<engine::Text>(messageGroup, engine.fonts(), o);
  messageText->name = "toastText";
  messageText->y = -barHeight_ / 2;
}

double ToastMessage::hiddenY() const { return engine_.content().screenOriginY(); }

void ToastMessage::slideTo(double y, std::function<void()> onComplete) {
  // The handle is kept so that cleanUp can stop a slide under way.
  transitionStash.push_back(engine_.tweens().to(messageGroup, {.y = y,
                                                               .durationMs = kSlideMs,
                                                               .easing = engine::Easing::InOutExpo,
                                                               .onComplete = std::move(onComplete)}));
}

void ToastMessage::showDialogue() {
  if (!messageGroup) return;
  slideTo(shownY(), {});
  std::weak_ptr<ToastMessage> weak = weak_from_this();
  // Counted from this call, so the time the bar spends sliding in is part of kHideAfterMs.
  timerStash.push_back(engine_.timers().after(kHideAfterMs, weak, [weak] {
    if (auto self = weak.lock()) self->hideDialogue();
  }));
}

void ToastMessage::hideDialogue() {
  if (!messageGroup) return;
  std::weak_ptr<ToastMessage> weak = weak_from_this();
  // The views go only when the slide has ended; if the message's owner has let go by then, the
  // callback does nothing.
  slideTo(hiddenY(), [weak] {
    if (auto self = weak.lock()) self->removeViews();
  });
}

void ToastMessage::cleanUp() {
  // Slides and timers stop first, so none of them acts on views that are being removed.
  for (const auto& t : transitionStash) t.cancel();
  for (const auto& t : timerStash) t.cancel();
  removeViews();
}

// May run more than once: the pointers are null after the first time, which also makes later
// showDialogue and hideDialogue calls return at once.
void ToastMessage::removeViews() {
  if (messageText) messageText->removeSelf();
  if (bg) bg->removeSelf();
  if (messageGroup) messageGroup->removeSelf();
  messageText.reset();
  bg.reset();
  messageGroup.reset();
}

std::shared_ptr<ToastMessage> toastMessagingService::createMessage(const std::string& text,
                                                                   const engine::GroupPtr& parent) {
  return std::make_shared<ToastMessage>(engine_, state_, text, parent);
}

}  // namespace game
