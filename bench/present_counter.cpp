// Preloaded into a program run by bench-window.sh: counts its SDL_RenderPresent calls and keeps
// the count, as a decimal number, at the start of the file named by QT_PRESENT_COUNT_FILE, so
// the script can read how many frames were presented between two moments.
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
  using Present = void (*)(SDL_Renderer*);
  static const auto real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
  static const int fd = [] {
    const char* path = std::getenv("QT_PRESENT_COUNT_FILE");
    return path ? open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0644) : -1;
  }();
  static long long presents = 0;
  real(renderer);
  if (fd < 0) return;
  char line[32];
  // Fixed width, so a shorter number never leaves digits of a longer one behind.
  const int n = std::snprintf(line, sizeof line, "%20lld\n", ++presents);
  if (pwrite(fd, line, size_t(n), 0) != n) return;
}
