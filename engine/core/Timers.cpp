/*
 * Keeps a list of timers and fires the due ones when update() is called. The public overloads lead
 * to add(), which stores an entry and returns a handle sharing its TaskState. Cancelling through a
 * handle only flags that state, so pending() and nextDueMs() skip inactive entries until update()
 * erases them.
 */
#include "engine/core/Timers.h"

#include <algorithm>
#include <cmath>

namespace engine {

TaskHandle Timers::after(double delayMs, std::function<void()> fn) {
  return add(delayMs, 0, 1, false, {}, [fn = std::move(fn)](const TimerEvent&) { fn(); });
}

TaskHandle Timers::every(double intervalMs, int count, TimerCallback fn) {
  return add(intervalMs, intervalMs, count, false, {}, std::move(fn));
}

TaskHandle Timers::after(double delayMs, std::weak_ptr<const void> owner, std::function<void()> fn) {
  return add(delayMs, 0, 1, true, std::move(owner), [fn = std::move(fn)](const TimerEvent&) { fn(); });
}

TaskHandle Timers::every(double intervalMs, int count, std::weak_ptr<const void> owner, TimerCallback fn) {
  return add(intervalMs, intervalMs, count, true, std::move(owner), std::move(fn));
}

TaskHandle Timers::add(double delayMs, double interval, int count, bool hasOwner, std::weak_ptr<const void> owner,
                       TimerCallback fn) {
  Entry e;
  // A negative, NaN or infinite delay counts as zero, so the timer is due at the next update().
  e.due = clock_.nowMs() + std::max(0.0, std::isfinite(delayMs) ? delayMs : 0.0);
  // A repeating timer with no interval would fire once per frame, never in a burst.
  e.interval = std::max(0.0, std::isfinite(interval) ? interval : 0.0);
  e.remaining = count;
  e.order = nextOrder_++;
  e.hasOwner = hasOwner;
  e.owner = std::move(owner);
  e.state = std::make_shared<TaskState>();
  e.fn = std::move(fn);
  TaskHandle handle(e.state);
  entries_.push_back(std::move(e));
  return handle;
}

int Timers::update() {
  const double now = clock_.nowMs();
  int fired = 0;
  const uint64_t horizon = nextOrder_;  // timers made during this update wait for the next one
  for (;;) {
    // Searched afresh for each firing, because a callback may cancel or add timers; the pointer is
    // not used once the callback starts.
    Entry* next = nullptr;
    for (auto& e : entries_) {
      if (e.order >= horizon || !e.state->active() || e.due > now) continue;
      if (!next || e.due < next->due || (e.due == next->due && e.order < next->order)) next = &e;
    }
    if (!next) break;
    if (next->hasOwner && next->owner.expired()) {
      // The flag makes the next search skip this entry, and it does not count as fired.
      next->state->cancelled = true;
      continue;
    }
    next->fired++;
    TimerEvent ev{next->fired, TaskHandle(next->state)};
    const bool last = next->remaining > 0 && next->fired >= next->remaining;
    if (last) {
      // Set before the callback runs, so during the last firing the handle already reads as
      // inactive.
      next->state->finished = true;
    } else {
      // A repeating timer fires at most once per frame, however far behind it is.
      next->due += next->interval;
      // With interval 100, due 100 and now 350, the new due time 200 has already passed, so it
      // moves to just after 350 and the missed firings are dropped. Without this, an endless timer
      // with a zero interval could keep the loop from ending.
      if (next->due <= now) next->due = std::nextafter(now, now + 1);
    }
    auto fn = next->fn;  // the callback may add timers, which can move `entries_`
    ++fired;
    errors_.run("timer", [&] { fn(ev); });
  }
  std::erase_if(entries_, [](const Entry& e) { return !e.state->active(); });
  return fired;
}

std::optional<double> Timers::nextDueMs() const {
  std::optional<double> next;
  for (const auto& e : entries_)
    if (e.state->active() && (!next || e.due < *next)) next = e.due;
  return next;
}

size_t Timers::pending() const {
  return size_t(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.state->active(); }));
}

void Timers::cancelAll() {
  for (auto& e : entries_) e.state->cancelled = true;
  entries_.clear();
}

}  // namespace engine
