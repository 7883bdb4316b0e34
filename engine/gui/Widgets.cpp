/*
 * Draws the controls and turns one held finger into their actions. Each build() draws from the
 * spec, the theme and the current state at the size resize() stored; a change of text, switch
 * state or slider value therefore runs resize() again with the same size, while a press only
 * recolours a button's face. Touch handlers grab on Began and act on later phases only for the
 * finger they hold. Callbacks come after the new state is stored.
 */
#include "engine/gui/Widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/gui/Gui.h"
#include "engine/text/CaptionFit.h"

namespace engine::gui {

namespace {

std::shared_ptr<RoundedRect> roundedBox(double x, double y, double w, double h, double r, Color c) {
  auto box = std::make_shared<RoundedRect>(x, y, w, h, r);
  box->anchorX = box->anchorY = 0;
  box->fill = c;
  return box;
}

std::shared_ptr<Text> textIn(Gui& gui, std::string text, double size, TextAlign align, double wrap, Color c) {
  TextOptions o;
  o.text = std::move(text);
  o.font = gui.theme().font;
  o.size = size;
  o.align = align;
  o.wrapWidth = wrap;
  auto t = std::make_shared<Text>(gui.context().fonts, std::move(o));
  t->fill = c;
  return t;
}

}  // namespace

// ---- Label ----

Label::Label(Gui& gui, LabelSpec spec) : Widget(gui, spec.name, spec.place), spec_(std::move(spec)) {}

double Label::defaultHeight() const { return gui_.theme().labelHeight; }

void Label::setText(std::string text) {
  spec_.text = std::move(text);
  // Before the first layout there is no size; the first build() picks up the stored text.
  if (w_ > 0) resize(w_, h_);
}

void Label::build() {
  auto t = textIn(gui_, spec_.text, gui_.theme().textSize, spec_.align, w_, spec_.color.value_or(gui_.theme().text));
  t->anchorX = 0;
  t->anchorY = 0.5;
  t->x = 0;
  t->y = h_ / 2;
  visuals()->insert(t);
}

void Label::describe(nlohmann::json& out) const { out["text"] = spec_.text; }

// ---- Button ----

Button::Button(Gui& gui, ButtonSpec spec) : Widget(gui, spec.name, spec.place), spec_(std::move(spec)) {}

double Button::defaultWidth(double) const { return gui_.theme().buttonWidth; }
double Button::defaultHeight() const { return gui_.theme().buttonHeight; }

void Button::build() {
  const Theme& th = gui_.theme();
  face_ = roundedBox(0, 0, w_, h_, std::min(th.cornerRadius, h_ / 2), pressed_ ? th.buttonPressed : th.button);
  face_->strokeWidth = 2;
  face_->stroke = th.panelStroke;
  visuals()->insert(face_);
  const double pad = 6;
  // One line: a smaller size first, then a wider face, never a second line out of the button.
  const CaptionFit fit = fitCaption(
      [&](double size) { return textIn(gui_, spec_.caption, size, spec_.captionAlign, 0, th.buttonText)->width; },
      th.textSize, th.captionFloor, w_ - 2 * pad);
  // Example: a 70-wide button leaves 58 for the caption. If the caption still needs 70 at the
  // chosen size, overhang_ is 6 and the face runs from -6 to 76, 82 wide.
  overhang_ = std::max(0.0, (fit.width - (w_ - 2 * pad)) / 2);
  face_->x = -overhang_;
  face_->width = w_ + 2 * overhang_;
  auto t = textIn(gui_, spec_.caption, fit.size, spec_.captionAlign, 0, th.buttonText);
  t->anchorX = 0.5;
  t->x = w_ / 2;
  if (spec_.captionAlign == TextAlign::Left) {
    t->anchorX = 0;
    // The caption follows the widened face: in that example it starts at 6 - 6 = 0, still 6 inside
    // the face's left edge.
    t->x = pad - overhang_;
  } else if (spec_.captionAlign == TextAlign::Right) {
    t->anchorX = 1;
    t->x = w_ - pad + overhang_;
  }
  t->y = h_ / 2;
  visuals()->insert(t);
}

void Button::show(bool pressed) {
  pressed_ = pressed;
  // A colour change needs no rebuild. Before the first build() there is no face, and build() reads
  // pressed_ itself.
  if (face_) face_->fill = pressed ? gui_.theme().buttonPressed : gui_.theme().button;
}

bool Button::onTouch(const TouchEvent& e) {
  switch (e.phase) {
    case TouchPhase::Began:
      if (grab(e)) show(true);
      return true;
    case TouchPhase::Moved:
      // Sliding off shows the button unpressed but keeps the hold; sliding back presses it again.
      if (holds(e.id)) show(inside(e));
      return true;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled: {
      if (!holds(e.id)) return true;
      bool fire = e.phase == TouchPhase::Ended && inside(e);
      letGo(e);
      show(false);
      // The action may destroy the window and this button with it; nothing follows it.
      if (fire && spec_.onRelease) spec_.onRelease();
      return true;
    }
  }
  return true;
}

void Button::describe(nlohmann::json& out) const {
  out["text"] = spec_.caption;
  out["pressed"] = pressed_;
}

// ---- Switch ----

Switch::Switch(Gui& gui, SwitchSpec spec) : Widget(gui, spec.name, spec.place), spec_(std::move(spec)), on_(spec_.on) {}

double Switch::defaultWidth(double) const { return gui_.theme().switchWidth; }
double Switch::defaultHeight() const { return gui_.theme().switchHeight; }

// In a 70 by 34 box the track is 70 wide, the smaller of 70 and 71.4. The knob is 28 wide, at x 3
// when off and 70 - 3 - 28 = 39 when on.
void Switch::build() {
  const Theme& th = gui_.theme();
  // The control keeps a pill's proportions inside whatever box the window gives it.
  double h = std::min(h_, 34.0), w = std::min(w_, h * 2.1);
  double x0 = 0, y0 = (h_ - h) / 2;
  auto track = roundedBox(x0, y0, w, h, h / 2, on_ ? th.switchOn : th.switchOff);
  track->strokeWidth = 2;
  track->stroke = th.panelStroke;
  visuals()->insert(track);
  double k = h - 6;
  visuals()->insert(roundedBox(on_ ? x0 + w - 3 - k : x0 + 3, y0 + 3, k, k, k / 2, th.knob));
}

void Switch::setOn(bool on) {
  on_ = on;
  if (w_ > 0) resize(w_, h_);
}

bool Switch::onTouch(const TouchEvent& e) {
  switch (e.phase) {
    case TouchPhase::Began:
      grab(e);
      return true;
    case TouchPhase::Moved:
      return true;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled: {
      if (!holds(e.id)) return true;
      bool flip = e.phase == TouchPhase::Ended && inside(e);
      letGo(e);
      if (flip) {
        // State and picture change before onChange, so on() agrees with the argument there.
        setOn(!on_);
        if (spec_.onChange) spec_.onChange(on_);
      }
      return true;
    }
  }
  return true;
}

void Switch::describe(nlohmann::json& out) const { out["on"] = on_; }

// ---- Slider ----

Slider::Slider(Gui& gui, SliderSpec spec) : Widget(gui, spec.name, spec.place), spec_(std::move(spec)) {
  value_ = snap(spec_.value);
}

double Slider::defaultHeight() const { return gui_.theme().sliderHeight; }

double Slider::snap(double raw) const {
  // min may exceed max for a slider that runs backwards, but clamp needs ordered bounds.
  double lo = std::min(spec_.min, spec_.max), hi = std::max(spec_.min, spec_.max);
  double v = std::clamp(raw, lo, hi);
  if (spec_.step > 0) {
    // Steps count from the lower bound. With 0 to 1 and step 0.6, 0.7 becomes 0.6, while 1 rounds
    // to two steps, 1.2, and is cut back to 1.
    double steps = std::round((v - lo) / spec_.step);
    v = std::min(hi, lo + steps * spec_.step);
    // Decimal steps (0.2) must land on the values a person reads, not on 0.6000000000000001.
    v = std::round(v * 1e9) / 1e9;
  }
  return v;
}

std::string Slider::caption() const { return spec_.valueText ? spec_.valueText(value_) : std::string(); }

void Slider::setValue(double value, bool notify) {
  double v = snap(value);
  // Exact comparison works because both values went through snap(). A drag within one step thus
  // neither rebuilds nor notifies.
  if (v == value_) return;
  value_ = v;
  // Rebuilding in mid-drag is possible because hit_, which has the input focus, is not replaced.
  if (w_ > 0) resize(w_, h_);
  if (notify && spec_.onChange) spec_.onChange(value_);
}

void Slider::build() {
  const Theme& th = gui_.theme();
  double thumb = 20, trackH = 8;
  // With a caption the track moves to the bottom: at height 44 it is centred on 32, so the 20-high
  // thumb spans 22 to 42.
  double trackY = spec_.valueText ? h_ - thumb / 2 - 2 : h_ / 2;
  if (spec_.valueText) {
    auto t = textIn(gui_, caption(), th.textSize * 0.85, TextAlign::Center, w_, th.text);
    t->anchorX = 0;
    t->anchorY = 0;
    visuals()->insert(t);
  }
  visuals()->insert(roundedBox(thumb / 2, trackY - trackH / 2, std::max(0.0, w_ - thumb), trackH, trackH / 2, th.track));
  double span = spec_.max - spec_.min;
  // Also holds for a reversed range: min 10, max 0, value 3 gives -7 / -10 = 0.7. An empty range
  // puts the thumb at the left.
  double f = span != 0 ? (value_ - spec_.min) / span : 0;
  double cx = thumb / 2 + f * std::max(0.0, w_ - thumb);
  auto knob = roundedBox(cx - thumb / 2, trackY - thumb / 2, thumb, thumb, thumb / 2, th.thumb);
  knob->strokeWidth = 2;
  knob->stroke = th.panelStroke;
  visuals()->insert(knob);
}

void Slider::follow(const TouchEvent& e) {
  double thumb = 20;
  Point p = hit_->contentToLocal({e.x, e.y});
  // Reverses build()'s placement: at width 220, a touch at x 60 gives (60 - 10) / 200 = 0.25. The
  // floor of 1 avoids dividing by zero on a slider no wider than its thumb.
  double usable = std::max(1.0, w_ - thumb);
  double f = std::clamp((p.x - thumb / 2) / usable, 0.0, 1.0);
  setValue(spec_.min + f * (spec_.max - spec_.min), true);
}

bool Slider::onTouch(const TouchEvent& e) {
  switch (e.phase) {
    case TouchPhase::Began:
      if (grab(e)) follow(e);
      return true;
    case TouchPhase::Moved:
      if (holds(e.id)) follow(e);
      return true;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
      if (holds(e.id)) {
        // The release point counts too; a cancelled touch keeps the last value reached.
        if (e.phase == TouchPhase::Ended) follow(e);
        letGo(e);
      }
      return true;
  }
  return true;
}

void Slider::describe(nlohmann::json& out) const {
  out["value"] = value_;
  out["text"] = caption();
}

}  // namespace engine::gui
