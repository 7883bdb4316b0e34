#pragma once
// The text forms of a hit: the form-encoded body and what comes back in URLs.
#include <string>
#include <string_view>

#include "game/Libs/GoogleAnalytics/GaValue.h"

namespace game {

// "name=value&" for every set parameter, values percent-encoded; a parameter whose
// text is empty is left out, so the result is either empty or ends with "&".
std::string encodeHitParams(const GaParams& params);

// %XX sequences turned back into bytes; a malformed one stays as it is.
std::string percentDecode(std::string_view text);

}  // namespace game
