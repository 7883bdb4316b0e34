#pragma once
// The cross-promotion through the headless driver: one local server on 127.0.0.1 that is
// the promotion server (configuration and images, with error statuses on request) and the
// analytics collector, configurations to seed the caches folder with, and readers for
// what a run leaves behind.
#include <httplib.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace promoe2e {

using Json = nlohmann::json;
using Hit = std::map<std::string, std::string>;

inline constexpr const char* kOwnPackage = "com.velmora.quarrytale";

// The game's resources as the build laid them out (real pictures to serve as icons).
std::filesystem::path resourcesDir();

class PromoServer {
public:
  PromoServer();
  ~PromoServer();
  PromoServer(const PromoServer&) = delete;
  PromoServer& operator=(const PromoServer&) = delete;

  std::string base() const { return url("/xp/"); }
  std::string collector() const { return url("/collect"); }

  // What /xp/index.php answers.
  void serveConfig(int status, std::string body);
  // An image answers 200 with a real picture unless given another status here.
  void imageStatus(const std::string& name, int status);
  // An image answers 200 with these bytes instead of the real picture.
  void imageBody(const std::string& name, std::string body);

  // Request paths under /xp/, in arrival order ("index.php?m=google&...", "images/1/icons/a.png").
  std::vector<std::string> requests() const;
  bool requested(const std::string& pathPart) const;
  // Analytics hits, each a map of its form fields.
  std::vector<Hit> hits() const;

private:
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  int configStatus_ = 200;
  std::string configBody_ = "{}";
  std::map<std::string, int> imageStatus_;
  std::map<std::string, std::string> imageBody_;
  std::string picture_;
  std::vector<std::string> requests_;
  std::vector<Hit> hits_;
};

// Accepts connections and never answers them.
class SilentServer {
public:
  SilentServer();
  ~SilentServer();
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/xp/"; }

private:
  int fd_ = -1;
  int port_ = 0;
};

// One app entry; `icon` defaults to "<package tail>.png".
Json appEntry(int id, const std::string& name, Json extra = Json::object());

// A complete configuration whose images only the server has: `count` apps, ids 1..count,
// all in both lists, icons "app<N>.png".
Json remoteConfig(int count = 6, int frequency = 1);

// The run's folders inside `tmp`: "<folder>/data" and "<folder>/cache".
struct Folders {
  std::filesystem::path data, cache;
};
Folders folders(const testsupport::TempDir& tmp, const std::string& folder = "run");

// Files a previous start would have left.
void seedCachedConfig(const testsupport::TempDir& tmp, const Json& config, const std::string& folder = "run");
// A picture in the caches folder under each of these names, as a finished download leaves it.
void seedCachedImages(const testsupport::TempDir& tmp, const std::vector<std::string>& names,
                      const std::string& folder = "run");
void seedPromoData(const testsupport::TempDir& tmp, const Json& data, const std::string& folder = "run");
std::optional<Json> promoData(const testsupport::TempDir& tmp, const std::string& folder = "run");

// Runs the game with its own folders, a fixed seed, and `server` as promotion server and
// collector (`promoBase` replaces the promotion server when given).
testsupport::ProgramRun runGame(const testsupport::TempDir& tmp, const PromoServer& server, const std::string& script,
                                std::vector<std::string> extra = {}, const std::string& folder = "run",
                                std::optional<std::string> promoBase = std::nullopt);

// Hits of the promotion instance with these fields (every pair must match).
std::vector<Hit> hitsWith(const std::vector<Hit>& hits, const Hit& fields);

// Until the menu's promoted app has slid in and the buttons have faded in.
inline constexpr const char* kMenuSettled = "wait 2500\n";
// The slide into More Games and every pop-in of a grid of up to 16 apps.
inline constexpr const char* kMoreGamesSettled = "wait 1500\n";

}  // namespace promoe2e
