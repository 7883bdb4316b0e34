#pragma once
// A file opened for reading only when it is a regular file. A FIFO, a device or a folder in a
// file's place is refused without blocking: opening a FIFO waits for a writer for ever, and a
// device may never end. The check and the read use the one opened file, so nothing can be
// swapped in between.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace engine::io {

class RegularFile {
public:
  explicit RegularFile(const std::filesystem::path& path);
  ~RegularFile();
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;

  explicit operator bool() const { return file_ != nullptr; }
  // Open for reading from its start; null when refused.
  std::FILE* get() const { return file_; }
  std::uintmax_t size() const { return size_; }
  // Nothing is there: the caller says what a missing file means, if anything.
  bool missing() const { return missing_; }
  // Why it is not open, for a log line: "is not a regular file", "cannot be read (Permission denied)".
  const std::string& problem() const { return problem_; }

  // The rest of the file from where it stands; nothing when a read fails.
  std::optional<std::string> readAll();

private:
  std::FILE* file_ = nullptr;
  std::uintmax_t size_ = 0;
  bool missing_ = false;
  std::string problem_;
};

}  // namespace engine::io
