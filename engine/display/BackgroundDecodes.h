#pragma once
// Pictures decoded off the event thread: the one place of the picture path where threads
// meet. A decode runs on a PictureDecoder worker (or, without workers, on the event thread
// between frames); its picture is kept in the PictureCache and handed to every request for it
// on the event thread, between frames, in the order the decodes were begun. A decode is shared
// by every request for the same file and kept size until it is handed over, and a load that
// comes first takes it (waiting while a worker is at it), so a picture is never decoded twice
// at once.
//
// Two kinds of task: each decode under way is this module's (gone with it: what a worker
// finishes later is dropped), each request its caller's (cancelled, it gets nothing; the
// decode goes on for the others).
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "engine/core/MainQueue.h"
#include "engine/core/Tasks.h"
#include "engine/display/DecodePipeline.h"
#include "engine/display/Picture.h"
#include "engine/display/PictureCache.h"
#include "engine/display/PictureDecoder.h"

namespace engine {

using PictureCallback = std::function<void(PicturePtr)>;

class BackgroundDecodes {
public:
  BackgroundDecodes(PictureCache& cache, MainQueue& queue, bool onWorker);
  BackgroundDecodes(const BackgroundDecodes&) = delete;
  BackgroundDecodes& operator=(const BackgroundDecodes&) = delete;

  bool onWorker() const { return decoder_.onWorker(); }

  // `done` gets the picture of `file` kept for `request` between frames (empty when the file
  // does not decode): from the decode of it under way, else from one begun now.
  TaskHandle request(const std::string& path, const std::string& file, const std::filesystem::path& full,
                     const KeepRequest& request, PictureCallback done);
  // `done` gets `kept` between frames all the same, as a decoded one would be handed over.
  TaskHandle handOver(PicturePtr kept, PictureCallback done);
  // Begins the decode unless one is under way; nobody waits for it.
  void begin(const std::string& path, const std::string& file, const std::filesystem::path& full,
             const KeepRequest& request);
  // The picture of the decode of `file` for `request` under way, taken now (decoded here when
  // no worker has begun it, else waited for); nothing when none is under way.
  std::optional<PicturePtr> takeUnderWay(const std::string& file, const KeepRequest& request);

private:
  struct Pending;
  // By file and request (the drawn size, or a sheet's frames).
  using PendingKey = std::tuple<std::string, int, int, int, int, int, int>;
  static PendingKey pendingKey(const std::string& file, const KeepRequest& request);

  std::shared_ptr<Pending> beginOrJoin(const std::string& path, const std::string& file,
                                       const std::filesystem::path& full, const KeepRequest& request);
  // Event thread: the picture of a decode, decoding it here if no worker has begun.
  PicturePtr settle(Pending& pending);
  // Event thread, between frames: the decode's picture to each request still waiting.
  void handOverDecoded(const PendingKey& key, const std::shared_ptr<Pending>& pending);

  PictureCache& cache_;
  // Decodes not yet handed over, each shared by every request for it.
  std::map<PendingKey, std::shared_ptr<Pending>> pending_;
  // The decodes and requests under way, cancelled with the module.
  TaskScope tasks_;
  // Last, so that its workers stop before anything they may use goes.
  PictureDecoder decoder_;
};

}  // namespace engine
