/*
 * Starts a program as a child process in a work folder, waits for it, and hands back its exit
 * status, peak memory and output. Every kind of run goes through spawnAndWait, whose Interrupt
 * decides whether the child is left to finish, signalled after a delay, or signalled once a file
 * appears. A headless run writes a script file first and, once the child has ended, reads back the
 * JSON files its dump commands name. Output passes through fixed file names, so runs at the same
 * time need separate work folders.
 */
#include "tests/support/RunProgram.h"

#include <algorithm>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>
#include <sstream>

extern char** environ;

namespace testsupport {
namespace {

std::string slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}


// What to do while the program runs: wait `delayMs`, or until `untilFile` exists, then send
// `signal`; a program still running `limitMs` later is killed.
struct Interrupt {
  // Used only when untilFile is empty; if signal is 0 as well, the program is simply awaited.
  int delayMs = 0;
  int signal = 0;
  std::filesystem::path untilFile;
  int limitMs = 0;
};

// The test's environment with `extra` (NAME=VALUE) in place of any setting of the same name.
std::vector<std::string> environmentWith(const std::vector<std::string>& extra) {
  std::vector<std::string> out(extra);
  // Keeps the '=' in the name, so PATH=/bin gives PATH= and cannot match PATHEXT=.
  auto named = [](const std::string& setting) { return setting.substr(0, setting.find('=') + 1); };
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string setting(*e);
    if (std::none_of(extra.begin(), extra.end(), [&](const std::string& x) { return named(x) == named(setting); }))
      out.push_back(setting);
  }
  return out;
}

// A run keeps its saved state and caches in its own work folder unless the test names others:
// the user's folders are shared by every test running at once (and by every earlier run), so a
// test reading them would start from whatever launch count, settings and rating answer the
// last test left there.
std::vector<std::string> withOwnFolders(std::vector<std::string> env, const std::filesystem::path& workDir) {
  // Absolute, because the child reads these paths after changing into workDir: a relative run1
  // would end up as run1/run1/.data.
  const auto folder = std::filesystem::absolute(workDir);
  for (const auto& [name, sub] : {std::pair{"XDG_DATA_HOME=", ".data"}, std::pair{"XDG_CACHE_HOME=", ".cache"}}) {
    // A copy: clang 14 (the sanitizer build's) cannot capture a structured binding.
    const std::string prefix = name;
    if (std::none_of(env.begin(), env.end(), [&](const std::string& e) { return e.rfind(prefix, 0) == 0; }))
      env.push_back(prefix + (folder / sub).string());
  }
  return env;
}

ProgramRun spawnAndWait(const std::filesystem::path& binary, const std::vector<std::string>& args,
                        const std::filesystem::path& workDir, const Interrupt& interrupt,
                        const std::vector<std::string>& env = {}) {
  ProgramRun run;
  const auto outFile = workDir / ".stdout", errFile = workDir / ".stderr";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // File actions run in the order added, so this one comes last: with a relative workDir the
  // output paths are relative too and must be opened from the test's own folder.
  posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());

  std::vector<std::string> argvStore{binary.string()};
  argvStore.insert(argvStore.end(), args.begin(), args.end());
  // These pointers lead into argvStore, which must be complete before they are taken and must
  // outlive the spawn.
  std::vector<char*> argv;
  for (auto& a : argvStore) argv.push_back(a.data());
  argv.push_back(nullptr);

  // The folder defaults are added first, so they count as given settings and replace the user's
  // own XDG values.
  std::vector<std::string> envStore = environmentWith(withOwnFolders(env, workDir));
  std::vector<char*> envp;
  for (auto& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);

  pid_t pid = 0;
  const int rc = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    run.err = "cannot start " + binary.string();
    return run;
  }
  int status = 0;
  struct rusage usage {};
  // True once the child has ended and been collected; with WNOHANG, wait4 returns 0 while it still
  // runs. After a true result the pid is no longer the child's, so it must not be waited for or
  // signalled again.
  auto reap = [&](int options) {
    pid_t r;
    while ((r = wait4(pid, &status, options, &usage)) < 0 && errno == EINTR) {
    }
    return r == pid;
  };
  bool done = false;
  if (!interrupt.untilFile.empty()) {
    const auto start = std::chrono::steady_clock::now();
    auto elapsedMs = [&] {
      return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    };
    // Reaping comes first in the condition, so a program that ends by itself sets done and is not
    // signalled.
    while (!(done = reap(WNOHANG)) && !std::filesystem::exists(workDir / interrupt.untilFile) &&
           elapsedMs() < interrupt.limitMs)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (!done) kill(pid, interrupt.signal);
    // The clock still counts from the start: with a limit of 120000 the signal goes out after
    // about 120 s at the latest and SIGKILL after about 240 s, however early the file appeared.
    while (!done && !(done = reap(WNOHANG)) && elapsedMs() < 2 * interrupt.limitMs)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (!done) kill(pid, SIGKILL);
  } else if (interrupt.signal != 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(interrupt.delayMs));
    // A child that has already ended stays a zombie until reaped, so its pid cannot yet belong to
    // another process.
    kill(pid, interrupt.signal);
  }
  if (!done) reap(0);
  // A program that catches the signal and exits reports its own status; one ended by a signal
  // gives -1.
  run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.peakRssKb = usage.ru_maxrss;
  run.out = slurp(outFile);
  run.err = slurp(errFile);
  return run;
}

}  // namespace

