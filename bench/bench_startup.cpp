// Cold start: the real program started in a window (SDL's offscreen video driver, no audio
// device) timed from its start to its first present, which is the menu, against two bare SDL
// programs' first present in the same run (bare_window: the same window and renderer, cleared;
// and with the menu's background picture decoded and drawn over the whole window, the least a
// first present that shows a picture costs). present_hook is preloaded into all three: it notes
// the time of the first SDL_RenderPresent and ends the program there. Runs alternate between
// them so a change of the machine's load hits each.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kRuns = 15;

long long monotonicNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

// Milliseconds from the spawn to the first present; nothing if the program ended without one.
std::optional<double> firstPresentMs(const std::vector<std::string>& args, const std::filesystem::path& home) {
  int fds[2];
  if (pipe(fds) != 0) return std::nullopt;
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string v = *e;
    const auto given = [&v](const char* name) { return v.rfind(name, 0) == 0; };
    if (!given("SDL_VIDEODRIVER=") && !given("SDL_AUDIODRIVER=") && !given("LD_PRELOAD=") && !given("HOME=") &&
        !given("XDG_"))
      env.push_back(v);
  }
  env.push_back("SDL_VIDEODRIVER=offscreen");
  env.push_back("SDL_AUDIODRIVER=dummy");
  env.push_back(std::string("LD_PRELOAD=") + QT_BENCH_PROBE);
  env.push_back("QT_PRESENT_PROBE_FD=" + std::to_string(fds[1]));
  env.push_back("HOME=" + home.string());
  std::vector<char*> argv, envp;
  for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const long long started = monotonicNs();
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  std::string line;
  char buf[64];
  ssize_t n = 0;
  while (spawned == 0 && (n = read(fds[0], buf, sizeof buf)) > 0) line.append(buf, size_t(n));
  close(fds[0]);
  if (spawned != 0) return std::nullopt;
  int status = 0;
  waitpid(pid, &status, 0);
  if (line.empty()) return std::nullopt;
  return double(std::atoll(line.c_str()) - started) / 1e6;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main() {
  const auto tmp = std::filesystem::temp_directory_path() / ("qt-bench-startup-" + std::to_string(::getpid()));
  std::vector<double> bare, picture, game;
  for (int i = 0; i < kRuns; ++i) {
    // Every start is a first launch: nothing saved, nothing cached.
    const auto home = tmp / std::to_string(i);
    std::filesystem::create_directories(home);
    const auto b = firstPresentMs({QT_BENCH_BARE}, home);
    const auto p = firstPresentMs({QT_BENCH_BARE, "--picture", QT_BENCH_PICTURE}, home);
    const auto g = firstPresentMs({QT_BENCH_PROGRAM, "--window", "1140x640", "--data-dir", (home / "documents").string(),
                                   "--cache-dir", (home / "caches").string()},
                                  home);
    if (!b || !p || !g) {
      std::fprintf(stderr, "cold start: a program ended without presenting (bare %s, bare with a picture %s, game %s)\n",
                   b ? "ok" : "none", p ? "ok" : "none", g ? "ok" : "none");
      std::filesystem::remove_all(tmp);
      return 1;
    }
    bare.push_back(*b);
    picture.push_back(*p);
    game.push_back(*g);
  }
  std::filesystem::remove_all(tmp);
  const double mb = median(bare), mp = median(picture), mg = median(game);
  const auto least = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
  std::printf("cold start to the first present (%d runs each, offscreen video): game median %.1f ms (min %.1f); "
              "bare SDL window cleared median %.1f ms (min %.1f): %.2f x; bare SDL window with the menu's background "
              "decoded and drawn median %.1f ms (min %.1f): %.2f x (target <= 1.5 x)\n",
              kRuns, mg, least(game), mb, least(bare), mg / mb, mp, least(picture), mg / mp);
  return 0;
}
