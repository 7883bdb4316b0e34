#include "engine/io/RegularFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine::io {

RegularFile::RegularFile(const std::filesystem::path& path) {
  // Non-blocking, so a FIFO's open returns at once; the flag changes nothing for a regular file.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    missing_ = errno == ENOENT || errno == ENOTDIR;
    if (!missing_) problem_ = std::string("cannot be read (") + std::strerror(errno) + ")";
    return;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    problem_ = "is not a regular file";
    ::close(fd);
    return;
  }
  size_ = std::uintmax_t(st.st_size);
  file_ = ::fdopen(fd, "rb");
  if (file_ == nullptr) {
    problem_ = std::string("cannot be read (") + std::strerror(errno) + ")";
    ::close(fd);
  }
}

RegularFile::~RegularFile() {
  if (file_ != nullptr) std::fclose(file_);
}

std::optional<std::string> RegularFile::readAll() {
  if (file_ == nullptr) return std::nullopt;
  std::string out;
  char buffer[65536];
  for (;;) {
    const size_t n = std::fread(buffer, 1, sizeof buffer, file_);
    out.append(buffer, n);
    if (n < sizeof buffer) break;
  }
  // A damaged disk: half a file is no file.
  if (std::ferror(file_)) {
    problem_ = std::string("cannot be read (") + std::strerror(errno) + ")";
    return std::nullopt;
  }
  return out;
}

}  // namespace engine::io
