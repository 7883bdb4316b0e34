/*
 * Wires the promotion modules together for a test, over a folder of its own that is deleted with
 * the bed. The constructor prepares directories, state, device and bundled files, and build() then
 * creates the modules, whose pointers are empty until that call. The modules work on the same
 * state, files and fakes the test can reach, so a test steers them through these members and reads
 * the results there too. The two sample configurations differ in their ids and icons, which shows
 * which one is in use.
 */
#pragma once
// Everything the promotion package needs, over real files in a temporary folder: a
// documents, a caches and a resources directory, the game state, and fakes for the
// network and the analytics hits (or a real Http for tests against a local server).
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "FakeHttp.h"
#include "RecordingReporter.h"
#include "engine/io/Files.h"
#include "engine/system/WallClock.h"
#include "game/Classes/GlobalState.h"
#include "game/Libs/GoogleAnalytics/AnalyticsSettings.h"
#include "game/Promo/Classes/ImageCache.h"
#include "game/Promo/Classes/PromoData.h"
#include "game/Promo/Classes/PromoInfo.h"
#include "game/Promo/Classes/PromoLoader.h"
#include "game/Promo/Classes/PromoLog.h"
#include "game/Promo/Classes/PromoSelection.h"
#include "game/Promo/Classes/Utils.h"

namespace game::testing {

// A complete configuration, as the app ships it: three apps with bundled icons.
inline Json bundledConfig() {
  // The ids are numbers. App 1 is in the main menu but not in moregames, so its icon reveals which
  // section a prefetch worked from.
  return Json::parse(R"({
    "apps": [
      {"id": 1, "package": "com.velmora.one", "icon": "one.png", "name": "One"},
      {"id": 2, "package": "com.velmora.two", "icon": "two.png", "name": "Two"},
      {"id": 3, "package": "com.velmora.three", "icon": "three.png", "name": "Three"}
    ],
    "globalconfig": {"urlBase": "http://127.0.0.1:9/xp/", "configname": "index.php",
                     "icons": "images/1/icons", "backgrounds": "images/1/backgrounds", "frequency": 1},
    "appconfig": {"moregames": 1, "thankyou": 0},
    "mainmenu": {"apps": [1, 2, 3], "heading": "Bundled heading"},
    "moregames": {"apps": [2, 3], "background": "bg.png"}
  })");
}

// What the promotion server hands out: new icons that only the server has.
inline Json remoteConfig(const std::string& urlBase = "http://127.0.0.1:9/xp/") {
  // The ids are strings and match none of the bundled ones.
  Json config = Json::parse(R"({
    "apps": [
      {"id": "a", "package": "com.velmora.alpha", "icon": "alpha.png", "name": "Alpha"},
      {"id": "b", "package": "com.velmora.beta", "icon": "beta.png", "name": "Beta"}
    ],
    "globalconfig": {"configname": "index.php", "icons": "icons", "backgrounds": "backgrounds", "frequency": 3},
    "appconfig": {"moregames": 0, "thankyou": 1},
    "mainmenu": {"apps": ["a", "b"], "heading": "Remote heading"},
    "moregames": {"apps": ["a", "b"]}
  })");
  // Set apart from the text so that a test can point the downloads at a local server.
  config["globalconfig"]["urlBase"] = urlBase;
  return config;
}

// The callbacks given to the modules capture this, so the bed has to stay where it was
// constructed.
struct PromoTestBed {
  struct Options {
    int day = 10;
    std::string market = "google";
    // Not owned; it must outlive the bed.
    engine::net::Http* http = nullptr;  // nothing: the fake
    engine::net::HttpLimits configLimits = kPromoConfigLimits;
    engine::net::HttpLimits imageLimits = kPromoImageLimits;
  };

  // A default argument of Options{} is rejected by common compilers, because the nested type's
  // member initialisers are not usable there yet.
  PromoTestBed() : PromoTestBed(Options{}) {}
  explicit PromoTestBed(Options o)
      : options(o),
        root(makeRoot()),
        files(root / "documents", root / "caches", root / "resources"),
        log(true) {
    std::filesystem::create_directories(files.dir(engine::io::Dir::Documents));
    std::filesystem::create_directories(files.dir(engine::io::Dir::Caches));
    std::filesystem::create_directories(files.dir(engine::io::Dir::Resources));
    state.Market = o.market;
    state.packageName = "com.velmora.quarrytale";
    state.UUID = "uuid-1";
    device.preview = true;
    device.language = "de";
    device.locale = "de_AT";
    // Includes the placeholder, so the fallback icon can be found in every test.
    for (const char* icon : {"one.png", "two.png", "three.png", "bg.png", "defaulticon.png"}) {
      writeResourceImage(icon);
    }
    writeBundle(bundledConfig());
  }

