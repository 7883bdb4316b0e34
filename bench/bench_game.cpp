// The digging game in a real App over a headless engine (570 x 320 content at 2 pixels per
// unit, 1140 x 640 offscreen software renderer, pictures decoded on the worker as in the
// window). In one run it prints:
//   - the busiest frame (a finger digs with the dust flowing, a find flies up and the items
//     panel slides open): median and worst of every frame timed; `make bench-callgrind`
//     gives its instructions a frame;
//   - the replay ratio: one busiest frame drawn by the engine against the very SDL calls it
//     made, recorded and replayed on the same renderer with the same textures (the bare-SDL
//     baseline: what is left is the engine's own cost);
//   - initLevel + the dig spots' reset on the event thread;
//   - entering More Games with 50 promoted apps served by a local server (the date pinned to
//     one on which a fresh start downloads; the run fails when nothing was served), and with
//     the configuration shipped with the game (offline, or a first week): the entry frame and
//     the slowest frame;
//   - the peaks of the pictures kept in memory.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

#include "engine/backend/Engine.h"
#include "engine/backend/headless/Offscreen.h"
#include "engine/core/Log.h"
#include "engine/display/DrawRecording.h"
#include "engine/display/Image.h"
#include "engine/net/CurlHttp.h"
#include "game/App.h"
#include "game/Scenes/Game/GameScene.h"

