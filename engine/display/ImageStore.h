#pragma once
// Decoded pictures, shared by every image that shows the same file at the same kept size.
// A picture is decoded once per path, variant and kept size, and kept at the pixel size it
// is drawn at (stated content size x pixels per unit) when that is smaller than the file,
// so many large pictures shown small cost little memory. Entries live as long as an image
// uses them. A file that cannot be read logs one line naming it, once per path.
#include <SDL.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "engine/core/MainQueue.h"
#include "engine/core/Tasks.h"
#include "engine/display/DrawContext.h"
#include "engine/display/PictureDecoder.h"
#include "engine/display/RendererTexture.h"
#include "engine/io/Files.h"

namespace engine {

using io::kDenserVariants;
using io::variantPath;

class Picture {
public:
  ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  const std::string& path() const { return path_; }     // as requested
  const std::string& file() const { return file_; }     // the variant actually read
  int pixelWidth() const { return pixelW_; }            // as kept in memory
  int pixelHeight() const { return pixelH_; }
  int filePixelWidth() const { return fileW_; }         // as stored in the file
  int filePixelHeight() const { return fileH_; }
  // Bytes held in memory: the kept surface or the texture made from it, and a tinted copy.
  size_t bytes() const {
    const size_t copies = size_t(surface_ || texture_.current() ? 1 : 0) + size_t(tinted_.current() ? 1 : 0);
    return size_t(pixelW_) * size_t(pixelH_) * 4 * copies;
  }
  // The texture for the context's renderer, made on first use (the decoded surface is then
  // freed; a later renderer gets its texture from the file, decoded again at the kept size).
  SDL_Texture* texture(const DrawContext& ctx);
  // Same, for a renderer without a life token.
  SDL_Texture* texture(SDL_Renderer* renderer);
  // A copy of the texture with `tint` already in its colours, for a picture always drawn in
  // one tint (a silhouette): drawing it needs no colour modulation, which the software
  // renderer does slowly. Made once per tint by the renderer's own modulation, so it looks
  // the same as the modulated draw. Null where the renderer cannot draw into a texture.
  // The plain texture is let go once the copy is made (read again from the file if the
  // picture is later drawn untinted); a picture drawn both ways keeps both. A picture whose
  // tint changes gets no copy (null from then on).
  SDL_Texture* tintedTexture(const DrawContext& ctx, Color tint);
  // The file has no transparent pixel (a JPEG, a PNG without alpha).
  bool opaque() const { return opaque_; }
  // Sets `texture` (this picture's) to be copied without blending where it can: an opaque
  // picture drawn at full alpha covers what is below it, and blending would only cost time.
  void blendFor(SDL_Texture* texture, float alpha) const;
  // A sheet shrunk frame by frame: the kept size of one frame (0 when kept as in the file).
  // Textures (and tinted copies) made of it so far.
  size_t texturesMade() const { return texturesMade_; }
  int keptFrameWidth() const { return keptCellW_; }
  int keptFrameHeight() const { return keptCellH_; }

private:
  friend class ImageStore;
  Picture() = default;
  SDL_Texture* plainTexture(const DrawContext& ctx);
  std::string path_, file_;
  std::filesystem::path fullPath_;
  int pixelW_ = 0, pixelH_ = 0, fileW_ = 0, fileH_ = 0;
  int cellW_ = 0, cellH_ = 0;          // a shrunk sheet's frame size in the file; 0: one picture
  int keptCellW_ = 0, keptCellH_ = 0;  // and as kept
  SDL_Surface* surface_ = nullptr;
  RendererTexture texture_;
  RendererTexture tinted_;
  Uint32 tintKey_ = 0;  // 0xRRGGBB of tinted_
  bool drawnPlain_ = false;
  bool tintVaries_ = false;
  bool unreadable_ = false;
  bool opaque_ = false;
  size_t texturesMade_ = 0;
};

using PicturePtr = std::shared_ptr<Picture>;

// What a request keeps of a file: a drawn pixel size (0 x 0: the file's own), or for a sheet
// its frame size in the file and as kept.
struct KeepRequest {
  int targetW = 0, targetH = 0;
  int cellW = 0, cellH = 0, keptCellW = 0, keptCellH = 0;
};

// A file decoded and shrunk to what a request keeps, not yet a Picture (made on any thread).
struct DecodedPicture {
  SDL_Surface* surface = nullptr;  // null: unreadable
  bool opaque = false;
  int fileW = 0, fileH = 0;
  int cellW = 0, cellH = 0, keptCellW = 0, keptCellH = 0;  // a sheet shrunk frame by frame
};
// Reads, converts and shrinks; touches nothing else, so the decoding worker can run it.
DecodedPicture decodePicture(const std::filesystem::path& full, const KeepRequest& request);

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
  void knowSizes(const std::map<std::string, std::pair<int, int>>& sizes) { fileSizes_.insert(sizes.begin(), sizes.end()); }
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
                              std::function<void(PicturePtr)> done);
  // The same for the picture load(path) gives (the plain file at its own size): asked for
  // ahead, and kept by the caller, it is the one load(path) then shares without a decode.
  TaskHandle loadInBackground(const std::string& path, std::function<void(PicturePtr)> done);
  // The same for loadSheet().
  TaskHandle loadSheetInBackground(const std::string& path, int frameWidth, int frameHeight, double drawnScale,
                                   std::function<void(PicturePtr)> done);
  // Starts decoding on a worker what load(path, contentWidth, contentHeight) will soon be asked
  // for (by a screen about to be built), so that the decode overlaps other work, such as the
  // window being made. Nothing is kept for a load that does not come before the decode is
  // handed over. Without a worker thread it does nothing: the load decodes as it always would.
  void prefetch(const std::string& path, double contentWidth, double contentHeight);
  // Same, for load(path): the plain file at its own size.
  void prefetch(const std::string& path);
  // A file's pixel size when it is known without decoding (read before, or in its header);
  // unlike pixelSize(), nothing is said of a file that is not there.
  std::optional<std::pair<int, int>> knownPixelSize(const std::string& path);

  // The picture load(path) would share, if one is kept now; nothing is decoded.
  PicturePtr keptPicture(const std::string& path);
  // The same for load(path, contentWidth, contentHeight).
  PicturePtr keptPicture(const std::string& path, double contentWidth, double contentHeight);

  // Pictures currently kept, and files decoded so far (for tests and benchmarks).
  size_t liveCount() const;
  size_t liveBytes() const;
  size_t decodeCount() const { return *decodeCount_; }

