#pragma once
// The engine context: one per run (production makes one, every test a fresh one). It owns
// the clock, timers, tweens, frame listeners, the MainQueue, the display tree, input, the
// scene manager, the content area, the random generator and the platform services.
//
// One frame (Engine::frame), always in this order:
//   1. input events queued by the backend since the last frame
//   2. queued completions (MainQueue::drain: HTTP, web view)
//   3. timers
//   4. tweens, then sprite animation
//   5. per-frame listeners
//   6. render (the backend calls render() with its renderer)
// The engine has no loop of its own: the backend calls frame() once per frame.
//
// Drawing only what changed: each step notes whether it changed what is shown (an input
// event, a completion or a timer ran game code; a tween stepped; a sprite moved on; a frame
// listener moved something), as do a resize and a system event. A window backend renders
// and presents only while needsRedraw(), and sleeps for idleMs() when nothing moves.
//
// Suspended (focus lost, minimised, a hidden page) the game rests: frame() does nothing,
// the game's clock stands still (timers, tweens, sprites and particles keep their time
// left), the audio is held and render() draws nothing. Every backend calls systemEvent()
// and resize(), so the rules live here and nowhere else.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/backend/Alerts.h"
#include "engine/backend/EngineUrlOpener.h"
#include "engine/core/Clock.h"
#include "engine/core/Errors.h"
#include "engine/core/FrameListeners.h"
#include "engine/core/MainQueue.h"
#include "engine/core/Timers.h"
#include "engine/display/ContentArea.h"
#include "engine/display/DrawRecording.h"
#include "engine/display/FillTiles.h"
#include "engine/display/ImageStore.h"
#include "engine/display/Stage.h"
#include "engine/display/Tweens.h"
#include "engine/input/InputRouter.h"
#include "engine/io/Files.h"
#include "engine/io/ResourceArrival.h"
#include "engine/net/Http.h"
#include "engine/scenes/SceneManager.h"
#include "engine/system/DeviceInfo.h"
#include "engine/system/InstalledApps.h"
#include "engine/system/UrlOpener.h"
#include "engine/system/WallClock.h"
#include "engine/system/WebView.h"
#include "engine/text/FontRegistry.h"

namespace engine {

enum class SystemEvent { Start, Suspend, Resume, Exit };
const char* systemEventName(SystemEvent event);  // "applicationStart", ...

// The services that differ between the window and the headless run. Any left empty is
// replaced by a harmless stand-in (silent audio, no network, URLs only recorded).
struct Platform {
  std::unique_ptr<Audio> audio;
  std::unique_ptr<net::Http> http;
  std::unique_ptr<system::UrlOpener> urlOpener;
  // Opens a hidden web view of its own for each caller, so two never share one page.
  std::function<std::unique_ptr<system::WebView>()> openWebView;
  // What the platform's own browser or HTTP client calls itself.
  std::string userAgent;
};

struct EngineOptions {
  io::FileSystem files{"documents", "caches", "resources"};
  system::DeviceInfo device;
  // The store of the rating pop-up; without a page prefix no rating page is opened.
  system::RatingStore ratingStore;
  // The apps' address schemes the program opens besides the web's (its stores' own).
  std::vector<std::string> appSchemes;
  std::optional<system::Date> today;
  system::InstalledApps installedApps;
  ContentConfig content;
  int windowPixelWidth = 0, windowPixelHeight = 0;  // 0: the content size
  Insets safeInsets;                                // what the device covers of the window
  uint32_t seed = 0;                                // used when hasSeed
  bool hasSeed = false;
  bool headless = true;
  // Background picture decodes run on a worker thread; off, they run on the event thread
  // between frames (the virtual clock, which must replay the same every time; a platform
  // without threads).
  bool pictureWorker = false;
};

// An input event as the backend queues it (content coordinates for touches).
struct QueuedTouch {
  TouchPhase phase;
  double x, y;
  int id;
};
using QueuedInput = std::variant<QueuedTouch, KeyEvent>;

class Engine {
public:
  // The Platform's services may need the engine's MainQueue and clock; makePlatform is called
  // once, during construction, after those exist.
  Engine(EngineOptions options, std::function<Platform(Engine&)> makePlatform = nullptr);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // ---- time ----
  // The game's clock: the backend's time less the time spent suspended.
  const Clock& clock() const { return clock_; }
  double nowMs() const { return clock_.nowMs(); }
  Timers& timers() { return timers_; }
  Tweens& tweens() { return tweens_; }
  FrameListeners& frameListeners() { return frameListeners_; }
  MainQueue& mainQueue() { return mainQueue_; }

