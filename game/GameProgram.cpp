#include "game/GameProgram.h"

#include <cstdio>

#include "engine/backend/Engine.h"
#include "engine/backend/ProgramOptions.h"
#include "game/App.h"
#include "game/config.h"

namespace game {
namespace {

engine::ScaleMode engineMode(ScaleMode mode) {
  switch (mode) {
    case ScaleMode::Fit: return engine::ScaleMode::Fit;
    case ScaleMode::Fill: return engine::ScaleMode::Fill;
    case ScaleMode::Stretch: return engine::ScaleMode::Stretch;
  }
  return engine::ScaleMode::Fit;
}

// What the engine is told of the game: its name, its data folders, the stores it is built
// for and the store whose page the rating pop-up opens.
engine::ProgramIdentity gameIdentity() {
  return {.appName = "Quarrytale",
          .dataFolder = "quarrytale",
          .stores = {"google", "amazon", "samsung", "apple"},
          .ratingStore = {.name = "Google Play", .pagePrefix = "https://play.google.com/store/apps/details?id="}};
}

}  // namespace

engine::ContentConfig contentConfigFor(const engine::system::DeviceInfo& device, int windowPixelWidth,
                                       int windowPixelHeight) {
  const ContentArea area = config(device, windowPixelWidth, windowPixelHeight);
  return engine::ContentConfig{double(area.contentWidth), double(area.contentHeight), engineMode(area.mode)};
}

GameProgram::GameProgram(std::vector<std::string> args) : args_(std::move(args)) {}

engine::ProgramHooks GameProgram::hooks() {
  engine::ProgramHooks h;
  h.identity = gameIdentity();
  h.parseFlag = [this](const std::vector<std::string>& args, size_t i) {
    std::string error;
    const int taken = parseGameFlag(flags_, args, i, &error);
    if (!error.empty()) std::fprintf(stderr, "%s\n", error.c_str());
    return taken;
  };
  h.chooseContent = [this](const engine::system::DeviceInfo& device) {
    int width = kDesktopWindowWidth, height = kDesktopWindowHeight;
    for (size_t i = 1; i + 1 < args_.size(); ++i) {
      if (args_[i] != "--window") continue;
      if (auto size = engine::parseSize(args_[i + 1])) std::tie(width, height) = *size;
    }
    return contentConfigFor(device, width, height);
  };
  h.startUp = [this](engine::Engine& engine) -> std::shared_ptr<void> {
    auto app = std::make_shared<App>(engine, flags_);
    app_ = app;
    // A step that fails is reported like any other error (which logs why); the App stays,
    // since the engine may already hold its scenes, and shows that the game cannot start.
    bool started = false;
    engine.errors().run("start-up", [&] {
      app->startUp();
      started = true;
    });
    if (!started) engine.errors().run("start-up failure", [&] { app->showStartupFailure(); });
    return app;
  };
  h.dumpExtra = [this](nlohmann::json& dump) {
    if (auto app = app_.lock()) app->dump(dump);
  };
  return h;
}

}  // namespace game
