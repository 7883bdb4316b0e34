#pragma once
// Screenshots compared pixel by pixel.
#include <filesystem>

namespace pixelse2e {

// The pixels in which two screenshots of the same size differ; -1 when one cannot be read or
// their sizes differ.
int differingPixels(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace pixelse2e
