#include "engine/io/Files.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "engine/io/Persistence.h"
#include "engine/io/RegularFile.h"

namespace engine::io {

std::optional<std::string> readFile(const std::filesystem::path& path) { return RegularFile(path).readAll(); }

bool writeFileAtomic(const std::filesystem::path& path, std::string_view data) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  // A unique temporary name beside the target, so the rename stays on one file system.
  std::random_device rd;
  auto tmp = path;
  tmp += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(rd());
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const char* p = data.data();
  size_t left = data.size();
  bool ok = true;
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) ok = false;
  // Written, but not kept beyond the run (the browser's storage refused it): a failure all the same.
  if (ok && !keepFile(path)) ok = false;
  if (!ok) {
    // The caller may report why the write failed: the clean-up keeps the reason.
    const int error = errno;
    std::filesystem::remove(tmp, ec);
    errno = error;
  }
  return ok;
}

bool isPlainFileName(std::string_view name) {
  if (name.empty() || name.front() == '.') return false;
  // Unsigned, so the bytes of UTF-8 letters lie above the control range and pass. The leading dot
  // test has already refused "." and "..".
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7f || c == '/' || c == '\\') return false;
  }
  return true;
}

std::string variantPath(const std::string& path, const std::string& suffix) {
  if (suffix.empty()) return path;
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + suffix;
  return path.substr(0, dot) + suffix + path.substr(dot);
}

std::string denserVariant(const std::string& path, int k) { return variantPath(path, "@" + std::to_string(k) + "x"); }

std::string plainVariant(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) dot = path.size();
  // "@" + one digit + "x" just before the extension.
  if (dot >= 3 && path[dot - 3] == '@' && path[dot - 1] == 'x' && std::isdigit(static_cast<unsigned char>(path[dot - 2])))
    return path.substr(0, dot - 3) + path.substr(dot);
  return path;
}

namespace {
// Relative directories (a tester's `--cache-dir cache`) are fixed to the folder the program
// started in, so every service that is handed a path finds the same file.
std::filesystem::path absolutePath(std::filesystem::path p) {
  std::error_code ec;
  auto abs = std::filesystem::absolute(p, ec);
  // Started in /work, "cache/../data" becomes /work/data. If the current folder cannot be
  // determined, the path stays as given.
  return ec ? p : abs.lexically_normal();
}
}  // namespace

FileSystem::FileSystem(std::filesystem::path documents, std::filesystem::path caches, std::filesystem::path resources)
    : documents_(absolutePath(std::move(documents))),
      caches_(absolutePath(std::move(caches))),
      resources_(absolutePath(std::move(resources))) {}

const std::filesystem::path& FileSystem::dir(Dir d) const {
  switch (d) {
    case Dir::Documents: return documents_;
    case Dir::Caches: return caches_;
    case Dir::Resources: break;
  }
  return resources_;
}

std::filesystem::path FileSystem::path(Dir d, std::string_view name) const { return dir(d) / std::filesystem::path(name); }

std::optional<std::string> FileSystem::read(Dir d, std::string_view name) const { return readFile(path(d, name)); }

bool FileSystem::write(Dir d, std::string_view name, std::string_view data) const {
  if (d == Dir::Resources) return false;  // the resource tree is read-only
  return writeFileAtomic(path(d, name), data);
}

bool FileSystem::remove(Dir d, std::string_view name) const {
  std::error_code ec;
  const auto file = path(d, name);
  // False also when there was no such file; the persisted copy is forgotten only after a real
  // removal.
  const bool removed = std::filesystem::remove(file, ec) && !ec;
  if (removed) forgetFile(file);
  return removed;
}

std::optional<std::uintmax_t> FileSystem::size(Dir d, std::string_view name) const {
  std::error_code ec;
  const auto bytes = std::filesystem::file_size(path(d, name), ec);
  // An empty file reports 0, so nullopt is left to mean that the size could not be read.
  if (ec) return std::nullopt;
  return bytes;
}

bool FileSystem::exists(Dir d, std::string_view name) const { return static_cast<bool>(RegularFile(path(d, name))); }

}  // namespace engine::io
