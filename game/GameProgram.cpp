#include "game/GameProgram.h"

#include <cstdio>
#include <iostream>
#include <tuple>
#include <utility>

#include "engine/backend/Engine.h"
#include "game/App.h"
#include "game/Promo/Classes/StoreLink.h"
#include "game/PromoCheck/PromoCheck.h"
#include "game/config.h"

namespace game {
namespace {

// What the engine is told of the game: its name, its data folders, the stores it is built
// for, the store whose page the rating pop-up opens and the stores' own address schemes.
engine::ProgramIdentity gameIdentity() {
  return {.appName = "Quarrytale",
          .dataFolder = "quarrytale",
          .stores = {"google", "amazon", "samsung", "apple"},
          .ratingStore = {.name = "Google Play", .pagePrefix = "https://play.google.com/store/apps/details?id="},
          .appSchemes = storeAppSchemes()};
}

}  // namespace

engine::ProgramHooks GameProgram::hooks() {
  engine::ProgramHooks h;
  h.identity = gameIdentity();
  h.parseFlag = [this](const std::vector<std::string>& args, size_t i) {
    std::string error;
    const int taken = parseGameFlag(flags_, args, i, &error);
    if (!error.empty()) std::fprintf(stderr, "%s\n", error.c_str());
    return taken;
  };
  h.chooseContent = [](const engine::system::DeviceInfo& device, int windowWidth, int windowHeight) {
    if (windowWidth <= 0) std::tie(windowWidth, windowHeight) = std::pair(kDesktopWindowWidth, kDesktopWindowHeight);
    return config(device, windowWidth, windowHeight);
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
  h.command = [this](const engine::ProgramOptions& o, const std::filesystem::path& resources) -> std::optional<int> {
    if (!flags_.checkPromo) return std::nullopt;
    return checkPromoConfig({.file = *flags_.checkPromo,
                             .shipped = flags_.checkAsShipped,
                             .store = o.storeGiven ? std::optional(o.device.store) : std::nullopt,
                             .locale = o.localeGiven ? std::optional(o.device.locale) : std::nullopt,
                             .package = o.device.packageName,
                             .resources = resources},
                            std::cout);
  };
  h.dumpExtra = [this](nlohmann::json& dump) {
    if (auto app = app_.lock()) app->dump(dump);
  };
  return h;
}

}  // namespace game
