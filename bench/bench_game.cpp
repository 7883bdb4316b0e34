// The digging game's frame, memory and level set-up, in a real App over a headless engine
// (570 x 320 content at 2 pixels per unit, offscreen software renderer):
//   - one frame (update + render) while a finger digs with the dust emitting and a find flies,
//   - one frame with the item panel open,
//   each next to bare SDL2 drawing the same number of textured quads of the same pixel sizes
//   (turned where the game's are: the flying find turns upright on its way to the centre),
//   once with plain quads and once tinted where the game tints (black silhouettes, brown dust);
//   - the pictures kept in memory once both panels are built (target < 16 MB);
//   - initLevel plus resetting the dig spots (target well inside one 60 Hz frame).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>

#include "engine/backend/Engine.h"
#include "engine/backend/headless/Offscreen.h"
#include "engine/display/Image.h"
#include "engine/fx/ParticleLayer.h"
#include "engine/text/BitmapText.h"
#include "game/App.h"
#include "game/Scenes/GameScene.h"

namespace {

constexpr int kWindowW = 1140, kWindowH = 640;

class GameBed {
public:
  GameBed() : tmp_(std::filesystem::temp_directory_path() / ("qt-bench-game-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(tmp_ / "documents");
    engine::EngineOptions o;
    o.files = engine::io::FileSystem(tmp_ / "documents", tmp_ / "caches", QT_DEFAULT_RESOURCE_DIR);
    o.content = {570, 320, engine::ScaleMode::Fit};
    o.windowPixelWidth = kWindowW;
    o.windowPixelHeight = kWindowH;
    o.hasSeed = true;
    o.seed = 3;
    engine = std::make_unique<engine::Engine>(std::move(o));
    game::GameFlags flags;
    flags.startScene = game::kGameScene;
    app = std::make_unique<game::App>(*engine, flags);
    app->startUp();
    app->state.numberOfLaunches = 2;  // no instructions over the game
    engine->systemEvent(engine::SystemEvent::Start);
    frames(30);
  }
  ~GameBed() {
    engine->shutdown();
    app.reset();
    engine.reset();
    std::filesystem::remove_all(tmp_);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) step();
  }
  void step() {
    now += engine::kFrameMs;
    engine->frame(now);
  }
  game::GameScene& scene() { return *static_cast<game::GameScene*>(engine->scenes().currentScene()); }

  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<game::App> app;
  double now = 0;

private:
  std::filesystem::path tmp_;
};

// A quad as drawn: its pixel rectangle before rotation, and the rotation (degrees).
struct Quad {
  SDL_Rect rect;
  double angle = 0;
  engine::Color tint{1, 1, 1, 1};
};

// Everything drawn this frame: pictures, glyphs, shapes and particles.
void drawnQuads(const engine::DisplayObject& o, const engine::ContentArea& c, std::vector<Quad>& out) {
  if (!o.visible || o.alpha <= 0) return;
  if (auto g = dynamic_cast<const engine::Group*>(&o)) {
    for (const auto& child : g->children()) drawnQuads(*child, c, out);
    return;
  }
  engine::Bounds b = o.contentBounds();
  if (b.empty) return;
  const double ppu = c.pixelsPerUnit();
  const double cx = (b.xMin + b.xMax) / 2 - c.screenOriginX(), cy = (b.yMin + b.yMax) / 2 - c.screenOriginY();
  // A turned picture keeps its own size; the bounds are those of the turned quad.
  const double w = o.rotation != 0 ? o.width * std::abs(o.xScale) : b.width();
  const double h = o.rotation != 0 ? o.height * std::abs(o.yScale) : b.height();
  const int pw = std::clamp(int(w * ppu), 1, 2048), ph = std::clamp(int(h * ppu), 1, 2048);
  out.push_back({{int(cx * ppu) - pw / 2, int(cy * ppu) - ph / 2, pw, ph}, o.rotation, o.fill});
}

std::vector<Quad> sceneQuads(GameBed& bed) {
  std::vector<Quad> quads;
  drawnQuads(*bed.engine->stage().root(), bed.engine->content(), quads);
  if (auto* dust = bed.app->manager->dust()) {
    const double ppu = bed.engine->content().pixelsPerUnit();
    for (const auto* p : dust->particles(game::Manager::kEmitter)) {
      int side = std::max(1, int(32 * p->scale * ppu));
      quads.push_back({{int(p->x * ppu) - side / 2, int(p->y * ppu) - side / 2, side, side}, 0, {133 / 255.0f, 88 / 255.0f, 27 / 255.0f, 1}});
    }
  }
  return quads;
}

// A finger on the first spot that has a find in its first layer: dust flows, the find flies.
void digWithAFindFlying(GameBed& bed) {
  const auto& spots = bed.app->diggingSpots->spots();
  size_t chosen = 0;
  for (size_t i = 0; i < spots.size(); ++i) {
    if (spots[i].layers.count(1)) {
      chosen = i;
      break;
    }
  }
  const auto& s = spots[chosen];
  bed.engine->dispatchInput(engine::QueuedTouch{engine::TouchPhase::Began, s.ox, s.oy, 1});
  bed.engine->dispatchInput(engine::QueuedTouch{engine::TouchPhase::Moved, s.rect.x + s.rect.width * 0.4,
                                                s.rect.y + s.rect.height * 0.5, 1});
  bed.frames(20);
}

// Keeps the finger moving inside its box, so the shovel and the emitter follow it.
void wiggle(GameBed& bed, int frame) {
  const auto& spots = bed.app->diggingSpots->spots();
  for (const auto& s : spots) {
    if (s.state != game::DiggingSpots::kDigging) continue;
    double fx = 0.3 + 0.4 * ((frame / 10) % 2);
    bed.engine->queueInput(
        engine::QueuedTouch{engine::TouchPhase::Moved, s.rect.x + s.rect.width * fx, s.rect.y + s.rect.height * 0.5, 1});
  }
}

std::map<std::string, size_t> gQuadCounts;
std::map<std::string, std::vector<Quad>> gQuads;

void BM_GameFrameDigging(benchmark::State& state) {
  GameBed bed;
  engine::Offscreen screen(kWindowW, kWindowH);
  digWithAFindFlying(bed);
  gQuads["digging"] = sceneQuads(bed);
  int frame = 0;
  for (auto _ : state) {
    wiggle(bed, ++frame);
    bed.step();
    screen.render(*bed.engine);
    // The flight is 800 ms and the dust lives 1.5 s: start over before either settles.
    if (frame % 40 == 0) {
      state.PauseTiming();
      bed.engine->dispatchInput(engine::QueuedTouch{engine::TouchPhase::Ended, 0, 0, 1});
      bed.app->diggingSpots->cancelLevel();
      bed.app->manager->initLevel();
      bed.app->diggingSpots->reset(bed.app->manager->levelInfo());
      bed.app->dock->reset();
      digWithAFindFlying(bed);
      state.ResumeTiming();
    }
  }
  state.counters["quads"] = double(gQuads["digging"].size());
}

void BM_GameFramePanelOpen(benchmark::State& state) {
  GameBed bed;
  engine::Offscreen screen(kWindowW, kWindowH);
  bed.app->manager->toggleDrops(bed.scene());
  bed.frames(90);
  gQuads["panel"] = sceneQuads(bed);
  for (auto _ : state) {
    bed.step();
    screen.render(*bed.engine);
  }
  state.counters["quads"] = double(gQuads["panel"].size());
}

void bareFrames(benchmark::State& state, const std::vector<Quad>& quads, bool tinted) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kWindowW, kWindowH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  std::vector<SDL_Texture*> textures;
  for (const auto& q : quads) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, q.rect.w, q.rect.h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 120, 90, 60, 220));
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // Tinted where the game tints (the black silhouettes, the brown dust).
    if (tinted && (q.tint.r < 1 || q.tint.g < 1 || q.tint.b < 1))
      SDL_SetTextureColorMod(t, Uint8(q.tint.r * 255), Uint8(q.tint.g * 255), Uint8(q.tint.b * 255));
    SDL_FreeSurface(s);
    textures.push_back(t);
  }
  for (auto _ : state) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (size_t i = 0; i < quads.size(); ++i) {
      if (quads[i].angle != 0) SDL_RenderCopyEx(renderer, textures[i], nullptr, &quads[i].rect, quads[i].angle, nullptr, SDL_FLIP_NONE);
      else SDL_RenderCopy(renderer, textures[i], nullptr, &quads[i].rect);
    }
    SDL_RenderFlush(renderer);
  }
  state.counters["quads"] = double(quads.size());
  for (auto* t : textures) SDL_DestroyTexture(t);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

