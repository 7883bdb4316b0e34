// What pictures cost to load and keep: ninety 512-pixel item pictures shown at 32 units on a
// 2-pixels-per-unit screen, and an eight-frame sheet shown at a quarter of its size, each
// against the bare SDL_image decode of the same files kept at full size. Reports the kept
// megabytes beside the time.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/display/Image.h"
#include "engine/display/ImageStore.h"
#include "engine/display/Sprite.h"

namespace {

// Measures loading time and kept memory for two sets of pictures, each through the engine's
// ImageStore and through plain IMG_Load. All four benchmarks read files that resources writes on
// its first call, and hand their last byte count to reportMegabytes. The folder outlives the
// single benchmarks, and main removes it after the last one.
constexpr int kItems = 90;
constexpr int kItemPixels = 512;
constexpr int kFrames = 8, kFramePixels = 256;

// The static makes the files once per process; later calls only return the path. Each item gets
// its own colour: red is i * 2, at most 178 for item 89, so it does not wrap in a byte.
std::filesystem::path resources() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("qt-bench-images-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kItemPixels, kItemPixels, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int i = 0; i < kItems; ++i) {
      SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, Uint8(i * 2), 80, Uint8(255 - i), 255));
      IMG_SavePNG(s, (d / ("item" + std::to_string(i) + ".png")).c_str());
    }
    SDL_FreeSurface(s);
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, kFrames * kFramePixels, kFramePixels, 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 200, 120, 40, 255));
    IMG_SavePNG(sheet, (d / "sheet.png").c_str());
    SDL_FreeSurface(sheet);
    return d;
  }();
  return dir;
}

void reportMegabytes(benchmark::State& state, size_t bytes) { state.counters["keptMB"] = double(bytes) / (1 << 20); }

// A new store in each iteration keeps pictures from carrying over to the next. The byte count is
// read while the images are still held, and freeing them is part of the time.
void BM_EngineNinetyItems(benchmark::State& state) {
  const engine::io::FileSystem files(resources(), resources(), resources());
  size_t kept = 0;
  for (auto _ : state) {
    engine::ImageStore store(files);
    store.setPixelsPerUnit(2);
    std::vector<std::shared_ptr<engine::Image>> images;
    for (int i = 0; i < kItems; ++i)
      images.push_back(std::make_shared<engine::Image>(store, "item" + std::to_string(i) + ".png", 32, 32));
    kept = store.liveBytes();
  }
  reportMegabytes(state, kept);
}

void BM_BareNinetyItems(benchmark::State& state) {
  size_t kept = 0;
  for (auto _ : state) {
    std::vector<SDL_Surface*> surfaces;
    // Starts again from zero, or the sum would grow with the number of iterations. At 4 bytes a
    // pixel an item takes 512 x 512 x 4 bytes, 1 MB, so the ninety come to 90.
    kept = 0;
    for (int i = 0; i < kItems; ++i) {
      SDL_Surface* s = IMG_Load((resources() / ("item" + std::to_string(i) + ".png")).c_str());
      kept += size_t(s->pitch) * size_t(s->h);
      surfaces.push_back(s);
    }
    // Freed only after the last load, so that all ninety are in memory together, as the sum
    // assumes.
    for (SDL_Surface* s : surfaces) SDL_FreeSurface(s);
  }
  reportMegabytes(state, kept);
}

void BM_EngineSheetAtQuarterScale(benchmark::State& state) {
  const engine::io::FileSystem files(resources(), resources(), resources());
  size_t kept = 0;
  for (auto _ : state) {
    engine::ImageStore store(files);
    store.setPixelsPerUnit(2);
    engine::ImageSheet sheet(store, "sheet.png", kFramePixels, kFramePixels, kFrames, 0.25);
    kept = store.liveBytes();
  }
  reportMegabytes(state, kept);
}

void BM_BareSheet(benchmark::State& state) {
  size_t kept = 0;
  for (auto _ : state) {
    SDL_Surface* s = IMG_Load((resources() / "sheet.png").c_str());
    // Eight frames of 256 pixels make a sheet of 2048 x 256, 2 MB at 4 bytes a pixel.
    kept = size_t(s->pitch) * size_t(s->h);
    SDL_FreeSurface(s);
  }
  reportMegabytes(state, kept);
}

BENCHMARK(BM_EngineNinetyItems)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareNinetyItems)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineSheetAtQuarterScale)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSheet)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Sets up PNG support here, so that the first timed load does not have to.
  IMG_Init(IMG_INIT_PNG);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // If no benchmark has asked for the folder yet, this call first creates it.
  std::filesystem::remove_all(resources());
  IMG_Quit();
  return 0;
}
