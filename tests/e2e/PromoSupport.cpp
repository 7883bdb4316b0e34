/*
 * Drives the game binary against loopback servers and prepares or reads the files around a run.
 * PromoServer answers on its own thread while a test changes its answers or reads its records, so
 * mutex_ guards the state shared between them. Answers and seeded files need to be in place before
 * runGame, which points the game at the server and at the same folders the seeding helpers write
 * to. Afterwards requests(), hits() and promoData() give the results, and hitsWith() filters the
 * hits.
 */
#include "PromoSupport.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "engine/io/Json.h"

namespace promoe2e {

namespace {

std::filesystem::path gameBinary() { return std::filesystem::path(QT_BINARY_DIR) / "game" / "quarrytale"; }

// Binary mode keeps picture bytes unchanged. A file that can't be opened gives an empty string,
// not an error.
std::string slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

std::filesystem::path resourcesDir() { return QT_DEFAULT_RESOURCE_DIR; }

PromoServer::PromoServer() : picture_(slurp(resourcesDir() / "Promo/Bundle/Images/oceanfriends.png")) {
  server_.Get(R"(/xp/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
    const std::string path = req.matches[1];
    std::string query;
    // Rebuilt from the parsed parameters, so a recorded query holds decoded values in the order of
    // req.params, not the raw text sent.
    for (const auto& [k, v] : req.params) query += (query.empty() ? "?" : "&") + k + "=" + v;
    // Held until the answer is filled in, so a status and body set together by serveConfig are
    // also served together.
    std::lock_guard lock(mutex_);
    // Recorded before the answer is chosen, so requests answered with an error are listed too.
    requests_.push_back(path + query);
    if (path == "index.php") {
      res.status = configStatus_;
      res.set_content(configBody_, configStatus_ == 200 ? "application/json" : "text/html");
      return;
    }
    // Overrides go by bare file name: "images/1/icons/app3.png" looks up "app3.png", whatever its
    // folder. Without a slash, npos + 1 wraps to 0 and the whole path is the name.
    const std::string name = path.substr(path.find_last_of('/') + 1);
    const auto status = imageStatus_.find(name);
    if (status != imageStatus_.end() && status->second != 200) {
      res.status = status->second;
      res.set_content("<html>error " + std::to_string(status->second) + "</html>", "text/html");
      return;
    }
    const auto body = imageBody_.find(name);
    res.set_content(body != imageBody_.end() ? body->second : picture_, "image/png");
  });
  server_.Post("/collect", [this](const httplib::Request& req, httplib::Response& res) {
    Hit hit;
    // A field sent twice keeps its last value.
    for (const auto& [k, v] : req.params) hit[k] = v;
    std::lock_guard lock(mutex_);
    hits_.push_back(std::move(hit));
    res.set_content("", "image/gif");
  });
  // The system picks a free port, which must be known before base() or collector() can build a
  // URL.
  port_ = server_.bind_to_any_port("127.0.0.1");
  // The constructor then waits until the server runs, so a client can connect as soon as it
  // returns.
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

PromoServer::~PromoServer() {
  // Must come before the join: the thread stays in listen_after_bind() until the server is
  // stopped.
  server_.stop();
  thread_.join();
}

void PromoServer::serveConfig(int status, std::string body) {
  std::lock_guard lock(mutex_);
  configStatus_ = status;
  configBody_ = std::move(body);
}

void PromoServer::imageStatus(const std::string& name, int status) {
  std::lock_guard lock(mutex_);
  imageStatus_[name] = status;
}

void PromoServer::imageBody(const std::string& name, std::string body) {
  std::lock_guard lock(mutex_);
  imageBody_[name] = std::move(body);
}

std::vector<std::string> PromoServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

bool PromoServer::requested(const std::string& pathPart) const {
  // Searches a copy that requests() takes under the lock. Locking mutex_ here as well would
  // deadlock, as it isn't recursive.
  for (const auto& r : requests()) {
    if (r.find(pathPart) != std::string::npos) return true;
  }
  return false;
}

std::vector<Hit> PromoServer::hits() const {
  std::lock_guard lock(mutex_);
  return hits_;
}

SilentServer::SilentServer() {
  // Nothing calls accept(): the kernel completes connections into the listen backlog, so a client
  // connects and then waits for a reply.
  fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  // sin_port stays 0, so bind picks a free port and getsockname reads it back.
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  ::listen(fd_, 8);
  socklen_t len = sizeof addr;
  ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
}

SilentServer::~SilentServer() { ::close(fd_); }

Json appEntry(int id, const std::string& name, Json extra) {
  Json app = {{"id", id},
              {"package", "com.velmora.app" + std::to_string(id)},
              {"icon", "app" + std::to_string(id) + ".png"},
              {"name", name},
              {"google", 1},
              {"amazon", 1},
              {"apple", 1},
              {"appleid", 1000 + id}};
  // Keys in `extra` replace the defaults above, and new ones are added.
  app.update(extra);
  return app;
}

Json remoteConfig(int count, int frequency) {
  Json apps = Json::array(), ids = Json::array();
  for (int id = 1; id <= count; ++id) {
    apps.push_back(appEntry(id, "App " + std::to_string(id)));
    ids.push_back(id);
  }
  return {{"globalconfig",
           {{"urlBase", "http://127.0.0.1:9/xp/"},
            {"configname", "index.php"},
            {"icons", "images/1/icons"},
            {"backgrounds", "images/1/backgrounds"},
            {"frequency", frequency}}},
          {"appconfig", {{"moregames", 1}, {"thankyou", 0}, {"gridinterstitial", 0}}},
          {"mainmenu", {{"apps", ids}, {"heading", "Downloaded heading"}}},
          {"moregames", {{"apps", ids}}},
          {"apps", apps}};
}

// The seeding helpers spell out these same "data" and "cache" names, so change them together.
Folders folders(const testsupport::TempDir& tmp, const std::string& folder) {
  return {tmp / folder / "data", tmp / folder / "cache"};
}

void seedCachedConfig(const testsupport::TempDir& tmp, const Json& config, const std::string& folder) {
  tmp.write(folder + "/cache/promoConfig.json", config.dump());
}

void seedCachedImages(const testsupport::TempDir& tmp, const std::vector<std::string>& names,
                      const std::string& folder) {
  const std::string picture = slurp(resourcesDir() / "Promo/Bundle/Images/oceanfriends.png");
  for (const auto& name : names) tmp.write(folder + "/cache/" + name, picture);
}

void seedPromoData(const testsupport::TempDir& tmp, const Json& data, const std::string& folder) {
  tmp.write(folder + "/data/promodata.json", data.dump());
}

std::optional<Json> promoData(const testsupport::TempDir& tmp, const std::string& folder) {
  return engine::io::readJsonFile(folders(tmp, folder).data / "promodata.json");
}

testsupport::ProgramRun runGame(const testsupport::TempDir& tmp, const PromoServer& server, const std::string& script,
                                std::vector<std::string> extra, const std::string& folder,
                                std::optional<std::string> promoBase) {
  const Folders f = folders(tmp, folder);
  std::vector<std::string> args{"--data-dir",      f.data.string(),     "--cache-dir", f.cache.string(),
                                "--seed",          "5",                 "--analytics-url", server.collector(),
                                "--promo-url",     promoBase.value_or(server.base()), "--preview"};
  args.insert(args.end(), extra.begin(), extra.end());
  return testsupport::runHeadless(gameBinary(), args, script, tmp.path());
}

// Fields not asked for are ignored: {a:1} matches a hit {a:1, b:2}. Empty `fields` match every
// hit.
std::vector<Hit> hitsWith(const std::vector<Hit>& hits, const Hit& fields) {
  std::vector<Hit> found;
  for (const Hit& hit : hits) {
    bool all = true;
    for (const auto& [k, v] : fields) {
      const auto it = hit.find(k);
      all = all && it != hit.end() && it->second == v;
    }
    if (all) found.push_back(hit);
  }
  return found;
}

}  // namespace promoe2e
