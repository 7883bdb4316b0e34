#pragma once
// Where the platform keeps written files beyond the run. On the desktop the file system
// already does; in the browser the files live in memory and each write is copied at once,
// synchronously, to the page's persistent storage, so a reload or a killed tab loses nothing.
#include <filesystem>

namespace engine::io {

// `path` was just written whole (or moved into place).
void keepFile(const std::filesystem::path& path);
// `path` was just removed.
void forgetFile(const std::filesystem::path& path);

}  // namespace engine::io
