#include "engine/core/Tasks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Timers.h"

namespace engine {
namespace {

// A scope forgets finished work each time it grows by 64; whatever the pattern of finished and
// pending work around those points, pending() counts every pending task and cancelAll()
// cancels every one of them, each once.
TEST(TaskScopes, ForgettingFinishedWorkNeverLosesPendingWork) {
  const struct {
    const char* name;
    bool (*finished)(int i);
  } patterns[] = {
      {"none finished", [](int) { return false; }},
      {"every other finished", [](int i) { return i % 2 == 0; }},
      {"all but every 64th finished", [](int i) { return i % 64 != 63; }},
      {"the first 64 finished", [](int i) { return i < 64; }},
      {"only the last of each 64 pending", [](int i) { return i % 64 != 0; }},
  };
  for (const int count : {63, 64, 65, 127, 128, 129, 300}) {
    for (const auto& pattern : patterns) {
      SCOPED_TRACE(std::string(pattern.name) + ", " + std::to_string(count) + " tasks");
      int cancelled = 0, expected = 0;
      std::vector<std::shared_ptr<TaskState>> states;
      {
        TaskScope scope;
        for (int i = 0; i < count; ++i) {
          auto state = std::make_shared<TaskState>();
          state->onCancel = [&cancelled] { ++cancelled; };
          scope.add(TaskHandle(state));
          // Run out after it was added, as work does: the scope finds out when it next forgets.
          if (pattern.finished(i)) state->finished = true;
          else ++expected;
          states.push_back(state);
        }
        EXPECT_EQ(scope.pending(), size_t(expected));
      }
      EXPECT_EQ(cancelled, expected) << "every pending task cancelled with the scope, once";
      for (const auto& state : states) EXPECT_FALSE(state->active());
    }
  }
}

// What a task's cancellation does may cancel again (itself, or its whole scope): each task's
// onCancel still runs once.
TEST(TaskScopes, CancellingAgainFromInsideACancellationRunsEachOnce) {
  TaskScope scope;
  std::vector<int> runs(3, 0);
  std::vector<TaskHandle> handles;
  std::vector<std::shared_ptr<TaskState>> states;  // as the services doing the work hold them
  for (size_t i = 0; i < runs.size(); ++i) {
    auto state = states.emplace_back(std::make_shared<TaskState>());
    state->onCancel = [&, i] {
      ++runs[i];
      handles[i].cancel();
      scope.cancelAll();
    };
    handles.push_back(scope.add(TaskHandle(state)));
  }
  handles[1].cancel();
  scope.cancelAll();
  EXPECT_EQ(runs, (std::vector<int>{1, 1, 1}));
}

// A timer's callback cancels another timer due in the same frame (it does not fire), then the
// scope both belong to (the rest do not fire either); what it starts in the scope afterwards
// runs: the scope goes on being used.
TEST(TaskScopes, ACallbackCancelsWorkDueInTheSameFrameAndItsOwnScope) {
  Clock clock;
  ErrorReporter errors;
  Timers timers{clock, errors};
  TaskScope scope;
  std::vector<std::string> fired;
  TaskHandle second;
  scope.add(timers.after(10, [&] {
    fired.push_back("first");
    second.cancel();
    scope.cancelAll();
    scope.add(timers.after(10, [&] { fired.push_back("started after the cancel"); }));
  }));
  second = scope.add(timers.after(10, [&] { fired.push_back("second"); }));
  scope.add(timers.after(10, [&] { fired.push_back("third"); }));
  scope.add(timers.every(5, 0, [&](const TimerEvent& e) {
    fired.push_back("repeating");
    e.handle.cancel();
  }));
  for (int frame = 1; frame <= 3; ++frame) {
    clock.setNow(frame * 10.0);
    timers.update();
  }
  EXPECT_EQ(fired, (std::vector<std::string>{"repeating", "first", "started after the cancel"}));
  EXPECT_EQ(scope.pending(), 0u);
}

}  // namespace
}  // namespace engine
