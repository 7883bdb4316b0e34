#pragma once
// A fresh, empty folder for one test, deleted with everything in it afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace testsupport {

class TempDir {
public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }
  // Writes a file (parent folders made as needed); returns its path.
  std::filesystem::path write(std::string_view name, std::string_view contents) const;
  // The file's contents, empty when it cannot be read.
  std::string read(std::string_view name) const;

private:
  std::filesystem::path path_;
};

// A gtest fixture holding one TempDir as `tmp`.
class TempDirTest : public ::testing::Test {
protected:
  TempDir tmp;
};

}  // namespace testsupport
