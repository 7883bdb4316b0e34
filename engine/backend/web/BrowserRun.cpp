// The browser's platform parts of a run. The page calls one frame per animation frame
// (emscripten_set_main_loop_arg); the run's state lives on the heap and is never ended, as a
// page is never "closed" from inside. Hidden page (or a lost WebGL context) = suspend, shown
// again = resume. The back key's quit saves (a suspend) and goes back in the browser's
// history; with nothing to go back to the game simply stays. The page tells the game which
// resource files come after the first frame and when they arrive, and the screen's safe area.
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

// The resource files the page fetches after the first frame, as a JSON list.
EM_JS(char*, qt_late_files, (), {
  const text = JSON.stringify(Module.qtLateFiles || []);
  const size = lengthBytesUTF8(text) + 1;
  const out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});

// What the page tells the running game: a package laid into the resources folder, the safe
// area of a new shape of screen (canvas pixels). `arrived` is a void (*)(void*), `insets` a
// void (*)(void*, int, int, int, int).
EM_JS(void, qt_expose_page_calls, (void* arrived, void* insets, void* data), {
  Module.qtResourcesArrived = () => dynCall('vi', arrived, [data]);
  Module.qtSafeArea = (left, top, right, bottom) => dynCall('viiiii', insets, [data, left, top, right, bottom]);
});

// A lost WebGL context is asked back (preventDefault), the game rests meanwhile and the page
// explains; once the browser gives it back the game draws on a new renderer. `lost` and
// `back` are void (*)(void*).
EM_JS(void, qt_watch_drawing, (void* lost, void* back, void* data), {
  Module.canvas.addEventListener('webglcontextlost', (event) => {
    event.preventDefault();
    dynCall('vi', lost, [data]);
    if (Module.qtDrawingLost) Module.qtDrawingLost();
  });
  Module.canvas.addEventListener('webglcontextrestored', () => {
    dynCall('vi', back, [data]);
    if (Module.qtDrawingBack) Module.qtDrawingBack();
  });
});

namespace engine {

namespace {

// A buffer four times the desktop's (93 ms): SDL's browser output is fed from the page's
// main thread, which a slow phone keeps busy for longer than 23 ms now and then.
constexpr int kBrowserAudioFrames = 4096;

struct BrowserRun {
  std::unique_ptr<ProgramRun> run;
  std::unique_ptr<SdlWindow> window;
  bool drawingLost = false;
  bool hidden = false;
};

// The game rests while the page is hidden or has nothing to draw on.
void restOrPlay(BrowserRun& b) {
  b.run->engine->systemEvent(b.hidden || b.drawingLost ? SystemEvent::Suspend : SystemEvent::Resume);
}

void pageShown(int visible, void* data) {
  auto& b = *static_cast<BrowserRun*>(data);
  b.hidden = !visible;
  restOrPlay(b);
}

void resourcesArrived(void* data) { static_cast<BrowserRun*>(data)->run->engine->resourcesArrived(); }

void safeAreaChanged(void* data, int left, int top, int right, int bottom) {
  static_cast<BrowserRun*>(data)->run->engine->setSafeInsets({left, top, right, bottom});
}

void drawingLost(void* data) {
  auto& b = *static_cast<BrowserRun*>(data);
  b.drawingLost = true;
  restOrPlay(b);
}

// Every texture of the lost context is gone: a new window and renderer (a new renderer alone
// would not do: deleting the old context drops every handler SDL put on the canvas), and the
// engine makes its textures again from the files.
void drawingBack(void* data) {
  auto& b = *static_cast<BrowserRun*>(data);
  Engine& engine = *b.run->engine;
  b.window.reset();
  b.window = std::make_unique<SdlWindow>(engine, engine.device().appName, b.run->windowWidth, b.run->windowHeight);
  logLine(b.window->ok() ? "Drawing again after the WebGL context came back" : "No canvas could be drawn on again");
  b.drawingLost = false;
  engine.requestRedraw();
  restOrPlay(b);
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
  if (b.drawingLost || !b.window->ok()) return;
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
  p.audio = std::make_unique<SdlAudio>(resources, kBrowserAudioFrames);
  p.urlOpener = std::make_unique<system::BrowserUrlOpener>(engine.appSchemes());
  p.http = std::make_unique<net::BrowserHttp>(engine.mainQueue());
  // The analytics page's web view answers with the browser's own user agent.
  p.userAgent = system::browserUserAgent();
  p.openWebView = [&engine, resources, ua = p.userAgent]() -> std::unique_ptr<system::WebView> {
    return std::make_unique<system::DesktopWebView>(engine.mainQueue(), resources, ua);
  };
  // Known before start-up, so that no screen reads a file that is still on its way.
  char* late = qt_late_files();
  const auto files = nlohmann::json::parse(late, nullptr, false);
  std::free(late);
  if (files.is_array()) {
    std::vector<std::string> paths;
    for (const auto& f : files)
      if (f.is_string()) paths.push_back(f.get<std::string>());
    engine.resourceArrival().expect(paths);
  }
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
  qt_expose_page_calls(reinterpret_cast<void*>(&resourcesArrived), reinterpret_cast<void*>(&safeAreaChanged), b);
  qt_watch_drawing(reinterpret_cast<void*>(&drawingLost), reinterpret_cast<void*>(&drawingBack), b);
  // Never returns: main()'s own objects (the game's program and its flags) stay alive.
  emscripten_set_main_loop_arg(&frame, b, 0, 1);
  return 0;
}

}  // namespace engine
