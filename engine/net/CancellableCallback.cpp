/*
 * Ties a callback to a handle through one shared task state, which is checked before each event
 * and finished by Ended.
 */
#include "engine/net/Http.h"

namespace engine::net {

CancellableCallback cancellable(HttpCallback done) {
  auto state = std::make_shared<TaskState>();
  TaskHandle handle(state);
  HttpCallback call = [state, done = std::move(done)](const HttpEvent& event) {
    if (!state->active()) return;
    // Set before the callback runs, so the callback finds its task already finished.
    if (event.phase == HttpEvent::Phase::Ended) state->finished = true;
    if (done) done(event);
  };
  return {std::move(call), std::move(handle)};
}

}  // namespace engine::net
