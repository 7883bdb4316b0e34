// Preloaded into a program a benchmark starts, around its SDL_RenderPresent:
//   QT_PRESENT_PROBE_FD=N (bench_startup): the first present is timed (CLOCK_MONOTONIC, shared
//     by every process of the machine), written to descriptor N, and the program ends there, so
//     only the way to the first present counts;
//   QT_PRESENT_COUNT_FILE=PATH (bench-window.sh): the presents are counted and the count kept,
//     as a decimal number, at the start of PATH, so the script can read how many frames were
//     presented between two moments.
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

void reportFirstPresent(const char* fd) {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  char line[64];
  const int n = std::snprintf(line, sizeof line, "%lld\n", (long long)t.tv_sec * 1000000000LL + t.tv_nsec);
  if (write(std::atoi(fd), line, size_t(n)) != n) _exit(3);
  _exit(0);
}

void countPresent() {
  static const int fd = [] {
    const char* path = std::getenv("QT_PRESENT_COUNT_FILE");
    return path ? open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0644) : -1;
  }();
  static long long presents = 0;
  if (fd < 0) return;
  char line[32];
  // Fixed width, so a shorter number never leaves digits of a longer one behind.
  const int n = std::snprintf(line, sizeof line, "%20lld\n", ++presents);
  if (pwrite(fd, line, size_t(n), 0) != n) return;
}

}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
  using Present = void (*)(SDL_Renderer*);
  static const auto real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
  real(renderer);
  if (const char* fd = std::getenv("QT_PRESENT_PROBE_FD")) reportFirstPresent(fd);
  countPresent();
}
