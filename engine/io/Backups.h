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

// Removes the files in `dir` (not below it), last written before `before`, that writes a kill
// cut short left behind: a name that ends in one of `markers`, then the writer's process id, '-'
// and a number, as the atomic write and the HTTP client name their temporary files
// ("data.json.tmp4711-9", "promoConfig.json.part.part4711-2"), or one of `names` exactly. Only
// the very end of a name counts: "dino.part1.png" is someone's picture.
// Returns how many were removed.
int removeStaleFiles(const std::filesystem::path& dir, std::initializer_list<std::string_view> markers,
                     std::initializer_list<std::string_view> names, std::filesystem::file_time_type before);

}  // namespace engine::io
