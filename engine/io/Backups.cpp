/*
 * Keeps numbered backups of a file and clears out old leftover files in a directory. Numbers are
 * read from the file names on each call, so the directory itself is the only record. Failing file
 * operations are reported through error codes: a backup that cannot be made yields no name, and a
 * file that cannot be examined or removed is left out of the count.
 */
#include "engine/io/Backups.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <system_error>
#include <vector>

namespace engine::io {
namespace fs = std::filesystem;

namespace {

// The numbers of the backups present, in increasing order.
std::vector<long long> backupNumbers(const fs::path& dir, std::string_view prefix) {
  // A directory that cannot be opened gives an empty list, so numbering starts at 1.
  std::vector<long long> out;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size();
    long long n = 0;
    auto [ptr, err] = std::from_chars(first, last, n);
    // The whole rest must be a number: after the prefix, "12" counts, while "12.old", "0" and a
    // value too large for long long do not.
    if (err == std::errc() && ptr == last && n > 0) out.push_back(n);
  }
  // Directory order is unspecified, and pruning relies on the lowest numbers coming first.
  std::sort(out.begin(), out.end());
  return out;
}

std::string numbered(std::string_view prefix, long long n) { return std::string(prefix) + std::to_string(n); }

bool allDigits(std::string_view text) {
  // std::isdigit needs a non-negative value, hence the unsigned char.
  return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// "4711-9": what follows a temporary file's marker, and all that follows it.
bool isTemporarySuffix(std::string_view rest) {
  // Splits at the first dash, so "4711-9-1" fails on "9-1" and "-9" on its empty front.
  const size_t dash = rest.find('-');
  return dash != std::string_view::npos && allDigits(rest.substr(0, dash)) && allDigits(rest.substr(dash + 1));
}

}  // namespace

std::optional<std::string> keepNumberedBackup(const fs::path& dir, std::string_view name, std::string_view prefix,
                                              int keep, BackupMode mode) {
  std::vector<long long> numbers = backupNumbers(dir, prefix);
  // One above the highest, so gaps are not refilled: 3 and 5 lead to 6.
  numbers.push_back(numbers.empty() ? 1 : numbers.back() + 1);
  const std::string target = numbered(prefix, numbers.back());
  const fs::path from = dir / fs::path(name);
  const fs::path to = dir / target;
  std::error_code ec;
  if (mode == BackupMode::Move) {
    fs::rename(from, to, ec);
  } else {
    // Read before copying, since the copy would otherwise carry its own date; if this fails,
    // nothing is copied.
    const auto written = fs::last_write_time(from, ec);
    if (!ec) fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    // A copy whose date could not be kept is still a copy.
    std::error_code dateEc;
    if (!ec) fs::last_write_time(to, written, dateEc);
  }
  // Leaves before the pruning, so a failed backup costs none of the older ones.
  if (ec) return std::nullopt;
  // The new backup counts towards `keep`: with 3, 4, 5, 6 and keep 3, only 3 goes. A keep below 1
  // acts as 1, which spares the new one.
  for (size_t i = 0; i + size_t(std::max(keep, 1)) < numbers.size(); ++i) fs::remove(dir / numbered(prefix, numbers[i]), ec);
  return target;
}

int removeStaleFiles(const fs::path& dir, std::initializer_list<std::string_view> markers,
                     std::initializer_list<std::string_view> names, fs::file_time_type before) {
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    // Separate from `ec`, which ends the loop: trouble with one file must not stop the rest.
    std::error_code fileEc;
    if (!it->is_regular_file(fileEc)) continue;
    const std::string name = it->path().filename().string();
    const bool stale = std::find(names.begin(), names.end(), name) != names.end() ||
                       std::any_of(markers.begin(), markers.end(), [&](std::string_view m) {
                         // The last occurrence of the marker counts, and nothing but the two
                         // numbers may follow it.
                         const size_t at = name.rfind(m);
                         return at != std::string::npos && isTemporarySuffix(std::string_view(name).substr(at + m.size()));
                       });
    if (!stale) continue;
    const auto written = it->last_write_time(fileEc);
    // A file whose date cannot be read, or written at or after `before`, stays.
    if (fileEc || written >= before) continue;
    if (fs::remove(it->path(), fileEc)) ++removed;
  }
  return removed;
}

}  // namespace engine::io
