#include "engine/backend/OfflineHttp.h"

namespace engine {

void OfflineHttp::download(const std::string& url, const std::filesystem::path& destination, bool,
                           const net::HttpLimits&, net::HttpCallback done) {
  fail(url, destination, std::move(done));
}

void OfflineHttp::post(const std::string& url, const std::map<std::string, std::string>&, const std::string&,
                       const net::HttpLimits&, net::HttpCallback done) {
  fail(url, {}, std::move(done));
}

void OfflineHttp::fail(const std::string& url, const std::filesystem::path& file, net::HttpCallback done) {
  ++inFlight_;
  queue_.post([this, url, file, done = std::move(done)] {
    --inFlight_;
    net::HttpEvent ev;
    ev.isError = true;
    ev.errorText = "no network";
    ev.url = url;
    ev.file = file;
    if (done) done(ev);
  });
}

}  // namespace engine
