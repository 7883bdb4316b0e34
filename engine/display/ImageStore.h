#pragma once
// Decoded pictures, shared by every image that shows the same file at the same kept size.
// A picture is decoded once per path, variant and kept size, and kept at the pixel size it
// is drawn at (stated content size x pixels per unit) when that is smaller than the file,
// so many large pictures shown small cost little memory. Entries live as long as an image
// uses them. A file that cannot be read logs one line naming it, once per path.
//
// This is the choice of file (the variant a drawn size needs) and of what is kept of it; the
// kept pictures are the PictureCache's, the decoding is the DecodePipeline's, done in the
// background by BackgroundDecodes, and each Picture makes its own textures.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/MainQueue.h"
#include "engine/core/Tasks.h"
#include "engine/display/BackgroundDecodes.h"
#include "engine/display/DecodePipeline.h"
#include "engine/display/Picture.h"
#include "engine/display/PictureCache.h"
#include "engine/io/Files.h"

namespace engine {

using io::kDenserVariants;
using io::variantPath;

class ImageStore {
public:
  explicit ImageStore(const io::FileSystem& files) : files_(files) {}

  void setPixelsPerUnit(double ppu) { ppu_ = ppu; }
  // Files were laid into the resources folder (ResourceArrival): an image of stated size
  // whose sharper twin is there now reads it when it is next drawn.
  void resourcesArrived() { ++arrivals_; }
  unsigned arrivals() const { return arrivals_; }
  // Pixel sizes of plain files known without them (the build's table, readPictureSizes):
  // what a layout asks of a file the device never fetched.
  void knowSizes(const std::map<std::string, std::pair<int, int>>& sizes) { cache_.knowSizes(sizes); }
  double pixelsPerUnit() const { return ppu_; }

  // A picture at its own size (the plain file). Empty, with one log line, when unreadable.
  PicturePtr load(const std::string& path);
  // A picture for a stated content size: read from the file that has the pixels it is drawn
  // at (sharpFileFor), scaled down to the drawn pixel size.
  PicturePtr load(const std::string& path, double contentWidth, double contentHeight);
  // The file sharp at `magnification` device pixels per pixel of the plain file: the plain file
  // up to 1, else the first of "@2x", "@3x", "@4x", "@8x" there is that holds as many, else the
  // densest there is.
  std::string sharpFile(const std::string& path, double magnification) const;
  // The file load(path, contentWidth, contentHeight) reads at the current density.
  std::string sharpFileFor(const std::string& path, double contentWidth, double contentHeight);
  // An image sheet of frames frameWidth x frameHeight plain-file pixels (one content unit
  // each), drawn at `drawnScale`: each frame is kept at no more than its drawn pixel size,
  // scaled on its own so that no frame bleeds into its neighbour; frames drawn larger than the
  // plain file's come from the denser variant that has their pixels (sharpFile). A scale of 1
  // or more at one pixel per unit keeps the plain file as it is.
  PicturePtr loadSheet(const std::string& path, int frameWidth, int frameHeight, double drawnScale);
  // The plain file's pixel size, as load(path) would report it, read from the file's header
  // when it can be (PNG, JPEG), else by decoding it once. Empty, with one log line, when unreadable.
  std::optional<std::pair<int, int>> pixelSize(const std::string& path);

  // Background decodes run on worker threads (or, without them, on the event thread between
  // frames), their pictures delivered through `queue`. Without this call they run at once.
  void useDecoder(MainQueue& queue, bool onWorker);
  // The picture load(path, contentWidth, contentHeight) gives, decoded in the background and
  // handed to `done` on the event thread between frames (empty, with the log line, when the
  // file is unreadable). Nothing is decoded inside this call; `done` never runs once the
  // handle is cancelled or the store is gone.
  // A decode in the background is shared by every request for the same file and size until
  // it is handed over: a second request in the background waits for the same one, and a load()
  // takes it (waiting while a worker is at it), so a picture is never decoded twice at once.
  TaskHandle loadInBackground(const std::string& path, double contentWidth, double contentHeight,
                              PictureCallback done);
  // The same for the picture load(path) gives (the plain file at its own size): asked for
  // ahead, and kept by the caller, it is the one load(path) then shares without a decode.
  TaskHandle loadInBackground(const std::string& path, PictureCallback done);
  // The same for loadSheet().
  TaskHandle loadSheetInBackground(const std::string& path, int frameWidth, int frameHeight, double drawnScale,
                                   PictureCallback done);
  // Starts decoding on a worker what load(path, contentWidth, contentHeight) will soon be asked
  // for (by a screen about to be built), so that the decode overlaps other work, such as the
  // window being made. Nothing is kept for a load that does not come before the decode is
  // handed over. Without a worker thread it does nothing: the load decodes as it always would.
  void prefetch(const std::string& path, double contentWidth, double contentHeight);
  // Same, for load(path): the plain file at its own size.
  void prefetch(const std::string& path);
  // A file's pixel size when it is known without decoding (read before, or in its header);
  // unlike pixelSize(), nothing is said of a file that is not there.
  std::optional<std::pair<int, int>> knownPixelSize(const std::string& path) {
    return cache_.knownSize(path, resource(path));
  }

  // The picture load(path) would share, if one is kept now; nothing is decoded.
  PicturePtr keptPicture(const std::string& path);
  // The same for load(path, contentWidth, contentHeight).
  PicturePtr keptPicture(const std::string& path, double contentWidth, double contentHeight);

  // Pictures currently kept, and files decoded so far (for tests and benchmarks).
  size_t liveCount() const { return cache_.liveCount(); }
  size_t liveBytes() const { return cache_.liveBytes(); }
  size_t decodeCount() const { return cache_.decodeCount(); }

private:
  PicturePtr decode(const std::string& path, const std::string& file, const KeepRequest& request);
  void prefetchFile(const std::string& path, const std::string& file, const KeepRequest& request);
  // Where `path` is not there, its least dense twin that is ("@2x", "@3x", ...).
  std::optional<std::string> denserTwin(const std::string& path) const;
  // What an own-size load of `path` reads and keeps: the plain file as it is, or its denser
  // twin kept at the plain file's size where only the twin is there.
  std::pair<std::string, KeepRequest> ownSizeRead(const std::string& path) const;
  KeepRequest drawnRequest(double contentWidth, double contentHeight) const;
  // The file and request loadSheet() reads and keeps.
  std::pair<std::string, KeepRequest> sheetRequest(const std::string& path, int frameWidth, int frameHeight,
                                                   double drawnScale);
  TaskHandle decodeInBackground(const std::string& path, const std::string& file, const KeepRequest& request,
                                PictureCallback done);
  std::filesystem::path resource(const std::string& file) const { return files_.path(io::Dir::Resources, file); }

  const io::FileSystem& files_;
  double ppu_ = 1;
  unsigned arrivals_ = 0;
  PictureCache cache_;
  // After the cache, whose pictures its decodes keep: gone (its workers stopped) first.
  std::unique_ptr<BackgroundDecodes> background_;
};

}  // namespace engine
