#pragma once
// The pictures kept now, by file, kept size and sheet frame, each shared by every image that
// shows it and let go with the last of them; the pixel sizes of the files read so far, so that
// a request finds its kept size before anything is decoded; and the files said to be missing.
// Event thread only.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "engine/display/DecodePipeline.h"
#include "engine/display/Picture.h"

namespace engine {

class PictureCache {
public:
  // Pixel sizes of plain files known without them (the build's table).
  void knowSizes(const std::map<std::string, std::pair<int, int>>& sizes) { fileSizes_.insert(sizes.begin(), sizes.end()); }
  // The size of `path` as known so far, without reading anything.
  std::optional<std::pair<int, int>> sizeKnown(const std::string& path) const;
  // A file's pixel size: known from before, read from its header, or empty.
  std::optional<std::pair<int, int>> knownSize(const std::string& file, const std::filesystem::path& full);
  void noteSize(const std::string& file, std::pair<int, int> size) { fileSizes_[file] = size; }

  // The live picture `request` would keep of `file`, when its size is known and one is kept.
  PicturePtr find(const std::string& file, const std::filesystem::path& full, const KeepRequest& request);
  // The picture made of a decoded file (or the one already kept at its size), kept; empty,
  // with the missing line, when the file did not decode. Counted as a decode.
  PicturePtr keep(const std::string& path, const std::string& file, const std::filesystem::path& full,
                  DecodedPicture decoded);
  // "Image not found: PATH", once per path: a missing picture used by many images says so once.
  void reportMissing(const std::string& path);

  size_t liveCount() const;
  size_t liveBytes() const;
  // Decodes kept so far (pictures, and files that did not decode).
  size_t decodeCount() const { return decodes_; }

private:
  std::map<std::tuple<std::string, int, int, int, int>, std::weak_ptr<Picture>> pictures_;
  std::map<std::string, std::pair<int, int>> fileSizes_;
  std::set<std::string> reportedMissing_;
  size_t decodes_ = 0;
};

}  // namespace engine