  // ---- display and input ----
  Stage& stage() { return stage_; }
  // Where scenes' views live; objects for above every scene go into overlay().
  const GroupPtr& overlay() const { return stage_.overlay(); }
  ImageStore& images() { return images_; }
  FontRegistry& fonts() { return fonts_; }
  ContentArea& content() { return content_; }
  const ContentArea& content() const { return content_; }
  InputRouter& input() { return input_; }
  SceneManager& scenes() { return scenes_; }
  Alerts& alerts() { return alerts_; }

  // ---- errors ----
  void setUnhandledErrorHandler(UnhandledErrorHandler handler) { errors_.setHandler(std::move(handler)); }
  ErrorReporter& errors() { return errors_; }

  // ---- system ----
  void setSystemListener(std::function<void(SystemEvent)> listener) { systemListener_ = std::move(listener); }
  // Delivers a system event to the listener (the backend calls it; guarded like any handler).
  // Suspend and resume are delivered only when they change the state; suspend holds the
  // audio and the clock, resume lets them carry on.
  void systemEvent(SystemEvent event);
  bool suspended() const { return suspended_; }
  // Asks the backend to end the run normally (the back key's default action, the game's exit).
  void requestQuit(const std::string& reason);
  bool quitRequested() const { return quit_; }
  // The backend could not end the run (a browser page with nothing to go back to): it goes on.
  void cancelQuit() {
    quit_ = false;
    quitReason_.clear();
  }
  const std::string& quitReason() const { return quitReason_; }

  std::mt19937& random() { return random_; }
  // The generator was seeded by the caller (--seed): the run is a replay.
  bool seeded() const { return options_.hasSeed; }
  const io::FileSystem& files() const { return options_.files; }
  // Resource files still on their way (the browser's packages after the first frame).
  io::ResourceArrival& resourceArrival() { return resourceArrival_; }
  // The platform laid files into the resources folder: their waiters are called between
  // frames, and pictures with a sharper twin there now read it when next drawn.
  void resourcesArrived();
  const system::DeviceInfo& device() const { return options_.device; }
  const std::vector<std::string>& appSchemes() const { return options_.appSchemes; }
  const system::WallClock& wallClock() const { return wallClock_; }
  const system::InstalledApps& installedApps() const { return options_.installedApps; }
  bool headless() const { return options_.headless; }

  Audio& audio() { return *platform_.audio; }
  net::Http& http() { return *platform_.http; }
  // The platform's opener behind the engine's own (see EngineUrlOpener): every address it
  // accepts is recorded, and the rating pop-up is an engine-drawn modal.
  EngineUrlOpener& urlOpener() { return *urlOpener_; }
  // A new hidden web view; each caller keeps its own.
  std::unique_ptr<system::WebView> openWebView() { return platform_.openWebView(); }
  const std::string& userAgent() const { return platform_.userAgent; }
  // URLs opened so far, through openUrl or urlOpener(), in order (dumped by the driver).
  bool openUrl(const std::string& url);
  const std::vector<std::string>& openedUrls() const { return urlOpener_->openedUrls(); }
  // Package names the store's rating pop-up was shown for, in order (dumped by the driver).
  const std::vector<std::string>& ratingRequests() const { return urlOpener_->ratingRequests(); }

  // Modal alert; completion gets the pressed button's 1-based index. Cancelling the handle
  // closes the alert without a call.
  TaskHandle showAlert(const std::string& title, const std::string& message, std::vector<std::string> buttons,
                       AlertCompletion completion);
  // The store's rating pop-up for the configured package: an engine-drawn modal with the
  // store's name (EngineOptions::ratingStore) and one button, logged and recorded, with the
  // store's page opened behind it.
  void requestStoreRating();
  static constexpr const char* kRatingButton = "OK";
  // Nothing to hide on the desktop.
  void hideStatusBar() {}

