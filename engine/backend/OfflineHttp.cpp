/*
 * Answers downloads and posts alike with a single error event, posted to the queue rather than
 * delivered inside the call.
 */
#include "engine/backend/OfflineHttp.h"

namespace engine {

TaskHandle OfflineHttp::download(const std::string& url, const std::filesystem::path& destination, bool,
                                 const net::HttpLimits&, net::HttpCallback done) {
  return fail(url, destination, std::move(done));
}

TaskHandle OfflineHttp::post(const std::string& url, const std::map<std::string, std::string>&, const std::string&,
                             const net::HttpLimits&, net::HttpCallback done) {
  return fail(url, {}, std::move(done));
}

TaskHandle OfflineHttp::fail(const std::string& url, const std::filesystem::path& file, net::HttpCallback done) {
  auto [call, handle] = net::cancellable(std::move(done));
  ++inFlight_;
  // The count drops before the callback runs, so a callback reading inFlight() no longer sees its
  // own request. The task holds `this`, so the object has to outlive it.
  queue_.post([this, url, file, done = std::move(call)] {
    --inFlight_;
    net::HttpEvent ev;
    ev.isError = true;
    ev.errorText = "no network";
    ev.url = url;
    ev.file = file;
    done(ev);
  });
  return handle;
}

}  // namespace engine
