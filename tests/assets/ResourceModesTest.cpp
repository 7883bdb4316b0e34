// The resource tree is installed or served for other users than the one who built it: every
// file must be readable by all and every folder open to all, whatever the builder's umask.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

mode_t resourceModeOf(const fs::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(ResourceModes, FilesAre0644AndFoldersAre0755) {
  const fs::path root = QT_DEFAULT_RESOURCE_DIR;
  ASSERT_TRUE(fs::is_directory(root)) << root;
  std::vector<std::string> wrong;
  auto check = [&](const fs::path& p, mode_t want) {
    const mode_t mode = resourceModeOf(p);
    if (mode != want) wrong.push_back(fs::relative(p, root).string() + " is " + std::to_string(mode >> 6) +
                                      std::to_string((mode >> 3) & 7) + std::to_string(mode & 7));
  };
  check(root, 0755);
  size_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_symlink()) {
      wrong.push_back(fs::relative(entry.path(), root).string() + " is a symbolic link");
    } else if (entry.is_directory()) {
      check(entry.path(), 0755);
    } else {
      ++files;
      check(entry.path(), 0644);
    }
  }
  EXPECT_GT(files, 0u);
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " of " << files << " files and their folders have the wrong mode, "
                             << "the first: " << ::testing::PrintToString(
                                    std::vector<std::string>(wrong.begin(), wrong.begin() + std::min<size_t>(5, wrong.size())));
}

}  // namespace
