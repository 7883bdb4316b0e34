/*
 * Assembles the engine's parts, turns queued input and elapsed time into one frame of game work,
 * and draws the result. Two times run side by side: the backend's, and the game clock, which lags
 * it by the time spent suspended. Steps that may alter the picture set a shared redraw flag, which
 * idleMs() weighs with the queues and timers to say how long the backend may sleep. frame() comes
 * before render(), because drawing reads the time frame() has set. Touches pass through a filter
 * that depends on scene changes and open alerts before they reach the input router.
 */
#include "engine/backend/Engine.h"

#include <chrono>

#include "engine/audio/RecordingAudio.h"
#include "engine/backend/OfflineHttp.h"
#include "engine/core/Log.h"
#include "engine/display/PictureSizes.h"
#include "engine/system/RecordingUrlOpener.h"
#include "engine/text/Text.h"

namespace engine {

const char* systemEventName(SystemEvent event) {
  switch (event) {
    case SystemEvent::Start: return "applicationStart";
    case SystemEvent::Suspend: return "applicationSuspend";
    case SystemEvent::Resume: return "applicationResume";
    case SystemEvent::Exit: return "applicationExit";
  }
  // Reached only by a value outside the four enumerators.
  return "applicationStart";
}

namespace {
uint32_t clockSeed() {
  // The cast keeps the low 32 bits of the tick count, the part that changes fastest, so runs
  // started at different moments get different seeds.
  return uint32_t(std::chrono::system_clock::now().time_since_epoch().count());
}
}  // namespace

// Members are built in the order the class declares them, so each part may take references only to
// those declared before it. makePlatform runs in the body, when clock, queue, display and input
// exist but platform_ and urlOpener_ are still empty: it must not call audio(), http(), openUrl()
// or openWebView().
Engine::Engine(EngineOptions options, std::function<Platform(Engine&)> makePlatform)
    : options_(std::move(options)),
      timers_(clock_, errors_),
      tweens_(clock_, errors_),
      frameListeners_(errors_),
      resizeListeners_(errors_, "resize listener"),
      resourceArrival_(options_.files, mainQueue_),
      images_(options_.files),
      input_(errors_, stage_.root()),
      scenes_(stage_.scenes(), tweens_, errors_, [this] { return content_.contentHeight(); }),
      alerts_(stage_.modal(), content_, errors_),
      wallClock_(options_.today),
      random_(options_.hasSeed ? options_.seed : clockSeed()) {
  images_.useDecoder(mainQueue_, options_.pictureWorker);
  images_.knowSizes(readPictureSizes(options_.files));
  content_.configure(options_.content);
  content_.setSafeInsets(options_.safeInsets);
  // Each side falls back on its own, so a width of 0 with a height of 600 takes the content's
  // width and keeps 600. The content area must already have its configuration and insets, since
  // resize() fits it to the window.
  resize(options_.windowPixelWidth > 0 ? options_.windowPixelWidth : int(options_.content.width),
         options_.windowPixelHeight > 0 ? options_.windowPixelHeight : int(options_.content.height));
  input_.setModal(stage_.modal());
  alerts_.setTextFactory([this](const std::string& text, double size, double wrapWidth) -> DisplayObjectPtr {
    TextOptions o;
    o.text = text;
    o.size = size;
    o.align = TextAlign::Center;
    o.wrapWidth = wrapWidth;
    return std::make_shared<Text>(fonts_, std::move(o));
  });

  if (makePlatform) platform_ = makePlatform(*this);
  const auto resources = options_.files.dir(io::Dir::Resources);
  if (!platform_.audio) platform_.audio = std::make_unique<RecordingAudio>(resources, [this] { return nowMs(); });
  if (!platform_.http) platform_.http = std::make_unique<OfflineHttp>(mainQueue_);
  // A service the platform did supply is kept; only the empty ones are filled in.
  if (!platform_.urlOpener) platform_.urlOpener = std::make_unique<system::RecordingUrlOpener>(options_.appSchemes);
  // One pop-up at a time, as a store shows it.
  auto showRating = [this](const std::string&) {
    if (ratingAlert_.active()) return;
    // The handle is kept so that the test above can tell whether this pop-up is still up. The
    // title uses the app's name, not the package name passed in.
    ratingAlert_ = alerts_.show("Rate " + options_.device.appName, options_.ratingStore.name, {kRatingButton}, nullptr);
  };
  // Takes the platform's opener away, leaving platform_.urlOpener null. From here on addresses
  // must go through urlOpener_.
  urlOpener_ = std::make_unique<EngineUrlOpener>(std::move(platform_.urlOpener), options_.ratingStore, showRating);
  // Settled before the web view factory below, which copies the string when it is created and
  // would not see a later change.
  if (platform_.userAgent.empty())
    platform_.userAgent = system::platformUserAgent(options_.device.appName, options_.device.appVersion);
  if (!platform_.openWebView) {
    platform_.openWebView = [this, resources, ua = platform_.userAgent]() -> std::unique_ptr<system::WebView> {
      return std::make_unique<system::DesktopWebView>(mainQueue_, resources, ua);
    };
  }
}

Engine::~Engine() { shutdown(); }

// Runs twice in an ordinary run, once from ProgramRun::finish() and again from the destructor, so
// each step must do no harm on an engine already emptied.
void Engine::shutdown() {
  // Scenes first: their events may still use the services and the tree.
  scenes_.removeAllOtherScenes();
  if (!scenes_.currentSceneName().empty()) scenes_.removeScene(scenes_.currentSceneName());
  timers_.cancelAll();
  tweens_.cancelAll();
  frameListeners_.clear();
  resizeListeners_.clear();
  input_.clearListeners();
  stage_.overlay()->removeAll();
  // No system event reaches the game after this, so Exit has to be sent before shutdown().
  systemListener_ = nullptr;
  // Last, so that errors raised while scenes and listeners are being removed still reach the
  // game's handler.
  errors_.setHandler(nullptr);
}

void Engine::systemEvent(SystemEvent event) {
  if (event == SystemEvent::Suspend || event == SystemEvent::Resume) {
    const bool suspend = event == SystemEvent::Suspend;
    // A second Suspend, or a Resume while running, stops here: no audio call, no redraw and no
    // call to the listener.
    if (suspend == suspended_) return;
    suspended_ = suspend;
    if (suspend)
      audio().pause();
    else
      audio().resume();
  }
  redraw_ = true;
  if (!systemListener_) return;
  errors_.run("system event", [&] { systemListener_(event); });
}

// The first reason stays until cancelQuit() clears it; later requests change nothing.
void Engine::requestQuit(const std::string& reason) {
  if (quit_) return;
  quit_ = true;
  quitReason_ = reason;
}

bool Engine::openUrl(const std::string& url) { return urlOpener_->open(url); }

TaskHandle Engine::showAlert(const std::string& title, const std::string& message, std::vector<std::string> buttons,
                             AlertCompletion completion) {
  return alerts_.show(title, message, std::move(buttons), std::move(completion));
}

void Engine::requestStoreRating() { urlOpener_->requestRating(options_.device.packageName); }

void Engine::resize(int pixelWidth, int pixelHeight) {
  redraw_ = true;
  // The scale comes from this fit, so it precedes the images, fonts and alerts that use it.
  // Listeners run last and see all of them at the new size.
  content_.fitWindow(pixelWidth, pixelHeight);
  images_.setPixelsPerUnit(content_.pixelsPerUnit());
  fonts_.setPixelsPerUnit(content_.pixelsPerUnit());
  alerts_.layout();
  resizeListeners_.run(nowMs());
}

void Engine::resourcesArrived() {
  resourceArrival_.arrived();
  images_.resourcesArrived();
  redraw_ = true;
}

void Engine::setSafeInsets(const Insets& insets) {
  if (insets == content_.safeInsets()) return;
  content_.setSafeInsets(insets);
  // The window keeps its size; going through resize() is what lays out the alerts and runs the
  // resize listeners.
  resize(content_.windowPixelWidth(), content_.windowPixelHeight());
}

TaskHandle Engine::onResize(std::function<void()> fn) {
  return resizeListeners_.add([fn = std::move(fn)](double) { fn(); });
}

// Suppose touch 3 is down when a scene change begins. Its next move reaches the router as
// Cancelled and 3 is blocked; later moves are dropped, even after the change has finished, until
// Ended or Cancelled removes the id.
void Engine::deliverTouch(const QueuedTouch& t) {
  const bool last = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled;
  // While a scene change runs, touches are swallowed so that a second tap cannot act on
  // the scene that is leaving. A touch already down when the change began is cancelled
  // once (its object lets go), then swallowed like the rest until it is lifted. An open
  // alert is above every scene and keeps its touches.
  const bool changing = scenes_.inTransition() && stage_.modal()->numChildren() == 0;
  // A new press clears a block left by an earlier touch with the same id whose lift never arrived.
  if (t.phase == TouchPhase::Began && !changing) blockedTouches_.erase(t.id);
  if (changing && !blockedTouches_.count(t.id)) {
    // A touch that begins during the change is unknown to the router, so it is blocked without a
    // cancel.
    if (input_.touchActive(t.id)) input_.touch(TouchPhase::Cancelled, t.x, t.y, t.id, nowMs());
    blockedTouches_.insert(t.id);
  }
  if (blockedTouches_.count(t.id)) {
    if (last) blockedTouches_.erase(t.id);
    return;
  }
  input_.touch(t.phase, t.x, t.y, t.id, nowMs());
}

void Engine::deliverInput(const QueuedInput& event) {
  redraw_ = true;
  if (const auto* t = std::get_if<QueuedTouch>(&event)) {
    deliverTouch(*t);
    return;
  }
  const KeyEvent& key = std::get<KeyEvent>(event);
  // An open alert takes the keys: back dismisses it without an answer, as on a phone. The
  // press is the alert's whole: a key-up arriving after the alert has gone reaches no one.
  if (alerts_.open()) {
    if (key.phase == KeyPhase::Down) input_.consumeKeyUp(key.key);
    if (key.key == Key::Back && key.phase == KeyPhase::Up) alerts_.dismissTop();
    return;
  }
  bool quit = false;
  input_.key(key, &quit);
  if (quit) requestQuit("back key");
}

void Engine::frame(double now) {
  // A time earlier than the last one counts as zero, and backendMs_ never moves back.
  const double elapsed = std::max(0.0, now - backendMs_);
  backendMs_ = std::max(backendMs_, now);
  // Resting: no input, completions, timers, tweens or listeners, and no time passes for them.
  if (suspended_) {
    // With frames at 1000 (running), 1500 (suspended) and 1600 (running again), 500 is added here
    // and the game clock goes from 1000 to 1100.
    suspendedMs_ += elapsed;
    return;
  }
  now -= suspendedMs_;
  clock_.setNow(now);
  // 1. input
  while (!inputQueue_.empty()) {
    // Taken off the queue before delivery, because a handler may queue more input. Such an event
    // is delivered in this same loop.
    QueuedInput ev = std::move(inputQueue_.front());
    inputQueue_.pop_front();
    deliverInput(ev);
  }
  // 2. completions from worker threads
  if (mainQueue_.drain([this](std::function<void()>& fn) { errors_.run("completion", fn); }) > 0) redraw_ = true;
  // 3. timers
  if (timers_.update() > 0) redraw_ = true;
  // 4. tweens, then sprite frames
  const bool tweening = tweens_.pending() > 0;
  tweens_.update();
  const Stage::SpriteStep sprites = stage_.advanceSprites(now);
  // 5. per-frame listeners
  const bool listenersMoved = frameListeners_.run(now);
  // A sprite that is playing but has not reached its next picture keeps frames coming without
  // asking for a redraw.
  animating_ = tweening || sprites.playing || listenersMoved;
  if (tweening || sprites.changed || listenersMoved) redraw_ = true;
}

std::optional<double> Engine::idleMs() const {
  // Resting: only the system (a resume) or a completion brings work.
  if (suspended_) return std::nullopt;
  if (redraw_ || animating_ || !inputQueue_.empty() || !mainQueue_.empty() || !toPrepare_.empty()) return 0.0;
  // A timer due at 1250 when the clock shows 1000 gives 250; one already overdue gives 0.
  if (auto due = timers_.nextDueMs()) return std::max(0.0, *due - nowMs());
  return std::nullopt;
}

bool Engine::render(SDL_Renderer* renderer, const RendererLife& life) {
  return draw(renderer, life, recording_, false);
}

bool Engine::record(SDL_Renderer* renderer, const RendererLife& life, DrawRecording& out) {
  return draw(renderer, life, &out, true);
}

// Shared by render() and record(). It leaves the redraw flag set; the backend clears it with
// redrawn() once the picture is presented.
bool Engine::draw(SDL_Renderer* renderer, const RendererLife& life, DrawRecording* recording, bool recordOnly) {
  if (!renderer || suspended_) return false;
  ++renderedFrames_;
  // A call without a token leaves the earlier one in place.
  if (life) lastRendererLife_ = life;
  if (!recordOnly) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  DrawContext ctx{renderer, content_.pixelsPerUnit(), nowMs(), life};
  ctx.clearColor = clearColor_;
  SDL_GetRendererOutputSize(renderer, &ctx.outputWidth, &ctx.outputHeight);
  fillTiles_.beginFrame();
  ctx.fillTiles = &fillTiles_;
  ctx.recording = recording;
  ctx.recordOnly = recordOnly;
  ctx.software = drawsInSoftware(renderer);
  stage_.draw(ctx, content_.toPixels());
  // After the stage, so textures needed now are made before those wanted later.
  prepareWith(ctx);
  return true;
}

void Engine::prepareAhead(const DisplayObjectPtr& subtree) {
  if (subtree) toPrepare_.push_back(subtree);
}

void Engine::prepare(SDL_Renderer* renderer, const RendererLife& life) {
  if (!renderer || suspended_ || toPrepare_.empty()) return;
  DrawContext ctx{renderer, content_.pixelsPerUnit(), nowMs(), life};
  prepareWith(ctx);
}

// With 16 allowed, a first subtree that makes 10 is finished and dropped, leaving 6 for the next.
// If that one makes 6 it stays in front, since more may remain, and the next call goes on with it.
// Each pass drops a subtree or uses up the budget, so the loop ends.
void Engine::prepareWith(const DrawContext& ctx) {
  int budget = kPreparedPerFrame;
  while (!toPrepare_.empty() && budget > 0) {
    // The lock keeps the subtree alive during its walk. One already gone makes 0 and is dropped.
    const auto subtree = toPrepare_.front().lock();
    const int made = subtree ? subtree->prepare(ctx, budget) : 0;
    budget -= made;
    // Wholly prepared once a walk makes nothing more within what it was allowed.
    if (budget > 0) toPrepare_.erase(toPrepare_.begin());
  }
}

}  // namespace engine
