#pragma once
// A fresh App over a headless engine in a temporary folder, with an Http that records every
// request and never answers, so nothing leaves the machine.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/Engine.h"
#include "engine/core/Clock.h"
#include "game/App.h"
#include "game/Promo/Classes/StoreLink.h"
#include "tests/support/TempDir.h"

namespace game::testing {

class RecordingHttp final : public engine::net::Http {
public:
  engine::TaskHandle download(const std::string& url, const std::filesystem::path&, bool,
                              const engine::net::HttpLimits&, engine::net::HttpCallback) override {
    downloads.push_back(url);
    return {};
  }
  engine::TaskHandle post(const std::string&, const std::map<std::string, std::string>&, const std::string& body,
                          const engine::net::HttpLimits&, engine::net::HttpCallback) override {
    posts.push_back(body);
    return {};
  }
  size_t inFlight() const override { return 0; }

  std::vector<std::string> downloads;
  std::vector<std::string> posts;
};

struct AppSetup {
  std::string store = "none";
  std::string packageName;
  std::string locale = "en_US";
  // The generated resource tree (bundled promotion configuration, fonts) when true, else an
  // empty folder.
  bool realResources = false;
  std::optional<engine::system::Date> today;
  GameFlags flags;
  // Background picture decodes on a worker thread, as in the window.
  bool pictureWorker = false;
};

inline std::filesystem::path builtResources() { return QT_DEFAULT_RESOURCE_DIR; }

class AppTestBed {
public:
  explicit AppTestBed(const testsupport::TempDir& tmp, const AppSetup& setup = {}) {
    engine::EngineOptions o;
    o.files = engine::io::FileSystem(tmp / "documents", tmp / "caches",
                                     setup.realResources ? builtResources() : tmp / "resources");
    std::filesystem::create_directories(tmp / "documents");
    std::filesystem::create_directories(tmp / "caches");
    o.device.store = setup.store;
    o.device.packageName = setup.packageName;
    o.device.locale = setup.locale;
    o.appSchemes = storeAppSchemes();  // the stores' own addresses open, as in the program
    o.today = setup.today;
    o.content = {570, 320, engine::ScaleMode::Fit};
    o.windowPixelWidth = 570;
    o.windowPixelHeight = 320;
    o.hasSeed = true;
    o.seed = 7;
    o.pictureWorker = setup.pictureWorker;
    engine = std::make_unique<engine::Engine>(std::move(o), [this](engine::Engine&) {
      engine::Platform p;
      auto recording = std::make_unique<RecordingHttp>();
      http = recording.get();
      p.http = std::move(recording);
      return p;
    });
    app = std::make_unique<App>(*engine, setup.flags);
  }

  ~AppTestBed() {
    engine->shutdown();
    app.reset();
  }

  // Start-up, then the engine's start event, as the program runs them.
  void start() {
    app->startUp();
    engine->systemEvent(engine::SystemEvent::Start);
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      ++frame_;
      engine->frame(frame_ * engine::kFrameMs);
    }
  }

  std::filesystem::path documents() const { return engine->files().dir(engine::io::Dir::Documents); }

  RecordingHttp* http = nullptr;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<App> app;

private:
  int frame_ = 0;
};

}  // namespace game::testing
