/*
 * Sends each line to the installed sink or, without one, to standard output, flushed at once. One
 * mutex covers both writing and swapping, so lines from different threads don't mix.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {
// Worker threads (HTTP) may log too, so the sink is guarded.
std::mutex& sinkMutex() {
  static std::mutex m;
  return m;
}
LogSink& sinkSlot() {
  static LogSink sink;
  return sink;
}
}  // namespace

void logLine(std::string_view line) {
  std::lock_guard lock(sinkMutex());
  if (sinkSlot()) {
    // Runs with the lock held, so a sink must not call logLine() or setLogSink() itself.
    sinkSlot()(line);
    return;
  }
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

LogSink setLogSink(LogSink sink) {
  std::lock_guard lock(sinkMutex());
  LogSink previous = std::move(sinkSlot());
  sinkSlot() = std::move(sink);
  return previous;
}

LogCapture::LogCapture() {
  // The sink holds this object's address, so the capture must stay in place until its destructor
  // swaps it out.
  previous_ = setLogSink([this](std::string_view line) {
    std::lock_guard lock(mutex_);
    lines_.emplace_back(line);
  });
}

// Captures that overlap must end in reverse order of creation, or a finished one's sink is put
// back.
LogCapture::~LogCapture() { setLogSink(std::move(previous_)); }

std::vector<std::string> LogCapture::lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

void LogCapture::clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

bool LogCapture::contains(std::string_view text) const { return count(text) > 0; }

// Counts matching lines, not occurrences: a line holding the text twice adds one.
size_t LogCapture::count(std::string_view text) const {
  std::lock_guard lock(mutex_);
  size_t n = 0;
  for (const auto& l : lines_)
    if (l.find(text) != std::string::npos) ++n;
  return n;
}

}  // namespace engine
