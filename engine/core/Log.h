#pragma once
// One diagnostic line per call, on standard output, as plain text.
// Tests swap the sink to read what the game said.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using LogSink = std::function<void(std::string_view line)>;

void logLine(std::string_view line);

// Replaces the sink; returns the previous one. An empty sink restores standard output.
LogSink setLogSink(LogSink sink);

// Collects every line logged while it lives (tests).
class LogCapture {
public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(std::string_view text) const;
  size_t count(std::string_view text) const;
  void clear() { lines_.clear(); }

private:
  std::vector<std::string> lines_;
  LogSink previous_;
};

}  // namespace engine
