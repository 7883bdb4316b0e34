#pragma once
// The real window: a resizable SDL window with a hardware renderer where there is one. Mouse
// and finger events become touches, Escape / AC_BACK the back key, Backspace delete-back;
// closing the window, SIGINT and SIGTERM end the run; losing focus or minimising suspends,
// getting it back resumes; F11 or maximising toggles fullscreen (the whole desktop). A frame
// in which nothing shown changed (or any while suspended) is neither rendered nor presented,
// and run() sleeps until the next event, timer or completion instead of spinning. A frame in
// which something changed is first only noted (DrawRecording), and drawn and presented only
// when it would look different from the last presented one: slow motions (a pulse, a bob)
// that move a fraction of a pixel a frame present when they have moved a pixel, not at every
// frame. What stays the same at the bottom of the picture is drawn from a BackdropCache.
#include <SDL.h>

#include <functional>
#include <map>
#include <string>

#include "engine/display/BackdropCache.h"
#include "engine/display/DrawContext.h"
#include "engine/display/DrawRecording.h"

namespace engine {

class Engine;

class SdlWindow {
public:
  // `ticks` is the game's clock in milliseconds: SDL's by default; tests pass one they move
  // themselves, so what they check does not hang on how busy the machine is.
  SdlWindow(Engine& engine, const std::string& title, int width, int height,
            std::function<Uint64()> ticks = SDL_GetTicks64);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  // The window's SDL hints. Set before the audio opens (makeWindowPlatform): SDL's list of
  // hints has no lock, and the audio device's thread reads it.
  static void setHints();
  SdlWindow& operator=(const SdlWindow&) = delete;

  bool ok() const { return renderer_ != nullptr; }
  // The SDL window (tests resize it and send it events).
  SDL_Window* window() const { return window_; }
  // One iteration: events, the engine's frame, then render and present if anything shown
  // changed. False once the run should end.
  bool frame();
  // Calls frame() at the display's rate while something moves, and waits for the next event
  // or timer while nothing does, until the run ends.
  void run();
  // Frames presented so far.
  long presents() const { return presents_; }
  // The textures the engine holds in this window's renderer.
  const TextureLedger& textures() const { return *rendererLife_; }
  bool fullscreen() const;
  void toggleFullscreen();

private:
  void handle(const SDL_Event& e);
  void touchFromPixels(int phase, double px, double py, int id);
  void refit();
  void present();

  Engine& engine_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  RendererLife rendererLife_ = makeRendererLife();
  std::function<Uint64()> ticks_;
  Uint64 start_ = 0;
  bool quit_ = false;
  bool mouseDown_ = false;
  std::map<SDL_FingerID, int> fingers_;
  int nextFinger_ = 2;
  long presents_ = 0;
  // The calls of the frame last presented, and of the one being noted.
  DrawRecording shown_, next_;
  BackdropCache backdrop_;
  // The window system may have lost the last picture: the next frame is presented, however alike.
  bool mustPresent_ = true;
  Uint32 wakeEvent_ = 0;
};

}  // namespace engine
