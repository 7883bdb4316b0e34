#pragma once
// One run of the program past start-up: the engine and the game it made, on the heap, so a
// browser's frame callback can own them once main() has handed over control. The parts that
// differ by platform are declared here and defined once per platform: sdl/DesktopRun.cpp for
// the desktop build, web/BrowserRun.cpp for the browser build.
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/backend/Engine.h"

namespace engine {

struct ProgramRun {
  std::unique_ptr<Engine> engine;
  std::shared_ptr<void> game;
  std::string programName;
  int windowWidth = 0, windowHeight = 0;
  std::function<void(nlohmann::json&)> dumpExtra;  // the game's fields of a dump

  // The exit event (unless the run failed), then the game goes after the engine has let go
  // of everything of it, then the libraries.
  void finish(bool sendExit);
};

// Whether the platform runs threads (the page's main thread is the browser build's only one).
bool platformHasThreads();
// The real (not headless) services: audio device, network, the URL opener, the web view.
Platform makeWindowPlatform(Engine& engine);
// The network of a headless run.
std::unique_ptr<net::Http> makeHeadlessHttp(Engine& engine);
// Runs the window until it closes and returns the exit status (desktop), or hands the run to
// the browser's frame callback and never returns (browser).
int runWindow(std::unique_ptr<ProgramRun> run);

}  // namespace engine
