// Preloaded into a program started by bench_startup: its first SDL_RenderPresent is timed
// (CLOCK_MONOTONIC, shared by every process of the machine), written to the descriptor named by
// QT_PRESENT_PROBE_FD, and the program ends there, so only the way to the first present counts.
#include <SDL.h>
#include <dlfcn.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
  using Present = void (*)(SDL_Renderer*);
  static const auto real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
  real(renderer);
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  const char* fd = std::getenv("QT_PRESENT_PROBE_FD");
  if (!fd) return;
  char line[64];
  const int n = std::snprintf(line, sizeof line, "%lld\n", (long long)t.tv_sec * 1000000000LL + t.tv_nsec);
  if (write(std::atoi(fd), line, size_t(n)) != n) _exit(3);
  _exit(0);
}
