/*
 * Takes a program from its command line to its exit status. Arguments are parsed first, then an
 * optional one-off command may end the run, and only then are folders made, options gathered and
 * the engine built. The game starts inside the finished engine, and control passes either to the
 * window loop or to a script driver. ProgramRun owns both engine and game, and its finish() takes
 * them down in order. Bad arguments, an unreadable script or a sound file that cannot be recorded
 * end the run with status 2.
 */
#include "engine/backend/Program.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "engine/audio/RecordingAudio.h"
#include "engine/backend/Engine.h"
#include "engine/backend/ProgramOptions.h"
#include "engine/backend/ProgramRun.h"
#include "engine/backend/headless/ScriptDriver.h"
#include "engine/core/Log.h"
#include "engine/system/Locale.h"
#include "engine/system/RecordingUrlOpener.h"

namespace engine {
namespace {

std::filesystem::path resourceDir(const ProgramOptions& o, const char* argv0, const std::string& folder) {
  std::optional<std::filesystem::path> buildTree;
#ifdef QT_DEFAULT_RESOURCE_DIR
  buildTree = QT_DEFAULT_RESOURCE_DIR;
#endif
  std::error_code ec;
  // On Linux this link leads to the running binary, whatever directory or symlink it was started
  // through. Where it cannot be resolved, argv0 is taken relative to the current directory.
  auto exe = std::filesystem::canonical("/proc/self/exe", ec);
  if (ec) exe = std::filesystem::absolute(argv0, ec);
  return chooseResourceDir(o.resources, exe, folder, buildTree);
}

// A folder that already exists is no error. A failure is logged and the run goes on.
void makeDir(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) logLine("Cannot create " + dir.string() + ": " + ec.message());
}

// Sets *recorder only for a headless run; with a window it stays null, which callers test. The
// pointer does not own the audio, which goes to the engine with the Platform, so it is valid only
// as long as the engine.
Platform makePlatform(Engine& engine, bool headless, RecordingAudio** recorder) {
  if (!headless) return makeWindowPlatform(engine);
  Platform p;
  const auto resources = engine.files().dir(io::Dir::Resources);
  const std::string ua = system::platformUserAgent(engine.device().appName, engine.device().appVersion);
  auto audio = std::make_unique<RecordingAudio>(resources, [&engine] { return engine.nowMs(); });
  *recorder = audio.get();
  p.audio = std::move(audio);
  p.urlOpener = std::make_unique<system::RecordingUrlOpener>(engine.appSchemes());
  p.http = makeHeadlessHttp(engine);
  p.userAgent = ua;
  // The folder and user agent are copied, as the function is called long after this one has
  // returned.
  p.openWebView = [&engine, resources, ua]() -> std::unique_ptr<system::WebView> {
    return std::make_unique<system::DesktopWebView>(engine.mainQueue(), resources, ua);
  };
  return p;
}

}  // namespace

// Exit goes out while the game's listener is still set. shutdown() then cuts the engine's calls
// into the game, so the game can be released, and the engine it was started with goes after it.
// SDL closes last, when nothing of the engine is left to use it.
void ProgramRun::finish(bool sendExit) {
  if (engine) {
    if (sendExit) engine->systemEvent(SystemEvent::Exit);
    engine->shutdown();
    game.reset();
    engine.reset();
  }
  IMG_Quit();
  SDL_Quit();
}