  ~PromoTestBed() {
    std::error_code ec;
    // With the error code a failed clean-up is ignored rather than thrown out of the destructor.
    std::filesystem::remove_all(root, ec);
  }

  // Builds the modules; tests adjust the state and the files first.
  void build() {
    engine::net::Http& net = options.http != nullptr ? *options.http : static_cast<engine::net::Http&>(http);
    // The order is fixed: each module takes references to those created above it, and an earlier
    // use would dereference an empty pointer.
    data = std::make_unique<PromoData>(state, files, log);
    info = std::make_unique<PromoInfo>(state, files, device, log, *data);
    // Any content starting with "IMG" passes as an image. A file that cannot be read counts as
    // empty and fails.
    utils = std::make_unique<Utils>(
        files, [](const std::filesystem::path& p) { return engine::io::readFile(p).value_or("").starts_with("IMG"); },
        state, log, &reporter);
    images = std::make_unique<ImageCache>(files, net, *info, *utils, state, log, &reporter, options.imageLimits);
    // The set is looked up at each call, so tests may fill it after build().
    selection = std::make_unique<PromoSelection>(state, *info, *images, log,
                                                 [this](const std::string& p) { return installed.count(p) != 0; });
    // The date is fixed here, while nowMs is read anew at each call and can be moved during a
    // test. December has 31 days, so each day from 1 to 31 is valid.
    loader = std::make_unique<PromoLoader>(PromoLoader::Services{
        state, files, net, engine::system::WallClock(engine::system::Date{2026, 12, options.day}),
        [this] { return nowMs; }, *info, *data, *images, log, &reporter, analytics, options.configLimits});
  }

  void writeBundle(const Json& config) const {
    engine::io::writeFileAtomic(files.path(engine::io::Dir::Resources, PromoLoader::kBundledConfig), config.dump());
  }
  void writeCache(const std::string& text) const { files.write(engine::io::Dir::Caches, "promoConfig.json", text); }
  void writeResourceImage(const std::string& name) const {
    engine::io::writeFileAtomic(files.path(engine::io::Dir::Resources, "Promo/Bundle/Images/" + name), "IMG");
  }
  void writeCacheImage(const std::string& name) const { files.write(engine::io::Dir::Caches, name, "IMG"); }
  std::string cached(const std::string& name) const {
    // The marker keeps a missing file apart from an empty one.
    return files.read(engine::io::Dir::Caches, name).value_or("<missing>");
  }
  void writePromoData(const std::string& text) const { files.write(engine::io::Dir::Documents, "promodata.json", text); }
  Json promoData() const {
    // A missing file reads as null. Looking up a key in that yields null again, so a comparison
    // fails instead of throwing.
    return Json::parse(files.read(engine::io::Dir::Documents, "promodata.json").value_or("null"));
  }

  static std::filesystem::path makeRoot() {
    std::string pattern = (std::filesystem::temp_directory_path() / "promo-test-XXXXXX").string();
    // mkdtemp writes the unique name over the X characters, which is why the pattern is a mutable
    // string. Without a folder no test could run, so the process ends.
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
  }

  Options options;
  // Declared before files, whose paths are built from it during construction.
  std::filesystem::path root;
  engine::io::FileSystem files;
  GlobalState state;
  engine::system::DeviceInfo device;
  PromoLog log;
  // Receives the traffic only when the options name no other network.
  FakeHttp http;
  RecordingReporter reporter;
  AnalyticsSettings analytics;
  std::set<std::string> installed;
  double nowMs = 0;
  std::unique_ptr<PromoData> data;
  std::unique_ptr<PromoInfo> info;
  std::unique_ptr<Utils> utils;
  std::unique_ptr<ImageCache> images;
  std::unique_ptr<PromoSelection> selection;
  std::unique_ptr<PromoLoader> loader;
};

}  // namespace game::testing
