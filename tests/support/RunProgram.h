#pragma once
// Runs a program binary in the headless driver: the script text is written to a file in
// `workDir`, the program runs there (so relative screenshot and dump paths land in it) with
// `--headless --script FILE` and the given arguments, and every file named by a `dump`
// command is read back as JSON. The game itself also gets closed local addresses for
// analytics and the promotion server, unless the arguments name their own.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace testsupport {

struct ProgramRun {
  int exitStatus = -1;  // the program's exit status; -1 when it could not run or was killed
  long peakRssKb = 0;   // the program's peak resident memory, from the kernel's account of it
  std::string out, err;
  std::vector<nlohmann::json> dumps;            // in the order of the script's dump commands
  std::map<std::string, nlohmann::json> dumpByFile;  // file name as written in the script -> its last content
  std::filesystem::path scriptFile;
};

// `env` holds NAME=VALUE settings added to the test's own environment (they win over it).
ProgramRun runHeadless(const std::filesystem::path& binary, const std::vector<std::string>& args,
                       const std::string& script, const std::filesystem::path& workDir,
                       const std::vector<std::string>& env = {});

// Runs `binary` with `args` in `workDir`, collecting exit status, stdout and stderr.
ProgramRun runBinary(const std::filesystem::path& binary, const std::vector<std::string>& args,
                     const std::filesystem::path& workDir, const std::vector<std::string>& env = {});

// Same, but sends `signal` to the program after `delayMs` of real time and then waits for it.
ProgramRun runUntilSignal(const std::filesystem::path& binary, const std::vector<std::string>& args,
                          const std::filesystem::path& workDir, int delayMs, int signal);

// Same, but sends `signal` once `file` (relative to `workDir`) exists, so the signal finds
// the program at a known point of its script; SIGKILL after `limitMs` when it is still running.
ProgramRun runUntilFile(const std::filesystem::path& binary, const std::vector<std::string>& args,
                        const std::filesystem::path& workDir, const std::filesystem::path& file, int signal,
                        int limitMs = 120000);

// The first node of a dumped tree with this name (depth first), or nothing.
std::optional<nlohmann::json> findNode(const nlohmann::json& tree, const std::string& name);

}  // namespace testsupport
