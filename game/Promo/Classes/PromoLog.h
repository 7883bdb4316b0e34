#pragma once
// The promotion log: every diagnostic line of the cross-promotion package goes
// through here and is printed only in the desktop preview environment.
#include <string>
#include <string_view>

#include "engine/core/CallSite.h"

namespace game {

class PromoLog {
public:
  explicit PromoLog(bool preview) : preview_(preview) {}

  // "Promo: " + label + ":(" + line + "):" + function + "(): " + message. The function
  // is the caller's own name; `functionLabel` stands in when the caller has none.
  void promoprint(std::string_view label, std::string_view message, std::string_view functionLabel = {},
                  engine::CallSite where = {}) const;

private:
  bool preview_;
};

// "void game::PromoLoader::init()" -> "init"; empty for lambdas and unnamed callers.
std::string bareFunctionName(std::string_view signature);

}  // namespace game
