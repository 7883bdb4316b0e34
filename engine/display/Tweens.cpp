/*
 * Animates numeric fields of display objects towards end values. to() and from() queue entries,
 * and update() moves them along by the clock, calls completions and then drops what has ended.
 * Cancelling only marks the shared task state, so entries stay in their list until an update()
 * sweeps them out.
 */
#include "engine/display/Tweens.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct Field {
  std::optional<double> TweenSpec::*spec;
  double DisplayObject::*object;
};

constexpr Field kFields[] = {
    {&TweenSpec::x, &DisplayObject::x},
    {&TweenSpec::y, &DisplayObject::y},
    {&TweenSpec::xScale, &DisplayObject::xScale},
    {&TweenSpec::yScale, &DisplayObject::yScale},
    {&TweenSpec::rotation, &DisplayObject::rotation},
    {&TweenSpec::width, &DisplayObject::width},
    {&TweenSpec::height, &DisplayObject::height},
    {&TweenSpec::alpha, &DisplayObject::alpha},
};

// The generation is the one noted in to(); a different one now means the object was removed since,
// even if it is back in the tree.
bool alive(const std::shared_ptr<DisplayObject>& target, uint64_t generation) {
  return target && target->removalGeneration() == generation;
}

}  // namespace

TaskHandle Tweens::to(const DisplayObjectPtr& target, TweenSpec spec) {
  Entry e;
  e.state = std::make_shared<TaskState>();
  TaskHandle handle(e.state);
  if (!target) {
    // With no target the caller still gets a usable handle, already cancelled, and nothing is
    // queued.
    e.state->cancelled = true;
    return handle;
  }
  e.target = target;
  e.key = target.get();
  e.generation = target->removalGeneration();
  e.startMs = clock_.nowMs() + std::max(0.0, spec.delayMs);
  for (const auto& f : kFields)
    if (spec.*f.spec) e.props.push_back({f.object, 0, *(spec.*f.spec)});
  // Moved only after the end values were read from it. During update() the entry goes to added_,
  // because growing entries_ there could invalidate the reference the loop holds.
  e.spec = std::move(spec);
  (updating_ ? added_ : entries_).push_back(std::move(e));
  return handle;
}

TaskHandle Tweens::from(const DisplayObjectPtr& target, TweenSpec spec) {
  if (target) {
    // Swap: the object jumps to the given values and animates back to where it was.
    for (const auto& f : kFields) {
      if (!(spec.*f.spec)) continue;
      // The jump happens at once, even when the spec has a delay.
      const double current = (*target).*f.object;
      (*target).*f.object = *(spec.*f.spec);
      spec.*f.spec = current;
    }
  }
  return to(target, std::move(spec));
}

void Tweens::cancelAll(const DisplayObject* target) {
  for (auto* list : {&entries_, &added_})
    for (auto& e : *list)
      if (e.key == target) e.state->cancelled = true;
}

void Tweens::cancelAll() {
  for (auto* list : {&entries_, &added_})
    for (auto& e : *list) e.state->cancelled = true;
}

void Tweens::retarget(const TaskHandle& tween, const TweenSpec& ends) {
  const double now = clock_.nowMs();
  for (auto* list : {&entries_, &added_})
    for (auto& e : *list) {
      if (!tween.refersTo(e.state) || !e.state->active()) continue;
      // Clamped because the tween may still be in its delay, or past its end but not yet updated.
      const double t = e.spec.durationMs > 0 ? std::clamp((now - e.startMs) / e.spec.durationMs, 0.0, 1.0) : 1.0;
      const double k = ease(e.spec.easing, t);
      for (const auto& f : kFields) {
        if (!(ends.*f.spec)) continue;
        for (auto& p : e.props) {
          if (p.field != f.object) continue;
          const double to = *(ends.*f.spec);
          // Where it stands now stays where it is: the rest of the way leads to the new end.
          if (e.started && std::abs(1 - k) > 1e-9) p.from = (p.from + (p.to - p.from) * k - to * k) / (1 - k);
          p.to = to;
        }
      }
    }
}

void Tweens::update() {
  const double now = clock_.nowMs();
  updating_ = true;
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (!e.state->active()) continue;
    auto target = e.target.lock();
    if (!alive(target, e.generation)) {
      e.state->cancelled = true;
      continue;
    }
    if (now < e.startMs) continue;
    if (!e.started) {
      e.started = true;
      // Read on the first step after the delay, so changes made to the object while waiting count.
      for (auto& p : e.props) p.from = (*target).*p.field;
    }
    const double t = e.spec.durationMs > 0 ? std::min(1.0, (now - e.startMs) / e.spec.durationMs) : 1.0;
    // The last step uses exactly 1, whatever the easing would return there.
    const double k = t >= 1.0 ? 1.0 : ease(e.spec.easing, t);
    for (auto& p : e.props) (*target).*p.field = p.from + (p.to - p.from) * k;
    if (t >= 1.0) {
      e.state->finished = true;
      if (e.spec.onComplete) {
        // Marked finished and moved out before the call, so the completion runs once and may start
        // new tweens.
        auto done = std::move(e.spec.onComplete);
        errors_.run("tween completion", done);
      }
    }
  }
  updating_ = false;
  std::erase_if(entries_, [](const Entry& e) { return !e.state->active(); });
  // Tweens started by completions join here and take their first step in the next update().
  for (auto& e : added_) entries_.push_back(std::move(e));
  added_.clear();
}

size_t Tweens::pending() const {
  size_t n = 0;
  for (const auto* list : {&entries_, &added_})
    n += size_t(std::count_if(list->begin(), list->end(), [](const Entry& e) { return e.state->active(); }));
  return n;
}

}  // namespace engine
