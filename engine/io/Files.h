#pragma once
// The three directories the game reads and writes, and whole-file access to them.
// Writes are atomic: a temporary file beside the target, flushed, then renamed over it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::io {

enum class Dir { Documents, Caches, Resources };

// Reads a whole file; nothing when it cannot be opened or read, or is no regular file (a FIFO
// or a device in its place is never opened for reading: see RegularFile).
std::optional<std::string> readFile(const std::filesystem::path& path);

// Writes the whole file atomically; false (and the old file untouched) when that fails.
bool writeFileAtomic(const std::filesystem::path& path, std::string_view data);

// A file name from outside (a server, a configuration) is usable only as one plain
// path component: not empty, no '/', '\\', no leading '.', no control characters.
bool isPlainFileName(std::string_view name);

// A resource's density variant: "a/b.png" + "@2x" -> "a/b@2x.png" (an empty suffix: the path).
std::string variantPath(const std::string& path, const std::string& suffix);
// The denser files a picture may have beside its plain one, "@<k>x" holding k times its pixels.
inline constexpr int kDenserVariants[] = {2, 3, 4, 8};
// `path`'s variant of k times its pixels: "a/b.png", 2 -> "a/b@2x.png".
std::string denserVariant(const std::string& path, int k);
// The plain file a variant stands for: "a/b@2x.png" -> "a/b.png" (a plain path as it is).
std::string plainVariant(const std::string& path);

class FileSystem {
public:
  FileSystem(std::filesystem::path documents, std::filesystem::path caches, std::filesystem::path resources);

  const std::filesystem::path& dir(Dir d) const;
  // `name` is relative to the directory ("Resource/Images/x.png", "data.json").
  std::filesystem::path path(Dir d, std::string_view name) const;

  std::optional<std::string> read(Dir d, std::string_view name) const;
  bool write(Dir d, std::string_view name, std::string_view data) const;
  bool remove(Dir d, std::string_view name) const;
  // True when the file is a regular file that can be opened for reading.
  bool exists(Dir d, std::string_view name) const;
  // The file's size in bytes; nothing when there is no such file.
  std::optional<std::uintmax_t> size(Dir d, std::string_view name) const;

private:
  std::filesystem::path documents_, caches_, resources_;
};

}  // namespace engine::io
