#pragma once
// The build's table of picture sizes: the plain file's pixel size of every picture, which the
// browser build ships with its menu so that a screen that fetched only the "@2x" twins still
// knows the sizes the layout is given in. The desktop has none: every file's header answers.
#include <map>
#include <string>
#include <utility>

#include "engine/io/Files.h"

namespace engine {

// In the resources folder: {"Resource/Images/x.png": [width, height], ...}
inline constexpr const char* kPictureSizesFile = "picture-sizes.json";

// The table, when the resources folder has one; an entry that is no path or no size a picture
// may have is left out, and a damaged table is one log line and no table.
std::map<std::string, std::pair<int, int>> readPictureSizes(const io::FileSystem& files);

}  // namespace engine
