#pragma once
// Where a store link leads on this device. A web browser hands no store app's own address on
// (market://, itms-apps://, ...), so there each becomes the store's page on the web; on a
// device with no store at all (a computer's browser) a promoted app leads to the maker's web
// page and a rating nowhere.
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct GlobalState;

// The store's web page for a store app's address ("market://details?id=X" ->
// "https://play.google.com/store/apps/details?id=X"); nothing for another address of a store
// app; any other address as it is.
std::optional<std::string> webStorePage(std::string_view url);

// The address to open for a store link on the device GlobalState describes (see above).
std::optional<std::string> storeLinkForDevice(const std::string& url, const GlobalState& state);

}  // namespace game
