#include "game/Promo/Classes/WebStorePage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "game/Classes/GlobalState.h"
#include "game/Configs/BuildSettings.h"

namespace game {
namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

// Each store app's address and the same page on the store's web site.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kWebPages{{
    {"market://details?", "https://play.google.com/store/apps/details?"},
    {"itms-apps://", "https://"},
    {"amzn://apps/android?", "https://www.amazon.com/gp/mas/dl/android?"},
    {"samsungapps://ProductDetail/", "https://galaxystore.samsung.com/detail/"},
}};

}  // namespace

std::optional<std::string> webStorePage(std::string_view url) {
  for (const auto& [app, web] : kWebPages)
    if (startsWithNoCase(url, app)) return std::string(web) + std::string(url.substr(app.size()));
  // Another address of a store app has no page to stand for it; any other address stays as
  // it is (the opener refuses what is no web page).
  for (std::string_view scheme : settings::kStoreAppSchemes)
    if (startsWithNoCase(url, std::string(scheme) + ":")) return std::nullopt;
  return std::string(url);
}

std::optional<std::string> storeLinkForDevice(const std::string& url, const GlobalState& state) {
  if (state.noStoreOnDevice) return std::string(settings::kMakerWebPage);
  if (state.webStoreLinks) return webStorePage(url);
  return url;
}

}  // namespace game