namespace {

constexpr int kWindowW = 1140, kWindowH = 640;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

size_t gPeakBytes = 0;  // the most the image store held at any sampled moment

struct BedOptions {
  std::string startScene = game::kGameScene;
  std::string promoUrl;  // empty: no network at all
  std::string collectUrl;
  std::filesystem::path folder;  // kept from one bed to the next; empty: a fresh one, removed after
  // Where every frame of frames() and settle() is drawn, as the window draws them (textures
  // are then made as in play, not all in the first frame timed); null: nothing drawn.
  engine::Offscreen* screen = nullptr;
};

class GameBed {
public:
  explicit GameBed(BedOptions b = {})
      : tmp_(!b.folder.empty() ? b.folder
                               : std::filesystem::temp_directory_path() /
                                     ("qt-bench-game-" + std::to_string(::getpid()) + "-" + std::to_string(++count_))),
        removeFolder_(b.folder.empty()),
        screen_(b.screen) {
    std::filesystem::create_directories(tmp_ / "documents");
    std::filesystem::create_directories(tmp_ / "caches");
    engine::EngineOptions o;
    o.files = engine::io::FileSystem(tmp_ / "documents", tmp_ / "caches", QT_DEFAULT_RESOURCE_DIR);
    o.content = {570, 320, engine::ScaleMode::Fit};
    o.windowPixelWidth = kWindowW;
    o.windowPixelHeight = kWindowH;
    o.hasSeed = true;
    o.seed = 3;
    // In a fresh state's first week of a month the shipped configuration counts as up to date
    // and nothing is downloaded: the 12th is a day on which a first start downloads.
    o.today = engine::system::Date{2026, 4, 12};
    o.pictureWorker = true;
    o.device.store = b.promoUrl.empty() ? "none" : "google";
    o.device.packageName = "com.velmora.quarrytale";
    o.device.preview = getenv("QT_BENCH_PREVIEW") != nullptr;
    const bool online = !b.promoUrl.empty();
    engine = std::make_unique<engine::Engine>(std::move(o), [online](engine::Engine& e) {
      engine::Platform p;
      if (online) p.http = std::make_unique<engine::net::CurlHttp>(e.mainQueue(), "bench");
      return p;
    });
    game::GameFlags flags;
    flags.startScene = b.startScene;
    if (!b.promoUrl.empty()) flags.promoUrl = b.promoUrl;
    if (!b.collectUrl.empty()) flags.analytics.collectUrl = b.collectUrl;
    app = std::make_unique<game::App>(*engine, flags);
    app->startUp();
    app->state.numberOfLaunches = 2;  // no instructions over the game
    engine->systemEvent(engine::SystemEvent::Start);
    frames(30);
    settle();
  }
  ~GameBed() {
    engine->shutdown();
    app.reset();
    engine.reset();
    if (removeFolder_) std::filesystem::remove_all(tmp_);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      step();
      if (screen_) screen_->render(*engine);
    }
  }
  void step() {
    now += engine::kFrameMs;
    engine->frame(now);
    gPeakBytes = std::max(gPeakBytes, engine->images().liveBytes());
  }
  // Frames (the clock standing still) until the level's background has come from the worker.
  void settle() {
    auto* game = dynamic_cast<game::GameScene*>(engine->scenes().scene(game::kGameScene));
    if (!game || !game->level() || !game->level()->manager().hasLevel()) return;
    const auto& levels = app->catalogue.levels;
    const std::string wanted = levels.at(size_t(game->level()->manager().levelInfo().level - 1));
    for (int i = 0; i < 2000; ++i) {
      engine->frame(now);
      if (screen_) screen_->render(*engine);
      auto bg = std::dynamic_pointer_cast<engine::Image>(engine->stage().root()->findByName("GameBackground"));
      if (bg && bg->path() == wanted) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  game::GameScene& scene() { return *static_cast<game::GameScene*>(engine->scenes().currentScene()); }
  game::Level& level() { return *scene().level(); }

  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<game::App> app;
  double now = 0;

private:
  static inline int count_ = 0;
  std::filesystem::path tmp_;
  bool removeFolder_;
  engine::Offscreen* screen_;
};

// A finger on the first spot that has a find in its first layer: dust flows, the find flies.
void digWithAFindFlying(GameBed& bed) {
  const auto& spots = bed.level().spots().spots();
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
  for (const auto& s : bed.level().spots().spots()) {
    if (s.state != game::DiggingSpots::State::Digging) continue;
    double fx = 0.3 + 0.4 * ((frame / 10) % 2);
    bed.engine->queueInput(
        engine::QueuedTouch{engine::TouchPhase::Moved, s.rect.x + s.rect.width * fx, s.rect.y + s.rect.height * 0.5, 1});
  }
}

// The busiest moment of play: digging with the dust out and a find flying, and the items
// panel sliding open over it all.
void busiestMoment(GameBed& bed) {
  digWithAFindFlying(bed);
  bed.level().manager().toggleDrops(bed.scene());
}
// Frames timed from each busiest moment: the flight (800 ms) and the slide go on throughout.
constexpr int kBusiestFrames = 30;

// One frame as the window runs it: input, update, render.
void busiestFrame(GameBed& bed, engine::Offscreen& screen, int frame) {
  wiggle(bed, frame);
  bed.step();
  screen.render(*bed.engine);
}

std::vector<double> gBusiestMs;
std::vector<double> gBusiestFirstMs;  // the first frame of each moment: the panel's pictures get their textures
std::vector<double> gBusiestLaterMs;  // the others

void BM_BusiestFrame(benchmark::State& state) {
  std::unique_ptr<GameBed> bed;
  engine::Offscreen screen(kWindowW, kWindowH);
  int frame = kBusiestFrames;
  for (auto _ : state) {
    if (frame == kBusiestFrames) {
      bed.reset();
      bed = std::make_unique<GameBed>(BedOptions{.screen = &screen});
      busiestMoment(*bed);
      frame = 0;
    }
    const auto start = Clock::now();
    busiestFrame(*bed, screen, ++frame);
    const double ms = msSince(start);
    gBusiestMs.push_back(ms);
    (frame == 1 ? gBusiestFirstMs : gBusiestLaterMs).push_back(ms);
    state.SetIterationTime(ms / 1000);
  }
}

// One busiest frame, held still: drawn by the engine, and replayed from the calls it made.
struct HeldFrame {
  engine::Offscreen screen{kWindowW, kWindowH};
  GameBed bed{BedOptions{.screen = &screen}};
  engine::DrawRecording calls;
  HeldFrame() {
    busiestMoment(bed);
    for (int i = 1; i <= 10; ++i) busiestFrame(bed, screen, i);
    bed.engine->setDrawRecording(&calls);
    screen.render(*bed.engine);
    bed.engine->setDrawRecording(nullptr);
  }
};
std::unique_ptr<HeldFrame> gHeld;
HeldFrame& held() {
  if (!gHeld) gHeld = std::make_unique<HeldFrame>();
  return *gHeld;
}

void BM_BusiestFrameRender(benchmark::State& state) {
  HeldFrame& h = held();
  for (auto _ : state) h.screen.render(*h.bed.engine);
  state.counters["sdl_calls"] = double(h.calls.calls().size());
}

void BM_BusiestFrameReplay(benchmark::State& state) {
  HeldFrame& h = held();
  for (auto _ : state) {
    h.calls.replay(h.screen.renderer());
    SDL_RenderFlush(h.screen.renderer());
  }
  state.counters["sdl_calls"] = double(h.calls.calls().size());
}

void BM_InitLevelAndReset(benchmark::State& state) {
  GameBed bed;
  for (auto _ : state) {
    bed.level().manager().initLevel();
    bed.level().spots().reset(bed.level().manager().levelInfo());
    state.PauseTiming();
    bed.settle();
    state.ResumeTiming();
  }
}

// Textures the first frame of a busiest moment makes (the panel's, prepared ahead, none).
int texturesMadeInAMomentsFirstFrame() {
  engine::Offscreen screen(kWindowW, kWindowH);
  GameBed bed(BedOptions{.screen = &screen});
  busiestMoment(bed);
  engine::DrawRecording calls;
  bed.engine->setDrawRecording(&calls);
  busiestFrame(bed, screen, 1);
  bed.engine->setDrawRecording(nullptr);
  return calls.texturesMade();
}

// ---- More Games with 50 apps from a local server ----

std::string slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class PromoServer {
public:
  explicit PromoServer(int apps) : icon_(slurp(std::filesystem::path(QT_DEFAULT_RESOURCE_DIR) / "Promo/Bundle/Images/oceanfriends.png")) {
    port_ = server_.bind_to_any_port("127.0.0.1");
    nlohmann::json list = nlohmann::json::array(), ids = nlohmann::json::array();
    for (int id = 1; id <= apps; ++id) {
      list.push_back({{"id", id},
                      {"package", "com.velmora.app" + std::to_string(id)},
                      {"icon", "app" + std::to_string(id) + ".png"},
                      {"name", "App " + std::to_string(id)},
                      {"google", 1},
                      {"amazon", 1},
                      {"apple", 1},
                      {"appleid", 1000 + id}});
      ids.push_back(id);
    }
    config_ = nlohmann::json{{"globalconfig",
                              {{"urlBase", base()},
                               {"configname", "index.php"},
                               {"icons", "images/1/icons"},
                               {"backgrounds", "images/1/backgrounds"},
                               {"frequency", 1}}},
                             {"appconfig", {{"moregames", 1}, {"thankyou", 0}, {"gridinterstitial", 0}}},
                             {"mainmenu", {{"apps", ids}, {"heading", "More"}}},
                             {"moregames", {{"apps", ids}}},
                             {"apps", list}}
                  .dump();
    server_.Get(R"(/xp/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
      ++requests;
      if (req.matches[1] == "index.php")
        res.set_content(config_, "application/json");
      else
        res.set_content(icon_, "image/png");
    });
    server_.Post("/collect", [](const httplib::Request&, httplib::Response& res) { res.set_content("", "image/gif"); });
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~PromoServer() {
    server_.stop();
    thread_.join();
  }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/xp/"; }
  std::string collector() const { return "http://127.0.0.1:" + std::to_string(port_) + "/collect"; }
  std::atomic<int> requests{0};

private:
  httplib::Server server_;
  int port_ = 0;
  std::string config_, icon_;
  std::thread thread_;
};

size_t iconsInCache(const std::filesystem::path& caches) {
  size_t n = 0;
  std::error_code ec;
  for (const auto& f : std::filesystem::directory_iterator(caches, ec))
    if (f.path().filename().string().starts_with("app") && f.path().extension() == ".png") ++n;
  return n;
}

double gMoreGamesWorstMs = 0, gMoreGamesEntryMs = 0;
size_t gMoreGamesIcons = 0;
int gMoreGamesRequests = 0;
std::string gFailure;  // why the run measured nothing worth reporting; the program fails with it

// Processor time of the calling thread, in milliseconds: what a frame costs the event thread
// however busy the machine is with other work.
double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1000 + double(t.tv_nsec) / 1e6;
}

struct EntryFrames {
  double worstMs = 0, entryMs = 0;
  double entryCpuMs = 0;  // the entry frame's processor time on the event thread
};

// One timed iteration of `state` (paused on the way in): the frames of entering More Games from
// the bed's menu, the scene made in the first, drawn as the window draws them and paced to 60 a
// second (the workers decode in real time).
EntryFrames enterMoreGames(benchmark::State& state, GameBed& bed, int frames) {
  engine::Offscreen screen(kWindowW, kWindowH);
  screen.render(*bed.engine);
  state.ResumeTiming();
  EntryFrames out;
  double total = 0;
  for (int i = 0; i < frames; ++i) {
    const auto start = Clock::now();
    const double cpu = threadCpuMs();
    if (i == 0) bed.engine->scenes().gotoScene(game::kMoreGamesScene);
    bed.step();
    screen.render(*bed.engine);
    const double ms = msSince(start);
    if (i == 0) {
      out.entryMs = ms;
      out.entryCpuMs = threadCpuMs() - cpu;
    }
    out.worstMs = std::max(out.worstMs, ms);
    total += ms;
    if (ms < engine::kFrameMs) std::this_thread::sleep_for(std::chrono::microseconds(int((engine::kFrameMs - ms) * 1000)));
  }
  state.SetIterationTime(total / 1000);
  return out;
}

// From the menu, with the configuration and the icons downloaded: the frames of entering
// More Games (the scene is made in the first) until every icon has been decoded and drawn.
void BM_MoreGamesEntry(benchmark::State& state) {
  PromoServer server(50);
  for (auto _ : state) {
    state.PauseTiming();
    // A first start downloads the configuration, a second one (as the next launch) the icons.
    const auto folder = std::filesystem::temp_directory_path() / ("qt-bench-moregames-" + std::to_string(::getpid()));
    std::unique_ptr<GameBed> bed;
    for (int start = 0; start < 2; ++start) {
      bed.reset();
      bed = std::make_unique<GameBed>(BedOptions{
          .startScene = game::kMenuScene, .promoUrl = server.base(), .collectUrl = server.collector(), .folder = folder});
      for (int i = 0; i < 3000 && (bed->engine->http().inFlight() > 0 || i < 30); ++i) {
        bed->frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
    // The icons' downloads are issued one after another: the screen opens once all are in.
    for (int i = 0; i < 10000 && (iconsInCache(folder / "caches") < 50 || bed->engine->http().inFlight() > 0); ++i) {
      bed->frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const EntryFrames entry = enterMoreGames(state, *bed, 90);
    gMoreGamesWorstMs = std::max(gMoreGamesWorstMs, entry.worstMs);
    gMoreGamesEntryMs = std::max(gMoreGamesEntryMs, entry.entryMs);
    size_t icons = 0;
    std::function<void(const engine::DisplayObject&)> walk = [&](const engine::DisplayObject& o) {
      if (auto img = dynamic_cast<const engine::Image*>(&o); img && img->name.starts_with("icon:") &&
                                                              img->path().find("/app") != std::string::npos &&
                                                              img->picture())
        ++icons;
      if (auto g = dynamic_cast<const engine::Group*>(&o))
        for (const auto& c : g->children()) walk(*c);
    };
    walk(*bed->engine->stage().root());
    gMoreGamesIcons = icons;
    gMoreGamesRequests = server.requests;
    state.PauseTiming();
    bed.reset();
    std::filesystem::remove_all(folder);
    state.ResumeTiming();
    if (gMoreGamesRequests == 0 || gMoreGamesIcons == 0) {
      gFailure = "More Games entry: " + std::to_string(gMoreGamesRequests) + " requests served, " +
                 std::to_string(gMoreGamesIcons) + " downloaded icons shown: nothing was measured";
      state.SkipWithError(gFailure.c_str());
      return;
    }
  }
}

// Each entry's first frame (its time, and its processor time on the event thread) and slowest frame.
std::vector<double> gBundledEntryMs, gBundledEntryCpuMs, gBundledWorstMs;

// The same from a menu that has downloaded nothing: the shipped configuration, its six apps and
// its full-screen background.
void BM_MoreGamesEntryBundled(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto bed = std::make_unique<GameBed>(BedOptions{.startScene = game::kMenuScene});
    const EntryFrames entry = enterMoreGames(state, *bed, 60);
    gBundledWorstMs.push_back(entry.worstMs);
    gBundledEntryMs.push_back(entry.entryMs);
    gBundledEntryCpuMs.push_back(entry.entryCpuMs);
    state.PauseTiming();
    bed.reset();
    state.ResumeTiming();
  }
}

// Ten levels played as a child would: dig with a find flying, open and close both panels.
void sampleTextureMemoryOverLevels() {
  engine::Offscreen screen(kWindowW, kWindowH);
  GameBed bed(BedOptions{.screen = &screen});
  for (int level = 0; level < 10; ++level) {
    busiestMoment(bed);
    for (int i = 0; i < 90; ++i) busiestFrame(bed, screen, i);
    bed.engine->dispatchInput(engine::QueuedTouch{engine::TouchPhase::Ended, 0, 0, 1});
    bed.level().manager().toggleDinos(bed.scene());
    for (int i = 0; i < 90; ++i) busiestFrame(bed, screen, i);
    bed.level().spots().cancelLevel();
    bed.level().manager().initLevel();
    bed.level().spots().reset(bed.level().manager().levelInfo());
    bed.level().dock().reset();
    bed.settle();
    screen.render(*bed.engine);
  }
}

BENCHMARK(BM_BusiestFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_BusiestFrameRender)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusiestFrameReplay)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InitLevelAndReset)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoreGamesEntry)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MoreGamesEntryBundled)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

class CpuReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& r : runs)
      if (r.run_type == Run::RT_Iteration && r.iterations > 0)
        perIteration[r.benchmark_name()] = r.cpu_accumulated_time / double(r.iterations);
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> perIteration;  // CPU seconds
};

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[size_t(p * double(v.size() - 1))];
}

// `bench_game --callgrind N`: N busiest frames and nothing else; `make bench-callgrind` counts
// the instructions inside measuredBusiestFrames only.
__attribute__((noinline)) void measuredBusiestFrames(GameBed& bed, engine::Offscreen& screen, int first, int count) {
  for (int i = 0; i < count; ++i) busiestFrame(bed, screen, first + i);
}

int callgrindRun(int frames) {
  engine::Offscreen screen(kWindowW, kWindowH);
  int done = 0;
  while (done < frames) {
    GameBed bed(BedOptions{.screen = &screen});
    busiestMoment(bed);
    const int n = std::min(kBusiestFrames, frames - done);
    measuredBusiestFrames(bed, screen, 1, n);
    done += n;
  }
  std::printf("busiest frames measured: %d\n", frames);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // The game's own log lines would bury the figures; QT_BENCH_LOG=1 lets them through.
  // Counted from any thread (the HTTP worker logs too), and still there after main returns.
  static std::atomic<size_t> logged{0};
  if (getenv("QT_BENCH_LOG") == nullptr) engine::setLogSink([](std::string_view) { ++logged; });
  if (argc == 3 && std::strcmp(argv[1], "--callgrind") == 0) return callgrindRun(std::atoi(argv[2]));
  benchmark::Initialize(&argc, argv);
  CpuReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto cpu = [&](const char* name) {
    auto it = reporter.perIteration.find(name);
    return it == reporter.perIteration.end() ? 0.0 : it->second * 1000;
  };
  std::printf("\n");
  if (!gBusiestMs.empty())
    std::printf("busiest frame: median %.2f ms, 99th percentile %.2f ms, worst %.2f ms over %zu frames (target: "
                "worst <= 5 ms; instructions a frame: make bench-callgrind, target <= 25 M)\n",
                percentile(gBusiestMs, 0.5), percentile(gBusiestMs, 0.99), percentile(gBusiestMs, 1.0),
                gBusiestMs.size());
  if (!gBusiestFirstMs.empty())
    std::printf("  the first frame of each moment (the panel's pictures made into textures, once a session): median "
                "%.2f ms, worst %.2f ms; the others: median %.2f ms, worst %.2f ms\n",
                percentile(gBusiestFirstMs, 0.5), percentile(gBusiestFirstMs, 1.0), percentile(gBusiestLaterMs, 0.5),
                percentile(gBusiestLaterMs, 1.0));
  if (!gBusiestFirstMs.empty())
    std::printf("  textures made in the first frame of a moment: %d\n", texturesMadeInAMomentsFirstFrame());
  if (cpu("BM_BusiestFrameReplay") > 0)
    std::printf("replay ratio: the engine drawing one busiest frame %.3f ms / replaying its %zu SDL calls %.3f ms = %.3f\n",
                cpu("BM_BusiestFrameRender"), gHeld ? gHeld->calls.calls().size() : 0, cpu("BM_BusiestFrameReplay"),
                cpu("BM_BusiestFrameRender") / cpu("BM_BusiestFrameReplay"));
  if (cpu("BM_InitLevelAndReset") > 0)
    std::printf("initLevel + reset on the event thread: %.3f ms (target <= 2 ms)\n", cpu("BM_InitLevelAndReset"));
  if (gMoreGamesWorstMs > 0)
    std::printf("More Games entry, 50 apps: slowest frame %.2f ms, the entry frame %.2f ms, %zu icons shown after 90 frames, %d requests served "
                "(target: no frame over 16 ms)\n",
                gMoreGamesWorstMs, gMoreGamesEntryMs, gMoreGamesIcons, gMoreGamesRequests);
  if (!gBundledEntryMs.empty())
    std::printf("More Games entry, the shipped configuration (offline), %zu entries: the entry frame median %.2f ms "
                "(%.2f ms of the event thread's processor time), worst %.2f ms; slowest frame median %.2f ms, worst "
                "%.2f ms (target: no frame over 16 ms)\n",
                gBundledEntryMs.size(), percentile(gBundledEntryMs, 0.5), percentile(gBundledEntryCpuMs, 0.5),
                percentile(gBundledEntryMs, 1.0), percentile(gBundledWorstMs, 0.5), percentile(gBundledWorstMs, 1.0));
  gHeld.reset();
  sampleTextureMemoryOverLevels();
  std::printf("pictures kept, peak over every frame above and ten levels with both panels: %.2f MiB (target <= 16 MiB)\n",
              double(gPeakBytes) / (1024.0 * 1024.0));
  if (logged > 0) std::printf("(%zu log lines of the game held back; QT_BENCH_LOG=1 prints them)\n", logged.load());
  benchmark::Shutdown();
  if (!gFailure.empty()) {
    std::fprintf(stderr, "bench_game: %s\n", gFailure.c_str());
    return 1;
  }
  return 0;
}
