// The log capture while another thread logs, as the HTTP worker does during a test.
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace engine {
namespace {

TEST(LogCapture, ReadsWhileAWorkerLogsSeeWholeLinesAndMissNone) {
  LogCapture log;
  constexpr int kLines = 2000;
  std::atomic<bool> started{false};
  std::thread worker([&] {
    started = true;
    for (int i = 0; i < kLines; ++i) logLine("worker line " + std::to_string(i));
  });
  while (!started) std::this_thread::yield();
  // Without the capture's lock the vector can grow under these reads (the sanitizer build
  // reports it as a use after free).
  size_t seen = 0;
  while (seen < size_t(kLines)) {
    const auto lines = log.lines();
    ASSERT_GE(lines.size(), seen);
    seen = lines.size();
    if (!lines.empty()) {
      EXPECT_EQ(lines.back().rfind("worker line ", 0), 0u);
    }
    EXPECT_GE(log.count("worker line"), seen) << "nothing seen is lost";
  }
  worker.join();
  EXPECT_EQ(log.count("worker line"), size_t(kLines));
}

}  // namespace
}  // namespace engine
