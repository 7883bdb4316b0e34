#pragma once
// Numbered copies of a file that could not be used as it stands ("data.json.bad.1",
// "data.json.bad.2", ...), so a second damaged file never replaces the first one's copy.
// Each copy keeps the file's own modification time, which dates it.
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace engine::io {

enum class BackupMode { Move, Copy };

// Moves or copies `dir/name` to `dir/<prefix><N>`, N one more than the highest number
// present, then removes the lowest numbers beyond the newest `keep`. The new copy's name,
// or nothing when the file could not be moved or copied.
std::optional<std::string> keepNumberedBackup(const std::filesystem::path& dir, std::string_view name,
                                              std::string_view prefix, int keep, BackupMode mode);

// Removes the files in `dir` (not below it) whose name holds one of `markers` followed by a
// digit ("data.json.tmp4711-9", "promoConfig.json.part4711-2") and that were last written
// before `before`: the temporary files of writes a kill cut short.
// Returns how many were removed.
int removeStaleFiles(const std::filesystem::path& dir, std::initializer_list<std::string_view> markers,
                     std::filesystem::file_time_type before);

}  // namespace engine::io
