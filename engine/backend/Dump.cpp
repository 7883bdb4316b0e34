/*
 * Takes a snapshot of the engine's state as one JSON object, for reading a run from outside. It
 * asks each subsystem in turn, then adds the display tree, and hands the result to `extra` last,
 * so a caller can add keys or replace those already there. Some keys depend on the run:
 * "soundsPlayed" needs a RecordingAudio, and "textures" needs a renderer that has reported its
 * textures.
 */
#include "engine/backend/Dump.h"

#include "engine/audio/RecordingAudio.h"
#include "engine/backend/Engine.h"

namespace engine {

nlohmann::json dumpEngine(Engine& engine, const std::function<void(nlohmann::json&)>& extra) {
  nlohmann::json d;
  d["scene"] = engine.scenes().currentSceneName();
  d["previousScene"] = engine.scenes().previousSceneName();
  d["clock"] = engine.nowMs();
  const io::FileSystem& files = engine.files();
  // A braced list whose items are all pairs starting with a string becomes a JSON object, not an
  // array.
  d["folders"] = {{"documents", files.dir(io::Dir::Documents).string()},
                  {"caches", files.dir(io::Dir::Caches).string()},
                  {"resources", files.dir(io::Dir::Resources).string()}};
  d["suspended"] = engine.suspended();
  d["renderedFrames"] = engine.renderedFrames();
  const ContentArea& c = engine.content();
  d["content"] = {{"width", c.contentWidth()},
                  {"height", c.contentHeight()},
                  {"scaleMode", std::string(scaleModeName(c.scaleMode()))},
                  {"screenOriginX", c.screenOriginX()},
                  {"screenOriginY", c.screenOriginY()},
                  {"viewableWidth", c.viewableContentWidth()},
                  {"viewableHeight", c.viewableContentHeight()},
                  {"screenWidth", c.screenWidth()},
                  {"screenHeight", c.screenHeight()},
                  {"viewableLeft", c.viewableLeft()},
                  {"viewableTop", c.viewableTop()},
                  {"visibleLeft", c.visibleLeft()},
                  {"visibleTop", c.visibleTop()},
                  {"visibleRight", c.visibleRight()},
                  {"visibleBottom", c.visibleBottom()},
                  {"scale", c.contentScale()},
                  {"pixelsPerUnit", c.pixelsPerUnit()},
                  {"windowWidth", c.windowPixelWidth()},
                  {"windowHeight", c.windowPixelHeight()}};
  // Made an array up front, so a list with no entries appears as [] instead of being absent.
  d["channels"] = nlohmann::json::array();
  // The states carry no number of their own here, so numbering relies on channels() listing them
  // in order from channel 1.
  int n = 1;
  for (const auto& ch : engine.audio().channels())
    d["channels"].push_back({{"channel", n++}, {"volume", ch.volume}, {"playing", ch.playing}, {"paused", ch.paused}, {"sound", ch.sound}});
  // Headless runs record every sound started, in order.
  if (const auto* recorded = dynamic_cast<const RecordingAudio*>(&engine.audio())) {
    d["soundsPlayed"] = nlohmann::json::array();
    for (const auto& p : recorded->history())
      d["soundsPlayed"].push_back({{"sound", p.sound}, {"channel", p.channel}, {"atMs", p.atMs}, {"lengthMs", p.lengthMs}});
  }
  d["alerts"] = nlohmann::json::array();
  for (const auto& a : engine.alerts().openAlerts())
    d["alerts"].push_back({{"title", a.title}, {"message", a.message}, {"buttons", a.buttons}});
  // The history includes alerts still open, so one can appear in both lists, with answer 0 here.
  d["alertHistory"] = nlohmann::json::array();
  for (const auto& a : engine.alerts().history())
    d["alertHistory"].push_back(
        {{"title", a.title}, {"message", a.message}, {"buttons", a.buttons}, {"answer", a.answer}});
  if (const auto textures = engine.lastRendererTextures())
    d["textures"] = {{"live", textures->count()}, {"unfiltered", textures->unfiltered()}, {"bytes", textures->bytes()}};
  d["openedUrls"] = engine.openedUrls();
  d["ratingRequests"] = engine.ratingRequests();
  d["tree"] = dumpTree(*engine.stage().root());
  // An empty std::function throws when called, hence the test.
  if (extra) extra(d);
  return d;
}

}  // namespace engine
