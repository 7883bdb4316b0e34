// One frame (update + render, headless, offscreen software renderer) of 200 images, half of
// them tweening, against a bare SDL2 loop drawing the same 200 textured quads with the same
// renderer. Prints both and their ratio; the target is ours <= 1.5 x bare.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <random>

#include "engine/backend/Engine.h"
#include "engine/backend/headless/Offscreen.h"
#include "engine/core/Random.h"
#include "engine/display/Image.h"

namespace {

// Both benchmarks draw this many, so their times per iteration compare directly.
constexpr int kImages = 200;
constexpr int kWindowW = 960, kWindowH = 640;  // 480 x 320 content at 2 pixels per unit
constexpr double kSize = 32;                   // content units; 64 x 64 pixels on screen

// Writes one picture into a folder named after the process. Both benchmarks use the same path and
// remove it at their end, so they must not run side by side.
std::filesystem::path makeResources() {
  auto dir = std::filesystem::temp_directory_path() / ("qt-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 512, 512, 32, SDL_PIXELFORMAT_ARGB8888);
  // The pitch is in bytes and the index in 32-bit pixels, hence the division by 4. Alpha runs from
  // 200 to 255, so the picture is never wholly opaque and has to be blended.
  for (int y = 0; y < 512; ++y)
    for (int x = 0; x < 512; ++x)
      static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
          SDL_MapRGBA(s->format, Uint8(x / 2), Uint8(y / 2), 128, Uint8(200 + (x + y) % 56));
  IMG_SavePNG(s, (dir / "item.png").c_str());
  SDL_FreeSurface(s);
  return dir;
}

void BM_EngineFrame(benchmark::State& state) {
  const auto res = makeResources();
  engine::EngineOptions o;
  o.files = engine::io::FileSystem(res, res, res);
  o.content = {480, 320, engine::ScaleMode::Fit};
  o.windowPixelWidth = kWindowW;
  o.windowPixelHeight = kWindowH;
  o.hasSeed = true;
  engine::Engine eng(std::move(o));
  engine::Offscreen screen(kWindowW, kWindowH);
  std::mt19937 rng(1);
  auto px = [&](std::mt19937& r) { return engine::uniformReal(r, 0, 480); };
  auto py = [&](std::mt19937& r) { return engine::uniformReal(r, 0, 320); };
  // Holds the tween tasks until the function ends. Declared after the engine, it is destroyed
  // before it.
  engine::TaskScope moving;
  for (int i = 0; i < kImages; ++i) {
    auto img = std::make_shared<engine::Image>(eng.images(), "item.png", kSize, kSize);
    img->x = px(rng);
    img->y = py(rng);
    eng.overlay()->insert(img);
    // Long tweens, so half the tree moves every frame for the whole run.
    if (i % 2 == 0) moving.add(eng.tweens().to(img, {.x = px(rng), .y = py(rng), .durationMs = 1e9}));
  }
  // A made-up clock: each iteration moves the tweens on by exactly one frame, however long the
  // drawing really took.
  double now = 0;
  for (auto _ : state) {
    now += engine::kFrameMs;
    eng.frame(now);
    screen.render(eng);
  }
  state.SetItemsProcessed(state.iterations() * kImages);
  std::filesystem::remove_all(res);
}

void BM_BareSdlFrame(benchmark::State& state) {
  const auto res = makeResources();
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kWindowW, kWindowH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  // The same pixels the engine keeps: the picture scaled once to its drawn size.
  SDL_Surface* loaded = IMG_Load((res / "item.png").c_str());
  // The stretch below needs both surfaces in one 32-bit format, and a loaded PNG may come in
  // another channel order.
  SDL_Surface* file = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  // After an error the timed loop runs no iterations, but the clean-up below still happens.
  if (SDL_SoftStretchLinear(file, nullptr, small, nullptr) != 0) state.SkipWithError(SDL_GetError());
  SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, small);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  std::mt19937 rng(1);
  auto px = [](std::mt19937& r) { return float(engine::uniformReal(r, 0, kWindowW)); };
  auto py = [](std::mt19937& r) { return float(engine::uniformReal(r, 0, kWindowH)); };
  std::vector<SDL_FRect> quads(kImages);
  // Taking off half of 64 centres each quad on its random point: a point at x = 10 gives a left
  // edge of -22, partly off the target.
  for (auto& q : quads) q = {px(rng) - 32, py(rng) - 32, 64, 64};
  for (auto _ : state) {
    // Every second quad moves, 100 of the 200, as half of the engine's images do.
    for (size_t i = 0; i < quads.size(); i += 2) quads[i].x += 0.01f;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (const auto& q : quads) SDL_RenderCopyF(renderer, tex, nullptr, &q);
    // SDL queues draw calls; without the flush their cost would fall outside the iteration that
    // issued them.
    SDL_RenderFlush(renderer);
  }
  state.SetItemsProcessed(state.iterations() * kImages);
  SDL_DestroyTexture(tex);
  SDL_FreeSurface(small);
  SDL_FreeSurface(file);
  // The renderer draws into the target surface, so it goes first.
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
  std::filesystem::remove_all(res);
}

// main looks results up by these exact names; arguments or a minimum time would add a suffix and
// the ratio would no longer print.
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareSdlFrame)->Unit(benchmark::kMicrosecond);

// Keeps each benchmark's time per iteration, to print the ratio after the run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
  // Skips aggregate rows such as means; with repetitions the last one wins. Times are totals in
  // seconds, so 0.5 s over 1000 iterations is kept as 0.0005.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& r : runs)
      if (r.run_type == Run::RT_Iteration && r.iterations > 0)
        perIteration[r.benchmark_name()] = {r.real_accumulated_time / double(r.iterations),
                                            r.cpu_accumulated_time / double(r.iterations)};
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, std::pair<double, double>> perIteration;  // real, CPU seconds
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto ours = reporter.perIteration.find("BM_EngineFrame");
  const auto bare = reporter.perIteration.find("BM_BareSdlFrame");
  // A command-line filter can leave either benchmark out; then no ratio is printed. The exit code
  // does not depend on the target.
  if (ours != reporter.perIteration.end() && bare != reporter.perIteration.end() && bare->second.first > 0 &&
      bare->second.second > 0)
    std::printf("engine frame / bare SDL frame: %.3f real time, %.3f CPU time (target <= 1.5)\n",
                ours->second.first / bare->second.first, ours->second.second / bare->second.second);
  benchmark::Shutdown();
  return 0;
}
