/*
 * Turns touches on a pair of stacked pictures into press, release and general events. create()
 * adds the pictures and the listener; onTouch() then claims one finger, keeps it by input focus,
 * and swaps the pictures as it moves in and out. Callbacks run after the state change they report.
 */
#include "engine/gui/ImageButton.h"

namespace engine::gui {

std::shared_ptr<ImageButton> ImageButton::create(ImageStore& images, InputRouter& input, ImageButtonSpec spec) {
  auto b = std::make_shared<ImageButton>(images, input, std::move(spec));
  b->insert(b->up_);
  // With one picture for both states, up_ and down_ are the same object, which goes in once.
  if (b->down_ != b->up_) b->insert(b->down_);
  b->showPressed(false);
  // A strong pointer here would make the button own itself through its listener.
  std::weak_ptr<DisplayObject> weak = b;
  b->addTouchListener([weak](const TouchEvent& e) {
    auto self = std::static_pointer_cast<ImageButton>(weak.lock());
    return self && self->onTouch(e);
  });
  return b;
}

ImageButton::ImageButton(ImageStore& images, InputRouter& input, ImageButtonSpec spec)
    : input_(input), spec_(std::move(spec)) {
  up_ = std::make_shared<Image>(images, spec_.defaultFile, spec_.width, spec_.height);
  down_ = spec_.overFile.empty() || spec_.overFile == spec_.defaultFile
              ? up_
              : std::make_shared<Image>(images, spec_.overFile, spec_.width, spec_.height);
  // Touches land on the pictures' box even where a picture is missing or transparent.
  up_->hitTestable = down_->hitTestable = true;
  hitTestable = true;
}

void ImageButton::showPressed(bool pressed) {
  if (down_ == up_) return;
  up_->visible = !pressed;
  down_->visible = pressed;
}

bool ImageButton::over(const TouchEvent& e) const {
  Point p = up_->contentToLocal({e.x, e.y});
  return up_->hitsLocal(p);
}

bool ImageButton::onTouch(const TouchEvent& e) {
  ImageButtonEvent ev{e.phase, e.id, e.x, e.y, over(e)};
  if (e.phase == TouchPhase::Began) {
    if (!enabled) return false;
    if (touch_) return true;  // one finger at a time; the second is swallowed
    touch_ = e.id;
    input_.setFocus(shared_from_this(), e.id);
    showPressed(true);
    if (spec_.onPress) spec_.onPress(ev);
    if (spec_.onEvent) spec_.onEvent(ev);
    return true;
  }
  // Other fingers' events are swallowed while enabled. The held finger gets past this test even if
  // the button was disabled mid-press, so its press still ends.
  if (!touch_ || *touch_ != e.id) return enabled;
  if (e.phase == TouchPhase::Moved) {
    showPressed(ev.inside);
    if (spec_.onEvent) spec_.onEvent(ev);
    return true;
  }
  // Cleared first, so pressed() is already false in the callbacks. A cancelled touch skips
  // onRelease and reaches onEvent only.
  touch_.reset();
  input_.releaseFocus(e.id);
  showPressed(false);
  if (e.phase == TouchPhase::Ended && spec_.onRelease) spec_.onRelease(ev);
  if (spec_.onEvent) spec_.onEvent(ev);
  return true;
}

void ImageButton::describe(nlohmann::json& out) const {
  out["image"] = up_->path();
  out["pressed"] = pressed();
  out["enabled"] = enabled;
}

}  // namespace engine::gui
