// The headless driver's script language over a small scene: any script runs to its end or
// stops with a script error. Commands that write files are left out (they would write where
// the input says), and so are waits long enough to stall a run.
#include <sstream>

#include "engine/backend/Engine.h"
#include "engine/backend/headless/ScriptDriver.h"
#include "engine/display/Shapes.h"
#include "fuzz/FuzzInput.h"

namespace {

bool runnable(const std::vector<std::string>& words) {
  if (words.empty()) return true;
  if (words[0] == "dump" || words[0] == "screenshot") return false;
  for (const auto& w : words) {
    // Any number past 10 s of virtual time (or not one the driver reads) is left out.
    char* end = nullptr;
    const double n = std::strtod(w.c_str(), &end);
    if (end != w.c_str() && n > 10000) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietLog();
  std::istringstream in{std::string(fuzz::text(data, size))};
  std::string script;
  for (std::string line; std::getline(in, line);)
    if (runnable(engine::scriptWords(line))) script += line + "\n";

  engine::EngineOptions options;
  options.files = engine::io::FileSystem(fuzz::scratch(), fuzz::scratch(), fuzz::scratch());
  options.content = {480, 320, engine::ScaleMode::Fit};
  options.hasSeed = true;
  engine::Engine engine(options);
  engine::TaskScope alerts;
  auto box = engine::make<engine::Rect>(engine.overlay(), 240, 160, 200, 100);
  box->addTouchListener([&](const engine::TouchEvent&) {
    alerts.add(engine.showAlert("Title", "Message", {"One", "Two"}, [](int) {}));
    return true;
  });
  engine::ScriptDriver driver(engine, nullptr);
  std::istringstream lines(script);
  driver.run(lines, "fuzz.script");
  return 0;
}
