// The desktop's platform parts of a run: curl, xdg-open, the SDL window's own loop.
#include <cstdio>
#include <string>

#include "engine/audio/SdlAudio.h"
#include "engine/backend/ProgramRun.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/core/Log.h"
#include "engine/net/CurlHttp.h"
#include "engine/system/DesktopUrlOpener.h"

namespace engine {

bool platformHasThreads() { return true; }

Platform makeWindowPlatform(Engine& engine) {
  SdlWindow::setHints();
  Platform p;
  const auto resources = engine.files().dir(io::Dir::Resources);
  const std::string ua = system::platformUserAgent(engine.device().appName, engine.device().appVersion);
  p.audio = std::make_unique<SdlAudio>(resources);
  p.urlOpener = std::make_unique<system::DesktopUrlOpener>(engine.appSchemes());
  p.http = std::make_unique<net::CurlHttp>(engine.mainQueue(), ua);
  p.userAgent = ua;
  // The lambda outlives this call, so it keeps its own copies of the folder and user agent; the
  // engine is held by reference and must still exist when a web view is opened.
  p.openWebView = [&engine, resources, ua]() -> std::unique_ptr<system::WebView> {
    return std::make_unique<system::DesktopWebView>(engine.mainQueue(), resources, ua);
  };
  return p;
}

std::unique_ptr<net::Http> makeHeadlessHttp(Engine& engine) {
  return std::make_unique<net::CurlHttp>(
      engine.mainQueue(), system::platformUserAgent(engine.device().appName, engine.device().appVersion));
}

// Returns 1 when no window could be opened, else 0; run->finish() is reached either way.
int runWindow(std::unique_ptr<ProgramRun> run) {
  Engine& engine = *run->engine;
  int status = 0;
  {
    // The inner block destroys the window before run->finish(): its destructor still uses the
    // engine, to clear the main queue's wakeup.
    SdlWindow window(engine, engine.device().appName, run->windowWidth, run->windowHeight);
    if (!window.ok()) {
      std::fprintf(stderr, "No window could be opened; to play without one run: %s --headless --script FILE\n",
                   run->programName.c_str());
      status = 1;
    } else {
      // Sent only now because the window's constructor has already given the engine its size in
      // pixels.
      engine.systemEvent(SystemEvent::Start);
      window.run();
      // Closing the window ends the loop too, without a quit request from the engine.
      if (engine.quitRequested()) logLine("Quit: " + engine.quitReason());
      // The ledger belongs to the window, so it is read before the block ends.
      const TextureLedger& textures = window.textures();
      logLine("Textures held in the renderer: " + std::to_string(textures.count()) + " (" +
              std::to_string(textures.bytes()) + " bytes), peak " + std::to_string(textures.peakBytes()) + " bytes; " +
              std::to_string(window.presents()) + " frames presented");
    }
  }
  run->finish(true);
  return status;
}

}  // namespace engine