ProgramRun runBinary(const std::filesystem::path& binary, const std::vector<std::string>& args,
                     const std::filesystem::path& workDir, const std::vector<std::string>& env) {
  return spawnAndWait(binary, args, workDir, {}, env);
}

ProgramRun runUntilSignal(const std::filesystem::path& binary, const std::vector<std::string>& args,
                          const std::filesystem::path& workDir, int delayMs, int signal) {
  return spawnAndWait(binary, args, workDir, {.delayMs = delayMs, .signal = signal});
}

ProgramRun runUntilFile(const std::filesystem::path& binary, const std::vector<std::string>& args,
                        const std::filesystem::path& workDir, const std::filesystem::path& file, int signal,
                        int limitMs) {
  return spawnAndWait(binary, args, workDir, {.signal = signal, .untilFile = file, .limitMs = limitMs});
}

ProgramRun runHeadless(const std::filesystem::path& binary, const std::vector<std::string>& args,
                       const std::string& script, const std::filesystem::path& workDir,
                       const std::vector<std::string>& env) {
  const auto scriptFile = workDir / "run.script";
  {
    // The inner block closes the stream, so the whole script is written out before the program
    // starts.
    std::ofstream out(scriptFile, std::ios::binary);
    out << script;
  }
  std::vector<std::string> all{"--headless", "--script", scriptFile.string()};
  all.insert(all.end(), args.begin(), args.end());
  // The game's tests never reach real hosts: unless a test names its own local server,
  // analytics and the promotion server point at a closed port on this machine.
  if (binary.filename() == "quarrytale") {
    auto given = [&](const char* flag) { return std::find(args.begin(), args.end(), flag) != args.end(); };
    if (!given("--analytics-url")) all.insert(all.end(), {"--analytics-url", "http://127.0.0.1:9/collect"});
    if (!given("--promo-url")) all.insert(all.end(), {"--promo-url", "http://127.0.0.1:9/xp/"});
  }
  ProgramRun run = runBinary(binary, all, workDir, env);
  run.scriptFile = scriptFile;

  std::istringstream lines(script);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line.substr(0, line.find('#')));
    std::string cmd, file;
    if (!(words >> cmd >> file) || cmd != "dump") continue;
    const std::filesystem::path path = std::filesystem::path(file).is_absolute() ? std::filesystem::path(file) : workDir / file;
    // Files are read after the run, so a name dumped twice gives its last content both times. A
    // missing or malformed file is skipped, leaving dumps with fewer entries than the script has
    // dump commands.
    auto parsed = nlohmann::json::parse(slurp(path), nullptr, false);
    if (parsed.is_discarded()) continue;
    run.dumps.push_back(parsed);
    run.dumpByFile[file] = parsed;
  }
  return run;
}

std::optional<nlohmann::json> findNode(const nlohmann::json& tree, const std::string& name) {
  if (tree.is_object()) {
    // A parent is tested before its children, so it wins over a descendant of the same name.
    if (tree.value("name", "") == name) return tree;
    if (tree.contains("children"))
      for (const auto& c : tree["children"])
        if (auto found = findNode(c, name)) return found;
  }
  return std::nullopt;
}

}  // namespace testsupport