  // ---- the frame (backend) ----
  void queueInput(QueuedInput event) { inputQueue_.push_back(std::move(event)); }
  // Delivers one input event at once, between frames (the driver's touch and key commands).
  void dispatchInput(const QueuedInput& event) { deliverInput(event); }
  // Runs steps 1-5 at clock time nowMs.
  void frame(double nowMs);
  // Step 6: draws the stage into `renderer`, whose output is the content area's window size.
  // `life` is the renderer's life token (see RendererLife), so textures cached for it are
  // never used or destroyed after it has gone. Draws nothing while suspended (and answers false).
  bool render(SDL_Renderer* renderer, const RendererLife& life = nullptr);
  // Step 6 noted instead of drawn: the SDL calls render() would make go into `out` (which
  // can replay them), and only the textures they need are made. Answers as render() does.
  bool record(SDL_Renderer* renderer, const RendererLife& life, DrawRecording& out);
  // `subtree` (shown or not) gets the textures its first draw would make ahead of use, a
  // few a frame after each render, or on frames with nothing to draw (prepare()), so the
  // frame it first shows in only draws. Held weakly: a subtree removed meanwhile is dropped.
  void prepareAhead(const DisplayObjectPtr& subtree);
  // Work for prepare(): a subtree not yet wholly prepared.
  bool hasPrepareWork() const { return !toPrepare_.empty(); }
  // Makes up to kPreparedPerFrame textures of the subtrees asked for (the window calls it
  // on frames it does not draw; render() does it after drawing).
  void prepare(SDL_Renderer* renderer, const RendererLife& life = nullptr);
  static constexpr int kPreparedPerFrame = 16;
  // Frames drawn so far (the driver's dump shows it).
  long long renderedFrames() const { return renderedFrames_; }
  // The textures of the renderer drawn last with a life token (null before, or once it has gone).
  std::shared_ptr<const TextureLedger> lastRendererTextures() const { return lastRendererLife_.lock(); }
  // What a frame starts from, seen only where nothing is drawn (black; the driver makes it
  // a colour no picture uses, so an undrawn strip stands out in a screenshot).
  void setClearColor(Color color) { clearColor_ = color; }
  // Every SDL call of the following renders is noted in `recording` (null: none). Benchmarks.
  void setDrawRecording(DrawRecording* recording) { recording_ = recording; }
  // Re-fits the content area onto a new window size (the same content size and mode), then
  // runs the resize listeners, so everything placed against the window's edges moves.
  void resize(int pixelWidth, int pixelHeight);
  // The window's safe-area insets changed (a phone turned): laid out again as after a resize.
  void setSafeInsets(const Insets& insets);
  // Called after every resize, in registration order. Cancel the handle (or its scope) to stop.
  TaskHandle onResize(std::function<void()> fn);

  // ---- drawing only what changed (backend) ----
  // What is shown changed outside the frame's own steps (a new renderer, a window exposed again).
  void requestRedraw() { redraw_ = true; }
  // Something shown changed since the backend last presented.
  bool needsRedraw() const { return redraw_; }
  // The backend has drawn and presented the current picture.
  void redrawn() { redraw_ = false; }
  // How long the backend may sleep before the next frame: 0 while something moves, a
  // redraw is due or textures are being prepared ahead, the time to the next timer
  // otherwise, empty when only an outside event (input, a completion: see
  // MainQueue::setWakeup, a resume) can bring work.
  std::optional<double> idleMs() const;
  // Ends the run before the game is released: every scene removed, delayed work cancelled,
  // the game's listeners dropped, so nothing calls into a game that is gone.
  void shutdown();

private:
  bool draw(SDL_Renderer* renderer, const RendererLife& life, DrawRecording* recording, bool recordOnly);
  void prepareWith(const DrawContext& ctx);
  void deliverInput(const QueuedInput& event);
  void deliverTouch(const QueuedTouch& touch);

  EngineOptions options_;
  ErrorReporter errors_;
  Clock clock_;
  Timers timers_;
  Tweens tweens_;
  FrameListeners frameListeners_;
  FrameListeners resizeListeners_;
  MainQueue mainQueue_;
  ContentArea content_;
  io::ResourceArrival resourceArrival_;
  ImageStore images_;
  FontRegistry fonts_;
  Stage stage_;
  InputRouter input_;
  SceneManager scenes_;
  Alerts alerts_;
  system::WallClock wallClock_;
  std::mt19937 random_;
  Platform platform_;
  std::unique_ptr<EngineUrlOpener> urlOpener_;
  TaskHandle ratingAlert_;
  std::function<void(SystemEvent)> systemListener_;
  std::deque<QueuedInput> inputQueue_;
  // Touches swallowed because a scene change ran when they began (or while they were down).
  std::set<int> blockedTouches_;
  bool quit_ = false;
  bool suspended_ = false;
  FillTiles fillTiles_;
  DrawRecording* recording_ = nullptr;
  std::vector<std::weak_ptr<DisplayObject>> toPrepare_;
  bool redraw_ = true;      // nothing has been presented yet
  bool animating_ = false;  // the last frame had tweens, playing sprites or moving listeners
  double backendMs_ = 0;    // the backend's time at the last frame
  double suspendedMs_ = 0;  // backend time spent suspended, kept off the game's clock
  long long renderedFrames_ = 0;
  std::weak_ptr<TextureLedger> lastRendererLife_;
  Color clearColor_{0, 0, 0, 1};
  std::string quitReason_;
};

}  // namespace engine
