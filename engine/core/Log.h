#pragma once
// One diagnostic line per call, on standard output, as plain text.
// Tests swap the sink to read what the game said.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using LogSink = std::function<void(std::string_view line)>;

void logLine(std::string_view line);

// Replaces the sink; returns the previous one. An empty sink restores standard output.
LogSink setLogSink(LogSink sink);

// Collects every line logged while it lives (tests). A worker thread (HTTP) may log while
// the test reads, so every access takes the capture's lock and readers get a copy.
class LogCapture {
public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> lines() const;
  bool contains(std::string_view text) const;
  size_t count(std::string_view text) const;
  void clear();

private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;  // guarded by mutex_
  LogSink previous_;
};

}  // namespace engine
