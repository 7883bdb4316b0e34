#pragma once
// A headless engine over the generated resources in a temporary folder, with the saved
// state, the catalogue and the saved-state file: enough for the digging game's modules
// without the whole App.
#include <filesystem>
#include <memory>

#include "engine/backend/Engine.h"
#include "game/Classes/GlobalState.h"
#include "game/Classes/UserData.h"
#include "game/Classes/UuidGenerator.h"
#include "game/Configs/GameConfig.h"
#include "tests/support/TempDir.h"

namespace game::testing {

class DiggingTestBed {
public:
  DiggingTestBed(const testsupport::TempDir& tmp, double width = 570, double height = 320)
      : catalogue("en_US", width, height) {
    engine::EngineOptions o;
    std::filesystem::create_directories(tmp / "documents");
    o.files = engine::io::FileSystem(tmp / "documents", tmp / "caches", QT_DEFAULT_RESOURCE_DIR);
    o.content = {width, height, engine::ScaleMode::Fit};
    o.windowPixelWidth = int(width);
    o.windowPixelHeight = int(height);
    o.hasSeed = true;
    o.seed = 11;
    engine = std::make_unique<engine::Engine>(std::move(o));
    uuids = std::make_unique<UuidGenerator>(engine->random(), UuidGenerator::Source::Replay);
    userData = std::make_unique<UserData>(state, engine->files(), catalogue, clock, *uuids);
    userData->init();
    group = engine::Group::create(engine->stage().scenes());
  }
  ~DiggingTestBed() { engine->shutdown(); }

  std::filesystem::path dataFile() const { return engine->files().dir(engine::io::Dir::Documents) / "data.json"; }

  GameConfig catalogue;
  engine::system::WallClock clock;
  GlobalState state;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<UuidGenerator> uuids;
  std::unique_ptr<UserData> userData;
  engine::GroupPtr group;
};

}  // namespace game::testing
