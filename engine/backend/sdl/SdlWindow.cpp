#include "engine/backend/sdl/SdlWindow.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// The mouse is finger 1 (as in the driver); real fingers get 2, 3, ...
constexpr int kMouseTouchId = 1;
}  // namespace

SdlWindow::SdlWindow(Engine& engine, const std::string& title, int width, int height,
                     std::function<Uint64()> ticks)
    : engine_(engine), ticks_(std::move(ticks)) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    logLine(std::string("Cannot open a window: ") + SDL_GetError());
    return;
  }
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    logLine(std::string("Cannot open a window: ") + SDL_GetError());
    return;
  }
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    logLine(std::string("Cannot make a renderer: ") + SDL_GetError());
    return;
  }
  start_ = ticks_();
  refit();
  // A completion posted by a worker thread wakes the loop from its wait.
  wakeEvent_ = SDL_RegisterEvents(1);
  if (wakeEvent_ != Uint32(-1)) {
    const Uint32 type = wakeEvent_;
    engine_.mainQueue().setWakeup([type] {
      SDL_Event e{};
      e.type = type;
      SDL_PushEvent(&e);
    });
  }
}

void SdlWindow::setHints() {
  // Touches arrive as finger events; the mouse events SDL would copy from them are ignored.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
}

SdlWindow::~SdlWindow() {
  engine_.mainQueue().setWakeup(nullptr);
  backdrop_.reset(*rendererLife_);
  // Textures cached for the renderer must learn first that it (and they) will be gone.
  rendererLife_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::refit() {
  mustPresent_ = true;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  engine_.resize(w, h);
}

void SdlWindow::touchFromPixels(int phase, double px, double py, int id) {
  const Point p = engine_.content().pixelsToContent(px, py);
  engine_.queueInput(QueuedTouch{TouchPhase(phase), p.x, p.y, id});
}

void SdlWindow::handle(const SDL_Event& e) {
  // Mouse positions are in window points; the renderer may have more pixels (high DPI).
  int ww = 1, wh = 1, ow = 1, oh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  const double sx = double(ow) / ww, sy = double(oh) / wh;
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: refit(); break;
        // The window system may have lost what was presented.
        case SDL_WINDOWEVENT_EXPOSED:
          mustPresent_ = true;
          engine_.requestRedraw();
          break;
        // Maximising is the window manager's way to ask for the whole screen.
        case SDL_WINDOWEVENT_MAXIMIZED:
          if (!fullscreen()) toggleFullscreen();
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED: engine_.systemEvent(SystemEvent::Suspend); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
          mustPresent_ = true;
          engine_.systemEvent(SystemEvent::Resume);
          break;
        default: break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      mouseDown_ = true;
      touchFromPixels(int(TouchPhase::Began), e.button.x * sx, e.button.y * sy, kMouseTouchId);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
      touchFromPixels(int(TouchPhase::Moved), e.motion.x * sx, e.motion.y * sy, kMouseTouchId);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
      mouseDown_ = false;
      touchFromPixels(int(TouchPhase::Ended), e.button.x * sx, e.button.y * sy, kMouseTouchId);
      break;
    case SDL_FINGERDOWN: {
      const int id = nextFinger_++;
      fingers_[e.tfinger.fingerId] = id;
      touchFromPixels(int(TouchPhase::Began), e.tfinger.x * ow, e.tfinger.y * oh, id);
      break;
    }
    case SDL_FINGERMOTION: {
      auto it = fingers_.find(e.tfinger.fingerId);
      if (it != fingers_.end()) touchFromPixels(int(TouchPhase::Moved), e.tfinger.x * ow, e.tfinger.y * oh, it->second);
      break;
    }
    case SDL_FINGERUP: {
      auto it = fingers_.find(e.tfinger.fingerId);
      if (it == fingers_.end()) break;
      touchFromPixels(int(TouchPhase::Ended), e.tfinger.x * ow, e.tfinger.y * oh, it->second);
      fingers_.erase(it);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) break;
      const SDL_Keycode k = e.key.keysym.sym;
      if (k == SDLK_F11) {
        if (e.type == SDL_KEYDOWN) toggleFullscreen();
        break;
      }
      KeyEvent ev;
      if (k == SDLK_ESCAPE || k == SDLK_AC_BACK)
        ev.key = Key::Back;
      else if (k == SDLK_BACKSPACE)
        ev.key = Key::DeleteBack;
      else
        break;
      ev.phase = e.type == SDL_KEYDOWN ? KeyPhase::Down : KeyPhase::Up;
      engine_.queueInput(ev);
      break;
    }
    default:
      break;
  }
}

bool SdlWindow::fullscreen() const {
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindow::toggleFullscreen() {
  if (!window_) return;
  const bool leaving = fullscreen();
  if (SDL_SetWindowFullscreen(window_, leaving ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    logLine(std::string("Cannot change to or from fullscreen: ") + SDL_GetError());
  // Back to a plain window, not a maximised one (which would ask for fullscreen again).
  if (leaving) SDL_RestoreWindow(window_);
  // The size-changed event follows; refitting now keeps the next frame right as well.
  refit();
}

bool SdlWindow::frame() {
  if (!renderer_) return false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e);
  if (quit_) return false;
  engine_.frame(double(ticks_() - start_));
  // Suspended, nothing is drawn or presented (record answers false); the picture is drawn
  // again once the game resumes.
  if (engine_.needsRedraw()) {
    present();
  } else if (engine_.hasPrepareWork()) {
    // Nothing to show: the time goes to textures needed later, and nothing is presented.
    engine_.prepare(renderer_, rendererLife_);
  }
  return !engine_.quitRequested();
}

void SdlWindow::present() {
  // A texture let go while the frame is noted (a picture's tinted copy replacing its plain
  // one, say) must outlive the replay that may still name it.
  rendererLife_->hold();
  next_.clear();
  if (engine_.record(renderer_, rendererLife_, next_)) {
    if (mustPresent_ || !next_.looksLike(shown_)) {
      backdrop_.draw(renderer_, *rendererLife_, next_, shown_);
      SDL_RenderPresent(renderer_);
      std::swap(shown_, next_);
      mustPresent_ = false;
      ++presents_;
    }
    engine_.redrawn();
  }
  rendererLife_->release();
}

void SdlWindow::run() {
  // Longest sleep with nothing to wake for: the loop still looks at the clock now and then.
  constexpr int kLongestWaitMs = 1000;
  while (true) {
    const Uint64 begin = SDL_GetTicks64();
    if (!frame()) break;
    const std::optional<double> idle = engine_.idleMs();
    if (idle && *idle <= 0) {
      // Something moves: about 60 frames a second without vsync.
      const Uint64 spent = SDL_GetTicks64() - begin;
      if (spent < 16) SDL_Delay(Uint32(16 - spent));
      continue;
    }
    const int wait = idle ? std::min(kLongestWaitMs, int(std::ceil(*idle))) : kLongestWaitMs;
    SDL_WaitEventTimeout(nullptr, wait);
  }
}

}  // namespace engine
