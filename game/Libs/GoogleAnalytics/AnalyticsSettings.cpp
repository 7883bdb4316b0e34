/*
 * Replaces the collection endpoint in the settings after checking the URL's scheme, host and
 * characters; a rejected URL is logged and changes nothing.
 */
#include "game/Libs/GoogleAnalytics/AnalyticsSettings.h"

#include "engine/core/Log.h"

namespace game {

bool overrideCollectUrl(AnalyticsSettings& settings, const std::string& url) {
  for (const char* scheme : {"http://", "https://"}) {
    const std::string prefix = scheme;
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    if (url.rfind(prefix, 0) != 0) continue;
    const std::string rest = url.substr(prefix.size());
    const auto hostEnd = rest.find_first_of("/?#");
    const std::string host = rest.substr(0, hostEnd);
    bool clean = !host.empty() && host.front() != ':';
    for (char c : url) clean = clean && static_cast<unsigned char>(c) > 0x20 && c != 0x7f && c != '#';
    if (!clean) break;
    settings.collectUrl = url;
    return true;
  }
  engine::logLine("Analytics: ignoring collection URL '" + url + "', it must be an http:// or https:// URL with a host");
  return false;
}

}  // namespace game
