// The browser's platform parts of a run. The page calls one frame per animation frame
// (emscripten_set_main_loop_arg); the run's state lives on the heap and is never ended, as a
// page is never "closed" from inside. Hidden page = suspend, shown again = resume. The back
// key's quit saves (a suspend) and goes back in the browser's history; with nothing to go
// back to the game simply stays.
#include <emscripten.h>

#include <cstdlib>
#include <cstring>

#include "engine/audio/SdlAudio.h"
#include "engine/backend/Dump.h"
#include "engine/backend/OfflineHttp.h"
#include "engine/backend/ProgramRun.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/core/Log.h"
#include "engine/net/BrowserHttp.h"
#include "engine/system/BrowserUrlOpener.h"

// Calls back(visible, data) on visibilitychange, pagehide and pageshow. pagehide is what a
// phone sends when the tab is closed or the browser is sent away; visibilitychange may not come.
// EM_JS takes no function pointer types: `back` is one, void (*)(int, void*).
EM_JS(void, qt_watch_page, (void* back, void* data), {
  const tell = (visible) => dynCall('vii', back, [visible ? 1 : 0, data]);
  document.addEventListener('visibilitychange', () => tell(document.visibilityState === 'visible'));
  window.addEventListener('pagehide', () => tell(false));
  window.addEventListener('pageshow', () => tell(document.visibilityState === 'visible'));
});

// True when the browser had a page to go back to (the quit then leaves the game).
EM_JS(int, qt_history_back, (), {
  if (window.history.length <= 1) return 0;
  window.history.back();
  return 1;
});

// For testers and the page test: Module.qtDump() gives the driver's dump of the running game,
// with `toPixels` mapping content units to canvas pixels (pixel = (unit - origin) * scale).
// `dump` is a char* (*)(void*).
EM_JS(void, qt_expose_dump, (void* dump, void* data), {
  Module.qtDump = () => {
    const text = dynCall('ii', dump, [data]);
    const json = UTF8ToString(text);
    _free(text);
    return JSON.parse(json);
  };
});

// The page counts frames (for its tests) and fetches what follows the first one.
EM_JS(void, qt_frame_drawn, (), {
  if (Module.qtFrameDrawn) Module.qtFrameDrawn();
});

namespace engine {

namespace {

struct BrowserRun {
  std::unique_ptr<ProgramRun> run;
  std::unique_ptr<SdlWindow> window;
};

void pageShown(int visible, void* data) {
  auto& b = *static_cast<BrowserRun*>(data);
  b.run->engine->systemEvent(visible ? SystemEvent::Resume : SystemEvent::Suspend);
}

char* dumpJson(void* data) {
  auto& b = *static_cast<BrowserRun*>(data);
  Engine& engine = *b.run->engine;
  nlohmann::json d = dumpEngine(engine, b.run->dumpExtra);
  const Point origin = engine.content().pixelsToContent(0, 0);
  const Point far = engine.content().pixelsToContent(1000, 1000);
  d["toPixels"] = {{"originX", origin.x},
                   {"originY", origin.y},
                   {"scaleX", 1000 / (far.x - origin.x)},
                   {"scaleY", 1000 / (far.y - origin.y)}};
  const std::string text = d.dump();
  char* out = static_cast<char*>(std::malloc(text.size() + 1));
  std::memcpy(out, text.c_str(), text.size() + 1);
  return out;
}

void frame(void* data) {
  auto& b = *static_cast<BrowserRun*>(data);
  Engine& engine = *b.run->engine;
  b.window->frame();
  qt_frame_drawn();
  if (!engine.quitRequested()) return;
  logLine("Quit: " + engine.quitReason());
  engine.systemEvent(SystemEvent::Suspend);  // the game saves
  engine.cancelQuit();
  if (!qt_history_back()) engine.systemEvent(SystemEvent::Resume);
}

}  // namespace

bool platformHasThreads() { return false; }

Platform makeWindowPlatform(Engine& engine) {
  SdlWindow::setHints();
  Platform p;
  const auto resources = engine.files().dir(io::Dir::Resources);
  p.audio = std::make_unique<SdlAudio>(resources);
  p.urlOpener = std::make_unique<system::BrowserUrlOpener>(engine.appSchemes());
  p.http = std::make_unique<net::BrowserHttp>(engine.mainQueue());
  // The analytics page's web view answers with the browser's own user agent.
  p.userAgent = system::browserUserAgent();
  p.openWebView = [&engine, resources, ua = p.userAgent]() -> std::unique_ptr<system::WebView> {
    return std::make_unique<system::DesktopWebView>(engine.mainQueue(), resources, ua);
  };
  return p;
}

// The driver under node has no browser to fetch with.
std::unique_ptr<net::Http> makeHeadlessHttp(Engine& engine) { return std::make_unique<OfflineHttp>(engine.mainQueue()); }

int runWindow(std::unique_ptr<ProgramRun> run) {
  Engine& engine = *run->engine;
  auto* b = new BrowserRun{std::move(run), nullptr};
  b->window = std::make_unique<SdlWindow>(engine, engine.device().appName, b->run->windowWidth, b->run->windowHeight);
  if (!b->window->ok()) {
    logLine("No canvas could be drawn on");
    return 1;
  }
  engine.systemEvent(SystemEvent::Start);
  qt_watch_page(reinterpret_cast<void*>(&pageShown), b);
  qt_expose_dump(reinterpret_cast<void*>(&dumpJson), b);
  // Never returns: main()'s own objects (the game's program and its flags) stay alive.
  emscripten_set_main_loop_arg(&frame, b, 0, 1);
  return 0;
}

}  // namespace engine