private:
  struct PendingDecode;
  // By file and request (the drawn size, or a sheet's frames).
  using PendingKey = std::tuple<std::string, int, int, int, int, int, int>;

  PicturePtr decode(const std::string& path, const std::string& file, const KeepRequest& request);
  // The background decode of a file for a request: the one under way, else a new one.
  std::shared_ptr<PendingDecode> startDecode(const std::string& path, const std::string& file,
                                             const std::filesystem::path& full, const KeepRequest& request);
  void prefetchFile(const std::string& path, const std::string& file, const KeepRequest& request);
  // Event thread: the picture of a background decode, decoding it here if no worker has begun.
  PicturePtr settle(PendingDecode& pending);
  // decodePicture, counted in `count` (on any thread).
  static DecodedPicture countedDecode(std::atomic<size_t>& count, const std::filesystem::path& full,
                                      const KeepRequest& request);
  // The picture made of a decoded file (or the one already kept at its size), cached.
  PicturePtr keep(const std::string& path, const std::string& file, const std::filesystem::path& full,
                  DecodedPicture decoded);
  // The live picture a request would keep of a file of that size, if any.
  PicturePtr cachedAt(const std::string& file, int fileW, int fileH, const KeepRequest& request) const;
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
                                std::function<void(PicturePtr)> done);

  const io::FileSystem& files_;
  double ppu_ = 1;
  unsigned arrivals_ = 0;
  // By file, kept size and sheet cell: one picture (and one texture) for every image sharing them.
  std::map<std::tuple<std::string, int, int, int, int>, std::weak_ptr<Picture>> cache_;
  // A file's pixel size: known from before, from its header, or empty.
  std::optional<std::pair<int, int>> knownSize(const std::string& file, const std::filesystem::path& full);

  // Pixel sizes of files read before, so a request is matched to its kept size before decoding.
  std::map<std::string, std::pair<int, int>> fileSizes_;
  std::set<std::string> reportedMissing_;
  // Shared with decode jobs, which may outlive the store.
  std::shared_ptr<std::atomic<size_t>> decodeCount_ = std::make_shared<std::atomic<size_t>>(0);
  // Background decodes not yet handed over, each shared by every request for it.
  std::map<PendingKey, std::shared_ptr<PendingDecode>> pending_;
  // Cancelled with the store: a decode finishing later is dropped.
  TaskScope decodes_;
  // Last, so that its worker stops before anything it may use goes.
  std::unique_ptr<PictureDecoder> decoder_;
};

}  // namespace engine
