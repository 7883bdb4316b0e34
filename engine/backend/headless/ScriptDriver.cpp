/*
 * Replays a text script against the engine, one command a line, in virtual time. run reads a line,
 * scriptWords splits it and execute carries it out; a returned text is an error and ends the run.
 * Time moves only through step, which waits and drags call once per frame, while the other
 * commands act between frames. frames_ counts the frames drawn so far and targetMs_ is the time
 * the script has asked for. finished_ is the shared stop sign: checkQuit or the quit command sets
 * it, nothing clears it, and the loops test it before going on.
 */
#include "engine/backend/headless/ScriptDriver.h"

#include <SDL.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <sstream>
#include <thread>

#include "engine/backend/Dump.h"
#include "engine/backend/Engine.h"
#include "engine/backend/headless/Offscreen.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/io/Files.h"

namespace engine {
namespace {

// Infinity and NaN are refused because an endless wait would never reach its target time.
bool number(const std::string& s, double& out) { return parseDouble(s, out) && std::isfinite(out); }

// The whole word must be used up, so "3.5" fails at the dot.
bool wholeNumber(const std::string& s, int& out) {
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && ptr == end;
}

}  // namespace

// Without a '#', find gives npos and substr keeps the whole line. Words split at blanks and there
// is no quoting, so a file name can hold neither a blank nor a '#'.
std::vector<std::string> scriptWords(const std::string& line) {
  std::istringstream in(line.substr(0, line.find('#')));
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

ScriptDriver::ScriptDriver(Engine& engine, std::function<void(nlohmann::json&)> dumpExtra)
    : engine_(engine), dumpExtra_(std::move(dumpExtra)) {
  engine_.setClearColor(kClearColor);
  targetMs_ = engine_.nowMs();
  // Starts from the engine's present time, so the first step continues its clock instead of
  // sending it back.
  frames_ = (long long)std::llround(targetMs_ / kFrameMs);
}

// Defined here, where Offscreen is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
ScriptDriver::~ScriptDriver() = default;

void ScriptDriver::step() {
  ++frames_;
  // The time is multiplied out from the frame count, not summed, so rounding errors do not pile up
  // over a long script.
  engine_.frame(double(frames_) * kFrameMs);
  checkQuit();
}

// May be called as often as wanted: once finished_ is set it returns at once, so a reason is
// logged a single time.
void ScriptDriver::checkQuit() {
  if (finished_) return;
  if (engine_.quitRequested()) {
    finished_ = true;
    logLine("Quit: " + engine_.quitReason());
  } else if (SDL_WasInit(SDL_INIT_EVENTS) && SDL_QuitRequested()) {
    // SIGTERM or SIGINT ends the run as a closed window would, within the frame, so a
    // stuck run inside a long wait still stops when its time is up.
    finished_ = true;
    logLine("Quit: signal");
  }
}

void ScriptDriver::deliverLater(const std::filesystem::path& folder) {
  late_ = folder;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    // Kept relative and with forward slashes, so the same text serves for the prefix test in
    // arrive and as the path under both folders.
    if (it->is_regular_file(ec)) lateFiles_.push_back(std::filesystem::relative(it->path(), folder, ec).generic_string());
  }
  if (ec) logLine("Cannot list the late resources in " + folder.string() + ": " + ec.message());
  engine_.resourceArrival().expect(lateFiles_);
}

std::optional<std::string> ScriptDriver::arrive(const std::string& prefix) {
  const auto resources = engine_.files().dir(io::Dir::Resources);
  std::vector<std::string> left;
  for (const auto& rel : lateFiles_) {
    // A plain text match, not a match of whole folders: "img/a" takes both img/a.png and
    // img/ab/c.png. An empty prefix takes everything.
    if (rel.compare(0, prefix.size(), prefix) != 0) {
      left.push_back(rel);
      continue;
    }
    std::error_code ec;
    std::filesystem::create_directories((resources / rel).parent_path(), ec);
    std::filesystem::copy_file(late_ / rel, resources / rel, std::filesystem::copy_options::overwrite_existing, ec);
    // The copy's result covers the folder's too, since a copy into a folder that could not be made
    // fails. Leaving here keeps lateFiles_ as it was and the engine untold, though files already
    // copied stay.
    if (ec) return "cannot lay " + rel + " into " + resources.string() + ": " + ec.message();
  }
  lateFiles_ = std::move(left);
  engine_.resourcesArrived();
  return std::nullopt;
}

void ScriptDriver::waitMs(double ms) {
  targetMs_ += ms;
  // Whole frames only; the remainder carries over to the next wait.
  while (!finished_ && double(frames_ + 1) * kFrameMs <= targetMs_ + 1e-6) step();
}

// The words must not be empty; run skips blank lines. n counts the command itself, so a command
// with one argument has n == 2. Arguments are checked before the engine is touched.
std::optional<std::string> ScriptDriver::execute(const std::vector<std::string>& w) {
  const std::string& cmd = w[0];
  const size_t n = w.size();
  if (cmd == "wait") {
    double ms = 0;
    if (n != 2 || !number(w[1], ms) || ms < 0) return "wait wants one duration in ms";
    waitMs(ms);
    return std::nullopt;
  }
  if (cmd == "touch") {
    if (n != 4 && n != 5) return "touch wants down|move|up X Y [ID]";
    TouchPhase phase;
    if (w[1] == "down")
      phase = TouchPhase::Began;
    else if (w[1] == "move")
      phase = TouchPhase::Moved;
    else if (w[1] == "up")
      phase = TouchPhase::Ended;
    else
      return "touch phase must be down, move or up, not " + w[1];
    double x = 0, y = 0;
    int id = 1;
    if (!number(w[2], x) || !number(w[3], y)) return "touch wants numeric X Y";
    if (n == 5 && !wholeNumber(w[4], id)) return "touch ID must be a whole number";
    engine_.dispatchInput(QueuedTouch{phase, x, y, id});
    checkQuit();
    return std::nullopt;
  }
  if (cmd == "drag") {
    if (n != 6 && n != 7) return "drag wants X1 Y1 X2 Y2 MS [ID]";
    double x1, y1, x2, y2, ms;
    int id = 1;
    if (!number(w[1], x1) || !number(w[2], y1) || !number(w[3], x2) || !number(w[4], y2) || !number(w[5], ms) ||
        ms < 0)
      return "drag wants numeric X1 Y1 X2 Y2 MS";
    if (n == 7 && !wholeNumber(w[6], id)) return "drag ID must be a whole number";
    engine_.dispatchInput(QueuedTouch{TouchPhase::Began, x1, y1, id});
    // At least one frame, so a drag of 0 ms still moves to its end point; 100 ms gives 6 frames,
    // with t going from 1/6 to 1.
    const long long frames = std::max(1LL, (long long)std::llround(ms / kFrameMs));
    // One move per frame along the line, delivered as that frame's input.
    for (long long i = 1; i <= frames && !finished_; ++i) {
      const double t = double(i) / double(frames);
      engine_.queueInput(QueuedTouch{TouchPhase::Moved, x1 + (x2 - x1) * t, y1 + (y2 - y1) * t, id});
      // Moves the target along with the frames and drops any remainder of an earlier wait, so the
      // next wait counts from the drag's last frame.
      targetMs_ = double(frames_ + 1) * kFrameMs;
      step();
    }
    if (!finished_) engine_.dispatchInput(QueuedTouch{TouchPhase::Ended, x2, y2, id});
    checkQuit();
    return std::nullopt;
  }
  if (cmd == "key") {
    if (n != 3) return "key wants back|deleteback down|up";
    KeyEvent ev;
    if (w[1] == "back")
      ev.key = Key::Back;
    else if (w[1] == "deleteback")
      ev.key = Key::DeleteBack;
    else
      return "key must be back or deleteback, not " + w[1];
    if (w[2] == "down")
      ev.phase = KeyPhase::Down;
    else if (w[2] == "up")
      ev.phase = KeyPhase::Up;
    else
      return "key phase must be down or up, not " + w[2];
    engine_.dispatchInput(ev);
    checkQuit();
    return std::nullopt;
  }
  if (cmd == "alert") {
    int index = 0;
    if (n != 2 || !wholeNumber(w[1], index)) return "alert wants a button number";
    if (!engine_.alerts().open()) return "no alert is open";
    if (!engine_.alerts().press(index)) return "the alert has no button " + w[1];
    checkQuit();
    return std::nullopt;
  }
  if (cmd == "suspend" || cmd == "resume" || cmd == "quit") {
    if (n != 1) return cmd + " takes no arguments";
    if (cmd == "quit") {
      // Set directly, so checkQuit logs no reason for a scripted quit.
      finished_ = true;
      return std::nullopt;
    }
    engine_.systemEvent(cmd == "suspend" ? SystemEvent::Suspend : SystemEvent::Resume);
    checkQuit();
    return std::nullopt;
  }
  if (cmd == "resize") {
    int width = 0, height = 0;
    if (n != 3 || !wholeNumber(w[1], width) || !wholeNumber(w[2], height) || width < 1 || height < 1)
      return "resize wants a width and a height in pixels";
    engine_.resize(width, height);
    checkQuit();
    return std::nullopt;
  }
  if (cmd == "net-idle") {
    double limit = 5000;
    if (n > 2 || (n == 2 && (!number(w[1], limit) || limit < 0))) return "net-idle wants an optional time in ms";
    // Real time, unlike wait: the network does not follow the virtual clock, and no frame is drawn
    // meanwhile.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(limit);
    auto drain = [&] { engine_.mainQueue().drain([&](std::function<void()>& fn) { engine_.errors().run("completion", fn); }); };
    for (;;) {
      drain();
      checkQuit();
      // Both must be empty: a request that is over may have left its completion in the queue, and
      // a completion may start another request.
      if (finished_ || (engine_.http().inFlight() == 0 && engine_.mainQueue().empty())) break;
      // Running out of time is no script error; the script goes on with its next line.
      if (std::chrono::steady_clock::now() >= deadline) {
        logLine("net-idle: requests still in flight after " + w.back() + " ms");
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    checkQuit();
    return std::nullopt;
  }
  if (cmd == "arrive") {
    if (n > 2) return "arrive wants at most one path prefix";
    if (late_.empty()) return "arrive needs --late-resources";
    return arrive(n == 2 ? w[1] : "");
  }
  if (cmd == "screenshot") {
    if (n != 2) return "screenshot wants one file name";
    const ContentArea& c = engine_.content();
    // The surface is kept between screenshots and made anew only when the window's pixel size has
    // changed.
    if (!offscreen_ || offscreen_->surface()->w != c.windowPixelWidth() ||
        offscreen_->surface()->h != c.windowPixelHeight())
      offscreen_ = std::make_unique<Offscreen>(c.windowPixelWidth(), c.windowPixelHeight());
    offscreen_->render(engine_);
    if (!offscreen_->savePng(w[1])) return "cannot write " + w[1] + ": " + SDL_GetError();
    return std::nullopt;
  }
  if (cmd == "dump") {
    if (n != 2) return "dump wants one file name";
    const auto json = dumpEngine(engine_, dumpExtra_);
    if (!io::writeFileAtomic(w[1], json.dump(2))) return "cannot write " + w[1];
    return std::nullopt;
  }
  return "unknown command " + cmd;
}

int ScriptDriver::run(std::istream& in, const std::string& fileName) {
  std::string line;
  int lineNo = 0;
  while (!finished_ && std::getline(in, line)) {
    ++lineNo;
    // Lets scripts with Windows line ends work; getline removes only the newline.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto words = scriptWords(line);
    if (words.empty()) continue;
    if (auto error = execute(words)) {
      const std::string msg = fileName + ":" + std::to_string(lineNo) + ": " + *error;
      logLine("Script error: " + msg);
      std::fprintf(stderr, "script error: %s\n", msg.c_str());
      return 2;
    }
    checkQuit();
  }
  return 0;
}

}  // namespace engine
