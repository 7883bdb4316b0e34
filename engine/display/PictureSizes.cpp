/*
 * Reads a JSON table of picture sizes into a map from path to width and height. The file's size is
 * checked before its text is read and parsed, and each entry is then tested alone, so one that
 * fails is skipped without losing the others.
 */
#include "engine/display/PictureSizes.h"

#include "engine/core/Log.h"
#include "engine/display/PictureDecode.h"
#include "engine/io/Json.h"

namespace engine {
namespace {

constexpr std::uintmax_t kMaxSizesFileBytes = 1 << 20;
constexpr size_t kMaxSizesPathBytes = 512;

}  // namespace

std::map<std::string, std::pair<int, int>> readPictureSizes(const io::FileSystem& files) {
  std::map<std::string, std::pair<int, int>> table;
  const auto bytes = files.size(io::Dir::Resources, kPictureSizesFile);
  if (!bytes) return table;
  const auto text = *bytes <= kMaxSizesFileBytes ? files.read(io::Dir::Resources, kPictureSizesFile) : std::nullopt;
  const auto json = text ? io::parseJson(*text) : std::nullopt;
  if (!json || !json->is_object()) {
    logLine(std::string(kPictureSizesFile) + " is damaged or too large: picture sizes come from the files");
    return table;
  }
  for (const auto& [path, size] : json->items()) {
    // The order matters: the value must be known to be an array of two before size[0] and size[1]
    // are looked at.
    if (path.empty() || path.size() > kMaxSizesPathBytes || !size.is_array() || size.size() != 2 ||
        !size[0].is_number_integer() || !size[1].is_number_integer())
      continue;
    const std::pair<int, int> wh{size[0].get<int>(), size[1].get<int>()};
    if (wh.first > 0 && wh.second > 0 && !pictureSizeRefusal(wh)) table[path] = wh;
  }
  return table;
}

}  // namespace engine
