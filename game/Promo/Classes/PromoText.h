#pragma once
// A text of the promotion configuration and the device it is shown on. The server is told the
// device's language and locale (the configuration request carries both), so a plain string it sends
// is shown whatever the locale; the plain string of the copy shipped with the game is English
// and shown only where the game's own texts are. An object maps locales to texts: the device's
// full locale is looked for first ("zh_TW", "pt_BR"), then its language ("zh", "pt"), the keys
// compared without regard to case or to '-' against '_'. Elsewhere the screen shows its
// translated string.
#include <optional>
#include <string>

#include "engine/system/DeviceInfo.h"
#include "game/Promo/Classes/PromoJson.h"

namespace game {

// Where the configuration in memory came from.
enum class PromoSource { Bundled, Downloaded };

// The text of `value` (from a configuration of `source`) for `device`, or nothing;
// `textLocale` is the string table's locale the game's texts are in ("en", "zh_tw").
std::optional<std::string> promoTextFor(const Json& value, PromoSource source, const engine::system::DeviceInfo& device,
                                        const std::string& textLocale);

}  // namespace game
