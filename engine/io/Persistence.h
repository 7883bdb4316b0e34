#pragma once
// Where the platform keeps written files beyond the run. On the desktop the file system
// already does; in the browser the files live in memory and each write is copied at once,
// synchronously, to the page's persistent storage, so a reload or a killed tab loses nothing.
#include <filesystem>

namespace engine::io {

// `path` was just written whole (or moved into place). False, with errno set, when the
// platform could not keep it (no room left, or the browser keeps no site data).
bool keepFile(const std::filesystem::path& path);
// `path` was just removed.
void forgetFile(const std::filesystem::path& path);
// Asks, once a run, that what is kept not be cleared when the device runs short of room
// (the browser may clear a site's data otherwise). The desktop's files stay anyway.
void askForLastingStorage();

}  // namespace engine::io