void BM_BareSdlDigging(benchmark::State& state) { bareFrames(state, gQuads["digging"], false); }
void BM_BareSdlPanelOpen(benchmark::State& state) { bareFrames(state, gQuads["panel"], false); }
void BM_BareSdlDiggingTinted(benchmark::State& state) { bareFrames(state, gQuads["digging"], true); }
void BM_BareSdlPanelOpenTinted(benchmark::State& state) { bareFrames(state, gQuads["panel"], true); }

void BM_InitLevelAndReset(benchmark::State& state) {
  GameBed bed;
  for (auto _ : state) {
    bed.app->manager->initLevel();
    bed.app->diggingSpots->reset(bed.app->manager->levelInfo());
  }
}

// The two halves apart: the landscape, music and draw; the dinosaur, sounds and six finds.
void BM_InitLevel(benchmark::State& state) {
  GameBed bed;
  for (auto _ : state) bed.app->manager->initLevel();
}

void BM_DigSpotsReset(benchmark::State& state) {
  GameBed bed;
  for (auto _ : state) {
    state.PauseTiming();
    bed.app->manager->initLevel();
    state.ResumeTiming();
    bed.app->diggingSpots->reset(bed.app->manager->levelInfo());
  }
}

BENCHMARK(BM_GameFrameDigging)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareSdlDigging)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareSdlDiggingTinted)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameFramePanelOpen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareSdlPanelOpen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareSdlPanelOpenTinted)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InitLevelAndReset)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InitLevel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DigSpotsReset)->Unit(benchmark::kMicrosecond);

class RatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& r : runs)
      if (r.run_type == Run::RT_Iteration && r.iterations > 0)
        perIteration[r.benchmark_name()] = r.cpu_accumulated_time / double(r.iterations);
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> perIteration;  // CPU seconds
};

// The pictures kept once the game screen (and with it both panels) is built and a level dug open.
void reportTextureMemory() {
  GameBed bed;
  engine::Offscreen screen(kWindowW, kWindowH);
  digWithAFindFlying(bed);
  screen.render(*bed.engine);
  const auto& images = bed.engine->images();
  std::printf("texture memory with both panels built: %.2f MB in %zu pictures (target < 16 MB)\n",
              double(images.liveBytes()) / (1024.0 * 1024.0), images.liveCount());
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto ratio = [&](const char* ours, const char* bare) {
    auto o = reporter.perIteration.find(ours), b = reporter.perIteration.find(bare);
    if (o != reporter.perIteration.end() && b != reporter.perIteration.end() && b->second > 0)
      std::printf("%s / %s: %.3f CPU time (target <= 1.5)\n", ours, bare, o->second / b->second);
  };
  ratio("BM_GameFrameDigging", "BM_BareSdlDigging");
  ratio("BM_GameFramePanelOpen", "BM_BareSdlPanelOpen");
  ratio("BM_GameFrameDigging", "BM_BareSdlDiggingTinted");
  ratio("BM_GameFramePanelOpen", "BM_BareSdlPanelOpenTinted");
  auto init = reporter.perIteration.find("BM_InitLevelAndReset");
  if (init != reporter.perIteration.end())
    std::printf("initLevel + reset: %.3f ms (one 60 Hz frame is 16.7 ms)\n", init->second * 1000);
  reportTextureMemory();
  benchmark::Shutdown();
  return 0;
}
