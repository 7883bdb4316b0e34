/*
 * Joins a widget's replaceable visuals to a lasting hit area. resize() rebuilds the visuals;
 * touches on the hit area reach onTouch(), where subclasses use grab(), inside() and letGo() to
 * follow one finger.
 */
#include "engine/gui/Widget.h"

#include "engine/gui/Gui.h"

namespace engine::gui {

Widget::Widget(Gui& gui, std::string widgetName, Placement placement) : gui_(gui), placement_(placement) {
  name = std::move(widgetName);
  hit_ = std::make_shared<Rect>(0, 0);
  hit_->anchorX = hit_->anchorY = 0;
  hit_->alpha = 0;
  hit_->hitTestable = true;
}

void Widget::resize(double w, double h) {
  w_ = w;
  h_ = h;
  if (!visuals_) {
    visuals_ = Group::create();
    Group::insert(visuals_);
    Group::insert(hit_);
  }
  visuals_->removeAll();
  // Comes before the hit area is sized because build() may change overhang(), as Button's does.
  build();
  hit_->x = -overhang();
  hit_->width = w + 2 * overhang();
  hit_->height = h;
  // Added once, and here rather than in the constructor, where shared_from_this() cannot work yet.
  if (!hit_->hasTouchListeners()) {
    std::weak_ptr<DisplayObject> weak = shared_from_this();
    hit_->addTouchListener([weak](const TouchEvent& e) {
      auto self = std::static_pointer_cast<Widget>(weak.lock());
      return self && self->onTouch(e);
    });
  }
}

bool Widget::grab(const TouchEvent& e) {
  // holder_ is tested first, because acquirePress() would accept a second finger on the same
  // control.
  if (holder_ || !gui_.acquirePress(shared_from_this())) return false;
  holder_ = e.id;
  gui_.context().input.setFocus(hit_, e.id);
  return true;
}

void Widget::letGo(const TouchEvent& e) {
  if (!holds(e.id)) return;
  holder_.reset();
  gui_.context().input.releaseFocus(e.id);
  gui_.releasePress(this);
}

bool Widget::inside(const TouchEvent& e) const {
  Point p = hit_->contentToLocal({e.x, e.y});
  return p.x >= 0 && p.y >= 0 && p.x <= hit_->width && p.y <= hit_->height;
}

}  // namespace engine::gui
