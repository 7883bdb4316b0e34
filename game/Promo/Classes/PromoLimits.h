#pragma once
// What one promotion download may cost, so a slow or hostile server can neither hang
// the game's requests nor fill the disk. Going past a limit ends as a network error.
#include "engine/net/Http.h"

namespace game {

inline constexpr engine::net::HttpLimits kPromoConfigLimits{
    .connectTimeoutMs = 10000, .totalTimeoutMs = 30000, .maxBytes = 1u * 1024u * 1024u};
inline constexpr engine::net::HttpLimits kPromoImageLimits{
    .connectTimeoutMs = 10000, .totalTimeoutMs = 60000, .maxBytes = 8u * 1024u * 1024u};

}  // namespace game
