#pragma once
// The one place an exception escaping a handler ends up. The loop wraps every handler it
// calls (touch, key, timer, tween, completion, scene event, frame listener) in run(); an
// exception goes to the registered handler, and when that is missing or answers "not
// handled" the full message is logged. Either way the loop carries on.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

using UnhandledErrorHandler = std::function<bool(const std::string& message)>;

class ErrorReporter {
public:
  void setHandler(UnhandledErrorHandler handler) { handler_ = std::move(handler); }

  // Runs fn; an exception becomes report(). `where` names the kind of handler for the log.
  template <class Fn>
  void run(std::string_view where, Fn&& fn) {
    try {
      fn();
    } catch (const std::exception& e) {
      report(where, e.what());
    } catch (...) {
      report(where, "unknown exception");
    }
  }

  void report(std::string_view where, const std::string& message);

private:
  UnhandledErrorHandler handler_;
  bool inHandler_ = false;
};

}  // namespace engine
