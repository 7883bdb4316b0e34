#include "engine/core/Errors.h"

#include "engine/core/Log.h"

namespace engine {

void ErrorReporter::report(std::string_view where, const std::string& message) {
  bool handled = false;
  // An exception thrown by the handler itself is logged, never fed back into it.
  if (handler_ && !inHandler_) {
    inHandler_ = true;
    try {
      handled = handler_(message);
    } catch (const std::exception& e) {
      logLine(std::string("Unhandled error handler failed: ") + e.what());
    } catch (...) {
      logLine("Unhandled error handler failed");
    }
    inHandler_ = false;
  }
  if (!handled) logLine("Unhandled error in " + std::string(where) + ": " + message);
}

}  // namespace engine