int runProgram(int argc, char** argv, const ProgramHooks& hooks) {
  std::vector<std::string> args(argv, argv + argc);
  std::string error;
  const ProgramIdentity& identity = hooks.identity;
  const std::string programName = argc > 0 ? argv[0] : identity.appName;
  auto parsed = parseProgramArgs(args, identity.stores, hooks.parseFlag, &error);
  if (!parsed) {
    std::fprintf(stderr, "%s: %s\n", programName.c_str(), error.c_str());
    return 2;
  }
  ProgramOptions o = std::move(*parsed);
  o.device.appName = identity.appName;
  // A locale given on the command line wins over the environment.
  if (!o.localeGiven) {
    const auto loc = system::localeFromEnvironment();
    o.device.locale = loc.locale;
    o.device.language = loc.language;
  }

  if (hooks.command) {
    // Runs before any folder is made or SDL is started. An empty answer means there was no command
    // to carry out, and the normal run follows.
    if (const auto status = hooks.command(o, resourceDir(o, argc > 0 ? argv[0] : "", identity.dataFolder))) return *status;
  }

  // Read the script first: a missing file is an error before anything starts.
  std::ifstream scriptFile;
  std::istream* script = &std::cin;
  std::string scriptName = "-";
  // No script, or "-", reads commands from standard input. A run with a window ignores the script.
  if (o.headless && o.script && *o.script != "-") {
    scriptFile.open(*o.script);
    if (!scriptFile) {
      std::fprintf(stderr, "script error: cannot open %s\n", o.script->c_str());
      return 2;
    }
    script = &scriptFile;
    scriptName = *o.script;
  }

  const auto env = [](const char* name) -> const char* { return std::getenv(name); };
  const auto documents = o.dataDir.value_or(defaultDocumentsDir(env, identity.dataFolder));
  const auto caches = o.cacheDir.value_or(defaultCachesDir(env, identity.dataFolder));
  makeDir(documents);
  makeDir(caches);

  EngineOptions eo;
  eo.files = io::FileSystem(documents, caches, resourceDir(o, argc > 0 ? argv[0] : "", identity.dataFolder));
  eo.device = o.device;
  eo.ratingStore = identity.ratingStore;
  eo.appSchemes = identity.appSchemes;
  eo.today = o.today;
  eo.installedApps = system::InstalledApps::fromList(o.installed);
  eo.safeInsets = o.safeInsets;
  eo.content = hooks.chooseContent ? hooks.chooseContent(o.device, o.windowWidth, o.windowHeight) : ContentConfig{};
  eo.headless = o.headless;
  eo.pictureWorker = !o.headless && platformHasThreads();
  // Kept apart from the value, because 0 is a seed like any other: a given 0 makes a replay, no
  // seed makes a random run.
  eo.hasSeed = o.seed.has_value();
  eo.seed = o.seed.value_or(0);
  // The window: as asked, else the device's pixels in landscape, else the content size
  // (headless) or twice it (a window on a desktop screen).
  if (o.windowWidth > 0) {
    // Only the width is tested. A height left at 0 becomes the content's height in the Engine
    // constructor.
    eo.windowPixelWidth = o.windowWidth;
    eo.windowPixelHeight = o.windowHeight;
  } else if (o.device.pixelWidth > 0) {
    // The longer side becomes the width: a device of 1080 by 1920 gives a window of 1920 by 1080.
    eo.windowPixelWidth = std::max(o.device.pixelWidth, o.device.pixelHeight);
    eo.windowPixelHeight = std::min(o.device.pixelWidth, o.device.pixelHeight);
  } else {
    // Content of 480 by 320 gives 480 by 320 pixels headless and 960 by 640 in a window.
    const int k = o.headless ? 1 : 2;
    eo.windowPixelWidth = int(eo.content.width) * k;
    eo.windowPixelHeight = int(eo.content.height) * k;
  }

  // Signals become a quit request; no audio device or display is needed headless.
  SDL_Init(SDL_INIT_EVENTS);
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  auto run = std::make_unique<ProgramRun>();
  run->programName = programName;
  // Copied now, because eo is moved into the engine below.
  run->windowWidth = eo.windowPixelWidth;
  run->windowHeight = eo.windowPixelHeight;
  run->dumpExtra = hooks.dumpExtra;
  const bool headless = o.headless;
  RecordingAudio* recorder = nullptr;
  // Capturing recorder by reference works because the engine calls this function only during its
  // construction, while the variable is in scope.
  run->engine = std::make_unique<Engine>(std::move(eo), [headless, &recorder](Engine& e) {
    return makePlatform(e, headless, &recorder);
  });
  Engine& engine = *run->engine;
  // Recorded from the first sound on, so the file's time is the game's clock.
  if (recorder && o.recordAudio && !recorder->recordTo(*o.recordAudio)) {
    std::fprintf(stderr, "%s: cannot record the sound into %s\n", programName.c_str(), o.recordAudio->c_str());
    run->finish(false);
    return 2;
  }
  // The engine is complete by now, so start-up code may use every service. If it throws, run->game
  // stays empty.
  engine.errors().run("start-up", [&] {
    if (hooks.startUp) run->game = hooks.startUp(engine);
  });
  // The window loop takes over the run, so the engine reference must not be used here afterwards.
  if (!headless) return runWindow(std::move(run));
  int status = 0;
  {
    // The inner block ends the driver, which was given the engine, before finish() destroys that
    // engine.
    ScriptDriver driver(engine, hooks.dumpExtra);
    if (o.lateResources) driver.deliverLater(*o.lateResources);
    // Sent after the game's start-up, so a listener set there hears it, and before the first
    // script command.
    engine.systemEvent(SystemEvent::Start);
    status = driver.run(*script, scriptName);
  }
  // Must precede finish(): the recorder belongs to the engine and goes with it.
  if (recorder) recorder->finishRecording();
  // Status 2 skips the Exit event, but the engine is still shut down.
  run->finish(status != 2);
  return status;
}

}  // namespace engine
