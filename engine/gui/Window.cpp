/*
 * Builds a window out of display objects and keeps it sized, centred and draggable. build() makes
 * the tree once (a blocker if modal, then a frame holding the visible parts and the client group)
 * and ends in layout(), which sizes the widgets, derives height_ and lets placeFrame() centre the
 * result. Widgets added afterwards get their size and place from the next layout(). Touches on the
 * panel run through bodyTouch(), which can drag the frame and calls the spec's callbacks. Layout,
 * moving and adding widgets use groups that build() creates, so it has to run first.
 */
#include "engine/gui/Window.h"

#include <algorithm>

#include "engine/display/ScreenCover.h"
#include "engine/gui/FlowLayout.h"
#include "engine/gui/Gui.h"

namespace engine::gui {

namespace {

// Anchors of 0 make x and y the top-left corner, so the frame's parts can be placed from its
// origin.
std::shared_ptr<RoundedRect> box(double w, double h, double r, Color c) {
  auto b = std::make_shared<RoundedRect>(0, 0, w, h, r);
  b->anchorX = b->anchorY = 0;
  b->fill = c;
  return b;
}

}  // namespace

// Leaves the tree to build(), which calls shared_from_this(): that works only once a shared_ptr
// owns the window.
Window::Window(Gui& gui, WindowSpec spec) : gui_(gui), spec_(std::move(spec)) {
  name = spec_.name;
  // Touchable from the first frame of its fade-in, so a modal window blocks at once.
  hitTestable = true;
}

void Window::coverWindow() {
  if (blocker_) coverScreen(*blocker_, gui_.context().content);
  placeFrame();
}

void Window::placeFrame() {
  const ContentArea& c = gui_.context().content;
  // Centred on the window; one taller or wider than the visible area (fill mode cuts it
  // down) is drawn smaller, so none of its controls is cut off.
  constexpr double kEdge = 4;
  // A 300 x 400 window in a visible area of 480 x 320 gets min(1, 472/300, 312/400) = 0.78. With a
  // zero width or height the scale stays 1, which avoids dividing by zero.
  double s = 1;
  if (spec_.width > 0 && height_ > 0)
    s = std::min({1.0, (c.screenWidth() - 2 * kEdge) / spec_.width, (c.screenHeight() - 2 * kEdge) / height_});
  // In an area under 8 units the edges make the quotient negative; the floor keeps the scale
  // positive.
  s = std::max(s, 0.1);
  frame_->xScale = frame_->yScale = s;
  // The children start at the frame's origin, so half the scaled size is subtracted: 0.78 * 300 /
  // 2 = 117 units left of the centre.
  frame_->x = c.centerX() - s * spec_.width / 2;
  frame_->y = c.centerY() - s * height_ / 2;
}

void Window::build() {
  const Theme& th = gui_.theme();
  const ContentArea& c = gui_.context().content;
  if (spec_.modal) {
    // Covers the whole window, so nothing under the window can be touched; unseen unless it dims.
    blocker_ = std::make_shared<Rect>(0, 0);
    coverScreen(*blocker_, c);
    blocker_->fill = spec_.dim;
    if (spec_.dim.a <= 0) blocker_->alpha = 0;
    blocker_->hitTestable = true;
    blocker_->addTouchListener([](const TouchEvent&) { return true; });
    insert(blocker_);
  }
  frame_ = Group::create();
  insert(frame_);
  if (spec_.shadow) {
    // Shadow and panel start with height 0; layout() at the end of build() sets the real one.
    shadow_ = box(spec_.width, 0, th.cornerRadius, th.shadow);
    shadow_->x = shadow_->y = th.shadowOffset;
    frame_->insert(shadow_);
  }
  panel_ = box(spec_.width, 0, th.cornerRadius, th.panel);
  panel_->strokeWidth = 3;
  panel_->stroke = th.panelStroke;
  // The window owns the panel and the panel its listener, so capturing a shared_ptr here would
  // form a cycle that keeps the window alive for good.
  std::weak_ptr<DisplayObject> weak = shared_from_this();
  panel_->addTouchListener([weak](const TouchEvent& e) {
    auto self = std::static_pointer_cast<Window>(weak.lock());
    return self && self->bodyTouch(e);
  });
  frame_->insert(panel_);

  bool hasBar = !spec_.caption.empty() || spec_.closeButton;
  if (hasBar) {
    captionBar_ = box(spec_.width, th.captionHeight, th.cornerRadius, th.captionBar);
    frame_->insert(captionBar_);
    // Square lower corners, so the bar meets the panel along a straight edge.
    auto lower = std::make_shared<Rect>(0, th.captionHeight / 2, spec_.width, th.captionHeight / 2);
    lower->anchorX = lower->anchorY = 0;
    lower->fill = th.captionBar;
    frame_->insert(lower);
    TextOptions o;
    o.text = spec_.caption;
    o.font = th.font;
    o.size = th.captionSize;
    o.align = spec_.captionAlign;
    double pad = th.captionHeight;  // room for the close button on both sides keeps the caption centred
    // With the default theme a window 300 wide leaves 300 - 2 * 34 = 232 units for the text. The
    // floor of 1 keeps the width positive in a very narrow window.
    o.wrapWidth = std::max(1.0, spec_.width - 2 * pad);
    caption_ = std::make_shared<Text>(gui_.context().fonts, o);
    caption_->fill = th.captionText;
    caption_->anchorX = 0;
    caption_->x = pad;
    caption_->y = th.captionHeight / 2;
    frame_->insert(caption_);
  }
  if (spec_.closeButton) {
    // A bar of 34 gives a disc of 24, with 5 units free above, below and to its right.
    double d = th.captionHeight - 10;
    close_ = Group::create();
    close_->name = "closeButton";
    close_->x = spec_.width - 5 - d;
    close_->y = 5;
    auto disc = box(d, d, d / 2, th.closeButton);
    disc->strokeWidth = 2;
    disc->stroke = {1, 1, 1, 1};
    close_->insert(disc);
    auto cross = std::make_shared<Text>(gui_.context().fonts, TextOptions{"\xC3\x97", th.font, d * 0.8});
    cross->x = d / 2;
    cross->y = d / 2;
    close_->insert(cross);
    // `self` holds the window during the call, so `this` stays valid even if closing drops the
    // last other reference.
    disc->addTouchListener([weak, this](const TouchEvent& e) {
      auto self = weak.lock();
      if (!self) return false;
      // Child 0 is the disc, inserted first. The focus brings the release here even when the
      // finger has left the button; the test below then decides whether it closes.
      if (e.phase == TouchPhase::Began) gui_.context().input.setFocus(close_->child(0), e.id);
      if (e.phase == TouchPhase::Ended) {
        gui_.context().input.releaseFocus(e.id);
        // Local coordinates undo the frame's position and scale, so comparing with the disc's
        // unscaled size also works in a window drawn smaller.
        Point p = close_->contentToLocal({e.x, e.y});
        double size = close_->child(0)->width;
        if (p.x >= 0 && p.y >= 0 && p.x <= size && p.y <= size) {
          if (spec_.onClose)
            spec_.onClose();
          else
            gui_.destroyWindow(std::static_pointer_cast<Window>(self));
        }
      }
      return true;
    });
    frame_->insert(close_);
  }
  client_ = Group::create();
  client_->x = spec_.margin;
  client_->y = (hasBar ? th.captionHeight : 0) + spec_.margin;
  frame_->insert(client_);
  layout();
}

template <class W, class S>
std::shared_ptr<W> Window::add(S spec) {
  // rowBreaks_ runs parallel to widgets_, one entry per widget. A widget with its own x or y
  // records no break and leaves a pending one for the next flowing widget.
  auto w = std::make_shared<W>(gui_, std::move(spec));
  rowBreaks_.push_back(w->inFlow() && rowBreakPending_);
  if (w->inFlow()) rowBreakPending_ = false;
  widgets_.push_back(w);
  client_->insert(w);
  return w;
}

std::shared_ptr<Label> Window::addLabel(LabelSpec spec) { return add<Label>(std::move(spec)); }
std::shared_ptr<Button> Window::addButton(ButtonSpec spec) { return add<Button>(std::move(spec)); }
std::shared_ptr<Switch> Window::addSwitch(SwitchSpec spec) { return add<Switch>(std::move(spec)); }
std::shared_ptr<Slider> Window::addSlider(SliderSpec spec) { return add<Slider>(std::move(spec)); }

void Window::layout() {
  const Theme& th = gui_.theme();
  const double clientW = std::max(0.0, spec_.width - 2 * spec_.margin);
  // Everything but the client area: with the default theme, a bar and a margin of 10 it is 34 + 10
  // + 10 = 54.
  const double chrome = client_->y + spec_.margin;
  // Fractions of the height need the height: a fitted window resolves them against
  // what its units-placed and flowing widgets need.
  double clientH = spec_.height ? std::max(0.0, *spec_.height - chrome) : 0;

  std::vector<FlowItem> flow;
  std::vector<size_t> flowIndex;
  for (size_t i = 0; i < widgets_.size(); ++i) {
    const auto& w = widgets_[i];
    if (!w->inFlow()) continue;
    const Placement& p = w->placement();
    double ww = p.width ? p.width->resolve(clientW) : w->defaultWidth(clientW);
    // clientH may still be unknown here, so a fractional height counts as the kind's default.
    double hh = p.height && !p.height->fraction ? p.height->value : w->defaultHeight();
    flow.push_back({ww, hh, rowBreaks_[i]});
    flowIndex.push_back(i);
  }
  FlowResult placed = flowLayout(flow, clientW, th.spacing);
  double needed = placed.height;
  for (const auto& w : widgets_) {
    const Placement& p = w->placement();
    // A y given as a fraction depends on the height being worked out, so it cannot contribute to
    // it. A y of 60 units with a height of 40 asks for 100.
    if (w->inFlow() || (p.y && p.y->fraction)) continue;
    double hh = p.height && !p.height->fraction ? p.height->value : w->defaultHeight();
    needed = std::max(needed, (p.y ? p.y->value : 0) + hh);
  }
  if (!spec_.height) clientH = needed;
  // A fitted window needing 80 units inside 54 of chrome becomes 134 high; a fixed height is taken
  // as given.
  height_ = spec_.height ? *spec_.height : std::max(spec_.minHeight, chrome + clientH);

  for (size_t k = 0; k < flowIndex.size(); ++k) {
    auto& w = widgets_[flowIndex[k]];
    const Placement& p = w->placement();
    double hh = p.height ? p.height->resolve(clientH) : flow[k].height;
    w->x = placed.places[k].x;
    w->y = placed.places[k].y;
    w->resize(flow[k].width, hh);
  }
  for (auto& w : widgets_) {
    if (w->inFlow()) continue;
    const Placement& p = w->placement();
    w->x = p.x ? p.x->resolve(clientW) : 0;
    w->y = p.y ? p.y->resolve(clientH) : 0;
    w->resize(p.width ? p.width->resolve(clientW) : w->defaultWidth(clientW),
              p.height ? p.height->resolve(clientH) : w->defaultHeight());
  }

  panel_->height = height_;
  if (shadow_) shadow_->height = height_;
  placeFrame();
  // build() already lays out once; the flag keeps later layouts from starting the fade again.
  if (!faded_ && spec_.fadeInMs > 0) {
    faded_ = true;
    TweenSpec fade;
    fade.alpha = 0;
    fade.durationMs = spec_.fadeInMs;
    fadeIn_.add(gui_.context().tweens.from(shared_from_this(), fade));
  }
}

double Window::left() const { return frame_->x; }
double Window::top() const { return frame_->y; }

// The position lasts until the next layout() or coverWindow(), which both centre the frame again.
void Window::moveTo(double l, double t) {
  frame_->x = l;
  frame_->y = t;
}

std::shared_ptr<Widget> Window::widget(const std::string& widgetName) const {
  // Among widgets of the same name the one added first is found.
  for (const auto& w : widgets_)
    if (w->name == widgetName) return w;
  return nullptr;
}

void Window::destroy() { gui_.destroyWindow(std::static_pointer_cast<Window>(shared_from_this())); }

bool Window::bodyTouch(const TouchEvent& e) {
  auto& input = gui_.context().input;
  switch (e.phase) {
    case TouchPhase::Began:
      // One finger at a time holds the body; others are swallowed without reaching the callbacks.
      if (bodyTouch_) return true;
      bodyTouch_ = e.id;
      input.setFocus(panel_, e.id);
      // Remembers where in the frame the finger landed, so the frame does not jump: pressed at 130
      // with the frame at 100 keeps 30, and a move to 150 puts the frame at 120.
      dragFrom_ = {e.x - frame_->x, e.y - frame_->y};
      if (spec_.bringToFrontOnTap && parent()) parent()->toFront(shared_from_this());
      if (spec_.onPress) spec_.onPress(e);
      return true;
    case TouchPhase::Moved:
      if (bodyTouch_ != e.id) return true;
      if (spec_.draggable) moveTo(e.x - dragFrom_.x, e.y - dragFrom_.y);
      if (spec_.onDrag) spec_.onDrag(e);
      return true;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
      if (bodyTouch_ != e.id) return true;
      // The hold ends before the callback runs, and a cancelled touch reports through onRelease
      // too.
      bodyTouch_.reset();
      input.releaseFocus(e.id);
      if (spec_.onRelease) spec_.onRelease(e);
      return true;
  }
  return true;
}

void Window::describe(nlohmann::json& out) const {
  out["caption"] = spec_.caption;
  // frame_ is null until build() has run.
  out["frame"] = {{"x", frame_ ? frame_->x : 0}, {"y", frame_ ? frame_->y : 0}, {"width", spec_.width}, {"height", height_}};
}

}  // namespace engine::gui
