#include "engine/io/Files.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/TempDir.h"

namespace engine::io {
namespace {

using testsupport::TempDirTest;

// Names in the folder other than `keep` (a temporary file left behind shows up here).
std::vector<std::string> othersIn(const std::filesystem::path& dir, const std::string& keep) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename() != keep) out.push_back(e.path().filename().string());
  return out;
}

TEST_F(TempDirTest, AtomicWriteReplacesTheWholeFileAndLeavesNothingBeside) {
  // The old content is much longer than the new, so a write in place without truncation would
  // leave a visible tail.
  const auto file = tmp.write("data.json", std::string(10000, 'o'));
  ASSERT_TRUE(writeFileAtomic(file, "new"));
  EXPECT_EQ(tmp.read("data.json"), "new");
  EXPECT_TRUE(othersIn(tmp.path(), "data.json").empty());
}

TEST_F(TempDirTest, AtomicWriteMakesMissingFolders) {
  ASSERT_TRUE(writeFileAtomic(tmp / "a/b/c.txt", "x"));
  EXPECT_EQ(tmp.read("a/b/c.txt"), "x");
}

// The writer runs out of room half-way (a file size limit in a child process, as a full
// disk would): the old file must stay exactly as it was, with no half-written file beside it.
TEST_F(TempDirTest, WriteCutShortLeavesTheOldFile) {
  const std::string old = "{\"collected\": [1, 2, 3]}";
  const auto file = tmp.write("data.json", old);
  // The size limit applies to a whole process; setting it in a child leaves the test runner's own
  // writes alone.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // By default this signal kills the process. Ignored, it lets the write fail with an error that
    // writeFileAtomic can report.
    std::signal(SIGXFSZ, SIG_IGN);
    // The child wants to write 1048576 bytes but may write 4096 to a file, so it fails after a
    // part has been written.
    rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    // _exit ends the child here, so it neither runs the rest of the test nor the exit handlers
    // inherited from the parent. Code 1 stands for a reported failure.
    _exit(writeFileAtomic(file, std::string(1 << 20, 'x')) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // The exit code has a meaning only if the child ended by itself and not by a signal.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1) << "the failed write is reported";
  EXPECT_EQ(tmp.read("data.json"), old);
  EXPECT_TRUE(othersIn(tmp.path(), "data.json").empty());
}

TEST_F(TempDirTest, WriteThatCannotReplaceTheTargetFailsAndCleansUp) {
  // A folder that is not empty cannot be replaced by renaming a file onto it, so the last step of
  // the write fails.
  std::filesystem::create_directories(tmp / "taken/inside");
  EXPECT_FALSE(writeFileAtomic(tmp / "taken", "x"));
  EXPECT_TRUE(std::filesystem::is_directory(tmp / "taken/inside"));
  EXPECT_TRUE(othersIn(tmp.path(), "taken").empty());
}

TEST_F(TempDirTest, FileSystemReadsWritesAndRemovesButNeverWritesResources) {
  FileSystem fs(tmp / "docs", tmp / "caches", tmp / "res");
  EXPECT_TRUE(fs.write(Dir::Documents, "data.json", "{}"));
  EXPECT_TRUE(fs.write(Dir::Caches, "img/a.png", "png"));
  EXPECT_EQ(fs.read(Dir::Documents, "data.json"), "{}");
  EXPECT_TRUE(fs.exists(Dir::Caches, "img/a.png"));
  EXPECT_FALSE(fs.write(Dir::Resources, "x.txt", "x"));
  EXPECT_FALSE(std::filesystem::exists(tmp / "res/x.txt"));
  EXPECT_TRUE(fs.remove(Dir::Documents, "data.json"));
  EXPECT_FALSE(fs.read(Dir::Documents, "data.json"));
  // The file is already gone, so a second removal reports false.
  EXPECT_FALSE(fs.remove(Dir::Documents, "data.json"));
  EXPECT_FALSE(fs.exists(Dir::Documents, "none"));
}

// Opening a FIFO for reading waits for a writer that never comes: whatever stands in a file's
// place that is not a regular file is no file, at once.
TEST_F(TempDirTest, OnlyRegularFilesAreReadOrCountAsThere) {
  ASSERT_EQ(::mkfifo((tmp / "fifo.json").c_str(), 0644), 0);
  std::filesystem::create_directory(tmp / "folder.json");
  tmp.write("plain.json", "{}");
  const FileSystem files(tmp.path(), tmp.path(), tmp.path());
  for (const char* name : {"fifo.json", "folder.json", "missing.json"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(readFile(tmp / name), std::nullopt);
    EXPECT_EQ(files.read(Dir::Documents, name), std::nullopt);
    EXPECT_FALSE(files.exists(Dir::Caches, name));
  }
  EXPECT_EQ(files.read(Dir::Documents, "plain.json"), "{}");
  EXPECT_TRUE(files.exists(Dir::Caches, "plain.json"));
  // Replacing the FIFO with a real file works as over any other file.
  EXPECT_TRUE(files.write(Dir::Documents, "fifo.json", "[]"));
  EXPECT_EQ(files.read(Dir::Documents, "fifo.json"), "[]");
}

TEST(PlainFileName, OnlyOnePathComponentWithoutTricks) {
  const struct {
    const char* name;
    bool plain;
  } cases[] = {{"icon.png", true}, {"a b.png", true},     {"", false},        {".", false},
               {"..", false},      {".hidden", false},    {"a/b.png", false}, {"../x", false},
               {"a\\b", false},    {"a\nb", false},       {"/etc/passwd", false}};
  for (const auto& c : cases) EXPECT_EQ(isPlainFileName(c.name), c.plain) << c.name;
}

}  // namespace
}  // namespace engine::io
